/*
 * Checks the numeric helpers and the colour conversions against hand-picked values, several of
 * them edge cases of sign, wrap-around and saturation.
 */
#include "core/ColorSpace.h"
#include "core/OrvCommon.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace Quib;

TEST(OrvModF, NegativeMultiplesGiveTheModulus)
{
    EXPECT_FLOAT_EQ(OrvModF(370, 360), 10);
    EXPECT_FLOAT_EQ(OrvModF(-90, 360), 270);
    // An exact negative multiple gives the modulus itself, 100, not 0.
    EXPECT_FLOAT_EQ(OrvModF(-100, 100), 100);
    EXPECT_TRUE(std::isnan(OrvModF(NAN, 360)));
}

TEST(CanonicalAngles, Degrees)
{
    // -360 maps to 360 while 360 maps to 0.
    const std::pair<float, float> cases[] = {{370, 10}, {-90, 270}, {360, 0}, {-360, 360}, {0, 0}, {359.5f, 359.5f}};
    for (auto [in, out] : cases)
        EXPECT_FLOAT_EQ(GetCanonicalAngleDeg(in), out) << in;
    EXPECT_FLOAT_EQ(GetCanonicalAngleRad(-6.2831855f), 6.2831855f);
    EXPECT_FLOAT_EQ(GetCanonicalAngleRad(7.0f), std::fmod(7.0f, 6.2831855f));
}

TEST(PulseVal, TriangleWaveWithPause)
{
    // The value rises to 1 at the period and falls back to 0 at twice it, so 15 of 10 is halfway
    // down at 0.5.
    EXPECT_FLOAT_EQ(PulseVal(15, 10), 0.5f);
    EXPECT_FLOAT_EQ(PulseVal(10, 10), 1.0f);
    EXPECT_FLOAT_EQ(PulseVal(20, 10), 0.0f);
    // The third argument adds a pause of that length before the rise: with 5, input 3 is still 0,
    // 15 is at the peak and 25 is back at 0.
    EXPECT_FLOAT_EQ(PulseVal(15, 10, 5), 1.0f);
    EXPECT_FLOAT_EQ(PulseVal(3, 10, 5), 0.0f);
    EXPECT_FLOAT_EQ(PulseVal(25, 10, 5), 0.0f);
}

TEST(Interpolation, OneAndTwoLegs)
{
    EXPECT_FLOAT_EQ(InterpValF(5, 10, 0, 100), 50);
    EXPECT_FLOAT_EQ(InterpValF(10, 10, 0, 100), 100);
    // The two-leg form goes from 0 to 100 over the first 10 and from 100 to 50 over the next 10,
    // so 15 is halfway at 75 and 25 stays at the end value 50.
    EXPECT_FLOAT_EQ(InterpValF(5, 10, 10, 0, 100, 50), 50);
    EXPECT_FLOAT_EQ(InterpValF(15, 10, 10, 0, 100, 50), 75);
    EXPECT_FLOAT_EQ(InterpValF(25, 10, 10, 0, 100, 50), 50);
    EXPECT_FLOAT_EQ(LinearCombineF(0.25f, 8, 4), 5);
}

TEST(RotateXY, QuarterTurnPointsUp)
{
    float x = 1, y = 0;
    RotateXY(x, y, 0, 0, 3.14159265f / 2);
    EXPECT_NEAR(x, 0, 1e-6);
    EXPECT_NEAR(y, -1, 1e-6);
}

TEST(RemovePathDots, FoldsParentSteps)
{
    std::string path = "a/b/../c";
    // The result is true when something was folded; a .. directly after the first component is
    // left in place and gives false.
    EXPECT_TRUE(RemovePathDots(path));
    EXPECT_EQ(path, "a/c");
    path = "x/y/z/../../w";
    EXPECT_TRUE(RemovePathDots(path));
    EXPECT_EQ(path, "x/w");
    path = "x/../y";
    EXPECT_FALSE(RemovePathDots(path));
    EXPECT_EQ(path, "x/../y");
}

TEST(ByteSwap, ReversesBytes)
{
    EXPECT_EQ(ByteSwap(0x11223344u), 0x44332211u);
}

TEST(ColorSpace, HslToRgb)
{
    struct Case {
        int h, s, l;
        uint32_t rgb;
    };
    // Each expected colour carries alpha FF in the top byte.
    const Case cases[] = {
        {0, 255, 127, 0xFFFE0000}, {85, 255, 127, 0xFF00FE00}, {170, 255, 127, 0xFF0002FE},
        {0, 0, 200, 0xFFC8C8C8},   {128, 128, 64, 0xFF206060}, {200, 100, 180, 0xFFC096D2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HSLToRGB(c.h, c.s, c.l), c.rgb) << c.h << "," << c.s << "," << c.l;
}

TEST(ColorSpace, RgbToHsl)
{
    struct Case {
        int r, g, b;
        int hue, sat, light;
    };
    const Case cases[] = {
        {100, 100, 100, 0, 0, 100}, {200, 100, 50, 14, 153, 125}, {10, 20, 30, 149, 128, 20}, {250, 240, 230, 21, 160, 240},
    };
    for (const Case& c : cases) {
        uint32_t hsl = RGBToHSL(c.r, c.g, c.b);
        // The result packs lightness into bits 16 to 23, saturation into 8 to 15 and hue into 0 to
        // 7, with alpha FF on top.
        EXPECT_EQ(hsl, 0xFF000000u | uint32_t(c.light) << 16 | uint32_t(c.sat) << 8 | uint32_t(c.hue))
            << c.r << "," << c.g << "," << c.b;
    }
    // Fully saturated colours reach 256 on the saturation scale; the packed field saturates.
    EXPECT_EQ((RGBToHSL(255, 0, 0) >> 8) & 0xFF, 255u);
}

TEST(ColorSpace, ArraysKeepAlphaInPlace)
{
    uint32_t pixels[] = {0x80C86432u, 0x00FFFFFFu, 0xFF000000u};
    const uint32_t original[] = {0x80C86432u, 0x00FFFFFFu, 0xFF000000u};
    // Converting in place keeps each pixel's top byte, including 0x00 and 0x80.
    RGBToHSL(pixels, pixels, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pixels[i] >> 24, original[i] >> 24);
    EXPECT_EQ(pixels[0] & 0xFFFFFF, RGBToHSL(200, 100, 50) & 0xFFFFFF);
    HSLToRGB(pixels, pixels, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pixels[i] >> 24, original[i] >> 24);
    // Black with full alpha survives the round trip exactly.
    EXPECT_EQ(pixels[2], 0xFF000000u);
}

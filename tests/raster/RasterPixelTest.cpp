// The worked pixel examples of the pixel steps, one pixel at a time: each case
// draws a triangle covering pixel (0, 0) alone, with one colour and one texel
// coordinate at all three corners.
#include <gtest/gtest.h>

#include <string>

#include "RasterTestSupport.h"

using namespace RasterTest;

namespace {

// Raw 8.16 values, so a case can give a channel below zero, past 255 or fractional, as with -1 or
// Fx(8.5).
struct Corner {
    int32_t a, r, g, b; // 8.16 channel values
};

// Alpha 255 is above 240, so untextured members write the colour without blending.
Corner Opaque(uint32_t r, uint32_t g, uint32_t b) { return {Ch(255), Ch(int32_t(r)), Ch(int32_t(g)), Ch(int32_t(b))}; }
Corner Colour(uint32_t a, uint32_t r, uint32_t g, uint32_t b)
{
    return {Ch(int32_t(a)), Ch(int32_t(r)), Ch(int32_t(g)), Ch(int32_t(b))};
}

// A texture and one texel coordinate for all three corners.
struct Sample {
    // One opaque white texel unless a case sets others.
    std::vector<uint32_t> texels{0xFFFFFFFFu};
    int width = 1;
    int height = 1;
    int32_t u = 0x8000; // texel centre of texel 0 unless said otherwise
    int32_t v = 0x8000;
};

// P is uint32_t for 8888 and 0888 members and uint16_t for 0565 and 0555; the result is pixel (0,
// 0) after the member at index draws into a 2 x 2 canvas filled with dest.
template <class P>
P DrawOne(int index, P dest, Corner c, SWDiffuse global, const Sample& s = {})
{
    Canvas<P> canvas(2, 2, dest);
    // The texels are replaced before Describe so the description is built from this sample; an
    // empty vector with size 0 x 0 gives a texture without texels.
    Texture texture(s.width, s.height, 0);
    texture.texels = s.texels;
    texture.Describe(s.width, s.height);
    SWVertex v[3] = {At(0, 0), At(1, 0), At(0, 1)};
    // Equal values at all corners make every step and gradient zero, so pixel (0, 0) receives
    // exactly the given colour and texel coordinate.
    for (SWVertex& corner : v) {
        corner.a = c.a;
        corner.r = c.r;
        corner.g = c.g;
        corner.b = c.b;
        corner.u = s.u;
        corner.v = s.v;
    }
    // The member runs straight from the table, with this case's global colour.
    Quib::kDrawTriMembers[index](v, canvas.Bits(), canvas.Pitch(), &texture.info, global);
    // Both neighbours must keep dest, so only pixel (0, 0) is painted; pixel (1, 1) is not
    // checked.
    EXPECT_EQ(canvas.At(1, 0), dest);
    EXPECT_EQ(canvas.At(0, 1), dest);
    return canvas.At(0, 0);
}

// Not neutral wherever members multiply by it and shift by 8: 10 times 255 >> 8 is 9.
const SWDiffuse kWhite{255, 255, 255, 255};
// All-zero corners, for cases whose member reads no vertex colour or that test a colour of 0.
const Corner kNoColour{0, 0, 0, 0};

// Eight upper-case hex digits; 16-bit results are padded with zeros, so both sides of a mismatch
// print alike.
std::string Hex(uint32_t v)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08X", v);
    return text;
}

struct Case32 {
    const char* what;
    // Member table index: 4 is mod alone in 8888, 36 the same in 0888, and 16 a plain nearest
    // copy.
    int index;
    // Starting value of all four canvas pixels.
    uint32_t dest;
    Corner corner;
    SWDiffuse global;
    Sample sample;
    // Expected value of pixel (0, 0) after the draw.
    uint32_t expected;
};

class Pixel32 : public ::testing::TestWithParam<Case32> {};

TEST_P(Pixel32, WorkedExample)
{
    const Case32& c = GetParam();
    // Hex strings rather than integers, so a failure shows both words readably.
    EXPECT_EQ(Hex(c.expected), Hex(DrawOne<uint32_t>(c.index, c.dest, c.corner, c.global, c.sample))) << c.what;
}

// One texel sampled at its centre, index 0 for nearest members.
Sample Texel(uint32_t texel) { return Sample{{texel}, 1, 1, 0x8000, 0x8000}; }
// A texel centre on a uniform 3 x 3 texture, so that the filter sees the same
// texel four times.
Sample Uniform(uint32_t texel) { return Sample{std::vector<uint32_t>(9, texel), 3, 3, 0x18000, 0x18000}; }

// Alpha 9 white over black: sa = 9, red term 255 * 9 >> 8 = 8, l = 256, so 8 in each channel. Red
// 128 over half white: l = 256 - 128 * 128 / 256 = 192, written as alpha 191; red (127 * 256 + 127
// * 128) / 192 = 254, green (0 + 127 * 128) / 192 = 84. Filtered red 128 into transparent: k =
// 127, red 126, l = 127, so alpha 126 and red 32256 / 127 = 253. Texel outside a 1 x 1 texture at
// u = 1.0 reads index 1, past the single texel, so black.
const Case32 kCases32[] = {
    // Untextured, 8888 (index 4, 6) and 0888 (36, 38).
    {"opaque vertex colour 8888", 4, Argb(0, 1, 2, 3), Opaque(10, 20, 30), kWhite, {}, Argb(255, 10, 20, 30)},
    {"opaque vertex colour 0888", 36, Argb(0, 1, 2, 3), Opaque(10, 20, 30), kWhite, {}, Argb(255, 10, 20, 30)},
    {"alpha 8 leaves the pixel", 4, Argb(255, 0, 0, 0), Colour(8, 255, 255, 255), kWhite, {}, Argb(255, 0, 0, 0)},
    {"alpha 9 white over black 8888", 4, Argb(255, 0, 0, 0), Colour(9, 255, 255, 255), kWhite, {}, Argb(255, 8, 8, 8)},
    {"alpha 9 white over black 0888", 36, Argb(255, 0, 0, 0), Colour(9, 255, 255, 255), kWhite, {}, Argb(255, 8, 8, 8)},
    {"alpha 240 still blends", 4, Argb(255, 0, 0, 0), Colour(240, 10, 20, 30), kWhite, {}, Argb(255, 9, 18, 28)},
    {"alpha 241 is opaque", 4, Argb(255, 0, 0, 0), Colour(241, 10, 20, 30), kWhite, {}, Argb(255, 10, 20, 30)},
    {"red 128 over white 8888", 4, Argb(255, 255, 255, 255), Colour(128, 255, 0, 0), kWhite, {}, Argb(255, 254, 127, 127)},
    {"red 128 over white 0888", 36, Argb(255, 255, 255, 255), Colour(128, 255, 0, 0), kWhite, {}, Argb(255, 253, 126, 126)},
    {"red 128 over transparent 8888", 4, 0, Colour(128, 255, 0, 0), kWhite, {}, Argb(127, 254, 0, 0)},
    {"red 128 over half white 8888", 4, Argb(128, 255, 255, 255), Colour(128, 255, 0, 0), kWhite, {}, Argb(191, 254, 84, 84)},
    {"red 128 over transparent 0888", 36, 0, Colour(128, 255, 0, 0), kWhite, {}, Argb(255, 127, 0, 0)},
    {"global alpha 128 tints 8888", 6, Argb(255, 255, 255, 255), Colour(255, 255, 0, 0), {128, 255, 255, 255}, {}, Argb(255, 253, 127, 127)},
    {"global alpha 128 tints 0888", 38, Argb(255, 255, 255, 255), Colour(255, 255, 0, 0), {128, 255, 255, 255}, {}, Argb(255, 253, 127, 127)},
    {"MOD0 draws nothing", 2, Argb(1, 2, 3, 4), Opaque(255, 255, 255), {1, 2, 3, 4}, {}, Argb(1, 2, 3, 4)},
    {"TALPHA twin draws alike", 12, Argb(255, 0, 0, 0), Colour(9, 255, 255, 255), kWhite, {}, Argb(255, 8, 8, 8)},
    {"BLEND twin draws alike", 45, Argb(255, 255, 255, 255), Colour(128, 255, 0, 0), kWhite, {}, Argb(255, 253, 126, 126)},

    // Nearest-sampled (16.. and 48..).
    {"plain copy writes alpha 255", 16, 0, kNoColour, kWhite, Texel(Argb(0, 1, 2, 3)), Argb(255, 1, 2, 3)},
    {"plain copy 0888 alike", 48, 0, kNoColour, kWhite, Texel(Argb(0, 1, 2, 3)), Argb(255, 1, 2, 3)},
    {"plain copy outside the texture is black", 16, Argb(9, 9, 9, 9), kNoColour, kWhite, Sample{{Argb(255, 9, 9, 9)}, 1, 1, 0x10000, 0x8000}, Argb(255, 0, 0, 0)},
    {"texel alpha 8 is skipped", 24, Argb(255, 1, 1, 1), kNoColour, kWhite, Texel(Argb(8, 255, 255, 255)), Argb(255, 1, 1, 1)},
    {"texel alpha 9 blends with sa 9", 24, Argb(255, 0, 0, 0), kNoColour, kWhite, Texel(Argb(9, 255, 255, 255)), Argb(255, 8, 8, 8)},
    {"texel alpha 240 is opaque", 24, Argb(0, 0, 0, 0), kNoColour, kWhite, Texel(Argb(240, 1, 2, 3)), Argb(255, 1, 2, 3)},
    {"u at the right edge reads the next row", 16, 0, kNoColour, kWhite, Sample{{Argb(0, 1, 1, 1), Argb(0, 2, 2, 2), Argb(0, 3, 3, 3), Argb(0, 4, 4, 4)}, 2, 2, 0x20000, 0}, Argb(255, 3, 3, 3)},
    {"u at the right edge of the last row is 0", 16, 7, kNoColour, kWhite, Sample{{Argb(0, 1, 1, 1), Argb(0, 2, 2, 2), Argb(0, 3, 3, 3), Argb(0, 4, 4, 4)}, 2, 2, 0x20000, 0x10000}, Argb(255, 0, 0, 0)},
    {"v at the height is 0", 16, 7, kNoColour, kWhite, Sample{{Argb(0, 1, 1, 1), Argb(0, 2, 2, 2), Argb(0, 3, 3, 3), Argb(0, 4, 4, 4)}, 2, 2, 0, 0x20000}, Argb(255, 0, 0, 0)},
    {"modulation by 255 lowers by one", 20, 0, Opaque(255, 255, 255), kWhite, Texel(Argb(255, 10, 0, 255)), Argb(255, 9, 0, 254)},
    {"MOD1 GLOB1 alpha modulator 127", 30, Argb(255, 0, 0, 0), Opaque(255, 255, 255), {128, 255, 255, 255}, Texel(Argb(255, 255, 255, 255)), Argb(255, 124, 124, 124)},
    {"sa 1 over opaque keeps alpha 255", 18, Argb(255, 0, 0, 0), kNoColour, {2, 255, 255, 255}, Texel(Argb(255, 255, 255, 255)), Argb(255, 0, 0, 0)},
    {"sa 0 over opaque white", 18, Argb(255, 255, 255, 255), kNoColour, {0, 255, 255, 255}, Texel(Argb(255, 0, 0, 0)), Argb(254, 254, 254, 254)},
    {"sa 0 over transparent leaves the pixel", 18, Argb(0, 9, 9, 9), kNoColour, {0, 255, 255, 255}, Texel(Argb(255, 200, 0, 0)), Argb(0, 9, 9, 9)},
    {"sa 128 over transparent", 24, 0, kNoColour, kWhite, Texel(Argb(128, 255, 255, 255)), Argb(127, 254, 254, 254)},
    {"sa 0 0888 lowers each channel", 50, Argb(3, 255, 1, 0), kNoColour, {0, 255, 255, 255}, Texel(Argb(255, 0, 0, 0)), Argb(255, 254, 0, 0)},
    {"global alpha 240 still blends", 18, Argb(255, 0, 0, 0), kNoColour, {240, 255, 255, 255}, Texel(Argb(255, 255, 255, 255)), Argb(255, 237, 237, 237)},
    {"global alpha 241 is opaque", 18, Argb(255, 0, 0, 0), kNoColour, {241, 255, 255, 255}, Texel(Argb(255, 255, 255, 255)), Argb(255, 254, 254, 254)},

    // Bilinear (17.. and 49..).
    {"texel centre of opaque white", 25, 0, kNoColour, kWhite, Uniform(0xFFFFFFFFu), Argb(255, 253, 253, 253)},
    {"red 128 into transparent", 25, 0, kNoColour, kWhite, Uniform(Argb(128, 255, 0, 0)), Argb(126, 253, 0, 0)},
    {"red 128 into opaque blue", 25, Argb(255, 0, 0, 255), kNoColour, kWhite, Uniform(Argb(128, 255, 0, 0)), Argb(255, 126, 0, 127)},
    {"red 128 into 0888 blue", 57, Argb(0, 0, 0, 255), kNoColour, kWhite, Uniform(Argb(128, 255, 0, 0)), Argb(255, 126, 0, 127)},
    {"filtered alpha 8 is skipped", 25, Argb(1, 2, 3, 4), kNoColour, kWhite, Uniform(Argb(9, 255, 255, 255)), Argb(1, 2, 3, 4)},
    {"filtered alpha 9 draws", 25, Argb(255, 0, 0, 0), kNoColour, kWhite, Uniform(Argb(10, 255, 255, 255)), Argb(255, 8, 8, 8)},
    {"TALPHA0 outside the texture is opaque black", 17, Argb(9, 9, 9, 9), kNoColour, kWhite, Sample{{0xFFFFFFFFu}, 1, 1, 0x40000, 0x40000}, Argb(255, 0, 0, 0)},
    {"TALPHA0 0888 twin writes the same", 49, Argb(9, 9, 9, 9), kNoColour, kWhite, Uniform(Argb(128, 255, 0, 0)), Argb(255, 126, 0, 0)},
    {"global alpha counts once", 31, Argb(255, 0, 0, 0), Opaque(255, 255, 255), {128, 255, 255, 255}, Uniform(0xFFFFFFFFu), Argb(255, 124, 124, 124)},
    {"s 0 over opaque white rewrites it", 19, Argb(255, 255, 255, 255), kNoColour, {1, 255, 255, 255}, Uniform(0xFFFFFFFFu), Argb(254, 254, 254, 254)},
    {"colour below zero does not carry 0888", 61, 0xFFFFFFFFu, {Ch(255), -1, -1, -1}, kWhite, Uniform(Argb(20, 255, 128, 64)), Argb(255, 234, 234, 234)},
    {"s 0 over transparent leaves the pixel", 19, Argb(0, 5, 5, 5), kNoColour, {1, 255, 255, 255}, Uniform(0xFFFFFFFFu), Argb(0, 5, 5, 5)},
};

// Test names come from CaseName, given the row's position and its description.
INSTANTIATE_TEST_SUITE_P(Examples, Pixel32, ::testing::ValuesIn(kCases32),
                         [](const auto& info) { return CaseName(info.index, info.param.what); });

// One row checks a member in 0565 and its 0555 twin.
struct Case16 {
    const char* what;
    int index565; // the RGB555 twin is index565 + 32
    uint32_t dest[2]; // RGB565, RGB555
    Corner corner;
    SWDiffuse global;
    Sample sample;
    // Expected pixel (0, 0), in the same order as dest.
    uint32_t expected[2];
};

class Pixel16 : public ::testing::TestWithParam<Case16> {};

TEST_P(Pixel16, WorkedExample)
{
    const Case16& c = GetParam();
    for (int f = 0; f < 2; ++f) {
        // The format is the index shifted right by 5, so adding 32 turns 0565 into 0555 and leaves
        // the five flag bits as they were.
        const uint16_t got = DrawOne<uint16_t>(c.index565 + 32 * f, uint16_t(c.dest[f]), c.corner, c.global, c.sample);
        EXPECT_EQ(Hex(c.expected[f]), Hex(got)) << c.what << (f ? " (RGB555)" : " (RGB565)");
    }
}

// A square texture of opaque black with a white last texel, sampled at
// u = -0.5 on row 0: column 65535.
Sample LastTexelOf(int side)
{
    // u = -0.5 reads index 65535: the last texel, white, of 256 x 256 = 65536 texels, but past the
    // 4096 texels of 64 x 64, where the read gives black.
    Sample s{std::vector<uint32_t>(size_t(side) * size_t(side), 0xFF000000u), side, side, -0x8000, 0x8000};
    s.texels.back() = 0xFFFFFFFFu;
    return s;
}

constexpr uint32_t kBlack[2] = {0, 0};
// Full white in each format, in the order of dest and expected.
const uint32_t kWhite16[2] = {Rgb565(31, 63, 31), Rgb555(31, 31, 31)};

// Builds the pair from two field triples: green runs to 63 in 0565 but only to 31 in 0555.
#define BOTH(r5, g6, b5, r, g, b) {Rgb565(r5, g6, b5), Rgb555(r, g, b)}

// Alpha 240 blends: red 255 * 240 >> 8 = 239, packed 29 and green 59, plus black faded by weight
// (255 - 240) >> 3 = 1. Alpha 8 + 1/65536 over white: a = 8, source 0, 1, 0, weight 30 fades 31 to
// 29 and 63 to 59, so 29, 60, 29. Global alpha 0 still fades: weight 31 turns white into 30, 61,
// 30. Channel pack wraps: red 256 masks to 0, green -1 reads 65535 and masks to 255, blue 127
// packs to 15.
const Case16 kCases16[] = {
    // Gouraud (68, 70).
    {"alpha 240 blends with weight 1", 68, {0, 0}, Colour(240, 255, 255, 255), kWhite, {}, BOTH(29, 59, 29, 29, 29, 29)},
    {"alpha 241 is opaque", 68, {0, 0}, Colour(241, 255, 255, 255), kWhite, {}, BOTH(31, 63, 31, 31, 31, 31)},
    {"alpha 8 draws nothing", 68, {5, 5}, Colour(8, 255, 255, 255), kWhite, {}, {5, 5}},
    {"alpha 9 blends", 68, {0, 0}, Colour(9, 255, 255, 255), kWhite, {}, BOTH(1, 2, 1, 1, 1, 1)},
    {"alpha 8.5 blends with a 8", 68, {0, 0}, {Fx(8.5), Ch(255), Ch(255), Ch(255)}, kWhite, {}, BOTH(0, 1, 0, 0, 0, 0)},
    {"alpha 8 + 1/65536 over white", 68, {kWhite16[0], kWhite16[1]}, {Ch(8) + 1, Ch(255), Ch(255), Ch(255)}, kWhite, {}, BOTH(29, 60, 29, 29, 29, 29)},
    {"alpha 240 over white", 68, {kWhite16[0], kWhite16[1]}, Colour(240, 255, 255, 255), kWhite, {}, BOTH(29, 60, 29, 29, 29, 29)},
    {"white 128 over black", 68, {0, 0}, Colour(128, 255, 255, 255), kWhite, {}, BOTH(15, 31, 15, 15, 15, 15)},
    {"white 128 over white", 68, {kWhite16[0], kWhite16[1]}, Colour(128, 255, 255, 255), kWhite, {}, BOTH(29, 60, 29, 29, 29, 29)},
    {"colour at alpha 100", 68, BOTH(16, 32, 16, 16, 16, 16), Colour(100, 200, 100, 50), kWhite, {}, BOTH(18, 28, 11, 18, 13, 11)},
    {"colour at alpha 255", 68, {0, 0}, Colour(255, 200, 100, 50), kWhite, {}, BOTH(25, 25, 6, 25, 12, 6)},
    {"negative alpha is opaque", 68, {0, 0}, {-1, Ch(255), Ch(255), Ch(255)}, kWhite, {}, BOTH(31, 63, 31, 31, 31, 31)},
    {"global alpha 8 draws nothing", 70, {3, 3}, Opaque(255, 255, 255), {8, 255, 255, 255}, {}, {3, 3}},
    {"global alpha 9 blends with a 8", 70, {0, 0}, Opaque(255, 255, 255), {9, 255, 255, 255}, {}, BOTH(0, 1, 0, 0, 0, 0)},
    {"global alpha 240 blends with a 239", 70, {0, 0}, Opaque(255, 255, 255), {240, 255, 255, 255}, {}, BOTH(29, 59, 29, 29, 29, 29)},
    {"global alpha 241 is opaque", 70, {0, 0}, Opaque(255, 255, 255), {241, 255, 255, 255}, {}, BOTH(31, 63, 31, 31, 31, 31)},
    {"global white still scales 8", 70, {0, 0}, Opaque(8, 8, 8), kWhite, {}, BOTH(0, 1, 0, 0, 0, 0)},
    {"without global 8 stays 8", 68, {0, 0}, Opaque(8, 8, 8), kWhite, {}, BOTH(1, 2, 1, 1, 1, 1)},
    {"global red 128 blue 0", 70, {0, 0}, Opaque(255, 255, 255), {255, 128, 255, 0}, {}, BOTH(15, 63, 0, 15, 31, 0)},
    {"black 128 over bit 15", 68, {0x8000, 0x8000}, Colour(128, 0, 0, 0), kWhite, {}, {Rgb565(7, 0, 0), 0}},
    {"channel pack wraps", 68, {0, 0}, {Ch(255), Ch(256), -1, Fx(127.5)}, kWhite, {}, BOTH(0, 63, 15, 0, 31, 15)},
    {"red below zero packs full", 68, {0, 0}, {Ch(255), -8, 0, 0}, kWhite, {}, BOTH(31, 0, 0, 31, 0, 0)},
    {"scaled blue is not reduced", 68, {0, 0}, {Ch(128), 0, 0, Ch(256)}, kWhite, {}, BOTH(0, 0, 16, 0, 0, 16)},
    {"TALPHA and BLEND twins alike", 79, BOTH(16, 32, 16, 16, 16, 16), Colour(100, 200, 100, 50), kWhite, {}, BOTH(18, 28, 11, 18, 13, 11)},
    {"MOD0 draws nothing", 66, {1234, 1234}, Opaque(255, 255, 255), {0, 0, 0, 0}, {}, {1234, 1234}},

    // Point-sampled (80, 82, 88, 90).
    {"pack of a lane colour", 80, {0, 0}, kNoColour, kWhite, Texel(Argb(255, 128, 64, 192)), BOTH(16, 16, 24, 16, 8, 24)},
    {"plain copy of alpha 0", 80, {0, 0}, kNoColour, kWhite, Texel(Argb(0, 255, 255, 255)), BOTH(31, 63, 31, 31, 31, 31)},
    {"plain copy outside is black", 80, {kWhite16[0], kWhite16[1]}, kNoColour, kWhite, Sample{{0xFFFFFFFFu}, 1, 1, 0x8000, 0x18000}, {0, 0}},
    {"texel alpha 8 skipped", 88, {7, 7}, kNoColour, kWhite, Texel(Argb(8, 255, 255, 255)), {7, 7}},
    {"texel alpha 9 blends", 88, {0, 0}, kNoColour, kWhite, Texel(Argb(9, 255, 255, 255)), BOTH(1, 2, 1, 1, 1, 1)},
    {"texel alpha 239 blends", 88, {0, 0}, kNoColour, kWhite, Texel(Argb(239, 255, 255, 255)), BOTH(29, 59, 29, 29, 29, 29)},
    {"texel alpha 240 opaque", 88, {0, 0}, kNoColour, kWhite, Texel(Argb(240, 255, 255, 255)), BOTH(31, 63, 31, 31, 31, 31)},
    {"white 128 over black", 88, {0, 0}, kNoColour, kWhite, Texel(Argb(128, 255, 255, 255)), BOTH(15, 31, 15, 15, 15, 15)},
    {"white 128 over white", 88, {kWhite16[0], kWhite16[1]}, kNoColour, kWhite, Texel(Argb(128, 255, 255, 255)), BOTH(29, 60, 29, 29, 29, 29)},
    {"global alpha 0 fades", 82, {kWhite16[0], kWhite16[1]}, kNoColour, {0, 255, 255, 255}, Texel(0xFFFFFFFFu), BOTH(30, 61, 30, 30, 30, 30)},
    {"global alpha 0 with texel alpha 9", 90, {kWhite16[0], kWhite16[1]}, kNoColour, {0, 255, 255, 255}, Texel(Argb(9, 0, 0, 0)), BOTH(30, 61, 30, 30, 30, 30)},
    {"global alpha 0 with texel alpha 8", 90, {kWhite16[0], kWhite16[1]}, kNoColour, {0, 255, 255, 255}, Texel(Argb(8, 0, 0, 0)), {kWhite16[0], kWhite16[1]}},
    {"fade of red 16 by 31", 82, {0x8000, 0x8000}, kNoColour, {0, 255, 255, 255}, Texel(0), {Rgb565(15, 0, 0), 0}},
    {"global alpha 240 blends", 90, {0, 0}, kNoColour, {240, 255, 255, 255}, Texel(0xFFFFFFFFu), BOTH(29, 59, 29, 29, 29, 29)},
    {"global alpha 241 opaque", 90, {0, 0}, kNoColour, {241, 255, 255, 255}, Texel(0xFFFFFFFFu), BOTH(31, 63, 31, 31, 31, 31)},
    {"texel 240 under global 255 blends", 90, {0, 0}, kNoColour, kWhite, Texel(Argb(240, 255, 255, 255)), BOTH(29, 59, 29, 29, 29, 29)},
    {"TALPHA0 global 240 blends", 82, {0, 0}, kNoColour, {240, 255, 255, 255}, Texel(0xFFFFFFFFu), BOTH(29, 59, 29, 29, 29, 29)},
    {"global white truncates", 82, {0, 0}, kNoColour, kWhite, Texel(Argb(255, 8, 8, 8)), BOTH(0, 1, 0, 0, 0, 0)},
    {"plain copy of 8", 80, {0, 0}, kNoColour, kWhite, Texel(Argb(255, 8, 8, 8)), BOTH(1, 2, 1, 1, 1, 1)},
    {"black 128 over bit 15", 88, {0x8000, 0x8000}, kNoColour, kWhite, Texel(Argb(128, 0, 0, 0)), {Rgb565(7, 0, 0), 0}},
    {"index 8 of a 4-wide texture", 80, {0, 0}, kNoColour, kWhite, Sample{{0, 0, 0, 0, 0, 0, 0, 0, Argb(0, 255, 0, 0), 0, 0, 0}, 4, 3, 0x40000, 0x10000}, BOTH(31, 0, 0, 31, 0, 0)},
    {"u -0.5 reads the last texel of 256 x 256", 80, {0, 0}, kNoColour, kWhite, LastTexelOf(256), BOTH(31, 63, 31, 31, 31, 31)},
    {"u -0.5 reads nothing of 64 x 64", 80, {kWhite16[0], kWhite16[1]}, kNoColour, kWhite, LastTexelOf(64), {0, 0}},
    {"texel count 0 copies black", 80, {kWhite16[0], kWhite16[1]}, kNoColour, kWhite, Sample{{}, 0, 0, 0, 0}, {0, 0}},
    {"texel count 0 TALPHA1 draws nothing", 88, {9, 9}, kNoColour, kWhite, Sample{{}, 0, 0, 0, 0}, {9, 9}},

    // Point-sampled with vertex colour (84, 86, 92, 94).
    {"vertex alpha 241 opaque", 84, {0, 0}, Colour(241, 255, 255, 255), kWhite, Texel(0xFFFFFFFFu), BOTH(31, 63, 31, 31, 31, 31)},
    {"vertex alpha 240 blends weight 2", 84, {0, 0}, Colour(240, 255, 255, 255), kWhite, Texel(0xFFFFFFFFu), BOTH(29, 59, 29, 29, 29, 29)},
    {"e 0 fades white", 84, {kWhite16[0], kWhite16[1]}, Colour(0, 255, 255, 255), kWhite, Texel(0xFFFFFFFFu), BOTH(30, 61, 30, 30, 30, 30)},
    {"modulated colour", 84, {0, 0}, Colour(255, 128, 255, 64), kWhite, Texel(Argb(255, 200, 100, 50)), BOTH(12, 24, 1, 12, 12, 1)},
    {"TALPHA1 white 128 over black", 92, {0, 0}, Opaque(255, 255, 255), kWhite, Texel(Argb(128, 255, 255, 255)), BOTH(15, 31, 15, 15, 15, 15)},
    {"TALPHA1 white 128 over white", 92, {kWhite16[0], kWhite16[1]}, Opaque(255, 255, 255), kWhite, Texel(Argb(128, 255, 255, 255)), BOTH(30, 62, 30, 30, 30, 30)},
    {"TALPHA1 texel alpha 8 skipped", 92, {4, 4}, Opaque(255, 255, 255), kWhite, Texel(Argb(8, 255, 255, 255)), {4, 4}},
    {"TALPHA1 texel 241 opaque", 92, {0, 0}, Opaque(255, 255, 255), kWhite, Texel(Argb(241, 255, 255, 255)), BOTH(31, 63, 31, 31, 31, 31)},
    {"global applied twice", 94, {0, 0}, Opaque(255, 255, 255), {255, 128, 255, 255}, Texel(0xFFFFFFFFu), BOTH(7, 63, 31, 7, 31, 31)},
    {"global alpha 249 opaque", 86, {0, 0}, Opaque(255, 255, 255), {249, 255, 255, 255}, Texel(0xFFFFFFFFu), BOTH(31, 63, 31, 31, 31, 31)},
    {"global alpha 248 blends", 86, {0, 0}, Opaque(255, 255, 255), {248, 255, 255, 255}, Texel(0xFFFFFFFFu), BOTH(29, 58, 29, 29, 29, 29)},
    {"white vertices are not neutral", 84, {0, 0}, Opaque(255, 255, 255), kWhite, Texel(Argb(255, 8, 8, 8)), BOTH(0, 1, 0, 0, 0, 0)},

    // Bilinear (81, 83, 89, 91).
    {"texel centre of opaque white", 89, {0, 0}, kNoColour, kWhite, Uniform(0xFFFFFFFFu), {0xFFFF, 0x7FFF}},
    {"midway between opaque white texels", 89, {0, 0}, kNoColour, kWhite, Sample{std::vector<uint32_t>(9, 0xFFFFFFFFu), 3, 3, 0x10000, 0x10000}, BOTH(31, 62, 31, 31, 31, 31)},
    {"transparent texture copies black", 81, {kWhite16[0], kWhite16[1]}, kNoColour, kWhite, Uniform(0x00FFFFFFu), {0, 0}},
    {"transparent texture TALPHA1 draws nothing", 89, {6, 6}, kNoColour, kWhite, Uniform(0x00FFFFFFu), {6, 6}},
    {"global alpha 0 fades", 83, {kWhite16[0], kWhite16[1]}, kNoColour, {0, 255, 255, 255}, Uniform(0xFFFFFFFFu), BOTH(30, 61, 30, 30, 30, 30)},
    {"filtered 100 under global 20 blends", 91, {kWhite16[0], kWhite16[1]}, kNoColour, {20, 255, 255, 255}, Uniform(Argb(101, 0, 0, 0)), BOTH(30, 61, 30, 30, 30, 30)},
    {"filtered alpha 8 skipped", 89, {2, 2}, kNoColour, kWhite, Uniform(Argb(9, 255, 255, 255)), {2, 2}},
    {"texel count 0 TALPHA0 writes black", 81, {kWhite16[0], kWhite16[1]}, kNoColour, kWhite, Sample{{}, 0, 0, 0, 0}, {0, 0}},
    {"texel count 0 TALPHA1 draws nothing", 89, {3, 3}, kNoColour, kWhite, Sample{{}, 0, 0, 0, 0}, {3, 3}},

    // Bilinear with vertex colour (85, 87, 93, 95).
    {"filtered colour under white vertices", 93, {0, 0}, Opaque(255, 255, 255), kWhite, Uniform(Argb(255, 202, 101, 51)), BOTH(24, 24, 6, 24, 12, 6)},
    {"TALPHA0 twin of it", 85, {0, 0}, Opaque(255, 255, 255), kWhite, Uniform(Argb(255, 202, 101, 51)), BOTH(24, 24, 6, 24, 12, 6)},
    {"vertex alpha 0 fades", 85, {kWhite16[0], kWhite16[1]}, Colour(0, 255, 255, 255), kWhite, Uniform(0xFFFFFFFFu), BOTH(30, 61, 30, 30, 30, 30)},
    {"alpha just below zero is opaque", 93, {0, 0}, {-1, Ch(255), Ch(255), Ch(255)}, kWhite, Uniform(Argb(255, 80, 101, 0)), BOTH(31, 63, 0, 31, 31, 0)},
    {"TALPHA0 GLOB1 global 249 opaque", 87, {0, 0}, Opaque(255, 255, 255), {249, 255, 255, 255}, Uniform(0xFFFFFFFFu), BOTH(29, 58, 29, 29, 29, 29)},
    {"TALPHA0 GLOB1 global 248 blends", 87, {0, 0}, Opaque(255, 255, 255), {248, 255, 255, 255}, Uniform(0xFFFFFFFFu), BOTH(29, 58, 29, 29, 29, 29)},
    {"vertex alpha 240 blends", 85, {0, 0}, Colour(240, 255, 255, 255), kWhite, Uniform(0xFFFFFFFFu), BOTH(29, 59, 29, 29, 29, 29)},
};

#undef BOTH

// Names come from CaseName, as for the 32-bit table.
INSTANTIATE_TEST_SUITE_P(Examples, Pixel16, ::testing::ValuesIn(kCases16),
                         [](const auto& info) { return CaseName(info.index, info.param.what); });

} // namespace

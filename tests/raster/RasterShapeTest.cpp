// The entry point: strips, clipping, flags, fan-out and the safety of what it
// hands to the members.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <thread>
#include <utility>

#include "RasterTestSupport.h"
#include "framework/raster/SWDrawShape.h"

using namespace RasterTest;
using Quib::SWHelper::SWClipRect;
using Quib::SWHelper::SWDrawShape;
using Quib::SWHelper::SWTexture;
using Quib::SWHelper::XYZStruct;

namespace {

const SWDiffuse kWhite{255, 255, 255, 255};

// Records every call the entry point makes: the index and the three records.
struct Call {
    int index;
    SWVertex v[3];
};
std::vector<Call> gCalls;

template <int I>
void Record(SWVertex* v, void*, unsigned int, const SWTextureInfo*, SWDiffuse&)
{
    gCalls.push_back({I, {v[0], v[1], v[2]}});
}

template <size_t... I>
void RecordAll(std::index_sequence<I...>)
{
    ((Quib::gDrawTriFunc[I] = &Record<int(I)>), ...);
}

class Recording : public ::testing::Test {
protected:
    void SetUp() override
    {
        RecordAll(std::make_index_sequence<Quib::kDrawTriFuncCount>());
        gCalls.clear();
    }
    void TearDown() override { Quib::SWTri_AddAllDrawTriFuncs(); }
};

XYZStruct P(float x, float y, float u = 0, float v = 0, uint32_t color = 0) { return XYZStruct{x, y, u, v, color}; }

const SWClipRect kBigClip{0, 0, 100, 100};

// A strip of n corners gives n-2 triangles; this checks the count for 4 and 6 corners, the corner
// order of the second triangle, and that fewer than three corners draw nothing.
TEST_F(Recording, StripOrderAndCount)
{
    const XYZStruct quad[4] = {P(1, 1), P(5, 1), P(1, 5), P(5, 5)};
    SWDrawShape(quad, 4, nullptr, kWhite, 0, kBigClip, nullptr, 400, 0x8888, false, true);
    ASSERT_EQ(2u, gCalls.size());
    // (v0, v1, v2) then (v1, v3, v2).
    EXPECT_EQ(Fx(5), gCalls[1].v[0].x);
    // For the quad the second triangle holds quad[1], quad[3], quad[2], so its corners are (5,1),
    // (5,5) and (1,5) in that order.
    EXPECT_EQ(Fx(1), gCalls[1].v[0].y);
    EXPECT_EQ(Fx(5), gCalls[1].v[1].y);
    EXPECT_EQ(Fx(5), gCalls[1].v[1].x);
    EXPECT_EQ(Fx(1), gCalls[1].v[2].x);

    // Counts 0, 1 and 2 are each too few for a triangle, so no slot may be called.
    for (int count = 0; count < 3; ++count) {
        gCalls.clear();
        SWDrawShape(quad, count, nullptr, kWhite, 0, kBigClip, nullptr, 400, 0x8888, false, true);
        EXPECT_TRUE(gCalls.empty()) << count;
    }
    const XYZStruct strip[6] = {P(1, 1), P(5, 1), P(1, 5), P(5, 5), P(1, 9), P(5, 9)};
    gCalls.clear();
    SWDrawShape(strip, 6, nullptr, kWhite, 0, kBigClip, nullptr, 400, 0x8888, false, true);
    // Six corners give 6-2=4 triangles.
    EXPECT_EQ(4u, gCalls.size());
}

// Each row gives the texture, global colour, format, filtering and vertex-colour arguments and the
// table slot the entry point must call for them. A colour one step off full white already moves
// the choice from slot 0 to slot 2 or 6.
TEST_F(Recording, FlagsFollowTheArguments)
{
    Texture plain(2, 2, 0xFFFFFFFFu);
    SWTexture opaque{plain.texels.data(), 2, 2, false, false};
    SWTexture holes{plain.texels.data(), 2, 2, true, false};
    SWTexture glass{plain.texels.data(), 2, 2, false, true};
    const XYZStruct tri[3] = {P(1, 1), P(5, 1), P(1, 5)};
    struct Case {
        const SWTexture* texture;
        SWDiffuse colour;
        int format;
        bool bilinear, vertexColours;
        int index;
    };
    const Case cases[] = {
        {nullptr, kWhite, 0x8888, false, false, 0},
        {nullptr, kWhite, 0x8888, true, false, 1},
        {nullptr, {254, 255, 255, 255}, 0x8888, false, false, 2},
        {nullptr, {255, 255, 255, 254}, 0x8888, false, true, 6},
        {nullptr, kWhite, 0x888, false, true, 36},
        {&opaque, kWhite, 0x8888, false, false, 16},
        {&opaque, kWhite, 0x8888, true, false, 25},
        {&holes, kWhite, 0x8888, false, false, 24},
        {&glass, {255, 0, 255, 255}, 0x888, false, true, 62},
        {&opaque, {7, 255, 255, 255}, 0x1234, true, false, 27},
        {&opaque, {7, 255, 255, 255}, 0x565, true, false, 91},
        {&opaque, {7, 255, 255, 255}, 0x555, true, false, 123},
    };
    for (const Case& c : cases) {
        gCalls.clear();
        SWDrawShape(tri, 3, c.texture, c.colour, 5, kBigClip, nullptr, 400, c.format, c.bilinear, c.vertexColours);
        // A single triangle inside the big clip rectangle must give exactly one call.
        ASSERT_EQ(1u, gCalls.size());
        EXPECT_EQ(c.index, gCalls[0].index);
    }
}

// Corner positions, texture coordinates and the packed corner colour are converted into the record
// that reaches the slot.
TEST_F(Recording, ConversionToFixedPoint)
{
    Texture plain(3, 5, 0);
    SWTexture texture{plain.texels.data(), 3, 5, false, false};
    // The first corner's u of 0.5 times texture width 3 gives 1.5 and its v of 1.0 times height 5
    // gives 5; colour 0x80FF4001 splits into the channels 0x80, 0xFF, 0x40 and 0x01.
    const XYZStruct tri[3] = {P(1.5f, 2.25f, 0.5f, 1.0f, 0x80FF4001u), P(5, 1, 1, 0), P(1, 5, 0, 0.1f)};
    SWDrawShape(tri, 3, &texture, kWhite, 0, kBigClip, nullptr, 400, 0x8888, false, true);
    ASSERT_EQ(1u, gCalls.size());
    const SWVertex& v = gCalls[0].v[0];
    EXPECT_EQ(Fx(1.5), v.x);
    EXPECT_EQ(Fx(2.25), v.y);
    EXPECT_EQ(Fx(1.5), v.u);
    EXPECT_EQ(Fx(5), v.v);
    EXPECT_EQ(Ch(0x80), v.a);
    EXPECT_EQ(Ch(0xFF), v.r);
    EXPECT_EQ(Ch(0x40), v.g);
    EXPECT_EQ(Ch(0x01), v.b);
    // The expected value repeats the float steps, 5 times 0.1 times 65536 truncated to int32, so
    // rounding matches the conversion bit for bit.
    EXPECT_EQ(int32_t(float(5) * 0.1f * 65536.0f), gCalls[0].v[2].v);
}

TEST_F(Recording, ClippingCrossingsAndFan)
{
    // Crosses the left side halfway between red 0 and red 255.
    const XYZStruct tri[3] = {P(-10, 0, 0, 0, 0xFF000000u), P(10, 0, 0, 0, 0xFFFF0000u), P(10, 10, 0, 0, 0xFFFF0000u)};
    SWDrawShape(tri, 3, nullptr, kWhite, 0, kBigClip, nullptr, 400, 0x8888, false, true);
    // Cutting at x=0 leaves (0,0), (10,0), (10,10) and (0,5), where the edge back to (-10,0)
    // crosses x=0; four corners fan into two triangles.
    ASSERT_EQ(2u, gCalls.size()); // four corners after the cut, fanned from the first
    bool found = false;
    for (const Call& c : gCalls)
        for (const SWVertex& v : c.v)
            if (v.x == 0 && v.y == 0) {
                EXPECT_EQ(Ch(127), v.r);
                found = true;
            }
    EXPECT_TRUE(found);
    // The fan shares its first corner, unchanged, with every triangle.
    EXPECT_EQ(0, std::memcmp(&gCalls[0].v[0], &gCalls[1].v[0], sizeof(SWVertex)));

    // Wholly beyond a side, or on it: nothing, or no cut.
    gCalls.clear();
    // All x values are 100 or more, past the right side of the 0..99 rectangle, so the triangle is
    // dropped before any slot is called.
    const XYZStruct beyond[3] = {P(100, 1), P(120, 1), P(110, 9)};
    SWDrawShape(beyond, 3, nullptr, kWhite, 0, kBigClip, nullptr, 400, 0x8888, false, true);
    EXPECT_TRUE(gCalls.empty());
    // Corners lying on the left and top sides need no cut, so exactly one triangle is drawn;
    // gCalls still holds nothing from the previous call.
    const XYZStruct onSide[3] = {P(0, 0), P(99, 0), P(0, 99)};
    SWDrawShape(onSide, 3, nullptr, kWhite, 0, kBigClip, nullptr, 400, 0x8888, false, true);
    ASSERT_EQ(1u, gCalls.size());
}

// A NaN or infinity in any position or texture coordinate of any corner drops the whole triangle.
// A texture is passed so that u and v are used.
TEST_F(Recording, NonFiniteCornersAreSkipped)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Texture plain(2, 2, 0);
    SWTexture texture{plain.texels.data(), 2, 2, false, false};
    const XYZStruct bad[][3] = {
        {P(nan, 1), P(5, 1), P(1, 5)},
        {P(1, 1), P(5, inf), P(1, 5)},
        {P(1, 1), P(5, 1), P(1, 5, nan, 0)},
        {P(1, 1), P(5, 1), P(1, 5, 0, -inf)},
    };
    for (const auto& tri : bad)
        SWDrawShape(tri, 3, &texture, kWhite, 0, kBigClip, nullptr, 400, 0x8888, false, false);
    EXPECT_TRUE(gCalls.empty());
    // Huge texture coordinates saturate instead of overflowing.
    const XYZStruct huge[3] = {P(1, 1, 1e30f, -1e30f), P(5, 1), P(1, 5)};
    SWDrawShape(huge, 3, &texture, kWhite, 0, kBigClip, nullptr, 400, 0x8888, false, false);
    ASSERT_EQ(1u, gCalls.size());
    EXPECT_EQ(std::numeric_limits<int32_t>::max(), gCalls[0].v[0].u);
    EXPECT_EQ(std::numeric_limits<int32_t>::min(), gCalls[0].v[0].v);
}

// ---- drawing ---------------------------------------------------------------

class DrawShape : public ::testing::Test {
protected:
    // The real slot table is restored before each drawing test, so these tests draw pixels
    // whichever tests ran before them.
    void SetUp() override { Quib::SWTri_AddAllDrawTriFuncs(); }
};

TEST_F(DrawShape, CoveringTheClipLeavesItsLastColumnAndRow)
{
    Canvas<uint32_t> canvas(10, 10, 0);
    // The rectangle spans columns 2..6 and rows 3..6, yet a quad covering all of it changes only
    // columns 2..5 and rows 3..5: 4 by 3 = 12 pixels.
    const SWClipRect clip{2, 3, 5, 4}; // columns 2..6, rows 3..6
    const XYZStruct quad[4] = {P(-5, -5, 0, 0, 0xFFFFFFFFu), P(50, -5, 0, 0, 0xFFFFFFFFu), P(-5, 50, 0, 0, 0xFFFFFFFFu),
                               P(50, 50, 0, 0, 0xFFFFFFFFu)};
    SWDrawShape(quad, 4, nullptr, kWhite, 0, clip, canvas.Bits(), int(canvas.Pitch()), 0x8888, false, true);
    std::set<std::pair<int, int>> expected;
    for (int y = 3; y < 6; ++y)
        for (int x = 2; x < 6; ++x)
            expected.insert({x, y});
    EXPECT_EQ(expected, Changed<uint32_t>(canvas, 0));
}

TEST_F(DrawShape, WithoutTextureOrVertexColoursNothingIsDrawn)
{
    Canvas<uint32_t> canvas(8, 8, 0x11223344u);
    const XYZStruct quad[4] = {P(0, 0), P(8, 0), P(0, 8), P(8, 8)};
    // Without a texture and with vertex colours off, neither filtering nor a non-white global
    // colour makes any pixel change.
    SWDrawShape(quad, 4, nullptr, {3, 200, 100, 50}, 0, SWClipRect{0, 0, 8, 8}, canvas.Bits(), int(canvas.Pitch()),
                0x8888, true, false);
    EXPECT_TRUE(Changed<uint32_t>(canvas, 0x11223344u).empty());
}

// An opaque white texture drawn 1:1 with filtering: the image is shifted by
// half a texel, the first row and column fade over a transparent destination.
TEST_F(DrawShape, BilinearOneToOne)
{
    Canvas<uint32_t> canvas(8, 8, 0);
    Texture white(4, 4, 0xFFFFFFFFu);
    SWTexture texture{white.texels.data(), 4, 4, false, false};
    // Texture coordinates 0..1 over 4 pixels put one texel on each pixel of a 4 by 4 texture.
    const XYZStruct quad[4] = {P(0, 0, 0, 0), P(4, 0, 1, 0), P(0, 4, 0, 1), P(4, 4, 1, 1)};
    SWDrawShape(quad, 4, &texture, kWhite, 0, SWClipRect{0, 0, 8, 8}, canvas.Bits(), int(canvas.Pitch()), 0x8888,
                true, false);
    // The corner pixel at (0,0) gets alpha 62 over the transparent canvas, while the interior gets
    // full alpha.
    EXPECT_EQ(Argb(62, 251, 251, 251), canvas.At(0, 0));
    for (int y = 1; y < 4; ++y)
        for (int x = 1; x < 4; ++x)
            EXPECT_EQ(Argb(255, 251, 251, 251), canvas.At(x, y)) << x << "," << y;
    // Column 4 lies on the quad's right edge and stays 0.
    EXPECT_EQ(0u, canvas.At(4, 1));
}

// A fanned polygon in a non-white global colour has one tint along its shared
// edges, and the caller's corners come back unchanged.
TEST_F(DrawShape, TintedFanShowsOneTint)
{
    Canvas<uint32_t> canvas(12, 12, 0xFF000000u);
    // The corner at (-6,-6) lies outside the 12 by 12 rectangle, so clipping turns the triangle
    // into a fan whose triangles meet along shared edges.
    const XYZStruct tri[3] = {P(-6, -6, 0, 0, 0xFFFFFFFFu), P(30, 0, 0, 0, 0xFFFFFFFFu), P(0, 30, 0, 0, 0xFFFFFFFFu)};
    // A copy of the corners is taken so the check at the end can show that clipping did not write
    // into the caller's array.
    const XYZStruct before[3] = {tri[0], tri[1], tri[2]};
    SWDrawShape(tri, 3, nullptr, {255, 128, 255, 255}, 0, SWClipRect{0, 0, 12, 12}, canvas.Bits(),
                int(canvas.Pitch()), 0x8888, false, true);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 11; ++x)
            if (canvas.At(x, y) != 0xFF000000u) {
                // Every pixel that changed, including those on the shared edges, must carry the
                // same tinted value.
                EXPECT_EQ(Argb(255, 127, 254, 254), canvas.At(x, y)) << x << "," << y;
            }
    EXPECT_EQ(0, std::memcmp(before, tri, sizeof tri));
}

// Random strips, some far outside, some thin, some with wild texture
// coordinates, through every flag combination and format: nothing outside
// the clip rectangle changes. The texture is exactly its texels, so the
// sanitizer build catches any read past it.
TEST_F(DrawShape, NothingOutsideTheClipRectangle)
{
    // The fixed seed makes every round reproducible when an assertion fails.
    std::mt19937 rnd(2024);
    auto real = [&rnd](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rnd); };
    constexpr int kW = 48, kH = 40;
    for (int round = 0; round < 600; ++round) {
        const int formats[] = {0x8888, 0x888, 0x565, 0x555};
        const int format = formats[round % 4];
        // Clip x and y run 0..19, width 0..28 and height 0..20, so the rectangle can be empty and
        // its far side reaches at most 47 and 39, inside the 48 by 40 canvas.
        SWClipRect clip{int32_t(rnd() % 20), int32_t(rnd() % 20), int32_t(rnd() % 29), int32_t(rnd() % 21)};
        // The texel count is the product of two values in 1..5, chosen apart from the width.
        std::vector<uint32_t> texels(size_t(1 + rnd() % 5) * size_t(1 + rnd() % 5));
        for (uint32_t& t : texels)
            t = uint32_t(rnd());
        SWTexture texture{texels.data(), int32_t(1 + rnd() % 5), 0, bool(rnd() % 2), bool(rnd() % 2)};
        // Height is the whole texel count divided by the width, so width times height never
        // exceeds the texels held. For example, 12 texels with width 5 give height 2, and 1 texel
        // with width 5 gives height 0.
        texture.height = int32_t(texels.size()) / texture.width;
        XYZStruct strip[6];
        // Every third round spreads corners to plus or minus 5000 so most of them lie far outside
        // the canvas.
        const float spread = round % 3 == 0 ? 5000.0f : 60.0f;
        for (XYZStruct& p : strip) {
            p = P(real(-spread, spread), real(-spread, spread), real(-50, 50), real(-50, 50), uint32_t(rnd()));
            // About one corner in eight gets a y within 0.001 of the first corner's, which makes
            // nearly flat triangles.
            if (rnd() % 8 == 0)
                p.y = strip[0].y + real(-0.001f, 0.001f);
        }
        const SWDiffuse colour{int32_t(rnd() % 256), int32_t(rnd() % 256), int32_t(rnd() % 256), int32_t(rnd() % 256)};
        const bool textured = rnd() % 4 != 0;
        const bool bilinear = rnd() % 2;
        const bool vertexColours = rnd() % 2;
        // The two 32-bit formats draw into a uint32_t canvas and 0x565 and 0x555 draw into a
        // uint16_t canvas.
        if (format == 0x8888 || format == 0x888) {
            Canvas<uint32_t> canvas(kW, kH, 0xA5A5A5A5u);
            SWDrawShape(strip, 6, textured ? &texture : nullptr, colour, 0, clip, canvas.Bits(), int(canvas.Pitch()),
                        format, bilinear, vertexColours);
            for (auto [x, y] : Changed<uint32_t>(canvas, 0xA5A5A5A5u)) {
                ASSERT_GE(x, clip.x);
                // The bound is width minus one because the rectangle's last column and row are
                // never drawn.
                ASSERT_LT(x, clip.x + clip.width - 1);
                ASSERT_GE(y, clip.y);
                ASSERT_LT(y, clip.y + clip.height - 1);
            }
        } else {
            Canvas<uint16_t> canvas(kW, kH, 0xA5A5);
            SWDrawShape(strip, 6, textured ? &texture : nullptr, colour, 0, clip, canvas.Bits(), int(canvas.Pitch()),
                        format, bilinear, vertexColours);
            for (auto [x, y] : Changed<uint16_t>(canvas, uint16_t(0xA5A5))) {
                ASSERT_GE(x, clip.x);
                ASSERT_LT(x, clip.x + clip.width - 1);
                ASSERT_GE(y, clip.y);
                ASSERT_LT(y, clip.y + clip.height - 1);
            }
        }
    }
}

// A corner billions of pixels away leaves float crossings far from the side
// they were cut at; the spans still stay inside the rectangle.
TEST_F(DrawShape, DistantCornersStayInsideTheClipRectangle)
{
    const SWClipRect clip{3, 2, 30, 25};
    // The distant corner is tried on both sides, at 3e7 and at 1e20, far beyond what int32 can
    // hold after scaling.
    for (float far : {-8.6e9f, 8.6e9f, -3e7f, 1e20f}) {
        Canvas<uint32_t> canvas(40, 32, 0);
        const XYZStruct quad[4] = {P(-3, -2, 0, 0, 0xFFFFFFFFu), P(45, 1, 1, 0, 0xFFFFFFFFu), P(2, 40, 0, 1, 0xFFFFFFFFu),
                                   P(far, 30.0005f, 1, 1, 0xFFFFFFFFu)};
        SWDrawShape(quad, 4, nullptr, kWhite, 0, clip, canvas.Bits(), int(canvas.Pitch()), 0x8888, false, true);
        for (auto [x, y] : Changed<uint32_t>(canvas, 0)) {
            EXPECT_GE(x, clip.x) << far;
            EXPECT_LT(x, clip.x + clip.width - 1) << far;
            EXPECT_GE(y, clip.y) << far;
            EXPECT_LT(y, clip.y + clip.height - 1) << far;
        }
    }
}

// With every corner colour kept within 0..255 no RGB555 pixel gets bit 15.
TEST_F(DrawShape, Rgb555NeverSetsBit15)
{
    std::mt19937 rnd(555);
    auto real = [&rnd](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rnd); };
    std::vector<uint32_t> texels(16);
    for (uint32_t& t : texels)
        t = uint32_t(rnd());
    // Both texture flags are set and the texels are random, so every kind of texel alpha and
    // colour is blended.
    SWTexture texture{texels.data(), 4, 4, true, true};
    for (int round = 0; round < 400; ++round) {
        Canvas<uint16_t> canvas(32, 32, 0);
        for (uint16_t& p : canvas.pixels)
            p = uint16_t(rnd() & 0x7FFF);
        XYZStruct strip[4];
        for (XYZStruct& p : strip)
            p = P(real(-4, 36), real(-4, 36), real(-1, 2), real(-1, 2), uint32_t(rnd()));
        const SWDiffuse colour{int32_t(rnd() % 256), int32_t(rnd() % 256), int32_t(rnd() % 256), int32_t(rnd() % 256)};
        SWDrawShape(strip, 4, round % 5 ? &texture : nullptr, colour, 0, SWClipRect{0, 0, 32, 32}, canvas.Bits(),
                    int(canvas.Pitch()), 0x555, round % 2, round % 3 != 0);
        for (uint16_t p : canvas.pixels)
            ASSERT_EQ(0, p & 0x8000) << "round " << round;
    }
}

// The clipping scratch lives in the call, so two threads may draw at once.
TEST_F(DrawShape, TwoThreadsDrawIndependently)
{
    // Each run draws 2000 random triangles from the given seed onto its own canvas; the same seed
    // must give the same pixels.
    auto draw = [](Canvas<uint32_t>& canvas, int seed) {
        std::mt19937 rnd{uint32_t(seed)};
        for (int i = 0; i < 2000; ++i) {
            XYZStruct tri[3];
            for (XYZStruct& p : tri)
                p = P(float(rnd() % 80) - 20, float(rnd() % 80) - 20, 0, 0, uint32_t(rnd()) | 0xFF000000u);
            SWDrawShape(tri, 3, nullptr, kWhite, 0, SWClipRect{0, 0, 40, 40}, canvas.Bits(), int(canvas.Pitch()),
                        0x8888, false, true);
        }
    };
    Canvas<uint32_t> alone(40, 40, 0), first(40, 40, 0), second(40, 40, 0);
    // The run alone on one thread gives the reference image.
    draw(alone, 9);
    std::thread a([&] { draw(first, 9); });
    std::thread b([&] { draw(second, 9); });
    a.join();
    b.join();
    // Both threaded runs must match the reference pixel for pixel, showing that the two concurrent
    // calls did not disturb each other.
    EXPECT_EQ(alone.pixels, first.pixels);
    EXPECT_EQ(alone.pixels, second.pixels);
}

} // namespace

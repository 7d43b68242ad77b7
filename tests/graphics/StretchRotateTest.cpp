/*
 * Covers the scaling and rotating blits of MemoryImage: StretchBlt with its clip helper and its
 * nearest-pixel and filtered paths, the filtered copy kept between calls, BltF at fractional
 * positions, BltRotated, and BltMatrix through the software triangle rasteriser. Many tests build
 * a reference another way, a straight Blt of what the scaler should deliver or a fresh image with
 * nothing cached, and check only that both agree; the rest pin the filter's exact grey levels or
 * the pixels a rotation leaves undrawn. Rectangles are x, y, width, height, and each draw also
 * takes a clip rectangle in destination coordinates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GraphicsTestSupport.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/raster/SWRaster.h"

using namespace Quib;
using namespace GraphicsTest;

namespace {

constexpr uint32_t BLACK = 0xFF000000;
constexpr uint32_t WHITE = 0xFFFFFFFF;

// An opaque grey with v in all three colour channels.
uint32_t Grey(uint32_t v) {
    return 0xFF000000 | v << 16 | v << 8 | v;
}

} // namespace

TEST(StretchBlt, NothingOutsideTheClipAndNoChangeCounted) {
    auto source = MakeFilled(2, 2, WHITE);
    auto dest = MakeFilled(8, 8, BLACK);
    int count = dest->mBitsChangedCount;
    // The destination at x 10 lies past the 8-wide clip.
    dest->StretchBlt(source.get(), TRect<int>(10, 0, 4, 4), TRect<int>(0, 0, 2, 2), TRect<int>(0, 0, 8, 8),
                     Color::White, 0, false);
    // A clip of width zero leaves nothing to draw, on the fast path as well.
    dest->StretchBlt(source.get(), TRect<int>(0, 0, 4, 4), TRect<int>(0, 0, 2, 2), TRect<int>(4, 4, 0, 4),
                     Color::White, 0, true);
    // Neither call drew, so neither may count as a change.
    EXPECT_EQ(dest->mBitsChangedCount, count);
    EXPECT_EQ(Pixels(*dest), std::vector<uint32_t>(64, BLACK));
}

TEST(StretchBlt, ClipHelperMovesTheSourceWithTheClippedDestination) {
    MemoryImage image(&Host());
    TRect<double> source;
    TRect<int> dest;
    // The helper takes source, clip, destination in that order, unlike StretchBlt's destination,
    // source, clip. Destination (0, 0, 8, 4) meets clip (2, 0, 100, 3) as (2, 0, 6, 3); at half a
    // source pixel per destination pixel in x, cutting 2 moves the source from 10 to 11 and leaves
    // width 3, and at two per pixel in y, height 3 keeps 6 rows.
    ASSERT_TRUE(image.StretchBltClipHelper(TRect<int>(10, 20, 4, 8), TRect<int>(2, 0, 100, 3),
                                           TRect<int>(0, 0, 8, 4), source, dest));
    EXPECT_EQ(dest, TRect<int>(2, 0, 6, 3));
    EXPECT_EQ(source, TRect<double>(11, 20, 3, 6));
}

TEST(FastStretchBlt, NearestPixelsBlendChannelByChannel) {
    auto source = MakeImage(3, 1, {BLACK, WHITE, 0x00FFFFFF});
    auto dest = MakeFilled(6, 1, 0xFF808080);
    dest->StretchBlt(source.get(), TRect<int>(0, 0, 6, 1), TRect<int>(0, 0, 3, 1), TRect<int>(0, 0, 6, 1),
                     Color::White, DRAW_NORMAL, true);
    // Each source pixel covers two destination pixels: black lands, white lands as 0xFEFEFE, and
    // the clear pixel leaves the grey.
    EXPECT_EQ(Pixels(*dest), (std::vector<uint32_t>{0xFF000000, 0xFF000000, 0xFFFEFEFE, 0xFFFEFEFE, 0xFF808080,
                                                    0xFF808080}));
}

// Scaled pixels land through the members of the straight blit: a
// nearest-pixel stretch as the blit of each source pixel repeated, a
// filtered one as the blit of the filter's output (which additive drawing
// weighs by its alpha, as for a translucent source).
TEST(StretchBlt, TintsAndDrawModesLandAsInAStraightBlit) {
    struct Member {
        const char* name;
        Color color;
        int drawMode;
    };
    const Member members[] = {
        {"grey", Color(128, 128, 128, 200), DRAW_NORMAL},
        {"colour", Color(200, 100, 50, 180), DRAW_NORMAL},
        {"black shadow", Color(0, 0, 0, 96), DRAW_NORMAL},
        {"additive", Color::White, DRAW_ADDITIVE},
        {"additive tinted", Color(200, 100, 50, 180), DRAW_ADDITIVE},
    };
    struct Scaling {
        const char* name;
        bool fast;
        std::vector<uint32_t> source;
        std::vector<uint32_t> straight; // what the destination row receives
    };
    const Scaling scalings[] = {
        {"nearest", true, {0x80C08040, WHITE, 0x00123456},
         {0x80C08040, 0x80C08040, WHITE, WHITE, 0x00123456, 0x00123456}},
        // The filter's own output; over black it shows as 0, 84, 170, 254 (below).
        {"filtered", false, {BLACK, WHITE}, {Grey(0), Grey(85), Grey(171), Grey(255)}},
    };
    for (const Scaling& scaling : scalings) {
        for (const Member& m : members) {
            // One opaque and one translucent ground, so both destination blends are compared.
            for (uint32_t ground : {0xFF204060u, 0x80402010u}) {
                SCOPED_TRACE(std::string(scaling.name) + ", " + m.name);
                const int width = int(scaling.straight.size());
                auto source = MakeImage(int(scaling.source.size()), 1, scaling.source);
                auto stretched = MakeFilled(width, 1, ground);
                stretched->StretchBlt(source.get(), TRect<int>(0, 0, width, 1),
                                      TRect<int>(0, 0, int(scaling.source.size()), 1), TRect<int>(0, 0, width, 1),
                                      m.color, m.drawMode, scaling.fast);
                auto straightSource = MakeImage(width, 1, scaling.straight);
                // Only the filtered reference needs this: its opaque greys would otherwise commit
                // as neither transparent nor translucent.
                if (!scaling.fast)
                    straightSource->SetImageMode(false, true);
                auto straight = MakeFilled(width, 1, ground);
                straight->Blt(straightSource.get(), 0, 0, TRect<int>(0, 0, width, 1), m.color, m.drawMode);
                EXPECT_EQ(Pixels(*stretched), Pixels(*straight));
                // Keeps two blits that both drew nothing from agreeing.
                EXPECT_NE(Pixels(*stretched), std::vector<uint32_t>(size_t(width), ground));
            }
        }
    }
    // Any other draw mode draws nothing.
    auto source = MakeFilled(2, 2, WHITE);
    for (bool fast : {true, false}) {
        auto dest = MakeFilled(4, 4, BLACK);
        dest->StretchBlt(source.get(), TRect<int>(0, 0, 4, 4), TRect<int>(0, 0, 2, 2), TRect<int>(0, 0, 4, 4),
                         Color::White, 2, fast);
        EXPECT_EQ(Pixels(*dest), std::vector<uint32_t>(16, BLACK));
    }
}

// Many objects draw one picture at one size: the filtered copy is kept,
// and must follow the source rectangle, the size and the source's pixels.
TEST(SlowStretchBlt, KeptCopyFollowsRectangleSizeAndPixels) {
    std::vector<uint32_t> pixels;
    for (uint32_t i = 0; i < 64; ++i)
        pixels.push_back((i % 5 == 0 ? 0x40000000 : 0xFF000000) | i * 0x030507);
    auto kept = MakeImage(8, 8, pixels);
    struct Step {
        const char* name;
        TRect<int> dest;
        TRect<int> clip;
        bool change;
    };
    const Step steps[] = {
        {"first", TRect<int>(0, 0, 5, 5), TRect<int>(0, 0, 80, 80), false},
        {"again", TRect<int>(0, 0, 5, 5), TRect<int>(0, 0, 80, 80), false},
        {"moved", TRect<int>(3, 2, 5, 5), TRect<int>(0, 0, 80, 80), false},
        {"clipped", TRect<int>(0, 0, 5, 5), TRect<int>(2, 1, 80, 80), false},
        {"other size", TRect<int>(0, 0, 5, 6), TRect<int>(0, 0, 80, 80), false},
        {"source changed", TRect<int>(0, 0, 5, 6), TRect<int>(0, 0, 80, 80), true},
        {"too large to keep", TRect<int>(0, 0, 70, 70), TRect<int>(0, 0, 80, 80), false},
        {"small again", TRect<int>(0, 0, 5, 6), TRect<int>(0, 0, 80, 80), false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // The kept image is rewritten in place through GetBits and announced with BitsChanged; the
        // fresh one is built from the same inverted words.
        if (step.change) {
            for (uint32_t& p : pixels)
                p ^= 0x00FFFFFF;
            std::copy(pixels.begin(), pixels.end(), kept->GetBits());
            kept->BitsChanged();
        }
        // A new image each step has no kept copy, so it serves as the reference.
        auto fresh = MakeImage(8, 8, pixels);
        auto fromKept = MakeFilled(80, 80, 0xFF204060);
        auto fromFresh = MakeFilled(80, 80, 0xFF204060);
        fromKept->StretchBlt(kept.get(), step.dest, TRect<int>(0, 0, 8, 8), step.clip, Color::White, DRAW_NORMAL,
                             false);
        fromFresh->StretchBlt(fresh.get(), step.dest, TRect<int>(0, 0, 8, 8), step.clip, Color::White, DRAW_NORMAL,
                              false);
        // A stale kept copy, whether of the wrong rectangle, size or pixels, would make these two
        // differ.
        EXPECT_EQ(Pixels(*fromKept), Pixels(*fromFresh));
    }
}

TEST(SlowStretchBlt, FilterGivesTheDocumentedGreys) {
    struct Case {
        const char* name;
        std::vector<uint32_t> source;
        int destWidth;
        std::vector<uint32_t> expected;
    };
    // Even at the same size the filter costs one level: 255 comes out 254, 128 as 127 and 1 as 0;
    // the transparent case must leave the ground untouched.
    const Case cases[] = {
        {"enlarge", {BLACK, WHITE}, 4, {Grey(0), Grey(84), Grey(170), Grey(254)}},
        {"same size", {Grey(255), Grey(128), Grey(1), Grey(0)}, 4, {Grey(254), Grey(127), Grey(0), Grey(0)}},
        {"shrink", {WHITE, WHITE, BLACK, BLACK}, 2, {Grey(254), Grey(0)}},
        {"transparent", {0x00FFFFFF, 0x00FFFFFF}, 2, {0xFF102030, 0xFF102030}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto source = MakeImage(int(c.source.size()), 1, c.source);
        // A coloured ground for the transparent case, so leaving it untouched can be told apart
        // from writing black.
        auto dest = MakeFilled(c.destWidth, 1, c.name == std::string("transparent") ? 0xFF102030 : BLACK);
        dest->StretchBlt(source.get(), TRect<int>(0, 0, c.destWidth, 1), TRect<int>(0, 0, int(c.source.size()), 1),
                         TRect<int>(0, 0, c.destWidth, 1), Color::White, DRAW_NORMAL, false);
        EXPECT_EQ(Pixels(*dest), c.expected);
    }
}

TEST(SlowStretchBlt, TwoDimensionsAndClippedEdges) {
    auto source = MakeFilled(8, 6, WHITE);
    auto dest = MakeFilled(13, 9, BLACK);
    // The destination starts at (-3, -2) and runs 16 x 12, past the 13 x 9 clip on the left, top
    // and bottom and ending at its right edge.
    dest->StretchBlt(source.get(), TRect<int>(-3, -2, 16, 12), TRect<int>(0, 0, 8, 6), TRect<int>(0, 0, 13, 9),
                     Color::White, DRAW_NORMAL, false);
    // A flat source stays flat whatever the scale, up to the filter's rounding.
    for (uint32_t pixel : Pixels(*dest))
        ASSERT_TRUE(pixel == 0xFFFEFEFE || pixel == 0xFFFDFDFD) << std::hex << pixel;

    // A source rectangle reaching past the image is cut at its edge.
    auto wide = MakeFilled(4, 4, BLACK);
    // No result is checked: both paths must just complete with a source rectangle reaching past
    // the 8 x 6 image on every side.
    wide->StretchBlt(source.get(), TRect<int>(0, 0, 4, 4), TRect<int>(-4, -4, 16, 16), TRect<int>(0, 0, 4, 4),
                     Color::White, DRAW_NORMAL, false);
    wide->StretchBlt(source.get(), TRect<int>(0, 0, 4, 4), TRect<int>(-4, -4, 16, 16), TRect<int>(0, 0, 4, 4),
                     Color::White, DRAW_NORMAL, true);
}

TEST(BltF, WholePositionsLeaveTheFilterBorderUntouched) {
    auto source = MakeFilled(5, 4, WHITE);
    auto dest = MakeFilled(7, 6, BLACK);
    // Of the 5 x 4 footprint placed at (1, 1), only columns 2 to 4 and rows 1 to 3 change: the
    // first and last columns and the last row stay black, and white lands as 0xFDFDFD.
    dest->BltF(source.get(), 1, 1, TRect<int>(0, 0, 5, 4), TRect<int>(0, 0, 7, 6), Color::White, DRAW_NORMAL);
    EXPECT_EQ(Picture(*dest, BLACK, 0xFFFDFDFD), (std::vector<std::string>{
                                                     ".......",
                                                     "..###..",
                                                     "..###..",
                                                     "..###..",
                                                     ".......",
                                                     ".......",
                                                 }));
}

TEST(BltF, EachModeAndTintRoundsAsDocumented) {
    struct Case {
        uint32_t dest;
        Color color;
        int drawMode;
        uint32_t expected;
    };
    const Color fadedOrange(200, 100, 50, 180);
    const Case cases[] = {
        {0xFF204060, Color::White, DRAW_NORMAL, 0xFF6E5E4E},
        {0x80402010, Color::White, DRAW_NORMAL, 0xBF945E2E},
        {0xFF204060, fadedOrange, DRAW_NORMAL, 0xFF483A41},
        {0x80402010, fadedOrange, DRAW_NORMAL, 0xAC6B280D},
        {0xFF204060, Color::White, DRAW_ADDITIVE, 0xFF7F7F7F},
        {0x80402010, Color::White, DRAW_ADDITIVE, 0x809F5F2F},
        {0xFF204060, fadedOrange, DRAW_ADDITIVE, 0xFF545164},
        {0x80402010, fadedOrange, DRAW_ADDITIVE, 0x80743114},
    };
    for (const Case& c : cases) {
        // A palettized source must give the same words as the full-colour one.
        for (bool palettize : {false, true}) {
            auto source = MakeFilled(3, 3, 0x80C08040);
            if (palettize) {
                ASSERT_TRUE(source->Palletize());
            }
            auto dest = MakeFilled(3, 3, c.dest);
            dest->BltF(source.get(), 0, 0, TRect<int>(0, 0, 3, 3), TRect<int>(0, 0, 3, 3), c.color, c.drawMode);
            // Pixel (1, 0) is on the drawn top row and (1, 1) inside, both the same word, while
            // column 0 is the filter border and keeps the ground.
            EXPECT_EQ(At(*dest, 1, 0), c.expected) << std::hex << c.expected;
            EXPECT_EQ(At(*dest, 1, 1), c.expected);
            EXPECT_EQ(At(*dest, 0, 0), c.dest);
        }
    }
}

TEST(BltRotated, HalfTurnAboutTheCentreTurnsTheImageUpsideDown) {
    // Dark along the top and the right; turned by pi it lies along the bottom
    // and the left. Samples sit on pixel corners and need their right and lower
    // neighbours inside the source, so the filter's border stays undrawn.
    std::vector<uint32_t> pixels;
    // Black where x >= 4 or y <= 2, that is the right two columns and the top three rows of the 6
    // x 6 source.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            pixels.push_back(x >= 4 || y <= 2 ? BLACK : WHITE);
    auto source = MakeImage(6, 6, pixels);
    auto dest = MakeFilled(10, 10, 0xFF808080);
    // The last two arguments, 3 and 3, are the middle of the 6 x 6 source, the centre the test's
    // name turns about.
    dest->BltRotated(source.get(), 2, 2, TRect<int>(0, 0, 6, 6), TRect<int>(0, 0, 10, 10), Color::White,
                     DRAW_NORMAL, M_PI, 3, 3);
    // '?' is black, '#' white.
    EXPECT_EQ(Picture(*dest, 0xFF808080, 0xFFFDFDFD), (std::vector<std::string>{
                                                          "..........",
                                                          "..........",
                                                          "..........",
                                                          "..........",
                                                          "....?##...",
                                                          "....?##...",
                                                          "....???...",
                                                          "....???...",
                                                          "..........",
                                                          "..........",
                                                      }));
}

TEST(BltRotated, SamplesOnlyTheSourceRectangle) {
    // A sprite sheet of two cels: red on the left, green on the right.
    std::vector<uint32_t> sheet;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            sheet.push_back(x < 8 ? 0xFFFF0000 : 0xFF00FF00);
    auto source = MakeImage(16, 8, sheet);
    for (double angle : {0.3, 1.0, 2.5, -2.0, 4.0}) {
        auto dest = MakeFilled(20, 20, BLACK);
        dest->BltRotated(source.get(), 6, 6, TRect<int>(8, 0, 8, 8), TRect<int>(0, 0, 20, 20), Color::White,
                         DRAW_NORMAL, angle, 4, 4);
        int drawn = 0;
        for (uint32_t pixel : Pixels(*dest)) {
            // Any red at all means a sample reached outside the green cel.
            ASSERT_EQ(pixel & 0x00FF0000, 0u) << "angle " << angle;
            drawn += pixel != BLACK;
        }
        // More than 20 drawn pixels, so a blit that drew nothing cannot pass.
        EXPECT_GT(drawn, 20) << "angle " << angle;
    }
}

TEST(BltRotated, RowsLeavingThroughTheTopDrawUpToTheSourcesFirstRow) {
    // Turned clockwise, each row walks up and out through the top edge. The
    // last samples whose 2 x 2 footprint starts in the first source row are
    // drawn; a margin like the left edge's half pixel would drop them.
    auto source = MakeFilled(8, 8, WHITE);
    auto dest = MakeFilled(20, 20, BLACK);
    dest->BltRotated(source.get(), 6, 6, TRect<int>(0, 0, 8, 8), TRect<int>(0, 0, 20, 20), Color::White,
                     DRAW_NORMAL, -0.3, 4, 4);
    // Pixels that must be drawn at angle -0.3; (11, 6) and (14, 7), further along the same rows,
    // must not be.
    const int drawn[][2] = {{8, 6}, {9, 6}, {10, 6}, {13, 7}};
    for (const auto& p : drawn)
        EXPECT_NE(At(*dest, p[0], p[1]), BLACK) << p[0] << "," << p[1];
    EXPECT_EQ(At(*dest, 11, 6), BLACK);
    EXPECT_EQ(At(*dest, 14, 7), BLACK);
}

TEST(BltRotated, SourceRectanglesOutsideTheImageDrawNothing) {
    auto source = MakeFilled(4, 4, WHITE);
    // Each rectangle runs one or two pixels past an edge of the 4 x 4 image, and nothing at all is
    // drawn rather than a cut part.
    const TRect<int> outside[] = {{-1, 0, 4, 4}, {0, -2, 4, 4}, {1, 0, 4, 4}, {0, 1, 4, 4}};
    for (const TRect<int>& r : outside) {
        auto dest = MakeFilled(8, 8, BLACK);
        dest->BltRotated(source.get(), 2, 2, r, TRect<int>(0, 0, 8, 8), Color::White, DRAW_NORMAL, 0.5, 2, 2);
        EXPECT_EQ(Pixels(*dest), std::vector<uint32_t>(64, BLACK));
    }
}

TEST(BltRotated, ExtremeCentresAndClipsStayInside) {
    auto source = MakeFilled(4, 4, WHITE);
    auto dest = MakeFilled(8, 8, BLACK);
    // No pixel is checked: each call must only return, with a centre a billion pixels away, a
    // negative position, and clips far larger than the 8 x 8 image.
    dest->BltRotated(source.get(), 2, 2, TRect<int>(0, 0, 4, 4), TRect<int>(-100, -100, 1000, 1000), Color::White,
                     DRAW_ADDITIVE, 0.7, 1e9f, -1e9f);
    dest->BltRotated(source.get(), -3, 5, TRect<int>(0, 0, 4, 4), TRect<int>(-100, -100, 1000, 1000), Color::White,
                     DRAW_NORMAL, 2.1, 2, 2);
    dest->BltF(source.get(), 6.5f, 6.5f, TRect<int>(0, 0, 4, 4), TRect<int>(0, 0, 100, 100), Color::White,
               DRAW_NORMAL);
}

TEST(BltMatrix, DrawsThroughTheRasteriser) {
    // Called before the matrix and triangle blits below.
    SWTri_AddAllDrawTriFuncs();
    auto source = MakeFilled(4, 4, WHITE);
    auto dest = MakeFilled(8, 8, BLACK);
    QuibMatrix3 identity;
    // The identity matrix adds no scale or turn, so white lands unblended as 0xFFFFFFFF, unlike
    // the 0xFE and 0xFD of the filtered blits.
    dest->BltMatrix(source.get(), 4, 4, identity, TRect<int>(0, 0, 8, 8), Color::White, DRAW_NORMAL,
                    TRect<int>(0, 0, 4, 4), false);
    // Centred on (3.5, 3.5): columns and rows 2 to 5.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(x >= 2 && x <= 5 && y >= 2 && y <= 5 ? WHITE : BLACK, At(*dest, x, y)) << x << "," << y;
    // A triangle whose corners carry no colour and no texture draws nothing.
    TriVertex triangle[1][3] = {};
    // Zeroed vertices with a null texture; (2, 2) must stay the white the matrix blit left.
    dest->BltTrianglesTex(nullptr, triangle, 1, TRect<int>(0, 0, 8, 8), Color::White, DRAW_NORMAL, 0, 0, false);
    EXPECT_EQ(WHITE, At(*dest, 2, 2));
}

/*
 * Checks MemoryImage's software drawing word by word: rectangle and coverage fills, one-pixel
 * lines in normal and additive modes, and antialiased lines. Each test paints a small MakeFilled
 * image and compares whole pixel words, or a Picture map where '.' and '#' stand for the two
 * colours named and '?' for any other word. The expected words follow the blend rounding noted
 * beside them, so a change to any blend's arithmetic shows here first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GraphicsTestSupport.h"
#include "framework/graphics/MemoryImage.h"

using namespace Quib;
using namespace GraphicsTest;

namespace {

constexpr uint32_t BLACK = 0xFF000000;
constexpr uint32_t WHITE = 0xFFFFFFFF;
using Rows = std::vector<std::string>;

} // namespace

TEST(SoftwareFill, FillRectBlendsWithTheJointRounding) {
    struct Case {
        uint32_t dest;
        Color color;
        uint32_t expected;
    };
    // For the case over 0xFF204060 at alpha 128, the source gives 0x7F, 0x40, 0x20 and the
    // destination keeps (d * 128) >> 8, that is 0x10, 0x20, 0x30, summing to 0x8F, 0x60, 0x50.
    const Case cases[] = {
        {0xFF204060, Color(0x11, 0x22, 0x33, 255), 0xFF112233}, // opaque: the word itself
        {BLACK, Color(255, 128, 64, 128), 0xFF7F4020},          // (c * 128) >> 8 over black
        {0xFF204060, Color(255, 128, 64, 128), 0xFF8F6050},
        {0x80402010, Color(255, 128, 64, 128), 0xBFBE5F2F}, // translucent destination gains alpha
        {0x00000000, Color(255, 128, 64, 128), 0x80FE7F3F},
        {0xFF204060, Color(255, 128, 64, 0), 0xFF204060}, // alpha 0 changes nothing
    };
    for (const Case& c : cases) {
        auto image = MakeFilled(3, 2, c.dest);
        // TRect is x, y, width, height, so only indices 1 and 2 of the 3 x 2 picture change; the
        // additive mode is passed, yet the words are source-over blends.
        image->FillRect(TRect<int>(1, 0, 2, 1), c.color, DRAW_ADDITIVE);
        EXPECT_EQ(Pixels(*image), (std::vector<uint32_t>{c.dest, c.expected, c.expected, c.dest, c.dest, c.dest}))
            << std::hex << c.dest;
    }
}

TEST(SoftwareFill, RectanglesReachingOutsideAreCutAtTheEdges) {
    auto image = MakeFilled(3, 3, BLACK);
    // (-2, -2, 4, 4) is cut to the top-left 2 x 2, and the clear from (2, 2) is cut to the single
    // corner pixel, which becomes 0 and shows as '?'.
    image->FillRect(TRect<int>(-2, -2, 4, 4), Color::White, 0);
    image->ClearRect(TRect<int>(2, 2, 10, 10));
    EXPECT_EQ(Picture(*image, BLACK, WHITE), (Rows{"##.", "##.", "..?"}));
    EXPECT_EQ(At(*image, 2, 2), 0u);
    int count = image->mBitsChangedCount;
    // Lying wholly outside the 3 x 3 picture, this fill still adds one to the change count.
    image->FillRect(TRect<int>(5, 5, 2, 2), Color::White, 0);
    EXPECT_EQ(image->mBitsChangedCount, count + 1);
}

TEST(SoftwareFill, CoverageWeightsEachPixelByItsOwnByte) {
    auto image = MakeFilled(5, 3, BLACK);
    // Coverage rows are 6 bytes for a 5-wide image, with only row 1 filled, so each pixel must
    // read its own byte at that stride.
    std::vector<unsigned char> coverage(6 * 3, 0);
    const unsigned char row[] = {255, 0, 0, 127, 255};
    std::copy(row, row + 5, coverage.begin() + 6);
    const Span span = {1, 0, 5};
    image->FillScanLinesWithCoverage(&span, 1, Color::White, 0, coverage.data(), 0, 0, 6, 3);
    // Coverage 255 gives 0xFE and 127 gives 0x7E; zero coverage leaves black.
    EXPECT_EQ(Pixels(*image),
              (std::vector<uint32_t>{BLACK, BLACK, BLACK, BLACK, BLACK, 0xFFFEFEFE, BLACK, BLACK, 0xFF7E7E7E,
                                     0xFFFEFEFE, BLACK, BLACK, BLACK, BLACK, BLACK}));
}

TEST(SoftwareLine, HorizontalAndVerticalLinesAreFills) {
    auto image = MakeFilled(12, 8, BLACK);
    // Endpoints may come in either order and both are drawn: x 9 down to 2 is 8 pixels, y 1 to 3
    // is 3.
    image->DrawLine(9, 5, 2, 5, Color::White, DRAW_NORMAL);
    image->DrawLine(1, 1, 1, 3, Color::White, DRAW_ADDITIVE);
    EXPECT_EQ(Picture(*image, BLACK, WHITE), (Rows{
                                                 "............",
                                                 ".#..........",
                                                 ".#..........",
                                                 ".#..........",
                                                 "............",
                                                 "..########..",
                                                 "............",
                                                 "............",
                                             }));
    // An additive horizontal line is drawn source-over like every fill.
    auto grey = MakeFilled(3, 1, 0xFF808080);
    grey->DrawLine(0, 0, 2, 0, Color(0, 0, 0, 128), DRAW_ADDITIVE);
    // Black at alpha 128 keeps (0x80 * 128) >> 8 = 0x40 of the grey.
    EXPECT_EQ(At(*grey, 1, 0), 0xFF404040u);
}

TEST(SoftwareLine, NormalLineStartsItsErrorAtTheSubPixelPosition) {
    const uint32_t ink = 0xFFFEFEFE; // opaque white is drawn as (c * 255 + 127) >> 8
    auto whole = MakeFilled(8, 4, BLACK);
    whole->DrawLine(0, 0, 7, 3, Color::White, DRAW_NORMAL);
    EXPECT_EQ(Picture(*whole, BLACK, ink), (Rows{"##......", "..##....", "....##..", "......##"}));

    auto offset = MakeFilled(8, 4, BLACK);
    // Half a pixel in, the first step comes sooner: row 0 gets one pixel and row 1 three, where
    // whole coordinates give two each.
    offset->DrawLine(0.5, 0.5, 7.5, 3.5, Color::White, DRAW_NORMAL);
    EXPECT_EQ(Picture(*offset, BLACK, ink), (Rows{"#.......", ".###....", "....##..", "......##"}));

    // The additive line ignores the sub-pixel start.
    auto additive = MakeFilled(8, 4, BLACK);
    additive->DrawLine(0.5, 0.5, 7.5, 3.5, Color::White, DRAW_ADDITIVE);
    EXPECT_EQ(Picture(*additive, BLACK, WHITE), (Rows{"##......", "..##....", "....##..", "......##"}));

    auto steep = MakeFilled(4, 6, BLACK);
    steep->DrawLine(3, 0, 0, 5, Color::White, DRAW_NORMAL);
    // A steep line walks rows, one pixel per row, from x 3 to 0 over six rows.
    EXPECT_EQ(Picture(*steep, BLACK, ink), (Rows{"...#", "..#.", "..#.", ".#..", ".#..", "#..."}));
}

TEST(SoftwareLine, PixelWordsOfEachLineKind) {
    struct Case {
        int drawMode;
        Color color;
        uint32_t dest;
        uint32_t expected;
    };
    // Normal lines come out opaque even over a clear pixel, with red at alpha 128 as (255 * 128)
    // >> 8 = 0x7F; additive adds and clamps, 0x80 + 100 = 0xE4 and 0x80 + 200 saturating at 0xFF,
    // and alpha 51 scales 100, 200, 50 to a fifth, 0x14, 0x28, 0x0A.
    const Case cases[] = {
        {DRAW_NORMAL, Color::White, BLACK, 0xFFFEFEFE},
        {DRAW_NORMAL, Color(255, 0, 0, 128), BLACK, 0xFF7F0000},
        {DRAW_NORMAL, Color(255, 0, 0, 128), WHITE, 0xFFFE7F7F},
        {DRAW_NORMAL, Color(255, 0, 0, 128), 0x00000000, 0xFF7F0000},
        {DRAW_ADDITIVE, Color(100, 200, 50), 0xFF808080, 0xFFE4FFB2},
        {DRAW_ADDITIVE, Color(100, 200, 50), 0x00000000, 0xFF64C832},
        {DRAW_ADDITIVE, Color(100, 200, 50, 51), 0x00000000, 0xFF14280A},
    };
    for (const Case& c : cases) {
        auto image = MakeFilled(3, 3, c.dest);
        image->DrawLine(0, 0, 2, 2, c.color, c.drawMode);
        EXPECT_EQ(At(*image, 1, 1), c.expected) << std::hex << c.expected;
        EXPECT_EQ(At(*image, 1, 0), c.dest);
    }
    auto unknownMode = MakeFilled(3, 3, BLACK);
    // Mode 2 is neither normal nor additive and draws nothing.
    unknownMode->DrawLine(0, 0, 2, 2, Color::White, 2);
    EXPECT_EQ(Pixels(*unknownMode), std::vector<uint32_t>(9, BLACK));
}

TEST(SoftwareLineAA, SteepLineSharesEachRowBetweenTwoColumns) {
    auto image = MakeFilled(4, 5, BLACK);
    image->DrawLineAA(1, 0, 2, 4, Color::White, DRAW_NORMAL);
    auto grey = [](uint32_t v) { return 0xFF000000 | v << 16 | v << 8 | v; };
    const uint32_t b = BLACK;
    // Each middle row's two weights add to about full white, 0xBE + 0x3F, 0x7E + 0x7F, 0x3E +
    // 0xBF; rows 0 and 4 light one pixel each.
    EXPECT_EQ(Pixels(*image), (std::vector<uint32_t>{
                                  b, grey(0xFE), b, b,          //
                                  b, grey(0xBE), grey(0x3F), b, //
                                  b, grey(0x7E), grey(0x7F), b, //
                                  b, grey(0x3E), grey(0xBF), b, //
                                  b, b, grey(0x3E), b,          //
                              }));
}

TEST(SoftwareLineAA, BothEndsInOnePixelBlendItTwice) {
    auto image = MakeFilled(4, 5, BLACK);
    // Both endpoints fall in pixel (2, 3), the only one that changes.
    image->DrawLineAA(2.2, 3.3, 2.7, 3.9, Color::White, DRAW_NORMAL);
    std::vector<uint32_t> expected(20, BLACK);
    expected[3 * 4 + 2] = 0xFFFEFEFE; // once would give 0xFFEFEFEF
    EXPECT_EQ(Pixels(*image), expected);
}

TEST(SoftwareLineAA, AdditiveSlantedLinesDrawNothing) {
    auto image = MakeFilled(4, 4, BLACK);
    image->DrawLineAA(0, 0, 3, 2, Color::White, DRAW_ADDITIVE);
    EXPECT_EQ(Pixels(*image), std::vector<uint32_t>(16, BLACK));
    image->DrawLineAA(0, 1, 3, 1, Color(255, 255, 255, 128), DRAW_ADDITIVE);
    // A horizontal additive line is a fill: white at alpha 128 gives (255 * 128) >> 8 = 0x7F.
    EXPECT_EQ(At(*image, 2, 1), 0xFF7F7F7Fu);
}

TEST(SoftwareLineAA, StraightLinesReachFillRectWithTheirDrawMode) {
    // A display image may consult the mode in its own FillRect.
    class ModeRecorder : public MemoryImage {
    public:
        ModeRecorder() : MemoryImage(&Host()) { Create(4, 4); }
        std::vector<int> mModes;
        void FillRect(const TRect<int>& rect, const Color& color, int drawMode) override {
            mModes.push_back(drawMode);
            MemoryImage::FillRect(rect, color, drawMode);
        }
    };
    ModeRecorder image;
    image.DrawLineAA(0, 1, 3, 1, Color::White, DRAW_ADDITIVE);
    image.DrawLineAA(2, 0, 2, 3, Color::White, DRAW_ADDITIVE);
    image.DrawLine(0, 2, 3, 2, Color::White, DRAW_ADDITIVE);
    // Exactly one FillRect per straight line, each carrying DRAW_ADDITIVE.
    EXPECT_EQ(image.mModes, (std::vector<int>{DRAW_ADDITIVE, DRAW_ADDITIVE, DRAW_ADDITIVE}));
}

TEST(SoftwareLineAA, NeighbourLeftOfTheFirstColumnIsNotDrawn) {
    // Walking left, the line reaches column 0 where its neighbour would lie
    // before the row; that pixel belongs to the previous row's end.
    auto image = MakeFilled(5, 5, BLACK);
    image->DrawLineAA(1.9, 0.9, 0.0, 3.0, Color::White, DRAW_NORMAL);
    // In row-major order, x = -1 of row 1 would be the last word of row 0, pixel (4, 0).
    EXPECT_EQ(At(*image, 4, 0), BLACK);
    EXPECT_NE(At(*image, 0, 1), BLACK);
}

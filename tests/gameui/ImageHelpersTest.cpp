/*
 * Checks the kit's drawing and pixel helpers: circles and ellipses built from rings of line
 * segments, pictures drawn into circles and ellipses, the search for a band of see-through rows,
 * cutting a picture out by a mask's alpha, and desaturation. Two test canvases override DrawLine
 * and StretchBlt to record the arguments the helpers pass, then forward to MemoryImage so the
 * pixels are still drawn. RingReach and Painted turn that record, or the finished pixels, into
 * distances and bounds that each case compares with its expected values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "GameUiTestSupport.h"
#include "framework/graphics/Graphics.h"
#include "game/kit/ImageHelpers.h"

using namespace Quib;
using TestSupport::SolidImage;
using GameUiTest::PixelAt;

namespace {

// A canvas that also writes down every line drawn on it, end points as given.
class LineCanvas : public MemoryImage {
public:
    struct Line {
        double mX1, mY1, mX2, mY2;
    };
    // Kept in call order; the ring test reads it in slices of one ring's segment count, so it
    // relies on each ring's segments being drawn together.
    std::vector<Line> mLines;

    // 200 by 200 leaves room around a circle of radius 50 centred on (100, 100).
    LineCanvas() { Create(200, 200); }
    void DrawLine(double x1, double y1, double x2, double y2, const Color& color, int drawMode) override
    {
        mLines.push_back({x1, y1, x2, y2});
        // Forwarding means the recording only adds to what MemoryImage would do.
        MemoryImage::DrawLine(x1, y1, x2, y2, color, drawMode);
    }
};

// Every ring in these tests is centred on (100, 100), so distances are measured from there.
double Distance(double x, double y)
{
    return std::hypot(x - 100, y - 100);
}

// The largest and smallest distance from (100, 100) of the ends of lines [from, from + count).
std::pair<double, double> RingReach(const LineCanvas& canvas, size_t from, size_t count)
{
    // low starts far above any distance on a 200-pixel canvas so the first end replaces it; high
    // can start at 0 because distances are never negative.
    double low = 1e9;
    double high = 0;
    for (size_t i = from; i < from + count; ++i) {
        const LineCanvas::Line& line = canvas.mLines[i];
        // Both ends of every segment count, so a ring's reach covers all its vertices.
        for (double d : {Distance(line.mX1, line.mY1), Distance(line.mX2, line.mY2)}) {
            low = std::min(low, d);
            high = std::max(high, d);
        }
    }
    return {low, high};
}

TEST(Rings, OneRingPerPixelOfThicknessAroundTheRadius)
{
    struct Case {
        int mThickness;
        int mSegments;
        std::vector<int> mRadii;
    };
    // The rings sit at 50 − thickness / 2 in integer division and step out by one: thickness 3
    // gives 49, 50, 51, thickness 2 gives 49, 50 and thickness 1 only 50. Zero segments must draw
    // no lines at all.
    const Case cases[] = {
        {3, 36, {49, 50, 51}},
        {1, 36, {50}},
        {2, 12, {49, 50}},
        {3, 0, {}},
    };
    for (const Case& c : cases) {
        LineCanvas canvas;
        Graphics g(&canvas);
        g.SetColor(Color::White);
        DrawCircle(&g, 100, 100, 50, c.mThickness, c.mSegments);
        // The line count is rings times segments, so it must be zero for the last case, whose ring
        // loop then does nothing.
        ASSERT_EQ(canvas.mLines.size(), c.mRadii.size() * size_t(c.mSegments)) << c.mThickness;
        for (size_t ring = 0; ring < c.mRadii.size(); ++ring) {
            // Ring i owns lines [i × segments, (i + 1) × segments).
            const auto [low, high] = RingReach(canvas, ring * size_t(c.mSegments), size_t(c.mSegments));
            // Ends are truncated toward the centre, so the ring starts on its radius exactly.
            EXPECT_EQ(high, c.mRadii[ring]) << c.mThickness << " ring " << ring;
            // Truncating each coordinate by under a pixel moves an end inward by less than √2 ≈
            // 1.41, which this bound allows.
            EXPECT_GT(low, c.mRadii[ring] - 1.5) << c.mThickness << " ring " << ring;
        }
    }
}

TEST(Rings, EllipseKeepsEachRadiusOnItsAxis)
{
    LineCanvas canvas;
    Graphics g(&canvas);
    // Thickness 1 with 24 segments gives a single ring of 24 lines, with x radius 60 and y radius
    // 30.
    DrawEllipse(&g, 100, 100, 60, 30, 1, 24);
    ASSERT_EQ(canvas.mLines.size(), 24u);
    double widest = 0;
    double tallest = 0;
    for (const LineCanvas::Line& line : canvas.mLines)
        for (auto [x, y] : {std::pair(line.mX1, line.mY1), std::pair(line.mX2, line.mY2)}) {
            widest = std::max(widest, std::abs(x - 100));
            tallest = std::max(tallest, std::abs(y - 100));
        }
    EXPECT_EQ(widest, 60);
    // The vertical reach is checked as a range because it may fall just under 30, while the
    // horizontal reach must equal 60 exactly.
    EXPECT_GE(tallest, 29);
    EXPECT_LE(tallest, 30);
}

// The bounds of the pixels that are not transparent.
TRect<int> Painted(MemoryImage& image)
{
    // Starts as an inverted box; with nothing painted it stays so, e.g. a 200 × 200 canvas gives
    // left 200, right −1 and a width of −200.
    int left = image.mWidth, top = image.mHeight, right = -1, bottom = -1;
    for (int y = 0; y < image.mHeight; ++y)
        for (int x = 0; x < image.mWidth; ++x)
            if (PixelAt(image, x, y) >> 24) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return TRect<int>(left, top, right - left + 1, bottom - top + 1);
}

TEST(CircleImage, DrawnAsItIsWhenItFitsElseStretched)
{
    auto disc = SolidImage(64, 64, 0xFFFF0000);
    struct Case {
        float mRadius;
        TRect<int> mCovered;
    };
    // Each covered side is 2 × (radius + 2), centred on 100: radius 30 gives 64, the disc's own
    // size, from 68; 31 gives 66 from 67; 20 gives 44 from 78, so only the first is drawn
    // unscaled.
    const Case cases[] = {
        {30, TRect<int>(68, 68, 64, 64)},
        {31, TRect<int>(67, 67, 66, 66)},
        {20, TRect<int>(78, 78, 44, 44)},
    };
    for (const Case& c : cases) {
        MemoryImage canvas;
        canvas.Create(200, 200);
        Graphics g(&canvas);
        DrawCircle(&g, 100.0f, 100.0f, c.mRadius, disc.get(), nullptr, 2);
        EXPECT_EQ(Painted(canvas), c.mCovered) << c.mRadius;
    }
}

TEST(CircleImage, SourcePartAndSubPixelPlacementOnTheRenderer)
{
    // Left half red, right half green; the circle is the green half.
    auto sheet = SolidImage(128, 64, 0xFFFF0000);
    for (int y = 0; y < 64; ++y)
        for (int x = 64; x < 128; ++x)
            sheet->GetBits()[y * 128 + x] = 0xFF00FF00;
    // The bits were written directly, so the image is told they changed before it is drawn.
    sheet->BitsChanged();
    TRect<int> green(64, 0, 64, 64);
    struct Case {
        bool mRenderer;
        int mFirstColumn; // the software renderer places a half pixel on the next one
    };
    // With mIs3D off the circle starts at column 68, with it on at 69; both must end on column
    // 131.
    for (const Case& c : {Case{false, 68}, Case{true, 69}}) {
        auto canvas = SolidImage(200, 200, 0xFF000000);
        Graphics g(canvas.get());
        g.mIs3D = c.mRenderer;
        DrawCircle(&g, 100.5f, 100.0f, 30, sheet.get(), &green, 2);
        // Green at the centre shows that only the given part of the sheet was used and the red
        // half never appears.
        EXPECT_TRUE(GameUiTest::IsNear(PixelAt(*canvas, 100, 100), 0xFF00FF00)) << c.mRenderer;
        EXPECT_EQ(PixelAt(*canvas, c.mFirstColumn - 1, 100), 0xFF000000u) << c.mRenderer;
        EXPECT_NE(PixelAt(*canvas, c.mFirstColumn, 100), 0xFF000000u) << c.mRenderer;
        EXPECT_NE(PixelAt(*canvas, 131, 100), 0xFF000000u) << c.mRenderer;
        EXPECT_EQ(PixelAt(*canvas, 132, 100), 0xFF000000u) << c.mRenderer;
    }
}

// A canvas that writes down how pictures are stretched onto it.
class StretchCanvas : public MemoryImage {
public:
    // Only the last StretchBlt call is kept: its destination rectangle, tint colour and fast flag.
    TRect<int> mDest;
    Color mColor;
    bool mFast = false;

    StretchCanvas() { Create(100, 100); }
    void StretchBlt(Image* image, const TRect<int>& destRect, const TRect<int>& srcRect, const TRect<int>& clipRect,
                    const Color& color, int drawMode, bool fastStretch) override
    {
        mDest = destRect;
        mColor = color;
        mFast = fastStretch;
        MemoryImage::StretchBlt(image, destRect, srcRect, clipRect, color, drawMode, fastStretch);
    }
};

TEST(CircleImage, EllipseIsStretchedFastAndTinted)
{
    auto white = SolidImage(10, 10, 0xFFFFFFFF);
    StretchCanvas canvas;
    Graphics g(&canvas);
    g.SetColor(Color(0, 0, 255));
    DrawEllipse(&g, 50.7f, 50.0f, 20.0f, 10.5f, white.get());
    // x: 50.7 − 20 = 30.7 becomes 30 with width 40; y: 50 − 10.5 = 39.5 becomes 39 with height 2 ×
    // 10.5 = 21.
    EXPECT_EQ(canvas.mDest, TRect<int>(30, 39, 40, 21));
    // The Graphics colour reaches StretchBlt as the tint.
    EXPECT_EQ(canvas.mColor, Color(0, 0, 255));
    EXPECT_TRUE(canvas.mFast);
    // The colourize setting must be the same after each call as before it, whether it was off or
    // on.
    EXPECT_FALSE(g.GetColorizeImages());
    g.SetColorizeImages(true);
    DrawEllipse(&g, 50.0f, 50.0f, 20.0f, 10.0f, white.get());
    EXPECT_TRUE(g.GetColorizeImages());
}

// An opaque picture with the given pixels made partly transparent.
std::unique_ptr<MemoryImage> Opaque(int width, int height, const std::vector<std::pair<int, int>>& clear)
{
    auto image = SolidImage(width, height, 0xFF808080);
    for (auto [x, y] : clear)
        image->GetBits()[y * width + x] = 0x80808080;
    return image;
}

TEST(AlphaBorder, FirstBandOfRowsWithSeeThroughPixels)
{
    std::vector<std::pair<int, int>> window;
    for (int y = 20; y < 60; ++y)
        for (int x = 10; x < 90; ++x)
            window.push_back({x + 5, y + 7});
    auto frame = Opaque(110, 90, window);
    // The window is offset by (5, 7) like the search rectangle, and the result is in image
    // coordinates, not relative to the rectangle.
    EXPECT_EQ(FindAlphaBorder(frame.get(), TRect<int>(5, 7, 100, 80)), TRect<int>(15, 27, 80, 40));

    struct Case {
        const char* mName;
        std::vector<std::pair<int, int>> mClear;
        TRect<int> mResult;
    };
    // Consecutive rows with a see-through pixel form the band, and its width spans their leftmost
    // to rightmost such pixel: rows 3 and 4 with pixels at x 6 and 2 give (2, 3, 5, 2). Row 5,
    // after the fully opaque row 4, starts a second band, which is left out. With no such pixel at
    // all the result has a negative size.
    const Case cases[] = {
        {"single pixels", {{6, 3}, {2, 4}}, TRect<int>(2, 3, 5, 2)},
        {"one pixel", {{4, 4}}, TRect<int>(4, 4, 1, 1)},
        {"second band ignored", {{1, 2}, {1, 3}, {8, 5}}, TRect<int>(1, 2, 1, 2)},
        {"nothing", {}, TRect<int>(10, 6, -9, -5)},
    };
    for (const Case& c : cases) {
        auto image = Opaque(10, 6, c.mClear);
        EXPECT_EQ(FindAlphaBorder(image.get(), TRect<int>(0, 0, 10, 6)), c.mResult) << c.mName;
    }
}

TEST(Cutout, MaskAlphaScalesTheSourceAlpha)
{
    struct Case {
        uint32_t mMaskAlpha;
        uint32_t mSource;
        uint32_t mResult;
    };
    const uint32_t untouched = 0x12345678;
    // The result alpha is mask alpha × source alpha / 255 rounded down, with the colour kept: 128
    // × 255 / 255 = 0x80, 128 × 128 / 255 = 64.25 → 0x40, 200 × 100 / 255 = 78.4 → 0x4E. A result
    // of 0 writes nothing, leaving the pixel untouched.
    const Case cases[] = {
        {128, 0xFFAA5500, 0x80AA5500},
        {128, 0x80AA5500, 0x40AA5500},
        {200, 0x64010203, 0x4E010203},
        {255, 0xFF010203, 0xFF010203},
        {0, 0xFF010203, untouched},
        {255, 0x00010203, untouched},
    };
    const int n = int(std::size(cases));
    MemoryImage src, mask, dest;
    // The source row starts at column 2, the mask values lie on row 2 and the results begin at
    // column 1, matching the rectangle and offsets passed to the call, so each offset is
    // exercised.
    src.Create(n + 2, 1);
    mask.Create(n, 3);
    dest.Create(n + 1, 1);
    for (int i = 0; i < n; ++i) {
        src.GetBits()[i + 2] = cases[i].mSource;
        // Mask alpha goes in the top byte; the colour bits are white.
        mask.GetBits()[2 * n + i] = cases[i].mMaskAlpha << 24 | 0xFFFFFF;
    }
    std::fill(dest.GetBits(), dest.GetBits() + n + 1, untouched);
    CutoutImageRectFromAlpha(&src, &mask, TRect<int>(2, 0, n, 1), &dest, 0, 2, 1, 0);
    // Column 0 lies before the destination offset and must stay as it was.
    EXPECT_EQ(PixelAt(dest, 0, 0), untouched);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(PixelAt(dest, i + 1, 0), cases[i].mResult) << i;
}

TEST(Cutout, PieceIsCutToTheSourceAndTheDestinationMadeMaskSized)
{
    auto src = SolidImage(4, 4, 0xFF00FF00);
    auto mask = SolidImage(3, 3, 0xFFFFFFFF);
    MemoryImage dest;
    CutoutImageFromAlpha(src.get(), mask.get(), &dest, 2, 2);
    ASSERT_EQ(dest.mWidth, 3);
    ASSERT_EQ(dest.mHeight, 3);
    // Offset (2, 2) leaves only a 2 × 2 piece of the 4 × 4 source, landing at (0, 0) to (1, 1);
    // the mask-sized cells outside it come out as 0.
    EXPECT_EQ(PixelAt(dest, 1, 1), 0xFF00FF00u);
    EXPECT_EQ(PixelAt(dest, 2, 0), 0u);
    EXPECT_EQ(PixelAt(dest, 0, 2), 0u);

    // A destination that already has the piece's size is drawn into as it is.
    MemoryImage kept;
    kept.Create(2, 2);
    kept.GetBits()[0] = 0xFFFFFFFF;
    // A fully clear mask draws nothing, so the kept white pixel shows the destination was neither
    // recreated nor cleared.
    auto clearMask = SolidImage(3, 3, 0x00FFFFFF);
    CutoutImageFromAlpha(src.get(), clearMask.get(), &kept, 2, 2);
    EXPECT_EQ(kept.mWidth, 2);
    EXPECT_EQ(PixelAt(kept, 0, 0), 0xFFFFFFFFu);
}

TEST(Desaturate, KeepMixesTheGreyWithTheOwnColour)
{
    struct Case {
        int mKeep;
        uint32_t mPixel;
        uint32_t mResult;
    };
    // Keep 255 leaves pixels as they are and keep 0 gives plain grey with alpha kept: red turns to
    // 0x4C, green to 0x99 and white stays white. Keep 128 on red lands between the two, 0xFF →
    // 0xA5 and 0x00 → 0x25.
    const Case cases[] = {
        {255, 0xFFFF0000, 0xFFFF0000}, {255, 0x40123456, 0x40123456}, {0, 0xFFFF0000, 0xFF4C4C4C},
        {0, 0x80FFFFFF, 0x80FFFFFF},   {0, 0xFF00FF00, 0xFF999999}, {128, 0x80FF0000, 0x80A52525},
    };
    for (const Case& c : cases) {
        auto image = SolidImage(2, 1, c.mPixel);
        // The change count must rise, so the image is told its bits were rewritten.
        const int32_t changes = image->mBitsChangedCount;
        DesaturateImage(image.get(), c.mKeep);
        EXPECT_EQ(PixelAt(*image, 1, 0), c.mResult) << c.mKeep << " " << std::hex << c.mPixel;
        EXPECT_GT(image->mBitsChangedCount, changes);
    }
}

} // namespace

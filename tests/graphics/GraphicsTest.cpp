/*
 * Drives Graphics against a RecordingImage, whose text log shows how the context translates,
 * clips, colours and picks a destination primitive, and against small MemoryImages whose pixels
 * show what software drawing produces. Recorded gives each test a fresh 200x100 destination, a
 * 10x10 source and a default context.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "GraphicsTestSupport.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

using namespace Quib;
using namespace GraphicsTest;

namespace {

using Calls = std::vector<std::string>;

// dest is declared before g, so it is built before the context reads its size for the clip.
struct Recorded {
    RecordingImage dest{200, 100};
    RecordingImage image{10, 10};
    Graphics g{&dest};
};

} // namespace

TEST(Graphics, NewContextState) {
    RecordingImage dest(30, 20);
    Graphics g(&dest);
    EXPECT_EQ(g.mClip, TRect<int>(0, 0, 30, 20));
    EXPECT_EQ(g.GetColor(), Color::Black);
    EXPECT_EQ(g.GetDrawMode(), DRAW_NORMAL);
    EXPECT_EQ(g.GetFont(), nullptr);
    EXPECT_TRUE(g.mWriteColoredString);
    EXPECT_FALSE(g.GetColorizeImages());
    EXPECT_FALSE(g.mIs3D);

    Graphics measuring;
    // With no destination the context uses a shared static image and an empty clip; the FillRect
    // only has to complete.
    EXPECT_EQ(measuring.mDestination, &GraphicsState::mStaticImage);
    EXPECT_EQ(measuring.mClip, TRect<int>(0, 0, 0, 0));
    measuring.FillRect(0, 0, 10, 10);
}

TEST(Graphics, TranslationTruncatesTowardZero) {
    Recorded r;
    r.g.SetColor(Color(1, 2, 3));
    r.g.Translate(3, 4);
    r.g.FillRect(0, 0, 10, 10);
    // -0.5 truncates toward zero to 0, not down to -1, so the next fill lands at 0,0; the -5,-5
    // fill is then cut to 0,0,5,5, and the alpha-zero fill logs nothing.
    r.g.mTranslateX = -0.5f;
    r.g.mTranslateY = 0;
    r.g.FillRect(0, 0, 10, 10);
    r.g.FillRect(TRect<int>(-5, -5, 10, 10));
    r.g.SetColor(Color(1, 2, 3, 0));
    r.g.FillRect(0, 0, 10, 10);
    EXPECT_EQ(r.dest.mCalls, (Calls{
                                 "FillRect 3,4,10,10 (1,2,3,255) 0",
                                 "FillRect 0,0,10,10 (1,2,3,255) 0",
                                 "FillRect 0,0,5,5 (1,2,3,255) 0",
                             }));
}

TEST(Graphics, ClipCanBeReplacedShrunkAndCleared) {
    Recorded r;
    r.g.Translate(10, 10);
    // Clip rectangles are given in translated coordinates: -20,0,50,500 becomes -10,10,50,500 and
    // is cut to the destination, leaving x 0..40 and y 10..100.
    r.g.SetClipRect(-20, 0, 50, 500);
    EXPECT_EQ(r.g.mClip, TRect<int>(0, 10, 40, 90));
    // ClipRect intersects with the current clip: 15,15,100,10 against 0,10,40,90 leaves
    // 15,15,25,10.
    r.g.ClipRect(5, 5, 100, 10);
    EXPECT_EQ(r.g.mClip, TRect<int>(15, 15, 25, 10));
    // 110,110 lies outside, so the clip becomes all zeros; ClearClipRect restores the full
    // destination whatever the translation.
    r.g.ClipRect(TRect<int>(100, 100, 5, 5));
    EXPECT_EQ(r.g.mClip, TRect<int>(0, 0, 0, 0));
    r.g.ClearClipRect();
    EXPECT_EQ(r.g.mClip, TRect<int>(0, 0, 200, 100));
}

TEST(Graphics, StateStackRestoresEverythingAndIgnoresExtraPops) {
    Recorded r;
    r.g.PopState();
    EXPECT_EQ(r.g.mClip, TRect<int>(0, 0, 200, 100));
    r.g.PushState();
    r.g.SetColor(Color(9, 9, 9));
    r.g.Translate(5, 5);
    r.g.ClipRect(0, 0, 10, 10);
    r.g.SetDrawMode(DRAW_ADDITIVE);
    r.g.SetColorizeImages(true);
    r.g.PopState();
    EXPECT_EQ(r.g.GetColor(), Color::Black);
    EXPECT_EQ(r.g.mTranslateX, 0);
    EXPECT_EQ(r.g.mClip, TRect<int>(0, 0, 200, 100));
    EXPECT_EQ(r.g.GetDrawMode(), DRAW_NORMAL);
    EXPECT_FALSE(r.g.GetColorizeImages());

    r.g.Translate(1, 2);
    // The copy takes the translation 1,2 but has its own clip, so narrowing it leaves the original
    // alone.
    Graphics copy(r.g);
    copy.ClipRect(0, 0, 4, 4);
    EXPECT_EQ(copy.mClip, TRect<int>(1, 2, 4, 4));
    EXPECT_EQ(r.g.mClip, TRect<int>(0, 0, 200, 100));
    std::unique_ptr<Graphics> heap(r.g.Create());
    EXPECT_EQ(heap->mTranslateY, 2);
}

TEST(Graphics, WholeImagesAreClippedBeforeTheBlit) {
    Recorded r;
    r.g.SetClipRect(0, 0, 100, 100);
    // At x -3 three columns fall off: Blt gets x 0 and source 3,0,7,10, while the mirrored draw
    // loses the source's right end and keeps 0,0,7,10.
    r.g.DrawImage(&r.image, -3, 0);
    r.g.DrawImageMirror(&r.image, -3, 0);
    r.g.DrawImage(&r.image, 95, 95);
    r.g.DrawImage(&r.image, 100, 0);
    r.g.SetColor(Color(10, 20, 30, 40));
    r.g.SetColorizeImages(true);
    r.g.SetDrawMode(DRAW_ADDITIVE);
    // Only with colorizing on does the context colour reach the blit; otherwise opaque white is
    // passed. DRAW_ADDITIVE logs as 1.
    r.g.DrawImage(&r.image, 0, 0);
    EXPECT_EQ(r.dest.mCalls, (Calls{
                                 "Blt 0 0 3,0,7,10 (255,255,255,255) 0",
                                 "BltMirror 0 0 0,0,7,10 (255,255,255,255) 0",
                                 "Blt 95 95 0,0,5,5 (255,255,255,255) 0",
                                 "Blt 0 0 0,0,10,10 (10,20,30,40) 1",
                             }));
}

TEST(Graphics, SourceRectanglesMustLieInsideTheImage) {
    RecordingImage dest(100, 100);
    RecordingImage wide(25, 10);
    Graphics g(&dest);
    // Each reaches past an edge of the 25x10 image, 10+20 past 25, 6+5 past 10, or starts below
    // zero; none is drawn.
    const TRect<int> rejected[] = {{10, 0, 20, 5}, {0, 6, 5, 5}, {-1, 0, 5, 5}, {0, -3, 5, 5}};
    for (const TRect<int>& src : rejected) {
        g.DrawImage(&wide, 0, 0, src);
        g.DrawImageMirror(&wide, 0, 0, src, true);
    }
    EXPECT_TRUE(dest.mCalls.empty());
    // At y -2 the top two source rows are cut, giving 5,2,20,8; mirrored at x 90 only ten columns
    // fit, showing source 15..25.
    g.DrawImage(&wide, 50, -2, TRect<int>(5, 0, 20, 10));
    g.DrawImageMirror(&wide, 90, 0, TRect<int>(5, 0, 20, 10), true);
    EXPECT_EQ(dest.mCalls, (Calls{
                               "Blt 50 0 5,2,20,8 (255,255,255,255) 0",
                               "BltMirror 90 0 15,0,10,10 (255,255,255,255) 0",
                           }));
}

TEST(Graphics, ScaledAndStretchedDrawsGoToStretchBlt) {
    Recorded r;
    r.g.Translate(2, 0);
    r.g.SetFastStretch(true);
    r.g.DrawImage(&r.image, 1, 1, 20, 30);
    r.g.DrawImage(&r.image, TRect<int>(0, 0, 5, 5), TRect<int>(1, 1, 2, 2));
    r.g.mScaleX = 2;
    r.g.mScaleY = 1.5f;
    r.g.mScaleOriginX = 1;
    // A context scale also sends a plain draw to StretchBlt: translated x 5 scales about origin 1
    // to (5-1)*2+1 = 9, y 3*1.5 = 4.5 logs as 4, and the size becomes 20 by 15.
    r.g.DrawImage(&r.image, 3, 3);
    EXPECT_EQ(r.dest.mCalls, (Calls{
                                 "StretchBlt 3,1,20,30 0,0,10,10 0,0,200,100 (255,255,255,255) 0 1",
                                 "StretchBlt 2,0,5,5 1,1,2,2 0,0,200,100 (255,255,255,255) 0 1",
                                 "StretchBlt 9,4,20,15 0,0,10,10 0,0,200,100 (255,255,255,255) 0 1",
                             }));
}

TEST(Graphics, SubPixelRotatedAndMatrixDrawsCarryTheTranslation) {
    Recorded r;
    r.g.Translate(10, 20);
    r.g.SetLinearBlend(true);
    TRect<int> part(2, 2, 5, 3);
    r.g.DrawImageF(&r.image, 0.25f, 0.5f);
    r.g.DrawImageRotatedF(&r.image, 1.5f, 2.5f, 0.5, 3.0f, 4.0f, &part);
    // Without a given centre the rotation centre is half the part's size: 2,1 from 5x3 here,
    // 2.5,1.5 from the float call.
    r.g.DrawImageRotated(&r.image, 1, 2, 0.5, &part);
    r.g.DrawImageRotatedF(&r.image, 1, 2, 0.5, &part);
    // The matrix draw gets the translated position and the whole image as source; untextured
    // triangles below keep raw vertices and get 10,20 separately.
    r.g.DrawImageMatrix(&r.image, QuibMatrix3(), 1, 2);
    TriVertex a{1, 2, 0, 0, 0}, b{3, 4, 1, 0, 0}, c{5, 6, 0, 1, 0};
    r.g.DrawTriangleTex(&r.image, a, b, c);
    EXPECT_EQ(r.dest.mCalls, (Calls{
                                 "BltF 10.25 20.5 0,0,10,10 0,0,200,100 (255,255,255,255) 0",
                                 "BltRotated 11.5 22.5 2,2,5,3 0,0,200,100 (255,255,255,255) 0 0.5 3 4",
                                 "BltRotated 11 22 2,2,5,3 0,0,200,100 (255,255,255,255) 0 0.5 2 1",
                                 "BltRotated 11 22 2,2,5,3 0,0,200,100 (255,255,255,255) 0 0.5 2.5 1.5",
                                 "BltMatrix 11 22 1,0,0,0,1,0,0,0,1 0,0,200,100 (255,255,255,255) 0 0,0,10,10 1",
                                 "BltTrianglesTex 1,2;3,4;5,6 1 0,0,200,100 (255,255,255,255) 0 10 20 1",
                             }));
}

TEST(Graphics, TransformsPickTheFastPathOfTheirForm) {
    Recorded r;
    Transform rotatedByZero;
    rotatedByZero.RotateRad(0);
    // Even a zero rotation goes to BltRotated; the image is centred on 50,50, starting at 45,45
    // and turning about 5,5.
    r.g.DrawImageTransform(&r.image, rotatedByZero, 50, 50);
    Transform mirror;
    mirror.Scale(-1, 1);
    r.g.DrawImageTransform(&r.image, mirror, 50, 50);
    Transform stretch;
    stretch.Scale(2, 3);
    r.g.DrawImageTransform(&r.image, stretch, 50, 50);
    Transform moved;
    moved.Translate(0.75f, 0);
    // The float call logs 46.25,45.5 and the integer call 46,45, the same position with its
    // fraction dropped.
    r.g.DrawImageTransform(&r.image, moved, 50, 50);
    r.g.DrawImageTransformF(&r.image, moved, 50, 50);
    Transform matrix;
    matrix.Translate(1, 0);
    matrix.Scale(2, 2);
    // A scale after a translation means matrix mode, so the translation of 1 appears scaled to 2
    // inside the matrix.
    r.g.DrawImageTransform(&r.image, matrix, 50, 50);
    EXPECT_EQ(r.dest.mCalls, (Calls{
                                 "BltRotated 45 45 0,0,10,10 0,0,200,100 (255,255,255,255) 0 0 5 5",
                                 "BltMirror 45 45 0,0,10,10 (255,255,255,255) 0",
                                 "StretchBlt 40,35,20,30 0,0,10,10 0,0,200,100 (255,255,255,255) 0 0",
                                 "Blt 46 45 0,0,10,10 (255,255,255,255) 0",
                                 "BltF 46.25 45.5 0,0,10,10 0,0,200,100 (255,255,255,255) 0",
                                 "BltMatrix 50 50 2,0,2,0,2,0,0,0,1 0,0,200,100 (255,255,255,255) 0 0,0,10,10 0",
                             }));
}

TEST(Graphics, RectangleOutlines) {
    Recorded r;
    r.g.SetColor(Color(1, 1, 1));
    r.g.DrawRect(0, 0, 10, 5);
    r.g.ClipRect(0, 0, 8, 100);
    // Once the 8-wide clip cuts the outline it becomes four one-pixel FillRects; the right edge at
    // x 10 lies outside and arrives as an empty rectangle.
    r.g.DrawRect(0, 0, 10, 5);
    r.g.SetColor(Color(1, 1, 1, 0));
    r.g.DrawRect(0, 0, 1, 1);
    EXPECT_EQ(r.dest.mCalls, (Calls{
                                 "DrawRect 0,0,10,5 (1,1,1,255) 0",
                                 "FillRect 0,0,8,1 (1,1,1,255) 0",
                                 "FillRect 0,5,8,1 (1,1,1,255) 0",
                                 "FillRect 0,1,1,4 (1,1,1,255) 0",
                                 "FillRect 0,0,0,0 (1,1,1,255) 0",
                             }));

    // Drawn into pixels the outline covers x 0..10 and y 0..5.
    auto image = MakeFilled(12, 7, 0xFF000000);
    Graphics g(image.get());
    g.SetColor(Color::White);
    g.DrawRect(0, 0, 10, 5);
    EXPECT_EQ(Picture(*image, 0xFF000000, 0xFFFFFFFF), (std::vector<std::string>{
                                                           "###########.",
                                                           "#.........#.",
                                                           "#.........#.",
                                                           "#.........#.",
                                                           "#.........#.",
                                                           "###########.",
                                                           "............",
                                                       }));
}

TEST(Graphics, LinesAreClippedToTheInclusivePixelRange) {
    Recorded r;
    r.g.SetClipRect(0, 0, 10, 10);
    // Lines are cut to pixels 0..9: this one rises half a pixel per pixel, so it starts at y 2.5
    // at x 0 and ends at y 7 at x 9. The two lines wholly left of and below the clip are dropped.
    r.g.DrawLine(-5, 0, 15, 10);
    r.g.DrawLine(3, 20, 3, -5);
    r.g.DrawLine(-5, -5, -1, 3);
    r.g.DrawLine(0, 12, 9, 10);
    r.g.Translate(2, 0);
    r.g.DrawLine(0, 0, 4, 0);
    EXPECT_EQ(r.dest.mCalls, (Calls{
                                 "DrawLine 0 2.5 9 7 (0,0,0,255) 0",
                                 "DrawLine 3 0 3 9 (0,0,0,255) 0",
                                 "DrawLine 2 0 6 0 (0,0,0,255) 0",
                             }));
}

TEST(Graphics, CelsOfTheGrid) {
    Recorded r;
    RecordingImage sheet(128, 64);
    // 128x64 over 4 columns and 2 rows gives 32x32 cels; cel 5 is column 1 of row 1, source 32,32.
    // Column 4, row 2 and column -1 draw nothing.
    sheet.mCelColumns = 4;
    sheet.mCelRows = 2;
    r.g.DrawImageCel(&sheet, 0, 0, 5);
    r.g.DrawImageCel(&sheet, 0, 0, 3, 1);
    r.g.DrawImageCel(&sheet, 0, 0, 4, 0);
    r.g.DrawImageCel(&sheet, 0, 0, 0, 2);
    r.g.DrawImageCel(&sheet, 0, 0, -1, 0);
    r.g.DrawImageCel(&sheet, TRect<int>(0, 0, 64, 64), 2);
    EXPECT_EQ(r.dest.mCalls, (Calls{
                                 "Blt 0 0 32,32,32,32 (255,255,255,255) 0",
                                 "Blt 0 0 96,32,32,32 (255,255,255,255) 0",
                                 "StretchBlt 0,0,64,64 64,0,32,32 0,0,200,100 (255,255,255,255) 0 0",
                             }));
}

TEST(Graphics, NinePartBoxTilesEdgesAndCentreWithoutStretching) {
    // Each source pixel names its own position, so every destination pixel
    // tells which source pixel landed on it.
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            pixels.push_back(0xFF000000 | uint32_t(x) << 8 | uint32_t(y));
    auto box = MakeImage(30, 30, pixels);
    auto dest = MakeFilled(100, 45, 0xFFFFFFFF);
    Graphics g(dest.get());
    g.DrawImageBox(TRect<int>(0, 0, 95, 43), box.get());

    // Expected source offset for a box with 10-pixel borders: the first 10 map straight, the last
    // 10 map to source 20..29, and the rest repeat 10..19. In width 95, x 37 reads 17 and x 90
    // reads 25.
    auto sourceOf = [](int d, int size) { return d < 10 ? d : d >= size - 10 ? d - (size - 10) + 20 : 10 + (d - 10) % 10; };
    for (int y = 0; y < 45; ++y) {
        for (int x = 0; x < 100; ++x) {
            uint32_t expected = x < 95 && y < 43
                                    ? 0xFF000000 | uint32_t(sourceOf(x, 95)) << 8 | uint32_t(sourceOf(y, 43))
                                    : 0xFFFFFFFF;
            ASSERT_EQ(At(*dest, x, y), expected) << x << "," << y;
        }
    }

    Recorded r;
    RecordingImage component(30, 30);
    r.g.DrawImageBox(TRect<int>(0, 0, 100, 40), &component);
    int blits = 0;
    for (const std::string& call : r.dest.mCalls)
        blits += call.rfind("Blt ", 0) == 0;
    // A 100x40 box leaves an 80x20 middle: 4 corners, 8 tiles on top and bottom, 2 on each side,
    // and 8 by 2 for the centre; the first top-edge tile follows the corners.
    EXPECT_EQ(blits, 4 + 2 * 8 + 2 * 2 + 8 * 2);
    EXPECT_EQ(r.dest.mCalls[4], "Blt 10 0 10,0,10,10 (255,255,255,255) 0");
    r.g.DrawImageBox(TRect<int>(0, 0, 0, 30), TRect<int>(0, 0, 100, 40), &component);
    EXPECT_EQ(r.dest.mCalls.size(), size_t(blits));
}

TEST(Graphics, PolyFillScanConvertsPixelCentres) {
    struct Case {
        const char* name;
        std::vector<TPoint<int>> points;
        const char* spans;
    };
    // Triangle rows shrink by one pixel, 6 down to 1; the notch's arms merge from row 4; the
    // clipped rectangle keeps rows 0 and 1 and 200 columns.
    const Case cases[] = {
        {"square", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, "0:0+4;1:0+4;2:0+4;3:0+4"},
        {"triangle", {{0, 0}, {6, 0}, {0, 6}}, "0:0+6;1:0+5;2:0+4;3:0+3;4:0+2;5:0+1"},
        {"notch", {{0, 0}, {2, 0}, {2, 4}, {4, 4}, {4, 0}, {6, 0}, {6, 6}, {0, 6}},
         "0:0+2;0:4+2;1:0+2;1:4+2;2:0+2;2:4+2;3:0+2;3:4+2;4:0+6;5:0+6"},
        {"clipped", {{-10, -10}, {300, -10}, {300, 2}, {-10, 2}}, "0:0+200;1:0+200"},
        {"empty", {}, nullptr},
    };
    for (const Case& c : cases) {
        Recorded r;
        r.g.PolyFill(c.points.data(), int(c.points.size()), false);
        if (c.spans)
            EXPECT_EQ(r.dest.mCalls, Calls{std::string("FillScanLines ") + c.spans + " (0,0,0,255) 0"}) << c.name;
        else
            EXPECT_TRUE(r.dest.mCalls.empty()) << c.name;
    }
}

TEST(Graphics, PolyFillAsksTheDestinationFirstOnlyWhenConvex) {
    const TPoint<int> square[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    Recorded r;
    r.g.Translate(2, 3);
    // A convex fill asks PolyFill3D first with the translation passed apart; when it returns false
    // the context logs its own spans, already moved by 2,3. A destination answering true takes the
    // whole fill.
    r.g.PolyFill(square, 4, true);
    EXPECT_EQ(r.dest.mCalls, (Calls{
                                 "PolyFill3D 4 0,0,200,100 (0,0,0,255) 0 2 3 1",
                                 "FillScanLines 3:2+4;4:2+4;5:2+4;6:2+4 (0,0,0,255) 0",
                             }));
    Recorded hardware;
    hardware.dest.mAnswerPolyFill3D = true;
    hardware.g.PolyFill(square, 4, true);
    EXPECT_EQ(hardware.dest.mCalls.size(), 1u);
}

TEST(Graphics, PolyFillIntoPixels) {
    auto image = MakeFilled(8, 8, 0xFF000000);
    Graphics g(image.get());
    g.SetColor(Color::White);
    const TPoint<int> diamond[] = {{4, 0}, {8, 4}, {4, 8}, {0, 4}};
    g.PolyFill(diamond, 4);
    EXPECT_EQ(Picture(*image, 0xFF000000, 0xFFFFFFFF), (std::vector<std::string>{
                                                           "...##...",
                                                           "..####..",
                                                           ".######.",
                                                           "########",
                                                           "########",
                                                           ".######.",
                                                           "..####..",
                                                           "...##...",
                                                       }));
}

// Positions near the ends of the int range, under translations past it (from a
// damaged file or a far scroll), stop at its ends: nothing overflows, and
// nothing wraps into view. Every rectangle the caller gives ends inside int.
TEST(Graphics, FarCoordinatesSaturateAndDrawNothing) {
    constexpr int kMax = std::numeric_limits<int>::max();
    const std::vector<uint32_t> before(64, 0xFF102030);
    auto image = MakeFilled(8, 8, 0xFF808080);
    // One of each fast path: turned, mirrored, stretched, moved.
    Transform transforms[4];
    transforms[0].RotateRad(0.5f);
    transforms[1].Scale(-1, 1);
    transforms[2].Scale(3, 2);
    transforms[3].Translate(0.5f, 0);
    for (int sign : {1, -1}) {
        for (float translation : {0.0f, 2147483648.0f, 1e30f, std::numeric_limits<float>::infinity()}) {
            // kMax - 8 lets an 8-wide rectangle end exactly at the limit; 1 << 30 passes it once
            // doubled by the scale below.
            for (int position : {kMax - 8, 1 << 30}) {
                auto dest = MakeImage(8, 8, before);
                Graphics g(dest.get());
                g.SetColor(Color::White);
                g.mTranslateX = g.mTranslateY = float(sign) * translation;
                const int p = sign * position;
                const TRect<int> far(p, p, 8, 8);
                const TPoint<int> farShape[] = {{p, p}, {p + sign * 6, p}, {p, p + sign * 7}};
                g.FillRect(far);
                g.DrawRect(p, p, 5, 5);
                g.DrawLine(p, p, p + sign * 7, p + sign * 3);
                g.PolyFill(farShape, 3);
                g.PolyFill(farShape, 3, true);
                g.DrawImage(image.get(), p, p);
                g.DrawImage(image.get(), p, p, TRect<int>(1, 1, 4, 4));
                g.DrawImage(image.get(), p, p, 6, 6);
                g.DrawImage(image.get(), far, TRect<int>(0, 0, 8, 8));
                g.DrawImageF(image.get(), float(p), float(p));
                g.DrawImageMirror(image.get(), p, p);
                g.DrawImageMirror(image.get(), far, TRect<int>(0, 0, 8, 8));
                g.DrawImageRotated(image.get(), p, p, 0.5);
                g.DrawImageMatrix(image.get(), QuibMatrix3(), float(p), float(p));
                g.DrawImageBox(far, image.get());
                for (const Transform& t : transforms) {
                    g.DrawImageTransform(image.get(), t, float(p), float(p));
                    g.DrawImageTransformF(image.get(), t, float(p), float(p));
                }
                g.mScaleX = 2;
                g.DrawImage(image.get(), p, p, TRect<int>(0, 0, 8, 8));
                // The clip moves to the far rectangle, so a fill at the origin has nowhere to go.
                g.SetClipRect(far);
                g.FillRect(0, 0, 8, 8);
                EXPECT_EQ(Pixels(*dest), before) << sign << " " << translation << " " << position;
            }
        }
    }
}

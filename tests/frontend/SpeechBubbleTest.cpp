// The speech bubble's layout, its cached rendering and its drawing, probed
// through pieces of different sizes and colours.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "BubbleTestSupport.h"
#include "framework/graphics/MemoryImage.h"

using namespace Quib;
using namespace FrontendTest;
using TestSupport::PixelAt;

namespace {

using Bubble = SpeechBubble;

TEST_F(BubbleTest, AttachPointByPlacement)
{
    // Middle area 60 x 50. The right-side rows read TR.h (19), not RP.h (27).
    struct Case {
        int mPlacement;
        float mTipX;
        float mTipY;
    };
    const Case cases[] = {
        {Bubble::ARROW_NONE, 0, 0},
        {Bubble::ARROW_LEFT_UPPER, -23, 44},   // TL.h + LP.h
        {Bubble::ARROW_LEFT_LOWER, -23, 54},   // TL.h + H + LP.h - 40
        {Bubble::ARROW_RIGHT_UPPER, 128, 37},  // L.w + W + RP.w + 22, TL.h + TR.h
        {Bubble::ARROW_RIGHT_LOWER, 128, 47},  // TL.h + H + TR.h - 40
        {Bubble::ARROW_TOP_LEFT, 35, -23},     // TL.w - TP.w + 40
        {Bubble::ARROW_TOP_RIGHT, 55, -23},    // TL.w - TP.w + W
        {Bubble::ARROW_BOTTOM_LEFT, 34, 114},  // BL.w - BP.w + 40, TL.h + H + BP.h + 21
        {Bubble::ARROW_BOTTOM_RIGHT, 54, 114}, // BL.w - BP.w + W
    };
    for (const Case& c : cases) {
        auto bubble = MakeBubble(60, 50);
        bubble->Move(0, 0, Bubble::EArrowPlacement(c.mPlacement), 0, 0);
        EXPECT_EQ(bubble->mTipX, c.mTipX) << c.mPlacement;
        EXPECT_EQ(bubble->mTipY, c.mTipY) << c.mPlacement;
        // The extents are the frame alone: TL.w + W + BR.w by TL.h + H + BR.h.
        EXPECT_EQ(bubble->GetExtents(), TRect<int>(-int(c.mTipX), -int(c.mTipY), 103, 96)) << c.mPlacement;
    }
}

// Where the arrow's tip lies on the drawn arrow: its top-left corner for the
// top arrow, which is drawn TP.h - TL.h (6) lower with the frame, its
// bottom-left corner for the left and bottom arrows, its bottom-right corner
// for the right one.
std::pair<int, int> DrawnTip(int placement, const TRect<int>& arrow)
{
    switch (placement) {
    case Bubble::ARROW_TOP_LEFT:
    case Bubble::ARROW_TOP_RIGHT:
        return std::pair<int, int>(arrow.mX, arrow.mY - 6);
    case Bubble::ARROW_RIGHT_UPPER:
    case Bubble::ARROW_RIGHT_LOWER:
        return std::pair<int, int>(arrow.mX + arrow.mWidth, arrow.mY + arrow.mHeight);
    default:
        return std::pair<int, int>(arrow.mX, arrow.mY + arrow.mHeight);
    }
}

Piece ArrowOf(int placement)
{
    if (placement <= Bubble::ARROW_LEFT_LOWER)
        return Bubble::PIECE_LP;
    if (placement <= Bubble::ARROW_RIGHT_LOWER)
        return Bubble::PIECE_RP;
    return placement <= Bubble::ARROW_TOP_RIGHT ? Bubble::PIECE_TP : Bubble::PIECE_BP;
}

TEST_F(BubbleTest, TipStaysOnTheMovePointWhenTheSideArrowIsClamped)
{
    // mMoved is how far rendering moves the frame down: a side arrow kept
    // between TR.h - 5 (14) and TR.h + H (- 25 for the upper ones) moves the
    // frame by as much as the arrow was moved.
    struct Case {
        int mPlacement;
        int mHeight;
        int mMoved;
    };
    const Case cases[] = {
        {Bubble::ARROW_LEFT_UPPER, 0, 24},   // the arrow's top 18 comes up to -6
        {Bubble::ARROW_LEFT_UPPER, 50, 0},   // 18 fits
        {Bubble::ARROW_LEFT_LOWER, 0, -36},  // -22 goes down to 14
        {Bubble::ARROW_LEFT_LOWER, 50, 0},   // 28 fits
        {Bubble::ARROW_RIGHT_UPPER, 0, -4},  // 10 goes down to 14
        {Bubble::ARROW_RIGHT_UPPER, 50, -4}, //
        {Bubble::ARROW_RIGHT_LOWER, 0, -44}, // -30 goes down to 14
        {Bubble::ARROW_RIGHT_LOWER, 50, 0},  // 20 fits
        {Bubble::ARROW_TOP_LEFT, 0, 0},      {Bubble::ARROW_TOP_RIGHT, 50, 0},
        {Bubble::ARROW_BOTTOM_LEFT, 0, 0},   {Bubble::ARROW_BOTTOM_RIGHT, 50, 0},
    };
    const std::pair<int, int> point(150, 140);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "placement " << c.mPlacement << ", height " << c.mHeight);
        auto bubble = MakeBubble(60, c.mHeight);
        bubble->Move(point.first, point.second, Bubble::EArrowPlacement(c.mPlacement), 0, 0);
        const int placedY = bubble->mY;
        EXPECT_EQ(bubble->mX + bubble->mTipX, point.first);
        EXPECT_EQ(bubble->mY + bubble->mTipY, point.second);

        ShowFully(*bubble);
        EXPECT_EQ(bubble->mY - placedY, c.mMoved);
        EXPECT_EQ(bubble->mX + bubble->mTipX, point.first);
        EXPECT_EQ(bubble->mY + bubble->mTipY, point.second);

        ClearCanvas();
        DrawOnCanvas(*bubble);
        EXPECT_EQ(DrawnTip(c.mPlacement, CanvasBoundsOf(ArrowOf(c.mPlacement))), point);
        // Rendering again finds the arrow in place: nothing moves further.
        bubble->RefreshImage();
        EXPECT_EQ(bubble->mY + bubble->mTipY, point.second);
    }
}

TEST_F(BubbleTest, KeepMovesWithoutTouchingTheArrow)
{
    auto bubble = MakeBubble(60, 50);
    bubble->Move(100, 100, Bubble::ARROW_BOTTOM_LEFT, 4, 2);
    bubble->Update();
    const float tipX = bubble->mTipX;
    const float tipY = bubble->mTipY;
    bubble->mImage->GetBits()[0] = 0xFFFFFFFF;

    bubble->Move(120, 90, Bubble::ARROW_KEEP, 0, 0);
    EXPECT_EQ(bubble->mArrowPlacement, Bubble::ARROW_BOTTOM_LEFT);
    EXPECT_EQ(bubble->mTipX, tipX);
    EXPECT_EQ(bubble->mTipY, tipY);
    EXPECT_EQ(bubble->mX + bubble->mTipX, 120);
    EXPECT_EQ(bubble->mY + bubble->mTipY, 90);
    bubble->Update();
    EXPECT_EQ(PixelAt(*bubble->mImage, 0, 0), 0xFFFFFFFF) << "the image was rendered again";

    // With offsets the arrow keeps its placement and takes the offsets on
    // top of those it had.
    bubble->Move(120, 90, Bubble::ARROW_KEEP, 3, 5);
    EXPECT_EQ(bubble->mArrowPlacement, Bubble::ARROW_BOTTOM_LEFT);
    EXPECT_EQ(bubble->mTipX, tipX + 3);
    EXPECT_EQ(bubble->mTipY, tipY + 5);
    EXPECT_EQ(bubble->mX + bubble->mTipX, 120);
    EXPECT_EQ(bubble->mY + bubble->mTipY, 90);
}

struct Rect {
    Piece mPiece; // or PIECE_COUNT for the text
    int mX;
    int mY;
    int mWidth;
    int mHeight;
};

// The expected rendering, painted in order: the frame at (ox, oy) for a
// middle area of 60 x 40, the arrow, and the text "ABC\nDE" in 8 x 10
// blocks from the text rectangle's corner (TL.w - 5, TL.h - 5) on lines 25
// apart. Pixels no rectangle covers stay clear.
std::vector<Rect> ExpectedRendering(int ox, int oy, const Rect& arrow)
{
    std::vector<Rect> rects = {
        {Bubble::PIECE_TL, 0, 0, 20, 18},  {Bubble::PIECE_T, 20, 0, 60, 16},  {Bubble::PIECE_TR, 80, 0, 22, 19},
        {Bubble::PIECE_L, 0, 18, 17, 40},  {Bubble::PIECE_C, 17, 18, 60, 40}, {Bubble::PIECE_R, 77, 18, 19, 40},
        {Bubble::PIECE_BL, 0, 58, 21, 15}, {Bubble::PIECE_B, 21, 58, 60, 14}, {Bubble::PIECE_BR, 81, 58, 23, 28},
    };
    for (Rect& rect : rects) {
        rect.mX += ox;
        rect.mY += oy;
    }
    rects.push_back(arrow);
    rects.push_back({Bubble::PIECE_COUNT, ox + 15, oy + 13, 24, 10});
    rects.push_back({Bubble::PIECE_COUNT, ox + 15, oy + 38, 16, 10});
    return rects;
}

TEST_F(BubbleTest, RendersFrameArrowAndTextForEachSide)
{
    struct Case {
        int mPlacement;
        int mOriginX; // where the frame starts inside the image
        int mOriginY;
        int mWidth;
        int mHeight;
        Rect mArrow;
    };
    const Case cases[] = {
        // LP from the tip's x (-23) in LP.w of room left of the frame; its top 18 fits.
        {Bubble::ARROW_LEFT_UPPER, 28, 0, 131, 86, {Bubble::PIECE_LP, 5, 18, 28, 26}},
        // RP ends at the tip's x; its top 10 is clamped down to 14.
        {Bubble::ARROW_RIGHT_UPPER, 0, 0, 132, 86, {Bubble::PIECE_RP, 99, 14, 29, 27}},
        // TP's top-left corner at the tip, in TP.h of room above the frame.
        {Bubble::ARROW_TOP_LEFT, 0, 24, 103, 110, {Bubble::PIECE_TP, 35, 1, 25, 24}},
        // BP's bottom-left corner at the tip, in BP.h of room below the frame.
        {Bubble::ARROW_BOTTOM_LEFT, 0, 0, 103, 111, {Bubble::PIECE_BP, 34, 79, 27, 25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "placement " << c.mPlacement);
        Bubble bubble;
        bubble.mMinHeight = 40;
        bubble.SetTextMaxWidth(60);
        bubble.SetText("ABC\nDE", mFont, Color(int(kTextColor)));
        bubble.Move(150, 150, Bubble::EArrowPlacement(c.mPlacement), 0, 0);
        bubble.Update();

        MemoryImage& image = *bubble.mImage;
        ASSERT_EQ(image.mWidth, c.mWidth);
        ASSERT_EQ(image.mHeight, c.mHeight);
        const std::vector<Rect> rects = ExpectedRendering(c.mOriginX, c.mOriginY, c.mArrow);
        int wrong = 0;
        for (int y = 0; y < image.mHeight; ++y) {
            for (int x = 0; x < image.mWidth; ++x) {
                uint32_t expected = 0;
                for (const Rect& r : rects)
                    if (x >= r.mX && x < r.mX + r.mWidth && y >= r.mY && y < r.mY + r.mHeight)
                        expected = r.mPiece == Bubble::PIECE_COUNT ? kTextColor : mColors[r.mPiece];
                if (!TestSupport::IsNear(PixelAt(image, x, y), expected) && wrong++ == 0)
                    ADD_FAILURE() << "first wrong pixel (" << x << ", " << y << "): " << std::hex
                                  << PixelAt(image, x, y) << " instead of " << expected;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(BubbleTest, FrameLandsOnItsPlaceExceptUnderATopArrow)
{
    // With an arrow on top the frame is drawn TP.h - TL.h (6) below mY.
    const struct {
        int mPlacement;
        int mDown;
    } cases[] = {
        {Bubble::ARROW_NONE, 0},      {Bubble::ARROW_LEFT_LOWER, 0},  {Bubble::ARROW_RIGHT_LOWER, 0},
        {Bubble::ARROW_TOP_LEFT, 6},  {Bubble::ARROW_TOP_RIGHT, 6},   {Bubble::ARROW_BOTTOM_RIGHT, 0},
    };
    for (const auto& c : cases) {
        auto bubble = MakeBubble(60, 50);
        bubble->Move(150, 150, Bubble::EArrowPlacement(c.mPlacement), 0, 0);
        ShowFully(*bubble);
        ClearCanvas();
        DrawOnCanvas(*bubble);
        const TRect<int> corner = CanvasBoundsOf(Bubble::PIECE_TL);
        EXPECT_EQ(corner.mX, bubble->mX) << c.mPlacement;
        EXPECT_EQ(corner.mY, bubble->mY + c.mDown) << c.mPlacement;
    }
}

TEST_F(BubbleTest, DrawsScaledAboutTheCentre)
{
    auto bubble = MakeBubble(60, 50);
    bubble->Move(150, 150, Bubble::ARROW_NONE, 0, 0);
    ShowFully(*bubble);
    ClearCanvas();
    DrawOnCanvas(*bubble);
    const TRect<int> full(150, 150, 103, 96);
    EXPECT_EQ(TestSupport::BoundsWhere(*mCanvas, [](uint32_t p) { return p != kGround; }), full);

    bubble->mShowScale.SetConstant(0.5);
    ClearCanvas();
    DrawOnCanvas(*bubble);
    // trunc(x + (1 - s) * w / 2) and trunc(w * s): the same centre.
    EXPECT_EQ(TestSupport::BoundsWhere(*mCanvas, [](uint32_t p) { return p != kGround; }),
              TRect<int>(175, 174, 51, 48));
    // The centre piece, rounded down by the rendering, the shrinking and the blend.
    EXPECT_TRUE(TestSupport::IsNear(PixelAt(*mCanvas, 200, 195), mColors[Bubble::PIECE_C], 6))
        << std::hex << PixelAt(*mCanvas, 200, 195);
}

TEST_F(BubbleTest, FlatFarewellBubbleRenders)
{
    // The lounge's farewell: minimum height -10 makes the middle row -10
    // high, so the bottom row overlaps the top one.
    Bubble bubble;
    bubble.mMinHeight = -10;
    bubble.mMinWidth = 100;
    bubble.SetFontPadding(-20, -20);
    bubble.SetTextMaxWidth(170);
    bubble.mLineSpacing = 20;
    bubble.mJustification = 0;
    bubble.refreshTextBounds();
    bubble.SetText("SEE YOU AGAIN SOON!", mFont, Color(int(kTextColor)));
    bubble.Move(192, 202, Bubble::ARROW_BOTTOM_LEFT, 36, 0);
    ShowFully(bubble);

    EXPECT_EQ(bubble.mTextHeight, -10);
    EXPECT_EQ(bubble.GetExtents(), TRect<int>(bubble.mX, bubble.mY, 213, 36));
    ASSERT_TRUE(bubble.mImage);
    EXPECT_EQ(bubble.mImage->mHeight, 61); // the extents and BP.h
    EXPECT_EQ(TestSupport::BoundsOf(*bubble.mImage, mColors[Bubble::PIECE_C]).mWidth, 0);
    EXPECT_GT(TestSupport::BoundsOf(*bubble.mImage, kTextColor).mWidth, 0);
    ClearCanvas();
    DrawOnCanvas(bubble);
    EXPECT_GT(TestSupport::BoundsWhere(*mCanvas, [](uint32_t p) { return p != kGround; }).mWidth, 0);
}

TEST_F(BubbleTest, CachedImageIsRenderedAgainAfterALayoutChange)
{
    const struct {
        const char* mName;
        std::function<void(Bubble&, Font&)> mChange;
        bool mRendered;
    } cases[] = {
        {"no change", [](Bubble&, Font&) {}, false},
        {"text", [](Bubble& b, Font& f) { b.SetText("XYZ", f, Color(int(kTextColor))); }, true},
        {"text width", [](Bubble& b, Font&) { b.SetTextMaxWidth(90); }, true},
        {"padding", [](Bubble& b, Font&) { b.SetFontPadding(-2, -3); }, true},
        {"minimum width",
         [](Bubble& b, Font&) {
             b.mMinWidth = 120;
             b.refreshTextBounds();
         },
         true},
        {"minimum height",
         [](Bubble& b, Font&) {
             b.mMinHeight = 70;
             b.refreshTextBounds();
         },
         true},
        {"placement", [](Bubble& b, Font&) { b.Move(150, 150, Bubble::ARROW_TOP_LEFT, 0, 0); }, true},
    };
    constexpr uint32_t kMark = 0xFFFFFFFF;
    for (bool keep : {false, true}) {
        for (const auto& c : cases) {
            Bubble bubble;
            bubble.mMinHeight = 40;
            bubble.SetText("ABC", mFont, Color(int(kTextColor)));
            bubble.Move(150, 150, Bubble::ARROW_BOTTOM_LEFT, 0, 0);
            bubble.Update();
            // An owner's decoration, as the lounge draws on the image.
            bubble.mImage->GetBits()[0] = kMark;
            bubble.mKeepImage = keep;
            c.mChange(bubble, mFont);
            bubble.Update();
            EXPECT_EQ(PixelAt(*bubble.mImage, 0, 0) != kMark, c.mRendered && !keep)
                << c.mName << (keep ? " with the image kept" : "");
        }
    }
}

} // namespace

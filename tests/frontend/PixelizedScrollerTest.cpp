// The credits' dot-matrix display: when pages start and end, which images
// they free, and where and how their dots land.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/Common.h"
#include "framework/graphics/Graphics.h"
#include "game/res/Res.h"
#include "game/screens/PixelizedScroller.h"
#include "support/ProbeImages.h"

using namespace Quib;
using Action = PixelizedScroller::Action;
using TestSupport::BoundsOf;
using TestSupport::PixelAt;
using TestSupport::ProbeColor;

namespace {

// Canvas ground, unlike any page colour, so drawn pixels stand out.
constexpr uint32_t kGround = 0xFF101010;
// Colour of the page outlines drawn while mShowDebugRects is on.
constexpr uint32_t kRed = 0xFFFF0000;
// 128 wide and high, so that a displacement of d pixels is a whole factor d / 128.
const TRect<int> kRect(40, 30, 128, 128);
constexpr int kCanvasWidth = 220;
constexpr int kCanvasHeight = 200;
constexpr int kDotSize = 2;
// Each source pixel takes a cell twice the dot size, with its dot in the top left: dot size 2
// gives cells of 4.
constexpr int kCell = 2 * kDotSize;

// A constant curve that finishes at its steps-th step.
std::string Steps(int steps, double value = 1)
{
    // The count written is steps - 1: Steps(3) gives a curve the tables below treat as finishing
    // at update 3.
    return StrFormat("b+%g,%g,1,%d,#", value, value, steps - 1);
}

// A page image that notes in a set of names while it is alive.
class TrackedImage : public MemoryImage {
public:
    // A 2 x 2 image that adds its name to live when made and removes it when destroyed, so a test
    // can see which images were freed. Two images with one name would share one entry.
    TrackedImage(std::set<std::string>& live, std::string name, uint32_t pixel) : mLive(live), mName(std::move(name))
    {
        const uint32_t pixels[] = {pixel, pixel, pixel, pixel};
        SetBits(pixels, 2, 2);
        mLive.insert(mName);
    }
    ~TrackedImage() override { mLive.erase(mName); }

private:
    std::set<std::string>& mLive;
    std::string mName;
};

// Fixture drawing a scroller over kRect with dot size 2 onto a canvas filled with kGround.
class ScrollerTest : public ::testing::Test {
protected:
    ScrollerTest() { ClearCanvas(); }

    // Every curve the same; no displacement.
    Action& Schedule(MemoryImage* image, int delay, bool own, const std::string& curve, int hold,
                     const std::string& key)
    {
        // All three curves get the same string, then the hold and the cache key are set.
        Action& action = mScroller.AddNewAction(image, PixelizedScroller::TRANSITION_CURVES, delay, own);
        action.mTransInX = action.mTransInY = action.mTransInAlpha = curve;
        action.mTimePause = hold;
        action.mCacheKey = key;
        return action;
    }
    // A solid page the test keeps.
    MemoryImage* Page(int width, int height, uint32_t pixel)
    {
        // Pages kept by mPages stay alive for the test; they are scheduled with own set to false.
        return mPages.Keep(TestSupport::SolidImage(width, height, pixel));
    }
    void ClearCanvas() { mCanvas = TestSupport::SolidImage(kCanvasWidth, kCanvasHeight, kGround); }
    // The canvas is cleared before each draw, so bounds checks see only the latest frame.
    void DrawFresh()
    {
        ClearCanvas();
        Graphics g(mCanvas.get());
        mScroller.Draw(&g);
    }
    void UpdateAndDraw(int updates)
    {
        for (int i = 0; i < updates; ++i) {
            mScroller.Update();
            DrawFresh();
        }
    }

    PixelizedScroller mScroller{kRect, kDotSize};
    TestSupport::StandInImages mPages;
    std::unique_ptr<MemoryImage> mCanvas;
};

TEST_F(ScrollerTest, DueActionsStartAtTheNextUpdateAndTakeTheirFirstStep)
{
    const struct {
        int mTime; // the scroller's time when the action is added
        int mDelay;
        int mStartsAt; // the update that starts it, counted from 1
    } cases[] = {{0, -1, 1}, {0, 0, 1}, {10, -1, 1}, {10, -4, 1}, {0, 3, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(StrFormat("time %d, delay %d", c.mTime, c.mDelay));
        PixelizedScroller scroller(kRect, kDotSize);
        scroller.mTime = c.mTime;
        Action& action = scroller.AddNewAction(nullptr, PixelizedScroller::TRANSITION_CURVES, c.mDelay, false);
        EXPECT_EQ(action.mTriggerTime, c.mDelay == -1 ? c.mTime : c.mTime + c.mDelay);
        action.mTransInX = action.mTransInY = action.mTransInAlpha = Steps(100);
        // The updates before the starting one must leave the action pending.
        for (int i = 1; i < c.mStartsAt; ++i)
            scroller.Update();
        EXPECT_EQ(scroller.mActiveActions.size(), 0u);
        scroller.Update();
        ASSERT_EQ(scroller.mActiveActions.size(), 1u);
        EXPECT_TRUE(scroller.mPendingActions.empty());
        const auto& active = scroller.mActiveActions[0];
        // The update that starts an action also counts its first frame and takes its curves' first
        // step.
        EXPECT_EQ(active.mFrameCount, 1);
        EXPECT_EQ(active.mCurveX.mInVal, 1.0);
        EXPECT_EQ(active.mCurveAlpha.mInVal, 1.0);
    }
}

TEST_F(ScrollerTest, ActionsDueTogetherStartInTheOrderAdded)
{
    const char* names[] = {"later", "earlier", "not yet"};
    // At time 5, delays 3 and 1 are due and 9 is not.
    const int delays[] = {3, 1, 9};
    for (int i = 0; i < 3; ++i)
        Schedule(nullptr, delays[i], false, Steps(100), 0, "").mName = names[i];
    mScroller.mTime = 5;
    mScroller.Update();
    ASSERT_EQ(mScroller.mActiveActions.size(), 2u);
    // Due actions start in the order they were added, not by trigger time: "later" (3) comes
    // before "earlier" (1).
    EXPECT_EQ(mScroller.mActiveActions[0].mName, "later");
    EXPECT_EQ(mScroller.mActiveActions[1].mName, "earlier");
    ASSERT_EQ(mScroller.mPendingActions.size(), 1u);
    EXPECT_EQ(mScroller.mPendingActions[0].mName, "not yet");
}

TEST_F(ScrollerTest, PageIsHeldAfterItsCurvesFinishThenRemoved)
{
    // The page starts at update 1, whose step is its curves' first.
    const struct {
        const char* mLabel;
        std::string mX, mY, mAlpha;
        int mHold;
        int mRemovedAt;
    } cases[] = {
        {"curves finish at 3, hold 3", Steps(3), Steps(3), Steps(3), 3, 7},
        {"no hold", Steps(3), Steps(3), Steps(3), 0, 4},
        {"the longest curve counts", Steps(2), Steps(5), Steps(3), 1, 7},
        {"an empty string is finished from the start", "", Steps(3), Steps(3), 0, 4},
        {"all strings empty: the hold alone", "", "", "", 3, 4},
    };
    const uint32_t color = ProbeColor(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mLabel);
        // The clean-up keeps mTime, which does no harm here: each page is triggered at the current
        // time.
        mScroller.cleanup();
        Action& action = Schedule(Page(3, 3, color), -1, false, "", c.mHold, "page");
        action.mTransInX = c.mX;
        action.mTransInY = c.mY;
        action.mTransInAlpha = c.mAlpha;
        const bool visible = !c.mAlpha.empty(); // an empty alpha curve draws at alpha 0
        for (int update = 1; update < c.mRemovedAt; ++update) {
            UpdateAndDraw(1);
            EXPECT_EQ(mScroller.mActiveActions.size(), 1u) << "update " << update;
            EXPECT_FALSE(mScroller.IsDone()) << "update " << update;
            if (visible) {
                // A 3-pixel page gives dots at 0, 4 and 8, each 2 wide, so its drawn width is 10.
                EXPECT_EQ(BoundsOf(*mCanvas, color).mWidth, 2 * kCell + kDotSize) << "update " << update;
            }
        }
        UpdateAndDraw(1);
        EXPECT_TRUE(mScroller.mActiveActions.empty());
        EXPECT_TRUE(mScroller.IsDone());
        EXPECT_EQ(BoundsOf(*mCanvas, color).mWidth, 0);
    }
}

TEST_F(ScrollerTest, PagesWithOneKeyShareACopyWhichTheLastToEndFrees)
{
    const struct {
        const char* mLabel;
        // The first page starts at update 1 and is removed at update 4.
        int mSecondDelay; // the first page ends at update 4
    } cases[] = {{"second page running", 1}, {"second page pending", 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mLabel);
        std::set<std::string> live;
        {
            PixelizedScroller scroller(kRect, kDotSize);
            // Both pages are handed over with own set, so the scroller frees them.
            auto* first = new TrackedImage(live, "first", ProbeColor(0));
            auto* second = new TrackedImage(live, "second", ProbeColor(1));
            for (auto [image, delay] : {std::pair{first, -1}, std::pair{second, c.mSecondDelay}}) {
                Action& action = scroller.AddNewAction(image, PixelizedScroller::TRANSITION_CURVES, delay, true);
                action.mTransInX = action.mTransInY = action.mTransInAlpha = Steps(3);
                action.mCacheKey = "page";
            }
            Graphics g(mCanvas.get());
            // A page delayed by d starts at update d + 1 and is removed at d + 4: update 5 for
            // delay 1, 14 for delay 10.
            const int secondEnds = c.mSecondDelay + 4;
            for (int update = 1; update <= secondEnds; ++update) {
                scroller.Update();
                scroller.Draw(&g);
                if (update == 2 && c.mSecondDelay == 1) {
                    ASSERT_EQ(scroller.mActiveActions.size(), 2u);
                    EXPECT_EQ(scroller.mCache.size(), 1u);
                    // Two sources and one pixelized copy, shared through the single cache entry.
                    EXPECT_EQ(scroller.mOwnedImages.size(), 3u);
                }
                if (update == 4) {
                    EXPECT_EQ(live, (std::set<std::string>{"first", "second"}));
                    // When the first page ends, the copy under "page" stays for the second page,
                    // whether that page is running or still pending.
                    EXPECT_EQ(scroller.mCache.count("page"), 1u);
                    EXPECT_EQ(scroller.mOwnedImages.size(), 3u);
                }
            }
            EXPECT_TRUE(scroller.IsDone());
            // The second page freed its own image and the copy; the first
            // page's image waits for the clean-up.
            EXPECT_EQ(live, std::set<std::string>{"first"});
            EXPECT_TRUE(scroller.mCache.empty());
            EXPECT_EQ(scroller.mOwnedImages, std::vector<MemoryImage*>{first});
            scroller.cleanup();
            EXPECT_TRUE(live.empty());
            EXPECT_TRUE(scroller.mOwnedImages.empty());
        }
    }
}

TEST_F(ScrollerTest, CleanupFreesEveryOwnedImageAndKeepsTheRest)
{
    std::set<std::string> live;
    auto* pending = new TrackedImage(live, "pending", ProbeColor(0));
    auto* running = new TrackedImage(live, "running", ProbeColor(1));
    MemoryImage* kept = Page(2, 2, ProbeColor(2));
    // The pending page is not started by the one update, so no copy is made for it.
    Schedule(pending, 50, true, Steps(3), 0, "pending");
    Schedule(running, -1, true, Steps(3), 0, "running");
    Schedule(running, -1, true, Steps(3), 0, "running"); // handed over twice, owned once
    Schedule(kept, -1, false, Steps(3), 0, "kept");
    mScroller.mShowDebugRects = true;
    UpdateAndDraw(1);
    // The owned images are the pending and running sources plus the copies made for "running" and
    // "kept"; the source handed over twice is owned once.
    EXPECT_EQ(mScroller.mOwnedImages.size(), 4u); // two sources and two copies

    mScroller.cleanup();
    EXPECT_TRUE(live.empty());
    EXPECT_TRUE(mScroller.mOwnedImages.empty());
    EXPECT_TRUE(mScroller.mCache.empty());
    EXPECT_TRUE(mScroller.IsDone());
    // The clean-up keeps the time and the debug flag.
    EXPECT_EQ(mScroller.mTime, 1);
    EXPECT_TRUE(mScroller.mShowDebugRects);
    EXPECT_EQ(PixelAt(*kept, 0, 0), ProbeColor(2)); // not handed over: still there
}

#ifndef NDEBUG
// Debug builds only. One image under keys "a" and "b" must stop the program with a message
// containing ImageHasOneKey. The second action is still pending at the one update, yet the check
// fires.
TEST(ScrollerDeathTest, OneImageUnderTwoKeysIsCaught)
{
    auto image = TestSupport::SolidImage(2, 2, ProbeColor(0));
    EXPECT_DEATH(
        {
            PixelizedScroller scroller(kRect, kDotSize);
            scroller.AddNewAction(image.get(), PixelizedScroller::TRANSITION_CURVES, -1, false).mCacheKey = "a";
            scroller.AddNewAction(image.get(), PixelizedScroller::TRANSITION_CURVES, 5, false).mCacheKey = "b";
            scroller.Update();
        },
        "ImageHasOneKey");
}
#endif

TEST_F(ScrollerTest, DisplacementSnapsToWholeCellsTowardZero)
{
    // The page sits at (5, 6) dots, 20 and 24 pixels into the rectangle.
    const struct {
        PixelizedScroller::ETransitionType mType;
        int mDx, mDy;
        int mShiftX, mShiftY;
    } cases[] = {
        {PixelizedScroller::TRANSITION_CURVES, 7, -7, 4, -4},
        {PixelizedScroller::TRANSITION_CURVES, -7, 8, -4, 8},
        {PixelizedScroller::TRANSITION_CURVES, 3, -3, 0, 0},
        {PixelizedScroller::ETransitionType(1), 7, 8, 0, 0}, // drawn at its offsets
    };
    const uint32_t color = ProbeColor(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(StrFormat("type %d, %d, %d", int(c.mType), c.mDx, c.mDy));
        mScroller.cleanup();
        Action& action = mScroller.AddNewAction(Page(1, 1, color), c.mType, -1, false);
        action.mTransInX = action.mTransInY = action.mTransInAlpha = Steps(100);
        action.mOffsetX = 5;
        action.mOffsetY = 6;
        action.mTransInXMult = float(c.mDx) / float(kRect.mWidth);
        action.mTransInYMult = float(c.mDy) / float(kRect.mHeight);
        // A separate key for each case, so no case reuses another's copy.
        action.mCacheKey = StrFormat("page %d %d", c.mDx, c.mDy);
        UpdateAndDraw(1);
        EXPECT_EQ(BoundsOf(*mCanvas, color),
                  TRect<int>(kRect.mX + 20 + c.mShiftX, kRect.mY + 24 + c.mShiftY, kDotSize, kDotSize));
    }
}

// Writes down the tint of every blit before drawing it.
class TintLog : public MemoryImage {
public:
    // Notes each blit's colour, then draws as usual.
    void Blt(Image* image, int x, int y, const TRect<int>& srcRect, const Color& color, int drawMode) override
    {
        mTints.push_back(color);
        MemoryImage::Blt(image, x, y, srcRect, color, drawMode);
    }
    std::vector<Color> mTints;
};

TEST_F(ScrollerTest, AlphaBelowOneColourisesThePage)
{
    const struct {
        double mAlpha;
        Color mTint;
        // The tint's alpha is the alpha times 255 with the fraction dropped: 0.5 gives 127 and
        // 0.999 gives 254. The grey 200 over black then comes out near 100 (0x64) and 199 (0xC7).
        uint32_t mPixel; // 0xFFC8C8C8 over black
    } cases[] = {
        {1, Color::White, 0xFFC8C8C8},
        {0.5, Color(255, 255, 255, 127), 0xFF646464},
        {0.999, Color(255, 255, 255, 254), 0xFFC7C7C7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mAlpha);
        mScroller.cleanup();
        Action& action = Schedule(Page(1, 1, 0xFFC8C8C8), -1, false, Steps(100), 0, "page");
        action.mTransInAlpha = Steps(100, c.mAlpha);
        mScroller.Update();
        TintLog canvas;
        const uint32_t black = 0xFF000000;
        std::vector<uint32_t> pixels(size_t(kCanvasWidth) * kCanvasHeight, black);
        canvas.SetBits(pixels.data(), kCanvasWidth, kCanvasHeight);
        Graphics g(&canvas);
        mScroller.Draw(&g);
        // A one-pixel page takes exactly one blit.
        ASSERT_EQ(canvas.mTints.size(), 1u);
        EXPECT_EQ(canvas.mTints[0], c.mTint);
        EXPECT_TRUE(TestSupport::IsNear(PixelAt(canvas, kRect.mX, kRect.mY), c.mPixel, 2));
        // The context comes back white, uncolourised and unclipped.
        EXPECT_EQ(g.GetColor(), Color::White);
        EXPECT_FALSE(g.GetColorizeImages());
        EXPECT_EQ(g.mClip, TRect<int>(0, 0, kCanvasWidth, kCanvasHeight));
    }
}

TEST_F(ScrollerTest, AnimatedPageShowsOneCelByFrameCount)
{
    // Cels of one pixel, cel i in probe colour i; -1: nothing drawn.
    const struct {
        int mColumns, mRows;
        int mFrameRate;
        int mFrameCount;
        int mCel;
    } cases[] = {
        {4, 1, 5, 0, 0},  {4, 1, 5, 4, 0},  {4, 1, 5, 5, 1},  {4, 1, 5, 9, 1},  {4, 1, 5, 10, 2},
        {4, 1, 5, 19, 3}, {4, 1, 5, 20, 0}, {1, 4, 5, 7, 1},  {1, 4, 3, 11, 3}, {1, 1, 5, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(StrFormat("%d x %d cels, rate %d, count %d", c.mColumns, c.mRows, c.mFrameRate, c.mFrameCount));
        mScroller.cleanup();
        std::vector<uint32_t> pixels;
        for (int i = 0; i < c.mColumns * c.mRows; ++i)
            pixels.push_back(ProbeColor(i));
        auto strip = std::make_unique<MemoryImage>();
        strip->SetBits(pixels.data(), c.mColumns, c.mRows);
        strip->mCelColumns = c.mColumns;
        strip->mCelRows = c.mRows;
        Action& action = Schedule(mPages.Keep(std::move(strip)), -1, false, Steps(100), 0, "strip");
        action.mFrameRate = c.mFrameRate;
        mScroller.Update();
        // The frame count is set after the starting update, so the draw uses the value the case
        // names.
        mScroller.mActiveActions[0].mFrameCount = c.mFrameCount;
        DrawFresh();
        const auto drawn = TestSupport::BoundsWhere(*mCanvas, [](uint32_t p) { return p != kGround; });
        if (c.mCel < 0) {
            EXPECT_EQ(drawn.mWidth, 0);
            continue;
        }
        // Each cel is one pixel, so it must land as a single dot at the rectangle's corner.
        EXPECT_EQ(drawn, TRect<int>(kRect.mX, kRect.mY, kDotSize, kDotSize));
        EXPECT_EQ(PixelAt(*mCanvas, kRect.mX, kRect.mY), ProbeColor(c.mCel));
    }
}

TEST(PixelizeImageTest, EachPixelBecomesADotInTheTopLeftOfItsCell)
{
    const struct {
        int mWidth, mHeight, mDotSize;
        int mOutWidth, mOutHeight;
    } cases[] = {{1, 1, 2, 4, 4}, {125, 129, 2, 500, 516}, {3, 2, 3, 18, 12}, {2, 3, 1, 4, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(StrFormat("%d x %d, n %d", c.mWidth, c.mHeight, c.mDotSize));
        std::vector<uint32_t> pixels;
        for (int i = 0; i < c.mWidth * c.mHeight; ++i)
            pixels.push_back(ProbeColor(i) ^ uint32_t(i % 200) << 24); // translucent ones too
        MemoryImage source;
        source.SetBits(pixels.data(), c.mWidth, c.mHeight);
        std::unique_ptr<MemoryImage> copy(PixelizedScroller::PixelizeImage(&source, c.mDotSize));
        ASSERT_EQ(copy->mWidth, c.mOutWidth);
        ASSERT_EQ(copy->mHeight, c.mOutHeight);
        EXPECT_TRUE(copy->mForcedMode && copy->mHasTransparency && copy->mHasTranslucency);
        const int cell = 2 * c.mDotSize;
        int wrong = 0;
        for (int y = 0; y < c.mOutHeight; ++y) {
            for (int x = 0; x < c.mOutWidth; ++x) {
                const bool dot = x % cell < c.mDotSize && y % cell < c.mDotSize;
                // Inside the dot, the source pixel of the cell; everywhere else, 0.
                const uint32_t expected = dot ? pixels[size_t(y / cell * c.mWidth + x / cell)] : 0;
                wrong += PixelAt(*copy, x, y) != expected;
            }
        }
        EXPECT_EQ(wrong, 0);
        // The source image must be left unchanged.
        EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), source.GetBits()));
    }
}

TEST_F(ScrollerTest, NothingIsDrawnOutsideTheRectangle)
{
    const uint32_t color = ProbeColor(0);
    // A page of 160 x 160 pixels reaching past the right and bottom edges,
    // and one moved past the left edge.
    Action& big = Schedule(Page(40, 40, color), -1, false, Steps(100), 0, "big");
    // A 40 x 40 page is 160 x 160 pixels; moved 10 cells (40 pixels), it reaches well past the 128
    // edges.
    big.mOffsetX = big.mOffsetY = 10;
    Action& moved = Schedule(Page(10, 10, color), -1, false, Steps(100), 0, "moved");
    // -0.125 times 128 moves the page 16 pixels to the left.
    moved.mTransInXMult = -0.125f; // 16 pixels: only its right part shows
    mScroller.mShowDebugRects = true;
    UpdateAndDraw(1);
    // The last cell's dot ends 2 pixels before each edge, so the page colour covers 126 x 126 from
    // the rectangle's corner.
    EXPECT_EQ(BoundsOf(*mCanvas, color),
              TRect<int>(kRect.mX, kRect.mY, kRect.mWidth - 2, kRect.mHeight - 2));
    // The big page starts 40 pixels in; x 42 falls in the gap after its first dot, where its
    // outline shows.
    EXPECT_EQ(PixelAt(*mCanvas, kRect.mX + 42, kRect.mY + 40), kRed); // the big page's outline, in a gap
    const auto drawn = TestSupport::BoundsWhere(*mCanvas, [](uint32_t p) { return p != kGround; });
    // With the outlines included, nothing drawn passes the rectangle.
    EXPECT_EQ(drawn, kRect);
}

// Writes down every string drawn with it instead of drawing.
class RecordingFont : public TestSupport::BlockFont {
public:
    // One recorded call; the defaulted comparison lets the test look lines up with std::find.
    struct Line {
        std::string mText;
        int mX, mY;
        uint32_t mColor;
        bool operator==(const Line&) const = default;
    };
    void DrawString(Graphics*, int x, int y, const std::string& text, const Color& color,
                    const TRect<int>&) override
    {
        mLines.push_back({text, x, y, color.ToInt()});
    }
    // A duplicate is a separate recorder, so its strings are not added to this one's list.
    Font* Duplicate() override { return new RecordingFont(*this); }
    std::vector<Line> mLines;
};

TEST_F(ScrollerTest, DebugOverlayShowsTheCounts)
{
    RecordingFont font;
    Font* const earlier = FONT_MINI7;
    // The overlay draws with FONT_MINI7, so the recorder is swapped in and restored before any
    // expectation.
    FONT_MINI7 = &font;
    // Eight running actions (the first named, with an image and curves),
    // one pending; the first one's copy made by a draw.
    Action& named = Schedule(Page(2, 2, ProbeColor(0)), -1, false, "", 0, "named");
    named.mName = "intro";
    named.mOffsetY = 3;
    named.mTransInX = "b+0,1,1,20,#";
    named.mTransInY = "b+0,1,1,30,#";
    named.mTransInAlpha = "b+1,1,1,40,#";
    // Seven more running actions and one pending at time 50: "Actions: 8 + 1".
    for (int i = 1; i < 8; ++i)
        Schedule(nullptr, -1, false, Steps(100), 0, "");
    Schedule(nullptr, 50, false, Steps(100), 0, "");
    UpdateAndDraw(1);
    // The rectangle is moved after drawing so the overlay's outline lands at 300, 100 to 428, 228
    // on the larger canvas.
    mScroller.mRect = TRect<int>(300, 100, 128, 128);
    auto canvas = TestSupport::SolidImage(500, 600, kGround);
    Graphics g(canvas.get());
    mScroller.DrawDebug(&g);
    FONT_MINI7 = earlier;

    constexpr uint32_t white = 0xFFFFFFFF, green = 0xFF00FF00;
    const RecordingFont::Line expected[] = {
        {"Actions: 8 + 1, Time: 1", 35, 30, white},
        {"Clean/Cache: 1/1", 35, 20, white},
        {"Name:intro", 15, 45, green},
        {"TrigTime:0", 15, 55, green},
        {"OffY:3", 15, 65, green},
        {"Src:1", 15, 75, green},
        {"MaxX:20.0", 15, 85, green},
        {"MaxY:30.0", 15, 95, green},
        {"MaxAlpha:40.0", 15, 105, green},
        {"Name:", 15, 120, white},
        {"Src:0", 15, 150, white},
        {"MaxAlpha:99.0", 15, 180, white},
        {"Name:", 15, 495, white},  // the seventh entry
        {"Name:", 115, 45, white}, // the eighth starts the second column
        {"MaxAlpha:99.0", 115, 105, white},
    };
    for (const auto& line : expected)
        EXPECT_NE(std::find(font.mLines.begin(), font.mLines.end(), line), font.mLines.end())
            << line.mText << " at " << line.mX << ", " << line.mY;
    // Two header lines and seven lines for each of the eight running actions; the pending one is
    // not listed.
    EXPECT_EQ(font.mLines.size(), 2u + 8u * 7u);
    // The overlay's black panel covers 10, 10 through 209, 559 and leaves the ground just beyond.
    EXPECT_EQ(PixelAt(*canvas, 10, 10), 0xFF000000u);
    EXPECT_EQ(PixelAt(*canvas, 209, 559), 0xFF000000u);
    EXPECT_EQ(PixelAt(*canvas, 210, 560), kGround);
    EXPECT_EQ(PixelAt(*canvas, 300, 100), white); // the rectangle's outline
    EXPECT_EQ(PixelAt(*canvas, 428, 228), white);
    // The middle of the rectangle is left untouched; only its outline is drawn.
    EXPECT_EQ(PixelAt(*canvas, 364, 164), kGround);
}

} // namespace

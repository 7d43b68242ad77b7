/*
 * Drives Slider and ScrollbarWidget through a WidgetsTest Screen's manager and checks their
 * values, listener reports, thumb geometry, draw calls and timed repeats. ValueLog implements both
 * listener interfaces and keeps every reported value in one list. SliderScreen and BarScreen place
 * one widget at fixed coordinates so the pixel arithmetic in each test can be traced, and
 * BarScreen discards the reports its own setup causes. PressAndHold presses, runs a number of
 * UpdateFrame calls and returns the ones on which a value was heard, which is how repeat timing is
 * measured.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GraphicsTestSupport.h"
#include "WidgetsTestSupport.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/ScrollListener.h"
#include "framework/widgets/ScrollbarWidget.h"
#include "framework/widgets/ScrollbuttonWidget.h"
#include "framework/widgets/Slider.h"
#include "framework/widgets/SliderListener.h"

using namespace Quib;
using namespace WidgetsTest;
using GraphicsTest::RecordingImage;

namespace {

class ValueLog : public SliderListener, public ScrollListener {
public:
    std::vector<double> mValues;
    void SliderVal(int32_t, double value) override { mValues.push_back(value); }
    void ScrollPosition(int32_t, double position) override { mValues.push_back(position); }
    std::vector<double> Take() {
        std::vector<double> taken;
        taken.swap(mValues);
        return taken;
    }
};

// A slider 200 x 20 at (100, 100) with a 20 x 20 thumb.
struct SliderScreen : Screen {
    ValueLog mLog;
    RecordingImage mThumb{20, 20};
    Slider* mSlider = Make<Slider>(nullptr, &mThumb, 3, &mLog);
    SliderScreen() {
        mSlider->Resize(100, 100, 200, 20);
        mManager.AddWidget(mSlider);
    }
};

// A vertical bar 16 x 200 at (0, 0): arrow buttons 16 long, a track of 168.
struct BarScreen : Screen {
    ValueLog mLog;
    ScrollbarWidget* mBar = Make<ScrollbarWidget>(5, &mLog);
    BarScreen(double maxValue = 100, double pageSize = 10) {
        mManager.AddWidget(mBar);
        mBar->ResizeScrollbarWidget(0, 0, 16, 200);
        mBar->SetMaxValue(maxValue);
        mBar->SetPageSize(pageSize);
        // Setting the maximum and page size can already report a clamped value; clearing here
        // leaves only what the test itself causes.
        mLog.Take();
    }
    // The update numbers (1 = the first update after the press, 0 = the
    // press itself) at which the listener heard a value.
    std::vector<int> PressAndHold(int x, int y, int updates) {
        std::vector<int> heard;
        mManager.MouseMove(x, y);
        mManager.MouseDown(x, y, 1);
        // A report during the press itself is recorded as update 0.
        if (!mLog.Take().empty())
            heard.push_back(0);
        for (int update = 1; update <= updates; ++update) {
            mManager.UpdateFrame();
            if (!mLog.Take().empty())
                heard.push_back(update);
        }
        mManager.MouseUp(x, y, 1);
        return heard;
    }
};

} // namespace

TEST(Slider, TrackClickJumpsAndReportsOnRelease_ThumbDragReportsEachChange) {
    SliderScreen s;
    WidgetManager& m = s.mManager;
    m.MouseMove(150, 110);
    m.MouseDown(150, 110, 1);
    // The thumb sits at the left end for value 0, so x 150 hits the track beside it and the value
    // jumps straight to 0.25.
    EXPECT_EQ(s.mSlider->mValue, 0.25);
    EXPECT_TRUE(s.mLog.Take().empty()) << "a jump is reported at the release only";
    m.MouseUp(150, 110, 1);
    EXPECT_EQ(s.mLog.Take(), (std::vector<double>{0.25}));

    // The thumb now starts at (200 - 20) * 0.25 = 45; grabbed 5 pixels in.
    s.mHost.mCursors.clear();
    m.MouseDown(150, 110, 1);
    EXPECT_TRUE(s.mSlider->mDragging);
    m.MouseDrag(195, 110); // (95 - 5) / 180
    m.MouseDrag(195, 130); // same value: no report
    // Far right and far left clamp the value to 1 and 0.
    m.MouseDrag(900, 110);
    m.MouseDrag(0, 110);
    // The release reports the final value once more, hence the second 0.0.
    m.MouseUp(0, 110, 1);
    EXPECT_EQ(s.mLog.Take(), (std::vector<double>{0.5, 1.0, 0.0, 0.0}));
    EXPECT_EQ(s.mHost.mCursors.front(), CURSOR_DRAGGING);
    EXPECT_EQ(s.mHost.mCursors.back(), CURSOR_POINTER);
}

TEST(Slider, SetValueClampsAndTellsNobody) {
    const struct {
        double mIn, mStored;
    } cases[] = {{-0.5, 0}, {0, 0}, {0.3, 0.3}, {1, 1}, {7, 1}};
    for (const auto& test : cases) {
        SliderScreen s;
        // SetValue stores the input clamped to 0..1 and calls no listener.
        s.mSlider->SetValue(test.mIn);
        EXPECT_EQ(s.mSlider->mValue, test.mStored) << test.mIn;
        EXPECT_TRUE(s.mLog.Take().empty());
    }
}

TEST(Slider, ThumbDrawnOverATrackOfThreeParts) {
    RecordingImage dest(400, 100);
    RecordingImage track(30, 8);
    RecordingImage thumb(20, 20);
    Graphics g(&dest);
    Slider slider(&track, &thumb, 1, nullptr);
    slider.Resize(0, 0, 45, 20);
    slider.SetValue(0.5);
    slider.Draw(&g);
    // The track is centred at (20 - 8) / 2 = 6 and its 30-pixel image gives three 10-pixel
    // sources; the thumb comes last at (45 - 20) * 0.5 = 12.5, drawn at 12.
    const std::string white = " (255,255,255,255) 0";
    // Caps of 10, then ceil(25 / 10) middles clipped to the 25 pixels between them.
    EXPECT_EQ(dest.mCalls, (std::vector<std::string>{"Blt 0 6 0,0,10,8" + white, "Blt 10 6 10,0,10,8" + white,
                                                     "Blt 20 6 10,0,10,8" + white, "Blt 30 6 10,0,5,8" + white,
                                                     "Blt 35 6 20,0,10,8" + white, "Blt 12 0 0,0,20,20" + white}));
}

TEST(Scrollbar, ValueClampsToTheScrollableRange) {
    const struct {
        double mMax, mPage, mValue;
        double mStored;
        bool mDisabled;
    } cases[] = {
        {10, 10, 5, 0, true},     {100, 10, 95, 90, false}, {100, 10, -3, 0, false},
        {5, 10, 3, 0, true},      {100, 10, 42, 42, false},
    };
    for (const auto& test : cases) {
        // The scrollable range is maximum minus page: 100 and 10 allow 0..90, so 95 becomes 90 and
        // -3 becomes 0; when the page covers the whole maximum, as 10 of 10 or 10 of 5, only 0
        // remains and the bar and both arrow buttons are disabled.
        SCOPED_TRACE(testing::Message() << test.mMax << " " << test.mPage << " " << test.mValue);
        BarScreen s(test.mMax, test.mPage);
        s.mBar->SetValue(test.mValue);
        EXPECT_EQ(s.mBar->mValue, test.mStored);
        EXPECT_EQ(s.mBar->mDisabled, test.mDisabled);
        EXPECT_EQ(s.mBar->mUpButton->mDisabled, test.mDisabled);
        EXPECT_EQ(s.mBar->mDownButton->mDisabled, test.mDisabled);
        // A clamped value is heard twice: from the clamp and from SetValue.
        const bool clamped = test.mStored != test.mValue;
        const std::vector<double> heard(clamped ? 2 : 1, test.mStored);
        EXPECT_EQ(s.mLog.Take(), heard);
    }
}

TEST(Scrollbar, HiddenWhileNothingScrollsWhenAskedTo) {
    BarScreen s(10, 10);
    // With this set, the bar hides whenever the page covers the maximum, and its arrow buttons
    // follow its visibility.
    s.mBar->SetInvisIfNoScroll(true);
    EXPECT_FALSE(s.mBar->mVisible);
    s.mBar->SetMaxValue(50);
    EXPECT_TRUE(s.mBar->mVisible);
    EXPECT_TRUE(s.mBar->mDownButton->mVisible);
    s.mBar->SetPageSize(60);
    EXPECT_FALSE(s.mBar->mVisible);
    EXPECT_FALSE(s.mBar->mUpButton->mVisible);
}

TEST(Scrollbar, ThumbSizeAndPosition) {
    const struct {
        double mMax, mPage, mValue;
        int mSize, mPosition;
        bool mAtBottom;
    } cases[] = {
        {100, 10, 0, 17, 0, false},     // 168 / 10 + 0.5
        {100, 10, 90, 17, 151, true},   // at the end of the track
        {100, 10, 45, 17, 76, false},   // 151 / 2 + 0.5
        {1000, 10, 0, 8, 0, false},     // 2 pixels by share: never below 8
        {100, 10, 89, 17, 149, true},   // within 1 of the end
        {100, 10, 88.9, 17, 149, false},
        {10, 20, 0, 0, 0, true},        // page beyond the maximum
    };
    // Thumb size is the track times page / maximum plus 0.5, truncated, floored at 8; position is
    // the travel of 168 - 17 = 151 times value / 90 plus 0.5, and AtBottom holds within 1 of the
    // end.
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.mMax << " " << test.mPage << " " << test.mValue);
        BarScreen s(test.mMax, test.mPage);
        s.mBar->SetValue(test.mValue);
        EXPECT_EQ(s.mBar->GetTrackSize(), 168);
        EXPECT_EQ(s.mBar->GetThumbSize(), test.mSize);
        EXPECT_EQ(s.mBar->GetThumbPosition(), test.mPosition);
        EXPECT_EQ(s.mBar->AtBottom(), test.mAtBottom);
    }
}

TEST(Scrollbar, HeldArrowStepsAtThePressThenFromThe25thUpdateOn) {
    BarScreen s(1000, 10);
    // y = 195 lies in the bottom arrow (184..200): one step at the press, then one per update from
    // update 25, so five steps take the value from 0 to 5.
    EXPECT_EQ(s.PressAndHold(8, 195, 28), (std::vector<int>{0, 25, 26, 27, 28}));
    EXPECT_EQ(s.mBar->mValue, 5);

    s.mManager.MouseMove(8, 5);
    // The top arrow at y = 5 steps the other way on the same timing.
    EXPECT_EQ(s.PressAndHold(8, 5, 30), (std::vector<int>{0, 25, 26, 27, 28, 29, 30}));
    EXPECT_EQ(s.mBar->mValue, 0) << "seven steps up from 5 stop at 0";
}

TEST(Scrollbar, HeldTrackPagesAtThePressThenEvery5thUpdateUntilTheThumbCoversThePointer) {
    const struct {
        const char* mName;
        double mStart;
        int mY;
        double mEnd;
    } cases[] = {
        {"after the thumb", 0, 16 + 160, 90},
        {"before the thumb", 90, 16 + 5, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mName);
        BarScreen s;
        s.mBar->SetValue(test.mStart);
        s.mLog.Take();
        // Paging moves 10 per step: nine steps cover the 90 of travel, after which the thumb
        // covers the pointer and the remaining updates up to 80 report nothing.
        EXPECT_EQ(s.PressAndHold(8, test.mY, 80), (std::vector<int>{0, 25, 30, 35, 40, 45, 50, 55, 60}));
        EXPECT_EQ(s.mBar->mValue, test.mEnd);
    }
}

TEST(Scrollbar, PagingStopsWhenThePointerLeavesTheTrackPartBeingPaged) {
    BarScreen s;
    s.mManager.MouseMove(8, 176);
    // y = 176 is track pixel 160, beyond the thumb at the top, so the press pages toward the end.
    s.mManager.MouseDown(8, 176, 1);
    EXPECT_EQ(s.mBar->mPagingMode, ScrollbarWidget::PAGING_TOWARD_END);
    s.mManager.MouseDrag(8, 20); // onto the thumb at 17..34 of the track
    s.mManager.UpdateFrame();
    EXPECT_EQ(s.mBar->mPagingMode, ScrollbarWidget::PAGING_NONE);
    s.mLog.Take();
    for (int i = 0; i < 40; ++i)
        s.mManager.UpdateFrame();
    EXPECT_TRUE(s.mLog.Take().empty());
}

TEST(Scrollbar, DraggedThumbFollowsThePointer) {
    BarScreen s;
    s.mManager.MouseMove(8, 20);
    s.mManager.MouseDown(8, 20, 1);
    EXPECT_TRUE(s.mBar->mThumbGrabbed);
    // The grab at y 20 is 4 pixels into the thumb at track 0..17; moving 151 pixels, the whole
    // travel, reaches the maximum value 90, and moving further stays clamped there.
    s.mManager.MouseDrag(8, 20 + 151);
    EXPECT_EQ(s.mBar->mValue, 90);
    s.mManager.MouseDrag(8, 20 + 302);
    EXPECT_EQ(s.mBar->mValue, 90);
    s.mManager.MouseDrag(8, 20 + 50); // 90 * 50 / 151
    EXPECT_DOUBLE_EQ(s.mBar->mValue, 90.0 * 50 / 151);
    s.mManager.MouseUp(8, 70, 1);
    EXPECT_FALSE(s.mBar->mThumbGrabbed);
}

TEST(Scrollbar, TrackPartsMeetUnderTheThumbAndThePagedPartDarkens) {
    BarScreen s;
    s.mBar->SetValue(45); // thumb 17 at 76: parts of 76 + 8 and 168 - 84
    s.mBar->mPagingMode = ScrollbarWidget::PAGING_TOWARD_END;
    RecordingImage dest(16, 200);
    Graphics g(&dest);
    s.mBar->Draw(&g);
    // Each track part reaches the middle of the thumb so the two meet beneath it: the first from y
    // 16, the second from 100 in the darker paging colour, and the thumb is filled last at 16 + 76
    // = 92.
    ASSERT_GE(dest.mCalls.size(), 3u);
    EXPECT_EQ(dest.mCalls[0], "FillRect 0,16,16,84 (232,232,232,255) 0");
    EXPECT_EQ(dest.mCalls[1], "FillRect 0,100,16,84 (48,48,48,255) 0");
    EXPECT_EQ(dest.mCalls[2], "FillRect 0,92,16,17 (212,212,212,255) 0");
}

TEST(Scrollbar, DeletingItsButtonsThroughARecursiveRemovalLeavesNoDanglingPointer) {
    ScrollbarWidget bar(1, nullptr);
    // The bar belongs to no manager; deleting its children recursively must clear its button
    // pointers, and with no buttons the track size is 0.
    bar.RemoveAllWidgets(true, true);
    EXPECT_EQ(bar.mUpButton, nullptr);
    EXPECT_EQ(bar.mDownButton, nullptr);
    EXPECT_EQ(bar.GetTrackSize(), 0);
}

// A thumb that fills the room it moves in must not be divided by its zero travel.
TEST(SliderAndScrollbar, ThumbWithNoRoomToMoveKeepsItsValue) {
    SliderScreen s;
    s.mSlider->Resize(100, 100, 20, 20); // exactly the thumb's width
    s.mManager.MouseMove(105, 110);
    s.mManager.MouseDown(105, 110, 1);
    ASSERT_TRUE(s.mSlider->mDragging);
    s.mManager.MouseDrag(150, 110);
    // With no travel the drag leaves the value at 0.
    EXPECT_EQ(s.mSlider->mValue, 0);
    s.mManager.MouseUp(150, 110, 1);

    BarScreen b;
    b.mBar->ResizeScrollbarWidget(0, 0, 16, 40); // a track of 8, the smallest thumb
    ASSERT_EQ(b.mBar->GetTrackSize() - b.mBar->GetThumbSize(), 0);
    // y = 18 is track pixel 2, inside the thumb that fills the whole 8-pixel track.
    b.mManager.MouseMove(8, 18);
    b.mManager.MouseDown(8, 18, 1);
    ASSERT_TRUE(b.mBar->mThumbGrabbed);
    b.mManager.MouseDrag(8, 30);
    EXPECT_EQ(b.mBar->mValue, 0);
    b.mManager.MouseUp(8, 30, 1);
}

// Slides of screens and panels: positions per update in every direction,
// removal at the end, holding, keeping in front and restarting.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/AppTestSupport.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/controls/WidgetMover.h"

using namespace Quib;

namespace {

// A widget that tells the test when it is deleted.
class Panel : public Widget {
public:
    // deleted may be null, in which case the destructor reports nothing.
    explicit Panel(bool* deleted = nullptr) : mDeleted(deleted) {}
    ~Panel() override
    {
        if (mDeleted)
            *mDeleted = true;
    }
    bool* mDeleted;
};

class WidgetMoverTest : public ::testing::Test {
protected:
    // The panel is a child of the widget manager for the whole test, so the mover can reorder it
    // and the manager can let it go.
    WidgetMoverTest() { mApp.mWidgetManager->AddWidget(&mPanel); }
    ~WidgetMoverTest() override { mApp.mWidgetManager->RemoveWidget(&mPanel); }

    // Runs the given number of mover updates and records the panel's x or y after each one.
    std::vector<int> Track(int updates, bool horizontal)
    {
        std::vector<int> positions;
        for (int i = 0; i < updates; ++i) {
            mMover.Update();
            positions.push_back(horizontal ? mPanel.mX : mPanel.mY);
        }
        return positions;
    }

    AppTest::AppEnvironment mEnv;
    AppTest::TestApp mApp; // 800 x 600
    WidgetMover mMover;
    Panel mPanel;
};

TEST_F(WidgetMoverTest, SlidesReachTheirEndInTwentyEvenSteps)
{
    // Each slide moves linearly over 20 updates, and positions are cut toward zero. For "on from
    // the right" the panel starts at the screen width of 800 and ends at 50, a step of -37.5:
    // after one update 762.5 becomes 762, and after ten 800 - 375 = 425. For "on from the left" it
    // starts at -200: -187.5 becomes -187. Sliding off upwards goes from 40 to -100 in steps of
    // -7: 33, then -30 after ten.
    struct Case {
        const char* name;
        bool on;
        WidgetScroll scroll;
        bool horizontal;
        int first;  // after one update
        int tenth;  // after ten
        int last;   // after twenty
    };
    // The panel is 200 x 100 at (50, 40).
    const Case cases[] = {
        {"on from the right", true, SCROLL_LEFT, true, 762, 425, 50},
        {"on from the left", true, SCROLL_RIGHT, true, -187, -75, 50},
        {"on from above", true, SCROLL_DOWN, false, -93, -30, 40},
        {"on from below", true, SCROLL_UP, false, 572, 320, 40},
        {"on in place", true, SCROLL_NONE, true, 50, 50, 50},
        {"off to the left", false, SCROLL_LEFT, true, 37, -75, -200},
        {"off to the right", false, SCROLL_RIGHT, true, 87, 425, 800},
        {"off downwards", false, SCROLL_DOWN, false, 68, 320, 600},
        {"off upwards", false, SCROLL_UP, false, 33, -30, -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The size and place are reset for each case because the previous slide left the panel at
        // its end position.
        mPanel.Resize(50, 40, 200, 100);
        if (c.on)
            mMover.ScrollOn(&mPanel, c.scroll);
        else
            mMover.ScrollOff(&mPanel, c.scroll, false);
        // Nothing moves before the first update.
        EXPECT_EQ(mPanel.mX, 50);
        std::vector<int> track = Track(20, c.horizontal);
        EXPECT_EQ(track[0], c.first);
        EXPECT_EQ(track[9], c.tenth);
        EXPECT_EQ(track[19], c.last);
        // After the twentieth update the slide's record is gone.
        EXPECT_FALSE(mMover.IsMoving(&mPanel));
    }
}

TEST_F(WidgetMoverTest, ScreenSlidingOnFromTheRightStepsFortyPixels)
{
    // A full-screen panel sliding on from the right goes from 800 to 0, exactly 40 pixels per
    // update.
    mPanel.Resize(0, 0, 800, 600);
    mMover.ScrollOn(&mPanel, SCROLL_LEFT);
    std::vector<int> track = Track(20, true);
    std::vector<int> expected;
    // Covers 760 down to 0, which is 20 values.
    for (int x = 760; x >= 0; x -= 40)
        expected.push_back(x);
    EXPECT_EQ(track, expected);
}

TEST_F(WidgetMoverTest, SlidingOffWithRemovalDeletesTheWidgetAtTheEnd)
{
    bool deleted = false;
    auto* panel = new Panel(&deleted);
    panel->Resize(0, 100, 300, 80);
    mApp.mWidgetManager->AddWidget(panel);
    mMover.ScrollOn(&mPanel, SCROLL_LEFT);
    mMover.ScrollOff(panel, SCROLL_UP, true);
    EXPECT_FALSE(mMover.WillRemove(&mPanel));
    EXPECT_TRUE(mMover.WillRemove(panel));
    // Asking for removal marks the widget at once, before any update, and it stops taking the
    // mouse. The panel sliding on is not marked.
    EXPECT_EQ(panel->mFlagsMod.mRemove, 0x31);
    EXPECT_FALSE(panel->mTakesMouse);

    for (int i = 0; i < 19; ++i)
        mMover.Update();
    // Sliding off upwards from y = 100 to -80 moves -9 per update, so after 19 updates y = 100 -
    // 171 = -71.
    EXPECT_EQ(panel->mY, -71);
    EXPECT_FALSE(deleted);
    mMover.Update();
    // The widget is deleted on the twentieth update, the one that ends the slide, and it also
    // leaves the manager's children.
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(mMover.IsMoving());
    EXPECT_EQ(std::count(mApp.mWidgetManager->mChildren.begin(), mApp.mWidgetManager->mChildren.end(), panel), 0);
}

TEST_F(WidgetMoverTest, OneHeldRecordHoldsEverySlide)
{
    Panel other;
    mApp.mWidgetManager->AddWidget(&other);
    mPanel.Resize(0, 0, 100, 100);
    other.Resize(0, 0, 100, 100);
    mMover.ScrollOn(&mPanel, SCROLL_LEFT);
    mMover.ScrollOn(&other, SCROLL_DOWN);
    // Holding one record holds every slide: during the five updates neither widget moves, and
    // neither slide's progress advances.
    mMover.SetReadyForMove(&other, false);
    Track(5, true);
    EXPECT_EQ(mPanel.mX, 0); // not yet moved: still where it was placed
    EXPECT_EQ(other.mY, 0);

    mMover.SetReadyForMove(&other, true);
    mMover.Update();
    // After the release, one update gives each slide its first step: 800 - 40 = 760 for the panel,
    // and -100 + 5 = -95 for the other coming down.
    EXPECT_EQ(mPanel.mX, 760);
    EXPECT_EQ(other.mY, -95);
    // The other panel is a local, so its record and its place in the manager are cleared before it
    // goes out of scope.
    mMover.Clear();
    mApp.mWidgetManager->RemoveWidget(&other);
}

TEST_F(WidgetMoverTest, HoldFrontKeepsTheWidgetInFrontForAHundredUpdates)
{
    Panel front;
    mApp.mWidgetManager->AddWidget(&front);
    mPanel.Resize(10, 20, 100, 100);
    // SCROLL_HOLD_FRONT does not move the widget. For 100 updates it puts the widget back in front
    // after anything else was brought forward.
    mMover.ScrollOff(&mPanel, SCROLL_HOLD_FRONT, false);
    for (int i = 0; i < 99; ++i) {
        mApp.mWidgetManager->BringToFront(&front);
        mMover.Update();
        ASSERT_EQ(mApp.mWidgetManager->mChildren.back(), &mPanel) << i;
        ASSERT_TRUE(mMover.IsMoving(&mPanel)) << i;
    }
    // The hundredth update ends the hold. After that, bringing another widget forward sticks, and
    // the position has not changed.
    mMover.Update();
    EXPECT_FALSE(mMover.IsMoving(&mPanel));
    mApp.mWidgetManager->BringToFront(&front);
    mMover.Update();
    EXPECT_EQ(mApp.mWidgetManager->mChildren.back(), &front);
    EXPECT_EQ(mPanel.mX, 10);
    EXPECT_EQ(mPanel.mY, 20);
    mApp.mWidgetManager->RemoveWidget(&front);
}

TEST_F(WidgetMoverTest, ASecondSlideRestartsFromWhereTheWidgetIs)
{
    mPanel.Resize(0, 0, 800, 600);
    // Sliding a full-screen panel off to the left goes from 0 to -800 in steps of -40, so after
    // ten updates it is halfway, at -400.
    mMover.ScrollOff(&mPanel, SCROLL_LEFT, true);
    Track(10, true);
    ASSERT_EQ(mPanel.mX, -400);
    MovingWidget* record = mMover.GetWidgetData(&mPanel, false);
    // A second slide reuses the widget's existing record instead of adding one. The same record
    // still reads a frame count of 10, and the pending removal, its flags and the mouse block are
    // all undone.
    mMover.ScrollOn(&mPanel, SCROLL_NONE);
    EXPECT_EQ(mMover.mWidgets.size(), 1u);
    EXPECT_EQ(record->mFrameCount, 10);
    EXPECT_FALSE(mMover.WillRemove(&mPanel));
    EXPECT_EQ(mPanel.mFlagsMod.mRemove, 0);
    EXPECT_TRUE(mPanel.mTakesMouse);
    // In place: it stays at -400 for twenty updates, then the record goes.
    std::vector<int> track = Track(20, true);
    // SCROLL_NONE takes where the widget now is as both start and end, so it holds -400 for the
    // whole slide.
    EXPECT_EQ(track, std::vector<int>(20, -400));
    EXPECT_FALSE(mMover.IsMoving());
}

TEST_F(WidgetMoverTest, ClearDeletesOnlyWidgetsWaitingForRemoval)
{
    bool deleted = false;
    auto* leaving = new Panel(&deleted);
    mApp.mWidgetManager->AddWidget(leaving);
    // Clear deletes the widget that was waiting for removal but leaves mPanel, so only mPanel
    // remains among the manager's children.
    mMover.ScrollOff(leaving, SCROLL_RIGHT, true);
    mMover.ScrollOn(&mPanel, SCROLL_RIGHT);
    mMover.Clear();
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(mMover.IsMoving());
    EXPECT_EQ(mApp.mWidgetManager->mChildren.size(), 1u);
}

} // namespace

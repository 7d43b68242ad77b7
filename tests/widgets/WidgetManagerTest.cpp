/*
 * Checks how WidgetManager routes mouse, key and focus events, keeps its modal layers, clears its
 * pointers when widgets leave, and runs its drawing passes. Each Probe records what it receives as
 * a line starting with its label, with coordinates relative to the probe, such as "a down 10,10
 * b0x1". Take hands over the lines gathered since the previous Take, so each expectation lists an
 * exact event sequence. TwoWidgets places two probes apart so a pointer position picks one, Only
 * keeps the lines with a given prefix, and the manager fields read directly show the state the
 * events leave behind.
 */
#include <gtest/gtest.h>

#include <string>

#include "WidgetsTestSupport.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

using namespace Quib;
using namespace WidgetsTest;

namespace {

// Two side-by-side widgets, a at (100, 100) and b at (300, 100), 50 x 50 each.
struct TwoWidgets : Screen {
    Probe* a = Add("a", 100, 100, 50, 50);
    Probe* b = Add("b", 300, 100, 50, 50);
};

// rfind starting at position 0 can only match at the start, so this keeps the lines beginning with
// prefix; "a down" therefore drops every other event of a.
Log Only(const Log& log, const std::string& prefix) {
    Log kept;
    for (const std::string& line : log)
        if (line.rfind(prefix, 0) == 0)
            kept.push_back(line);
    return kept;
}

} // namespace

TEST(WidgetManager, PressMoveOffAndReleaseKeepsTheCapture) {
    TwoWidgets s;
    WidgetManager& m = s.mManager;
    m.MouseMove(110, 110);
    m.MouseDown(110, 110, 1);
    // The number after b follows the button code: code 1 logs b0, -1 logs b1 and 3 logs b2.
    EXPECT_EQ(s.Take(), (Log{"a enter", "a move 10,10", "a down 10,10 b0x1"}));
    EXPECT_TRUE(s.a->mIsDown);

    m.MouseMove(200, 110);
    m.MouseMove(310, 110);
    EXPECT_EQ(s.Take(), (Log{"a drag 100,10", "a leave", "a drag 210,10"})) << "b is not hovered while a holds the mouse";
    EXPECT_EQ(m.mOverWidget, nullptr);
    m.MouseMove(120, 120);
    EXPECT_EQ(s.Take(), (Log{"a drag 20,20", "a enter"})) << "back over the captured widget";
    m.MouseMove(310, 110);
    s.Take();

    m.MouseUp(310, 110, 1);
    // The release ends the capture and the hover is recomputed at once, so b is entered without
    // another move.
    EXPECT_EQ(s.Take(), (Log{"a up 210,10 b0x1", "b enter", "b move 10,10"}));
    EXPECT_EQ(m.mCapturedWidget, nullptr);
    EXPECT_FALSE(s.a->mIsDown);
    EXPECT_EQ(m.mOverWidget, s.b);
}

TEST(WidgetManager, ASecondButtonGoesToTheCapturedWidget) {
    TwoWidgets s;
    WidgetManager& m = s.mManager;
    m.MouseDown(110, 110, 1);
    m.MouseMove(310, 110);
    m.MouseDown(310, 110, -1);
    // Each held button sets a bit, 1 for code 1 and 2 for code -1, giving 3; code 3 sets 4 in the
    // next test.
    EXPECT_EQ(m.mDownButtons, 3u);
    EXPECT_EQ(m.mLastDownButton, -1);
    EXPECT_TRUE(m.IsLeftButtonDown() && m.IsRightButtonDown());
    m.MouseUp(310, 110, 1);
    EXPECT_EQ(m.mCapturedWidget, s.a) << "the right button still holds it";
    m.MouseUp(310, 110, -1);
    EXPECT_EQ(m.mCapturedWidget, nullptr);
    EXPECT_EQ(Only(s.Take(), "a down"), (Log{"a down 10,10 b0x1", "a down 210,10 b1x1"}));
    EXPECT_EQ(m.mHeldButtons, 0u);
    EXPECT_EQ(m.mDownButtons, 0u);
}

TEST(WidgetManager, MiddleButtonBits) {
    TwoWidgets s;
    s.mManager.MouseDown(110, 110, 3);
    EXPECT_EQ(s.mManager.mDownButtons, 4u);
    EXPECT_EQ(s.mManager.mLastDownButton, 2);
    // DoMouseUps releases the held middle button, delivering its up to the captured widget and
    // ending the capture.
    s.mManager.DoMouseUps();
    EXPECT_EQ(Only(s.Take(), "a up"), (Log{"a up 10,10 b2x1"}));
    EXPECT_EQ(s.mManager.mCapturedWidget, nullptr);
}

TEST(WidgetManager, DisabledWidgetsAreNeitherHoveredNorPressed) {
    TwoWidgets s;
    WidgetManager& m = s.mManager;
    m.MouseMove(110, 110);
    // Disabling the hovered widget sends it a leave at once.
    s.a->SetDisabled(true);
    EXPECT_EQ(s.Take(), (Log{"a enter", "a move 10,10", "a leave"}));

    m.MouseMove(111, 111);
    m.MouseDown(111, 111, 1);
    m.MouseUp(111, 111, 1);
    EXPECT_TRUE(s.Take().empty());
    EXPECT_EQ(m.mCapturedWidget, nullptr);

    Probe* cover = s.Add("cover", 0, 0, 800, 600);
    cover->SetDisabled(true);
    // A widget added under the still pointer is entered straight away, and disabling it sends a
    // leave.
    EXPECT_EQ(s.Take(), (Log{"cover enter", "cover move 111,111", "cover leave"}));
    m.MouseMove(310, 110);
    EXPECT_TRUE(s.Take().empty()) << "a disabled widget in front hides what is behind it";
    s.mManager.RemoveWidget(cover);

    m.MouseMove(112, 112);
    s.a->SetDisabled(false);
    EXPECT_EQ(s.Take(), (Log{"a enter", "a move 12,12"})) << "enabled under a still pointer";
}

TEST(WidgetManager, APressWhereNoWidgetIsHoversNothingUntilReleased) {
    TwoWidgets s;
    WidgetManager& m = s.mManager;
    // A press over empty space captures nothing, yet hovering stays off until the release, which
    // then enters a.
    m.MouseDown(10, 10, 1);
    m.MouseMove(110, 110);
    EXPECT_TRUE(s.Take().empty());
    m.MouseUp(110, 110, 1);
    EXPECT_EQ(s.Take(), (Log{"a enter", "a move 10,10"}));
    EXPECT_EQ(m.mDownButtons, 0u);
}

TEST(WidgetManager, LeavingTheWindowEndsTheHover) {
    TwoWidgets s;
    s.mManager.MouseMove(110, 110);
    s.mManager.MouseExit(-1, 110);
    EXPECT_EQ(s.Take(), (Log{"a enter", "a move 10,10", "a leave"}));
    EXPECT_FALSE(s.mManager.mMouseIn);
    EXPECT_FALSE(s.a->mIsOver);
}

TEST(WidgetManager, FingerCursorFollowsTheHover) {
    TwoWidgets s;
    s.a->mShowFinger = true;
    s.mManager.MouseMove(110, 110);
    s.mManager.MouseMove(310, 110);
    EXPECT_EQ(s.mHost.mCursors, (std::vector<int>{CURSOR_HAND, CURSOR_POINTER}));
}

TEST(WidgetManager, KeysAndWheelGoToTheFocusWidget) {
    TwoWidgets s;
    WidgetManager& m = s.mManager;
    m.MouseMove(310, 110);
    m.SetFocus(s.a);
    s.Take();
    m.MouseWheel(-3);
    m.KeyDown(KeyCode(65));
    m.KeyChar('a');
    m.KeyUp(KeyCode(65));
    m.KeyDown(KeyCode(300));
    EXPECT_EQ(s.Take(), (Log{"a wheel -3", "a keydown 65", "a char a", "a keyup 65", "a keydown 300"}));
    EXPECT_FALSE(m.mKeyDown[65]);

    Probe* tabTarget = s.Add("t", 0, 0, 1, 1);
    m.mDefaultTab = tabTarget;
    m.KeyDown(KEYCODE_CONTROL);
    // With Control held, Tab's character goes to mDefaultTab instead of the focus; the logged
    // codes 17, 9 and 16 are Control, Tab and Shift.
    m.KeyChar('\t');
    m.KeyUp(KEYCODE_TAB);
    m.KeyUp(KEYCODE_CONTROL);
    EXPECT_EQ(s.Take(), (Log{"a keydown 17", "t char \t", "a keyup 17"}))
        << "Control+Tab goes to the default tab widget, and its key release nowhere";
}

TEST(WidgetManager, TabMovesTheFocusAndAPressGivesIt) {
    TwoWidgets s;
    WidgetManager& m = s.mManager;
    s.a->mTabNext = s.b;
    s.b->mTabPrev = s.a;
    m.SetFocus(s.a);
    m.KeyDown(KEYCODE_TAB);
    m.KeyUp(KEYCODE_TAB);
    m.KeyDown(KEYCODE_SHIFT);
    m.KeyDown(KEYCODE_TAB);
    // Tab's key-down still reaches a before the focus moves to mTabNext, so the matching key-up
    // lands on b; with Shift held the next Tab goes back through b's mTabPrev.
    EXPECT_EQ(s.Take(), (Log{"a gotfocus", "a keydown 9", "a lostfocus", "b gotfocus", "b keyup 9", "b keydown 16",
                             "b keydown 9", "b lostfocus", "a gotfocus"}));

    s.b->mWantsFocus = true;
    // With mWantsFocus set, the press gives b the focus before its down event.
    m.MouseDown(310, 110, 1);
    EXPECT_EQ(Only(s.Take(), "b"), (Log{"b enter", "b move 10,10", "b gotfocus", "b down 10,10 b0x1"}));
    EXPECT_FALSE(s.a->mHasFocus);
}

TEST(WidgetManager, LosingTheWindowFocusReleasesHeldKeys) {
    TwoWidgets s;
    WidgetManager& m = s.mManager;
    m.SetFocus(s.a);
    m.KeyDown(KeyCode(65));
    m.KeyDown(KEYCODE_SHIFT);
    m.MouseDown(310, 110, 1);
    s.Take();

    m.LostFocus();
    // Held keys go up to the focus widget, here Shift (16) before 65 though pressed after it; the
    // mouse buttons are cleared and the widget loses focus while staying mFocusWidget.
    EXPECT_EQ(s.Take(), (Log{"a keyup 16", "a keyup 65", "a lostfocus"}));
    EXPECT_FALSE(m.mHasFocus);
    EXPECT_EQ(m.mHeldButtons, 0u);
    EXPECT_EQ(m.mFocusWidget, s.a);
    m.LostFocus();
    EXPECT_TRUE(s.Take().empty());

    m.SetFocus(s.b);
    // While the window lacks focus, SetFocus only takes focus from the old widget; GotFocus then
    // hands it to b, and a second GotFocus does nothing.
    EXPECT_EQ(s.Take(), (Log{"a lostfocus"})) << "no GotFocus while the window lacks the focus";
    m.GotFocus();
    m.GotFocus();
    EXPECT_EQ(s.Take(), (Log{"b gotfocus"}));
}

TEST(WidgetManager, StackedModalLayers) {
    Screen s;
    WidgetManager& m = s.mManager;
    Probe* base = s.Add("base", 0, 0, 800, 600, nullptr, true);
    base->mWantsFocus = true;
    Probe* one = s.Add("one", 100, 100, 200, 200);
    Probe* two = s.Add("two", 150, 150, 100, 100);
    m.SetFocus(base);
    m.MouseMove(10, 10);
    s.Take();

    m.AddBaseModal(one);
    // A new modal layer takes hover and focus from base, and everything below the layer stops
    // getting mouse events.
    EXPECT_EQ(s.Take(), (Log{"base leave", "base lostfocus"}));
    m.MouseMove(20, 20);
    m.MouseDown(20, 20, 1);
    m.MouseUp(20, 20, 1);
    EXPECT_TRUE(s.Take().empty()) << "below the modal widget nothing takes the mouse";
    EXPECT_EQ(m.mFocusWidget, nullptr);
    m.MouseMove(110, 110);
    m.SetFocus(one);
    EXPECT_EQ(s.Take(), (Log{"one enter", "one move 10,10", "one gotfocus"}));

    base->mLogDraws = true;
    MemoryImage screen;
    screen.Create(800, 600);
    m.mScreenImage = &screen;
    base->MarkDirty();
    m.UpdateFrame();
    m.DrawScreen();
    EXPECT_EQ(s.Take(), (Log{"base update", "base draw"})) << "still updated and drawn";

    m.AddBaseModal(two);
    EXPECT_EQ(s.Take(), (Log{"one leave", "one lostfocus"}));
    EXPECT_EQ(m.GetAnyWidgetAt(160, 160, nullptr, nullptr), two);
    // (110, 110) lies in one, but one is now below the modal two, so nothing is found there.
    EXPECT_EQ(m.GetAnyWidgetAt(110, 110, nullptr, nullptr), nullptr);

    m.RemoveWidget(two);
    // The widget leaves the tree first, then its layer; popping it restores one as the modal
    // widget and as the focus, reported before the hover events of the next move.
    m.RemoveBaseModal(two);
    EXPECT_EQ(m.mBaseModalWidget, one);
    EXPECT_EQ(m.mFocusWidget, one);
    m.MouseMove(111, 111);
    EXPECT_EQ(s.Take(), (Log{"one gotfocus", "one enter", "one move 11,11"}));

    m.RemoveWidget(one);
    // Removing the last layer empties mPreModalStack and returns the focus to base, which held it
    // before the first layer.
    m.RemoveBaseModal(one);
    EXPECT_EQ(m.mBaseModalWidget, nullptr);
    EXPECT_TRUE(m.mPreModalStack.empty());
    m.MouseMove(112, 112);
    EXPECT_EQ(s.Take(), (Log{"one leave", "one lostfocus", "base gotfocus", "base enter", "base move 112,112"}));
    // screen is destroyed before s, so the manager must not keep pointing at it.
    m.mScreenImage = nullptr;
}

TEST(WidgetManager, ModalLayersRemovedOutOfOrderUnwindTogether) {
    Screen s;
    WidgetManager& m = s.mManager;
    Probe* base = s.Add("base", 0, 0, 800, 600);
    Probe* one = s.Add("one", 100, 100, 200, 200);
    Probe* two = s.Add("two", 150, 150, 100, 100);
    m.SetFocus(base);
    m.AddBaseModal(one);
    m.AddBaseModal(two);

    // one is not the newest layer, so this call changes nothing.
    m.RemoveBaseModal(one);
    EXPECT_EQ(m.mBaseModalWidget, two) << "only the most recent layer can be removed";
    m.RemoveWidget(one);
    m.RemoveWidget(two);
    s.Take();
    // Removing two unwinds both layers at once, restoring the focus base had before one was added.
    m.RemoveBaseModal(two);
    EXPECT_EQ(m.mBaseModalWidget, nullptr);
    EXPECT_TRUE(m.mPreModalStack.empty());
    EXPECT_EQ(s.Take(), (Log{"base gotfocus"}));
}

TEST(WidgetManager, RemovingAWidgetEndsEveryRoleInItsSubtree) {
    Screen s;
    WidgetManager& m = s.mManager;
    Probe* dialog = s.Add("dialog", 100, 100, 200, 200);
    Probe* button = s.Add("button", 10, 10, 50, 50, dialog);
    m.SetFocus(button);
    m.AddBaseModal(dialog);
    m.MouseDown(120, 120, 1);
    EXPECT_EQ(m.mCapturedWidget, button);
    s.Take();

    m.RemoveWidget(dialog);
    // Removing the dialog ends every role its button held: hover, capture with an up event, and
    // focus; the modal widget is cleared as well.
    EXPECT_EQ(s.Take(), (Log{"button leave", "button up 10,10 b0x1", "button lostfocus"}));
    for (Widget* role : {m.mOverWidget, m.mCapturedWidget, m.mFocusWidget, m.mBaseModalWidget})
        EXPECT_EQ(role, nullptr);
    EXPECT_EQ(button->mManager, nullptr);
    EXPECT_EQ(button->mParent, dialog) << "it stays in its detached parent";
    // The layer's entry stays on mPreModalStack until RemoveBaseModal pops it.
    m.RemoveBaseModal(dialog);
    EXPECT_TRUE(m.mPreModalStack.empty());
}

TEST(WidgetManager, OverlaysAreDrawnByPriority) {
    Screen s;
    WidgetManager& m = s.mManager;
    MemoryImage screen;
    screen.Create(80, 60);
    m.mScreenImage = &screen;
    Probe* low = s.Add("low", 0, 0, 10, 10);
    Probe* alsoLow = s.Add("lowtoo", 0, 0, 10, 10);
    Probe* high = s.Add("high", 0, 0, 10, 10);
    high->mOverlayPriority = 2;
    for (Probe* p : {low, alsoLow, high})
        p->mLogDraws = true;
    low->mOnDraw = [low](Graphics*) {
        low->DeferOverlay(5);
        low->DeferOverlay(1);
    };
    alsoLow->mOnDraw = [alsoLow](Graphics*) { alsoLow->DeferOverlay(1); };

    EXPECT_TRUE(m.DrawScreen());
    // Deferred overlays below the next widget's overlay priority, here 2, run before that widget
    // draws, by priority and then in request order; the priority-5 overlay waits until after the
    // last widget.
    EXPECT_EQ(s.Take(), (Log{"low draw", "lowtoo draw", "low overlay 1", "lowtoo overlay 1", "high draw",
                             "low overlay 5"}));
    EXPECT_TRUE(m.mDeferredOverlays.empty());
    EXPECT_EQ(m.mMinDeferredPriority, WidgetManager::kNoOverlayPriority);

    low->DeferOverlay(0);
    EXPECT_FALSE(m.DrawScreen());
    EXPECT_TRUE(s.Take().empty()) << "no dirty widget: nothing drawn, no earlier request flushed";
    m.mScreenImage = nullptr;
}

TEST(WidgetManager, DrawScreenRedrawsDirtyTopLevelWidgets) {
    Screen s;
    WidgetManager& m = s.mManager;
    MemoryImage screen;
    screen.Create(80, 60);
    Probe* a = s.Add("a", 0, 0, 10, 10);
    Probe* kid = s.Add("kid", 1, 1, 5, 5, a);
    Probe* b = s.Add("b", 40, 40, 10, 10);
    Probe* hidden = s.Add("hidden", 20, 20, 10, 10);
    hidden->SetVisible(false);
    for (Probe* p : {a, kid, b, hidden})
        p->mLogDraws = true;
    EXPECT_FALSE(m.DrawScreen()) << "nothing to draw into yet";

    m.mScreenImage = &screen;
    // In 3D mode the graphics handed to widgets has fast stretch off and linear blending on, as
    // kid's callback captures.
    s.mHost.mIs3D = true;
    bool fastStretch = true;
    bool linearBlend = false;
    kid->mOnDraw = [&](Graphics* g) {
        fastStretch = g->mFastStretch;
        linearBlend = g->mLinearBlend;
    };
    EXPECT_TRUE(m.DrawScreen());
    EXPECT_EQ(s.Take(), (Log{"a draw", "kid draw", "b draw"}));
    EXPECT_FALSE(fastStretch);
    EXPECT_TRUE(linearBlend);
    EXPECT_EQ(s.mHost.mLocks, 1);
    EXPECT_EQ(s.mHost.mUnlocks, 1);
    EXPECT_FALSE(a->mDirty || kid->mDirty || b->mDirty);

    kid->MarkDirty();
    EXPECT_TRUE(m.UpdateFrame());
    EXPECT_TRUE(m.DrawScreen());
    EXPECT_EQ(s.Take(), (Log{"a draw", "kid draw"})) << "a dirty widget is redrawn with its top-level ancestor";
    EXPECT_FALSE(m.UpdateFrame());
    // The lock is attempted even with nothing dirty, taking locks from 2 to 3.
    s.mHost.mLockResult = false;
    EXPECT_FALSE(m.DrawScreen());
    EXPECT_EQ(s.mHost.mLocks, 3);
    EXPECT_EQ(s.mHost.mUnlocks, 2) << "no unlock after a lock that failed";

    Graphics whole(&screen);
    m.DrawWidgetsTo(&whole);
    EXPECT_EQ(s.Take(), (Log{"a draw", "kid draw", "b draw"})) << "everything visible, dirty or not";
    m.mScreenImage = nullptr;
}

TEST(WidgetManager, DeletingAWidgetStillInTheTreeLeavesNoPointerBehind) {
    Screen s;
    WidgetManager& m = s.mManager;
    auto* dialog = new Probe(&s.mLog, "dialog", 100, 100, 200, 200);
    m.AddWidget(dialog);
    Probe* button = s.Add("button", 10, 10, 50, 50, dialog);
    m.AddBaseModal(dialog);
    m.SetFocus(button);
    m.MouseDown(120, 120, 1);

    // In debug builds EXPECT_DEBUG_DEATH runs the deletion in a child process that must abort with
    // this message; in release builds it runs here, and the manager must then clear every pointer
    // to the dialog and its child.
    EXPECT_DEBUG_DEATH(delete dialog, "removed from the manager");
#ifdef NDEBUG
    for (Widget* role : {m.mOverWidget, m.mCapturedWidget, m.mFocusWidget, m.mBaseModalWidget})
        EXPECT_EQ(role, nullptr);
    EXPECT_EQ(m.mPreModalStack.front().mBaseModalWidget, nullptr);
    EXPECT_TRUE(m.mChildren.empty());
    EXPECT_EQ(button->mManager, nullptr);
    EXPECT_EQ(button->mParent, nullptr);
    // UpdateFrame must run without reaching the freed dialog.
    m.UpdateFrame();
#else
    // Here the breach stopped the program in a child process; clean up by the rules.
    m.RemoveWidget(dialog);
    delete dialog;
#endif
}

/*
 * Exercises the widget tree: child order by z-order, an update walk that survives list changes
 * made inside an update, hit testing, edge-only rectangle contact, dirty marking, layout flags,
 * click counts, digit-strip numbers, the color table and unlinking on deletion. Most tests build a
 * Screen, add Probe widgets, drive the manager or one widget, and compare names read from child
 * lists or from the shared log with expected strings. Table-driven tests rebuild the Screen for
 * each case under SCOPED_TRACE, so no case inherits the previous case's tree and a failure names
 * its case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "GraphicsTestSupport.h"
#include "WidgetsTestSupport.h"
#include "framework/graphics/Graphics.h"

using namespace Quib;
using namespace WidgetsTest;

namespace {

// Joins the names of the direct children in list order, separated by spaces; the static_cast
// assumes every child is a Probe.
std::string Order(WidgetContainer& container) {
    std::string names;
    for (Widget* child : container.mChildren)
        names += (names.empty() ? "" : " ") + static_cast<Probe*>(child)->mName;
    return names;
}

// Same as Order but keeps only children whose mDirty is set; nested children are not visited.
std::string DirtyNames(WidgetContainer& container) {
    std::string names;
    for (Widget* child : container.mChildren)
        if (child->mDirty)
            names += (names.empty() ? "" : " ") + static_cast<Probe*>(child)->mName;
    return names;
}

// Clears the flag on the container and, recursively, on every descendant, so a test measures only
// the marking it triggers afterwards.
void ClearDirty(WidgetContainer& container) {
    container.mDirty = false;
    for (Widget* child : container.mChildren)
        ClearDirty(*child);
}

} // namespace

TEST(WidgetTree, ChildrenStaySortedByZOrder) {
    Screen s;
    WidgetManager& m = s.mManager;
    Probe* a = s.Add("a", 0, 0, 10, 10);
    Probe* b = s.Add("b", 0, 0, 10, 10);
    // Equal z-orders keep insertion order.
    s.Add("c", 0, 0, 10, 10);
    EXPECT_EQ(Order(m), "a b c");

    Probe* d = s.Make<Probe>(&s.mLog, "d", 0, 0, 10, 10);
    d->mZOrder = 1;
    // d has z-order 1, so the later e (z-order 0) is still placed before it: "a b c e d".
    m.AddWidget(d);
    Probe* e = s.Add("e", 0, 0, 10, 10);
    EXPECT_EQ(Order(m), "a b c e d");
    m.AddWidget(e);
    EXPECT_EQ(Order(m), "a b c e d") << "a second add changes nothing";

    // Expected: d takes a's z-order 0 and moves directly after a, so "in front" means later in the
    // list.
    m.PutInfront(d, a);
    EXPECT_EQ(d->mZOrder, 0);
    EXPECT_EQ(Order(m), "a d b c e");

    Probe outsider(&s.mLog, "x", 0, 0, 0, 0);
    // The outsider is never added, so b moves to the end of its z-order 0 group, which still sits
    // before nothing else.
    m.PutInfront(b, &outsider);
    EXPECT_EQ(Order(m), "a d c e b") << "a reference that is no child sends it to the front of its group";

    // The z-order is changed without re-sorting; BringToFront is expected to move e to the end of
    // the -1 group, which sorts before every z-order 0 child.
    e->mZOrder = -1;
    m.BringToFront(e);
    EXPECT_EQ(Order(m), "e a d c b") << "brought to the front of its own, lower group";
    m.BringToFront(a);
    EXPECT_EQ(Order(m), "e d c b a");
}

TEST(WidgetTree, UpdateWalkSurvivesChangesToTheList) {
    struct Case {
        const char* mName;
        // Runs from b's update hook; receives the three probes it may remove or move.
        std::function<void(Screen&, Probe* a, Probe* b, Probe* c)> mDuringB;
        const char* mUpdated;
        const char* mOrderAfter;
    };
    const Case cases[] = {
        {"removes itself", [](Screen& s, Probe*, Probe* b, Probe*) { s.mManager.RemoveWidget(b); }, "a b c d",
         "a c d"},
        {"removes the next one", [](Screen& s, Probe*, Probe*, Probe* c) { s.mManager.RemoveWidget(c); }, "a b d",
         "a b d"},
        {"removes the one before", [](Screen& s, Probe* a, Probe*, Probe*) { s.mManager.RemoveWidget(a); },
         "a b c d", "b c d"},
        {"removes itself and the next",
         [](Screen& s, Probe*, Probe* b, Probe* c) {
             s.mManager.RemoveWidget(b);
             s.mManager.RemoveWidget(c);
         },
         "a b d", "a d"},
        {"goes to the front, reached again but updated once",
         [](Screen& s, Probe*, Probe* b, Probe*) { s.mManager.BringToFront(b); }, "a b c d", "a c d b"},
        {"adds a widget", [](Screen& s, Probe*, Probe*, Probe*) { s.Add("e", 0, 0, 1, 1, nullptr, true); },
         "a b c d e", "a b c d e"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mName);
        Screen s;
        Probe* a = s.Add("a", 0, 0, 1, 1, nullptr, true);
        Probe* b = s.Add("b", 0, 0, 1, 1, nullptr, true);
        Probe* c = s.Add("c", 0, 0, 1, 1, nullptr, true);
        s.Add("d", 0, 0, 1, 1, nullptr, true);
        bool once = true;
        // Captures the loop's locals by reference; they outlive UpdateFrame. The once flag keeps a
        // second call, as in the "goes to the front" case, from repeating the change.
        b->mOnUpdate = [&] {
            if (once)
                test.mDuringB(s, a, b, c);
            once = false;
        };
        s.mManager.UpdateFrame();
        std::string updated;
        // Update lines read "<name> update"; the text before the first space is the name.
        for (const std::string& line : s.Take())
            updated += (updated.empty() ? "" : " ") + line.substr(0, line.find(' '));
        EXPECT_EQ(updated, test.mUpdated);
        EXPECT_EQ(Order(s.mManager), test.mOrderAfter);
        // After the walk the manager's iteration cursor is expected to rest at the end of the list
        // whatever the hook changed.
        EXPECT_EQ(s.mManager.mIterPos, s.mManager.mChildren.end());
    }
}

TEST(WidgetTree, UpdatesReachNestedWidgetsOncePerFrameAndOnlyInAManager) {
    Screen s;
    Probe* parent = s.Add("p", 0, 0, 100, 100, nullptr, true);
    s.Add("k", 0, 0, 10, 10, parent, true);
    s.mManager.UpdateFrame();
    s.mManager.UpdateFrame();
    // Each frame updates the parent before its child.
    EXPECT_EQ(s.Take(), (Log{"p update", "k update", "p update", "k update"}));
    EXPECT_EQ(parent->mUpdateCount, 2);

    // k stays a child of p, but once p leaves the manager neither is updated.
    s.mManager.RemoveWidget(parent);
    s.mManager.UpdateFrame();
    EXPECT_TRUE(s.Take().empty());
}

TEST(WidgetTree, HitTest) {
    struct Case {
        const char* mName;
        std::function<void(Probe* back, Probe* kid, Probe* front)> mSetup;
        int mX, mY;
        const char* mFound; // "" for none
        int mLocalX, mLocalY;
    };
    const Case cases[] = {
        {"child before its parent", nullptr, 15, 15, "kid", 5, 5},
        {"parent around the child", nullptr, 5, 5, "back", 5, 5},
        {"front widget first", nullptr, 60, 60, "front", 10, 10},
        {"right and bottom edges are outside", nullptr, 100, 99, "", 0, 0},
        {"left and top edges are inside", nullptr, 50, 50, "front", 0, 0},
        {"children of a widget that takes no mouse", [](Probe* b, Probe*, Probe*) { b->mTakesMouse = false; }, 15,
         15, "kid", 5, 5},
        {"but not the widget itself", [](Probe* b, Probe*, Probe*) { b->mTakesMouse = false; }, 5, 5, "", 0, 0},
        {"no child of an invisible widget", [](Probe* b, Probe*, Probe*) { b->SetVisible(false); }, 15, 15, "", 0,
         0},
        {"a see-through point falls through",
         [](Probe*, Probe*, Probe* f) { f->mVisibleAt = [](int x, int) { return x >= 25; }; }, 60, 60, "back", 60,
         60},
        {"beside the see-through part",
         [](Probe*, Probe*, Probe* f) { f->mVisibleAt = [](int x, int) { return x >= 25; }; }, 80, 60, "front", 30,
         10},
        {"hit insets shrink the target", [](Probe*, Probe*, Probe* f) { f->mHitInsets = Insets(0, 0, 10, 0); }, 95,
         60, "back", 95, 60},
        {"disabled widgets are found", [](Probe*, Probe*, Probe* f) { f->mDisabled = true; }, 60, 60, "front", 10,
         10},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mName);
        Screen s;
        // back spans 0..99 on both axes, kid is its child at 10..29, and front, added later,
        // covers 50..99 and is checked first.
        Probe* back = s.Add("back", 0, 0, 100, 100);
        Probe* kid = s.Add("kid", 10, 10, 20, 20, back);
        Probe* front = s.Add("front", 50, 50, 50, 50);
        // Cases with no setup hit-test the plain layout above.
        if (test.mSetup)
            test.mSetup(back, kid, front);
        int localX = 0;
        int localY = 0;
        // Local coordinates are relative to the found widget; they are compared only when
        // something is found.
        auto* found = static_cast<Probe*>(s.mManager.GetAnyWidgetAt(test.mX, test.mY, &localX, &localY));
        EXPECT_EQ(found ? found->mName : "", test.mFound);
        if (found) {
            EXPECT_EQ(localX, test.mLocalX);
            EXPECT_EQ(localY, test.mLocalY);
        }
    }
}

// a spans x and y 0..9; {10,0,10,10} starts at x 10 and only touches its right edge, while
// {9,9,10,10} shares the single pixel (9,9). Each case is checked both ways, so the test also
// expects Intersects to be symmetric.
TEST(WidgetTree, RectanglesSharingOnlyAnEdgeDoNotIntersect) {
    struct Case {
        TRect<int> mOther;
        bool mIntersects;
    };
    const Case cases[] = {
        {{10, 0, 10, 10}, false}, {{0, 10, 10, 10}, false}, {{-10, 0, 10, 10}, false},
        {{9, 9, 10, 10}, true},   {{2, 2, 1, 1}, true},     {{-5, -5, 30, 30}, true},
    };
    Log log;
    Probe a(&log, "a", 0, 0, 10, 10);
    for (const Case& test : cases) {
        Probe b(&log, "b", test.mOther.mX, test.mOther.mY, test.mOther.mWidth, test.mOther.mHeight);
        EXPECT_EQ(a.Intersects(&b), test.mIntersects) << test.mOther.mX << "," << test.mOther.mY;
        EXPECT_EQ(b.Intersects(&a), test.mIntersects);
    }
}

TEST(WidgetTree, DirtyMarkingRepaintsWhatOverlaps) {
    struct Case {
        const char* mName;
        std::function<void(Probe* cover, Probe* target)> mSetup;
        bool mFull;
        const char* mDirty;
    };
    const Case cases[] = {
        {"an opaque cover behind ends the walk", nullptr, true, "cover target front"},
        {"a partly transparent cover does not", [](Probe* c, Probe*) { c->mPartlyTransparent = true; }, true,
         "far cover target front"},
        {"a cover with alpha does not", [](Probe* c, Probe*) { c->mHasAlpha = true; }, true,
         "far cover target front"},
        {"an invisible cover is skipped", [](Probe* c, Probe*) { c->mVisible = false; }, true, "far target front"},
        {"plain marking only reaches forward", nullptr, false, "target front"},
        {"plain marking of a see-through widget is full", [](Probe*, Probe* t) { t->mHasAlpha = true; }, false,
         "cover target front"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mName);
        Screen s;
        // far is behind everything, cover is behind target, front overlaps target's corner at
        // 25..29, and away touches nothing, so it is never expected dirty.
        s.Add("far", 0, 0, 300, 300);
        Probe* cover = s.Add("cover", 0, 0, 200, 200);
        Probe* target = s.Add("target", 10, 10, 20, 20);
        s.Add("front", 25, 25, 20, 20);
        s.Add("away", 500, 500, 10, 10);
        if (test.mSetup)
            test.mSetup(cover, target);
        // Clears whatever state adding the widgets left, so only the marking below is compared.
        ClearDirty(s.mManager);
        // Full marking is expected to walk back past target until an opaque, visible widget that
        // overlaps it; with an opaque cover, far stays clean.
        if (test.mFull)
            target->MarkDirtyFull();
        else
            target->MarkDirty();
        EXPECT_EQ(DirtyNames(s.mManager), test.mDirty);
        EXPECT_TRUE(s.mManager.mDirty);
    }
}

TEST(WidgetTree, NestedWidgetsMarkTheirTopLevelAncestor) {
    Screen s;
    Probe* top = s.Add("top", 0, 0, 100, 100);
    Probe* mid = s.Add("mid", 10, 10, 50, 50, top);
    Probe* leaf = s.Add("leaf", 5, 5, 10, 10, mid);
    ClearDirty(s.mManager);
    leaf->MarkDirty();
    EXPECT_TRUE(top->mDirty);
    EXPECT_TRUE(s.mManager.mDirty);

    ClearDirty(s.mManager);
    // Removing a nested widget is expected to dirty the top-level ancestor and to clear both of
    // leaf's links.
    mid->RemoveWidget(leaf);
    EXPECT_TRUE(top->mDirty) << "the area a removed widget covered is repainted";
    EXPECT_EQ(leaf->mManager, nullptr);
    EXPECT_EQ(leaf->mParent, nullptr);
}

// Worked example, "centring truncates toward zero": height 31, then y = 50 + (20 - 31) / 2 = 50 +
// (-5) = 45, where flooring would give 44.
TEST(WidgetTree, LayoutPlacesByTheFlagsInBitOrder) {
    struct Case {
        const char* mName;
        int32_t mFlags;
        bool mParentAsReference;
        int mX, mY, mWidth, mHeight;
        TRect<int> mExpected;
    };
    // The reference is at (100, 50), 80 x 20; the parent 300 x 200 at (40, 30); the widget starts at (1, 2), 30 x 10.
    const Case cases[] = {
        {"under the reference", LAYOUT_SAME_LEFT | LAYOUT_BELOW, false, 0, 5, 0, 0, {100, 75, 30, 10}},
        {"under the parent", LAYOUT_SAME_LEFT | LAYOUT_BELOW, true, 0, 5, 0, 0, {0, 205, 30, 10}},
        {"left of and above", LAYOUT_LEFT_OF | LAYOUT_ABOVE, false, -2, -3, 0, 0, {68, 37, 30, 10}},
        {"width set before centring", LAYOUT_SET_WIDTH | LAYOUT_CENTER_HORIZONTAL | LAYOUT_SAME_TOP, false, 0, 0, 41,
         0, {119, 50, 41, 10}},
        {"same size plus the arguments", LAYOUT_SAME_WIDTH | LAYOUT_SAME_HEIGHT, false, 0, 0, 4, -5,
         {1, 2, 84, 15}},
        {"grown to the reference's right and bottom", LAYOUT_GROW_TO_RIGHT | LAYOUT_GROW_TO_BOTTOM, false, 0, 0, 1,
         2, {1, 2, 180, 70}},
        {"aligned right and bottom, then centred", LAYOUT_SAME_RIGHT | LAYOUT_SAME_BOTTOM | LAYOUT_CENTER_VERTICAL,
         false, 0, 0, 0, 0, {150, 55, 30, 10}},
        {"centring truncates toward zero", LAYOUT_SET_HEIGHT | LAYOUT_CENTER_VERTICAL, false, 0, 0, 0, 31,
         {1, 45, 30, 31}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mName);
        Screen s;
        Probe* parent = s.Add("parent", 40, 30, 300, 200);
        Probe* reference = s.Add("reference", 100, 50, 80, 20, parent);
        Probe* widget = s.Add("widget", 1, 2, 30, 10, parent);
        widget->Layout(test.mFlags, test.mParentAsReference ? static_cast<WidgetContainer*>(parent) : reference,
                       test.mX, test.mY, test.mWidth, test.mHeight);
        EXPECT_EQ(widget->GetRect(), test.mExpected);
    }
}

TEST(WidgetTree, ClickCountsNameTheButton) {
    struct Case {
        int mCount;
        const char* mButton;
    };
    // Positive counts are clicks of button 0, negative counts clicks of button 1, and 3 a single
    // click of button 2.
    const Case cases[] = {{1, "b0x1"}, {2, "b0x2"}, {-1, "b1x1"}, {-2, "b1x2"}, {3, "b2x1"}};
    for (const Case& test : cases) {
        Log log;
        Probe probe(&log, "p", 0, 0, 10, 10);
        // These three-argument calls reach the base overloads that Probe re-exposes; the
        // four-argument overrides log the mapped button and clicks.
        probe.MouseDown(4, 5, test.mCount);
        probe.MouseUp(4, 5, test.mCount);
        std::string button = test.mButton;
        EXPECT_EQ(log, (Log{"p down 4,5 " + button, "p up 4,5 " + button})) << test.mCount;
    }
}

TEST(WidgetTree, NumbersFromADigitStrip) {
    struct Case {
        int mNumber;
        int mDigits;
        std::vector<std::string> mBlits;
    };
    // The 100-pixel strip holds ten 10-pixel digits, so digit d is read from x = 10 * d; with
    // spacing 2 each next digit is drawn 12 pixels further right (5, 17, 29). A negative number
    // draws nothing.
    const Case cases[] = {
        {0, 1, {"Blt 5 5 0,0,10,12 (255,255,255,255) 0"}},
        {9, 1, {"Blt 5 5 90,0,10,12 (255,255,255,255) 0"}},
        {10, 2, {"Blt 5 5 10,0,10,12 (255,255,255,255) 0", "Blt 17 5 0,0,10,12 (255,255,255,255) 0"}},
        {305, 3,
         {"Blt 5 5 30,0,10,12 (255,255,255,255) 0", "Blt 17 5 0,0,10,12 (255,255,255,255) 0",
          "Blt 29 5 50,0,10,12 (255,255,255,255) 0"}},
        {-4, 1, {}},
    };
    Log log;
    Probe widget(&log, "w", 0, 0, 100, 100);
    EXPECT_EQ(widget.GetNumDigits(2147483647), 10);
    for (const Case& test : cases) {
        GraphicsTest::RecordingImage dest(200, 100);
        GraphicsTest::RecordingImage strip(100, 12);
        Graphics g(&dest);
        EXPECT_EQ(widget.GetNumDigits(test.mNumber), test.mDigits) << test.mNumber;
        widget.WriteNumberFromStrip(&g, test.mNumber, 5, 5, &strip, 2);
        EXPECT_EQ(dest.mCalls, test.mBlits) << test.mNumber;
    }
}

TEST(WidgetTree, ColorTable) {
    Log log;
    Probe widget(&log, "w", 0, 0, 10, 10);
    const int rows[2][3] = {{1, 2, 3}, {4, 5, 6}};
    // Each row of three values becomes one color, so index 1 is (4, 5, 6).
    widget.SetColors(rows, 2);
    EXPECT_EQ(widget.GetColor(1), Color(4, 5, 6));
    // Writing past the end grows the table to index + 1 and fills the gap, indices 2 and 3, with
    // Color::Black.
    widget.SetColor(4, Color(7, 8, 9, 10));
    EXPECT_EQ(widget.mColors.size(), 5u);
    EXPECT_EQ(widget.GetColor(3), Color::Black) << "grown with opaque black";
    // A negative index leaves the table unchanged.
    widget.SetColor(-1, Color::White);
    EXPECT_EQ(widget.mColors.size(), 5u);
    EXPECT_EQ(widget.GetColor(9), Color::Black);
    EXPECT_EQ(widget.GetColor(-1, Color(1, 1, 1)), Color(1, 1, 1));
    EXPECT_EQ(widget.GetColor(4, Color(1, 1, 1)), Color(7, 8, 9, 10));
}

TEST(WidgetTree, DeletionOutsideTheManagerUnlinksQuietly) {
    Log log;
    auto parent = std::make_unique<Probe>(&log, "p", 0, 0, 100, 100);
    auto first = std::make_unique<Probe>(&log, "a", 0, 0, 10, 10);
    auto second = std::make_unique<Probe>(&log, "b", 0, 0, 10, 10);
    // parent belongs to no manager, so deleting a child must unlink it from parent directly.
    parent->AddWidget(first.get());
    parent->AddWidget(second.get());
    first.reset();
    EXPECT_EQ(Order(*parent), "b") << "a detached parent's child may be deleted in place";
    parent.reset();
    EXPECT_EQ(second->mParent, nullptr);

    // A manager with no host; destroying it first must leave second unlinked.
    auto manager = std::make_unique<WidgetManager>(nullptr);
    manager->AddWidget(second.get());
    manager.reset();
    EXPECT_EQ(second->mManager, nullptr) << "a manager that goes first leaves its widgets detached";
    EXPECT_EQ(second->mParent, nullptr);
    // No hook such as leave or lost focus fires during any of these deletions.
    EXPECT_TRUE(log.empty());
}

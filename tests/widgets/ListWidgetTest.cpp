/*
 * Exercises ListWidget columns chained as a head list and the child in its mChildList, with a
 * ScrollbarWidget tied to the head, all placed by ListScreen on a WidgetsTest Screen. Rows enter
 * through the head with AddLine and are mirrored into the child with SetLine. Each test then
 * drives AddLine, Sort, RemoveLine, Draw or the manager's mouse and wheel events. It compares the
 * columns' lines, colours and positions, the bar's fields and the listener log. ListLog turns each
 * callback into a text line, and Take hands those lines over and empties the log, so each check
 * sees only the events since the previous Take.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GraphicsTestSupport.h"
#include "WidgetsTestSupport.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/ListListener.h"
#include "framework/widgets/ListWidget.h"
#include "framework/widgets/ScrollbarWidget.h"

using namespace Quib;
using namespace WidgetsTest;
using GraphicsTest::RecordingImage;

namespace {

using Lines = std::vector<std::string>;

class ListLog : public ListListener {
public:
    Log mLog;
    void ListClicked(int32_t id, int32_t line, int32_t clicks) override {
        mLog.push_back("clicked " + std::to_string(id) + " " + std::to_string(line) + " " + std::to_string(clicks));
    }
    void ListClosed(int32_t id) override { mLog.push_back("closed " + std::to_string(id)); }
    // A line of -1 on either side means no line is hilited, as in "hilite 1 -1 2" below.
    void ListHiliteChanged(int32_t id, int32_t oldLine, int32_t newLine) override {
        mLog.push_back("hilite " + std::to_string(id) + " " + std::to_string(oldLine) + " " + std::to_string(newLine));
    }
    // Swapping with an empty vector returns what was recorded and leaves mLog empty in one step.
    Log Take() {
        Log taken;
        taken.swap(mLog);
        return taken;
    }
};

// Two chained columns, names (id 1, 100 x 108 at the origin) and scores
// (id 2, beside it), and a scroll bar driving them; an 18-pixel font.
struct ListScreen : Screen {
    // Declared ahead of the widgets because members are built in declaration order, so the font
    // and listener exist when the initialisers below pass their addresses.
    WidthFont mFont{18};
    ListLog mListener;
    ListWidget* mNames = Make<ListWidget>(1, &mFont, &mListener);
    ListWidget* mScores = Make<ListWidget>(2, &mFont, &mListener);
    // The head list is the bar's listener, so bar movement reaches it; the mScrollbar link set in
    // the constructor runs the other way and lets the list keep the bar's maximum and page size in
    // step with its lines.
    ScrollbarWidget* mBar = Make<ScrollbarWidget>(9, mNames);

    explicit ListScreen(bool chained = true) {
        if (chained)
            Chain();
        mNames->mScrollbar = mBar;
        mManager.AddWidget(mNames);
        mManager.AddWidget(mScores);
        mManager.AddWidget(mBar);
        mNames->Resize(0, 0, 100, 108);
        mScores->Resize(100, 0, 60, 108);
        mBar->ResizeScrollbarWidget(160, 0, 16, 108);
    }
    // While the listener still exists: leaving the manager reports a close.
    ~ListScreen() { mManager.RemoveAllWidgets(false, true); }
    // Links both ways, since some calls on the child reach the head too, as RemoveAll on the child
    // emptying the head shows in the first test.
    void Chain() {
        mNames->mChildList = mScores;
        mScores->mParentList = mNames;
    }
    // Fills the chain a row at a time.
    void Rows(const Lines& names, const Lines& scores) {
        // scores needs at least as many entries as names; each score is written into the child at
        // the index AddLine returned, which for an unsorted add is the end.
        for (size_t i = 0; i < names.size(); ++i) {
            int line = mNames->AddLine(names[i], false);
            mScores->SetLine(line, scores[i]);
        }
    }
};

} // namespace

TEST(ListWidget, AddedLineTakesItsSortedPlaceAcrossTheChain) {
    ListScreen s;
    s.Rows({"apple", "cherry"}, {"10", "30"});
    s.mNames->SetColor(ListWidget::COLOR_TEXT, Color(200, 0, 0));
    // The sorted add puts banana between apple and cherry, and the child gets a "-" placeholder in
    // the same slot, drawn in the head's text colour.
    EXPECT_EQ(s.mNames->AddLine("banana", true), 1);
    EXPECT_EQ(s.mNames->mLines, (Lines{"apple", "banana", "cherry"}));
    EXPECT_EQ(s.mScores->mLines, (Lines{"10", "-", "30"}));
    EXPECT_EQ(s.mScores->mLineColors[1], Color(200, 0, 0)) << "every column takes the adding list's colour";
    EXPECT_EQ(s.mScores->mLineColors[0], Color::Black);
    EXPECT_EQ(s.mBar->mMaxValue, 3);

    EXPECT_EQ(s.mNames->AddLine("aardvark", false), 3) << "unsorted lines go to the end";
    EXPECT_EQ(s.mNames->GetLineIdx("cherry"), 2);
    EXPECT_EQ(s.mNames->GetLineIdx("plum"), -1);
    // Before this the head holds apple, banana, cherry, aardvark and the child 10, -, 30, -;
    // dropping row 0 from both leaves three lines, so the maximum stays 3.
    s.mNames->RemoveLine(0);
    EXPECT_EQ(s.mScores->mLines, (Lines{"-", "30", "-"}));
    EXPECT_EQ(s.mBar->mMaxValue, 3);
    s.mScores->RemoveAll();
    EXPECT_TRUE(s.mNames->mLines.empty());
    EXPECT_EQ(s.mBar->mMaxValue, 3) << "only the list that has the bar updates it";
    s.mNames->RemoveAll();
    EXPECT_EQ(s.mBar->mMaxValue, 0);
}

TEST(ListWidget, SortRearrangesEveryColumnByTheChainedKeys) {
    // mScoreDigits goes to the child's mSortKeyDigits and mScoreFirst to the head's
    // mSortFromChild, which makes the scores the first key. With 3 digits the scores order as 2,
    // 7, 10; with 0 they compare as text, where "10" < "2" < "7", so the rows keep their places.
    // In the tie case the equal names leave the order to the scores.
    const struct {
        const char* mName;
        Lines mNames, mScores;
        int mScoreDigits;
        bool mScoreFirst, mAscending;
        Lines mSortedNames, mSortedScores;
    } cases[] = {
        {"by score, padded", {"a", "b", "c"}, {"10", "2", "7"}, 3, true, true, {"b", "c", "a"}, {"2", "7", "10"}},
        {"by score, unpadded", {"a", "b", "c"}, {"10", "2", "7"}, 0, true, true, {"a", "b", "c"}, {"10", "2", "7"}},
        {"by name, descending", {"b", "a", "c"}, {"1", "2", "3"}, 0, false, false, {"c", "b", "a"}, {"3", "1", "2"}},
        {"ties broken by the next column", {"x", "x"}, {"9", "1"}, 0, false, true, {"x", "x"}, {"1", "9"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mName);
        ListScreen s;
        s.Rows(test.mNames, test.mScores);
        s.mScores->mSortKeyDigits = test.mScoreDigits;
        s.mNames->mSortFromChild = test.mScoreFirst;
        s.mNames->Sort(test.mAscending);
        EXPECT_EQ(s.mNames->mLines, test.mSortedNames);
        EXPECT_EQ(s.mScores->mLines, test.mSortedScores);
    }
}

TEST(ListWidget, SortIsStableAndCarriesLineColours) {
    ListScreen s;
    s.Rows({"x", "y", "x"}, {"1", "1", "1"});
    s.mNames->SetLineColor(0, Color(1, 0, 0));
    s.mNames->SetLineColor(1, Color(2, 0, 0));
    s.mNames->SetLineColor(2, Color(3, 0, 0));
    // Every score ties, so the names decide; the stable sort keeps the two x rows in their
    // first-then-third order ahead of y, and the colours, set through the head and read from the
    // child, move with their rows.
    s.mNames->Sort(true);
    EXPECT_EQ(s.mScores->mLineColors, (std::vector<Color>{Color(1, 0, 0), Color(3, 0, 0), Color(2, 0, 0)}));
}

TEST(ListWidget, PageSizeAndTheLinesDrawn) {
    const struct {
        double mPosition;
        int mJustify;
        Log mDrawn;
    } cases[] = {
        {0, 0, {"text l0 4,14", "text l1 4,32", "text l2 4,50", "text l3 4,68", "text l4 4,86", "text l5 4,104",
                "text l6 4,122"}},
        // Rows start at (i - 2.5) * 18 truncated, plus 4.
        {2.5, 1, {"text l2 44,5", "text l3 44,23", "text l4 44,41", "text l5 44,59", "text l6 44,77",
                  "text l7 44,95", "text l8 44,113"}},
        {6, 2, {"text l6 84,14", "text l7 84,32", "text l8 84,50", "text l9 84,68"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mPosition);
        ListScreen s(false);
        for (int i = 0; i < 10; ++i)
            s.mNames->AddLine("l" + std::to_string(i), false);
        EXPECT_DOUBLE_EQ(s.mNames->mPageSize, 100.0 / 18);
        EXPECT_DOUBLE_EQ(s.mBar->mPageSize, 100.0 / 18);
        s.mNames->mPosition = test.mPosition;
        // Justification 0, 1 and 2 put the text at x 4, 44 and 84 respectively for this font and
        // width.
        s.mNames->mJustify = test.mJustify;
        Log drawn;
        s.mFont.mLog = &drawn;
        RecordingImage dest(200, 200);
        Graphics g(&dest);
        s.mNames->Draw(&g);
        EXPECT_EQ(drawn, test.mDrawn);
    }
}

TEST(ListWidget, HiliteFollowsThePointerAcrossTheChainAndPressesReportIt) {
    ListScreen s;
    s.Rows({"a", "b", "c"}, {"1", "2", "3"});
    WidgetManager& m = s.mManager;
    // y = 41 gives (41 - 4) / 18 = 2, the third row; both columns change hilite together, head
    // first, and the hand cursor appears.
    m.MouseMove(50, 4 + 2 * 18 + 1);
    EXPECT_EQ(s.mListener.Take(), (Log{"hilite 1 -1 2", "hilite 2 -1 2"}));
    EXPECT_EQ(s.mHost.mCursors.back(), CURSOR_HAND);

    m.MouseMove(50, 0); // above the first row: (0 - 4) / 18 truncates to 0
    EXPECT_EQ(s.mListener.Take(), (Log{"hilite 1 2 0", "hilite 2 2 0"}));
    m.MouseDown(50, 0, -1);
    m.MouseUp(50, 0, -1);
    EXPECT_EQ(s.mListener.Take(), (Log{"clicked 1 0 1"}));

    // y = 58 gives (58 - 4) / 18 = 3, equal to the line count, so nothing is hilited and the
    // cursor returns to the pointer.
    m.MouseMove(50, 4 + 3 * 18); // below the last line
    EXPECT_EQ(s.mListener.Take(), (Log{"hilite 1 0 -1", "hilite 2 0 -1"}));
    EXPECT_EQ(s.mHost.mCursors.back(), CURSOR_POINTER);
    m.MouseDown(50, 80, 1);
    m.MouseUp(50, 80, 1);
    EXPECT_TRUE(s.mListener.Take().empty()) << "a press with nothing hilited reports nothing";

    m.MouseMove(120, 5); // the scores column hilites line 0 for both
    m.MouseMove(500, 500);
    EXPECT_EQ(s.mListener.Take(), (Log{"hilite 1 -1 0", "hilite 2 -1 0", "hilite 1 0 -1", "hilite 2 0 -1"}));
}

TEST(ListWidget, WheelScrollsThroughTheBarAndTheChainFollows) {
    ListScreen s;
    for (int i = 0; i < 20; ++i)
        s.mNames->AddLine("n", false);
    s.mManager.SetFocus(s.mNames);
    s.mManager.MouseWheel(-1);
    EXPECT_EQ(s.mBar->mValue, 5);
    EXPECT_EQ(s.mNames->mPosition, 5);
    EXPECT_EQ(s.mScores->mPosition, 5);
    s.mManager.MouseWheel(3);
    EXPECT_EQ(s.mScores->mPosition, 0);
}

TEST(ListWidget, ColumnsAndBarStayInFrontAndClosingIsReportedOnce) {
    ListScreen s;
    Probe* other = s.Add("other", 0, 0, 10, 10);
    // Bringing the head forward also lifts its bar and child, in the order head, bar, child,
    // leaving the other probe behind them.
    s.mManager.BringToFront(s.mNames);
    EXPECT_EQ(s.mManager.mChildren, (WidgetContainer::WidgetList{other, s.mNames, s.mBar, s.mScores}));
    s.mListener.Take();
    s.mManager.RemoveWidget(s.mNames);
    s.mManager.RemoveWidget(s.mNames);
    EXPECT_EQ(s.mListener.Take(), (Log{"closed 1"}));
}

TEST(ListWidget, IndexesOutsideTheListChangeNothing) {
    ListScreen s;
    s.Rows({"a", "b"}, {"1", "2"});
    // With two rows, -2, 2 and 99 all fall outside 0..1; every setter and remover must ignore
    // them, which both columns are checked for after the loop.
    for (int line : {-2, 2, 99}) {
        s.mNames->SetLine(line, "z");
        s.mNames->RemoveLine(line);
        s.mNames->SetLineColor(line, Color(9, 9, 9));
        EXPECT_EQ(s.mNames->GetStringAt(line), "");
    }
    s.mNames->SetColor("missing", Color(9, 9, 9));
    EXPECT_EQ(s.mNames->mLines, (Lines{"a", "b"}));
    EXPECT_EQ(s.mScores->mLines, (Lines{"1", "2"}));
    EXPECT_EQ(s.mScores->mLineColors, (std::vector<Color>{Color::Black, Color::Black}));
}

TEST(ListWidget, ColumnsOfUnequalLengthStayIntact) {
    ListScreen s(false);
    s.mNames->AddLine("c", false);
    s.mNames->AddLine("a", false);
    s.mNames->AddLine("e", false);
    s.mScores->AddLine("only", false);
    s.Chain();

    // The sorted add lands before e at index 2 even though c, a, e is not in order.
    EXPECT_EQ(s.mNames->AddLine("d", true), 2);
    EXPECT_EQ(s.mScores->mLines, (Lines{"only", "-"})) << "the shorter column's placeholder goes to its end";
    s.mNames->Sort(true);
    EXPECT_EQ(s.mNames->mLines, (Lines{"a", "c", "d", "e"}));
    EXPECT_EQ(s.mScores->mLines, (Lines{"only", "-"})) << "a shorter column is not rearranged";
    // Index 3 and index 2 exist only in the head; the removal and the colour leave the two-line
    // child alone, yet it records the selection index 2 past its end.
    s.mNames->RemoveLine(3);
    s.mNames->SetLineColor(2, Color(5, 5, 5));
    s.mNames->SetSelect(2);
    EXPECT_EQ(s.mNames->mLines, (Lines{"a", "c", "d"}));
    EXPECT_EQ(s.mScores->mLines, (Lines{"only", "-"}));
    EXPECT_EQ(s.mScores->mSelectIdx, 2);

    // y = 40 hilites row (40 - 4) / 18 = 2, which the two-line child lacks; the draw has no
    // expectation and passes by completing.
    s.mManager.MouseMove(50, 4 + 2 * 18);
    RecordingImage dest(200, 200);
    Graphics g(&dest);
    s.mScores->Draw(&g); // hilite and selection point past its lines
}

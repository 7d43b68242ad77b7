/*
 * Exercises the dialog widget through a test screen that owns the widget manager, a recording
 * listener and fonts of known widths. The checks cover how each button mode lays out its accept
 * and decline buttons, how the preferred height adds up, and how the buttons sit as separate
 * top-level widgets in front of the dialog. They also cover how button presses and releases become
 * answers, how dragging is clamped near the screen edges, how WaitForResult steps the host loop,
 * and how labels are coloured and text is drawn. Each case builds a fresh DialogScreen, so the
 * listener and the shared colour table start the same every time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "GraphicsTestSupport.h"
#include "WidgetsTestSupport.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/DialogListener.h"

using namespace Quib;
using namespace WidgetsTest;
using GraphicsTest::RecordingImage;

namespace {

// Records each button event as "press <dialog> <button>" or "depress <dialog> <button>", so a
// whole sequence of events compares as one list.
class DialogLog : public DialogListener {
public:
    Log mLog;
    void DialogButtonPress(int32_t dialogId, int32_t buttonId) override { Note("press", dialogId, buttonId); }
    void DialogButtonDepress(int32_t dialogId, int32_t buttonId) override { Note("depress", dialogId, buttonId); }
    void Note(const std::string& what, int32_t dialogId, int32_t buttonId) {
        mLog.push_back(what + " " + std::to_string(dialogId) + " " + std::to_string(buttonId));
    }
    // Swapping hands back everything logged so far and leaves the log empty, so the next check
    // sees only the events that follow.
    Log Take() {
        Log taken;
        taken.swap(mLog);
        return taken;
    }
};

// The application's dialog listener and the shared colour table, restored
// afterwards; dialogs with a 20-pixel-high button image unless asked otherwise.
struct DialogScreen : Screen {
    DialogLog mListener;
    RecordingImage mButtonImage{30, 20};
    WidthFont mHeaderFont{16, 12};
    WidthFont mLinesFont;
    // Seven rows of three ints make the 21 values that the constructor and destructor copy in and
    // out of gDialogColors.
    int mSavedColors[7][3];

    // The header's ascent padding of 2 is what PreferredHeight and DrawsHeaderBodyAndFooterInOrder
    // subtract in their arithmetic.
    DialogScreen() {
        SetAppDialogListener(&mListener);
        std::copy(&gDialogColors[0][0], &gDialogColors[0][0] + 21, &mSavedColors[0][0]);
        mHeaderFont.mAscentPadding = 2;
    }
    // Widgets are removed while the listener is still installed. The listener is then cleared, and
    // the saved table is copied back so that any colour change a dialog made does not reach the
    // next case.
    ~DialogScreen() {
        mManager.RemoveAllWidgets(false, true);
        SetAppDialogListener(nullptr);
        std::copy(&mSavedColors[0][0], &mSavedColors[0][0] + 21, &gDialogColors[0][0]);
    }
    // The 4 passed to Make is the id that later shows up in listener logs such as "press 4 1001"
    // and in the killed-dialog lists. Without a button image the buttons have no image to use,
    // which changes their height and label colours.
    Dialog* MakeDialog(int32_t mode, const std::string& header = "Title", const std::string& lines = "Body",
                       const std::string& footer = "", bool withButtonImage = true) {
        Dialog* dialog = Make<Dialog>(nullptr, withButtonImage ? &mButtonImage : nullptr, 4, true, header, lines,
                                      footer, mode);
        dialog->SetHeaderFont(&mHeaderFont);
        dialog->SetLinesFont(&mLinesFont);
        dialog->SetButtonFont(&mLinesFont);
        return dialog;
    }
    // A dialog 400 x 300 at (200, 150) in the manager.
    Dialog* Placed(int32_t mode) {
        // The dialog is resized before it is added. Its buttons then follow it into the manager,
        // placed at (224, 406) for accept and (404, 406) for decline.
        Dialog* dialog = MakeDialog(mode);
        dialog->Resize(200, 150, 400, 300);
        mManager.AddWidget(dialog);
        return dialog;
    }
};

// Turns a button into "label x,y wxh", or "none" for a null pointer, so that a layout compares as
// one string.
std::string Describe(ButtonWidget* button) {
    if (!button)
        return "none";
    return button->mLabel + " " + std::to_string(button->mX) + "," + std::to_string(button->mY) + " " +
           std::to_string(button->mWidth) + "x" + std::to_string(button->mHeight);
}

} // namespace

// Traced for a 400-wide dialog at x 50 with 24-pixel insets: the inner row runs from 74 to 426,
// and two 172-wide buttons with an 8-pixel gap fill it (74 + 172 + 8 = 254, 254 + 172 = 426). Both
// sit at y 60 + 300 - 24 - 20 = 316. A side padding of 10 trims only the outer ends. Footer mode
// makes one full-width button from the footer text, and an unknown mode such as 7 gives no
// buttons.
TEST(Dialog, ButtonModesAndPlacement) {
    const struct {
        int32_t mMode;
        int mSidePadding;
        std::string mAccept, mDecline;
    } cases[] = {
        {BUTTON_MODE_YES_NO, 0, "YES 74,316 172x20", "NO 254,316 172x20"},
        {BUTTON_MODE_OK_CANCEL, 0, "OK 74,316 172x20", "CANCEL 254,316 172x20"},
        {BUTTON_MODE_OK_CANCEL, 10, "OK 84,316 162x20", "CANCEL 254,316 162x20"},
        {BUTTON_MODE_FOOTER, 0, "Go on 74,316 352x20", "none"},
        {BUTTON_MODE_NONE, 0, "none", "none"},
        {7, 0, "none", "none"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << test.mMode << " padding " << test.mSidePadding);
        DialogScreen s;
        Dialog* dialog = s.MakeDialog(test.mMode, "Title", "Body", "Go on");
        // The padding is set before the Resize whose layout the checks read.
        dialog->mButtonSidePadding = test.mSidePadding;
        dialog->Resize(50, 60, 400, 300);
        EXPECT_EQ(Describe(dialog->mAcceptButton), test.mAccept);
        EXPECT_EQ(Describe(dialog->mDeclineButton), test.mDecline);
        // Ids are checked only for buttons the mode actually created.
        if (dialog->mAcceptButton) {
            EXPECT_EQ(dialog->mAcceptButton->mId, DIALOG_BUTTON_ACCEPT);
        }
        if (dialog->mDeclineButton) {
            EXPECT_EQ(dialog->mDeclineButton->mId, DIALOG_BUTTON_DECLINE);
        }
    }
}

// Tracing the first case: 48 for the insets, 14 for the header, 10 before the body, 12 for one
// body line, then 8, 20 for the buttons and 8, for 120 in all. In footer mode the footer becomes
// the button, so it adds 8 + 20 + 8 and no footer line. Two body lines with an offset of 3 take 12
// + 15 = 27.
TEST(Dialog, PreferredHeight) {
    // Default insets 24 all round; header 16 high with an ascent padding of 2
    // and a line spacing of 16; a body of n lines is 12 high plus n - 1 line
    // spacings (12 plus the offset); buttons 20.
    const struct {
        const char* mName;
        std::string mHeader, mLines, mFooter;
        int32_t mMode;
        int mSpacingOffset;
        int mHeight;
    } cases[] = {
        {"header, body, two buttons", "T", "Body", "", BUTTON_MODE_YES_NO, 0, 48 + 14 + 10 + 12 + 8 + 20 + 8},
        {"header only", "T", "", "", BUTTON_MODE_NONE, 0, 48 + 14},
        {"body and footer", "", "Body", "F", BUTTON_MODE_NONE, 0, 48 + 12 + 8 + 16},
        {"footer as the button", "T", "", "F", BUTTON_MODE_FOOTER, 0, 48 + 14 + 8 + 20 + 8},
        {"two body lines, wider spacing", "", "one\ntwo", "", BUTTON_MODE_OK_CANCEL, 3, 48 + 27 + 8 + 20 + 8},
        {"buttons alone", "", "", "", BUTTON_MODE_YES_NO, 0, 48 + 20 + 8},
        {"nothing", "", "", "", BUTTON_MODE_NONE, 0, 48},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mName);
        DialogScreen s;
        Dialog* dialog = s.MakeDialog(test.mMode, test.mHeader, test.mLines, test.mFooter);
        dialog->mLineSpacingOffset = test.mSpacingOffset;
        // Only the width is supplied; the height is derived entirely from the contents and the
        // mode.
        EXPECT_EQ(dialog->GetPreferredHeight(400), test.mHeight);
    }
}

TEST(Dialog, ButtonsAreTopLevelWidgetsKeptInFrontOfTheDialog) {
    DialogScreen s;
    Dialog* dialog = s.Placed(BUTTON_MODE_YES_NO);
    Probe* other = s.Add("other", 0, 0, 10, 10);
    // The buttons are added directly after the dialog, ahead of any widget added later.
    EXPECT_EQ(s.mManager.mChildren,
              (WidgetContainer::WidgetList{dialog, dialog->mAcceptButton, dialog->mDeclineButton, other}));
    // Bringing the dialog forward leaves "other" at the front of the list and puts the accept
    // button last, so the order is not a plain move of one widget.
    s.mManager.BringToFront(dialog);
    EXPECT_EQ(s.mManager.mChildren.front(), other);
    EXPECT_EQ(s.mManager.mChildren.size(), 4u);
    EXPECT_EQ(s.mManager.mChildren.back(), dialog->mAcceptButton) << "each button goes directly in front of it";
    // Removing the dialog takes both of its buttons out of the manager as well.
    s.mManager.RemoveWidget(dialog);
    EXPECT_EQ(s.mManager.mChildren, (WidgetContainer::WidgetList{other}));
}

TEST(Dialog, ReleasingAButtonAnswersAndReportsBothHalves) {
    DialogScreen s;
    Dialog* dialog = s.Placed(BUTTON_MODE_YES_NO);
    WidgetManager& m = s.mManager;
    // NO sits at (404, 406), 172 x 20.
    m.MouseMove(410, 410);
    // The press on NO at (410, 410) is logged at once. Dragging off and releasing elsewhere logs
    // no depress and leaves the result unset.
    m.MouseDown(410, 410, 1);
    m.MouseMove(10, 10);
    m.MouseUp(10, 10, 1);
    EXPECT_EQ(s.mListener.Take(), (Log{"press 4 1001"})) << "released off the button: no answer";
    EXPECT_EQ(dialog->mResult, Dialog::kNoResult);

    // (230, 410) lies inside YES, which spans 224..396 by 406..426. A press and release in place
    // report both halves and store the accept id as the result.
    m.MouseMove(230, 410);
    m.MouseDown(230, 410, 1);
    m.MouseUp(230, 410, 1);
    EXPECT_EQ(s.mListener.Take(), (Log{"press 4 1000", "depress 4 1000"}));
    EXPECT_EQ(dialog->mResult, DIALOG_BUTTON_ACCEPT);
}

// The grab at (210, 160) is 10 pixels into the dialog at (200, 150), so moving to (300, 250)
// places it at (290, 240). Any edge may pass the 800 x 600 screen by at most 8 pixels: x is
// limited to -8 on the left and 408 on the right, and y to -8 at the top and 308 at the bottom.
TEST(Dialog, DragStaysWithin8PixelsOfTheScreen) {
    const struct {
        int mToX, mToY;
        int mX, mY;
    } cases[] = {
        {300, 250, 290, 240},   // pressed 10, 10 inside
        {-100, 160, -8, 150},   // left edge
        {900, 700, 408, 308},   // right and bottom: 800 + 8 - 400, 600 + 8 - 300
        {210, -50, 200, -8},    // top edge
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.mToX << "," << test.mToY);
        DialogScreen s;
        Dialog* dialog = s.Placed(BUTTON_MODE_YES_NO);
        s.mManager.MouseMove(210, 160);
        s.mManager.MouseDown(210, 160, 1);
        s.mManager.MouseDrag(test.mToX, test.mToY);
        EXPECT_EQ(dialog->mX, test.mX);
        EXPECT_EQ(dialog->mY, test.mY);
        // The accept button stays 24 pixels right of the dialog's x wherever the drag clamps.
        EXPECT_EQ(dialog->mAcceptButton->mX, test.mX + 24) << "the buttons move along";
        s.mManager.MouseUp(test.mToX, test.mToY, 1);
        // The drag sets the dragging cursor, and the release restores the pointer, with no other
        // cursor changes in between.
        EXPECT_EQ(s.mHost.mCursors, (std::vector<int>{CURSOR_DRAGGING, CURSOR_POINTER}));
    }
}

// The grab is 50 in. Clamping at x -8 with the pointer at -100 pulls the grab offset down to 8, so
// the return to x 20 gives 20 - 8 = 12 at once. With the original 50 the result would be -30,
// clamped back to -8.
TEST(Dialog, DragBackFromPastAnEdgeMovesAtOnce) {
    DialogScreen s;
    Dialog* dialog = s.Placed(BUTTON_MODE_NONE);
    s.mManager.MouseMove(250, 160);
    s.mManager.MouseDown(250, 160, 1); // 50 in
    s.mManager.MouseDrag(-100, 160);
    EXPECT_EQ(dialog->mX, -8);
    EXPECT_EQ(dialog->mDragX, 8) << "the grab point stays 8 pixels inside";
    s.mManager.MouseDrag(20, 160);
    EXPECT_EQ(dialog->mX, 12);
}

// Only a click count of 2 or -2 keeps the dialog still. With any other count, a grab 10 in moved
// to x 260 places the dialog at 250.
TEST(Dialog, SinglePressOfAnyButtonDrags_DoubleClickDoesNot) {
    const struct {
        int mClickCount;
        bool mDrags;
    } cases[] = {{1, true}, {-1, true}, {3, true}, {2, false}, {-2, false}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mClickCount);
        DialogScreen s;
        Dialog* dialog = s.Placed(BUTTON_MODE_NONE);
        s.mManager.MouseMove(210, 160);
        s.mManager.MouseDown(210, 160, test.mClickCount);
        s.mManager.MouseDrag(260, 160);
        EXPECT_EQ(dialog->mX, test.mDrags ? 250 : 200);
    }
}

// Every case takes exactly three host steps. Auto-kill reports dialog 4 as killed both when the
// dialog was answered and when the application stopped; it is not reported when the dialog was
// left open or removed without an answer.
TEST(Dialog, WaitForResultRunsTheApplicationLoopUntilAnAnswer) {
    enum Outcome { ANSWER, APP_STOPS, DIALOG_CLOSED };
    const struct {
        const char* mName;
        Outcome mOutcome;
        bool mAutoKill;
        int mResult;
        std::vector<int32_t> mKilled;
    } cases[] = {
        {"answered and closed", ANSWER, true, DIALOG_BUTTON_ACCEPT, {4}},
        {"answered and left open", ANSWER, false, DIALOG_BUTTON_ACCEPT, {}},
        {"application stops", APP_STOPS, true, Dialog::kNoResult, {4}},
        {"closed without an answer", DIALOG_CLOSED, false, Dialog::kNoResult, {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mName);
        DialogScreen s;
        Dialog* dialog = s.Placed(BUTTON_MODE_YES_NO);
        int steps = 0;
        // This lambda is the host loop step. Each call updates one frame, and returning false
        // tells WaitForResult that the application has stopped.
        s.mHost.mStep = [&] {
            s.mManager.UpdateFrame();
            if (++steps < 3)
                return true;
            switch (test.mOutcome) {
            case ANSWER:
                s.mManager.MouseMove(230, 410);
                s.mManager.MouseDown(230, 410, 1);
                s.mManager.MouseUp(230, 410, 1);
                return true;
            case APP_STOPS: return false;
            // Removing the dialog from the manager without an answer also ends the wait, with
            // kNoResult.
            case DIALOG_CLOSED: s.mManager.RemoveWidget(dialog); return true;
            }
            return true;
        };
        EXPECT_EQ(dialog->WaitForResult(test.mAutoKill), test.mResult);
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(s.mHost.mKilledDialogs, test.mKilled);
    }
}

// Label colours are fixed when a dialog is created. After a dialog without a button image is made
// (24-high buttons, black labels), later dialogs with an image also get black labels, while
// earlier ones keep white.
TEST(Dialog, WithoutAButtonImageLaterDialogsGetBlackButtonLabels) {
    DialogScreen s;
    Dialog* first = s.MakeDialog(BUTTON_MODE_YES_NO);
    EXPECT_EQ(first->mAcceptButton->GetColor(ButtonWidget::COLOR_LABEL), Color::White);
    Dialog* bare = s.MakeDialog(BUTTON_MODE_YES_NO, "", "", "", false);
    EXPECT_EQ(bare->mButtonHeight, 24);
    EXPECT_EQ(bare->mDeclineButton->GetColor(ButtonWidget::COLOR_LABEL_HILITE), Color::Black);
    Dialog* later = s.MakeDialog(BUTTON_MODE_YES_NO);
    EXPECT_EQ(later->mAcceptButton->GetColor(ButtonWidget::COLOR_LABEL), Color::Black);
    EXPECT_EQ(first->mAcceptButton->GetColor(ButtonWidget::COLOR_LABEL), Color::White) << "earlier ones keep theirs";
    // A dialog-level colour is passed through to the matching label colour of its buttons.
    later->SetColor(Dialog::COLOR_BUTTON_TEXT_HILITE, Color(1, 2, 3));
    EXPECT_EQ(later->mDeclineButton->GetColor(ButtonWidget::COLOR_LABEL_HILITE), Color(1, 2, 3));
}

// With a 400-wide dialog at the origin, each four-letter line is drawn at x 188. Font drawing goes
// into a shared log, so the order of header, body and footer shows in the result.
TEST(Dialog, DrawsHeaderBodyAndFooterInOrder) {
    DialogScreen s;
    Log drawn;
    s.mHeaderFont.mLog = &drawn;
    s.mLinesFont.mLog = &drawn;
    Dialog* dialog = s.MakeDialog(BUTTON_MODE_NONE, "Head", "Body", "Foot");
    dialog->Resize(0, 0, 400, 300);
    RecordingImage dest(400, 300);
    Graphics g(&dest);
    dialog->Draw(&g);
    // Header baseline 24 + 12 - 2, centred; body from 34 + 16 - 12 + 10 = 48;
    // footer 8 + 16 below the body's 12.
    EXPECT_EQ(drawn, (Log{"text Head 188,34", "text Body 188,58", "text Foot 188,84"}));
    // The first call on the image is the white rectangle at 12,12 with size 375 x 275, drawn
    // before any text.
    EXPECT_EQ(dest.mCalls.front(), "DrawRect 12,12,375,275 (255,255,255,255) 0");
}

/*
 * Tests the game-styled dialog and its edit variant on a headless application: the game's buttons
 * and layout, the slide in and slide off traced update by update, mouse and return keys during a
 * slide, placement by height, requested top and the dialog underneath, and the name field's
 * character filter. Dialogs come through the fixture's Add, which owns and later removes them, and
 * each gets a listener that logs every button release as "dialog:button". Slide calls Update until
 * IsScrolling is false and records mY after each step, so the expected vectors are exact
 * frame-by-frame positions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameUiAppFixture.h"
#include "framework/widgets/DialogListener.h"
#include "framework/widgets/EditWidget.h"
#include "game/controls/BrambleButton.h"
#include "game/controls/BrambleDialog.h"
#include "game/controls/EditDialog.h"
#include "game/controls/WidgetFactories.h"

using namespace Quib;
using namespace GameUiTest;

namespace {

// Only releases are logged, so one completed click gives exactly one entry.
class ListenerLog : public DialogListener {
public:
    std::vector<std::string> mLog;
    void DialogButtonPress(int32_t, int32_t) override {}
    void DialogButtonDepress(int32_t dialogId, int32_t buttonId) override
    {
        // The entry joins the dialog id and button id with a colon, for example "4:1000", which is
        // the form the return-key test compares against.
        mLog.push_back(std::to_string(dialogId) + ":" + std::to_string(buttonId));
    }
};

// A dialog that says when it is deleted, and where it was then.
class ProbeDialog : public BrambleDialog {
public:
    // The destructor writes through both pointers, so they must outlive the dialog; the test's
    // locals do.
    ProbeDialog(int32_t id, bool* deleted, int* lastY)
        : BrambleDialog(id, true, "HELLO", "SOME LINES", "OK", BUTTON_MODE_FOOTER), mDeleted(deleted), mLastY(lastY)
    {
    }
    // The y at deletion lets the test check that the dialog was deleted only after it reached the
    // end of its slide.
    ~ProbeDialog() override
    {
        *mDeleted = true;
        *mLastY = mY;
    }
    bool* mDeleted;
    int* mLastY;
};

class DialogTest : public AppFixture {
public:
    // Resize takes x, y, width and height, so the box rests at (200, y) and is 400 by 200; the
    // default y of 150 is the resting point the slide tests expect.
    BrambleDialog* Make(int32_t buttonMode, int y = 150)
    {
        auto* dialog = Add(new BrambleDialog(4, true, "HELLO", "SOME LINES", "OK", buttonMode));
        dialog->Resize(200, y, 400, 200);
        dialog->mDialogListener = &mListener;
        return dialog;
    }
    // The y after every update until the slide ends.
    static std::vector<int> Slide(BrambleDialog* dialog)
    {
        std::vector<int> ys;
        // The cap of 200 updates turns a slide that never ends into a failed comparison instead of
        // a hang.
        while (dialog->IsScrolling() && ys.size() < 200) {
            dialog->Update();
            ys.push_back(dialog->mY);
        }
        return ys;
    }

    ListenerLog mListener;
};

TEST_F(DialogTest, TheGameLookReplacesTheFrameworkButtons)
{
    BrambleDialog* dialog = Make(BUTTON_MODE_OK_CANCEL);
    ASSERT_NE(dynamic_cast<BrambleButton*>(dialog->mAcceptButton), nullptr);
    ASSERT_NE(dynamic_cast<BrambleButton*>(dialog->mDeclineButton), nullptr);
    EXPECT_EQ(dialog->mAcceptButton->mLabel, "OK");
    EXPECT_EQ(dialog->mDeclineButton->mId, DIALOG_BUTTON_DECLINE);
    EXPECT_EQ(dialog->mButtonHeight, 36);
    EXPECT_EQ(dialog->mAcceptButton->mHeight, 36);
    // The left edge is 200 + 35 and the width is 400 - 2 * 35, the content inset taken from each
    // side.
    EXPECT_EQ(dialog->GetLeft(), 235);
    EXPECT_EQ(dialog->GetWidth(), 330);
    EXPECT_EQ(dialog->GetTop(), 150 + 20 + 16 + 32 - 12);
}

TEST_F(DialogTest, DropsInFromAboveFastThenSlowly)
{
    BrambleDialog* dialog = Make(BUTTON_MODE_FOOTER);
    // DoScroll(1) puts the box above at -200, keeps mRestingY there until the slide ends and plays
    // the move sound once.
    dialog->DoScroll(1);
    EXPECT_EQ(dialog->mY, -200);
    EXPECT_EQ(dialog->mRestingY, -200);
    EXPECT_EQ(mSounds->Take(), std::vector<std::string>{std::to_string(kDialogMoveSound)});
    // Steps of 40 until close, then shrinking steps of 30, 24, 19, 15, 12 and 10, several 10s, and
    // a final 2 that lands exactly on 150.
    const std::vector<int> expected = {-160, -120, -80, -40, -2, 28, 52, 71, 86, 98, 108, 118, 128, 138, 148, 150};
    EXPECT_EQ(Slide(dialog), expected);
    EXPECT_EQ(dialog->mRestingY, 150);
    // The buttons travel with the box.
    EXPECT_EQ(dialog->mAcceptButton->mY + dialog->mAcceptButton->mHeight, 150 + 200 - 26);
}

TEST_F(DialogTest, RisesFromBelowOrJumpsOrOvershoots)
{
    BrambleDialog* dialog = Make(BUTTON_MODE_FOOTER);
    // A negative direction starts below at 600 and slides up.
    dialog->DoScroll(-1);
    EXPECT_EQ(dialog->mY, 600);
    std::vector<int> ys = Slide(dialog);
    EXPECT_EQ(ys.front(), 560);
    EXPECT_EQ(ys.back(), 150);
    // Every step moves up by at least 1 and at most 40 pixels.
    for (size_t i = 1; i < ys.size(); ++i) {
        EXPECT_GE(ys[i - 1] - ys[i], 1);
        EXPECT_LE(ys[i - 1] - ys[i], 40);
    }

    // Direction 0 also places the box at 600, but its first update jumps straight to the resting
    // y.
    dialog->DoScroll(0);
    EXPECT_EQ(dialog->mY, 600);
    EXPECT_EQ(Slide(dialog), std::vector<int>{150});

    dialog->DoScroll(1);
    // A bounce of 30 overshoots to 180, and the box then comes back in steps of 10.
    dialog->mScrollBounce = 30;
    ys = Slide(dialog);
    EXPECT_EQ(*std::max_element(ys.begin(), ys.end()), 180);
    EXPECT_EQ((std::vector<int>(ys.end() - 4, ys.end())), (std::vector<int>{180, 170, 160, 150}));

    // A queued target starts a second slide; a sideways step moves x along.
    dialog->DoScroll(1);
    // After 150 is reached, the queued target starts a second slide to 300, and 150 is recorded
    // only once. Each update adds mScrollStepX to x, so x ends at 200 plus twice the number of
    // updates.
    dialog->mQueuedScrollTarget = 300;
    dialog->mScrollStepX = 2;
    ys = Slide(dialog);
    EXPECT_EQ(ys.back(), 300);
    EXPECT_EQ(dialog->mX, 200 + 2 * int(ys.size()));
    EXPECT_EQ(std::count(ys.begin(), ys.end(), 150), 1);
}

TEST_F(DialogTest, MousePressesWaitForTheSlideToEnd)
{
    BrambleDialog* dialog = Make(BUTTON_MODE_FOOTER);
    dialog->DoScroll(1);
    // A press during a slide starts no drag.
    dialog->MouseDown(10, 10, 1);
    EXPECT_FALSE(dialog->mDragging);
    // FinishScroll snaps to 150; one Update then runs before IsScrolling is checked.
    dialog->FinishScroll();
    EXPECT_EQ(dialog->mY, 150);
    dialog->Update();
    EXPECT_FALSE(dialog->IsScrolling());
    dialog->MouseDown(10, 10, 1);
    EXPECT_TRUE(dialog->mDragging);
    // The release ends the drag, so none is left for teardown.
    dialog->MouseUp(10, 10, 1);
}

TEST_F(DialogTest, ReturnPressesTheOnlyButton)
{
    // Only the footer mode answers return, with the footer button's id 1000. The OK/cancel and
    // no-button modes add nothing, so the log keeps one entry.
    Make(BUTTON_MODE_FOOTER)->KeyDown(KEYCODE_RETURN);
    EXPECT_EQ(mListener.mLog, std::vector<std::string>{"4:1000"});
    Make(BUTTON_MODE_OK_CANCEL)->KeyDown(KEYCODE_RETURN);
    Make(BUTTON_MODE_NONE)->KeyDown(KEYCODE_RETURN);
    EXPECT_EQ(mListener.mLog.size(), 1u);
}

TEST_F(DialogTest, SlidingOffGoesUpAtTopSpeedAndLeavesItsParent)
{
    BrambleDialog* dialog = Make(BUTTON_MODE_FOOTER);
    dialog->DoScrollOff(false);
    // A fast slide off moves 40 per update from 150 and clamps at -200, where the dialog and its
    // button are detached.
    EXPECT_EQ(Slide(dialog), (std::vector<int>{110, 70, 30, -10, -50, -90, -130, -170, -200}));
    EXPECT_EQ(dialog->mParent, nullptr);
    EXPECT_EQ(dialog->mAcceptButton->mParent, nullptr);

    BrambleDialog* gentle = Make(BUTTON_MODE_FOOTER);
    // With mFastScrollOff false, the first step is still 40, but the steps shrink to 10 near the
    // end.
    gentle->mFastScrollOff = false;
    gentle->DoScrollOff(false);
    const std::vector<int> ys = Slide(gentle);
    EXPECT_EQ(ys.front(), 150 - 40);
    EXPECT_EQ(ys[ys.size() - 3] - ys[ys.size() - 2], 10); // slowing down near the end
    EXPECT_EQ(ys.back(), -200);
}

TEST_F(DialogTest, SlidingOffLeavesTheDialogTableAtOnce)
{
    // Init sets up the dialog table that AddDialog and GetDialog use.
    mApp.Init();
    bool deleted = false;
    int lastY = 0;
    auto* dialog = new ProbeDialog(7, &deleted, &lastY);
    dialog->Resize(200, 150, 400, 200);
    // The dialog goes to the application's table, not to mOwned; the later loop sees the
    // application delete it.
    mApp.AddDialog(7, dialog);
    dialog->DoScrollOff(true);
    // DoScrollOff(true) frees id 7 at once, while the dialog stays on the widget manager to finish
    // its slide and stops taking the mouse.
    EXPECT_EQ(mApp.GetDialog(7), nullptr);
    EXPECT_EQ(dialog->mParent, mApp.mWidgetManager);
    EXPECT_FALSE(dialog->mTakesMouse);

    // A new dialog of the id opens while the old one leaves.
    bool secondDeleted = false;
    int secondY = 0;
    // The same id is used while the first dialog is still leaving.
    auto* second = new ProbeDialog(7, &secondDeleted, &secondY);
    second->Resize(200, 150, 400, 200);
    mApp.AddDialog(7, second);
    // At most 100 updates are run, stopping once the first dialog is deleted.
    for (int step = 0; step < 100 && !deleted; ++step)
        mApp.RunUpdates(1);
    EXPECT_TRUE(deleted);
    // The first dialog is deleted only after it reached -200, and the newer dialog of the same id
    // stays registered.
    EXPECT_EQ(lastY, -200);
    EXPECT_FALSE(secondDeleted);
    EXPECT_EQ(mApp.GetDialog(7), second);
}

// A dialog of a fixed height whose box has a top inset of 20.
class FixedDialog : public BrambleDialog {
public:
    // The sides have an inset of 10 and the top an inset of 20, as the width and y checks below
    // use.
    FixedDialog(int32_t id, int height) : BrambleDialog(id, true, "HI", "", "OK", BUTTON_MODE_FOOTER), mFixedHeight(height)
    {
        mBackgroundInsets = Insets(10, 20, 10, 20);
    }
    // A fixed preferred height makes placement depend only on the height and the requested top.
    int GetPreferredHeight(int) override { return mFixedHeight; }
    int mFixedHeight;
};

TEST_F(DialogTest, PositionedAloneByHeightAndTop)
{
    struct Case {
        int mHeight;
        int mTop;
        int mY;
    };
    // With no top, y is 150 minus the inset, raised until y plus height is at most 580, but never
    // above 10. For example, 500 gives 80, 569 gives 11, and 570 gives 10. A given top is used as
    // it is, under the same bottom limit: 400 with a height of 300 gives 280.
    const Case cases[] = {
        {300, -1, 130}, // 150 less the top inset
        {500, -1, 80},  // kept above 580
        {575, -1, 10},  // but never above 10
        {570, -1, 10},
        {569, -1, 11},
        {300, 40, 40},
        {300, 400, 280},
    };
    for (const Case& c : cases) {
        FixedDialog dialog(3, c.mHeight);
        // The dialog is centred on x 400 at the requested width, so a width of 350 gives x 225.
        PositionDialog(&dialog, 350, false, c.mTop);
        EXPECT_EQ(dialog.mY, c.mY) << c.mHeight << " " << c.mTop;
        EXPECT_EQ(dialog.mHeight, c.mHeight);
        EXPECT_EQ(dialog.mWidth, 350);
        EXPECT_EQ(dialog.mX, 400 - 175);
    }
    // A long header widens the dialog past the minimum: the header, the
    // insets of the box and the content, and 20.
    FixedDialog wide(3, 300);
    wide.mHeader = std::string(40, 'W');
    // A width of 100 is below what the header needs, so the width grows to fit it.
    PositionDialog(&wide, 100, false, -1);
    EXPECT_EQ(wide.mWidth, wide.mHeaderFont->StringWidth(wide.mHeader) + 10 + 10 + 35 + 35 + 20);
    EXPECT_EQ(wide.mX, 400 - wide.mWidth / 2);
}

TEST_F(DialogTest, PositionedOverTheOpenDialogOfTheLowestId)
{
    // The dialog of id 12 lies elsewhere; with the flag set, the new dialog is centred over id 10,
    // the lowest open id, at its top. The x is 101 + 75 = 176 and the y is 60.
    auto* under = new FixedDialog(10, 400);
    under->Resize(101, 60, 501, 400);
    mApp.AddDialog(12, new FixedDialog(12, 100));
    mApp.GetDialog(12)->Resize(0, 500, 100, 100);
    mApp.AddDialog(10, under);
    FixedDialog over(16, 200);
    PositionDialog(&over, 350, true, -1);
    EXPECT_EQ(over.mX, 101 + (501 - 350) / 2);
    EXPECT_EQ(over.mY, 60);
    // Under the new user's picture the dialog goes lower.
    under->mPictureLayout = true;
    PositionDialog(&over, 350, true, -1);
    EXPECT_EQ(over.mY, 200);
    // Both dialogs are killed so the application's table is empty before the fixture is torn down.
    mApp.KillDialog(10, true, true);
    mApp.KillDialog(12, true, true);
}

class EditDialogTest : public DialogTest {
public:
    EditDialog* MakeEdit(bool userNameMode)
    {
        auto* dialog = Add(new EditDialog(16, "NAME", userNameMode));
        dialog->Resize(100, 100, 400, 200);
        dialog->mDialogListener = &mListener;
        return dialog;
    }
    static std::string Type(EditDialog* dialog, const std::string& text)
    {
        // Each character goes through KeyChar, so the filter sees it at the caret position it
        // would take.
        for (char c : text)
            dialog->mEditWidget->KeyChar(c);
        return dialog->GetString();
    }
};

TEST_F(EditDialogTest, FieldSitsUnderTheHeaderAndReturnAccepts)
{
    EditDialog* dialog = MakeEdit(false);
    // The edit field goes straight on the widget manager, not under the dialog, and takes the
    // focus.
    EXPECT_EQ(dialog->mEditWidget->mParent, mApp.mWidgetManager);
    EXPECT_EQ(mApp.mWidgetManager->mFocusWidget, dialog->mEditWidget);
    // The field's top is the dialog's content top (with the dialog at y 100) plus 10; its width is
    // 290 and its height 24.
    EXPECT_EQ(dialog->mEditWidget->GetRect(), TRect<int>(155, 100 + 20 + 16 + 32 - 12 + 10, 290, 24));
    dialog->mEditWidget->KeyDown(KEYCODE_RETURN);
    EXPECT_EQ(mListener.mLog, std::vector<std::string>{"16:1000"});
}

TEST_F(EditDialogTest, CharactersAllowedByPositionAndMode)
{
    struct Case {
        bool mUserName;
        const char* mTyped;
        const char* mResult;
    };
    // At the start of a text only letters and digits are allowed, so "_ (-)" is dropped before "a"
    // but kept after it, and "." and "!" are never allowed. User-name mode also drops "_" and "-"
    // but keeps a leading space. It stops at 12 characters, against 32 otherwise.
    const Case cases[] = {
        {false, "_ (-)a", "a"},
        {false, "a_ (-).!b", "a_ (-)b"},
        {false, "Level 2", "Level 2"},
        {true, " Ann_Lee-9", " AnnLee9"},
        {true, "abcdefghijklmnop", "abcdefghijkl"},
        {false, "abcdefghijklmnopqrstuvwxyz0123456789", "abcdefghijklmnopqrstuvwxyz012345"},
    };
    for (const Case& c : cases) {
        EditDialog* dialog = MakeEdit(c.mUserName);
        EXPECT_EQ(Type(dialog, c.mTyped), c.mResult) << c.mTyped;
    }

    // At the start of a text only letters and digits, wherever the caret came from.
    EditDialog* dialog = MakeEdit(false);
    // SetString leaves the selection anchored at 0, so a typed character would start the text, and
    // "_" is refused.
    dialog->SetString("ab");
    EXPECT_EQ(dialog->mEditWidget->mSelectionAnchor, 0);
    EXPECT_FALSE(dialog->AllowChar(0, '_'));
    // With no selection, the caret alone decides: a space is refused at 0 and allowed at 1.
    dialog->mEditWidget->mSelectionAnchor = -1;
    dialog->mEditWidget->mCaret = 0;
    EXPECT_FALSE(dialog->AllowChar(0, ' '));
    dialog->mEditWidget->mCaret = 1;
    EXPECT_TRUE(dialog->AllowChar(0, ' '));
}

TEST_F(EditDialogTest, LatinOneBytesAreNeverLettersOrDigits)
{
    for (bool userName : {false, true}) {
        EditDialog* dialog = MakeEdit(userName);
        dialog->SetString("ab");
        dialog->mEditWidget->mSelectionAnchor = -1;
        // Every byte from 0x80 to 0xFF is refused in the middle of a text, in both modes.
        for (int byte = 0x80; byte <= 0xFF; ++byte)
            EXPECT_FALSE(dialog->AllowChar(0, char(byte))) << byte << " " << userName;
    }
}

TEST_F(EditDialogTest, UserNameTidiesSpaces)
{
    EditDialog* dialog = MakeEdit(true);
    struct Case {
        const char* mText;
        const char* mName;
    };
    // GetUserName trims the ends and collapses runs of spaces to one, while GetString returns the
    // text as it was set.
    const Case cases[] = {{"  Ann   Lee  ", "Ann Lee"}, {"Bo", "Bo"}, {"   ", ""}, {" a b c ", "a b c"}};
    for (const Case& c : cases) {
        dialog->SetString(c.mText);
        EXPECT_EQ(dialog->GetUserName(), c.mName) << c.mText;
        EXPECT_EQ(dialog->GetString(), c.mText);
    }
}

} // namespace

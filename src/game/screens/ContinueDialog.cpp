/*
 * Offers the choice between resuming a saved game and starting afresh. The constructor picks the
 * buttons from the app's game mode and the player's adventure wins. Resize places them against the
 * footer's mAcceptButton, in one layout for three buttons and another for two. The dialog owns its
 * buttons but registers each with the widget manager itself, so the add, remove and reorder hooks
 * repeat each step for every button that exists. ButtonDepress passes the chosen answer back to
 * the app.
 */
#include "game/screens/ContinueDialog.h"

#include <algorithm>

#include "framework/widgets/WidgetManager.h"
#include "game/app/BramblewickApp.h"
#include "game/controls/BrambleButton.h"
#include "game/controls/WidgetFactories.h"
#include "game/kit/GameMode.h"
#include "game/player/PlayerInfo.h"

namespace Quib {

namespace {

constexpr const char* kHeader = "Continue Game?";
constexpr const char* kCancel = "Cancel";
constexpr int kJustifyLeft = -1;
// With three buttons Continue stands a row above the footer: at least this
// far, and a whole button higher when the buttons are taller, so that it
// never covers the row of the other two.
constexpr int kContinueRaise = 35;

} // namespace

ContinueDialog::ContinueDialog(BramblewickApp* app, const std::string& summary)
    : BrambleDialog(kDialogId, true, kHeader, summary, kCancel, BUTTON_MODE_FOOTER), mApp(app)
{
    mShowChain = true;
    mTextAlign = kJustifyLeft;
    mContinueButton = Quib::MakeButton(CONTINUE_BUTTON, this, "Continue");
    // A third button appears only in adventure mode and only when the player has won at least
    // once; with no player profile there is none.
    if (mApp->mGameMode == GAMEMODE_ADVENTURE) {
        mRestartButton = Quib::MakeButton(RESTART_BUTTON, this, "Restart Level");
        if (mApp->mPlayerInfo && mApp->mPlayerInfo->mAdventureWins > 0)
            mNewGameButton = Quib::MakeButton(NEW_GAME_BUTTON, this, "New Game");
    } else {
        // Outside the adventure this button keeps RESTART_BUTTON's id under the label "New Game",
        // so pressing it takes the restart branch of ButtonDepress.
        mRestartButton = Quib::MakeButton(RESTART_BUTTON, this, "New Game");
    }
}

ContinueDialog::~ContinueDialog()
{
    // The dialog owns all three buttons; deleting the null pointer left for an absent New Game
    // button does nothing.
    delete mContinueButton;
    delete mRestartButton;
    delete mNewGameButton;
}

void ContinueDialog::Resize(int x, int y, int width, int height)
{
    // The base places the footer first; both layouts below read mAcceptButton's new position, so
    // this call must come before them.
    Dialog::Resize(x, y, width, height);
    if (!mAcceptButton || !mContinueButton)
        return;
    if (mNewGameButton)
        PlaceThreeButtons();
    else
        PlaceTwoButtons();
}

// Continue over the footer's whole width; the two ways to start afresh share
// the row below it.
void ContinueDialog::PlaceThreeButtons()
{
    const int left = mContentInsets.mLeft + mBackgroundInsets.mLeft;
    const int right = mContentInsets.mRight + mBackgroundInsets.mRight;
    // Half of the inner width minus the side padding and one gap: width 400, insets 20 and 20,
    // padding 10, spacing 10 gives (400 - 40 - 20 - 10) / 2 = 165.
    const int width = (mWidth - left - right - 2 * mButtonSidePadding - mButtonSpacing) / 2;
    const int height = mContinueButton->mHeight;
    // The row's top is one button height above the footer's top, so the row rests directly on the
    // footer.
    const int rowY = mAcceptButton->mY - height;
    // A 30-pixel button is raised by 35; a 50-pixel button is raised by 50.
    mContinueButton->Layout(LAYOUT_SAME_LEFT | LAYOUT_ABOVE | LAYOUT_SAME_WIDTH | LAYOUT_SAME_HEIGHT, mAcceptButton, 0,
                            -std::max(kContinueRaise, height), 0, 0);
    mRestartButton->Resize(mX + left + mButtonSidePadding, rowY, width, height);
    // Restart starts at the inner left edge, New Game one width and one gap to the right of the
    // footer's left edge.
    mNewGameButton->Resize(mAcceptButton->mX + width + mButtonSpacing, rowY, width, height);
}

void ContinueDialog::PlaceTwoButtons()
{
    const int left = mContentInsets.mLeft + mBackgroundInsets.mLeft;
    const int right = mContentInsets.mRight + mBackgroundInsets.mRight;
    const int width = (mWidth - left - right - 2 * mButtonSidePadding - mButtonSpacing) / 2;
    const int height = mContinueButton->mHeight;
    const int rowY = mAcceptButton->mY - height;
    // Continue takes the left half of the row and the restart button the right half.
    mContinueButton->Resize(mX + left + mButtonSidePadding, rowY, width, height);
    mRestartButton->Resize(mAcceptButton->mX + width + mButtonSpacing, rowY, width, height);
}

void ContinueDialog::AddedToManager(WidgetManager* manager)
{
    Dialog::AddedToManager(manager);
    // A null entry is the New Game button that was never made, so it is skipped.
    for (BrambleButton* button : {mContinueButton, mRestartButton, mNewGameButton})
        if (button)
            manager->AddWidget(button);
}

void ContinueDialog::RemovedFromManager(WidgetManager* manager)
{
    Dialog::RemovedFromManager(manager);
    for (BrambleButton* button : {mContinueButton, mRestartButton, mNewGameButton})
        if (button)
            manager->RemoveWidget(button);
}

void ContinueDialog::OrderInManagerChanged()
{
    Dialog::OrderInManagerChanged();
    // Before the dialog is added there is no manager to reorder in.
    if (!mManager)
        return;
    for (BrambleButton* button : {mContinueButton, mRestartButton, mNewGameButton})
        if (button)
            mManager->PutInfront(button, this);
}

int ContinueDialog::GetPreferredHeight(int width)
{
    // Adds room for the row of buttons above the footer.
    return Dialog::GetPreferredHeight(width) + kExtraHeight;
}

void ContinueDialog::ButtonDepress(int32_t id)
{
    // The answers may end the application's dialogs and screens: nothing of
    // this dialog is used after them.
    BramblewickApp* app = mApp;
    switch (id) {
    case CONTINUE_BUTTON:
        // Continue and restart remove the dialog first, then report the answer: true for Continue,
        // false for starting afresh.
        app->KillDialog(kDialogId);
        app->FinishContinueDialog(true);
        break;
    case RESTART_BUTTON:
        app->KillDialog(kDialogId);
        app->FinishContinueDialog(false);
        break;
    case NEW_GAME_BUTTON:
        // New Game does not answer yet: the dialog scrolls off and the confirmation dialog asks
        // first.
        app->DoScrollOff(kDialogId);
        app->DoConfirmRestartAdventureDialog();
        break;
    default:
        // Any other id, such as the footer's, scrolls the dialog off without giving an answer.
        app->DoScrollOff(kDialogId);
        break;
    }
}

} // namespace Quib

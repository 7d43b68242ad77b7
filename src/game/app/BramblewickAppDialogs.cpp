// The dialog hub: how the game's message dialogs are made, slid in and slid
// away, what each dialog's answer means, and the one-time tips.
#include "game/app/BramblewickApp.h"

#include "framework/widgets/WidgetManager.h"
#include "game/board/Board.h"
#include "game/controls/BrambleDialog.h"
#include "game/controls/WidgetFactories.h"
#include "game/controls/WidgetMover.h"
#include "game/player/PlayerInfo.h"
#include "game/screens/MainMenu.h"

namespace Quib {

namespace {

// Width that NewDialog sizes each dialog to.
constexpr int kMessageDialogWidth = 350;
constexpr int kFromAbove = 1;

constexpr int kReplaysTip = 9;
constexpr int kDemoTip = 10;

constexpr const char* kReplaysTipLines =
    "When you make a good shot you can save it using the ^00FF00^Instant Replay^oldclr^ button. You can then view "
    "them here or share them with a friend!";
// Added to the replays tip only when no replay file is found.
constexpr const char* kNoReplaysLines = "\n\nYou don't have any saved replays, save one while playing the game!";
constexpr const char* kDemoTipLines = "Watch how a Wobbin Master might play a level. It's more entertaining than a cup "
                                      "of cocoa and a fishtank on a cold winter's day!";

} // namespace

Dialog* BramblewickApp::NewDialog(int32_t id, bool isModal, const std::string& header, const std::string& lines,
                                  const std::string& footer, int32_t buttonMode)
{
    // Made as a BrambleDialog and sized before it is returned.
    auto* dialog = new BrambleDialog(id, isModal, header, lines, footer, buttonMode);
    PositionDialog(dialog, kMessageDialogWidth, false, -1);
    return dialog;
}

Dialog* BramblewickApp::DoDialogScroll(int32_t id, bool isModal, const std::string& header,
                                       const std::string& lines, const std::string& footer, int32_t buttonMode)
{
    // DoDialog shows the dialog first; the slide from above starts only for a BrambleDialog, so
    // any other dialog appears in place.
    Dialog* dialog = DoDialog(id, isModal, header, lines, footer, buttonMode);
    if (auto* game = dynamic_cast<BrambleDialog*>(dialog))
        game->DoScroll(kFromAbove);
    return dialog;
}

void BramblewickApp::DoScrollOff(int32_t id)
{
    // Does nothing when no dialog has this id or it is not a BrambleDialog.
    if (auto* dialog = dynamic_cast<BrambleDialog*>(GetDialog(id)))
        dialog->DoScrollOff(true);
}

void BramblewickApp::DialogButtonDepress(int32_t id, int32_t button)
{
    // Any button other than accept counts as declining.
    const bool accepted = button == DIALOG_BUTTON_ACCEPT;
    switch (id) {
    case DIALOG_DELETE_USER:
        FinishConfirmDeleteUserDialog(accepted);
        break;
    case DIALOG_LEAVE_GAME:
        FinishConfirmMainMenuDialog(accepted);
        break;
    case DIALOG_QUIT:
        FinishConfirmQuitDialog(accepted);
        break;
    case DIALOG_RESTART_LEVEL:
        FinishConfirmRestartLevelDialog(accepted);
        break;
    case DIALOG_NEW_CHALLENGE:
        FinishConfirmNewChallengeDialog(accepted);
        break;
    case DIALOG_RESTART_ADVENTURE:
        FinishConfirmRestartAdventureDialog(accepted);
        break;
    case DIALOG_NEW_USER:
        FinishCreateUserDialog(accepted);
        break;
    case DIALOG_NEW_USER_ERROR:
    case DIALOG_RENAME_USER_ERROR:
        // Both name errors share one handler, which gets the id to tell them apart.
        FinishNameErrorDialog(id);
        break;
    case DIALOG_DUEL_RULES:
        DoScrollOff(id);
        // The board's flag is cleared only when a board exists.
        if (mBoard)
            mBoard->mCharacterDialogUp = false;
        break;
    case DIALOG_TIP:
        FinishTipDialog();
        break;
    case DIALOG_HIGH_SCORE_ENTRY:
        FinishHighScoreEntryDialog(accepted);
        break;
    case DIALOG_OPTIONS:
        FinishOptionsDialog(accepted, true);
        break;
    case DIALOG_RENAME_USER:
        FinishRenameUserDialog(accepted);
        break;
    case DIALOG_USER_LIST:
        FinishUserDialog(accepted);
        break;
    case DIALOG_REPLAY_MESSAGE:
        FinishReplayMessageDialog();
        break;
    case DIALOG_DOWNLOAD_LEVELS:
        FinishConfirmDownloadLevelsDialog(accepted);
        break;
    case DIALOG_NEW_LEVELS:
        if (mMainMenu)
            mMainMenu->FinishNewLevelsDetectedDialog();
        DoScrollOff(id);
        break;
    // Dialogs with no handling of their own, such as the save-game error, just slide away.
    default:
        DoScrollOff(id);
        break;
    }
}

void BramblewickApp::FinishReplayMessageDialog()
{
    // Removed outright; then the board resumes and takes focus, and a replay viewer reopens its
    // file dialog.
    KillDialog(DIALOG_REPLAY_MESSAGE);
    if (!mBoard)
        return;
    mBoard->Pause(false);
    mWidgetManager->SetFocus(mBoard);
    if (mBoard->mReplayViewer)
        mBoard->DoReplayFileDialog(false, -1, false);
}

int BramblewickApp::DoTipDialog(int tip)
{
    if (!mPlayerInfo)
        return Dialog::kNoResult;
    // SetTip runs before the check, so the tip is recorded even when nothing is shown. Its result
    // tells whether this is the first time.
    const bool firstTime = mPlayerInfo->SetTip(tip);
    const bool withoutReplays = tip == kReplaysTip && !DoReplaysExist();
    // A player without replays is told again how to make one.
    if (!firstTime && !withoutReplays)
        return Dialog::kNoResult;
    // A tip dialog that is already open is replaced.
    KillDialog(DIALOG_TIP);
    Dialog* dialog = nullptr;
    if (tip == kReplaysTip) {
        const std::string lines = std::string(kReplaysTipLines) + (withoutReplays ? kNoReplaysLines : "");
        dialog = DoDialogScroll(DIALOG_TIP, true, "Replays", lines, "Ok", BUTTON_MODE_FOOTER);
    } else if (tip == kDemoTip) {
        dialog = DoDialogScroll(DIALOG_TIP, true, "Demo", kDemoTipLines, "Ok", BUTTON_MODE_FOOTER);
    }
    // A tip other than the two known ones shows nothing.
    if (!dialog)
        return Dialog::kNoResult;
    if (auto* game = dynamic_cast<BrambleDialog*>(dialog))
        game->mShowChain = true;
    // Runs the application's updates until the tip is answered, closed or
    // the program quits; the screens may change meanwhile.
    const int32_t outerWait = mTipWaitDepth;
    // Only the outermost wait records the update depth. A nested tip keeps the outer depth, and
    // each wait restores the value it found. For example, a wait begun at depth 2 sets 2, a nested
    // one leaves it at 2, and it goes back to below zero only when the first wait ends.
    if (outerWait < 0)
        mTipWaitDepth = mUpdateAppDepth;
    // Blocks here until the tip is answered or closed; the result goes back to the caller.
    const int result = dialog->WaitForResult(false);
    mTipWaitDepth = outerWait;
    return result;
}

void BramblewickApp::SafeDeleteWidget(Widget* widget)
{
    // The widget whose press began the wait (a screen's button, say) is
    // still running beneath it, and its screen may be let go meanwhile (the
    // program closed): it goes when the step that began the wait, or a
    // shallower one, processes the list.
    if (mTipWaitDepth < 0)
        QuibApp::SafeDeleteWidget(widget);
    else
        mSafeDeleteList.push_back({mTipWaitDepth, widget});
}

void BramblewickApp::FinishTipDialog()
{
    DoScrollOff(DIALOG_TIP);
}

bool BramblewickApp::IsMainMenuShown()
{
    // Reports only whether a main menu object exists.
    return mMainMenu != nullptr;
}

bool BramblewickApp::AreWidgetsMoving()
{
    // False when there is no widget mover.
    return mWidgetMover && mWidgetMover->IsMoving();
}

} // namespace Quib

// The questions the application asks before it ends something: quitting,
// leaving a game, restarting a level or a challenge, choosing a new
// challenge, restarting the adventure.
#include "game/app/BramblewickApp.h"

#include "framework/widgets/DialogButton.h"
#include "game/board/Board.h"
#include "game/controls/BrambleButton.h"
#include "game/controls/BrambleDialog.h"
#include "game/controls/WidgetFactories.h"
#include "game/player/PlayerInfo.h"
#include "game/screens/MainMenu.h"
#include "game/screens/OptionsDialog.h"

namespace Quib {

namespace {

// Directions handed to BrambleDialog::DoScroll.
constexpr int kFromAbove = 1;
constexpr int kFromBelow = -1;
constexpr int kQuitDialogX = 235;
constexpr int kQuitDialogY = 280;
constexpr int kNewChallengeDialogWidth = 400;
constexpr int kRestartAdventureDialogWidth = 460;
// Value for Dialog::mTextAlign that left-justifies the restart-adventure text.
constexpr int kJustifyLeft = -1;
// The leave-game question is asked this many times per profile, then no more.
constexpr int32_t kLeaveGameQuestions = 3;
// mLeaveGameCount stops at this cap, so leaving over and over never raises it any further.
constexpr int32_t kMaxLeaveGameCount = 255;

// Relabels the accept button; it does nothing when the dialog or its accept button is absent.
void SetAcceptCaption(Dialog* dialog, const std::string& caption)
{
    if (dialog && dialog->mAcceptButton)
        dialog->mAcceptButton->mLabel = caption;
}

// Over the in-game menu a question comes to rest with its bottom on the
// bottom of the menu's Main Menu button.
void PlaceOverOptions(BramblewickApp* app, Dialog* dialog)
{
    // Does nothing unless the options dialog is open. For example, a Main Menu button at y 300 and
    // 40 tall, with a dialog 200 tall, puts the dialog's top at 300 + 40 - 200 = 140.
    auto* options = dynamic_cast<OptionsDialog*>(app->GetDialog(BramblewickApp::DIALOG_OPTIONS));
    if (!dialog || !options)
        return;
    const Widget* button = options->mMainMenuButton;
    dialog->Resize(dialog->mX, button->mY + button->mHeight - dialog->mHeight, dialog->mWidth, dialog->mHeight);
}

// Only a BrambleDialog slides; any other dialog stays where it was placed.
void ScrollIn(Dialog* dialog, int direction)
{
    if (auto* game = dynamic_cast<BrambleDialog*>(dialog))
        game->DoScroll(direction);
}

} // namespace

// --- quit ---

void BramblewickApp::DoConfirmQuitDialog()
{
    // DoDialogScroll starts a slide from above. ScrollIn, called once the dialog sits at its fixed
    // spot, asks for a slide from below.
    Dialog* dialog = DoDialogScroll(DIALOG_QUIT, true, "Quit?", "Are you sure you want to\nquit the game?", "",
                                    BUTTON_MODE_YES_NO);
    dialog->Resize(kQuitDialogX, kQuitDialogY, dialog->mWidth, dialog->mHeight);
    ScrollIn(dialog, kFromBelow);
    if (auto* game = dynamic_cast<BrambleDialog*>(dialog))
        game->mShowChain = false;
}

void BramblewickApp::FinishConfirmQuitDialog(bool accepted)
{
    // Declining slides the question away. Accepting removes it at once, before Shutdown.
    if (!accepted) {
        DoScrollOff(DIALOG_QUIT);
        return;
    }
    KillDialog(DIALOG_QUIT);
    Shutdown();
}

// --- leaving a game for the main menu ---

void BramblewickApp::DoConfirmMainMenuDialog()
{
    // The question needs all of these: a board with a game to save that has had at least one shot,
    // and a profile asked fewer than kLeaveGameQuestions times. In every other case the player
    // goes straight to the menu.
    const bool ask = mBoard && mBoard->NeedSaveGame() && mPlayerInfo &&
                     mPlayerInfo->mLeaveGameCount < kLeaveGameQuestions && mBoard->HasShot();
    if (!ask) {
        DoToMenu();
        return;
    }
    Dialog* dialog = DoDialog(DIALOG_LEAVE_GAME, true, "Leave Game?",
                              "Your game session will be saved upon leaving.  Do you want to continue?", "",
                              BUTTON_MODE_OK_CANCEL);
    SetAcceptCaption(dialog, "Leave");
    PlaceOverOptions(this, dialog);
    ScrollIn(dialog, kFromAbove);
}

void BramblewickApp::FinishConfirmMainMenuDialog(bool accepted)
{
    // The question slides away whatever the answer; only an accepted leave counts toward the
    // per-profile limit.
    DoScrollOff(DIALOG_LEAVE_GAME);
    if (!accepted)
        return;
    if (mPlayerInfo && mPlayerInfo->mLeaveGameCount < kMaxLeaveGameCount) {
        ++mPlayerInfo->mLeaveGameCount;
        mPlayerInfo->mDirty = true;
    }
    DoToMenu();
}

void BramblewickApp::DoToMenu()
{
    // The duel rules dialog is removed outright before the main menu is shown.
    KillDialog(DIALOG_DUEL_RULES);
    ShowMainMenu();
}

// --- restarting a level or a challenge, or picking a new level ---

void BramblewickApp::DoConfirmRestartLevelDialog(int y)
{
    // These defaults cover quick play and duel, where accepting picks a new level rather than
    // restarting one.
    std::string header = "New Level?";
    std::string lines = "Are you sure that you want to pick a new level?";
    std::string caption = "New Level";
    if (mGameMode == GAMEMODE_CHALLENGE) {
        header = "Restart Challenge?";
        lines = "Are you sure that you want to restart the challenge?";
        caption = "Restart";
    } else if (mGameMode == GAMEMODE_ADVENTURE) {
        header = "Restart Level?";
        lines = "Are you sure that you want to restart the level?";
        caption = "Restart";
    } else if (mBoard && !mBoard->NeedSaveGame()) {
        // Nothing would be lost: no question.
        FinishConfirmRestartLevelDialog(true);
        return;
    }
    Dialog* dialog = DoDialogScroll(DIALOG_RESTART_LEVEL, true, header, lines, "", BUTTON_MODE_OK_CANCEL);
    SetAcceptCaption(dialog, caption);
    // A positive y puts the dialog's top there; zero or less places it over the in-game menu.
    if (y > 0)
        dialog->Resize(dialog->mX, y, dialog->mWidth, dialog->mHeight);
    else
        PlaceOverOptions(this, dialog);
    ScrollIn(dialog, kFromAbove);
}

void BramblewickApp::FinishConfirmRestartLevelDialog(bool accepted)
{
    // The dialog is fetched before DoScrollOff so its buttons can still be disabled while it
    // slides away.
    Dialog* dialog = GetDialog(DIALOG_RESTART_LEVEL);
    DoScrollOff(DIALOG_RESTART_LEVEL);
    if (!accepted || !mBoard)
        return;
    // Closes the in-game menu with its settings applied and lets it slide.
    FinishOptionsDialog(true, true);
    if (mGameMode == GAMEMODE_QUICKPLAY || mGameMode == GAMEMODE_DUEL) {
        // Quick play and duel give up the game: saving is switched off, the stats are submitted
        // and the level screen opens, with no reset of the board.
        mBoard->mCanSave = false;
        mBoard->SubmitTotalStats();
        ShowLevelScreen(false);
        return;
    }
    if (mGameMode == GAMEMODE_CHALLENGE) {
        // A challenge starts again from its first level, with no levels counted as played.
        mBoard->mLevelIndex = 0;
        mBoard->mLevelsPlayed = 0;
    }
    // The question stays on the screen while it slides away; it is answered.
    if (dialog) {
        for (DialogButton* button : {dialog->mAcceptButton, dialog->mDeclineButton}) {
            if (button)
                button->SetDisabled(true);
        }
    }
    // Challenge and adventure play again on the same board.
    mBoard->Reset(true);
}

// --- a new challenge ---

void BramblewickApp::DoConfirmNewChallengeDialog()
{
    Dialog* dialog = DoDialog(DIALOG_NEW_CHALLENGE, true, "New Challenge?",
                              "Are you sure that you want to choose a new challenge? Your progress on this challenge "
                              "will be lost.",
                              "", BUTTON_MODE_OK_CANCEL);
    SetAcceptCaption(dialog, "New Challenge");
    PositionDialog(dialog, kNewChallengeDialogWidth, false, -1);
    ScrollIn(dialog, kFromAbove);
}

void BramblewickApp::FinishConfirmNewChallengeDialog(bool accepted)
{
    DoScrollOff(DIALOG_NEW_CHALLENGE);
    if (!accepted)
        return;
    if (mBoard)
        mBoard->mCanSave = false;
    FinishOptionsDialog(true, true);
    ShowTrophyScreen();
}

// --- restarting the adventure (asked by the continue dialog) ---

void BramblewickApp::DoConfirmRestartAdventureDialog()
{
    Dialog* dialog = DoDialog(DIALOG_RESTART_ADVENTURE, true, "Restart Adventure?",
                              "Are you sure that you want to ^00FF00^RESTART ADVENTURE?^oldclr^\n\nThis will put you "
                              "all the way back to the first level and reset your score to zero.",
                              "", BUTTON_MODE_OK_CANCEL);
    dialog->mTextAlign = kJustifyLeft;
    SetAcceptCaption(dialog, "Restart Adventure");
    PositionDialog(dialog, kRestartAdventureDialogWidth, false, -1);
    ScrollIn(dialog, kFromAbove);
}

void BramblewickApp::FinishConfirmRestartAdventureDialog(bool accepted)
{
    DoScrollOff(DIALOG_RESTART_ADVENTURE);
    if (!accepted || !mPlayerInfo)
        return;
    // The profile restarts first; the main menu, when there is one, then starts a game from it.
    // Without a main menu only the profile changes.
    mPlayerInfo->RestartAdventure();
    if (mMainMenu)
        mMainMenu->StartGame();
}

} // namespace Quib

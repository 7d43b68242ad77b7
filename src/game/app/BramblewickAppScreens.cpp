// Screen switching: which full-screen widget is shown, how the old ones
// slide away and are deleted, and the start of an adventure or a stage
// selection.
//
// A screen that slides off is handed to the widget mover, which removes and
// deletes it when its slide ends; its slot is emptied at once. Every other
// screen that is cleaned up leaves the widget tree now and is deleted between
// updates.
#include "game/app/BramblewickApp.h"

#include <algorithm>

#include "framework/sound/SoundManager.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/Board.h"
#include "game/catalogue/StageMgr.h"
#include "game/controls/BrambleDialog.h"
#include "game/controls/WidgetMover.h"
#include "game/screens/AdventureScreen.h"
#include "game/screens/CreditsScreen.h"
#include "game/screens/HelpScreen.h"
#include "game/screens/IntroScreen.h"
#include "game/screens/LevelScreen.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/MainMenu.h"
#include "game/screens/ProgressScreen.h"
#include "game/screens/StoryScreen.h"
#include "game/screens/TrophyScreen.h"

namespace Quib {

namespace {

// The options dialog's sideways drift while the main menu slides in under it.
constexpr int32_t kOptionsDriftPerUpdate = 40;
// Highest stage an adventure may start at: StartAdventureGame clamps the profile's stage into
// 0..11, so a stored 14 starts stage 11 and a stored -2 starts stage 0.
constexpr int32_t kLastAdventureStage = 11;
// Highest level within a stage, clamped the same way into 0..5.
constexpr int32_t kLastAdventureLevel = 5;
// Turns the story screen's dream length, counted in seconds, into updates for the board's start
// delay.
constexpr int kUpdatesPerSecond = 100;
// The board starts its game this many updates before the dream transition ends.
constexpr int kDreamOverlapUpdates = 50;

} // namespace

// --- clean-up and slides ---

void BramblewickApp::CleanupWidget(Widget* widget)
{
    // Null, and any widget the mover already has queued for removal, are left alone: the mover
    // deletes those itself when their slide ends, so going on here would delete them a second
    // time.
    if (!widget || mWidgetMover->WillRemove(widget))
        return;
    // Any pending move is dropped before the widget leaves the tree, so the mover holds no pointer
    // to a widget about to be deleted.
    mWidgetMover->RemoveWidget(widget);
    mWidgetManager->RemoveWidget(widget);
    SafeDeleteWidget(widget);
}

// Cleans up each screen slot in turn and closes the character and stage dialogs; with withBoard
// false the board is kept and the other screens still go.
void BramblewickApp::CleanupScreens(bool withBoard)
{
    if (withBoard)
        RemoveBoard();
    CleanupScreen(mHelpScreen);
    CleanupScreen(mProgressScreen);
    CleanupScreen(mLevelScreen);
    CleanupScreen(mLoadingScreen);
    CleanupScreen(mMainMenu);
    CleanupScreen(mTrophyScreen);
    CleanupScreen(mStoryScreen);
    CleanupScreen(mIntroScreen);
    CleanupScreen(mAdventureScreen);
    CleanupScreen(mCreditsScreen);
    KillDialog(DIALOG_CHARACTER);
    KillDialog(DIALOG_STAGE);
}

// Does nothing without a board; otherwise the game is saved, when the board says it needs it,
// before the board is told and cleaned up.
void BramblewickApp::RemoveBoard()
{
    if (!mBoard)
        return;
    if (mBoard->NeedSaveGame())
        mBoard->SaveGame();
    // Told while still in the tree, before CleanupScreen takes it out.
    mBoard->NotifyRemoving();
    CleanupScreen(mBoard);
}

void BramblewickApp::PauseBoard(bool pause)
{
    if (mBoard)
        mBoard->Pause(pause);
}

void BramblewickApp::ScrollOn(Widget* widget)
{
    ScrollOn(widget, mScrollDir);
}

void BramblewickApp::ScrollOn(Widget* widget, WidgetScroll scroll)
{
    // SCROLL_NONE means no slide at all: the screen stays where AddScreen put it, and the update
    // backlog is left as it is.
    if (scroll == SCROLL_NONE)
        return;
    mWidgetMover->ScrollOn(widget, scroll);
    // The time spent making the screen is not caught up, or the slide would jump.
    ClearUpdateBacklog(false);
}

// A null widget changes nothing, not even mScrollDir.
void BramblewickApp::CheckScrollOff(Widget* widget, WidgetScroll scroll, bool remove)
{
    if (!widget)
        return;
    mWidgetMover->ScrollOff(widget, scroll, remove);
    // The last real exit direction becomes the default for the next one-argument ScrollOn; in
    // ShowLevelScreen from the main menu, the menu leaves with SCROLL_LEFT, so the level screen
    // slides in with SCROLL_LEFT too.
    if (scroll != SCROLL_NONE)
        mScrollDir = scroll;
}

void BramblewickApp::BringDialogsToFront()
{
    // Searches from the topmost child down, so only the highest options dialog is raised; other
    // dialogs keep their places, and without an options dialog nothing moves.
    const WidgetContainer::WidgetList& children = mWidgetManager->mChildren;
    auto options = std::find_if(children.rbegin(), children.rend(), [](Widget* widget) {
        auto* dialog = dynamic_cast<Dialog*>(widget);
        return dialog && dialog->mId == DIALOG_OPTIONS;
    });
    if (options != children.rend())
        mWidgetManager->BringToFront(*options);
}

namespace {

// A new screen joins the tree over the others and takes the keyboard.
void AddScreen(WidgetManager* manager, Widget* screen, bool resize)
{
    // With resize false the screen keeps its own size and place, as the credits screen does.
    if (resize)
        screen->Resize(0, 0, BramblewickApp::kAppWidth, BramblewickApp::kAppHeight);
    manager->AddWidget(screen);
    manager->SetFocus(screen);
}

} // namespace

// --- the screens ---

void BramblewickApp::ShowLoadingScreen()
{
    // Everything, the board included, is cleaned up at once with no slides.
    CleanupScreens(true);
    mLoadingScreen = new LoadingScreen(this);
    AddScreen(mWidgetManager, mLoadingScreen, true);
}

void BramblewickApp::ShowMainMenu()
{
    if (mSoundManager)
        mSoundManager->StopAllSounds();
    mGameMusic.CheckPlayMusic(false);
    ResetTwoPlayerStats();

    // An existing menu is kept: its slot is emptied so CleanupScreens passes over it while every
    // other screen and the board go, then it is restored and focused without a slide.
    if (mMainMenu) {
        MainMenu* menu = mMainMenu;
        mMainMenu = nullptr;
        CleanupScreens(true);
        mMainMenu = menu;
        mWidgetManager->SetFocus(menu);
        return;
    }

    // Preset so that the menu still slides in from the right when none of the screens below is
    // present; each one that is present overwrites it, and the last one present decides the
    // direction.
    mScrollDir = SCROLL_RIGHT;
    CheckScrollOff(mLoadingScreen, SCROLL_LEFT, true);
    CheckScrollOff(mLevelScreen, SCROLL_RIGHT, true);
    CheckScrollOff(mTrophyScreen, SCROLL_RIGHT, true);
    CheckScrollOff(mStoryScreen, SCROLL_RIGHT, true);
    CheckScrollOff(mAdventureScreen, SCROLL_RIGHT, true);
    CheckScrollOff(mBoard, SCROLL_RIGHT, true);
    CheckScrollOff(mProgressScreen, SCROLL_RIGHT, true);
    CheckScrollOff(mCreditsScreen, SCROLL_RIGHT, true);
    // The in-game menu drifts along with the screens that leave.
    if (auto* options = dynamic_cast<BrambleDialog*>(GetDialog(DIALOG_OPTIONS)))
        options->mScrollStepX = kOptionsDriftPerUpdate;

    // Runs after the slides were started, so the screens handed to the mover are not deleted here.
    CleanupScreens(true);
    FinishOptionsDialog(true, true);

    mMainMenu = new MainMenu(this);
    AddScreen(mWidgetManager, mMainMenu, true);
    ScrollOn(mMainMenu);
    // The new menu was added on top, so the options dialog is raised over it again.
    BringDialogsToFront();

    // Without a profile the player is asked to make one. Otherwise caught fireflies are banked,
    // e.g. 3 caught on a profile holding 10 gives 13, and the counter goes back to 0 so they are
    // not counted twice.
    if (!mPlayerInfo) {
        DoCreateUserDialog();
    } else if (mFirefliesCaught > 0) {
        mPlayerInfo->mFaeriesCaptured += mFirefliesCaught;
        mFirefliesCaught = 0;
        mPlayerInfo->SaveDetails();
    }
}

void BramblewickApp::ShowLevelScreen(bool instant)
{
    if (mSoundManager)
        mSoundManager->StopAllSounds();
    mGameMusic.CheckPlayMusic(true);
    // An instant switch starts no slides: the old screens are cleaned up at once and the level
    // screen simply appears.
    if (!instant) {
        CheckScrollOff(mBoard, SCROLL_RIGHT, true);
        CheckScrollOff(mMainMenu, SCROLL_LEFT, true);
        CheckScrollOff(mTrophyScreen, SCROLL_LEFT, true);
    }
    CleanupScreens(true);
    mLevelScreen = new LevelScreen(this);
    AddScreen(mWidgetManager, mLevelScreen, true);
    if (!instant)
        ScrollOn(mLevelScreen);
}

void BramblewickApp::ShowTrophyScreen()
{
    if (mSoundManager)
        mSoundManager->StopAllSounds();
    mGameMusic.CheckPlayMusic(true);
    mStageMgr->ResetLastUseTimes();
    CheckScrollOff(mBoard, SCROLL_RIGHT, true);
    CheckScrollOff(mLevelScreen, SCROLL_RIGHT, true);
    CheckScrollOff(mMainMenu, SCROLL_LEFT, true);
    CleanupScreens(true);
    mTrophyScreen = new TrophyScreen(this);
    AddScreen(mWidgetManager, mTrophyScreen, true);
    ScrollOn(mTrophyScreen);
}

// Only one help screen at a time; a second call while it is open does nothing. The other screens
// stay in the tree under it.
void BramblewickApp::ShowHelpScreen(bool returnToBoard, bool fromGame)
{
    if (mHelpScreen)
        return;
    if (mPlayerInfo)
        SetColorblind(mPlayerInfo->mColorblind);
    // Set directly because no screen slides off here to set it.
    mScrollDir = SCROLL_LEFT;
    mHelpScreen = new HelpScreen(this, fromGame);
    AddScreen(mWidgetManager, mHelpScreen, true);
    // Read by EndHelpScreen to choose between a new board and a plain slide back.
    mHelpReturnsToBoard = returnToBoard;
    ScrollOn(mHelpScreen);
}

void BramblewickApp::EndHelpScreen()
{
    if (mBoard)
        mBoard->SetVisible(true);
    if (mMainMenu) {
        mMainMenu->SetVisible(true);
        mWidgetManager->SetFocus(mMainMenu);
    }
    // Returning to the board builds a new board with Reset; ShowBoard slides help off to the left,
    // and its CleanupScreens(true) saves and removes the old board first.
    if (mHelpReturnsToBoard) {
        ShowBoard(true, true, false);
        return;
    }
    CheckScrollOff(mHelpScreen, SCROLL_LEFT, true);
    CleanupScreen(mHelpScreen);
}

void BramblewickApp::ShowBoard(bool, bool reset, bool dream)
{
    // Kept in a local because the story screen's slot is emptied once the screen goes to the
    // mover, and the dream path below still needs it.
    StoryScreen* story = mStoryScreen;
    CheckScrollOff(mLoadingScreen, SCROLL_LEFT, true);
    CheckScrollOff(mMainMenu, SCROLL_LEFT, true);
    CheckScrollOff(mLevelScreen, SCROLL_LEFT, true);
    CheckScrollOff(mTrophyScreen, SCROLL_LEFT, true);
    CheckScrollOff(mHelpScreen, SCROLL_LEFT, true);
    // For a dream the story screen does not slide but is held in front while it plays its
    // transition over the new board.
    CheckScrollOff(story, dream ? SCROLL_HOLD_FRONT : SCROLL_LEFT, true);
    CheckScrollOff(mAdventureScreen, SCROLL_LEFT, true);
    if (dream && story) {
        mWidgetManager->SetFocus(story);
        story->StartDreamTransition();
    }

    CleanupScreens(true);
    if (mPlayerInfo)
        SetColorblind(mPlayerInfo->mColorblind);

    // Added by hand rather than through AddScreen, so that during a dream the focus stays with the
    // story screen.
    mBoard = new Board(this);
    mBoard->Resize(0, 0, kAppWidth, kAppHeight);
    mWidgetManager->AddWidget(mBoard);
    if (!dream) {
        ScrollOn(mBoard);
        // The board lets the slides go once its first update has run.
        mWidgetMover->SetReadyForMove(mBoard, false);
        mWidgetManager->SetFocus(mBoard);
    }
    if (reset)
        mBoard->Reset(false);
    if (dream && story) {
        // Still in the tree, held in front by its slide, until the transition ends.
        mWidgetManager->AddWidget(story);
        // E.g. a dream of 2.5 seconds gives 250 - 50 = 200 updates, so the board begins half a
        // second before the transition is over.
        mBoard->mStartDelay = int32_t(kUpdatesPerSecond * story->GetDreamLength() - kDreamOverlapUpdates);
    }
}

void BramblewickApp::ShowProgressScreen(int closeTo)
{
    CheckScrollOff(mBoard, SCROLL_RIGHT, true);
    CheckScrollOff(mMainMenu, SCROLL_LEFT, true);
    CheckScrollOff(mAdventureScreen, SCROLL_LEFT, true);
    // The game was settled before the progress screen was asked for.
    CleanupScreen(mBoard);
    CleanupScreen(mMainMenu);
    CleanupScreen(mAdventureScreen);
    // An existing progress screen is kept as it is, and no second one is made.
    if (mProgressScreen)
        return;
    CleanupScreens(true);
    mProgressScreen = new ProgressScreen(this, ProgressScreen::ECloseTo(closeTo));
    AddScreen(mWidgetManager, mProgressScreen, true);
    ScrollOn(mProgressScreen);
}

void BramblewickApp::EndProgressScreen()
{
    CleanupScreen(mProgressScreen);
    if (mSoundManager)
        mSoundManager->StopAllSounds();
    ShowStoryScreen(false, false);
}

void BramblewickApp::ShowCreditsScreen(int trophy, int count, bool instant)
{
    if (!instant) {
        // With SCROLL_NONE mScrollDir is left as it was, so the credits screen slides in with the
        // previous direction.
        CheckScrollOff(mMainMenu, SCROLL_NONE, true);
        CheckScrollOff(mProgressScreen, SCROLL_NONE, true);
    }
    CleanupScreen(mMainMenu);
    CleanupScreen(mProgressScreen);
    if (mCreditsScreen)
        return;
    CleanupScreens(true);
    mCreditsScreen = new CreditsScreen(this, ETrophy(trophy), count);
    AddScreen(mWidgetManager, mCreditsScreen, false);
    if (!instant)
        ScrollOn(mCreditsScreen);
}

void BramblewickApp::EndCreditsScreen()
{
    CleanupScreen(mCreditsScreen);
    if (mSoundManager)
        mSoundManager->StopAllSounds();
    ShowMainMenu();
}

// Clearing mShowStageIntro, and marking the profile dirty so it is saved, keeps StartAdventureGame
// from showing the stage intro again.
void BramblewickApp::ShowStoryScreen(bool first, bool ending)
{
    mGameMusic.CheckPlayMusic(false);
    if (mPlayerInfo) {
        mPlayerInfo->mShowStageIntro = false;
        mPlayerInfo->mDirty = true;
    }
    CheckScrollOff(mBoard, SCROLL_RIGHT, true);
    CheckScrollOff(mMainMenu, SCROLL_LEFT, true);
    CleanupScreens(true);
    // The constructor takes ending before first.
    mStoryScreen = new StoryScreen(this, ending, first);
    AddScreen(mWidgetManager, mStoryScreen, true);
    ScrollOn(mStoryScreen);
}

void BramblewickApp::ShowIntroScreen()
{
    if (mPlayerInfo) {
        mPlayerInfo->mShowStageIntro = false;
        mPlayerInfo->mDirty = true;
    }
    CheckScrollOff(mBoard, SCROLL_RIGHT, true);
    CheckScrollOff(mMainMenu, SCROLL_LEFT, true);
    CleanupScreens(true);
    mIntroScreen = new IntroScreen(this);
    AddScreen(mWidgetManager, mIntroScreen, true);
    ScrollOn(mIntroScreen);
}

void BramblewickApp::ShowAdventureScreen()
{
    // The overview shows a profile's figures; without one there is nothing to show.
    if (!mPlayerInfo)
        return;
    mGameMusic.CheckPlayMusic(false);
    CheckScrollOff(mMainMenu, SCROLL_LEFT, true);
    WidgetScroll scroll = SCROLL_RIGHT;
    // Over an existing progress screen the adventure screen comes in from the right; otherwise
    // everything is cleaned up, a progress screen set to close to the adventure is made, and the
    // adventure screen is added on top of it, sliding in from the left.
    if (mProgressScreen) {
        CleanupScreen(mAdventureScreen);
    } else {
        CleanupScreens(true);
        ShowProgressScreen(ProgressScreen::CLOSE_TO_ADVENTURE);
        scroll = SCROLL_LEFT;
    }
    mAdventureScreen = new AdventureScreen(this);
    AddScreen(mWidgetManager, mAdventureScreen, true);
    ScrollOn(mAdventureScreen, scroll);
}

// --- starting a game ---

void BramblewickApp::StartAdventureGame()
{
    // A profile that has just beaten the adventure starts it again from the start.
    if (mPlayerInfo && mPlayerInfo->JustBeatAdventure())
        mPlayerInfo->RestartAdventure();
    mGameMode = GAMEMODE_ADVENTURE;
    mAdventureStage = mPlayerInfo ? std::clamp(mPlayerInfo->mStage, 0, kLastAdventureStage) : 0;
    mAdventureLevel = mPlayerInfo ? std::clamp(mPlayerInfo->mLevel, 0, kLastAdventureLevel) : 0;
    // The stage intro is only shown at level 0 of a stage while the profile's flag is set: after
    // stage 0 or any earlier win it is the story screen, on a first run the intro screen, and the
    // board waits until that screen is done.
    if (mPlayerInfo && mPlayerInfo->mShowStageIntro && mAdventureLevel == 0) {
        if (mAdventureStage > 0 || mPlayerInfo->mAdventureWins > 0)
            ShowStoryScreen(false, false);
        else
            ShowIntroScreen();
        return;
    }
    ShowBoard(false, true, false);
}

// The mode and the wanted stage are stored first, so that an open continue dialog can finish the
// selection from them later.
void BramblewickApp::StartStageSelect(int stage)
{
    mGameMode = GAMEMODE_QUICKPLAY;
    mStageSelectPending = true;
    mStageSelectStage = stage;
    // An open continue dialog finishes the selection with its answer.
    if (CheckSaveGame(true))
        return;
    // No continue dialog is open, so the selection is finished here: the menu starts the game, or
    // a level screen is shown with a slide.
    mStageSelectPending = false;
    if (mMainMenu)
        mMainMenu->StartGame();
    else
        ShowLevelScreen(false);
    // The level screen, when there is one, is told the chosen stage and updates its display.
    if (mLevelScreen) {
        mLevelScreen->mStage = stage;
        mLevelScreen->SyncStageNum();
    }
}

} // namespace Quib

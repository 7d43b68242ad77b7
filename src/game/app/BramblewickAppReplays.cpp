// Replays and level files from outside the game's screens: a replay file
// handed to the program (command line, dropped on the window, opened from the
// file manager), the main menu's replay browser and the level-pack browser.
// Each shows a board of its own game mode and lets the board load the file.
#include "game/app/BramblewickApp.h"

#include <filesystem>
#include <vector>

#include "core/Common.h"
#include "core/Win32Emulation.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/Board.h"
#include "game/board/ReplayDialog.h"
#include "game/kit/ImageMgr.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/MainMenu.h"
#include "game/screens/ProgressScreen.h"
#include "game/screens/ReplayFiles.h"
#include "platform/Events.h"

namespace Quib {

namespace {

constexpr int32_t kReplayFileDialogId = 28;
constexpr int kReplaysTip = 9;

} // namespace

void PostCommandLineDocuments(int argc, char** argv)
{
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i) {
        std::string argument = argv[i] ? argv[i] : "";
        std::error_code error;
        if (i > 0 && !argument.empty() && argument[0] != '-') {
            const std::filesystem::path absolute = std::filesystem::absolute(argument, error);
            if (!error)
                argument = absolute.lexically_normal().string();
        }
        arguments.push_back(std::move(argument));
    }
    std::vector<char*> pointers;
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    Platform::PostDocumentArguments(int(pointers.size()), pointers.data());
}

void BramblewickApp::OpenDocument(const std::string& path)
{
    mReplayFilePath = path;
    ShowReplay(true, nullptr);
}

void BramblewickApp::ShowReplay(bool fromFinder, Buffer* buffer)
{
    if (!CanSwitchToReplay() || !CloseReplayBrowser() || !ChooseReplayBoard(fromFinder))
        return;
    const bool loaded = buffer ? mBoard->LoadReplayFileFromBuffer(*buffer) : mBoard->LoadReplayFile(mReplayFilePath);
    if (!loaded) {
        // The board has told the player what was wrong with the file.
        ShowMainMenu();
        return;
    }
    if (ImageMgr* images = GetImageMgr())
        images->Clear();
    mBoard->mReplayFromFinder = true;
    ReplayDialog* bar = mBoard->mReplayDialog;
    if (bar->mParent)
        mWidgetManager->RemoveWidget(bar);
    bar->CancelScroll();
    bar->SetMode(mBoard->mReplayViewer, mBoard->mSyncPoints.size() > 1, true);
    mGameMusic.StopMusic(-1);
    mBoard->PlayMusic();
    mBoard->ShowReplay(0, false);
    bar->mShotIndex = 0;
    CleanupScreens(false);
}

bool BramblewickApp::CanSwitchToReplay()
{
    if (!mPlayerInfo || mHelpScreen || !mLoaded)
        return false;
    if (mLoadingScreen && mLoadingScreen->mProgress < 1)
        return false;
    // The spotlight's sweep and the photo's drop must not be cut short.
    return !mProgressScreen || (mProgressScreen->mState != ProgressScreen::STATE_SPOTLIGHT_PORTRAIT &&
                                mProgressScreen->mState != ProgressScreen::STATE_PORTRAIT_REVEAL);
}

bool BramblewickApp::CloseReplayBrowser()
{
    const int open = GetDialogCount();
    if (open == 0)
        return true;
    if (open > 1 || !GetDialog(kReplayFileDialogId))
        return false;
    KillDialog(kReplayFileDialogId);
    if (!mBoard)
        return true;
    PauseBoard(false);
    if (!mBoard->mVisible) {
        // The browser was opened from the main menu over a hidden board.
        CheckScrollOff(mMainMenu, SCROLL_LEFT, true);
        CleanupScreens(false);
        mBoard->SetVisible(true);
        mBoard->PlayMusic();
    }
    return true;
}

bool BramblewickApp::ChooseReplayBoard(bool fromFinder)
{
    if (!mBoard) {
        if (!fromFinder && !mMainMenu && !mLoadingScreen && !mLevelScreen && !mTrophyScreen)
            return false;
        MakeModeBoard(GAMEMODE_REPLAY, true);
        mBoard->Reset(false);
        return true;
    }
    if (mGameMode != GAMEMODE_REPLAY) {
        if (mBoard->NeedSaveGame())
            mBoard->SaveGame();
        mGameMode = GAMEMODE_REPLAY;
        mBoard->mLevelPath.clear();
        mBoard->Reset(false);
    }
    return true;
}

void BramblewickApp::MakeModeBoard(GameMode mode, bool visible)
{
    RemoveBoard();
    if (mPlayerInfo)
        SetColorblind(mPlayerInfo->mColorblind);
    mGameMode = mode;
    mBoard = new Board(this);
    mBoard->Resize(0, 0, kAppWidth, kAppHeight);
    mWidgetManager->AddWidget(mBoard);
    mBoard->SetVisible(visible);
}

bool BramblewickApp::DoReplaysExist()
{
    WIN32_FIND_DATA found{};
    HANDLE search = Win32Emulation::FindFirstFile(ReplayFiles::GetSearchPattern().c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    Win32Emulation::FindClose(search);
    return true;
}

void BramblewickApp::ViewReplays()
{
    DoTipDialog(kReplaysTip);
    // The program may have been closed while the tip waited.
    if (mShutdown || !DoReplaysExist())
        return;
    MakeModeBoard(GAMEMODE_REPLAY, false);
    mBoard->Reset(false);
    mBoard->DoReplayFileDialog(false, -1, false);
}

void BramblewickApp::ViewLevels()
{
    MakeModeBoard(GAMEMODE_QUICKPLAY, false);
    mBoard->Reset(false);
    mBoard->DoLevelFileDialog(false, 0);
}

} // namespace Quib

// The replay browser on a real SDL window under Xvfb with Mesa and OpenGL
// drawing: saving with a few files listed, choosing from more files than
// the list shows at once, the message of a folder the desktop could not
// open, and the replay bar choosing among several shots, through OpenGL and
// in software.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "FrameCompare.h"
#include "core/Common.h"
#include "GameDriver.h"
#include "XvfbScreenTest.h"
#include "framework/widgets/ScrollbarWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/screens/MyReplayEdit.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/board/ReplayDialog.h"
#include "game/controls/BrambleButton.h"
#include "game/screens/ReplayFileDialog.h"
#include "game/screens/ReplayFiles.h"

namespace {

using ReplayBrowserXvfb = FrontendXvfb::XvfbScreenTest;

void WriteReplays(std::initializer_list<const char*> names)
{
    const std::string folder = Quib::ReplayFiles::GetFolder();
    std::filesystem::create_directories(folder);
    for (const char* name : names)
        std::ofstream(folder + name + ".wobt") << "replay bytes";
}

Quib::ReplayFileDialog* Open(Driver::GameDriver& game, bool saving)
{
    game.GetBoard()->DoReplayFileDialog(saving, -1, false);
    game.FinishSlides();
    return dynamic_cast<Quib::ReplayFileDialog*>(game.GetDialog(Quib::ReplayFileDialog::kDialogId));
}

TEST_F(ReplayBrowserXvfb, SaveModeALongListInShowModeAndTheOpenFolderMessage)
{
    Driver::GameDriver game({"LoadingThread", "Dialog", "Game", "Interface"});
    Quib::BramblewickApp& app = game.mApp;
    ASSERT_TRUE(app.Is3DAccelerated()) << "forced acceleration should start on Mesa";
    game.MakeBoard();

    WriteReplays({"Replay1", "Replay2", "Big bounce", "Lucky (twice)"});
    Quib::ReplayFileDialog* saving = Open(game, true);
    ASSERT_NE(saving, nullptr);
    EXPECT_FALSE(saving->mScrollbar->mVisible);
    FrameCompare::Save(Present(app), "replay-browser-save");
    app.KillDialog(Quib::ReplayFileDialog::kDialogId);
    game.Step();

    WriteReplays({"Anchor", "Barnacle", "Beacon", "Buoy", "Capstan", "Cove", "Dinghy", "Driftwood", "Ebb",
                  "Fathom", "Gull", "Harbour", "Jetty", "Kelp", "Lagoon", "Mooring"});
    Quib::ReplayFileDialog* showing = Open(game, false);
    ASSERT_NE(showing, nullptr);
    EXPECT_TRUE(showing->mScrollbar->mVisible);
    app.mWidgetManager->SetFocus(showing->mNameEdit);
    game.Type("ke");
    FrameCompare::Save(Present(app), "replay-browser-show-long-list");

    // A folder that is not there cannot be opened.
    Quib::MyOpenPath(Quib::GetAppDataFolder() + "a-player-with-a-long-home/Ann Lee's games/.local/share/replays/");
    game.Step();
    ASSERT_TRUE(game.FinishSlides());
    ASSERT_NE(game.GetDialog(Quib::BramblewickApp::DIALOG_OPEN_FOLDER_ERROR), nullptr);
    SaveBothPaths(app, "replay-browser-open-folder-failed");
}

TEST_F(ReplayBrowserXvfb, TheReplayBarOfSeveralShots)
{
    Driver::GameDriver game({"LoadingThread", "Dialog", "Game", "Interface"});
    Quib::BramblewickApp& app = game.mApp;
    ASSERT_TRUE(app.Is3DAccelerated()) << "forced acceleration should start on Mesa";
    app.mGameMode = Quib::GAMEMODE_QUICKPLAY;
    Quib::Board& board = game.MakeBoard();
    game.AcceptCharacterDialogs();
    board.Reset(false);
    ASSERT_TRUE(game.StepUntil([&board] { return board.mLogicMgr->mState == Quib::LOGIC_PRE_SHOT; }, 3000));
    game.AfterEachUpdate(nullptr);
    // Two shots' worth of sync points; the replay button's right-click
    // chooses among them.
    board.GetReplayPoint();
    board.GetReplayPoint();
    board.ButtonDepress(Quib::Board::kReplayButtonId);
    game.FinishSlides();
    Quib::ReplayDialog& bar = *board.mReplayDialog;
    game.Click(bar.mReplayAgainButton, Driver::Button::Right);
    ASSERT_TRUE(bar.mMultiShot);
    game.MoveMouseOut();

    SaveBothPaths(app, "replay-bar");
}

} // namespace

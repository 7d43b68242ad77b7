// The stage dialog over the board, the quick-play end of a level with a new
// high score, and the continue dialog over the main menu on a real SDL window under Xvfb with Mesa and OpenGL drawing, on the
// generated content: the frames land in the build tree's artefacts folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "GameDriver.h"
#include "XvfbScreenTest.h"
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/board/EndLevelDialog.h"
#include "game/player/HighScoreMgr.h"
#include "game/player/PlayerInfo.h"
#include "game/screens/ContinueDialog.h"
#include "game/screens/StageDialog.h"
#include "orv/DataWriter.h"

namespace {

class StageDialogsXvfb : public FrontendXvfb::XvfbScreenTest {
protected:
    // An adventure level started as the application starts it, up to its
    // stage dialog standing still.
    static void ShowStageDialog(Driver::GameDriver& game, int stage, int level)
    {
        game.mApp.mGameMode = Quib::GAMEMODE_ADVENTURE;
        game.mApp.mAdventureStage = stage;
        game.mApp.mAdventureLevel = level;
        game.mApp.ShowBoard(false, true, false);
        ASSERT_TRUE(game.RunUntil([&] { return game.GetDialog(Quib::StageDialog::kDialogId) != nullptr; }, 2000,
                                  "the stage dialog"));
        ASSERT_TRUE(game.FinishSlides());
    }

    // The start of a saved game on the first level, as the board writes it.
    static void WriteSave(Driver::GameDriver& game, Quib::GameMode mode)
    {
        Quib::DataWriter writer;
        writer.OpenMemory(64);
        writer.WriteLong(82);
        writer.WriteBool(true);
        for (uint32_t value : {0u, 3u, 123456u, 6u, 0u})
            writer.WriteLong(value);
        writer.WriteString("first_ripples");
        writer.WriteBit(false);
        writer.EndBit();
        const std::string path = game.mProfile->GetSavedGameName(mode);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(writer.mData), writer.mDataLen);
    }
};

TEST_F(StageDialogsXvfb, TheStageDialogsOfTheFirstAndALaterLevel)
{
    Driver::GameDriver game;
    game.mProfile->mMaxStage = 4;
    game.mApp.mPlayerInfo = game.mProfile;
    ShowStageDialog(game, 0, 0);
    FrameCompare::Save(Present(game.mApp), "stage-dialog-first-level");
    EXPECT_TRUE(game.WriteScreen("stage-dialog-first-level-software.png"));
    ShowStageDialog(game, 3, 0);
    FrameCompare::Save(Present(game.mApp), "stage-dialog-later-level");
}

// The player's new row of the high scores cycles through the hues; it is
// pictured at its bluest, the hardest to read on the dialog's navy.
TEST_F(StageDialogsXvfb, TheQuickPlayEndOfALevelWithANewHighScore)
{
    Driver::GameDriver game({"Dialog", "Game", "Interface", "Character", "LoadingThread"});
    Quib::BramblewickApp& app = game.mApp;
    app.mGameMode = Quib::GAMEMODE_QUICKPLAY;
    Quib::Board& board = game.MakeBoard();
    board.mGameMode = Quib::GAMEMODE_QUICKPLAY;
    board.mLogicMgr->mScore[0] = 123'450;
    Quib::HighScoreMgr::ScoreList table;
    for (const char* name : {"Ann", "Bob", "Cyd"}) {
        Quib::HighScoreEntry& entry = table.emplace_back();
        entry.mName = name;
        entry.mScore = 30'000 - 10'000 * int(table.size() - 1);
    }
    table.front().mNew = true;
    Quib::EndLevelDialog& dialog = *board.mEndLevelDialog;
    dialog.Init(Quib::ENDLEVEL_LEVEL_OVER, &table);
    board.ResizeEndLevelDialog();
    board.ShowEndLevelDialog();
    for (int update = 0; update < 681; ++update)
        dialog.Update();
    SaveBothPaths(app, "endlevel-high-score");
    app.mWidgetManager->RemoveWidget(&dialog);
    game.RemoveBoard();
}

TEST_F(StageDialogsXvfb, TheContinueDialogOverTheMainMenu)
{
    Driver::GameDriver game;
    game.mProfile->mMaxStage = 4;
    game.mApp.mPlayerInfo = game.mProfile;
    game.mApp.ShowMainMenu();
    ASSERT_TRUE(game.FinishSlides());
    for (Quib::GameMode mode : {Quib::GAMEMODE_QUICKPLAY, Quib::GAMEMODE_ADVENTURE}) {
        // The adventure, completed before, offers a new one too.
        game.mProfile->mAdventureWins = mode == Quib::GAMEMODE_ADVENTURE ? 1 : 0;
        game.mApp.mGameMode = mode;
        game.mApp.mAdventureStage = 0;
        game.mApp.mAdventureLevel = 0;
        WriteSave(game, mode);
        ASSERT_TRUE(game.mApp.CheckSaveGame(true));
        ASSERT_TRUE(game.FinishSlides());
        ASSERT_NE(game.GetDialog(Quib::ContinueDialog::kDialogId), nullptr);
        const std::string name = mode == Quib::GAMEMODE_ADVENTURE ? "continue-dialog-adventure" : "continue-dialog";
        FrameCompare::Save(Present(game.mApp), name);
        game.mApp.KillDialog(Quib::ContinueDialog::kDialogId);
        game.Step();
    }
}

} // namespace

#pragma once
// One game for every test of a suite, with the fonts, sounds and pictures
// the dialog draws with, and for each test a fresh profile and a board whose
// rules the test sets as a level end would leave them. The dialog is the
// board's own; Show puts it on the screen the way the board does, at rest.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameDriver.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/Board.h"
#include "game/board/EndLevelDialog.h"
#include "game/board/LogicMgr.h"
#include "game/catalogue/TrophyInfo.h"
#include "game/controls/BrambleButton.h"
#include "game/player/PlayerInfo.h"

namespace EndLevelTest {

class EndLevelFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sGame = std::make_unique<Driver::GameDriver>(
            std::initializer_list<const char*>{"Dialog", "Game", "Interface", "Character", "LoadingThread"});
    }
    static void TearDownTestSuite() { sGame.reset(); }

    EndLevelFixture() : mGame(*sGame), mApp(sGame->mApp), mProfile(*sGame->mProfile)
    {
        Clean();
        mProfile.Reset(false);
        mApp.mPlayerInfo = &mProfile;
        mApp.mAdventureStage = 0;
        mApp.mAdventureLevel = 1;
        mBoard = &mGame.MakeBoard();
        mLogic = mBoard->mLogicMgr;
        mDialog = mBoard->mEndLevelDialog;
        mTrophy->mLevels = {"a", "b", "c"};
    }
    ~EndLevelFixture() override
    {
        if (mBoard == mGame.GetBoard())
            mBoard->mTrophy = nullptr;
        Clean();
        mGame.RemoveBoard();
        mApp.mPlayerInfo = &mProfile;
    }

    void Clean()
    {
        mApp.CleanupScreens(false);
        for (int id : mGame.OpenDialogIds())
            mApp.KillDialog(id);
        mGame.FinishSlides();
        mGame.Step();
    }

    // The game of the mode on the application and the board.
    void Play(Quib::GameMode mode, bool duel = false)
    {
        mApp.mGameMode = mode;
        mBoard->mGameMode = mode;
        mLogic->mDuel = duel;
        mBoard->mTrophy = mode == Quib::GAMEMODE_CHALLENGE ? mTrophy.Get() : nullptr;
    }

    // The level lost: an orange peg left standing.
    void LoseLevel() { mLogic->mGoalPegs.insert(Quib::SmartPtr<Quib::PhysObj>(mLostPeg.Get())); }

    Quib::EndLevelDialog& Init(Quib::EndLevelMode mode, Quib::HighScoreMgr::ScoreList* table = nullptr)
    {
        mDialog->Init(mode, table);
        return *mDialog;
    }

    // Sized, placed and shown by the board, not sliding.
    Quib::EndLevelDialog& Show()
    {
        mBoard->ResizeEndLevelDialog();
        mBoard->ShowEndLevelDialog();
        return *mDialog;
    }

    // The dialog alone drawn in software onto a black screen.
    std::unique_ptr<Quib::MemoryImage> DrawDialog()
    {
        auto screen = std::make_unique<Quib::MemoryImage>();
        screen->Create(Driver::GameDriver::kScreenWidth, Driver::GameDriver::kScreenHeight);
        Quib::Graphics g(screen.get());
        g.SetColor(Quib::Color::Black);
        g.FillRect(0, 0, screen->mWidth, screen->mHeight);
        g.Translate(mDialog->mX, mDialog->mY);
        mDialog->Draw(&g);
        return screen;
    }

    Quib::BrambleButton& Left() { return static_cast<Quib::BrambleButton&>(*mDialog->mAcceptButton); }
    Quib::BrambleButton& Right() { return static_cast<Quib::BrambleButton&>(*mDialog->mDeclineButton); }
    Quib::BrambleButton& Extra() { return *mDialog->mPlayNewButton; }

    static inline std::unique_ptr<Driver::GameDriver> sGame;
    Driver::GameDriver& mGame;
    GameAppTest::TestGameApp& mApp;
    Quib::PlayerInfo& mProfile;
    Quib::Board* mBoard = nullptr;
    Quib::LogicMgr* mLogic = nullptr;
    Quib::EndLevelDialog* mDialog = nullptr;
    Quib::SmartPtr<Quib::TrophyInfo> mTrophy{new Quib::TrophyInfo()};
    Quib::SmartPtr<Quib::PhysObj> mLostPeg{new Quib::PhysObj()};
};

} // namespace EndLevelTest

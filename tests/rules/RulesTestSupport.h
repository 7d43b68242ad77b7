#pragma once
// One game driver for every test of the suite and a new board for each test,
// with a profile whose progress the test sets, and the steps that carry a
// tiny level from its set-up through the intro into the first turn.
#include <gtest/gtest.h>

#include <memory>

#include "GameDriver.h"
#include "LevelBuilder.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/player/PlayerInfo.h"

namespace RulesTest {

class RulesFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sGame = std::make_unique<Driver::GameDriver>(std::initializer_list<const char*>{"Dialog", "Game", "Interface"});
    }
    static void TearDownTestSuite() { sGame.reset(); }

    RulesFixture() : mGame(*sGame)
    {
        SetFurthestLevel(7);
        mGame.mProfile->mTipsShown = 0;
        mGame.mProfile->mShowDuelRules = false;
        mGame.mApp.mGameMode = Quib::GAMEMODE_QUICKPLAY;
        NewBoard();
        mGame.AcceptCharacterDialogs();
    }
    ~RulesFixture() override
    {
        mGame.AfterEachUpdate(nullptr);
        mGame.RemoveBoard();
    }

    // A fresh board in quick play; the one before goes.
    void NewBoard()
    {
        mBoard = &mGame.MakeBoard();
        mBoard->mGameMode = Quib::GAMEMODE_QUICKPLAY;
        mLogic = mBoard->mLogicMgr;
    }

    // The profile's furthest adventure level (stage x 5 + level), which
    // is also where the adventure stands.
    void SetFurthestLevel(int level)
    {
        mGame.mProfile->mMaxStage = level / 5;
        mGame.mProfile->mMaxLevel = level % 5;
        mGame.mApp.mAdventureStage = level / 5;
        mGame.mApp.mAdventureLevel = level % 5;
    }

    // Loads the level and sets it up as the board does for a new game.
    void SetUpLevel(Driver::LevelBuilder& level, bool resetPlayers = true, bool chooseStarter = true)
    {
        Driver::LoadLevel(*mBoard, level);
        mLogic->InitLevel(resetPlayers, chooseStarter, false);
    }

    // Steps until the current player aims with a ball in the launcher.
    bool StepToAiming(int maxUpdates = 2000)
    {
        return mGame.StepUntil(
            [this] { return mLogic->mState == Quib::LOGIC_PRE_SHOT && mLogic->mGunLoadLock == 0; }, maxUpdates);
    }

    static inline std::unique_ptr<Driver::GameDriver> sGame;
    Driver::GameDriver& mGame;
    Quib::Board* mBoard = nullptr;
    Quib::LogicMgr* mLogic = nullptr;
};

// The play area's corner on the screen.
constexpr int kFieldLeft = 75;
constexpr int kFieldTop = 40;

} // namespace RulesTest

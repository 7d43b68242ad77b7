#pragma once
// A board with a tiny level whose current player is the computer, and the
// search of its opponent run tick by tick. Each test gets a new board of the
// suite's game.
#include <gtest/gtest.h>

#include <initializer_list>
#include <iterator>
#include <memory>

#include "GameDriver.h"
#include "LevelBuilder.h"
#include "game/board/AIBall.h"
#include "game/board/AIMgr.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/playfield/Ball.h"
#include "game/playfield/Gun.h"
#include "game/playfield/Mover.h"
#include "game/playfield/Poly.h"

namespace AITest {

class AIFixture : public ::testing::Test {
protected:
    static constexpr int32_t kSearchTicks = 50; // 500 frames at 10 a tick

    static void SetUpTestSuite()
    {
        sGame = std::make_unique<Driver::GameDriver>(std::initializer_list<const char*>{"Game"});
    }
    static void TearDownTestSuite() { sGame.reset(); }

    AIFixture() : mGame(*sGame) { NewBoard(); }
    ~AIFixture() override { mGame.RemoveBoard(); }

    void NewBoard()
    {
        mBoard = &mGame.MakeBoard();
        mLogic = mBoard->mLogicMgr;
        mAI = mBoard->mAIMgr;
    }

    // Loads the level with the computer as the current player, aiming.
    void Start(Driver::LevelBuilder& level, int32_t skill)
    {
        Driver::LoadLevel(*mBoard, level);
        mLogic->mCurPlayer = 0;
        mLogic->mIsComputer[0] = true;
        mLogic->mPowerup[0] = Quib::POWERUP_NONE;
        mLogic->SetState(Quib::LOGIC_PRE_SHOT);
        Quib::AIMgr::mSkillLevel = skill;
    }

    // The searches' field: the bucket, orange and blue rows, green and
    // purple pegs, and a gate that swings when hit (each simulated ball has
    // its own copy of it).
    static void AddSearchField(Driver::LevelBuilder& level, bool withGate = true)
    {
        level.Walls().Bucket(325, 540);
        for (int row = 0; row < 4; ++row)
            level.PegRow(60, 180 + 80 * float(row), 11, 55, row % 2 == 0 ? Quib::PEG_GOAL : Quib::PEG_NORMAL);
        level.Peg(200, 140, Quib::PEG_POWERUP).Peg(450, 140, Quib::PEG_POWERUP).Peg(325, 480, Quib::PEG_SCORE);
        if (!withGate)
            return;
        Quib::Poly* gate = new Quib::Poly();
        gate->InitFromRect(500, 470, 60, 10);
        gate->mLogic = "movetoggle";
        gate->mMoving = false;
        gate->mMover = new Quib::Mover();
        gate->mMover->mPeriod = 200;
        gate->mMover->mRadius = 30;
        level.Add(gate);
    }

    // A computer turn's search, as the rules start it.
    void Think()
    {
        mAI->mFireDelay = 100;
        mAI->mFrameBudget = 10;
        mAI->BeginThinking(false, 0, 0, -1);
    }

    // Board ticks of the search until it fires; the ticks it took, or -1.
    int RunToShot(int maxTicks = 1000)
    {
        for (int tick = 1; tick <= maxTicks; ++tick) {
            mAI->Update();
            if (!mAI->mThinking)
                return tick;
        }
        return -1;
    }

    Quib::PhysObj* Peg(int index)
    {
        auto it = mLogic->mPegs.begin();
        std::advance(it, index);
        return it->Get();
    }

    static inline std::unique_ptr<Driver::GameDriver> sGame;
    Driver::GameDriver& mGame;
    Quib::Board* mBoard = nullptr;
    Quib::LogicMgr* mLogic = nullptr;
    Quib::AIMgr* mAI = nullptr;
};

} // namespace AITest

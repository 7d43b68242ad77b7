#pragma once
// One game driver for every test of a suite, with the resource groups a
// board draws on, and a new board for each test.
#include <gtest/gtest.h>

#include <memory>

#include "GameDriver.h"
#include "LevelBuilder.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"

namespace BoardTest {

class BoardFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sGame = std::make_unique<Driver::GameDriver>(std::initializer_list<const char*>{"Dialog", "Game", "Interface"});
    }
    static void TearDownTestSuite() { sGame.reset(); }

    BoardFixture() : mGame(*sGame), mBoard(mGame.MakeBoard()), mLogic(*mBoard.mLogicMgr) {}
    ~BoardFixture() override { mGame.RemoveBoard(); }

    // The board's ticks that one application update runs.
    int TicksOfOneUpdate()
    {
        const int before = mBoard.mTickCount;
        mGame.Step();
        return mBoard.mTickCount - before;
    }

    static inline std::unique_ptr<Driver::GameDriver> sGame;
    Driver::GameDriver& mGame;
    Quib::Board& mBoard;
    Quib::LogicMgr& mLogic;
};

// The middle of the play field on the screen.
constexpr int kFieldX = 400;
constexpr int kFieldY = 300;

} // namespace BoardTest

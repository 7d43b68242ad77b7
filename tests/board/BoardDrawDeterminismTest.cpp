// Drawing must leave the game alone: a board ticked with balls in flight
// ends in the same state (the physics world's hash of its objects, its
// launcher and its tick) whether it is drawn after every update, through
// the renderer's path and in software, or never drawn at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "BoardTestSupport.h"
#include "core/MTRand.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"
#include "game/playfield/Ball.h"
#include "sim/StateHash.h"

namespace BoardTest {
namespace {

constexpr int kUpdates = 400;
constexpr int kHashEvery = 100;

class BoardDrawDeterminismTest : public BoardFixture {
protected:
    // A field of pegs, some of them lit, flashing or drawn by height, with
    // three balls dropped into it; the view shakes, zooms and shows the zen
    // sign, so that every drawing step has something to do.
    void SetUpGame(Quib::Board& board)
    {
        Driver::LevelBuilder level;
        level.Walls().Bucket(325, 540);
        for (int row = 0; row < 8; ++row)
            level.PegRow(float(60 + (row % 2) * 25), float(150 + row * 45), 11, 50,
                         row % 3 == 0 ? Quib::PEG_GOAL : Quib::PEG_NORMAL);
        Driver::LoadLevel(board, level);
        int index = 0;
        for (const Quib::SmartPtr<Quib::PhysObj>& obj : board.mObjects) {
            if (!obj->mPegInfo)
                continue;
            obj->mDrawSort = index % 4 == 0;
            if (index % 5 == 0)
                obj->mPegInfo->DoFlash(1);
            if (index % 7 == 0)
                obj->mPegInfo->SetHit(true);
            ++index;
        }
        Driver::AddBall(board, 300, 20, 0.4f, 1);
        Driver::AddBall(board, 120, 60, -0.3f, 0);
        Driver::AddBall(board, 520, 90, 0.2f, 2);
        board.mZoom = 0.5f;
        board.mLogicMgr->mZenThisTurn = true;
    }

    void DrawEveryWay(Quib::Board& board, int update)
    {
        board.mShakeTicks = 10;
        if (update % 2 == 0) {
            // The application's own drawing, with the overlay pass.
            mGame.mApp.mWidgetManager->MarkAllDirty();
            mGame.mApp.DrawDirtyStuff();
            return;
        }
        Quib::Graphics g(&mScreen);
        g.mIs3D = true;
        board.Draw(&g);
        board.DrawOverlay(&g);
    }

    // The hashes along the game on a new board, and the balls still in
    // flight at the first.
    std::vector<uint64_t> Play(bool drawn, size_t& ballsInFlight)
    {
        Quib::Board& board = mGame.MakeBoard();
        Quib::SRand(Driver::GameDriver::kSeed);
        srandom(Driver::GameDriver::kSeed);
        SetUpGame(board);
        std::vector<uint64_t> hashes;
        for (int update = 1; update <= kUpdates; ++update) {
            mGame.Step();
            if (drawn)
                DrawEveryWay(board, update);
            if (update % kHashEvery != 0)
                continue;
            if (hashes.empty())
                ballsInFlight = board.mBalls.size();
            hashes.push_back(Quib::HashPlayfieldState(board.mObjects, board.mGun.Get(), board.mTickCount));
        }
        return hashes;
    }

    Quib::MemoryImage mScreen;
};

TEST_F(BoardDrawDeterminismTest, ABoardPlaysAlikeDrawnOrNot)
{
    mScreen.Create(800, 600);
    size_t ballsInFlight = 0;
    const std::vector<uint64_t> never = Play(false, ballsInFlight);
    EXPECT_GT(ballsInFlight, 0u);
    const std::vector<uint64_t> always = Play(true, ballsInFlight);
    EXPECT_EQ(always, never);
}

} // namespace
} // namespace BoardTest

// A game read back from a sync point goes on exactly as it went: a polygon
// peg that a path has moved step by step carries the rounding of every step
// in its box and edges, which its record alone would rebuild a rounding
// apart where it stands. Bits are compared, tick by tick.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "GameDriver.h"
#include "LevelBuilder.h"
#include "MovedShapes.h"
#include "game/board/Board.h"
#include "orv/DataWriter.h"

namespace {

constexpr int kDriftTicks = 500;
constexpr int kComparedTicks = 120;
constexpr int32_t kCirclePath = 3;

TEST(SyncPointShapes, AMovedPolygonPegGoesOnTickByTickAsInTheLiveGame)
{
    Driver::GameDriver game({"Dialog", "Game", "Interface"});
    Quib::Board& board = game.MakeBoard();
    Driver::LevelBuilder level;
    level.Walls().Add(Driver::SlabOnAPath(300, 280, kCirclePath, 83, 331));
    Driver::LoadLevel(board, level);
    board.mLevelPath = "levels/circling_slab.dat";
    const int32_t start = board.mTickCount;
    game.Step(kDriftTicks);
    ASSERT_EQ(board.mTickCount - start, kDriftTicks) << "one tick each update";

    const std::unique_ptr<Quib::DataWriter> point(board.GetSyncPoint());
    std::vector<Driver::Shape> live;
    for (int tick = 0; tick < kComparedTicks; ++tick) {
        game.Step();
        live.push_back(Driver::ShapeOf(board));
    }
    ASSERT_TRUE(board.SetSyncPoint(point.get(), false));
    for (int tick = 0; tick < kComparedTicks; ++tick) {
        game.Step();
        ASSERT_EQ(Driver::ShapeOf(board), live[size_t(tick)]) << "tick " << tick + 1 << " after the sync point";
    }
}

} // namespace

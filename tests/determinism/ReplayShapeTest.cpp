// A game read back from a sync point goes on exactly as it went: a polygon
// peg that a path has moved step by step carries the rounding of every step
// in its box and edges, which its record alone would rebuild a rounding
// apart where it stands. Bits are compared, tick by tick.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "GameDriver.h"
#include "LevelBuilder.h"
#include "game/board/Board.h"
#include "game/playfield/Line.h"
#include "game/playfield/Mover.h"
#include "game/playfield/Poly.h"
#include "orv/DataWriter.h"

namespace {

using Shape = std::vector<uint32_t>;

constexpr int kDriftTicks = 500;
constexpr int kComparedTicks = 120;
constexpr int32_t kCirclePath = 3;

// A slab peg circling on a path of its own, started where the path puts it.
Quib::Poly* CirclingSlab()
{
    auto* slab = new Quib::Poly();
    slab->InitFromRect(300, 280, 46, 12);
    slab->SetIsPeg(true);
    auto* path = new Quib::Mover();
    path->mType = kCirclePath;
    path->mRadius = 83;
    path->mPeriod = 331;
    path->SetPos(slab->mCenterX, slab->mCenterY);
    path->mX = slab->mCenterX;
    path->mY = slab->mCenterY;
    slab->mMover = path;
    slab->SetMoveUpdateCnt(0);
    return slab;
}

// The bits of every polygon's box and edges as the collisions read them.
Shape ShapeOf(Quib::Board& board)
{
    Shape shape;
    auto put = [&shape](float value) { shape.push_back(std::bit_cast<uint32_t>(value)); };
    for (const Quib::SmartPtr<Quib::PhysObj>& obj : board.mObjects) {
        auto* poly = dynamic_cast<Quib::Poly*>(obj.Get());
        if (!poly)
            continue;
        poly->EnsureLines();
        for (float value : {poly->mBoxMinX, poly->mBoxMinY, poly->mBoxMaxX, poly->mBoxMaxY})
            put(value);
        for (const Quib::SmartPtr<Quib::Line>& edge : poly->mLines)
            for (float value : {edge->mX1, edge->mY1, edge->mX2, edge->mY2, edge->mDX, edge->mDY, edge->mNormal.x,
                                edge->mNormal.y, edge->mBoxMinX, edge->mBoxMaxY})
                put(value);
    }
    return shape;
}

TEST(SyncPointShapes, AMovedPolygonPegGoesOnTickByTickAsInTheLiveGame)
{
    Driver::GameDriver game({"Dialog", "Game", "Interface"});
    Quib::Board& board = game.MakeBoard();
    Driver::LevelBuilder level;
    level.Walls().Add(CirclingSlab());
    Driver::LoadLevel(board, level);
    board.mLevelPath = "levels/circling_slab.dat";
    const int32_t start = board.mTickCount;
    game.Step(kDriftTicks);
    ASSERT_EQ(board.mTickCount - start, kDriftTicks) << "one tick each update";

    const std::unique_ptr<Quib::DataWriter> point(board.GetSyncPoint());
    std::vector<Shape> live;
    for (int tick = 0; tick < kComparedTicks; ++tick) {
        game.Step();
        live.push_back(ShapeOf(board));
    }
    ASSERT_TRUE(board.SetSyncPoint(point.get(), false));
    for (int tick = 0; tick < kComparedTicks; ++tick) {
        game.Step();
        ASSERT_EQ(ShapeOf(board), live[size_t(tick)]) << "tick " << tick + 1 << " after the sync point";
    }
}

} // namespace

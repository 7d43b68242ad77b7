// A saved game on a level whose polygons paths move step by step loads back
// with the very edges, boxes and turns the game had, and plays on from them
// tick by tick as the game went on unsaved; a saved game of the record alone,
// as older versions wrote it, still loads.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "GameDriver.h"
#include "LevelBuilder.h"
#include "MovedShapes.h"
#include "core/Buffer.h"
#include "game/board/Board.h"
#include "orv/DataSync.h"

namespace {

using Bytes = std::vector<uint8_t>;

// 500 ticks move the slabs away from their starts before the save; the 120 after it are compared
// tick by tick.
constexpr int kDriftTicks = 500;
constexpr int kComparedTicks = 120;
constexpr int32_t kCirclePath = 3;
constexpr int32_t kSlidePath = 2;

class MovedShapes : public ::testing::Test {
protected:
    MovedShapes() : mGame({"Dialog", "Game", "Interface"}) {}

    // A circling slab and a turned one sliding to and fro, moved for a while.
    Quib::Board& PlayALevelOfMovedPolygons()
    {
        Quib::Board& board = mGame.MakeBoard();
        Driver::LevelBuilder level;
        level.Walls()
            .Add(Driver::SlabOnAPath(300, 280, kCirclePath, 83, 331))
            .Add(Driver::SlabOnAPath(200, 420, kSlidePath, 117, 257, 0.61f));
        Driver::LoadLevel(board, level);
        board.mLevelPath = "levels/moved_slabs.dat";
        mGame.Step(kDriftTicks);
        return board;
    }

    std::vector<Driver::Shape> PlayOn()
    {
        std::vector<Driver::Shape> shapes;
        // The shape after every tick is kept, so a divergence is reported at its first tick.
        for (int tick = 0; tick < kComparedTicks; ++tick) {
            mGame.Step();
            shapes.push_back(Driver::ShapeOf(*mGame.GetBoard()));
        }
        return shapes;
    }

    bool LoadIntoAFreshBoard(const Bytes& saved)
    {
        Quib::Buffer buffer;
        buffer.SetData(saved.data(), saved.size());
        // MakeBoard replaces the board each call, so the load always goes into an empty one; the
        // result is LoadGame's success.
        return mGame.MakeBoard().LoadGame(buffer);
    }

    Driver::GameDriver mGame;
};

TEST_F(MovedShapes, ASavedGameLoadsBackToTheVeryShapesAndPlaysOnAlike)
{
    Quib::Board& board = PlayALevelOfMovedPolygons();
    const Bytes saved = board.GetSavedGame();
    // The shape at the save is taken before playing on, so both runs start from the saved tick.
    const Driver::Shape atTheSave = Driver::ShapeOf(board);
    const std::vector<Driver::Shape> unsaved = PlayOn();

    ASSERT_TRUE(LoadIntoAFreshBoard(saved));
    EXPECT_EQ(Driver::ShapeOf(*mGame.GetBoard()), atTheSave) << "as loaded";
    const std::vector<Driver::Shape> loaded = PlayOn();
    for (int tick = 0; tick < kComparedTicks; ++tick)
        ASSERT_EQ(loaded[size_t(tick)], unsaved[size_t(tick)]) << "tick " << tick + 1 << " after the load";
}

TEST_F(MovedShapes, ASavedGameOfTheRecordAloneStillLoads)
{
    Quib::Board& board = PlayALevelOfMovedPolygons();
    Quib::DataSync sync;
    Quib::DataWriter* writer = sync.StartWriteMemory(32);
    // Only SyncState's record is written, without the trailer GetSavedGame adds after it.
    board.SyncState(sync);
    sync.SyncPointers();
    const Bytes record(writer->mData, writer->mData + writer->mDataLen);
    const int32_t tick = board.mTickCount;
    const size_t shapeSize = Driver::ShapeOf(board).size();

    ASSERT_TRUE(LoadIntoAFreshBoard(record));
    EXPECT_EQ(mGame.GetBoard()->mTickCount, tick);
    EXPECT_EQ(Driver::ShapeOf(*mGame.GetBoard()).size(), shapeSize);
}

TEST_F(MovedShapes, DamagedShapesAreRefusedAndLeaveAnEmptyBoard)
{
    const Bytes good = PlayALevelOfMovedPolygons().GetSavedGame();
    constexpr size_t kTrailer = 12;
    // The trailer is the last 12 bytes; its first four hold the shapes' length, low byte first, so
    // bytes 10 02 00 00 give 528.
    const size_t lengthAt = good.size() - kTrailer;
    auto withLength = [&](uint32_t length) {
        Bytes bytes = good;
        for (size_t i = 0; i < 4; ++i)
            bytes[lengthAt + i] = uint8_t(length >> (8 * i));
        return bytes;
    };
    const uint32_t shapesLength = uint32_t(good[lengthAt]) | uint32_t(good[lengthAt + 1]) << 8 |
                                  uint32_t(good[lengthAt + 2]) << 16 | uint32_t(good[lengthAt + 3]) << 24;
    Bytes otherCount = good;
    // The shapes block ends where the trailer starts, so it begins at lengthAt - shapesLength;
    // flipping the low bit of its first byte gives the case of another number of objects.
    otherCount[lengthAt - shapesLength] ^= 1;
    struct Case {
        const char* mWhat;
        Bytes mBytes;
    };
    // The file's size reaches past the file's start, 9 more starts the shapes inside the record,
    // and 5 fewer cuts them short.
    const Case cases[] = {
        {"shapes longer than the file", withLength(uint32_t(good.size()))},
        {"shapes that begin inside the record", withLength(shapesLength + 9)},
        {"shapes cut short", withLength(shapesLength - 5)},
        {"shapes of another number of objects", otherCount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        EXPECT_FALSE(LoadIntoAFreshBoard(c.mBytes));
        // A refused load is expected to leave the board with no objects.
        EXPECT_TRUE(mGame.GetBoard()->mObjects.empty());
    }
}

} // namespace

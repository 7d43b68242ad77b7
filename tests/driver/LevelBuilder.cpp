/*
 * Builds small levels in code and puts them on a board as if read from a level file. Peg, PegRow,
 * Line, Walls and Bucket only queue new objects, into mObjects or the base list mBase. LoadLevel
 * writes each list to level records in memory and reads fresh copies back. Only those copies are
 * added to the board, base copies first, and their pegs are handed to the LogicMgr before
 * RefreshEmitters runs. AddBall skips the records and adds its ball to the board directly.
 */
#include "LevelBuilder.h"

#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/playfield/Ball.h"
#include "game/playfield/Hole.h"
#include "game/playfield/Line.h"
#include "game/playfield/Mover.h"
#include "game/playfield/PhysObjSyncScope.h"
#include "orv/DataSync.h"

namespace Driver {

namespace {

constexpr float kFieldWidth = 650;
constexpr float kFieldHeight = 560;
constexpr float kWallInset = 5;
constexpr int32_t kRecordVersion = 82;
constexpr int32_t kLevelVariant = 1;
constexpr int32_t kBucketWidth = 80;
constexpr int32_t kBucketHeight = 20;
constexpr int32_t kBucketSwing = 200;
constexpr int32_t kBucketPeriod = 400;
constexpr int32_t kMoverSwing = 2;

// The objects as a level file holds them, read back.
Quib::PhysObjList ThroughRecords(Quib::PhysObjList& objects)
{
    // The scope stays open across both the write and the read below, so both run with the same
    // variant.
    Quib::PhysObjSyncScope scope(kLevelVariant, true);
    Quib::DataSync writeSync;
    Quib::DataWriter* writer = writeSync.StartWriteMemory(4096);
    writeSync.mVersion = kRecordVersion;
    Quib::SyncObjectList(writeSync, objects);
    // The written bytes are copied into a vector of their own, and the read below parses that
    // copy.
    const std::vector<uint8_t> bytes(writer->mData, writer->mData + writer->mDataLen);

    Quib::DataSync readSync;
    readSync.StartReadMemory(bytes.data(), uint32_t(bytes.size()), false);
    // The reader must use the writer's version so that it parses exactly the fields that were
    // written.
    readSync.mVersion = kRecordVersion;
    Quib::PhysObjList loaded;
    Quib::SyncObjectList(readSync, loaded);
    return loaded;
}

} // namespace

LevelBuilder& LevelBuilder::Peg(float x, float y, Quib::PegType type)
{
    Quib::Ball* peg = new Quib::Ball(true);
    peg->SetRadius(kPegRadius);
    peg->SetPos(x, y);
    peg->SetIsPeg(true);
    peg->SetPegType(type);
    return Add(peg);
}

LevelBuilder& LevelBuilder::PegRow(float x, float y, int count, float dx, Quib::PegType type)
{
    // A count of zero or less adds nothing; x = 100, dx = 30, count = 3 puts pegs at 100, 130 and
    // 160.
    for (int i = 0; i < count; ++i)
        Peg(x + dx * float(i), y, type);
    return *this;
}

LevelBuilder& LevelBuilder::Line(float x1, float y1, float x2, float y2)
{
    return Add(new Quib::Line(x1, y1, x2, y2));
}

LevelBuilder& LevelBuilder::Walls()
{
    // With a 650-wide field and an inset of 5, the walls stand at x = 5 and x = 645, from 0 to
    // 560.
    Line(kWallInset, 0, kWallInset, kFieldHeight);
    return Line(kFieldWidth - kWallInset, 0, kFieldWidth - kWallInset, kFieldHeight);
}

LevelBuilder& LevelBuilder::Bucket(float x, float y)
{
    Quib::Hole* bucket = new Quib::Hole();
    bucket->SetSize(kBucketWidth, kBucketHeight);
    bucket->SetPos(x, y);
    bucket->mId = "freeball";
    Quib::Mover* mover = new Quib::Mover();
    mover->mType = kMoverSwing;
    mover->mRadius = kBucketSwing;
    mover->mPeriod = kBucketPeriod;
    // The path is centred on the bucket, both through SetPos and through its own mX and mY.
    mover->SetPos(x, y);
    mover->mX = x;
    mover->mY = y;
    bucket->mMover = mover;
    bucket->SetMoveUpdateCnt(0);
    // The bucket goes into the base list, so LoadLevel marks it as base and adds it before the
    // level's objects.
    return AddBase(bucket);
}

LevelBuilder& LevelBuilder::Add(Quib::PhysObj* obj)
{
    mObjects.push_back(obj);
    return *this;
}

LevelBuilder& LevelBuilder::AddBase(Quib::PhysObj* obj)
{
    mBase.push_back(obj);
    return *this;
}

namespace {

void AddObjects(Quib::Board& board, Quib::PhysObjList& objects, bool base)
{
    Quib::LogicMgr& logic = *board.mLogicMgr;
    // The loop walks the copies read back from the records, not the builder's objects, so mBaseObj
    // is set on the copy the board receives.
    for (const Quib::SmartPtr<Quib::PhysObj>& obj : ThroughRecords(objects)) {
        obj->mBaseObj = base;
        board.AddObj(obj.Get());
        // Objects with no peg info, or of type PEG_NONE, still go on the board but are not given
        // to the rules.
        if (!obj->mPegInfo || obj->mPegInfo->mType == Quib::PEG_NONE)
            continue;
        logic.mPegs.push_back(obj);
        if (obj->mPegInfo->mType == Quib::PEG_GOAL)
            logic.mGoalPegs.insert(obj);
        else
            logic.mOtherPegs.insert(obj);
    }
}

} // namespace

void LoadLevel(Quib::Board& board, LevelBuilder& level)
{
    // Base objects go in first, so the board holds them ahead of the level's own objects.
    AddObjects(board, level.mBase, true);
    AddObjects(board, level.mObjects, false);
    // Emitters are refreshed only once every object of both lists is on the board.
    board.RefreshEmitters();
}

void LoadLevel(Quib::Board& board, Quib::PhysObjList& objects)
{
    AddObjects(board, objects, false);
    board.RefreshEmitters();
}

Quib::Ball* AddBall(Quib::Board& board, float x, float y, float vx, float vy)
{
    Quib::Ball* ball = new Quib::Ball(false);
    ball->SetAbsPos(x, y);
    ball->SetVelocity(vx, vy);
    board.AddObj(ball);
    return ball;
}

} // namespace Driver

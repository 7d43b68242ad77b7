/*
 * Runs a play field's physics without the board. Objects go into one list and into the collision
 * manager, and moving balls are also kept in mBalls together with their position in that list.
 * Each Step walks through the updates, collisions, free moves and lost-ball removal, then a small
 * set of rule reactions to the tick's contacts. Removed objects are parked in mLeft until the next
 * step begins. Levels enter through LoadObjects, which writes the objects out and reads them back,
 * so they are numbered as in a restored world. Snapshot and Restore use the same object-list
 * record in the snapshot variant.
 */
#include "sim/PhysWorld.h"

#include <algorithm>
#include <cstdlib>

#include "core/MTRand.h"
#include "game/playfield/Hole.h"
#include "game/playfield/PhysObjSyncScope.h"
#include "game/playfield/PlayfieldStatics.h"
#include "orv/DataSync.h"
#include "sim/StateHash.h"

namespace Quib {

namespace {

// The record variants: saved games, and the computer opponent's snapshots.
constexpr int32_t kSavedGameVariant = 0;
constexpr int32_t kSnapshotVariant = 3;
constexpr uint32_t kInitialWriteSize = 4096;

// A hat ball is a Ball but never counts as moving, so it never joins mBalls or takes a ball index.
bool IsMovingBall(const PhysObj* obj)
{
    return obj->mShape == SHAPE_BALL && !static_cast<const Ball*>(obj)->mIsHat;
}

// True only once the whole ball, radius included, lies more than the margin outside the field.
// With radius 10 and margin 10, x = -25 gives -15 < -10 and the ball is lost, while x = -15 gives
// -5 and the ball stays.
bool OutsideField(const Ball& ball)
{
    const float margin = PhysWorld::kFieldMargin;
    return ball.mX + ball.mRadius < -margin || ball.mY + ball.mRadius < -margin ||
        ball.mX - ball.mRadius > PhysWorld::kFieldWidth + margin ||
        ball.mY - ball.mRadius > PhysWorld::kFieldHeight + margin;
}

// Copies the written bytes into a vector the caller keeps.
std::vector<uint8_t> TakeBytes(DataWriter* writer)
{
    return std::vector<uint8_t>(writer->mData, writer->mData + writer->mDataLen);
}

} // namespace

// Every world starts from the same class-wide settings and the same seed for both random
// generators, so two runs of the same steps can hash alike.
PhysWorld::PhysWorld()
{
    ResetPlayfieldStatics();
    srandom(kRandomSeed);
    SRand(kRandomSeed);
    SetBoardServices(this);
    // The world holds what its contacts name until the next step.
    mCollisionMgr.mPlainContacts = true;
}

// Each global is cleared only while it still points at this world, so destroying an older world
// does not unhook a newer one.
PhysWorld::~PhysWorld()
{
    if (GetBoardServices() == this)
        SetBoardServices(nullptr);
    if (PhysObj::mNotifyCollisionData == &mCollisionMgr)
        PhysObj::mNotifyCollisionData = nullptr;
}

// The given objects are only written out. The copies read back from the bytes are the ones added,
// and each copy is told it was added through AddObj.
void PhysWorld::LoadObjects(PhysObjList& objects)
{
    PhysObjSyncScope scope(kSavedGameVariant, true);
    DataSync writeSync;
    DataWriter* writer = writeSync.StartWriteMemory(kInitialWriteSize);
    writeSync.mVersion = kRecordVersion;
    SyncObjectList(writeSync, objects);
    const std::vector<uint8_t> bytes = TakeBytes(writer);

    DataSync readSync;
    readSync.StartReadMemory(bytes.data(), uint32_t(bytes.size()), false);
    readSync.mVersion = kRecordVersion;
    PhysObjList loaded;
    SyncObjectList(readSync, loaded);
    for (const SmartPtr<PhysObj>& obj : loaded)
        AddObj(obj.Get());
}

// mBallEntries stays parallel to mBalls: entry i is the list position of ball i, taken right after
// the push so that it names this object.
void PhysWorld::Adopt(PhysObj* obj)
{
    mObjects.push_back(obj);
    mCollisionMgr.AddObj(obj);
    if (IsMovingBall(obj)) {
        mBalls.push_back(static_cast<Ball*>(obj));
        mBallEntries.push_back(std::prev(mObjects.end()));
    }
}

void PhysWorld::AddObj(PhysObj* obj)
{
    Adopt(obj);
    if (IsMovingBall(obj)) {
        Ball* ball = static_cast<Ball*>(obj);
        // Takes the lowest of 0 and 1 that no other ball holds; when both are taken, the ball
        // keeps whatever index it already had.
        for (int32_t index : {0, 1}) {
            const bool used = std::any_of(mBalls.begin(), mBalls.end(), [&](const SmartPtr<Ball>& other) {
                return other.Get() != ball && other->mBallIndex == index;
            });
            if (!used) {
                ball->mBallIndex = index;
                break;
            }
        }
    }
    // Adopt leaves this call out, so only objects added fresh are told.
    obj->AddedToGame();
}

void PhysWorld::RemoveObj(PhysObj* obj)
{
    // Held until the next step: the list may hold the last reference, and
    // the tick's contacts may name it.
    mLeft.emplace_back(obj);
    mCollisionMgr.RemoveObj(obj);
    const auto ball =
        std::find_if(mBalls.begin(), mBalls.end(), [obj](const SmartPtr<Ball>& held) { return held.Get() == obj; });
    // The ball's list entry is erased through its stored position, and the ball and its position
    // are erased at the same index, which keeps the two vectors parallel.
    if (ball != mBalls.end()) {
        const size_t index = size_t(ball - mBalls.begin());
        mObjects.erase(mBallEntries[index]);
        mBalls.erase(ball);
        mBallEntries.erase(mBallEntries.begin() + ptrdiff_t(index));
    } else {
        // Searched from the back, where the objects that come and go are.
        const auto held = std::find_if(mObjects.rbegin(), mObjects.rend(),
            [obj](const SmartPtr<PhysObj>& object) { return object.Get() == obj; });
        // An object that is not in the world is still parked and taken out of the collision
        // manager, but the list is left unchanged.
        if (held != mObjects.rend())
            mObjects.erase(std::next(held).base());
    }
    // Removing the launcher also drops the world's reference to it, so later steps skip its
    // update.
    if (mLauncher.Get() == obj)
        mLauncher = nullptr;
}

CollisionMgr* PhysWorld::GetCollisionMgr()
{
    return &mCollisionMgr;
}

void PhysWorld::SetLauncher(PhysObj* launcher)
{
    mLauncher = launcher;
}

Ball* PhysWorld::AddBall(float x, float y, float vx, float vy)
{
    Ball* ball = new Ball(false);
    ball->SetAbsPos(x, y);
    ball->SetVelocity(vx, vy);
    AddObj(ball);
    return ball;
}

void PhysWorld::AddFiredBall(Ball* ball)
{
    mCollisionMgr.SortEndPoints();
    AddObj(ball);
}

// Walks from the back, where balls and other recent additions sit; the cost grows with the number
// of objects.
bool PhysWorld::Contains(const PhysObj* obj) const
{
    return std::any_of(mObjects.rbegin(), mObjects.rend(), [obj](const SmartPtr<PhysObj>& held) {
        return held.Get() == obj;
    });
}

void PhysWorld::Step()
{
    // Reinstalled on every tick, since another world may have taken the board services since this
    // world last stepped.
    SetBoardServices(this);
    // Releases what was removed during the previous tick; the contacts that named those objects
    // were handled then and are replaced by this tick's update.
    mLeft.clear();
    mCollisionMgr.UpdateObjects();
    if (mLauncher)
        mLauncher->Update();
    mCollisionMgr.Update(true);
    MoveFreeBallsAndRemoveLost();
    HandleContacts();
    if (mPopTouchedPegs)
        PopTouchedPegsWhenRested();
    // Counted after the rules, so the hole catches made during this step carry the tick number
    // from before the increment.
    ++mTick;
}

void PhysWorld::Run(int32_t ticks)
{
    for (int32_t i = 0; i < ticks; ++i)
        Step();
}

void PhysWorld::MoveFreeBallsAndRemoveLost()
{
    // One walk: a ball's removal changes nothing another ball's free move
    // reads, so each ball is moved and then let go when it is beyond the field.
    for (size_t i = 0; i < mBalls.size();) {
        Ball* current = mBalls[i].Get();
        // The move is finished before the bounds test, so the test sees the ball where the tick
        // leaves it.
        current->FinishMove();
        // The removal drops the ball from the list: the next one takes its place.
        if (OutsideField(*current))
            RemoveObj(current);
        else
            ++i;
    }
}

void PhysWorld::HandleContacts()
{
    // A ball caught by a hole may still appear in later contacts of the same tick; its removal is
    // parked in mLeft, so those entries keep naming a held object.
    for (const CollisionMgr::PlainContact& contact : mCollisionMgr.mPlainCollisions) {
        Ball* ball = contact.mBall;
        PhysObj* obj = contact.mObj2;
        // Holes take the place of peg handling: a hole's peg info, if it has one, is never marked
        // hit here.
        if (obj->mShape == SHAPE_HOLE)
            HandleHoleContact(ball, obj);
        else if (obj->mPegInfo)
            obj->mPegInfo->SetHit(true);
        // Objects with logic are told of every contact, holes included, even when the ball was
        // just removed.
        if (!obj->mLogic.empty())
            obj->NotifyCollision(ball);
    }
}

void PhysWorld::HandleHoleContact(Ball* ball, PhysObj* obj)
{
    // Caught already this tick, by this hole or another.
    if (!ball->mCollidable || !Contains(ball))
        return;
    Hole* hole = static_cast<Hole*>(obj);
    // Every catch is recorded in order, whether the ball is sent on or removed.
    mHoleCatches.push_back({mTick, hole->mId});
    // With an exit object, the ball is handed on to it after the hole's delay and stays in the
    // world; without one, the ball leaves.
    if (hole->mOutObject)
        ball->SetHoleOut(hole->mOutObject.Get(), hole->mOutDelay);
    else
        RemoveObj(ball);
}

void PhysWorld::PopTouchedPegsWhenRested()
{
    // With no balls there is nothing to rest, so no pegs are popped.
    if (mBalls.empty())
        return;
    for (const SmartPtr<Ball>& ball : mBalls)
        if (ball->mStuckCount < kRestTicks)
            return;
    // The counters are reset, so a second pop needs every ball to rest for kRestTicks again.
    for (const SmartPtr<Ball>& ball : mBalls)
        ball->mStuckCount = 0;
    // Collected first because RemoveObj erases from mObjects, which the loop above would still be
    // walking.
    std::vector<PhysObj*> touched;
    for (const SmartPtr<PhysObj>& obj : mObjects)
        if (obj->mPegInfo && obj->mPegInfo->mHit)
            touched.push_back(obj.Get());
    for (PhysObj* peg : touched)
        RemoveObj(peg);
}

uint64_t PhysWorld::StateHash()
{
    return HashPlayfieldState(mObjects, mLauncher.Get(), mTick);
}

void PhysWorld::SyncSnapshot(DataSync& sync)
{
    // The version leads the stream. On reading it is replaced by the stored value, and any value
    // other than kRecordVersion rejects the snapshot before anything else is read.
    int32_t version = kRecordVersion;
    sync.SyncLong(version);
    if (sync.mReader && version != kRecordVersion)
        throw DataReaderException();
    sync.mVersion = version;
    // Reading and writing share this one fixed order. mBalls, mBallEntries and mHoleCatches are
    // not written: a restored world rebuilds the first two and starts with no catches.
    sync.SyncLong(mTick);
    sync.SyncBool(mPopTouchedPegs);
    SyncObjectList(sync, mObjects);
    DataSync_SyncSmartPtrFactory(sync, mLauncher);
}

std::vector<uint8_t> PhysWorld::Snapshot()
{
    // The stream version is set inside SyncSnapshot, not here.
    PhysObjSyncScope scope(kSnapshotVariant, true);
    DataSync sync;
    DataWriter* writer = sync.StartWriteMemory(kInitialWriteSize);
    SyncSnapshot(sync);
    return TakeBytes(writer);
}

std::unique_ptr<PhysWorld> PhysWorld::Restore(const std::vector<uint8_t>& snapshot)
{
    // Made first: the objects read are numbered from 1, in stream order.
    auto world = std::make_unique<PhysWorld>();
    PhysObjSyncScope scope(kSnapshotVariant, true);
    DataSync sync;
    sync.StartReadMemory(snapshot.data(), uint32_t(snapshot.size()), false);
    world->SyncSnapshot(sync);
    // Reading filled mObjects directly, leaving the collision manager and the ball lists empty.
    // The list is swapped out so that Adopt pushes each object back exactly once while registering
    // it, and no object is told it was added again.
    PhysObjList objects;
    objects.swap(world->mObjects);
    for (const SmartPtr<PhysObj>& obj : objects)
        world->Adopt(obj.Get());
    return world;
}

} // namespace Quib

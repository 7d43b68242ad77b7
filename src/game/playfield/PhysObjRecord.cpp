/*
 * Reads or writes one physics object's record through a DataSync that does both directions with
 * the same calls. The record holds four bit groups, which mix flags for which optional values
 * follow with plain bool fields. The optional values follow in a fixed order, then the peg info
 * and the mover. Reading resets the object to defaults first, so each value absent from the stream
 * keeps its default. Once the mover is known, reading checks the pending move, derives sub-pixel
 * drawing and loads the image unless fast loading is on.
 */
#include "game/playfield/PhysObj.h"

#include "game/playfield/RecordSync.h"
#include "orv/DataSync.h"

namespace Quib {

namespace {

// Streams up to this version have no fourth bit group.
constexpr int32_t kLastVersionWithoutGroupD = 14;
// Streams up to this version have no shadow bit in the fourth group.
constexpr int32_t kLastVersionWithoutShadowBit = 79;

// Which values follow the bit groups: set for a value that differs from its
// default when writing, read from the stream when reading.
struct Present {
    bool mRolly;
    bool mBouncy;
    bool mPeg;
    bool mMover;
    bool mMoveUpdateCnt;
    bool mSolidColor;
    bool mOutlineColor;
    bool mImageName;
    bool mImageDX;
    bool mImageDY;
    bool mImageRot;
    bool mDeactivateTicks;
    bool mId;
    bool mPendingMoveTicks;
    bool mSound;
    bool mLogic;
    bool mMaxBounceVel;
    bool mSubId;
    bool mFlipperFlags;
};

// When writing, each flag is true where the field differs from the value compared here. When
// reading, the object has just been reset, so these describe the fresh defaults and SyncBitGroups
// overwrites them from the stream.
Present PresentIn(const PhysObj& obj)
{
    Present present;
    present.mRolly = obj.mRolly != 0;
    present.mBouncy = obj.mBouncy != 0;
    present.mPeg = bool(obj.mPegInfo);
    present.mMover = bool(obj.mMover);
    present.mMoveUpdateCnt = obj.mMoveUpdateCnt != 0;
    present.mSolidColor = obj.mSolidColor != 0;
    present.mOutlineColor = obj.mOutlineColor != 0xFFFFFF;
    present.mImageName = !obj.mImageName.empty();
    present.mImageDX = obj.mImageDX != 0;
    present.mImageDY = obj.mImageDY != 0;
    present.mImageRot = obj.mImageRot != 0;
    present.mDeactivateTicks = obj.mDeactivateTicks != 0;
    present.mId = !obj.mId.empty();
    present.mPendingMoveTicks = obj.mPendingMoveTicks != 0;
    present.mSound = obj.mSound != 0;
    present.mLogic = !obj.mLogic.empty();
    present.mMaxBounceVel = obj.mMaxBounceVel != 0;
    present.mSubId = obj.mSubId != 0;
    present.mFlipperFlags = obj.mFlipperFlags != 0;
    return present;
}

// The first three groups hold eight bits each, closed by EndBit. Reader and writer must keep this
// exact order, since a moved bit shifts every field after it.
void SyncBitGroups(DataSync& sync, PhysObj& obj, Present& present)
{
    sync.SyncBoolBit(present.mRolly);
    sync.SyncBoolBit(present.mBouncy);
    sync.SyncBoolBit(present.mPeg);
    sync.SyncBoolBit(present.mMover);
    sync.SyncBoolBit(present.mMoveUpdateCnt);
    sync.SyncBoolBit(obj.mCollidable);
    sync.SyncBoolBit(obj.mVisible);
    sync.SyncBoolBit(obj.mMoving);
    sync.EndBit();

    sync.SyncBoolBit(present.mSolidColor);
    sync.SyncBoolBit(present.mOutlineColor);
    sync.SyncBoolBit(present.mImageName);
    sync.SyncBoolBit(present.mImageDX);
    sync.SyncBoolBit(present.mImageDY);
    sync.SyncBoolBit(present.mImageRot);
    sync.SyncBoolBit(obj.mBackground);
    sync.SyncBoolBit(obj.mBaseObj);
    sync.EndBit();

    sync.SyncBoolBit(present.mDeactivateTicks);
    sync.SyncBoolBit(present.mId);
    sync.SyncBoolBit(present.mPendingMoveTicks);
    sync.SyncBoolBit(present.mSound);
    sync.SyncBoolBit(obj.mBallStopReset);
    sync.SyncBoolBit(present.mLogic);
    sync.SyncBoolBit(obj.mForeground);
    sync.SyncBoolBit(present.mMaxBounceVel);
    sync.EndBit();

    // Older streams lack these; their fields keep their defaults.
    if (sync.mVersion <= kLastVersionWithoutGroupD) {
        // Clearing the two flags keeps SyncValues from writing or expecting their values.
        present.mSubId = false;
        present.mFlipperFlags = false;
        return;
    }
    sync.SyncBoolBit(obj.mDrawSort);
    sync.SyncBoolBit(obj.mForeground2);
    sync.SyncBoolBit(present.mSubId);
    sync.SyncBoolBit(present.mFlipperFlags);
    sync.SyncBoolBit(obj.mDrawFloat);
    sync.SyncBoolBit(obj.mSimCopy);
    // Streams after kLastVersionWithoutShadowBit carry a seventh bit here; older ones leave
    // mDrawShadow at its default.
    if (sync.mVersion > kLastVersionWithoutShadowBit)
        sync.SyncBoolBit(obj.mDrawShadow);
    sync.EndBit();
}

void SyncValues(DataSync& sync, PhysObj& obj, const Present& present)
{
    // Values come in the same order as their flags; a value whose flag is false takes no room in
    // the stream.
    if (present.mRolly)
        SyncRecordFloat(sync, obj.mRolly);
    if (present.mBouncy)
        SyncRecordFloat(sync, obj.mBouncy);
    if (present.mMoveUpdateCnt)
        SyncRecordCount(sync, obj.mMoveUpdateCnt);
    if (present.mSolidColor)
        sync.SyncLong(obj.mSolidColor);
    if (present.mOutlineColor)
        sync.SyncLong(obj.mOutlineColor);
    if (present.mImageName)
        sync.SyncString(obj.mImageName);
    if (present.mImageDX)
        SyncRecordCoordinate(sync, obj.mImageDX);
    if (present.mImageDY)
        SyncRecordCoordinate(sync, obj.mImageDY);
    if (present.mImageRot)
        SyncRecordFloat(sync, obj.mImageRot);
    if (present.mDeactivateTicks)
        SyncRecordLong(sync, obj.mDeactivateTicks, 0, PhysObj::kVanishTicks);
    if (present.mId)
        sync.SyncString(obj.mId);
    // Checked against the Mover, which follows.
    if (present.mPendingMoveTicks)
        sync.SyncLong(obj.mPendingMoveTicks);
    if (present.mSound)
        sync.SyncByte(obj.mSound);
    if (present.mLogic)
        sync.SyncString(obj.mLogic);
    if (present.mMaxBounceVel)
        SyncRecordFloat(sync, obj.mMaxBounceVel);
    if (present.mSubId)
        sync.SyncLong(obj.mSubId);
    if (present.mFlipperFlags)
        sync.SyncByte(obj.mFlipperFlags);
}

void SyncPegAndMover(DataSync& sync, PhysObj& obj, const Present& present)
{
    // When writing, mPeg is set only for a non-null mPegInfo, so the dereference has an object.
    // When reading, a fresh PegInfo is made first.
    if (present.mPeg) {
        if (sync.mReader)
            obj.mPegInfo = new PegInfo();
        obj.mPegInfo->SyncState(sync);
    }
    if (present.mMover)
        DataSync_SyncSmartPtr(sync, obj.mMover);
}

// A timed movement runs to a phase of the object's own path, a whole cycle
// with its pauses at most; without a path there is none.
void CheckPendingMove(const PhysObj& obj)
{
    const Mover* mover = obj.mMover.Get();
    // Example: pauses 10 and 20 with period 100 give a cycle of 130, so 0..130 is accepted. With
    // no mover only 0 passes, so a nonzero pending move without a mover throws
    // DataReaderException.
    const int32_t cycle = mover ? mover->mPause1 + mover->mPeriod + mover->mPause2 : 0;
    if (obj.mPendingMoveTicks < 0 || obj.mPendingMoveTicks > cycle)
        throw DataReaderException();
}

// Paths that turn the object are drawn at sub-pixel positions.
bool TurnsObject(const Mover* mover)
{
    if (!mover)
        return false;
    // Accepts the listed type values in either sign.
    const int32_t kind = mover->mType;
    return kind == 8 || kind == -8 || kind == 9 || kind == -9 || kind == 13 || kind == -13;
}

} // namespace

void PhysObj::SyncShape(DataSync& sync)
{
    // The edges are synced through copies so that reading can pass all four to SetBox at once;
    // when writing the copies are only read.
    float box[] = {mBoxMinX, mBoxMinY, mBoxMaxX, mBoxMaxY};
    for (float& edge : box)
        SyncRecordCoordinate(sync, edge);
    if (sync.mReader)
        SetBox(box[0], box[1], box[2], box[3]);
}

void PhysObj::SyncState(DataSync& sync)
{
    // The order below matters. Present must come from the defaults before the bits are read, and
    // CheckPendingMove needs the mover, which is read last.
    const bool reading = sync.mReader != nullptr;
    if (reading)
        InitDefaults();
    Present present = PresentIn(*this);
    SyncBitGroups(sync, *this, present);
    SyncValues(sync, *this, present);
    SyncPegAndMover(sync, *this, present);
    if (!reading)
        return;
    CheckPendingMove(*this);
    // Set only on reading: sub-pixel drawing is on when the record asks for it or the path turns
    // the object.
    mUseFloatDraw = mDrawFloat || TurnsObject(mMover.Get());
    // mFastLoad is the class-wide setting that PhysObjSyncScope holds for one stream.
    if (!mFastLoad)
        LoadImage();
}

} // namespace Quib

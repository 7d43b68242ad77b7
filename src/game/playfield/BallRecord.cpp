/*
 * Writes and reads a ball's record through DataSync, where the same calls run in both directions
 * and sync.mReader marks reading. SyncState first syncs the PhysObj part. When reading, it clears
 * the counters the record may omit, and after SyncBallFields it rebuilds the hat position and box
 * and restarts the sounds. SyncBallFields writes groups of flag bits closed by EndBit, followed by
 * values. Its RecordPresent flags decide which optional values SyncMovingFields carries, and
 * stream version checks let older records load with the reset defaults.
 */
#include "game/playfield/Ball.h"

#include "game/playfield/RecordSync.h"
#include "orv/DataSync.h"

namespace Quib {

namespace {

// The first stream version holding each later part of the record.
constexpr int32_t kFullHistoryVersion = 12;
constexpr int32_t kRunBitsVersion = 13;
constexpr int32_t kBallIndexVersion = 24;
constexpr int32_t kHatBitsVersion = 30;
constexpr int32_t kMinYVersion = 63;
constexpr int32_t kSuperballVersion = 67;
constexpr int32_t kWallVersion = 75;
constexpr int32_t kRollCountVersion = 82;

} // namespace

// Which values follow the bit groups.
struct Ball::RecordPresent {
    // Set when the ball has no Mover, so its own centre is stored in the record.
    bool mNoMover;
    bool mHitCount;
    bool mRollCount;
    bool mHoldOut;
    bool mCatcher;
    bool mRun;
    bool mBrickTick;
    bool mRunCount;
    bool mBucket;
};

namespace {

// A point is stored as two record coordinates, x before y.
void SyncPoint(DataSync& sync, float& x, float& y)
{
    SyncRecordCoordinate(sync, x);
    SyncRecordCoordinate(sync, y);
}

} // namespace

void Ball::SyncState(DataSync& sync)
{
    PhysObj::SyncState(sync);
    // Counters are only stored when present, so when reading they are reset first; a value the
    // record omits then reads as kNoCount or zero instead of keeping an old value.
    if (sync.mReader) {
        mTicksSinceHit = kNoCount;
        mTicksSinceRoll = kNoCount;
        mWrapPending = false;
        mHoleOutTicks = 0;
        mBrickRunTicks = 0;
        mLastBrickHitTick = kNoBrickTick;
        mBrickRunCount = 0;
        mHoleOutObj = nullptr;
        mCollidedThisTick = false;
        mReplaySynced = false;
        mImpactSpeed = 0;
    }
    SyncBallFields(sync);
    if (!sync.mReader)
        return;
    // A loaded ball's hat starts at the ball's centre, and its box is rebuilt around the centre
    // just read.
    mHatX = mX;
    mHatY = mY;
    SetBoxAroundCenter();
    // Loops for the fireball and lightning effects are restarted to match the loaded flags.
    if (mFireball)
        StartFireballSound();
    if (mElectrified)
        StartLightningSound();
}

void Ball::SyncBallFields(DataSync& sync)
{
    const bool reading = sync.mReader != nullptr;
    const int32_t version = sync.mVersion;
    // These locals describe the current values when writing. When reading, the bit calls below
    // overwrite them with the stored bits.
    bool noMover = !mMover;
    bool hitCount = mTicksSinceHit < kNoCount;
    bool rollCount = mTicksSinceRoll < kNoCount;
    bool holdOut = mHoleOutTicks != 0;
    bool catcher = bool(mHoleOutObj);
    // The bit order is fixed and must match between writer and reader; later flags go in separate
    // groups behind version checks.
    sync.SyncBoolBit(mIsStatic);
    sync.SyncBoolBit(noMover);
    sync.SyncBoolBit(hitCount);
    sync.SyncBoolBit(mWrapPending);
    sync.SyncBoolBit(mPlaySounds);
    sync.SyncBoolBit(holdOut);
    sync.SyncBoolBit(catcher);
    sync.SyncBoolBit(mFireball);
    sync.EndBit();
    // From version 82 on, the roll-count bit has a group of its own.
    if (version >= kRollCountVersion) {
        sync.SyncBoolBit(rollCount);
        sync.EndBit();
    }

    // With a Mover, the centre is not stored but taken from the Mover read in the base section. A
    // record that claims a Mover when none was read is rejected.
    if (noMover) {
        SyncPoint(sync, mX, mY);
    } else if (reading) {
        // The centre is where the Mover read with the base section stands.
        if (!mMover)
            throw DataReaderException();
        mX = mMover->mX;
        mY = mMover->mY;
    }
    SyncRecordCoordinate(sync, mRadius);
    // Bodies that are not balls end their record after the radius.
    if (mShape != SHAPE_BALL)
        return;

    SyncPoint(sync, mPrevX, mPrevY);
    SyncPoint(sync, mVelX, mVelY);
    SyncPoint(sync, mDrawX, mDrawY);
    // Of either sign: creeping takes some off it.
    SyncRecordTick(sync, mStuckCount);
    // Records older than version 12 hold only the first history entry; the rest keep their current
    // values.
    const int32_t historyEntries = version >= kFullHistoryVersion ? kHistorySize : 1;
    for (int32_t i = 0; i < historyEntries; ++i)
        SyncPoint(sync, mPosHistory[i].x, mPosHistory[i].y);

    RecordPresent present{};
    present.mNoMover = noMover;
    present.mHitCount = hitCount;
    // Older records carry no roll-count value, so this stays false for them.
    present.mRollCount = rollCount && version >= kRollCountVersion;
    present.mHoldOut = holdOut;
    present.mCatcher = catcher;
    present.mRun = mBrickRunTicks != 0;
    present.mBrickTick = mLastBrickHitTick != kNoBrickTick;
    present.mRunCount = mBrickRunCount != 0;
    present.mBucket = mBucketTick != 0;
    if (version >= kRunBitsVersion) {
        sync.SyncBoolBit(mCreepFlag);
        sync.SyncBoolBit(mHasCollided);
        sync.SyncBoolBit(present.mRun);
        sync.SyncBoolBit(present.mBrickTick);
        sync.SyncBoolBit(present.mRunCount);
        sync.SyncBoolBit(mCollidedThisTick);
        sync.SyncBoolBit(mHitFlipper);
        sync.SyncBoolBit(mBrokeCover);
        sync.EndBit();
    } else {
        // These must be cleared for old records. mBucketTick, for instance, is not reset in
        // SyncState, and a leftover value would otherwise make the reader expect a bucket entry.
        present.mRun = present.mBrickTick = present.mRunCount = false;
    }
    if (version >= kBallIndexVersion)
        sync.SyncLong(mBallIndex);
    if (version >= kHatBitsVersion) {
        sync.SyncBoolBit(mWrapped);
        sync.SyncBoolBit(mHasHat);
        sync.SyncBoolBit(mIsHat);
        sync.SyncBoolBit(present.mBucket);
        sync.SyncBoolBit(mHitBumperHole);
        sync.SyncBoolBit(mElectrified);
        sync.EndBit();
    } else {
        present.mBucket = false;
    }
    SyncMovingFields(sync, present);
}

// The rules count on from these and subtract the ticks from their own.
void Ball::SyncMovingFields(DataSync& sync, const RecordPresent& present)
{
    // Each optional value is read or written only when its presence bit is set, in this fixed
    // order.
    if (present.mHitCount)
        SyncRecordCount(sync, mTicksSinceHit);
    if (present.mRollCount)
        SyncRecordCount(sync, mTicksSinceRoll);
    if (present.mHoldOut)
        SyncRecordCount(sync, mHoleOutTicks);
    if (present.mCatcher) {
        // The reference goes through a local smart pointer so that reading can replace it. It is
        // checked for a cycle before being stored back.
        SmartPtr<PhysObj> catcher = mHoleOutObj;
        DataSync_SyncSmartPtrFactory(sync, catcher);
        RefuseCycle(sync, catcher.Get());
        mHoleOutObj = catcher;
    }
    if (present.mRun)
        SyncRecordCount(sync, mBrickRunTicks);
    if (present.mBrickTick)
        SyncRecordTick(sync, mLastBrickHitTick);
    if (present.mRunCount)
        SyncRecordCount(sync, mBrickRunCount);
    if (present.mBucket) {
        SyncRecordTick(sync, mBucketTick);
        SyncRecordCount(sync, mBucketCount);
        // mMinY is stored from version 63 on, and only alongside a bucket entry.
        if (sync.mVersion >= kMinYVersion)
            sync.SyncLong(mMinY);
    }
    // The hat reference is present exactly when the mHasHat bit is set, and that bit exists only
    // from version 30 on.
    if (mHasHat) {
        SmartPtr<Ball> hat = mHat;
        DataSync_SyncSmartPtr(sync, hat);
        RefuseCycle(sync, hat.Get());
        mHat = hat;
    }
    if (sync.mVersion >= kSuperballVersion)
        sync.SyncLong(mSuperballState);
    if (sync.mVersion >= kWallVersion) {
        SyncRecordTick(sync, mWallTick);
        SyncRecordCount(sync, mWallCount);
    }
}

void Ball::RefuseCycle(DataSync& sync, const PhysObj* obj)
{
    // An object whose record is still open holds this ball: a reference back
    // to it would keep both alive for ever.
    if (sync.mReader && obj && sync.IsBeingRead(obj))
        throw DataReaderException();
}

} // namespace Quib

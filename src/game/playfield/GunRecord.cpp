/*
 * Reads or writes a gun's record in one DataSync pass. A row of bits says which optional values
 * follow, then those values, the angle and the ball pointer come in a fixed order. When reading, a
 * gun on a Mover is refused, and the barrel's points and aim are rebuilt from the angle that was
 * read.
 */
#include "game/playfield/Gun.h"

#include "game/playfield/RecordSync.h"
#include "orv/DataSync.h"

namespace Quib {

void Gun::SyncState(DataSync& sync)
{
    SyncCommon(sync, false);
    const bool reading = sync.mReader != nullptr;
    if (reading) {
        // The barrel is built from the angle alone; a path would turn it
        // through an outline it does not keep.
        if (mMover)
            throw DataReaderException();
        // Cleared so that a value missing from the record reads as zero.
        mUpdateCnt = 0;
        mLastShotSpeed = 0;
    }

    bool hasUpdateCnt = mUpdateCnt != 0;
    bool hasLastShot = mLastShotSpeed != 0;
    sync.SyncBoolBit(hasUpdateCnt);
    sync.SyncBoolBit(mBouncyGuide);
    sync.SyncBoolBit(hasLastShot);
    sync.SyncBoolBit(mGuideMissesHole);
    sync.SyncBoolBit(mFireballGuide);
    sync.SyncBoolBit(mZenGuide);
    sync.EndBit();

    if (hasUpdateCnt)
        sync.SyncLong(mUpdateCnt);
    if (hasLastShot) {
        SyncRecordFloat(sync, mLastShotAngle);
        SyncRecordCoordinate(sync, mLastShotX);
        SyncRecordCoordinate(sync, mLastShotY);
        SyncRecordFloat(sync, mLastShotSpeed);
    }
    SyncRecordFloat(sync, mAngle);
    DataSync_SyncSmartPtr(sync, mBall);
    if (!reading)
        return;
    mAngle = ReduceLargeAngle(mAngle);
    CalcPoints();
    mTargetAngle = mAngle;
}

} // namespace Quib

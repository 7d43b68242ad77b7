#include "game/playfield/Line.h"

#include "game/playfield/RecordSync.h"
#include "orv/DataSync.h"

namespace Quib {

namespace {
constexpr int32_t kSnapshotSyncType = 3;
} // namespace

void Line::SyncState(DataSync& sync)
{
    PhysObj::SyncState(sync);
    const bool reading = sync.mReader != nullptr;
    if (reading) {
        mVelX = 0;
        mVelY = 0;
    }
    bool hasVelX = mVelX != 0;
    bool hasVelY = mVelY != 0;
    sync.SyncBoolBit(hasVelX);
    sync.SyncBoolBit(hasVelY);
    sync.SyncBoolBit(mOneSided);
    sync.EndBit();

    float x1 = mX1;
    float y1 = mY1;
    float x2 = mX2;
    float y2 = mY2;
    SyncRecordCoordinate(sync, x1);
    SyncRecordCoordinate(sync, y1);
    SyncRecordCoordinate(sync, x2);
    SyncRecordCoordinate(sync, y2);
    if (hasVelX)
        SyncRecordCoordinate(sync, mVelX);
    if (hasVelY)
        SyncRecordCoordinate(sync, mVelY);

    if (mSyncType != kSnapshotSyncType) {
        if (reading)
            Init(x1, y1, x2, y2);
        return;
    }
    // A snapshot carries the derived values as they were, so the restored
    // segment answers exactly as the one written.
    SyncRecordCoordinate(sync, mDX);
    SyncRecordCoordinate(sync, mDY);
    SyncRecordFloat(sync, mNormal.x);
    SyncRecordFloat(sync, mNormal.y);
    sync.SyncBoolBit(mSteep);
    sync.EndBit();
    if (!reading)
        return;
    // The stored second end stays: x1 + mDX need not give back its last bit.
    mX1 = x1;
    mY1 = y1;
    mX2 = x2;
    mY2 = y2;
    mLineConst = -(mX1 * mNormal.x + mY1 * mNormal.y);
    CalcBox();
}

void Line::SyncShape(DataSync& sync)
{
    PhysObj::SyncShape(sync);
    for (float* value : {&mX1, &mY1, &mX2, &mY2, &mDX, &mDY, &mNormal.x, &mNormal.y, &mLineConst})
        SyncRecordFloat(sync, *value);
    sync.SyncBoolBit(mSteep);
    sync.EndBit();
}

} // namespace Quib

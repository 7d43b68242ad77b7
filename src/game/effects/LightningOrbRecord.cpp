// The orb's section of the rules' record, gated on the version of the
// enclosing board record; older records have none, and the rules reset the
// orb before they read.
#include "game/effects/LightningOrb.h"

#include "game/playfield/RecordSync.h"
#include "orv/DataSync.h"

namespace Quib {

namespace {
constexpr int32_t kOrbVersion = 76;
}

void LightningOrb::SyncState(DataSync& sync)
{
    if (sync.mVersion < kOrbVersion)
        return;
    sync.SyncLong(mState);
    sync.SyncLong(mX);
    SyncRecordCoordinate(sync, mBaseY);
    sync.SyncLong(mDrawX);
    SyncRecordCoordinate(sync, mY);
    SyncRecordCoordinate(sync, mVY);
    SyncRecordCoordinate(sync, mActiveY);
    SyncRecordCoordinate(sync, mRestY);
    sync.SyncLong(mStateCnt);
    sync.SyncLong(mPulseCnt);
    sync.SyncLong(mRingCnt);
    DataSync_SyncSTLVectorImpl(sync, mRings, DataSyncFunc_SyncLong(), DataSyncFunc_AllocStack<int32_t>(), true);
}

} // namespace Quib

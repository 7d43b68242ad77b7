// The panels' record in saved games and sync points. It carries no version
// of its own: every field is gated on the version of the board's record.
#include "game/effects/InterfaceMgr.h"

#include <algorithm>

#include "game/playfield/RecordSync.h"
#include "orv/DataSync.h"

namespace Quib {

namespace {

constexpr int32_t kFirstFieldsVersion = 5;
constexpr int32_t kSweepVersion = 7;
constexpr int32_t kTopScoreNameVersion = 8;
constexpr int32_t kShownScoreVersion = 9;
constexpr int32_t kMessageVersion = 27;
constexpr int32_t kFeverAnimVersion = 34;
constexpr int32_t kScoreBlinkVersion = 41;
constexpr int32_t kTotalScoreVersion = 42;
constexpr int32_t kMeterPeakVersion = 54;
// The award picture's frame is chosen from this counter; outside its run
// it picks no frame at all.
constexpr int32_t kLastShotMeterBlink = 399;

} // namespace

void InterfaceMgr::BallInfo::SyncState(DataSync& sync)
{
    SyncRecordCoordinate(sync, mY);
    SyncRecordCoordinate(sync, mVY);
}

void InterfaceMgr::SyncState(DataSync& sync)
{
    const int32_t version = sync.mVersion;
    const bool reading = sync.mReader != nullptr;
    if (reading) {
        std::fill(std::begin(mFeverGlow), std::end(mFeverGlow), 0);
        mFadeLayers.clear();
    }
    if (version < kFirstFieldsVersion)
        return;
    sync.SyncBoolBit(mBallsSettled);
    sync.SyncBoolBit(mShotMeterReached);
    sync.EndBit();
    for (int32_t* value : {&mShotStartFeverLevel, &mFeverBlink, &mTopScore, &mShotMeterShown, &mShotMeterTarget,
             &mShotMeterBlink})
        sync.SyncLong(*value);
    if (reading && (mShotMeterBlink < 0 || mShotMeterBlink > kLastShotMeterBlink))
        throw DataReaderException("damaged interface record");
    // The tube comes to rest, and the launcher is loaded, only once these
    // have run out; beyond what the tube reaches they would hold both for
    // ever, or for years.
    SyncRecordLong(sync, mLoadGunTimer, 0, kLastLoadTick);
    SyncRecordLong(sync, mTubeGap, 0, kMaxTubeGap);
    SyncRecordLong(sync, mPendingBottomBall, 0, kMaxBottomBallDelay);
    DataSync_SyncSTLVectorImpl(sync, mBalls, DataSyncFunc_SyncClass(), DataSyncFunc_AllocStack<BallInfo>(), true);
    if (version >= kSweepVersion) {
        sync.SyncLong(mFeverSweep);
        sync.SyncLong(mFeverSweepTimer);
        sync.SyncLong(mFeverBlinkLevel);
    }
    if (version >= kTopScoreNameVersion) {
        sync.SyncString(mTopScoreName);
        sync.SyncLong(mStageNum);
        sync.SyncLong(mLevelNum);
    }
    if (version >= kShownScoreVersion) {
        sync.SyncLong(mShownScore[0]);
        sync.SyncLong(mShownScore[1]);
        sync.SyncLong(mScoreUpdateDelay);
    }
    if (version >= kMessageVersion) {
        for (int32_t player = 0; player < 2; ++player) {
            sync.SyncLong(mPlayerMsgTimer[player]);
            sync.SyncString(mPlayerMsg[player]);
        }
        SyncRecordLong(sync, mStackTarget, 0, kMaxSpringBalls);
        SyncRecordLong(sync, mStackLevel, 0, kMaxSpringBalls);
    }
    if (version >= kFeverAnimVersion)
        sync.SyncLong(mFeverAnim);
    else if (reading)
        mFeverAnim = 0;
    if (version >= kScoreBlinkVersion) {
        sync.SyncShort(mScoreBlink[0]);
        sync.SyncShort(mScoreBlink[1]);
    } else if (reading) {
        mScoreBlink[0] = mScoreBlink[1] = 0;
    }
    if (version >= kTotalScoreVersion)
        sync.SyncLong(mTotalScore);
    else if (reading)
        mTotalScore = 0;
    if (version >= kMeterPeakVersion)
        sync.SyncLong(mShotMeterPeak);
    else if (reading)
        mShotMeterPeak = mShotMeterShown;
}

} // namespace Quib

// The shot record after each sync point: the shot's button events, its
// lucky-spin outcomes and the paths of its balls, which a replay plays back.
#include <algorithm>

#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/playfield/RecordSync.h"
#include "orv/DataReader.h"
#include "orv/DataReaderException.h"
#include "orv/DataSync.h"
#include "orv/DataWriter.h"

namespace Quib {

namespace {

constexpr int32_t kSecondSpinSince = 46;
constexpr int32_t kPathsSince = 24;
constexpr int32_t kBlockIndexIdsUntil = 28;
constexpr int32_t kVelocitiesSince = 79;

bool Reading(const DataSync& sync)
{
    return sync.mReader != nullptr;
}

void SyncCount(DataSync& sync, int32_t& count)
{
    sync.SyncLong(count);
    if (count < 0)
        throw DataReaderException();
}

void SyncClicks(DataSync& sync, std::list<LogicMgr::ClickInfo>& clicks)
{
    int32_t count = int32_t(clicks.size());
    SyncCount(sync, count);
    if (Reading(sync)) {
        clicks.clear();
        for (int32_t i = 0; i < count; ++i) {
            LogicMgr::ClickInfo click;
            SyncRecordTick(sync, click.mTick);
            sync.SyncBoolBit(click.mUp);
            sync.SyncBoolBit(click.mSide);
            sync.EndBit();
            clicks.push_back(click);
        }
        return;
    }
    for (LogicMgr::ClickInfo& click : clicks) {
        sync.SyncLong(click.mTick);
        sync.SyncBoolBit(click.mUp);
        sync.SyncBoolBit(click.mSide);
        sync.EndBit();
    }
}

// One block for each run of a ball's samples, from its first unwritten
// one: a run's samples have consecutive ticks, so only the first is stored.
void WritePaths(DataSync& sync, std::vector<LogicMgr::BallPosInfo>& samples)
{
    DataWriter& writer = *sync.mWriter;
    for (size_t first = 0; first < samples.size(); ++first) {
        if (samples[first].mWritten)
            continue;
        const uint32_t countOffset = writer.mDataLen;
        int32_t count = 0;
        int32_t ballId = samples[first].mBallId;
        int32_t tick = samples[first].mTick;
        sync.SyncLong(count);
        sync.SyncLong(ballId);
        sync.SyncLong(tick);
        for (size_t i = first; i < samples.size(); ++i) {
            LogicMgr::BallPosInfo& sample = samples[i];
            if (sample.mWritten || sample.mBallId != ballId)
                continue;
            // A number taken again by a later ball (one ball left, another
            // was added after it) starts a block of its own.
            if (sample.mTick != tick + count)
                break;
            sync.SyncFloat(sample.mX);
            sync.SyncFloat(sample.mY);
            sync.SyncFloat(sample.mVX);
            sync.SyncFloat(sample.mVY);
            sample.mWritten = true;
            ++count;
        }
        writer.SetLong(uint32_t(count), countOffset);
    }
    int32_t end = 0;
    sync.SyncLong(end);
}

bool Older(const LogicMgr::BallPosInfo& a, const LogicMgr::BallPosInfo& b)
{
    if (a.mTick != b.mTick)
        return a.mTick < b.mTick;
    return uint32_t(a.mBallId) < uint32_t(b.mBallId);
}

bool SameMoment(const LogicMgr::BallPosInfo& a, const LogicMgr::BallPosInfo& b)
{
    return a.mTick == b.mTick && a.mBallId == b.mBallId;
}

void ReadPaths(DataSync& sync, std::vector<LogicMgr::BallPosInfo>& samples)
{
    const bool keep = sync.mVersion >= kVelocitiesSince;
    size_t total = 0;
    for (int32_t block = 0;; ++block) {
        int32_t count = 0;
        SyncCount(sync, count);
        if (count == 0)
            break;
        // No more than a shot records; their ticks are counted on from.
        total += size_t(count);
        if (total > LogicMgr::kBallPositionCapacity)
            throw DataReaderException();
        int32_t ballId = 0;
        int32_t firstTick = 0;
        sync.SyncLong(ballId);
        SyncRecordTick(sync, firstTick);
        if (sync.mVersion <= kBlockIndexIdsUntil)
            ballId = block;
        for (int32_t i = 0; i < count; ++i) {
            LogicMgr::BallPosInfo sample;
            sample.mTick = firstTick + i;
            sample.mBallId = ballId;
            // They become a ball's position and speed.
            SyncRecordCoordinate(sync, sample.mX);
            SyncRecordCoordinate(sync, sample.mY);
            if (keep) {
                SyncRecordCoordinate(sync, sample.mVX);
                SyncRecordCoordinate(sync, sample.mVY);
                samples.push_back(sample);
            }
        }
    }
    std::stable_sort(samples.begin(), samples.end(), Older);
    samples.erase(std::unique(samples.begin(), samples.end(), SameMoment), samples.end());
    // Playback takes the due samples from the back.
    std::reverse(samples.begin(), samples.end());
}

} // namespace

void LogicMgr::SyncClickTimes(DataSync& sync)
{
    SyncClicks(sync, mClicks);
    if (!Reading(sync)) {
        sync.SyncLong(mSpinResult[0]);
        sync.SyncLong(mSpinResult[1]);
        WritePaths(sync, mBallPositions);
        return;
    }
    mBallPositions.clear();
    if (!sync.mReader->CanReadBytes(1))
        return;
    sync.SyncLong(mSpinResult[0]);
    if (sync.mVersion >= kSecondSpinSince)
        sync.SyncLong(mSpinResult[1]);
    if (sync.mVersion >= kPathsSince)
        ReadPaths(sync, mBallPositions);
}

// A replayed shot's end records nothing: its sync point already holds the
// shot, and a second record would only pile up behind the first.
void LogicMgr::WriteClickTimes()
{
    if (mReplaying || mBoard->mSyncPoints.empty() || !mBoard->mSyncPoints.back())
        return;
    DataSync sync(*mBoard->mSyncPoints.back());
    sync.mVersion = int32_t(Board::kRecordVersion);
    SyncClickTimes(sync);
}

} // namespace Quib

/*
 * Keeps, merges and stores the counters of games. Every sum saturates at the int32 range because
 * counters can come from files. SyncState reads or writes them through DataSync in a fixed layout:
 * a version byte, then the counters, then the number of style-shot counters followed by that many
 * counts.
 */
#include "game/player/GameStats.h"

#include <algorithm>

#include "core/Saturate.h"
#include "orv/DataSync.h"

namespace Quib {

namespace {

constexpr int32_t kGameStatsVersion = 1;

// Counters come from files, so their sums must not overflow.
void AddCounter(int32_t& counter, int64_t amount)
{
    // The sum is formed in 64 bits, so it cannot wrap before SaturateToInt32 brings it back into
    // the int32 range.
    counter = SaturateToInt32(int64_t(counter) + amount);
}

} // namespace

void GameStats::Reset()
{
    *this = GameStats();
}

void GameStats::CheckBestShot(int score)
{
    mBestShot = std::max(mBestShot, int32_t(score));
}

void GameStats::Add(const GameStats& other)
{
    AddCounter(mShots, other.mShots);
    mBestShot = std::max(mBestShot, other.mBestShot);
    mBestFever = std::max(mBestFever, other.mBestFever);
    AddCounter(mBucketFreeBalls, other.mBucketFreeBalls);
    for (int i = 0; i < kNumScoreFreeBalls; ++i)
        AddCounter(mScoreFreeBalls[i], other.mScoreFreeBalls[i]);
    for (int k = 0; k < NUM_STYLESHOTS; ++k)
        AddCounter(mStyleShots[k], other.mStyleShots[k]);
}

int GameStats::GetTotalFreeBalls() const
{
    int64_t total = mBucketFreeBalls;
    for (int32_t balls : mScoreFreeBalls)
        total += balls;
    return SaturateToInt32(total);
}

int GameStats::GetTotalStylePoints() const
{
    int64_t total = 0;
    for (int k = 0; k < NUM_STYLESHOTS; ++k)
        total += int64_t(mStyleShots[k]) * GetStyleShotScore(StyleShot(k), false);
    return SaturateToInt32(total);
}

int GameStats::GetTotalStyleShots() const
{
    int64_t total = 0;
    for (int32_t count : mStyleShots)
        total += count;
    return SaturateToInt32(total);
}

void GameStats::SyncState(DataSync& sync)
{
    // Reading starts from zeroed counters, so style-shot kinds beyond the stored count stay at
    // zero.
    if (sync.mReader)
        Reset();
    int32_t version = kGameStatsVersion;
    sync.SyncByte(version);
    sync.SyncLong(mShots);
    sync.SyncLong(mBestShot);
    sync.SyncLong(mBestFever);
    sync.SyncLong(mBucketFreeBalls);
    for (int32_t& balls : mScoreFreeBalls)
        sync.SyncLong(balls);
    // The count of style-shot kinds is stored. A file holding fewer kinds fills only those, and
    // one holding more than this build knows is rejected.
    int32_t count = NUM_STYLESHOTS;
    sync.SyncLong(count);
    if (count > NUM_STYLESHOTS)
        throw DataReaderException("too many style shots");
    for (int32_t k = 0; k < count; ++k)
        sync.SyncLong(mStyleShots[k]);
}

} // namespace Quib

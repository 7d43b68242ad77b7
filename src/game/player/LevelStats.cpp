/*
 * Clears, merges and stores one level's long-term counters. Merging adds counts without saturation
 * and carries the best score's character along with it.
 */
#include "game/player/LevelStats.h"

#include "orv/DataSync.h"

namespace Quib {

void LevelStats::Clear()
{
    *this = LevelStats();
}

void LevelStats::Add(const LevelStats& other)
{
    mWins += other.mWins;
    mLosses += other.mLosses;
    mWinScoreK += other.mWinScoreK;
    mLossScoreK += other.mLossScoreK;
    for (int i = 0; i < kNumBallsLeftAt; ++i)
        mBallsLeftAt[i] += other.mBallsLeftAt[i];
    mOrangeLeft += other.mOrangeLeft;
    // The test is strictly greater, so on a tie the existing best character stays.
    if (other.mBestScore > mBestScore) {
        mBestScore = other.mBestScore;
        mBestCharacter = other.mBestCharacter;
    }
}

void LevelStats::SyncState(DataSync& sync)
{
    // These calls fix the file layout, so reordering them breaks reading files already written.
    sync.SyncLong(mWins);
    sync.SyncLong(mLosses);
    sync.SyncLong(mWinScoreK);
    sync.SyncLong(mLossScoreK);
    sync.SyncLong(mOrangeLeft);
    sync.SyncLong(mBestScore);
    sync.SyncLong(mBestCharacter);
    for (uint32_t& balls : mBallsLeftAt)
        sync.SyncLong(balls);
}

} // namespace Quib

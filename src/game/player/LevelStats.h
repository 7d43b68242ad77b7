#pragma once
// What one level's games came to in the long-term statistics.
#include <cstdint>

namespace Quib {

class DataSync;

class LevelStats {
public:
    static constexpr int kNumBallsLeftAt = 4;

    void Clear();
    // Sums the counters; the best score and its character come from other
    // when its best score is higher.
    void Add(const LevelStats& other);
    // The stored order differs from the field order: the ball counts come last.
    void SyncState(DataSync& sync);

    uint32_t mWins = 0;
    uint32_t mLosses = 0;
    // Sums of the final scores in thousands.
    uint32_t mWinScoreK = 0;
    uint32_t mLossScoreK = 0;
    // Entry n: the balls the player held when a hit left n orange pegs.
    uint32_t mBallsLeftAt[kNumBallsLeftAt] = {};
    // Orange pegs left standing in lost games.
    uint32_t mOrangeLeft = 0;
    uint32_t mBestScore = 0;
    uint32_t mBestCharacter = 0;
};

} // namespace Quib

#pragma once
// The counters of one game: shots, the best shot and fever, free balls by
// source and style shots by kind. The rules keep one per player, the
// application one per duel player over a series, and each profile its
// adventure and all-games totals.
#include <cstdint>

#include "game/kit/BrambleCommon.h"

namespace Quib {

class DataSync;

class GameStats {
public:
    static constexpr int kNumScoreFreeBalls = 3;

    void Reset();
    void CheckBestShot(int score);
    // Sums the counters; the best shot and fever take the larger value.
    void Add(const GameStats& other);
    int GetTotalFreeBalls() const;
    // The single-play points of every style shot counted.
    int GetTotalStylePoints() const;
    int GetTotalStyleShots() const;
    // More than NUM_STYLESHOTS style-shot counters is damaged data.
    void SyncState(DataSync& sync);

    int32_t mShots = 0;
    int32_t mBestShot = 0;
    int32_t mBestFever = 0;
    int32_t mBucketFreeBalls = 0;
    // Free balls for passing the first, second and third shot-score mark.
    int32_t mScoreFreeBalls[kNumScoreFreeBalls] = {};
    int32_t mStyleShots[NUM_STYLESHOTS] = {};
};

} // namespace Quib

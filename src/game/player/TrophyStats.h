#pragma once
// Wins and losses of one challenge in the long-term statistics.
#include <cstdint>

namespace Quib {

class DataSync;

class TrophyStats {
public:
    void SyncState(DataSync& sync);

    int32_t mWins = 0;
    int32_t mLosses = 0;
};

} // namespace Quib

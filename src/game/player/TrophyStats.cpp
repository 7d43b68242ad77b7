/*
 * Reads or writes one challenge's wins, then its losses, in that order.
 */
#include "game/player/TrophyStats.h"

#include "orv/DataSync.h"

namespace Quib {

void TrophyStats::SyncState(DataSync& sync)
{
    sync.SyncLong(mWins);
    sync.SyncLong(mLosses);
}

} // namespace Quib

/*
 * Reads or writes an entry's name, then its score, through DataSync.
 */
#include "game/player/HighScoreEntry.h"

#include "orv/DataSync.h"

namespace Quib {

void HighScoreEntry::SyncState(DataSync& sync)
{
    sync.SyncString(mName);
    sync.SyncLong(mScore);
}

} // namespace Quib

// Reads a statistics file, and the same bytes as a game's statistics record,
// from arbitrary bytes.
#include "PlayerFuzzSupport.h"
#include "game/player/GameStats.h"
#include "game/player/StatsMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PlayerFuzz::RoundTrip<Quib::StatsMgr>(data, size, [](Quib::StatsMgr& stats, Quib::DataSync& sync) {
        stats.SyncState(sync);
        sync.SyncPointers();
    });
    PlayerFuzz::RoundTrip<Quib::GameStats>(
        data, size, [](Quib::GameStats& stats, Quib::DataSync& sync) { stats.SyncState(sync); });
    return 0;
}

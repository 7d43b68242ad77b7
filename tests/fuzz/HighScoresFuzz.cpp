// Reads the high-score file from arbitrary bytes.
#include "PlayerFuzzSupport.h"
#include "game/player/HighScoreMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PlayerFuzz::RoundTrip<Quib::HighScoreMgr>(data, size, [](Quib::HighScoreMgr& scores, Quib::DataSync& sync) {
        scores.SyncState(sync);
        sync.SyncPointers();
    });
    return 0;
}

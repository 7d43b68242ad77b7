// Reads the profile list from arbitrary bytes.
#include "PlayerFuzzSupport.h"
#include "game/player/ProfileMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PlayerFuzz::RoundTrip<Quib::ProfileMgr>(
        data, size, [](Quib::ProfileMgr& profiles, Quib::DataSync& sync) { profiles.SyncState(sync); });
    return 0;
}

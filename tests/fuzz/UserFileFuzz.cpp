// Reads a profile's user file from arbitrary bytes. The revealed decals are
// kept in no fixed order, so the bytes repeat after two passes.
#include "PlayerFuzzSupport.h"
#include "game/player/PlayerInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PlayerFuzz::RoundTrip<Quib::PlayerInfo>(
        data, size, [](Quib::PlayerInfo& player, Quib::DataSync& sync) { player.SyncDetails(sync); }, 2);
    return 0;
}

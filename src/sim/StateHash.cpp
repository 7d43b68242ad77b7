/*
 * Hashes a play field's state. The objects' saved-game records, the launcher's record and the tick
 * are written in that order into one memory stream, and the resulting bytes are folded with 64-bit
 * FNV-1a.
 */
#include "sim/StateHash.h"

#include "game/playfield/PhysObjSyncScope.h"
#include "orv/DataSync.h"

namespace Quib {

namespace {

constexpr int32_t kSavedGameVariant = 0;
constexpr uint32_t kInitialWriteSize = 4096;

constexpr uint64_t kFnvOffset = 1469598103934665603ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

} // namespace

// Each byte is XORed in before the multiply (FNV-1a); a length of zero returns kFnvOffset
// unchanged.
uint64_t HashBytes(const void* data, size_t length)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    uint64_t hash = kFnvOffset;
    for (size_t i = 0; i < length; ++i) {
        hash ^= bytes[i];
        hash *= kFnvPrime;
    }
    return hash;
}

uint64_t HashPlayfieldState(PhysObjList& objects, PhysObj* launcher, int32_t tick)
{
    // The saved-game variant changes nothing while it writes.
    PhysObjSyncScope scope(kSavedGameVariant, true);
    DataSync sync;
    DataWriter* writer = sync.StartWriteMemory(kInitialWriteSize);
    sync.mVersion = kStateHashRecordVersion;
    SyncObjectList(sync, objects);
    // Wrapped only because the sync call takes a smart pointer; a null launcher stays null.
    SmartPtr<PhysObj> heldLauncher = launcher;
    DataSync_SyncSmartPtrFactory(sync, heldLauncher);
    // The tick is written last, so the same objects at different ticks hash differently.
    sync.SyncLong(tick);
    return HashBytes(writer->mData, writer->mDataLen);
}

} // namespace Quib

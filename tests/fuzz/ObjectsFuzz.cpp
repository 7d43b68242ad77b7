// Reads play-field object lists from arbitrary bytes: a little-endian 32-bit
// stream version, a byte choosing the record variant (0, 1 or 3, as its value
// modulo 3), then the list. Damaged input must end in DataReaderException,
// never a crash, a leak or undefined behaviour; a list that reads must write
// out and read back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzCheck.h"
#include "game/playfield/PhysObjSyncScope.h"
#include "game/playfield/RecordSync.h"
#include "orv/DataSync.h"

namespace {

constexpr int32_t kVariants[] = {0, 1, 3};
constexpr size_t kHeaderSize = 5;

using FuzzSupport::Check;

Quib::PhysObjList Read(const uint8_t* data, size_t size, int32_t version)
{
    Quib::DataSync sync;
    sync.StartReadMemory(data, uint32_t(size), false);
    sync.mVersion = version;
    Quib::PhysObjList objects;
    Quib::SyncObjectList(sync, objects);
    return objects;
}

std::vector<uint8_t> Write(Quib::PhysObjList& objects, int32_t version)
{
    Quib::DataSync sync;
    Quib::DataWriter* writer = sync.StartWriteMemory(256);
    sync.mVersion = version;
    Quib::SyncObjectList(sync, objects);
    return std::vector<uint8_t>(writer->mData, writer->mData + writer->mDataLen);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < kHeaderSize || size > UINT32_MAX)
        return 0;
    const int32_t version = int32_t(uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 |
        uint32_t(data[3]) << 24);
    const int32_t variant = kVariants[data[4] % 3];
    // The computer opponent reads its snapshots without images.
    Quib::PhysObjSyncScope scope(variant, variant == 3);
    Quib::PhysObjList objects;
    try {
        objects = Read(data + kHeaderSize, size - kHeaderSize, version);
    } catch (const Quib::DataReaderException&) {
        return 0;
    }
    const std::vector<uint8_t> first = Write(objects, version);
    Quib::PhysObjList again = Read(first.data(), first.size(), version);
    Check(Write(again, version) == first);
    return 0;
}

#pragma once
// Byte-level helpers for the object record tests: a builder for expected
// streams and fixtures, and writing and reading records and object lists
// through DataSync in memory.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "game/playfield/PhysObj.h"
#include "game/playfield/RecordSync.h"
#include "orv/DataSync.h"

namespace PlayfieldTest {

constexpr int32_t kSaveVersion = 82;

// Little-endian values appended in order.
class Bytes {
public:
    Bytes() = default;
    Bytes(std::initializer_list<uint8_t> bytes) : mData(bytes) {}

    Bytes& U8(uint8_t value)
    {
        mData.push_back(value);
        return *this;
    }
    Bytes& U16(uint16_t value) { return U8(uint8_t(value)).U8(uint8_t(value >> 8)); }
    Bytes& U32(uint32_t value) { return U16(uint16_t(value)).U16(uint16_t(value >> 16)); }
    Bytes& F32(float value) { return U32(std::bit_cast<uint32_t>(value)); }
    Bytes& Str(const std::string& text)
    {
        U16(uint16_t(text.size()));
        mData.insert(mData.end(), text.begin(), text.end());
        return *this;
    }
    Bytes& Add(const Bytes& more)
    {
        mData.insert(mData.end(), more.mData.begin(), more.mData.end());
        return *this;
    }

    std::vector<uint8_t> mData;
};

// The base section of an object with default values and the given group A:
// 0xE0 is collidable, visible, moving; +1 rolly, +2 bouncy, +4 peg, +8 Mover.
inline Bytes BaseSection(uint8_t groupA = 0xE0)
{
    return Bytes{groupA, 0x00, 0x00, 0x40};
}

// A Mover record of kind 0 at (0, 0), period 200, with the given second bit
// group (0x10: a base Mover follows, its position and reference to be added).
inline Bytes MoverRecord(uint8_t group2 = 0x00)
{
    return Bytes().U8(0).F32(0).F32(0).U16(200).U8(0).U8(group2);
}

// Framing of an object in a list: a new object of the class.
inline Bytes NewObject(int32_t classId = Quib::CLASS_PHYSOBJ)
{
    return Bytes().U32(Quib::kDataSyncNewObject).U32(uint32_t(classId));
}

template <class Record>
std::vector<uint8_t> WriteRecord(Record& record, int32_t version = kSaveVersion)
{
    Quib::DataSync sync;
    Quib::DataWriter* writer = sync.StartWriteMemory(64);
    sync.mVersion = version;
    record.SyncState(sync);
    return std::vector<uint8_t>(writer->mData, writer->mData + writer->mDataLen);
}

// Reads the record and expects every byte used.
template <class Record>
void ReadRecord(Record& record, const std::vector<uint8_t>& bytes, int32_t version = kSaveVersion)
{
    Quib::DataSync sync;
    sync.StartReadMemory(bytes.data(), uint32_t(bytes.size()), false);
    sync.mVersion = version;
    record.SyncState(sync);
    EXPECT_FALSE(sync.mReader->CanReadBytes(1)) << "bytes left after the record";
}

inline std::vector<uint8_t> WriteList(Quib::PhysObjList& objects, int32_t version = kSaveVersion)
{
    Quib::DataSync sync;
    Quib::DataWriter* writer = sync.StartWriteMemory(64);
    sync.mVersion = version;
    Quib::SyncObjectList(sync, objects);
    return std::vector<uint8_t>(writer->mData, writer->mData + writer->mDataLen);
}

inline Quib::PhysObjList ReadList(const std::vector<uint8_t>& bytes, int32_t version = kSaveVersion)
{
    Quib::DataSync sync;
    sync.StartReadMemory(bytes.data(), uint32_t(bytes.size()), false);
    sync.mVersion = version;
    Quib::PhysObjList objects;
    Quib::SyncObjectList(sync, objects);
    return objects;
}

} // namespace PlayfieldTest

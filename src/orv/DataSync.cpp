/*
 * Implements DataSync's dispatch: each Sync call reads into its argument when a reader is set and
 * otherwise writes from it when a writer is set, doing nothing when neither is. The Start methods
 * and Reset switch between the two modes and drop all per-record state, including the buffer of
 * the own writer. AddRefCount, GetRefCount and ForgetRefCount keep the object numbering that the
 * header's reference templates use. EnterObject and LeaveObject track nesting while objects are
 * read, and SyncPointers clears the numbering between records.
 */
#include "orv/DataSync.h"

#include <algorithm>
#include <type_traits>

namespace Quib {

DataSync::DataSync()
{
    Reset();
}

DataSync::DataSync(DataWriter& writer)
{
    Reset();
    // Reset runs before the pointer is stored, since it clears both mReader and mWriter.
    mWriter = &writer;
}

DataSync::DataSync(DataReader& reader)
{
    Reset();
    mReader = &reader;
}

DataSync::~DataSync() = default;

DataWriter* DataSync::StartWriteMemory(uint32_t size)
{
    Reset();
    mOwnWriter.OpenMemory(size);
    mWriter = &mOwnWriter;
    return mWriter;
}

DataReader* DataSync::StartReadMemory(const void* data, uint32_t length, bool own)
{
    Reset();
    mOwnReader.OpenMemory(data, length, own);
    mReader = &mOwnReader;
    return mReader;
}

void DataSync::Reset()
{
    mReader = nullptr;
    mWriter = nullptr;
    mOwnReader.Close();
    mOwnWriter.Close();
    ResetPointerTable();
    mOpenObjects.clear();
}

void DataSync::SyncBytes(void* block, uint32_t n)
{
    // The reader is checked first, so with both set every Sync call reads.
    if (mReader)
        mReader->ReadBytes(block, n);
    else if (mWriter)
        mWriter->WriteBytes(block, n);
}

void DataSync::SyncLong(int32_t& value)
{
    if (mReader)
        value = int32_t(mReader->ReadLong());
    else if (mWriter)
        mWriter->WriteLong(uint32_t(value));
}

void DataSync::SyncLong(uint32_t& value)
{
    if (mReader)
        value = mReader->ReadLong();
    else if (mWriter)
        mWriter->WriteLong(value);
}

// Writes the low bits of value as a Narrow (uint16_t or uint8_t, int16_t or
// int8_t) and reads them back extended by Narrow's signedness.
template <class Wide, class Narrow>
void DataSync::SyncNarrow(Wide& value)
{
    using Unsigned = std::make_unsigned_t<Narrow>;
    // Example: SyncSByte(int32_t) reading byte 0xFF gives -1 through int8_t, while
    // SyncByte(int32_t) gives 255; writing 300 through either byte form stores 44.
    if (mReader) {
        const Unsigned raw = sizeof(Narrow) == 2 ? Unsigned(mReader->ReadShort()) : Unsigned(mReader->ReadByte());
        value = Wide(Narrow(raw));
    } else if (mWriter) {
        const auto raw = Unsigned(value);
        if constexpr (sizeof(Narrow) == 2)
            mWriter->WriteShort(raw);
        else
            mWriter->WriteByte(raw);
    }
}

void DataSync::SyncShort(int16_t& value) { SyncNarrow<int16_t, uint16_t>(value); }
void DataSync::SyncShort(uint16_t& value) { SyncNarrow<uint16_t, uint16_t>(value); }
void DataSync::SyncShort(int32_t& value) { SyncNarrow<int32_t, uint16_t>(value); }
void DataSync::SyncShort(uint32_t& value) { SyncNarrow<uint32_t, uint16_t>(value); }
void DataSync::SyncSShort(int16_t& value) { SyncNarrow<int16_t, int16_t>(value); }
void DataSync::SyncSShort(int32_t& value) { SyncNarrow<int32_t, int16_t>(value); }
void DataSync::SyncByte(int8_t& value) { SyncNarrow<int8_t, uint8_t>(value); }
void DataSync::SyncByte(uint8_t& value) { SyncNarrow<uint8_t, uint8_t>(value); }
void DataSync::SyncByte(int32_t& value) { SyncNarrow<int32_t, uint8_t>(value); }
void DataSync::SyncByte(uint32_t& value) { SyncNarrow<uint32_t, uint8_t>(value); }
void DataSync::SyncSByte(int8_t& value) { SyncNarrow<int8_t, int8_t>(value); }
void DataSync::SyncSByte(int32_t& value) { SyncNarrow<int32_t, int8_t>(value); }

void DataSync::SyncBool(bool& value)
{
    if (mReader)
        value = mReader->ReadBool();
    else if (mWriter)
        mWriter->WriteBool(value);
}

void DataSync::SyncBoolBit(bool& value)
{
    if (mReader)
        value = mReader->ReadBit();
    else if (mWriter)
        mWriter->WriteBit(value);
}

void DataSync::EndBit()
{
    if (mReader)
        mReader->EndBit();
    else if (mWriter)
        mWriter->EndBit();
}

void DataSync::SyncFloat(float& value)
{
    if (mReader)
        value = mReader->ReadFloat();
    else if (mWriter)
        mWriter->WriteFloat(value);
}

void DataSync::SyncDouble(double& value)
{
    if (mReader)
        value = mReader->ReadDouble();
    else if (mWriter)
        mWriter->WriteDouble(value);
}

void DataSync::SyncString(std::string& value)
{
    if (mReader)
        mReader->ReadString(value);
    else if (mWriter)
        mWriter->WriteString(value);
}

int32_t DataSync::AddRefCount(RefCount* object)
{
    if (!object)
        return kDataSyncNullRef;
    // The next id is the table length plus 3, so the first new object gets 3 and the next 4; a
    // repeated object returns its id, and only a first sighting returns kDataSyncNewObject.
    const int32_t nextId = int32_t(mObjects.size()) + kDataSyncFirstObjectId;
    const auto [entry, added] = mObjectIds.emplace(object, nextId);
    if (!added)
        return entry->second;
    mObjects.push_back(object);
    return kDataSyncNewObject;
}

RefCount* DataSync::GetRefCount(int32_t id)
{
    // Unsigned, so that ids below the first (0, 1, 2 and negatives) fall out too.
    const uint32_t index = uint32_t(id) - uint32_t(kDataSyncFirstObjectId);
    // A forgotten object leaves a null slot, which throws just like an id that was never given.
    if (index >= mObjects.size() || !mObjects[index])
        throw DataReaderException();
    return mObjects[index];
}

void DataSync::ForgetRefCount(RefCount* object)
{
    const auto entry = mObjectIds.find(object);
    if (entry == mObjectIds.end())
        return;
    // The slot is nulled rather than erased so that later objects keep the index their ids map to.
    mObjects[size_t(entry->second - kDataSyncFirstObjectId)] = nullptr;
    mObjectIds.erase(entry);
}

void DataSync::EnterObject(const RefCount* object)
{
    // The depth is checked before pushing, so at most kDataSyncMaxNesting objects are open at
    // once.
    if (mOpenObjects.size() >= size_t(kDataSyncMaxNesting))
        throw DataReaderException();
    mOpenObjects.push_back(object);
}

void DataSync::LeaveObject()
{
    if (!mOpenObjects.empty())
        mOpenObjects.pop_back();
}

bool DataSync::IsBeingRead(const RefCount* object) const
{
    return std::find(mOpenObjects.begin(), mOpenObjects.end(), object) != mOpenObjects.end();
}

void DataSync::SyncPointers()
{
    // Only the numbering is cleared; the nesting stack is left to EnterObject and LeaveObject.
    ResetPointerTable();
}

void DataSync::ResetPointerTable()
{
    mObjectIds.clear();
    mObjects.clear();
    // Kept values go with the numbering, since they only need to outlive the ids of this record.
    mKeptAlive.clear();
}

} // namespace Quib

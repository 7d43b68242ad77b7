#pragma once
// One set of sync operations over either a DataReader or a DataWriter, so
// that each record type has a single SyncState(DataSync&) routine that writes
// and reads its fields in the same order. The templates below carry counted
// objects (with their identity kept), counting pointers and containers.
//
// Object references are a long: 0 for null, 1 for an object not seen before
// in this record (its fields follow inline; the factory form puts its class
// id first), or the id 3, 4, ... that the object received when it first
// appeared. Containers are a long count followed by their elements.
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "orv/DataReader.h"
#include "orv/DataReaderException.h"
#include "orv/DataWriter.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Quib {

class DataSync {
public:
    DataSync();
    explicit DataSync(DataWriter& writer);
    explicit DataSync(DataReader& reader);
    virtual ~DataSync();
    DataSync(const DataSync&) = delete;
    DataSync& operator=(const DataSync&) = delete;

    // Resets and writes into the own writer's memory; take its mData and
    // mDataLen before the next Start or Reset, which free them.
    DataWriter* StartWriteMemory(uint32_t size);
    // Resets and reads from the block through the own reader.
    DataReader* StartReadMemory(const void* data, uint32_t length, bool own);
    void Reset();

    void SyncBytes(void* block, uint32_t n);
    void SyncLong(int32_t& value);
    void SyncLong(uint32_t& value);
    // Shorts and bytes keep the low bits; SyncShort and SyncByte read them
    // back zero-extended, SyncSShort and SyncSByte sign-extended.
    void SyncShort(int16_t& value);
    void SyncShort(uint16_t& value);
    void SyncShort(int32_t& value);
    void SyncShort(uint32_t& value);
    void SyncSShort(int16_t& value);
    void SyncSShort(int32_t& value);
    void SyncByte(int8_t& value);
    void SyncByte(uint8_t& value);
    void SyncByte(int32_t& value);
    void SyncByte(uint32_t& value);
    void SyncSByte(int8_t& value);
    void SyncSByte(int32_t& value);
    void SyncBool(bool& value);
    void SyncBoolBit(bool& value);
    void EndBit();
    void SyncFloat(float& value);
    void SyncDouble(double& value);
    void SyncString(std::string& value);

    // 0 for null, 1 when the object is new to this record (it is numbered
    // now), otherwise its id.
    int32_t AddRefCount(RefCount* object);
    // The object numbered id; throws when there is none.
    RefCount* GetRefCount(int32_t id);
    // Takes back the number of an object whose reading failed and that has
    // been deleted, so a later reference to it throws instead of using it.
    void ForgetRefCount(RefCount* object);
    // Brackets the reading of a new object's fields. Objects read inside one
    // another deeper than kDataSyncMaxNesting fail the read (throws), before
    // a damaged stream can run the reader out of stack.
    void EnterObject(const RefCount* object);
    void LeaveObject();
    // Whether the object's fields are being read right now: a reference to it
    // from inside them would make the object hold itself.
    bool IsBeingRead(const RefCount* object) const;
    // Ends a record: the next new object is numbered 3 again.
    void SyncPointers();
    void ResetPointerTable();
    // Keeps a value alive until the numbering restarts. A value that a
    // damaged stream makes replace another (a repeated map key) may be the
    // only holder of an object numbered in this record, and a later reference
    // to that number must not find it freed.
    template <class Value>
    void KeepUntilReset(const Value& value)
    {
        mKeptAlive.push_back(std::make_shared<Value>(value));
    }

    DataReader* mReader = nullptr;
    DataWriter* mWriter = nullptr;
    // The format version of the current top-level record, set by its own SyncState.
    int32_t mVersion = 0;

private:
    template <class Wide, class Narrow>
    void SyncNarrow(Wide& value);

    DataReader mOwnReader;
    DataWriter mOwnWriter;
    // Lookup only; never walked, so hashing by address is harmless.
    std::unordered_map<const RefCount*, int32_t> mObjectIds;
    // The object of id n is at n - kDataSyncFirstObjectId; null once forgotten.
    std::vector<RefCount*> mObjects;
    std::vector<std::shared_ptr<void>> mKeptAlive;
    // The objects whose fields are being read, outermost first.
    std::vector<const RefCount*> mOpenObjects;
};

constexpr int32_t kDataSyncNullRef = 0;
constexpr int32_t kDataSyncNewObject = 1;
constexpr int32_t kDataSyncFirstObjectId = 3;
constexpr int32_t kDataSyncMaxVectorCount = 100000;
constexpr int32_t kDataSyncMaxNesting = 256;

namespace DataSyncDetail {

template <class T>
T* LookUp(DataSync& sync, int32_t id)
{
    // A damaged stream can point at an object of another class.
    T* object = dynamic_cast<T*>(sync.GetRefCount(id));
    if (!object)
        throw DataReaderException();
    return object;
}

class NestedObject {
public:
    NestedObject(DataSync& sync, const RefCount* object) : mSync(sync) { mSync.EnterObject(object); }
    ~NestedObject() { mSync.LeaveObject(); }
    NestedObject(const NestedObject&) = delete;
    NestedObject& operator=(const NestedObject&) = delete;

private:
    DataSync& mSync;
};

// Numbers a freshly made object before reading its fields, so references to
// it from inside them resolve. If the fields cannot be read, the object is
// deleted unless something it read already holds it.
//
// The object is held while its fields are read: an object inside them that
// holds this one and fails is freed on its way out, and must not take this
// one with it.
template <class T>
T* ReadNewObject(DataSync& sync, T* object)
{
    sync.AddRefCount(object);
    object->AddRef();
    try {
        NestedObject nested(sync, object);
        object->SyncState(sync);
    } catch (...) {
        sync.ForgetRefCount(object);
        object->Release();
        throw;
    }
    object->ReleaseKeep();
    return object;
}

// Writes a container's size, or reads the stored count (size is then unused).
inline int32_t SyncCount(DataSync& sync, size_t size)
{
    int32_t count = int32_t(size);
    sync.SyncLong(count);
    return count;
}

} // namespace DataSyncDetail

template <class T>
T* DataSync_SyncRefCount(DataSync& sync, T* object)
{
    if (!sync.mReader) {
        int32_t id = sync.AddRefCount(object);
        sync.SyncLong(id);
        if (id == kDataSyncNewObject)
            object->SyncState(sync);
        return object;
    }
    int32_t id = 0;
    sync.SyncLong(id);
    if (id == kDataSyncNullRef)
        return nullptr;
    if (id == kDataSyncNewObject)
        return DataSyncDetail::ReadNewObject(sync, new T());
    return DataSyncDetail::LookUp<T>(sync, id);
}

// As DataSync_SyncRefCount, for class hierarchies: a new object is stored
// with its GetClass() id and made again by T::ClassFactory. When T has a
// static IsKnownClassId(int32_t), an id it denies fails the read.
template <class T>
T* DataSync_SyncRefCountFactory(DataSync& sync, T* object)
{
    if (!sync.mReader) {
        int32_t id = sync.AddRefCount(object);
        sync.SyncLong(id);
        if (id == kDataSyncNewObject) {
            int32_t classId = int32_t(object->GetClass());
            sync.SyncLong(classId);
            object->SyncState(sync);
        }
        return object;
    }
    int32_t id = 0;
    sync.SyncLong(id);
    if (id == kDataSyncNullRef)
        return nullptr;
    if (id != kDataSyncNewObject)
        return DataSyncDetail::LookUp<T>(sync, id);
    int32_t classId = 0;
    sync.SyncLong(classId);
    // A hierarchy that names the ids its streams may hold refuses any other
    // before making an object: that object's record would take the data that
    // follows for its own.
    if constexpr (requires(int32_t id) { T::IsKnownClassId(id); }) {
        if (!T::IsKnownClassId(classId))
            throw DataReaderException();
    }
    RefCount* made = T::ClassFactory(classId);
    T* typed = dynamic_cast<T*>(made);
    if (!typed) {
        // An unknown class id, or one of a class that does not belong here.
        if (made)
            made->Release();
        throw DataReaderException();
    }
    return DataSyncDetail::ReadNewObject(sync, typed);
}

template <class T>
void DataSync_SyncSmartPtr(DataSync& sync, SmartPtr<T>& pointer)
{
    T* object = DataSync_SyncRefCount<T>(sync, pointer.Get());
    if (sync.mReader)
        pointer = object;
}

// The object is made by T::ClassFactory; the factory argument plays no part.
template <class T, class Factory = std::nullptr_t>
void DataSync_SyncSmartPtrFactory(DataSync& sync, SmartPtr<T>& pointer, Factory = nullptr)
{
    T* object = DataSync_SyncRefCountFactory<T>(sync, pointer.Get());
    if (sync.mReader)
        pointer = object;
}

// Reading appends count elements (after clearing when clearFirst is set);
// a count above kDataSyncMaxVectorCount or below 0 throws.
template <class Vector, class SyncFunc, class AllocFunc>
void DataSync_SyncSTLVectorImpl(DataSync& sync, Vector& vector, SyncFunc syncFunc, AllocFunc allocFunc,
    bool clearFirst)
{
    if (!sync.mReader) {
        DataSyncDetail::SyncCount(sync, vector.size());
        for (auto& element : vector)
            syncFunc(sync, element);
        return;
    }
    if (clearFirst)
        vector.clear();
    const int32_t count = DataSyncDetail::SyncCount(sync, 0);
    if (count < 0 || count > kDataSyncMaxVectorCount)
        throw DataReaderException();
    // Room only for as many elements as there are bytes left, so a damaged
    // count cannot make us allocate for data that is not there.
    if (sync.mReader->CanReadBytes(uint32_t(count)))
        vector.reserve(vector.size() + size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        vector.push_back(allocFunc());
        syncFunc(sync, vector.back());
    }
}

// Reading always clears the list; a count of 0 or below reads nothing.
template <class List, class SyncFunc, class AllocFunc>
void DataSync_SyncSTLListImpl(DataSync& sync, List& list, SyncFunc syncFunc, AllocFunc allocFunc)
{
    if (!sync.mReader) {
        DataSyncDetail::SyncCount(sync, list.size());
        for (auto& element : list)
            syncFunc(sync, element);
        return;
    }
    list.clear();
    const int32_t count = DataSyncDetail::SyncCount(sync, 0);
    for (int32_t i = 0; i < count; ++i) {
        list.push_back(allocFunc());
        syncFunc(sync, list.back());
    }
}

// For sets and multisets. Each element read is inserted with the previous
// insertion as the hint, so a sequence container receives them reversed.
template <class Container, class SyncFunc, class AllocFunc>
void DataSync_SyncSTLSetImpl(DataSync& sync, Container& container, SyncFunc syncFunc, AllocFunc allocFunc)
{
    if (!sync.mReader) {
        DataSyncDetail::SyncCount(sync, container.size());
        // Writing only reads the element, so its place in the set cannot change.
        for (const auto& element : container)
            syncFunc(sync, const_cast<typename Container::value_type&>(element));
        return;
    }
    container.clear();
    const int32_t count = DataSyncDetail::SyncCount(sync, 0);
    auto hint = container.begin();
    for (int32_t i = 0; i < count; ++i) {
        auto element = allocFunc();
        syncFunc(sync, element);
        hint = container.insert(hint, std::move(element));
    }
}

// Entries in key order, key then value. When reading, a repeated key keeps
// its entry and takes the later value.
template <class Map, class KeyFunc, class ValueFunc, class KeyAllocFunc, class ValueAllocFunc>
void DataSync_SyncSTLMapImpl(DataSync& sync, Map& map, KeyFunc keyFunc, ValueFunc valueFunc,
    KeyAllocFunc keyAllocFunc, ValueAllocFunc valueAllocFunc)
{
    using Key = typename Map::key_type;
    if (!sync.mReader) {
        DataSyncDetail::SyncCount(sync, map.size());
        for (auto& entry : map) {
            // Writing only reads the key.
            keyFunc(sync, const_cast<Key&>(entry.first));
            valueFunc(sync, entry.second);
        }
        return;
    }
    map.clear();
    const int32_t count = DataSyncDetail::SyncCount(sync, 0);
    auto hint = map.begin();
    for (int32_t i = 0; i < count; ++i) {
        Key key = keyAllocFunc();
        keyFunc(sync, key);
        const size_t sizeBefore = map.size();
        hint = map.insert(hint, typename Map::value_type(std::move(key), valueAllocFunc()));
        if constexpr (std::is_copy_constructible_v<typename Map::mapped_type>) {
            if (map.size() == sizeBefore)
                sync.KeepUntilReset(hint->second);
        }
        valueFunc(sync, hint->second);
    }
}

template <class T>
struct DataSyncFunc_AllocStack {
    T operator()() const { return T(); }
};

template <class Map, class KeyFunc, class ValueFunc>
void DataSync_SyncSTLMapImplSimple(DataSync& sync, Map& map, KeyFunc keyFunc, ValueFunc valueFunc)
{
    DataSync_SyncSTLMapImpl(sync, map, keyFunc, valueFunc, DataSyncFunc_AllocStack<typename Map::key_type>(),
        DataSyncFunc_AllocStack<typename Map::mapped_type>());
}

struct DataSyncFunc_SyncLong {
    void operator()(DataSync& sync, int32_t& value) const { sync.SyncLong(value); }
    void operator()(DataSync& sync, uint32_t& value) const { sync.SyncLong(value); }
};

struct DataSyncFunc_SyncString {
    void operator()(DataSync& sync, std::string& value) const { sync.SyncString(value); }
};

struct DataSyncFunc_SyncClass {
    template <class T>
    void operator()(DataSync& sync, T& value) const
    {
        value.SyncState(sync);
    }
};

struct DataSyncFunc_SyncSmartPtr {
    template <class T>
    void operator()(DataSync& sync, SmartPtr<T>& pointer) const
    {
        DataSync_SyncSmartPtr(sync, pointer);
    }
};

struct DataSyncFunc_SyncSmartPtrFactory {
    template <class T>
    void operator()(DataSync& sync, SmartPtr<T>& pointer) const
    {
        DataSync_SyncSmartPtrFactory(sync, pointer);
    }
};

} // namespace Quib

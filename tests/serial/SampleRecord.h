#pragma once
// A record that uses every kind of value and container DataSync carries,
// shared by the round-trip tests and the fuzz target. Counted objects hold no
// counting pointers themselves, so no stream, however damaged, can make a
// cycle of references that would never be freed.
#include "core/SmartPtr.h"
#include "orv/DataSync.h"

#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace SerialSample {

// Counts live objects, so a test can see every object made while reading freed again.
struct LiveCount {
    static int& Value()
    {
        static int live = 0;
        return live;
    }
};

struct Node : Quib::RefCount, LiveCount {
    Node() { ++Value(); }
    explicit Node(int32_t id, std::string name = std::string()) : Node()
    {
        mId = id;
        mName = std::move(name);
    }
    ~Node() override { --Value(); }

    void SyncState(Quib::DataSync& sync)
    {
        sync.SyncLong(mId);
        sync.SyncString(mName);
        sync.SyncBoolBit(mVisible);
        sync.SyncBoolBit(mLit);
        sync.EndBit();
    }

    int32_t mId = 0;
    std::string mName;
    bool mVisible = false;
    bool mLit = false;
};

// A small class hierarchy stored through the class-factory form.
struct Piece : Quib::RefCount, LiveCount {
    enum ClassId : int32_t { kPeg = 1, kBrick = 2 };
    Piece() { ++Value(); }
    ~Piece() override { --Value(); }
    virtual int32_t GetClass() const = 0;
    virtual void SyncState(Quib::DataSync& sync) { sync.SyncSShort(mValue); }
    static Piece* ClassFactory(int32_t classId);

    int32_t mValue = 0;
};

struct Peg : Piece {
    int32_t GetClass() const override { return kPeg; }
    void SyncState(Quib::DataSync& sync) override
    {
        Piece::SyncState(sync);
        sync.SyncFloat(mX);
        sync.SyncFloat(mY);
        sync.SyncBoolBit(mOrange);
    }
    float mX = 0;
    float mY = 0;
    bool mOrange = false;
};

struct Brick : Piece {
    int32_t GetClass() const override { return kBrick; }
    void SyncState(Quib::DataSync& sync) override
    {
        Piece::SyncState(sync);
        sync.SyncDouble(mAngle);
        Quib::DataSync_SyncSTLVectorImpl(sync, mHits, Quib::DataSyncFunc_SyncLong(),
            Quib::DataSyncFunc_AllocStack<int32_t>(), true);
    }
    double mAngle = 0;
    std::vector<int32_t> mHits;
};

inline Piece* Piece::ClassFactory(int32_t classId)
{
    switch (classId) {
    case kPeg:
        return new Peg();
    case kBrick:
        return new Brick();
    default:
        return nullptr;
    }
}

struct Record {
    static constexpr int32_t kVersion = 2;

    void SyncState(Quib::DataSync& sync)
    {
        using namespace Quib;
        sync.SyncLong(mVersion);
        if (sync.mReader && mVersion > kVersion)
            throw DataReaderException("too new");
        sync.mVersion = mVersion;

        sync.SyncLong(mUnsigned);
        sync.SyncShort(mShort);
        sync.SyncSShort(mSignedShort);
        sync.SyncByte(mByte);
        sync.SyncSByte(mSignedByte);
        sync.SyncBool(mFlag);
        for (bool& bit : mBits)
            sync.SyncBoolBit(bit);
        sync.SyncFloat(mFloat);
        sync.SyncDouble(mDouble);
        sync.SyncString(mText);
        sync.SyncBytes(mRaw, sizeof(mRaw));

        DataSync_SyncSmartPtr(sync, mRoot);
        DataSync_SyncSTLVectorImpl(sync, mPieces, DataSyncFunc_SyncSmartPtrFactory(),
            DataSyncFunc_AllocStack<SmartPtr<Piece>>(), true);
        DataSync_SyncSTLSetImpl(sync, mNodes, DataSyncFunc_SyncSmartPtr(), DataSyncFunc_AllocStack<SmartPtr<Node>>());
        DataSync_SyncSTLListImpl(sync, mNotes, DataSyncFunc_SyncString(), DataSyncFunc_AllocStack<std::string>());
        DataSync_SyncSTLSetImpl(sync, mScores, DataSyncFunc_SyncLong(), DataSyncFunc_AllocStack<int32_t>());
        DataSync_SyncSTLMapImplSimple(sync, mNames, DataSyncFunc_SyncLong(), DataSyncFunc_SyncString());
        // Only in the second version of the format.
        if (sync.mVersion >= 2)
            DataSync_SyncSTLMapImplSimple(sync, mWeights, DataSyncFunc_SyncSmartPtr(), DataSyncFunc_SyncLong());
    }

    int32_t mVersion = kVersion;
    uint32_t mUnsigned = 0;
    uint16_t mShort = 0;
    int32_t mSignedShort = 0;
    uint8_t mByte = 0;
    int32_t mSignedByte = 0;
    bool mFlag = false;
    bool mBits[11] = {};
    float mFloat = 0;
    double mDouble = 0;
    std::string mText;
    uint8_t mRaw[3] = {};
    Quib::SmartPtr<Node> mRoot;
    std::vector<Quib::SmartPtr<Piece>> mPieces;
    std::set<Quib::SmartPtr<Node>> mNodes;
    std::list<std::string> mNotes;
    std::multiset<int32_t> mScores;
    std::map<int32_t, std::string> mNames;
    std::map<Quib::SmartPtr<Node>, int32_t> mWeights;
};

// The bytes of a record written to memory, ending the record as every caller does.
inline std::vector<uint8_t> WriteRecord(Record& record)
{
    Quib::DataSync sync;
    Quib::DataWriter* writer = sync.StartWriteMemory(32);
    record.SyncState(sync);
    sync.SyncPointers();
    return std::vector<uint8_t>(writer->mData, writer->mData + writer->mDataLen);
}

// Reads a record; DataReaderException passes through.
inline void ReadRecord(const std::vector<uint8_t>& bytes, Record& record)
{
    Quib::DataSync sync;
    sync.StartReadMemory(bytes.data(), uint32_t(bytes.size()), false);
    record.SyncState(sync);
    sync.SyncPointers();
}

} // namespace SerialSample

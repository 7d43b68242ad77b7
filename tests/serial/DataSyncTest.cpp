/*
 * Checks DataSync, which runs one SyncState call path both to write and to read on top of
 * DataWriter and DataReader. Written and ReadFrom set up a sync on memory and run a body, and
 * Longs and operator+ build streams by hand so the byte layout of references can be pinned down.
 * The tests cover a full sample record round trip and how objects are numbered: a new object goes
 * inline after tag 1, a repeat goes as its id, and null goes as 0. They also cover sign and zero
 * extension, container forms and their limits, and that objects made during a failed read are
 * freed, which the fixture checks through LiveCount.
 */
#include "orv/DataSync.h"

#include "SampleRecord.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace Quib;
using SerialSample::LiveCount;
using SerialSample::Node;
using SerialSample::Piece;
using Bytes = std::vector<uint8_t>;

namespace {

Bytes Written(const std::function<void(DataSync&)>& body)
{
    DataSync sync;
    DataWriter* writer = sync.StartWriteMemory(32);
    body(sync);
    // StartWriteMemory hands back the writer the sync uses, so its bytes are copied while the sync
    // is still in scope.
    return Bytes(writer->mData, writer->mData + writer->mDataLen);
}

void ReadFrom(const Bytes& bytes, const std::function<void(DataSync&)>& body)
{
    DataSync sync;
    sync.StartReadMemory(bytes.data(), uint32_t(bytes.size()), false);
    body(sync);
}

// Little-endian longs, for streams made by hand.
Bytes Longs(std::initializer_list<int32_t> values)
{
    Bytes bytes;
    for (int32_t v : values)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(uint8_t(uint32_t(v) >> (8 * i)));
    return bytes;
}

Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Every test starts and must end with no sample object alive.
class DataSyncTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(LiveCount::Value(), 0); }
    void TearDown() override { EXPECT_EQ(LiveCount::Value(), 0) << "objects made while reading were not freed"; }
};

// An object that refers back to its owner with a plain pointer.
struct Item : RefCount {
    // Fields go in one fixed order in both directions. The raw mParent passes through
    // DataSync_SyncRefCount, whose result on a read is the object the stream names, while mChild
    // is a counting pointer.
    void SyncState(DataSync& sync)
    {
        sync.SyncLong(mValue);
        mParent = DataSync_SyncRefCount(sync, mParent);
        DataSync_SyncSmartPtr(sync, mChild);
    }
    int32_t mValue = 0;
    Item* mParent = nullptr;
    SmartPtr<Item> mChild;
};

SerialSample::Record FullRecord()
{
    SerialSample::Record r;
    r.mUnsigned = 0xFEDCBA98u;
    r.mShort = 0xBEEF;
    r.mSignedShort = -300;
    r.mByte = 0xC8;
    r.mSignedByte = -5;
    r.mFlag = true;
    for (int i = 0; i < 11; ++i)
        r.mBits[i] = (i % 3) == 0;
    r.mFloat = 3.25f;
    r.mDouble = -1.0 / 3.0;
    r.mText = "Bramblewick";
    r.mRaw[0] = 9;
    r.mRaw[2] = 0xFF;
    // Made in the order the stream first names them (the root first), so a
    // reader makes them in the same order and its sets iterate alike.
    SmartPtr<Node> a = new Node(1, "a");
    SmartPtr<Node> b = new Node(2, "b");
    SmartPtr<Node> c = new Node(3, "");
    a->mVisible = true;
    c->mLit = true;
    r.mRoot = a;
    auto* peg = new SerialSample::Peg();
    peg->mValue = -2;
    peg->mX = 10.5f;
    peg->mOrange = true;
    auto* brick = new SerialSample::Brick();
    brick->mAngle = 0.25;
    brick->mHits = {4, -4, 0};
    // The same peg appears twice and the last slot is null, so the copy must rebuild one shared
    // object and a null.
    r.mPieces = {peg, brick, peg, nullptr};
    r.mNodes = {c, a, b};
    r.mNotes = {"one", "", "three"};
    r.mScores = {5, 1, 5};
    r.mNames = {{2, "two"}, {-1, "minus"}};
    // The map keys are counting pointers, so the map orders them as the node set does.
    r.mWeights = {{b, 20}, {a, 10}};
    return r;
}

} // namespace

TEST_F(DataSyncTest, RecordRoundTripIsByteExact)
{
    Bytes bytes;
    {
        SerialSample::Record original = FullRecord();
        // The original is freed in its own scope before reading, so the copy cannot share its
        // objects, and the fixture later sees every object freed.
        bytes = SerialSample::WriteRecord(original);
    }
    SerialSample::Record copy;
    SerialSample::ReadRecord(bytes, copy);
    // Writing the copy again must give the same bytes, which also checks that the numbering and
    // the set order come out alike.
    EXPECT_EQ(SerialSample::WriteRecord(copy), bytes);

    EXPECT_EQ(copy.mUnsigned, 0xFEDCBA98u);
    EXPECT_EQ(copy.mShort, 0xBEEF);
    EXPECT_EQ(copy.mSignedShort, -300);
    EXPECT_EQ(copy.mByte, 0xC8);
    EXPECT_EQ(copy.mSignedByte, -5);
    EXPECT_TRUE(copy.mBits[9]);
    EXPECT_FALSE(copy.mBits[10]);
    EXPECT_EQ(copy.mDouble, -1.0 / 3.0);
    EXPECT_EQ(copy.mText, "Bramblewick");
    EXPECT_EQ(copy.mRaw[2], 0xFF);
    EXPECT_EQ(copy.mNotes, (std::list<std::string>{"one", "", "three"}));
    EXPECT_EQ(copy.mScores, (std::multiset<int32_t>{1, 5, 5}));
    EXPECT_EQ(copy.mNames.at(-1), "minus");

    // One object stays one object wherever it is referred to.
    ASSERT_EQ(copy.mPieces.size(), 4u);
    EXPECT_EQ(copy.mPieces[0], copy.mPieces[2]);
    EXPECT_EQ(copy.mPieces[3], nullptr);
    auto* peg = dynamic_cast<SerialSample::Peg*>(copy.mPieces[0].Get());
    ASSERT_NE(peg, nullptr);
    EXPECT_EQ(peg->mX, 10.5f);
    EXPECT_EQ(peg->mValue, -2);
    EXPECT_TRUE(peg->mOrange);
    auto* brick = dynamic_cast<SerialSample::Brick*>(copy.mPieces[1].Get());
    ASSERT_NE(brick, nullptr);
    EXPECT_EQ(brick->mHits, (std::vector<int32_t>{4, -4, 0}));

    // The set keeps creation order.
    std::vector<int32_t> ids;
    for (const auto& node : copy.mNodes)
        ids.push_back(node->mId);
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_TRUE(copy.mNodes.count(copy.mRoot));
    EXPECT_EQ(copy.mRoot->mId, 1);
    EXPECT_TRUE(copy.mRoot->mVisible);
    EXPECT_EQ(copy.mWeights.at(copy.mRoot), 10);
    EXPECT_EQ(copy.mWeights.begin()->first->mId, 1);
    // The three holders are mRoot, the mNodes set and the mWeights key, so the sync holds no
    // reference of its own once ReadRecord returns.
    EXPECT_EQ(copy.mRoot->GetCount(), 3) << "root, set and map hold it";
}

TEST_F(DataSyncTest, ReadObjectsOrderBySerialAsTheyAreMade)
{
    // The stream carries the set's nodes with ids 30, 10, 20; read objects
    // are made in stream order, so the set iterates in that order.
    const Bytes stream = Longs({3}) + Longs({1, 30}) + Bytes{0, 0, 0} + Longs({1, 10}) + Bytes{0, 0, 0}
        + Longs({1, 20}) + Bytes{0, 0, 0};
    // Each node is tag 1, its id, an empty name (two zero bytes), and one more zero byte.
    std::set<SmartPtr<Node>> nodes;
    ReadFrom(stream, [&](DataSync& s) {
        DataSync_SyncSTLSetImpl(s, nodes, DataSyncFunc_SyncSmartPtr(), DataSyncFunc_AllocStack<SmartPtr<Node>>());
    });
    std::vector<int32_t> ids;
    for (const auto& node : nodes)
        ids.push_back(node->mId);
    EXPECT_EQ(ids, (std::vector<int32_t>{30, 10, 20}));
}

TEST_F(DataSyncTest, ShortsAndBytesExtendAsDeclared)
{
    struct Case {
        const char* name;
        int32_t written;
        bool isShort;
        Bytes bytes;
        int32_t zeroExtended;
        int32_t signExtended;
    };
    // A short keeps the low 16 bits and a byte the low 8, so 0x12345 is stored as 45 23 and 0x17F
    // as 7F. On reading, SyncShort and SyncByte zero-extend while SyncSShort and SyncSByte
    // sign-extend, so 00 80 reads as 0x8000 or as -32768.
    const Case cases[] = {
        {"short -1", -1, true, {0xFF, 0xFF}, 65535, -1},
        {"short 0x12345", 0x12345, true, {0x45, 0x23}, 0x2345, 0x2345},
        {"short 0x8000", 0x8000, true, {0x00, 0x80}, 0x8000, -32768},
        {"byte -1", -1, false, {0xFF}, 255, -1},
        {"byte 0x17F", 0x17F, false, {0x7F}, 0x7F, 0x7F},
        {"byte 0x80", 0x80, false, {0x80}, 0x80, -128},
    };
    for (const Case& c : cases) {
        const Bytes bytes = Written([&](DataSync& s) {
            int32_t v = c.written;
            if (c.isShort)
                s.SyncShort(v);
            else
                s.SyncByte(v);
        });
        EXPECT_EQ(bytes, c.bytes) << c.name;
        int32_t zero = 0, sign = 0;
        uint32_t unsignedWide = 0;
        ReadFrom(bytes, [&](DataSync& s) { c.isShort ? s.SyncShort(zero) : s.SyncByte(zero); });
        ReadFrom(bytes, [&](DataSync& s) { c.isShort ? s.SyncSShort(sign) : s.SyncSByte(sign); });
        ReadFrom(bytes, [&](DataSync& s) { c.isShort ? s.SyncShort(unsignedWide) : s.SyncByte(unsignedWide); });
        EXPECT_EQ(zero, c.zeroExtended) << c.name;
        EXPECT_EQ(sign, c.signExtended) << c.name;
        EXPECT_EQ(unsignedWide, uint32_t(c.zeroExtended)) << c.name;
    }
}

TEST_F(DataSyncTest, ObjectWrittenTwiceIsInlineThenItsId)
{
    SmartPtr<Node> node = new Node(77, "n");
    const Bytes bytes = Written([&](DataSync& s) {
        DataSync_SyncRefCount(s, node.Get());
        DataSync_SyncRefCount(s, node.Get());
        DataSync_SyncRefCount<Node>(s, nullptr);
    });
    // The first reference is tag 1 followed by the node's fields, the second is only its id 3, and
    // the null is written as 0.
    EXPECT_EQ(bytes, Longs({1, 77}) + Bytes({1, 0, 'n', 0}) + Longs({3, 0}));

    // none starts non-null, so the test shows that a 0 in the stream sets it to null.
    SmartPtr<Node> first, second, none = new Node();
    ReadFrom(bytes, [&](DataSync& s) {
        first = DataSync_SyncRefCount<Node>(s, nullptr);
        second = DataSync_SyncRefCount<Node>(s, nullptr);
        none = DataSync_SyncRefCount<Node>(s, nullptr);
    });
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->mId, 77);
    EXPECT_EQ(none, nullptr);
}

TEST_F(DataSyncTest, ReferenceFromInsideItsOwnFieldsResolves)
{
    SmartPtr<Item> parent = new Item();
    parent->mValue = 1;
    parent->mChild = new Item();
    parent->mChild->mValue = 2;
    parent->mChild->mParent = parent.Get();
    const Bytes bytes = Written([&](DataSync& s) { DataSync_SyncSmartPtr(s, parent); });
    // parent: new, 1, no parent, child: new, 2, parent is id 3, no child.
    EXPECT_EQ(bytes, Longs({1, 1, 0, 1, 2, 3, 0}));

    SmartPtr<Item> copy;
    ReadFrom(bytes, [&](DataSync& s) { DataSync_SyncSmartPtr(s, copy); });
    ASSERT_TRUE(copy && copy->mChild);
    EXPECT_EQ(copy->mChild->mParent, copy.Get());
    EXPECT_EQ(copy->GetCount(), 1) << "the back pointer holds no reference";
}

TEST_F(DataSyncTest, NumberingRestartsAfterEachRecord)
{
    DataSync sync;
    sync.StartWriteMemory(32);
    SmartPtr<Node> a = new Node(), b = new Node();
    // AddRefCount returns 0 for null, 1 the first time an object is seen, and its id after that.
    // Ids start at 3 and follow first sight, so a gets 3 and b gets 4.
    EXPECT_EQ(sync.AddRefCount(nullptr), 0);
    EXPECT_EQ(sync.AddRefCount(a.Get()), 1);
    EXPECT_EQ(sync.AddRefCount(b.Get()), 1);
    EXPECT_EQ(sync.AddRefCount(b.Get()), 4);
    EXPECT_EQ(sync.AddRefCount(a.Get()), 3);
    EXPECT_EQ(sync.GetRefCount(4), b.Get());
    // SyncPointers ends the record and restarts the numbering, so b is new again and then takes 3.
    sync.SyncPointers();
    EXPECT_EQ(sync.AddRefCount(b.Get()), 1);
    EXPECT_EQ(sync.AddRefCount(b.Get()), 3);
    EXPECT_THROW(sync.GetRefCount(4), DataReaderException);
    // Starting a read also clears the ids given while writing.
    sync.StartReadMemory(nullptr, 0, false);
    EXPECT_THROW(sync.GetRefCount(3), DataReaderException) << "a new start resets the numbering";
}

TEST_F(DataSyncTest, UnknownIdsThrow)
{
    // With nothing numbered yet, every id other than 0 and 1 is unknown, including the extremes of
    // int32_t.
    for (int32_t id : {2, 3, 4, -1, INT32_MIN, INT32_MAX}) {
        SmartPtr<Node> node;
        EXPECT_THROW(ReadFrom(Longs({id}), [&](DataSync& s) { DataSync_SyncSmartPtr(s, node); }), DataReaderException)
            << id;
    }
}

TEST_F(DataSyncTest, IdOfAnObjectOfAnotherClassThrows)
{
    // A node numbered 3, then a piece reference that names it.
    const Bytes stream = Longs({1, 5}) + Bytes{0, 0, 0} + Longs({3});
    SmartPtr<Node> node;
    SmartPtr<Piece> piece;
    EXPECT_THROW(ReadFrom(stream,
                     [&](DataSync& s) {
                         DataSync_SyncSmartPtr(s, node);
                         DataSync_SyncSmartPtrFactory(s, piece);
                     }),
        DataReaderException);
    // The failed reference leaves the counting pointer null rather than holding an object of the
    // wrong class.
    EXPECT_EQ(piece, nullptr);
}

TEST_F(DataSyncTest, UnknownClassIdThrows)
{
    for (int32_t classId : {0, 3, -1}) {
        SmartPtr<Piece> piece;
        // A factory reference carries a class id after tag 1; 0, 3 and -1 name no piece class
        // here.
        EXPECT_THROW(ReadFrom(Longs({1, classId, 0}), [&](DataSync& s) { DataSync_SyncSmartPtrFactory(s, piece); }),
            DataReaderException)
            << classId;
    }
}

TEST_F(DataSyncTest, ObjectWhoseFieldsAreCutShortIsFreed)
{
    // A brick (class 2) whose hit list claims three entries but holds one,
    // inside a vector of pieces that already holds a good peg.
    const Bytes peg = Longs({1, Piece::kPeg}) + Bytes{1, 0} + Longs({0, 0}) + Bytes{1};
    // The stream holds the vector count 2, a full peg, then the brick, whose hit count 3 is
    // followed by a single long, 9, before the stream ends.
    const Bytes stream = Longs({2}) + peg + Longs({1, Piece::kBrick}) + Bytes{2, 0} + Bytes(8, 0) + Longs({3, 9});
    std::vector<SmartPtr<Piece>> pieces;
    EXPECT_THROW(ReadFrom(stream,
                     [&](DataSync& s) {
                         DataSync_SyncSTLVectorImpl(s, pieces, DataSyncFunc_SyncSmartPtrFactory(),
                             DataSyncFunc_AllocStack<SmartPtr<Piece>>(), true);
                     }),
        DataReaderException);
    // The vector holds two entries: the peg stays in place and the broken brick's slot stays null,
    // while the fixture checks that the brick itself was freed.
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0]->GetClass(), Piece::kPeg);
    EXPECT_EQ(pieces[1], nullptr) << "the broken brick is not handed out";
}

// An object that holds another by counting pointer before a field of its own.
struct Link : RefCount, LiveCount {
    Link() { ++Value(); }
    ~Link() override { --Value(); }
    // mOther is synced before mValue, so a read can fail after the held object has already been
    // made.
    void SyncState(DataSync& sync)
    {
        DataSync_SyncSmartPtr(sync, mOther);
        sync.SyncLong(mValue);
    }
    SmartPtr<Link> mOther;
    int32_t mValue = 0;
};

TEST_F(DataSyncTest, FailingObjectThatHoldsTheObjectBeingReadFreesBoth)
{
    // The outer link (id 3) holds a new inner link, which refers back to the
    // outer one and is then cut short.
    SmartPtr<Link> link;
    // The stream holds outer tag 1, inner tag 1, and inner mOther as id 3 (the outer one), then
    // ends before the inner mValue. The inner object already holds the outer one, yet both must be
    // freed.
    EXPECT_THROW(ReadFrom(Longs({1, 1, 3}), [&](DataSync& s) { DataSync_SyncSmartPtr(s, link); }),
        DataReaderException);
    EXPECT_EQ(link, nullptr);

    // Read whole, the same objects come back with only the outer one handed out.
    ReadFrom(Longs({1, 1, 0, 5, 6}), [&](DataSync& s) { DataSync_SyncSmartPtr(s, link); });
    ASSERT_TRUE(link && link->mOther);
    EXPECT_EQ(link->mValue, 6);
    // Once ReadFrom's sync is gone, each count is 1: link holds the outer object and only the
    // outer object holds the inner one.
    EXPECT_EQ(link->GetCount(), 1);
    EXPECT_EQ(link->mOther->GetCount(), 1);
    link = nullptr;
}

TEST_F(DataSyncTest, VectorCountLimit)
{
    auto readVector = [](const Bytes& stream, std::vector<int32_t>& vector) {
        ReadFrom(stream, [&](DataSync& s) {
            DataSync_SyncSTLVectorImpl(s, vector, DataSyncFunc_SyncLong(), DataSyncFunc_AllocStack<int32_t>(), true);
        });
    };
    // One element more than kDataSyncMaxVectorCount, written with the same element function the
    // reader uses.
    std::vector<int32_t> longs(kDataSyncMaxVectorCount + 1);
    for (size_t i = 0; i < longs.size(); ++i)
        longs[i] = int32_t(i);
    Bytes stream = Written([&](DataSync& s) {
        DataSync_SyncSTLVectorImpl(s, longs, DataSyncFunc_SyncLong(), DataSyncFunc_AllocStack<int32_t>(), true);
    });

    std::vector<int32_t> read = {-1};
    EXPECT_THROW(readVector(stream, read), DataReaderException);
    // With true as the last argument, the read clears the vector first, then throws on the count
    // before reading any element.
    EXPECT_TRUE(read.empty()) << "no element is read past the limit";

    longs.pop_back();
    stream = Written([&](DataSync& s) {
        DataSync_SyncSTLVectorImpl(s, longs, DataSyncFunc_SyncLong(), DataSyncFunc_AllocStack<int32_t>(), true);
    });
    // A count equal to kDataSyncMaxVectorCount is accepted.
    readVector(stream, read);
    EXPECT_EQ(read, longs);
}

TEST_F(DataSyncTest, DamagedVectorCountsThrowWithoutReserving)
{
    // Each count is followed by only one long, so the read fails; the capacity check shows that no
    // room was reserved from the count alone, whether the count is negative or at the limit.
    for (int32_t count : {-1, INT32_MIN, kDataSyncMaxVectorCount}) {
        std::vector<std::string> strings;
        EXPECT_THROW(ReadFrom(Longs({count, 0}),
                         [&](DataSync& s) {
                             DataSync_SyncSTLVectorImpl(s, strings, DataSyncFunc_SyncString(),
                                 DataSyncFunc_AllocStack<std::string>(), true);
                         }),
            DataReaderException)
            << count;
        EXPECT_LT(strings.capacity(), 16u) << "room was made for elements that are not there: " << count;
    }
}

TEST_F(DataSyncTest, VectorWithoutClearAppends)
{
    std::vector<int32_t> vector = {7};
    ReadFrom(Longs({2, 8, 9}), [&](DataSync& s) {
        // With false as the last argument, the read elements go after the existing 7 instead of
        // replacing it.
        DataSync_SyncSTLVectorImpl(s, vector, DataSyncFunc_SyncLong(), DataSyncFunc_AllocStack<int32_t>(), false);
    });
    EXPECT_EQ(vector, (std::vector<int32_t>{7, 8, 9}));
}

TEST_F(DataSyncTest, ListsSetsAndMapsReadNothingForCountsBelowOne)
{
    for (int32_t count : {0, -1, INT32_MIN}) {
        std::list<std::string> list = {"old"};
        std::set<int32_t> set = {1};
        std::map<int32_t, int32_t> map = {{1, 1}};
        // There is one count per container. Counts of zero or below clear the container and read
        // no elements, so the three longs are all the stream holds.
        ReadFrom(Longs({count, count, count}), [&](DataSync& s) {
            DataSync_SyncSTLListImpl(s, list, DataSyncFunc_SyncString(), DataSyncFunc_AllocStack<std::string>());
            DataSync_SyncSTLSetImpl(s, set, DataSyncFunc_SyncLong(), DataSyncFunc_AllocStack<int32_t>());
            DataSync_SyncSTLMapImplSimple(s, map, DataSyncFunc_SyncLong(), DataSyncFunc_SyncLong());
            EXPECT_FALSE(s.mReader->CanReadBytes(1));
        });
        EXPECT_TRUE(list.empty() && set.empty() && map.empty()) << count;
    }
}

TEST_F(DataSyncTest, RepeatedMapKeyTakesTheLaterValue)
{
    std::map<std::string, int32_t> map;
    // The three pairs are k to 1, j to 2, then k again to 3.
    const Bytes stream = Longs({3}) + Bytes{1, 0, 'k'} + Longs({1}) + Bytes{1, 0, 'j'} + Longs({2}) + Bytes{1, 0, 'k'}
        + Longs({3});
    ReadFrom(stream, [&](DataSync& s) {
        DataSync_SyncSTLMapImplSimple(s, map, DataSyncFunc_SyncString(), DataSyncFunc_SyncLong());
    });
    EXPECT_EQ(map, (std::map<std::string, int32_t>{{"j", 2}, {"k", 3}}));
}

TEST_F(DataSyncTest, ObjectReplacedByARepeatedMapKeyStaysValidForLaterReferences)
{
    // Key 5 holds node 10 (id 3), then node 20 (id 4); key 6 then names id 3.
    const Bytes node10 = Longs({1, 10}) + Bytes{0, 0, 0};
    const Bytes node20 = Longs({1, 20}) + Bytes{0, 0, 0};
    const Bytes stream = Longs({3, 5}) + node10 + Longs({5}) + node20 + Longs({6, 3});
    std::map<int32_t, SmartPtr<Node>> map;
    ReadFrom(stream, [&](DataSync& s) {
        DataSync_SyncSTLMapImplSimple(s, map, DataSyncFunc_SyncLong(), DataSyncFunc_SyncSmartPtr());
    });
    ASSERT_EQ(map.size(), 2u);
    // Node 10 lost its place in the map, yet id 3 still resolves to it, so the read keeps it alive
    // for the rest of the record.
    EXPECT_EQ(map.at(5)->mId, 20);
    EXPECT_EQ(map.at(6)->mId, 10);
}

TEST_F(DataSyncTest, SetFormPlacesElementsByContainer)
{
    const Bytes stream = Longs({4, 3, 1, 3, 2});
    std::set<int32_t> set;
    std::multiset<int32_t> multiset;
    std::vector<int32_t> sequence;
    // Each pass reads the same stream: the set merges the repeated 3, the multiset keeps it, and
    // the sequence receives every element.
    for (int pass = 0; pass < 3; ++pass) {
        ReadFrom(stream, [&](DataSync& s) {
            if (pass == 0)
                DataSync_SyncSTLSetImpl(s, set, DataSyncFunc_SyncLong(), DataSyncFunc_AllocStack<int32_t>());
            else if (pass == 1)
                DataSync_SyncSTLSetImpl(s, multiset, DataSyncFunc_SyncLong(), DataSyncFunc_AllocStack<int32_t>());
            else
                DataSync_SyncSTLSetImpl(s, sequence, DataSyncFunc_SyncLong(), DataSyncFunc_AllocStack<int32_t>());
        });
    }
    EXPECT_EQ(set, (std::set<int32_t>{1, 2, 3}));
    EXPECT_EQ(multiset, (std::multiset<int32_t>{1, 2, 3, 3}));
    EXPECT_EQ(sequence, (std::vector<int32_t>{2, 3, 1, 3})) << "a sequence receives the stream reversed";
}

TEST_F(DataSyncTest, OwnWriterAndReaderAreReusable)
{
    DataSync sync;
    SmartPtr<Node> node = new Node(5);
    DataWriter* writer = sync.StartWriteMemory(32);
    DataSync_SyncSmartPtr(sync, node);
    const Bytes first(writer->mData, writer->mData + writer->mDataLen);
    // A second StartWriteMemory gives a fresh writer and restarts the numbering, so node is
    // written inline again rather than as id 3.
    writer = sync.StartWriteMemory(32);
    DataSync_SyncSmartPtr(sync, node);
    EXPECT_EQ(Bytes(writer->mData, writer->mData + writer->mDataLen), first) << "a new start forgets the object";

    SmartPtr<Node> copy;
    sync.StartReadMemory(first.data(), uint32_t(first.size()), false);
    DataSync_SyncSmartPtr(sync, copy);
    EXPECT_EQ(copy->mId, 5);
}

TEST_F(DataSyncTest, RecordThroughFiles)
{
    TestSupport::TempDir dir;
    // The path lies in a subfolder, and the test requires OpenFile on it to succeed.
    const std::string path = dir.File("sub/record.dat");
    {
        SerialSample::Record record = FullRecord();
        DataWriter writer;
        ASSERT_TRUE(writer.OpenFile(path));
        // Here the sync runs over a writer the test owns, and SyncPointers ends the record before
        // Close.
        DataSync sync(writer);
        record.SyncState(sync);
        sync.SyncPointers();
        EXPECT_TRUE(writer.Close());
        const std::string onDisk = TestSupport::ReadFile(path);
        EXPECT_EQ(Bytes(onDisk.begin(), onDisk.end()), SerialSample::WriteRecord(record));
    }
    SerialSample::Record copy;
    DataReader reader;
    ASSERT_TRUE(reader.OpenFile(path));
    DataSync sync(reader);
    copy.SyncState(sync);
    sync.SyncPointers();
    EXPECT_EQ(copy.mText, "Bramblewick");
    EXPECT_EQ(copy.mPieces[0], copy.mPieces[2]);
}

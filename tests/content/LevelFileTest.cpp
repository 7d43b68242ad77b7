// The level file container: its header, the versions it refuses, the
// damaged lists it refuses, and the record variant it leaves as it found it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "game/board/LevelFile.h"
#include "game/playfield/Brick.h"
#include "game/playfield/Hole.h"
#include "game/playfield/Line.h"
#include "game/playfield/PhysObj.h"
#include "game/playfield/PlayfieldStatics.h"
#include "game/playfield/Poly.h"
#include "orv/DataReaderException.h"
#include "playfield/RecordTestSupport.h"
#include "support/TempDir.h"

namespace {

using PlayfieldTest::Bytes;
using Quib::LevelFile;

// Resets the statics around every test, since the tests build objects and set PhysObj::mSyncType.
class LevelFileTest : public ::testing::Test {
protected:
    void SetUp() override { Quib::ResetPlayfieldStatics(); }
    void TearDown() override { Quib::ResetPlayfieldStatics(); }
};

// A hole whose exit first appears inside the hole's record and is listed
// after it, a polygon on a path, a wall and a brick peg.
Quib::PhysObjList MixedObjects()
{
    Quib::PhysObjList objects;
    auto* exit = new Quib::Hole();
    exit->SetPos(100, 50);
    exit->mCollidable = false;
    auto* entry = new Quib::Hole();
    entry->SetPos(300, 400);
    entry->mOutObject = exit;
    entry->mOutDelay = 20;
    // The entry goes in before its exit, so the exit is the second element; the first test checks
    // that the read-back entry points there.
    objects.push_back(entry);
    objects.push_back(exit);

    auto* poly = new Quib::Poly();
    poly->InitFromRect(200, 200, 40, 10);
    poly->EditSetVal("mover_type", Quib::EditVal(3.0));
    poly->EditSetVal("mover_radius", Quib::EditVal(50.0));
    poly->SetMoveUpdateCnt(0);
    objects.push_back(poly);

    auto* wall = new Quib::Line(0, 600, 0, -100);
    wall->mId = "wall";
    objects.push_back(wall);

    auto* brick = new Quib::Brick();
    brick->EditSetVal("brick_radius", Quib::EditVal(120.0));
    brick->EditSetVal("peg_type", Quib::EditVal(2.0));
    brick->ActualSetPos(325, 250);
    objects.push_back(brick);
    return objects;
}

// A failed Write is recorded as a non-fatal failure, and the caller still gets whatever bytes were
// produced.
std::vector<uint8_t> Written(Quib::PhysObjList& objects)
{
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(LevelFile::Write(objects, bytes));
    return bytes;
}

// The header of a level file followed by a list of count entries.
Bytes Header(uint32_t version, uint32_t count)
{
    // A 4-byte version, one byte and a 4-byte count make 9 bytes, which is why the first test
    // compares the first 9 bytes of a written file.
    return Bytes().U32(version).U8(1).U32(count);
}

TEST_F(LevelFileTest, WritesVersion82AndTheLevelVariantAndReadsBackTheSameBytes)
{
    Quib::PhysObjList objects = MixedObjects();
    const std::vector<uint8_t> bytes = Written(objects);
    ASSERT_GE(bytes.size(), 9u);
    // The five objects of MixedObjects give a count of 5.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 9), Header(82, 5).mData);

    Quib::PhysObjList read;
    LevelFile::Read(bytes.data(), bytes.size(), read);
    ASSERT_EQ(read.size(), 5u);
    auto* entry = dynamic_cast<Quib::Hole*>(read.front().Get());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->mOutObject.Get(), std::next(read.begin())->Get());
    // Writing what was read must give identical bytes, so the order and the exit reference survive
    // the round trip.
    EXPECT_EQ(Written(read), bytes);
}

TEST_F(LevelFileTest, RefusesNewerVersionsWithTheirOwnText)
{
    // 83, the top-bit value and all ones must each raise DataReaderException with exactly this
    // text; a Read that returns normally is a failure.
    for (uint32_t version : {83u, 0x80000000u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(version);
        const Bytes file = Header(version, 0);
        Quib::PhysObjList objects;
        try {
            LevelFile::Read(file.mData.data(), file.mData.size(), objects);
            ADD_FAILURE() << "read";
        } catch (const Quib::DataReaderException& e) {
            EXPECT_EQ(e.GetText(), "Save game version is too new.");
        }
    }
    // Version 0, 14 and 82 with an empty list are all accepted.
    for (uint32_t version : {0u, 14u, 82u}) {
        const Bytes file = Header(version, 0);
        Quib::PhysObjList objects;
        EXPECT_NO_THROW(LevelFile::Read(file.mData.data(), file.mData.size(), objects)) << version;
    }
}

TEST_F(LevelFileTest, RefusesDamagedObjectLists)
{
    // A new-object marker, the class and a base section make one complete object entry.
    const Bytes plain = Bytes().U32(Quib::kDataSyncNewObject).U32(Quib::CLASS_PHYSOBJ).Add(PlayfieldTest::BaseSection());
    const struct {
        const char* mName;
        Bytes mFile;
    } cases[] = {
        {"a none entry", Header(82, 2).Add(plain).U32(Quib::kDataSyncNullRef)},
        {"a none entry alone", Header(82, 1).U32(Quib::kDataSyncNullRef)},
        {"an object listed twice", Header(82, 2).Add(plain).U32(Quib::kDataSyncFirstObjectId)},
        {"an object never stored", Header(82, 1).U32(Quib::kDataSyncFirstObjectId)},
        {"fewer entries than counted", Header(82, 2).Add(plain)},
        {"no list", Bytes().U32(82).U8(1)},
    };
    // Each read starts from a list holding one object. After the throw the list must be empty, so
    // a failed Read keeps neither the caller's object nor anything partly read.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        Quib::PhysObjList objects(1, new Quib::PhysObj());
        EXPECT_THROW(LevelFile::Read(c.mFile.mData.data(), c.mFile.mData.size(), objects),
                     Quib::DataReaderException);
        EXPECT_TRUE(objects.empty());
    }
}

TEST_F(LevelFileTest, ATruncatedFileIsRefusedAtEveryLength)
{
    Quib::PhysObjList objects = MixedObjects();
    const std::vector<uint8_t> bytes = Written(objects);
    // Every prefix shorter than the whole file throws, starting from 0 bytes; only the full length
    // reads.
    for (size_t length = 0; length < bytes.size(); ++length) {
        Quib::PhysObjList read;
        EXPECT_THROW(LevelFile::Read(bytes.data(), length, read), Quib::DataReaderException) << length;
    }
}

TEST_F(LevelFileTest, AnExitListedASecondTimeIsRefused)
{
    Quib::PhysObjList objects = MixedObjects();
    std::vector<uint8_t> bytes = Written(objects);
    // The list's count is one more, and the exit's number follows again.
    bytes[5] += 1;
    const Bytes again = Bytes().U32(4);
    bytes.insert(bytes.end(), again.mData.begin(), again.mData.end());
    Quib::PhysObjList read;
    EXPECT_THROW(LevelFile::Read(bytes.data(), bytes.size(), read), Quib::DataReaderException);
}

TEST_F(LevelFileTest, WritingRefusesNullAndRepeatedEntries)
{
    Quib::SmartPtr<Quib::PhysObj> obj = new Quib::PhysObj();
    // Both a null entry and the same object twice make Write return false, and the output's
    // earlier content, the one byte 42, must be left as it was.
    for (Quib::PhysObjList objects : {Quib::PhysObjList{obj, nullptr}, Quib::PhysObjList{obj, obj}}) {
        std::vector<uint8_t> bytes{42};
        EXPECT_FALSE(LevelFile::Write(objects, bytes));
        EXPECT_EQ(bytes, std::vector<uint8_t>{42});
    }
}

TEST_F(LevelFileTest, TheRecordVariantIsTheCallersAgainAfterwards)
{
    Quib::PhysObjList objects = MixedObjects();
    const std::vector<uint8_t> bytes = Written(objects);
    // Both the full read and a read one byte short, which throws, must leave mSyncType at the
    // caller's 3; the write afterwards is checked the same way.
    for (size_t length : {bytes.size(), bytes.size() - 1}) {
        Quib::PhysObj::mSyncType = 3;
        Quib::PhysObjList read;
        try {
            LevelFile::Read(bytes.data(), length, read);
        } catch (const Quib::DataReaderException&) {
        }
        EXPECT_EQ(Quib::PhysObj::mSyncType, 3) << length;
    }
    Written(objects);
    EXPECT_EQ(Quib::PhysObj::mSyncType, 3);
}

TEST_F(LevelFileTest, WritesThroughTheAtomicWriter)
{
    TestSupport::TempDir dir;
    const std::string path = dir.File("levels/one.dat");
    Quib::PhysObjList objects = MixedObjects();
    ASSERT_TRUE(LevelFile::WriteFile(path, objects));
    // A list holding only null fails, and the earlier good file must remain, which the byte
    // comparison below confirms.
    Quib::PhysObjList broken{nullptr};
    EXPECT_FALSE(LevelFile::WriteFile(path, broken));

    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::vector<uint8_t> bytes(8192);
    // Reads at most 8192 bytes and shrinks the buffer to the count that fread returns.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    EXPECT_EQ(bytes, Written(objects));
}

} // namespace

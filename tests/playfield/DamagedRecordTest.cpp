/*
 * Feeds hand-built and truncated object-list bytes to ReadList and checks that every damaged list
 * throws DataReaderException while well-formed ones read. Small builders compose lists from the
 * shared record helpers, and DamagedCases names each bad list so a failure reports which one. The
 * base-Mover chain tests pin the limit from both sides: kMaxBaseChain links read, one more throws.
 * A disabled test writes the same lists to disk as fuzz seeds.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "PlayfieldTestSupport.h"
#include "RecordTestSupport.h"

namespace PlayfieldTest {
namespace {

using Quib::Mover;
using Quib::PhysObj;
using Quib::PhysObjList;
using Quib::SmartPtr;

class DamagedRecordTest : public PlayfieldTest {};

// A list of one new plain object.
Bytes OneObject(const Bytes& record)
{
    return Bytes().U32(1).Add(NewObject()).Add(record);
}

// A list of one object whose Mover (number 4) rides on a chain of new base
// Movers, links deep.
Bytes BaseChain(int links)
{
    Bytes bytes = OneObject(BaseSection(0xE8)).U32(1);
    // Each pass appends a MoverRecord(0x10), two zero floats and a reference leading to the next
    // record; the plain MoverRecord after the loop ends the chain, so links = 2 gives two base
    // Movers beneath the object's Mover.
    for (int i = 0; i < links; ++i)
        bytes.Add(MoverRecord(0x10)).F32(0).F32(0).U32(1);
    return bytes.Add(MoverRecord());
}

// A list in which every part of the records appears.
Bytes FullList()
{
    SmartPtr<PhysObj> full = new PhysObj();
    full->mRolly = 1;
    full->mImageName = "peg";
    full->mId = "fever";
    full->mSubId = 2;
    full->SetIsPeg(true);
    // Giving the Mover a phase and a base Mover makes those parts of its record appear in the
    // written list.
    full->mMover = new Mover();
    full->mMover->mPhase = 0.5f;
    full->mMover->mBaseMover = new Mover();
    SmartPtr<PhysObj> sharing = new PhysObj();
    // The second object refers to the same Mover as the first, and the trailing null gives the
    // list a third, empty entry, which is why the full list reads back as three.
    sharing->mMover = full->mMover;
    PhysObjList objects{full, sharing, nullptr};
    Bytes bytes;
    bytes.mData = WriteList(objects);
    return bytes;
}

struct DamagedCase {
    const char* name;
    Bytes bytes;
};

// Builds the cases anew on each call; each name is streamed into the failure message. The two
// chain cases bracket kMaxBaseChain from above, one just past it and one far past it.
std::vector<DamagedCase> DamagedCases()
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    return {
        {"class id 42", Bytes().U32(1).Add(NewObject(42)).Add(BaseSection())},
        {"class id 0", Bytes().U32(1).Add(NewObject(0)).Add(BaseSection())},
        {"peg role 5", OneObject(BaseSection(0xE4)).U8(5).U8(0x02)},
        {"NaN rolly", OneObject(BaseSection(0xE1)).F32(nan)},
        {"infinite Mover centre", OneObject(BaseSection(0xE8)).U32(1).U8(0).F32(infinity).F32(0).U16(200).U8(0).U8(0)},
        {"NaN Mover phase", OneObject(BaseSection(0xE8)).U32(1).U8(0).F32(0).F32(0).U16(200).U8(0x04).U8(0).F32(nan)},
        {"Mover reference naming the object", OneObject(BaseSection(0xE8)).U32(3)},
        {"list entry naming a Mover",
            Bytes().U32(2).Add(NewObject()).Add(BaseSection(0xE8)).U32(1).Add(MoverRecord()).U32(4)},
        {"base Mover is the Mover itself", OneObject(BaseSection(0xE8)).U32(1).Add(MoverRecord(0x10)).F32(0).F32(0).U32(4)},
        {"base Mover loop through a new carrier",
            OneObject(BaseSection(0xE8)).U32(1).Add(MoverRecord(0x10)).F32(0).F32(0).U32(1).Add(MoverRecord(0x10))
                .F32(0).F32(0).U32(4)},
        {"base chain one link too long", BaseChain(Mover::kMaxBaseChain + 1)},
        {"base chain far too long", BaseChain(100000)},
    };
}

TEST_F(DamagedRecordTest, DamagedListsThrow)
{
    for (const DamagedCase& c : DamagedCases())
        EXPECT_THROW(ReadList(c.bytes.mData), Quib::DataReaderException) << c.name;
}

TEST_F(DamagedRecordTest, LongestBaseChainReads)
{
    // The exact limit must still read; the loop counts links by walking mBaseMover from the
    // object's Mover's base until it reaches null.
    const PhysObjList objects = ReadList(BaseChain(Mover::kMaxBaseChain).mData);
    ASSERT_EQ(objects.size(), 1u);
    int links = 0;
    for (const Mover* m = objects.front()->mMover->mBaseMover.Get(); m; m = m->mBaseMover.Get())
        ++links;
    EXPECT_EQ(links, Mover::kMaxBaseChain);
}

TEST_F(DamagedRecordTest, TruncatedAtEveryByte)
{
    const std::vector<uint8_t> full = FullList().mData;
    ASSERT_EQ(ReadList(full).size(), 3u);
    // Every proper prefix, from zero bytes up to one byte short of the whole, must throw; the
    // whole list itself is excluded because it reads, as asserted above.
    for (size_t length = 0; length < full.size(); ++length) {
        const std::vector<uint8_t> part(full.begin(), full.begin() + std::ptrdiff_t(length));
        EXPECT_THROW(ReadList(part), Quib::DataReaderException) << length;
    }
}

// Writes the lists of these tests as seeds of the objects fuzz target, each
// behind the target's header (stream version, variant byte), into the folder
// named by BRAMBLEWICK_OBJECTS_SEEDS. Run by hand with
// --gtest_also_run_disabled_tests after changing the records.
TEST_F(DamagedRecordTest, DISABLED_WriteFuzzSeeds)
{
    const char* folder = std::getenv("BRAMBLEWICK_OBJECTS_SEEDS");
    ASSERT_NE(folder, nullptr);
    // Each seed is the version as a U32, then the variant byte, then the list bytes.
    auto write = [folder](const std::string& name, int32_t version, uint8_t variant, const Bytes& list) {
        const Bytes seed = Bytes().U32(uint32_t(version)).U8(variant).Add(list);
        std::ofstream out(std::filesystem::path(folder) / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(seed.mData.data()), std::streamsize(seed.mData.size()));
    };
    write("full-list-v82-variant0", kSaveVersion, 0, FullList());
    write("full-list-v82-variant1", kSaveVersion, 1, FullList());
    write("full-list-v82-variant3", kSaveVersion, 3, FullList());
    write("default-object-v14", 14, 0, OneObject(Bytes{0xE0, 0x00, 0x00}));
    write("default-object-v79", 79, 1, OneObject(Bytes{0xE0, 0x00, 0x00, 0x00}));
    write("base-chain", kSaveVersion, 0, BaseChain(3));
    int index = 0;
    for (const DamagedCase& c : DamagedCases()) {
        // Cases of 4096 bytes or more, such as the 100000-link chain, are skipped, but the index
        // still advances so each file name keeps its case's position in DamagedCases.
        if (c.bytes.mData.size() < 4096)
            write("damaged-" + std::to_string(index), kSaveVersion, 0, c.bytes);
        ++index;
    }
}

} // namespace
} // namespace PlayfieldTest

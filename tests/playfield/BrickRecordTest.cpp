/*
 * Round-trips bricks through the record writer and reader. Each test builds a brick, writes it
 * with WriteRecord and reads the bytes into a fresh Brick with ReadRecord. It then compares
 * fields, points, images or the rewritten bytes. The brick's own section ends its record, so Tail
 * cuts that many bytes off the end for comparison. A PhysObjSyncScope governs the sync type of the
 * writes and reads made during its lifetime, and the static Brick::mGenImageOnLoad decides whether
 * reading builds images. A list round trip goes through the class factory instead.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "BrickTestSupport.h"
#include "RecordTestSupport.h"
#include "game/playfield/PhysObjSyncScope.h"

namespace PlayfieldTest {
namespace {

using Quib::Brick;
using Quib::SmartPtr;

class BrickRecordTest : public BrickTest {};

// The brick's own section: the record's last bytes.
std::vector<uint8_t> Tail(const std::vector<uint8_t>& record, const Bytes& section)
{
    // A record shorter than the section is returned whole, so the comparison fails instead of
    // reading before the start.
    if (record.size() < section.mData.size())
        return record;
    return std::vector<uint8_t>(record.end() - std::ptrdiff_t(section.mData.size()), record.end());
}

// A named change to a new brick, and the bytes its section must end the record with.
struct SectionCase {
    const char* name;
    std::function<void(Brick&)> change;
    Bytes section;
};

TEST_F(BrickRecordTest, SectionHoldsWhatDiffersFromTheDefaults)
{
    // The expected sections are compared byte for byte. In the second case the radius of 800 is
    // stored as 600, the value InitFromParams cuts it to.
    const SectionCase cases[] = {
        {"defaults", [](Brick&) {},
         Bytes().U8(0x10).U8(0x00).F32(30).F32(35).F32(-90).U8(3).U8(4).U8(0).U8(7)},
        // The right angle twice; no arc angle or subdivisions for type 5.
        {"type 5 with slants",
         [](Brick& b) {
             b.mBrickType = 5;
             b.mBrickLeftAngle = 10;
             b.mBrickRightAngle = -7.5f;
             b.mBrickRadius = 800;
         },
         Bytes().U8(0x64).U8(0x00).U8(5).F32(10).F32(-7.5f).F32(-7.5f).F32(600).F32(-90).U8(1).U8(2).U8(0).U8(3)},
        {"anchors, offsets, texflip, thickness, subdivisions",
         [](Brick& b) {
             b.mAnchorStart = b.mAnchorEnd = true;
             b.mCenterOffsetX = 1;
             b.mCenterOffsetY = -2;
             b.mBrickTexFlip = true;
             b.mBrickThickness = 12;
             b.mBrickSubdiv = 0;
         },
         Bytes().U8(0x9B).U8(0x07).F32(1).F32(-2).U8(0).F32(30).F32(12).F32(35).F32(-90).U8(1).U8(2).U8(0).U8(3)},
    };
    for (const SectionCase& c : cases) {
        SmartPtr<Brick> brick = new Brick();
        c.change(*brick);
        // InitFromParams runs before writing, so the rebuilt outline and any cut values are what
        // gets stored.
        brick->InitFromParams();
        const std::vector<uint8_t> bytes = WriteRecord(*brick);
        EXPECT_EQ(Tail(bytes, c.section), c.section.mData) << c.name;

        SmartPtr<Brick> copy = new Brick();
        ReadRecord(*copy, bytes);
        EXPECT_EQ(copy->mPoints.size(), brick->mPoints.size()) << c.name;
        // Reading and writing again must give the same bytes, so nothing is lost or reordered on
        // the way.
        EXPECT_EQ(WriteRecord(*copy), bytes) << c.name;
    }
}

// Radius and thickness come back within the limits the keys keep.
TEST_F(BrickRecordTest, SizesReadWithinTheirLimits)
{
    struct Case {
        float radius, thickness;
        float readRadius, readThickness;
    };
    // No InitFromParams here, so the raw sizes are written. Reading keeps radius within 10..10000
    // and thickness within 5..10000; a radius of −5 comes back as 10 and a thickness of 0 as 5.
    const Case cases[] = {{1, 0, 10, 5}, {1e9f, 1e6f, 10000, 10000}, {-5, -5, 10, 5}, {50, 30, 50, 30}};
    for (const Case& c : cases) {
        SmartPtr<Brick> brick = new Brick();
        brick->mBrickRadius = c.radius;
        brick->mBrickThickness = c.thickness;
        SmartPtr<Brick> copy = new Brick();
        ReadRecord(*copy, WriteRecord(*brick));
        EXPECT_EQ(copy->mBrickRadius, c.readRadius) << c.radius;
        EXPECT_EQ(copy->mBrickThickness, c.readThickness) << c.thickness;
    }
}

// Snapshots carry the outline and corners as they stand and rebuild
// nothing; other records rebuild them from the parameters.
TEST_F(BrickRecordTest, SnapshotsKeepTheOutline)
{
    SmartPtr<Brick> brick = PegBrick(0, Quib::PEG_GOAL);
    // The corner index and point 2 are changed by hand, so it shows whether reading rebuilds them.
    brick->mCornerIdx[0] = 1;
    brick->mPoints[2] = Quib::QuibVector2(7, 7);
    for (int32_t syncType : {3, 1}) {
        // Sync type 3 is written as a snapshot, through the second argument; type 1 is an ordinary
        // record.
        Quib::PhysObjSyncScope scope(syncType, syncType == 3);
        const std::vector<uint8_t> bytes = WriteRecord(*brick);
        SmartPtr<Brick> copy = new Brick();
        ReadRecord(*copy, bytes);
        ASSERT_EQ(copy->mPoints.size(), 9u);
        const bool snapshot = syncType == 3;
        // A rebuilt outline puts corner 0 back at index 3, drops the moved point and builds image
        // 1 for this unhit goal brick. A snapshot keeps both edits and builds no image.
        EXPECT_EQ(copy->mCornerIdx[0], snapshot ? 1 : 3) << syncType;
        EXPECT_EQ(copy->mPoints[2].x == 7, snapshot) << syncType;
        EXPECT_EQ(bool(copy->mImages[1]), !snapshot) << syncType;
    }
}

TEST_F(BrickRecordTest, LevelLoadingBuildsNoImages)
{
    SmartPtr<Brick> brick = PegBrick();
    const std::vector<uint8_t> bytes = WriteRecord(*brick);
    // With image building off, reading still rebuilds the 9-point outline but makes no picture.
    Brick::mGenImageOnLoad = false;
    SmartPtr<Brick> copy = new Brick();
    ReadRecord(*copy, bytes);
    EXPECT_FALSE(copy->mImages[0]);
    EXPECT_EQ(copy->mPoints.size(), 9u);
}

TEST_F(BrickRecordTest, ClassFactoryMakesBricks)
{
    Quib::PhysObjList objects{PegBrick(3).Get()};
    // The list round trip makes objects by class, so the copy must come back as a Brick with its
    // type and the brick flag.
    Quib::PhysObjList again = ReadList(WriteList(objects));
    ASSERT_EQ(again.size(), 1u);
    auto* copy = dynamic_cast<Brick*>(again.front().Get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->mBrickType, 3);
    EXPECT_TRUE(copy->GetTypeFlags() & Quib::TYPE_BRICK);
}

// Writes brick lists as seeds of the objects fuzz target, each behind the
// target's header (stream version, variant byte), into the folder named by
// BRAMBLEWICK_OBJECTS_SEEDS. Run by hand with --gtest_also_run_disabled_tests
// after changing the record.
TEST_F(BrickRecordTest, DISABLED_WriteFuzzSeeds)
{
    const char* folder = std::getenv("BRAMBLEWICK_OBJECTS_SEEDS");
    ASSERT_NE(folder, nullptr);
    SmartPtr<Brick> straight = PegBrick(5);
    straight->mBrickRightAngle = 20;
    straight->mCenterOffsetX = 3;
    straight->mBrickTexFlip = true;
    straight->InitFromParams();
    SmartPtr<Brick> plain = new Brick();
    plain->mBrickSubdiv = 5;
    plain->mBrickType = 2;
    plain->InitFromParams();
    // Each seed starts with the save version as four bytes and the variant byte, followed by the
    // written list. Variant 3 is also written as a snapshot.
    for (uint8_t variant : {0, 1, 3}) {
        Quib::PhysObjSyncScope scope(variant, variant == 3);
        Quib::PhysObjList objects{PegBrick().Get(), straight.Get(), plain.Get()};
        std::vector<uint8_t> data = Bytes().U32(uint32_t(kSaveVersion)).U8(variant).mData;
        const std::vector<uint8_t> list = WriteList(objects);
        data.insert(data.end(), list.begin(), list.end());
        std::ofstream out(std::filesystem::path(folder) / ("brick-variant" + std::to_string(variant)),
                          std::ios::binary);
        out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    }
}

} // namespace
} // namespace PlayfieldTest

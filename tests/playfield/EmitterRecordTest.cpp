/*
 * Tests how an Emitter is written to and read from a record: the exact bytes of the default
 * record, the presence bits saying which groups of non-default values follow, full round trips,
 * loading a version-1 record, taking the position from a Mover, limits on area and pool, and
 * resets on reading. Expected records are assembled with the Bytes builder from BaseSection,
 * EmitterHead and EmitterTail in the writer's field order, then compared with WriteRecord output.
 * ReadRecord fills a fresh emitter whose rewrite must match. A disabled test writes seed files for
 * a fuzz target.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "EmitterTestSupport.h"
#include "RecordTestSupport.h"

namespace PlayfieldTest {
namespace {

using Quib::Emitter;
using Quib::SmartPtr;

// This image name appears twice in the default record, once in the head and once in the tail.
const char kImage[] = "images/game/feverglowstar";
const char kCurve[] = "b#0,2,0.01,1,#         ~~";

// The fixed part of a version-2 record after the base section: the bit
// group (two bytes) as given, the default area, trigger part and position.
Bytes EmitterHead(uint8_t bitsLo, uint8_t bitsHi, int32_t version = 2)
{
    // For version 1 the four fields after the area are left out, which is how the version-1 cases
    // build their record.
    Bytes bytes = Bytes().U32(uint32_t(version)).U8(bitsLo).U8(bitsHi).Str(kImage).U32(150).U32(150);
    if (version > 1)
        bytes.U32(100).F32(1.0f).Str("").U8(1);
    return bytes;
}

// From the second image name to the distribution curve, all defaults.
Bytes EmitterTail()
{
    return Bytes()
        .Str(kImage)
        .F32(0)
        .F32(0)
        .F32(0)
        .U32(100)
        .F32(0.5f)
        .F32(0.1f)
        .F32(0.75f)
        .U8(1)
        .F32(0.1f)
        .U8(1)
        .F32(1);
}

// additive, random start, no Mover; trigger-sleeping.
constexpr uint8_t kDefaultLo = 0x34;
constexpr uint8_t kDefaultHi = 0x40;

class EmitterRecordTest : public EmitterTest {};

TEST_F(EmitterRecordTest, DefaultRecordBytes)
{
    SmartPtr<Emitter> emitter = new Emitter();
    // The default emitter's record is the base section, the head, position 300, 200 and then the
    // tail, byte for byte.
    const Bytes expected =
        BaseSection().Add(EmitterHead(kDefaultLo, kDefaultHi)).F32(300).F32(200).Add(EmitterTail());
    EXPECT_EQ(WriteRecord(*emitter), expected.mData);
}

struct PresenceCase {
    const char* name;
    int bit; // the presence bit the change sets
    std::function<void(Emitter&)> change;
};

// Each group of values is written only when it differs from its defaults,
// and reads back to a record that writes the same bytes.
TEST_F(EmitterRecordTest, EachPresenceBitRoundTrips)
{
    // Some bits are shared: both scale cases set bit 7 and both motion cases set bit 10, so one
    // bit covers a whole group.
    const PresenceCase cases[] = {
        {"circular", 0, [](Emitter& e) { e.mEmitCircular = true; }},
        {"attached", 1, [](Emitter& e) { e.mEmitAttached = true; }},
        {"orient", 3, [](Emitter& e) { e.mOrientRotToVel = true; }},
        {"velocity", 6, [](Emitter& e) { e.mEmitVelY = -2; }},
        {"scale curve", 7, [](Emitter& e) { e.mScaleCurve.SetCurve(kCurve); }},
        {"scale rand", 7, [](Emitter& e) { e.mScaleRand = 0.5f; }},
        {"colour", 8, [](Emitter& e) { e.mColorGCurve.SetConstant(0.25); }},
        {"opacity", 9, [](Emitter& e) { e.mEmitAlphaCurve.SetCurve(kCurve); }},
        {"motion", 10, [](Emitter& e) { e.mEmitGravity = 0.1f; }},
        {"motion curve", 10, [](Emitter& e) { e.mVelYCurve.SetConstant(-1); }},
        {"polar", 11, [](Emitter& e) { e.mVelRotRand = 30; }},
        {"rotation", 12, [](Emitter& e) { e.mRotationVelCurve.SetConstant(4); }},
        {"offset", 13, [](Emitter& e) { e.mPosXCurve.SetCurve(kCurve); }},
    };
    for (const PresenceCase& c : cases) {
        SmartPtr<Emitter> emitter = new Emitter();
        c.change(*emitter);
        const std::vector<uint8_t> bytes = WriteRecord(*emitter);
        // The bit group starts after the base section and the four-byte version.
        const size_t groupAt = BaseSection().mData.size() + 4;
        ASSERT_GT(bytes.size(), groupAt + 1);
        // The two bytes are little-endian, low byte first.
        const int bits = bytes[groupAt] | bytes[groupAt + 1] << 8;
        const int defaults = kDefaultLo | kDefaultHi << 8;
        EXPECT_EQ(bits, defaults | 1 << c.bit) << c.name;

        SmartPtr<Emitter> copy = new Emitter();
        // Reading into a fresh emitter and writing again must reproduce the bytes exactly.
        ReadRecord(*copy, bytes);
        EXPECT_EQ(WriteRecord(*copy), bytes) << c.name;
    }
}

TEST_F(EmitterRecordTest, EveryValueComesBack)
{
    SmartPtr<Emitter> emitter = new Emitter();
    emitter->mTriggerSleep = false;
    emitter->mTriggerObj = "door";
    emitter->mFastForward = 7;
    emitter->mHardwareRate = 3;
    emitter->mRateIsLooping = false;
    emitter->mRateCurve.SetCurve(kCurve);
    emitter->mParticleImageName = "spark";
    emitter->SetSize(40, 60);
    emitter->SetPos(12, 34);
    emitter->SetMaxParticles(9);
    emitter->mSpiralCount = 2;
    emitter->mDuration = 3;
    emitter->mPolarAcc = 0.5f;
    const std::vector<uint8_t> bytes = WriteRecord(*emitter);

    SmartPtr<Emitter> copy = new Emitter();
    ReadRecord(*copy, bytes);
    EXPECT_EQ(copy->mTriggerObj, "door");
    EXPECT_EQ(copy->mFastForwardLeft, 7);
    // With mTriggerSleep false the copy loads asleep, waiting for its trigger.
    EXPECT_TRUE(copy->mAsleep) << "waits for its trigger";
    EXPECT_EQ(copy->mRateCurve.mMode, Quib::CurvedVal::MODE_CLAMP);
    EXPECT_EQ(copy->mRateCurve.mCurveString, kCurve);
    EXPECT_EQ(copy->mParticleImageName, "spark");
    // The pool is allocated at the size read, 9 slots.
    EXPECT_EQ(copy->mParticles.size(), 9u);
    // The box is centred on the position, so size 40 x 60 at 12, 34 gives min x -8 and max y 64.
    EXPECT_EQ(copy->mBoxMinX, 12 - 20);
    EXPECT_EQ(copy->mBoxMaxY, 34 + 30);
    EXPECT_EQ(WriteRecord(*copy), bytes);
}

// Version 1 has no fast-forward, hardware rate, trigger or offset curves,
// and loads trigger-sleeping whatever its bit says.
TEST_F(EmitterRecordTest, VersionOneLoadsTriggerSleeping)
{
    // The high bit byte is cleared here, yet the load below still sets mTriggerSleep.
    const Bytes record = BaseSection()
                             .Add(EmitterHead(kDefaultLo, 0x00 /* not trigger-sleeping */, 1))
                             .F32(50)
                             .F32(60)
                             .Add(EmitterTail());
    SmartPtr<Emitter> emitter = new Emitter();
    // These values are set beforehand to show that the read resets them: fast-forward left becomes
    // 100 and the trigger name empty, though a version-1 record holds neither.
    emitter->mFastForward = 5;
    emitter->mTriggerObj = "left over";
    ReadRecord(*emitter, record.mData);
    EXPECT_TRUE(emitter->mTriggerSleep);
    // A trigger-sleeping emitter runs from the start, so mAsleep stays false.
    EXPECT_FALSE(emitter->mAsleep);
    EXPECT_EQ(emitter->mFastForwardLeft, 100);
    EXPECT_EQ(emitter->mTriggerObj, "");
    EXPECT_EQ(emitter->GetXPos(), 50);
    EXPECT_EQ(emitter->GetYPos(), 60);
    // Written again as version 2.
    const Bytes expected =
        BaseSection().Add(EmitterHead(kDefaultLo, kDefaultHi)).F32(50).F32(60).Add(EmitterTail());
    // The rewrite restores kDefaultHi, so the sleep flag written matches the one loaded.
    EXPECT_EQ(WriteRecord(*emitter), expected.mData);
}

TEST_F(EmitterRecordTest, PositionFromTheMover)
{
    SmartPtr<Emitter> emitter = new Emitter();
    // The copy takes its position from the Mover, standing at 70, 80 (the last two values given to
    // MakeMover), and it rewrites identically.
    emitter->mMover = MakeMover(1, 30, 200, 70, 80);
    const std::vector<uint8_t> bytes = WriteRecord(*emitter);
    SmartPtr<Emitter> copy = new Emitter();
    ReadRecord(*copy, bytes);
    EXPECT_EQ(copy->GetXPos(), 70);
    EXPECT_EQ(copy->GetYPos(), 80);
    EXPECT_EQ(WriteRecord(*copy), bytes);
}

// One record to read, whether reading it must throw, and otherwise the area and pool expected.
struct LimitCase {
    const char* name;
    std::function<void(Bytes&)> record; // appends the record
    bool damaged;
    int32_t width, height, pool; // read back when not damaged
};

TEST_F(EmitterRecordTest, AreaAndPoolLimits)
{
    // Builds a complete version-2 record at position 0, 0 with a chosen area and pool; the other
    // fields are the same as EmitterHead plus EmitterTail.
    auto withArea = [](uint32_t w, uint32_t h, uint32_t pool) {
        return [w, h, pool](Bytes& out) {
            out.Add(BaseSection())
                .U32(2)
                .U8(kDefaultLo)
                .U8(kDefaultHi)
                .Str(kImage)
                .U32(w)
                .U32(h)
                .U32(100)
                .F32(1.0f)
                .Str("")
                .U8(1)
                .F32(0)
                .F32(0)
                .Str(kImage)
                .F32(0)
                .F32(0)
                .F32(0)
                .U32(pool)
                .F32(0.5f)
                .F32(0.1f)
                .F32(0.75f)
                .U8(1)
                .F32(0.1f)
                .U8(1)
                .F32(1);
        };
    };
    // Each side of the area is held between 1 and 100000: 0 reads as 1, -5 as 1 and 2000000000 as
    // 100000. Pools from 0 to 100000 load as given, while -1 and 100001 make reading throw.
    const LimitCase cases[] = {
        {"zero area", withArea(0, 0, 100), false, 1, 1, 100},
        {"negative area", withArea(uint32_t(-5), 7, 100), false, 1, 7, 100},
        {"huge area", withArea(2000000000, 100000, 100), false, 100000, 100000, 100},
        {"empty pool", withArea(150, 150, 0), false, 150, 150, 0},
        {"largest pool", withArea(150, 150, 100000), false, 150, 150, 100000},
        {"negative pool", withArea(150, 150, uint32_t(-1)), true, 0, 0, 0},
        {"huge pool", withArea(150, 150, 100001), true, 0, 0, 0},
        {"Mover position without a Mover",
         [](Bytes& out) { out.Add(BaseSection()).Add(EmitterHead(kDefaultLo & ~0x20, kDefaultHi)).Add(EmitterTail()); },
         true, 0, 0, 0},
    };
    for (const LimitCase& c : cases) {
        Bytes record;
        c.record(record);
        SmartPtr<Emitter> emitter = new Emitter();
        if (c.damaged) {
            // A damaged record must throw DataReaderException, and the value checks are skipped
            // for it.
            EXPECT_THROW(ReadRecord(*emitter, record.mData), Quib::DataReaderException) << c.name;
            continue;
        }
        ReadRecord(*emitter, record.mData);
        EXPECT_EQ(emitter->mEmitWidth, c.width) << c.name;
        EXPECT_EQ(emitter->mEmitHeight, c.height) << c.name;
        EXPECT_EQ(emitter->mMaxParticles, c.pool) << c.name;
        // The particle pool is sized to the pool count read.
        EXPECT_EQ(emitter->mParticles.size(), size_t(c.pool)) << c.name;
    }
}

// Reading drops the live particles and the image; emission restarts.
TEST_F(EmitterRecordTest, ReadingStartsAfresh)
{
    SmartPtr<Emitter> emitter = LongLived();
    emitter->mRateCurve.SetConstant(1);
    // Five steps at rate 1 leave live particles and a loaded image for the read to clear.
    Steps(*emitter, 5);
    ASSERT_NE(emitter->mParticleImage, nullptr);
    ReadRecord(*emitter, WriteRecord(*emitter));
    // mLastLive -1 means no particle is live; fast-forward left is back at 100, so emission
    // restarts with a fast-forward.
    EXPECT_EQ(emitter->mLastLive, -1);
    EXPECT_EQ(emitter->mParticleImage, nullptr);
    EXPECT_EQ(emitter->mFastForwardLeft, 100);
}

// An emitter in a list comes back as an emitter.
TEST_F(EmitterRecordTest, ClassFactoryMakesEmitters)
{
    Quib::PhysObjList objects;
    SmartPtr<Emitter> emitter = new Emitter();
    emitter->mTriggerObj = "gate";
    objects.push_back(emitter.Get());
    const std::vector<uint8_t> bytes = WriteList(objects);
    Quib::PhysObjList again = ReadList(bytes);
    ASSERT_EQ(again.size(), 1u);
    // The object read back must be an Emitter, not just a base object, and must keep its trigger
    // name.
    auto* copy = dynamic_cast<Emitter*>(again.front().Get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->mTriggerObj, "gate");
}

// Writes emitter lists as seeds of the objects fuzz target, each behind the
// target's header (stream version, variant byte), into the folder named by
// BRAMBLEWICK_OBJECTS_SEEDS. Run by hand with --gtest_also_run_disabled_tests
// after changing the record.
TEST_F(EmitterRecordTest, DISABLED_WriteFuzzSeeds)
{
    // The test fails instead of writing anywhere when the folder is not given.
    const char* folder = std::getenv("BRAMBLEWICK_OBJECTS_SEEDS");
    ASSERT_NE(folder, nullptr);
    auto write = [folder](const std::string& name, uint8_t variant, const Bytes& list) {
        // Each seed is the save version and the variant byte, followed by the list bytes.
        const Bytes seed = Bytes().U32(uint32_t(kSaveVersion)).U8(variant).Add(list);
        std::ofstream out(std::filesystem::path(folder) / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(seed.mData.data()), std::streamsize(seed.mData.size()));
    };
    auto listOf = [](Quib::PhysObjList objects) {
        Bytes bytes;
        bytes.mData = WriteList(objects);
        return bytes;
    };
    SmartPtr<Emitter> full = new Emitter();
    full->mEmitCircular = true;
    full->mEmitVelX = 1;
    full->mScaleCurve.SetCurve(kCurve);
    full->mColorRCurve.SetConstant(0.5);
    full->mEmitAlphaCurve.SetCurve(kCurve);
    full->mAccX = 0.1f;
    full->mPolarVel = 2;
    full->mRotationRand = 90;
    full->mPosYCurve.SetConstant(3);
    full->mTriggerObj = "gate";
    full->SetMaxParticles(12);
    SmartPtr<Emitter> moving = new Emitter();
    moving->mMover = MakeMover(1, 30, 200, 70, 80);
    // The seeds cover a default emitter, one with most groups set together with a Mover-driven
    // one, and the same full emitter under another variant.
    write("emitter-default-variant0", 0, listOf({new Emitter()}));
    write("emitter-full-variant1", 1, listOf({full.Get(), moving.Get()}));
    write("emitter-full-variant3", 3, listOf({full.Get()}));
    // The version-1 seed is built by hand, since writing an emitter always produces version 2.
    const Bytes versionOne = BaseSection().Add(EmitterHead(kDefaultLo, 0x00, 1)).F32(50).F32(60).Add(EmitterTail());
    write("emitter-version1", 0, Bytes().U32(1).Add(NewObject(Quib::CLASS_EMITTER)).Add(versionOne));
}

} // namespace
} // namespace PlayfieldTest

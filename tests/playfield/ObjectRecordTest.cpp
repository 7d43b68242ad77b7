/*
 * Round-trips playfield objects, their peg info and their Movers through the record format at
 * several versions, and checks the exact bytes against sequences built with the Bytes helpers.
 * This includes Movers that several objects share, which are written once and then referred to by
 * number. Other tests check what reading does beyond copying. Fields absent at older versions keep
 * their defaults, and counters outside the ranges the game reaches make the read throw
 * DataReaderException. Phases are clamped, float drawing is derived, and images are skipped under
 * a fast-load sync scope. The class-factory tests check which class ids make which class.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "PlayfieldTestSupport.h"
#include "RecordTestSupport.h"
#include "framework/graphics/MemoryImage.h"
#include "game/kit/ImageMgr.h"
#include "game/playfield/PhysObjSyncScope.h"
#include "game/playfield/RecordSync.h"

namespace PlayfieldTest {
namespace {

using Quib::Mover;
using Quib::PegInfo;
using Quib::PhysObj;
using Quib::PhysObjList;
using Quib::SmartPtr;

// The fixture only inherits PlayfieldTest's setup; the class-factory tests at the end use plain
// TEST and do without it.
class ObjectRecordTest : public PlayfieldTest {};

// The expected encoding of a default object at one version: version 14 writes three flag bytes,
// later versions four.
struct VersionCase {
    int32_t version;
    Bytes bytes;
};

// At each version the default object must write the expected bytes, and an object read from them
// must write the same bytes again, so reading loses nothing the writer put in.
TEST_F(ObjectRecordTest, DefaultObjectByVersion)
{
    const VersionCase cases[] = {
        {82, {0xE0, 0x00, 0x00, 0x40}},
        {80, {0xE0, 0x00, 0x00, 0x40}},
        {79, {0xE0, 0x00, 0x00, 0x00}},
        {15, {0xE0, 0x00, 0x00, 0x00}},
        {14, {0xE0, 0x00, 0x00}},
    };
    for (const VersionCase& c : cases) {
        SmartPtr<PhysObj> obj = new PhysObj();
        const std::vector<uint8_t> bytes = WriteRecord(*obj, c.version);
        EXPECT_EQ(bytes, c.bytes.mData) << c.version;
        SmartPtr<PhysObj> back = new PhysObj();
        ReadRecord(*back, bytes, c.version);
        // Rewriting, rather than comparing fields, catches any value read wrongly without listing
        // the fields.
        EXPECT_EQ(WriteRecord(*back, c.version), bytes) << c.version;
    }
}

// The fields of the fourth bit group, written at each version and read back
// at the same version: what the stream lacks keeps its default.
TEST_F(ObjectRecordTest, VersionGatesKeepDefaultsOfAbsentFields)
{
    // These versions sit on both sides of each gate: 14 and 15 for the fourth group, 79 and 80 for
    // the shadow bit.
    for (int32_t version : {14, 15, 79, 80, 81, 82}) {
        SmartPtr<PhysObj> obj = new PhysObj();
        obj->mDrawSort = true;
        obj->mForeground2 = true;
        obj->mSubId = 7;
        obj->mFlipperFlags = 3;
        obj->mDrawFloat = true;
        obj->mSimCopy = true;
        // mDrawShadow is set to false, the opposite of what the read-back expects where the bit is
        // absent, so a kept default shows.
        obj->mDrawShadow = false;
        const std::vector<uint8_t> bytes = WriteRecord(*obj, version);

        SmartPtr<PhysObj> back = new PhysObj();
        ReadRecord(*back, bytes, version);
        // The expectations assume these gates: the group is written above version 14 and the
        // shadow bit above 79.
        const bool groupD = version > 14;
        const bool shadowBit = version > 79;
        // Above version 14 the record holds the four flag bytes plus a four-byte sub id and a
        // one-byte flipper value, as FullObjectRecord writes them (U32(7).U8(3)), so 9 bytes; at
        // 14 it holds only the three flag bytes.
        EXPECT_EQ(bytes.size(), groupD ? 4u + 4 + 1 : 3u) << version;
        EXPECT_EQ(back->mDrawSort, groupD) << version;
        EXPECT_EQ(back->mForeground2, groupD) << version;
        EXPECT_EQ(back->mSubId, groupD ? 7 : 0) << version;
        EXPECT_EQ(back->mFlipperFlags, groupD ? 3 : 0) << version;
        EXPECT_EQ(back->mDrawFloat, groupD) << version;
        // mUseFloatDraw is never set here; it comes out true only because reading derives it from
        // mDrawFloat.
        EXPECT_EQ(back->mUseFloatDraw, groupD) << version;
        EXPECT_EQ(back->mSimCopy, groupD) << version;
        // Where the bit is present the written false comes back; where it is absent the object
        // keeps its default, which the expectation takes as true.
        EXPECT_EQ(back->mDrawShadow, !shadowBit) << version;
    }
}

// An object with every value present, a peg with every timer, and a Mover
// with every value and a base Mover, all flags mixed so that a bit in the
// wrong place shows.
SmartPtr<PhysObj> FullObject()
{
    SmartPtr<PhysObj> obj = new PhysObj();
    obj->mRolly = 0.25f;
    obj->mBouncy = 0.5f;
    obj->mMoveUpdateCnt = 17;
    obj->mCollidable = false;
    obj->mSolidColor = 0x123456;
    obj->mOutlineColor = 0;
    obj->mImageName = "peg";
    obj->mImageDX = 1.5f;
    obj->mImageDY = -2.5f;
    obj->mImageRot = 0.75f;
    obj->mBackground = true;
    obj->mDeactivateTicks = 3;
    obj->mId = "fever";
    obj->mPendingMoveTicks = 12;
    obj->mSound = 0x105;
    obj->mLogic = "movetoggle";
    obj->mForeground = true;
    obj->mMaxBounceVel = 4;
    obj->mDrawSort = true;
    obj->mSubId = 7;
    obj->mFlipperFlags = 3;
    obj->mSimCopy = true;
    obj->mDrawShadow = false;

    obj->mPegInfo = new PegInfo();
    PegInfo& peg = *obj->mPegInfo;
    peg.mType = Quib::PEG_SCORE;
    peg.mHit = true;
    peg.mVariable = false;
    peg.mHitTicks = 7;
    peg.mCrumble = true;
    peg.mFlashCnt = 9;
    peg.mFlashPeriod = 2;
    peg.mShowFlower = true;
    peg.mCrumbleCnt = 3;

    Mover* mover = new Mover();
    obj->mMover = mover;
    mover->mType = -13;
    mover->mCenterX = 100;
    mover->mCenterY = 200;
    mover->mPeriod = 300;
    mover->mOffset = -5;
    mover->mRadius = 40;
    mover->mPhase = 0.25f;
    mover->mMoveRotation = 0.5f;
    mover->mRadius2 = -30;
    mover->mPause1 = 50000;
    mover->mPause2 = 20;
    mover->mPhase1 = -10;
    mover->mPhase2 = 60;
    mover->mPostDelayPhase = -0.5f;
    mover->mMaxAngle = 1.25f;
    mover->mCurRotation = 2;
    mover->mRotation = -1;
    mover->mBaseMover = new Mover();
    mover->mBaseX = 3;
    mover->mBaseY = 4;
    mover->mX = 140;
    mover->mY = 200;
    return obj;
}

// These are the hand-built bytes that FullObject must write at the default version: the four flag
// bytes, then each value in stream order, with the peg and Mover sub-records last.
Bytes FullObjectRecord()
{
    Bytes bytes{0xDF, 0x7F, 0xEF, 0x2D};
    bytes.F32(0.25f).F32(0.5f).U32(17).U32(0x123456).U32(0).Str("peg");
    bytes.F32(1.5f).F32(-2.5f).F32(0.75f).U32(3).Str("fever").U32(12);
    // mSound 0x105 is written as the single byte 0x05, so only the low byte survives and reads
    // back as 5; mMaxBounceVel goes out as a float.
    bytes.U8(0x05).Str("movetoggle").F32(4).U32(7).U8(3);
    // The peg: role, bits, hit ticks, flash counter, flash period, crumble counter.
    bytes.U8(3).U8(0xFD).U32(7).U32(9).U8(2).U8(3);
    // The Mover, new here.
    bytes.U32(1).U8(0xF3).F32(100).F32(200).U16(300).U8(0xFF).U8(0x7F);
    // Signed 16-bit values use two's complement: mOffset -5 is 0xFFFB and mRadius2 -30 is 0xFFE2,
    // while mPause1 50000 fits the unsigned 16 bits.
    bytes.U16(0xFFFB).U16(40).F32(0.25f).F32(0.5f).U16(0xFFE2).U16(50000).U16(20);
    // mPhase1 -10 is the byte 0xF6 and mPhase2 60 a plain byte; then come the two phases and the
    // two rotations as floats.
    bytes.U8(0xF6).U8(60).F32(-0.5f).F32(1.25f).F32(2).F32(-1);
    // mBaseX and mBaseY come next, then the base Mover, again introduced by U32(1) and written as
    // a default Mover record.
    bytes.F32(3).F32(4).U32(1).Add(MoverRecord());
    // The Mover's own position comes last, after its base.
    bytes.F32(140).F32(200);
    return bytes;
}

TEST_F(ObjectRecordTest, EveryValueInItsPlace)
{
    SmartPtr<PhysObj> obj = FullObject();
    const std::vector<uint8_t> bytes = WriteRecord(*obj);
    EXPECT_EQ(bytes, FullObjectRecord().mData);

    SmartPtr<PhysObj> back = new PhysObj();
    ReadRecord(*back, bytes);
    // The read-back must rewrite the same bytes; the spot checks cover values whose encoding
    // changes them: the truncated sound, the zero outline colour, the signed and large Mover
    // fields, the base Mover and the peg.
    EXPECT_EQ(WriteRecord(*back), bytes);
    EXPECT_EQ(back->mSound, 5);
    EXPECT_EQ(back->mOutlineColor, 0u);
    EXPECT_FALSE(back->mCollidable);
    // This is true although FullObject never sets mDrawFloat: a Mover of type -13 turns float
    // drawing on, as the float-draw test also shows.
    EXPECT_TRUE(back->mUseFloatDraw);
    ASSERT_TRUE(back->mMover);
    EXPECT_EQ(back->mMover->mPause1, 50000);
    EXPECT_EQ(back->mMover->mRadius2, -30);
    EXPECT_EQ(back->mMover->mPhase1, -10);
    ASSERT_TRUE(back->mMover->mBaseMover);
    EXPECT_EQ(back->mMover->mBaseX, 3);
    ASSERT_TRUE(back->mPegInfo);
    EXPECT_EQ(back->mPegInfo->mCrumbleCnt, 3);
}

// In these cases the role byte comes first and the second byte follows the variable flag, which is
// set only in the first case.
struct PegCase {
    const char* name;
    int32_t type;
    bool variable;
    Bytes bytes;
};

// Reading also clears the timers that the record leaves out.
TEST_F(ObjectRecordTest, PegSubRecords)
{
    const PegCase cases[] = {
        {"unhit blue variable", Quib::PEG_NORMAL, true, {0x01, 0x02}},
        {"no role, fixed", Quib::PEG_NONE, false, {0x00, 0x00}},
        {"green, fixed", Quib::PEG_POWERUP, false, {0x04, 0x00}},
    };
    for (const PegCase& c : cases) {
        SmartPtr<PegInfo> peg = new PegInfo();
        peg->mType = c.type;
        peg->mVariable = c.variable;
        EXPECT_EQ(WriteRecord(*peg), c.bytes.mData) << c.name;

        SmartPtr<PegInfo> back = new PegInfo();
        // Nonzero timers and the opposite variable flag are seeded on the target, so a reader that
        // merely skipped the absent fields would fail the checks below.
        back->mHitTicks = 5;
        back->mFlashCnt = 6;
        back->mFlashPeriod = 1;
        back->mCrumbleCnt = 2;
        back->mVariable = !c.variable;
        ReadRecord(*back, c.bytes.mData);
        EXPECT_EQ(back->mType, c.type) << c.name;
        EXPECT_EQ(back->mVariable, c.variable) << c.name;
        // All four timers must come back as zero, since the two-byte record carries none of them.
        EXPECT_EQ(back->mHitTicks + back->mFlashCnt + back->mFlashPeriod + back->mCrumbleCnt, 0) << c.name;
    }
}

// An object on a path of 300 ticks with pauses, so that a timed movement
// may run a whole cycle of 300 + pause1 + pause2.
SmartPtr<PhysObj> OnAPath(int32_t pause1, int32_t pause2)
{
    SmartPtr<PhysObj> obj = new PhysObj();
    obj->mMover = new Mover();
    obj->mMover->mType = 3;
    obj->mMover->mPeriod = 300;
    obj->mMover->mPause1 = pause1;
    obj->mMover->mPause2 = pause2;
    obj->mMover->mPhase1 = 30;
    obj->mMover->mPhase2 = 70;
    return obj;
}

// Every timed movement the rules can start, from any tick to any phase (a
// negative one asks for a whole cycle), reads back.
TEST_F(ObjectRecordTest, EveryTimedMovementTheGameStartsReadsBack)
{
    // The pause pairs are none, only the second pause, and both, giving cycles of 300, 340 and 370
    // ticks.
    for (const auto& [pause1, pause2] : {std::pair{0, 0}, std::pair{0, 40}, std::pair{50, 20}}) {
        // Ticks run from 0 to 497 in steps of 7, past the longest 370-tick cycle, so the starts
        // land at many points of each cycle.
        for (int32_t tick = 0; tick < 500; tick += 7) {
            for (float phase : {0.0f, 0.25f, 0.5f, 1.0f, -0.5f, -1.0f}) {
                SmartPtr<PhysObj> obj = OnAPath(pause1, pause2);
                obj->mMoveUpdateCnt = tick;
                obj->SetMovingPercent(phase, false);
                SmartPtr<PhysObj> back = new PhysObj();
                ASSERT_NO_THROW(ReadRecord(*back, WriteRecord(*obj)))
                    << pause1 << " " << pause2 << " " << tick << " " << phase;
                // Whatever SetMovingPercent leaves in mPendingMoveTicks must pass the reader's
                // range check and come back unchanged.
                EXPECT_EQ(back->mPendingMoveTicks, obj->mPendingMoveTicks);
            }
        }
    }
}

// The game counts on from these, down to 0 or up: beyond what the game
// itself reaches the record is damaged.
TEST_F(ObjectRecordTest, CountersBeyondWhatTheGameReachesAreRefused)
{
    // Each case builds its object on demand; refused says whether reading the written record must
    // throw DataReaderException.
    struct Case {
        const char* what;
        std::function<SmartPtr<PhysObj>()> make;
        bool refused;
    };
    // plain makes a fresh peg, so that mPegInfo exists for the cases that set its timers, then
    // applies the case's change.
    const auto plain = [](std::function<void(PhysObj&)> set) {
        return [set] {
            SmartPtr<PhysObj> obj = new PhysObj();
            obj->SetIsPeg(true);
            set(*obj);
            return obj;
        };
    };
    // pending sets the ticks on an object built once, when the cases array is built, and hands
    // back that same object; the loop makes each case only once.
    const auto pending = [](SmartPtr<PhysObj> obj, int32_t ticks) {
        return [obj, ticks] {
            obj->mPendingMoveTicks = ticks;
            return obj;
        };
    };
    // For pauses 50 and 20 the whole cycle is 300 + 50 + 20 = 370, the largest pending count
    // accepted, and 371 is refused; a pending count without a path, and any -1 counter, are
    // refused too.
    const Case cases[] = {
        {"a pop's vanish countdown", plain([](PhysObj& o) { o.mDeactivateTicks = PhysObj::kVanishTicks; }), false},
        {"a longer vanish countdown", plain([](PhysObj& o) { o.mDeactivateTicks = PhysObj::kVanishTicks + 1; }), true},
        {"a vanish countdown of -1", plain([](PhysObj& o) { o.mDeactivateTicks = -1; }), true},
        {"a timed movement of a whole cycle", pending(OnAPath(50, 20), 370), false},
        {"a timed movement past the cycle", pending(OnAPath(50, 20), 371), true},
        {"a timed movement of -1", pending(OnAPath(50, 20), -1), true},
        {"a timed movement without a path", plain([](PhysObj& o) { o.mPendingMoveTicks = 1; }), true},
        {"a movement tick at the count limit", plain([](PhysObj& o) { o.mMoveUpdateCnt = Quib::kRecordCountLimit; }),
         false},
        {"a movement tick of -1", plain([](PhysObj& o) { o.mMoveUpdateCnt = -1; }), true},
        {"hit ticks of -1", plain([](PhysObj& o) { o.mPegInfo->mHitTicks = -1; }), true},
        {"a flash counter of -1", plain([](PhysObj& o) { o.mPegInfo->mFlashCnt = -1; }), true},
    };
    for (const Case& c : cases) {
        // Writing runs without a check in each case; only the read is expected to refuse.
        const std::vector<uint8_t> bytes = WriteRecord(*c.make());
        SmartPtr<PhysObj> back = new PhysObj();
        if (c.refused)
            EXPECT_THROW(ReadRecord(*back, bytes), Quib::DataReaderException) << c.what;
        else
            EXPECT_NO_THROW(ReadRecord(*back, bytes)) << c.what;
    }
}

TEST_F(ObjectRecordTest, DefaultMoverIsThirteenBytes)
{
    SmartPtr<Mover> mover = new Mover();
    const std::vector<uint8_t> bytes = WriteRecord(*mover);
    // The default Mover must match the MoverRecord helper byte for byte.
    EXPECT_EQ(bytes, MoverRecord().mData);
    EXPECT_EQ(bytes.size(), 13u);

    // Without a stored position the path stands at its centre.
    SmartPtr<Mover> back = new Mover();
    back->mX = 9;
    // This shorter Mover record holds type 3, centre (10, 20) as floats, a 16-bit period of 200
    // and two zero bytes, and no position, so mX, seeded with 9, must become the centre x.
    ReadRecord(*back, Bytes().U8(3).F32(10).F32(20).U16(200).U8(0).U8(0).mData);
    EXPECT_EQ(back->mType, 3);
    EXPECT_EQ(back->mX, 10);
    EXPECT_EQ(back->mY, 20);
}

struct PhaseCase {
    float phase;
    float postDelayPhase;
    float phaseRead;
    float postDelayPhaseRead;
};

TEST_F(ObjectRecordTest, MoverPhasesReadWithinTheirRanges)
{
    // Reading clamps the phase to [0, 1] and the post-delay phase to [-1, 1]: 1.5 reads as 1,
    // -0.25 as 0, -3 as -1 and 1e30 as 1.
    const PhaseCase cases[] = {
        {0.5f, -0.5f, 0.5f, -0.5f},
        {1, -1, 1, -1},
        {1.5f, 2, 1, 1},
        {-0.25f, -3, 0, -1},
        {1e30f, -1e30f, 1, -1},
    };
    for (const PhaseCase& c : cases) {
        SmartPtr<Mover> mover = new Mover();
        mover->mPhase = c.phase;
        mover->mPostDelayPhase = c.postDelayPhase;
        SmartPtr<Mover> back = new Mover();
        ReadRecord(*back, WriteRecord(*mover));
        EXPECT_EQ(back->mPhase, c.phaseRead) << c.phase;
        EXPECT_EQ(back->mPostDelayPhase, c.postDelayPhaseRead) << c.postDelayPhase;
    }
}

// Two objects share a Mover and a third rides on it: the Mover's record is
// written once and named by its number (object 3, Mover 4, object 5, ...)
// after that.
TEST_F(ObjectRecordTest, SharedMoverWrittenOnceAndReadBackShared)
{
    SmartPtr<Mover> shared = new Mover();
    SmartPtr<Mover> rider = new Mover();
    rider->mBaseMover = shared;
    PhysObjList objects;
    // shared appears twice and rider once, and rider's base is shared, so the third object also
    // reaches shared.
    for (Mover* mover : {shared.Get(), shared.Get(), rider.Get()}) {
        SmartPtr<PhysObj> obj = new PhysObj();
        obj->mMover = mover;
        objects.push_back(obj);
    }
    // The expected stream is the count 3, then each object's header; the first object carries
    // shared in full after U32(1), and the second only U32(4), the number shared got as item 4.
    Bytes expected = Bytes().U32(3);
    expected.Add(NewObject()).Add(BaseSection(0xE8)).U32(1).Add(MoverRecord());
    expected.Add(NewObject()).Add(BaseSection(0xE8)).U32(4);
    // The rider is new; its record, built with the helper's 0x10 argument, is followed by its base
    // x and y and then the reference 4 to shared.
    expected.Add(NewObject()).Add(BaseSection(0xE8)).U32(1).Add(MoverRecord(0x10)).F32(0).F32(0).U32(4);
    const std::vector<uint8_t> bytes = WriteList(objects);
    EXPECT_EQ(bytes, expected.mData);

    // Reading must restore the sharing: one Mover object for the first two objects, and that same
    // Mover as the rider's base.
    const PhysObjList back = ReadList(bytes);
    ASSERT_EQ(back.size(), 3u);
    const Mover* first = back.front()->mMover.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ((*std::next(back.begin()))->mMover.Get(), first);
    ASSERT_TRUE(back.back()->mMover);
    EXPECT_EQ(back.back()->mMover->mBaseMover.Get(), first);
}

struct FloatDrawCase {
    // nullopt means the object has no Mover at all.
    std::optional<int32_t> moverKind;
    bool drawFloat;
    bool useFloatDraw;
};

TEST_F(ObjectRecordTest, FloatDrawingFromTheFlagOrATurningPath)
{
    // Float drawing is on with the flag, or with a Mover of type ±8, ±9 or ±13; types 3 and 14
    // leave it off unless the flag is set.
    const FloatDrawCase cases[] = {
        {std::nullopt, false, false},
        {std::nullopt, true, true},
        {-9, false, true},
        {9, false, true},
        {8, false, true},
        {-8, false, true},
        {13, false, true},
        {-13, false, true},
        {3, false, false},
        {14, false, false},
        {3, true, true},
    };
    for (const FloatDrawCase& c : cases) {
        SmartPtr<PhysObj> obj = new PhysObj();
        obj->mDrawFloat = c.drawFloat;
        if (c.moverKind) {
            obj->mMover = new Mover();
            obj->mMover->mType = *c.moverKind;
        }
        SmartPtr<PhysObj> back = new PhysObj();
        ReadRecord(*back, WriteRecord(*obj));
        EXPECT_EQ(back->mUseFloatDraw, c.useFloatDraw) << c.moverKind.value_or(0) << " " << c.drawFloat;
    }
}

TEST_F(ObjectRecordTest, FastLoadLoadsNoImage)
{
    Quib::ImageMgr cache;
    int loads = 0;
    // The loader counts each image load and returns an empty memory image.
    Quib::ImageMgr::SetLoader([&loads](const std::string&) {
        ++loads;
        return new Quib::MemoryImage();
    });
    Quib::SetImageMgr(&cache);
    SmartPtr<PhysObj> obj = new PhysObj();
    obj->mImageName = "peg";
    const std::vector<uint8_t> bytes = WriteRecord(*obj);
    for (bool fastLoad : {true, false}) {
        // The scope sets the sync variant and the fast-load flag for the read, and puts back the
        // previous values when it ends.
        Quib::PhysObjSyncScope scope(0, fastLoad);
        SmartPtr<PhysObj> back = new PhysObj();
        ReadRecord(*back, bytes);
        EXPECT_EQ(back->mImageName, "peg");
        // Under fast load the name is kept but no image is fetched; the normal read loads it.
        EXPECT_EQ(back->mImage == nullptr, fastLoad);
    }
    // There is one load in all, since only the read without fast load asks for the image.
    EXPECT_EQ(loads, 1);
    // The globals are reset so that later tests don't reach this stack-local cache and its loader.
    Quib::SetImageMgr(nullptr);
    Quib::ImageMgr::SetLoader(nullptr);
}

TEST_F(ObjectRecordTest, SyncScopeRestoresTheVariantWhenAReadFails)
{
    // These known values are set before the scopes, to compare against afterwards.
    PhysObj::mSyncType = 1;
    PhysObj::mFastLoad = false;
    // The list claims one object whose record stops after its first flag byte, so the read throws
    // partway through.
    const Bytes truncated = Bytes().U32(1).Add(NewObject()).U8(0xE1);
    try {
        Quib::PhysObjSyncScope outer(0, false);
        // Each nested scope restores what it found, inner then outer, while the exception unwinds.
        Quib::PhysObjSyncScope inner(3, true);
        ReadList(truncated.mData);
        ADD_FAILURE() << "a truncated list was read";
    } catch (const Quib::DataReaderException&) {
    }
    EXPECT_EQ(PhysObj::mSyncType, 1);
    EXPECT_FALSE(PhysObj::mFastLoad);
}

TEST(ClassFactoryTest, PlainObjectOutsideTheClassIds)
{
    // Id 1 is known yet still gives a plain PhysObj; the other ids are unknown and fall back to
    // PhysObj.
    for (int classId : {1, 42, 0, -7, 10}) {
        SmartPtr<PhysObj> obj = PhysObj::ClassFactory(classId);
        ASSERT_NE(obj.Get(), nullptr) << classId;
        EXPECT_EQ(typeid(*obj), typeid(PhysObj)) << classId;
        EXPECT_EQ(PhysObj::IsKnownClassId(classId), classId == 1) << classId;
    }
}

// Each class id makes its own class once that class exists, and nothing before.
TEST(ClassFactoryTest, ClassIdsMakeTheirClassOrNothing)
{
    // Across CLASS_LINE to CLASS_EMITTER, an object is made exactly when the id is known, and it
    // reports that same id.
    for (int classId = Quib::CLASS_LINE; classId <= Quib::CLASS_EMITTER; ++classId) {
        SmartPtr<PhysObj> obj = PhysObj::ClassFactory(classId);
        EXPECT_EQ(obj.Get() != nullptr, PhysObj::IsKnownClassId(classId)) << classId;
        if (obj) {
            EXPECT_EQ(obj->GetClass(), classId);
        }
    }
}

} // namespace
} // namespace PlayfieldTest

// The ball record in level files, saved games and snapshots: its bytes, the
// fields each stream version holds, the centre taken from a Mover, the
// objects it refers to, and damaged records.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "BallTestSupport.h"
#include "game/playfield/Hole.h"
#include "playfield/RecordTestSupport.h"

namespace BallTest {
namespace {

using PlayfieldTest::Bytes;
using PlayfieldTest::ReadList;
using PlayfieldTest::ReadRecord;
using PlayfieldTest::WriteList;
using PlayfieldTest::WriteRecord;
using Quib::Ball;
using Quib::PhysObj;
using Quib::PhysObjList;
using Quib::SmartPtr;

// The fixture adds nothing beyond the base resets.
class BallRecordTest : public BallTest {};

// A moving ball with every field of the record away from its default,
// except the references.
SmartPtr<Ball> FullBall()
{
    SmartPtr<Ball> ball = MakeBall(100, 200, 1, 2);
    ball->mFireball = true;
    ball->mRadius = 11;
    ball->mWrapPending = true;
    ball->mTicksSinceHit = 7;
    ball->mTicksSinceRoll = 9;
    ball->mHoleOutTicks = 3;
    ball->mPrevX = 99;
    ball->mPrevY = 198;
    ball->mDrawX = 99.5f;
    ball->mDrawY = 199;
    ball->mStuckCount = 17;
    // History slot i gets (2i+1, 2i+2), so all ten floats in slot order read 1..10.
    for (int i = 0; i < Ball::kHistorySize; ++i)
        ball->mPosHistory[i] = Quib::QuibVector2(float(2 * i + 1), float(2 * i + 2));
    ball->mCreepFlag = true;
    ball->mHasCollided = true;
    ball->mBrickRunTicks = 4;
    ball->mLastBrickHitTick = 55;
    ball->mCollidedThisTick = true;
    ball->mBrokeCover = true;
    ball->mBallIndex = 1;
    ball->mWrapped = true;
    // mBucketTick is 300 and most other counts are small distinct numbers, so a field written in
    // the wrong slot changes the bytes.
    ball->mBucketTick = 300;
    ball->mBucketCount = 2;
    ball->mMinY = 150;
    ball->mHitBumperHole = true;
    ball->mSuperballState = 2;
    ball->mWallTick = 40;
    ball->mWallCount = 5;
    return ball;
}

TEST_F(BallRecordTest, MovingBallBytes)
{
    SmartPtr<Ball> ball = FullBall();
    Bytes want = PlayfieldTest::BaseSection();
    // The first floats are x 100, y 200 and radius 11, then previous position (99, 198), velocity
    // (1, 2), draw position (99.5, 199) and stuck count 17.
    want.U8(0xBE).U8(0x01).F32(100).F32(200).F32(11);
    want.F32(99).F32(198).F32(1).F32(2).F32(99.5f).F32(199).U32(17);
    for (int i = 1; i <= 10; ++i)
        want.F32(float(i));
    want.U8(0xAF).U32(1).U8(0x19);
    // The counts follow in this order: 7 since hit, 9 since roll, 3 hold-out, 4 brick run, 55 last
    // brick hit, 300 bucket tick, 2 bucket count, 150 highest point, 2 super ball, 40 wall tick, 5
    // wall count.
    want.U32(7).U32(9).U32(3).U32(4).U32(55).U32(300).U32(2).U32(150).U32(2).U32(40).U32(5);
    const std::vector<uint8_t> bytes = WriteRecord(*ball);
    EXPECT_EQ(bytes, want.mData);

    SmartPtr<Ball> back = new Ball();
    // These fields are not in the record; starting them at nonzero values shows that reading
    // resets them to 0 and false.
    back->mImpactSpeed = 3;
    back->mReplaySynced = true;
    ReadRecord(*back, bytes);
    EXPECT_EQ(WriteRecord(*back), bytes);
    EXPECT_EQ(back->mImpactSpeed, 0);
    EXPECT_FALSE(back->mReplaySynced);
    // The hat position is taken from the centre. The box is built from the centre and radius 11
    // alone, 89..111 in x and 189..211 in y, with no widening for velocity.
    EXPECT_EQ(back->mHatX, 100);
    EXPECT_EQ(back->mHatY, 200);
    EXPECT_EQ(back->mBoxMinX, 89);
    EXPECT_EQ(back->mBoxMaxY, 211);
}

// A static body writes only x, y and radius after its two leading bytes. Reading it into a static
// Ball gives a circle of class static ball.
TEST_F(BallRecordTest, StaticBodyStoresOnlyItsPlaceAndRadius)
{
    SmartPtr<Ball> peg = MakePeg(30, 40, 10, false);
    Bytes want = PlayfieldTest::BaseSection();
    want.U8(0x13).U8(0x00).F32(30).F32(40).F32(10);
    EXPECT_EQ(WriteRecord(*peg), want.mData);
    EXPECT_EQ(peg->GetClass(), Quib::CLASS_STATIC_BALL);

    SmartPtr<Ball> back = new Ball(true);
    ReadRecord(*back, want.mData);
    EXPECT_TRUE(back->mIsStatic);
    EXPECT_EQ(back->mShape, Quib::SHAPE_CIRCLE);
    EXPECT_EQ(back->GetClass(), Quib::CLASS_STATIC_BALL);
    EXPECT_EQ(back->mRadius, 10);
}

// A group of record fields and the stream version that first carries them.
struct Gate {
    const char* name;
    int32_t firstVersion;
    // Tells whether the read ball has the written value.
    std::function<bool(Ball&, Ball&)> kept;    // the read ball has the written value
    // Tells whether the read ball has the default value.
    std::function<bool(Ball&)> atDefault;      // the read ball has the default
};

TEST_F(BallRecordTest, EachVersionHoldsTheFieldsOfItsTime)
{
    const Gate gates[] = {
        {"history 1..4", 12, [](Ball& a, Ball& b) { return a.mPosHistory[4].y == b.mPosHistory[4].y; },
         [](Ball& b) { return b.mPosHistory[1].x == 0 && b.mPosHistory[4].y == 0; }},
        {"run and flags", 13,
         [](Ball& a, Ball& b) {
             return b.mCreepFlag && b.mHasCollided && b.mCollidedThisTick && b.mBrokeCover &&
                 b.mBrickRunTicks == a.mBrickRunTicks && b.mLastBrickHitTick == a.mLastBrickHitTick;
         },
         [](Ball& b) {
             return !b.mCreepFlag && !b.mHasCollided && !b.mCollidedThisTick && b.mBrickRunTicks == 0 &&
                 b.mLastBrickHitTick == Ball::kNoBrickTick;
         }},
        {"ball index", 24, [](Ball& a, Ball& b) { return b.mBallIndex == a.mBallIndex; },
         [](Ball& b) { return b.mBallIndex == b.mSortId; }},
        {"wrap, bucket, bumper", 30,
         [](Ball& a, Ball& b) { return b.mWrapped && b.mHitBumperHole && b.mBucketTick == a.mBucketTick; },
         [](Ball& b) { return !b.mWrapped && !b.mHitBumperHole && b.mBucketTick == 0; }},
        {"highest point", 63, [](Ball& a, Ball& b) { return b.mMinY == a.mMinY; },
         [](Ball& b) { return b.mMinY == 10000; }},
        {"super ball", 67, [](Ball& a, Ball& b) { return b.mSuperballState == a.mSuperballState; },
         [](Ball& b) { return b.mSuperballState == 0; }},
        {"walls", 75, [](Ball& a, Ball& b) { return b.mWallTick == a.mWallTick && b.mWallCount == a.mWallCount; },
         [](Ball& b) { return b.mWallTick == 0 && b.mWallCount == 0; }},
        {"roll count", 82, [](Ball& a, Ball& b) { return b.mTicksSinceRoll == a.mTicksSinceRoll; },
         [](Ball& b) { return b.mTicksSinceRoll == Ball::kNoCount; }},
    };
    // Each gate is tested just below its first version and at or above it, e.g. 81 without the
    // roll count and 82 with it.
    for (int32_t version : {11, 12, 23, 29, 62, 66, 74, 81, 82}) {
        SCOPED_TRACE(version);
        SmartPtr<Ball> ball = FullBall();
        const std::vector<uint8_t> bytes = WriteRecord(*ball, version);
        SmartPtr<Ball> back = new Ball();
        ReadRecord(*back, bytes, version);
        // Writing the read ball again at the same version must give identical bytes.
        EXPECT_EQ(WriteRecord(*back, version), bytes);
        // Present at every version.
        EXPECT_EQ(back->mPosHistory[0].y, 2);
        EXPECT_EQ(back->mStuckCount, 17);
        EXPECT_EQ(back->mTicksSinceHit, 7);
        EXPECT_EQ(back->mHoleOutTicks, 3);
        EXPECT_EQ(back->mDrawX, 99.5f);
        for (const Gate& gate : gates) {
            if (version >= gate.firstVersion)
                EXPECT_TRUE(gate.kept(*ball, *back)) << gate.name;
            else
                EXPECT_TRUE(gate.atDefault(*back)) << gate.name;
        }
    }
}

TEST_F(BallRecordTest, BallOnAMoverTakesItsCentreFromIt)
{
    SmartPtr<Ball> peg = MakePeg(0, 0);
    Quib::Mover* mover = new Quib::Mover();
    mover->mType = 1;
    mover->mRadius = 30;
    mover->mPeriod = 100;
    mover->SetPos(50, 60);
    peg->mMover = mover;
    // Advances the peg along its Mover to tick 25, so x and y are wherever the Mover puts it then.
    peg->SetMoveUpdateCnt(25);
    const float x = peg->mX;
    const float y = peg->mY;
    PhysObjList list{SmartPtr<PhysObj>(peg.Get())};
    // A round trip through a list. The read peg's centre must equal the written one exactly, and
    // its box is the centre minus the radius 6.
    const PhysObjList back = ReadList(WriteList(list));
    Ball* read = dynamic_cast<Ball*>(back.front().Get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->mX, x);
    EXPECT_EQ(read->mY, y);
    EXPECT_EQ(read->mBoxMinX, x - 6);
}

TEST_F(BallRecordTest, MissingCentreWithoutAMoverIsDamage)
{
    Bytes record = PlayfieldTest::BaseSection();
    // No centre is stored and there is no Mover to supply one.
    record.U8(0x11).U8(0x00).F32(6); // static, the no-Mover bit clear
    SmartPtr<Ball> ball = new Ball();
    // Reading throws DataReaderException; it does not leave the centre unset.
    EXPECT_THROW(ReadRecord(*ball, record.mData), Quib::DataReaderException);
}

// The catcher and the hat are written as references to other entries of the list. After reading,
// they point to those read entries, and writing the read list again gives the same bytes.
TEST_F(BallRecordTest, CatcherAndHatAreSharedObjectsOfTheList)
{
    SmartPtr<Ball> ball = MakeBall(10, 20);
    SmartPtr<Ball> catcher = MakePeg(300, 400);
    ball->SetHoleOut(catcher.Get(), 5);
    ball->SetHat(true, true);
    SmartPtr<Ball> hat = ball->mHat;
    PhysObjList list{SmartPtr<PhysObj>(ball.Get()), SmartPtr<PhysObj>(catcher.Get()), SmartPtr<PhysObj>(hat.Get())};
    const std::vector<uint8_t> bytes = WriteList(list);
    PhysObjList back = ReadList(bytes);
    ASSERT_EQ(back.size(), 3u);
    auto it = back.begin();
    Ball* readBall = dynamic_cast<Ball*>((it++)->Get());
    PhysObj* readCatcher = (it++)->Get();
    Ball* readHat = dynamic_cast<Ball*>(it->Get());
    ASSERT_TRUE(readBall && readHat);
    EXPECT_EQ(readBall->mHoleOutObj.Get(), readCatcher);
    EXPECT_EQ(readBall->mHat.Get(), readHat);
    EXPECT_TRUE(readHat->mIsHat);
    EXPECT_EQ(readBall->mHoleOutTicks, 5);
    EXPECT_EQ(WriteList(back), bytes);
}

// Each setup lets an object reach itself through a hat or a catcher. Writing still succeeds, but
// reading the bytes back must throw.
TEST_F(BallRecordTest, ObjectsThatWouldHoldThemselvesAreRefused)
{
    const std::function<void(Ball&)> loops[] = {
        [](Ball& ball) {
            ball.mHasHat = true;
            ball.mHat = &ball;
        },
        [](Ball& ball) { ball.SetHoleOut(&ball, 4); },
        [](Ball& ball) {
            // The hat's catcher is the ball whose record holds the hat.
            ball.SetHat(true, true);
            ball.mHat->SetHoleOut(&ball, 4);
        },
        [](Ball& ball) {
            // The ball's catcher is a hole that sends balls on to this ball.
            SmartPtr<Quib::Hole> hole = new Quib::Hole();
            hole->mOutObject = &ball;
            ball.SetHoleOut(hole.Get(), 4);
        },
    };
    for (const auto& loop : loops) {
        SmartPtr<Ball> ball = MakeBall(10, 20);
        loop(*ball);
        PhysObjList list{SmartPtr<PhysObj>(ball.Get())};
        const std::vector<uint8_t> bytes = WriteList(list);
        // Breaks the loops on the written objects before reading, so the originals no longer hold
        // one another.
        list.clear();
        if (ball->mHat)
            ball->mHat->mHoleOutObj = nullptr;
        if (auto* hole = dynamic_cast<Quib::Hole*>(ball->mHoleOutObj.Get()))
            hole->mOutObject = nullptr;
        ball->mHat = nullptr;
        ball->mHoleOutObj = nullptr;
        EXPECT_THROW(ReadList(bytes), Quib::DataReaderException);
    }
}

// Seeds of the objects fuzz target: BRAMBLEWICK_OBJECTS_SEEDS=dir and
// --gtest_also_run_disabled_tests.
TEST_F(BallRecordTest, DISABLED_WriteFuzzSeeds)
{
    // The seed folder is given in this environment variable; the ASSERT below fails the test if it
    // is unset.
    const char* folder = std::getenv("BRAMBLEWICK_OBJECTS_SEEDS");
    ASSERT_NE(folder, nullptr);
    auto write = [folder](const std::string& name, int32_t version, uint8_t variant, PhysObjList list) {
        // A seed is a u32 stream version, then a one-byte variant, then the list bytes written at
        // that version.
        Bytes seed = Bytes().U32(uint32_t(version)).U8(variant);
        const std::vector<uint8_t> body = WriteList(list, version);
        seed.mData.insert(seed.mData.end(), body.begin(), body.end());
        std::ofstream out(std::filesystem::path(folder) / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(seed.mData.data()), std::streamsize(seed.mData.size()));
    };
    SmartPtr<Ball> full = FullBall();
    SmartPtr<Ball> catcher = MakePeg(300, 400);
    full->SetHoleOut(catcher.Get(), 5);
    full->SetHat(true, true);
    SmartPtr<Ball> peg = MakePeg(30, 40, 10);
    // One seed per version, each holding the fully set ball (with catcher and hat ball) and a
    // radius-10 peg; the variant is always 0.
    for (int32_t version : {11, 29, 82})
        write("balls-v" + std::to_string(version), version, 0,
            PhysObjList{SmartPtr<PhysObj>(full.Get()), SmartPtr<PhysObj>(peg.Get())});
}

} // namespace
} // namespace BallTest

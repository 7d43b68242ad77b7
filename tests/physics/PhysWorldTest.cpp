// The headless physics world: the board's tick and the rules' stand-in on a
// small level, and that it gives the same result every time, also when a
// run is taken up from a snapshot.
#include <gtest/gtest.h>

#include <vector>

#include "BallTestSupport.h"
#include "game/playfield/Hole.h"
#include "sim/PhysWorld.h"
#include "sim/WorldFixtures.h"
#include "orv/DataReaderException.h"

namespace BallTest {
namespace {

using Quib::Ball;
using Quib::PhysObj;
using Quib::PhysWorld;
using Quib::SmartPtr;

class PhysWorldTest : public BallTest {};

// Hash i is taken after tick i + 1, so comparing two runs shows the first tick at which they
// differ.
std::vector<uint64_t> HashesOfRun(PhysWorld& world, int ticks)
{
    std::vector<uint64_t> hashes;
    for (int i = 0; i < ticks; ++i) {
        world.Step();
        hashes.push_back(world.StateHash());
    }
    return hashes;
}

TEST_F(PhysWorldTest, DroppedBallEndsInTheBucket)
{
    // Counts objects that have peg info; with hitOnly, only those marked hit.
    auto countPegs = [](PhysWorld& world, bool hitOnly) {
        int count = 0;
        for (const SmartPtr<PhysObj>& obj : world.mObjects)
            count += obj->mPegInfo && (!hitOnly || obj->mPegInfo->mHit) ? 1 : 0;
        return count;
    };
    PhysWorld world;
    Quib::StartReferenceRun(world);
    // Counted before the run, so this minus a later count is how many pegs left the world.
    const int pegs = countPegs(world, false);
    // The cap of 5000 ticks ends the loop even if a ball never leaves.
    for (int tick = 0; tick < 5000 && !world.mBalls.empty(); ++tick)
        world.Step();
    EXPECT_TRUE(world.mBalls.empty());
    // Through the teleport, back above the funnel and into the bucket.
    ASSERT_EQ(world.mHoleCatches.size(), 2u);
    EXPECT_EQ(world.mHoleCatches[0].mHoleId, "teleport");
    EXPECT_EQ(world.mHoleCatches[1].mHoleId, "bucket");
    // Pegs were touched on the way: still lit, or popped while the ball rested.
    EXPECT_GT(pegs - countPegs(world, false) + countPegs(world, true), 0);
}

TEST_F(PhysWorldTest, TwoRunsGiveEqualHashesAtEveryTickAndTheReferenceHash)
{
    std::vector<uint64_t> first;
    {
        // This world lives only in the block and is destroyed before the second is built, so each
        // run starts from a fresh world.
        PhysWorld world;
        Quib::StartReferenceRun(world);
        first = HashesOfRun(world, Quib::kReferenceTicks);
    }
    PhysWorld world;
    Quib::StartReferenceRun(world);
    const std::vector<uint64_t> second = HashesOfRun(world, Quib::kReferenceTicks);
    EXPECT_EQ(first, second);
    // The fixed reference hash pins the run's result; on failure the actual hash prints in hex.
    EXPECT_EQ(second.back(), Quib::kReferenceHash) << std::hex << second.back();
}

TEST_F(PhysWorldTest, SnapshotTakenMidFlightRestoresIntoAWorldThatRunsTheSame)
{
    auto original = std::make_unique<PhysWorld>();
    Quib::StartReferenceRun(*original);
    // After 300 ticks a ball must still be in play so the snapshot holds motion.
    original->Run(300);
    ASSERT_FALSE(original->mBalls.empty());
    const std::vector<uint8_t> snapshot = original->Snapshot();
    std::unique_ptr<PhysWorld> restored = PhysWorld::Restore(snapshot);
    EXPECT_EQ(restored->StateHash(), original->StateHash());
    EXPECT_EQ(restored->mBalls.size(), original->mBalls.size());
    // Both worlds step in lockstep; the ASSERT stops at the first tick whose hashes differ.
    for (int tick = 0; tick < 1000; ++tick) {
        original->Step();
        restored->Step();
        ASSERT_EQ(restored->StateHash(), original->StateHash()) << "tick " << tick;
    }
}

TEST_F(PhysWorldTest, DamagedSnapshotIsRefused)
{
    PhysWorld world;
    Quib::StartReferenceRun(world);
    std::vector<uint8_t> snapshot = world.Snapshot();
    // A snapshot cut to half its length must be refused, and so must the same data with its first
    // byte also changed.
    snapshot.resize(snapshot.size() / 2);
    EXPECT_THROW(PhysWorld::Restore(snapshot), Quib::DataReaderException);
    snapshot[0] = 81;
    EXPECT_THROW(PhysWorld::Restore(snapshot), Quib::DataReaderException);
}

TEST_F(PhysWorldTest, BallsTakeFreeIndicesAndLeaveBeyondTheField)
{
    PhysWorld world;
    Ball* first = world.AddBall(100, 100, 0, 0);
    Ball* second = world.AddBall(200, 100, 0, 0);
    Ball* third = world.AddBall(300, 100, 0, 0);
    EXPECT_EQ(first->mBallIndex, 0);
    EXPECT_EQ(second->mBallIndex, 1);
    // The third ball's index must equal its sort id.
    EXPECT_EQ(third->mBallIndex, third->mSortId);
    EXPECT_EQ(world.mBalls.size(), 3u);

    struct Case {
        float x, y;
        bool stays;
    } cases[] = {
        {-15.9f, 100, true}, {-16.1f, 100, false}, {666, 100, true}, {667, 100, false},
        {100, -16.1f, false}, {100, 577, false}, {100, 575, true},
    };
    // The cases bracket the field limits: x stays at -15.9 and 666 but leaves at -16.1 and 667; y
    // leaves at -16.1 and 577 and stays at 575.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        PhysWorld field;
        // Gravity is static and set to zero, and the ball is added at rest, so the single Step
        // judges it at the place given.
        Quib::PhysObj::mGravity = 0;
        Ball* ball = field.AddBall(c.x, c.y, 0, 0);
        field.Step();
        EXPECT_EQ(field.Contains(ball), c.stays);
        EXPECT_EQ(field.mBalls.size(), c.stays ? 1u : 0u);
    }
}

TEST_F(PhysWorldTest, RulesStandInMarksPegsAndSendsCaughtBallsOn)
{
    PhysWorld world;
    Quib::PhysObj::mGravity = 0;
    SmartPtr<Ball> peg = MakePeg(100, 120);
    SmartPtr<Quib::Hole> hole = new Quib::Hole();
    // The 40 by 20 box ends up centred on (300, 120): x 280 to 320, y 110 to 130.
    hole->SetSize(40, 20);
    hole->SetPos(300, 120);
    hole->mId = "pipe";
    SmartPtr<Ball> exit = MakePeg(500, 50, 6, false);
    exit->SetActive(false);
    hole->mOutObject = exit.Get();
    hole->mOutDelay = 3;
    world.AddObj(peg.Get());
    world.AddObj(hole.Get());
    world.AddObj(exit.Get());
    // Both balls move along +y with gravity off: one toward the peg 20 below it, the other toward
    // the hole's box, whose top edge is 10 below it.
    Ball* toPeg = world.AddBall(100, 100, 0, 3);
    Ball* toHole = world.AddBall(300, 100, 0, 7);
    world.Run(3);
    EXPECT_TRUE(peg->mPegInfo->mHit);
    ASSERT_EQ(world.mHoleCatches.size(), 1u);
    EXPECT_EQ(world.mHoleCatches[0].mHoleId, "pipe");
    // Once caught the ball is not collidable; three more ticks, the out delay, make it collidable
    // again at the exit's x of 500.
    EXPECT_FALSE(toHole->mCollidable);
    world.Run(3);
    EXPECT_TRUE(toHole->mCollidable);
    EXPECT_NEAR(toHole->mX, 500, 1e-4);
    EXPECT_TRUE(world.Contains(toPeg));
}

TEST_F(PhysWorldTest, TouchedPegsPopOnceEveryBallRests)
{
    PhysWorld world;
    // Popping is on, and only the peg already marked hit may go.
    world.mPopTouchedPegs = true;
    Quib::PhysObj::mGravity = 0;
    SmartPtr<Ball> touched = MakePeg(100, 300);
    touched->mPegInfo->SetHit(true);
    SmartPtr<Ball> untouched = MakePeg(200, 300);
    world.AddObj(touched.Get());
    world.AddObj(untouched.Get());
    Ball* resting = world.AddBall(400, 300, 0, 0);
    Ball* rolling = world.AddBall(500, 300, 0, 0);
    // After 45 still ticks one ball rolls at 0.5 per tick for 10 ticks, and the touched peg must
    // survive while a ball moves.
    world.Run(45);
    rolling->SetVelocity(0.5f, 0);
    world.Run(10);
    EXPECT_TRUE(world.Contains(touched.Get()));
    rolling->SetVelocity(0, 0);
    // With both balls stopped for 60 ticks the touched peg goes and the unmarked one stays.
    world.Run(60);
    EXPECT_FALSE(world.Contains(touched.Get()));
    EXPECT_TRUE(world.Contains(untouched.Get()));
    // The resting ball's stuck count ends below kRestTicks after the pop.
    EXPECT_LT(resting->mStuckCount, Quib::PhysWorld::kRestTicks);
}

} // namespace
} // namespace BallTest

// A resting ball's contact pass done again from its kept outcome ends the
// tick exactly as running the pass would: a crowded field whose balls come
// to rest on pegs, bricks and walls, stepped with kept passes and without,
// must agree at every tick, also when the rules change what the balls rest
// on (pegs popped, a bounce changed).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "BallTestSupport.h"
#include "core/MTRand.h"
#include "sim/PhysWorld.h"
#include "sim/WorldFixtures.h"

namespace BallTest {
namespace {

using Quib::Ball;
using Quib::PhysObj;
using Quib::PhysWorld;
using Quib::SmartPtr;

class CollisionMemoTest : public BallTest {};

struct FieldRun {
    std::vector<uint64_t> mHashes; // every fourth tick
    // Per tick: the contacts by sort ids, and what the state hash may not
    // hold of the balls.
    std::vector<std::vector<float>> mTicks;
    uint64_t mDoneAgain = 0;
};

FieldRun RunField(bool keepPasses)
{
    PhysWorld world;
    world.mCollisionMgr.mKeepPasses = keepPasses;
    world.mPopTouchedPegs = true;
    Quib::DenseFixtureShape shape;
    shape.mPegs = 300;
    shape.mMovingPolys = 5;
    shape.mBricks = 20;
    Quib::PhysObjList objects = Quib::MakeDenseFixture(shape);
    size_t index = 0;
    for (const SmartPtr<PhysObj>& obj : objects)
        obj->mBallStopReset = index++ % 3 == 0;
    world.LoadObjects(objects);
    Quib::MTRand random(5);
    std::vector<SmartPtr<Ball>> balls;
    FieldRun run;
    for (int tick = 0; tick < 1500; ++tick) {
        if (tick % 150 == 0)
            balls.emplace_back(world.AddBall(40 + float(random.Next() % 570), 20, 0, 0));
        if (tick == 900) {
            // The rules make the pegs that were hit livelier.
            for (const SmartPtr<PhysObj>& obj : world.mObjects) {
                if (obj->mPegInfo && obj->mPegInfo->mHit) {
                    obj->mBouncy = 0.5f;
                    obj->Wake();
                }
            }
        }
        world.Step();
        // The state hash of every fourth tick; what it may miss every tick.
        if (tick % 4 == 0)
            run.mHashes.push_back(world.StateHash());
        std::vector<float> seen;
        for (const Quib::CollisionMgr::PlainContact& contact : world.mCollisionMgr.mPlainCollisions) {
            seen.push_back(float(contact.mBall->mSortId));
            seen.push_back(float(contact.mObj2->mSortId));
        }
        for (const SmartPtr<Ball>& ball : balls) {
            seen.insert(seen.end(), {ball->mDrawX, ball->mDrawY, ball->mLastNormal.x, ball->mLastNormal.y,
                                        ball->mImpactSpeed, float(ball->mTicksSinceHit), float(ball->mTicksSinceRoll),
                                        float(ball->mStuckCount), ball->mCollidedThisTick ? 1.0f : 0.0f});
        }
        run.mTicks.push_back(seen);
    }
    run.mDoneAgain = world.mCollisionMgr.mPassesDoneAgain;
    return run;
}

TEST_F(CollisionMemoTest, KeptPassesEndEveryTickAsRunningThem)
{
    Quib::PhysObj::mGravity = Quib::PhysObj::mDefaultGravity;
    const FieldRun plain = RunField(false);
    const FieldRun kept = RunField(true);
    EXPECT_EQ(plain.mDoneAgain, 0u);
    // Most ticks of the resting balls came from kept outcomes.
    EXPECT_GT(kept.mDoneAgain, 1500u);
    ASSERT_EQ(plain.mTicks.size(), kept.mTicks.size());
    for (size_t tick = 0; tick < plain.mTicks.size(); ++tick) {
        ASSERT_EQ(plain.mTicks[tick], kept.mTicks[tick]) << "tick " << tick;
        if (tick % 4 == 0) {
            ASSERT_EQ(plain.mHashes[tick / 4], kept.mHashes[tick / 4]) << "tick " << tick;
        }
    }
}

} // namespace
} // namespace BallTest

// The bucket's objects on the base layout of a generated level: the bucket
// and the pyramid switched on and off, and the bucket's travel eased to a
// new radius.
#include <map>

#include "ShotEndTestSupport.h"
#include "game/playfield/Mover.h"

namespace ShotEndTest {

namespace {

class FreeBall : public ShotEndFixture {};

// The pyramid charge of player 0 decides whether the bumperhole parts collide when the bucket is
// switched on.
TEST_F(FreeBall, TheBucketOrThePyramidComesWithTheTurn)
{
    LoadGeneratedLevel();
    for (const bool pyramid : {true, false}) {
        SCOPED_TRACE(pyramid ? "pyramid" : "bucket");
        mLogic->mPowerupCharges[Quib::POWERUP_PYRAMID][0] = pyramid ? 1 : 0;
        mLogic->ActivateFreeBall(true);
        for (const Quib::PhysObj* part : Objects("freeball")) {
            // Bucket parts come in three kinds. The hole shape is both seen and colliding.
            // Foreground parts are only seen. The remaining rims only collide.
            if (part->mShape == Quib::SHAPE_HOLE)
                EXPECT_TRUE(part->mCollidable && part->mVisible) << "the mouth catches";
            else if (part->mForeground)
                EXPECT_TRUE(!part->mCollidable && part->mVisible) << "the front is only seen";
            else
                EXPECT_TRUE(part->mCollidable && !part->mVisible) << "the rims only collide";
        }
        // Without a pyramid charge no bumperhole part collides. With one, the part with mSubId 1
        // is only seen and the others only collide.
        for (const Quib::PhysObj* part : Objects("bumperhole")) {
            if (!pyramid)
                EXPECT_FALSE(part->mCollidable);
            else if (part->mSubId == 1)
                EXPECT_TRUE(!part->mCollidable && part->mVisible) << "the pyramid is only seen";
            else
                EXPECT_TRUE(part->mCollidable && !part->mVisible) << "its halves only collide";
        }
    }
    mLogic->ActivateFreeBall(false);
    for (const Quib::PhysObj* part : Objects("freeball"))
        EXPECT_FALSE(part->mCollidable);
}

// A change of +3 needs three odd ticks and −2 needs two, so the 20-update limit leaves room. The
// loop takes a target of 0 to mean no travel is pending.
TEST_F(FreeBall, TheTravelStepsOnOddTicksToItsTargetAndThenClearsIt)
{
    for (const int32_t change : {3, -2}) {
        SCOPED_TRACE(change);
        NewBoard();
        LoadGeneratedLevel();
        std::map<Quib::PhysObj*, int32_t> radius;
        for (const char* id : {"freeball", "bumperhole", "freeballcover"})
            for (Quib::PhysObj* part : Objects(id))
                if (part->mMover)
                    radius[part] = part->mMover->mRadius;
        ASSERT_FALSE(radius.empty());
        // The target comes from the first part's radius in the map. Every part with a mover must
        // then end at that same value.
        const int32_t target = radius.begin()->second + change;
        mLogic->mFreeBallRadiusTarget = target;

        for (int update = 0; update < 20 && mLogic->mFreeBallRadiusTarget != 0; ++update) {
            Step();
            const bool odd = mBoard->mTickCount % 2 != 0;
            for (auto& [part, last] : radius) {
                const int32_t now = part->mMover->mRadius;
                // A radius moves by at most 1 on an odd tick and stays still on an even one. It
                // never ends up further from the target than it was.
                EXPECT_LE(std::abs(now - last), odd ? 1 : 0);
                EXPECT_LE(std::abs(target - now), std::abs(target - last)) << "never away from the target";
                last = now;
            }
        }
        EXPECT_EQ(mLogic->mFreeBallRadiusTarget, 0);
        for (const auto& [part, now] : radius)
            EXPECT_EQ(now, target);
    }
}

} // namespace

} // namespace ShotEndTest

/*
 * Checks PhysObj::Update and the movement queries through BoxObj, which records SetPos calls and
 * velocity. Most cases use MakeMover(12, 100, 100, 100, 100); in these checks its x advances one
 * unit per tick from 100, so a count of 10 places the object at 110. The tests cover the
 * deactivation countdown, pending move ticks, velocity taken from the mover's step, a rider
 * carried by another mover, slow-motion placement between ticks, SetMovingPercent, GetFutureX and
 * creation sort ids.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "PlayfieldTestSupport.h"

namespace PlayfieldTest {
namespace {

using Quib::SmartPtr;

class PhysObjUpdateTest : public PlayfieldTest {};

TEST_F(PhysObjUpdateTest, DeactivationCountdown)
{
    struct Case {
        int ticks;
        int updates;
        bool active;
    };
    // A count of 0 never deactivates. Otherwise the object switches off on the update where its
    // count runs out: 3 ticks survive 2 updates and fail on the third.
    const Case cases[] = {{0, 5, true}, {1, 1, false}, {3, 2, true}, {3, 3, false}};
    for (const Case& c : cases) {
        SmartPtr<BoxObj> obj = new BoxObj();
        obj->mDeactivateTicks = c.ticks;
        for (int i = 0; i < c.updates; ++i)
            obj->Update();
        EXPECT_EQ(obj->mCollidable, c.active) << c.ticks << " ticks, " << c.updates << " updates";
        EXPECT_EQ(obj->mVisible, c.active) << c.ticks << " ticks, " << c.updates << " updates";
    }
}

TEST_F(PhysObjUpdateTest, TimedMovementStopsWhenItsTicksRunOut)
{
    SmartPtr<BoxObj> obj = new BoxObj(100, 100);
    obj->mMover = MakeMover(12, 100, 100, 100, 100);
    obj->mPendingMoveTicks = 3;
    // With three pending ticks the object still moves after two updates and stops on the third.
    // Later updates leave the count at 3 and x at 103.
    for (int i = 0; i < 2; ++i)
        obj->Update();
    EXPECT_TRUE(obj->mMoving);
    obj->Update();
    EXPECT_FALSE(obj->mMoving);
    for (int i = 0; i < 5; ++i)
        obj->Update();
    EXPECT_EQ(obj->mMoveUpdateCnt, 3);
    EXPECT_FLOAT_EQ(obj->GetXPos(), 103);
}

TEST_F(PhysObjUpdateTest, VelocityIsTheMoverDisplacementOfTheTick)
{
    struct Case {
        const char* name;
        bool moving;
        float x;
        float velX;
    };
    // A still object is placed every tick all the same, with no speed.
    const Case cases[] = {{"Moving", true, 101, 1}, {"Still", false, 100, 0}};
    for (const Case& c : cases) {
        SmartPtr<BoxObj> obj = new BoxObj(100, 100);
        obj->mMover = MakeMover(12, 100, 100, 100, 100);
        obj->mMoving = c.moving;
        obj->Update();
        // Both moving and still objects are placed through SetPos exactly once per update.
        EXPECT_EQ(obj->mSetPosCalls, 1) << c.name;
        EXPECT_FLOAT_EQ(obj->GetXPos(), c.x) << c.name;
        EXPECT_FLOAT_EQ(obj->mVelX, c.velX) << c.name;
        EXPECT_FLOAT_EQ(obj->mVelY, 0) << c.name;
    }
}

TEST_F(PhysObjUpdateTest, StandingRiderFollowsItsCarrier)
{
    SmartPtr<BoxObj> carrier = new BoxObj(0, 50);
    carrier->mMover = MakeMover(12, 100, 100, 0, 50);
    SmartPtr<BoxObj> rider = new BoxObj(20, 10);
    rider->mMover = MakeMover(3, 20, 100, 0, 10);
    // The rider follows the carrier's mover. mBaseX and mBaseY equal the carrier's starting point,
    // so the rider is offset by the carrier's displacement from (0, 50).
    rider->mMover->mBaseMover = carrier->mMover;
    rider->mMover->mBaseX = 0;
    rider->mMover->mBaseY = 50;
    rider->SyncPosWithMover();
    rider->mMoving = false;
    // The carrier updates before the rider each tick. The rider starts at x 20 and gains the
    // carrier's one unit a tick, while its own count stays 0.
    for (int tick = 1; tick <= 4; ++tick) {
        carrier->Update();
        rider->Update();
        EXPECT_FLOAT_EQ(rider->GetXPos(), 20 + float(tick)) << "tick " << tick;
        EXPECT_FLOAT_EQ(rider->mVelX, 1) << "tick " << tick;
    }
    EXPECT_EQ(rider->mMoveUpdateCnt, 0);
}

TEST_F(PhysObjUpdateTest, SlowMotionShowsTheWayBetweenTwoTicks)
{
    SmartPtr<BoxObj> obj = new BoxObj(100, 100);
    obj->mMover = MakeMover(12, 100, 100, 100, 100);
    obj->SetMoveUpdateCnt(10);
    obj->UpdateSlowMo(0.25f);
    // Places the object between the previous tick (x 109) and the current one (x 110) at the given
    // fraction: 109 + 0.25 = 109.25.
    EXPECT_FLOAT_EQ(obj->GetXPos(), 109.25f);
    // The Mover itself stays at the current tick.
    EXPECT_FLOAT_EQ(obj->mMover->mX, 110);
    obj->mMoving = false;
    obj->UpdateSlowMo(0.5f);
    // A still object is not moved by slow motion and keeps its last drawn x.
    EXPECT_FLOAT_EQ(obj->GetXPos(), 109.25f);
}

struct MovingPercentCase {
    const char* name;
    int pause1;
    int startTick;
    float phase;
    bool immediate;
    int pendingTicks;
    int moveUpdateCnt;
    bool moving;
};

// Lets gtest print a case by its name.
void PrintTo(const MovingPercentCase& c, std::ostream* out)
{
    *out << c.name;
}

class SetMovingPercentTest : public PlayfieldTest, public ::testing::WithParamInterface<MovingPercentCase> {};

TEST_P(SetMovingPercentTest, TravelsToThePhase)
{
    const MovingPercentCase& c = GetParam();
    SmartPtr<BoxObj> obj = new BoxObj(100, 100);
    obj->mMover = MakeMover(12, 100, 100, 100, 100);
    obj->mMover->mPause1 = c.pause1;
    obj->mMover->mPhase1 = 50;
    obj->SetMoveUpdateCnt(c.startTick);
    obj->mMoving = false;
    obj->SetMovingPercent(c.phase, c.immediate);
    EXPECT_EQ(obj->mPendingMoveTicks, c.pendingTicks);
    EXPECT_EQ(obj->mMoveUpdateCnt, c.moveUpdateCnt);
    EXPECT_EQ(obj->mMoving, c.moving);
    // Whatever count results, the object sits where the mover puts that count: 100 plus 100 times
    // GetMovePos.
    EXPECT_FLOAT_EQ(obj->GetXPos(), 100 + 100 * obj->mMover->GetMovePos(c.moveUpdateCnt));
}

// With a period of 100 a phase of 0.25 is count 25. From count 10 that needs 15 ticks. A negative
// phase takes a whole cycle of 100, or 150 with a pause of 50. Immediate sets the count to 25 at
// once with nothing pending.
INSTANTIATE_TEST_SUITE_P(
    Phases, SetMovingPercentTest,
    ::testing::Values(MovingPercentCase{"AlreadyThere", 0, 50, 0.5f, false, 0, 50, false},
                      MovingPercentCase{"NegativeTakesAWholeCycle", 0, 50, -0.5f, false, 100, 50, true},
                      MovingPercentCase{"Ahead", 0, 10, 0.25f, false, 15, 10, true},
                      MovingPercentCase{"PausedWholeCycle", 50, 50, -0.5f, false, 150, 50, true},
                      MovingPercentCase{"ImmediateJumps", 0, 0, 0.25f, true, 0, 25, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysObjUpdateTest, SetMovingPercentWithoutMoverDoesNothing)
{
    SmartPtr<BoxObj> obj = new BoxObj(100, 100);
    obj->mMoving = false;
    obj->SetMovingPercent(-0.5f, false);
    EXPECT_FALSE(obj->mMoving);
    EXPECT_EQ(obj->mPendingMoveTicks, 0);
}

TEST_F(PhysObjUpdateTest, FutureX)
{
    struct Case {
        bool moving;
        int ticks;
        float x;
    };
    const Case cases[] = {{true, 20, 130}, {true, 0, 110}, {false, 20, 110}, {false, 500, 110}};
    for (const Case& c : cases) {
        SmartPtr<BoxObj> obj = new BoxObj(100, 100);
        obj->mMover = MakeMover(12, 100, 100, 100, 100);
        obj->SetMoveUpdateCnt(10);
        obj->mMoving = c.moving;
        // Moving from count 10, 20 ticks ahead gives 130. A still object reports its present x for
        // any number of ticks.
        EXPECT_FLOAT_EQ(obj->GetFutureX(c.ticks), c.x) << c.moving << " " << c.ticks;
        // The query leaves both the mover and the object at count 10.
        EXPECT_FLOAT_EQ(obj->mMover->mX, 110);
        EXPECT_FLOAT_EQ(obj->GetXPos(), 110);
    }
}

TEST_F(PhysObjUpdateTest, SortIdsFollowCreationAndStartAgainAfterReset)
{
    SmartPtr<BoxObj> first = new BoxObj();
    SmartPtr<BoxObj> second = new BoxObj();
    // The fixture's SetUp reset the settings, so numbering starts at 1 in creation order and
    // starts again after ResetPlayfieldStatics.
    EXPECT_EQ(first->mSortId, 1);
    EXPECT_EQ(second->mSortId, 2);
    Quib::ResetPlayfieldStatics();
    SmartPtr<BoxObj> third = new BoxObj();
    EXPECT_EQ(third->mSortId, 1);
}

} // namespace
} // namespace PlayfieldTest

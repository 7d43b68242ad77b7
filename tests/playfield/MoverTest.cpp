/*
 * Checks Mover's position maths: CalcPos for each kind of movement at a tick, GetMovePos and
 * GetTimeTillPhase with a pause in the cycle, and a mover riding on another. Movers come from
 * MakeMover with kind, radius, period and centre. Each test sets further fields, then calls
 * CalcPos or the phase queries and compares the results. In the cases a negative kind runs the
 * same path in the other direction, except for the swing kind 6.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "PlayfieldTestSupport.h"
#include "game/playfield/Mover.h"

namespace PlayfieldTest {
namespace {

using Quib::Mover;
using Quib::SmartPtr;

// Every path case is centred on (kCX, kCY) and starts from kBaseRotation.
constexpr float kCX = 100;
constexpr float kCY = 200;
constexpr float kBaseRotation = 0.25f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kTolerance = 1e-3f;

// Inputs, the expected mX, mY and mCurRotation, and optional fields that default to zero.
struct PathCase {
    const char* name;
    int type;
    int radius;
    int radius2;
    int period;
    int tick;
    float subTick;
    float x;
    float y;
    float rotation;
    float maxAngle = 0;
    float phase = 0;
    float moveRotation = 0;
    // Where the path stands before the call (the kinds without a path keep it).
    float startX = kCX;
    float startY = kCY;
};

// Lets gtest print a failing case by its name.
void PrintTo(const PathCase& c, std::ostream* out)
{
    *out << c.name;
}

class MoverPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(MoverPathTest, PositionAndRotationAtTick)
{
    const PathCase& c = GetParam();
    SmartPtr<Mover> mover = MakeMover(c.type, c.radius, c.period, kCX, kCY);
    mover->mRadius2 = c.radius2;
    mover->mMaxAngle = c.maxAngle;
    mover->mPhase = c.phase;
    mover->mMoveRotation = c.moveRotation;
    // A base rotation of 0.25 shows which kinds keep it, which add to it (SpinFixedTurn expects
    // 0.25 + 0.5) and which replace it.
    mover->mRotation = kBaseRotation;
    mover->mX = c.startX;
    mover->mY = c.startY;
    // The cases follow from period and tick. EllipseQuarter, at tick 50 of 200, is a quarter turn,
    // giving (100, 200 - 50). HorizontalEight's x, 121.2132, fits 100 + 30 × sin 45° at tick 10 of
    // 80.
    mover->CalcPos(c.tick, c.subTick);
    EXPECT_NEAR(mover->mX, c.x, kTolerance);
    EXPECT_NEAR(mover->mY, c.y, kTolerance);
    EXPECT_NEAR(mover->mCurRotation, c.rotation, kTolerance);
}

// Rotation 0 below is the fresh Mover's output, left alone by kinds without one.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MoverPathTest,
    ::testing::Values(
        PathCase{"NoKindStaysAtCentreUnturned", 0, 50, 0, 100, 30, 0, kCX, kCY, kBaseRotation, 0, 0, 1.0f, 130, 190},
        PathCase{"NoPeriodStaysAtCentre", 3, 50, 0, 0, 30, 0, kCX, kCY, kBaseRotation},
        PathCase{"VerticalSine", 1, 40, 0, 100, 25, 0, kCX, kCY - 40, kBaseRotation},
        PathCase{"VerticalSineReversed", -1, 40, 0, 100, 25, 0, kCX, kCY + 40, kBaseRotation},
        PathCase{"HorizontalCosine", 2, 30, 0, 100, 50, 0, kCX - 30, kCY, kBaseRotation},
        PathCase{"EllipseStart", 3, 50, 0, 200, 0, 0, kCX + 50, kCY, kBaseRotation},
        PathCase{"EllipseQuarter", 3, 50, 0, 200, 50, 0, kCX, kCY - 50, kBaseRotation},
        PathCase{"EllipseQuarterReversed", -3, 50, 0, 200, 50, 0, kCX, kCY + 50, kBaseRotation},
        PathCase{"HorizontalEight", 4, 30, 40, 80, 10, 0, 121.2132f, kCY - 20, kBaseRotation},
        PathCase{"VerticalEight", 5, 30, 40, 80, 10, 0, kCX + 30, 171.7157f, kBaseRotation},
        PathCase{"SwingAlongEllipseMid", 6, 30, 40, 100, 25, 0, kCX, kCY - 40, kBaseRotation},
        PathCase{"SwingAlongEllipseEnd", 6, 30, 40, 100, 50, 0, kCX - 30, kCY, kBaseRotation},
        PathCase{"SwingIgnoresDirection", -6, 30, 40, 100, 25, 0, kCX, kCY - 40, kBaseRotation},
        PathCase{"Pendulum", 7, 30, 40, 100, 25, 0, 107.4221f, 161.2435f, kBaseRotation, 0.5f},
        PathCase{"SpinFullTurn", 8, 0, 0, 200, 50, 0, kCX, kCY, kBaseRotation + kHalfPi},
        PathCase{"SpinFixedTurn", 8, 0, 0, 200, 50, 0, kCX, kCY, kBaseRotation + 0.5f, 0.5f},
        PathCase{"SpinFixedTurnReversed", -8, 0, 0, 200, 50, 0, kCX, kCY, kBaseRotation - 0.5f, 0.5f},
        PathCase{"RotationSwing", 9, 0, 0, 100, 25, 0, kCX, kCY, kBaseRotation + 0.5f, 0.5f},
        PathCase{"RotationSwingAboutMidAngle", 9, 0, 0, 100, 25, 0, kCX, kCY, kBaseRotation + 0.6f, 0.5f, 0, 0.1f},
        PathCase{"RotationSwingReversed", -9, 0, 0, 100, 25, 0, kCX, kCY, kBaseRotation - 0.5f, 0.5f},
        PathCase{"NoPathKeepsPosition", 10, 50, 0, 100, 25, 0, kCX + 10, kCY, 0, 0, 0, 0, kCX + 10, kCY},
        PathCase{"NoPathTurnedAgain", 10, 50, 0, 100, 25, 0, kCX, kCY - 10, 0, 0, 0, kHalfPi, kCX + 10, kCY},
        PathCase{"VerticalSawQuarter", 11, 100, 0, 100, 25, 0, kCX, kCY - 25, kBaseRotation},
        PathCase{"VerticalSawLastTick", 11, 100, 0, 100, 99, 0, kCX, kCY - 99, kBaseRotation},
        PathCase{"VerticalSawWraps", 11, 100, 0, 100, 100, 0, kCX, kCY, kBaseRotation},
        PathCase{"VerticalSawReversed", -11, 100, 0, 100, 25, 0, kCX, kCY + 25, kBaseRotation},
        PathCase{"HorizontalSaw", 12, 100, 0, 100, 25, 0, kCX + 25, kCY, kBaseRotation},
        PathCase{"HorizontalSawReversed", -12, 100, 0, 100, 25, 0, kCX - 25, kCY, kBaseRotation},
        PathCase{"HorizontalSawBetweenTicks", 12, 100, 0, 100, 10, 0.5f, kCX + 10.5f, kCY, kBaseRotation},
        PathCase{"TurnedEllipse", 13, 50, 25, 100, 10, 0, 140.4508f, 185.3054f, 2.7888f},
        PathCase{"TurnedCircleTurnsByAngle", 13, 50, 0, 100, 10, 0, 140.4508f, 170.6107f, 0.8783f},
        PathCase{"TurnedSwing", 14, 50, 0, 100, 25, 0, 143.8791f, 176.0287f, kBaseRotation + 0.5f, 0.5f},
        PathCase{"TurnedSwingCentredOnPhase", 14, 50, 0, 100, 0, 0, kCX, kCY - 50, 1.8208f, 0.5f, 0.25f},
        PathCase{"HarmonicStart", 15, 50, 40, 100, 0, 0, kCX + 50, kCY, 0},
        PathCase{"HarmonicQuarter", 15, 50, 40, 100, 25, 0, kCX + 40, kCY + 32, 0},
        PathCase{"UnknownKindKeepsPosition", 16, 50, 0, 100, 25, 0, kCX + 10, kCY + 5, 0, 0, 0, 0, kCX + 10,
                 kCY + 5},
        PathCase{"PathTurnedAboutCentre", 2, 30, 0, 100, 0, 0, kCX, kCY - 30, kBaseRotation, 0, 0, kHalfPi}),
    [](const auto& info) { return std::string(info.param.name); });

struct MovePosCase {
    int tick;
    float movePos;
};

TEST(MoverPauseTest, PausedCycleHoldsAtTheFirstPausePoint)
{
    // Period 100 with a 50-tick pause at 50 %: one paused cycle is 150 ticks.
    SmartPtr<Mover> mover = MakeMover(12, 100, 100, 0, 0);
    // A 50-tick pause at phase 50: tick 101 gives (101 - 50) / 100 = 0.51, and tick 150 wraps back
    // to 0.
    mover->mPause1 = 50;
    mover->mPhase1 = 50;
    const MovePosCase cases[] = {
        {0, 0}, {25, 0.25f}, {50, 0.5f}, {51, 0.5f}, {100, 0.5f}, {101, 0.51f}, {149, 0.99f}, {150, 0}, {175, 0.25f},
    };
    for (const MovePosCase& c : cases)
        EXPECT_NEAR(mover->GetMovePos(c.tick), c.movePos, 1e-6f) << "tick " << c.tick;
}

struct TimeTillCase {
    const char* name;
    int pause1;
    int phase1;
    int phase2;
    int period;
    int tick;
    float phase;
    int ticks;
};

TEST(MoverPauseTest, TimeTillPhase)
{
    // Worked: a quarter of 200 is 50 ticks. From tick 150, at phase 0.75, reaching 0.25 takes 100
    // ticks. Tick 200, already at phase 0, answers a full cycle, where tick 0 answers 0. A pause
    // at 30, before 0.5, adds its 50 ticks to the 50, while a pause at 60 adds nothing.
    const TimeTillCase cases[] = {
        {"QuarterFromStart", 0, 0, 0, 200, 0, 0.25f, 50},
        {"AlreadyThere", 0, 0, 0, 200, 0, 0, 0},
        {"WholeCyclesBehindIsAFullCycle", 0, 0, 0, 200, 200, 0, 200},
        {"PastTheTargetWrapsAround", 0, 0, 0, 200, 150, 0.25f, 100},
        {"PauseBeforeTheTargetCounts", 50, 30, 100, 100, 0, 0.5f, 100},
        {"PauseAfterTheTargetDoesNot", 50, 60, 100, 100, 0, 0.5f, 50},
        {"NoPeriod", 0, 0, 0, 0, 0, 0.5f, 0},
    };
    for (const TimeTillCase& c : cases) {
        SmartPtr<Mover> mover = MakeMover(12, 100, c.period, 0, 0);
        mover->mPause1 = c.pause1;
        mover->mPhase1 = c.phase1;
        mover->mPhase2 = c.phase2;
        EXPECT_EQ(mover->GetTimeTillPhase(c.tick, c.phase), c.ticks) << c.name;
    }
    // The paused path does reach the asked phase after the answered time.
    SmartPtr<Mover> mover = MakeMover(12, 100, 100, 0, 0);
    mover->mPause1 = 50;
    mover->mPhase1 = 30;
    mover->mPhase2 = 100;
    EXPECT_FLOAT_EQ(mover->GetMovePos(100), 0.5f);
}

TEST(MoverRiderTest, RiderTakesTheBaseDisplacementSinceItsLastCalc)
{
    SmartPtr<Mover> base = MakeMover(12, 100, 100, 0, 0);
    // The rider circles its own centre (50, 50) with radius 10, using the horizontal cosine kind.
    SmartPtr<Mover> rider = MakeMover(2, 10, 100, 50, 50);
    rider->mBaseMover = base;
    // The base is calculated at tick 0 first, so its displacement is measured from there.
    base->CalcPos(0, 0);
    // Ticks the rider skips still reach it: the base has moved 30 by tick 30.
    const int ticks[] = {1, 10, 30, 31};
    for (int tick : ticks) {
        // Each tick the base is calculated before the rider, which takes up how far the base has
        // moved.
        base->CalcPos(tick, 0);
        rider->CalcPos(tick, 0);
        // The base's saw moves one unit a tick (radius 100 over period 100), so the rider's centre
        // shifts by the tick count.
        EXPECT_FLOAT_EQ(rider->mCenterX, 50 + float(tick)) << "tick " << tick;
        EXPECT_FLOAT_EQ(rider->mCenterY, 50) << "tick " << tick;
        EXPECT_NEAR(rider->mX, 50 + float(tick) + 10 * cosf(6.2831855f * float(tick) / 100), kTolerance);
    }
}

} // namespace
} // namespace PlayfieldTest

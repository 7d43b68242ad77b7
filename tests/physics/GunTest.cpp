/*
 * Checks the launcher on its own: the triangular barrel and the ball's rest point follow the aim
 * angle, SetAngle queues turns that Update plays out in fixed steps, the turn queue gives the
 * angular velocity, a steady aim is remembered and used by Fire, and the record writer and reader
 * keep the aim, the loaded ball and the last shot. Every launcher comes from MakeGun at the fixed
 * pivot, and its fields are compared, mostly for exact equality, with points BarrelPoint builds by
 * RotateXY about that pivot. GunTest's SetUp installs mRules as the board services before each
 * test body, so the state, shot age and sounds seen by Update, Fire and SetElectrified are set by
 * the test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

#include "PhysicsTestSupport.h"
#include "core/OrvCommon.h"
#include "game/playfield/Gun.h"
#include "game/playfield/Mover.h"
#include "game/res/Res.h"
#include "orv/DataReaderException.h"
#include "playfield/RecordTestSupport.h"

namespace PhysicsTest {
namespace {

using PlayfieldTest::ReadList;
using PlayfieldTest::ReadRecord;
using PlayfieldTest::WriteList;
using PlayfieldTest::WriteRecord;
using Quib::Ball;
using Quib::Gun;
using Quib::PhysObj;
using Quib::PhysObjList;
using Quib::SmartPtr;

// Float constants: kTwoPi is the float nearest 2π, and the expected turns and wrapped angles below
// are built from it.
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
// The pivot MakeGun puts every launcher on; BarrelPoint rotates about it, and mPoints are stored
// relative to it.
constexpr float kPivotX = 325;
constexpr float kPivotY = 30;

// The rules' side of the launcher: their state and the age of the shot.
class RulesStandIn : public StandInBoard {
public:
    // Update reads these two to decide whether the last-shot record survives;
    // LastShotRecordExpires sets them case by case.
    int32_t GetLogicState() override { return mState; }
    int32_t GetShotTickCount() override { return mShotTicks; }
    // Collects every sound asked for, so a test can check that only a loaded ball plays the
    // lightning sound.
    void PlaySample(int32_t sound) override { mSamples.push_back(sound); }

    int32_t mState = 0;
    int32_t mShotTicks = 0;
    std::vector<int32_t> mSamples;
};

// A launcher where the board puts it, built at the angle, loaded when asked.
SmartPtr<Gun> MakeGun(float angle = 0, bool loaded = false)
{
    SmartPtr<Gun> gun = new Gun();
    gun->SetPos(kPivotX, kPivotY);
    gun->SetAngle(angle, true);
    // Builds the barrel's edges and points, which BarrelGeometryFollowsTheAngle reads right after
    // construction.
    gun->CalcPoints();
    // Reload places the new ball at the rest point for the current angle and makes it static.
    if (loaded)
        gun->Reload(new Ball(false));
    return gun;
}

// Screen y grows downward, hence the minus sign: angle 3π/2 gives (≈0, 4), straight down at the
// default speed of 4.
QuibVector2 LaunchVelocity(float angle, float speed = 4)
{
    return {speed * std::cos(angle), -speed * std::sin(angle)};
}

// A point of the barrel at distance along the axis and off it (toward
// (sin a, cos a)), as the barrel's own rotation places it.
QuibVector2 BarrelPoint(float angle, float along, float off)
{
    // The point is laid out on an unrotated barrel pointing along +x and then turned by the angle
    // about the pivot; at angle 0, along 90 and off 0 give (415, 30).
    float x = kPivotX + along;
    float y = kPivotY + off;
    Quib::RotateXY(x, y, kPivotX, kPivotY, angle);
    return {x, y};
}

class GunTest : public PhysicsTest {
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        // Must follow PhysicsTest::SetUp so the rules set up by the base are replaced by mRules
        // before any launcher asks for them.
        Quib::SetBoardServices(&mRules);
    }

    RulesStandIn mRules;
};

TEST_F(GunTest, BarrelGeometryFollowsTheAngle)
{
    enum Load { kEmpty, kLoaded, kFireball };
    struct Case {
        float angle;
        Load load;
    };
    // Angles in every quadrant, on the axes and off them, each with one of the three loads, since
    // the rest point depends on the loaded ball's radius.
    const Case cases[] = {{0, kEmpty}, {kPi / 2, kLoaded}, {kPi, kFireball}, {3 * kPi / 2, kEmpty},
                          {3 * kPi / 2, kLoaded}, {0.7f, kFireball}, {5.1f, kLoaded}};
    for (const Case& c : cases) {
        const float angle = c.angle;
        SmartPtr<Gun> gun = MakeGun(angle, c.load != kEmpty);
        if (c.load == kFireball)
            gun->SetFireball(true);
        // The barrel is a triangle: tip 90 along the axis, base corners 60 along and 10 to either
        // side.
        const QuibVector2 tip = BarrelPoint(angle, 90, 0);
        const QuibVector2 baseLeft = BarrelPoint(angle, 60, -10);
        const QuibVector2 baseRight = BarrelPoint(angle, 60, 10);
        const QuibVector2 corners[] = {tip, baseLeft, baseRight};
        ASSERT_EQ(gun->mLines.size(), 3u);
        ASSERT_EQ(gun->mPoints.size(), 3u);
        for (int j = 0; j < 3; ++j) {
            const Quib::Line& edge = *gun->mLines[j];
            // Edges are one-sided, so only their outward side collides.
            EXPECT_TRUE(edge.mOneSided);
            EXPECT_EQ(edge.mX1, corners[j].x) << angle << " edge " << j;
            EXPECT_EQ(edge.mY1, corners[j].y) << angle << " edge " << j;
            EXPECT_EQ(edge.mX2, corners[(j + 1) % 3].x) << angle << " edge " << j;
            EXPECT_EQ(edge.mY2, corners[(j + 1) % 3].y) << angle << " edge " << j;
            // mPoints are the same corners relative to the pivot, not in world coordinates.
            EXPECT_EQ(gun->mPoints[j].x, corners[j].x - kPivotX);
            EXPECT_EQ(gun->mPoints[j].y, corners[j].y - kPivotY);
        }
        // Normals point out of the barrel: a point inside is behind every edge.
        const QuibVector2 inside = BarrelPoint(angle, 70, 0);
        for (const auto& edge : gun->mLines)
            EXPECT_LT(edge->mNormal.x * inside.x + edge->mNormal.y * inside.y + edge->mLineConst, 0) << angle;

        // The rest point: 26 beyond the base line plus the ball's radius,
        // one unit off the axis; a loaded ball sits there.
        const float radius = c.load == kFireball ? Ball::kFireballRadius : Ball::mDefRadius;
        // 60 to the base plus 26 gives 86 along; for the default ball this is the (92, 1) used
        // elsewhere for an empty launcher.
        const QuibVector2 rest = BarrelPoint(angle, 86 + radius, 1);
        EXPECT_EQ(gun->mBallX, rest.x) << angle;
        EXPECT_EQ(gun->mBallY, rest.y) << angle;
        if (c.load != kEmpty) {
            EXPECT_EQ(gun->mBall->mX, rest.x) << angle;
            EXPECT_EQ(gun->mBall->mY, rest.y) << angle;
            EXPECT_EQ(gun->mBall->mPrevX, rest.x) << angle;
            // mPrevX equal to mX means the loaded ball carries no movement from its previous
            // position.
            EXPECT_TRUE(gun->mBall->mIsStatic) << angle;
            EXPECT_EQ(gun->mFireballGuide, c.load == kFireball) << angle;
        }
        // Distance off the axis, measured along (sin a, cos a), the direction BarrelPoint's offset
        // takes after rotation.
        const float offAxis = (gun->mBallX - kPivotX) * std::sin(angle) + (gun->mBallY - kPivotY) * std::cos(angle);
        EXPECT_NEAR(offAxis, 1, 1e-4) << angle;

        // The bounding box is the extremes of the three corners.
        EXPECT_FLOAT_EQ(gun->mBoxMinX, std::fmin(tip.x, std::fmin(baseLeft.x, baseRight.x))) << angle;
        EXPECT_FLOAT_EQ(gun->mBoxMaxY, std::fmax(tip.y, std::fmax(baseLeft.y, baseRight.y))) << angle;
        EXPECT_TRUE(gun->PointInside(inside.x, inside.y)) << angle;
    }
}

TEST_F(GunTest, SetAngleAnswersWhetherTheAimChanged)
{
    SmartPtr<Gun> gun = MakeGun(1);
    // An aim equal to the current angle reports no change and queues nothing, immediate or not.
    EXPECT_FALSE(gun->SetAngle(1, false));
    EXPECT_FALSE(gun->SetAngle(1, true));
    EXPECT_TRUE(gun->mTurns.empty());

    // A gradual aim only sets the target and queues one turn; the barrel itself moves later in
    // Update.
    EXPECT_TRUE(gun->SetAngle(1.5f, false));
    EXPECT_EQ(gun->mTurns.size(), 1u);
    EXPECT_EQ(gun->mTargetAngle, 1.5f);
    EXPECT_EQ(gun->mAngle, 1);
    // The target again: accepted, nothing more queued.
    EXPECT_TRUE(gun->SetAngle(1.5f, false));
    EXPECT_EQ(gun->mTurns.size(), 1u);

    // Immediately: the barrel is there at once and the queue is dropped.
    EXPECT_TRUE(gun->SetAngle(2, true));
    // An immediate aim moves barrel and target together and drops the pending turns.
    EXPECT_EQ(gun->mAngle, 2);
    EXPECT_EQ(gun->mTargetAngle, 2);
    EXPECT_TRUE(gun->mTurns.empty());
    // The rest point moves with the barrel at once, at 92 along and 1 off.
    EXPECT_EQ(gun->mBallX, BarrelPoint(2, 92, 1).x);
}

TEST_F(GunTest, BarrelTurnsByFixedStepsAndSnapsToTheTarget)
{
    struct Case {
        const char* name;
        float from;
        float to;
        float step;       // signed turn per tick
        int32_t ticks;    // ticks that step before the snap
        float landing;    // where the barrel ends
    };
    // The barrel never turns through straight up (π/2): from 2 to 1.4 the short way would cross
    // it, so it turns +5.683, which is 28 steps of 0.2 and a snap of the remaining 0.083; from
    // 3π/2 to 0.1 it turns +1.671, 8 steps and a snap of 0.071.
    const Case cases[] = {
        {"down across the bottom", 3 * kPi / 2 - 1, 3 * kPi / 2 + 1, 0.2f, 10, 3 * kPi / 2 + 1},
        // 0.1 lies just right of straight up: the barrel goes the long way
        // round through 2 pi instead of crossing pi / 2.
        {"up through two pi", 3 * kPi / 2, 0.1f, 0.2f, 8, 0.1f},
        {"back from past two pi", 0.1f, 3 * kPi / 2, -0.2f, 8, 3 * kPi / 2},
        {"round the bottom rather than across the top", 2, 1.4f, 0.2f, 28, 1.4f},
    };
    for (const Case& c : cases) {
        SmartPtr<Gun> gun = MakeGun(c.from);
        ASSERT_TRUE(gun->SetAngle(c.to, false));
        float expected = c.from;
        for (int32_t tick = 0; tick < c.ticks; ++tick) {
            gun->Update();
            expected += c.step;
            // mAngle accumulates in float exactly as the test sums c.step, and may pass 2π or go
            // below 0 before the snap.
            ASSERT_EQ(gun->mAngle, expected) << c.name << " tick " << tick;
            ASSERT_NE(gun->mAngle, gun->mTargetAngle) << c.name << " tick " << tick;
            EXPECT_EQ(gun->mBallX, BarrelPoint(expected, 92, 1).x) << c.name;
            // Angles under π/2 are lifted by 2π, so this holds only if no step lands on or crosses
            // straight up.
            EXPECT_GT(gun->mAngle < kPi / 2 ? gun->mAngle + kTwoPi : gun->mAngle, kPi / 2) << c.name;
        }
        // The step that would reach or pass the target sets mAngle to the target exactly; a
        // further Update changes nothing.
        gun->Update();
        EXPECT_EQ(gun->mAngle, c.landing) << c.name;
        EXPECT_EQ(gun->mTargetAngle, c.landing) << c.name;
        EXPECT_EQ(gun->mBallX, BarrelPoint(c.landing, 92, 1).x) << c.name;
        gun->Update();
        EXPECT_EQ(gun->mAngle, c.landing) << c.name;
    }
}

TEST_F(GunTest, TurnQueueKeepsAlternatingTurnsAndGivesTheAngularVelocity)
{
    struct Aim {
        int32_t tick; // launcher clock when the aim arrives
        float angle;
    };
    struct Case {
        const char* name;
        std::vector<Aim> aims;
        size_t queued;
        int32_t at;        // clock at which the velocity is read
        float velocity;
    };
    const float a = 3 * kPi / 2;
    // Turns of the same sign merge into one entry at the latest clock; alternating signs each get
    // an entry. The velocity is the sum of turns no older than 20 ticks over the age of the oldest
    // kept, at least 1: the jitter sums to 0.1 over 4 ticks, and at clock 21 only the turn from
    // clock 1 remains, giving -0.1/20.
    const Case cases[] = {
        // The barrel stays at a, so each turn is measured from there.
        {"a sweep keeps its last step", {{0, a + 0.1f}, {1, a + 0.2f}, {2, a + 0.3f}}, 1, 2, 0.3f},
        {"a jitter keeps every step", {{0, a + 0.1f}, {1, a - 0.1f}, {2, a + 0.1f}}, 3, 4, 0.1f / 4},
        {"a single turn over its age", {{0, a - 0.5f}}, 1, 5, -0.5f / 5},
        {"at least one tick", {{3, a + 0.4f}}, 1, 3, 0.4f},
        {"older than 20 ticks is forgotten", {{0, a + 0.1f}, {1, a - 0.1f}}, 2, 21, -0.1f / 20},
        {"all forgotten", {{0, a + 0.1f}}, 1, 21, 0},
    };
    for (const Case& c : cases) {
        SmartPtr<Gun> gun = MakeGun(a);
        for (const Aim& aim : c.aims) {
            // Setting the clock directly places each aim at a tick without an Update, so the
            // barrel stays at a.
            gun->mUpdateCnt = aim.tick;
            gun->SetAngle(aim.angle, false);
        }
        EXPECT_EQ(gun->mTurns.size(), c.queued) << c.name;
        gun->mUpdateCnt = c.at;
        EXPECT_NEAR(gun->CalcAngularVelocity(), c.velocity, 1e-6) << c.name;
    }
}

TEST_F(GunTest, TurnsAreMeasuredTheShortWayRound)
{
    struct Case {
        float from;
        float to;
        float turn;
    };
    // The queued turn is the signed difference reduced to (-π, π), whatever way Update later turns
    // the barrel: 0.2 to 6.1 records -0.383, and three whole turns plus 0.5 record 0.5.
    const Case cases[] = {
        {0.2f, 6.1f, 6.1f - 0.2f - kTwoPi},
        {6.1f, 0.2f, 0.2f - (6.1f - kTwoPi)},
        {1, 1 + kPi - 0.01f, kPi - 0.01f},
        {1, 1 + 3 * kTwoPi + 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SmartPtr<Gun> gun = MakeGun(c.from);
        gun->SetAngle(c.to, false);
        ASSERT_EQ(gun->mTurns.size(), 1u);
        EXPECT_NEAR(gun->mTurns.back().mTurn, c.turn, 1e-5) << c.from << " -> " << c.to;
    }
}

TEST_F(GunTest, HugeAndInfiniteAimsDoNotHang)
{
    // Aims of ±1e30 and ±infinity must still return from SetAngle, gradual or immediate, and a
    // later normal aim must still register.
    const float huge = 1e30f;
    const float infinity = std::numeric_limits<float>::infinity();
    const float cases[] = {huge, -huge, infinity, -infinity};
    for (float angle : cases) {
        SmartPtr<Gun> gun = MakeGun(1);
        EXPECT_TRUE(gun->SetAngle(angle, false)) << angle;
        SmartPtr<Gun> far = MakeGun(1);
        far->SetAngle(angle, true);
        EXPECT_TRUE(far->SetAngle(2, false)) << angle;
    }
    // Within a few turns the steps of a whole turn stay: for this angle a
    // one-step reduction lands a rounding away.
    const float angle = 14.316371f;
    // Two subtractions of 2π give a float that differs from fmod's result, and the queued turn
    // must match the subtraction, so angles only a few turns out are reduced by whole turns one at
    // a time.
    float t = angle - kTwoPi - kTwoPi;
    ASSERT_NE(t, std::fmod(angle, kTwoPi));
    SmartPtr<Gun> gun = MakeGun(0.3f);
    gun->SetAngle(angle, false);
    EXPECT_EQ(gun->mTurns.back().mTurn, t - 0.3f);
}

TEST_F(GunTest, TurningBarrelGetsTheAngularVelocity)
{
    SmartPtr<Gun> gun = MakeGun(3 * kPi / 2);
    gun->SetAngle(3 * kPi / 2 + 0.6f, false);
    gun->Update();
    // One turn of 0.6 queued at clock 0, read at clock 1.
    EXPECT_FLOAT_EQ(gun->mAngularVel, 0.6f);
    // By clock 26 the turn queued at clock 0 is over 20 ticks old, so the velocity falls to 0.
    for (int i = 0; i < 25; ++i)
        gun->Update();
    EXPECT_EQ(gun->mAngularVel, 0);
}

TEST_F(GunTest, SteadyAimIsRecordedAfterThirtyUnchangedTicks)
{
    struct Case {
        const char* name;
        bool slowMo;   // the board's slow-motion ticks skip the check
        int32_t ticks;
        bool recorded;
    };
    const Case cases[] = {
        // The first check only takes the angle as the candidate.
        {"held 29 checks", false, 30, false},
        {"held 30 checks", false, 31, true},
        {"slow motion", true, 60, false},
    };
    for (const Case& c : cases) {
        SmartPtr<Gun> gun = MakeGun(2);
        // -1 clears any steady angle recorded while MakeGun set the angle.
        gun->mSteadyAngle = -1;
        // A static flag shared by every object; it is reset below so it cannot leak into later
        // cases.
        PhysObj::mSlowMoPending = c.slowMo;
        for (int32_t i = 0; i < c.ticks; ++i)
            gun->Update();
        PhysObj::mSlowMoPending = false;
        EXPECT_EQ(gun->mSteadyAngle == 2, c.recorded) << c.name;
        if (c.recorded) {
            // The steady tick is the clock of the Update that recorded it.
            EXPECT_EQ(gun->mSteadyTick, gun->mUpdateCnt) << c.name;
        }
    }

    // The launcher's own slow-motion step checks as well.
    SmartPtr<Gun> gun = MakeGun(2);
    // UpdateSlowMo runs the same steadiness check, so 31 slow-motion steps record the aim.
    for (int32_t i = 0; i < 31; ++i)
        gun->UpdateSlowMo(0.5f);
    EXPECT_EQ(gun->mSteadyAngle, 2);
}

TEST_F(GunTest, LastShotRecordExpires)
{
    struct Case {
        const char* name;
        int32_t state;
        int32_t shotTicks;
        bool kept;
    };
    const Case cases[] = {
        {"shot at 150 ticks", 2, 150, true},
        {"shot at 151 ticks", 2, 151, false},
        {"aiming", 1, 0, false},
        {"after the shot", 3, 10, false},
    };
    for (const Case& c : cases) {
        SmartPtr<Gun> gun = MakeGun(2, true);
        // Fire records the launch speed, 4 here, as mLastShotSpeed.
        ASSERT_TRUE(gun->Fire(false));
        EXPECT_EQ(gun->mLastShotSpeed, 4);
        mRules.mState = c.state;
        mRules.mShotTicks = c.shotTicks;
        gun->Update();
        // The record is kept only in state 2 with at most 150 shot ticks; any other state clears
        // it on the next Update.
        EXPECT_EQ(gun->mLastShotSpeed != 0, c.kept) << c.name;
    }
}

TEST_F(GunTest, ClockWrapsLikeA32BitCounter)
{
    SmartPtr<Gun> gun = MakeGun(3 * kPi / 2);
    // The next Update increments past INT32_MAX; the clock is meant to wrap rather than stop.
    gun->mUpdateCnt = std::numeric_limits<int32_t>::max();
    gun->SetAngle(3 * kPi / 2 + 0.4f, false);
    gun->Update();
    EXPECT_EQ(gun->mUpdateCnt, std::numeric_limits<int32_t>::min());
    // The turn's age is computed with the wrapped clock, INT32_MIN minus INT32_MAX, which wraps to
    // 1, so the velocity is 0.4 over one tick.
    EXPECT_FLOAT_EQ(gun->CalcAngularVelocity(), 0.4f);
    gun->SetAngle(1, true);
    // An immediate aim pushes the steady tick 1000 ticks back: INT32_MIN - 1000 wraps to INT32_MAX
    // - 999.
    EXPECT_EQ(gun->mSteadyTick, std::numeric_limits<int32_t>::max() - 999);
}

TEST_F(GunTest, ClearPutsTheLaunchSpeedBack)
{
    SmartPtr<Gun> gun = MakeGun(3 * kPi / 2);
    gun->mFireSpeed = 6;
    gun->mUpdateCnt = 40;
    gun->mBouncyGuide = gun->mFireballGuide = gun->mZenGuide = true;
    gun->mGuideChange = 0.5f;
    gun->mMeasureGuideChange = false;
    gun->mGuidePath.resize(10);
    gun->SetAngle(2, false);
    gun->Clear();
    // Clear restores the base speed, the clock, the guide flags, the guide change of 1000 with
    // measuring on, and empties the path and the turn queue.
    EXPECT_EQ(gun->mFireSpeed, Gun::mBaseFireSpeed);
    EXPECT_EQ(gun->mUpdateCnt, 0);
    EXPECT_FALSE(gun->mBouncyGuide || gun->mFireballGuide || gun->mZenGuide);
    EXPECT_EQ(gun->mGuideChange, 1000);
    EXPECT_TRUE(gun->mMeasureGuideChange);
    EXPECT_TRUE(gun->mGuidePath.empty());
    EXPECT_TRUE(gun->mTurns.empty());
}

TEST_F(GunTest, LoadedBallIsCarriedByTheTurningBarrel)
{
    struct Case {
        const char* name;
        float turn;           // asked of a barrel pointing straight down
        QuibVector2 edgeVel;  // the barrel's own motion
        QuibVector2 ballVel;  // the loaded ball's after one tick
    };
    // The loaded ball gets the barrel's own velocity plus the turn rate times a lever of 10,
    // across a barrel pointing down, so a turn of 0.6 gives x velocity 6.
    const Case cases[] = {
        {"still", 0, {0, 0}, {0, 0}},
        // 0.6 a tick at a lever of 10, across the barrel.
        {"turning", 0.6f, {0, 0}, {6, 0}},
        {"turning back", -0.4f, {0, 0}, {-4, 0}},
        {"carried along", 0, {1, -2}, {1, -2}},
    };
    for (const Case& c : cases) {
        SmartPtr<Gun> gun = MakeGun(3 * kPi / 2, true);
        gun->SetVelocity(c.edgeVel.x, c.edgeVel.y);
        if (c.turn != 0)
            gun->SetAngle(3 * kPi / 2 + c.turn, false);
        gun->Update();
        EXPECT_NEAR(gun->mBall->mVelX, c.ballVel.x, 1e-5) << c.name;
        EXPECT_NEAR(gun->mBall->mVelY, c.ballVel.y, 1e-5) << c.name;
        // Whatever its velocity, the loaded ball is kept at the rest point each tick.
        EXPECT_EQ(gun->mBall->mX, gun->mBallX) << c.name;
        EXPECT_EQ(gun->mBall->mY, gun->mBallY) << c.name;
    }
}

TEST_F(GunTest, FireReleasesTheBallAlongTheBarrel)
{
    SmartPtr<Gun> empty = MakeGun(2);
    // An empty launcher neither fires nor records a shot, and its angle stays as it was.
    EXPECT_FALSE(empty->CanFire());
    EXPECT_FALSE(empty->Fire(true));
    EXPECT_EQ(empty->mAngle, 2);
    EXPECT_EQ(empty->mLastShotSpeed, 0);

    SmartPtr<Gun> gun = MakeGun(2, true);
    gun->mFireSpeed = 5;
    Ball* loaded = gun->mBall.Get();
    EXPECT_TRUE(gun->CanFire());
    SmartPtr<Ball> ball = gun->Fire(true);
    // Fire hands back the very ball that was loaded and leaves the launcher empty, so a second
    // Fire returns nothing.
    EXPECT_EQ(ball.Get(), loaded);
    EXPECT_FALSE(gun->CanFire());
    EXPECT_FALSE(ball->mIsStatic);
    EXPECT_EQ(ball->mVelX, LaunchVelocity(2, 5).x);
    EXPECT_EQ(ball->mVelY, LaunchVelocity(2, 5).y);
    EXPECT_EQ(ball->mX, gun->mBallX);
    EXPECT_EQ(gun->mLastShotAngle, 2);
    EXPECT_EQ(gun->mLastShotX, ball->mX);
    EXPECT_EQ(gun->mLastShotY, ball->mY);
    EXPECT_EQ(gun->mLastShotSpeed, 5);
    EXPECT_FALSE(gun->Fire(true));
}

TEST_F(GunTest, SteadyAimOutlastsALateJitter)
{
    const float held = 3 * kPi / 2;
    const float moved = held + 0.1f;
    struct Case {
        const char* name;
        int32_t holdChecks;  // unchanged checks before the aim moves
        int32_t ticksAfter;  // since the last steady tick when firing
        bool immediate;      // the move was an immediate aim
        bool steady;
    };
    // Fire flies at the steady angle while the last steady tick is under 10 ticks old: 28 hold
    // checks plus the turning tick make 29 unchanged checks, one short of recording, and an
    // immediate aim moves the steady tick 1000 back.
    const Case cases[] = {
        {"fired 9 ticks after", 30, 9, false, true},
        {"fired 10 ticks after", 30, 10, false, false},
        // The check of the tick that turns the barrel still sees the old angle.
        {"held too briefly", 28, 3, false, false},
        {"moved immediately", 30, 3, true, false},
    };
    for (const Case& c : cases) {
        SmartPtr<Gun> gun = MakeGun(held, true);
        // Far in the past, so no steady aim recorded during construction counts.
        gun->mSteadyTick = -1000;
        // The first check takes the angle as the candidate.
        for (int32_t i = 0; i <= c.holdChecks; ++i)
            gun->Update();
        // 0.1 is under one 0.2 step, so the single Update below lands the barrel on moved.
        gun->SetAngle(moved, c.immediate);
        gun->Update();
        while (gun->mUpdateCnt - gun->mSteadyTick < c.ticksAfter)
            gun->Update();
        ASSERT_EQ(gun->mAngle, moved) << c.name;

        SmartPtr<Ball> ball = gun->Fire(true);
        // A steady shot takes both its velocity and its starting point from the held angle, while
        // the barrel and the rest point stay at moved.
        const float flown = c.steady ? held : moved;
        EXPECT_EQ(ball->mVelX, LaunchVelocity(flown).x) << c.name;
        EXPECT_EQ(ball->mVelY, LaunchVelocity(flown).y) << c.name;
        EXPECT_EQ(ball->mX, BarrelPoint(flown, 92, 1).x) << c.name;
        EXPECT_EQ(gun->mLastShotAngle, flown) << c.name;
        EXPECT_EQ(gun->mAngle, moved) << c.name;
        EXPECT_EQ(gun->mBallX, BarrelPoint(moved, 92, 1).x) << c.name;
    }
}

TEST_F(GunTest, PowersOfTheLoadedBall)
{
    SmartPtr<Gun> empty = MakeGun(2);
    // With no ball loaded both powers do nothing: no sound and no fireball guide.
    empty->SetElectrified(true);
    empty->SetFireball(true);
    EXPECT_TRUE(mRules.mSamples.empty());
    EXPECT_FALSE(empty->mFireballGuide);

    SmartPtr<Gun> gun = MakeGun(2, true);
    gun->SetElectrified(true);
    EXPECT_EQ(mRules.mSamples, std::vector<int32_t>{Quib::SOUND_LIGHTNING_START});
    EXPECT_TRUE(gun->mBall->mElectrified);
    // Electrifying sets a delay of 40 on the ball besides the flag.
    EXPECT_EQ(gun->mBall->mElectrifyDelay, 40);
    gun->SetFireball(true);
    EXPECT_TRUE(gun->mBall->mFireball);
    EXPECT_TRUE(gun->mFireballGuide);
    // A new ball is no fireball until the rules say so.
    gun->Reload(new Ball(false));
    EXPECT_FALSE(gun->mFireballGuide);
    EXPECT_EQ(gun->mBallX, BarrelPoint(2, 92, 1).x);
}

class GunRecordTest : public GunTest {};

TEST_F(GunRecordTest, RecordKeepsTheAimAndTheLastShot)
{
    SmartPtr<Gun> gun = MakeGun(3 * kPi / 2, true);
    gun->SetFireball(true);
    gun->SetAngle(3 * kPi / 2 + 0.3f, false);
    // One 0.2 step of the 0.3 turn, so the barrel is caught mid-turn when written.
    gun->Update();
    gun->mUpdateCnt = 77;
    gun->mBouncyGuide = true;
    gun->mGuideMissesHole = true;
    gun->mZenGuide = true;
    gun->mLastShotAngle = 1.25f;
    gun->mLastShotX = 300;
    gun->mLastShotY = 92;
    gun->mLastShotSpeed = 4;
    const std::vector<uint8_t> bytes = WriteRecord(*gun);

    SmartPtr<Gun> copy = new Gun();
    ReadRecord(*copy, bytes);
    EXPECT_EQ(copy->mUpdateCnt, 77);
    EXPECT_TRUE(copy->mBouncyGuide && copy->mGuideMissesHole && copy->mZenGuide && copy->mFireballGuide);
    // The loaded ball comes back loaded, a fireball at the rest point.
    ASSERT_TRUE(copy->mBall);
    EXPECT_TRUE(copy->mBall->mIsStatic);
    EXPECT_TRUE(copy->mBall->mFireball);
    EXPECT_EQ(copy->mBall->mShape, Quib::SHAPE_BALL);
    EXPECT_EQ(copy->mBall->mX, gun->mBallX);
    EXPECT_EQ(copy->mBall->mY, gun->mBallY);
    EXPECT_EQ(copy->mLastShotAngle, 1.25f);
    EXPECT_EQ(copy->mLastShotX, 300);
    EXPECT_EQ(copy->mLastShotY, 92);
    EXPECT_EQ(copy->mLastShotSpeed, 4);
    // Turning is not kept: the barrel rests where it was.
    EXPECT_EQ(copy->mAngle, gun->mAngle);
    // The target is read back as the written angle, so the copy stops where the barrel was instead
    // of finishing the turn.
    EXPECT_EQ(copy->mTargetAngle, gun->mAngle);
    EXPECT_EQ(copy->mCenterX, kPivotX);
    EXPECT_EQ(copy->mBallX, gun->mBallX);
    EXPECT_EQ(copy->mBallY, gun->mBallY);
    for (int j = 0; j < 3; ++j)
        EXPECT_EQ(copy->mLines[j]->mX1, gun->mLines[j]->mX1);
    // Writing the copy yields the same bytes, so a second round trip changes nothing.
    EXPECT_EQ(WriteRecord(*copy), bytes);
}

TEST_F(GunRecordTest, AbsentFieldsReadAsDefaults)
{
    SmartPtr<Gun> blank = MakeGun(2);
    const std::vector<uint8_t> bytes = WriteRecord(*blank);

    SmartPtr<Gun> gun = MakeGun(1);
    gun->mUpdateCnt = 500;
    gun->mLastShotSpeed = 4;
    // Reading overwrites every field: the clock and last shot set beforehand fall back to the
    // blank launcher's values.
    ReadRecord(*gun, bytes);
    EXPECT_EQ(gun->mUpdateCnt, 0);
    EXPECT_EQ(gun->mLastShotSpeed, 0);
    EXPECT_EQ(gun->mAngle, 2);
}

TEST_F(GunRecordTest, ClassSevenIsTheLauncher)
{
    SmartPtr<Gun> gun = MakeGun(2.5f);
    gun->mUpdateCnt = 12;
    PhysObjList objects{gun.Get()};
    const PhysObjList read = ReadList(WriteList(objects));
    ASSERT_EQ(read.size(), 1u);
    // The list reader picks the type from the written class tag, so the object comes back as a
    // Gun.
    const auto* copy = dynamic_cast<const Gun*>(read.front().Get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(read.front()->GetClass(), Quib::CLASS_GUN);
    EXPECT_EQ(read.front()->mShape, Quib::SHAPE_POLY);
    EXPECT_EQ(copy->mAngle, 2.5f);
    EXPECT_EQ(copy->mUpdateCnt, 12);
}

TEST_F(GunRecordTest, DamagedRecordsAreRefusedOrTamed)
{
    // A launcher on a path.
    SmartPtr<Gun> moving = MakeGun(2);
    moving->mMover = new Quib::Mover();
    // A launcher with a mover is rejected by the reader with DataReaderException.
    EXPECT_THROW(ReadRecord(*SmartPtr<Gun>(new Gun()), WriteRecord(*moving)), Quib::DataReaderException);

    struct Case {
        float angle;
        bool refused;
        float readAs;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN and infinite angles are refused; ±1e30 is read back reduced with fmod; -π/2 and 4·2π -
    // 0.5, still within a few turns, come back unchanged.
    const Case cases[] = {
        {nan, true, 0},
        {std::numeric_limits<float>::infinity(), true, 0},
        {1e30f, false, std::fmod(1e30f, kTwoPi)},
        {-1e30f, false, std::fmod(-1e30f, kTwoPi)},
        {4 * kTwoPi - 0.5f, false, 4 * kTwoPi - 0.5f},
        {-kPi / 2, false, -kPi / 2},
    };
    for (const Case& c : cases) {
        SmartPtr<Gun> gun = MakeGun(1);
        gun->mAngle = c.angle;
        const std::vector<uint8_t> bytes = WriteRecord(*gun);
        SmartPtr<Gun> copy = new Gun();
        if (c.refused) {
            EXPECT_THROW(ReadRecord(*copy, bytes), Quib::DataReaderException) << c.angle;
            continue;
        }
        ReadRecord(*copy, bytes);
        EXPECT_EQ(copy->mAngle, c.readAs) << c.angle;
        EXPECT_TRUE(copy->SetAngle(2, false)) << c.angle;
        // 200 Updates are ample at 0.2 a tick; the loop stops as soon as the turn completes.
        for (int i = 0; i < 200 && copy->mAngle != copy->mTargetAngle; ++i)
            copy->Update();
        EXPECT_EQ(copy->mAngle, 2) << c.angle;
    }
}

// Writes the seed corpus of the objects fuzz target for the launcher:
// BRAMBLEWICK_OBJECTS_SEEDS=folder physics_tests
// --gtest_also_run_disabled_tests --gtest_filter=*WriteGunFuzzSeeds
TEST_F(GunRecordTest, DISABLED_WriteGunFuzzSeeds)
{
    // The output folder comes only from this environment variable; without it the test fails at
    // once.
    const char* folder = std::getenv("BRAMBLEWICK_OBJECTS_SEEDS");
    ASSERT_NE(folder, nullptr);
    SmartPtr<Gun> loaded = MakeGun(3 * kPi / 2 + 0.4f, true);
    loaded->SetFireball(true);
    loaded->mUpdateCnt = 300;
    loaded->mBouncyGuide = true;
    // Firing then reloading leaves a launcher with both a last-shot record and a loaded
    // fireball-free ball.
    ASSERT_TRUE(loaded->Fire(false));
    loaded->Reload(new Ball(false));
    SmartPtr<Gun> empty = MakeGun(1);
    PhysObjList objects{loaded.Get(), empty.Get()};
    // The seed is the save version as 32 bits, one zero byte, and then the written object list.
    std::vector<uint8_t> seed = PlayfieldTest::Bytes().U32(PlayfieldTest::kSaveVersion).U8(0).mData;
    const std::vector<uint8_t> list = WriteList(objects);
    seed.insert(seed.end(), list.begin(), list.end());
    std::ofstream out(std::filesystem::path(folder) / "launcher-v82", std::ios::binary);
    out.write(reinterpret_cast<const char*>(seed.data()), std::streamsize(seed.size()));
}

} // namespace
} // namespace PhysicsTest

// The launcher's aim at the pointer, the wheel's fine aim, and a click's way
// to the fired ball.
#include <algorithm>
#include <cmath>
#include <vector>

#include "RulesTestSupport.h"
#include "game/effects/EffectMgr.h"
#include "game/playfield/Ball.h"

namespace RulesTest {

namespace {

// Multiplies degrees into radians; dividing a radian angle by it gives degrees back.
constexpr float kDegree = 3.14159265f / 180;

class Aiming : public RulesFixture {
protected:
    // A level whose one peg sits out of the way, played up to the first aim
    // with the pointer at the screen point.
    void AimAt(int x, int y)
    {
        // The pointer is placed and one step is run before the level is set up, so aiming begins
        // with the pointer already at the point.
        mGame.MoveMouse(x, y);
        mGame.Step();
        Driver::LevelBuilder level;
        level.Peg(630, 540);
        SetUpLevel(level);
        ASSERT_TRUE(StepToAiming());
        // Let the launcher finish turning.
        mGame.Step(30);
    }

    // Null while the board has no ball; otherwise the first entry is taken as the fired ball.
    Quib::Ball* FiredBall()
    {
        return mBoard->mBalls.empty() ? nullptr : static_cast<Quib::Ball*>(mBoard->mBalls.front().Get());
    }

    // Clicks at the screen point and steps until the ball flies; the ticks it took.
    int FireAt(int x, int y)
    {
        // Board ticks are compared before and after, so the result counts ticks from the click
        // until a ball appears, giving up after 50 steps.
        const int before = mBoard->mTickCount;
        mGame.ClickLeft(x, y);
        mGame.StepUntil([this] { return FiredBall() != nullptr; }, 50);
        return mBoard->mTickCount - before;
    }
};

// Projects the point onto the segment and clamps the fraction t to [0, 1]; a zero-length segment
// uses its start. Example: point (1,1) and segment (0,0)-(2,0) give t = 2/4 = 0.5, closest point
// (1,0), distance 1.
float DistanceToSegment(float px, float py, float ax, float ay, float bx, float by)
{
    const float dx = bx - ax;
    const float dy = by - ay;
    const float length = dx * dx + dy * dy;
    const float t = length > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / length, 0.0f, 1.0f) : 0;
    const float cx = ax + t * dx - px;
    const float cy = ay + t * dy - py;
    return std::sqrt(cx * cx + cy * cy);
}

// Each pointer position must fire 9 ticks after the click. The ball's path must come within 3
// units of the pointer. Exactly one ball and one shot must be used.
TEST_F(Aiming, TheBallPassesThroughThePointer)
{
    struct Case {
        int mX;
        int mY;
    };
    for (const Case& c : {Case{225, 450}, Case{600, 300}, Case{420, 560}, Case{130, 200}}) {
        SCOPED_TRACE(std::to_string(c.mX) + "," + std::to_string(c.mY));
        NewBoard();
        AimAt(c.mX, c.mY);
        ASSERT_EQ(FireAt(c.mX, c.mY), 9);
        // Ball positions are in field coordinates, so the screen point is shifted by the field's
        // top-left corner.
        const float targetX = float(c.mX - kFieldLeft);
        const float targetY = float(c.mY - kFieldTop);
        float closest = 1e9f;
        // Runs at most 600 ticks and stops as soon as the ball leaves the board.
        for (int tick = 0; tick < 600 && FiredBall(); ++tick) {
            const Quib::Ball& ball = *FiredBall();
            const float x = ball.mX;
            const float y = ball.mY;
            // The path between two ticks is measured as a segment, so a fast ball that jumps past
            // the pointer between samples still counts.
            mGame.Step();
            if (const Quib::Ball* moved = FiredBall())
                closest = std::min(closest, DistanceToSegment(targetX, targetY, x, y, moved->mX, moved->mY));
        }
        EXPECT_LT(closest, 3.0f);
        EXPECT_EQ(mBoard->mLogicMgr->mBallsLeft[0], 9);
        EXPECT_EQ(mBoard->mLogicMgr->mGameStats[0].mShots, 1);
    }
}

// The pointer sits just past the muzzle's reach, one unit below the gun. The expected angle is the
// plain atan2 angle plus an allowance that grows with the angle from straight down and with reach
// squared, capped at 1.
TEST_F(Aiming, ThePointerOnTheMuzzleGivesThePlainAngle)
{
    Quib::Gun& gun = *mBoard->mGun;
    const float gx = gun.GetXPos();
    const float gy = gun.GetYPos();
    const float reach = gun.mBaseDist + gun.mBallGap + Quib::Ball::mDefRadius;
    const float px = gx + reach;
    const float py = gy + 1;
    const float fromDown = std::atan2(px - gx, py - gy);
    const float allowance = std::min(1.0f, std::fabs(fromDown) * (reach * reach + 1) * 0.0000013f);
    EXPECT_FLOAT_EQ(mLogic->calcGunAngle(px, py), std::atan2(gy - py, px - gx) + allowance);
}

// Angles inside the band between 7 and 173 degrees snap to an edge: up to 90 gives 7, above 90
// gives 173. Angles outside the band are wrapped into 0 to 360, so -10 becomes 350 and 560 becomes
// 200.
TEST_F(Aiming, TheLauncherStaysOutOfTheBandAroundStraightUp)
{
    struct Case {
        float mDegrees;
        float mExpected;
    };
    const Case cases[] = {
        {90, 7}, {90.01f, 173}, {45, 7}, {172, 173}, {7, 7}, {173, 173}, {200, 200}, {-10, 350}, {560, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mDegrees);
        mLogic->SetGunAngle(c.mDegrees * kDegree);
        EXPECT_NEAR(mLogic->mGunAngle / kDegree, c.mExpected, 1e-3);
    }
}

// Without the bouncy guide, a turn is notches times mWheelStep (5 x 0.1 = 0.5 degrees). With the
// guide, the turn depends on mGuideChange as the table lists. Every turn sets the hold counter to
// 30.
TEST_F(Aiming, TheWheelTurnsByItsStepPerNotch)
{
    struct Case {
        bool mBouncyGuide;
        float mGuideChange;
        int mDelta;
        float mTurnDegrees;
    };
    const Case cases[] = {
        {false, 1000, 5, 0.5f}, {false, 1000, -5, -0.5f}, {true, 0.5f, 5, 0.5f},
        {false, 1000, 1, 0.1f}, {true, 0.5f, 1, 0.01f}, {true, 0.01f, -1, -0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mDelta) + (c.mBouncyGuide ? " guide" : ""));
        mLogic->SetState(Quib::LOGIC_PRE_SHOT);
        mLogic->mWheelStep = 0.1f;
        mBoard->mGun->mBouncyGuide = c.mBouncyGuide;
        mBoard->mGun->mGuideChange = c.mGuideChange;
        mLogic->SetGunAngle(250 * kDegree);
        mLogic->MouseWheel(c.mDelta);
        EXPECT_NEAR(mLogic->mGunAngle / kDegree - 250, c.mTurnDegrees, 1e-3);
        EXPECT_EQ(mLogic->mWheelHoldTicks, 30);
    }
    // Only while aiming.
    mLogic->SetGunAngle(250 * kDegree);
    // Outside aiming, the wheel leaves the angle alone.
    mLogic->SetState(Quib::LOGIC_SHOT);
    mLogic->MouseWheel(5);
    EXPECT_NEAR(mLogic->mGunAngle / kDegree, 250, 1e-3);
}

// While the gun's load lock is held, a click is dropped rather than queued. After 100 steps the
// lock is gone, yet no ball has been fired.
TEST_F(Aiming, AClickWhileTheBallLoadsIsDropped)
{
    mGame.MoveMouse(300, 400);
    mGame.Step();
    Driver::LevelBuilder level;
    level.Peg(630, 540);
    SetUpLevel(level);
    ASSERT_TRUE(mGame.StepUntil([this] { return mLogic->mState == Quib::LOGIC_PRE_SHOT; }, 2000));
    ASSERT_NE(mLogic->mGunLoadLock, 0);
    mGame.ClickLeft(300, 400);
    mGame.Step(100);
    EXPECT_EQ(mLogic->mGunLoadLock, 0);
    EXPECT_TRUE(mBoard->mBalls.empty());
    EXPECT_EQ(mLogic->mState, Quib::LOGIC_PRE_SHOT);
}

// Once a click arms the shot, moving the pointer must not change the aim; the fired angle equals
// the angle at arming.
TEST_F(Aiming, TheAimIsFrozenFromArmingToFiring)
{
    AimAt(200, 400);
    const float aim = mLogic->mGunAngle;
    mGame.ClickLeft(200, 400);
    mGame.Step();
    ASSERT_TRUE(mLogic->mFireArmed);
    mGame.MoveMouse(600, 200);
    mGame.StepUntil([this] { return FiredBall() != nullptr; }, 20);
    ASSERT_TRUE(FiredBall());
    EXPECT_EQ(mLogic->mGunAngle, aim);
    EXPECT_EQ(mBoard->mGun->mLastShotAngle, aim);
}

TEST_F(Aiming, TheButtonsOfAShotAreRecordedWithTheirTicks)
{
    AimAt(325, 400);
    FireAt(325, 400);
    ASSERT_EQ(mLogic->mState, Quib::LOGIC_SHOT);
    mGame.Step(3);
    // Read before the press, so the press must be stamped with this very tick.
    const int pressTick = mLogic->mStateTick;
    mGame.PressLeft(325, 400);
    mGame.Step(2);
    mGame.ReleaseLeft(325, 400);
    // Only two entries follow the right press, so a right button is recorded when released, not
    // when pressed.
    mGame.PressRight(325, 400);
    ASSERT_EQ(mLogic->mClicks.size(), 2u);
    const Quib::LogicMgr::ClickInfo& press = mLogic->mClicks.front();
    const Quib::LogicMgr::ClickInfo& release = mLogic->mClicks.back();
    EXPECT_EQ(press.mTick, pressTick);
    EXPECT_FALSE(press.mUp);
    EXPECT_EQ(release.mTick, pressTick + 2);
    EXPECT_TRUE(release.mUp);
    EXPECT_FALSE(release.mSide);
    mGame.ReleaseRight(325, 400);
    ASSERT_EQ(mLogic->mClicks.size(), 3u);
    EXPECT_TRUE(mLogic->mClicks.back().mSide);
}

// Ends a level with the reward shown at state tick 99. A left press must send both ribbons to
// layer 2 with 20 ticks of life left. The press must advance the state tick to 100.
TEST_F(Aiming, AClickOnTheEndRewardSendsTheRibbonsAway)
{
    Quib::EffectMgr& effects = *mBoard->mEffectMgr;
    effects.AddRibbon(325, 320, 1, 0);
    effects.AddRibbon(465, 280, 0, 0);
    mGame.MoveMouse(400, 300);
    mGame.Step(5);
    mLogic->SetState(Quib::LOGIC_LEVEL_DONE);
    mLogic->mEndRewardShown = true;
    mLogic->mStateTick = 99;
    mGame.PressLeft(400, 300);

    std::vector<Quib::Effect*> ribbons;
    effects.GetEffectsByType(ribbons, Quib::EFFECT_RIBBON);
    ASSERT_EQ(ribbons.size(), 2u);
    for (const Quib::Effect* ribbon : ribbons) {
        EXPECT_EQ(ribbon->mLayer, 2);
        EXPECT_EQ(ribbon->mLife, ribbon->mUpdateCnt + 20);
        // The aced ribbon parks in the corner.
        EXPECT_EQ(ribbon->mMode, ribbon->mKind == 1 ? 255 : 0);
    }
    EXPECT_EQ(mLogic->mStateTick, 100);
}

} // namespace

} // namespace RulesTest

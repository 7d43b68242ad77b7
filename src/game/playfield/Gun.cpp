#include "game/playfield/Gun.h"

#include <algorithm>
#include <cmath>

#include "core/OrvCommon.h"
#include "game/playfield/BoardServices.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = 6.2831855f;
constexpr int32_t kBarrelEdges = 3;
// The rest point lies this far off the barrel's axis.
constexpr float kRestPointOffAxis = 1;
// Turns older than this many ticks no longer count toward the angular velocity.
constexpr int32_t kTurnWindow = 20;
// The loaded ball's sideways speed per unit of the barrel's angular velocity.
constexpr float kBallLever = 10;
constexpr int32_t kSteadyTicks = 30;
// An immediate aim puts the steady record this far in the past.
constexpr uint32_t kStaleSteadyTicks = 1000;
constexpr int32_t kLastShotTicks = 150;
constexpr int32_t kStateAiming = 1;
constexpr int32_t kStateShot = 2;
// A held aim counts for a shot fired up to this many ticks after it moved.
constexpr uint32_t kSteadyGraceTicks = 9;
// Ticks before an electrified ball's lightning sound starts.
constexpr int32_t kElectrifyDelay = 40;
// Beyond this many turns an angle is reduced in one step; within it, steps
// of a whole turn give the same bits as ever.
constexpr float kStepWrapLimit = 4 * kTwoPi;

int Sign(float value)
{
    return (value > 0) - (value < 0);
}

int32_t LogicState()
{
    BoardServices* board = GetBoardServices();
    return board ? board->GetLogicState() : 0;
}

} // namespace

Gun::Gun()
{
    CalcPoints();
}

Gun::~Gun() = default;

int Gun::GetClass()
{
    return CLASS_GUN;
}

void Gun::Clear()
{
    mFireSpeed = mBaseFireSpeed;
    mBall = nullptr;
    mGuidePath.clear();
    mTurns.clear();
    mUpdateCnt = 0;
    mBouncyGuide = false;
    mFireballGuide = false;
    mZenGuide = false;
    mGuideChange = 1000;
    mMeasureGuideChange = true;
}

float Gun::ReduceLargeAngle(float angle)
{
    return std::fabs(angle) > kStepWrapLimit ? std::fmod(angle, kTwoPi) : angle;
}

void Gun::Reload(Ball* ball)
{
    mBall = ball;
    if (ball)
        ball->mIsStatic = true;
    mFireballGuide = false;
    CalcPoints();
}

bool Gun::CanFire()
{
    return bool(mBall);
}

void Gun::SetFireball(bool on)
{
    if (!mBall)
        return;
    mBall->SetFireball(on);
    mFireballGuide = on;
    CalcPoints();
}

void Gun::SetElectrified(bool on)
{
    if (!mBall)
        return;
    if (BoardServices* board = GetBoardServices())
        board->PlaySample(SOUND_LIGHTNING_START);
    mBall->SetElectrified(on, kElectrifyDelay);
}

SmartPtr<Ball> Gun::Fire(bool useSteadyAim)
{
    if (!mBall)
        return nullptr;
    const float aim = mAngle;
    if (useSteadyAim && uint32_t(mUpdateCnt) - uint32_t(mSteadyTick) <= kSteadyGraceTicks) {
        mAngle = mSteadyAngle;
        CalcPoints();
        // The guide shown during the shot is then the path of this ball.
        if (mBouncyGuide)
            UpdateBouncyGuide();
    }

    SmartPtr<Ball> ball = mBall;
    mBall = nullptr;
    mLastShotAngle = mAngle;
    mLastShotX = mBallX;
    mLastShotY = mBallY;
    mLastShotSpeed = mFireSpeed;
    ball->mIsStatic = false;
    ball->SetVelocity(mFireSpeed * std::cos(mAngle), -mFireSpeed * std::sin(mAngle));

    if (mAngle != aim) {
        mAngle = aim;
        CalcPoints();
    }
    return ball;
}

int32_t Gun::TicksSince(int32_t tick) const
{
    return int32_t(uint32_t(mUpdateCnt) - uint32_t(tick));
}

bool Gun::SetAngle(float angle, bool immediately)
{
    if (angle == mAngle)
        return false;
    if (immediately) {
        mTurns.clear();
        mSteadyTick = int32_t(uint32_t(mUpdateCnt) - kStaleSteadyTicks);
        mAngle = angle;
        mTargetAngle = angle;
        CalcPoints();
        return true;
    }
    if (angle == mTargetAngle)
        return true;

    float target = ReduceLargeAngle(angle);
    while (target > kTwoPi)
        target -= kTwoPi;
    float current = ReduceLargeAngle(mAngle);
    while (current > target)
        current -= kTwoPi;
    float turn = target - current;
    if (turn > kPi)
        turn -= kTwoPi;

    // The queue keeps the latest turn behind a run of turns whose signs
    // alternate: a steady sweep counts only its last step.
    if (!mTurns.empty() && Sign(mTurns.back().mTurn) == Sign(turn))
        mTurns.clear();
    mTurns.push_back({turn, mUpdateCnt});
    mTargetAngle = angle;
    return true;
}

void Gun::CalcPoints()
{
    mConvex = true;
    mClosed = true;
    if (mLines.size() != kBarrelEdges) {
        mLines.clear();
        for (int32_t i = 0; i < kBarrelEdges; ++i) {
            Line* edge = new Line();
            edge->mOneSided = true;
            mLines.push_back(edge);
        }
        mPoints.assign(kBarrelEdges, QuibVector2());
        mLineOffsets.assign(kBarrelEdges, QuibVector2());
    }

    const float cx = mCenterX;
    const float cy = mCenterY;
    const float radius = mBall ? mBall->mRadius : Ball::mDefRadius;
    // Tip, the two ends of the base line, and the rest point of the ball.
    float x[4] = {cx + mBaseDist + mTipLen, cx + mBaseDist, cx + mBaseDist, cx + mBaseDist + mBallGap + radius};
    float y[4] = {cy, cy - mHalfWidth, cy + mHalfWidth, cy + kRestPointOffAxis};
    for (int32_t i = 0; i < 4; ++i)
        RotateXY(x[i], y[i], cx, cy, mAngle);

    for (int32_t j = 0; j < kBarrelEdges; ++j) {
        const int32_t next = (j + 1) % kBarrelEdges;
        mLines[j]->Init(x[j], y[j], x[next], y[next]);
        mPoints[j] = QuibVector2(x[j] - cx, y[j] - cy);
        mLineOffsets[j] = mPoints[j];
    }
    mRotationPending = false;
    mMovePending = false;

    if (mBall)
        mBall->SetAbsPos(x[3], y[3]);
    mBallX = x[3];
    mBallY = y[3];
    CalcBoundingBox();
}

float Gun::CalcAngularVelocity()
{
    while (!mTurns.empty() && TicksSince(mTurns.front().mTick) > kTurnWindow)
        mTurns.pop_front();
    if (mTurns.empty())
        return 0;
    float sum = 0;
    for (const Turn& turn : mTurns)
        sum += turn.mTurn;
    return sum / float(std::max(1, TicksSince(mTurns.front().mTick)));
}

void Gun::Update()
{
    Poly::Update();
    if (mBall)
        mBall->UpdateEffects();
    mUpdateCnt = int32_t(uint32_t(mUpdateCnt) + 1);

    // A turning barrel carries its ball sideways and pushes the balls it
    // touches.
    const float w = CalcAngularVelocity();
    if (mBall) {
        const float edgeVelX = mLines.empty() ? 0 : mLines.front()->mVelX;
        const float edgeVelY = mLines.empty() ? 0 : mLines.front()->mVelY;
        mBall->SetVelocity(edgeVelX + kBallLever * w * std::cos(mAngle + kHalfPi),
                           edgeVelY - kBallLever * w * std::sin(mAngle + kHalfPi));
    }
    mAngularVel = w;

    if (!mSlowMoPending)
        SteadyAimCheck();
    TurnTowardTarget();

    BoardServices* board = GetBoardServices();
    const int32_t state = LogicState();
    if (!mLevelEditing && state == kStateAiming)
        UpdateBouncyGuide();
    if (mLastShotSpeed != 0 && (state != kStateShot || (board && board->GetShotTickCount() > kLastShotTicks)))
        mLastShotSpeed = 0;
}

bool Gun::IsUpdateIdle()
{
    return false;
}

void Gun::UpdateSlowMo(float fraction)
{
    Poly::UpdateSlowMo(fraction);
    SteadyAimCheck();
}

void Gun::SteadyAimCheck()
{
    if (mAngle != mSteadyCandidate) {
        mSteadyCandidate = mAngle;
        mSteadyCount = 0;
        return;
    }
    // Only reaching the hold matters, so the count stops there.
    mSteadyCount = std::min(mSteadyCount + 1, kSteadyTicks);
    if (mSteadyCount >= kSteadyTicks) {
        mSteadyAngle = mAngle;
        mSteadyTick = mUpdateCnt;
    }
}

void Gun::TurnTowardTarget()
{
    if (mAngle == mTargetAngle)
        return;
    // Both measured from straight up, so the barrel never turns through it.
    const float target = mTargetAngle < kHalfPi ? mTargetAngle + kTwoPi : mTargetAngle;
    const float current = mAngle < kHalfPi ? mAngle + kTwoPi : mAngle;
    bool arrived;
    if (target > current) {
        mAngle += kTurnStep;
        arrived = current + kTurnStep >= target;
    } else {
        mAngle -= kTurnStep;
        arrived = current - kTurnStep <= target;
    }
    if (arrived) {
        mTargetAngle = GetCanonicalAngleRad(mTargetAngle);
        mAngle = mTargetAngle;
    }
    CalcPoints();
}

} // namespace Quib

// The spooky ball: instead of leaving the field at the bottom it comes back
// in at the top, once per charge. Before it re-enters, a test ball tries up
// to three entry velocities and the first whose path touches an unhit peg is
// kept, so that the second pass is rarely wasted. The test ball moves
// through the board's own collision manager, so it flies as a board ball
// would; the draws of its second and third tries are part of the game.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/MTRand.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/catalogue/TrophyInfo.h"
#include "game/effects/EffectMgr.h"
#include "game/effects/SoundMgr.h"
#include "game/playfield/Ball.h"
#include "game/playfield/CollisionMgr.h"
#include "game/playfield/PegInfo.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

constexpr float kEntryY = 10;
constexpr float kMaxEntrySpeed = 3;
constexpr int32_t kTries = 3;
constexpr int32_t kFirstTryTicks = 400;
constexpr int32_t kLaterTryTicks = 350;
constexpr float kTestFloor = 20; // below the play area's bottom
constexpr uint32_t kSwayDraws = 2000;
constexpr float kSwayScale = 1000;

} // namespace

void LogicMgr::UpdateWrapAroundBall()
{
    const float bottom = mBoard->GetPlayAreaHeight();
    const std::vector<SmartPtr<PhysObj>> balls(mBoard->mBalls.begin(), mBoard->mBalls.end());
    for (const SmartPtr<PhysObj>& obj : balls) {
        Ball* ball = static_cast<Ball*>(obj.Get());
        if (ball->mWrapPending && ball->mY - ball->mRadius > bottom)
            DoWrapAround(ball);
    }
}

void LogicMgr::DoWrapAround(Ball* ball)
{
    int32_t& charge = mPowerupCharges[POWERUP_SPOOKYBALL][mCurPlayer];
    const int32_t sound = ball->mWrapped ? SOUND_SPOOKYBALL4 : charge == 2 ? SOUND_SPOOKYBALL3 : SOUND_SPOOKYBALL2;
    mBoard->mSoundMgr->AddSound(sound, 0, 0, 0, 0, -1);

    ball->mWrapped = true;
    if (--charge <= 0) {
        charge = 0;
        ball->mWrapPending = false;
        ActivateFreeBallCover(mBoard->mTrophy && mBoard->mTrophy->mFreeballCovered);
    }

    const float fromX = ball->mX;
    const float fromY = ball->mY;
    const float speed = std::sqrt(ball->mVelX * ball->mVelX + ball->mVelY * ball->mVelY);
    if (speed > kMaxEntrySpeed)
        ball->SetVelocity(ball->mVelX * kMaxEntrySpeed / speed, ball->mVelY * kMaxEntrySpeed / speed);

    CollisionMgr& collisions = *mBoard->mCollisionMgr;
    const float floor = mBoard->GetPlayAreaHeight() + kTestFloor;
    for (int32_t attempt = 0; attempt < kTries; ++attempt) {
        mSpookyCollisions = 0;
        mSpookyIgnoreList.clear();
        const SmartPtr<Ball> test = new Ball(false);
        test->SetAbsPos(ball->mX, kEntryY);
        test->SetRadius(ball->mRadius);
        test->mPlaySounds = false;
        float vx = ball->mVelX;
        if (attempt > 0)
            vx += 1 - float(Rand() % kSwayDraws) / kSwayScale;
        test->SetVelocity(vx, ball->mVelY);
        if (ball->mSuperballState != 0)
            test->SetSuperballState(ball->mSuperballState);

        collisions.mOneBallFireball = ball->mFireball;
        collisions.mOneBallSuperball = ball->mSuperballState;
        PhysObj::mNotifyCollisionFunc = &LogicMgr::NotifySpookyCollision;
        collisions.BeginUpdateOneBall(test.Get());
        const int32_t ticks = attempt == 0 ? kFirstTryTicks : kLaterTryTicks;
        for (int32_t tick = 0; tick < ticks && test->mY <= floor; ++tick) {
            test->Update();
            collisions.UpdateOneBall(test.Get(), nullptr);
        }
        PhysObj::mNotifyCollisionFunc = nullptr;
        collisions.mOneBallFireball = false;
        collisions.mOneBallSuperball = 0;

        if (mSpookyCollisions > 0) {
            ball->SetVelocity(vx, ball->mVelY);
            break;
        }
    }

    ball->SetAbsPos(ball->mX, kEntryY);
    // The rim it may have touched on the way down is not the rim it meets next.
    ball->mBucketTick = 0;
    ball->mBucketCount = 0;
    mBoard->mEffectMgr->AddSpookyBallWrap(ball->mX, ball->mY, fromX, fromY);
    mBoard->ClearZoom();
}

void LogicMgr::NotifySpookyCollision(PhysObj* ball, PhysObj* other)
{
    if (!ball || !other)
        return;
    const int cls = other->GetClass();
    if (cls != CLASS_STATIC_BALL && cls != CLASS_BRICK)
        return;
    PegInfo* info = other->mPegInfo.Get();
    if (!info || info->mHit ||
        std::find(mSpookyIgnoreList.begin(), mSpookyIgnoreList.end(), info) != mSpookyIgnoreList.end())
        return;
    mSpookyIgnoreList.push_back(info);
    ++mSpookyCollisions;
}

} // namespace Quib

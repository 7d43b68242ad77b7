/*
 * Carries out the circle body's per-tick work and its state changes. Update splits by role: a hat
 * ball only ages; a static body records its previous position and runs the base update; a moving
 * ball advances its counters, checks whether it is stuck, waits out a hole-out, then adds gravity,
 * glides its hat, caps its speed and stores the swept box for the contact pass. mPrevX/mPrevY and
 * mDrawX/mDrawY are shared with UpdateSlowMo, which draws between them. Looping sounds are fetched
 * from the board once and handed back to it to fade.
 */
#include "game/playfield/Ball.h"

#include <algorithm>
#include <limits>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "core/OrvCommon.h"
#include "framework/sound/SoundInstance.h"
#include "game/playfield/BoardServices.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

constexpr float kMaxSpeed = 15.0f;
constexpr float kMinEditRadius = 2.0f;
constexpr float kMaxEditRadius = 200.0f;
// The hat glides in from this far above and beside the ball, from the side
// of the field's middle (x 325) that has room.
constexpr float kHatStartOffset = 200.0f;
constexpr float kFieldMiddleX = 325.0f;
constexpr float kHatRideHeight = 21.0f;
constexpr float kHatMaxDrop = 2.0f;
constexpr float kHatGlideShare = 4.0f;

// Each tenth tick of mStuckCount runs CheckStuck; the distances are squared to compare without a
// root.
constexpr int32_t kStuckCheckPeriod = 10;
constexpr float kNotStuckDistSq = 4.0f; // 2 units from a recorded centre
constexpr float kCreepDistSq = 0.04f;   // 0.2 units
constexpr int32_t kCreepPenalty = 5;

// std::min(v, 0.0f) and std::max(v, 0.0f), to the bit (a NaN or -0 comes
// back as it is), without a branch on the sign: flowing balls would
// mispredict it every few ticks.
float MinZero(float v)
{
#if defined(__SSE__)
    // minss gives its first operand when it is below the second, else the second.
    return _mm_cvtss_f32(_mm_min_ss(_mm_setzero_ps(), _mm_set_ss(v)));
#else
    return std::min(v, 0.0f);
#endif
}

float MaxZero(float v)
{
#if defined(__SSE__)
    return _mm_cvtss_f32(_mm_max_ss(_mm_setzero_ps(), _mm_set_ss(v)));
#else
    return std::max(v, 0.0f);
#endif
}

// Counters of the record may hold anything; they stop at the int32 limits.
void Increment(int32_t& count)
{
    // Saturating, so a loaded record holding the limit cannot overflow.
    if (count < std::numeric_limits<int32_t>::max())
        ++count;
}

void Decrement(int32_t& count)
{
    if (count > std::numeric_limits<int32_t>::min())
        --count;
}

} // namespace

float Ball::mDefRadius = 6.0f;

Ball::Ball(bool isStatic) : mIsStatic(isStatic)
{
    // The shape comes from the role, and GetClass reads the role back from it.
    mShape = isStatic ? SHAPE_CIRCLE : SHAPE_BALL;
    mBallIndex = mSortId;
    mRadius = mDefRadius;
    // Must follow setting mRadius, because the box is built from it.
    SetBoxAroundCenter();
}

Ball::~Ball()
{
    StopFireballSound();
    StopLightningSound();
}

int Ball::GetClass()
{
    return mShape == SHAPE_BALL ? CLASS_MOVING_BALL : CLASS_STATIC_BALL;
}

bool Ball::EditGetSetValHook(const std::string& key, bool set)
{
    if (!mIsStatic && EditKeyPrefix(key, "mover_"))
        return false;
    if (PhysObj::EditGetSetValHook(key, set))
        return true;
    if (key != "ball_radius")
        return false;
    EditValSyncNum(mRadius, kMinEditRadius, kMaxEditRadius);
    // Only a set changes the radius, so only a set rebuilds the box.
    if (set)
        SetBoxAroundCenter();
    return true;
}

void Ball::SetBoxAroundCenter()
{
    SetBox(mX - mRadius, mY - mRadius, mX + mRadius, mY + mRadius);
}

void Ball::SetRestPositions()
{
    // Equal positions mean UpdateSlowMo draws no motion and the hat does not glide in from
    // elsewhere.
    mPrevX = mDrawX = mHatX = mX;
    mPrevY = mDrawY = mHatY = mY;
}

void Ball::SetPos(float x, float y)
{
    mX = x;
    mY = y;
    SetBoxAroundCenter();
}

void Ball::SetAbsPos(float x, float y)
{
    SetPos(x, y);
    SetRestPositions();
}

void Ball::Translate(float dx, float dy)
{
    mX += dx;
    mY += dy;
    PhysObj::Translate(dx, dy);
}

void Ball::SetVelocity(float vx, float vy)
{
    mVelX = vx;
    mVelY = vy;
}

void Ball::SetRadius(float r)
{
    mRadius = r;
    SetBoxAroundCenter();
}

void Ball::AddedToGame()
{
    PhysObj::AddedToGame();
    mPrevX = mDrawX = mX;
    mPrevY = mDrawY = mY;
}

QuibVector2 Ball::GetCenter()
{
    return QuibVector2(mX, mY);
}

float Ball::GetXPos()
{
    return mX;
}

float Ball::GetYPos()
{
    return mY;
}

void Ball::DoNonCollideUpdate()
{
    Translate(mVelX, mVelY);
}

void Ball::Update()
{
    UpdateEffects();
    if (mIsHat) {
        // A hat ball only ages: its owner places it.
        Increment(mMoveUpdateCnt);
        return;
    }
    // Matching mPrevX to mX lets IsUpdateIdle find a resting body by exact bits.
    if (mIsStatic) {
        mPrevX = mX;
        mPrevY = mY;
        PhysObj::Update();
        mMovedThisTick = true;
        return;
    }

    // A flying ball has no countdown, peg record or path: the base has nothing to do.
    if (HasBaseUpdateWork())
        PhysObj::Update();
    Increment(mTicksSinceHit);
    Increment(mTicksSinceRoll);
    // When the countdown reaches zero here, the brick run count starts over.
    if (mBrickRunTicks != 0) {
        Decrement(mBrickRunTicks);
        if (mBrickRunTicks == 0)
            mBrickRunCount = 0;
    }
    UpdateStuckCount();
    mPrevX = mX;
    mPrevY = mY;
    // UpdateHoleOut returns false while ticks remain, which skips gravity and the swept box; on
    // the last tick the ball goes on with this update.
    if (mHoleOutTicks > 0 && !UpdateHoleOut())
        return;

    // Gravity comes before CapSpeed, so the cap bounds the speed it produces.
    mVelY += mGravity;
    if (mHasHat)
        UpdateHat();
    CapSpeed();
    // Cleared for the contact pass that follows this update.
    mMovedThisTick = false;
    mCollidedThisTick = false;
    mDrawX = mX;
    mDrawY = mY;
    SetSweptBox();
}

bool Ball::IsUpdateIdle()
{
    if (!mIsStatic || mIsHat)
        return false;
    const bool effectsIdle = mElectrifyDelay <= 0 && !mElectrified && !mSparkEffect;
    return effectsIdle && SameBits(mPrevX, mX) && SameBits(mPrevY, mY) && mMovedThisTick && PhysObj::IsUpdateIdle();
}

void Ball::UpdateStuckCount()
{
    Increment(mStuckCount);
    if (mStuckCount % kStuckCheckPeriod == 0)
        CheckStuck();
}

void Ball::CheckStuck()
{
    // The check number picks the history slot. At count 10, check 1 fills slot 0 and compares
    // nothing; at 20, check 2 fills slot 1 and compares slot 0; from 60 on, the clamp gives 6,
    // which fills nothing and compares all five.
    const int32_t check = std::clamp(mStuckCount / kStuckCheckPeriod, 1, kHistorySize + 1);
    if (check <= kHistorySize)
        mPosHistory[check - 1] = QuibVector2(mX, mY);
    // Once the history is full, every check compares with all of it.
    const int32_t compared = check > kHistorySize ? kHistorySize : check - 1;
    bool creptLastCheck = mCreepFlag;
    mCreepFlag = false;
    for (int32_t i = 0; i < compared; ++i) {
        const float dx = mX - mPosHistory[i].x;
        const float dy = mY - mPosHistory[i].y;
        const float distSq = dx * dx + dy * dy;
        // Moving 2 units from any recorded point resets the count, so the history is filled again
        // from slot 0.
        if (distSq >= kNotStuckDistSq) {
            mStuckCount = 0;
            break;
        }
        // Creeping delays the count, but only at every second check.
        if (distSq >= kCreepDistSq && !creptLastCheck) {
            mCreepFlag = true;
            mStuckCount -= kCreepPenalty;
            creptLastCheck = true;
        }
    }
}

bool Ball::UpdateHoleOut()
{
    if (mHoleOutTicks <= 0)
        return true;
    // A ball waiting in a hole never counts as stuck.
    mStuckCount = 0;
    --mHoleOutTicks;
    if (mHoleOutTicks > 0) {
        mMovedThisTick = true;
        return false;
    }
    SetActive(true);
    // Without a hole object the ball becomes active where it already is.
    if (mHoleOutObj) {
        SetPos(mHoleOutObj->GetXPos(), mHoleOutObj->GetYPos());
        SetRestPositions();
        mHoleOutObj = nullptr;
    }
    return true;
}

void Ball::UpdateHat()
{
    // The hat is kept at most 2 units below the centre, then closes a quarter of the remaining gap
    // each tick: a gap of 200 becomes 150, then 112.5.
    if (mHatY > mY + kHatMaxDrop)
        mHatY = mY + kHatMaxDrop;
    mHatX += (mX - mHatX) / kHatGlideShare;
    mHatY += (mY - mHatY) / kHatGlideShare;
    if (mHat)
        mHat->SetPos(mHatX, mHatY - kHatRideHeight);
}

void Ball::CapSpeed()
{
    // Comparing squares avoids a root on the common path, where the speed is under the cap.
    if (mVelX * mVelX + mVelY * mVelY <= kMaxSpeed * kMaxSpeed)
        return;
    const QuibVector2 dir = QuibVector2(mVelX, mVelY).Normalize();
    mVelX = dir.x * kMaxSpeed;
    mVelY = dir.y * kMaxSpeed;
}

void Ball::SetSweptBox()
{
    // Everything the ball can reach this tick, for the broad phase.
    const float minX = mX - mRadius + MinZero(mVelX);
    const float minY = mY - mRadius + MinZero(mVelY);
    const float maxX = mX + mRadius + MaxZero(mVelX);
    const float maxY = mY + mRadius + MaxZero(mVelY);
    StoreBox(minX, minY, maxX, maxY);
}

void Ball::UpdateCarriedEffects()
{
    // A delay from SetElectrified counts down here and starts the sound when it reaches zero.
    if (mElectrifyDelay > 0 && --mElectrifyDelay == 0)
        StartLightningSound();
    if (mElectrified) {
        if (!mSparkEffect)
            mSparkEffect = std::make_unique<LightningSparkEffect>();
        mSparkEffect->Update(true);
    } else if (mSparkEffect) {
        if (mSparkEffect->GetNumSparks() > 0)
            mSparkEffect->Update(false);
        else
            mSparkEffect.reset();
    }
}

void Ball::UpdateSlowMo(float fraction)
{
    PhysObj::UpdateSlowMo(fraction);
    if (mIsStatic)
        return;
    // Fraction 0.25 between mPrevX 100 and mX 104 draws at 101.
    mDrawX = (1 - fraction) * mPrevX + fraction * mX;
    mDrawY = (1 - fraction) * mPrevY + fraction * mY;
}

void Ball::SetFireball(bool on)
{
    mFireball = on;
    if (on) {
        mRadius = kFireballRadius;
        StartFireballSound();
    } else {
        StopFireballSound();
        // Ending a fireball restores mDefRadius, not whatever radius the ball had before.
        mRadius = mDefRadius;
    }
}

void Ball::SetFireballRadius()
{
    mRadius = kFireballRadius;
}

void Ball::SetElectrified(bool on, int32_t delay)
{
    mElectrified = on;
    if (!on) {
        StopLightningSound();
        return;
    }
    Wake();
    mElectrifyDelay = delay;
    if (delay == 0)
        StartLightningSound();
}

void Ball::SetSuperballState(int32_t state)
{
    mSuperballState = state;
}

void Ball::SetHat(bool on, bool manageHatBall)
{
    mHasHat = on;
    BoardServices* board = GetBoardServices();
    if (!on) {
        // The hat ball is taken off the board before the pointer to it is dropped.
        if (mHat && board)
            board->RemoveObj(mHat.Get());
        mHat = nullptr;
        return;
    }
    if (manageHatBall && !mHat) {
        Ball* hat = new Ball(false);
        hat->mIsHat = true;
        hat->mFireball = true;
        hat->mCollidable = false;
        hat->mRadius = kHatRadius;
        mHat = hat;
        if (board)
            board->AddObj(hat);
    }
    // A ball at x 400 starts its hat at x 200; one at x 100 starts it at x 300. In both cases the
    // hat starts 200 units higher.
    mHatX = mX > kFieldMiddleX ? mX - kHatStartOffset : mX + kHatStartOffset;
    mHatY = mY - kHatStartOffset;
}

void Ball::SetHoleOut(PhysObj* obj, int32_t ticks)
{
    if (ticks > 0) {
        SetActive(false);
        mHoleOutTicks = ticks;
        mHoleOutObj = obj;
        return;
    }
    // With zero ticks, obj is dereferenced at once.
    SetPos(obj->GetXPos(), obj->GetYPos());
    SetRestPositions();
}

void Ball::StartLoopSound(SoundInstance*& instance, int32_t sound)
{
    // The instance is fetched only once and kept. A second start does not restart a sound that is
    // still playing, and nothing plays when sounds are off or there is no board.
    if (!instance) {
        BoardServices* board = GetBoardServices();
        if (!mPlaySounds || !board)
            return;
        instance = board->GetSoundInstance(sound);
        if (!instance)
            return;
    }
    if (!instance->IsPlaying())
        instance->Play(true, true);
}

void Ball::StopLoopSound(SoundInstance*& instance)
{
    if (!instance)
        return;
    // Without a board nothing would ever fade a looping sound out.
    if (BoardServices* board = GetBoardServices())
        board->AddFadeSound(instance);
    else
        instance->Release();
    // Cleared in both cases, so the next start fetches a fresh instance.
    instance = nullptr;
}

void Ball::StartFireballSound()
{
    StartLoopSound(mFireballSound, SOUND_FIREBALLLOOP);
}

void Ball::StopFireballSound()
{
    StopLoopSound(mFireballSound);
}

void Ball::StartLightningSound()
{
    StartLoopSound(mLightningSound, SOUND_LIGHTNING_LOOP);
}

void Ball::StopLightningSound()
{
    StopLoopSound(mLightningSound);
    // Stopping the lightning also cancels a delayed start that is still pending.
    mElectrifyDelay = 0;
}

} // namespace Quib

/*
 * Runs the lightning orb's tick. Update ages and spawns rings, updates the sparks, steps the state
 * machine and only then counts the tick in mStateCnt, so a state entered through SetState first
 * sees its counter at 1. The states rise to the hover height, bob, throw crackle effects while
 * zapping, and return to rest by dropping, sinking or fading. While the orb moves, x follows the
 * bucket through GetPosX's lead. Zap's draws from R() and GetRandFloat stay in the game's random
 * sequence.
 */
#include "game/effects/LightningOrb.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/OrvCommon.h"
#include "game/effects/EffectMath.h"
#include "game/effects/EffectMgr.h"
#include "game/kit/BrambleCommon.h"
#include "game/playfield/BoardServices.h"
#include "game/playfield/RecordSync.h"

namespace Quib {

using namespace EffectMath;

namespace {

constexpr int32_t kZapCrackles = 3;
constexpr int32_t kZapTicks = 50;       // the zap ends once its counter passes this
constexpr int32_t kChargeLostWait = 60; // ticks hovering on after the charge ends
constexpr int32_t kFadeTicks = 100;
constexpr int32_t kDropWait = 16;
// The bucket has to be, and stay for 50 ticks, this far away before a
// spent orb drops.
constexpr int64_t kDropDistance = 101;
// The bucket's predicted x this many ticks ahead must also be far off, so the orb keeps waiting
// while the bucket is heading back under it.
constexpr int32_t kFutureTicks = 50;
constexpr float kBobHeight = 5;
constexpr float kHoverAbove = 44;
constexpr float kLeadBase = 32;

// Counters from a record may stand anywhere: they wrap, and offsets
// saturate, rather than overflow.
int32_t Next(int32_t counter)
{
    // The add is done unsigned, so INT32_MAX wraps to INT32_MIN without signed overflow.
    return int32_t(uint32_t(counter) + 1);
}

int32_t Offset(int32_t value, int32_t by)
{
    return int32_t(std::clamp<int64_t>(int64_t(value) + by, INT32_MIN, INT32_MAX));
}

PhysObj* BoardBucket()
{
    BoardServices* board = GetBoardServices();
    return board ? board->GetBucket() : nullptr;
}

} // namespace

LightningOrb::LightningOrb(LogicMgr* logicMgr) : mLogicMgr(logicMgr) {}

void LightningOrb::Reset()
{
    mState = STATE_REST;
    mX = 0;
    mDrawX = 0;
    mBaseY = 0;
    mVY = 0;
    mRestY = 586;
    mY = mRestY;
    mActiveY = 512;
    mStateCnt = 0;
    mRingCnt = 0;
}

float LightningOrb::GetPosX(int32_t, int32_t lead, PhysObj* hole)
{
    if (!hole)
        hole = BoardBucket();
    if (!hole)
        return 0;
    // Ahead of the bucket by its movement phase: left through the first
    // half of its cycle, right through the second, most at the quarters. A
    // path without a period (none, or a damaged one) gives no lead.
    float k = 0;
    const Mover* mover = hole->mMover.Get();
    if (mover && mover->mPeriod > 0) {
        // Example: period 100 at count 10 gives phase 0.1, first 0.15 and k = -0.4, so with lead 0
        // the x is 12.8 left of the bucket; k is -1 at 0.25, 0 at 0.5 and 1 at 0.75. A negative
        // count gives a negative phase, which falls in neither half and so gives no lead.
        const float phase = float(hole->mMoveUpdateCnt % mover->mPeriod) / float(mover->mPeriod);
        const float first = std::fabs(0.25f - phase);
        const float second = std::fabs(0.75f - phase);
        if (first <= 0.25f)
            k = -(1 - 4 * first);
        else if (second <= 0.25f)
            k = 1 - 4 * second;
    }
    return hole->GetXPos() + (float(lead) + kLeadBase) * k;
}

float LightningOrb::GetActivePosY(PhysObj* hole)
{
    if (!hole)
        hole = BoardBucket();
    return hole ? hole->GetYPos() - kHoverAbove : 0;
}

int32_t LightningOrb::LeadingX()
{
    return RecordFloatToInt(GetPosX(0, 0, nullptr));
}

void LightningOrb::SetState(uint32_t state)
{
    // Entering a state restarts its counter; the bare assignments of mState further on keep the
    // counter running.
    mState = state;
    mStateCnt = 0;
}

void LightningOrb::Update()
{
    BoardServices* board = GetBoardServices();
    if (!board || board->IsSlowMoHoldTick())
        return;
    PhysObj* bucket = board->GetBucket();
    if (!bucket)
        return;
    // Set on every tick, so any other value these held, from a record or elsewhere, lasts at most
    // one tick.
    mPulsePeriod = 50;
    mRingInterval = 25;
    mRingLife = 90;
    // Each ring ages a tick; one with no tick left goes.
    std::erase_if(mRings, [](int32_t ticksLeft) { return ticksLeft <= 1; });
    // A ring pushed with 90 is seen for 90 ticks, counting down to 1, and is dropped on the next.
    for (int32_t& ticksLeft : mRings)
        --ticksLeft;
    const bool charged = mState == STATE_RISING || mState == STATE_HOVERING;
    if (charged) {
        if (mRingCnt % mRingInterval == 0)
            mRings.push_back(mRingLife);
        mRingCnt = Next(mRingCnt);
    }
    mSparks.mScale = 0.8f;
    mSparks.Update(charged);
    StepState(board->IsLightningBallActive(), board->IsFever(), *bucket);
    mStateCnt = Next(mStateCnt);
}

void LightningOrb::StepState(bool electrified, bool fever, PhysObj& bucket)
{
    switch (mState) {
    case STATE_REST:
        if (electrified) {
            mRingCnt = 0;
            mState = STATE_RISING;
        }
        break;
    case STATE_RISING:
        if (electrified) {
            mVY = -1;
            // Rises 1 pixel a tick and stops on the hover height: from 586 to 512 takes 74 ticks.
            mY = std::max(mY - 1, mActiveY);
            if (mY <= mActiveY) {
                SetState(STATE_HOVERING);
                mPulseCnt = 0;
                mVY = 0;
            }
        } else {
            mVY = 0;
            SetState(STATE_CHARGE_LOST);
        }
        // x and the base height follow the rise, so hovering bobs about the height where the rise
        // ended.
        mDrawX = LeadingX();
        mX = mDrawX;
        mBaseY = mY;
        break;
    case STATE_HOVERING:
        if (electrified) {
            mY = PulseVal(mPulseCnt, mPulsePeriod) * kBobHeight + mBaseY;
            mDrawX = LeadingX();
            mPulseCnt = Next(mPulseCnt);
        } else {
            mVY = 0;
            SetState(STATE_CHARGE_LOST);
        }
        mX = mDrawX;
        break;
    case STATE_ZAPPING:
        Zap();
        if (mStateCnt > kZapTicks)
            SetState(fever ? STATE_FADING : STATE_AFTER_ZAP);
        break;
    case STATE_AFTER_ZAP: {
        if (fever) {
            SetState(STATE_FADING);
            break;
        }
        // Distances are taken in 64 bits from the rounded x, so far-off values from a record can't
        // overflow llabs.
        auto far = [this](float x) { return std::llabs(int64_t(RecordFloatToInt(x)) - mDrawX) >= kDropDistance; };
        if (mStateCnt >= kDropWait && far(bucket.GetXPos()) && far(bucket.GetFutureX(kFutureTicks)))
            SetState(STATE_DROPPING);
        break;
    }
    case STATE_DROPPING:
        if (fever) {
            SetState(STATE_FADING);
        } else if (mY < mRestY) {
            // Falls with 0.04 a tick of acceleration and stops on the rest height; reaching it
            // sets the state without restarting the counter.
            mVY += 0.04f;
            mY = std::min(mY + mVY, mRestY);
        } else {
            mVY = 0;
            mState = STATE_REST;
        }
        break;
    case STATE_CHARGE_LOST:
        if (mStateCnt > kChargeLostWait)
            SetState(STATE_SINKING);
        mDrawX = LeadingX();
        break;
    case STATE_SINKING:
        if (electrified) {
            mVY = 0;
            SetState(STATE_RISING);
        } else {
            // Sinks 1 pixel a tick; a new charge sends it rising again from wherever it is.
            mVY = 1;
            mY = std::min(mY + 1, mRestY);
            if (mY >= mRestY) {
                mBaseY = mY;
                SetState(STATE_REST);
                mVY = 0;
                mPulseCnt = 0;
            }
        }
        mDrawX = LeadingX();
        break;
    case STATE_FADING:
        if (mStateCnt == kFadeTicks) {
            mY = mRestY;
            mState = STATE_REST;
        }
        break;
    default:
        break;
    }
}

void LightningOrb::Zap()
{
    // The drawn x and y shake while mX stays put, so the rings and crackles keep the steady
    // centre.
    mDrawX = Offset(mX, R() % 5 - 2);
    mY = mBaseY + float(R() % 5 - 2);
    BoardServices* board = GetBoardServices();
    EffectMgr* mgr = board ? board->GetEffectMgr() : nullptr;
    // Each crackle takes all its draws before the check on mgr, so the random sequence is the same
    // with or without an effect manager.
    for (int32_t i = 0; i < kZapCrackles; ++i) {
        GetRandFloat(); // drawn and not used
        const float a = Deg(float(R() % 360));
        // A draw of 500 gives s = 1.15.
        const float s = float(R() % 1000) / 1000 * 1.5f + 0.4f;
        if (!mgr)
            continue;
        Effect* crackle =
            mgr->AddEffect(EFFECT_LIGHTNING_CRACKLE, float(mX) + 14 * std::cos(a), mBaseY + 14 * std::sin(a), 0);
        crackle->mUpdateCnt = 0;
        // Its colour is only a look: the C library's generator picks it.
        crackle->mColor = (random() & 1) != 0 ? 0xFF88FF : 0x8888FF;
        crackle->mVX = 0.7f * s * std::cos(a);
        crackle->mVY = 0.7f * s * std::sin(a) - 0.1f;
        crackle->mLife = 130;
        crackle->mGravity = 0.001f;
    }
}

} // namespace Quib

/*
 * Keeps one peg's state: its type and flags from the level, and the counters for its hit, crumble,
 * flash and glow, which Update advances once per tick. SyncState stores the flags and only the
 * counters that are non-zero. IsUpdateIdle is true only when Update would change nothing.
 */
#include "game/playfield/PegInfo.h"

#include <algorithm>

#include "game/playfield/PhysObj.h"
#include "game/playfield/RecordSync.h"
#include "orv/DataSync.h"

namespace Quib {

namespace {
constexpr int32_t kCrumbleHits = 3;
constexpr int32_t kCrumbleGone = 100;
constexpr int32_t kPulseTicks = 100;
constexpr int32_t kBlinkTicks = 50;
constexpr float kGlowStep = 0.04f;
constexpr float kPegSparkScale = 0.5f;
} // namespace

bool PegInfo::mColorblind = false;

bool PegInfo::EditGetSetValHook(const std::string& key, bool set)
{
    if (EditValObj::EditGetSetValHook(key, set))
        return true;
    if (key == "peg_type")
        return EditValSyncNum(mType);
    if (key == "peg_variable")
        return EditValSyncBool(mVariable);
    if (key == "peg_crumble")
        return EditValSyncBool(mCrumble);
    return false;
}

void PegInfo::SyncState(DataSync& sync)
{
    // Counters are cleared first, so those whose presence bit is off read back as 0.
    if (sync.mReader) {
        mHitTicks = 0;
        mFlashPeriod = 0;
        mFlashCnt = 0;
        mCrumbleCnt = 0;
    }
    sync.SyncByte(mType);
    // A type beyond PEG_POWERUP is rejected as damaged data.
    if (sync.mReader && mType > PEG_POWERUP)
        throw DataReaderException();
    bool hasHitTicks = mHitTicks != 0;
    bool hasFlashCnt = mFlashCnt != 0;
    bool hasFlashPeriod = mFlashPeriod != 0;
    bool hasCrumbleCnt = mCrumbleCnt != 0;
    sync.SyncBoolBit(mHit);
    sync.SyncBoolBit(mVariable);
    sync.SyncBoolBit(hasHitTicks);
    sync.SyncBoolBit(mCrumble);
    sync.SyncBoolBit(hasFlashCnt);
    sync.SyncBoolBit(hasFlashPeriod);
    sync.SyncBoolBit(mShowFlower);
    sync.SyncBoolBit(hasCrumbleCnt);
    sync.EndBit();
    // Neither is ever negative: the hit ticks count up from 1, the flash
    // counter up to its pulse's end or down to 0, and it picks the pulse's frame.
    if (hasHitTicks)
        SyncRecordCount(sync, mHitTicks);
    if (hasFlashCnt)
        SyncRecordCount(sync, mFlashCnt);
    if (hasFlashPeriod)
        sync.SyncByte(mFlashPeriod);
    if (hasCrumbleCnt)
        sync.SyncByte(mCrumbleCnt);
}

void PegInfo::Reset()
{
    mHitTicks = 0;
    mCrumbleCnt = 0;
    mFlashCnt = 0;
    mFlashPeriod = 0;
    mGlow = 0;
    mGlowTarget = 0;
}

void PegInfo::SetHit(bool hit)
{
    mHit = hit;
    // Hit ticks start at 1 so Update counts them up; 0 means not counting.
    mHitTicks = hit ? 1 : 0;
}

void PegInfo::DoFlash(int period)
{
    // A pulse counts up from 1 and ends after kPulseTicks updates; its period stays set
    // afterwards.
    mFlashCnt = 1;
    mFlashPeriod = period;
}

void PegInfo::DoFlashBlink(int times)
{
    // A blink counts down instead, marked by kBlinkPeriod: 3 blinks start at 149 and end after 149
    // updates, which also clear the period.
    mFlashCnt = times * kBlinkTicks - 1;
    mFlashPeriod = kBlinkPeriod;
}

int PegInfo::IncCrumble()
{
    // Capped at kCrumbleHits, the count from which Update runs the crumble.
    if (mCrumbleCnt < kCrumbleHits)
        ++mCrumbleCnt;
    return mCrumbleCnt;
}

bool PegInfo::IsUpdateIdle() const
{
    const bool crumbling = mCrumble && mCrumbleCnt >= kCrumbleHits && mCrumbleCnt < kCrumbleGone;
    // The glow stands at its target and inside the clamp.
    const bool glowSteady = mGlow == mGlowTarget && mGlow >= 0 && mGlow <= 1;
    return mHitTicks == 0 && !crumbling && mFlashCnt == 0 && mGlowTarget != kSparkGlow && !mSparks && glowSteady;
}

void PegInfo::Update(PhysObj* owner)
{
    if (mHitTicks != 0)
        ++mHitTicks;
    // From kCrumbleHits the count runs on every tick, and reaching kCrumbleGone deactivates the
    // owner, 97 updates after the third hit.
    if (mCrumble && mCrumbleCnt >= kCrumbleHits && mCrumbleCnt < kCrumbleGone) {
        if (++mCrumbleCnt == kCrumbleGone)
            owner->SetActive(false);
    }

    if (mFlashCnt != 0) {
        if (mFlashPeriod == kBlinkPeriod) {
            if (--mFlashCnt <= 0) {
                mFlashCnt = 0;
                mFlashPeriod = 0;
            }
        } else if (++mFlashCnt > kPulseTicks) {
            mFlashCnt = 0;
        }
    }

    // Sparks exist only while the target is kSparkGlow or while old sparks die out; they are freed
    // once none are left.
    if (mGlowTarget == kSparkGlow) {
        if (!mSparks) {
            mSparks = std::make_unique<LightningSparkEffect>();
            mSparks->mScale = kPegSparkScale;
        }
        mSparks->Update(true);
    } else if (mSparks) {
        mSparks->Update(false);
        if (mSparks->GetNumSparks() == 0)
            mSparks.reset();
    }

    // The glow steps 0.04 per tick toward its target, so going from 0 to 1 takes 25 ticks; it is
    // then held within 0..1.
    if (mGlow < mGlowTarget)
        mGlow = std::min(mGlow + kGlowStep, mGlowTarget);
    else if (mGlow > mGlowTarget)
        mGlow = std::max(mGlow - kGlowStep, mGlowTarget);
    mGlow = std::clamp(mGlow, 0.0f, 1.0f);
}

} // namespace Quib

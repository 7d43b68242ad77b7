/*
 * Implements one effect's copy, reset and per-tick behaviour, dispatching to its kind's routines
 * from the table in EffectKind. Update counts the tick, handles the start delay and the end of
 * life, runs the kind's step, and then integrates movement. In slow motion, Update only counts and
 * steps; UpdateSlowMo does the moving, scaled by a factor. Copying never carries over the cached
 * image.
 */
#include "game/effects/Effect.h"

#include "game/effects/EffectKind.h"

namespace Quib {

namespace {
constexpr float kMaxFallSpeed = 10;
}

Effect::Effect(const Effect& other)
{
    CopyFields(other);
}

Effect& Effect::operator=(const Effect& other)
{
    CopyFrom(other);
    return *this;
}

Effect::~Effect() = default;

void Effect::Reset()
{
    // The three references are saved because copying a default effect over this one would empty
    // them.
    SmartPtr<PhysObj> obj1 = mObj1;
    SmartPtr<PhysObj> obj2 = mObj2;
    SmartPtr<PhysObj> obj3 = mObj3;
    CopyFields(Effect());
    mObj1 = obj1;
    mObj2 = obj2;
    mObj3 = obj3;
    mCacheImage.reset();
}

void Effect::CopyFrom(const Effect& other)
{
    // Without this guard, self-assignment would still throw away this effect's own cached image.
    if (&other == this)
        return;
    CopyFields(other);
    mCacheImage.reset();
}

void Effect::CopyFields(const Effect& other)
{
    mLayer = other.mLayer;
    mType = other.mType;
    mUpdateCnt = other.mUpdateCnt;
    mLife = other.mLife;
    mX = other.mX;
    mY = other.mY;
    mVX = other.mVX;
    mVY = other.mVY;
    mGravity = other.mGravity;
    mAngle = other.mAngle;
    mSpin = other.mSpin;
    mSize = other.mSize;
    mColor = other.mColor;
    mKind = other.mKind;
    mMode = other.mMode;
    mIgnoreSlowMo = other.mIgnoreSlowMo;
    mObj1 = other.mObj1;
    mObj2 = other.mObj2;
    mObj3 = other.mObj3;
}

bool Effect::Update(EffectMgr& mgr, bool inSlowMo)
{
    // Such effects get their full ticks from the slow-motion step.
    if (inSlowMo && mIgnoreSlowMo)
        return true;
    // A counter from a record may stand anywhere; it wraps rather than overflows.
    mUpdateCnt = int32_t(uint32_t(mUpdateCnt) + 1);
    const EffectKind& kind = GetEffectKind(mType);
    // Starting from -3, the first two updates reach -2 and -1 and stay here; the third reaches 0
    // and runs normally.
    if (mUpdateCnt < 0) {
        if (kind.mUpdatesInDelay && kind.mUpdate)
            kind.mUpdate(*this, mgr);
        return true;
    }
    // A life of 10 lets counters 1 to 10 run; the update that brings the counter to 11 ends the
    // effect.
    if (mLife != 0 && mUpdateCnt > mLife)
        return false;
    if (inSlowMo && kind.mHeldInSlowMo)
        return true;
    if (kind.mUpdate)
        kind.mUpdate(*this, mgr);
    if (kind.mMovesItself || inSlowMo)
        return true;
    Move(1);
    return true;
}

bool Effect::UpdateSlowMo(EffectMgr& mgr, float factor)
{
    if (mIgnoreSlowMo)
        return Update(mgr, false);
    // A delayed effect stays frozen in slow motion: its counter only advances in Update.
    if (mUpdateCnt < 0)
        return true;
    const EffectKind& kind = GetEffectKind(mType);
    if (kind.mSlowMoStep)
        kind.mSlowMoStep(*this, mgr);
    Move(factor);
    return true;
}

void Effect::Move(float factor)
{
    // Position first, with the velocity before this tick's gravity.
    mX += factor * mVX;
    mY += factor * mVY;
    if (mGravity > 0) {
        mVY += mGravity * factor;
        // The cap applies only while gravity is positive; with zero gravity, a faster fall set
        // elsewhere is left as it is.
        if (mVY > kMaxFallSpeed)
            mVY = kMaxFallSpeed;
    }
}

void Effect::Draw(Graphics* g)
{
    const EffectKind& kind = GetEffectKind(mType);
    if (kind.mDraw)
        kind.mDraw(*this, g);
}

} // namespace Quib

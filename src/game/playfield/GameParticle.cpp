/*
 * Advances one pooled particle by a tick, reading the emitter's curves at the particle's life
 * fraction to move, turn and scale it.
 */
#include "game/playfield/GameParticle.h"

#include "game/playfield/Emitter.h"

namespace Quib {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

float GameParticle::GetLifeFraction() const
{
    // A life of no ticks is over at once.
    if (mLifetime <= 0)
        return 1;
    return float(double(mAge) / double(mLifetime));
}

bool GameParticle::Update()
{
    ++mAge;
    const float t = GetLifeFraction();
    // The curve's value is converted to radians by dividing by 180 and multiplying by pi.
    mPartRotation = float(mPartRotation + mEmitter->mRotationVelCurve.GetOutVal(t) / 180 * kPi);
    mPartX = float(mPartX + (mPartVelX + mEmitter->mVelXCurve.GetOutVal(t)));
    mPartY = float(mPartY + (mPartVelY + mEmitter->mVelYCurve.GetOutVal(t)));
    mPartVelX += mAccelX;
    mPartVelY += mAccelY;
    const double scaleChange = mEmitter->mScaleVelCurve.GetOutVal(t);
    if (scaleChange != 0) {
        mPartScale = float(mPartScale + scaleChange);
        // A particle whose scale shrinks to zero dies at once: its age jumps to its lifetime.
        if (mPartScale <= 0)
            mAge = mLifetime;
    }
    return mAge < mLifetime;
}

} // namespace Quib

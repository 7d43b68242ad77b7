/*
 * Computes where a moving play-field object stands on its periodic path at a given tick, and lets
 * the level tool edit the path's settings. GetMovePos turns a tick, with its offset, pauses and
 * start phase, into a fraction of the cycle. CalcPos first follows any base Mover's displacement,
 * then hands that fraction to CalcPathPos, which sets mX, mY and mCurRotation for the kind of
 * path. DrawMovement runs CalcPos over one period with pauses switched off, then puts back the
 * pause, position and rotation it saved.
 */
#include "game/playfield/Mover.h"

#include <cmath>

#include "core/OrvCommon.h"
#include "framework/graphics/Graphics.h"

namespace Quib {

namespace {
constexpr float kTwoPi = 6.2831855f;
constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr int kMovementSegments = 1000;
} // namespace

Mover::Mover()
{
    InitDefaults();
}

void Mover::InitDefaults()
{
    mType = 0;
    mOffset = 0;
    mRadius = 0;
    mPeriod = 200;
    mPhase = 0;
    mMoveRotation = 0;
    mRadius2 = 0;
    mPause1 = 0;
    mPhase1 = 0;
    mPause2 = 0;
    mPhase2 = 0;
    mMaxAngle = 0;
    mPostDelayPhase = 0;
    mRotation = 0;
    mBaseMover = nullptr;
    mX = 0;
    mY = 0;
    mCenterX = 0;
    mCenterY = 0;
    mCurRotation = 0;
}

void Mover::SetPos(float x, float y)
{
    mX += x - mCenterX;
    mY += y - mCenterY;
    mCenterX = x;
    mCenterY = y;
}

void Mover::Translate(float dx, float dy)
{
    // Position and centre move together, so the current offset from the centre survives; CalcPos
    // uses this to carry the base Mover's displacement.
    mX += dx;
    mY += dy;
    mCenterX += dx;
    mCenterY += dy;
}

float Mover::GetMovePos(int tick)
{
    const int period = mPeriod;
    if (period <= 0)
        return 0;
    const int u = tick + mOffset;
    int v = u;
    const int cycle = mPause1 + period + mPause2;
    // Pauses are laid into a cycle of pause1 + period + pause2 ticks: the path moves up to p1,
    // holds during the first pause, moves on to p2, holds again, then finishes. With period 200,
    // pauses of 50 and phases 25 and 75: cycle 300, p1 = 50, e1 = 100, p2 = 200, e2 = 250; q = 75
    // holds v at 50, and q = 275 gives v = 175.
    if (mPause1 > 0 && cycle > 0) {
        const int p1 = mPhase1 * period / 100;
        const int e1 = mPause1 + p1;
        const int p2 = e1 + (mPhase2 - mPhase1) * period / 100;
        const int e2 = p2 + mPause2;
        // The post-delay phase shifts where the count starts within the paused cycle, as a
        // fraction of the whole cycle length.
        const int q = (u + int(float(cycle) * mPostDelayPhase)) % cycle;
        if (q <= p1)
            v = q;
        else if (q <= e1)
            v = p1;
        else if (q <= p2)
            v = q - mPause1;
        else if (q <= e2)
            v = p2 - mPause1;
        else
            v = q - mPause1 - mPause2;
    }
    // The start phase is added in ticks and the sum wrapped to the period; in the example above, v
    // = 175 with phase 0 gives 0.875.
    return float(int(float(v) + float(period) * mPhase) % period) / float(period);
}

int Mover::GetTimeTillPhase(int tick, float phase)
{
    const int period = mPeriod;
    int cycle = period;
    // The target is first counted in moving ticks; with pauses, each pause whose start phase lies
    // before the target adds its length, because the path holds there first.
    int target = int(float(period) * phase);
    if (mPause1 > 0) {
        cycle = mPause1 + period + mPause2;
        if (phase * 100 > float(mPhase1))
            target += mPause1;
        if (phase * 100 > float(mPhase2))
            target += mPause2;
    }
    if (period <= 0 || cycle <= 0)
        return 0;
    const int d = target - (tick + mOffset);
    // A negative distance of whole cycles is a full cycle away, not 0.
    return d >= 0 ? d % cycle : cycle - (-d) % cycle;
}

void Mover::CalcPos(int tick, float subTick)
{
    // The carrier's movement since it was last seen shifts both centre and position before this
    // path's own offset is computed.
    if (mBaseMover) {
        const float dx = mBaseMover->mX - mBaseX;
        const float dy = mBaseMover->mY - mBaseY;
        Translate(dx, dy);
        mBaseX = mBaseMover->mX;
        mBaseY = mBaseMover->mY;
    }
    // Kind 0, or a period of 0 or less, is a still object: it sits at its centre with its base
    // rotation.
    if (mType == 0 || mPeriod <= 0) {
        mX = mCenterX;
        mY = mCenterY;
        mCurRotation = mRotation;
        return;
    }
    const float m = GetMovePos(tick);
    // t adds the sub-tick as a fraction of the period to m, so slow motion moves between ticks; m
    // alone is passed for kind 14.
    CalcPathPos(subTick / float(mPeriod) + m, m);
    // Kinds that leave the position alone have it turned again on every call.
    if (mMoveRotation != 0)
        RotateXY(mX, mY, mCenterX, mCenterY, mMoveRotation);
}

void Mover::CalcPathPos(float t, float m)
{
    // The sign of the kind gives the direction; the magnitude is taken in 64 bits so negating the
    // most negative int32 cannot overflow.
    const float s = mType < 0 ? -1.0f : 1.0f;
    const int64_t kind = mType < 0 ? -int64_t(mType) : int64_t(mType);
    const float rx = float(mRadius);
    const float ry = float(mRadius2 != 0 ? mRadius2 : mRadius);
    const float cx = mCenterX;
    const float cy = mCenterY;
    const float a = kTwoPi * t * s;
    const float maxAngle = mMaxAngle != 0 ? mMaxAngle : kPi;
    // Swings between 0 and maxAngle, whatever the direction.
    const float w = maxAngle * (sinf(kTwoPi * t - kHalfPi) + 1) * 0.5f;
    // Kinds 13 and 14 turn the object with the path's tangent.
    auto turned = [&](float angle) {
        // With both radii set, the turn is atan2 of the ellipse point a quarter turn ahead of the
        // angle, scaled by ry and rx; otherwise it is the angle itself.
        if (mRadius != 0 && mRadius2 != 0)
            return mRotation + atan2f(ry * sinf(angle + kHalfPi), rx * cosf(angle + kHalfPi));
        return mRotation + angle;
    };
    switch (kind) {
    case 1:
        mX = cx;
        mY = cy - ry * sinf(a);
        mCurRotation = mRotation;
        break;
    case 2:
        mX = cx + rx * cosf(a);
        mY = cy;
        mCurRotation = mRotation;
        break;
    case 3:
        mX = cx + rx * cosf(a);
        mY = cy - ry * sinf(a);
        mCurRotation = mRotation;
        break;
    // Kind 4 is a sideways figure eight: y runs at twice the rate of x with half the height. Kind
    // 5 is the upright one.
    case 4:
        mX = cx + rx * cosf(a);
        mY = cy - 0.5f * ry * sinf(2 * a);
        mCurRotation = mRotation;
        break;
    case 5:
        mX = cx + rx * sinf(2 * a);
        mY = cy - ry * sinf(a);
        mCurRotation = mRotation;
        break;
    // Kinds 6 and 7 swing back and forth along an arc between angle 0 and maxAngle, measured from
    // different axes.
    case 6:
        mX = cx + rx * cosf(w);
        mY = cy - ry * sinf(w);
        mCurRotation = mRotation;
        break;
    case 7:
        mX = cx + rx * sinf(w);
        mY = cy - ry * cosf(w);
        mCurRotation = mRotation;
        break;
    // Kind 8 holds a fixed turn of mMaxAngle when one is set, and otherwise spins once per cycle.
    case 8:
        mX = cx;
        mY = cy;
        mCurRotation = mMaxAngle != 0 ? mRotation + s * mMaxAngle : mRotation + a;
        break;
    case 9:
        mX = cx;
        mY = cy;
        mCurRotation = mRotation + s * (maxAngle * sinf(kTwoPi * t) + mMoveRotation);
        break;
    // Kinds 11 and 12 slide ry or rx away from the centre once per cycle, jumping back when the
    // fractional part of t wraps.
    case 11:
        mX = cx;
        mY = cy - s * (t - truncf(t)) * ry;
        mCurRotation = mRotation;
        break;
    case 12:
        mX = cx + s * (t - truncf(t)) * rx;
        mY = cy;
        mCurRotation = mRotation;
        break;
    case 13:
        mX = cx + rx * cosf(a);
        mY = cy - ry * sinf(a);
        mCurRotation = turned(a);
        break;
    case 14: {
        // Centred on the angle of the start phase, its timing not shifted by it.
        const float b = s * (maxAngle * sinf(kTwoPi * (m - mPhase)) + mMoveRotation) + kTwoPi * mPhase * s;
        mX = cx + rx * cosf(b);
        mY = cy - ry * sinf(b);
        mCurRotation = turned(b);
        break;
    }
    // Kind 15 leaves mCurRotation as the previous call left it.
    case 15:
        mX = cx + 0.8f * rx * cosf(4 * a) + 0.2f * rx * cosf(3 * a);
        mY = cy + 0.8f * ry * sinf(-3 * a) + 0.17725f * ry * sinf(-4 * a);
        break;
    default: // 10 and above 15: no path
        break;
    }
}

void Mover::DrawMovement(Graphics* g)
{
    if (mType <= 0 || mPeriod <= 0)
        return;
    const float x = mX;
    const float y = mY;
    const float rotation = mCurRotation;
    const int pause = mPause1;
    // GetMovePos tests only mPause1, so clearing it makes the loop trace the path's whole shape
    // within one period.
    mPause1 = 0;
    int lastX = 0;
    int lastY = 0;
    for (int i = 0; i <= kMovementSegments; ++i) {
        const float at = float(i) * float(mPeriod) / kMovementSegments;
        const int tick = int(at);
        CalcPos(tick, at - float(tick));
        if (i > 0)
            g->DrawLine(lastX, lastY, int(mX), int(mY));
        lastX = int(mX);
        lastY = int(mY);
    }
    mPause1 = pause;
    mX = x;
    mY = y;
    mCurRotation = rotation;
}

bool Mover::EditGetSetValHook(const std::string& key, bool set)
{
    if (EditValObj::EditGetSetValHook(key, set))
        return true;
    if (key == "mover_type")
        return EditValSyncNum(mType);
    if (key == "mover_offset")
        return EditValSyncNum(mOffset);
    if (key == "mover_radius")
        return EditValSyncNum(mRadius);
    if (key == "mover_radius2")
        return EditValSyncNum(mRadius2);
    if (key == "mover_time")
        return EditValSyncNum(mPeriod, 20, 65000);
    if (key == "mover_pause1")
        return EditValSyncNum(mPause1);
    if (key == "mover_phase1")
        return EditValSyncNum(mPhase1);
    if (key == "mover_pause2")
        return EditValSyncNum(mPause2);
    if (key == "mover_phase2")
        return EditValSyncNum(mPhase2);
    if (key == "mover_moverotation")
        return EditValSyncDegrees(mMoveRotation);
    if (key == "mover_maxangle")
        return EditValSyncDegrees(mMaxAngle);
    if (key == "mover_rotation")
        return EditValSyncDegrees(mRotation);
    // The phase is stored as a fraction but edited in percent; a set value goes through OrvModF
    // with 100 before the division. With no value to carry, the key still counts as handled.
    if (key == "mover_phase") {
        if (!mEditVal)
            return true;
        if (set)
            mPhase = OrvModF(float(GetEditValNum()), 100) / 100;
        else
            SetEditValNum(100 * double(mPhase));
        return true;
    }
    // Edited as a percent between -100 and 100; the fraction is written back only on set.
    if (key == "mover_postdelayphase") {
        if (!mEditVal)
            return true;
        float percent = 100 * mPostDelayPhase;
        EditValSyncNum(percent, -100, 100);
        if (set)
            mPostDelayPhase = percent / 100;
        return true;
    }
    return false;
}

} // namespace Quib

/*
 * Writes an emitter's record section and reads it back through the same DataSync calls, so both
 * directions stay in step field by field. A bit group first states which optional groups of values
 * follow. When writing, a group is written only if it differs from its defaults. When reading, an
 * absent group has its defaults put back. Version 1 records lack the trigger fields, which get the
 * constructor's values.
 */
#include "game/playfield/Emitter.h"

#include "game/playfield/RecordSync.h"
#include "orv/DataSync.h"

namespace Quib {

namespace {

constexpr int32_t kEmitterVersion = 2;
// Records up to this version end their fixed part at the area.
constexpr int32_t kLastVersionWithoutTrigger = 1;

// Which groups of values follow: set for a group that differs from its
// defaults when writing, read from the stream when reading.
struct Present {
    // Set when the emitter has no Mover, so its coordinates are stored.
    bool mNoMover;
    bool mVelocity;
    bool mScale;
    bool mColor;
    bool mOpacity;
    bool mMotion;
    bool mPolar;
    bool mRotation;
    bool mOffset;
};

bool IsConstant(const CurvedVal& curve, double value)
{
    return Emitter::IsConstantCurve(curve, value);
}

Present PresentIn(const Emitter& e)
{
    // These flags describe what is being written. When reading, SyncBitGroup overwrites them with
    // the record's flags.
    Present present;
    present.mNoMover = !e.mMover;
    present.mVelocity = e.mEmitVelX != 0 || e.mEmitVelY != 0;
    present.mScale = !(IsConstant(e.mScaleCurve, 1) && IsConstant(e.mScaleVelCurve, 0) && e.mScaleRand == 0);
    present.mColor =
        !(IsConstant(e.mColorRCurve, 1) && IsConstant(e.mColorGCurve, 1) && IsConstant(e.mColorBCurve, 1));
    present.mOpacity = !IsConstant(e.mEmitAlphaCurve, 1);
    present.mMotion = !(IsConstant(e.mVelXCurve, 0) && IsConstant(e.mVelYCurve, 0) && e.mVelXRand == 0 &&
                        e.mVelYRand == 0 && e.mAccX == 0 && e.mEmitGravity == 0);
    present.mPolar = e.mPolarVel != 0 || e.mPolarVelRand != 0 || e.mPolarAcc != 0 || e.mVelRot != 0 ||
                     e.mVelRotRand != 0;
    present.mRotation =
        !(IsConstant(e.mRotationCurve, 0) && IsConstant(e.mRotationVelCurve, 0) && e.mRotationRand == 0);
    present.mOffset = !(IsConstant(e.mPosXCurve, 0) && IsConstant(e.mPosYCurve, 0));
    return present;
}

// A curve is its constant or its curve string.
void SyncCurve(DataSync& sync, CurvedVal& curve)
{
    // A constant is stored as a float, so a curve's constant loses double precision through a save
    // and load.
    bool constant = curve.IsLinear();
    sync.SyncBool(constant);
    if (constant) {
        float value = float(curve.mOutMin);
        SyncRecordFloat(sync, value);
        if (sync.mReader)
            curve.SetConstant(value);
        return;
    }
    std::string text = curve.mCurveString;
    sync.SyncString(text);
    if (sync.mReader)
        curve.SetCurve(text);
}

// The curves of an absent group take their defaults when read.
void SyncCurveIf(DataSync& sync, bool present, CurvedVal& curve, double absent)
{
    // Absent groups are reset to their defaults when read, so values from a previously loaded
    // record are not kept.
    if (present)
        SyncCurve(sync, curve);
    else if (sync.mReader)
        curve.SetConstant(absent);
}

void SyncFloatIf(DataSync& sync, bool present, float& value)
{
    if (present)
        SyncRecordFloat(sync, value);
    else if (sync.mReader)
        value = 0;
}

void SyncBitGroup(DataSync& sync, Emitter& e, Present& present)
{
    // The bits are read in the same fixed order they are written, and mTriggerSleep is last.
    // Changing the order breaks existing records.
    sync.SyncBoolBit(e.mEmitCircular);
    sync.SyncBoolBit(e.mEmitAttached);
    sync.SyncBoolBit(e.mAdditive);
    sync.SyncBoolBit(e.mOrientRotToVel);
    sync.SyncBoolBit(e.mRandomStart);
    sync.SyncBoolBit(present.mNoMover);
    sync.SyncBoolBit(present.mVelocity);
    sync.SyncBoolBit(present.mScale);
    sync.SyncBoolBit(present.mColor);
    sync.SyncBoolBit(present.mOpacity);
    sync.SyncBoolBit(present.mMotion);
    sync.SyncBoolBit(present.mPolar);
    sync.SyncBoolBit(present.mRotation);
    sync.SyncBoolBit(present.mOffset);
    sync.SyncBoolBit(e.mTriggerSleep);
    sync.EndBit();
}

void SyncTriggerPart(DataSync& sync, Emitter& e, int32_t version, const Present& present)
{
    if (version > kLastVersionWithoutTrigger) {
        // Version 2 adds the fast-forward, hardware rate, trigger, looping flag and offset curves.
        sync.SyncLong(e.mFastForward);
        SyncRecordFloat(sync, e.mHardwareRate);
        sync.SyncString(e.mTriggerObj);
        sync.SyncBool(e.mRateIsLooping);
        SyncCurveIf(sync, present.mOffset, e.mPosXCurve, 0);
        SyncCurveIf(sync, present.mOffset, e.mPosYCurve, 0);
        return;
    }
    if (!sync.mReader)
        return;
    // Older records get the same values the constructor gives.
    e.mFastForward = 100;
    e.mHardwareRate = 1.0f;
    e.mTriggerObj.clear();
    e.mRateIsLooping = true;
    e.mPosXCurve.SetConstant(0);
    e.mPosYCurve.SetConstant(0);
}

void SyncPosition(DataSync& sync, Emitter& e, const Present& present)
{
    if (present.mNoMover) {
        // Without a Mover, the centre is stored. With one, it is taken from the Mover's centre.
        SyncRecordCoordinate(sync, e.mEmitX);
        SyncRecordCoordinate(sync, e.mEmitY);
        return;
    }
    if (!sync.mReader)
        return;
    // A record that claims a Mover the object lacks is rejected.
    if (!e.mMover)
        throw DataReaderException();
    e.mEmitX = e.mMover->mCenterX;
    e.mEmitY = e.mMover->mCenterY;
}

void SyncPool(DataSync& sync, Emitter& e)
{
    int32_t size = e.mMaxParticles;
    sync.SyncLong(size);
    if (!sync.mReader)
        return;
    // The size is checked before SetMaxParticles allocates a pool of that size.
    if (size < 0 || size > Emitter::kMaxPoolSize)
        throw DataReaderException();
    e.SetMaxParticles(size);
}

void SyncParticleShape(DataSync& sync, Emitter& e, const Present& present)
{
    SyncCurve(sync, e.mRateCurve);
    SyncCurve(sync, e.mDistribCurve);

    SyncCurveIf(sync, present.mRotation, e.mRotationCurve, 0);
    SyncCurveIf(sync, present.mRotation, e.mRotationVelCurve, 0);
    SyncFloatIf(sync, present.mRotation, e.mRotationRand);

    SyncCurveIf(sync, present.mScale, e.mScaleCurve, 1);
    SyncCurveIf(sync, present.mScale, e.mScaleVelCurve, 0);
    SyncFloatIf(sync, present.mScale, e.mScaleRand);

    SyncCurveIf(sync, present.mColor, e.mColorRCurve, 1);
    SyncCurveIf(sync, present.mColor, e.mColorGCurve, 1);
    SyncCurveIf(sync, present.mColor, e.mColorBCurve, 1);

    SyncCurveIf(sync, present.mOpacity, e.mEmitAlphaCurve, 1);
}

void SyncParticleMotion(DataSync& sync, Emitter& e, const Present& present)
{
    SyncCurveIf(sync, present.mMotion, e.mVelXCurve, 0);
    SyncCurveIf(sync, present.mMotion, e.mVelYCurve, 0);
    for (float* value : {&e.mVelXRand, &e.mVelYRand, &e.mAccX, &e.mEmitGravity})
        SyncFloatIf(sync, present.mMotion, *value);

    for (float* value : {&e.mPolarVel, &e.mPolarVelRand, &e.mPolarAcc, &e.mVelRot, &e.mVelRotRand})
        SyncFloatIf(sync, present.mPolar, *value);

    SyncFloatIf(sync, present.mVelocity, e.mEmitVelX);
    SyncFloatIf(sync, present.mVelocity, e.mEmitVelY);
}

} // namespace

void Emitter::SyncState(DataSync& sync)
{
    // The base object's section comes first in the record.
    PhysObj::SyncState(sync);
    const bool reading = sync.mReader != nullptr;
    if (reading) {
        // A loaded emitter starts with no live particles and fetches its image again by name.
        mParticleImage = nullptr;
        mLastLive = -1;
    }
    int32_t version = kEmitterVersion;
    // When reading, this is replaced by the record's version, which then decides whether the
    // trigger part is present.
    sync.SyncLong(version);

    // The flags are computed from the current state before the bit group; they matter only when
    // writing.
    Present present = PresentIn(*this);
    SyncBitGroup(sync, *this, present);
    sync.SyncString(mParticleImageName);
    sync.SyncLong(mEmitWidth);
    sync.SyncLong(mEmitHeight);
    SyncTriggerPart(sync, *this, version, present);
    SyncPosition(sync, *this, present);
    // The name is stored a second time; the later copy is the one kept.
    sync.SyncString(mParticleImageName);

    SyncRecordFloat(sync, mRandRate);
    SyncRecordFloat(sync, mSoftwareRate);
    SyncRecordFloat(sync, mSpiralCount);
    SyncPool(sync, *this);
    SyncRecordFloat(sync, mAlphaFadeAt);
    SyncRecordFloat(sync, mAlphaInto);
    SyncRecordFloat(sync, mDuration);
    SyncParticleShape(sync, *this, present);
    SyncParticleMotion(sync, *this, present);
    // The box is rebuilt from the synced, clamped area around the synced centre.
    SetSize(mEmitWidth, mEmitHeight);
    if (!reading)
        return;

    // Old records always take the trigger-sleep default, whatever their bit says.
    if (version <= kLastVersionWithoutTrigger)
        mTriggerSleep = true;
    // The full fast-forward is owed again, and the sleep state and rate mode follow the loaded
    // flags.
    mFastForwardLeft = mFastForward;
    mAsleep = !mTriggerSleep;
    mRateCurve.SetMode(mRateIsLooping ? CurvedVal::MODE_WRAP : CurvedVal::MODE_CLAMP);
}

} // namespace Quib

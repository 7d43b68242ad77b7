// The effect record of saved games and sync points. Every field is gated on
// the version of the enclosing board record.
#include "game/effects/Effect.h"

#include "game/effects/EffectMgr.h"
#include "game/playfield/RecordSync.h"
#include "orv/DataSync.h"

namespace Quib {

namespace {

// Up to this version the record is short: position, velocity and size.
constexpr int32_t kLastShortVersion = 16;
constexpr int32_t kObjectsVersion = 44;
constexpr int32_t kLayerVersion = 35;

// Which of the optional fields a record carries, in the order of their bits.
struct EffectPresence {
    bool mVX;
    bool mVY;
    bool mSize;
    bool mGravity;
    bool mColor;
    bool mAngle;
    bool mSpin;
    bool mKind;
    bool mObj1;
    bool mObj2;
    bool mMode;
    bool mObj3;
};

void SyncObject(DataSync& sync, bool present, SmartPtr<PhysObj>& obj)
{
    if (present)
        DataSync_SyncSmartPtrFactory(sync, obj);
}

} // namespace

void Effect::SyncState(DataSync& sync)
{
    if (sync.mReader) {
        Reset();
        mObj1 = nullptr;
        mObj2 = nullptr;
        mObj3 = nullptr;
    }
    const int32_t version = sync.mVersion;
    int32_t type = mType;
    sync.SyncLong(type);
    mType = EffectType(type);
    // Steps and drawings count on from them.
    SyncRecordTick(sync, mUpdateCnt);
    SyncRecordTick(sync, mLife);
    // The rules wait for a fever star until it fades.
    if (sync.mReader && mType == EFFECT_FEVER_STAR &&
        (mLife > EffectMgr::kMaxFeverStarLife || mUpdateCnt < -EffectMgr::kMaxFeverStarDelay))
        throw DataReaderException();
    SyncRecordCoordinate(sync, mX);
    SyncRecordCoordinate(sync, mY);
    if (version <= kLastShortVersion) {
        SyncRecordCoordinate(sync, mVX);
        SyncRecordCoordinate(sync, mVY);
        sync.SyncShort(mSize);
        return;
    }

    EffectPresence has{mVX != 0, mVY != 0, mSize != 0, mGravity != 0, mColor != 0, mAngle != 0, mSpin != 0,
        mKind != 0, mObj1 != nullptr, mObj2 != nullptr, mMode != 0, mObj3 != nullptr};
    for (bool* bit : {&has.mVX, &has.mVY, &has.mSize, &has.mGravity, &has.mColor, &has.mAngle, &has.mSpin,
             &has.mKind})
        sync.SyncBoolBit(*bit);
    sync.EndBit();
    if (version >= kObjectsVersion) {
        for (bool* bit : {&has.mObj1, &mIgnoreSlowMo, &has.mObj2, &has.mMode, &has.mObj3})
            sync.SyncBoolBit(*bit);
        sync.EndBit();
    } else {
        has.mObj1 = has.mObj2 = has.mMode = has.mObj3 = false;
    }

    if (has.mVX)
        SyncRecordCoordinate(sync, mVX);
    if (has.mVY)
        SyncRecordCoordinate(sync, mVY);
    if (has.mSize)
        sync.SyncLong(mSize);
    if (has.mGravity)
        SyncRecordFloat(sync, mGravity);
    if (has.mColor)
        sync.SyncLong(mColor);
    if (has.mAngle)
        SyncRecordFloat(sync, mAngle);
    if (has.mSpin)
        SyncRecordFloat(sync, mSpin);
    if (has.mKind)
        sync.SyncByte(mKind);
    SyncObject(sync, has.mObj1, mObj1);
    SyncObject(sync, has.mObj2, mObj2);
    SyncObject(sync, has.mObj3, mObj3);
    if (has.mMode)
        sync.SyncByte(mMode);
    if (version >= kLayerVersion)
        sync.SyncSByte(mLayer);
}

} // namespace Quib

/*
 * Reads and writes a Mover's record in one pass that serves both directions, chosen by whether the
 * sync has a reader. Type, centre and period come first, then two groups of presence bits, then
 * only the values those bits announce, then the base Mover by reference and the off-centre
 * position. A read starts from the defaults, so absent values keep them. The Mover is also flagged
 * while it is read, so that a chain of base Movers leading back into the read is rejected.
 */
#include <algorithm>

#include "game/playfield/Mover.h"
#include "game/playfield/RecordSync.h"
#include "orv/DataSync.h"

namespace Quib {

namespace {

// Raises a flag while a record is read and lowers it however the read ends.
class ReadingFlag {
public:
    ReadingFlag(bool& flag, bool reading) : mFlag(flag) { mFlag = reading; }
    // Lowers the flag even when the read throws; copying is barred because the flag is held by
    // reference.
    ~ReadingFlag() { mFlag = false; }
    ReadingFlag(const ReadingFlag&) = delete;
    ReadingFlag& operator=(const ReadingFlag&) = delete;

private:
    bool& mFlag;
};

// Which values follow the bit groups: set for a value that differs from its
// default when writing, read from the stream when reading.
struct Present {
    bool mOffset;
    bool mRadius;
    bool mPhase;
    bool mMoveRotation;
    bool mRadius2;
    bool mPause1;
    bool mPause2;
    bool mPhase1;
    bool mPhase2;
    bool mPostDelayPhase;
    bool mMaxAngle;
    bool mCurRotation;
    bool mBaseMover;
    bool mPosition; // the current position is off the centre
    bool mRotation;
};

// After InitDefaults on a read, these answers carry no meaning: mPosition may come out true
// because the centre is already read. SyncBitGroups replaces every one of them from the stream.
Present PresentIn(const Mover& mover)
{
    Present present;
    present.mOffset = mover.mOffset != 0;
    present.mRadius = mover.mRadius != 0;
    present.mPhase = mover.mPhase != 0;
    present.mMoveRotation = mover.mMoveRotation != 0;
    present.mRadius2 = mover.mRadius2 != 0;
    present.mPause1 = mover.mPause1 != 0;
    present.mPause2 = mover.mPause2 != 0;
    present.mPhase1 = mover.mPhase1 != 0;
    present.mPhase2 = mover.mPhase2 != 0;
    present.mPostDelayPhase = mover.mPostDelayPhase != 0;
    present.mMaxAngle = mover.mMaxAngle != 0;
    present.mCurRotation = mover.mCurRotation != 0;
    present.mBaseMover = bool(mover.mBaseMover);
    present.mPosition = mover.mX != mover.mCenterX || mover.mY != mover.mCenterY;
    present.mRotation = mover.mRotation != 0;
    return present;
}

// Both sides must use this bit order. It is not the order of the values in SyncValues, where
// mRotation comes last, and the base Mover and position follow in SyncState.
void SyncBitGroups(DataSync& sync, Present& present)
{
    sync.SyncBoolBit(present.mOffset);
    sync.SyncBoolBit(present.mRadius);
    sync.SyncBoolBit(present.mPhase);
    sync.SyncBoolBit(present.mMoveRotation);
    sync.SyncBoolBit(present.mRadius2);
    sync.SyncBoolBit(present.mPause1);
    sync.SyncBoolBit(present.mPause2);
    sync.SyncBoolBit(present.mPhase1);
    sync.EndBit();

    sync.SyncBoolBit(present.mPhase2);
    sync.SyncBoolBit(present.mPostDelayPhase);
    sync.SyncBoolBit(present.mMaxAngle);
    sync.SyncBoolBit(present.mCurRotation);
    sync.SyncBoolBit(present.mBaseMover);
    sync.SyncBoolBit(present.mPosition);
    sync.SyncBoolBit(present.mRotation);
    sync.EndBit();
}

void SyncValues(DataSync& sync, Mover& mover, const Present& present)
{
    if (present.mOffset)
        sync.SyncSShort(mover.mOffset);
    if (present.mRadius)
        sync.SyncSShort(mover.mRadius);
    if (present.mPhase)
        SyncRecordFloat(sync, mover.mPhase);
    if (present.mMoveRotation)
        SyncRecordFloat(sync, mover.mMoveRotation);
    if (present.mRadius2)
        sync.SyncSShort(mover.mRadius2);
    if (present.mPause1)
        sync.SyncShort(mover.mPause1);
    if (present.mPause2)
        sync.SyncShort(mover.mPause2);
    if (present.mPhase1)
        sync.SyncSByte(mover.mPhase1);
    if (present.mPhase2)
        sync.SyncSByte(mover.mPhase2);
    if (present.mPostDelayPhase)
        SyncRecordFloat(sync, mover.mPostDelayPhase);
    if (present.mMaxAngle)
        SyncRecordFloat(sync, mover.mMaxAngle);
    if (present.mCurRotation)
        SyncRecordFloat(sync, mover.mCurRotation);
    if (present.mRotation)
        SyncRecordFloat(sync, mover.mRotation);
    if (sync.mReader) {
        // The movement step turns tick + period × phase into an int; the
        // editing keys never leave these ranges, so only damaged data does.
        mover.mPhase = std::clamp(mover.mPhase, 0.0f, 1.0f);
        mover.mPostDelayPhase = std::clamp(mover.mPostDelayPhase, -1.0f, 1.0f);
    }
}

} // namespace

void Mover::SyncState(DataSync& sync)
{
    const bool reading = sync.mReader != nullptr;
    if (reading)
        InitDefaults();
    ReadingFlag flag(mReading, reading);
    // Type, centre and period are always stored; the type is signed, since a negative kind runs
    // backward.
    sync.SyncSByte(mType);
    SyncRecordCoordinate(sync, mCenterX);
    SyncRecordCoordinate(sync, mCenterY);
    sync.SyncShort(mPeriod);
    Present present = PresentIn(*this);
    SyncBitGroups(sync, present);
    SyncValues(sync, *this, present);
    if (present.mBaseMover)
        SyncBaseMover(sync);
    if (present.mPosition) {
        SyncRecordCoordinate(sync, mX);
        SyncRecordCoordinate(sync, mY);
    } else if (reading) {
        mX = mCenterX;
        mY = mCenterY;
    }
}

void Mover::SyncBaseMover(DataSync& sync)
{
    // The carrier's last seen position is stored before the reference, so CalcPos measures the
    // carrier's next displacement from it.
    SyncRecordCoordinate(sync, mBaseX);
    SyncRecordCoordinate(sync, mBaseY);
    Mover* base = DataSync_SyncRefCount<Mover>(sync, mBaseMover.Get());
    // Writing stops here; the checks below guard only what is read.
    if (!sync.mReader)
        return;
    // Such a chain would hold itself and never be freed.
    if (base && base->mReading)
        throw DataReaderException();
    // Assigned only after the check, so a rejected carrier is never held.
    mBaseMover = base;
    // Counts the carriers from the base downward; the 33rd link throws, which bounds the walk and
    // the nested releases.
    int links = 0;
    for (const Mover* carrier = base; carrier; carrier = carrier->mBaseMover.Get())
        if (++links > kMaxBaseChain)
            throw DataReaderException();
}

} // namespace Quib

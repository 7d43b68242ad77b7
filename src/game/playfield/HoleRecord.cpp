#include "game/playfield/Hole.h"

#include <algorithm>

#include "game/playfield/RecordSync.h"
#include "orv/DataSync.h"

namespace Quib {

namespace {

// Teleports longer than this are refused: a ball caught at each hole in turn
// goes nowhere, and walking an endless chain must not cost without bound.
constexpr int32_t kMaxOutChain = 32;

// Whether following out objects from the first one comes back to the hole,
// or goes on further than any teleport does.
bool OutChainRefused(const PhysObj* first, const Hole* hole)
{
    const PhysObj* obj = first;
    for (int32_t step = 0; obj; ++step) {
        if (obj == hole || step == kMaxOutChain)
            return true;
        const Hole* next = dynamic_cast<const Hole*>(obj);
        if (!next)
            return false;
        obj = next->mOutObject.Get();
    }
    return false;
}

struct HolePresent {
    bool mFlashTicks;
    bool mNoMover;
    bool mScore;
    bool mOutObject;
    bool mOutDelay;
    bool mVelocity;
};

} // namespace

void Hole::SyncState(DataSync& sync)
{
    PhysObj::SyncState(sync);
    const bool reading = sync.mReader != nullptr;
    if (reading) {
        mFlashTicks = 0;
        mScore = 0;
        mOutDelay = 0;
        mOutObject = nullptr;
        mVelX = 0;
        mVelY = 0;
    }

    HolePresent present;
    present.mFlashTicks = mFlashTicks != 0;
    present.mNoMover = !mMover;
    present.mScore = mScore != 0;
    present.mOutObject = bool(mOutObject);
    present.mOutDelay = mOutDelay != 0;
    present.mVelocity = mVelX != 0 || mVelY != 0;
    sync.SyncBoolBit(mCircular);
    sync.SyncBoolBit(present.mFlashTicks);
    sync.SyncBoolBit(present.mNoMover);
    sync.SyncBoolBit(present.mScore);
    sync.SyncBoolBit(present.mOutObject);
    sync.SyncBoolBit(present.mOutDelay);
    sync.SyncBoolBit(present.mVelocity);
    sync.EndBit();
    if (reading && present.mNoMover == bool(mMover))
        throw DataReaderException();

    sync.SyncLong(mWidth);
    sync.SyncLong(mHeight);
    if (reading) {
        // The limits of the size keys: the catch test divides by the size,
        // and the broad phase needs a box whose minimum stays below its maximum.
        mWidth = std::clamp(mWidth, kMinSize, kMaxSize);
        mHeight = std::clamp(mHeight, kMinSize, kMaxSize);
    }

    if (present.mFlashTicks)
        sync.SyncShort(mFlashTicks);
    if (present.mScore)
        sync.SyncLong(mScore);
    if (present.mOutDelay)
        sync.SyncLong(mOutDelay);
    if (present.mOutObject)
        SyncOutObject(sync);
    if (present.mNoMover) {
        SyncRecordCoordinate(sync, mX);
        SyncRecordCoordinate(sync, mY);
    } else if (reading) {
        mX = mMover->mX;
        mY = mMover->mY;
    }
    if (present.mVelocity) {
        SyncRecordCoordinate(sync, mVelX);
        SyncRecordCoordinate(sync, mVelY);
    }
    if (reading)
        SetSize(mWidth, mHeight);
}

void Hole::SyncOutObject(DataSync& sync)
{
    // The out object may first appear here, its own record inside this one.
    SmartPtr<PhysObj> out = mOutObject;
    DataSync_SyncSmartPtrFactory(sync, out);
    if (!sync.mReader)
        return;
    // Holes sending a ball round in a circle would also hold one another for
    // ever, and so would an out object whose own record holds this hole;
    // dropping the local reference as the read fails frees them.
    if (OutChainRefused(out.Get(), this) || (out && sync.IsBeingRead(out.Get())))
        throw DataReaderException();
    mOutObject = out;
}

} // namespace Quib

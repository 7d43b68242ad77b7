/*
 * Reads and writes polygon records with one code path for both directions, reading being told
 * apart by the DataSync's reader. SyncCommon follows the base object with a bit group saying which
 * optional values follow, then those values, the centre unless a Mover supplies it, the outline
 * and the grow and flash counters. SyncOutline rebuilds the edges from the points on reading,
 * except in snapshots, which carry the box, offsets and edges themselves; SyncShape carries the
 * lazy state as it stands.
 */
#include "game/playfield/Poly.h"

#include "game/playfield/RecordSync.h"
#include "orv/DataSync.h"

namespace Quib {

namespace {

constexpr int32_t kLevelSyncType = 1;
constexpr int32_t kSnapshotSyncType = 3;
// Streams up to this version have no grow and flash fields.
constexpr int32_t kLastVersionWithoutGrow = 34;

struct SyncRecordPoint {
    void operator()(DataSync& sync, QuibVector2& point) const
    {
        SyncRecordCoordinate(sync, point.x);
        SyncRecordCoordinate(sync, point.y);
    }
};

// Which values follow the bit groups.
struct PolyPresent {
    bool mNormalDir;
    bool mRotation;
    bool mSpin;
    bool mNoMover;
    bool mScale;
    bool mGrowCount;
    bool mGrowType;
    bool mFlashCount;
};

} // namespace

void Poly::SyncState(DataSync& sync)
{
    SyncCommon(sync, true);
}

// Reading fills only the values whose bit is set, so every other field must start from its default
// here, or a value from before the read would survive.
void Poly::ResetRecordFields()
{
    mNormalDir = 1;
    mRotation = 0;
    mAngularVel = 0;
    mDrawAngle = 0;
    mGrowCount = 0;
    mGrowType = 0;
    mFlashCount = 0;
    mImageTile = false;
    mImageMirror = false;
    mFlashAfterGrow = true;
    mRotationPending = false;
    mMovePending = false;
    mScale = 1;
}

void Poly::SyncCommon(DataSync& sync, bool withPoints)
{
    PhysObj::SyncState(sync);
    const bool reading = sync.mReader != nullptr;
    if (reading)
        ResetRecordFields();

    PolyPresent present;
    // On writing the bits come from the current values; on reading the bit group replaces them.
    present.mNormalDir = mNormalDir != 1;
    // Stored with a Mover or without: a polygon turned in place keeps its turn.
    present.mRotation = mRotation != 0;
    present.mSpin = mAngularVel != 0;
    present.mNoMover = !mMover;
    // The scale is already in the points; only level files remember it.
    present.mScale = mScale != 1 && mSyncType == kLevelSyncType;
    present.mGrowCount = mGrowCount != 0;
    present.mGrowType = mGrowType != 0;
    present.mFlashCount = mFlashCount != 0;

    sync.SyncBoolBit(mIsRect);
    sync.SyncBoolBit(present.mNormalDir);
    sync.SyncBoolBit(present.mRotation);
    sync.SyncBoolBit(present.mSpin);
    sync.SyncBoolBit(present.mNoMover);
    sync.SyncBoolBit(present.mScale);
    sync.SyncBoolBit(mImageTile);
    sync.SyncBoolBit(mImageMirror);
    sync.EndBit();
    // The centre comes from the stream or from the Mover, never from neither.
    if (reading && present.mNoMover == bool(mMover))
        throw DataReaderException();

    // Older streams have no second bit group; mFlashAfterGrow then keeps its reset value of true.
    if (sync.mVersion > kLastVersionWithoutGrow) {
        sync.SyncBoolBit(present.mGrowCount);
        sync.SyncBoolBit(present.mGrowType);
        sync.SyncBoolBit(present.mFlashCount);
        sync.SyncBoolBit(mFlashAfterGrow);
        sync.EndBit();
    } else {
        present.mGrowCount = false;
        present.mGrowType = false;
        present.mFlashCount = false;
    }

    if (present.mRotation)
        SyncRecordFloat(sync, mRotation);
    if (present.mSpin)
        SyncRecordFloat(sync, mAngularVel);
    if (present.mScale) {
        SyncRecordCoordinate(sync, mScale);
        // A scale that SetScale would refuse is no scale.
        if (reading && !(mScale > 0))
            mScale = 1;
    }
    if (present.mNormalDir)
        sync.SyncSByte(mNormalDir);

    // With a Mover the centre and rotation come from it, replacing any rotation read above.
    if (present.mNoMover) {
        SyncRecordCoordinate(sync, mCenterX);
        SyncRecordCoordinate(sync, mCenterY);
    } else if (reading) {
        mRotation = mMover->mCurRotation;
        mCenterX = mMover->mX;
        mCenterY = mMover->mY;
    }
    if (reading)
        mDrawAngle = mRotation;

    if (withPoints)
        SyncOutline(sync);

    // Byte, long and short in the order of the bits above; reading relies on that same order.
    if (present.mGrowCount)
        sync.SyncByte(mGrowCount);
    if (present.mGrowType)
        sync.SyncLong(mGrowType);
    if (present.mFlashCount)
        sync.SyncShort(mFlashCount);
}

void Poly::SyncShape(DataSync& sync)
{
    PhysObj::SyncShape(sync);
    SyncRecordCoordinate(sync, mCenterX);
    SyncRecordCoordinate(sync, mCenterY);
    sync.SyncBoolBit(mMovePending);
    sync.SyncBoolBit(mRotationPending);
    sync.EndBit();
    // On reading the count must match the edges the object already has; the vectors are never
    // resized here, so any other count is refused.
    uint32_t edges = uint32_t(mLines.size());
    sync.SyncLong(edges);
    if (edges != mLines.size() || mLineOffsets.size() != mLines.size())
        throw DataReaderException();
    for (QuibVector2& offset : mLineOffsets)
        SyncRecordPoint()(sync, offset);
    for (const SmartPtr<Line>& edge : mLines)
        edge->SyncShape(sync);
}

void Poly::SyncOutline(DataSync& sync)
{
    const bool reading = sync.mReader != nullptr;
    DataSync_SyncSTLVectorImpl(sync, mPoints, SyncRecordPoint(), DataSyncFunc_AllocStack<QuibVector2>(), true);
    if (mSyncType != kSnapshotSyncType) {
        if (reading)
            InitFromPoints();
        return;
    }

    // A snapshot keeps the edges as they stand, so the copy answers exactly
    // as the original whatever moves and turns led there.
    if (!reading)
        EnsureLines();
    SyncRecordCoordinate(sync, mBoxMinX);
    SyncRecordCoordinate(sync, mBoxMaxX);
    SyncRecordCoordinate(sync, mBoxMinY);
    SyncRecordCoordinate(sync, mBoxMaxY);
    DataSync_SyncSTLVectorImpl(sync, mLineOffsets, SyncRecordPoint(), DataSyncFunc_AllocStack<QuibVector2>(),
        true);
    DataSync_SyncSTLVectorImpl(sync, mLines, DataSyncFunc_SyncSmartPtr(), DataSyncFunc_AllocStack<SmartPtr<Line>>(),
        true);
    if (!reading)
        return;
    // n points give n - 1 edges (a closed rectangle's five points, last equal to first, give
    // four); fewer than two points give none.
    const size_t edges = mPoints.size() >= 2 ? mPoints.size() - 1 : 0;
    if (mLines.size() != edges || mLineOffsets.size() != edges)
        throw DataReaderException();
    for (const SmartPtr<Line>& edge : mLines)
        if (!edge)
            throw DataReaderException();
    // mConvex is not in the record, so it is worked out again from the outline read.
    CheckConvex();
}

} // namespace Quib

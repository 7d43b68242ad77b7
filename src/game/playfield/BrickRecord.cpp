/*
 * Reads or writes a brick's record through one set of functions, so writing and reading make the
 * same calls in the same order. The common fields come first, then two groups of flag bits, then
 * only the values those flags mark present, and then radius, rotation and corner indices, which
 * are always there. When writing, each flag comes from comparing a value with its default. When
 * reading, the parameters are first reset to those defaults and the flags come from the stream, so
 * values left out keep their defaults.
 */
#include "game/playfield/Brick.h"

#include <algorithm>

#include "game/playfield/RecordSync.h"
#include "orv/DataSync.h"

namespace Quib {

namespace {

constexpr int32_t kSnapshotSyncType = 3;

// Which values follow the bit groups: set for a value that differs from its
// default when writing, read from the stream when reading.
struct Present {
    bool mType;
    bool mSubdiv;
    bool mAngle;
    bool mLeftAngle;
    bool mRightAngle;
    bool mThickness;
    bool mOffsetX;
    bool mOffsetY;
};

Present PresentIn(const Brick& brick)
{
    Present present;
    present.mType = brick.mBrickType != 0;
    // Type 5 never writes a subdivision, whatever its value: type 5 with subdivision 3 gives false
    // here, so it reads back as 2.
    present.mSubdiv = brick.mBrickSubdiv != 2 && brick.mBrickType != 5;
    // The angle goes whenever the type isn't 5, even when it equals its default of 30.
    present.mAngle = brick.mBrickType != 5;
    present.mLeftAngle = brick.mBrickLeftAngle != 0;
    present.mRightAngle = brick.mBrickRightAngle != 0;
    present.mThickness = brick.mBrickThickness != 20;
    present.mOffsetX = brick.mCenterOffsetX != 0;
    present.mOffsetY = brick.mCenterOffsetY != 0;
    return present;
}

// The defaults PresentIn compares against, set before reading so that each value the stream leaves
// out comes back as it was written.
void ResetParams(Brick& brick)
{
    brick.mCenterOffsetX = 0;
    brick.mCenterOffsetY = 0;
    brick.mBrickType = 0;
    brick.mBrickSubdiv = 2;
    brick.mBrickThickness = 20;
    brick.mBrickAngle = 30;
    brick.mBrickLeftAngle = 0;
    brick.mBrickRightAngle = 0;
}

// Each group is closed by EndBit. The anchors and the texture flip go as bits of their own,
// between the present flags.
void SyncBitGroups(DataSync& sync, Brick& brick, Present& present)
{
    sync.SyncBoolBit(brick.mAnchorStart);
    sync.SyncBoolBit(brick.mAnchorEnd);
    sync.SyncBoolBit(present.mType);
    sync.SyncBoolBit(present.mSubdiv);
    sync.SyncBoolBit(present.mAngle);
    sync.SyncBoolBit(present.mLeftAngle);
    sync.SyncBoolBit(present.mRightAngle);
    sync.SyncBoolBit(present.mThickness);
    sync.EndBit();

    sync.SyncBoolBit(present.mOffsetX);
    sync.SyncBoolBit(present.mOffsetY);
    sync.SyncBoolBit(brick.mBrickTexFlip);
    sync.EndBit();
}

// The values follow in their own order, not that of the bits: offsets, type, subdivision, angles,
// thickness.
void SyncValues(DataSync& sync, Brick& brick, const Present& present)
{
    if (present.mOffsetX)
        SyncRecordCoordinate(sync, brick.mCenterOffsetX);
    if (present.mOffsetY)
        SyncRecordCoordinate(sync, brick.mCenterOffsetY);
    if (present.mType)
        sync.SyncByte(brick.mBrickType);
    if (present.mSubdiv)
        sync.SyncByte(brick.mBrickSubdiv);
    if (present.mLeftAngle)
        SyncRecordFloat(sync, brick.mBrickLeftAngle);
    if (present.mRightAngle) {
        // Stored twice; both copies are read into the one member.
        SyncRecordFloat(sync, brick.mBrickRightAngle);
        SyncRecordFloat(sync, brick.mBrickRightAngle);
    }
    if (present.mAngle)
        SyncRecordFloat(sync, brick.mBrickAngle);
    if (present.mThickness)
        SyncRecordFloat(sync, brick.mBrickThickness);
    SyncRecordFloat(sync, brick.mBrickRadius);
    SyncRecordFloat(sync, brick.mBrickRotation);
    for (int32_t& corner : brick.mCornerIdx)
        sync.SyncByte(corner);
}

} // namespace

void Brick::SyncState(DataSync& sync)
{
    // A snapshot record (sync type 3) skips the rebuild from parameters after reading.
    const bool snapshot = mSyncType == kSnapshotSyncType;
    SyncCommon(sync, snapshot);
    const bool reading = sync.mReader != nullptr;
    // The reset comes before PresentIn, so on reading the flags start from defaults before the
    // stream overwrites them.
    if (reading)
        ResetParams(*this);
    Present present = PresentIn(*this);
    SyncBitGroups(sync, *this, present);
    SyncValues(sync, *this, present);
    // Writing ends here; clamping and the rebuild apply only to values just read.
    if (!reading)
        return;
    // Sizes from a file stay within what the keys allow, so the outline and
    // its images stay of a sane size.
    mBrickRadius = std::clamp(mBrickRadius, kMinRadius, kMaxRadius);
    mBrickThickness = std::clamp(mBrickThickness, kMinThickness, kMaxThickness);
    if (!snapshot)
        InitFromParams();
}

} // namespace Quib

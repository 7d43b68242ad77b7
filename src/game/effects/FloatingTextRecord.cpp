// The floating-text record of saved games and sync points. Every field is
// gated on the version of the enclosing board record.
#include "game/effects/FloatingText.h"

#include "game/playfield/RecordSync.h"
#include "game/res/Res.h"
#include "orv/DataSync.h"

namespace Quib {

namespace {

// Records of versions 16 to 25 hold one more long after the coordinates; it is read into a local
// and dropped, and written as 0.
constexpr int32_t kFirstDroppedLongVersion = 16;
constexpr int32_t kLastDroppedLongVersion = 25;
constexpr int32_t kKeyframesVersion = 20;
constexpr int32_t kPresenceVersion = 26;
constexpr int32_t kLayerVersion = 32;
constexpr int32_t kSpinVersion = 35;
// Larger than any text the game lays out; a size beyond it is damage.
constexpr int32_t kMaxTextSize = 4096;

// A width or height is accepted from 0 to 4096 inclusive, so -1 or 4097 fails.
bool IsTextSize(int32_t size)
{
    return size >= 0 && size <= kMaxTextSize;
}

// The fonts a text may be drawn in; any other is taken for the plain font.
bool IsTextFont(int32_t id)
{
    return (id >= FONT_OVERLOAD16_ID && id <= FONT_OVERLOAD16OUTLINE2_ID) ||
           (id >= FONT_PLAIN_ID && id <= FONT_PLAIN2BIGOUTLINE_ID);
}

} // namespace

void FloatingText::ScaleInfo::SyncState(DataSync& sync)
{
    SyncRecordFloat(sync, mScale);
    sync.SyncLong(mTick);
}

void FloatingText::PosInfo::SyncState(DataSync& sync)
{
    SyncRecordCoordinate(sync, mX);
    SyncRecordCoordinate(sync, mY);
    sync.SyncLong(mTick);
}

void FloatingText::SyncState(DataSync& sync)
{
    // Reading starts from Reset, so any field an older version lacks keeps what Reset gives rather
    // than the text's previous contents.
    if (sync.mReader)
        Reset();
    const int32_t version = sync.mVersion;
    DataSync_SyncSTLVectorImpl(sync, mLines, DataSyncFunc_SyncString(), DataSyncFunc_AllocStack<std::string>(),
        true);
    DataSync_SyncSTLVectorImpl(sync, mLineWidths, DataSyncFunc_SyncLong(), DataSyncFunc_AllocStack<int32_t>(), true);
    sync.SyncLong(mHeight);
    sync.SyncLong(mWidth);
    sync.SyncSByte(mHAlign);
    sync.SyncSByte(mVAlign);
    // The record is a fixed sequence: these seven longs and then the four coordinates must keep
    // this order for existing records to read.
    for (int32_t* value : {&mId, &mFontId, &mColor, &mShadowColor, &mLifetime, &mTick, &mBlink})
        sync.SyncLong(*value);
    for (float* value : {&mX, &mY, &mVX, &mVY})
        SyncRecordCoordinate(sync, *value);
    if (version >= kFirstDroppedLongVersion && version <= kLastDroppedLongVersion) {
        int32_t dropped = 0;
        sync.SyncLong(dropped);
    }
    if (version >= kKeyframesVersion) {
        DataSync_SyncSTLVectorImpl(sync, mScales, DataSyncFunc_SyncClass(), DataSyncFunc_AllocStack<ScaleInfo>(),
            true);
        DataSync_SyncSTLVectorImpl(sync, mPositions, DataSyncFunc_SyncClass(), DataSyncFunc_AllocStack<PosInfo>(),
            true);
        SyncRecordFloat(sync, mScale);
    }
    // Set outside the block because the spin fields below depend on it; records older than version
    // 26 carry no bit, so the value left by Reset decides.
    bool hasSpin = mSpin != 0;
    if (version >= kPresenceVersion) {
        bool hasFadeIn = mFadeIn != 0;
        bool hasFadeOut = mFadeOut != 0;
        bool hasArrow = mArrow != ARROW_NONE;
        bool hasRefObj = mRefObj != nullptr;
        bool hasPointer = mArrow == ARROW_POINTER;
        // On writing, the eight bits come from the current values; on reading, they decide which
        // optional fields follow, so the bit order and the field order after EndBit must match.
        for (bool* bit : {&hasFadeIn, &hasFadeOut, &hasSpin, &mDrawBox, &mColorCodes, &hasArrow, &hasRefObj,
                 &hasPointer})
            sync.SyncBoolBit(*bit);
        sync.EndBit();
        if (hasFadeIn)
            sync.SyncLong(mFadeIn);
        if (hasFadeOut)
            sync.SyncLong(mFadeOut);
        if (hasArrow)
            sync.SyncByte(mArrow);
        if (hasRefObj) {
            DataSync_SyncSmartPtrFactory(sync, mRefObj);
            SyncRecordCoordinate(sync, mRefX);
            SyncRecordCoordinate(sync, mRefY);
        }
        if (hasPointer) {
            sync.SyncLong(mPointerFrom);
            sync.SyncLong(mPointerTo);
            sync.SyncLong(mPointerY);
        }
    }
    if (version >= kLayerVersion)
        sync.SyncLong(mLayer);
    // Spin data needs both version 35 and the spin bit, which a record has only from version 26.
    if (version >= kSpinVersion && hasSpin) {
        SyncRecordFloat(sync, mAngle);
        SyncRecordFloat(sync, mSpin);
        sync.SyncLong(mSpinTicks);
    }
    // Only a read is checked; a bad size or width count throws DataReaderException from
    // CheckRecord.
    if (sync.mReader)
        CheckRecord();
}

void FloatingText::CheckRecord()
{
    // Drawing places each line by its own width and sizes the cached image
    // from the text's size.
    if (mLineWidths.size() != mLines.size() || !IsTextSize(mWidth) || !IsTextSize(mHeight))
        throw DataReaderException();
    for (int32_t width : mLineWidths)
        if (!IsTextSize(width))
            throw DataReaderException();
    // An unknown font is replaced with the plain one instead of failing the read.
    if (!IsTextFont(mFontId))
        mFontId = FONT_PLAIN_ID;
}

} // namespace Quib

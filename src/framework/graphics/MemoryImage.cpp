/*
 * Holds one picture in whichever forms are current: 0xAARRGGBB words, an 8-bit palette of indices
 * and a 256-entry table, a native display form with channels premultiplied by alpha, and
 * run-length tables for alpha and additive drawing. GetBits rebuilds the word form from whichever
 * form remains. BitsChanged discards every derived form after an edit. CommitBits rescans alpha to
 * set the transparency flags. Each image registers with its host on construction and unregisters
 * on destruction.
 */
#include "framework/graphics/MemoryImage.h"

#include <algorithm>
#include <cstring>

#include "framework/graphics/GraphicsHost.h"
#include "framework/graphics/NativeDisplay.h"
#include "framework/graphics/Quantize.h"

namespace Quib {

namespace {

// Alpha classes of the run-length alpha table.
uint8_t AlphaClass(uint32_t word) {
    uint32_t alpha = word >> 24;
    // 0 means fully transparent, 1 fully opaque and 2 partly transparent.
    return alpha == 0 ? 0 : alpha == 255 ? 1 : 2;
}

// Writes, for each pixel, the distance to the end of its run of equal class
// within its row, itself included, capped at 255.
template <class ClassOf>
void EncodeRuns(int width, int height, uint8_t* out, ClassOf classOf) {
    for (int y = 0; y < height; ++y) {
        size_t rowStart = size_t(y) * size_t(width);
        uint32_t run = 0;
        uint8_t runClass = 0;
        // The row is walked right to left, so each pixel's run length is already known when it is
        // written. For example, classes 1,1,0 give 2,1,1. The run restarts at each row's last
        // pixel.
        for (int x = width - 1; x >= 0; --x) {
            uint8_t cls = classOf(rowStart + size_t(x));
            run = (x == width - 1 || cls != runClass) ? 1 : run + 1;
            runClass = cls;
            out[rowStart + size_t(x)] = uint8_t(std::min<uint32_t>(run, 255));
        }
    }
}

// One 8-bit channel, premultiplied by alpha, placed where the display wants it.
uint32_t ToNativeChannel(uint32_t value, uint32_t alpha, int32_t bits, int32_t shift, int32_t mask) {
    // Using alpha + 1 keeps opaque pixels exact and blanks transparent ones: 255 at alpha 255
    // gives 255*256>>8 = 255, and at alpha 0 gives 0.
    uint32_t premultiplied = (value * (alpha + 1)) >> 8;
    int32_t drop = 8 - bits;
    // Shift amounts are clamped so that odd display descriptions never shift by 32 or more. For a
    // 5-bit channel, 255 drops 3 bits to 31.
    uint32_t scaled = drop >= 0 ? premultiplied >> std::min(drop, 31) : premultiplied << std::min(-drop, 31);
    return (scaled << std::clamp(shift, 0, 31)) & uint32_t(mask);
}

// The inverse: un-premultiplied and aligned so the channel's top bit is bit 7.
uint32_t FromNativeChannel(uint32_t word, uint32_t alpha, int32_t bits, int32_t shift, int32_t mask) {
    // Division by alpha + 1 reverses the premultiply. The low bits lost on the way in stay lost: a
    // 5-bit 31 lifts back to 248, not 255.
    uint64_t raw = uint64_t(word & uint32_t(mask)) * 256 / (alpha + 1);
    uint32_t value = uint32_t(raw) & uint32_t(mask);
    uint32_t channel = value >> std::clamp(shift, 0, 31);
    int32_t lift = 8 - bits;
    return (lift >= 0 ? channel << std::min(lift, 31) : channel >> std::min(-lift, 31)) & 0xFF;
}

uint32_t ToNative(uint32_t word, const NativeDisplay& display) {
    uint32_t alpha = word >> 24;
    // Alpha passes through in the top byte, which is what lets the run-length alpha table read
    // native words.
    return (word & 0xFF000000) |
           ToNativeChannel((word >> 16) & 0xFF, alpha, display.mRedBits, display.mRedShift, display.mRedMask) |
           ToNativeChannel((word >> 8) & 0xFF, alpha, display.mGreenBits, display.mGreenShift, display.mGreenMask) |
           ToNativeChannel(word & 0xFF, alpha, display.mBlueBits, display.mBlueShift, display.mBlueMask);
}

uint32_t FromNative(uint32_t word, const NativeDisplay& display) {
    uint32_t alpha = word >> 24;
    return alpha << 24 |
           FromNativeChannel(word, alpha, display.mRedBits, display.mRedShift, display.mRedMask) << 16 |
           FromNativeChannel(word, alpha, display.mGreenBits, display.mGreenShift, display.mGreenMask) << 8 |
           FromNativeChannel(word, alpha, display.mBlueBits, display.mBlueShift, display.mBlueMask);
}

} // namespace

MemoryImage::MemoryImage() : MemoryImage(GetGraphicsHost()) {}

// A null host falls back to the global one, so mApp is never null afterwards.
MemoryImage::MemoryImage(GraphicsHost* app) : mApp(app ? app : GetGraphicsHost()) {
    mApp->AddMemoryImage(this);
}

MemoryImage::~MemoryImage() {
    mApp->RemoveMemoryImage(this);
}

size_t MemoryImage::PixelCount() const {
    // Non-positive sizes count as zero pixels.
    return mWidth > 0 && mHeight > 0 ? size_t(mWidth) * size_t(mHeight) : 0;
}

void MemoryImage::AllocateBits() {
    size_t count = PixelCount();
    // One word beyond the pixels holds MEMORYIMAGE_GUARD. The pixels themselves are left
    // uninitialised.
    mBits.reset(new uint32_t[count + 1]);
    mBits[count] = MEMORYIMAGE_GUARD;
}

void MemoryImage::DeletePalette() {
    mColorIndices.reset();
    mColorTable.reset();
    // Native data built from the table has 256 entries indexed by palette index, so it is
    // meaningless once the palette is gone. Native data built per pixel survives.
    if (mNativeFromTable) {
        mNativeData.reset();
        mNativeFromTable = false;
    }
}

void MemoryImage::Create(int width, int height) {
    // No pixels are allocated here; the next GetBits allocates them for the new size.
    mBits.reset();
    // The indices describe the old size; the new picture starts transparent.
    DeletePalette();
    mWidth = width;
    mHeight = height;
    mHasTransparency = true;
    mHasTranslucency = true;
    BitsChanged();
}

void MemoryImage::SetBits(const uint32_t* bits, int width, int height, bool commitBits) {
    // Copying an image's own buffer into itself would be a no-op, and reallocating could free the
    // source first.
    if (bits == mBits.get())
        return;
    DeletePalette();
    if (width != mWidth || height != mHeight || !mBits) {
        mWidth = width;
        mHeight = height;
        AllocateBits();
    }
    std::copy(bits, bits + PixelCount(), mBits.get());
    // Rewritten because a fresh allocation skips AllocateBits only when the size is unchanged.
    mBits[PixelCount()] = MEMORYIMAGE_GUARD;
    BitsChanged();
    if (commitBits)
        CommitBits();
}

uint32_t* MemoryImage::GetBits() {
    if (mBits)
        return mBits.get();
    AllocateBits();
    size_t count = PixelCount();
    uint32_t* bits = mBits.get();
    // Recovery order: expand the palette, then convert native data built per pixel, then ask the
    // host to read back the texture, and zeroes otherwise.
    if (mColorTable) {
        for (size_t i = 0; i < count; ++i)
            bits[i] = mColorTable[mColorIndices[i]];
        DeletePalette();
        // The word form now holds the picture, so any remaining native data is dropped and later
        // rebuilt from it.
        mNativeData.reset();
    } else if (mNativeData && !mNativeFromTable) {
        const NativeDisplay& display = *mApp->GetNativeDisplay();
        for (size_t i = 0; i < count; ++i)
            bits[i] = FromNative(mNativeData[i], display);
    } else if (!mTextureData || !mApp->RecoverBits(this)) {
        std::fill(bits, bits + count, 0u);
    }
    return bits;
}

void MemoryImage::Clear() {
    uint32_t* bits = GetBits();
    if (!bits)
        return;
    std::fill(bits, bits + PixelCount(), 0u);
    BitsChanged();
}

void MemoryImage::BitsChanged() {
    // Incremented as unsigned so the counter wraps instead of overflowing a signed integer.
    mBitsChangedCount = int32_t(uint32_t(mBitsChangedCount) + 1);
    mBitsChanged = true;
    mNativeData.reset();
    mNativeFromTable = false;
    mRLAlphaData.reset();
    mRLAdditiveData.reset();
    mScaledCopy.reset();
}

void MemoryImage::CommitBits() {
    // After SetImageMode the caller's flags stand and are never rescanned.
    if (!mBitsChanged || mForcedMode)
        return;
    auto scan = [this](const uint32_t* words, size_t count) {
        mHasTransparency = false;
        mHasTranslucency = false;
        for (size_t i = 0; i < count; ++i) {
            uint32_t alpha = words[i] >> 24;
            if (alpha == 0)
                mHasTransparency = true;
            else if (alpha != 255)
                mHasTranslucency = true;
        }
    };
    if (mBits) {
        scan(mBits.get(), PixelCount());
    } else if (mColorTable) {
        // All 256 entries are scanned, including ones no pixel uses, so an unused transparent
        // entry still sets the flags.
        scan(mColorTable.get(), 256);
    } else {
        // With neither form present the image is assumed to have transparent pixels.
        mHasTransparency = true;
        mHasTranslucency = false;
    }
    mBitsChanged = false;
}

void MemoryImage::SetImageMode(bool hasTransparency, bool hasTranslucency) {
    mForcedMode = true;
    mHasTransparency = hasTransparency;
    mHasTranslucency = hasTranslucency;
}

void MemoryImage::SetVolatile(bool isVolatile) {
    mIsVolatile = isVolatile;
}

uint32_t* MemoryImage::GetNativeAlphaData(const NativeDisplay* display) {
    // The cached result is returned whatever display is passed, and it lasts until BitsChanged,
    // DeletePalette or a deletion call drops it.
    if (mNativeData)
        return mNativeData.get();
    CommitBits();
    if (mColorTable) {
        // A palettised image gets only the 256 table entries converted. Callers must index it
        // through mColorIndices, as GetRLAdditiveData does when mNativeFromTable is set.
        mNativeData.reset(new uint32_t[256]);
        for (size_t i = 0; i < 256; ++i)
            mNativeData[i] = ToNative(mColorTable[i], *display);
        mNativeFromTable = true;
    } else {
        const uint32_t* bits = GetBits();
        size_t count = PixelCount();
        mNativeData.reset(new uint32_t[count]);
        for (size_t i = 0; i < count; ++i)
            mNativeData[i] = ToNative(bits[i], *display);
        mNativeFromTable = false;
    }
    return mNativeData.get();
}

uint8_t* MemoryImage::GetRLAlphaData() {
    CommitBits();
    if (mRLAlphaData)
        return mRLAlphaData.get();
    mRLAlphaData.reset(new uint8_t[PixelCount()]);
    if (mColorTable) {
        const uint32_t* table = mColorTable.get();
        const uint8_t* indices = mColorIndices.get();
        EncodeRuns(mWidth, mHeight, mRLAlphaData.get(), [&](size_t i) { return AlphaClass(table[indices[i]]); });
    } else if (mNativeData) {
        const uint32_t* native = mNativeData.get();
        EncodeRuns(mWidth, mHeight, mRLAlphaData.get(), [&](size_t i) { return AlphaClass(native[i]); });
    } else {
        const uint32_t* bits = GetBits();
        EncodeRuns(mWidth, mHeight, mRLAlphaData.get(), [&](size_t i) { return AlphaClass(bits[i]); });
    }
    return mRLAlphaData.get();
}

uint8_t* MemoryImage::GetRLAdditiveData(const NativeDisplay* display) {
    if (mRLAdditiveData)
        return mRLAdditiveData.get();
    const uint32_t* native = GetNativeAlphaData(display);
    mRLAdditiveData.reset(new uint8_t[PixelCount()]);
    // Channels are premultiplied, so a fully transparent pixel is never lit.
    auto isLit = [](uint32_t word) { return uint8_t((word & 0xFFFFFF) != 0); };
    if (mNativeFromTable) {
        const uint8_t* indices = mColorIndices.get();
        EncodeRuns(mWidth, mHeight, mRLAdditiveData.get(), [&](size_t i) { return isLit(native[indices[i]]); });
    } else {
        EncodeRuns(mWidth, mHeight, mRLAdditiveData.get(), [&](size_t i) { return isLit(native[i]); });
    }
    return mRLAdditiveData.get();
}

void MemoryImage::PurgeBits() {
    mPurgeBits = true;
    // With 3D acceleration the CPU copy is dropped only once texture data exists. Otherwise the
    // native form is built first and kept as the only copy.
    if (mApp->Is3DAccelerated()) {
        if (!mTextureData)
            return;
        mBits.reset();
        DeletePalette();
        return;
    }
    if (!mBits && !mColorIndices)
        return;
    if (mColorIndices && mTextureData) {
        // The palette goes, so the native form must describe the pixels
        // themselves rather than the 256 table entries.
        GetBits();
    }
    GetNativeAlphaData(mApp->GetNativeDisplay());
    mBits.reset();
}

void MemoryImage::ReInit() {
    // Palettising first means the purge that follows acts on the palette form.
    if (mWantPal)
        Palletize();
    if (mPurgeBits)
        PurgeBits();
}

void MemoryImage::DeleteSWBuffers() {
    // If neither the word form nor the palette is present, the word form is rebuilt first, because
    // the native data about to go may be the only copy.
    if (!mBits && !mColorIndices)
        GetBits();
    mNativeData.reset();
    mNativeFromTable = false;
    mRLAdditiveData.reset();
    mRLAlphaData.reset();
    mScaledCopy.reset();
}

void MemoryImage::DeleteNativeData() {
    if (!mBits && !mColorIndices)
        GetBits();
    mNativeData.reset();
    mNativeFromTable = false;
    mRLAdditiveData.reset();
}

void MemoryImage::Delete3DBuffers() {
    mApp->Remove3DData(this);
}

void MemoryImage::DeleteExtraBuffers() {
    DeleteSWBuffers();
    Delete3DBuffers();
}

bool MemoryImage::Palletize() {
    CommitBits();
    if (mColorTable)
        return true;
    const uint32_t* bits = GetBits();
    if (!bits)
        return false;
    mColorIndices.reset(new uint8_t[PixelCount()]);
    mColorTable.reset(new uint32_t[256]);
    // On success the word form and the native data are dropped, leaving the palette as the
    // picture. On failure both palette arrays are released and mWantPal is cleared, so ReInit does
    // not retry.
    if (Quantize8Bit(bits, mWidth, mHeight, mColorIndices.get(), mColorTable.get())) {
        mBits.reset();
        mNativeData.reset();
        mNativeFromTable = false;
        mWantPal = true;
        return true;
    }
    mColorIndices.reset();
    mColorTable.reset();
    mWantPal = false;
    return false;
}

} // namespace Quib

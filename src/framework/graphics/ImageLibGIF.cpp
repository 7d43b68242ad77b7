// GIF reader of our own: the first image of a GIF87a or GIF89a file, with
// its global or local colour table, transparency and interlacing.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "framework/graphics/ImageLib.h"
#include "framework/graphics/ImageLibSupport.h"

namespace Quib::ImageLib {

namespace {

constexpr int kTableSize = 4096;
constexpr int kMaxCodeWidth = 12;
// Colour indices are bytes, so a larger minimum code size is a damaged file.
constexpr int kMaxMinimumCodeSize = 8;
constexpr uint8_t kColorTableFlag = 0x80;
constexpr uint8_t kInterlaceFlag = 0x40;

constexpr uint8_t kExtensionIntroducer = '!';
constexpr uint8_t kImageSeparator = ',';
constexpr uint8_t kTrailer = ';';
constexpr uint8_t kGraphicControlLabel = 0xF9;

bool ReadBytes(PFILE* file, void* out, size_t count) {
    return p_fread(out, 1, count, file) == count;
}

uint16_t Word16(const uint8_t* bytes) {
    return uint16_t(bytes[0] | bytes[1] << 8);
}

// One data sub-block into buffer (255 bytes at most); its length, or 0 at
// the block terminator or when nothing more can be read.
int ReadBlobBlock(PFILE* file, uint8_t* buffer) {
    uint8_t length = 0;
    if (!ReadBytes(file, &length, 1) || length == 0)
        return 0;
    return ReadBytes(file, buffer, length) ? length : 0;
}

void SkipBlocks(PFILE* file) {
    uint8_t buffer[255];
    while (ReadBlobBlock(file, buffer) > 0) {
    }
}

// A palette of 256 opaque colours; entries the file does not give stay 0,
// so an index without a colour comes out transparent black.
class ColorTable {
public:
    bool Read(PFILE* file, uint8_t flags) {
        std::memset(mColors, 0, sizeof(mColors));
        int count = 1 << ((flags & 7) + 1);
        uint8_t rgb[256 * 3];
        if (!ReadBytes(file, rgb, size_t(count) * 3))
            return false;
        for (int i = 0; i < count; ++i)
            mColors[i] = 0xFF000000u | uint32_t(rgb[i * 3]) << 16 | uint32_t(rgb[i * 3 + 1]) << 8 | rgb[i * 3 + 2];
        return true;
    }
    uint32_t operator[](int index) const { return mColors[index]; }

private:
    uint32_t mColors[256] = {};
};

// Places decoded pixels row by row, in the order of the four interlace
// passes when the image is interlaced, and stops at the last pixel.
class PixelSink {
public:
    PixelSink(uint32_t* bits, int width, int height, bool interlaced)
        : mBits(bits), mWidth(width), mHeight(height), mInterlaced(interlaced) {}

    bool Full() const { return mRow >= mHeight; }

    void Put(uint32_t pixel) {
        mBits[size_t(mRow) * size_t(mWidth) + size_t(mColumn)] = pixel;
        if (++mColumn < mWidth)
            return;
        mColumn = 0;
        NextRow();
    }

private:
    void NextRow() {
        if (!mInterlaced) {
            ++mRow;
            return;
        }
        static constexpr int kStart[] = {0, 4, 2, 1};
        static constexpr int kStep[] = {8, 8, 4, 2};
        mRow += kStep[mPass];
        while (mRow >= mHeight && mPass < 3) {
            ++mPass;
            mRow = kStart[mPass];
        }
    }

    uint32_t* mBits;
    int mWidth;
    int mHeight;
    bool mInterlaced;
    int mRow = 0;
    int mColumn = 0;
    int mPass = 0;
};

// LZW codes of variable width, least significant bit first, from the image's
// data sub-blocks read on demand.
class CodeReader {
public:
    explicit CodeReader(PFILE* file) : mFile(file) {}

    // False when the sub-blocks have run out.
    bool Read(int width, uint32_t mask, int* code) {
        while (mBitCount < width) {
            if (mBlockPos == mBlockLength) {
                mBlockLength = ReadBlobBlock(mFile, mBlock);
                mBlockPos = 0;
                if (mBlockLength == 0)
                    return false;
            }
            mBitBuffer |= uint32_t(mBlock[mBlockPos++]) << mBitCount;
            mBitCount += 8;
        }
        *code = int(mBitBuffer & mask);
        mBitBuffer >>= width;
        mBitCount -= width;
        return true;
    }

private:
    PFILE* mFile;
    uint8_t mBlock[255];
    int mBlockLength = 0;
    int mBlockPos = 0;
    uint32_t mBitBuffer = 0;
    int mBitCount = 0;
};

class LzwDecoder {
public:
    LzwDecoder(int minimumCodeSize, CodeReader* codes)
        : mCodes(codes), mClear(1 << minimumCodeSize), mEnd(mClear + 1), mMinimumCodeSize(minimumCodeSize) {
        for (int i = 0; i < mClear; ++i) {
            mPrefix[i] = 0;
            mSuffix[i] = uint8_t(i);
        }
        Reset();
    }

    // Emits colour indices until the data ends, is damaged, or the sink is full.
    template <class Emit>
    void Decode(Emit emit, const PixelSink& sink) {
        int code = 0;
        while (!sink.Full() && mCodes->Read(mCodeWidth, mCodeMask, &code)) {
            if (code == mClear) {
                Reset();
                continue;
            }
            if (code == mEnd || code > mNextFree)
                return;
            if (mPrevious < 0) {
                // After a reset only a root code makes sense.
                if (code >= mClear)
                    return;
                emit(mSuffix[code]);
                mFirstChar = mSuffix[code];
                mPrevious = code;
                continue;
            }
            EmitString(code, emit, sink);
            AddEntry();
            mPrevious = code;
        }
    }

private:
    void Reset() {
        mCodeWidth = mMinimumCodeSize + 1;
        mCodeMask = (1u << mCodeWidth) - 1;
        mNextFree = mClear + 2;
        mPrevious = -1;
    }

    template <class Emit>
    void EmitString(int code, Emit& emit, const PixelSink& sink) {
        int depth = 0;
        int current = code;
        if (code == mNextFree) {
            mStack[depth++] = mFirstChar;
            current = mPrevious;
        }
        while (current >= mClear) {
            mStack[depth++] = mSuffix[current];
            current = mPrefix[current];
        }
        mStack[depth++] = mSuffix[current];
        mFirstChar = mSuffix[current];
        while (depth > 0 && !sink.Full())
            emit(mStack[--depth]);
    }

    // A full table stays as it is until the next clear code: an encoder
    // may go on using it without clearing.
    void AddEntry() {
        if (mNextFree >= kTableSize)
            return;
        mPrefix[mNextFree] = uint16_t(mPrevious);
        mSuffix[mNextFree] = mFirstChar;
        ++mNextFree;
        if (mNextFree < kTableSize && (uint32_t(mNextFree) & mCodeMask) == 0 && mCodeWidth < kMaxCodeWidth) {
            ++mCodeWidth;
            mCodeMask = mCodeMask * 2 + 1;
        }
    }

    CodeReader* mCodes;
    const int mClear;
    const int mEnd;
    const int mMinimumCodeSize;
    int mCodeWidth = 0;
    uint32_t mCodeMask = 0;
    int mNextFree = 0;
    int mPrevious = -1;
    uint8_t mFirstChar = 0;
    uint16_t mPrefix[kTableSize];
    uint8_t mSuffix[kTableSize];
    uint8_t mStack[kTableSize + 1];
};

// Skips extensions up to the first image descriptor, noting transparency
// from a graphic control block. False at the trailer or the end of the file.
bool FindImage(PFILE* file, int* transparentIndex) {
    uint8_t byte = 0;
    while (ReadBytes(file, &byte, 1) && byte != kTrailer) {
        if (byte == kImageSeparator)
            return true;
        if (byte != kExtensionIntroducer)
            continue;
        uint8_t label = 0;
        if (!ReadBytes(file, &label, 1))
            return false;
        if (label == kGraphicControlLabel) {
            uint8_t block[255];
            if (ReadBlobBlock(file, block) >= 4 && (block[0] & 1))
                *transparentIndex = block[3];
        }
        SkipBlocks(file);
    }
    return false;
}

Image* ReadGif(PFILE* file) {
    uint8_t header[6 + 7];
    if (!ReadBytes(file, header, sizeof(header)))
        return nullptr;
    if (std::memcmp(header, "GIF87", 5) != 0 && std::memcmp(header, "GIF89", 5) != 0)
        return nullptr;
    uint8_t screenFlags = header[10];
    ColorTable globalTable;
    if ((screenFlags & kColorTableFlag) && !globalTable.Read(file, screenFlags))
        return nullptr;

    int transparentIndex = -1;
    if (!FindImage(file, &transparentIndex))
        return nullptr;
    uint8_t descriptor[9];
    if (!ReadBytes(file, descriptor, sizeof(descriptor)))
        return nullptr;
    int width = Word16(descriptor + 4);
    int height = Word16(descriptor + 6);
    uint8_t imageFlags = descriptor[8];
    if (!IsAcceptedSize(uint64_t(width), uint64_t(height)))
        return nullptr;
    ColorTable localTable;
    if ((imageFlags & kColorTableFlag) && !localTable.Read(file, imageFlags))
        return nullptr;
    const ColorTable& table = (imageFlags & kColorTableFlag) ? localTable : globalTable;

    uint8_t minimumCodeSize = 0;
    if (!ReadBytes(file, &minimumCodeSize, 1) || minimumCodeSize > kMaxMinimumCodeSize)
        return nullptr;
    std::unique_ptr<uint32_t[]> bits(AllocatePixels(width, height, true));
    if (!bits)
        return nullptr;

    PixelSink sink(bits.get(), width, height, (imageFlags & kInterlaceFlag) != 0);
    CodeReader codes(file);
    auto decoder = std::make_unique<LzwDecoder>(minimumCodeSize, &codes);
    decoder->Decode([&](uint8_t index) { sink.Put(index == transparentIndex ? 0 : table[index]); }, sink);
    return MakeImage(width, height, bits.release());
}

} // namespace

Image* GetGIFImage(const std::string& name) {
    PFilePtr file = OpenForReading(name);
    return file ? ReadGif(file.get()) : nullptr;
}

} // namespace Quib::ImageLib

// TGA reader: uncompressed true-colour files of 32 bits per pixel with a
// top-left origin and 8 alpha bits, which is what the content tools write.
#include <cstddef>
#include <cstdint>

#include "framework/graphics/ImageLib.h"
#include "framework/graphics/ImageLibSupport.h"

namespace Quib::ImageLib {

namespace {

constexpr size_t kHeaderSize = 18;
constexpr uint8_t kTrueColorType = 2;
constexpr uint8_t kPixelDepth = 32;
constexpr uint8_t kTopLeftWithAlpha = 0x28;

struct TgaHeader {
    uint8_t mIdLength;
    uint8_t mColorMapType;
    uint8_t mImageType;
    uint16_t mWidth;
    uint16_t mHeight;
    uint8_t mPixelDepth;
    uint8_t mDescriptor;
};

uint16_t Word16(const uint8_t* bytes) {
    return uint16_t(bytes[0] | bytes[1] << 8);
}

bool ReadHeader(PFILE* file, TgaHeader* header) {
    uint8_t bytes[kHeaderSize];
    if (p_fread(bytes, 1, kHeaderSize, file) != kHeaderSize)
        return false;
    header->mIdLength = bytes[0];
    header->mColorMapType = bytes[1];
    header->mImageType = bytes[2];
    header->mWidth = Word16(bytes + 12);
    header->mHeight = Word16(bytes + 14);
    header->mPixelDepth = bytes[16];
    header->mDescriptor = bytes[17];
    return true;
}

// A colour map would sit between the ID field and the pixels, and a
// run-length-encoded file would be read as garbage: both are refused.
bool IsAcceptedHeader(const TgaHeader& header) {
    return header.mColorMapType == 0 && header.mImageType == kTrueColorType && header.mPixelDepth == kPixelDepth &&
           header.mDescriptor == kTopLeftWithAlpha && IsAcceptedSize(header.mWidth, header.mHeight);
}

// Bytes from the current position to the end of the file.
int64_t BytesLeft(PFILE* file) {
    int position = p_ftell(file);
    if (position < 0 || p_fseek(file, 0, SEEK_END) != 0)
        return -1;
    int end = p_ftell(file);
    if (end < 0 || p_fseek(file, position, SEEK_SET) != 0)
        return -1;
    return int64_t(end) - position;
}

} // namespace

Image* GetTGAImage(const std::string& name) {
    PFilePtr file = OpenForReading(name);
    if (!file)
        return nullptr;
    TgaHeader header;
    if (!ReadHeader(file.get(), &header) || !IsAcceptedHeader(header))
        return nullptr;
    if (p_fseek(file.get(), int32_t(kHeaderSize + header.mIdLength), SEEK_SET) != 0)
        return nullptr;

    int width = header.mWidth;
    int height = header.mHeight;
    size_t dataSize = size_t(width) * size_t(height) * 4;
    // A short file is refused before its pixels are allocated.
    if (BytesLeft(file.get()) < int64_t(dataSize))
        return nullptr;
    std::unique_ptr<uint32_t[]> bits(AllocatePixels(width, height, false));
    if (!bits)
        return nullptr;
    uint8_t* bytes = reinterpret_cast<uint8_t*>(bits.get());
    if (p_fread(bytes, 1, dataSize, file.get()) != dataSize)
        return nullptr;
    // Each pixel is stored as one little-endian 0xAARRGGBB word.
    for (size_t i = 0; i < size_t(width) * size_t(height); ++i) {
        const uint8_t* p = bytes + i * 4;
        bits[i] = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
    return MakeImage(width, height, bits.release());
}

} // namespace Quib::ImageLib

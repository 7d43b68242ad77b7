#pragma once
// Helpers shared by the image readers.
#include <bit>
#include <cstdint>
#include <memory>
#include <new>
#include <string>

#include "framework/graphics/ImageLib.h"
#include "pak/PakInterface.h"

namespace Quib::ImageLib {

// The PNG readers and writer hand rows of 0xAARRGGBB words to libpng as the
// bytes blue, green, red, alpha.
static_assert(std::endian::native == std::endian::little, "pixel words are read and written as BGRA bytes");

struct PFileCloser {
    void operator()(PFILE* file) const { p_fclose(file); }
};
using PFilePtr = std::unique_ptr<PFILE, PFileCloser>;

inline PFilePtr OpenForReading(const std::string& name) {
    return PFilePtr(p_fopen(name.c_str(), "rb"));
}

inline bool IsAcceptedSize(uint64_t width, uint64_t height) {
    return width > 0 && height > 0 && width <= uint64_t(kMaxImageDimension) && height <= uint64_t(kMaxImageDimension);
}

// Pixels for an image whose size IsAcceptedSize allowed; null when memory
// runs out. Zeroed only when asked, since most readers write every pixel.
inline uint32_t* AllocatePixels(int width, int height, bool zeroed) {
    size_t count = size_t(width) * size_t(height);
    return zeroed ? new (std::nothrow) uint32_t[count]() : new (std::nothrow) uint32_t[count];
}

// Takes ownership of bits.
inline Image* MakeImage(int width, int height, uint32_t* bits) {
    std::unique_ptr<uint32_t[]> owned(bits);
    auto* image = new Image;
    image->mWidth = width;
    image->mHeight = height;
    image->mBits = std::move(owned);
    return image;
}

} // namespace Quib::ImageLib

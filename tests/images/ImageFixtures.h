#pragma once
// Image files made by the tests themselves: PNG and JPEG through libpng and
// libjpeg, GIF and TGA through small encoders of our own. Each writer takes
// what the file should hold and returns the file's bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/graphics/ImageLib.h"

namespace ImageTest {

// --- PNG ---
struct PngFixture {
    int mWidth = 0;
    int mHeight = 0;
    int mColorType = 0; // PNG_COLOR_TYPE_*
    int mBitDepth = 8;
    bool mInterlaced = false;
    // Samples in file order, one value per channel (up to 16 bits each).
    std::vector<uint16_t> mSamples;
    std::vector<uint32_t> mPalette;     // 0xRRGGBB
    std::vector<uint8_t> mPaletteAlpha; // tRNS of a palette image
    int mTransparentGray = -1;          // tRNS of a grey image
};
std::string EncodePng(const PngFixture& fixture);

// The pHYs chunk of PNG bytes: dots per unit on x and y; false when absent.
bool ReadPngResolution(const std::string& bytes, uint32_t* x, uint32_t* y, int* unit);

// --- JPEG ---
// pixels: 0xRRGGBB words (grey takes the blue byte); components 1, 3 or 4 (CMYK,
// each byte of the word one ink plus a fourth of 0).
std::string EncodeJpeg(int width, int height, int components, const std::vector<uint32_t>& pixels, int quality = 100);

// --- GIF ---
struct GifFixture {
    std::string mVersion = "89a";
    int mWidth = 0;
    int mHeight = 0;
    std::vector<uint32_t> mGlobalTable; // 0xRRGGBB, a power of two from 2 to 256 entries
    std::vector<uint32_t> mLocalTable;
    int mTransparentIndex = -1; // written in a graphic control block when set
    bool mComment = false;      // a comment and an application block before the image
    bool mInterlaced = false;
    int mMinimumCodeSize = 8;
    // Colour indices in display order, row by row; as many as the test wants.
    std::vector<uint8_t> mIndices;
    // At a full code table: clear it (the usual way) or go on without adding.
    bool mDeferredClear = false;
};
std::string EncodeGif(const GifFixture& fixture);
// The LZW data sub-blocks of the indices as EncodeGif writes them (no
// minimum code size byte, terminator included).
std::string EncodeGifData(const std::vector<uint8_t>& indices, int minimumCodeSize, bool deferredClear);
// A GIF around ready-made image data (after the minimum code size byte).
std::string WrapGifData(const GifFixture& fixture, const std::string& data);

// --- TGA ---
struct TgaFixture {
    int mWidth = 0;
    int mHeight = 0;
    uint8_t mImageType = 2;
    uint8_t mColorMapType = 0;
    uint8_t mPixelDepth = 32;
    uint8_t mDescriptor = 0x28;
    std::string mId;
    std::vector<uint32_t> mPixels; // 0xAARRGGBB
};
std::string EncodeTga(const TgaFixture& fixture);

// --- helpers ---
// A repeatable sequence of pseudo-random bytes.
std::vector<uint8_t> NoiseBytes(size_t count, uint32_t seed);

std::vector<uint32_t> Pixels(const Quib::ImageLib::Image& image);

} // namespace ImageTest

#pragma once
// Pictures for character files made by the tests: strips, masks with eye
// holes, pupils. Header-only, so that the fuzz target can use it too.
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/graphics/ImageLib.h"

namespace CatalogueTest {

constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;
constexpr uint32_t kClear = 0x00000000u;

struct Picture {
    Picture(int width, int height, uint32_t color)
        : mWidth(width), mHeight(height), mPixels(size_t(width) * size_t(height), color)
    {
    }

    Picture& Fill(int x, int y, int width, int height, uint32_t color)
    {
        for (int row = y; row < y + height; ++row)
            for (int column = x; column < x + width; ++column)
                At(column, row) = color;
        return *this;
    }
    uint32_t& At(int x, int y) { return mPixels[size_t(y) * size_t(mWidth) + size_t(x)]; }

    // As PNG: path carries no extension, the loader finds it as the game does.
    void Write(const std::string& path) const
    {
        Quib::ImageLib::Image image;
        image.mWidth = mWidth;
        image.mHeight = mHeight;
        image.mBits = std::make_unique<uint32_t[]>(mPixels.size());
        std::memcpy(image.mBits.get(), mPixels.data(), mPixels.size() * sizeof(uint32_t));
        if (!Quib::ImageLib::WritePNGImage(path + ".png", &image, 0))
            throw std::runtime_error("cannot write " + path);
    }

    int mWidth;
    int mHeight;
    std::vector<uint32_t> mPixels;
};

// A strip of frames, each opaque in its own shade so frames can be told apart.
inline Picture Strip(int width, int frameHeight, int frames)
{
    Picture strip(width, frameHeight * frames, 0);
    for (int i = 0; i < frames; ++i)
        strip.Fill(0, i * frameHeight, width, frameHeight, 0xFF000000u | uint32_t(0x102030 * (i + 1)));
    return strip;
}

// An opaque mask with two eye holes of w x h at (x1, y) and (x2, y) in every frame.
inline Picture EyeMask(int width, int frameHeight, int frames, int x1, int x2, int y, int w, int h)
{
    Picture mask(width, frameHeight * frames, kOpaqueWhite);
    for (int i = 0; i < frames; ++i) {
        mask.Fill(x1, i * frameHeight + y, w, h, kClear);
        mask.Fill(x2, i * frameHeight + y, w, h, kClear);
    }
    return mask;
}

} // namespace CatalogueTest

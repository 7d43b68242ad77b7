/*
 * Pixel helpers for drawing tests: probe colours, solid images, channel-tolerant comparison, and
 * bounding boxes of matching or differing pixels. StandInImages swaps resource-image globals for
 * images it owns and puts the old pointers back, and BlockFont draws each glyph as a filled
 * rectangle. Images are read as rows of 32-bit pixels at index y*width + x.
 */
#include "support/ProbeImages.h"

#include <algorithm>
#include <cstdlib>

#include "framework/graphics/Graphics.h"

namespace TestSupport {

uint32_t ProbeColor(int index)
{
    // An odd multiplier permutes the 24-bit colours, so distinct indices give
    // distinct colours, and only index -1 would give black.
    return 0xFF000000 | ((uint32_t(index) + 1) * 0x9E3779u & 0xFFFFFF);
}

std::unique_ptr<Quib::MemoryImage> SolidImage(int width, int height, uint32_t pixel)
{
    std::vector<uint32_t> pixels(size_t(width) * size_t(height), pixel);
    auto image = std::make_unique<Quib::MemoryImage>();
    image->SetBits(pixels.data(), width, height);
    return image;
}

uint32_t PixelAt(Quib::MemoryImage& image, int x, int y)
{
    // x and y must lie inside the image; nothing is checked here.
    return image.GetBits()[size_t(y) * size_t(image.mWidth) + size_t(x)];
}

bool IsNear(uint32_t pixel, uint32_t expected, int tolerance)
{
    // All four bytes are compared, alpha included. Example: 0xFF102030 against 0xFE132030 differs
    // by 1 and 3, within the default tolerance of 3.
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = int((pixel >> shift) & 0xFF);
        const int b = int((expected >> shift) & 0xFF);
        if (std::abs(a - b) > tolerance)
            return false;
    }
    return true;
}

Quib::TRect<int> BoundsWhere(Quib::MemoryImage& image, const std::function<bool(uint32_t)>& pass)
{
    // Starting the minimums at the size and the maximums at -1 lets the first passing pixel set
    // both.
    int minX = image.mWidth, minY = image.mHeight, maxX = -1, maxY = -1;
    for (int y = 0; y < image.mHeight; ++y) {
        for (int x = 0; x < image.mWidth; ++x) {
            if (!pass(PixelAt(image, x, y)))
                continue;
            minX = std::min(minX, x);
            minY = std::min(minY, y);
            maxX = std::max(maxX, x);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0)
        return Quib::TRect<int>(0, 0, 0, 0);
    // Example: passing pixels at (2,5) and (4,3) give x 2, y 3, width 3, height 3.
    return Quib::TRect<int>(minX, minY, maxX - minX + 1, maxY - minY + 1);
}

Quib::TRect<int> BoundsOf(Quib::MemoryImage& image, uint32_t pixel, int tolerance)
{
    return BoundsWhere(image, [=](uint32_t p) { return IsNear(p, pixel, tolerance); });
}

Difference Compare(Quib::MemoryImage& a, Quib::MemoryImage& b)
{
    Difference difference;
    int minX = a.mWidth, minY = a.mHeight, maxX = -1, maxY = -1;
    // Only the area both images cover is compared.
    for (int y = 0; y < std::min(a.mHeight, b.mHeight); ++y) {
        for (int x = 0; x < std::min(a.mWidth, b.mWidth); ++x) {
            if (PixelAt(a, x, y) == PixelAt(b, x, y))
                continue;
            ++difference.mCount;
            minX = std::min(minX, x);
            minY = std::min(minY, y);
            maxX = std::max(maxX, x);
            maxY = std::max(maxY, y);
        }
    }
    // With no differing pixel, mBounds keeps its default value.
    if (maxX >= 0)
        difference.mBounds = Quib::TRect<int>(minX, minY, maxX - minX + 1, maxY - minY + 1);
    return difference;
}

StandInImages::~StandInImages()
{
    // Restoring newest first means a global bound twice ends with the value it had before the
    // first bind.
    for (auto it = mBound.rbegin(); it != mBound.rend(); ++it)
        *it->first = it->second;
}

Quib::MemoryImage* StandInImages::Bind(Quib::Image*& global, std::unique_ptr<Quib::MemoryImage> image)
{
    // The earlier value is saved before it is overwritten.
    mBound.emplace_back(&global, global);
    global = image.get();
    // The binder owns the image, so the global stays valid until the destructor restores it.
    return Keep(std::move(image));
}

uint32_t StandInImages::BindSolid(Quib::Image*& global, int width, int height)
{
    // The post-increment gives probe indices 0, 1, 2 and on, in bind order.
    const uint32_t color = ProbeColor(mSolidCount++);
    Bind(global, SolidImage(width, height, color));
    return color;
}

Quib::MemoryImage* StandInImages::Keep(std::unique_ptr<Quib::MemoryImage> image)
{
    mImages.push_back(std::move(image));
    return mImages.back().get();
}

BlockFont::BlockFont(int advance, int height) : mAdvance(advance)
{
    mAscent = height;
    mHeight = height;
}

int BlockFont::CharWidth(char)
{
    return mAdvance;
}

int BlockFont::StringWidth(const std::string& text)
{
    // Every byte counts, spaces included, so "a b" is three advances wide.
    return int(text.size()) * mAdvance;
}

void BlockFont::DrawString(Quib::Graphics* g, int x, int y, const std::string& text, const Quib::Color& color,
                           const Quib::TRect<int>&)
{
    // The caller's colour is saved and restored; the clip rectangle is ignored.
    const Quib::Color saved = g->GetColor();
    g->SetColor(color);
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] != ' ')
            g->FillRect(x + int(i) * mAdvance, y - mAscent, mAdvance, mHeight);
    g->SetColor(saved);
}

} // namespace TestSupport

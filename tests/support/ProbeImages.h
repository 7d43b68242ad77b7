#pragma once
// Pixel probes for drawing tests. Stand-in images of one solid colour each,
// bound to resource globals for a test's length, let a probe of a drawn
// pixel tell which image landed where; give the stand-ins different sizes
// and a formula that mixes two of them up shows. A block font does the same
// for text.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/graphics/Font.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/Rect.h"

namespace TestSupport {

// An opaque colour of its own for every index from 0 on; never black.
uint32_t ProbeColor(int index);

std::unique_ptr<Quib::MemoryImage> SolidImage(int width, int height, uint32_t pixel);
uint32_t PixelAt(Quib::MemoryImage& image, int x, int y);
// Each channel within tolerance: blending rounds in its own ways.
bool IsNear(uint32_t pixel, uint32_t expected, int tolerance = 3);
// The smallest rectangle holding every pixel that passes; empty when none does.
Quib::TRect<int> BoundsWhere(Quib::MemoryImage& image, const std::function<bool(uint32_t)>& pass);
// Where a colour landed: the bounds of the pixels near it. Even an opaque
// blit may round a channel down by one.
Quib::TRect<int> BoundsOf(Quib::MemoryImage& image, uint32_t pixel, int tolerance = 3);

// Where two pictures of one size differ: the bounds of the differing pixels
// (empty when none does) and how many there are.
struct Difference {
    Quib::TRect<int> mBounds;
    int mCount = 0;
};
Difference Compare(Quib::MemoryImage& a, Quib::MemoryImage& b);

// Binds images to resource globals; each global gets its earlier value back
// when the binder goes.
class StandInImages {
public:
    StandInImages() = default;
    ~StandInImages();
    StandInImages(const StandInImages&) = delete;
    StandInImages& operator=(const StandInImages&) = delete;

    Quib::MemoryImage* Bind(Quib::Image*& global, std::unique_ptr<Quib::MemoryImage> image);
    // A solid image of the next probe colour; returns that colour.
    uint32_t BindSolid(Quib::Image*& global, int width, int height);
    // Keeps an image that is not bound alive as long as the binder.
    Quib::MemoryImage* Keep(std::unique_ptr<Quib::MemoryImage> image);

private:
    std::vector<std::pair<Quib::Image**, Quib::Image*>> mBound; // the global and its earlier value
    std::vector<std::unique_ptr<Quib::MemoryImage>> mImages;
    int mSolidCount = 0;
};

// Every character but the space is a solid block in the drawing colour,
// mAdvance wide and mHeight tall from the line's top; the ascent is the
// whole height.
class BlockFont : public Quib::Font {
public:
    explicit BlockFont(int advance = 8, int height = 10);

    int CharWidth(char c) override;
    int StringWidth(const std::string& text) override;
    void DrawString(Quib::Graphics* g, int x, int y, const std::string& text, const Quib::Color& color,
                    const Quib::TRect<int>& clip) override;
    Quib::Font* Duplicate() override { return new BlockFont(*this); }

    int mAdvance;
};

} // namespace TestSupport

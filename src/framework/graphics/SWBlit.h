#pragma once
// Helpers of the blits that read another memory image.
#include <cstddef>
#include <cstdint>

#include "framework/graphics/MemoryImage.h"

namespace Quib::SWBlit {

// Reads a source pixel by index, through the colour table when the source is
// palettized (which leaves it palettized), else from its 32-bit pixels.
struct DirectPixels {
    const uint32_t* mBits;
    uint32_t operator()(size_t index) const { return mBits[index]; }
};

struct PalettePixels {
    const uint32_t* mTable;
    const uint8_t* mIndices;
    uint32_t operator()(size_t index) const { return mTable[mIndices[index]]; }
};

// Runs body(fetch) with the accessor that fits the source.
template <class Body>
void WithSourcePixels(MemoryImage* source, Body body) {
    if (source->mColorTable)
        body(PalettePixels{source->mColorTable.get(), source->mColorIndices.get()});
    else
        body(DirectPixels{source->GetBits()});
}

// Trims a blit of srcRect to (x, y) so that both rectangles lie inside their
// images; false when nothing is left. Blits from the drawing context arrive
// clipped already and pass unchanged.
bool ClipToImages(int& x, int& y, TRect<int>& srcRect, int srcWidth, int srcHeight, int destWidth,
                  int destHeight);
// The same for a blit flipped left to right, where what is cut on the
// destination's left comes off the source's right.
bool ClipToImagesMirrored(int& x, int& y, TRect<int>& srcRect, int srcWidth, int srcHeight, int destWidth,
                          int destHeight);

} // namespace Quib::SWBlit

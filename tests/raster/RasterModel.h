#pragma once
// A plain reference model of the DrawTriangle family, written from the pixel
// formulas channel by channel and from the closed form of the walk, so that
// it shares no code with the members it checks.
#include <cstdint>
#include <vector>

#include "framework/raster/SWRaster.h"

namespace RasterModel {

struct Flags {
    int format = 0; // 0 8888, 1 0888, 2 0565, 3 0555
    bool tex = false, talpha = false, mod = false, glob = false, blend = false;
    static Flags FromIndex(int index);
};

// One visited pixel with its interpolants: a, r, g, b, u, v.
struct Visit {
    int32_t x = 0;
    int32_t y = 0;
    uint32_t k[6] = {};
};

// The pixels a triangle covers, in walk order, with the interpolants of the
// given kind (the colour corners as passed, no global colour folded in).
std::vector<Visit> Walk(const Quib::SWHelper::SWVertex* corners, bool colours, bool texture);

// Draws like the member at index would.
void Draw(int index, const Quib::SWHelper::SWVertex* corners, void* bits, unsigned int pitch,
          const Quib::SWHelper::SWTextureInfo* texture, const Quib::SWHelper::SWDiffuse& diffuse);

} // namespace RasterModel

#pragma once
// The rasteriser's entry point: a triangle strip with float positions, texture
// coordinates and packed colours, clipped to a rectangle, converted to fixed
// point and fanned out to the member table.
#include <cstdint>

#include "framework/raster/SWRaster.h"

namespace Quib::SWHelper {

struct XYZStruct {
    float x;
    float y;
    float u; // 0..1 across the texture's width
    float v; // 0..1 down the texture's height
    uint32_t color; // 0xAARRGGBB
};

// A texture as the rasteriser reads it: width * height 32-bit ARGB texels,
// row after row, and whether any of them is transparent or translucent.
struct SWTexture {
    const uint32_t* bits = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    bool hasTransparency = false;
    bool hasTranslucency = false;
};

// Columns x .. x + width - 1 and rows y .. y + height - 1; it must lie inside
// the destination.
struct SWClipRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// Draws count - 2 triangles of the strip. color is the global colour (alpha,
// red, green, blue 0..255); drawMode is accepted and not used. pixelFormat is
// 0x8888, 0x888, 0x565 or 0x555. Triangles with a non-finite position (or,
// with a texture, texture coordinate) are skipped.
void SWDrawShape(const XYZStruct* vertices, int count, const SWTexture* texture, const SWDiffuse& color,
                 int drawMode, const SWClipRect& clipRect, void* bits, int pitch, int pixelFormat, bool bilinear,
                 bool vertexColors);

// 16 - floor(log2(width)), and the rest of the description the members read.
SWTextureInfo MakeTextureInfo(const SWTexture& texture);

} // namespace Quib::SWHelper

#pragma once
// The software triangle rasteriser: the records every member shares, the
// 128-entry member table and its dispatcher.
#include <cstdint>

namespace Quib {
namespace SWHelper {

// A corner in fixed point: position and texel coordinates 16.16, colour
// channels 8.16 (channel << 16).
struct SWVertex {
    int32_t x, y;
    int32_t a, r, g, b;
    int32_t u, v;
};

// The texture a member samples. Members read only bits, width and size.
struct SWTextureInfo {
    const uint32_t* bits;
    int32_t shift;
    int32_t maxU;
    int32_t maxV;
    int32_t width;
    uint32_t size;
    int32_t height;
};

// The global colour, each channel 0..255.
struct SWDiffuse {
    int32_t a, r, g, b;
};

} // namespace SWHelper

using DrawTriFunc = void (*)(SWHelper::SWVertex* vertices, void* bits, unsigned int pitch,
                             const SWHelper::SWTextureInfo* texture, SWHelper::SWDiffuse& diffuse);

// Indexed by format * 32 + TEX * 16 + TALPHA * 8 + MOD * 4 + GLOB * 2 + BLEND.
constexpr int kDrawTriFuncCount = 128;
extern DrawTriFunc gDrawTriFunc[kDrawTriFuncCount];

// 0 for 0x8888 and every unknown value, 1 for 0x888, 2 for 0x565, 3 for 0x555.
int SWTri_FormatCode(int pixelFormat);
int SWTri_Index(bool tex, bool talpha, bool mod, bool glob, int pixelFormat, bool blend);

void SWTri_AddDrawTriFunc(bool tex, bool talpha, bool mod, bool glob, int pixelFormat, bool blend, DrawTriFunc func);
// Stores every member at the index its name spells, 0 to 127.
void SWTri_AddAllDrawTriFuncs();

namespace SWHelper {
// Calls the member the flags and format select; an empty entry draws nothing.
void SWDrawTriangle(bool tex, bool talpha, bool mod, bool glob, SWVertex* vertices, unsigned int* bits,
                    unsigned int pitch, const SWTextureInfo* texture, SWDiffuse& diffuse, int pixelFormat,
                    bool blend);
} // namespace SWHelper

} // namespace Quib

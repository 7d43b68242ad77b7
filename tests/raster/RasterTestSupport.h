#pragma once
// Small helpers shared by the rasteriser tests.
#include <cmath>
#include <cstdint>
#include <cctype>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/raster/SWMembers.h"
#include "framework/raster/SWRaster.h"

namespace RasterTest {

using Quib::SWHelper::SWDiffuse;
using Quib::SWHelper::SWTextureInfo;
using Quib::SWHelper::SWVertex;

// 16.16 of a value that is a multiple of 1/65536.
inline int32_t Fx(double v) { return int32_t(std::lround(v * 65536.0)); }
// A channel 0..255 in 8.16.
inline int32_t Ch(int32_t c) { return int32_t(uint32_t(c) << 16); }

inline SWVertex At(double x, double y) { return SWVertex{Fx(x), Fx(y), 0, 0, 0, 0, 0, 0}; }

inline uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }
inline uint16_t Rgb565(uint32_t r, uint32_t g, uint32_t b) { return uint16_t(r << 11 | g << 5 | b); }
inline uint16_t Rgb555(uint32_t r, uint32_t g, uint32_t b) { return uint16_t(r << 10 | g << 5 | b); }

// A texture whose description points into its own texels.
struct Texture {
    std::vector<uint32_t> texels;
    SWTextureInfo info{};
    Texture(int width, int height, uint32_t fill) : texels(size_t(width) * size_t(height), fill) { Describe(width, height); }
    void Describe(int width, int height)
    {
        info = SWTextureInfo{texels.data(), 0, 0, 0, width, uint32_t(width * height), height};
    }
};

// Pixel buffer of W x H pixels of type P with a pitch in bytes that may hold
// unused space at the end of each row.
template <class P>
struct Canvas {
    int width, height, pitchPixels;
    std::vector<P> pixels;
    Canvas(int w, int h, P fill, int extra = 0)
        : width(w), height(h), pitchPixels(w + extra), pixels(size_t(w + extra) * size_t(h), fill)
    {
    }
    unsigned int Pitch() const { return unsigned(pitchPixels * int(sizeof(P))); }
    P& At(int x, int y) { return pixels[size_t(y) * size_t(pitchPixels) + size_t(x)]; }
    void* Bits() { return pixels.data(); }
};

// A test name made of a case's description: letters and digits only.
inline std::string CaseName(size_t index, const char* what)
{
    std::string name = std::to_string(index) + "_";
    for (const char* c = what; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

// Pixels whose value differs from the fill value.
template <class P>
std::set<std::pair<int, int>> Changed(Canvas<P>& c, P fill)
{
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            if (c.At(x, y) != fill)
                out.insert({x, y});
    return out;
}

} // namespace RasterTest

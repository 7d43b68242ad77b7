#pragma once
// Per-pixel work of the members that draw into 32-bit words: 8888 (the alpha
// byte takes part in blends) and 0888 (every write sets the top byte). All
// arithmetic is unsigned 32-bit; channel products are scaled back by >> 8.
#include <cstdint>

namespace Quib::SWPixel32 {

constexpr uint32_t kOpaque = 0xFF000000u;

inline uint32_t Byte(uint32_t word, int shift) { return (word >> shift) & 0xFFu; }

// Source-over of a straight colour onto an 8888 pixel that keeps its own alpha.
// sr, sg, sb are the source channels already weighted by sa (floor(s * sa /
// 256), or a premultiplied filter result). The result's coverage L is on a
// 1..256 scale; its alpha byte is L - 1 and the colours are divided by L.
// L is 0 only when both alphas are 0: nothing is there to draw, and the pixel
// keeps its value.
inline uint32_t Over8888(uint32_t d, uint32_t sr, uint32_t sg, uint32_t sb, uint32_t sa)
{
    const uint32_t da = d >> 24;
    const uint32_t h = 256u - sa;
    const uint32_t l = 256u - (((256u - da) * h) >> 8);
    if (l == 0)
        return d;
    const uint32_t r = ((sr * 256u + ((Byte(d, 16) * da) >> 8) * h) / l) & 0xFFu;
    const uint32_t g = ((sg * 256u + ((Byte(d, 8) * da) >> 8) * h) / l) & 0xFFu;
    const uint32_t b = ((sb * 256u + ((Byte(d, 0) * da) >> 8) * h) / l) & 0xFFu;
    return (l - 1u) << 24 | r << 16 | g << 8 | b;
}

// Weighted source plus the destination weighted by 255 - sa onto a 0888 pixel,
// channel by channel. The top byte of the destination plays no part.
inline uint32_t Over0888(uint32_t d, uint32_t sr, uint32_t sg, uint32_t sb, uint32_t sa)
{
    const uint32_t n = 255u - sa;
    const uint32_t r = (sr + ((Byte(d, 16) * n) >> 8)) & 0xFFu;
    const uint32_t g = (sg + ((Byte(d, 8) * n) >> 8)) & 0xFFu;
    const uint32_t b = (sb + ((Byte(d, 0) * n) >> 8)) & 0xFFu;
    return kOpaque | r << 16 | g << 8 | b;
}

// The same for a packed source whose channels plus the faded destination stay
// within their bytes (every textured source): red and blue share one product.
inline uint32_t Over0888Packed(uint32_t d, uint32_t source, uint32_t sa)
{
    const uint32_t n = 255u - sa;
    const uint32_t rb = (((d & 0xFF00FFu) * n) >> 8) & 0xFF00FFu;
    const uint32_t g = (((d & 0xFF00u) * n) >> 8) & 0xFF00u;
    return kOpaque | (source + rb + g);
}

// The 2 x 2 filter of the bilinear members: u and v are the pixel's texel
// coordinates; the result is 0xAARRGGBB with the colour premultiplied by the
// filtered alpha (at most 254). Texels whose index is not below size read as
// transparent black, so nothing outside the texel array is ever read.
inline uint32_t Texel(const uint32_t* bits, uint32_t size, uint32_t index)
{
    return index < size ? bits[index] : 0u;
}

inline uint32_t BilinearFetch(const uint32_t* bits, uint32_t width, uint32_t size, uint32_t u, uint32_t v)
{
    const uint32_t su = u - 0x8000u;
    const uint32_t sv = v - 0x8000u;
    const uint32_t col = uint32_t(int32_t(su) >> 16);
    const uint32_t row = uint32_t(int32_t(sv) >> 16);
    const uint32_t fu = (su & 0xFFFEu) | 1u;
    const uint32_t fv = (sv & 0xFFFEu) | 1u;
    const uint32_t i = row * width + col;
    const uint32_t t00 = Texel(bits, size, i);
    const uint32_t t01 = Texel(bits, size, i + 1u);
    const uint32_t t10 = Texel(bits, size, i + width);
    const uint32_t t11 = Texel(bits, size, i + width + 1u);
    const uint32_t k00 = ((t00 >> 24) * (((0x10000u - fu) * (0x10000u - fv)) >> 16)) >> 16;
    const uint32_t k01 = ((t01 >> 24) * ((fu * (0x10000u - fv)) >> 16)) >> 16;
    const uint32_t k10 = ((t10 >> 24) * (((0x10000u - fu) * fv) >> 16)) >> 16;
    const uint32_t k11 = ((t11 >> 24) * ((fu * fv) >> 16)) >> 16;
    const uint32_t rb = ((t00 & 0xFF00FFu) * k00 + (t01 & 0xFF00FFu) * k01 + (t10 & 0xFF00FFu) * k10 +
                         (t11 & 0xFF00FFu) * k11) >> 8;
    const uint32_t g = ((t00 & 0xFF00u) * k00 + (t01 & 0xFF00u) * k01 + (t10 & 0xFF00u) * k10 +
                        (t11 & 0xFF00u) * k11) >> 8;
    return (k00 + k01 + k10 + k11) << 24 | (rb & 0xFF00FFu) | (g & 0xFF00u);
}

} // namespace Quib::SWPixel32

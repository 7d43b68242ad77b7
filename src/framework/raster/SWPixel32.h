#pragma once
// Per-pixel work of the members that draw into 32-bit words: 8888 (the alpha
// byte takes part in blends) and 0888 (every write sets the top byte). All
// arithmetic is unsigned 32-bit; channel products are scaled back by >> 8.
#include <array>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Quib::SWPixel32 {

constexpr uint32_t kOpaque = 0xFF000000u;

// Division by a coverage 1..256 as a multiply: with R = ceil(2^33 / l),
// (n * R) >> 33 is floor(n / l) for every n below 2^25, because the error
// n * (R - 2^33 / l) / 2^33 stays below 1/256 and so below the room 1/l that
// floor(n / l) leaves. Every numerator of the blends is below 2^25.
constexpr int kReciprocalShift = 33;
inline constexpr std::array<uint64_t, 257> kReciprocal = [] {
    std::array<uint64_t, 257> r{};
    for (uint64_t l = 1; l <= 256; ++l)
        r[l] = ((uint64_t(1) << kReciprocalShift) + l - 1) / l;
    return r;
}();

inline uint32_t DivideByCoverage(uint32_t n, uint32_t l)
{
    return uint32_t((uint64_t(n) * kReciprocal[l]) >> kReciprocalShift);
}

inline uint32_t Byte(uint32_t word, int shift) { return (word >> shift) & 0xFFu; }

// Source-over of a straight colour onto an 8888 pixel that keeps its own alpha.
// sr, sg, sb are the source channels already weighted by sa (floor(s * sa /
// 256), or a premultiplied filter result), below 2^16. The result's coverage L is on a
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
    const uint32_t r = DivideByCoverage(sr * 256u + ((Byte(d, 16) * da) >> 8) * h, l) & 0xFFu;
    const uint32_t g = DivideByCoverage(sg * 256u + ((Byte(d, 8) * da) >> 8) * h, l) & 0xFFu;
    const uint32_t b = DivideByCoverage(sb * 256u + ((Byte(d, 0) * da) >> 8) * h, l) & 0xFFu;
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

// The filter channel by channel in 32-bit words: the definition, and the
// fallback where SSE2 is missing.
inline uint32_t BilinearFetchScalar(const uint32_t* bits, uint32_t width, uint32_t size, uint32_t u, uint32_t v)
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

#if defined(__SSE2__)
// The same filter in 16-bit lanes. Every step is exact there: the area and
// alpha weights are high halves of 16 x 16-bit products, each channel times
// its weight stays below 2^16, and so does each channel's sum, since the
// alpha weights add up to at most 254.
inline uint32_t BilinearFetch(const uint32_t* bits, uint32_t width, uint32_t size, uint32_t u, uint32_t v)
{
    const uint32_t su = u - 0x8000u;
    const uint32_t sv = v - 0x8000u;
    const uint32_t fu = (su & 0xFFFEu) | 1u;
    const uint32_t fv = (sv & 0xFFFEu) | 1u;
    const uint32_t i = uint32_t(int32_t(sv) >> 16) * width + uint32_t(int32_t(su) >> 16);
    __m128i texels;
    if (i < size && size - i > width + 1u) {
        // The whole block lies in the texel array: two pairs of neighbours.
        texels = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bits + i)),
                                    _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bits + i + width)));
    } else {
        texels = _mm_setr_epi32(int(Texel(bits, size, i)), int(Texel(bits, size, i + 1u)),
                                int(Texel(bits, size, i + width)), int(Texel(bits, size, i + width + 1u)));
    }

    // Area weights in lanes 0..3: top-left, top-right, bottom-left, bottom-right.
    // 0x10000 - f is -f in 16 bits: (f ^ m) - m negates the lanes where m is -1.
    const __m128i across = _mm_setr_epi16(-1, 0, -1, 0, 0, 0, 0, 0);
    const __m128i down = _mm_setr_epi16(-1, -1, 0, 0, 0, 0, 0, 0);
    const __m128i us = _mm_set1_epi16(short(fu));
    const __m128i vs = _mm_set1_epi16(short(fv));
    const __m128i area = _mm_mulhi_epu16(_mm_sub_epi16(_mm_xor_si128(us, across), across),
                                         _mm_sub_epi16(_mm_xor_si128(vs, down), down));
    // Texel alphas in lanes 0..3, then the alpha weights.
    const __m128i alpha32 = _mm_srli_epi32(texels, 24);
    const __m128i alpha16 = _mm_packs_epi32(alpha32, _mm_setzero_si128());
    const __m128i k = _mm_mulhi_epu16(alpha16, area);

    // Each texel's weight repeated over its four channels.
    const __m128i k01 = _mm_unpacklo_epi16(k, k); // k0 k0 k1 k1 k2 k2 k3 k3
    const __m128i kLow = _mm_unpacklo_epi32(k01, k01); // k0 x4, k1 x4
    const __m128i kHigh = _mm_unpackhi_epi32(k01, k01); // k2 x4, k3 x4
    const __m128i zero = _mm_setzero_si128();
    const __m128i top = _mm_mullo_epi16(_mm_unpacklo_epi8(texels, zero), kLow);
    const __m128i bottom = _mm_mullo_epi16(_mm_unpackhi_epi8(texels, zero), kHigh);
    __m128i sum = _mm_add_epi16(top, bottom);
    sum = _mm_add_epi16(sum, _mm_srli_si128(sum, 8));
    const __m128i channels = _mm_srli_epi16(sum, 8);
    const uint32_t colour = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(channels, zero))) & 0xFFFFFFu;

    __m128i ksum = _mm_add_epi16(k, _mm_srli_si128(k, 4));
    ksum = _mm_add_epi16(ksum, _mm_srli_si128(ksum, 2));
    return uint32_t(_mm_cvtsi128_si32(ksum) & 0xFFFF) << 24 | colour;
}
#else
inline uint32_t BilinearFetch(const uint32_t* bits, uint32_t width, uint32_t size, uint32_t u, uint32_t v)
{
    return BilinearFetchScalar(bits, width, size, u, v);
}
#endif

} // namespace Quib::SWPixel32

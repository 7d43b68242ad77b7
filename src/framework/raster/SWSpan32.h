#pragma once
// Four pixels at a time for the members that draw into 32-bit words, with
// SSE2 (part of every x86-64 target). Each 32-bit lane of a vector is one
// pixel, and every step below is the per-pixel formula of SWMemberTemplate.h
// done for four pixels at once, to the same bits. Where a pixel needs a step
// that has no exact vector form here (a blend onto a translucent 8888 pixel
// that divides by the new coverage), the lane keeps its pixel and the caller's
// pixel step draws it.
#include <algorithm>
#include <array>
#include <cstdint>

#include "framework/raster/SWPixel32.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Quib::SWSpan32 {

#if defined(__SSE2__)

constexpr int kLanes = 4;

inline __m128i Splat(uint32_t v) { return _mm_set1_epi32(int(v)); }

// Lane i holds value + i * step, wrapping as the scalar steps do.
inline __m128i Ramp(uint32_t value, uint32_t step)
{
    return _mm_setr_epi32(int(value), int(value + step), int(value + 2u * step), int(value + 3u * step));
}

inline __m128i Select(__m128i mask, __m128i yes, __m128i no)
{
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

inline __m128i Channel(__m128i words, int shift)
{
    return _mm_and_si128(_mm_srli_epi32(words, shift), _mm_set1_epi32(0xFF));
}

// Channels travel in the 16-bit halves of a lane: red with blue (red in the
// upper half), and green alone or with alpha. One 16-bit multiply then scales
// two channels, as long as every product stays below 2^16.
constexpr uint32_t kPairs = 0x00FF00FFu;

// (a * b) >> 8 in each 16-bit half: bits 8..15 of the product, which is the
// scaled byte ((a * b) >> 8) & 0xFF for a byte a and any b, and the whole
// value wherever the product stays below 2^16.
inline __m128i Scale(__m128i a, __m128i b) { return _mm_srli_epi16(_mm_mullo_epi16(a, b), 8); }

// A value below 2^16 in both halves.
inline __m128i Twice(__m128i x) { return _mm_or_si128(x, _mm_slli_epi32(x, 16)); }

// The whole 32-bit product of two values below 2^16 (upper halves 0).
inline __m128i Product(__m128i a, __m128i b)
{
    return _mm_or_si128(_mm_slli_epi32(_mm_mulhi_epu16(a, b), 16), _mm_mullo_epi16(a, b));
}

// The low 32 bits of a * b in every lane.
inline __m128i MulLow(__m128i a, __m128i b)
{
    const __m128i even = _mm_mul_epu32(a, b);
    const __m128i odd = _mm_mul_epu32(_mm_srli_epi64(a, 32), _mm_srli_epi64(b, 32));
    return _mm_unpacklo_epi32(_mm_shuffle_epi32(even, _MM_SHUFFLE(0, 0, 2, 0)),
                              _mm_shuffle_epi32(odd, _MM_SHUFFLE(0, 0, 2, 0)));
}

// a < b for unsigned 32-bit lanes.
inline __m128i Below(__m128i a, __m128i b)
{
    const __m128i bias = Splat(0x80000000u);
    return _mm_cmplt_epi32(_mm_xor_si128(a, bias), _mm_xor_si128(b, bias));
}

inline int LaneMask(__m128i mask) { return _mm_movemask_ps(_mm_castsi128_ps(mask)); }

// The texture as the fetches read it.
struct QuadTexture {
    const uint32_t* bits;
    uint32_t width;
    uint32_t size;
};

// Texel indices row * width + column from the whole parts (the upper halves)
// of 16.16 coordinates. A width below 2^15 takes one multiply-add of 16-bit
// pairs, exact for whole parts read as signed 16-bit values; any other takes a
// 32-bit multiply.
inline bool PairIndexing(uint32_t width) { return width <= 0x7FFFu; }

template <bool PAIRS>
inline __m128i TexelIndex(uint32_t width, __m128i column, __m128i row)
{
    if constexpr (PAIRS) {
        const __m128i pairs = _mm_or_si128(_mm_and_si128(row, Splat(0xFFFF0000u)), _mm_srli_epi32(column, 16));
        return _mm_madd_epi16(pairs, Splat(width << 16 | 1u));
    } else {
        return _mm_add_epi32(MulLow(_mm_srai_epi32(row, 16), Splat(width)), _mm_srai_epi32(column, 16));
    }
}

// Whether every nearest texel of a span, from u, v in steps of du, dv, has an
// index below size and whole parts below 2^15: its fetches need no check.
inline bool NearestSpanInside(const QuadTexture& t, uint32_t u, uint32_t v, uint32_t du, uint32_t dv, int32_t count)
{
    const int64_t n = int64_t(count) - 1;
    int64_t high[2];
    const uint32_t start[2] = {u, v}, step[2] = {du, dv};
    for (int i = 0; i < 2; ++i) {
        const int64_t last = int64_t(start[i]) + n * int64_t(int32_t(step[i]));
        high[i] = std::max<int64_t>(start[i], last);
        if (std::min<int64_t>(start[i], last) < 0 || high[i] > 0x7FFFFFFF)
            return false;
    }
    return PairIndexing(t.width) && uint64_t(t.width) * uint64_t(high[1] >> 16) + uint64_t(high[0] >> 16) < t.size;
}

// Four nearest texels at 16.16 texel coordinates. INSIDE: the span's check
// holds. Otherwise an index not below size reads as transparent black, as
// SWPixel32::Texel does.
template <bool INSIDE>
inline __m128i NearestQuad(const QuadTexture& t, __m128i u, __m128i v)
{
    alignas(16) uint32_t at[kLanes];
    if constexpr (INSIDE) {
        _mm_store_si128(reinterpret_cast<__m128i*>(at), TexelIndex<true>(t.width, u, v));
        return _mm_setr_epi32(int(t.bits[at[0]]), int(t.bits[at[1]]), int(t.bits[at[2]]), int(t.bits[at[3]]));
    } else {
        const __m128i index = _mm_add_epi32(MulLow(_mm_srli_epi32(v, 16), Splat(t.width)), _mm_srli_epi32(u, 16));
        const __m128i inside = Below(index, Splat(t.size));
        if (LaneMask(inside) == 0)
            return _mm_setzero_si128();
        // Some texel exists, so index 0 does too: lanes outside read it and drop it.
        _mm_store_si128(reinterpret_cast<__m128i*>(at), _mm_and_si128(index, inside));
        const __m128i texels =
            _mm_setr_epi32(int(t.bits[at[0]]), int(t.bits[at[1]]), int(t.bits[at[2]]), int(t.bits[at[3]]));
        return _mm_and_si128(texels, inside);
    }
}

// Four results of SWPixel32::BilinearFetch, each lane a pixel: the corners of
// every block are gathered across the lanes, and the weights and sums are
// those of the 2 x 2 filter, in 16-bit halves where the filter's sums stay
// below 2^16 (red and blue share a lane's halves, green and alpha the other).
template <bool PAIRS>
inline __m128i BilinearQuad(const QuadTexture& t, __m128i u, __m128i v)
{
    const __m128i su = _mm_sub_epi32(u, Splat(0x8000u));
    const __m128i sv = _mm_sub_epi32(v, Splat(0x8000u));
    const __m128i index = TexelIndex<PAIRS>(t.width, su, sv);
    const __m128i size = Splat(t.size);
    const __m128i whole = _mm_and_si128(Below(index, size), Below(Splat(t.width + 1u), _mm_sub_epi32(size, index)));
    if (LaneMask(whole) != 0xF) {
        // A block reaches past the texel array: the filter pixel by pixel.
        alignas(16) uint32_t us[kLanes], vs[kLanes];
        _mm_store_si128(reinterpret_cast<__m128i*>(us), u);
        _mm_store_si128(reinterpret_cast<__m128i*>(vs), v);
        uint32_t w[kLanes];
        for (int i = 0; i < kLanes; ++i)
            w[i] = SWPixel32::BilinearFetch(t.bits, t.width, t.size, us[i], vs[i]);
        return _mm_setr_epi32(int(w[0]), int(w[1]), int(w[2]), int(w[3]));
    }
    alignas(16) uint32_t at[kLanes];
    _mm_store_si128(reinterpret_cast<__m128i*>(at), index);
    auto pair = [&](int lane, uint32_t offset) {
        return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(t.bits + at[lane] + offset));
    };
    const __m128 top01 = _mm_castsi128_ps(_mm_unpacklo_epi64(pair(0, 0), pair(1, 0)));
    const __m128 top23 = _mm_castsi128_ps(_mm_unpacklo_epi64(pair(2, 0), pair(3, 0)));
    const __m128 bottom01 = _mm_castsi128_ps(_mm_unpacklo_epi64(pair(0, t.width), pair(1, t.width)));
    const __m128 bottom23 = _mm_castsi128_ps(_mm_unpacklo_epi64(pair(2, t.width), pair(3, t.width)));
    const __m128i corner[4] = {
        _mm_castps_si128(_mm_shuffle_ps(top01, top23, _MM_SHUFFLE(2, 0, 2, 0))),
        _mm_castps_si128(_mm_shuffle_ps(top01, top23, _MM_SHUFFLE(3, 1, 3, 1))),
        _mm_castps_si128(_mm_shuffle_ps(bottom01, bottom23, _MM_SHUFFLE(2, 0, 2, 0))),
        _mm_castps_si128(_mm_shuffle_ps(bottom01, bottom23, _MM_SHUFFLE(3, 1, 3, 1))),
    };

    const __m128i odd = Splat(1), fraction = Splat(0xFFFEu), one = Splat(0x10000u);
    const __m128i fu = _mm_or_si128(_mm_and_si128(su, fraction), odd);
    const __m128i fv = _mm_or_si128(_mm_and_si128(sv, fraction), odd);
    const __m128i gu = _mm_sub_epi32(one, fu);
    const __m128i gv = _mm_sub_epi32(one, fv);
    const __m128i area[4] = {_mm_mulhi_epu16(gu, gv), _mm_mulhi_epu16(fu, gv), _mm_mulhi_epu16(gu, fv),
                             _mm_mulhi_epu16(fu, fv)};

    const __m128i pairs = Splat(kPairs);
    __m128i alpha = _mm_setzero_si128(), redBlue = _mm_setzero_si128(), greenAlpha = _mm_setzero_si128();
    for (int i = 0; i < 4; ++i) {
        const __m128i k = _mm_mulhi_epu16(_mm_srli_epi32(corner[i], 24), area[i]);
        const __m128i kk = _mm_or_si128(k, _mm_slli_epi32(k, 16));
        alpha = _mm_add_epi32(alpha, k);
        redBlue = _mm_add_epi16(redBlue, _mm_mullo_epi16(_mm_and_si128(corner[i], pairs), kk));
        greenAlpha = _mm_add_epi16(greenAlpha, _mm_mullo_epi16(_mm_and_si128(_mm_srli_epi32(corner[i], 8), pairs), kk));
    }
    const __m128i colour =
        _mm_or_si128(_mm_and_si128(_mm_srli_epi32(redBlue, 8), pairs), _mm_and_si128(greenAlpha, Splat(0xFF00u)));
    return _mm_or_si128(colour, _mm_slli_epi32(alpha, 24));
}

// Gouraud pixels whose alpha is above the opaque threshold: the channels' whole
// parts modulo 256 under an opaque alpha byte.
[[gnu::noinline]] inline void OpaqueGouraudQuads(uint32_t* p, int32_t quads, const std::array<uint32_t, 3>& k,
                                                 const std::array<uint32_t, 3>& dk)
{
    __m128i r = Ramp(k[0], dk[0]), g = Ramp(k[1], dk[1]), b = Ramp(k[2], dk[2]);
    const __m128i dr = Splat(dk[0] * kLanes), dg = Splat(dk[1] * kLanes), db = Splat(dk[2] * kLanes);
    const __m128i red = Splat(0xFF0000u), green = Splat(0xFF00u), blue = Splat(0xFFu), opaque = Splat(0xFF000000u);
    for (; quads > 0; --quads, p += kLanes) {
        const __m128i rg = _mm_or_si128(_mm_and_si128(r, red), _mm_and_si128(_mm_srli_epi32(g, 8), green));
        const __m128i bo = _mm_or_si128(_mm_and_si128(_mm_srli_epi32(b, 16), blue), opaque);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_or_si128(rg, bo));
        r = _mm_add_epi32(r, dr);
        g = _mm_add_epi32(g, dg);
        b = _mm_add_epi32(b, db);
    }
}

// The colour modulators of four pixels: the interpolated vertex colour's whole
// parts, or the global colour (its low 16 bits, all that a scaled byte reads).
// rb pairs red's with blue's; aa holds alpha's in both halves.
struct QuadModulators {
    __m128i a, aa, rb, g;
};

inline QuadModulators MakeModulators(__m128i a, __m128i r, __m128i g, __m128i b)
{
    const __m128i wholeA = _mm_srli_epi32(a, 16);
    return {wholeA, Twice(wholeA), _mm_or_si128(_mm_and_si128(r, Splat(0xFFFF0000u)), _mm_srli_epi32(b, 16)),
            _mm_srli_epi32(g, 16)};
}

// One textured step for four pixels. source holds the four fetched words
// (nearest texels, or filter results with premultiplied colour); m the
// modulators where the member has them. Returns the lanes that need the scalar
// step; the others are written.
template <bool A8888, bool TALPHA, bool MODULATE, bool BILINEAR>
inline int TexturedQuad(uint32_t* p, __m128i source, const QuadModulators& m)
{
    const __m128i pairs = Splat(kPairs);
    const __m128i alpha = _mm_srli_epi32(source, 24);
    __m128i rb = _mm_and_si128(source, pairs);
    __m128i g = Channel(source, 8);
    __m128i sa = alpha;
    __m128i opaqueValue;
    if constexpr (MODULATE) {
        rb = Scale(rb, m.rb);
        g = Scale(g, m.g);
        if constexpr (BILINEAR) {
            rb = Scale(rb, m.aa);
            g = Scale(g, m.a);
        }
        sa = _mm_srli_epi32(Product(TALPHA ? alpha : Splat(255), m.a), 8);
        opaqueValue = _mm_or_si128(_mm_or_si128(rb, _mm_slli_epi32(g, 8)), Splat(0xFF000000u));
    } else {
        opaqueValue = _mm_or_si128(source, Splat(0xFF000000u));
    }
    // Every alpha here is below 2^24, so signed compares order them. Without
    // modulation an opaque source alpha is visible too.
    const __m128i all = _mm_cmpeq_epi32(alpha, alpha);
    const __m128i visible = TALPHA ? _mm_cmpgt_epi32(alpha, Splat(8)) : all;
    __m128i opaque = _mm_cmpgt_epi32(sa, Splat(239));
    if constexpr (TALPHA && MODULATE)
        opaque = _mm_and_si128(opaque, visible);
    const __m128i blend = _mm_andnot_si128(opaque, visible);

    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i out = Select(opaque, opaqueValue, d);
    int scalarLanes = 0;
    if (LaneMask(blend) != 0) {
        // The source weighted by its alpha (at most 239 in a blend); a filter
        // result is already.
        if constexpr (!BILINEAR) {
            rb = Scale(rb, Twice(sa));
            g = Scale(g, sa);
        }
        // Destination red | blue and alpha | green.
        const __m128i dRB = _mm_and_si128(d, pairs);
        const __m128i dAG = _mm_and_si128(_mm_srli_epi32(d, 8), pairs);
        __m128i fadeRB, fadeAG, drawn = blend;
        if constexpr (A8888) {
            // Source-over onto a pixel with its own alpha. Where the new
            // coverage is full (256) its division is a shift and the alpha
            // byte 255; other lanes go to the scalar step.
            const __m128i da = _mm_srli_epi32(d, 24);
            const __m128i h = _mm_sub_epi32(Splat(256), sa);
            const __m128i full = _mm_cmpeq_epi32(_mm_srli_epi32(Product(_mm_sub_epi32(Splat(256), da), h), 8),
                                                 _mm_setzero_si128());
            drawn = _mm_and_si128(blend, full);
            scalarLanes = LaneMask(_mm_andnot_si128(full, blend));
            const __m128i daa = Twice(da), hh = Twice(h);
            fadeRB = Scale(Scale(dRB, daa), hh);
            fadeAG = Scale(Scale(dAG, daa), hh);
        } else {
            // The destination faded by 255 - alpha; the top byte plays no part.
            const __m128i nn = Twice(_mm_sub_epi32(Splat(255), sa));
            fadeRB = Scale(dRB, nn);
            fadeAG = Scale(dAG, nn);
        }
        // Each channel modulo 256; where the pixel step adds whole words, its
        // sums stay within a byte, and the mask changes nothing.
        const __m128i outRB = _mm_and_si128(_mm_add_epi16(rb, fadeRB), pairs);
        const __m128i outG = _mm_and_si128(_mm_add_epi16(g, fadeAG), Splat(0xFFu));
        const __m128i blended = _mm_or_si128(_mm_or_si128(outRB, _mm_slli_epi32(outG, 8)), Splat(0xFF000000u));
        out = Select(drawn, blended, out);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), out);
    return scalarLanes;
}

#endif

} // namespace Quib::SWSpan32

#pragma once
// Four pixels at a time for the members that draw into 32-bit words, with
// SSE2 (part of every x86-64 target). Each lane of a vector is one pixel; the
// channels are split into separate vectors, so every step below is the
// per-pixel formula of SWMemberTemplate.h done for four pixels at once, to the
// same bits. Where a pixel needs a step that has no exact vector form here
// (a blend onto a translucent 8888 pixel divides by the new coverage), the
// lane keeps its pixel and the caller's scalar step draws it.
#include <array>
#include <cstdint>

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

// The lanes below are values below 2^16 in 32-bit lanes: the upper 16 bits of
// every lane are 0, so a 16-bit multiply leaves them 0.

// Bits 8..15 of a * b: ((a * b) >> 8) & 0xFF for a byte a and any b.
inline __m128i Scale(__m128i a, __m128i b) { return _mm_srli_epi16(_mm_mullo_epi16(a, b), 8); }

// The whole 32-bit product of two values below 2^16.
inline __m128i Product(__m128i a, __m128i b)
{
    return _mm_or_si128(_mm_slli_epi32(_mm_mulhi_epu16(a, b), 16), _mm_mullo_epi16(a, b));
}

// (a * b) >> 8 where the product is below 2^16.
inline __m128i ShortProduct8(__m128i a, __m128i b) { return _mm_srli_epi16(_mm_mullo_epi16(a, b), 8); }

inline __m128i Pack(__m128i r, __m128i g, __m128i b)
{
    return _mm_or_si128(_mm_or_si128(_mm_slli_epi32(r, 16), _mm_slli_epi32(g, 8)), _mm_or_si128(b, Splat(0xFF000000u)));
}

// Gouraud pixels whose alpha is above the opaque threshold: the channels' whole
// parts modulo 256 under an opaque alpha byte.
inline void OpaqueGouraudQuads(uint32_t* p, int32_t quads, std::array<uint32_t, 3> k, const std::array<uint32_t, 3>& dk)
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
struct QuadModulators {
    __m128i a, r, g, b;
};

// One textured step for four pixels. source holds the four fetched words
// (nearest texels, or filter results with premultiplied colour); m the
// modulators where the member has them. Returns the lanes that need the scalar
// step; the others are written.
template <bool A8888, bool TALPHA, bool MODULATE, bool BILINEAR>
inline int TexturedQuad(uint32_t* p, __m128i source, const QuadModulators& m)
{
    const __m128i alpha = _mm_srli_epi32(source, 24);
    __m128i r = Channel(source, 16), g = Channel(source, 8), b = Channel(source, 0);
    __m128i sa = alpha;
    __m128i opaqueValue;
    if constexpr (MODULATE) {
        r = Scale(r, m.r);
        g = Scale(g, m.g);
        b = Scale(b, m.b);
        if constexpr (BILINEAR) {
            r = Scale(r, m.a);
            g = Scale(g, m.a);
            b = Scale(b, m.a);
        }
        sa = _mm_srli_epi32(Product(TALPHA ? alpha : Splat(255), m.a), 8);
        opaqueValue = Pack(r, g, b);
    } else {
        opaqueValue = _mm_or_si128(source, Splat(0xFF000000u));
    }
    // Every alpha here is below 2^24, so signed compares order them.
    const __m128i skip = TALPHA ? _mm_cmplt_epi32(alpha, Splat(9)) : _mm_setzero_si128();
    const __m128i opaque = _mm_andnot_si128(skip, _mm_cmpgt_epi32(sa, Splat(239)));
    const __m128i blend = _mm_andnot_si128(_mm_or_si128(skip, opaque), Splat(0xFFFFFFFFu));

    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i out = Select(opaque, opaqueValue, d);
    int scalarLanes = 0;
    if (_mm_movemask_epi8(blend) != 0) {
        // The source weighted by its alpha; a filter result is already.
        if constexpr (!BILINEAR) {
            r = ShortProduct8(r, sa);
            g = ShortProduct8(g, sa);
            b = ShortProduct8(b, sa);
        }
        const __m128i dr = Channel(d, 16), dg = Channel(d, 8), db = Channel(d, 0);
        __m128i blended, drawn = blend;
        if constexpr (A8888) {
            // Source-over onto a pixel with its own alpha. Where the new
            // coverage is full (256) its division is a shift and the alpha
            // byte 255; other lanes go to the scalar step.
            const __m128i da = _mm_srli_epi32(d, 24);
            const __m128i h = _mm_sub_epi32(Splat(256), sa);
            const __m128i full = _mm_cmpeq_epi32(_mm_srli_epi32(Product(_mm_sub_epi32(Splat(256), da), h), 8),
                                                 _mm_setzero_si128());
            drawn = _mm_and_si128(blend, full);
            scalarLanes = _mm_movemask_ps(_mm_castsi128_ps(_mm_andnot_si128(full, blend)));
            auto over = [&](__m128i s, __m128i dc) {
                return _mm_and_si128(_mm_add_epi16(s, ShortProduct8(ShortProduct8(dc, da), h)), Splat(0xFF));
            };
            blended = Pack(over(r, dr), over(g, dg), over(b, db));
        } else {
            // The destination faded by 255 - alpha; the top byte plays no part.
            const __m128i n = _mm_sub_epi32(Splat(255), sa);
            auto over = [&](__m128i s, __m128i dc) {
                return _mm_and_si128(_mm_add_epi16(s, ShortProduct8(dc, n)), Splat(0xFF));
            };
            blended = Pack(over(r, dr), over(g, dg), over(b, db));
        }
        out = Select(drawn, blended, out);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), out);
    return scalarLanes;
}

#endif

} // namespace Quib::SWSpan32

#pragma once
// One template for the whole DrawTriangle family. The format and the five
// flags are template arguments, so each named member is an instantiation
// whose pixel loop tests no flag.
#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "framework/raster/SWPixel16.h"
#include "framework/raster/SWPixel32.h"
#include "framework/raster/SWRaster.h"
#include "framework/raster/SWSpan32.h"
#include "framework/raster/SWTriangleWalk.h"

namespace Quib::SWMember {

enum class Format { k8888, k0888, k0565, k0555 };

constexpr bool Is16Bit(Format f) { return f == Format::k0565 || f == Format::k0555; }

// What a pixel step needs besides the interpolants: the texture and the
// global colour, read once per triangle.
struct Inputs {
    const uint32_t* bits = nullptr;
    uint32_t width = 0;
    uint32_t size = 0;
    uint32_t ga = 0, gr = 0, gg = 0, gb = 0;
};

inline uint32_t Lane(uint32_t word, int shift) { return (word >> shift) & 0xFFu; }
inline uint32_t Lanes(uint32_t r, uint32_t g, uint32_t b) { return r << 16 | g << 8 | b; }
inline uint32_t Scale(uint32_t channel, uint32_t by) { return ((channel * by) >> 8) & 0xFFu; }

inline uint32_t NearestFetch(const Inputs& in, uint32_t u, uint32_t v)
{
    return SWPixel32::Texel(in.bits, in.size, in.width * (v >> 16) + (u >> 16));
}

// Modulators of a textured pixel: the interpolated vertex colour (which already
// carries the global colour in MOD1 GLOB1 members) or the global colour.
struct Modulators {
    uint32_t a, r, g, b;
};

template <bool MOD, class K>
inline Modulators Modulators32(const Inputs& in, const K& k)
{
    if constexpr (MOD)
        return {k[0] >> 16, k[1] >> 16, k[2] >> 16, k[3] >> 16};
    else
        return {in.ga, in.gr, in.gg, in.gb};
}

// The 16-bit members with vertex colour apply the global colour again per
// pixel, on top of the copy folded in at set-up.
template <bool GLOB, class K>
inline Modulators VertexFactors16(const Inputs& in, const K& k)
{
    if constexpr (GLOB)
        return {(k[0] * in.ga) >> 24, (k[1] * in.gr) >> 24, (k[2] * in.gg) >> 24, (k[3] * in.gb) >> 24};
    else
        return {k[0] >> 16, k[1] >> 16, k[2] >> 16, k[3] >> 16};
}

// ---- 32-bit destinations -------------------------------------------------

template <bool A8888>
inline uint32_t Blend32(uint32_t d, uint32_t sr, uint32_t sg, uint32_t sb, uint32_t sa)
{
    if constexpr (A8888)
        return SWPixel32::Over8888(d, sr, sg, sb, sa);
    else
        return SWPixel32::Over0888Packed(d, Lanes(sr, sg, sb), sa);
}

template <bool A8888, class K>
inline void GouraudPixel32(uint32_t& p, const K& k)
{
    using namespace SWPixel32;
    const uint32_t ca = k[0], cr = k[1], cg = k[2], cb = k[3];
    if (ca > 0x00F00000u) {
        p = kOpaque | Lanes(Byte(cr, 16), Byte(cg, 16), Byte(cb, 16));
        return;
    }
    if (ca <= 0x00080000u)
        return;
    const uint32_t sa = ca >> 16;
    if constexpr (A8888)
        p = Over8888(p, (cr * sa) >> 24, ((cg >> 8) * sa) >> 16, ((cb >> 16) * sa) >> 8, sa);
    else
        p = Over0888(p, ((cr >> 16) * sa) >> 8, ((cg >> 16) * sa) >> 8, ((cb >> 16) * sa) >> 8, sa);
}

template <bool A8888, bool TALPHA, bool MOD, bool GLOB, class K>
inline void NearestPixel32(uint32_t& p, const Inputs& in, const K& k, uint32_t u, uint32_t v)
{
    using namespace SWPixel32;
    const uint32_t t = NearestFetch(in, u, v);
    if constexpr (!TALPHA && !MOD && !GLOB) {
        p = t | kOpaque;
    } else {
        const uint32_t ta = t >> 24;
        if constexpr (TALPHA) {
            if (ta <= 8)
                return;
        }
        uint32_t sr = Byte(t, 16), sg = Byte(t, 8), sb = Byte(t, 0), sa = ta;
        if constexpr (MOD || GLOB) {
            const Modulators m = Modulators32<MOD>(in, k);
            sr = Scale(sr, m.r);
            sg = Scale(sg, m.g);
            sb = Scale(sb, m.b);
            sa = ((TALPHA ? ta : 255u) * m.a) >> 8;
        }
        if (sa > 239) {
            p = MOD || GLOB ? kOpaque | Lanes(sr, sg, sb) : kOpaque | t;
            return;
        }
        p = Blend32<A8888>(p, (sr * sa) >> 8, (sg * sa) >> 8, (sb * sa) >> 8, sa);
    }
}

template <bool A8888, bool TALPHA, bool MOD, bool GLOB, class K>
inline void BilinearPixel32(uint32_t& p, const Inputs& in, const K& k, uint32_t u, uint32_t v)
{
    using namespace SWPixel32;
    const uint32_t c = BilinearFetch(in.bits, in.width, in.size, u, v);
    if constexpr (!TALPHA && !MOD && !GLOB) {
        p = kOpaque | c;
    } else {
        const uint32_t fa = c >> 24;
        if constexpr (TALPHA) {
            if (fa <= 8)
                return;
        }
        uint32_t sr = Byte(c, 16), sg = Byte(c, 8), sb = Byte(c, 0), s = fa;
        if constexpr (MOD || GLOB) {
            const Modulators m = Modulators32<MOD>(in, k);
            sr = Scale(Scale(sr, m.r), m.a);
            sg = Scale(Scale(sg, m.g), m.a);
            sb = Scale(Scale(sb, m.b), m.a);
            s = ((TALPHA ? fa : 255u) * m.a) >> 8;
        }
        if (s > 239) {
            p = MOD || GLOB ? kOpaque | Lanes(sr, sg, sb) : kOpaque | c;
            return;
        }
        // Channel by channel: an interpolated colour below zero makes a
        // modulated channel exceed s, and its sum must not carry into the
        // next channel.
        if constexpr (A8888)
            p = Over8888(p, sr, sg, sb, s);
        else
            p = Over0888(p, sr, sg, sb, s);
    }
}

// ---- 16-bit destinations -------------------------------------------------

template <bool Is565, class K>
inline void GouraudPixel16(uint16_t& p, const K& k)
{
    using L = SWPixel16::Layout<Is565>;
    const uint32_t alpha = k[0];
    if (alpha > 0x00F00000u) {
        p = uint16_t(L::PackChannels(k[1], k[2], k[3]));
    } else if (alpha > 0x00080000u) {
        const uint32_t a = alpha >> 16;
        p = uint16_t(L::ScaledPackChannels(k[1], k[2], k[3], a) + L::Fade(p, L::Weight(a)));
    }
}

template <bool Is565, bool TALPHA, bool GLOB>
inline void NearestPixel16(uint16_t& p, const Inputs& in, uint32_t u, uint32_t v)
{
    using L = SWPixel16::Layout<Is565>;
    const uint32_t t = NearestFetch(in, u, v);
    if constexpr (!TALPHA && !GLOB) {
        p = uint16_t(L::Pack(t));
    } else {
        const uint32_t ta = t >> 24;
        if constexpr (TALPHA) {
            if (ta <= 8)
                return;
        }
        uint32_t c = t, a = ta;
        if constexpr (GLOB) {
            c = Lanes(Scale(Lane(t, 16), in.gr), Scale(Lane(t, 8), in.gg), Scale(Lane(t, 0), in.gb));
            a = ((TALPHA ? ta : 255u) * in.ga) >> 8;
        }
        if (a > 239)
            p = uint16_t(L::Pack(c));
        else
            p = uint16_t(L::ScaledPack(c, a) + L::Fade(p, L::Weight(a)));
    }
}

// Opaque writes take the modulated colour unscaled; blends scale it by e.
template <bool Is565, bool TALPHA, bool GLOB, class K>
inline void NearestModulatedPixel16(uint16_t& p, const Inputs& in, const K& k, uint32_t u, uint32_t v)
{
    using L = SWPixel16::Layout<Is565>;
    const uint32_t t = NearestFetch(in, u, v);
    const uint32_t ta = t >> 24;
    if constexpr (TALPHA) {
        if (ta <= 8)
            return;
    }
    const Modulators f = VertexFactors16<GLOB>(in, k);
    const uint32_t c = Lanes(Scale(Lane(t, 16), f.r), Scale(Lane(t, 8), f.g), Scale(Lane(t, 0), f.b));
    const uint32_t e = ((TALPHA ? ta : 255u) * f.a) >> 8;
    if (e > 239)
        p = uint16_t(L::Pack(c));
    else
        p = uint16_t(L::ScaledPack(c, e) + L::Fade(p, L::Weight(e)));
}

// The filter result is premultiplied, so no write scales it again.
template <bool Is565, bool TALPHA, bool GLOB>
inline void BilinearPixel16(uint16_t& p, const Inputs& in, uint32_t u, uint32_t v)
{
    using L = SWPixel16::Layout<Is565>;
    const uint32_t c = SWPixel32::BilinearFetch(in.bits, in.width, in.size, u, v);
    if constexpr (!TALPHA && !GLOB) {
        p = uint16_t(L::Pack(c));
    } else {
        const uint32_t fa = c >> 24;
        if constexpr (TALPHA) {
            if (fa <= 8)
                return;
        }
        uint32_t source = c, a = fa;
        if constexpr (GLOB) {
            source = Lanes(Scale(Scale(Lane(c, 16), in.gr), in.ga), Scale(Scale(Lane(c, 8), in.gg), in.ga),
                           Scale(Scale(Lane(c, 0), in.gb), in.ga));
            a = ((TALPHA ? fa : 255u) * in.ga) >> 8;
        }
        if (a > 239)
            p = uint16_t(L::Pack(source));
        else
            p = uint16_t(L::Pack(source) + L::Fade(p, L::Weight(a)));
    }
}

// Both writes take the colour scaled by the vertex alpha factor.
template <bool Is565, bool TALPHA, bool GLOB, class K>
inline void BilinearModulatedPixel16(uint16_t& p, const Inputs& in, const K& k, uint32_t u, uint32_t v)
{
    using L = SWPixel16::Layout<Is565>;
    const uint32_t c = SWPixel32::BilinearFetch(in.bits, in.width, in.size, u, v);
    const uint32_t fa = c >> 24;
    if constexpr (TALPHA) {
        if (fa <= 8)
            return;
    }
    const Modulators f = VertexFactors16<GLOB>(in, k);
    const uint32_t e = ((TALPHA ? fa : 255u) * f.a) >> 8;
    const uint32_t source = Lanes(Scale(Scale(Lane(c, 16), f.r), f.a), Scale(Scale(Lane(c, 8), f.g), f.a),
                                  Scale(Scale(Lane(c, 0), f.b), f.a));
    if (e > 239)
        p = uint16_t(L::Pack(source));
    else
        p = uint16_t(L::Pack(source) + L::Fade(p, L::Weight(e)));
}

// ---- the member ------------------------------------------------------------

template <Format F, bool TEX, bool TALPHA, bool MOD, bool GLOB, bool BLEND, class Pixel, class K>
inline void ShadePixel(Pixel& p, const Inputs& in, const K& k)
{
    constexpr int kU = MOD ? 4 : 0;
    if constexpr (!Is16Bit(F)) {
        constexpr bool a8888 = F == Format::k8888;
        if constexpr (!TEX)
            GouraudPixel32<a8888>(p, k);
        else if constexpr (BLEND)
            BilinearPixel32<a8888, TALPHA, MOD, GLOB>(p, in, k, k[kU], k[kU + 1]);
        else
            NearestPixel32<a8888, TALPHA, MOD, GLOB>(p, in, k, k[kU], k[kU + 1]);
    } else {
        constexpr bool is565 = F == Format::k0565;
        if constexpr (!TEX)
            GouraudPixel16<is565>(p, k);
        else if constexpr (BLEND && MOD)
            BilinearModulatedPixel16<is565, TALPHA, GLOB>(p, in, k, k[kU], k[kU + 1]);
        else if constexpr (BLEND)
            BilinearPixel16<is565, TALPHA, GLOB>(p, in, k[kU], k[kU + 1]);
        else if constexpr (MOD)
            NearestModulatedPixel16<is565, TALPHA, GLOB>(p, in, k, k[kU], k[kU + 1]);
        else
            NearestPixel16<is565, TALPHA, GLOB>(p, in, k[kU], k[kU + 1]);
    }
}

// ---- spans -------------------------------------------------------------------

// The pixel steps one after another: the definition of every span, and all of
// it where no faster form applies.
template <Format F, bool TEX, bool TALPHA, bool MOD, bool GLOB, bool BLEND, int N, class Pixel>
inline void ShadeSpan(Pixel* p, int32_t count, const Inputs& in, SWWalk::Values<N> k, const SWWalk::Values<N>& dk)
{
    // Local copies: the pixel stores cannot alias them, so they stay in
    // registers across the span.
    const Inputs local = in;
    const SWWalk::Values<N> step = dk;
    for (int32_t i = 0; i < count; ++i, ++p) {
        ShadePixel<F, TEX, TALPHA, MOD, GLOB, BLEND>(*p, local, k);
        for (int j = 0; j < N; ++j)
            k[j] += step[j];
    }
}

template <int N>
inline void Advance(SWWalk::Values<N>& k, const SWWalk::Values<N>& dk, int32_t pixels)
{
    for (int j = 0; j < N; ++j)
        k[j] += uint32_t(pixels) * dk[j];
}

// Where a Gouraud span's alpha lies against the thresholds of its pixel step.
enum class SpanAlpha { kMixed, kOpaque, kClear };

inline SpanAlpha ClassifyAlpha(uint32_t start, uint32_t step, int32_t count)
{
    // The alpha steps linearly: where it wraps past neither 0 nor 2^32, its
    // values at the two ends bound every pixel's.
    const int64_t first = start;
    const int64_t last = first + int64_t(count - 1) * int64_t(int32_t(step));
    const int64_t low = std::min(first, last);
    const int64_t high = std::max(first, last);
    if (low > 0x00F00000 && high <= 0xFFFFFFFF)
        return SpanAlpha::kOpaque;
    if (low >= 0 && high <= 0x00080000)
        return SpanAlpha::kClear;
    return SpanAlpha::kMixed;
}

#if defined(__SSE2__)
// Textured 32-bit pixels four at a time; the lanes the vector step leaves
// take the pixel step. Kept out of line, so that the walk and the pixel steps
// of short spans stay compact in the member.
template <Format F, bool TALPHA, bool MOD, bool GLOB, bool BLEND, bool FAST, int N>
[[gnu::noinline, gnu::flatten]] void TexturedQuads(uint32_t* p, int32_t quads, const Inputs& in,
                                                   const SWWalk::Values<N>& k, const SWWalk::Values<N>& dk)
{
    using namespace SWSpan32;
    constexpr int kU = MOD ? 4 : 0;
    const Inputs local = in;
    const QuadTexture texture{in.bits, in.width, in.size};
    __m128i u = Ramp(k[kU], dk[kU]), v = Ramp(k[kU + 1], dk[kU + 1]);
    const __m128i du = Splat(dk[kU] * kLanes), dv = Splat(dk[kU + 1] * kLanes);

    __m128i ka{}, kr{}, kg{}, kb{}, dka{}, dkr{}, dkg{}, dkb{};
    QuadModulators m{};
    if constexpr (MOD) {
        ka = Ramp(k[0], dk[0]), kr = Ramp(k[1], dk[1]), kg = Ramp(k[2], dk[2]), kb = Ramp(k[3], dk[3]);
        dka = Splat(dk[0] * kLanes), dkr = Splat(dk[1] * kLanes), dkg = Splat(dk[2] * kLanes);
        dkb = Splat(dk[3] * kLanes);
    } else if constexpr (GLOB) {
        m = MakeModulators(Splat(in.ga << 16), Splat(in.gr << 16), Splat(in.gg << 16), Splat(in.gb << 16));
    }

    uint32_t* const first = p;
    for (uint32_t* const end = p + int64_t(quads) * kLanes; p != end; p += kLanes) {
        const __m128i source = BLEND ? BilinearQuad<FAST>(texture, u, v) : NearestQuad<FAST>(texture, u, v);
        u = _mm_add_epi32(u, du);
        v = _mm_add_epi32(v, dv);
        if constexpr (!TALPHA && !MOD && !GLOB) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_or_si128(source, Splat(0xFF000000u)));
        } else {
            if constexpr (MOD) {
                m = MakeModulators(ka, kr, kg, kb);
                ka = _mm_add_epi32(ka, dka), kr = _mm_add_epi32(kr, dkr), kg = _mm_add_epi32(kg, dkg);
                kb = _mm_add_epi32(kb, dkb);
            }
            for (int lanes = TexturedQuad<F == Format::k8888, TALPHA, MOD || GLOB, BLEND>(p, source, m); lanes;
                 lanes &= lanes - 1) {
                const int lane = __builtin_ctz(unsigned(lanes));
                SWWalk::Values<N> at = k;
                Advance<N>(at, dk, int32_t(p - first) + lane);
                ShadePixel<F, true, TALPHA, MOD, GLOB, BLEND>(p[lane], local, at);
            }
        }
    }
}
#endif

// Spans shorter than this take the pixel steps alone: setting up the faster
// forms would cost them more than it saves.
constexpr int32_t kShortSpan = 8;

// A span of one member: the pixel steps, with faster forms of the same steps
// for whole spans or groups of four pixels where the target has them.
template <Format F, bool TEX, bool TALPHA, bool MOD, bool GLOB, bool BLEND, int N, class Pixel>
inline void DrawSpan(Pixel* p, int32_t count, const Inputs& in, SWWalk::Values<N> k, const SWWalk::Values<N>& dk)
{
    if (count < kShortSpan) {
        ShadeSpan<F, TEX, TALPHA, MOD, GLOB, BLEND, N>(p, count, in, k, dk);
        return;
    }
    if constexpr (!Is16Bit(F) && !TEX) {
        switch (ClassifyAlpha(k[0], dk[0], count)) {
        case SpanAlpha::kClear:
            return;
        case SpanAlpha::kOpaque: {
#if defined(__SSE2__)
            const int32_t quads = count / SWSpan32::kLanes;
            SWSpan32::OpaqueGouraudQuads(p, quads, {k[1], k[2], k[3]}, {dk[1], dk[2], dk[3]});
            p += quads * SWSpan32::kLanes;
            count -= quads * SWSpan32::kLanes;
            Advance<N>(k, dk, quads * SWSpan32::kLanes);
#endif
            break;
        }
        case SpanAlpha::kMixed:
            break;
        }
    }
#if defined(__SSE2__)
    if constexpr (!Is16Bit(F) && TEX) {
        // The vector step forms the global alpha's products in 32 bits; a
        // global alpha of 2^16 or more (never a valid one) takes the pixel step.
        const int32_t quads = count / SWSpan32::kLanes;
        if (MOD || !GLOB || in.ga <= 0xFFFFu) {
            constexpr int kU = MOD ? 4 : 0;
            const SWSpan32::QuadTexture texture{in.bits, in.width, in.size};
            const bool fast = BLEND ? SWSpan32::PairIndexing(in.width)
                                    : SWSpan32::NearestSpanInside(texture, k[kU], k[kU + 1], dk[kU], dk[kU + 1],
                                                                  quads * SWSpan32::kLanes);
            if (fast)
                TexturedQuads<F, TALPHA, MOD, GLOB, BLEND, true, N>(p, quads, in, k, dk);
            else
                TexturedQuads<F, TALPHA, MOD, GLOB, BLEND, false, N>(p, quads, in, k, dk);
            p += quads * SWSpan32::kLanes;
            count -= quads * SWSpan32::kLanes;
            Advance<N>(k, dk, quads * SWSpan32::kLanes);
        }
    }
#endif
    ShadeSpan<F, TEX, TALPHA, MOD, GLOB, BLEND, N>(p, count, in, k, dk);
}

// The vertex records are only read: a MOD1 GLOB1 member folds the global
// colour into its own copies, so every triangle of a fan folds each shared
// corner exactly once. The walk and the pixel steps are inlined whole, so that
// the interpolants of a short span never leave registers; the four-pixel
// forms stay out of line.
template <Format F, bool TEX, bool TALPHA, bool MOD, bool GLOB, bool BLEND>
[[gnu::flatten]] void DrawTriangle(SWHelper::SWVertex* vertices, void* bits, unsigned int pitch,
                                   const SWHelper::SWTextureInfo* texture, SWHelper::SWDiffuse& diffuse)
{
    if constexpr (TEX || MOD) {
        constexpr int n = (MOD ? 4 : 0) + (TEX ? 2 : 0);
        constexpr int kU = MOD ? 4 : 0;
        using Pixel = std::conditional_t<Is16Bit(F), uint16_t, uint32_t>;

        Inputs in;
        if constexpr (TEX) {
            in.bits = texture->bits;
            in.width = uint32_t(texture->width);
            in.size = texture->size;
        }
        if constexpr (GLOB) {
            in.ga = uint32_t(diffuse.a);
            in.gr = uint32_t(diffuse.r);
            in.gg = uint32_t(diffuse.g);
            in.gb = uint32_t(diffuse.b);
        }

        SWWalk::Corner<n> corners[3];
        for (int i = 0; i < 3; ++i) {
            const SWHelper::SWVertex& v = vertices[i];
            SWWalk::Corner<n>& c = corners[i];
            c.x = v.x;
            c.y = v.y;
            if constexpr (MOD) {
                c.k[0] = v.a;
                c.k[1] = v.r;
                c.k[2] = v.g;
                c.k[3] = v.b;
                if constexpr (GLOB) {
                    c.k[0] = int32_t((uint32_t(v.a) * in.ga) >> 8);
                    c.k[1] = int32_t((uint32_t(v.r) * in.gr) >> 8);
                    c.k[2] = int32_t((uint32_t(v.g) * in.gg) >> 8);
                    c.k[3] = int32_t((uint32_t(v.b) * in.gb) >> 8);
                }
            }
            if constexpr (TEX) {
                c.k[kU] = v.u;
                c.k[kU + 1] = v.v;
            }
        }

        const uintptr_t rowBytes = uintptr_t(pitch / sizeof(Pixel)) * sizeof(Pixel);
        SWWalk::WalkTriangle<n>(corners[0], corners[1], corners[2], reinterpret_cast<uintptr_t>(bits), rowBytes,
                                [&](uintptr_t row, int32_t first, int32_t count, const SWWalk::Values<n>& start,
                                    const SWWalk::Values<n>& step) {
                                    DrawSpan<F, TEX, TALPHA, MOD, GLOB, BLEND, n>(
                                        reinterpret_cast<Pixel*>(row + uintptr_t(int64_t(first)) * sizeof(Pixel)),
                                        count, in, start, step);
                                });
    } else {
        // Nothing to draw without a texture or vertex colours.
        (void)vertices, (void)bits, (void)pitch, (void)texture, (void)diffuse;
    }
}

} // namespace Quib::SWMember

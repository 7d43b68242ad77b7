/*
 * Predicts, with no code shared with the drawing members, what each DrawTriangle member leaves in
 * a destination buffer. Draw decodes the member index into Flags, folds the global colour into the
 * corners when both mod and glob are set, asks Walk for every covered pixel with its a, r, g, b,
 * u, v, and rewrites that pixel through Pixel32 or Pixel16. Walk derives each row's edges and each
 * pixel's values from a start value plus a step count, computed in 64 bits and reduced by Wrap to
 * 32 bits, which equals the same number of wrapped 32-bit additions. The pixel functions keep no
 * state: they take the old destination value and return the new one.
 */
#include "RasterModel.h"

#include <algorithm>

using Quib::SWHelper::SWDiffuse;
using Quib::SWHelper::SWTextureInfo;
using Quib::SWHelper::SWVertex;

namespace RasterModel {

// Bits 5 and up pick the format, bit 4 tex, bit 3 talpha, bit 2 mod, bit 1 glob, bit 0 blend; any
// nonzero bit reads as true. For example 25 = 16 + 8 + 1 is a filtered 8888 member with texel
// alpha, and 68 = 64 + 4 is a 0565 member with vertex colour only.
Flags Flags::FromIndex(int index)
{
    Flags f;
    f.format = index >> 5;
    f.tex = index & 16;
    f.talpha = index & 8;
    f.mod = index & 4;
    f.glob = index & 2;
    f.blend = index & 1;
    return f;
}

namespace {

using i64 = int64_t;
using u32 = uint32_t;

// Keeps the low 32 bits as a two's-complement value, so 2^31 comes back as -2^31, as 32-bit
// arithmetic would give.
int32_t Wrap(i64 v) { return int32_t(uint32_t(uint64_t(v))); }

// Rounds toward negative infinity: FloorDiv(-1, 65536) is -1 where plain division gives 0, so
// negative 16.16 values floor to the pixel below. b must be nonzero.
i64 FloorDiv(i64 a, i64 b)
{
    i64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Bits 16..47 of the exact product.
int32_t Prod16(int32_t a, int32_t b) { return Wrap(FloorDiv(i64(a) * i64(b), 65536)); }

// Bits 32..63 of the product modulo 2^64.
int32_t HighProd(i64 a, i64 b)
{
    // The 128-bit product loses nothing before the low 64 bits are kept; with a Recip value as a,
    // bits 32..63 are b * 65536 / d, a 16.16 quotient.
    const __int128 p = __int128(a) * __int128(b);
    const uint64_t low = uint64_t(p);
    return int32_t(uint32_t(low >> 32));
}

// Truncates toward zero; d must be nonzero, which Walk ensures by returning early on a zero height
// or width before any call.
i64 Recip(int32_t d) { return (i64(1) << 48) / i64(d); }

// Smallest integer not below the 16.16 value: 0x10000 gives 1, 0x18000 gives 2, -0x8000 gives 0.
int32_t Ceil(int32_t p) { return int32_t(FloorDiv(i64(p) + 0xFFFF, 65536)); }

// A corner with its interpolants in the order a, r, g, b, u, v, so Walk treats all six in one
// loop.
struct C {
    int32_t x, y;
    int32_t k[6];
};

} // namespace

std::vector<Visit> Walk(const SWVertex* v, bool colours, bool texture)
{
    std::vector<Visit> out;
    C c[3];
    for (int i = 0; i < 3; ++i)
        c[i] = {v[i].x, v[i].y, {v[i].a, v[i].r, v[i].g, v[i].b, v[i].u, v[i].v}};
    // Stable sort by y keeps the input order of equal heights.
    int order[3] = {0, 1, 2};
    std::stable_sort(order, order + 3, [&](int a, int b) { return c[a].y < c[b].y; });
    // Among equal heights the input order decides which corner is T and so starts the long edge T
    // to B.
    const C& T = c[order[0]];
    const C& M = c[order[1]];
    const C& B = c[order[2]];

    // Rows from Ceil(top) up to, not including, Ceil(bottom) are covered; a triangle between y =
    // 0.2 and 0.9 gets yT = yB = 1 and no rows.
    const int32_t yT = Ceil(T.y), yM = Ceil(M.y), yB = Ceil(B.y);
    if (yT == yB)
        return out;
    // yB > yT here, so B.y > T.y and the reciprocal is defined; sTB is the long edge's 16.16 x
    // change per row, xLM its x at M's height.
    const i64 rTB = Recip(Wrap(i64(B.y) - T.y));
    const int32_t sTB = HighProd(rTB, Wrap(i64(B.x) - T.x));
    const int32_t xLM = Wrap(i64(T.x) + Prod16(sTB, Wrap(i64(M.y) - T.y)));
    // M on the long edge means zero width at M's height; returning also keeps rH below from
    // dividing by zero.
    if (xLM == M.x)
        return out;
    const bool longLeft = xLM < M.x;
    // Distance from T down to the first covered row, 0..0xFFFF; every edge and interpolant is
    // first moved this far.
    const int32_t pT = Wrap(i64(yT) * 65536 - T.y);

    // step is the change per row along the long edge, grad the change per pixel to the right,
    // edge0 the long-edge value on the first row.
    int32_t step[6] = {}, grad[6] = {}, edge0[6] = {};
    bool used[6] = {colours, colours, colours, colours, texture, texture};
    if (colours || texture) {
        // The width M.x - xLM is negative when the long edge lies right of M, so grad is a change
        // per pixel to the right on either side.
        const i64 rH = Recip(Wrap(i64(M.x) - xLM));
        for (int i = 0; i < 6; ++i) {
            if (!used[i])
                continue;
            step[i] = HighProd(rTB, Wrap(i64(B.k[i]) - T.k[i]));
            // The long-edge value at M's height stays in 64 bits, unwrapped, for the difference
            // with M.
            const i64 lm = i64(T.k[i]) + FloorDiv(i64(Wrap(i64(M.y) - T.y)) * step[i], 65536);
            grad[i] = HighProd(rH, i64(M.k[i]) - lm);
            edge0[i] = Wrap(i64(T.k[i]) + Prod16(step[i], pT));
        }
    }
    const int32_t xL0 = Wrap(i64(T.x) + Prod16(sTB, pT));
    const int32_t minX = std::min({T.x, M.x, B.x}), maxX = std::max({T.x, M.x, B.x});
    // Spans are clamped to the corners' leftmost and rightmost whole columns, so edge rounding
    // never adds a column outside them.
    const i64 lo = Ceil(minX), hi = Ceil(maxX);

    int32_t sTM = 0, xS0U = 0, sMB = 0, xS0L = 0;
    // The upper short edge is set up only when it spans a row: with yM == yT no row has y < yM.
    // The same holds for the lower edge when yB == yM.
    if (yM != yT) {
        sTM = HighProd(Recip(Wrap(i64(M.y) - T.y)), Wrap(i64(M.x) - T.x));
        xS0U = Wrap(i64(T.x) + Prod16(sTM, pT));
    }
    if (yB != yM) {
        sMB = HighProd(Recip(Wrap(i64(B.y) - M.y)), Wrap(i64(B.x) - M.x));
        xS0L = Wrap(i64(M.x) + Prod16(sMB, Wrap(i64(yM) * 65536 - M.y)));
    }

    for (i64 y = yT; y < yB; ++y) {
        const i64 n = y - yT;
        // n steps of sTB done as one 64-bit product, then wrapped.
        const int32_t xLong = Wrap(i64(xL0) + n * sTB);
        // Upper rows count steps from yT, lower rows from yM, each from its own start value.
        const int32_t xShort = y < yM ? Wrap(i64(xS0U) + n * sTM) : Wrap(i64(xS0L) + (y - yM) * sMB);
        const int32_t left = longLeft ? xLong : xShort;
        const int32_t right = longLeft ? xShort : xLong;
        // A column x is painted when its whole position is at or right of the left edge and left
        // of the right edge; an empty or inverted span paints nothing.
        const i64 first = std::max<i64>(Ceil(left), lo);
        const i64 end = std::min<i64>(Ceil(right), hi);
        for (i64 x = first; x < end; ++x) {
            Visit visit;
            visit.x = int32_t(x);
            visit.y = int32_t(y);
            for (int i = 0; i < 6; ++i) {
                if (!used[i])
                    continue;
                const int32_t onEdge = Wrap(i64(edge0[i]) + n * step[i]);
                // Moves from the long edge's exact x to the first painted column; the distance is
                // negative when the long edge is on the right.
                const int32_t atFirst = Wrap(i64(onEdge) + Prod16(Wrap(first * 65536 - xLong), grad[i]));
                // Stored as a raw 32-bit pattern, so a value below zero reads as a large unsigned
                // one in the pixel steps.
                visit.k[i] = uint32_t(Wrap(i64(atFirst) + (x - first) * grad[i]));
            }
            out.push_back(visit);
        }
    }
    // Pixels come out row by row from the top, each row left to right.
    return out;
}

namespace {

// Channels are full 32-bit lanes because Bilinear's sums exceed 255; Join masks them.
struct Argb {
    u32 a, r, g, b;
};

Argb Split(u32 w) { return {w >> 24, (w >> 16) & 255, (w >> 8) & 255, w & 255}; }
// Each channel is masked to 8 bits, so 256 becomes 0.
u32 Join(Argb c) { return (c.a & 255) << 24 | (c.r & 255) << 16 | (c.g & 255) << 8 | (c.b & 255); }

// Any index at or past size reads transparent black, so size 0 makes every read 0; the index is
// unsigned, so a wrapped negative index also reads 0 unless it lands below size.
u32 TexelAt(const SWTextureInfo& t, u32 index) { return index < t.size ? t.bits[index] : 0; }

u32 Nearest(const SWTextureInfo& t, u32 u, u32 v) { return TexelAt(t, u32(t.width) * (v >> 16) + (u >> 16)); }

// The filter, channel by channel: alpha weights, the filtered alpha and the
// premultiplied channels.
Argb Bilinear(const SWTextureInfo& t, u32 u, u32 v)
{
    // A half-texel shift puts texel centres on whole values: 0x18000 becomes 0x10000, column 1.
    const int32_t su = int32_t(u - 0x8000u), sv = int32_t(v - 0x8000u);
    const int32_t col = int32_t(FloorDiv(su, 65536)), row = int32_t(FloorDiv(sv, 65536));
    // The low bit is forced to 1, so at a texel centre fu = fv = 1 and the weights are 65534, 0,
    // 0, 0.
    const u32 fu = (u32(su) & 0xFFFE) | 1, fv = (u32(sv) & 0xFFFE) | 1;
    const u32 base = u32(row) * u32(t.width) + u32(col);
    const u32 idx[4] = {base, base + 1, base + u32(t.width), base + u32(t.width) + 1};
    const u32 w[4] = {((65536 - fu) * (65536 - fv)) >> 16, (fu * (65536 - fv)) >> 16, ((65536 - fu) * fv) >> 16,
                      (fu * fv) >> 16};
    Argb out{0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        const Argb texel = Split(TexelAt(t, idx[i]));
        // Alpha is weighted first and the colours weighted by that alpha, so results are
        // premultiplied: opaque white at a centre gives k = 255 * 65534 >> 16 = 254 and red 255 *
        // 254 >> 8 = 253.
        const u32 k = (texel.a * w[i]) >> 16;
        out.a += k;
        out.r += texel.r * k;
        out.g += texel.g * k;
        out.b += texel.b * k;
    }
    out.r >>= 8;
    out.g >>= 8;
    out.b >>= 8;
    return out;
}

// Truncates, so 10 modulated by 255 gives 9.
u32 Mul8(u32 c, u32 m) { return ((c * m) >> 8) & 255; }

// 8888 over: source terms weigh sa, the destination da * (256 - sa) / 256.
u32 Over8888(u32 d, const u32 term[3], u32 sa)
{
    const Argb dst = Split(d);
    // l is the resulting coverage plus one: red at 128 over transparent gives 256 - 256 * 128 /
    // 256 = 128, written as alpha 127.
    const u32 l = 256 - (((256 - dst.a) * (256 - sa)) >> 8);
    // l is 0 only for da = sa = 0; the pixel stays as it was and the division below is never by
    // zero.
    if (l == 0)
        return d;
    const u32 dc[3] = {dst.r, dst.g, dst.b};
    u32 out[3];
    // Red 128 over opaque white: l = 256, red (127 * 256 + 254 * 128) / 256 = 254, green and blue
    // (0 + 254 * 128) / 256 = 127.
    for (int i = 0; i < 3; ++i)
        out[i] = (u32(term[i] * 256 + ((dc[i] * dst.a) >> 8) * (256 - sa)) / l) & 255;
    return Join({l - 1, out[0], out[1], out[2]});
}

// The destination alpha is ignored and the result is always opaque; the destination weighs 255 -
// sa, so red 128 over white gives 127 + 126 = 253 red and 126 green and blue.
u32 Over0888(u32 d, const u32 term[3], u32 sa)
{
    const Argb dst = Split(d);
    const u32 dc[3] = {dst.r, dst.g, dst.b};
    u32 out[3];
    for (int i = 0; i < 3; ++i)
        out[i] = (term[i] + ((dc[i] * (255 - sa)) >> 8)) & 255;
    return Join({255, out[0], out[1], out[2]});
}

u32 Pixel32(const Flags& f, u32 d, const Visit& p, const SWTextureInfo* t, const SWDiffuse& g)
{
    const bool a8888 = f.format == 0;
    if (!f.tex) {
        const u32 ca = p.k[0], cr = p.k[1], cg = p.k[2], cb = p.k[3];
        // ca is unsigned, so a negative alpha counts as above 240.0 and is opaque; integer parts
        // are written masked to 8 bits.
        if (ca > 0xF00000)
            return Join({255, cr >> 16, cg >> 16, cb >> 16});
        // Exactly 8.0 leaves the pixel; 8 + 1/65536 blends with sa 8.
        if (ca <= 0x80000)
            return d;
        const u32 sa = ca >> 16;
        if (a8888) {
            // Each channel drops its fraction at a different point: red multiplies all 24 bits and
            // keeps bits 24..31 of the wrapped product, green drops 8 fraction bits first, blue
            // all 16.
            const u32 term[3] = {u32(cr * sa) >> 24, u32((cg >> 8) * sa) >> 16, u32((cb >> 16) * sa) >> 8};
            return Over8888(d, term, sa);
        }
        const u32 term[3] = {u32((cr >> 16) * sa) >> 8, u32((cg >> 16) * sa) >> 8, u32((cb >> 16) * sa) >> 8};
        return Over0888(d, term, sa);
    }
    const bool modulated = f.mod || f.glob;
    Argb m{};
    // With mod and glob both set, Draw has already folded the global colour into the corners, so
    // only the vertex values are read here.
    if (f.mod)
        m = {p.k[0] >> 16, p.k[1] >> 16, p.k[2] >> 16, p.k[3] >> 16};
    else
        m = {u32(g.a), u32(g.r), u32(g.g), u32(g.b)};
    u32 src[3];
    u32 sa;
    bool premultiplied;
    if (!f.blend) {
        const Argb texel = Split(Nearest(*t, p.k[4], p.k[5]));
        // Texel alpha is ignored: a texel of alpha 0 is written with alpha 255.
        if (!f.talpha && !modulated)
            return Join({255, texel.r, texel.g, texel.b});
        if (f.talpha && texel.a <= 8)
            return d;
        src[0] = texel.r;
        src[1] = texel.g;
        src[2] = texel.b;
        sa = texel.a;
        if (modulated) {
            src[0] = Mul8(texel.r, m.r);
            src[1] = Mul8(texel.g, m.g);
            src[2] = Mul8(texel.b, m.b);
            // Global alpha 240 gives sa 255 * 240 >> 8 = 239, which still blends; 241 gives 240,
            // which is opaque.
            sa = ((f.talpha ? texel.a : 255) * m.a) >> 8;
        }
        premultiplied = false;
    } else {
        const Argb c = Bilinear(*t, p.k[4], p.k[5]);
        if (!f.talpha && !modulated)
            return Join({255, c.r, c.g, c.b});
        if (f.talpha && c.a <= 8)
            return d;
        src[0] = c.r;
        src[1] = c.g;
        src[2] = c.b;
        sa = c.a;
        if (modulated) {
            // Filtered colours are already premultiplied, so the modulator alpha goes into the
            // colour here and sa is not applied again below.
            src[0] = Mul8(Mul8(c.r, m.r), m.a);
            src[1] = Mul8(Mul8(c.g, m.g), m.a);
            src[2] = Mul8(Mul8(c.b, m.b), m.a);
            sa = ((f.talpha ? c.a : 255) * m.a) >> 8;
        }
        premultiplied = true;
    }
    // Textured pixels turn opaque above 239, one step lower than the untextured 240.0.
    if (sa > 239)
        return Join({255, src[0], src[1], src[2]});
    u32 term[3];
    for (int i = 0; i < 3; ++i)
        term[i] = premultiplied ? src[i] : (src[i] * sa) >> 8;
    return a8888 ? Over8888(d, term, sa) : Over0888(d, term, sa);
}

// ---- 16-bit: fields red, green, blue; widths 5-6-5 or 5-5-5 ---------------

struct Fields {
    // Unmasked lanes, so an overflowing field carries into the next in JoinFields.
    u32 r, g, b;
};

int GreenBits(int format) { return format == 2 ? 6 : 5; }

// In 0565 red sits at bit 11 and green at bit 5; in 0555 red sits at bit 10.
u32 JoinFields(int format, Fields f)
{
    // Added, not or-ed: a field that overflows carries into the next one.
    const int gb = GreenBits(format);
    return (f.r << (5 + gb)) + (f.g << 5) + f.b;
}

// In 0555 bit 15 belongs to no field: 0x8000 splits to red 16 in 0565 but to all zero in 0555.
Fields SplitFields(int format, u32 d)
{
    const int gb = GreenBits(format);
    return {(d >> (5 + gb)) & 31, (d >> 5) & ((1u << gb) - 1), d & 31};
}

// Each lane is masked to 8 bits, then its top bits kept: 128 gives 16 in a 5-bit field, 64 gives
// 16 in 6 bits or 8 in 5.
Fields PackLanes(int format, u32 r, u32 g, u32 b)
{
    return {(r & 255) >> 3, (g & 255) >> (8 - GreenBits(format)), (b & 255) >> 3};
}

// Truncates: a field of 31 faded by 31 gives 30, 63 gives 61.
Fields Fade(int format, u32 d, u32 w)
{
    const Fields f = SplitFields(format, d);
    return {(f.r * w) >> 5, (f.g * w) >> 5, (f.b * w) >> 5};
}

Fields Add(Fields a, Fields b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }

// Destination weight (255 - a) >> 3 runs 0..31; white 128 over white in 0565 adds source 15, 31,
// 15 to faded 14, 29, 14, giving 29, 60, 29.
uint16_t Blend16(int format, Fields source, u32 d, u32 a)
{
    return uint16_t(JoinFields(format, Add(source, Fade(format, d, (255 - a) >> 3))));
}

u32 Pixel16(const Flags& f, u32 d, const Visit& p, const SWTextureInfo* t, const SWDiffuse& g)
{
    const int fmt = f.format;
    if (!f.tex) {
        const u32 alpha = p.k[0];
        // Same thresholds as untextured Pixel32.
        if (alpha > 0xF00000)
            return JoinFields(fmt, PackLanes(fmt, p.k[1] >> 16, p.k[2] >> 16, p.k[3] >> 16));
        if (alpha <= 0x80000)
            return d;
        const u32 a = alpha >> 16;
        // Red and green take their whole part modulo 256; blue takes its whole
        // upper half, and what its product carries past 16 bits lands in red.
        const u32 ri = (p.k[1] >> 16) & 255, gi = (p.k[2] >> 16) & 255, bHigh = p.k[3] >> 16;
        const u32 blueProduct = bHigh * a;
        const u32 red = ((ri * a + (blueProduct >> 16)) >> 8) & 255;
        const u32 green = (gi * a) >> 8;
        // Alpha 128 with blue Ch(256): 256 * 128 = 32768 gives blue 128, so the 5-bit field is 16
        // and nothing carries into red.
        const u32 blue = (blueProduct >> 8) & 255;
        return Blend16(fmt, PackLanes(fmt, red, green, blue), d, a);
    }
    Argb factors{};
    // These factors multiply by the global colour again on top of Draw's folding, so the global
    // colour counts twice: red 255 with global 128 becomes 127.5 in Draw and 63 here.
    if (f.mod) {
        if (f.glob)
            factors = {u32(p.k[0] * u32(g.a)) >> 24, u32(p.k[1] * u32(g.r)) >> 24, u32(p.k[2] * u32(g.g)) >> 24,
                       u32(p.k[3] * u32(g.b)) >> 24};
        else
            factors = {p.k[0] >> 16, p.k[1] >> 16, p.k[2] >> 16, p.k[3] >> 16};
    }
    if (!f.blend) {
        const Argb texel = Split(Nearest(*t, p.k[4], p.k[5]));
        if (f.talpha && texel.a <= 8)
            return d;
        u32 c[3] = {texel.r, texel.g, texel.b};
        u32 a = texel.a;
        if (f.mod) {
            c[0] = Mul8(texel.r, factors.r);
            c[1] = Mul8(texel.g, factors.g);
            c[2] = Mul8(texel.b, factors.b);
            a = ((f.talpha ? texel.a : 255) * factors.a) >> 8;
        } else if (f.glob) {
            c[0] = Mul8(texel.r, u32(g.r));
            c[1] = Mul8(texel.g, u32(g.g));
            c[2] = Mul8(texel.b, u32(g.b));
            a = ((f.talpha ? texel.a : 255) * u32(g.a)) >> 8;
        } else if (!f.talpha) {
            // No alpha of any kind: the texel is packed as is.
            return JoinFields(fmt, PackLanes(fmt, c[0], c[1], c[2]));
        }
        if (a > 239)
            return JoinFields(fmt, PackLanes(fmt, c[0], c[1], c[2]));
        // The colour is scaled by a before packing; the destination is faded by the same a.
        return Blend16(fmt, PackLanes(fmt, (c[0] * a) >> 8, (c[1] * a) >> 8, (c[2] * a) >> 8), d, a);
    }
    const Argb c = Bilinear(*t, p.k[4], p.k[5]);
    if (f.talpha && c.a <= 8)
        return d;
    u32 s[3] = {c.r, c.g, c.b};
    u32 a = c.a;
    if (f.mod) {
        a = ((f.talpha ? c.a : 255) * factors.a) >> 8;
        s[0] = Mul8(Mul8(c.r, factors.r), factors.a);
        s[1] = Mul8(Mul8(c.g, factors.g), factors.a);
        s[2] = Mul8(Mul8(c.b, factors.b), factors.a);
    } else if (f.glob) {
        a = ((f.talpha ? c.a : 255) * u32(g.a)) >> 8;
        s[0] = Mul8(Mul8(c.r, u32(g.r)), u32(g.a));
        s[1] = Mul8(Mul8(c.g, u32(g.g)), u32(g.a));
        s[2] = Mul8(Mul8(c.b, u32(g.b)), u32(g.a));
    } else if (!f.talpha) {
        return JoinFields(fmt, PackLanes(fmt, s[0], s[1], s[2]));
    }
    if (a > 239)
        return JoinFields(fmt, PackLanes(fmt, s[0], s[1], s[2]));
    // Filtered colours are premultiplied and are not scaled by a again.
    return Blend16(fmt, PackLanes(fmt, s[0], s[1], s[2]), d, a);
}

} // namespace

void Draw(int index, const SWVertex* corners, void* bits, unsigned int pitch, const SWTextureInfo* texture,
          const SWDiffuse& diffuse)
{
    const Flags f = Flags::FromIndex(index);
    // Untextured members without mod draw nothing, whatever the corners hold.
    if (!f.tex && !f.mod)
        return;
    SWVertex v[3];
    for (int i = 0; i < 3; ++i) {
        v[i] = corners[i];
        // The product is taken on raw 8.16 values, so a global 255 still lowers: Ch(8) ends with
        // whole part 7.
        if (f.mod && f.glob) {
            v[i].a = int32_t(u32(v[i].a) * u32(diffuse.a) >> 8);
            v[i].r = int32_t(u32(v[i].r) * u32(diffuse.r) >> 8);
            v[i].g = int32_t(u32(v[i].g) * u32(diffuse.g) >> 8);
            v[i].b = int32_t(u32(v[i].b) * u32(diffuse.b) >> 8);
        }
    }
    const bool wide = f.format < 2;
    // Pitch is in bytes: 4 per pixel for 8888 and 0888, 2 for the 16-bit formats.
    const size_t rowPixels = wide ? pitch / 4 : pitch / 2;
    // Colours are interpolated only with mod, texel coordinates only with tex; the rest stay 0.
    for (const Visit& p : Walk(v, f.mod, f.tex)) {
        const size_t at = size_t(p.y) * rowPixels + size_t(p.x);
        if (wide) {
            u32* px = static_cast<u32*>(bits) + at;
            *px = Pixel32(f, *px, p, texture, diffuse);
        } else {
            uint16_t* px = static_cast<uint16_t*>(bits) + at;
            *px = uint16_t(Pixel16(f, *px, p, texture, diffuse));
        }
    }
}

} // namespace RasterModel

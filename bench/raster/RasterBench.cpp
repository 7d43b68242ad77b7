// Fill rate on large triangles and triangle rate on small ones, per member
// class, for our rasteriser and, on the same scenes, for pixman (triangles and
// transformed composites) and SDL2's software renderer (RenderGeometry); and
// memcpy of a cached block, the limit a copy works toward.
//
// Where the peers differ: pixman composites premultiplied colour through an
// antialiased coverage mask and filters with its own weights; SDL samples
// nearest texels only (no bilinear path) and has no global colour; pixman has
// no per-vertex colour (Gouraud is a solid fill there, modulation a solid
// mask). The figures compare the work each does for the same triangles.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <pixman.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "framework/raster/SWDrawShape.h"

namespace {

using Quib::SWHelper::SWClipRect;
using Quib::SWHelper::SWDiffuse;
using Quib::SWHelper::SWTexture;
using Quib::SWHelper::XYZStruct;

constexpr int kDestW = 1024;
constexpr int kDestH = 768;
constexpr int kTex = 256;
constexpr int kSmallTriangles = 4096;

enum class Kind { Copy, NearestAlpha, BilinearAlpha, Gouraud, Modulated };
enum class Target { Argb8888, Rgb565 };

struct Class {
    Kind kind;
    bool textured, alphaTexture, bilinear, vertexColours;
};

Class Describe(Kind k)
{
    switch (k) {
    case Kind::Copy:
        return {k, true, false, false, false};
    case Kind::NearestAlpha:
        return {k, true, true, false, false};
    case Kind::BilinearAlpha:
        return {k, true, true, true, false};
    case Kind::Gouraud:
        return {k, false, false, false, true};
    case Kind::Modulated:
        return {k, true, true, false, true};
    }
    return {};
}

// A texture with opaque, translucent and transparent regions, straight alpha.
std::vector<uint32_t> MakeTexels(bool alpha)
{
    std::vector<uint32_t> t(size_t(kTex) * kTex);
    for (int y = 0; y < kTex; ++y)
        for (int x = 0; x < kTex; ++x) {
            uint32_t a = 255;
            if (alpha) {
                const int band = ((x / 32) + (y / 32)) % 4;
                a = band == 0 ? 0 : band == 1 ? uint32_t(64 + (x % 32) * 4) : 255;
            }
            t[size_t(y) * kTex + x] = a << 24 | uint32_t(x) << 16 | uint32_t(y) << 8 | uint32_t((x ^ y) & 255);
        }
    return t;
}

uint32_t Premultiply(uint32_t c)
{
    const uint32_t a = c >> 24;
    auto m = [a](uint32_t v) { return (v * a + 127) / 255; };
    return a << 24 | m((c >> 16) & 255) << 16 | m((c >> 8) & 255) << 8 | m(c & 255);
}

// The scenes, as triangle lists of (x, y, u, v, colour).
struct Scene {
    std::vector<XYZStruct> triangles; // 3 per triangle
    double pixels = 0; // covered pixels, counted by our rasteriser
};

XYZStruct V(double x, double y, double u, double v, uint32_t c)
{
    return XYZStruct{float(x), float(y), float(u), float(v), c};
}

// A 500 x 500 textured square rotated by 30 degrees about the centre of the
// destination: two large triangles.
Scene LargeScene()
{
    Scene s;
    const double cx = kDestW / 2.0, cy = kDestH / 2.0, h = 250, c = std::cos(0.5236), sn = std::sin(0.5236);
    auto corner = [&](double px, double py, double u, double v, uint32_t col) {
        return V(cx + c * px - sn * py, cy + sn * px + c * py, u, v, col);
    };
    const XYZStruct tl = corner(-h, -h, 0, 0, 0xFFFF8040u), tr = corner(h, -h, 1, 0, 0xFF40FF80u),
                    bl = corner(-h, h, 0, 1, 0xFF8040FFu), br = corner(h, h, 1, 1, 0xFFFFFFFFu);
    s.triangles = {tl, tr, bl, tr, br, bl};
    return s;
}

// 4096 small right triangles (legs of 6 pixels, 18 pixels each) over the
// destination, each with its own corner of the texture.
Scene SmallScene()
{
    Scene s;
    for (int i = 0; i < kSmallTriangles; ++i) {
        const double x = 8 + (i % 64) * 15.7, y = 8 + (i / 64) * 11.3;
        const double u = (i % 37) / 40.0, v = (i % 23) / 26.0, du = 6.0 / kTex;
        s.triangles.push_back(V(x, y, u, v, 0xFFFF0000u));
        s.triangles.push_back(V(x + 6, y, u + du, v, 0xFF00FF00u));
        s.triangles.push_back(V(x, y + 6, u, v + du, 0xFF0000FFu));
    }
    return s;
}

// ---- ours -------------------------------------------------------------------

struct Ours {
    std::vector<uint32_t> texels;
    SWTexture texture;
    std::vector<uint32_t> dest32;
    std::vector<uint16_t> dest16;

    Ours(bool alpha) : texels(MakeTexels(alpha)), dest32(size_t(kDestW) * kDestH, 0xFF202020u),
                       dest16(size_t(kDestW) * kDestH, 0x2104)
    {
        texture = SWTexture{texels.data(), kTex, kTex, alpha, false};
    }

    void Draw(const Scene& s, const Class& c, Target t)
    {
        const SWClipRect clip{0, 0, kDestW, kDestH};
        const SWDiffuse white{255, 255, 255, 255};
        const bool wide = t == Target::Argb8888;
        void* bits = wide ? static_cast<void*>(dest32.data()) : static_cast<void*>(dest16.data());
        const int pitch = kDestW * (wide ? 4 : 2);
        const int format = wide ? 0x8888 : 0x565;
        for (size_t i = 0; i < s.triangles.size(); i += 3)
            Quib::SWHelper::SWDrawShape(&s.triangles[i], 3, c.textured ? &texture : nullptr, white, 0, clip, bits,
                                        pitch, format, c.bilinear, c.vertexColours);
    }
};

double CountPixels(const Scene& s)
{
    Quib::SWTri_AddAllDrawTriFuncs();
    Ours o(false);
    std::fill(o.dest32.begin(), o.dest32.end(), 0u);
    o.Draw(s, Describe(Kind::Gouraud), Target::Argb8888);
    double n = 0;
    for (uint32_t p : o.dest32)
        n += p != 0;
    return n;
}

const Scene& Large()
{
    static Scene s = [] {
        Scene x = LargeScene();
        x.pixels = CountPixels(x);
        return x;
    }();
    return s;
}

const Scene& Small()
{
    static Scene s = [] {
        Scene x = SmallScene();
        x.pixels = CountPixels(x);
        return x;
    }();
    return s;
}

void Report(benchmark::State& state, const Scene& s)
{
    const double triangles = double(s.triangles.size() / 3);
    state.counters["Mpixel/s"] =
        benchmark::Counter(s.pixels / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["Mtri/s"] = benchmark::Counter(triangles / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Ours(benchmark::State& state, Kind kind, Target target, bool large)
{
    Quib::SWTri_AddAllDrawTriFuncs();
    const Class c = Describe(kind);
    Ours o(c.alphaTexture);
    const Scene& s = large ? Large() : Small();
    for (auto _ : state) {
        o.Draw(s, c, target);
        benchmark::ClobberMemory();
    }
    Report(state, s);
}

// ---- pixman -------------------------------------------------------------------

struct Pixman {
    std::vector<uint32_t> texels;
    std::vector<uint32_t> dest32;
    std::vector<uint16_t> dest16;
    pixman_image_t* src = nullptr;
    pixman_image_t* dst = nullptr;
    pixman_image_t* tint = nullptr;

    Pixman(const Class& c, Target t) : texels(MakeTexels(c.alphaTexture))
    {
        for (uint32_t& p : texels)
            p = Premultiply(p);
        // An opaque texture says so, which lets pixman copy instead of blend.
        src = pixman_image_create_bits(c.alphaTexture ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8, kTex, kTex,
                                       texels.data(), kTex * 4);
        pixman_image_set_filter(src, c.bilinear ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST, nullptr, 0);
        pixman_image_set_repeat(src, PIXMAN_REPEAT_NORMAL);
        if (t == Target::Argb8888) {
            dest32.assign(size_t(kDestW) * kDestH, 0xFF202020u);
            dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, kDestW, kDestH, dest32.data(), kDestW * 4);
        } else {
            dest16.assign(size_t(kDestW) * kDestH, 0x2104);
            dst = pixman_image_create_bits(PIXMAN_r5g6b5, kDestW, kDestH,
                                           reinterpret_cast<uint32_t*>(dest16.data()), kDestW * 2);
        }
        const pixman_color_t grey{0xC000, 0x8000, 0xFFFF, 0xFFFF};
        tint = pixman_image_create_solid_fill(&grey);
    }
    ~Pixman()
    {
        pixman_image_unref(src);
        pixman_image_unref(dst);
        pixman_image_unref(tint);
    }

    // Maps the source so that the triangle's texture coordinates land on it:
    // an affine transform from destination to texture space.
    void MapTexture(const XYZStruct* t)
    {
        const double x0 = t[0].x, y0 = t[0].y, x1 = t[1].x - x0, y1 = t[1].y - y0, x2 = t[2].x - x0, y2 = t[2].y - y0;
        const double u0 = t[0].u * kTex, v0 = t[0].v * kTex, u1 = t[1].u * kTex - u0, v1 = t[1].v * kTex - v0,
                     u2 = t[2].u * kTex - u0, v2 = t[2].v * kTex - v0;
        const double det = x1 * y2 - x2 * y1;
        const double a = (u1 * y2 - u2 * y1) / det, b = (u2 * x1 - u1 * x2) / det;
        const double c = (v1 * y2 - v2 * y1) / det, d = (v2 * x1 - v1 * x2) / det;
        pixman_transform_t m;
        pixman_transform_init_identity(&m);
        m.matrix[0][0] = pixman_double_to_fixed(a);
        m.matrix[0][1] = pixman_double_to_fixed(b);
        m.matrix[0][2] = pixman_double_to_fixed(u0 - a * x0 - b * y0);
        m.matrix[1][0] = pixman_double_to_fixed(c);
        m.matrix[1][1] = pixman_double_to_fixed(d);
        m.matrix[1][2] = pixman_double_to_fixed(v0 - c * x0 - d * y0);
        pixman_image_set_transform(src, &m);
    }

    // pixman_composite_triangles: an antialiased a8 coverage mask per call,
    // then the source composited through it. OVER with an opaque source is
    // the copy; SRC is unbounded there and would rewrite the whole target.
    void Triangles(const Scene& s, const Class& c)
    {
        const pixman_op_t op = PIXMAN_OP_OVER;
        for (size_t i = 0; i < s.triangles.size(); i += 3) {
            const XYZStruct* t = &s.triangles[i];
            pixman_triangle_t tri;
            tri.p1 = {pixman_double_to_fixed(t[0].x), pixman_double_to_fixed(t[0].y)};
            tri.p2 = {pixman_double_to_fixed(t[1].x), pixman_double_to_fixed(t[1].y)};
            tri.p3 = {pixman_double_to_fixed(t[2].x), pixman_double_to_fixed(t[2].y)};
            pixman_image_t* source = src;
            if (c.textured)
                MapTexture(t);
            else
                source = tint;
            pixman_composite_triangles(op, source, dst, PIXMAN_a8, 0, 0, 0, 0, 1, &tri);
        }
    }

    // A transformed composite of the large square's bounding box, as a matrix
    // blit would do without triangles; outside the square the source is
    // transparent. Modulation goes through a solid mask.
    void Transformed(const Scene& s, const Class& c)
    {
        const XYZStruct* t = s.triangles.data();
        MapTexture(t);
        pixman_image_set_repeat(src, PIXMAN_REPEAT_NONE);
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const XYZStruct& p : s.triangles) {
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        pixman_image_composite32(PIXMAN_OP_OVER, c.textured ? src : tint, c.kind == Kind::Modulated ? tint : nullptr, dst,
                                 int(x0), int(y0), 0, 0, int(x0), int(y0), int(x1 - x0), int(y1 - y0));
        pixman_image_set_repeat(src, PIXMAN_REPEAT_NORMAL);
    }
};

void BM_PixmanTriangles(benchmark::State& state, Kind kind, Target target, bool large)
{
    const Class c = Describe(kind);
    Pixman p(c, target);
    const Scene& s = large ? Large() : Small();
    for (auto _ : state) {
        p.Triangles(s, c);
        benchmark::ClobberMemory();
    }
    Report(state, s);
}

void BM_PixmanTransformed(benchmark::State& state, Kind kind, Target target)
{
    const Class c = Describe(kind);
    Pixman p(c, target);
    for (auto _ : state) {
        p.Transformed(Large(), c);
        benchmark::ClobberMemory();
    }
    Report(state, Large());
}

// ---- SDL2 software renderer -------------------------------------------------

struct Sdl {
    std::vector<uint32_t> texels;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    std::vector<SDL_Vertex> vertices;

    Sdl(const Class& c, Target t, const Scene& s) : texels(MakeTexels(c.alphaTexture))
    {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kDestW, kDestH, t == Target::Argb8888 ? 32 : 16,
                                                 t == Target::Argb8888 ? SDL_PIXELFORMAT_ARGB8888
                                                                       : SDL_PIXELFORMAT_RGB565);
        renderer = SDL_CreateSoftwareRenderer(surface);
        SDL_Surface* tex = SDL_CreateRGBSurfaceWithFormatFrom(texels.data(), kTex, kTex, 32, kTex * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
        texture = SDL_CreateTextureFromSurface(renderer, tex);
        SDL_FreeSurface(tex);
        SDL_SetTextureBlendMode(texture, c.kind == Kind::Copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, c.bilinear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        for (const XYZStruct& p : s.triangles) {
            SDL_Vertex v;
            v.position = {p.x, p.y};
            const uint32_t col = c.vertexColours ? p.color : 0xFFFFFFFFu;
            v.color = {Uint8(col >> 16), Uint8(col >> 8), Uint8(col), Uint8(col >> 24)};
            v.tex_coord = {p.u, p.v};
            vertices.push_back(v);
        }
    }
    ~Sdl()
    {
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void Draw(const Class& c)
    {
        SDL_RenderGeometry(renderer, c.textured ? texture : nullptr, vertices.data(), int(vertices.size()), nullptr,
                           0);
        SDL_RenderFlush(renderer);
    }
};

void BM_Sdl(benchmark::State& state, Kind kind, Target target, bool large)
{
    const Class c = Describe(kind);
    const Scene& s = large ? Large() : Small();
    Sdl sdl(c, target, s);
    for (auto _ : state) {
        sdl.Draw(c);
        benchmark::ClobberMemory();
    }
    Report(state, s);
}

// ---- the limit of a copy ----------------------------------------------------------

// memcpy of a block as large as the texture, which stays in the cache from one
// iteration to the next, counted in 32-bit pixels: the rate a copy works toward.
void BM_Memcpy(benchmark::State& state)
{
    const size_t pixels = size_t(kTex) * kTex;
    std::vector<uint32_t> from(MakeTexels(false)), to(pixels);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), pixels * sizeof(uint32_t));
        benchmark::ClobberMemory();
    }
    state.counters["Mpixel/s"] =
        benchmark::Counter(double(pixels) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

// ---- registration -------------------------------------------------------------

const char* Name(Kind k)
{
    switch (k) {
    case Kind::Copy:
        return "copy";
    case Kind::NearestAlpha:
        return "nearest_alpha";
    case Kind::BilinearAlpha:
        return "bilinear_alpha";
    case Kind::Gouraud:
        return "gouraud";
    case Kind::Modulated:
        return "modulated";
    }
    return "";
}

int RegisterAll()
{
    benchmark::RegisterBenchmark("memcpy/copy/8888/cached", BM_Memcpy);
    const Kind kinds[] = {Kind::Copy, Kind::NearestAlpha, Kind::BilinearAlpha, Kind::Gouraud, Kind::Modulated};
    for (Target target : {Target::Argb8888, Target::Rgb565}) {
        const std::string fmt = target == Target::Argb8888 ? "8888" : "565";
        for (bool large : {true, false}) {
            const std::string size = large ? "large" : "small";
            for (Kind k : kinds) {
                const std::string tail = std::string("/") + Name(k) + "/" + fmt + "/" + size;
                benchmark::RegisterBenchmark(("ours" + tail).c_str(), BM_Ours, k, target, large);
                benchmark::RegisterBenchmark(("pixman_triangles" + tail).c_str(), BM_PixmanTriangles, k, target,
                                             large);
                // A transformed composite has no vertex colours to shade.
                if (large && k != Kind::Gouraud)
                    benchmark::RegisterBenchmark(("pixman_transformed" + tail).c_str(), BM_PixmanTransformed, k,
                                                 target);
                benchmark::RegisterBenchmark(("sdl_geometry" + tail).c_str(), BM_Sdl, k, target, large);
            }
        }
    }
    return 0;
}

const int gRegistered = RegisterAll();

} // namespace

// Clipping (Sutherland-Hodgman, one side at a time), conversion to fixed point
// and fan-out of a triangle strip.
#include "framework/raster/SWDrawShape.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace Quib::SWHelper {

namespace {

// Each of the four stages at most doubles the vertex count of a polygon:
// 3, 6, 12, 24, 48. (A convex polygon gains one vertex per side at most, but
// the bound must not rest on the float crossings staying convex.)
constexpr int kMaxPolygon = 48;

struct Polygon {
    XYZStruct v[kMaxPolygon];
    int count = 0;
};

// Crossing of the edge from the outside vertex toward the inside one, always
// in that direction, so an edge shared by two triangles gets the same vertex.
uint32_t LerpColor(uint32_t outside, uint32_t inside, float t)
{
    uint32_t packed = 0;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const int o = int((outside >> shift) & 0xFF);
        const int i = int((inside >> shift) & 0xFF);
        const int c = int(float(o) + float(i - o) * t);
        packed |= uint32_t(c & 0xFF) << shift;
    }
    return packed;
}

void Lerp(XYZStruct& out, const XYZStruct& inside, const XYZStruct& outside, float t)
{
    if (!(t >= 0.0f && t <= 1.0f)) {
        // Only corners near the float limits get here (their difference
        // overflows): the crossing has no value, and the triangle is dropped.
        out = outside;
        out.x = std::numeric_limits<float>::quiet_NaN();
        return;
    }
    out.x = outside.x + (inside.x - outside.x) * t;
    out.y = outside.y + (inside.y - outside.y) * t;
    out.u = outside.u + (inside.u - outside.u) * t;
    out.v = outside.v + (inside.v - outside.v) * t;
    out.color = LerpColor(outside.color, inside.color, t);
}

void lClip(XYZStruct& out, const XYZStruct& inside, const XYZStruct& outside, float boundary)
{
    Lerp(out, inside, outside, (boundary - outside.x) / (inside.x - outside.x));
}
void rClip(XYZStruct& out, const XYZStruct& inside, const XYZStruct& outside, float boundary)
{
    Lerp(out, inside, outside, (boundary - outside.x) / (inside.x - outside.x));
}
void tClip(XYZStruct& out, const XYZStruct& inside, const XYZStruct& outside, float boundary)
{
    Lerp(out, inside, outside, (boundary - outside.y) / (inside.y - outside.y));
}
void bClip(XYZStruct& out, const XYZStruct& inside, const XYZStruct& outside, float boundary)
{
    Lerp(out, inside, outside, (boundary - outside.y) / (inside.y - outside.y));
}

template <class IsOutside, class Cross>
void ClipStage(const Polygon& in, Polygon& out, IsOutside isOutside, Cross cross, float boundary)
{
    out.count = 0;
    for (int i = 0; i < in.count; ++i) {
        const XYZStruct& p = in.v[i];
        const XYZStruct& q = in.v[(i + 1) % in.count];
        const bool pOut = isOutside(p);
        const bool qOut = isOutside(q);
        if (!pOut) {
            out.v[out.count++] = p;
            if (qOut)
                cross(out.v[out.count++], p, q, boundary);
        } else if (!qOut) {
            cross(out.v[out.count++], q, p, boundary);
        }
    }
}

// Truncation toward zero into int32, saturating instead of overflowing.
int32_t ToFixed(double value)
{
    if (!(value > double(std::numeric_limits<int32_t>::min())))
        return std::numeric_limits<int32_t>::min();
    if (!(value < double(std::numeric_limits<int32_t>::max())))
        return std::numeric_limits<int32_t>::max();
    return int32_t(value);
}

bool IsFinite(const XYZStruct& v, bool textured)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && (!textured || (std::isfinite(v.u) && std::isfinite(v.v)));
}

struct ShapeState {
    bool tex, talpha, mod, glob, blend;
    int pixelFormat;
    unsigned int* bits;
    unsigned int pitch;
    SWTextureInfo texture;
    SWDiffuse diffuse;
    float texWidth, texHeight;
    // The band of 16.16 positions whose pixels lie in the clip rectangle.
    int32_t xMin, xMax, yMin, yMax;
};

int32_t ClampToInt32(int64_t v)
{
    return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

SWVertex ToVertex(const XYZStruct& p, const ShapeState& s)
{
    SWVertex v{};
    // A crossing computed from a very distant corner can land far outside the
    // side it was cut at (float keeps few digits there). Pulling positions
    // into the band whose pixels lie inside the rectangle moves no corner
    // that rounding alone puts a little outside, and keeps every span inside.
    v.x = std::clamp(ToFixed(double(p.x) * 65536.0), s.xMin, s.xMax);
    v.y = std::clamp(ToFixed(double(p.y) * 65536.0), s.yMin, s.yMax);
    if (s.tex) {
        v.u = ToFixed(double(s.texWidth * p.u) * 65536.0);
        v.v = ToFixed(double(s.texHeight * p.v) * 65536.0);
    }
    if (s.mod) {
        v.a = int32_t((p.color >> 24) << 16);
        v.r = int32_t(((p.color >> 16) & 0xFF) << 16);
        v.g = int32_t(((p.color >> 8) & 0xFF) << 16);
        v.b = int32_t((p.color & 0xFF) << 16);
    }
    return v;
}

void DrawSourceTriangle(const XYZStruct& a, const XYZStruct& b, const XYZStruct& c, const SWClipRect& clip,
                        ShapeState& s)
{
    if (!IsFinite(a, s.tex) || !IsFinite(b, s.tex) || !IsFinite(c, s.tex))
        return;

    const float left = float(clip.x);
    const float top = float(clip.y);
    const float right = float(int64_t(clip.x) + clip.width - 1);
    const float bottom = float(int64_t(clip.y) + clip.height - 1);

    auto inside = [&](const XYZStruct& v) { return !(left > v.x || v.x > right || top > v.y || v.y > bottom); };
    if (inside(a) && inside(b) && inside(c)) {
        // Every stage would hand the triangle on unchanged.
        SWVertex triangle[3] = {ToVertex(a, s), ToVertex(b, s), ToVertex(c, s)};
        SWDrawTriangle(s.tex, s.talpha, s.mod, s.glob, triangle, s.bits, s.pitch, &s.texture, s.diffuse,
                       s.pixelFormat, s.blend);
        return;
    }

    Polygon p0, p1;
    p0.v[0] = a;
    p0.v[1] = b;
    p0.v[2] = c;
    p0.count = 3;
    ClipStage(p0, p1, [left](const XYZStruct& v) { return left > v.x; }, lClip, left);
    if (p1.count < 3)
        return;
    ClipStage(p1, p0, [right](const XYZStruct& v) { return v.x > right; }, rClip, right);
    if (p0.count < 3)
        return;
    ClipStage(p0, p1, [top](const XYZStruct& v) { return top > v.y; }, tClip, top);
    if (p1.count < 3)
        return;
    ClipStage(p1, p0, [bottom](const XYZStruct& v) { return v.y > bottom; }, bClip, bottom);
    if (p0.count < 3)
        return;

    SWVertex fixed[kMaxPolygon];
    for (int i = 0; i < p0.count; ++i) {
        if (!IsFinite(p0.v[i], s.tex))
            return;
        fixed[i] = ToVertex(p0.v[i], s);
    }

    // Members leave their records unchanged, so the shared first corner is
    // handed to every triangle of the fan exactly as converted.
    SWVertex triangle[3] = {fixed[0], {}, {}};
    for (int i = 1; i + 1 < p0.count; ++i) {
        triangle[1] = fixed[i];
        triangle[2] = fixed[i + 1];
        SWDrawTriangle(s.tex, s.talpha, s.mod, s.glob, triangle, s.bits, s.pitch, &s.texture, s.diffuse,
                       s.pixelFormat, s.blend);
    }
}

} // namespace

SWTextureInfo MakeTextureInfo(const SWTexture& texture)
{
    SWTextureInfo info{};
    const uint32_t width = texture.width > 0 ? uint32_t(texture.width) : 0;
    const uint32_t height = texture.height > 0 ? uint32_t(texture.height) : 0;
    info.bits = texture.bits;
    // floor(log2(width)) as the shifts that take width / 2 to 0.
    info.shift = 16 - int32_t(std::bit_width(width / 2));
    info.maxU = int32_t((width - 1u) << 16);
    info.maxV = int32_t((height - 1u) << 16);
    info.width = int32_t(width);
    info.size = texture.bits ? width * height : 0;
    info.height = int32_t(height);
    return info;
}

void SWDrawShape(const XYZStruct* vertices, int count, const SWTexture* texture, const SWDiffuse& color,
                 int /*drawMode*/, const SWClipRect& clipRect, void* bits, int pitch, int pixelFormat,
                 bool bilinear, bool vertexColors)
{
    if (count < 3 || !vertices || clipRect.width <= 0 || clipRect.height <= 0)
        return;

    ShapeState s;
    s.tex = texture != nullptr;
    s.talpha = s.tex && (texture->hasTranslucency || texture->hasTransparency || bilinear);
    s.mod = vertexColors;
    s.glob = color.a != 255 || color.r != 255 || color.g != 255 || color.b != 255;
    s.blend = bilinear;
    s.pixelFormat = pixelFormat;
    s.bits = static_cast<unsigned int*>(bits);
    s.pitch = unsigned(pitch);
    s.diffuse = color;
    // Columns left .. x + width - 1 are covered from left - 1 + 1/65536 up to
    // x + width exclusive at the other end; rows likewise.
    s.xMin = ClampToInt32(int64_t(clipRect.x) * 65536 - 65535);
    s.xMax = ClampToInt32((int64_t(clipRect.x) + clipRect.width) * 65536);
    s.yMin = ClampToInt32(int64_t(clipRect.y) * 65536 - 65535);
    s.yMax = ClampToInt32((int64_t(clipRect.y) + clipRect.height) * 65536);
    // Without a texture no member chosen reads the description.
    s.texture = s.tex ? MakeTextureInfo(*texture) : SWTextureInfo{nullptr, 0, 0, 0, 0, 0, 0};
    s.texWidth = float(s.texture.width);
    s.texHeight = float(s.texture.height);

    for (int k = 0; k + 2 < count; ++k) {
        if (k % 2 == 0)
            DrawSourceTriangle(vertices[k], vertices[k + 1], vertices[k + 2], clipRect, s);
        else
            DrawSourceTriangle(vertices[k], vertices[k + 2], vertices[k + 1], clipRect, s);
    }
}

} // namespace Quib::SWHelper

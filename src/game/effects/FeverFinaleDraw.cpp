// Drawing of the fever finale: the light rays over a fever hole, the score
// banner that swings in on its ropes, and the rainbow that grows over the
// field from its right foot.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/QuibVector.h"
#include "framework/graphics/Transform.h"
#include "framework/graphics/TriVertex.h"
#include "game/effects/EffectDraws.h"
#include "game/effects/EffectMath.h"
#include "game/effects/EffectPaint.h"
#include "game/res/Res.h"

namespace Quib {

using namespace EffectPaint;
using EffectMath::kPi;

namespace {

constexpr int32_t kOpaque = 255;

// The rays' colours by the hole's size class; the largest for any other.
constexpr int32_t kRayColors[] = {0x111122, 0x052210, 0x332210};
// The length, in pixels, of a ray's cached picture: the composers make
// rays of 160 to 461 pixels; a record may hold any number.
constexpr double kMaxCachedRay = 2048;

// The banner's top edge, swung or faded, and the point of its picture it
// swings about.
constexpr float kBannerCentreX = 325;
constexpr float kSwungBannerTop = 105;
constexpr int32_t kFadedBannerTop = 100;
constexpr float kBannerPivotX = 225;
constexpr float kBannerPivotY = 420;
constexpr int64_t kBannerSwingTicks = 20;

// The rainbow: two arcs of points a fortieth of a radian apart round its
// foot, a band 100 pixels wide that thins as it fades in its last ticks.
constexpr int kArcPoints = 126;
constexpr int kSegments = kArcPoints - 1;
constexpr float kArcStep = 0.025f;
constexpr float kBandWidth = 100;
constexpr float kOuterRadiusX = 370;
constexpr float kOuterRadiusY = 350;
constexpr int64_t kRainbowFadeTicks = 40;
constexpr int kTextureColumns = 50;
// While the head is short of the left foot, stars and streaks mark it.
constexpr int64_t kLastStarredHead = 121;
constexpr int32_t kStreakAlpha = 150;
constexpr float kStreakTurn = 1.4959966f;
constexpr int kStarSide = 60;

// Bright over the first 20 ticks, dimming over the last 80.
float RayStrength(const Effect& ray)
{
    if (ray.mUpdateCnt < 20)
        return float(ray.mUpdateCnt) / 20;
    return FadeOfLast(ray, 80);
}

// Without 3-D the ray is stretched once, on its first draw, to its length
// then; null when that length is not a picture worth making.
Image* CachedRay(Effect& ray, Image& image, float lengthInImages)
{
    if (!ray.mCacheImage) {
        const double length = std::trunc(double(float(image.GetHeight()) * lengthInImages));
        if (!(length >= 1 && length <= kMaxCachedRay))
            return nullptr;
        auto cache = std::make_unique<MemoryImage>();
        cache->Create(image.GetWidth(), int(length));
        cache->SetImageMode(true, true);
        {
            Graphics stretch(cache.get());
            stretch.DrawImage(&image, TRect<int>(0, 0, image.GetWidth(), int(length)),
                              TRect<int>(0, 0, image.GetWidth(), image.GetHeight()));
        }
        cache->BitsChanged();
        ray.mCacheImage = std::move(cache);
    }
    return ray.mCacheImage.get();
}

// Each picture of the banner turned by the angle about its pivot.
void DrawSwung(Graphics* g, Image* image, float angle)
{
    g->DrawImageRotatedF(image, float(kBannerCentreX - float(image->GetWidth() / 2)), kSwungBannerTop, angle,
                         kBannerPivotX, kBannerPivotY);
}

void DrawFaded(Graphics* g, Image* image)
{
    g->DrawImage(image, SaturateToInt32(int64_t(kBannerCentreX) - image->GetWidth() / 2), kFadedBannerTop);
}

struct Arcs {
    std::array<QuibVector2, kArcPoints> mOuter;
    std::array<QuibVector2, kArcPoints> mInner;
};

// The band's two edges round (x, y); both feet stand on the same line.
Arcs MakeArcs(float x, float y, float width)
{
    Arcs arcs;
    const float outerX = 0.5f * width + kOuterRadiusX;
    const float outerY = 0.5f * width + kOuterRadiusY;
    for (int k = 0; k < kArcPoints; ++k) {
        const float theta = float(k) * kArcStep;
        arcs.mOuter[size_t(k)] = QuibVector2(x + std::cos(theta) * outerX, y - std::sin(theta) * outerY);
        arcs.mInner[size_t(k)] =
            QuibVector2(x + std::cos(theta) * (outerX - width), y - std::sin(theta) * (outerY - width));
    }
    arcs.mOuter.back().y = arcs.mOuter.front().y;
    arcs.mInner.back().y = arcs.mInner.front().y;
    return arcs;
}

TriVertex Vertex(const QuibVector2& p, float u, float v)
{
    TriVertex vertex;
    vertex.x = p.x;
    vertex.y = p.y;
    vertex.u = u;
    vertex.v = v;
    return vertex;
}

QuibVector2 Between(const QuibVector2& from, const QuibVector2& to, float t)
{
    return QuibVector2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
}

// The segment's two triangles; its outer edge drawn that far out at each end.
void SegmentTriangles(const Arcs& arcs, int64_t i, float u, float startOut, float endOut, TriVertex (*out)[3])
{
    const size_t a = size_t(i);
    const size_t b = a + 1;
    const TriVertex outerA = Vertex(Between(arcs.mInner[a], arcs.mOuter[a], startOut), u, 0);
    const TriVertex innerA = Vertex(arcs.mInner[a], u, 1);
    const TriVertex outerB = Vertex(Between(arcs.mInner[b], arcs.mOuter[b], endOut), u, 0);
    const TriVertex innerB = Vertex(arcs.mInner[b], u, 1);
    out[0][0] = outerA;
    out[0][1] = innerA;
    out[0][2] = outerB;
    out[1][0] = innerA;
    out[1][1] = outerB;
    out[1][2] = innerB;
}

// Streaks across the band and three stars at its growing head.
void DrawHead(Graphics* g, const QuibVector2& o, const QuibVector2& p)
{
    const QuibVector2 points[] = {Between(o, p, 0.5f), Between(o, p, 0.2f), Between(o, p, 0.8f)};
    if (Image* streak = IMAGE_STAR_STREAK) {
        Paint paint(g, DRAW_ADDITIVE, Color(255, 255, 255, kStreakAlpha));
        const double turn = kStreakTurn - std::atan2(p.y - o.y, p.x - o.x);
        for (const QuibVector2& point : points)
            g->DrawImageRotatedF(streak, point.x - float(streak->GetWidth() / 2),
                                 point.y - float(streak->GetHeight() / 2), turn);
    }
    Image* const stars[] = {IMAGE_FEVERSTAR_GREEN, IMAGE_FEVERSTAR_RED, IMAGE_FEVERSTAR_BLUE};
    for (size_t i = 0; i < 3; ++i) {
        Image* star = stars[i];
        if (!star)
            continue;
        g->DrawImage(star, TRect<int>(Px(points[i].x - kStarSide / 2), Px(points[i].y - kStarSide / 2), kStarSide,
                                      kStarSide),
                     TRect<int>(0, 0, star->GetWidth(), star->GetHeight()));
    }
}

} // namespace

void DrawFeverRay(Effect& effect, Graphics* g)
{
    Image* image = IMAGE_FEVERRAY;
    if (!image || image->GetHeight() <= 0)
        return;
    const float height = float(image->GetHeight());
    const float lengthInImages = float(effect.mSize) / height;
    Transform transform;
    Image* drawn = image;
    float halfLength = 0;
    if (g->mIs3D) {
        // The ray keeps growing.
        const float factor = lengthInImages + 0.004f * float(effect.mUpdateCnt);
        transform.Scale(1, factor);
        halfLength = factor * height / 2;
    } else {
        drawn = CachedRay(effect, *image, lengthInImages);
        if (!drawn)
            return;
        halfLength = float(drawn->GetHeight()) / 2;
    }
    const int32_t color = kRayColors[effect.mKind == 0 || effect.mKind == 1 ? effect.mKind : 2];
    Paint paint(g, DRAW_ADDITIVE, RgbFade(Color(color), RayStrength(effect)));
    // Its foot at the point, turning with the counter.
    transform.Translate(0, -halfLength);
    transform.RotateRad(float(effect.mUpdateCnt) * effect.mSpin + effect.mAngle);
    g->DrawImageTransform(drawn, transform, effect.mX, effect.mY);
}

void DrawFeverScoreText(Effect& effect, Graphics* g)
{
    Image* glow = IMAGE_FEVERSCORE;
    Image* plaque = IMAGE_FEVERSCORETOP;
    const int64_t counter = effect.mUpdateCnt;
    const bool comingIn = counter < kBannerSwingTicks;
    const bool goingOut = !comingIn && InLast(effect, kBannerSwingTicks);
    if (g->mIs3D) {
        // A pendulum: in from the left, out to the right.
        float angle = 0;
        if (comingIn)
            angle = -kPi / 2 * (1 - float(counter) / kBannerSwingTicks);
        else if (goingOut)
            angle = kPi / 2 * (1 - float(Remaining(effect)) / kBannerSwingTicks);
        if (glow) {
            Paint paint(g, DRAW_ADDITIVE);
            DrawSwung(g, glow, angle);
        }
        if (plaque)
            DrawSwung(g, plaque, angle);
        return;
    }
    int64_t alpha = kOpaque;
    if (comingIn)
        alpha = counter * kOpaque / kBannerSwingTicks;
    else if (goingOut)
        alpha = Remaining(effect) * kOpaque / kBannerSwingTicks;
    Paint paint(g, DRAW_ADDITIVE, Color(255, 255, 255, SaturateToInt32(alpha)));
    if (glow)
        DrawFaded(g, glow);
    g->SetDrawMode(DRAW_NORMAL);
    if (plaque)
        DrawFaded(g, plaque);
}

void DrawFeverRainbow(Effect& effect, Graphics* g)
{
    Image* texture = IMAGE_FEVERRAINBOW;
    if (!g->mIs3D || !texture)
        return;
    const int64_t counter = effect.mUpdateCnt;
    const int64_t life = effect.mLife;
    const bool fading = life > 0 && InLast(effect, kRainbowFadeTicks);
    const int64_t alpha = fading ? Remaining(effect) * kOpaque / kRainbowFadeTicks : kOpaque;
    const float f = float(alpha) / kOpaque;
    const Arcs arcs = MakeArcs(effect.mX, effect.mY, kBandWidth * f);
    // It grows from the right foot, and vanishes from there as it fades.
    int64_t head = std::clamp<int64_t>(Px(double(counter) * 1.5), 0, kSegments);
    int64_t tail = 0;
    if (fading) {
        head = kSegments;
        tail = std::clamp<int64_t>((counter - (life - kRainbowFadeTicks)) * kSegments / kRainbowFadeTicks, 0,
                                   kSegments);
    }
    // One column of the picture, scrolling; its rows run across the band.
    const float u = (float((counter / 2) % kTextureColumns) + 0.5f) / kTextureColumns;
    {
        Paint paint(g, DRAW_NORMAL, Color(255, 255, 255, SaturateToInt32(alpha)));
        TriVertex triangles[2 * kSegments][3];
        if (f >= 1) {
            for (int64_t i = tail; i < head; ++i)
                SegmentTriangles(arcs, i, u, 1, 1, &triangles[2 * (i - tail)]);
            if (head > tail)
                g->DrawTrianglesTex(texture, triangles, int(2 * (head - tail)));
        } else {
            // Thinner and fainter towards the end that disappears.
            const float span = float(head - tail);
            for (int64_t i = tail; i < head; ++i) {
                const float e = float(head - i);
                const float startOut = 1 - (e / span) * (1 - f);
                const float endOut = 1 - ((e - 1) / span) * (1 - f);
                SegmentTriangles(arcs, i, u, startOut, endOut, triangles);
                g->SetColor(Color(255, 255, 255, Px(double(alpha) * std::pow(double(endOut), 4))));
                g->DrawTrianglesTex(texture, triangles, 2);
            }
        }
    }
    if (head <= kLastStarredHead)
        DrawHead(g, arcs.mOuter[size_t(head)], arcs.mInner[size_t(head)]);
}

} // namespace Quib

// Drawing of the space blast: the background shattering into turning
// wedges, a halo that cools from white to magenta, a burst that flares to
// its full width, a purple bubble and drifting stars.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Transform.h"
#include "framework/graphics/TriVertex.h"
#include "game/effects/EffectDraws.h"
#include "game/effects/EffectMath.h"
#include "game/effects/EffectPaint.h"
#include "game/playfield/BoardServices.h"
#include "game/playfield/PhysObj.h"
#include "game/res/Res.h"

namespace Quib {

using namespace EffectPaint;

namespace {

// The width the burst flares to.
constexpr float kBurstWidth = 200;

// The cracks: 80 wedges between two rings of points about the blast,
// measured in heights of a 543-pixel background whose pixels are 1.19
// times as many across, placed with its top-left at (2, 12.5) of the field.
constexpr int kWedges = 80;
constexpr float kCrackScale = 543;
constexpr float kCrackAspect = 1.19f;
constexpr float kRingStep = 0.065f;
constexpr float kBackgroundLeft = 2;
constexpr float kBackgroundTop = 12.5f;
constexpr int kCrackBurstSide = 240;
constexpr int kBackdropMinSize = 400;

struct CrackPoint {
    float x;
    float y;
};

// A point of a ring, turning with the counter; the odd ring sits half a
// step round. Its jitter comes from the C library's generator, which no
// replay depends on.
CrackPoint SetCrackPoint(int64_t counter, float i, int ring)
{
    const float jitter = float(random() % 4) / 100;
    const float theta = float(counter) * EffectMath::kPi / 20 + jitter +
                        (ring % 2 != 0 ? i - 0.5f : i) * EffectMath::kPi * 0.025f;
    const float r = float(ring) * kRingStep;
    return {std::sin(theta) * r, std::cos(theta) * r};
}

// The level's picture behind the field: the board keeps it as a background
// object, the one whose picture is larger than 400 pixels each way.
Image* FindBackground(BoardServices& board)
{
    for (const SmartPtr<PhysObj>& obj : board.GetObjects()) {
        Image* image = obj->mImage;
        if (obj->mBackground && image && image->GetWidth() > kBackdropMinSize &&
            image->GetHeight() > kBackdropMinSize)
            return image;
    }
    return nullptr;
}

// The corner of a wedge: where the point lies on the background, and on
// the screen, moved on by the drift.
TriVertex CrackVertex(const Effect& effect, const CrackPoint& p, float tu, float tv, float driftX, float driftY)
{
    TriVertex vertex;
    vertex.x = effect.mX + kCrackScale * p.x + driftX;
    vertex.y = effect.mY + kCrackScale * p.y + driftY;
    vertex.u = p.x / kCrackAspect + tu;
    vertex.v = p.y + tv;
    return vertex;
}

void DrawScaled(Graphics* g, Image* image, float scale, float x, float y)
{
    Transform transform;
    transform.Scale(scale, scale);
    g->DrawImageTransform(image, transform, x, y);
}

// How far into the last ticks of its life the effect is.
int64_t TicksIntoLast(const Effect& effect, int64_t ticks)
{
    return int64_t(effect.mUpdateCnt) - effect.mLife + ticks;
}

} // namespace

void DrawSpaceCracks(Effect& effect, Graphics* g)
{
    BoardServices* board = GetBoardServices();
    Image* background = board ? FindBackground(*board) : nullptr;
    // The wedges drift by shares of the life, which must then be positive.
    if (!g->mIs3D || !background || effect.mLife <= 0)
        return;
    const int64_t life = effect.mLife;
    const int64_t counter = effect.mUpdateCnt;
    const int32_t alpha = Px(std::min(0.85, double(Remaining(effect)) / (0.7 * double(life))) * 255);
    if (Image* burst = IMAGE_SPACEBURST) {
        Paint paint(g, DRAW_ADDITIVE, Color(0x8040FF, alpha));
        const int64_t half = kCrackBurstSide / 2;
        g->DrawImage(burst,
                     TRect<int>(SaturateToInt32(Px(effect.mX) - half), SaturateToInt32(Px(effect.mY) - half),
                                kCrackBurstSide, kCrackBurstSide),
                     TRect<int>(0, 0, burst->GetWidth(), burst->GetHeight()));
    }
    const float tu = (effect.mX - kBackgroundLeft) / float(background->GetWidth());
    const float tv = (effect.mY - kBackgroundTop) / float(background->GetHeight());
    const int64_t k = std::max<int64_t>(1, std::min((life - counter) / 3 + life / 4, counter));
    TriVertex wedges[2 * kWedges][3];
    for (int i = 0; i < kWedges; ++i) {
        const CrackPoint a = SetCrackPoint(counter, float(i - 2), 1);
        const CrackPoint b = SetCrackPoint(counter, float(i + 2), 1);
        const CrackPoint c = SetCrackPoint(counter, float(i), 2);
        // The wedge's middles, on the screen, which the pieces drift along.
        const float m1x = kCrackScale * (a.x + b.x) / 3;
        const float m1y = kCrackScale * (a.y + b.y) / 3;
        const float m2x = kCrackScale * (a.x + b.x + c.x) / 3;
        const float m2y = kCrackScale * (a.y + b.y + c.y) / 3;
        const float o = float(random() % k + 8 * k) / float(9 * life);
        const float p = o / 4;
        const TriVertex va = CrackVertex(effect, a, tu, tv, m2x * o + m1x * p, m2y * o + m1y * p);
        const TriVertex vb = CrackVertex(effect, b, tu, tv, m2x * o + m1x * p, m2y * o + m1y * p);
        const TriVertex centre =
            CrackVertex(effect, {0, 0}, tu, tv, m1x * p + m2x * o / 2, m1y * p + m2y * o / 2);
        const TriVertex vc = CrackVertex(effect, c, tu, tv, m2x * p, m2y * p);
        TriVertex* inner = wedges[2 * i];
        TriVertex* outer = wedges[2 * i + 1];
        inner[0] = va;
        inner[1] = vb;
        inner[2] = centre;
        outer[0] = va;
        outer[1] = vb;
        outer[2] = vc;
    }
    Paint paint(g, DRAW_NORMAL, Color(255, 255, 255, alpha));
    g->DrawTrianglesTex(background, wedges, 2 * kWedges);
}

void DrawSpaceHalo(Effect& effect, Graphics* g)
{
    Image* image = IMAGE_SPACEHALO;
    if (!image)
        return;
    const int64_t counter = effect.mUpdateCnt;
    const int64_t green = counter <= 10 ? 255 : std::max<int64_t>(0, 255 - (counter - 10) * 255 / 40);
    const Color tint = RgbFade(Color(255, int(green), 255), 0.8f * FadeOfLast(effect, 30));
    Paint paint(g, DRAW_ADDITIVE, tint);
    DrawScaled(g, image, float(counter) / 15 + 0.5f, effect.mX, effect.mY);
}

void DrawSpaceBurst(Effect& effect, Graphics* g)
{
    Image* image = IMAGE_SPACEBURST;
    if (!image || image->GetWidth() <= 0)
        return;
    const int64_t counter = effect.mUpdateCnt;
    int64_t green = 255 - 10 * std::min<int64_t>(counter, 10);
    int64_t blue = 0;
    if (counter > 10) {
        blue = std::min<int64_t>(255, (counter - 10) * 10);
        green = std::min<int64_t>(255, green + (counter - 10) * 3);
    }
    const int32_t alpha = Px(0.8 * 255 * double(FadeOfLast(effect, 10)));
    Paint paint(g, DRAW_NORMAL, Color(255, int(green), int(blue), alpha));
    // Up to the full width in ten ticks, then slowly on.
    const float full = kBurstWidth / float(image->GetWidth());
    const float scale = counter <= 9 ? 1 + float(counter) * (full - 1) / 10 : full + float(counter - 10) * 0.01f;
    DrawScaled(g, image, scale, effect.mX, effect.mY);
}

void DrawSpaceBubble(Effect& effect, Graphics* g)
{
    Image* image = IMAGE_SPACEBUBBLE;
    if (!image)
        return;
    const int32_t counter = effect.mUpdateCnt;
    Paint paint(g, DRAW_ADDITIVE, RgbFade(Color(0x4400FF), FadeOfLast(effect, 30)));
    DrawScaled(g, image, counter < 40 ? float(counter) * 1.5f / 40 + 0.2f : 1.7f, effect.mX, effect.mY);
}

void DrawSpaceStar(Effect& effect, Graphics* g)
{
    Image* image = IMAGE_SPACESTAR;
    if (!image)
        return;
    // Red goes over its last 20 ticks and green over its last 30, leaving blue.
    const int64_t red = InLast(effect, 20) ? std::max<int64_t>(0, 255 - 10 * TicksIntoLast(effect, 20)) : 255;
    const int64_t green = InLast(effect, 30) ? std::max<int64_t>(0, 128 - 10 * TicksIntoLast(effect, 30)) : 128;
    Paint paint(g, DRAW_ADDITIVE, RgbFade(Color(int(red), int(green), 255), FadeOfLast(effect, 20)));
    DrawScaled(g, image, 0.4f, effect.mX, effect.mY);
}

} // namespace Quib

// Drawing of the space blast: a halo that cools from white to magenta, a
// burst that flares to its full width, a purple bubble and drifting stars.
#include <algorithm>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Transform.h"
#include "game/effects/EffectDraws.h"
#include "game/effects/EffectPaint.h"
#include "game/res/Res.h"

namespace Quib {

using namespace EffectPaint;

namespace {

// The width the burst flares to.
constexpr float kBurstWidth = 200;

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

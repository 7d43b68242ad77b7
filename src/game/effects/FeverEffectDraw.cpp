// Drawing of the fever particles: the stars that rain from a fever hole,
// the sparks that swirl round balls and the trails they and the sparkles
// leave.
#include <algorithm>
#include <cmath>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Transform.h"
#include "game/effects/EffectDraws.h"
#include "game/effects/EffectMath.h"
#include "game/effects/EffectPaint.h"
#include "game/effects/FeverStarSource.h"
#include "game/res/Res.h"

namespace Quib {

using namespace EffectPaint;

namespace {

constexpr int32_t kOpaque = 255;
constexpr int64_t kStarFadeTicks = 50;

// A hue that runs round the wheel twice as fast as the counter.
Color CyclingHue(const Effect& effect)
{
    return Color(EffectMath::HueColor(int32_t((int64_t(effect.mUpdateCnt) * 2) % 255), 128), kOpaque);
}

// The star picture of a kind: the glow star, then red, green and blue.
Image* StarImage(int32_t kind)
{
    Image* const stars[] = {IMAGE_FEVERGLOWSTAR, IMAGE_FEVERSTAR_RED, IMAGE_FEVERSTAR_GREEN, IMAGE_FEVERSTAR_BLUE};
    return stars[kind];
}

// The pictures are 20, 30 and 40 pixels wide; a star takes the largest
// that is not wider than itself, and at least the smallest.
int SizeClass(int32_t size)
{
    return size > 39 ? 2 : size > 29 ? 1 : 0;
}

// The star's picture and how it is scaled: the image itself scaled to its
// size with 3-D, else the application's copy of the nearest smaller size.
Image* FeverStarPicture(const Effect& effect, bool is3D, Transform& transform)
{
    if (is3D) {
        Image* image = StarImage(effect.mKind);
        if (!image || image->GetWidth() <= 0)
            return nullptr;
        const float scale = float(effect.mSize) / float(image->GetWidth());
        transform.Scale(scale, scale);
        return image;
    }
    FeverStarSource* source = GetFeverStarSource();
    return source ? source->GetFeverStarImage(effect.mKind * FeverStarSource::kSizeCount + SizeClass(effect.mSize))
                  : nullptr;
}

void DrawSparkSquare(const Effect& effect, Graphics* g)
{
    const int32_t side = SaturateToInt32(2 * int64_t(effect.mSize));
    g->FillRect(Px(double(effect.mX) - effect.mSize), Px(double(effect.mY) - effect.mSize), side, side);
}

float Speed(const Effect& effect)
{
    return std::sqrt(effect.mVX * effect.mVX + effect.mVY * effect.mVY);
}

// A square in a cycling hue that glimmers with the spark's phase.
void DrawGlimmer(Effect& effect, Graphics* g)
{
    int64_t phase = (int64_t(effect.mKind) + effect.mColor) % 30;
    if (phase < 0)
        phase += 30;
    if (phase > 15)
        phase = 30 - phase;
    Paint paint(g, DRAW_ADDITIVE, RgbFade(CyclingHue(effect), float(phase * 75 / 15) / 255));
    DrawSparkSquare(effect, g);
}

// A stretched streak, curve or star along the spark's motion; a square
// without 3-D.
void DrawSteeredSpark(Effect& effect, Graphics* g)
{
    const bool curved = (effect.mMode & 4) != 0;
    const float speed = Speed(effect);
    const int32_t alpha = std::min(kOpaque, Px(speed * 30 + (curved ? 32 : 16)));
    Paint paint(g, DRAW_ADDITIVE, Color(effect.mColor, alpha));
    if (!g->mIs3D) {
        DrawSparkSquare(effect, g);
        return;
    }
    Image* image = curved ? IMAGE_CURVE : IMAGE_STREAK;
    Transform transform;
    if (curved) {
        const float reach = std::min(speed, 4.0f);
        if ((effect.mMode & 8) != 0) {
            image = IMAGE_SPACESTAR;
            transform.Scale(reach * 0.3f + 0.35f, reach * 0.3f + 0.35f);
        } else {
            transform.Scale(0.35f * reach, 1.5f);
        }
    } else {
        transform.Scale(0.35f, speed * 0.3f + 0.05f);
    }
    if (!image)
        return;
    transform.RotateRad(std::atan2(effect.mVX, effect.mVY) + EffectMath::kPi);
    g->DrawImageTransform(image, transform, effect.mX, effect.mY);
}

} // namespace

void DrawFeverStar(Effect& effect, Graphics* g)
{
    // The kind picks one of four pictures; a record may carry any number.
    if (effect.mKind < 0 || effect.mKind >= FeverStarSource::kStarCount)
        return;
    Transform transform;
    Image* image = FeverStarPicture(effect, g->mIs3D, transform);
    if (!image)
        return;
    if (effect.mSpin != 0)
        transform.RotateRad(effect.mSpin * float(effect.mUpdateCnt) + effect.mAngle);
    if (effect.mKind == 0) {
        Paint paint(g, DRAW_ADDITIVE, RgbFade(Color(effect.mColor, kOpaque), FadeOfLast(effect, kStarFadeTicks)));
        g->DrawImageTransform(image, transform, effect.mX, effect.mY);
    } else if (InLast(effect, kStarFadeTicks)) {
        Paint paint(g, DRAW_NORMAL, Color(255, 255, 255, FadeOfLast(effect, kOpaque, kStarFadeTicks)));
        g->DrawImageTransform(image, transform, effect.mX, effect.mY);
    } else {
        g->DrawImageTransform(image, transform, effect.mX, effect.mY);
    }
}

void DrawFeverSpark(Effect& effect, Graphics* g)
{
    if (effect.mMode == 0)
        DrawGlimmer(effect, g);
    else
        DrawSteeredSpark(effect, g);
}

void DrawFeverTrail(Effect& effect, Graphics* g)
{
    const bool star = (effect.mKind & 4) != 0;
    Image* image = star ? IMAGE_SPACESTAR : IMAGE_FEVERTRAIL;
    if (!image)
        return;
    Color color = (effect.mKind & 1) != 0 ? CyclingHue(effect) : Color(effect.mColor, kOpaque);
    color.mAlpha = star ? 96 : kOpaque;
    if (InLast(effect, 10))
        color = RgbFade(color, float(std::clamp<int64_t>(Remaining(effect), 0, 10)) / 10);
    Paint paint(g, DRAW_ADDITIVE, color);
    if (star) {
        DrawSquare(g, image, effect.mX, effect.mY, effect.mSize);
    } else if (g->mIs3D) {
        Transform transform;
        const float scale = 1.1f - 0.004f * float(effect.mUpdateCnt);
        transform.Scale(scale, scale);
        g->DrawImageTransformF(image, transform, effect.mX, effect.mY);
    } else {
        DrawCentered(g, image, effect.mX, effect.mY);
    }
}

} // namespace Quib

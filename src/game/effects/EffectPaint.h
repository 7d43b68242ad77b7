#pragma once
// What the kinds' draw routines share: fades over the end of a life, the
// paint scope that switches additive drawing and tinting off again on every
// way out of a routine, and placing images centred, in whole pixels or
// sub-pixel.
//
// Effects come back from saved games and replays, so counters, lives and
// sizes may stand anywhere: arithmetic on them runs in 64 bits and every
// float becomes a pixel through a saturating truncation.
#include <cstdint>

#include "core/Saturate.h"
#include "framework/graphics/Color.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Rect.h"
#include "game/effects/Effect.h"

namespace Quib {

class Image;
class Transform;

namespace EffectPaint {

// Life left: life − counter.
inline int64_t Remaining(const Effect& effect)
{
    return int64_t(effect.mLife) - int64_t(effect.mUpdateCnt);
}

// The counter has entered the last ticks of the life.
inline bool InLast(const Effect& effect, int64_t ticks)
{
    return int64_t(effect.mUpdateCnt) > int64_t(effect.mLife) - ticks;
}

// remaining / ticks in the last ticks of the life, else 1.
inline float FadeOfLast(const Effect& effect, int64_t ticks)
{
    return InLast(effect, ticks) ? float(Remaining(effect)) / float(ticks) : 1.0f;
}

// value × remaining / ticks in whole numbers in the last ticks, else value.
inline int32_t FadeOfLast(const Effect& effect, int64_t value, int64_t ticks)
{
    return SaturateToInt32(InLast(effect, ticks) ? value * Remaining(effect) / ticks : value);
}

// A whole pixel: truncated toward zero, stopping at the int limits.
inline int32_t Px(double value)
{
    return SaturateToInt32(value);
}

// The colour with red, green and blue scaled by factor and truncated, which
// fades an image that is added.
Color RgbFade(const Color& color, float factor);

// The rectangle of a cel (numbered row by row); false for a number outside
// the image's cels.
bool CelRect(const Image* image, int64_t cel, TRect<int>& rect);

// The source centred at (x, y), half its size taken off in whole pixels;
// sub-pixel places it at the float position instead.
void DrawCentered(Graphics* g, Image* image, const TRect<int>& source, float x, float y, bool subPixel = false);
void DrawCentered(Graphics* g, Image* image, float x, float y, bool subPixel = false);
// The source under the transform, centred at (x, y).
void DrawTransformed(Graphics* g, Image* image, const Transform& transform, const TRect<int>& source, float x,
                     float y, bool subPixel);
// The whole image stretched to a square of side 2 half with its top-left
// at (x − half, y − half) truncated; nothing for a half of 0 or less.
void DrawSquare(Graphics* g, Image* image, float x, float y, int64_t half);

// A kind's drawing mode, and tint when given, for the length of the scope;
// afterwards additive drawing and tinting are off, however the routine
// leaves. The drawing colour stays as the routine set it.
class Paint {
public:
    Paint(Graphics* g, int drawMode) : mGraphics(g) { g->SetDrawMode(drawMode); }
    Paint(Graphics* g, int drawMode, const Color& tint) : Paint(g, drawMode)
    {
        g->SetColorizeImages(true);
        g->SetColor(tint);
    }
    ~Paint()
    {
        mGraphics->SetDrawMode(DRAW_NORMAL);
        mGraphics->SetColorizeImages(false);
    }
    Paint(const Paint&) = delete;
    Paint& operator=(const Paint&) = delete;

private:
    Graphics* mGraphics;
};

} // namespace EffectPaint

} // namespace Quib

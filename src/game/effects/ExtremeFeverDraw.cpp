// Drawing of an extreme-fever letter: its glyph over its glow, sliding in
// and out (the letters of "ultra" drop in large and fly up), with a flame
// trail behind the first letter of "extreme" and the last of "fever".
#include <cstdint>
#include <cstdlib>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Transform.h"
#include "game/effects/EffectDraws.h"
#include "game/effects/EffectPaint.h"
#include "game/res/Res.h"

namespace Quib {

using namespace EffectPaint;

namespace {

// Each glyph of "ultraexmfv" and the cel of its glow.
constexpr int32_t kGlyphCount = 10;
constexpr int32_t kGlowCels[kGlyphCount] = {0, 1, 4, 0, 0, 0, 5, 6, 3, 2};

// mMode of a letter of "ultra", the first of "extreme", the last of "fever".
constexpr int32_t kUltraLetter = 1;
constexpr int32_t kFirstOfExtreme = 2;
constexpr int32_t kLastOfFever = 3;

constexpr int64_t kOutTicks = 10;
constexpr float kFlyUpPerTick = 20;
constexpr int64_t kDropTicks = 15;
constexpr float kTrailDrop = 15;
constexpr float kTrailFadeTicks = 20;
constexpr int32_t kTrailColor = 0xFFFFA0;
constexpr int32_t kTrailGlowColor = 0xA06030;
constexpr int32_t kOpaque = 255;

struct Place {
    float mX;
    float mY;
};

// In from its sliding distance over its slide-in ticks, out the same way
// over the last 10; a letter of "ultra" flies up instead.
Place LetterPlace(const Effect& letter)
{
    Place place{letter.mX, letter.mY};
    const bool leaving = InLast(letter, kOutTicks);
    const int64_t gone = kOutTicks - Remaining(letter);
    if (letter.mSize != 0) {
        if (float(letter.mUpdateCnt) < letter.mAngle)
            place.mX += float(letter.mSize) * (letter.mAngle - float(letter.mUpdateCnt)) / letter.mAngle;
        if (leaving)
            place.mX += float(int64_t(letter.mSize) * gone / kOutTicks);
    }
    if (letter.mMode == kUltraLetter && leaving)
        place.mY -= float(gone) * kFlyUpPerTick;
    return place;
}

// The trail burns away over the 20 ticks after the letter has slid in,
// from its far end; a mirrored trail lies to the left of the letter.
void DrawFlameTrail(const Effect& letter, Graphics* g, const Place& place)
{
    Image* trail = IMAGE_FLAMETRAIL;
    const float shown = float(letter.mUpdateCnt) - letter.mAngle;
    if (!trail || !(shown < kTrailFadeTicks))
        return;
    const int32_t width = trail->GetWidth();
    const int32_t columns = shown < 0 ? width : Px(float(width) - shown * float(width) / kTrailFadeTicks);
    if (columns <= 0)
        return;
    const bool mirrored = letter.mMode == kFirstOfExtreme;
    const int64_t left = mirrored ? int64_t(Px(place.mX)) - columns : Px(place.mX);
    const int32_t top = Px(place.mY - kTrailDrop);
    const TRect<int> source(width - columns, 0, columns, trail->GetHeight());
    Paint paint(g, DRAW_NORMAL, Color(kTrailColor));
    g->DrawImageMirror(trail, SaturateToInt32(left), top, source, mirrored);
    g->SetDrawMode(DRAW_ADDITIVE);
    g->SetColor(Color(kTrailGlowColor));
    // A flicker from the C library's generator, which no replay depends on.
    g->DrawImageMirror(trail, SaturateToInt32(left + random() % 20 - 10), top, source, mirrored);
}

} // namespace

void DrawExtremeFever(Effect& effect, Graphics* g)
{
    // The glyph picks a glow and a cel; a record may carry any number.
    if (effect.mKind < 0 || effect.mKind >= kGlyphCount)
        return;
    const Place place = LetterPlace(effect);
    if (effect.mMode == kFirstOfExtreme || effect.mMode == kLastOfFever)
        DrawFlameTrail(effect, g, place);
    Transform transform;
    // The letters of "ultra" drop in from three times their size.
    if (effect.mMode == kUltraLetter && effect.mUpdateCnt < kDropTicks) {
        const float scale = float(kDropTicks - effect.mUpdateCnt) * 3 / kDropTicks + 1;
        transform.Scale(scale, scale);
    }
    Paint paint(g, DRAW_ADDITIVE, Color(255, 255, 255, effect.mColor == 0 ? kOpaque : effect.mColor));
    TRect<int> cel;
    if (IMAGE_XFEVERGLOW && CelRect(IMAGE_XFEVERGLOW, kGlowCels[effect.mKind], cel))
        g->DrawImageTransform(IMAGE_XFEVERGLOW, transform, cel, place.mX, place.mY);
    g->SetDrawMode(DRAW_NORMAL);
    if (IMAGE_XFEVER && CelRect(IMAGE_XFEVER, effect.mKind, cel))
        g->DrawImageTransform(IMAGE_XFEVER, transform, cel, place.mX, place.mY);
}

} // namespace Quib

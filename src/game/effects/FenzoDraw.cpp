// Drawing of the praise bubble: the character rises at a bottom corner of
// the field, says a word in a speech bubble and sinks again. Two records
// draw it, one behind the field and one in front, each through a clipped
// copy of the context, so that its feet stand behind the field's edge.
#include <cstdint>
#include <string>

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "game/effects/EffectDraws.h"
#include "game/effects/EffectMath.h"
#include "game/effects/EffectPaint.h"
#include "game/playfield/BoardServices.h"
#include "game/res/Res.h"

namespace Quib {

using namespace EffectPaint;

namespace {

constexpr int32_t kAreaWidth = 650;
constexpr int32_t kAreaHeight = 560;
// The character's bottom this high is drawn behind the field.
constexpr int32_t kBehindHeight = 33;
constexpr float kMiddleX = 300;
constexpr int64_t kRiseTicks = 20;
constexpr int64_t kSpeechFrom = 21;

const char* const kWords[] = {"Extreme!",   "Tubular!", "Radical!",   "Awesome!", "Insane!",  "Freak Out!",
                              "Whoa...",    "Wicked!",  "Mad Skills!", "Excellent!", "Rock On!", "Toasty!"};
constexpr int32_t kWordCount = int32_t(sizeof(kWords) / sizeof(kWords[0]));

// Up over the first 20 ticks, down over the last 20.
float Risen(const Effect& effect)
{
    if (effect.mUpdateCnt < kRiseTicks)
        return float(effect.mUpdateCnt) / float(kRiseTicks);
    return FadeOfLast(effect, kRiseTicks);
}

void DrawSpeech(const Effect& effect, Graphics* g, bool right, float x, float y)
{
    Image* bubble = IMAGE_FENZOSPEECH;
    if (!bubble)
        return;
    const int32_t left = Px(right ? x - 150 : x + 110);
    const int32_t top = Px(y - 50);
    {
        Paint paint(g, DRAW_NORMAL, Color::White);
        g->DrawImageMirror(bubble, left, top, right);
    }
    Font* font = FONT_OVERLOAD16OUTLINE;
    if (!font)
        return;
    // The composer's words are never negative; a record's may be.
    const std::string word = kWords[EffectMath::Wrap(effect.mColor, kWordCount)];
    Font* previous = g->GetFont();
    g->SetFont(font);
    g->SetColor(Color::White);
    g->DrawString(word, SaturateToInt32(int64_t(left) + (bubble->GetWidth() - font->StringWidth(word)) / 2),
                  SaturateToInt32(int64_t(top) + (bubble->GetHeight() - font->GetHeight()) / 2 + font->GetAscent()));
    g->SetFont(previous);
}

} // namespace

void DrawFenzo(Effect& effect, Graphics* g)
{
    Image* image = IMAGE_FENZO;
    if (!GetBoardServices() || !image)
        return;
    const bool right = effect.mKind != 0;
    const float risen = Risen(effect);
    const float height = float(image->GetHeight());
    // It rises at a slant, towards the middle of the field.
    const float x = effect.mX + float(Px(height * 0.5f * (right ? -1.0f : 1.0f))) * risen;
    const float y = effect.mY - risen * height;
    {
        Graphics part(*g);
        if (effect.mLayer <= 0)
            part.ClipRect(0, kAreaHeight - kBehindHeight, kAreaWidth, kBehindHeight);
        else
            part.ClipRect(x > kMiddleX ? -3 : 3, 0, kAreaWidth, kAreaHeight - kBehindHeight);
        part.DrawImageMirror(image, Px(x), Px(y), right);
    }
    const int64_t counter = effect.mUpdateCnt;
    if (counter >= kSpeechFrom && counter <= int64_t(effect.mLife) - kSpeechFrom)
        DrawSpeech(effect, g, right, x, y);
}

} // namespace Quib

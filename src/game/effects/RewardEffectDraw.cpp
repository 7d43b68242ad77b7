// Drawing of the rewards and the consolation: the end-of-level ribbons that
// pop in, move to the corner and fly off, the master badge, and the coin of
// a total miss that spins, lands and blinks under its text.
#include <cmath>
#include <cstdint>
#include <string>

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Transform.h"
#include "game/effects/EffectDraws.h"
#include "game/effects/EffectMath.h"
#include "game/effects/EffectPaint.h"
#include "game/res/Res.h"

namespace Quib {

using namespace EffectPaint;

namespace {

constexpr int32_t kOpaque = 255;

// Where an aced ribbon waits while the blue one shows, and its size there.
constexpr float kCornerX = 175;
constexpr float kCornerY = 280;
constexpr float kCornerScale = 0.85f;
// Ribbon modes: moving to the corner over that many ticks, small, parked.
constexpr int32_t kFirstMoving = 2;
constexpr int32_t kLastMoving = 253;
constexpr int32_t kSmallRibbon = 254;
constexpr int32_t kParkedAced = 255;
constexpr int64_t kLeaveTicks = 20;
constexpr float kBlueExitX = 685;
constexpr float kAcedExitX = -50;
constexpr float kExitY = -16;
constexpr float kExitScale = 0.1f;

// The coin's text stays while this much life is left, then fades in 10 ticks.
constexpr int64_t kTextTicks = 150;
constexpr int64_t kCoinFadeTicks = 20;
constexpr int64_t kBlinkTicks = 15;
constexpr int64_t kBlinkSpan = 90;

struct Pose {
    float mX;
    float mY;
    float mScale;
};

// With 3-D a reward pops up to 1.6 over 20 ticks and settles to its size
// over the next 10; without it, it shows at its size at once.
float PopScale(int64_t counter, float settled, bool is3D)
{
    if (!is3D || counter >= 30)
        return settled;
    if (counter < 20)
        return float(counter) * 1.5f / 20 + 0.1f;
    return 1.6f - (1.6f - settled) * float(counter - 20) / 10;
}

void DrawScaledCentred(Graphics* g, Image* image, const Pose& pose)
{
    Transform transform;
    if (pose.mScale != 1)
        transform.Scale(pose.mScale, pose.mScale);
    g->DrawImageTransform(image, transform, pose.mX, pose.mY);
}

// Towards the corner over mode ticks with 3-D; straight there without.
Pose MovingPose(const Effect& ribbon, int32_t mode, bool is3D)
{
    if (!is3D || ribbon.mUpdateCnt > mode)
        return {kCornerX, kCornerY, kCornerScale};
    const float t = float(mode - ribbon.mUpdateCnt) / float(mode);
    return {t * ribbon.mX + (1 - t) * kCornerX, t * ribbon.mY + (1 - t) * kCornerY, t + (1 - t) * kCornerScale};
}

// Off the top towards its side in the last 20 ticks of its life, shrinking.
Pose LeavingPose(Effect& ribbon, int32_t mode, bool aced)
{
    float startScale = 1;
    if (aced && mode == kParkedAced) {
        ribbon.mX = kCornerX;
        ribbon.mY = kCornerY;
        startScale = kCornerScale;
    }
    const float t = float(Remaining(ribbon)) / float(kLeaveTicks);
    const float exitX = aced ? kAcedExitX : kBlueExitX;
    return {t * ribbon.mX + (1 - t) * exitX, t * ribbon.mY + (1 - t) * kExitY,
            t * startScale + (1 - t) * kExitScale};
}

// Tails shows while the half-turns the coin has made are odd.
bool ShowsHeads(const Effect& coin)
{
    if (coin.mSize < 0)
        return coin.mColor != 0;
    return ((int64_t(coin.mSize) + 90) / 180) % 2 == 0;
}

void DrawCoinHighlight(const Effect& coin, Graphics* g, bool heads)
{
    Image* highlight = IMAGE_COINHILIGHT;
    Image* face = IMAGE_COINHEADS;
    TRect<int> cel;
    if (!highlight || !face || !CelRect(highlight, heads ? 0 : 1, cel))
        return;
    g->DrawImage(highlight, SaturateToInt32(int64_t(Px(coin.mX)) - face->GetWidth() / 2 + 33),
                 SaturateToInt32(int64_t(Px(coin.mY)) - face->GetHeight() / 2 + 113), cel);
}

// "Total Miss!" over the coin; it fades out in the 10 ticks after 150 ticks
// of life are left.
void DrawCoinText(const Effect& coin, Graphics* g, int64_t coinAlpha)
{
    const int64_t remaining = Remaining(coin);
    const int64_t alpha = remaining < kTextTicks ? (255 * remaining - 35700) / 10 : coinAlpha;
    Font* font = FONT_OVERLOAD24GRAD2;
    if (alpha < 0 || !font)
        return;
    static const std::string kText = "Total Miss!";
    Font* previous = g->GetFont();
    g->SetFont(font);
    g->SetColor(Color(0xFFFF00, SaturateToInt32(alpha)));
    g->DrawString(kText, SaturateToInt32(int64_t(Px(coin.mX)) - font->StringWidth(kText) / 2),
                  SaturateToInt32(int64_t(Px(coin.mY)) - 100));
    g->SetFont(previous);
}

} // namespace

void DrawRibbon(Effect& effect, Graphics* g)
{
    const bool aced = effect.mKind != 0;
    Image* image = aced ? IMAGE_ACEDRIBBON : IMAGE_BLUERIBBON;
    // Once its life is set by the player's click it is gone at the end.
    if (!image || (effect.mLife > 0 && effect.mUpdateCnt >= effect.mLife))
        return;
    // The rules park the aced ribbon with -1, which a record brings back as
    // 255: the mode is its low byte.
    const int32_t mode = effect.mMode & 0xFF;
    const int64_t counter = effect.mUpdateCnt;
    Paint paint(g, DRAW_NORMAL);
    Pose pose{effect.mX, effect.mY, 1};
    if (mode >= kFirstMoving && mode <= kLastMoving) {
        pose = MovingPose(effect, mode, g->mIs3D);
    } else {
        const float settled = mode == kSmallRibbon ? kCornerScale : 1;
        pose.mScale = PopScale(counter, settled, g->mIs3D);
        if (counter < 20) {
            g->SetColorizeImages(true);
            g->SetColor(Color(255, 255, 255, SaturateToInt32(counter * kOpaque / 20)));
        }
        if (effect.mLife > 0 && InLast(effect, kLeaveTicks))
            pose = LeavingPose(effect, mode, aced);
    }
    DrawScaledCentred(g, image, pose);
}

void DrawMasterBadge(Effect& effect, Graphics* g)
{
    Image* image = IMAGE_MASTERBADGE;
    if (!image)
        return;
    const int64_t counter = effect.mUpdateCnt;
    Paint paint(g, DRAW_NORMAL);
    if (counter < 5) {
        g->SetColorizeImages(true);
        g->SetColor(Color(255, 255, 255, SaturateToInt32(counter * kOpaque / 5)));
    }
    DrawScaledCentred(g, image, {effect.mX, effect.mY, PopScale(counter, 1, g->mIs3D)});
}

void DrawCoinFlip(Effect& effect, Graphics* g)
{
    if (Remaining(effect) < 0)
        return;
    const int64_t counter = effect.mUpdateCnt;
    const int64_t alpha = counter < 10 ? counter * kOpaque / 10 : FadeOfLast(effect, kOpaque, kCoinFadeTicks);
    const bool landed = effect.mSize < 0;
    const bool heads = ShowsHeads(effect);
    if (Image* face = heads ? IMAGE_COINHEADS : IMAGE_COINTAILS) {
        Transform transform;
        // Spinning, the coin turns about its upright axis.
        if (!landed) {
            const float squash = std::fabs(std::cos(EffectMath::Deg(float(effect.mSize % 180))));
            if (squash != 1)
                transform.Scale(squash, 1);
        }
        const Color tint(255, 255, 255, SaturateToInt32(alpha));
        Paint paint(g, DRAW_NORMAL, tint);
        const float x = float(Px(effect.mX));
        const float y = float(Px(effect.mY));
        if (g->mIs3D) {
            g->SetColor(Color(0, 0, 0, SaturateToInt32(alpha * 60 / kOpaque)));
            g->DrawImageTransform(face, transform, x - 20, y + 15);
            g->SetColor(tint);
        }
        g->DrawImageTransform(face, transform, x, y);
        // Three blinks once it has landed.
        const int64_t sinceLanding = counter + effect.mSize;
        if (landed && sinceLanding < kBlinkSpan && (sinceLanding / kBlinkTicks) % 2 == 0)
            DrawCoinHighlight(effect, g, heads);
    }
    DrawCoinText(effect, g, alpha);
}

} // namespace Quib

// Drawing of the lightning orb: the rod by its state, with rings that start
// below it, grow, rise and fade, half behind it and half in front, and its
// sparks; during fever the rod fades out.
#include <cstdint>

#include "core/Saturate.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "game/effects/LightningOrb.h"
#include "game/playfield/BoardServices.h"
#include "game/playfield/RecordSync.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

// Below the screen's bottom edge the orb is out of sight.
constexpr float kScreenBottom = 600;
constexpr float kRingDrop = 40; // rings start this far below the rod
constexpr float kRingRise = 44;
constexpr float kRingAlpha = 205;
constexpr int64_t kFadeTicks = 100;

} // namespace

Image* LightningOrb::RodImage() const
{
    switch (mState) {
    case STATE_RISING:
    case STATE_HOVERING:
    case STATE_ZAPPING:
        return IMAGE_LIGHTNING_ROD_ZAP;
    case STATE_AFTER_ZAP:
    case STATE_DROPPING:
    case STATE_CHARGE_LOST:
    case STATE_SINKING:
    case STATE_FADING:
        return IMAGE_LIGHTNING_ROD;
    default:
        return IMAGE_LIGHTNING_ROD_ON;
    }
}

void LightningOrb::Draw(Graphics* g)
{
    BoardServices* board = GetBoardServices();
    if (!(mY < kScreenBottom) || !board || !board->GetBucket())
        return;
    DrawRings(g, IMAGE_LIGHTNING_ROD_RING_BACK);
    const bool fading = mState == STATE_FADING;
    if (fading) {
        g->SetColorizeImages(true);
        g->SetColor(Color(255, 255, 255, SaturateToInt32(255 - int64_t(mStateCnt) * 255 / kFadeTicks)));
    }
    if (Image* rod = RodImage())
        g->DrawImage(rod, SaturateToInt32(int64_t(mDrawX) - rod->GetWidth() / 2),
                     RecordFloatToInt(mY - float(rod->GetHeight() / 2)));
    mSparks.Draw(g, mDrawX, RecordFloatToInt(mY - 2));
    if (fading) {
        g->SetColor(Color::White);
        g->SetColorizeImages(false);
    }
    DrawRings(g, IMAGE_LIGHTNING_ROD_RING_FRONT);
}

void LightningOrb::DrawRings(Graphics* g, Image* image)
{
    if (!image || mRings.empty() || mRingLife <= 0)
        return;
    g->SetDrawMode(DRAW_ADDITIVE);
    g->SetColorizeImages(true);
    const TRect<int> source(0, 0, image->GetWidth(), image->GetHeight());
    for (int32_t ticksLeft : mRings) {
        // How far through its life the ring is: it fades in over the first
        // 40 % and out over the last 40 %.
        const float b = 1 - float(ticksLeft) / float(mRingLife);
        float alpha = b < 0.4f ? kRingAlpha * b / 0.4f : kRingAlpha;
        if (b > 0.6f)
            alpha *= 1 - (b - 0.6f) / 0.4f;
        const float scale = 0.4f * b + 0.45f;
        const int32_t width = RecordFloatToInt(float(image->GetWidth()) * scale);
        const int32_t height = RecordFloatToInt(float(image->GetHeight()) * scale);
        // A ring from a record may have more ticks left than a ring lives.
        if (width <= 0 || height <= 0)
            continue;
        g->SetColor(Color(255, 255, 255, RecordFloatToInt(alpha)));
        g->DrawImage(image,
                     TRect<int>(RecordFloatToInt(float(mX) - float(width / 2)),
                                RecordFloatToInt(mY - float(height / 2) + kRingDrop - kRingRise * b), width, height),
                     source);
    }
    g->SetDrawMode(DRAW_NORMAL);
    g->SetColor(Color::White);
    g->SetColorizeImages(false);
}

} // namespace Quib

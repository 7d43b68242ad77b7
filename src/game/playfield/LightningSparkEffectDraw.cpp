/*
 * Draws each live spark as one cel of the spark strip, additive and colourised white at partial
 * alpha, scaled and turned about the given point.
 */
#include <algorithm>
#include <cmath>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Transform.h"
#include "game/playfield/LightningSparkEffect.h"
#include "game/res/Res.h"

namespace Quib {

namespace {
constexpr int kSparkAlpha = 200;
} // namespace

void LightningSparkEffect::Draw(Graphics* g, int x, int y)
{
    Image* image = IMAGE_LIGHTNING_BALLSPARK;
    if (!image || mSparks.empty() || image->mCelColumns <= 0)
        return;
    const int cels = image->mCelColumns;
    const int celWidth = image->GetCelWidth();
    // Ticks each cel shows, so the strip plays once over a spark's life.
    const float ticksPerCel = std::ceil(float(mDuration) / float(cels));
    g->SetColor(Color(255, 255, 255, kSparkAlpha));
    g->SetColorizeImages(true);
    g->SetDrawMode(DRAW_ADDITIVE);
    for (const auto& [angle, ticksLeft] : mSparks) {
        // Example: 40 ticks over 8 cels gives 5 ticks per cel. 40 ticks left gives cel 8, held to
        // 7, and 12 left gives cel 2. A negative angle plays the strip backwards.
        int cel = ticksPerCel > 0 ? std::min(int(float(ticksLeft) / ticksPerCel), cels - 1) : 0;
        if (angle < 0)
            cel = cels - 1 - cel;
        Transform transform;
        transform.Scale(mScale, mScale);
        transform.RotateRad(std::fabs(std::trunc(angle)));
        g->DrawImageTransform(image, transform, TRect<int>(cel * celWidth, 0, celWidth, image->GetHeight()),
                              float(x), float(y));
    }
    // Restores the default drawing state for whatever is drawn next.
    g->SetDrawMode(DRAW_NORMAL);
    g->SetColorizeImages(false);
    g->SetColor(Color::White);
}

} // namespace Quib

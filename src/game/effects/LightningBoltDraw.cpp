// Drawing of a chain-lightning bolt: a flickering strip of bolt segments
// from the object it leaves to its target or to the lightning orb, over a
// coloured glow with 3-D drawing.
#include <cmath>
#include <cstdint>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Transform.h"
#include "game/effects/EffectDraws.h"
#include "game/effects/EffectMath.h"
#include "game/effects/EffectPaint.h"
#include "game/playfield/BoardServices.h"
#include "game/res/Res.h"

namespace Quib {

using namespace EffectPaint;

namespace {

constexpr float kBoltPi = 3.141592f;
constexpr int64_t kTicksPerCel = 4;
// A bolt on the field takes a few dozen segments at most; objects from a
// record may stand anywhere, and a bolt that would take more is not drawn.
constexpr double kMaxSegments = 1000;

// Where the bolt ends: its target, or the orb for a bolt sent there.
bool FindBoltEnd(const Effect& bolt, BoardServices& board, float& x, float& y)
{
    if (PhysObj* target = bolt.mObj2.Get()) {
        x = target->GetXPos();
        y = target->GetYPos();
        return true;
    }
    return bolt.mMode != 0 && board.GetLightningOrbPos(x, y);
}

} // namespace

void DrawLightningBolt(Effect& effect, Graphics* g)
{
    BoardServices* board = GetBoardServices();
    PhysObj* source = effect.mObj1.Get();
    float endX = 0;
    float endY = 0;
    if (!board || !source || !FindBoltEnd(effect, *board, endX, endY))
        return;
    // The bolt follows the object it leaves.
    effect.mX = source->GetXPos();
    effect.mY = source->GetYPos();
    const float dx = effect.mX - endX;
    const float dy = effect.mY - endY;
    const float length = std::sqrt(dx * dx + dy * dy);
    Image* small = IMAGE_LIGHTNING_FRONT_SMALL;
    Image* front = small && length <= float(small->GetHeight()) ? small : IMAGE_LIGHTNING_FRONT;
    if (!front || front->GetHeight() <= 0 || front->mCelColumns <= 0)
        return;
    const float height = float(front->GetHeight());
    const double segments = std::ceil(double(length) / double(height));
    if (!(segments >= 1 && segments <= kMaxSegments))
        return;
    const int count = int(segments);
    const float stepX = dx / float(count);
    const float stepY = dy / float(count);
    const float stepLength = length / float(count);
    const float angle = std::atan2(stepX, stepY) + kBoltPi;
    const TRect<int> cel = front->GetCelRect(
        EffectMath::Wrap(int32_t(effect.mUpdateCnt / kTicksPerCel), front->mCelColumns), 0);
    Image* back = g->mIs3D ? IMAGE_LIGHTNING_BACK : nullptr;
    Paint paint(g, DRAW_ADDITIVE);
    for (int i = 0; i < count; ++i) {
        const float x = effect.mX - stepX * (float(i) + 0.5f);
        const float y = effect.mY - stepY * (float(i) + 0.5f);
        if (back && back->GetHeight() > 0) {
            g->SetColorizeImages(true);
            g->SetColor(Color(effect.mColor));
            Transform glow;
            glow.Scale(0.5f, stepLength / float(back->GetHeight()));
            glow.RotateRad(angle);
            g->DrawImageTransform(back, glow, x, y);
            g->SetColorizeImages(false);
        }
        Transform bolt;
        bolt.Scale(stepLength * 0.5f / height + 0.5f, stepLength / height);
        bolt.RotateRad(angle);
        g->DrawImageTransform(front, bolt, cel, x, y);
    }
    g->SetColor(Color::White);
}

} // namespace Quib

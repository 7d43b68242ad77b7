// The composers of single effects: the coin flip, the end-of-level ribbons
// and badge, and the bubbles. The bursts and the powers have files of their
// own (EffectMgrBlasts, EffectMgrFever, EffectMgrPowers).
#include "game/effects/EffectMgr.h"

#include "core/MTRand.h"

namespace Quib {

namespace {
// Rising speeds of the bubbles, by the first draw.
constexpr float kBubbleSpeeds[] = {0.67f, 0.83f, 1.0f, 1.07f, 0.76f, 0.93f};
constexpr int32_t kBubbleCels = 4;
} // namespace

Effect* EffectMgr::AddCoinFlip(float x, float y, bool heads)
{
    Effect* coin = AddEffect(EFFECT_COIN_FLIP, x, y, 0);
    coin->mLife = 250;
    const uint32_t d = Rand();
    coin->mColor = heads ? 1 : 0;
    coin->mSize = int32_t(d % 360); // its start angle
    return coin;
}

Effect* EffectMgr::AddRibbon(float x, float y, int32_t ribbonKind, int32_t delay)
{
    Effect* ribbon = AddEffect(EFFECT_RIBBON, x, y, 0);
    // It stays until the player's click sets its life.
    ribbon->mLife = 0;
    ribbon->mUpdateCnt = -delay;
    ribbon->mMode = 0;
    ribbon->mKind = ribbonKind;
    return ribbon;
}

Effect* EffectMgr::AddMasterBadge(float x, float y, int32_t delay)
{
    Effect* badge = AddEffect(EFFECT_MASTER_BADGE, x, y, 0);
    badge->mLife = 0;
    badge->mUpdateCnt = -delay;
    return badge;
}

int32_t* EffectMgr::AddBubble(float x, float y)
{
    Effect* bubble = AddEffect(EFFECT_BUBBLE, x, y, 0);
    bubble->mVY = -kBubbleSpeeds[Rand() % 6];
    bubble->mSize = int32_t(Rand() % kBubbleCels);
    // The last cel is drawn again, so it comes up more rarely.
    if (bubble->mSize == kBubbleCels - 1)
        bubble->mSize = int32_t(Rand() % kBubbleCels);
    // It ends once it leaves the top of the field.
    bubble->mLife = 0;
    return &bubble->mUpdateCnt;
}

} // namespace Quib

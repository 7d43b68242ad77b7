// The composers: operations that turn one game event into a set of
// effects. Many draw from the common generator, which the rules share, so
// each takes exactly its draws in its order.
#include "game/effects/EffectMgr.h"

#include "core/MTRand.h"

namespace Quib {

namespace {
// Rising speeds of the bubbles, by the first draw.
constexpr float kBubbleSpeeds[] = {0.67f, 0.83f, 1.0f, 1.07f, 0.76f, 0.93f};
constexpr int32_t kBubbleCels = 4;
} // namespace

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

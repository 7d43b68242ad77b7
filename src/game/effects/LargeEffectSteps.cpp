// The steps of the large animations: the end-of-level ribbon, the coin flip
// and the praise character.
#include <algorithm>
#include <list>

#include "game/effects/EffectMgr.h"
#include "game/effects/EffectSteps.h"
#include "game/playfield/BoardServices.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

// Ribbon kinds and modes.
constexpr int32_t kAcedRibbon = 1;
constexpr int32_t kAcedBringingBlue = 2;
constexpr int32_t kCornerMoveTicks = 20;
constexpr int32_t kSmallRibbon = 254;
// The rules' end reward of the blue ribbon.
constexpr int32_t kClearedReward = 2;

constexpr int32_t kCoinSpinTicks = 150; // spins at least until this much life is left
constexpr int32_t kFenzoLeaveTicks = 20;
constexpr float kPlayAreaWidth = 650;
constexpr float kPlayAreaHeight = 560;

int64_t Remaining(const Effect& effect)
{
    return int64_t(effect.mLife) - effect.mUpdateCnt;
}

} // namespace

void RibbonStep(Effect& effect, EffectMgr& mgr)
{
    BoardServices* board = GetBoardServices();
    if (!board)
        return;
    if (effect.mUpdateCnt > 0 && effect.mUpdateCnt == effect.mLife) {
        if (effect.mKind == kAcedRibbon)
            board->SetLevelAcedBefore();
        else
            board->SetLevelClearedBefore();
    }
    if (effect.mKind < kAcedBringingBlue || (effect.mUpdateCnt <= 80 && effect.mLife <= 0))
        return;
    // The aced ribbon moves to the corner and the rules bring the blue one,
    // which lands at the back of layer 0.
    effect.mKind -= 1;
    std::list<Effect>& layer = mgr.mEffectLists[size_t(0 - EffectMgr::kMinLayer)];
    const size_t before = layer.size();
    board->AddEndReward(kClearedReward, true);
    effect.mMode = kCornerMoveTicks;
    effect.mUpdateCnt = 0;
    if (layer.size() > before && layer.back().mType == EFFECT_RIBBON)
        layer.back().mMode = kSmallRibbon;
}

void CoinFlipStep(Effect& effect, EffectMgr&)
{
    // Landed: the size holds minus the tick it landed on.
    if (effect.mSize < 0)
        return;
    const int32_t old = effect.mSize;
    int32_t angle = (old % 360 + 9) % 360;
    // Never seen edge-on.
    if (angle >= 88 && angle <= 92)
        angle = 93;
    else if (angle >= 268 && angle <= 272)
        angle = 273;
    effect.mSize = angle;
    if (Remaining(effect) >= kCoinSpinTicks)
        return;
    // Heads lands on passing a full turn, tails on passing half a turn.
    const bool landed = effect.mColor != 0 ? angle < old : old <= 180 && angle >= 180;
    if (landed)
        effect.mSize = -effect.mUpdateCnt;
}

void FenzoStep(Effect& effect, EffectMgr&)
{
    BoardServices* board = GetBoardServices();
    if (!board)
        return;
    // Both records ask; the repeat interval lets one through.
    if (effect.mUpdateCnt == 1)
        board->AddSound(SOUND_POWERUP_MULTIBALL, 0, 0, 0, 100, -1);
    if (Remaining(effect) < kFenzoLeaveTicks)
        return;
    const float width = IMAGE_FENZO ? float(IMAGE_FENZO->GetWidth()) : 0;
    const float height = IMAGE_FENZO ? float(IMAGE_FENZO->GetHeight()) : 0;
    const float reach = width + 100;
    const float left = effect.mKind != 0 ? kPlayAreaWidth - reach : 0;
    const float top = kPlayAreaHeight - height - 50;
    for (const SmartPtr<PhysObj>& ball : board->GetBalls()) {
        const float x = ball->GetXPos();
        const float y = ball->GetYPos();
        if (x >= left && x < left + reach && y >= top && y < kPlayAreaHeight) {
            // Leaves at once, sinking from where it stood.
            const int64_t life = effect.mLife;
            effect.mUpdateCnt = int32_t(std::max(life - effect.mUpdateCnt, life - kFenzoLeaveTicks));
            return;
        }
    }
}

} // namespace Quib

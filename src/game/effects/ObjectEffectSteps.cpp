// The steps of the effects bound to objects and balls: the ball sinking into
// a hole, the spooky eyes with their trail, and the style spin's points.
#include <cmath>

#include "game/effects/EffectMath.h"
#include "game/effects/EffectMgr.h"
#include "game/effects/EffectSteps.h"
#include "game/playfield/Ball.h"
#include "game/playfield/BoardServices.h"

namespace Quib {

using namespace EffectMath;

namespace {

constexpr int32_t kSpookySparkles = 4;
// The eyes' life until the last spooky ball leaves.
constexpr int32_t kEyesLife = 10000;

void AddSpookySparkles(EffectMgr& mgr, PhysObj& ball)
{
    for (int32_t i = 0; i < kSpookySparkles; ++i) {
        const int32_t r1 = R();
        const int32_t r2 = R();
        Effect* sparkle = mgr.AddEffect(EFFECT_SPOOKY_SPARKLE, ball.GetXPos() - 6 + float(r2 % 12),
                                        ball.GetYPos() - 6 + float(r1 % 12), 0, true);
        sparkle->mVX = float(R() % 5 - 2) / 10;
        sparkle->mVY = float(R() % 5 - 2) / 10;
        sparkle->mLife = 50;
        sparkle->mKind = R() % 2;
    }
}

} // namespace

bool IsSpookyBall(const PhysObj& obj)
{
    const Ball* ball = dynamic_cast<const Ball*>(&obj);
    return ball && (ball->mWrapPending || ball->mWrapped);
}

void BallHoleStep(Effect& effect, EffectMgr&)
{
    if (!effect.mObj1 || !effect.mObj2)
        return;
    const QuibVector2 centre = effect.mObj2->GetCenter();
    effect.mVX = (0.2f * (centre.x - effect.mX) + effect.mVX) * 0.7f;
    effect.mVY = (0.2f * (centre.y - effect.mY) + effect.mVY) * 0.7f;
    effect.mX += effect.mVX;
    effect.mY += effect.mVY;
}

void SpookyEyesStep(Effect& effect, EffectMgr& mgr)
{
    BoardServices* board = GetBoardServices();
    if (!board)
        return;
    bool anySpooky = false;
    for (const SmartPtr<PhysObj>& ball : board->GetBalls()) {
        if (IsSpookyBall(*ball)) {
            anySpooky = true;
            AddSpookySparkles(mgr, *ball);
        }
    }
    // Two more updates, then the eyes are gone.
    if (!anySpooky && effect.mLife == kEyesLife)
        effect.mLife = effect.mUpdateCnt + 1;
}

void StyleSpinStep(Effect& effect, EffectMgr&)
{
    if (!GetBoardServices())
        return;
    const int32_t counter = effect.mUpdateCnt;
    const float theta = counter <= 18 ? 0.295f : 0.295f / float(counter - 18);
    const float cx = float(effect.mKind);
    const float cy = float(effect.mMode);
    // From one step back, so that with the velocity added the point stays a
    // step behind and its velocity points back along the path.
    const float px = effect.mX - effect.mVX;
    const float py = effect.mY - effect.mVY;
    const float qx = std::cos(theta) * (px - cx) + std::sin(theta) * (py - cy) + cx;
    const float qy = cy - std::sin(theta) * (px - cx) + std::cos(theta) * (py - cy);
    effect.mX = qx;
    effect.mY = qy;
    effect.mVX = px - qx;
    effect.mVY = py - qy;
}

} // namespace Quib

// The steps of the fever particles: the sparkle that leaves a trail and
// homes on a ball, the space star's drift, the fever spark's swirl and the
// fever crackle that bursts into trails.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "game/effects/EffectMath.h"
#include "game/effects/EffectMgr.h"
#include "game/effects/EffectSteps.h"
#include "game/playfield/BoardServices.h"

namespace Quib {

using namespace EffectMath;

namespace {

constexpr int32_t kCrackleTrails = 5;
// A homing sparkle is never slower than this, squared.
constexpr float kMinSquaredSpeed = 6;
// A fever spark only feels a ball within this squared distance.
constexpr float kSteerReach = 1000;
constexpr float kSteerTurn = 0.04f;

// Trails high on the field are drawn over the interface.
int32_t TrailLayer(const Effect& effect)
{
    return effect.mY < 150 ? 2 : 0;
}

// One draw: a spread from -0.99 to 1.
float DrawSpread()
{
    return 1 - float(R() % 200) / 100;
}

PhysObj* BallAt(const PhysObjList& balls, int32_t index)
{
    return std::next(balls.begin(), index)->Get();
}

void Damp(Effect& effect)
{
    effect.mVX *= 0.95f;
    effect.mVY *= 0.95f;
}

} // namespace

void SparkleFeverStep(Effect& effect, EffectMgr& mgr)
{
    const int32_t counter = effect.mUpdateCnt;
    Effect* trail = mgr.AddEffect(EFFECT_FEVER_TRAIL, effect.mX, effect.mY, TrailLayer(effect));
    trail->mKind |= 7;
    trail->mLife = 25;
    trail->mVX = DrawSpread() * 0.1f + 0.25f * effect.mVX;
    // Thick at first, thin soon.
    trail->mSize = int32_t(std::max<int64_t>(60 / (int64_t(counter) + 10), 1) + 4);
    trail->mVY = DrawSpread() * 0.1f + 0.25f * effect.mVY;
    trail->mUpdateCnt = -1;
    trail->mColor = HueColor(counter, 128);

    BoardServices* board = GetBoardServices();
    if (!board || counter <= 19)
        return;
    const PhysObjList& balls = board->GetBalls();
    if (balls.empty())
        return;
    PhysObj* ball = BallAt(balls, Wrap(effect.mKind, int32_t(balls.size())));
    const float g = ball->GetXPos() - effect.mX;
    const float h = ball->GetYPos() - effect.mY;
    const float l = std::pow(g * g + h * h, 0.6f);
    if (l <= 0)
        return;
    effect.mVX = 0.95f * effect.mVX + 1.7f * g / l;
    effect.mVY = 0.95f * effect.mVY + 1.7f * h / l;
    const float r = effect.mVX * effect.mVX + effect.mVY * effect.mVY;
    if (r > 0 && r < kMinSquaredSpeed) {
        effect.mVX *= kMinSquaredSpeed / r;
        effect.mVY *= kMinSquaredSpeed / r;
    }
}

void SpaceStarStep(Effect& effect, EffectMgr&)
{
    effect.mVX = (effect.mVX - float(50 - R() % 100) / 100) * 0.95f;
    effect.mVY *= 0.95f;
}

void FeverSparkSteer(Effect& effect, EffectMgr&)
{
    // A phase counter; wraps rather than overflows on an endless spark.
    effect.mKind = int32_t(uint32_t(effect.mKind) + 1);
    if (effect.mMode == 0)
        return;
    BoardServices* board = GetBoardServices();
    if (!board || board->IsSlowMoHoldTick())
        return;
    const PhysObjList& balls = board->GetBalls();
    if (balls.empty()) {
        Damp(effect);
        return;
    }
    PhysObj* ball = BallAt(balls, R() % int32_t(balls.size()));
    const float dx = effect.mX - ball->GetXPos();
    const float dy = effect.mY - ball->GetYPos();
    if (dx == 0 && dy == 0)
        return;
    const float e = std::max(dx * dx + dy * dy, 4.0f);
    if (e >= kSteerReach) {
        Damp(effect);
        return;
    }
    effect.mVX += 2 * dx / e;
    effect.mVY += 2 * dy / e;
    const float phi = (effect.mMode & 1) != 0 ? -kSteerTurn : kSteerTurn;
    const float vx = effect.mVX;
    const float vy = effect.mVY;
    effect.mVX = std::cos(phi) * vx + std::sin(phi) * vy;
    effect.mVY = std::cos(phi) * vy - std::sin(phi) * vx;
}

void FeverCrackleStep(Effect& effect, EffectMgr& mgr)
{
    effect.mColor = HueColor(effect.mKind, 128);
    if (!Is3D() || effect.mUpdateCnt != effect.mMode)
        return;
    BoardServices* board = GetBoardServices();
    if (!board || board->GetGoalPegsLeft() > 0)
        return;
    for (int32_t i = 0; i < kCrackleTrails; ++i) {
        const int32_t r1 = R();
        const int32_t r2 = R();
        Effect* trail = mgr.AddEffect(EFFECT_FEVER_TRAIL, effect.mX + float(r2 % 2), effect.mY + float(r1 % 2),
                                      TrailLayer(effect));
        trail->mKind |= 6;
        trail->mLife = 25;
        trail->mVX = DrawSpread() * 3.6f + effect.mVX;
        trail->mVY = DrawSpread() * 3.6f + effect.mVY;
        trail->mSize = 4;
        trail->mUpdateCnt = -1;
        trail->mGravity = effect.mGravity;
        trail->mColor = effect.mColor;
    }
}

} // namespace Quib

// Drawing of the spooky ball's effects: green poofs, ghosts that spiral out
// of them, the eyes on every spooky ball and the sparkles of its trail.
#include <cmath>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Transform.h"
#include "game/effects/EffectDraws.h"
#include "game/effects/EffectMath.h"
#include "game/effects/EffectPaint.h"
#include "game/effects/EffectSteps.h"
#include "game/playfield/Ball.h"
#include "game/playfield/BoardServices.h"
#include "game/res/Res.h"

namespace Quib {

using namespace EffectPaint;

namespace {

constexpr int32_t kPoofKinds = 4;
constexpr float kGhostTurn = 0.03f;
constexpr float kGhostSpread = 3;

struct Point {
    float x;
    float y;
};

// Where the ghost stands at a counter: on a spiral that widens by three
// pixels a tick.
Point GhostAt(const Effect& effect, float turn, float counter)
{
    const float angle = turn * counter + effect.mAngle;
    const float radius = kGhostSpread * counter;
    return {effect.mX + radius * std::cos(angle), effect.mY + radius * std::sin(angle)};
}

} // namespace

void DrawSpookyPoof(Effect& effect, Graphics* g)
{
    // Two pictures of two cels each; a record may carry any kind.
    if (effect.mKind < 0 || effect.mKind >= kPoofKinds)
        return;
    Image* image = effect.mKind < 2 ? IMAGE_SPOOKYPOOF1 : IMAGE_SPOOKYPOOF2;
    TRect<int> cel;
    if (!image || !CelRect(image, effect.mKind % 2, cel))
        return;
    const int32_t alpha = FadeOfLast(effect, 255, 40);
    if (alpha <= 0)
        return;
    Paint paint(g, DRAW_NORMAL, Color(0x44FF44, alpha));
    Transform transform;
    const float scale = float(effect.mUpdateCnt) / 10 + 0.2f;
    transform.Scale(scale, scale);
    g->DrawImageTransform(image, transform, cel, effect.mX, effect.mY);
}

void DrawSpookyGhost(Effect& effect, Graphics* g)
{
    Image* image = IMAGE_SPOOKYGHOST;
    // mColor holds the tick the ghost appears on.
    if (!image || effect.mUpdateCnt < effect.mColor)
        return;
    const int64_t shown = int64_t(effect.mUpdateCnt) - effect.mColor;
    int64_t alpha = 255;
    if (shown < 10)
        alpha = shown * 255 / 10;
    else if (InLast(effect, 70))
        alpha = Remaining(effect) * 255 / 70;
    if (alpha <= 0)
        return;
    // Turned along its path: from where it stood a tick ago to where it is.
    const float turn = effect.mKind != 0 ? -kGhostTurn : kGhostTurn;
    const float counter = float(effect.mUpdateCnt);
    const Point now = GhostAt(effect, turn, counter);
    const Point before = GhostAt(effect, turn, counter - 1);
    Paint paint(g, DRAW_NORMAL, Color(0xAAFFAA, SaturateToInt32(alpha)));
    Transform transform;
    transform.RotateRad(std::atan2(before.y - now.y, now.x - before.x) - EffectMath::kPi / 2);
    g->DrawImageTransform(image, transform, now.x, now.y);
}

void DrawSpookyEyes(Effect&, Graphics* g)
{
    BoardServices* board = GetBoardServices();
    Image* image = IMAGE_SPOOKYEYES;
    if (!board || !image)
        return;
    g->SetColor(Color::White);
    Transform transform;
    transform.Scale(1.2f, 1.2f);
    for (const SmartPtr<PhysObj>& obj : board->GetBalls()) {
        const Ball* ball = dynamic_cast<const Ball*>(obj.Get());
        if (ball && IsSpookyBall(*ball))
            g->DrawImageTransform(image, transform, ball->mDrawX + 2, ball->mDrawY + 2);
    }
}

void DrawSpookySparkle(Effect& effect, Graphics* g)
{
    int64_t strength = 10;
    if (effect.mUpdateCnt < 10)
        strength = effect.mUpdateCnt;
    else if (InLast(effect, 40))
        strength = Remaining(effect) * 10 / 40;
    if (strength <= 0)
        return;
    const bool star = effect.mKind != 0;
    Image* image = star ? IMAGE_SPACESTAR : IMAGE_SPOOKYTRAIL;
    if (!image)
        return;
    const Color tint = star ? Color(0x808020, int(4 * strength)) : Color(0x60FF20, int(strength));
    Paint paint(g, star ? DRAW_ADDITIVE : DRAW_NORMAL, tint);
    DrawCentered(g, image, effect.mX, effect.mY);
}

} // namespace Quib

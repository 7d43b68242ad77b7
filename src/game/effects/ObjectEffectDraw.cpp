// Drawing of the effects bound to objects and points of the field: the
// pyramid's ray, the bucket's glow and motes, a falling hat, a ball sinking
// into a hole, the flash of a level bumper and the points of a style spin.
#include <algorithm>
#include <cmath>

#include "core/OrvCommon.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Transform.h"
#include "game/effects/EffectDraws.h"
#include "game/effects/EffectMath.h"
#include "game/effects/EffectPaint.h"
#include "game/playfield/Ball.h"
#include "game/playfield/BoardServices.h"
#include "game/res/Res.h"

namespace Quib {

using namespace EffectPaint;
using EffectMath::kPi;

namespace {

constexpr float kTwoPi = 2 * kPi;
constexpr float kHatLift = 20;
constexpr int32_t kCatcherTint = 0xFFFF88;
constexpr int32_t kSpinPoints = 15;

// A hat leans with the sideways speed, a quarter turn at most.
float HatTilt(float velocityX)
{
    return std::clamp(velocityX / 3, -1.0f, 1.0f) * kPi / 4;
}

// Fades in over the first ticks and out over the last: value × counter /
// in, value × remaining / out, else value, in whole numbers.
int64_t FadeInOut(const Effect& effect, int64_t value, int64_t in, int64_t out)
{
    if (effect.mUpdateCnt < in)
        return value * effect.mUpdateCnt / in;
    if (InLast(effect, out))
        return value * Remaining(effect) / out;
    return value;
}

void DrawPyramidBalls(const Effect& effect, Graphics* g, Image* ball, float x, float y)
{
    // A turn over the glow's life, the small ball against the large one.
    const float turn = float(effect.mUpdateCnt) * kTwoPi / float(effect.mLife);
    Transform large;
    if (g->mIs3D)
        large.RotateRad(turn + kPi);
    g->DrawImageTransform(ball, large, x, y);
    Transform small;
    small.Scale(0.66f, 0.66f);
    if (g->mIs3D)
        small.RotateRad(-turn + kPi);
    g->DrawImageTransform(ball, small, x, y);
}

// The hat of a ball sinking into a hole: from where it sat on the ball to
// the hole as the ball shrinks.
void DrawSinkingHat(const Effect& effect, Graphics* g, Ball& ball, float toGo, float scale)
{
    Image* hat = ball.mHat ? IMAGE_MAGICHAT : IMAGE_HAT;
    if (!hat)
        return;
    Transform transform;
    if (scale != 1)
        transform.Scale(scale, scale);
    if (g->mIs3D)
        transform.RotateRad(HatTilt(effect.mVX));
    g->DrawImageTransform(hat, transform, effect.mX + (ball.mHatX - ball.mX) * toGo,
                          effect.mY + (ball.mHatY - ball.mY - kHatLift) * toGo);
}

} // namespace

void DrawPyramidRay(Effect& effect, Graphics* g)
{
    PhysObj* pyramid = effect.mObj1.Get();
    Image* image = IMAGE_PYRAMIDRAY;
    if (!pyramid || !image || image->GetHeight() <= 0)
        return;
    const int32_t counter = effect.mUpdateCnt;
    const float px = pyramid->GetXPos();
    const float py = pyramid->GetYPos();
    // The ray shoots out to its full length in five ticks.
    const float length = std::hypot(px - effect.mX, py - effect.mY) * InterpValF(counter, 5, 0.2f, 1);
    float strength = 1;
    if (counter < 20)
        strength = float(counter) / 20;
    else if (InLast(effect, 80))
        strength = float(Remaining(effect)) / 80;
    Paint paint(g, DRAW_ADDITIVE, Color(136, 255, 136, Px(255 * strength)));
    const float height = float(image->GetHeight());
    float halfHeight = height / 2;
    Transform transform;
    if (g->mIs3D) {
        transform.Scale(InterpValF(counter, 20, 0.5f, 1), length / height);
        halfHeight *= length / height;
    }
    // From the point up, then turned towards the pyramid.
    transform.Translate(0, -halfHeight);
    transform.RotateRad(std::atan2(effect.mY - py, px - effect.mX) - kPi / 2);
    g->DrawImageTransform(image, transform, effect.mX, effect.mY);
}

void DrawCatcherGlow(Effect& effect, Graphics* g)
{
    PhysObj* bucket = effect.mObj1.Get();
    Image* glow = IMAGE_CATCHERGLOW;
    // The balls turn once over the life, which must then be positive.
    if (!bucket || !glow || effect.mLife <= 0)
        return;
    const float x = bucket->GetXPos();
    const float y = bucket->GetYPos();
    const int64_t alpha = FadeInOut(effect, 255, 20, 30);
    Paint paint(g, DRAW_NORMAL, Color(kCatcherTint, Px(double(alpha) * 0.9)));
    DrawCentered(g, glow, x, y - 57);
    g->SetDrawMode(DRAW_ADDITIVE);
    if (effect.mKind != 0 && IMAGE_PYRAMIDBALL)
        DrawPyramidBalls(effect, g, IMAGE_PYRAMIDBALL, x, y - 12);
}

void DrawCatcherMote(Effect& effect, Graphics* g)
{
    PhysObj* bucket = effect.mObj1.Get();
    Image* image = IMAGE_SPACESTAR;
    // The orbit runs over the life, which must then be positive.
    if (!bucket || !image || effect.mLife <= 0)
        return;
    // Its position is an offset from the bucket, rising as mY grows.
    const float x0 = bucket->GetXPos() + effect.mX;
    const float y0 = bucket->GetYPos() - effect.mY;
    const int64_t seed = effect.mMode;
    const float radius = float((seed + 7) % 11) / 0.7f;
    const float angle = (float(seed % 13 + 5) / -18 + 9) * (float(effect.mUpdateCnt) / float(effect.mLife) * 0.44f) +
                        float(seed % 17) / 17 * kTwoPi;
    const int64_t alpha = FadeInOut(effect, 355 - 100 * int64_t(effect.mKind), 20, 30);
    Paint paint(g, DRAW_ADDITIVE, Color(kCatcherTint, Px(double(alpha) * 0.9)));
    DrawSquare(g, image, x0 + std::sin(angle) * radius, y0 + std::cos(angle) * radius, effect.mKind);
}

void DrawHat(Effect& effect, Graphics* g)
{
    Image* image = effect.mKind != 0 ? IMAGE_MAGICHAT : IMAGE_HAT;
    if (!image)
        return;
    g->DrawImageRotated(image, Px(effect.mX - float(image->GetWidth() / 2)),
                        Px(effect.mY - float(image->GetHeight() / 2) - kHatLift), HatTilt(effect.mVX));
}

void DrawBallHole(Effect& effect, Graphics* g)
{
    // The ball shrinks over the life, which must then be positive.
    if (!effect.mObj1 || !effect.mObj2 || effect.mLife <= 0)
        return;
    const float toGo = 1 - float(effect.mUpdateCnt) / float(effect.mLife);
    const float scale = 0.1f + 0.9f * toGo;
    Ball* ball = dynamic_cast<Ball*>(effect.mObj1.Get());
    if (ball && ball->mHasHat)
        DrawSinkingHat(effect, g, *ball, toGo, scale);
    const bool fireball = ball && ball->mFireball;
    Image* image = fireball ? IMAGE_FIREBALL : IMAGE_BALL;
    if (!image)
        return;
    Transform transform;
    if (scale != 1)
        transform.Scale(scale, scale);
    BoardServices* board = GetBoardServices();
    if (fireball && g->mIs3D && board)
        transform.RotateRad(float(board->GetBoardTickCount()) * 0.05f);
    DrawTransformed(g, image, transform, TRect<int>(0, 0, image->GetWidth(), image->GetHeight()), effect.mX,
                    effect.mY, g->mIs3D);
}

void DrawLevelBumper(Effect& effect, Graphics* g)
{
    PhysObj* struck = effect.mObj1.Get();
    PhysObj* flash = effect.mObj2.Get();
    if (!struck || !flash || !flash->mImage)
        return;
    const int32_t alpha = FadeOfLast(effect, 200, 10);
    if (alpha <= 0)
        return;
    const QuibVector2 centre = struck->GetCenter();
    Paint paint(g, DRAW_NORMAL, Color(255, 255, 255, alpha));
    DrawCentered(g, flash->mImage, centre.x, centre.y);
}

void DrawStyleSpin(Effect& effect, Graphics* g)
{
    Image* star = IMAGE_SPACESTAR;
    if (!GetBoardServices() || !star)
        return;
    const int64_t counter = effect.mUpdateCnt;
    const int64_t b = std::min(Remaining(effect), counter);
    const float brightness = float(b) / 20;
    const int32_t alpha = counter <= 20 ? SaturateToInt32(4 * b + 80) : Px(160 * brightness * brightness);
    Paint paint(g, DRAW_ADDITIVE, Color(100, 255, 155, alpha));
    // The points lead a tail of stars that shrink behind them and spread
    // out in the second half of the life.
    const float cx = float(effect.mKind);
    const float cy = float(effect.mMode);
    const float dx = effect.mX - cx;
    const float dy = effect.mY - cy;
    const float h = (float(b + 1) * dx / 14 + 2 * dx) / 3;
    const float l = dy * float(b + 1) / 14;
    const float baseX = cx + h;
    const float baseY = cy + l;
    const int64_t stars = std::min<int64_t>(b, kSpinPoints);
    for (int32_t i = 0; i < stars; ++i) {
        float t = float(i) / 14 * (float(i) / 14);
        if (counter > effect.mLife / 4)
            t *= (float(effect.mLife) * 0.5f - float(counter)) * 0.05f;
        const int32_t u = (kSpinPoints - i) / 6 + 1;
        const TRect<int> dest(Px(baseX - float(u) + float(i) * effect.mVX * 0.075f - 0.3f * t * h),
                              Px(baseY - float(u) + float(i) * effect.mVY * 0.075f - 0.3f * t * l), 2 * u, 2 * u);
        g->DrawImage(star, dest, TRect<int>(0, 0, star->GetWidth(), star->GetHeight()));
    }
}

} // namespace Quib

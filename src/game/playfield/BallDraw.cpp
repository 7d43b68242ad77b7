/*
 * Draws balls and static round bodies. Draw sends static bodies to DrawStaticBody and skips the
 * hat ball. It draws a ball of radius exactly 6 through DrawSmallBall and any other radius through
 * DrawBigBall, then its spark effect. DrawShadow is a separate call that draws only a static
 * body's shadow and its peg glow. Swirl, fireball and spark angles follow the board tick count,
 * which reads 0 when there are no board services.
 */
#include <algorithm>
#include <cmath>

#include "core/Saturate.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "game/kit/ImageHelpers.h"
#include "game/playfield/Ball.h"
#include "game/playfield/BallPegImages.h"
#include "game/playfield/BoardServices.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

constexpr float kSmallRadius = 6.0f;
constexpr float kPegRadius = 10.0f;
constexpr float kQuarterTurn = 0.7853982f;
constexpr float kHatLift = 20;
constexpr int kBallShadowColor = 0x60000000;
constexpr int kPegShadowAlpha = 144;
constexpr float kSwirlTurnPerTick = 0.25f;
constexpr float kFireballTurnPerTick = 0.05f;
constexpr int kSwirlAlpha = 250;
constexpr int kSuperballBlue = 0x4488FF;
constexpr int kSuperballOrange = 0xFF8844;
// Six sparks circle an electrified ball, each showing now and then.
constexpr int kBallSparks = 6;
constexpr int kSparkCelCycle = 24;
constexpr int kSparkVisibleCels = 4;

// Sub-pixel positions through the renderer; software draws the small
// pictures on whole pixels, sharp rather than blurred.
void DrawAt(Graphics* g, Image* image, float x, float y)
{
    // The renderer takes float positions; the software path converts each coordinate from double
    // through SaturateToInt32 before drawing.
    if (g->mIs3D)
        g->DrawImageF(image, x, y);
    else
        g->DrawImage(image, SaturateToInt32(double(x)), SaturateToInt32(double(y)));
}

int32_t BoardTick()
{
    BoardServices* board = GetBoardServices();
    // With no board services every tick-driven angle stays at its starting value.
    return board ? board->GetBoardTickCount() : 0;
}

} // namespace

void Ball::Draw(Graphics* g)
{
    if (mIsStatic) {
        DrawStaticBody(g);
        return;
    }
    if (mIsHat)
        return;
    // An exact float match: only radius 6 gets the small-ball pictures, and every other radius
    // goes through DrawBigBall.
    if (mRadius == kSmallRadius)
        DrawSmallBall(g);
    else
        DrawBigBall(g);
    if (mSparkEffect) {
        mSparkEffect->Draw(g, int(mDrawX + 1), int(mDrawY + 1));
        // The scale is assigned after this frame's draw call, so that call uses whatever scale was
        // set before it.
        mSparkEffect->mScale = mFireball ? 0.65f : 0.4f;
    }
}

void Ball::DrawStaticBody(Graphics* g)
{
    // Priority runs peg info, then the body's own image, then the default peg pair, which is drawn
    // only when both images are loaded.
    if (mPegInfo) {
        mPegInfo->DrawBall(this, g, false);
    } else if (mImage) {
        DrawImage(g, mX, mY, 0, g->mIs3D, false);
    } else if (IMAGE_DEFINNERPEG && IMAGE_DEFOUTERPEG) {
        DrawCircle(g, mX, mY, mRadius, IMAGE_DEFINNERPEG, nullptr, 0);
        // Only the outer ring is tinted with the outline colour; tinting is switched off again so
        // later draws are untinted.
        g->SetColorizeImages(true);
        g->SetColor(Color(int(mOutlineColor)));
        DrawCircle(g, mX, mY, mRadius, IMAGE_DEFOUTERPEG, nullptr, 0);
        g->SetColorizeImages(false);
    }
}

void Ball::DrawSmallBall(Graphics* g)
{
    // The hat goes first so the ball is drawn over it.
    if (mHasHat)
        DrawHat(g);
    const float left = mDrawX - mRadius;
    const float top = mDrawY - mRadius;
    if (IMAGE_BALLSHADOW) {
        g->SetColorizeImages(true);
        g->SetColor(Color(kBallShadowColor));
        // The shadow sits 2 pixels left of and 2 pixels below the ball's box.
        DrawAt(g, IMAGE_BALLSHADOW, left - 2, top + 2);
        g->SetColorizeImages(false);
    }
    if (IMAGE_BALL)
        DrawAt(g, IMAGE_BALL, left, top);
    if (mSuperballState > 0 && IMAGE_SUPERSWIRL) {
        g->SetColorizeImages(true);
        g->SetDrawMode(DRAW_ADDITIVE);
        // State 1 gets the blue swirl and any higher state the orange one.
        g->SetColor(Color(mSuperballState == 1 ? kSuperballBlue : kSuperballOrange, kSwirlAlpha));
        // The swirl turns 0.25 radians per board tick.
        g->DrawImageRotatedF(IMAGE_SUPERSWIRL, left - 8, top - 9, float(BoardTick()) * kSwirlTurnPerTick);
        g->SetDrawMode(DRAW_NORMAL);
        g->SetColorizeImages(false);
    }
    Image* spark = IMAGE_LIGHTNING_SPARK;
    // The spark cels and angles come from the board tick, so without board services no sparks are
    // drawn.
    if (!mElectrified || !GetBoardServices() || !spark)
        return;
    const int32_t tick = BoardTick();
    g->SetColorizeImages(true);
    g->SetDrawMode(DRAW_ADDITIVE);
    g->SetColor(Color(255, 255, 255, 200));
    for (int i = 0; i < kBallSparks; ++i) {
        const int32_t offset = 1371 * i;
        const int32_t multiplier = 7 + 3 * i;
        // Each spark uses its own rate. For i = 1 the multiplier is 10, and at tick 120 that gives
        // 1200 / 50 = 24, which mod 24 is cel 0, so the spark shows. At tick 130 it gives 26 mod
        // 24 = 2, still shown. Cels 4 to 23 are skipped, and so is any negative result from a
        // negative tick.
        const int cel = int(int64_t(tick) * multiplier / 50 % kSparkCelCycle);
        if (cel < 0 || cel >= kSparkVisibleCels)
            continue;
        // The angle places the spark on a circle of radius 9 about the point (left + 7, top + 7).
        // The spark is centred there by half its cel size and rotated by the same angle.
        const float angle = float(offset + tick) * -0.00125f;
        const TRect<int> celRect = spark->GetCelRect(cel);
        g->DrawImageRotatedF(spark, left + 7 - float(celRect.mWidth / 2) + 9 * std::sin(angle),
                             top + 7 - float(celRect.mHeight / 2) + 9 * std::cos(angle), angle, &celRect);
    }
    g->SetDrawMode(DRAW_NORMAL);
    g->SetColorizeImages(false);
}

void Ball::DrawBigBall(Graphics* g)
{
    // A fireball gets no shadow; it draws only its hat and the fireball image, which turns 0.05
    // radians per tick.
    if (mFireball) {
        if (mHasHat)
            DrawHat(g);
        if (IMAGE_FIREBALL)
            g->DrawImageRotatedF(IMAGE_FIREBALL, mDrawX - mRadius, mDrawY - mRadius,
                                 float(BoardTick()) * kFireballTurnPerTick);
        return;
    }
    // The big ball's shadow is offset 2 left and 2 down, as with the small ball.
    if (IMAGE_BIGBALLSHADOW)
        DrawCircle(g, mDrawX - 2, mDrawY + 2, mRadius, IMAGE_BIGBALLSHADOW, nullptr, 0);
    if (IMAGE_BIGBALL)
        DrawCircle(g, mDrawX, mDrawY, mRadius, IMAGE_BIGBALL, nullptr, 0);
}

void Ball::DrawHat(Graphics* g)
{
    // A ball whose mHat is set wears the magic hat.
    Image* hat = mHat ? IMAGE_MAGICHAT : IMAGE_HAT;
    if (!hat)
        return;
    // The tilt is velX / 3 clamped to [-1, 1], times a quarter turn. For velX 1.5 that is 0.5 ×
    // 0.785 ≈ 0.39 radians; at velX 6 or more the tilt stays at 0.785.
    const float tilt = std::clamp(mVelX / 3, -1.0f, 1.0f) * kQuarterTurn;
    // The hat keeps the offset between the drawn and physical centres, is centred on its own size
    // and is raised 20 pixels.
    g->DrawImageRotatedF(hat, mDrawX + mHatX - mX - float(hat->GetWidth() / 2),
                         mDrawY + mHatY - mY - float(hat->GetHeight() / 2) - kHatLift, tilt);
}

void Ball::DrawShadow(Graphics* g)
{
    // Only static bodies flagged to cast one get a shadow.
    if (!mIsStatic || !mDrawShadow)
        return;
    Image* shadow = IMAGE_PEGSHADOW;
    g->SetColorizeImages(true);
    g->SetColor(Color(0, 0, 0, kPegShadowAlpha));
    // Pegs of radius 10 use the peg shadow image; other radii use the big-ball shadow, scaled to
    // the radius, 3 left and 3 down.
    if (mRadius != kPegRadius) {
        if (IMAGE_BIGBALLSHADOW)
            DrawCircle(g, mX - 3, mY + 3, mRadius, IMAGE_BIGBALLSHADOW, nullptr, 0);
    } else if (shadow) {
        float x = mX - 3 - mRadius;
        float y = mY + 3 - mRadius;
        TRect<int> src(0, 0, shadow->GetWidth(), shadow->GetHeight());
        // A moving peg's shadow moves one pixel up and left and uses the whole image; a fixed
        // peg's shadow drops a one-pixel border.
        if (mMover) {
            x -= 1;
            y -= 1;
        } else {
            src = TRect<int>(1, 1, src.mWidth - 2, src.mHeight - 2);
        }
        BlendedImage* blended = gBallPegImage[kPegShadowImage];
        // In 3D the shadow is drawn at float positions. In software, a moving peg uses the
        // quarter-pixel blended copy once it exists and a float draw otherwise, while a fixed peg
        // snaps to whole pixels by truncation.
        if (g->mIs3D)
            g->DrawImageF(shadow, x, y, src);
        else if (mMover && blended && blended->mSource)
            blended->Draw(g, x, y);
        else if (mMover)
            g->DrawImageF(shadow, x, y, src);
        else
            g->DrawImage(shadow, int(x), int(y), src);
    }
    g->SetColorizeImages(false);
    // The peg glow is drawn after the shadow and uses the colourize state as it was reset above.
    if (mPegInfo)
        mPegInfo->DrawGlow(this, g);
}

} // namespace Quib

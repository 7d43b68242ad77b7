// Drawing of the small particles: the time bomb's blast, fireball fire and
// embers, streaks, bubbles, flower sparkles, crackles, smoke, flecks and the
// flames of a fever ball.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Transform.h"
#include "game/effects/EffectDraws.h"
#include "game/effects/EffectMath.h"
#include "game/effects/EffectPaint.h"
#include "game/kit/ImageHelpers.h"
#include "game/res/Res.h"

namespace Quib {

using namespace EffectPaint;

namespace {

constexpr int32_t kStreakColor = 0xFF9944;
constexpr int32_t kOpaque = 255;
// The ticks each smoke cel shows.
constexpr int64_t kSmokeTicksPerCel = 3;
// A fleck cycles through 4 cels of 12 ticks each, a 48-tick loop.
constexpr int64_t kFleckTicksPerCel = 12;
constexpr int64_t kFleckCels = 4;
// Fever-ball flames show only during their first 20 ticks.
constexpr int64_t kFlameTicks = 20;

// Stars stretched to a square: fever and lightning crackles.
void DrawCrackle(Effect& effect, Graphics* g, int64_t half)
{
    Image* image = IMAGE_SPACESTAR;
    if (!image)
        return;
    // The effect's own colour at full alpha, added to the scene; the size argument goes straight
    // to DrawSquare.
    Paint paint(g, DRAW_ADDITIVE, Color(effect.mColor, kOpaque));
    DrawSquare(g, image, effect.mX, effect.mY, half);
}

} // namespace

void DrawExplosion(Effect& effect, Graphics* g)
{
    Image* image = IMAGE_CIRCLE;
    if (!image)
        return;
    // Alpha falls linearly from 150 at tick 0 to 0 at tick 100; at tick 50 it is 75.
    const int64_t alpha = 150 - int64_t(effect.mUpdateCnt) * 150 / 100;
    Paint paint(g, DRAW_NORMAL, Color(0xFF0000, SaturateToInt32(alpha)));
    DrawCircle(g, effect.mX, effect.mY, float(effect.mSize), image, nullptr, 0);
}

void DrawFireballFire(Effect& effect, Graphics* g)
{
    Image* image = IMAGE_FIREBALLFIRE;
    // Fire is drawn only in 3-D mode.
    if (!g->mIs3D || !image)
        return;
    // One row of the strip for every two ticks; the fire is out past the last.
    const int64_t row = effect.mUpdateCnt / 2;
    // Tick 7 shows row 3; once the row passes the strip's last row, nothing is drawn.
    if (row < 0 || row >= image->mCelRows)
        return;
    const TRect<int> source = image->GetCelRect(0, int(row));
    // Rotation starts at mSize degrees and adds one degree per tick; it is converted to radians
    // below.
    const double degrees = double(effect.mSize) + double(effect.mUpdateCnt);
    g->DrawImageRotatedF(image, effect.mX - float(source.mWidth / 2), effect.mY - float(source.mHeight / 2),
                         degrees * EffectMath::kPi / 180, &source);
}

void DrawStreak(Effect& effect, Graphics* g)
{
    Image* image = IMAGE_STREAK;
    if (!image)
        return;
    // Bit 0 of mKind swaps kStreakColor for the effect's colour; bit 1 sets a 20-tick fade and a
    // shorter stretch.
    const bool colored = (effect.mKind & 1) != 0;
    const bool longFade = (effect.mKind & 2) != 0;
    const int32_t alpha = FadeOfLast(effect, kOpaque, longFade ? 20 : 10);
    Paint paint(g, DRAW_ADDITIVE, Color(colored ? effect.mColor : kStreakColor, alpha));
    // The image's top leads along the motion.
    const float angle = std::atan2(effect.mVX, effect.mVY) + EffectMath::kPi;
    const float speed = std::sqrt(effect.mVX * effect.mVX + effect.mVY * effect.mVY);
    Transform transform;
    if (g->mIs3D)
        transform.Scale(0.65f, longFade ? speed * 0.3f + 0.15f : speed * 0.5f + 0.3f);
    transform.RotateRad(angle);
    g->DrawImageTransform(image, transform, effect.mX, effect.mY);
}

void DrawBubble(Effect& effect, Graphics* g)
{
    Image* image = IMAGE_BUBBLES;
    TRect<int> cel;
    // mSize picks the bubble's cel, and a cel that CelRect rejects draws nothing.
    if (!image || !CelRect(image, effect.mSize, cel))
        return;
    // A wobble on every third tick, from the C library's generator: nothing
    // a replay depends on.
    const int32_t jitter = effect.mUpdateCnt % 3 == 0 ? int32_t(random() % 2) : 0;
    Paint paint(g, DRAW_ADDITIVE);
    // The jitter moves the bubble by 0 or 1 pixel.
    g->DrawImage(image, Px(effect.mX - float(cel.mWidth / 2) + float(jitter)),
                 Px(effect.mY - float(cel.mHeight / 2)), cel);
}

void DrawFlowerSparkle(Effect& effect, Graphics* g)
{
    // Fully lit until the last 20 ticks, then linear; with 10 ticks left the alpha is 127.
    const int64_t alpha = std::min<int64_t>(kOpaque, Remaining(effect) * kOpaque / 20);
    Paint paint(g, DRAW_ADDITIVE);
    g->SetColor(Color(0x403010, SaturateToInt32(alpha)));
    g->FillRect(Px(effect.mX - 1), Px(effect.mY - 1), 2, 2);
}

void DrawFeverCrackle(Effect& effect, Graphics* g)
{
    // Small until its burst, then shrinking with the life left.
    const int64_t half = effect.mUpdateCnt < effect.mMode ? 2 : Px(double(Remaining(effect)) * 0.35);
    DrawCrackle(effect, g, half);
}

void DrawLightningCrackle(Effect& effect, Graphics* g)
{
    // Shrinks with the life left: 100 ticks remaining gives about 5.
    DrawCrackle(effect, g, Px(double(Remaining(effect)) * 0.05));
}

void DrawEmber(Effect& effect, Graphics* g)
{
    Image* image = IMAGE_EMBER;
    if (!image)
        return;
    // Without anim info the ember has a single frame; past its last frame nothing is drawn.
    const int64_t frames = image->mAnimInfo ? image->mAnimInfo->mNumCels : 1;
    TRect<int> cel;
    if (effect.mUpdateCnt >= frames || !CelRect(image, image->GetAnimCel(effect.mUpdateCnt), cel))
        return;
    Paint paint(g, DRAW_ADDITIVE, Color(0x806060, 128));
    DrawCentered(g, image, cel, effect.mX, effect.mY, g->mIs3D);
}

void DrawSmoke(Effect& effect, Graphics* g)
{
    Image* image = IMAGE_SMOKE;
    if (!image)
        return;
    // The cel advances every 3 ticks along the strip's columns, and a cel past the last one ends
    // the drawing.
    const int64_t cel = effect.mUpdateCnt / kSmokeTicksPerCel;
    // The small puffs fade over their life, which must then be positive.
    const bool puff = effect.mKind != 0;
    if (cel < 0 || cel >= image->mCelColumns || (puff && effect.mLife <= 0))
        return;
    // A puff's alpha is 64 times the remaining fraction of its life: life 60 with 30 left gives
    // 32. The life > 0 check above guards this division.
    const Color tint = puff ? Color(effect.mColor, SaturateToInt32(Remaining(effect) * 64 / effect.mLife))
                            : Color(0x303030, 48);
    Paint paint(g, DRAW_NORMAL, tint);
    Transform transform;
    if (puff)
        transform.Scale(0.45f, 0.45f);
    DrawTransformed(g, image, transform, image->GetCelRect(int(cel), 0), effect.mX, effect.mY, g->mIs3D);
}

void DrawFleck(Effect& effect, Graphics* g)
{
    Image* image = IMAGE_FLECK;
    if (!image)
        return;
    // mMode shifts the cycle's start: tick 30 with mode 6 gives 36 / 12 = 3. A negative sum leaves
    // a negative remainder, which the next lines wrap into 0..3.
    int64_t index = ((int64_t(effect.mUpdateCnt) + effect.mMode) / kFleckTicksPerCel) % kFleckCels;
    if (index < 0)
        index += kFleckCels;
    // A nonzero mKind plays the cels in reverse order.
    if (effect.mKind != 0)
        index = kFleckCels - 1 - index;
    TRect<int> cel;
    if (!CelRect(image, index, cel))
        return;
    // Alpha 64, fading over the last 10 ticks.
    Paint paint(g, DRAW_NORMAL, Color(effect.mColor, FadeOfLast(effect, 64, 10)));
    Transform transform;
    transform.Scale(0.33f, 0.33f);
    DrawTransformed(g, image, transform, cel, effect.mX, effect.mY, g->mIs3D);
}

void DrawFireballEmber(Effect& effect, Graphics* g)
{
    Image* image = IMAGE_EMBER;
    if (!image)
        return;
    // About 0.15 cels per tick, so tick 20 shows cel 3.
    const int64_t cel = Px(double(effect.mUpdateCnt) * 0.15);
    if (cel < 0 || cel >= image->mCelColumns)
        return;
    const TRect<int> source = image->GetCelRect(int(cel), 0);
    Paint paint(g, DRAW_ADDITIVE, Color(0xA08080, kOpaque));
    // With no angle the ember is drawn without a transform.
    if (effect.mAngle == 0) {
        DrawCentered(g, image, source, effect.mX, effect.mY, g->mIs3D);
        return;
    }
    Transform transform;
    transform.RotateRad(effect.mAngle);
    DrawTransformed(g, image, transform, source, effect.mX, effect.mY, g->mIs3D);
}

void DrawFeverBallFlames(Effect& effect, Graphics* g)
{
    Image* image = IMAGE_SMOKE;
    TRect<int> cel;
    // The cel index is the tick itself, for the first 20 ticks.
    if (!image || effect.mUpdateCnt >= kFlameTicks || !CelRect(image, effect.mUpdateCnt, cel))
        return;
    // Alpha rises by 5 per tick and caps at 20, reached at tick 4.
    Paint paint(g, DRAW_ADDITIVE, Color(0xFF4411, std::min<int32_t>(effect.mUpdateCnt * 5, 20)));
    Transform transform;
    transform.Scale(0.5f, 0.5f);
    DrawTransformed(g, image, transform, cel, effect.mX, effect.mY, g->mIs3D);
}

} // namespace Quib

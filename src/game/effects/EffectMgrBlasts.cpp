// The bursts of one moment: the launcher's muzzle, the start of fever, the
// space blast, the zen power and the flower sparkles. Every draw is taken
// into a variable of its own first, so the order stays the one written.
#include "game/effects/EffectMgr.h"

#include <cmath>

#include "game/effects/EffectMath.h"
#include "game/playfield/BoardServices.h"

namespace Quib {

using namespace EffectMath;

namespace {

// The per-blast counts decide how many draws each composer takes from the common generator, so
// changing one shifts every later draw.
constexpr int32_t kCannonStreaks = 40;
constexpr int32_t kCannonPuffs = 35;
constexpr int32_t kSpaceStars = 100;
constexpr int32_t kZenSparks = 120;
constexpr int32_t kFlowerSparkles = 50;
constexpr int32_t kFeverShakeTicks = 20;

// Smoke and flecks share their spread from the muzzle.
struct Puff {
    EffectType mType;
    int32_t mLayer;
    float mSpread;    // of the angle about the barrel
    float mSpeedSpan; // speeds from mSpeedBase to mSpeedBase + mSpeedSpan
    float mSpeedBase;
};

// Places a puff: angle, offset, speed and the two jitter draws, in the
// order the muzzle blast takes them.
Effect* AddPuff(EffectMgr& mgr, const Puff& puff, float x, float y, float barrel, float& speed)
{
    // The draw k = R() % 1000 gives the factor 1 - k/500, which runs from 1 down to -0.998; for
    // example k = 250 gives 0.5, so the angle is barrel + 0.5 * spread.
    const float a = (1 - float(R() % 1000) / 500) * puff.mSpread + barrel;
    // The offset from the muzzle runs from -10 to 9 along the puff's direction.
    const int32_t r = R() % 20 - 10;
    // The speed is handed back so the caller can shorten the life of faster puffs.
    speed = float(R() % 1000) / 1000 * puff.mSpeedSpan + puff.mSpeedBase;
    // v is drawn before w but jitters y, while w jitters x; swapping them would change where every
    // puff lands.
    const int32_t v = R();
    const int32_t w = R();
    Effect* effect = mgr.AddEffect(puff.mType, x + float(r) * std::sin(a) + float(w % 10 - 5),
                                   y + float(r) * std::cos(a) + float(v % 10 - 5), puff.mLayer);
    effect->mVX = speed * std::sin(a);
    effect->mVY = speed * std::cos(a) - 0.2f;
    return effect;
}

} // namespace

void EffectMgr::AddCannonBlast(float x, float y, float angle)
{
    if (!GetBoardServices())
        return;
    const float muzzleY = y + 4;
    // Adding pi/2 lets sin give the x part and cos the y part: with angle 0, sin is 1 and cos is
    // 0, so a streak moves along +x only.
    const float barrel = angle + kPi / 2;
    const float gravity = 0.1f * PhysObj::mGravity;
    for (int32_t i = 0; i < kCannonStreaks; ++i) {
        // The streak speed runs from 0.3 to about 1.8; a draw of 500 gives 0.75 + 0.3 = 1.05.
        const float s = float(R() % 1000) * 1.5f / 1000 + 0.3f;
        const int32_t m = R();
        const int32_t o = R();
        // Faster streaks spread less: at s = 1.05 the half-spread is (1 - 0.21) * 0.5 = 0.395
        // radians about the barrel.
        const float a = (1 - 0.2f * s) * 0.5f * (1 - float(m % 1000) / 500) + barrel;
        // R() is never negative, so the radius runs from 0 to 9.
        const int32_t r = o % 10;
        const int32_t v = R();
        const int32_t w = R();
        Effect* streak = AddEffect(EFFECT_STREAK, x + float(r) * std::sin(a) + float(w % 10 - 5),
                                   muzzleY + float(r) * std::cos(a) + float(v % 10 - 5), 2);
        streak->mColor = 0x994411;
        streak->mKind = 3; // its own colour, the long fade
        streak->mVX = s * std::sin(a);
        streak->mVY = s * std::cos(a);
        // A streak lives 5 to 34 ticks.
        streak->mLife = R() % 30 + 5;
        streak->mGravity = gravity;
    }
    const Puff smoke{EFFECT_SMOKE, 2, 0.7f, 1.5f, 0.3f};
    for (int32_t i = 0; i < kCannonPuffs; ++i) {
        float u = 0;
        Effect* puff = AddPuff(*this, smoke, x, muzzleY, barrel, u);
        puff->mKind = 1;
        puff->mColor = 0xAAAAAA;
        // Smoke loses 8 ticks of life per unit of speed; with a draw of 0 and a speed of 1.8, the
        // life is 30 - 14.4 = 15.6, truncated to 15.
        puff->mLife = int32_t(float(R() % 10 + 30) - 8 * u);
        puff->mGravity = gravity;
    }
    static constexpr int32_t kFleckColors[] = {0x404040, 0x808080, 0xF0F0F0};
    const Puff fleck{EFFECT_FLECK, 3, 0.4f, 2, 0.1f};
    for (int32_t i = 0; i < kCannonPuffs; ++i) {
        float u = 0;
        Effect* puff = AddPuff(*this, fleck, x, muzzleY, barrel, u);
        puff->mKind = R() % 2;
        puff->mMode = R() % 16;
        // Each fleck takes one of the three greys by a draw of 0 to 2.
        puff->mColor = kFleckColors[R() % 3];
        // Flecks move at 0.1 to 2.1 and lose only 4 ticks of life per unit of speed.
        puff->mLife = int32_t(float(R() % 10 + 30) - 4 * u);
        puff->mGravity = gravity;
    }
}

struct EffectMgr::FeverBurst {
    int32_t mShakeTicks;
    int32_t mStreaks;
    float mStreakSpeedSpan; // streak speeds from mStreakSpeedBase on
    float mStreakSpeedBase;
    int32_t mCrackles;
    float mCrackleSpeedSpan; // crackle speeds from 0.1 on
};

void EffectMgr::AddFeverBlast(float x, float y)
{
    AddFeverBurst(x, y, {kFeverShakeTicks, 80, 2.5f, 1.5f, 150, 4});
}

void EffectMgr::AddFeverPointsBlast(float x, float y)
{
    AddFeverBurst(x, y, {0, 20, 1.25f, 0.75f, 20, 2});
}

void EffectMgr::AddFeverBurst(float x, float y, const FeverBurst& burst)
{
    BoardServices* board = GetBoardServices();
    if (!board)
        return;
    board->SetShakeTicks(burst.mShakeTicks);
    const float gravity = PhysObj::mGravity;
    for (int32_t i = 0; i < burst.mStreaks; ++i) {
        const int32_t c = R();
        const int32_t d = R();
        const int32_t e = R();
        // The three draws are taken in the order c, d, e: c gives the angle (0 to 2 pi), d the
        // speed further down, and e the radius from 0 to 9.
        const float a = float(c % 1000) * kPi / 500;
        const int32_t h = e % 10;
        Effect* streak = AddEffect(EFFECT_STREAK, x + float(h) * std::sin(a), y + float(h) * std::cos(a), 0);
        // The hue is a fresh draw, which HueColor wraps below 255, at lightness 64.
        streak->mColor = HueColor(R(), 64);
        streak->mKind = 3;
        // With the fever blast the speeds run from 1.5 to 4.0, and with the points burst from 0.75
        // to 2.0.
        const float o = float(d % 1000) * burst.mStreakSpeedSpan / 1000 + burst.mStreakSpeedBase;
        streak->mVX = o * std::sin(a);
        streak->mLife = 45;
        streak->mVY = o * std::cos(a) - 1;
        streak->mGravity = gravity;
    }
    for (int32_t i = 0; i < burst.mCrackles; ++i) {
        // Crackles take whole degrees and put cos on x, unlike the streaks above, which put sin on
        // x.
        const float a = Deg(float(R() % 360));
        const int32_t e = R();
        const int32_t f = R();
        const int32_t r = e % 20;
        Effect* crackle =
            AddEffect(EFFECT_FEVER_CRACKLE, x + float(r) * std::cos(a), y + float(r) * std::sin(a), 0);
        // A counter of 0 means no start delay, so Draw shows the crackle at once.
        crackle->mUpdateCnt = 0;
        const float h = float(f % 1000) / 1000 * burst.mCrackleSpeedSpan + 0.1f;
        crackle->mVX = h * std::cos(a);
        crackle->mVY = h * std::sin(a) - 1;
        crackle->mKind = R() % 255; // its hue
        // l runs from 0 to 44, so the life runs from 33 to 77 and the mode tick always falls 30
        // ticks before the end; l = 10 gives a life of 43 and a mode of 13.
        const int32_t l = R() % 45;
        crackle->mLife = l + 33;
        crackle->mMode = l + 3; // the tick it leaves trails and starts to shrink
        crackle->mGravity = gravity;
    }
}

Effect* EffectMgr::AddSpaceBlast(float x, float y, int32_t delay)
{
    // The cracks go to the front of layer -1, so they are drawn before the other effects of that
    // layer.
    Effect* cracks = AddEffect(EFFECT_SPACE_CRACKS, x, y, -1, true);
    cracks->mUpdateCnt = -delay;
    cracks->mLife = 40;
    Effect* burst = AddEffect(EFFECT_SPACE_BURST, x, y, 0);
    burst->mUpdateCnt = -delay;
    burst->mLife = 30;
    // The bubble and the halo come a little later.
    Effect* bubble = AddEffect(EFFECT_SPACE_BUBBLE, x, y, 0);
    bubble->mLife = 40;
    bubble->mUpdateCnt = -delay - 5;
    Effect* halo = AddEffect(EFFECT_SPACE_HALO, x, y, 0);
    halo->mUpdateCnt = -delay - 5;
    halo->mLife = 40;
    Effect* star = nullptr;
    for (int32_t i = 0; i < kSpaceStars; ++i) {
        const float a = Deg(float(R() % 360));
        const int32_t g = R();
        const int32_t h = R();
        // The stars start 0 to 59 pixels out and move at 0.75 to 3.25 away from the centre.
        const int32_t r = g % 60;
        star = AddEffect(EFFECT_SPACE_STAR, x + float(r) * std::cos(a), y + float(r) * std::sin(a), 0);
        star->mUpdateCnt = -delay;
        star->mLife = 60;
        const float m = float(h % 1000) / 1000 * 2.5f + 0.75f;
        star->mVX = m * std::cos(a);
        star->mVY = m * std::sin(a) - 0.25f;
        star->mGravity = 0.15f * PhysObj::mGravity;
    }
    // The loop always runs 100 times, so the star returned is never null.
    return star;
}

void EffectMgr::AddZenPowerup(float x, float y)
{
    if (!GetBoardServices())
        return;
    for (int32_t i = 0; i < kZenSparks; ++i) {
        const float a = Deg(float(R() % 360));
        const int32_t e = R();
        const int32_t f = R();
        // The sparks start on a ring 150 to 169 pixels from the point.
        const int32_t r = e % 20 + 150;
        Effect* spark = AddEffect(EFFECT_FEVER_SPARK, x + float(r) * std::cos(a), y + float(r) * std::sin(a), 2);
        // Towards the centre.
        const float h = float(f % 1000) / 1000 + 8.5f;
        spark->mVX = -h * std::cos(a);
        spark->mVY = -h * std::sin(a);
        spark->mLife = 125;
        spark->mGravity = 0;
        // l is drawn here, before the fields below are set, to keep the generator's order; it
        // gives a mode of 1 or 2.
        const int32_t l = R();
        spark->mColor = 0xFFFF88;
        // The counter is negative, so Draw skips the spark at first.
        spark->mUpdateCnt = -1;
        spark->mSize = 1;
        spark->mMode = l % 2 + 1; // steering, turning one way or the other
    }
}

void EffectMgr::AddFlowerSparkles(float x, float y)
{
    for (int32_t i = 0; i < kFlowerSparkles; ++i) {
        const float a = Deg(float(R() % 360));
        const int32_t e = R();
        const int32_t f = R();
        const int32_t r = e % 20;
        Effect* sparkle =
            AddEffect(EFFECT_FLOWER_SPARKLE, x + float(r) * std::cos(a), y + float(r) * std::sin(a), 1);
        // A sparkle lives 50 to 79 ticks and moves outward at 0.25 to 0.75.
        sparkle->mLife = R() % 30 + 50;
        const float h = float(f % 1000) / 1000 * 0.5f + 0.25f;
        sparkle->mVX = h * std::cos(a);
        sparkle->mVY = h * std::sin(a) - 0.15f;
        sparkle->mGravity = 0.15f * PhysObj::mGravity;
    }
}

} // namespace Quib

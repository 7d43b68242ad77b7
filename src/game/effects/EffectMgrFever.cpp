// The composers of fever: the fireworks over a fever hole with their rays,
// the rainbow and its finish, the score banner and the extreme-fever
// letters.
#include "game/effects/EffectMgr.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "game/effects/EffectMath.h"
#include "game/playfield/BoardServices.h"
#include "game/playfield/RecordSync.h"

namespace Quib {

using namespace EffectMath;

namespace {

// The fireworks by size class.
struct HoleClass {
    int32_t mRays;        // with 3-D drawing
    int32_t mRayLife;
    int32_t mRayLength;   // the ray's length is this and up to 99 more
    float mDensity;       // stars (and streaks) per tick of the ray's life
    float mSpeed;         // base speed of stars and streaks
    int32_t mParticleLife; // life cap of a streak; stars get 1.5 times this
};

constexpr HoleClass kHoleClasses[] = {
    {10, 150, 160, 0.5f, 0.7f, 50},
    {15, 180, 240, 0.8f, 0.8f, 60},
    {25, 250, 300, 1.1f, 1.0f, 70},
};
// A star waits up to its class's ray life less one and lives up to 1.5
// times its particle life.
constexpr bool StarsWithinTheirLimits()
{
    for (const HoleClass& hole : kHoleClasses)
        if (hole.mRayLife - 1 > EffectMgr::kMaxFeverStarDelay ||
            hole.mParticleLife * 3 / 2 > EffectMgr::kMaxFeverStarLife)
            return false;
    return true;
}
static_assert(StarsWithinTheirLimits());
constexpr int32_t kRaysWithout3D = 8;
constexpr float kDensityWithout3D = 0.75f;

// Three colours per class.
constexpr int32_t kStarColors[] = {
    0x0066FF, 0x4444FF, 0x8888FF, 0x00FF00, 0xBBFF00, 0x0044FF, 0xFF2200, 0xCC5515, 0x88AA30,
};
constexpr int32_t kStreakColors[] = {
    0x0066FF, 0x4444FF, 0x8888FF, 0x00FF00, 0xBBFF00, 0x0044FF, 0xFF2200, 0xBB4415, 0x999930,
};

// How a star or streak leaves the hole: its direction, near straight up,
// and its speed, each a draw; the position is 60 pixels along the way.
struct Launch {
    float mAngle;
    float mSpeed;
};

Launch DrawLaunch(const HoleClass& hole)
{
    const float a = Deg((float(R() % 1000) / 500 - 1) * 15 + 90);
    const int32_t v = R();
    return {a, float(v % 1000) / 500 - 1 + 7 * hole.mSpeed};
}

// Spin, speed and the spin's direction of a star or streak. Without 3-D
// most of them do not turn at all, which takes one more draw.
void SetFlight(Effect& effect, const Launch& launch)
{
    effect.mAngle = Deg(float(R() % 360));
    effect.mSpin = float(R() % 1000) / 1000 * 0.1f + 0.02f;
    effect.mVX = launch.mSpeed * std::cos(launch.mAngle);
    effect.mVY = -launch.mSpeed * std::sin(launch.mAngle);
}

void SetTurning(Effect& effect)
{
    if (!Is3D() && R() % 100 < 80) {
        effect.mAngle = 0;
        effect.mSpin = 0;
    } else if (effect.mVX > 0) {
        effect.mSpin = -effect.mSpin;
    }
}

// The extreme-fever words, one per line.
struct FeverWord {
    const char* mLetters;
    int32_t mOffset;  // of the line's first letter
    int32_t mSpacing; // added to the 78 pixels between letters
    int32_t mSize;    // sliding distance of the letters
    float mSlideTicks;
    const int32_t* mTweaks; // per letter, of its x
};

constexpr int32_t kUltraTweaks[] = {0, 0, -2, 2, 10};
constexpr int32_t kExtremeTweaks[] = {-2, -4, 2, -4, -7, -4, 3};
constexpr int32_t kFeverTweaks[] = {4, -2, 0, 6, 1};
constexpr FeverWord kUltra{"ultra", 20, -3, 0, 0, kUltraTweaks};
constexpr FeverWord kExtreme{"extreme", 0, 0, -500, 20, kExtremeTweaks};
constexpr FeverWord kFever{"fever", -22, 3, 500, 10, kFeverTweaks};
// A letter's glyph is its place in this string.
constexpr const char* kGlyphs = "ultraexmfv";
constexpr int32_t kLetterPitch = 78;
constexpr int32_t kLinePitch = 88;
constexpr int32_t kLetterLife = 300;
constexpr int32_t kUltraLetterStagger = 20;
constexpr int32_t kWordStagger = 15;

} // namespace

Effect* EffectMgr::AddRay(float x, float y)
{
    Effect* ray = AddEffect(EFFECT_FEVER_RAY, x, y, 1);
    ray->mLife = 200;
    ray->mSize = R() % 100 + 362;
    const float turn = Deg(float(R() % 21 - 10));
    ray->mAngle = turn;
    ray->mSpin = 0.01f * turn;
    return ray;
}

void EffectMgr::AddFeverHoleEffect(float x, float y, int32_t sizeClass)
{
    const int32_t cls = sizeClass >= 0 && sizeClass <= 2 ? sizeClass : 2;
    const HoleClass& hole = kHoleClasses[cls];
    const bool is3D = Is3D();
    const int32_t rays = is3D ? hole.mRays : kRaysWithout3D;
    const float density = is3D ? hole.mDensity : hole.mDensity * kDensityWithout3D;
    const int32_t life = hole.mRayLife;
    for (int32_t i = 0; i < rays; ++i) {
        Effect* ray = AddRay(x, y + 20);
        ray->mUpdateCnt = -(R() % 5);
        ray->mLife = life;
        ray->mSize = hole.mRayLength + R() % 100;
        ray->mKind = cls;
        if (std::fabs(ray->mSpin) > 0.001f)
            ray->mSpin /= 2;
    }
    const int32_t count = int32_t(float(life) * density);
    const float gravity = PhysObj::mGravity;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t start = R() % (life - 30) + 30;
        int32_t starLife = int32_t(double(life - start) / 1.2);
        // Too late to be worth a star: only the start was drawn.
        if (starLife <= 10)
            continue;
        starLife = std::min(starLife, int32_t(1.5f * float(hole.mParticleLife)));
        const Launch launch = DrawLaunch(hole);
        Effect* star = AddEffect(EFFECT_FEVER_STAR, x + 60 * std::cos(launch.mAngle), y, 1);
        star->mUpdateCnt = -start;
        star->mGravity = 1.5f * gravity;
        SetFlight(*star, launch);
        SetTurning(*star);
        star->mLife = starLife;
        star->mSize = R() % 30 + 20;
        star->mKind = 3 - cls;
        star->mColor = kStarColors[3 * cls + R() % 3];
        // Mostly a tinted glow star, now and then a plain coloured one.
        if ((R() & 3) != 0)
            star->mKind = 0;
        else
            star->mColor = 0xFFFFFF;
    }
    for (int32_t i = 0; i < count; ++i) {
        const int32_t start = R() % (life - 30) + 30;
        const int32_t streakLife = (life - start) / 2;
        if (streakLife <= 10)
            continue;
        const Launch launch = DrawLaunch(hole);
        Effect* streak = AddEffect(EFFECT_STREAK, x + 60 * std::cos(launch.mAngle), y, 1);
        streak->mUpdateCnt = -start;
        streak->mGravity = gravity;
        SetFlight(*streak, launch);
        SetTurning(*streak);
        streak->mSize = R() % 30 + 20;
        streak->mKind = 3;
        streak->mLife = std::min(streakLife, hole.mParticleLife);
        streak->mColor = kStreakColors[3 * cls + R() % 3];
    }
}

void EffectMgr::AddFeverRainbow(int32_t life)
{
    AddEffect(EFFECT_FEVER_RAINBOW, 325, 500, 0)->mLife = life;
}

void EffectMgr::FinishFeverRainbow()
{
    for (std::list<Effect>& effects : mEffectLists) {
        for (Effect& effect : effects) {
            // Counters stand well below the int limit; a record's may not.
            const int64_t counter = effect.mUpdateCnt;
            if (effect.mType == EFFECT_FEVER_RAINBOW)
                effect.mLife = int32_t(std::min<int64_t>(counter + 100, INT32_MAX));
            else if (effect.mType == EFFECT_RAINBOW_SPARK)
                effect.mLife = int32_t(std::min<int64_t>(counter + 80, INT32_MAX));
            else if (effect.mType == EFFECT_FEVER_SCORE_TEXT)
                effect.mLife = int32_t(std::min<int64_t>(counter + 60, INT32_MAX));
        }
    }
}

Effect* EffectMgr::AddFeverScoreText()
{
    Effect* banner = AddEffect(EFFECT_FEVER_SCORE_TEXT, 400, 300, 0);
    banner->mLife = 100000;
    banner->mKind = 3;
    return banner;
}

void EffectMgr::AddExtremeFever(float x, float y, bool withFirstWord, int32_t delay)
{
    if (!GetBoardServices())
        return;
    const FeverWord* words[] = {&kUltra, &kExtreme, &kFever};
    // Whole pixels, kept in floats from there on.
    float lineY = float(RecordFloatToInt(y + 20));
    int32_t stagger = 0;
    for (const FeverWord* word : words) {
        if (word == &kUltra && !withFirstWord)
            continue;
        const int32_t length = int32_t(std::strlen(word->mLetters));
        const float firstX = float(RecordFloatToInt(x - float(39 * length) + 39 + float(word->mOffset)));
        for (int32_t i = 0; i < length; ++i) {
            const float letterX = firstX + float(i * (kLetterPitch + word->mSpacing));
            Effect* letter = AddEffect(EFFECT_EXTREME_FEVER, letterX, lineY, 3);
            letter->mKind = int32_t(std::strchr(kGlyphs, word->mLetters[i]) - kGlyphs);
            letter->mIgnoreSlowMo = true;
            letter->mLife = kLetterLife - stagger;
            letter->mUpdateCnt = -stagger - delay;
            if (word == &kUltra) {
                letter->mMode = 1;
                stagger += kUltraLetterStagger;
            } else {
                letter->mSize = word->mSize;
                letter->mAngle = word->mSlideTicks;
            }
            if (word == &kExtreme && i == 0)
                letter->mMode = 2;
            if (word == &kFever && i == length - 1)
                letter->mMode = 3;
            letter->mX += float(word->mTweaks[i]);
        }
        stagger += kWordStagger;
        lineY += kLinePitch;
    }
}

} // namespace Quib

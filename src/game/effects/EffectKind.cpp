/*
 * Builds the table of per-kind routines at compile time, indexed by effect type. The simple kinds'
 * update steps are defined here; the other steps come from EffectSteps.h and every draw routine
 * from EffectDraws.h. MakeKinds fills in the steps and the slow-motion and delay flags, then
 * AddDraws adds the draw routines. Lookups check the type's range and fall back to an empty kind.
 * The table is writable only through ReplaceEffectKind.
 */
#include "game/effects/EffectKind.h"

#include <array>

#include "game/effects/Effect.h"
#include "game/effects/EffectDraws.h"
#include "game/effects/EffectSteps.h"

namespace Quib {

namespace {

// Below the play area's bottom edge and right of its right edge.
constexpr float kFallenOutY = 630;
// Stars bounce between x = 0 and this edge.
constexpr float kFieldWidth = 650;
// Above the play area's top edge.
constexpr float kRisenOutY = -20;

// Ending on the next update: the counter will then be past the life.
void EndNextUpdate(Effect& effect)
{
    // Effect::Update raises the counter before its end test. Setting life to 40 at counter 40
    // means the next update sees 41 > 40 and ends the effect.
    effect.mLife = effect.mUpdateCnt;
}

void BubbleStep(Effect& effect, EffectMgr&)
{
    // Bubbles move upward; one ends once it has risen above y = -20.
    if (effect.mY < kRisenOutY)
        EndNextUpdate(effect);
}

void FlowerSparkleStep(Effect& effect, EffectMgr&)
{
    // The velocity loses 3% each tick: after 10 ticks about 74% remains (0.97^10 ≈ 0.74).
    effect.mVX *= 0.97f;
    effect.mVY *= 0.97f;
}

void FallOutStep(Effect& effect, EffectMgr&)
{
    if (effect.mY > kFallenOutY)
        EndNextUpdate(effect);
}

void FeverStarStep(Effect& effect, EffectMgr& mgr)
{
    // Reversing the horizontal velocity reflects the star off either side; it still ends once it
    // falls below y = 630.
    if (effect.mX < 0 || effect.mX > kFieldWidth)
        effect.mVX = -effect.mVX;
    FallOutStep(effect, mgr);
}

void LightningCrackleStep(Effect& effect, EffectMgr&)
{
    // Damping of 2% per tick: after 10 ticks about 82% of the speed remains.
    effect.mVX *= 0.98f;
    effect.mVY *= 0.98f;
}

void CatcherMoteStep(Effect& effect, EffectMgr&)
{
    // Only the vertical speed is damped; horizontal drift continues unchanged.
    effect.mVY *= 0.99f;
}

// The draw routines of the particle, sprite and object-bound kinds and of
// the large animations; the sparkle that only trails and the invisible
// extreme-fever base draw nothing.
constexpr void AddDraws(std::array<EffectKind, EFFECT_TYPE_END>& kinds)
{
    kinds[EFFECT_EXPLOSION].mDraw = DrawExplosion;
    kinds[EFFECT_FIREBALL_FIRE].mDraw = DrawFireballFire;
    kinds[EFFECT_STREAK].mDraw = DrawStreak;
    kinds[EFFECT_BUBBLE].mDraw = DrawBubble;
    kinds[EFFECT_SPACE_HALO].mDraw = DrawSpaceHalo;
    kinds[EFFECT_SPACE_BURST].mDraw = DrawSpaceBurst;
    kinds[EFFECT_SPACE_BUBBLE].mDraw = DrawSpaceBubble;
    kinds[EFFECT_SPACE_STAR].mDraw = DrawSpaceStar;
    kinds[EFFECT_FLOWER_SPARKLE].mDraw = DrawFlowerSparkle;
    kinds[EFFECT_FEVER_STAR].mDraw = DrawFeverStar;
    kinds[EFFECT_FEVER_SPARK].mDraw = DrawFeverSpark;
    kinds[EFFECT_FEVER_TRAIL].mDraw = DrawFeverTrail;
    kinds[EFFECT_FEVER_CRACKLE].mDraw = DrawFeverCrackle;
    kinds[EFFECT_LIGHTNING_CRACKLE].mDraw = DrawLightningCrackle;
    kinds[EFFECT_PYRAMID2].mDraw = DrawPyramidRay;
    kinds[EFFECT_CATCHER_GLOW].mDraw = DrawCatcherGlow;
    kinds[EFFECT_CATCHER_MOTE].mDraw = DrawCatcherMote;
    kinds[EFFECT_HAT].mDraw = DrawHat;
    kinds[EFFECT_BALL_HOLE].mDraw = DrawBallHole;
    kinds[EFFECT_SPOOKY_POOF].mDraw = DrawSpookyPoof;
    kinds[EFFECT_SPOOKY_GHOST].mDraw = DrawSpookyGhost;
    kinds[EFFECT_SPOOKY_EYES].mDraw = DrawSpookyEyes;
    kinds[EFFECT_SPOOKY_SPARKLE].mDraw = DrawSpookySparkle;
    kinds[EFFECT_EMBER].mDraw = DrawEmber;
    kinds[EFFECT_SMOKE].mDraw = DrawSmoke;
    kinds[EFFECT_FLECK].mDraw = DrawFleck;
    kinds[EFFECT_FIREBALL_EMBER].mDraw = DrawFireballEmber;
    kinds[EFFECT_LEVEL_BUMPER].mDraw = DrawLevelBumper;
    kinds[EFFECT_STYLE_SPIN].mDraw = DrawStyleSpin;
    kinds[EFFECT_FEVER_BALL_FLAMES].mDraw = DrawFeverBallFlames;
    kinds[EFFECT_RIBBON].mDraw = DrawRibbon;
    kinds[EFFECT_COIN_FLIP].mDraw = DrawCoinFlip;
    kinds[EFFECT_SPACE_CRACKS].mDraw = DrawSpaceCracks;
    kinds[EFFECT_FEVER_RAY].mDraw = DrawFeverRay;
    kinds[EFFECT_FEVER_SCORE_TEXT].mDraw = DrawFeverScoreText;
    kinds[EFFECT_LIGHTNING_BOLT].mDraw = DrawLightningBolt;
    kinds[EFFECT_FEVER_RAINBOW].mDraw = DrawFeverRainbow;
    kinds[EFFECT_EXTREME_FEVER].mDraw = DrawExtremeFever;
    kinds[EFFECT_FENZO].mDraw = DrawFenzo;
    kinds[EFFECT_MASTER_BADGE].mDraw = DrawMasterBadge;
}

constexpr std::array<EffectKind, EFFECT_TYPE_END> MakeKinds()
{
    // Value-initialisation makes every routine null and every flag false, so a kind not listed
    // below does nothing.
    std::array<EffectKind, EFFECT_TYPE_END> kinds{};
    kinds[EFFECT_BUBBLE].mUpdate = BubbleStep;
    kinds[EFFECT_FLOWER_SPARKLE].mUpdate = FlowerSparkleStep;
    kinds[EFFECT_FEVER_STAR].mUpdate = FeverStarStep;
    kinds[EFFECT_HAT].mUpdate = FallOutStep;
    kinds[EFFECT_LIGHTNING_CRACKLE].mUpdate = LightningCrackleStep;
    kinds[EFFECT_CATCHER_MOTE].mUpdate = CatcherMoteStep;
    kinds[EFFECT_SPARKLE_FEVER].mUpdate = SparkleFeverStep;
    kinds[EFFECT_RIBBON].mUpdate = RibbonStep;
    kinds[EFFECT_COIN_FLIP].mUpdate = CoinFlipStep;
    kinds[EFFECT_SPACE_STAR].mUpdate = SpaceStarStep;
    kinds[EFFECT_FEVER_CRACKLE].mUpdate = FeverCrackleStep;
    kinds[EFFECT_FENZO].mUpdate = FenzoStep;
    kinds[EFFECT_SPOOKY_EYES].mUpdate = SpookyEyesStep;
    kinds[EFFECT_STYLE_SPIN].mUpdate = StyleSpinStep;
    // The letters drift and keep their timing while they wait.
    kinds[EFFECT_EXTREME_FEVER].mUpdate = ExtremeFeverStep;
    // With this flag, Effect::Update runs the step while the counter is still negative.
    kinds[EFFECT_EXTREME_FEVER].mUpdatesInDelay = true;
    // Sparks steer on every slow-motion step, and on full ticks only out
    // of slow motion.
    kinds[EFFECT_FEVER_SPARK].mUpdate = FeverSparkSteer;
    // The same routine serves both paths. Because the kind is held in slow motion, Update returns
    // before stepping, so the spark steers once per slow-motion step rather than twice.
    kinds[EFFECT_FEVER_SPARK].mSlowMoStep = FeverSparkSteer;
    kinds[EFFECT_FEVER_SPARK].mHeldInSlowMo = true;
    kinds[EFFECT_BALL_HOLE].mUpdate = BallHoleStep;
    // Effect::Update skips its own Move for this kind, because the step sets the position itself.
    kinds[EFFECT_BALL_HOLE].mMovesItself = true;
    AddDraws(kinds);
    return kinds;
}

// constinit builds the table at compile time, so it is ready before any static initialiser can
// call GetEffectKind; leaving it non-const lets ReplaceEffectKind write to it.
constinit std::array<EffectKind, EFFECT_TYPE_END> gKinds = MakeKinds();
// Has static storage, so the reference returned for an unknown type stays valid.
constexpr EffectKind kNoKind{};

bool IsKnownType(EffectType type)
{
    // Both bounds are checked because a type read from a record may hold any value, negative
    // included.
    return type >= 0 && type < EFFECT_TYPE_END;
}

} // namespace

const EffectKind& GetEffectKind(EffectType type)
{
    return IsKnownType(type) ? gKinds[size_t(type)] : kNoKind;
}

EffectKind ReplaceEffectKind(EffectType type, const EffectKind& kind)
{
    if (!IsKnownType(type))
        return kNoKind;
    // The old entry is copied before it is overwritten, so a caller can restore it by passing it
    // back.
    const EffectKind replaced = gKinds[size_t(type)];
    gKinds[size_t(type)] = kind;
    return replaced;
}

} // namespace Quib

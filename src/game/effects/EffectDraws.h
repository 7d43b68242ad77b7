#pragma once
// The draw routines of the particle, sprite and object-bound kinds and of
// the large animations, for the table in EffectKind.cpp. Each draws one effect in play-area coordinates on
// a context the board has placed. A routine never draws from the common
// generator (the few that jitter use the C library's random()), and one
// that switches on additive drawing or tinting switches it off again before
// it returns. Where a kind draws sub-pixel or scaled only with 3-D drawing,
// the context's 3-D flag picks the form. Those that follow an object or the
// board's balls draw nothing without them.
namespace Quib {

class Effect;
class Graphics;

// Small particles (ParticleEffectDraw.cpp).
void DrawExplosion(Effect& effect, Graphics* g);
void DrawFireballFire(Effect& effect, Graphics* g);
void DrawStreak(Effect& effect, Graphics* g);
void DrawBubble(Effect& effect, Graphics* g);
void DrawFlowerSparkle(Effect& effect, Graphics* g);
void DrawFeverCrackle(Effect& effect, Graphics* g);
void DrawLightningCrackle(Effect& effect, Graphics* g);
void DrawEmber(Effect& effect, Graphics* g);
void DrawSmoke(Effect& effect, Graphics* g);
void DrawFleck(Effect& effect, Graphics* g);
void DrawFireballEmber(Effect& effect, Graphics* g);
void DrawFeverBallFlames(Effect& effect, Graphics* g);

// The space blast (SpaceEffectDraw.cpp); the cracks only with 3-D.
void DrawSpaceCracks(Effect& effect, Graphics* g);
void DrawSpaceHalo(Effect& effect, Graphics* g);
void DrawSpaceBurst(Effect& effect, Graphics* g);
void DrawSpaceBubble(Effect& effect, Graphics* g);
void DrawSpaceStar(Effect& effect, Graphics* g);

// Fever stars, sparks and trails (FeverEffectDraw.cpp).
void DrawFeverStar(Effect& effect, Graphics* g);
void DrawFeverSpark(Effect& effect, Graphics* g);
void DrawFeverTrail(Effect& effect, Graphics* g);

// Effects bound to objects and points of the field (ObjectEffectDraw.cpp).
void DrawPyramidRay(Effect& effect, Graphics* g);
void DrawCatcherGlow(Effect& effect, Graphics* g);
void DrawCatcherMote(Effect& effect, Graphics* g);
void DrawHat(Effect& effect, Graphics* g);
void DrawBallHole(Effect& effect, Graphics* g);
void DrawLevelBumper(Effect& effect, Graphics* g);
void DrawStyleSpin(Effect& effect, Graphics* g);

// The spooky ball (SpookyEffectDraw.cpp).
void DrawSpookyPoof(Effect& effect, Graphics* g);
void DrawSpookyGhost(Effect& effect, Graphics* g);
void DrawSpookyEyes(Effect& effect, Graphics* g);
void DrawSpookySparkle(Effect& effect, Graphics* g);

// End-of-level ribbons and badge, the total-miss coin (RewardEffectDraw.cpp).
void DrawRibbon(Effect& effect, Graphics* g);
void DrawMasterBadge(Effect& effect, Graphics* g);
void DrawCoinFlip(Effect& effect, Graphics* g);

// The fever finale: rays, the score banner, the rainbow only with 3-D
// (FeverFinaleDraw.cpp).
void DrawFeverRay(Effect& effect, Graphics* g);
void DrawFeverScoreText(Effect& effect, Graphics* g);
void DrawFeverRainbow(Effect& effect, Graphics* g);

// A chain-lightning bolt (LightningBoltDraw.cpp).
void DrawLightningBolt(Effect& effect, Graphics* g);

// An extreme-fever letter (ExtremeFeverDraw.cpp).
void DrawExtremeFever(Effect& effect, Graphics* g);

// The praise bubble (FenzoDraw.cpp).
void DrawFenzo(Effect& effect, Graphics* g);

} // namespace Quib

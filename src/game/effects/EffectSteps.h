#pragma once
// The update steps of the kinds that move, spawn or time themselves beyond
// the manager's own integration, for the table in EffectKind.cpp. Each runs
// after the end test and before the effect moves; those that need the board
// do nothing without one.
namespace Quib {

class Effect;
class EffectMgr;
class PhysObj;

// Leaves a fever trail every tick and homes on a ball from its 20th tick.
void SparkleFeverStep(Effect& effect, EffectMgr& mgr);
// Drifts sideways at random and slows down.
void SpaceStarStep(Effect& effect, EffectMgr& mgr);
// Counts its phase and, in steering mode, swirls round a ball picked at
// random; runs on slow-motion steps too.
void FeverSparkSteer(Effect& effect, EffectMgr& mgr);
// Cycles its hue and, with 3-D drawing, bursts into trails on its mode's
// tick once no target peg is left.
void FeverCrackleStep(Effect& effect, EffectMgr& mgr);
// Draws the caught ball into the hole's centre.
void BallHoleStep(Effect& effect, EffectMgr& mgr);
// A ball that is spooky: about to wrap round to the top, or wrapped.
bool IsSpookyBall(const PhysObj& obj);
// Sparkles round every spooky ball; ends once none is left.
void SpookyEyesStep(Effect& effect, EffectMgr& mgr);
// Turns the point about its centre, slower and slower.
void StyleSpinStep(Effect& effect, EffectMgr& mgr);
// Marks the level's ribbon on the board and splits the aced-and-cleared
// ribbon into its two ribbons.
void RibbonStep(Effect& effect, EffectMgr& mgr);
// Spins the coin until it may land on its side.
void CoinFlipStep(Effect& effect, EffectMgr& mgr);
// Drifts, sounds, fades under balls and sheds particles; runs during the
// start delay too.
void ExtremeFeverStep(Effect& effect, EffectMgr& mgr);
// Greets with a sound and leaves at once when a ball comes near.
void FenzoStep(Effect& effect, EffectMgr& mgr);

} // namespace Quib

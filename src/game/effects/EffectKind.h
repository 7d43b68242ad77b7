#pragma once
// The routines of each effect kind, looked up by kind number. A kind's
// update step runs inside Effect::Update after the end test and before the
// effect moves; its draw routine runs inside Effect::Draw. A kind adds its
// routines to the table in EffectKind.cpp; a kind without a routine, and a
// number no kind has (records may carry any), does nothing.
//
// Effects come back from saved games and replays, so a routine takes no
// field on trust: floats become ints through RecordFloatToInt, and counts
// and sizes are bounded before they drive a loop or an allocation. Steps
// draw only from the common generator, and only as their kind's rules say;
// draw routines never do.
#include "game/effects/EffectType.h"

namespace Quib {

class Effect;
class EffectMgr;
class Graphics;

// A step may add effects to the manager (they get stable places) but must
// not erase or move any.
using EffectStep = void (*)(Effect& effect, EffectMgr& mgr);
using EffectDraw = void (*)(Effect& effect, Graphics* g);

struct EffectKind {
    EffectStep mUpdate = nullptr;
    // Run by every slow-motion step before the effect moves.
    EffectStep mSlowMoStep = nullptr;
    EffectDraw mDraw = nullptr;
    // The update step runs during the start delay too.
    bool mUpdatesInDelay = false;
    // In slow motion the tick stops before the step: only the slow-motion
    // step steers it.
    bool mHeldInSlowMo = false;
    // The step moves the effect itself; it is never integrated.
    bool mMovesItself = false;
};

// The kind's entry; one without routines for a number no kind has.
const EffectKind& GetEffectKind(EffectType type);
// Puts an entry in place of a kind's and hands back the one it replaced, so
// that a test can watch the manager call a kind's routines. The game never
// replaces an entry: its kinds' routines are listed in EffectKind.cpp. A
// number no kind has is left alone.
EffectKind ReplaceEffectKind(EffectType type, const EffectKind& kind);

} // namespace Quib

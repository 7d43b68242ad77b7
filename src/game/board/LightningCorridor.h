#pragma once
// Where chain lightning runs: a narrow wedge from the discharging peg through
// the two points 7 units either side of the lightning orb, cut off by a slab
// across its axis, and the search that strikes the pegs in it. The rules'
// chain lightning, its aiming hint and the computer opponent's simulated
// discharge all go through here; they differ in the margin of the search
// (the rules 50, the computer 60).
//
// The arithmetic is part of every recorded game: both signed offsets are
// divided by the first edge's squared length, and the slab's comparisons turn
// over when the peg lies below the orb.
#include <cstdint>
#include <list>
#include <vector>

#include "core/SmartPtr.h"
#include "framework/graphics/QuibVector.h"

namespace Quib {

class PhysObj;

// One candidate of the search, measured at its test point.
struct PegDistInfo {
    PhysObj* mPeg = nullptr;
    float mRadius = 0;
    float mT1 = 0; // signed offsets against the two edge lines
    float mT2 = 0;
    float mD1 = 0; // distances to them
    float mD2 = 0;
};

// One struck peg, with its squared distance to the discharging peg.
struct HitPegInfo {
    PhysObj* mPeg = nullptr;
    float mDistSq = 0;
};

class LightningCorridor {
public:
    // The margin the rules search with.
    static constexpr float kRulesMargin = 50;

    // From the peg centre towards the orb.
    LightningCorridor(const QuibVector2& from, const QuibVector2& orb);

    // Whether the point lies across the slab between the peg and the far end.
    bool InSlab(const QuibVector2& point) const;
    // The offsets and distances of the point against the edge lines.
    PegDistInfo Measure(const QuibVector2& point) const;
    static bool IsBetween(const PegDistInfo& info) { return info.mT1 > 0 && info.mT2 < 0; }
    // The same test with each edge's own length: between the edge lines, or
    // within reach of either.
    bool IsNear(const QuibVector2& point, float reach) const;

    // The pegs a discharge at the corridor's start reaches, in the order they
    // join. inTick: the search runs in the game's tick and may bring lazily
    // kept brick edges up to date.
    std::vector<HitPegInfo> FindChain(const std::list<SmartPtr<PhysObj>>& pegs, float margin, bool inTick) const;

    QuibVector2 mFrom;
    QuibVector2 mOrb;
    QuibVector2 mDir;  // orb - from
    QuibVector2 mEdge1;
    QuibVector2 mEdge2;
    QuibVector2 mFar;  // from + 10 x mDir
    float mEdge1LenSq = 0;
    float mSlope = 0;  // of the line across the axis

private:
    // A brick joins only when one of its edges is near the corridor too;
    // any other peg passes.
    bool BrickEdgePasses(PhysObj* peg, float spread, bool inTick) const;
};

// Whether lightning may strike the peg: a peg not hit yet, visible, with a
// colour role.
bool IsLightningCandidate(PhysObj* peg);
// The radius lightning gives a peg: 10 blue, 12 any other role; for a brick
// from its first corner, plus 3 unless it is blue.
float GetLightningPegRadius(PhysObj* peg, bool inTick);
// Where the corridor tests a peg: its centre; for a brick the x of its first
// edge with the y of its centre.
QuibVector2 GetLightningTestPoint(PhysObj* peg, bool inTick);

} // namespace Quib

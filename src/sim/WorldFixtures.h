#pragma once
// Play fields built in code for the physics world's tests and benchmarks.
#include <cstdint>

#include "game/playfield/RecordSync.h"

namespace Quib {

class PhysWorld;

// A small level that exercises every kind of contact: walls, a funnel of
// pegs, a spinning bar, a peg riding a moving platform, a teleport hole
// ("teleport") with its exit above the funnel, and a bucket hole ("bucket")
// at the bottom.
PhysObjList MakeFunnelFixture();

// Where a dropped ball starts in the reference run.
constexpr float kReferenceDropX = 200;
constexpr float kReferenceDropY = 30;
constexpr int32_t kReferenceTicks = 2000;
// The state hash of the reference run: the funnel fixture with one ball
// dropped, after kReferenceTicks ticks. Every build must reach it.
constexpr uint64_t kReferenceHash = 0x73AB7F8748AFE23Aull;

// Loads the funnel fixture into a new world and drops the reference ball.
void StartReferenceRun(PhysWorld& world);

// A crowded field: pegs in staggered rows with a little jitter, moving
// polygons and curved brick pegs among them, and walls at the sides.
struct DenseFixtureShape {
    int32_t mPegs = 500;
    int32_t mMovingPolys = 20;
    int32_t mBricks = 50;
};
PhysObjList MakeDenseFixture(const DenseFixtureShape& shape);

// A field balls flow through: small round bodies in columns whose gaps are
// wider than a ball, odd columns half a row lower, with a little jitter,
// and walls at the sides. The bodies carry no peg record, so the rules'
// stand-in lights none and a tick costs the physics alone.
PhysObjList MakeFlowingFixture(int32_t pegs);

} // namespace Quib

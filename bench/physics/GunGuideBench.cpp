// Cost of the aiming guide, which runs in every tick of aiming: one
// UpdateBouncyGuide with the bouncing guide on, timed per call (the time
// column, in microseconds), with the normal and the zen step budget. The
// goal is under 0.5 ms a call, a small share of the 10 ms tick. The dense
// world is the crowded field of the physics world's benchmark, aimed across
// the lower half, where the path meets a peg early; the open world has only
// its side walls and is aimed in lobs across the upper half, so the test
// ball runs its whole budget, or bounces off a wall and runs on, or falls out
// of the bottom: the longest paths the guide computes. The allocations per
// call are counted too: they must not grow with the steps.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "game/playfield/Gun.h"
#include "sim/PhysWorld.h"
#include "sim/WorldFixtures.h"

namespace {

std::atomic<int64_t> gAllocations{0};

} // namespace

// Out of line, so the compiler does not pair an inlined free with a new.
[[gnu::noinline]] void* operator new(size_t size)
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* block) noexcept
{
    std::free(block);
}

[[gnu::noinline]] void operator delete(void* block, size_t) noexcept
{
    std::free(block);
}

namespace {

using Quib::Gun;
using Quib::PhysWorld;

constexpr float kPi = 3.1415927f;
// Aims swept across a half turn, one per call.
constexpr int32_t kAims = 64;
// Lobs keep this far from the horizontal.
constexpr float kLobMargin = 0.2f;

void BM_UpdateBouncyGuide(benchmark::State& state)
{
    const bool dense = state.range(0) != 0;
    const bool zen = state.range(1) != 0;
    PhysWorld world;
    Quib::DenseFixtureShape shape;
    if (!dense) {
        shape.mPegs = 0;
        shape.mMovingPolys = 0;
        shape.mBricks = 0;
    }
    Quib::PhysObjList fixture = Quib::MakeDenseFixture(shape);
    world.LoadObjects(fixture);
    Quib::SmartPtr<Gun> gun = new Gun();
    gun->SetPos(325, 30);
    gun->Reload(new Quib::Ball(false));
    gun->SetDoBouncyGuide(true);
    gun->mZenGuide = zen;
    world.SetLauncher(gun.Get());

    int32_t aim = 0;
    int64_t steps = 0;
    const int64_t allocationsBefore = gAllocations.load();
    for (auto _ : state) {
        const float sweep = float(aim) / float(kAims);
        gun->SetAngle(dense ? kPi + kPi * sweep : kLobMargin + (kPi - 2 * kLobMargin) * sweep, true);
        aim = (aim + 1) % kAims;
        gun->UpdateBouncyGuide();
        steps += int64_t(gun->mGuidePath.size());
    }
    const double calls = double(state.iterations());
    state.counters["steps_per_call"] = double(steps) / calls;
    state.counters["allocs_per_call"] = double(gAllocations.load() - allocationsBefore) / calls;
}
BENCHMARK(BM_UpdateBouncyGuide)
    ->ArgNames({"dense", "zen"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMicrosecond);

} // namespace

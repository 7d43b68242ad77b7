// Speed of the headless physics world beside its scenes (WorldScenesBench):
// steps per second of the single-ball query through the crowded field, and
// the reference run, whose hash must match the one the tests expect so that
// optimised and checked builds give the same game.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/MTRand.h"
#include "game/playfield/Ball.h"
#include "sim/PhysWorld.h"
#include "sim/WorldFixtures.h"

namespace {

using Quib::Ball;
using Quib::PhysWorld;

constexpr float kDropY = 20;

void BM_SingleBallQuery(benchmark::State& state)
{
    PhysWorld world;
    Quib::PhysObjList fixture = Quib::MakeDenseFixture(Quib::DenseFixtureShape());
    world.LoadObjects(fixture);
    Quib::MTRand random(11);
    Quib::SmartPtr<Ball> probe = new Ball(false);
    probe->mPlaySounds = false;
    Quib::QuibVector2 contact;
    for (auto _ : state) {
        // A new shot once the probe has left the field or come to rest.
        if (probe->mY > PhysWorld::kFieldHeight || probe->mY < -PhysWorld::kFieldMargin ||
            probe->mStuckCount >= PhysWorld::kRestTicks) {
            probe->SetAbsPos(40 + float(random.Next() % 570), kDropY);
            probe->SetVelocity(0, 0);
            probe->mStuckCount = 0;
        }
        probe->Update();
        benchmark::DoNotOptimize(world.mCollisionMgr.UpdateOneBall(probe.Get(), &contact));
    }
    state.counters["steps_per_second"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SingleBallQuery);

void BM_ReferenceRun(benchmark::State& state)
{
    uint64_t hash = 0;
    for (auto _ : state) {
        PhysWorld world;
        Quib::StartReferenceRun(world);
        world.Run(Quib::kReferenceTicks);
        hash = world.StateHash();
    }
    if (hash != Quib::kReferenceHash)
        state.SkipWithError("the reference run ended with another hash than the tests expect");
    state.counters["ticks_per_second"] = benchmark::Counter(
        double(state.iterations()) * Quib::kReferenceTicks, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReferenceRun);

} // namespace

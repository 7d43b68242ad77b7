// Speed of the headless physics world: ticks per second of a crowded field
// with one and five balls in play (the goal is 30,000 with five on one core,
// 300 times real time), steps per second of the single-ball query through
// it, and the reference run, whose hash must match the one the tests expect
// so that optimised and checked builds give the same game.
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

// Drops balls at the top until the field holds the given number.
void KeepBalls(PhysWorld& world, size_t count, Quib::MTRand& random)
{
    while (world.mBalls.size() < count) {
        const float x = 40 + float(random.Next() % 570);
        world.AddBall(x, kDropY, 0, 0);
    }
}

void BM_DenseWorld(benchmark::State& state)
{
    const size_t balls = size_t(state.range(0));
    PhysWorld world;
    Quib::PhysObjList fixture = Quib::MakeDenseFixture(Quib::DenseFixtureShape());
    world.LoadObjects(fixture);
    Quib::MTRand random(7);
    for (auto _ : state) {
        KeepBalls(world, balls, random);
        world.Step();
    }
    state.counters["ticks_per_second"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DenseWorld)->Arg(1)->Arg(5);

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

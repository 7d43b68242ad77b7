#pragma once
// What every engine of the scene benchmarks does alike around its own step:
// the scenes, where new balls enter, and when a ball is taken away.
//
// Flowing scenes keep their balls coming: after each tick a ball that has
// left the field or rested is taken away, and new balls enter at the top,
// at places and sideways speeds drawn from a generator of their own, until
// the field holds the scene's number. In the dense scene balls enter the
// same way but stay, so its figure is mostly resting balls.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "core/MTRand.h"
#include "sim/PhysWorld.h"

namespace SceneRules {

constexpr int64_t kPegCounts[] = {125, 500, 2000};
constexpr int64_t kBallCounts[] = {1, 5, 20, 100};
constexpr int64_t kDensePegs = 500;
constexpr int64_t kDenseBalls = 5;
// Ticks run before the clock starts, so that every engine is measured with
// its balls spread over the field.
constexpr int32_t kWarmUpTicks = 500;
constexpr float kDropY = 20;

// The scenes as benchmark arguments: pegs, balls.
inline void FlowingArgs(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({"pegs", "balls"});
    for (int64_t pegs : kPegCounts)
        for (int64_t balls : kBallCounts)
            bench->Args({pegs, balls});
}

inline void DenseArgs(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({"pegs", "balls"})->Args({kDensePegs, 1})->Args({kDensePegs, kDenseBalls});
}

struct Drop {
    float mX;
    float mVelX;
};

class DropRule {
public:
    // Flowing balls enter with a sideways speed; dense ones fall straight.
    explicit DropRule(bool flowing) : mRandom(flowing ? 31 : 7), mFlowing(flowing) {}

    Drop Next()
    {
        if (!mFlowing)
            return {40 + float(mRandom.Next() % 570), 0};
        const float x = 20 + float(mRandom.Next() % 611);
        const float vx = float(mRandom.Next() % 201) / 100.0f - 1;
        return {x, vx};
    }

private:
    Quib::MTRand mRandom;
    bool mFlowing;
};

// The world's own test for a ball beyond the field.
inline bool OutsideField(float x, float y, float radius)
{
    const float margin = Quib::PhysWorld::kFieldMargin;
    return x + radius < -margin || y + radius < -margin || x - radius > Quib::PhysWorld::kFieldWidth + margin ||
        y - radius > Quib::PhysWorld::kFieldHeight + margin;
}

// A ball rests once it has moved less than 2 units over its last 50 ticks,
// looked at every 10 ticks.
class RestWatch {
public:
    // Called once per tick with the ball's position; true when it rests.
    bool Rested(float x, float y)
    {
        const int32_t age = mAge++;
        if (age % kCheckTicks != 0)
            return false;
        const int32_t slot = (age / kCheckTicks) % kSlots;
        mX[slot] = x;
        mY[slot] = y;
        if (age < kRestTicks)
            return false;
        const int32_t back = (slot + 1) % kSlots;
        const float dx = x - mX[back];
        const float dy = y - mY[back];
        return dx * dx + dy * dy < kRestDist * kRestDist;
    }

private:
    static constexpr int32_t kCheckTicks = 10;
    static constexpr int32_t kRestTicks = 50;
    static constexpr int32_t kSlots = kRestTicks / kCheckTicks + 1;
    static constexpr float kRestDist = 2;
    int32_t mAge = 0;
    float mX[kSlots] = {};
    float mY[kSlots] = {};
};

// Runs the warm-up and the measured ticks of a run (anything with Tick and
// Dropped): ticks per second, and the balls dropped per 1000 measured
// ticks, which shows that the engines' balls flow alike.
template <class Run>
void Measure(benchmark::State& state, Run& run)
{
    for (int32_t tick = 0; tick < kWarmUpTicks; ++tick)
        run.Tick();
    const int64_t before = run.Dropped();
    for (auto _ : state)
        run.Tick();
    state.counters["ticks_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drops_per_1k_ticks"] = double(run.Dropped() - before) * 1000 / double(state.iterations());
}

} // namespace SceneRules

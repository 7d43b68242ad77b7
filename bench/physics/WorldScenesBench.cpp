// Ticks per second of the headless physics world on the scenes the peers'
// benchmarks run too: the crowded field with its balls mostly at rest (its
// goal is 30,000 with five balls on one core, 300 times real time), and
// flowing balls through 125, 500 and 2000 small round bodies.
#include <benchmark/benchmark.h>

#include <vector>

#include "SceneRules.h"
#include "game/playfield/Ball.h"
#include "sim/PhysWorld.h"
#include "sim/WorldFixtures.h"

namespace {

using Quib::Ball;
using Quib::PhysWorld;
using Quib::SmartPtr;

class SceneRun {
public:
    SceneRun(Quib::PhysObjList objects, size_t balls, bool flowing)
        : mDrops(flowing), mBallCount(balls), mFlowing(flowing)
    {
        mWorld.LoadObjects(objects);
    }

    int64_t Dropped() const { return mDropped; }

    void Tick()
    {
        while (mBalls.size() < mBallCount) {
            const SceneRules::Drop drop = mDrops.Next();
            mBalls.push_back({mWorld.AddBall(drop.mX, SceneRules::kDropY, drop.mVelX, 0), {}});
            ++mDropped;
        }
        mWorld.Step();
        TakeAway();
    }

private:
    struct Tracked {
        SmartPtr<Ball> mBall;
        SceneRules::RestWatch mWatch;
    };

    void TakeAway()
    {
        // The world has already let go of the balls beyond the field.
        std::erase_if(mBalls, [this](Tracked& tracked) {
            Ball* ball = tracked.mBall.Get();
            if (SceneRules::OutsideField(ball->mX, ball->mY, ball->mRadius))
                return true;
            if (!mFlowing || !tracked.mWatch.Rested(ball->mX, ball->mY))
                return false;
            mWorld.RemoveObj(ball);
            return true;
        });
    }

    PhysWorld mWorld;
    SceneRules::DropRule mDrops;
    std::vector<Tracked> mBalls;
    size_t mBallCount;
    bool mFlowing;
    int64_t mDropped = 0;
};

void BM_DenseWorld(benchmark::State& state)
{
    Quib::DenseFixtureShape shape;
    shape.mPegs = int32_t(state.range(0));
    SceneRun run(Quib::MakeDenseFixture(shape), size_t(state.range(1)), false);
    SceneRules::Measure(state, run);
}
BENCHMARK(BM_DenseWorld)->Apply(SceneRules::DenseArgs);

void BM_FlowingWorld(benchmark::State& state)
{
    SceneRun run(Quib::MakeFlowingFixture(int32_t(state.range(0))), size_t(state.range(1)), true);
    SceneRules::Measure(state, run);
}
BENCHMARK(BM_FlowingWorld)->Apply(SceneRules::FlowingArgs);

} // namespace

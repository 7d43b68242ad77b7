#pragma once
// One peer engine run on a scene exactly as the world's benchmark runs the
// world: new balls dropped by the same rule, one step, then the balls that
// left the field or rested taken away. An engine gives
//   explicit Engine(const PeerScene::Scene&);
//   Handle AddBall(PeerScene::Point pos, PeerScene::Point vel);
//   PeerScene::Point Position(Handle) const;
//   void RemoveBall(Handle);
//   void Step(size_t tick);
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "PeerScene.h"
#include "SceneRules.h"
#include "sim/WorldFixtures.h"

namespace PeerScene {

template <class Engine>
class PeerRun {
public:
    PeerRun(const Scene& scene, size_t balls, bool flowing)
        : mEngine(scene), mDrops(flowing), mBallCount(balls), mFlowing(flowing)
    {
    }

    int64_t Dropped() const { return mDropped; }

    void Tick()
    {
        while (mBalls.size() < mBallCount) {
            const SceneRules::Drop drop = mDrops.Next();
            const auto ball = mEngine.AddBall(MetresAt(drop.mX, SceneRules::kDropY), {MetresPerSecond(drop.mVelX), 0});
            mBalls.push_back({ball, {}});
            ++mDropped;
        }
        mEngine.Step(mTick++);
        std::erase_if(mBalls, [this](Tracked& tracked) {
            const Point at = mEngine.Position(tracked.mBall);
            const float x = Units(at.mX);
            const float y = Units(at.mY);
            const bool gone = SceneRules::OutsideField(x, y, Units(kBallRadius)) ||
                (mFlowing && tracked.mWatch.Rested(x, y));
            if (gone)
                mEngine.RemoveBall(tracked.mBall);
            return gone;
        });
    }

private:
    static Point MetresAt(float x, float y) { return {Metres(x), Metres(y)}; }

    struct Tracked {
        typename Engine::Handle mBall;
        SceneRules::RestWatch mWatch;
    };

    Engine mEngine;
    SceneRules::DropRule mDrops;
    std::vector<Tracked> mBalls;
    size_t mBallCount;
    bool mFlowing;
    size_t mTick = 0;
    int64_t mDropped = 0;
};

template <class Engine>
void RunPeer(benchmark::State& state, const Scene& scene, bool flowing)
{
    PeerRun<Engine> run(scene, size_t(state.range(1)), flowing);
    SceneRules::Measure(state, run);
}

// The scenes of the world's benchmarks, described for the peers.
inline Scene DenseScene(int64_t pegs)
{
    Quib::DenseFixtureShape shape;
    shape.mPegs = int32_t(pegs);
    return Describe(Quib::MakeDenseFixture(shape));
}

inline Scene FlowingScene(int64_t pegs)
{
    return Describe(Quib::MakeFlowingFixture(int32_t(pegs)));
}

} // namespace PeerScene

// Cost of the computer opponent's search on a level-sized field (120 pegs,
// a quarter of them orange, 6 moving polygons, 20 bricks, walls): one whole
// opponent search (its candidates, about 30 balls, simulated 500 frames and
// evaluated), one board tick of it at its budget of 10 frames, and a zen
// search (241 balls, 500 frames in one update; its goal is 10 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/board/AIMgr.h"
#include "game/board/Board.h"
#include "game/board/BoardStatics.h"
#include "game/board/LogicMgr.h"
#include "game/playfield/PlayfieldStatics.h"
#include "sim/WorldFixtures.h"

namespace {

constexpr int32_t kOrangeEvery = 4;

// A board with the field, its pegs given to the rules, the computer to play.
struct Field {
    Field()
    {
        Quib::ResetPlayfieldStatics();
        Quib::ResetBoardStatics();
        board.FinishLevelTextAnim();
        Quib::DenseFixtureShape shape;
        shape.mPegs = 120;
        shape.mMovingPolys = 6;
        shape.mBricks = 20;
        Quib::PhysObjList fixture = Quib::MakeDenseFixture(shape);
        Quib::LogicMgr& logic = *board.mLogicMgr;
        int32_t index = 0;
        for (const Quib::SmartPtr<Quib::PhysObj>& obj : fixture) {
            board.AddObj(obj.Get());
            if (!obj->mPegInfo)
                continue;
            logic.mPegs.push_back(obj);
            if (index++ % kOrangeEvery == 0) {
                obj->SetPegType(Quib::PEG_GOAL);
                logic.mGoalPegs.insert(obj);
            } else {
                obj->SetPegType(Quib::PEG_NORMAL);
                logic.mOtherPegs.insert(obj);
            }
        }
        logic.mIsComputer[0] = true;
        logic.SetState(Quib::LOGIC_PRE_SHOT);
        Quib::AIMgr::mSkillLevel = 5;
    }
    Quib::AIMgr& ai() { return *board.mAIMgr; }
    void Think(int32_t helperMode, int32_t budget)
    {
        ai().mFireDelay = helperMode == 0 ? 100 : 0;
        ai().mFrameBudget = budget;
        ai().BeginThinking(false, -1.2f, helperMode, -1);
    }
    Quib::Board board{nullptr};
};

void BM_OpponentSearch(benchmark::State& state)
{
    Field field;
    size_t balls = 0;
    for (auto _ : state) {
        field.Think(0, 10);
        balls = field.ai().mBalls.size();
        while (field.ai().mFrameCount < field.ai().mFramesToSimulate)
            field.ai().Update();
        field.ai().Clear(false);
    }
    state.counters["balls"] = double(balls);
}
BENCHMARK(BM_OpponentSearch)->Unit(benchmark::kMillisecond);

void BM_OpponentTick(benchmark::State& state)
{
    Field field;
    field.Think(0, 10);
    for (auto _ : state) {
        if (field.ai().mFrameCount >= field.ai().mFramesToSimulate) {
            state.PauseTiming();
            field.ai().Clear(false);
            field.Think(0, 10);
            state.ResumeTiming();
        }
        field.ai().Update();
    }
}
BENCHMARK(BM_OpponentTick)->Unit(benchmark::kMicrosecond);

void BM_ZenSearch(benchmark::State& state)
{
    Field field;
    size_t balls = 0;
    for (auto _ : state) {
        field.Think(1, 10000);
        balls = field.ai().mBalls.size();
        field.ai().Update();
        field.ai().Clear(false);
    }
    state.counters["balls"] = double(balls);
}
// The host's other work only ever adds to a search's time: besides the median,
// the fastest repetition is the closest to the search's own cost.
BENCHMARK(BM_ZenSearch)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", [](const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
});

} // namespace

// Speed of the board's tick on a crowded field: ticks per second with one
// and five balls in play, each tick running the managers, the objects, the
// collision pass and the rules' contact handling as in a game (the goal is
// 30,000 with five balls on one core, 300 times real time). The physics
// world's figure for the same field is bench_physworld's BM_DenseWorld.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/MTRand.h"
#include "game/board/Board.h"
#include "game/board/BoardStatics.h"
#include "game/board/LogicMgr.h"
#include "game/playfield/Ball.h"
#include "game/playfield/PlayfieldStatics.h"
#include "sim/WorldFixtures.h"

namespace {

constexpr float kDropY = 20;

// Drops balls at the top until the field holds the given number.
void KeepBalls(Quib::Board& board, size_t count, Quib::MTRand& random)
{
    while (board.mBalls.size() < count) {
        Quib::Ball* ball = new Quib::Ball(false);
        ball->SetAbsPos(40 + float(random.Next() % 570), kDropY);
        board.AddObj(ball);
    }
}

void BM_DenseBoard(benchmark::State& state)
{
    const size_t balls = size_t(state.range(0));
    Quib::ResetPlayfieldStatics();
    Quib::ResetBoardStatics();
    Quib::Board board(nullptr);
    board.FinishLevelTextAnim();
    board.mLogicMgr->SetState(Quib::LOGIC_SHOT);
    Quib::PhysObjList fixture = Quib::MakeDenseFixture(Quib::DenseFixtureShape());
    for (const Quib::SmartPtr<Quib::PhysObj>& obj : fixture)
        board.AddObj(obj.Get());
    Quib::MTRand random(7);
    for (auto _ : state) {
        KeepBalls(board, balls, random);
        board.Update();
    }
    state.counters["ticks_per_second"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DenseBoard)->Arg(1)->Arg(5);

} // namespace

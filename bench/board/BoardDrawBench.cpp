// Software drawing of the board: milliseconds per 800 x 600 frame of a
// crowded level (tests/board/scene/DenseBoard: a generated level's backdrop
// and base layout, about 500 pegs, 20 moving polygons, 50 bricks, lit and
// flashing pegs, the computer's guide, five balls in flight) with every layer,
// the frame's shadow and the panels, drawn by the widget manager as the game
// draws a frame without a GPU, with the generated content. The time column is
// the figure; the goal is under 5 ms on one core. bench_drawing's
// BM_DrawDenseWorld draws the same field alone, without the board around it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <exception>
#include <memory>

#include "DenseBoard.h"
#include "GameDriver.h"
#include "core/MTRand.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/Board.h"

namespace {

constexpr size_t kBallsInFlight = 5;

void BM_DrawDenseBoard(benchmark::State& state)
{
    setenv("BRAMBLEWICK_PLATFORM", "headless", 0);
    std::unique_ptr<Driver::GameDriver> game;
    try {
        game = std::make_unique<Driver::GameDriver>();
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    Quib::Board& board = game->MakeBoard();
    if (!DenseBoard::Build(board)) {
        state.SkipWithError("the dense level does not load");
        return;
    }
    Quib::WidgetManager& widgets = *game->mApp.mWidgetManager;
    Quib::MTRand random(7);
    for (auto _ : state) {
        state.PauseTiming();
        DenseBoard::KeepBalls(board, kBallsInFlight, random);
        game->Step();
        widgets.MarkAllDirty();
        state.ResumeTiming();
        widgets.DrawScreen();
    }
    state.counters["objects"] = double(board.mObjects.size());
}
BENCHMARK(BM_DrawDenseBoard)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

// A whole generated level played headless by the game harness's scripted
// player, without drawing: the harness's reference game (an adventure level
// from its intro to its end), timed from the first update to the last. The
// ticks_per_second counter is the figure; the goal is 30,000 (300 times real
// time) on one core in a Release build. The game must end with the digest
// the determinism tests record, so that this build plays the same game as
// the sanitizer build.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <exception>
#include <memory>

#include "Harness.h"
#include "HarnessReference.h"

namespace {

void BM_PlayReferenceLevel(benchmark::State& state)
{
    setenv("BRAMBLEWICK_PLATFORM", "headless", 0);
    int64_t ticks = 0;
    int64_t updates = 0;
    uint64_t digest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Harness::Game> game;
        try {
            game = std::make_unique<Harness::Game>(Harness::kReferenceLevel, Harness::kReferenceMode,
                                                   Harness::kReferenceSeed, Harness::kReferenceScript);
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            return;
        }
        state.ResumeTiming();
        const Harness::Summary summary = game->PlayToTheEnd();
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
        ticks += summary.mTicks;
        updates += summary.mUpdates;
        digest = summary.Digest();
    }
    if (digest != Harness::kReferenceDigest)
        state.SkipWithError("the reference game ended with another digest than the determinism tests record");
    state.counters["ticks_per_second"] = benchmark::Counter(double(ticks), benchmark::Counter::kIsRate);
    state.counters["updates_per_second"] = benchmark::Counter(double(updates), benchmark::Counter::kIsRate);
    state.counters["ticks"] = double(ticks) / double(state.iterations());
}
BENCHMARK(BM_PlayReferenceLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// Whole generated levels played headless by the game harness, without
// drawing, timed from the first update to the last: the harness's reference
// game (an adventure level from its intro to its end, played by the
// scripted player) and the demo game (one whole level the computer picked
// and plays alone, its shot searches included). The ticks_per_second
// counter is the figure; the goal is 30,000 (300 times real time) on one
// core in a Release build. Each game must end with the digest the
// determinism tests record, so that this build plays the same game as the
// sanitizer build.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "Harness.h"
#include "HarnessReference.h"

namespace {

struct GameToPlay {
    const char* mLevel;
    Quib::GameMode mMode;
    uint32_t mSeed;
    Harness::Script mScript;
    uint64_t mDigest;
};

void PlayGame(benchmark::State& state, const GameToPlay& play)
{
    setenv("BRAMBLEWICK_PLATFORM", "headless", 0);
    int64_t ticks = 0;
    int64_t updates = 0;
    uint64_t digest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Harness::Game> game;
        try {
            game = std::make_unique<Harness::Game>(play.mLevel, play.mMode, play.mSeed, play.mScript);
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
    if (digest != play.mDigest)
        state.SkipWithError("the game ended with another digest than the determinism tests record");
    state.counters["ticks_per_second"] = benchmark::Counter(double(ticks), benchmark::Counter::kIsRate);
    state.counters["updates_per_second"] = benchmark::Counter(double(updates), benchmark::Counter::kIsRate);
    state.counters["ticks"] = double(ticks) / double(state.iterations());
}

void BM_PlayReferenceLevel(benchmark::State& state)
{
    PlayGame(state, {Harness::kReferenceLevel, Harness::kReferenceMode, Harness::kReferenceSeed,
                     Harness::kReferenceScript, Harness::kReferenceDigest});
}
BENCHMARK(BM_PlayReferenceLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PlayDemoLevel(benchmark::State& state)
{
    PlayGame(state, {"", Quib::GAMEMODE_DEMO, Harness::kDemoSeed, Harness::Script::NearestOrange,
                     Harness::kDemoDigest});
}
BENCHMARK(BM_PlayDemoLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

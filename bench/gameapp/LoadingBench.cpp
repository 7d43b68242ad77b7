// Time the resource-loading thread's work takes over the whole generated
// content set: every group after "Init" and "Load", then the generated brick,
// peg and fever-star images. Goal: under one second. Each iteration starts a
// fresh headless application, whose Init is not timed.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "game/app/BramblewickApp.h"
#include "support/TempDir.h"

namespace {

void BM_LoadingThread(benchmark::State& state)
{
    TestSupport::TempDir home;
    setenv("BRAMBLEWICK_PLATFORM", "headless", 1);
    setenv("BRAMBLEWICK_DATA", CONTENT_DATA_DIR, 1);
    setenv("XDG_CONFIG_HOME", (home.Path() + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home.Path() + "/user").c_str(), 1);
    int resources = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto app = std::make_unique<Quib::BramblewickApp>();
        app->mAutoStartLoadingThread = false;
        app->Init();
        state.ResumeTiming();

        app->LoadingThreadProc();

        state.PauseTiming();
        if (app->mCloseRequest) {
            state.SkipWithError("the content set failed to load");
            break;
        }
        resources = app->mCompletedLoadingThreadTasks;
        app.reset();
        state.ResumeTiming();
    }
    state.counters["resources"] = resources;
}

BENCHMARK(BM_LoadingThread)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

// One software frame of the loading screen on the generated content, drawn
// as the main loop draws it (the whole screen, overlays included): in phase 8,
// where the dusk layer cross-fades over the night layer, and in phase 9,
// where the moon rises over the night layer under the title, stars and
// fireflies. Each frame blits at most the two pre-rendered layers.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "framework/widgets/WidgetManager.h"
#include "game/app/BramblewickApp.h"
#include "game/screens/LoadingScreen.h"
#include "support/TempDir.h"

namespace {

// Updates into the loading screen: mid-way through phase 8 and phase 9.
int UpdateInPhase(int phase)
{
    return phase == Quib::LoadingScreen::PHASE_DUSK_TO_NIGHT ? 600 : 1200;
}

void BM_LoadingScreenFrame(benchmark::State& state)
{
    const int phase = int(state.range(0));
    TestSupport::TempDir home;
    setenv("BRAMBLEWICK_PLATFORM", "headless", 1);
    setenv("BRAMBLEWICK_DATA", CONTENT_DATA_DIR, 1);
    setenv("XDG_CONFIG_HOME", (home.Path() + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home.Path() + "/user").c_str(), 1);
    srandom(1);
    auto app = std::make_unique<Quib::BramblewickApp>();
    app->mAutoStartLoadingThread = false;
    app->Init();
    app->mGameMusic.mLevelMusicPending = false;
    // A load two thirds done: lights and the status line show.
    app->mCompletedLoadingThreadTasks = 300;
    Quib::LoadingScreen* screen = app->mLoadingScreen;
    while (screen->mUpdateCount < UpdateInPhase(phase))
        app->UpdateFrames();
    if (screen->mPhase != phase || app->Is3DAccelerated()) {
        state.SkipWithError("the screen is not in the software phase asked for");
        return;
    }
    for (auto _ : state) {
        app->mWidgetManager->MarkAllDirty();
        app->mWidgetManager->DrawScreen();
    }
    state.SetItemsProcessed(state.iterations() * 800 * 600);
}

BENCHMARK(BM_LoadingScreenFrame)
    ->Arg(Quib::LoadingScreen::PHASE_DUSK_TO_NIGHT)
    ->Arg(Quib::LoadingScreen::PHASE_MOON)
    ->Unit(benchmark::kMillisecond);

} // namespace

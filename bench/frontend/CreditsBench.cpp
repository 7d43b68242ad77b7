// The credits screen on the generated content in a headless application:
// one run of the shipped script (every page rendered into its own image and
// scheduled, as at every restart of the programme), and one software frame of
// the credits phase, with a page on the display and ticker tape falling.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "LoadedApp.h"
#include "game/app/BramblewickApp.h"
#include "game/screens/CreditsScreen.h"
#include "support/TempDir.h"

namespace {

// Well into the credits phase: the fourth page is on the display.
constexpr int kCreditsUpdates = 1900;

class CreditsScene {
public:
    CreditsScene()
    {
        mApp = FrontendBench::MakeLoadedApp(mHome);
        mApp->ShowCreditsScreen(Quib::TROPHY_ADVENTURE, 2, true);
        mScreen = mApp->mCreditsScreen;
    }
    void Step(int updates)
    {
        for (int i = 0; i < updates; ++i) {
            mApp->UpdateFrames();
            mApp->ProcessSafeDeleteList();
        }
    }

    TestSupport::TempDir mHome;
    std::unique_ptr<Quib::BramblewickApp> mApp;
    Quib::CreditsScreen* mScreen = nullptr;
};

void BM_PopulateShippedScript(benchmark::State& state)
{
    CreditsScene scene;
    if (scene.mApp->mCloseRequest || !scene.mScreen) {
        state.SkipWithError("the content set failed to load");
        return;
    }
    for (auto _ : state)
        scene.mScreen->populateScroller();
    state.counters["pages"] = double(scene.mScreen->mScroller.mPendingActions.size());
}
BENCHMARK(BM_PopulateShippedScript)->Unit(benchmark::kMillisecond);

void BM_CreditsFrameSoftware(benchmark::State& state)
{
    CreditsScene scene;
    if (scene.mApp->mCloseRequest || !scene.mScreen) {
        state.SkipWithError("the content set failed to load");
        return;
    }
    scene.Step(kCreditsUpdates);
    Quib::MemoryImage frame;
    frame.Create(800, 600);
    Quib::Graphics g(&frame);
    for (auto _ : state)
        scene.mScreen->Draw(&g);
    state.counters["tape"] = double(scene.mScreen->mParticles.size());
    state.counters["pages_shown"] = double(scene.mScreen->mScroller.mActiveActions.size());
}
BENCHMARK(BM_CreditsFrameSoftware)->Unit(benchmark::kMillisecond);

} // namespace

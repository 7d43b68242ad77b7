// One software frame of the lounge behind the main menu at 800 x 600 on the
// generated content: the background, the fire and its ten flames, the
// steam, every keepsake and trophy (one of them glowing under the pointer)
// and the welcome bubble. The application is made and loaded once; only the
// drawing is timed.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"
#include "LoadedApp.h"
#include "game/app/BramblewickApp.h"
#include "game/player/PlayerInfo.h"
#include "game/screens/InstituteLounge.h"
#include "support/TempDir.h"

namespace {

void BM_LoungeFrameSoftware(benchmark::State& state)
{
    TestSupport::TempDir home;
    auto app = FrontendBench::MakeLoadedApp(home);
    if (app->mCloseRequest) {
        state.SkipWithError("the content set failed to load");
        return;
    }
    app->CleanupScreens(true);
    Quib::PlayerInfo profile;
    profile.mName = "Bench";
    profile.mStage = 3;
    profile.mTrophyWins.assign(Quib::NUM_TROPHIES, 1);
    app->mPlayerInfo = &profile;

    int decals = 0;
    {
        Quib::InstituteLounge lounge(app.get());
        lounge.RefreshDecals(false);
        lounge.SetCurBubble(Quib::InstituteLounge::TIP_WELCOME, "", 0, true);
        // Over the crown, and long enough for the bubble to be in.
        app->mWidgetManager->mLastMouseX = 410;
        app->mWidgetManager->mLastMouseY = 170;
        for (int i = 0; i < 100; ++i)
            lounge.Update();
        decals = int(lounge.mDecals.size());

        Quib::MemoryImage screen;
        screen.Create(Quib::InstituteLounge::kWidth, Quib::InstituteLounge::kHeight);
        for (auto _ : state) {
            Quib::Graphics g(&screen);
            lounge.Draw(&g);
            lounge.Update();
            benchmark::DoNotOptimize(screen.mBits.get());
        }
    }
    state.counters["decals"] = decals;
    state.counters["frames_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    app->mPlayerInfo = nullptr;
}
BENCHMARK(BM_LoungeFrameSoftware)->Unit(benchmark::kMicrosecond);

} // namespace

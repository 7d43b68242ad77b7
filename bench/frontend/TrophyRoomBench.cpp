// One software frame of the idle trophy room at 800 x 600 on the generated
// content: all eleven portraits lit, the four trophies at rest (one glowing
// under the pointer) and their sparkles. The application is made and loaded
// once; only the drawing (with the room's update) is timed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "LoadedApp.h"
#include "game/app/BramblewickApp.h"
#include "game/player/PlayerInfo.h"
#include "game/screens/ProgressScreen.h"
#include "support/TempDir.h"

namespace {

void BM_TrophyRoomFrameSoftware(benchmark::State& state)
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
    profile.mStage = 11;
    profile.mProgressStage = 11;
    profile.mTrophyWins.assign(Quib::NUM_TROPHIES, 1);
    profile.mTrophyShown.assign(Quib::NUM_TROPHIES, 1);
    app->mPlayerInfo = &profile;

    size_t sparkles = 0;
    {
        srandom(1);
        Quib::ProgressScreen room(app.get(), Quib::ProgressScreen::CLOSE_TO_MAIN_MENU);
        room.mIdleCountdown = 1 << 30;
        room.mTrophyGlow[Quib::TROPHY_CHALLENGE] = 1;
        // Enough idle updates for the sparkles to reach their usual number.
        for (int i = 0; i < 600; ++i)
        {
            room.CheckAddRandomTrophySparkle();
            room.UpdateTrophySparkles();
        }
        Quib::MemoryImage screen;
        screen.Create(800, 600);
        for (auto _ : state) {
            Quib::Graphics g(&screen);
            room.Draw(&g);
            room.CheckAddRandomTrophySparkle();
            room.UpdateTrophySparkles();
            sparkles += room.mSparkles.size();
            benchmark::DoNotOptimize(screen.mBits.get());
        }
    }
    state.counters["sparkles"] = double(sparkles) / double(std::max<int64_t>(state.iterations(), 1));
    state.counters["frames_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    app->mPlayerInfo = nullptr;
}
BENCHMARK(BM_TrophyRoomFrameSoftware)->Unit(benchmark::kMicrosecond);

} // namespace

// Reading the generated characters/characters.cfg as the application does at
// start-up: the file, every strip, mask and pupil, and the cut-outs.
#include <benchmark/benchmark.h>

#include <memory>
#include <unistd.h>

#include "framework/app/QuibAppBase.h"
#include "game/catalogue/CharacterMgr.h"
#include "platform/Desktop.h"

namespace {

void LoadCharacters(benchmark::State& state)
{
    if (chdir(CONTENT_DATA_DIR) != 0) {
        state.SkipWithError("no generated data folder");
        return;
    }
    Platform::HeadlessDesktop desktop;
    Platform::SetDesktop(&desktop);
    auto app = std::make_unique<Quib::QuibAppBase>();
    Quib::ImageMgr::SetLoader([&app](const std::string& path) { return app->GetImage(path); });
    {
        // Its images go before the application they were made through.
        Quib::CharacterMgr mgr;
        for (auto _ : state) {
            mgr.Load();
            benchmark::DoNotOptimize(mgr.mCharacters.data());
        }
        if (mgr.GetNumCharacters() != 12 || !desktop.GetAlerts().empty())
            state.SkipWithError("the cast did not load");
    }
    Quib::ImageMgr::SetLoader(nullptr);
    app.reset();
    Platform::SetDesktop(nullptr);
}
BENCHMARK(LoadCharacters)->Unit(benchmark::kMillisecond);

} // namespace

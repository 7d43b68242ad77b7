// Software drawing of fever: one 800 x 600 frame of about a thousand live
// effects (two fever blasts, fever points, a fever hole with its rays, a
// cannon blast, flower sparkles and sparks round three balls, twelve ticks
// on, under the finale's banner and letters; the rainbow needs 3-D) with the
// generated content, as a machine without a GPU draws it; the time column
// is the figure. The counters give the live effects and those drawn (the
// rest wait in their start delay).
#include <benchmark/benchmark.h>

#include "EffectScene.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

namespace {

using namespace EffectScene;

size_t Drawn(const Quib::EffectMgr& mgr)
{
    size_t count = 0;
    for (const auto& list : mgr.mEffectLists)
        for (const Quib::Effect& effect : list)
            count += effect.mUpdateCnt >= 0 ? 1 : 0;
    return count;
}

void BM_DrawFeverFrame(benchmark::State& state)
{
    EffectPictures pictures;
    if (!pictures.Error().empty()) {
        state.SkipWithError(pictures.Error().c_str());
        return;
    }
    FeverScene scene;
    // Like the game's software screen image, the frame counts as opaque.
    Quib::MemoryImage frame;
    frame.Create(kScreenWidth, kScreenHeight);
    frame.SetImageMode(false, false);
    for (auto _ : state) {
        Quib::Graphics g(&frame);
        scene.Draw(g);
    }
    state.counters["effects"] = double(scene.Count());
    state.counters["drawn"] = double(Drawn(scene.mMgr));
}
BENCHMARK(BM_DrawFeverFrame)->Unit(benchmark::kMillisecond);

} // namespace

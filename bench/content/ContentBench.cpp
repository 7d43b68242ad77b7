// Loading the generated content set: the time each resource group takes to
// load through the resource manager, and the memory the whole set holds once
// decoded (image pixels, font sheets, sound samples).
#include <benchmark/benchmark.h>

#include "ContentTestSupport.h"
#include "framework/graphics/FontData.h"
#include "framework/graphics/ImageFont.h"
#include "framework/graphics/MemoryImage.h"

namespace {

using ContentTest::GroupsInLoadOrder;
using ContentTest::LoadedContent;

// Each argument indexes GroupsInLoadOrder and times that one group on its own. Each iteration
// builds a fresh LoadedContent and parses the manifest with timing paused, times only
// LoadResources, then destroys the manager with timing paused again.
void LoadGroup(benchmark::State& state)
{
    const std::string& group = GroupsInLoadOrder()[size_t(state.range(0))];
    state.SetLabel(group);
    for (auto _ : state) {
        state.PauseTiming();
        LoadedContent content(false);
        if (!content.ParseManifest()) {
            state.SkipWithError("the manifest does not parse");
            return;
        }
        state.ResumeTiming();
        if (!content.mManager->LoadResources(group)) {
            state.SkipWithError(content.mManager->GetErrorText().c_str());
            return;
        }
        state.PauseTiming();
        content.mManager.reset();
        state.ResumeTiming();
    }
}
// DenseRange registers one benchmark per group index. With five groups, for example, the arguments
// run from 0 to 4, and each is measured over exactly three iterations.
BENCHMARK(LoadGroup)->DenseRange(0, int(GroupsInLoadOrder().size()) - 1)->Unit(benchmark::kMillisecond)->Iterations(3);

// Counts four bytes per pixel, so an 800 x 600 image gives 1,920,000 bytes; a null image counts as
// zero.
double ImageBytes(Quib::Image* image)
{
    return image ? double(image->GetWidth()) * image->GetHeight() * 4 : 0;
}

// Everything loaded at once; the counters give the decoded sizes in megabytes.
void DecodedMemory(benchmark::State& state)
{
    for (auto _ : state) {
        LoadedContent content(false);
        if (!content.ParseManifest()) {
            state.SkipWithError("the manifest does not parse");
            return;
        }
        // Every group loads into the same manager before any size is read, so the totals cover the
        // whole set at once.
        for (const std::string& group : GroupsInLoadOrder())
            content.mManager->LoadResources(group);
        double images = 0, fonts = 0;
        for (auto& [id, record] : content.mManager->mImages)
            images += ImageBytes(static_cast<Quib::ResourceManager::ImageRes*>(record.get())->mImage);
        for (auto& [id, record] : content.mManager->mFonts) {
            // Only ImageFont instances have glyph sheets; for any other font the dynamic_cast
            // yields null and it adds nothing.
            auto* font = dynamic_cast<Quib::ImageFont*>(static_cast<Quib::ResourceManager::FontRes*>(record.get())->mFont);
            if (font)
                for (const Quib::FontLayer& layer : font->mFontData->mLayers)
                    fonts += ImageBytes(layer.mImage);
        }
        double sounds = 0;
        // Reads every sound id below MAX_SOUNDS and adds the size of its interleaved sample data.
        for (unsigned int id = 0; id < Quib::MixerSoundManager::MAX_SOUNDS; ++id)
            sounds += double(content.mHost.mSounds.GetSoundBuffer(id).GetInterleavedDataSize());
        // Dividing by 1e6 gives decimal megabytes.
        state.counters["images_MB"] = images / 1e6;
        state.counters["font_sheets_MB"] = fonts / 1e6;
        state.counters["sounds_MB"] = sounds / 1e6;
        state.counters["total_MB"] = (images + fonts + sounds) / 1e6;
    }
}
// A single iteration, so the counters come from one load of the whole set.
BENCHMARK(DecodedMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

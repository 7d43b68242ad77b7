// The credits' dot-matrix display: making the dotted copy of one page, and
// one frame of the full display while one page fades out over another, as
// during every page change of the credits.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/screens/PixelizedScroller.h"

namespace {

// The credits' page size and dot size, on an 800 x 600 screen.
constexpr int kPageWidth = 125;
constexpr int kPageHeight = 129;
constexpr int kDotSize = 2;
const Quib::TRect<int> kDisplay(150, 40, 4 * kPageWidth, 4 * kPageHeight);

// Lines of lettering on a transparent ground, as a rendered page has.
std::unique_ptr<Quib::MemoryImage> MakePage(uint32_t ink)
{
    std::vector<uint32_t> pixels(size_t(kPageWidth) * kPageHeight, 0);
    for (int y = 0; y < kPageHeight; ++y)
        for (int x = 0; x < kPageWidth; ++x)
            if (y % 12 < 7 && (x * 7 + y * 3) % 5 < 3)
                pixels[size_t(y) * kPageWidth + size_t(x)] = ink;
    auto page = std::make_unique<Quib::MemoryImage>();
    page->SetBits(pixels.data(), kPageWidth, kPageHeight);
    return page;
}

void BM_PixelizePage(benchmark::State& state)
{
    auto page = MakePage(0xFFFFD040);
    for (auto _ : state) {
        std::unique_ptr<Quib::MemoryImage> copy(Quib::PixelizedScroller::PixelizeImage(page.get(), kDotSize));
        benchmark::DoNotOptimize(copy->mBits.get());
    }
    state.SetItemsProcessed(state.iterations() * kPageWidth * kPageHeight);
}
BENCHMARK(BM_PixelizePage);

void BM_DrawDisplayTwoPages(benchmark::State& state)
{
    Quib::PixelizedScroller scroller(kDisplay, kDotSize);
    const char* alphas[] = {"b+1,1,1,1000000,#", "b+0.5,0.5,1,1000000,#"};
    const char* keys[] = {"shown", "fading"};
    for (int i = 0; i < 2; ++i) {
        auto& action = scroller.AddNewAction(MakePage(i == 0 ? 0xFFFFD040 : 0xFF40D0FF).release(),
                                             Quib::PixelizedScroller::TRANSITION_CURVES, -1, true);
        action.mTransInX = action.mTransInY = "b+0,0,1,1000000,#";
        action.mTransInAlpha = alphas[i];
        action.mCacheKey = keys[i];
    }
    scroller.Update();
    std::vector<uint32_t> black(size_t(800) * 600, 0xFF000000);
    Quib::MemoryImage screen;
    screen.SetBits(black.data(), 800, 600);
    Quib::Graphics g(&screen);
    scroller.Draw(&g); // the copies are made at the first draw
    for (auto _ : state)
        scroller.Draw(&g);
    state.SetItemsProcessed(state.iterations() * kDisplay.mWidth * kDisplay.mHeight * 2);
}
BENCHMARK(BM_DrawDisplayTwoPages);

} // namespace

// Throughput of the software drawing path in Mpixel/s: every blit member onto
// an 800 x 600 image, rectangle fills, a rotated sprite and a filtered stretch.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/graphics/MemoryImage.h"

using namespace Quib;

namespace {

// Destination size for every benchmark below and source size for the full-screen blits, so each
// blit or fill covers 800 x 600 = 480,000 pixels per iteration.
constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;

// Sprite-like content: opaque discs with a translucent rim on a transparent
// ground, so the run-length member meets all three kinds of run.
std::unique_ptr<MemoryImage> MakeSprites(int width, int height) {
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Each 100 x 100 cell holds its own disc centred at (50, 50): pixel (130, 70) gives dx
            // = -20, dy = 20, r ≈ 28.3, so alpha 255; r from 38 to below 42 gives the 128 rim, and
            // farther out alpha is 0.
            double dx = (x % 100) - 50;
            double dy = (y % 100) - 50;
            double r = std::sqrt(dx * dx + dy * dy);
            uint32_t alpha = r < 38 ? 255 : r < 42 ? 128 : 0;
            // The colour changes with position, so neighbouring pixels rarely match; masking to 24
            // bits keeps it out of the alpha byte (x = 130, y = 70 gives 1120 = 0x460).
            uint32_t rgb = uint32_t(x * 7 + y * 3) & 0xFFFFFF;
            pixels[size_t(y) * size_t(width) + size_t(x)] = alpha << 24 | rgb;
        }
    }
    auto image = std::make_unique<MemoryImage>();
    image->SetBits(pixels.data(), width, height);
    return image;
}

// Every pixel is opaque either way; only the image mode set below differs, and that is all that
// separates NormalRunLength from NormalPlain.
std::unique_ptr<MemoryImage> MakeBackground(bool opaque) {
    auto image = std::make_unique<MemoryImage>();
    std::vector<uint32_t> pixels(size_t(WIDTH) * size_t(HEIGHT), 0xFF335577);
    image->SetBits(pixels.data(), WIDTH, HEIGHT);
    if (!opaque)
        image->SetImageMode(true, true);
    return image;
}

void ReportPixels(benchmark::State& state, double pixelsPerIteration) {
    // kIsRate divides the total by elapsed seconds: 480,000 pixels over 1,000 iterations is 480
    // Mpixel, so 0.5 s gives 960 Mpixel/s.
    state.counters["Mpixel/s"] =
        benchmark::Counter(pixelsPerIteration * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}

// One full-screen blit per iteration, with the destination's mode, tint, draw mode and source mode
// chosen by the caller.
void Blit(benchmark::State& state, bool opaqueDest, const Color& color, int drawMode, bool sourceTranslucent) {
    auto source = MakeSprites(WIDTH, HEIGHT);
    // The pixels keep their 128 and 0 alphas; only the source's mode changes.
    if (!sourceTranslucent)
        source->SetImageMode(true, false);
    auto dest = MakeBackground(opaqueDest);
    // Called once ahead of the loop, so its work falls outside the timed iterations.
    source->GetRLAlphaData();
    for (auto _ : state) {
        // The destination is never reset, so from the second iteration on each blit lands on the
        // previous result.
        dest->Blt(source.get(), 0, 0, TRect<int>(0, 0, WIDTH, HEIGHT), color, drawMode);
        // Keeps the writes to the destination from being dropped as unused.
        benchmark::DoNotOptimize(dest->mBits.get());
    }
    ReportPixels(state, double(WIDTH) * HEIGHT);
}

void NormalRunLength(benchmark::State& state) {
    Blit(state, true, Color::White, DRAW_NORMAL, true);
}
void NormalPlain(benchmark::State& state) {
    Blit(state, false, Color::White, DRAW_NORMAL, true);
}
// This and the next differ only in the tint's channels: equal grey values here, unequal ones next,
// both at alpha 200.
void NormalTintedGrey(benchmark::State& state) {
    Blit(state, true, Color(128, 128, 128, 200), DRAW_NORMAL, true);
}
void NormalTintedColour(benchmark::State& state) {
    Blit(state, true, Color(200, 100, 50, 200), DRAW_NORMAL, true);
}
// The four additive cases cross a plain or tinted colour with a source in the opaque mode or left
// translucent.
void AdditivePlainOpaque(benchmark::State& state) {
    Blit(state, true, Color::White, DRAW_ADDITIVE, false);
}
void AdditivePlainTranslucent(benchmark::State& state) {
    Blit(state, true, Color::White, DRAW_ADDITIVE, true);
}
void AdditiveTintedOpaque(benchmark::State& state) {
    Blit(state, true, Color(200, 100, 50, 200), DRAW_ADDITIVE, false);
}
void AdditiveTintedTranslucent(benchmark::State& state) {
    Blit(state, true, Color(200, 100, 50, 200), DRAW_ADDITIVE, true);
}

void FillRectOpaque(benchmark::State& state) {
    auto dest = MakeBackground(true);
    for (auto _ : state) {
        dest->FillRect(TRect<int>(0, 0, WIDTH, HEIGHT), Color(10, 20, 30), DRAW_NORMAL);
        benchmark::DoNotOptimize(dest->mBits.get());
    }
    ReportPixels(state, double(WIDTH) * HEIGHT);
}

void FillRectTranslucent(benchmark::State& state) {
    auto dest = MakeBackground(true);
    for (auto _ : state) {
        // Alpha 128 makes the fill blend with the background instead of overwriting it.
        dest->FillRect(TRect<int>(0, 0, WIDTH, HEIGHT), Color(10, 20, 30, 128), DRAW_NORMAL);
        benchmark::DoNotOptimize(dest->mBits.get());
    }
    ReportPixels(state, double(WIDTH) * HEIGHT);
}

// A 128 x 128 sprite turned by a different angle each time; counted by sprite area.
void RotatedSprite(benchmark::State& state) {
    auto sprite = MakeSprites(128, 128);
    auto dest = MakeBackground(true);
    const TRect<int> clip(0, 0, WIDTH, HEIGHT);
    double angle = 0.1;
    for (auto _ : state) {
        // Turned about (64, 64), the sprite's centre, and placed at (300, 200), well inside the
        // clip.
        dest->BltRotated(sprite.get(), 300, 200, TRect<int>(0, 0, 128, 128), clip, Color::White, DRAW_NORMAL, angle,
                         64, 64);
        // Steps of 0.37 rad keep successive calls off a repeating small set of angles.
        angle += 0.37;
        benchmark::DoNotOptimize(dest->mBits.get());
    }
    // Counted by the 16,384 source pixels, not the larger rotated footprint.
    ReportPixels(state, 128.0 * 128.0);
}

// The filtered stretch of a whole 800 x 600 screen to 1280 x 800; counted by destination pixels.
void SlowStretch(benchmark::State& state) {
    auto source = MakeSprites(WIDTH, HEIGHT);
    auto dest = std::make_unique<MemoryImage>();
    // 1280 x 800 = 1,024,000 destination pixels per iteration, about 2.1 times the 480,000 source
    // pixels.
    std::vector<uint32_t> pixels(1280 * 800, 0xFF000000);
    dest->SetBits(pixels.data(), 1280, 800);
    const TRect<int> full(0, 0, 1280, 800);
    for (auto _ : state) {
        dest->StretchBlt(source.get(), full, TRect<int>(0, 0, WIDTH, HEIGHT), full, Color::White, DRAW_NORMAL,
                         false);
        benchmark::DoNotOptimize(dest->mBits.get());
    }
    ReportPixels(state, 1280.0 * 800.0);
}

} // namespace

BENCHMARK(NormalRunLength);
BENCHMARK(NormalPlain);
BENCHMARK(NormalTintedGrey);
BENCHMARK(NormalTintedColour);
BENCHMARK(AdditivePlainOpaque);
BENCHMARK(AdditivePlainTranslucent);
BENCHMARK(AdditiveTintedOpaque);
BENCHMARK(AdditiveTintedTranslucent);
BENCHMARK(FillRectOpaque);
BENCHMARK(FillRectTranslucent);
BENCHMARK(RotatedSprite);
// Only the stretch reports in milliseconds; the rest keep the library's default unit.
BENCHMARK(SlowStretch)->Unit(benchmark::kMillisecond);

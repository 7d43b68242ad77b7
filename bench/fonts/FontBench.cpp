// Bitmap font costs: drawing a 200-character string on a two-layer font (a
// shadow and a face over one glyph sheet), measuring it, and rebuilding the
// scaled sheets after a change of scale.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/Common.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageFont.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/SoftwareFontHost.h"
#include "support/TempDir.h"

using namespace Quib;

namespace {

// The glyphs are printable ASCII from 32 to 126 inclusive, which is 95 characters, each in a cell
// 16 pixels tall.
constexpr int kFirst = 32;
constexpr int kLast = 126;
constexpr int kCellHeight = 16;

// Widths cycle from 4 to 9 with the character code modulo 6; 'A' (65) gives 65 % 6 = 5, so it is 9
// wide.
int GlyphWidth(int c) {
    return 4 + c % 6;
}

// Printable ASCII in cells of varying width; letters with descenders sit
// lower, as in a real face, so scaling rebuilds the layer once.
struct FontFiles {
    // The sheet is as wide as all the glyph widths added together. Each glyph fills its cell
    // except a one-pixel column on each side and two rows at top and bottom, alternating opaque
    // and half-alpha white pixels.
    FontFiles() {
        int width = 0;
        for (int c = kFirst; c <= kLast; ++c)
            width += GlyphWidth(c);
        std::vector<uint32_t> pixels(size_t(width) * kCellHeight);
        std::string chars;
        std::string rects;
        std::string widths;
        std::string offsets;
        int x = 0;
        for (int c = kFirst; c <= kLast; ++c) {
            int w = GlyphWidth(c);
            for (int y = 2; y < kCellHeight - 2; ++y)
                for (int i = 1; i < w - 1; ++i)
                    pixels[size_t(y) * size_t(width) + size_t(x + i)] = (y + i) % 4 ? 0xFFFFFFFF : 0x80FFFFFF;
            // The apostrophe and the backslash are escaped so that the descriptor's quoted
            // character list still parses.
            std::string quoted = c == '\'' ? "'\\''" : c == '\\' ? "'\\\\'" : "'" + std::string(1, char(c)) + "'";
            chars += quoted + " ";
            // Each glyph's source rectangle starts at the running x. Its advance is one pixel
            // wider than the cell, on top of the layer spacing of 1.
            rects += StrFormat("(%d 0 %d %d) ", x, w, kCellHeight);
            widths += StrFormat("%d ", w + 1);
            // g, p, q and y are offset 3 pixels down; this is the only per-character offset that
            // varies.
            offsets += StrFormat("(0 %d) ", c == 'g' || c == 'p' || c == 'q' || c == 'y' ? 3 : 0);
            x += w;
        }
        mSheet = std::make_unique<MemoryImage>();
        mSheet->SetBits(pixels.data(), width, kCellHeight);
        mDescriptor = mDir.File("font.txt");
        // The Shadow layer carries the map, widths, offsets, kerning and a dark 60% tint at a (2,
        // 2) offset. Face is copied from it with no offset and full colour, so both layers draw
        // from the same sheet.
        std::string text = "SetDefaultPointSize 16;\nDefine Chars (" + chars + ");\nCreateLayer Shadow;\n" +
                           "LayerSetImage Shadow 'sheet.png';\nLayerSetImageMap Shadow Chars (" + rects + ");\n" +
                           "LayerSetCharWidths Shadow Chars (" + widths + ");\n" +
                           "LayerSetCharOffsets Shadow Chars (" + offsets + ");\n" +
                           "LayerSetAscent Shadow 13;\nLayerSetHeight Shadow 16;\nLayerSetSpacing Shadow 1;\n" +
                           "LayerSetKerningPairs Shadow ('AV' 'Te' 'yo') (-2 -1 -1);\n" +
                           "LayerSetOffset Shadow (2 2);\nLayerSetColorMult Shadow (0 0 0 0.6);\n" +
                           "CreateLayerFrom Face Shadow;\nLayerSetOffset Face (0 0);\n" +
                           "LayerSetColorMult Face (1 1 1 1);\n";
        // The descriptor is written into the temporary directory, where ImageFont later reads it
        // by path.
        FILE* file = std::fopen(mDescriptor.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
        // The sheet is registered under sheet.png's full path in the directory, so LayerSetImage
        // finds it without a file on disk; release() gives up mSheet's ownership to the call.
        mHost.GetRegistry().SetSharedImage(GetPathFrom("sheet.png", mDir.Path()), "", mSheet.release());
    }

    TestSupport::TempDir mDir;
    SoftwareFontHost mHost;
    std::unique_ptr<MemoryImage> mSheet;
    std::string mDescriptor;
};

// Repeats the phrase until it reaches at least 200 characters, then cuts it to exactly 200. The
// phrase holds the kerning pairs AV, Te and yo as well as the descender letters.
std::string Text200() {
    const std::string words = "The quick brown fox jumps over the lazy dog; AVATAR Tempo yoyo 0123456789! ";
    std::string text;
    while (text.size() < 200)
        text += words;
    return text.substr(0, 200);
}

void BM_DrawStringEx200TwoLayers(benchmark::State& state) {
    FontFiles files;
    ImageFont font(&files.mHost, files.mDescriptor);
    if (!font.mFontData->mLoaded)
        state.SkipWithError("font did not load");
    // The argument is the scale in percent: 100 gives 1.0 and 150 gives 1.5.
    font.SetScale(state.range(0) == 100 ? 1.0 : state.range(0) / 100.0);
    MemoryImage canvas;
    // An opaque 1600 x 64 canvas, wide enough for 200 glyphs at most 10 pixels each, even at 1.5
    // scale.
    std::vector<uint32_t> pixels(size_t(1600) * 64, 0xFF335577);
    canvas.SetBits(pixels.data(), 1600, 64);
    Graphics g(&canvas);
    std::string text = Text200();
    int width = 0;
    for (auto _ : state) {
        font.DrawStringEx(&g, 4, 40, text, Color(255, 220, 80), nullptr, nullptr, &width);
        benchmark::DoNotOptimize(canvas.mBits.get());
    }
    // Each iteration draws 400 glyphs: 200 characters on each of the two layers.
    state.counters["glyphs/s"] = benchmark::Counter(400.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawStringEx200TwoLayers)->Arg(100)->Arg(150);

void BM_StringWidth200(benchmark::State& state) {
    FontFiles files;
    ImageFont font(&files.mHost, files.mDescriptor);
    std::string text = Text200();
    for (auto _ : state)
        benchmark::DoNotOptimize(font.StringWidth(text));
}
BENCHMARK(BM_StringWidth200);

void BM_RebuildScaledFont(benchmark::State& state) {
    FontFiles files;
    ImageFont font(&files.mHost, files.mDescriptor);
    // Alternating between 1.25 and 1.5 means every Prepare sees a changed scale and rebuilds the
    // scaled sheets.
    bool flip = false;
    for (auto _ : state) {
        font.SetScale(flip ? 1.5 : 1.25);
        flip = !flip;
        font.Prepare();
        benchmark::DoNotOptimize(font.mActiveLayers.front().mScaledImage);
    }
}
BENCHMARK(BM_RebuildScaledFont);

} // namespace

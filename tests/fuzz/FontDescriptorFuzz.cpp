// Feeds arbitrary bytes to the font loaders, as a descriptor beside a small
// glyph sheet and as a legacy widths file, then measures and draws with the
// font at several sizes, scales and tags.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Common.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageFont.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/SoftwareFontHost.h"
#include "support/TempDir.h"

namespace {

void WriteBytes(const std::string& path, const uint8_t* data, size_t size) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        std::abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);
}

// A 16 by 8 glyph sheet, made fresh on each call: pixels whose index is a multiple of 3 (0, 3, 6,
// …) are half-transparent and the rest are opaque white.
std::unique_ptr<Quib::MemoryImage> Sheet() {
    std::vector<uint32_t> pixels(16 * 8);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = i % 3 ? 0xFFFFFFFF : 0x80FFFFFF;
    auto image = std::make_unique<Quib::MemoryImage>();
    image->SetBits(pixels.data(), 16, 8);
    return image;
}

// Discards popup messages so loading problems produce no output.
class QuietHost : public Quib::SoftwareFontHost {
public:
    void Popup(const std::string&) override {}
};

void Exercise(Quib::ImageFont& font, Quib::Graphics& g) {
    // Mixes caret sequences, spaces and the non-ASCII byte 0xE9, so tag handling and glyphs
    // missing from the font are both reached.
    const std::string text = "ab c^FF0000^dA\xE9 ^oldclr^xyz";
    g.SetFont(&font);
    // The changes accumulate: round 1 runs at scale 1.5, round 2 adds point size 23, and round 3
    // also has the bold tag and scale 0.5.
    for (int round = 0; round < 4; ++round) {
        font.StringWidth(text);
        g.WriteWordWrapped(Quib::TRect<int>(0, 0, 20, 40), text);
        std::list<Quib::TRect<int>> areas;
        int width = 0;
        font.DrawStringEx(&g, 2, 10, text, Quib::Color::White, nullptr, &areas, &width);
        // The copy is measured on its own and freed by unique_ptr at the end of each round.
        std::unique_ptr<Quib::Font> copy(font.Duplicate());
        copy->StringWidth(text);
        switch (round) {
        case 0:
            font.SetScale(1.5);
            break;
        case 1:
            font.SetPointSize(23);
            break;
        case 2:
            font.AddTag("bold");
            font.SetScale(0.5);
            break;
        default:
            break;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TestSupport::TempDir dir;
    const std::string descriptor = dir.Path() + "/font.txt";
    WriteBytes(descriptor, data, size);

    // A 32 by 32 canvas, so most drawing is clipped at its edges.
    Quib::MemoryImage canvas;
    canvas.Create(32, 32);
    Quib::Graphics g(&canvas);
    {
        QuietHost host;
        // Registers the sheet under the scratch folder's sheet.png path, so a descriptor that
        // names it finds it there; release hands the image over to the registry.
        host.GetRegistry().SetSharedImage(Quib::GetPathFrom("sheet.png", dir.Path()), "", Sheet().release());
        // font is declared after host and so is destroyed before it when the block ends.
        Quib::ImageFont font(&host, descriptor);
        Exercise(font, g);
    }
    auto strip = Sheet();
    // The same bytes are read again as a legacy widths file over strip; strip is declared first,
    // so it outlives legacy.
    Quib::ImageFont legacy(strip.get(), descriptor);
    Exercise(legacy, g);
    return 0;
}

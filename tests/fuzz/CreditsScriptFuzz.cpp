// Runs the credits script's interpreter, as the credits screen's
// populateScroller does, on arbitrary script lines (one a line; "newPage"
// opens a page, and lines before the first one get a page of their own, as
// the stage catalogue gives them) for every trophy kind, then plays one
// kind's programme on the display for a while and draws it. Nothing may
// crash or overflow; pictures load by plain relative names only.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/kit/ImageMgr.h"
#include "game/res/Res.h"
#include "game/screens/CreditsScript.h"
#include "game/screens/PixelizedScroller.h"
#include "support/ProbeImages.h"

namespace {

// Every page is rendered before the first plays, and a page may be 1024
// pixels square (16 times that once dotted): a few pages are enough to
// reach every command.
constexpr size_t kMaxPages = 8;
constexpr int kUpdates = 240;
constexpr int kDrawEvery = 60;

std::vector<std::vector<std::string>> Pages(const std::string& text)
{
    std::vector<std::vector<std::string>> pages;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        if (line == "newPage" || pages.empty()) {
            if (pages.size() == kMaxPages)
                break;
            pages.push_back({"newPage"});
        }
        pages.back().push_back(line);
        start = end + 1;
    }
    return pages;
}

void BindFonts()
{
    static TestSupport::BlockFont mini(2, 12);
    static TestSupport::BlockFont arcade(5, 26);
    static TestSupport::BlockFont others(3, 14);
    Quib::FONT_MINI7 = &mini;
    Quib::FONT_ARCADE = &arcade;
    for (Quib::Font** font : {&Quib::FONT_SILK, &Quib::FONT_MINI7_BOLD, &Quib::FONT_MINI76, &Quib::FONT_SILK7,
                              &Quib::FONT_ARGON})
        *font = &others;
}

// A picture for every name the interpreter lets through, sized by the name;
// names ending in "x" do not load.
Quib::MemoryImage* LoadPicture(const std::string& path)
{
    if (!Quib::ImageMgr::IsSafeName(path))
        std::abort();
    if (path.empty() || path.back() == 'x')
        return nullptr;
    const int width = int(path.size() * 7 % 130) + 1;
    const int height = int(path.size() * 3 % 50) + 1;
    return TestSupport::SolidImage(width, height, 0xFF80C0FF).release();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    BindFonts();
    const auto pages = Pages(std::string(reinterpret_cast<const char*>(data), size));
    static Quib::MemoryImage screen;
    if (screen.mWidth == 0)
        screen.Create(800, 600);
    for (int kind = 0; kind <= 4; ++kind) {
        Quib::PixelizedScroller scroller(Quib::TRect<int>(200, 100, 125, 129), 2);
        Quib::CreditsScript script(scroller, kind, kind + 1, "Tester", LoadPicture);
        int jumpTo = 0;
        script.Run(pages, jumpTo);
        if (jumpTo > Quib::CreditsScript::kMaxJumpTo)
            std::abort();
        // Drawing costs most; one kind's programme, picked by the input, plays.
        if (kind != int(size % 5))
            continue;
        Quib::Graphics g(&screen);
        for (int update = 0; update < kUpdates && !scroller.IsDone(); ++update) {
            scroller.Update();
            if (update % kDrawEvery == 0)
                scroller.Draw(&g);
        }
    }
    return 0;
}

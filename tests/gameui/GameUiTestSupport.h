#pragma once
// Fixtures of the game's widget kit: stand-in pictures, fonts and sound ids
// bound to the resource globals the controls read (restored afterwards) and
// a layered font with a code-drawn alphabet. Pixel probes and the recording
// sound manager are the shared ones.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/ImageFont.h"
#include "framework/graphics/MemoryImage.h"
#include "support/ProbeImages.h"
#include "support/RecordingSound.h"
#include "support/TempDir.h"

namespace GameUiTest {

using TestSupport::IsNear;
using TestSupport::PixelAt;
using TestSupport::RecordingSoundManager;

// Cell colours of the stand-in strips, one per state, so a drawn pixel
// tells which cell was drawn.
constexpr uint32_t kNormalCell = 0xFF204080;
constexpr uint32_t kOverCell = 0xFF40A0E0;
constexpr uint32_t kDownCell = 0xFF102040;
constexpr uint32_t kCheckedCell = 0xFF30C060;
constexpr uint32_t kCheckedOverCell = 0xFF80F0A0;

// Cells stacked top to bottom, each width x cellHeight, framed by a darker edge.
std::unique_ptr<Quib::MemoryImage> MakeStrip(int width, int cellHeight, const std::vector<uint32_t>& cells);
void WritePNG(const std::string& path, Quib::MemoryImage& image);

// A font of capitals, digits and a few signs, 12 pixels a character, in the
// given number of layers: a shadow, the face, a glow, then copies of the face.
// It keeps its glyph sheet.
class LayeredFont {
public:
    explicit LayeredFont(int layers);
    Quib::ImageFont* get() { return mFont.get(); }

private:
    std::unique_ptr<Quib::MemoryImage> mSheet;
    std::unique_ptr<Quib::ImageFont> mFont;
};

// Binds stand-in pictures, fonts and sound ids to every resource global the
// game's controls and dialogs read; the globals are null again afterwards.
class StandInResources {
public:
    StandInResources();
    ~StandInResources();
    StandInResources(const StandInResources&) = delete;
    StandInResources& operator=(const StandInResources&) = delete;

    LayeredFont mButtonFont{3};
    LayeredFont mPlainFont{1};

private:
    TestSupport::StandInImages mImages;
};

// Sound ids the stand-ins bind.
constexpr int kButton1Sound = 11;
constexpr int kButton2Sound = 12;
constexpr int kDialogMoveSound = 13;

} // namespace GameUiTest

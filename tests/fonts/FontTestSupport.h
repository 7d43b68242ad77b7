#pragma once
// Fixtures of the font tests: descriptor files written into a temporary
// folder, glyph sheets drawn in code and handed to the font host's shared
// images under the path the descriptor names, and readable pictures of drawn
// pixels.
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "framework/graphics/Color.h"
#include "framework/graphics/ImageFont.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/Rect.h"
#include "framework/graphics/SoftwareFontHost.h"
#include "support/TempDir.h"
#include "support/GraphicsPrint.h"

namespace FontTest {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;

// A sheet of opaque white cells, transparent elsewhere.
std::unique_ptr<Quib::MemoryImage> MakeSheet(int width, int height, const std::vector<Quib::TRect<int>>& cells);

// Writes the image as a PNG file through the image library.
void WritePNG(const std::string& path, Quib::MemoryImage& image);

// An opaque image of one colour, to draw text onto.
std::unique_ptr<Quib::MemoryImage> MakeCanvas(int width, int height, uint32_t pixel = kWhite);

// Opaque pixels by their look, so that blending's last-bit rounding does not
// matter: '.' white, 'R' red, 'K' black, 'G' green, '?' anything else.
std::vector<std::string> Shapes(Quib::MemoryImage& image);

// Rows by alpha: ' ' transparent, '#' opaque, '?' between.
std::vector<std::string> Coverage(Quib::MemoryImage& image);

class FontFixture {
public:
    std::string WriteDescriptor(const std::string& name, const std::string& text);
    // Gives the host a sheet under its file name beside the descriptors; a
    // name given before keeps its first sheet.
    void AddSheet(const std::string& fileName, std::unique_ptr<Quib::MemoryImage> sheet);
    std::unique_ptr<Quib::ImageFont> Load(const std::string& name, const std::string& text);
    // The popups shown since the last call.
    std::vector<std::string> TakePopups();

    Quib::SoftwareFontHost mHost;
    TestSupport::TempDir mDir;

private:
    size_t mPopupsSeen = 0;
};

// The four-letter fixture sheet: cells of a (2 wide), b (3), c (1) and d (2),
// all 4 high, side by side.
std::unique_ptr<Quib::MemoryImage> LetterSheet();

} // namespace FontTest

/*
 * Builds the resources the game's controls read during tests. These are bordered colour strips
 * whose cells tell which state was drawn, a font drawn in code from a bitmap table, a PNG writer,
 * and an object that binds pictures, fonts and sound ids to the resource globals and clears them
 * afterwards. LayeredFont renders the glyph table into a sheet and writes a matching widths file
 * to a temporary directory. It loads both through ImageFont, then adds layers copied from the
 * loaded one. StandInResources holds both fonts, so the font globals point into objects that live
 * exactly as long as it does.
 */
#include "GameUiTestSupport.h"

#include <stdexcept>

#include "core/Common.h"
#include "framework/graphics/ImageLib.h"
#include "game/res/Res.h"
#include "support/TestSupport.h"

namespace GameUiTest {

using Quib::MemoryImage;

namespace {

// Our own 5 x 7 capitals, digits and signs, one row of five bits per line.
struct Glyph {
    char mChar;
    // Bit 0x10 of each row is the leftmost of the five columns.
    uint8_t mRows[7];
};
constexpr Glyph kGlyphs[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}}, {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
    {'!', {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}}, {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}},
    {'_', {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1F}}, {'(', {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02}},
    {')', {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08}},
};
// The same count sizes the sheet and the widths file, so the two always agree.
constexpr int kGlyphCount = int(sizeof(kGlyphs) / sizeof(kGlyphs[0]));
// Each glyph pixel becomes a 2 by 2 block, so a glyph is 10 wide and 14 tall; this fits the sheet
// height of 16 and matches the ascent of 14.
constexpr int kScale = 2;
constexpr int kAdvance = 12; // 10 pixels of glyph, 2 of space
constexpr int kSheetHeight = 16;
constexpr int kAscent = 14;
constexpr uint32_t kInk = 0xFFFFFFFF;

// The glyphs side by side in the order of the widths file, white on clear.
std::unique_ptr<MemoryImage> GlyphSheet()
{
    // The sheet is 12 pixels per glyph, in table order.
    const int width = kGlyphCount * kAdvance;
    std::vector<uint32_t> pixels(size_t(width) * kSheetHeight, 0);
    for (int g = 0; g < kGlyphCount; ++g)
        for (int row = 0; row < 7; ++row)
            for (int column = 0; column < 5; ++column) {
                // Shifting 0x10 right by the column tests the columns left to right; clear bits
                // stay transparent.
                if (!(kGlyphs[g].mRows[row] & (0x10 >> column)))
                    continue;
                for (int dy = 0; dy < kScale; ++dy)
                    for (int dx = 0; dx < kScale; ++dx) {
                        // For example, glyph 3, column 2 and dx 1 give x = 36 + 4 + 1 = 41.
                        const int x = g * kAdvance + column * kScale + dx;
                        const int y = row * kScale + dy;
                        pixels[size_t(y) * size_t(width) + size_t(x)] = kInk;
                    }
            }
    auto image = std::make_unique<MemoryImage>();
    image->SetBits(pixels.data(), width, kSheetHeight);
    return image;
}

std::string WidthsText()
{
    // The text starts with the advance and ascent, then each character with its advance, as "12 14
    // A 12 B 12 ...".
    std::string text = Quib::StrFormat("%d %d", kAdvance, kAscent);
    for (const Glyph& glyph : kGlyphs)
        text += Quib::StrFormat(" %c %d", glyph.mChar, kAdvance);
    return text;
}

// Copies a layer, renames it, gives it a draw order and offset, and registers it in the layer map
// by name.
void AddLayer(Quib::FontData& data, const Quib::FontLayer& from, const std::string& name, int order,
              Quib::TPoint<int> offset)
{
    data.mLayers.emplace_back(from);
    Quib::FontLayer& layer = data.mLayers.back();
    layer.mName = name;
    layer.mBaseOrder = order;
    layer.mOffset = offset;
    data.mLayerMap[name] = &layer;
}

} // namespace

std::unique_ptr<MemoryImage> MakeStrip(int width, int cellHeight, const std::vector<uint32_t>& cells)
{
    // The cell index is y / cellHeight. For example, with a cell height of 36, y 40 falls in cell
    // 1 at row 4 of that cell.
    const int height = cellHeight * int(cells.size());
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        const uint32_t fill = cells[size_t(y / cellHeight)];
        const int cellY = y % cellHeight;
        for (int x = 0; x < width; ++x) {
            // The edge is the outer two pixels of every cell. Masking with 0x7F7F7F keeps each
            // halved channel from taking a bit from the one above it, and the OR makes it opaque.
            const bool edge = x < 2 || x >= width - 2 || cellY < 2 || cellY >= cellHeight - 2;
            // The edge is the fill at half brightness.
            pixels[size_t(y) * size_t(width) + size_t(x)] = edge ? 0xFF000000 | ((fill >> 1) & 0x7F7F7F) : fill;
        }
    }
    auto image = std::make_unique<MemoryImage>();
    image->SetBits(pixels.data(), width, height);
    return image;
}

// Copies all width times height pixels into the library's image and throws if the PNG cannot be
// written.
void WritePNG(const std::string& path, MemoryImage& image)
{
    Quib::ImageLib::Image file;
    file.mWidth = image.mWidth;
    file.mHeight = image.mHeight;
    const size_t count = size_t(image.mWidth) * size_t(image.mHeight);
    file.mBits.reset(new uint32_t[count]);
    std::copy(image.GetBits(), image.GetBits() + count, file.mBits.get());
    if (!Quib::ImageLib::WritePNGImage(path, &file, 0))
        throw std::runtime_error("cannot write " + path);
}

LayeredFont::LayeredFont(int layers) : mSheet(GlyphSheet())
{
    TestSupport::TempDir dir;
    TestSupport::WriteFile(dir.File("widths.txt"), WidthsText());
    mFont = std::make_unique<Quib::ImageFont>(mSheet.get(), dir.File("widths.txt"));
    Quib::FontData& data = *mFont->mFontData;
    // A font that did not load throws at once, rather than failing later in drawing tests.
    if (!data.mLoaded)
        throw std::runtime_error("the stand-in font did not load");
    // The legacy font's one layer becomes the shadow under a face and a glow.
    const Quib::FontLayer face = data.mLayers.front();
    // A one-layer font keeps its layer unshifted; otherwise the original layer becomes the shadow,
    // shifted by (2, 2).
    if (layers > 1)
        data.mLayers.front().mOffset = Quib::TPoint<int>(2, 2);
    const char* names[] = {"FACE", "GLOW"};
    // Layer i gets order i: with 3 layers, FACE is order 1 and GLOW order 2; layers beyond the
    // third are named EXTRA followed by the index.
    for (int i = 1; i < layers; ++i)
        AddLayer(data, face, i <= 2 ? names[i - 1] : Quib::StrFormat("EXTRA%d", i), i, Quib::TPoint<int>(0, 0));
    // The font made its active layers from the one it had.
    ++data.mLayoutVersion;
}

StandInResources::StandInResources()
{
    using namespace Quib;
    // The button strips use the named cell colours, so a pixel probe can tell which state was
    // drawn.
    mImages.Bind(IMAGE_DLG_DIALOGBOX, MakeStrip(48, 48, {0xFF1A2A5A}));
    mImages.Bind(IMAGE_DLG_BUTTON3, MakeStrip(120, 36, {kNormalCell, kOverCell, kDownCell}));
    mImages.Bind(IMAGE_DLG_PURPLEBUTTON, MakeStrip(120, 36, {0xFF602080, 0xFF9040C0, 0xFF401060}));
    mImages.Bind(IMAGE_DLG_PLAYBUTTON1, MakeStrip(150, 30, {kOverCell, kDownCell}));
    mImages.Bind(IMAGE_DLG_BUTTON1, MakeStrip(30, 30, {kNormalCell, kOverCell, kCheckedCell, kCheckedOverCell}));
    mImages.Bind(IMAGE_DLG_BUTTON2, MakeStrip(120, 36, {kNormalCell, kOverCell, kCheckedCell}));
    mImages.Bind(IMAGE_DLG_SLIDER, MakeStrip(400, 50, {0xFF303848}));
    mImages.Bind(IMAGE_DLG_SLIDERHILIGHT, TestSupport::SolidImage(200, 12, 0xFFE0C040));
    mImages.Bind(IMAGE_DLG_SLIDERORB, MakeStrip(20, 28, {0xFFF0F0F0}));
    mImages.Bind(IMAGE_DLG_BLUEFRAME, MakeStrip(24, 24, {0xFF203060}));
    mImages.Bind(IMAGE_DLG_TEXTBOX, MakeStrip(24, 24, {0xFFF0F0E0}));
    mImages.Bind(IMAGE_DLG_SEGMENT, MakeStrip(10, 30, {0xFFA0A0A0}));
    mImages.Bind(IMAGE_DLG_CONNECTOR, MakeStrip(30, 16, {0xFFC0C0C0}));
    // Buttons get the three-layer font; the four plain font globals share the one-layer font.
    FONT_BUTTON = mButtonFont.get();
    for (Font** font : {&FONT_PLAIN, &FONT_OVERLOAD24, &FONT_OVERLOAD24GRAD1, &FONT_PLAINOUTLINE})
        *font = mPlainFont.get();
    SOUND_BUTTON1 = kButton1Sound;
    SOUND_BUTTON2 = kButton2Sound;
    SOUND_DIALOG_MOVE = kDialogMoveSound;
}

// The font globals are reset to null and the sound ids to 0, so no later test reads fonts this
// object has freed.
StandInResources::~StandInResources()
{
    using namespace Quib;
    for (Font** font : {&FONT_BUTTON, &FONT_PLAIN, &FONT_OVERLOAD24, &FONT_OVERLOAD24GRAD1, &FONT_PLAINOUTLINE})
        *font = nullptr;
    SOUND_BUTTON1 = 0;
    SOUND_BUTTON2 = 0;
    SOUND_DIALOG_MOVE = 0;
}

} // namespace GameUiTest

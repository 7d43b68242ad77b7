/*
 * Turns each entry of a fixed font table into glyph sheets and a text descriptor. FreeType renders
 * every character to a coverage bitmap, which is copied into a cell padded wide enough for the
 * font's outline or shadow. The cells are shelf-packed once, so every layer's sheet shares one
 * size and one set of rectangles. Each layer (face, outline, shadow or shine) turns the coverage
 * into alpha, tints it with a vertical gradient and writes its own PNG. The descriptor's first
 * layer defines the maps, widths, metrics and kerning; later layers copy it and only swap their
 * image. FontRecipes lists the same descriptors without rendering.
 */
#include "Fonts.h"

#include "Output.h"
#include "Paint.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace Content {

namespace {

// How LayerAlpha turns a cell's coverage into alpha: Face copies it, Outline dilates it by
// mRadius, Shadow blurs a copy moved by (mDx, mDy), and Shine keeps only the lower part of each
// letter.
enum class LayerKind { Face, Outline, Shadow, Shine };

// One sheet per layer. mName becomes the layer's name in the descriptor and, with its first letter
// lowercased, the suffix of the sheet's file name.
struct LayerStyle {
    std::string mName;
    LayerKind mKind = LayerKind::Face;
    double mRadius = 0;       // outline thickness in pixels
    int mDx = 0, mDy = 0;     // shadow offset
    Rgb mTop = Palette::White; // sheet colours, top to bottom of the letters
    Rgb mBottom = Palette::White;
    // Multiplies LayerAlpha's result before it is clamped to 1 and scaled to 0..255.
    double mAlpha = 1;
    std::string mExtra; // further descriptor commands for the layer, "%L" standing for its name
};

// Built by Def; Crisp, ExtraHeight and LineSpacingOffset each take a copy and return it changed,
// so they can wrap a Def call.
struct FontDef {
    std::string mName; // FONT_...
    std::string mFile; // file stem under fonts/
    Face mFace = Face::SansBold;
    int mPixels = 16;
    bool mCrisp = false; // fully hinted to the pixel grid: keeps the tiny fonts legible
    int mSpacing = 0;
    int mLineSpacingOffset = 0; // added to the height for the distance between lines
    int mExtraHeight = 0;       // added to the height, below the glyphs
    // Order matters: the first layer is the base that the others copy in the descriptor. MakeFont
    // reads front(), so the list must not be empty.
    std::vector<LayerStyle> mLayers;
};

// A glyph's coverage (0..1) with its placement, in FreeType's terms.
struct Glyph {
    unsigned char mChar = 0;
    int mWidth = 0, mHeight = 0;
    int mLeft = 0, mTop = 0; // bitmap origin relative to the pen and baseline (y up)
    // In whole pixels, rounded from FreeType's 26.6 fixed-point advance.
    int mAdvance = 0;
    // Row-major, mWidth values per row, each 0..1.
    std::vector<float> mCoverage;
};

// Owns one FreeType library and one face, and releases both in the destructor. Copying is deleted
// so the handles are never freed twice.
class FreeTypeFace {
public:
    FreeTypeFace(Face face, int pixels)
    {
        if (FT_Init_FreeType(&mLibrary))
            throw std::runtime_error("cannot start FreeType");
        std::string file = FaceFile(face);
        if (FT_New_Face(mLibrary, file.c_str(), 0, &mFace))
            throw std::runtime_error("cannot open the font " + file);
        // A width of 0 tells FreeType to use the same value as the height.
        FT_Set_Pixel_Sizes(mFace, 0, FT_UInt(pixels));
    }
    ~FreeTypeFace()
    {
        FT_Done_Face(mFace);
        FT_Done_FreeType(mLibrary);
    }
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    FT_Face Get() const { return mFace; }

    Glyph Render(unsigned char c, bool crisp) const
    {
        // Crisp fonts use full hinting; the rest use light hinting, which snaps only vertically
        // and keeps the shapes smoother.
        FT_Int32 flags = FT_LOAD_RENDER | (crisp ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_LIGHT);
        if (FT_Load_Char(mFace, c, flags))
            throw std::runtime_error("cannot render a glyph");
        FT_GlyphSlot slot = mFace->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        Glyph g;
        g.mChar = c;
        g.mWidth = int(bitmap.width);
        g.mHeight = int(bitmap.rows);
        g.mLeft = slot->bitmap_left;
        g.mTop = slot->bitmap_top;
        // 26.6 fixed point: adding 32 before shifting by 6 rounds to the nearest pixel. For
        // example, 600 (9.375 px) becomes 632 >> 6 = 9.
        g.mAdvance = int((slot->advance.x + 32) >> 6);
        g.mCoverage.resize(size_t(g.mWidth) * g.mHeight);
        for (int y = 0; y < g.mHeight; ++y)
            for (int x = 0; x < g.mWidth; ++x) {
                // pitch is the byte length of one bitmap row.
                const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
                // Mono bitmaps pack 8 pixels per byte, most significant bit first, so x = 10 reads
                // byte 1 shifted by 5. Grey bitmaps hold one byte per pixel, scaled here to 0..1.
                float v = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1)
                                                                  : row[x] / 255.0f;
                g.mCoverage[size_t(y) * g.mWidth + x] = v;
            }
        return g;
    }

    // Returns 0 for faces without kerning data. Otherwise returns the pair's horizontal adjustment
    // in whole pixels.
    int Kerning(unsigned char left, unsigned char right) const
    {
        if (!FT_HAS_KERNING(mFace))
            return 0;
        FT_Vector delta;
        FT_Get_Kerning(mFace, FT_Get_Char_Index(mFace, left), FT_Get_Char_Index(mFace, right), FT_KERNING_DEFAULT,
                       &delta);
        // 26.6 to pixels with rounding: a delta of -96 is -1.5, which lround makes -2.
        return int(std::lround(delta.x / 64.0));
    }

private:
    FT_Library mLibrary = nullptr;
    FT_Face mFace = nullptr;
};

// Every character the game may draw: printable ASCII and the Latin-1 letters.
std::vector<unsigned char> CharacterSet()
{
    // 95 ASCII and 96 upper Latin-1 codes, 191 in all. Their order fixes the order of the Chars
    // and CharWidths lists.
    std::vector<unsigned char> chars;
    for (int c = 32; c <= 126; ++c)
        chars.push_back(static_cast<unsigned char>(c));
    for (int c = 160; c <= 255; ++c)
        chars.push_back(static_cast<unsigned char>(c));
    return chars;
}

// A character as a quoted item of the descriptor language, in UTF-8.
std::string Quoted(unsigned char c)
{
    std::string text = "'";
    // The quote and the backslash are escaped so they do not end the quoted item.
    if (c == '\'' || c == '\\')
        text += '\\';
    if (c < 0x80) {
        text += char(c);
    } else {
        // Codes 0x80..0xFF take two UTF-8 bytes. For example, 0xE9 gives 0xC0|3 = 0xC3, then
        // 0x80|0x29 = 0xA9.
        text += char(0xC0 | (c >> 6));
        text += char(0x80 | (c & 0x3F));
    }
    return text + "'";
}

// One glyph cell on the sheets: the glyph's coverage grown by the padding.
struct Cell {
    unsigned char mChar = 0;
    // mX, mY are the cell's place on the sheet, set by the shelf packing; mW, mH include the
    // padding on both sides.
    int mX = 0, mY = 0, mW = 0, mH = 0;
    // Where the cell's top-left corner is drawn relative to the pen and to the top of a line whose
    // baseline sits at ascender + pad.
    int mOffsetX = 0, mOffsetY = 0;
    std::vector<float> mCoverage; // mW x mH, the glyph at (pad, pad)
};

float At(const Cell& cell, int x, int y)
{
    // Reads outside the cell give 0, so the outline and shadow filters can reach past its edge.
    if (x < 0 || y < 0 || x >= cell.mW || y >= cell.mH)
        return 0;
    return cell.mCoverage[size_t(y) * cell.mW + x];
}

float LayerAlpha(const Cell& cell, const LayerStyle& style, int x, int y, int ascent)
{
    switch (style.mKind) {
    case LayerKind::Face:
        return At(cell, x, y);
    case LayerKind::Shine: {
        // The lower part of the letter, fading out towards its top.
        double rowFromTop = y + cell.mOffsetY; // in layer coordinates, 0 at the top of the ascent
        // t is 0 above 35% of the ascent and reaches 1 at 90%. With an ascent of 20, rows 7 to 18
        // ramp, and row 12.5 gives 0.5.
        double t = std::clamp((rowFromTop - ascent * 0.35) / (ascent * 0.55), 0.0, 1.0);
        return float(At(cell, x, y) * t);
    }
    case LayerKind::Shadow: {
        // A 3x3 blur sampled mDx, mDy back, so the copy lands offset down and to the right. The
        // weights sum to 12 but are divided by 8, so solid areas saturate: 12/8 = 1.5 is clamped
        // to 1.
        float sum = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                sum += At(cell, x - style.mDx + dx, y - style.mDy + dy) * ((dx == 0 && dy == 0) ? 4.0f : 1.0f);
        return std::min(1.0f, sum / 8.0f);
    }
    case LayerKind::Outline: {
        float best = 0;
        // The weight falls from 1 to 0 over the last pixel out to radius + 0.5. With radius 1.6:
        // distance 1 gives 1, distance 1.414 gives 0.686, distance 2 gives 0.1, and distance 2.236
        // gives 0. Taking the maximum rather than a sum keeps the result at or below the strongest
        // coverage.
        int r = int(std::ceil(style.mRadius));
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                double weight = std::clamp(style.mRadius + 0.5 - std::sqrt(double(dx * dx + dy * dy)), 0.0, 1.0);
                if (weight > 0)
                    best = std::max(best, float(At(cell, x + dx, y + dy) * weight));
            }
        return best;
    }
    }
    // Reached only if a LayerKind value outside the four cases is passed.
    return 0;
}

// Room around each glyph for the widest effect: the outline radius, or the shadow offset plus 1
// for the blur's reach. A Face layer alone gives 1, so every font has at least one pixel. Shadow 2
// with outline 2.2 gives max(2.2, 3) = 3.
int Padding(const FontDef& def)
{
    double pad = 0;
    for (const LayerStyle& layer : def.mLayers) {
        pad = std::max(pad, layer.mRadius);
        pad = std::max(pad, double(std::max(std::abs(layer.mDx), std::abs(layer.mDy)) + 1));
    }
    return int(std::ceil(pad));
}

// Space-separated items in parentheses, with a line break and two spaces before items 16, 32, and
// so on.
std::string Join(const std::vector<std::string>& items)
{
    std::string text;
    for (size_t i = 0; i < items.size(); ++i)
        text += (i ? (i % 16 ? " " : "\n  ") : "") + items[i];
    return "(" + text + ")";
}

// The single source of each descriptor path, so MakeFont and FontRecipes always agree.
FontRecipe Recipe(const FontDef& def)
{
    return {def.mName, "fonts/" + def.mFile + ".txt", ""};
}

void MakeFont(Output& output, const FontDef& def, std::vector<FontRecipe>& recipes)
{
    FreeTypeFace face(def.mFace, def.mPixels);
    // All the size metrics are in 26.6 fixed point.
    FT_Size_Metrics metrics = face.Get()->size->metrics;
    int pad = Padding(def);
    // Rounded up to whole pixels. FreeType's descender is negative, so it is negated.
    int ascender = int(std::ceil(metrics.ascender / 64.0));
    int descender = int(std::ceil(-metrics.descender / 64.0));
    // With ascender 15, descender 4 and pad 2: the ascent is 17 and the height is 15 + 4 + 4 +
    // mExtraHeight = 23 + mExtraHeight.
    int ascent = ascender + pad;
    int height = ascender + descender + 2 * pad + def.mExtraHeight;

    std::vector<unsigned char> chars = CharacterSet();
    std::vector<Cell> cells;
    std::vector<std::string> widthChars, widths;
    // Every character gets a width entry, even one that draws nothing such as the space. Only
    // glyphs with ink get a cell.
    for (unsigned char c : chars) {
        Glyph g = face.Render(c, def.mCrisp);
        widthChars.push_back(Quoted(c));
        widths.push_back(std::to_string(g.mAdvance + def.mSpacing));
        if (g.mWidth == 0 || g.mHeight == 0)
            continue;
        Cell cell;
        cell.mChar = c;
        cell.mW = g.mWidth + 2 * pad;
        cell.mH = g.mHeight + 2 * pad;
        cell.mOffsetX = g.mLeft - pad;
        cell.mOffsetY = ascender - g.mTop;
        cell.mCoverage.assign(size_t(cell.mW) * cell.mH, 0);
        // Copies the glyph into the cell, offset by pad on both axes.
        for (int y = 0; y < g.mHeight; ++y)
            for (int x = 0; x < g.mWidth; ++x)
                cell.mCoverage[size_t(y + pad) * cell.mW + x + pad] = g.mCoverage[size_t(y) * g.mWidth + x];
        cells.push_back(std::move(cell));
    }

    // Shelf packing into a sheet about as wide as it is high.
    double area = 0;
    // Each cell counts one extra pixel each way for the gutter the packing leaves.
    for (const Cell& cell : cells)
        area += double(cell.mW + 1) * (cell.mH + 1);
    // Takes the square root of the area with 15% slack, rounds up to a multiple of 16 and clamps
    // to 64..2048. An area of 10000 gives 115, which becomes 128.
    int sheetWidth = std::min(2048, std::max(64, int(std::ceil(std::sqrt(area) * 1.15 / 16)) * 16));
    int x = 0, y = 0, shelf = 0;
    // Cells are placed in character order from left to right, with a one-pixel gap. When the next
    // cell would overflow the width, a new shelf starts below the tallest cell of the current one.
    for (Cell& cell : cells) {
        if (x + cell.mW > sheetWidth) {
            x = 0;
            y += shelf + 1;
            shelf = 0;
        }
        cell.mX = x;
        cell.mY = y;
        x += cell.mW + 1;
        shelf = std::max(shelf, cell.mH);
    }
    // The sheet ends at the bottom of the last shelf, with no gutter below it.
    int sheetHeight = y + shelf;

    // Glyphs, GlyphRects and GlyphOffsets are parallel lists in cell order, so index i of each
    // describes the same character.
    std::vector<std::string> mapChars, rects, offsets;
    for (const Cell& cell : cells) {
        mapChars.push_back(Quoted(cell.mChar));
        rects.push_back("(" + std::to_string(cell.mX) + " " + std::to_string(cell.mY) + " " + std::to_string(cell.mW) +
                        " " + std::to_string(cell.mH) + ")");
        offsets.push_back("(" + std::to_string(cell.mOffsetX) + " " + std::to_string(cell.mOffsetY) + ")");
    }
    std::vector<std::string> pairs, kerns;
    // Letter pairs only. The isalpha test drops the six non-letter codes between 'Z' and 'a'.
    // Pairs with zero kerning are left out.
    for (unsigned char a = 'A'; a <= 'z'; ++a)
        for (unsigned char b = 'A'; b <= 'z'; ++b) {
            if (!std::isalpha(a) || !std::isalpha(b))
                continue;
            int k = face.Kerning(a, b);
            if (k != 0) {
                pairs.push_back("'" + std::string(1, char(a)) + std::string(1, char(b)) + "'");
                kerns.push_back(std::to_string(k));
            }
        }

    std::ostringstream d;
    d << "\xEF\xBB\xBF# " << def.mName << ": DejaVu at " << def.mPixels << " pixels, written by contentgen.\n"
      << "SetDefaultPointSize " << def.mPixels << ";\n"
      << "Define Glyphs " << Join(mapChars) << ";\n"
      << "Define GlyphRects " << Join(rects) << ";\n"
      << "Define GlyphOffsets " << Join(offsets) << ";\n"
      << "Define Chars " << Join(widthChars) << ";\n"
      << "Define CharWidths " << Join(widths) << ";\n";
    // Written only when there is at least one pair; the LayerSetKerningPairs command below checks
    // the same condition.
    if (!pairs.empty())
        d << "Define KernPairs " << Join(pairs) << ";\nDefine KernOffsets " << Join(kerns) << ";\n";

    const std::string first = def.mLayers.front().mName;
    for (size_t i = 0; i < def.mLayers.size(); ++i) {
        const LayerStyle& layer = def.mLayers[i];
        // For example, file "bonk" and layer "Outline" give "bonk_outline.png".
        std::string sheet = def.mFile + "_" + std::string(1, char(std::tolower(layer.mName[0]))) +
                            layer.mName.substr(1) + ".png";
        // Packed 0xAARRGGBB, starting fully transparent. Cells never overlap, so each pixel is
        // written at most once per layer.
        std::vector<uint32_t> pixels(size_t(sheetWidth) * sheetHeight, 0);
        for (const Cell& cell : cells)
            for (int cy = 0; cy < cell.mH; ++cy)
                for (int cx = 0; cx < cell.mW; ++cx) {
                    float a = LayerAlpha(cell, layer, cx, cy, ascent) * float(layer.mAlpha);
                    // Leaves pixels without coverage transparent instead of tinting them.
                    if (a <= 0)
                        continue;
                    // t runs from the row just under half the pad to about the baseline, over 1.05
                    // x ascender (at least 1). With ascender 15 and pad 2, row 1 gives 0 and row
                    // 16.75 gives 1. Descenders keep the bottom colour.
                    double t = std::clamp((cy + cell.mOffsetY - pad * 0.5) / std::max(1.0, ascender * 1.05), 0.0,
                                          1.0);
                    Rgb c = Mix(layer.mTop, layer.mBottom, t);
                    uint32_t alpha = uint32_t(std::lround(std::min(1.0f, a) * 255));
                    pixels[size_t(cell.mY + cy) * sheetWidth + cell.mX + cx] =
                        alpha << 24 | uint32_t(std::lround(c.r * 255)) << 16 | uint32_t(std::lround(c.g * 255)) << 8 |
                        uint32_t(std::lround(c.b * 255));
                }
        output.WritePng("fonts/" + sheet, pixels, sheetWidth, sheetHeight);

        // Only the base layer carries the maps, widths, metrics and kerning. Layers made with
        // CreateLayerFrom take them from it and set only their own sheet.
        if (i == 0) {
            d << "CreateLayer " << layer.mName << ";\n"
              << "LayerSetImage " << layer.mName << " '" << sheet << "';\n"
              << "LayerSetImageMap " << layer.mName << " Glyphs GlyphRects;\n"
              << "LayerSetCharOffsets " << layer.mName << " Glyphs GlyphOffsets;\n"
              << "LayerSetCharWidths " << layer.mName << " Chars CharWidths;\n"
              << "LayerSetPointSize " << layer.mName << " " << def.mPixels << ";\n"
              << "LayerSetAscent " << layer.mName << " " << ascent << ";\n"
              << "LayerSetHeight " << layer.mName << " " << height << ";\n";
            if (!pairs.empty())
                d << "LayerSetKerningPairs " << layer.mName << " KernPairs KernOffsets;\n";
        } else {
            d << "CreateLayerFrom " << layer.mName << " " << first << ";\n"
              << "LayerSetImage " << layer.mName << " '" << sheet << "';\n";
        }
        // Written for every layer, not only the base.
        if (def.mLineSpacingOffset != 0)
            d << "LayerSetLineSpacingOffset " << layer.mName << " " << def.mLineSpacingOffset << ";\n";
        std::string extra = layer.mExtra;
        // Each search restarts from the start of the string until no "%L" remains.
        for (size_t at = extra.find("%L"); at != std::string::npos; at = extra.find("%L"))
            extra.replace(at, 2, layer.mName);
        d << extra;
    }
    // Written after all sheets, once every layer's commands are in the stream.
    output.WriteFile(Recipe(def).mDescriptor, d.str());
    recipes.push_back(Recipe(def));
}

// Layer recipes ---------------------------------------------------------------

LayerStyle FaceLayer(Rgb top = Palette::White, Rgb bottom = Palette::White)
{
    // Left at the default Face kind, with no padding of its own beyond Padding's one pixel.
    LayerStyle s;
    s.mName = "Face";
    s.mTop = top;
    s.mBottom = bottom;
    return s;
}

LayerStyle OutlineLayer(double radius, Rgb colour = Hex(0x140C06), double alpha = 1)
{
    LayerStyle s;
    s.mName = "Outline";
    s.mKind = LayerKind::Outline;
    s.mRadius = radius;
    s.mTop = s.mBottom = colour;
    s.mAlpha = alpha;
    return s;
}

// Offsets by the same amount on both axes, so the shadow falls diagonally.
LayerStyle ShadowLayer(int offset, double alpha = 0.55)
{
    LayerStyle s;
    s.mName = "Shadow";
    s.mKind = LayerKind::Shadow;
    s.mDx = s.mDy = offset;
    s.mTop = s.mBottom = Palette::Black;
    s.mAlpha = alpha;
    return s;
}

FontDef Def(const std::string& name, const std::string& file, Face face, int pixels, std::vector<LayerStyle> layers)
{
    FontDef def;
    def.mName = name;
    def.mFile = file;
    def.mFace = face;
    def.mPixels = pixels;
    def.mLayers = std::move(layers);
    return def;
}

FontDef Crisp(FontDef def)
{
    def.mCrisp = true;
    return def;
}

FontDef ExtraHeight(FontDef def, int extra)
{
    def.mExtraHeight = extra;
    return def;
}

FontDef LineSpacingOffset(FontDef def, int offset)
{
    def.mLineSpacingOffset = offset;
    return def;
}

// The order here is the order in which MakeFonts writes the fonts and the order of both recipe
// lists.
std::vector<FontDef> FontTable()
{
    const Rgb cream = Hex(0xFFF4D8);
    const Rgb gold = Hex(0xFFE070), amber = Hex(0xF08A1C);
    const Rgb ice = Hex(0xBFE8FF), sky = Hex(0x5FA8F0);
    const Rgb warm = Hex(0xFFB45A);

    // The button font's three layers take their colours from the game's
    // colour sets: an outline and a face multiplied, and a shine whose colour
    // is all added (its multiplier starts at nothing).
    LayerStyle buttonOutline = OutlineLayer(2, Palette::White);
    // Each mExtra string is appended after that layer's standard commands, with %L replaced by the
    // layer's name.
    buttonOutline.mExtra = "LayerSetColorMult %L 0xCC00264C;\n";
    LayerStyle buttonFace = FaceLayer(Palette::White, Hex(0xE4E4E4));
    buttonFace.mExtra = "LayerSetColorMult %L 0xFFE7FFF3;\n";
    LayerStyle buttonShine = FaceLayer();
    // Reuses FaceLayer's white colours, so the sheet is white and the shine's colour comes from
    // the commands in mExtra.
    buttonShine.mName = "Shine";
    buttonShine.mKind = LayerKind::Shine;
    buttonShine.mExtra = "LayerSetColorMult %L (0 0 0 0);\nLayerSetColorAdd %L 0x5A19B24C;\n";

    return {
        Def("FONT_OVERLOAD16", "overload16", Face::SansBold, 16, {ShadowLayer(1), FaceLayer()}),
        Def("FONT_OVERLOAD16OUTLINE", "overload16outline", Face::SansBold, 16, {OutlineLayer(1.6), FaceLayer()}),
        Def("FONT_OVERLOAD16OUTLINE2", "overload16outline2", Face::SansBold, 16,
            {ShadowLayer(2, 0.6), OutlineLayer(2.2), FaceLayer(Palette::White, Hex(0xD8D8D8))}),
        Def("FONT_PLAIN", "plain", Face::Sans, 13, {FaceLayer()}),
        // The lounge's welcome sets the name's baseline at twice this font's
        // height and the greeting a line above it: the generous height puts
        // the name just over the user link and the two lines clear apart.
        ExtraHeight(Def("FONT_PLAIN2BIG", "plain2big", Face::SansBold, 15, {FaceLayer()}), 5),
        Def("FONT_SMALL", "small", Face::Sans, 10, {FaceLayer()}),
        Def("FONT_SMALLMONO", "smallmono", Face::Mono, 10, {FaceLayer()}),
        // Condensed: a six-figure score has to clear the name or "Top
        // Score" on the same score window's left.
        Def("FONT_SCORE_DISP", "scoredisp", Face::SansCondensedBold, 21, {OutlineLayer(1.8, Hex(0x2A1404)), FaceLayer(gold, amber)}),
        Def("FONT_SMALL_DISP", "smalldisp", Face::SansBold, 12, {OutlineLayer(1.2, Hex(0x1A0E04)), FaceLayer(cream, Hex(0xE8D6A8))}),
        Def("FONT_BALLSLEFT", "ballsleft", Face::SansBold, 20, {OutlineLayer(2), FaceLayer()}),
        Def("FONT_BUTTON", "button", Face::SansBold, 16, {buttonOutline, buttonFace, buttonShine}),
        // Sized to sit inside the lower third of a mode sign: the menu starts
        // "NEW LEVELS" 61 pixels into a 210-pixel sign.
        Def("FONT_NEWLEVELS", "newlevels", Face::SansBold, 15,
            {ShadowLayer(1), OutlineLayer(2, Hex(0x3A1000)), FaceLayer(Hex(0xFFF6A0), warm)}),
        Def("FONT_ARCADE", "arcade", Face::MonoBold, 18, {OutlineLayer(1.6), FaceLayer(Palette::White, Hex(0xC8F0FF))}),
        // The story's reading text: its height keeps room for the shadow, but
        // lines of prose sit closer, about 1.25 times the type size apart.
        LineSpacingOffset(Def("FONT_STAGE", "stage", Face::Serif, 15, {ShadowLayer(1, 0.45), FaceLayer()}), -3),
        Def("FONT_BONK", "bonk", Face::SansBold, 26, {ShadowLayer(2), OutlineLayer(2.4), FaceLayer(Palette::White, Hex(0xFFD080))}),
        Def("FONT_OVERLOAD10", "overload10", Face::SansBold, 10, {FaceLayer()}),
        Def("FONT_OVERLOAD12", "overload12", Face::SansBold, 12, {FaceLayer()}),
        Def("FONT_OVERLOAD24", "overload24", Face::SansBold, 24, {ShadowLayer(2, 0.45), FaceLayer()}),
        Def("FONT_OVERLOADMONO10", "overloadmono10", Face::MonoBold, 10, {FaceLayer()}),
        Def("FONT_OVERLOADMONO12", "overloadmono12", Face::MonoBold, 12, {OutlineLayer(1.2), FaceLayer()}),
        Crisp(Def("FONT_MINI7_BOLD", "mini7bold", Face::SansBold, 8, {FaceLayer()})),
        Def("FONT_LEVEL_TITLE", "leveltitle", Face::SerifBold, 34,
            {ShadowLayer(3, 0.6), OutlineLayer(2.6, Hex(0x241004)), FaceLayer(Hex(0xFFF8D0), Hex(0xF0A030))}),
        Def("FONT_OVERLOAD10OUTLINE", "overload10outline", Face::SansBold, 10, {OutlineLayer(1.2), FaceLayer()}),
        Def("FONT_OVERLOAD12OUTLINE", "overload12outline", Face::SansBold, 12, {OutlineLayer(1.4), FaceLayer()}),
        Def("FONT_OVERLOAD24OUTLINE", "overload24outline", Face::SansBold, 24, {OutlineLayer(2.2), FaceLayer()}),
        Def("FONT_OVERLOAD24GRAD1", "overload24grad1", Face::SansBold, 24,
            {ShadowLayer(2), OutlineLayer(2.2, Hex(0x0A1430)), FaceLayer(Palette::White, ice)}),
        Def("FONT_OVERLOAD24GRAD2", "overload24grad2", Face::SansBold, 24,
            {ShadowLayer(2), OutlineLayer(2.2, Hex(0x301004)), FaceLayer(Palette::White, warm)}),
        Def("FONT_PLAINOUTLINE", "plainoutline", Face::Sans, 13, {OutlineLayer(1.3), FaceLayer()}),
        Def("FONT_PLAIN2", "plain2", Face::Sans, 15, {FaceLayer()}),
        Def("FONT_PLAIN2OUTLINE", "plain2outline", Face::Sans, 15, {OutlineLayer(1.5), FaceLayer()}),
        Def("FONT_PLAIN2BIGOUTLINE", "plain2bigoutline", Face::SansBold, 18, {OutlineLayer(1.8), FaceLayer(Palette::White, sky)}),
        Crisp(Def("FONT_MINI7", "mini7", Face::Sans, 8, {FaceLayer()})),
        Crisp(Def("FONT_SILK", "silk", Face::Mono, 9, {FaceLayer()})),
        Crisp(Def("FONT_MINI76", "mini76", Face::Sans, 9, {FaceLayer()})),
        Crisp(Def("FONT_SILK7", "silk7", Face::MonoBold, 8, {FaceLayer()})),
        Def("FONT_ARGON", "argon", Face::Serif, 12, {OutlineLayer(1.2, Hex(0x101830)), FaceLayer(cream, Hex(0xE0D0B0))}),
    };
}

} // namespace

// Any FreeType failure throws and stops at that font; the fonts already written stay written.
std::vector<FontRecipe> MakeFonts(Output& output)
{
    std::vector<FontRecipe> recipes;
    for (const FontDef& def : FontTable())
        MakeFont(output, def, recipes);
    return recipes;
}

// Builds its list with Recipe over the same table, so it matches MakeFonts entry for entry without
// opening FreeType.
std::vector<FontRecipe> FontRecipes()
{
    std::vector<FontRecipe> recipes;
    for (const FontDef& def : FontTable())
        recipes.push_back(Recipe(def));
    return recipes;
}

} // namespace Content

/*
 * Builds one PNG picture that shows many images at once. The constructor sizes a dark canvas for
 * imageCount tiles in rows of twelve. Each Add call draws the next image, scaled down to fit, into
 * the next tile over a checkerboard, then adds red lines where its cels divide and two labels.
 * Write saves the canvas, so it comes after every Add.
 */
#include "ContactSheet.h"

#include "Catalogue.h"
#include "Paint.h"
#include "framework/graphics/ImageLib.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace Content {

namespace {

// The thumbnail area is 158 by 124 inside a 170 by 160 tile, which leaves room below it for two
// label lines at 13 and 26 pixels.
constexpr int kColumns = 12;
constexpr int kTileWidth = 170;
constexpr int kTileHeight = 160;
constexpr int kThumbWidth = 158;
constexpr int kThumbHeight = 124;

// Eight-pixel squares in two greys; the clip trims the squares at the right and bottom edges to
// the image's own size.
void Checkerboard(cairo_t* cr, double x, double y, double w, double h)
{
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int cy = 0; cy * 8 < h; ++cy)
        for (int cx = 0; cx * 8 < w; ++cx) {
            double v = ((cx + cy) % 2) ? 0.55 : 0.42;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, x + cx * 8, y + cy * 8, 8, 8);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

} // namespace

ContactSheet::ContactSheet(int imageCount)
{
    // Rows round up: 25 images give (25 + 11) / 12 = 3 rows, and zero images still give one row.
    int rows = std::max(1, (imageCount + kColumns - 1) / kColumns);
    mSheet = std::make_unique<Canvas>(kColumns * kTileWidth, rows * kTileHeight);
    cairo_set_source_rgb(mSheet->Cr(), 0.12, 0.12, 0.16);
    cairo_paint(mSheet->Cr());
}

void ContactSheet::Add(const ImageRecipe& recipe, const Canvas& image)
{
    cairo_t* cr = mSheet->Cr();
    // Fills tiles row by row: the 14th image (mNext 13) goes to column 1, row 1, at x = 170 + 6 =
    // 176 and y = 160 + 6 = 166.
    double x = (mNext % kColumns) * kTileWidth + (kTileWidth - kThumbWidth) / 2.0;
    double y = (mNext / kColumns) * kTileHeight + 6;
    ++mNext;
    // The scale is capped at 1, so small images are never enlarged; a 316 by 124 image scales by
    // 0.5 to 158 by 62 and sits 31 pixels down.
    double scale = std::min({1.0, double(kThumbWidth) / image.Width(), double(kThumbHeight) / image.Height()});
    double w = image.Width() * scale, h = image.Height() * scale;
    double ix = x + (kThumbWidth - w) / 2, iy = y + (kThumbHeight - h) / 2;
    Checkerboard(cr, ix, iy, w, h);
    cairo_save(cr);
    cairo_translate(cr, ix, iy);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, image.Surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    // Cel grid lines.
    cairo_save(cr);
    cairo_set_source_rgba(cr, 1, 0.2, 0.6, 0.5);
    cairo_set_line_width(cr, 1);
    // Lines fall at fractions of the scaled width and height, so a 4 by 2 cel image gets three
    // vertical lines and one horizontal line.
    for (int c = 1; c < recipe.mCols; ++c) {
        cairo_move_to(cr, ix + w * c / recipe.mCols, iy);
        cairo_line_to(cr, ix + w * c / recipe.mCols, iy + h);
    }
    for (int r = 1; r < recipe.mRows; ++r) {
        cairo_move_to(cr, ix, iy + h * r / recipe.mRows);
        cairo_line_to(cr, ix + w, iy + h * r / recipe.mRows);
    }
    cairo_stroke(cr);
    cairo_restore(cr);

    TextStyle label;
    label.mFace = Face::Sans;
    label.mSize = 10;
    label.mOutlineWidth = 0;
    label.mShadow = 0;
    // Drops the name's first six characters, or all of them if it is shorter.
    std::string name = recipe.mName.substr(std::min<size_t>(6, recipe.mName.size()));
    // Trims one character at a time until the name fits the thumbnail width, but never below three
    // characters.
    while (name.size() > 3 && TextWidth(name, label) > kThumbWidth)
        name.pop_back();
    DrawText(cr, name, x + kThumbWidth / 2.0, y + kThumbHeight + 13, Align::Centre, label);
    // The size line is drawn in a muted blue-grey.
    label.mTop = label.mBottom = Hex(0xA0A8C0);
    std::string size = std::to_string(recipe.mWidth) + "x" + std::to_string(recipe.mHeight);
    // The cel count is shown only when the image has more than one cel.
    if (recipe.mCols * recipe.mRows > 1)
        size += "  " + std::to_string(recipe.mCols) + "x" + std::to_string(recipe.mRows) + " cels";
    DrawText(cr, size, x + kThumbWidth / 2.0, y + kThumbHeight + 26, Align::Centre, label);
}

void ContactSheet::Write(const std::string& path) const
{
    // The canvas's straight pixels are copied into an ImageLib image, which owns its own buffer; a
    // failed write throws.
    std::vector<uint32_t> pixels = mSheet->StraightPixels();
    Quib::ImageLib::Image image;
    image.mWidth = mSheet->Width();
    image.mHeight = mSheet->Height();
    image.mBits = std::make_unique<uint32_t[]>(pixels.size());
    std::memcpy(image.mBits.get(), pixels.data(), pixels.size() * sizeof(uint32_t));
    if (!Quib::ImageLib::WritePNGImage(path, &image, 0))
        throw std::runtime_error("cannot write the contact sheet " + path);
}

} // namespace Content

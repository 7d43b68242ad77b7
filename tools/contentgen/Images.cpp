/*
 * Draws each catalog recipe onto a fresh canvas of its size, writes it out in its format and, when
 * a contact sheet is given, adds it there too. Recipes are processed in catalog order. A size that
 * does not divide into the recipe's cels throws, which stops the run.
 */
#include "Images.h"

#include "Canvas.h"
#include "ContactSheet.h"
#include "Output.h"

#include <stdexcept>

namespace Content {

namespace {

// A grey picture whose colour is the alpha, as the alpha loaders read it
// (from the low byte of each pixel).
std::vector<uint32_t> AlphaAsGrey(const std::vector<uint32_t>& pixels, int width, int x0, int y0, int w, int h)
{
    std::vector<uint32_t> grey(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The top byte is the alpha. For example, 0x80FF0000 gives a = 0x80, which is stored
            // as the opaque grey 0xFF808080.
            uint32_t a = pixels[size_t(y0 + y) * width + x0 + x] >> 24;
            grey[size_t(y) * w + x] = 0xFF000000u | a << 16 | a << 8 | a;
        }
    return grey;
}

std::vector<uint32_t> Opaque(std::vector<uint32_t> pixels)
{
    for (uint32_t& p : pixels)
        p |= 0xFF000000u;
    return pixels;
}

void WriteOne(Output& output, const ImageRecipe& recipe, const Canvas& canvas)
{
    std::vector<uint32_t> pixels = canvas.StraightPixels();
    int w = recipe.mWidth, h = recipe.mHeight;
    switch (recipe.mFormat) {
    case ImageFormat::Png:
        output.WritePng(recipe.mFile + ".png", pixels, w, h);
        break;
    case ImageFormat::Jpeg:
        // The JPEG is written at quality 92.
        output.WriteJpeg(recipe.mFile + ".jpg", pixels, w, h, 92);
        break;
    case ImageFormat::JpegWithAlpha:
        output.WriteJpeg(recipe.mFile + ".jpg", pixels, w, h, 92);
        output.WritePng(recipe.mFile + "_alpha.png", AlphaAsGrey(pixels, w, 0, 0, w, h), w, h);
        break;
    case ImageFormat::AlphaGrid: {
        // The checks in WriteImages make these divisions exact. For example, 256 x 192 in 4 x 3
        // cels gives 64 x 64.
        int cw = w / recipe.mCols, ch = h / recipe.mRows;
        output.WritePng(recipe.mFile + ".png", Opaque(pixels), w, h);
        // Only the first cel's alpha is written, at cel size.
        output.WritePng(recipe.mFile + "_grid.png", AlphaAsGrey(pixels, w, 0, 0, cw, ch), cw, ch);
        break;
    }
    }
}

} // namespace

void WriteImages(Output& output, const ImageCatalog& catalog, ContactSheet* sheet)
{
    for (const ImageRecipe& recipe : catalog.Recipes()) {
        if (recipe.mWidth <= 0 || recipe.mHeight <= 0 || recipe.mWidth % recipe.mCols || recipe.mHeight % recipe.mRows)
            throw std::runtime_error(recipe.mName + ": size does not divide into its cels");
        Canvas canvas(recipe.mWidth, recipe.mHeight);
        recipe.mDraw(canvas);
        WriteOne(output, recipe, canvas);
        // A null sheet skips this step. Files are already written by then.
        if (sheet)
            sheet->Add(recipe, canvas);
    }
}

} // namespace Content

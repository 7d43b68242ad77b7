#pragma once
// A cairo drawing surface of fixed size and its conversion to the game's
// 0xAARRGGBB pixels (straight alpha; cairo keeps premultiplied alpha).
#include <cairo.h>

#include <cstdint>
#include <vector>

namespace Content {

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* Cr() const { return mCr; }
    cairo_surface_t* Surface() const { return mSurface; }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

    // The pixels, row by row, with the colour channels divided by alpha.
    std::vector<uint32_t> StraightPixels() const;

private:
    int mWidth;
    int mHeight;
    cairo_surface_t* mSurface;
    cairo_t* mCr;
};

// Runs body once per cel of a cols x rows grid on the canvas, translated to the
// cel's corner and clipped to it; body gets the cel index (row by row) and the
// cel size.
template <typename Body>
void ForEachCel(Canvas& canvas, int cols, int rows, Body body)
{
    int w = canvas.Width() / cols;
    int h = canvas.Height() / rows;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            cairo_t* cr = canvas.Cr();
            cairo_save(cr);
            cairo_rectangle(cr, c * w, r * h, w, h);
            cairo_clip(cr);
            cairo_translate(cr, c * w, r * h);
            body(r * cols + c, w, h);
            cairo_restore(cr);
        }
    }
}

} // namespace Content

/*
 * Owns one ARGB32 cairo image surface and the context drawing on it, made in the constructor and
 * freed in the destructor, and reads the surface back as pixels with straight alpha.
 */
#include "Canvas.h"

#include <stdexcept>

namespace Content {

Canvas::Canvas(int width, int height)
    : mWidth(width), mHeight(height), mSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      mCr(cairo_create(mSurface))
{
    // Either failure throws, so a constructed Canvas always holds a working surface and context.
    if (cairo_surface_status(mSurface) != CAIRO_STATUS_SUCCESS || cairo_status(mCr) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot make a drawing surface");
}

Canvas::~Canvas()
{
    // The context is destroyed before the surface it draws on.
    cairo_destroy(mCr);
    cairo_surface_destroy(mSurface);
}

std::vector<uint32_t> Canvas::StraightPixels() const
{
    // The flush makes any pending drawing reach the memory read below.
    cairo_surface_flush(mSurface);
    const unsigned char* data = cairo_image_surface_get_data(mSurface);
    // A row can be longer than width * 4 bytes, so each row is found by the stride.
    int stride = cairo_image_surface_get_stride(mSurface);
    std::vector<uint32_t> pixels(size_t(mWidth) * mHeight);
    for (int y = 0; y < mHeight; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < mWidth; ++x) {
            uint32_t p = row[x];
            uint32_t a = p >> 24;
            // Zero alpha gives 0 outright; this avoids dividing by zero.
            if (a == 0) {
                pixels[size_t(y) * mWidth + x] = 0;
                continue;
            }
            auto channel = [&](int shift) {
                uint32_t c = (p >> shift) & 0xFF;
                // The division rounds to nearest, and the clamp covers rounding past 255. For
                // example, c = 64 and a = 128 give (16320 + 64) / 128 = 128.
                uint32_t v = (c * 255 + a / 2) / a;
                return (v > 255 ? 255u : v) << shift;
            };
            pixels[size_t(y) * mWidth + x] = (a << 24) | channel(16) | channel(8) | channel(0);
        }
    }
    return pixels;
}

} // namespace Content

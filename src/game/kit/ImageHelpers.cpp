/*
 * Draws outlined rings as polylines and circles or ellipses from pictures on a Graphics. It also
 * edits the 32-bit pixels of memory images directly, taking alpha from the top byte and colour
 * from the low 24 bits. Both integer shape functions share DrawRings. The cutout functions combine
 * a source pixel's alpha with a mask's alpha, FindAlphaBorder scans for pixels that are not fully
 * opaque, and DesaturateImage blends each pixel toward a weighted grey. Each function that writes
 * pixels calls BitsChanged afterwards so the image takes up the new bits.
 */
#include "game/kit/ImageHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/Saturate.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

namespace Quib {

namespace {

constexpr float kTwoPi = 6.2831855f;

// One ring of each radius pair from (radiusX - half) up, segments lines each.
void DrawRings(Graphics* g, int cx, int cy, int radiusX, int radiusY, int thickness, int segments)
{
    // Guards the division by segments below.
    if (segments == 0)
        return;
    const int half = thickness / 2;
    for (int k = 0; k < thickness; ++k) {
        // Radius 10 with thickness 3 draws radii 9, 10 and 11; an even thickness of 4 draws 8..11,
        // one more ring inside than outside.
        const int rx = radiusX - half + k;
        const int ry = radiusY - half + k;
        int prevX = 0;
        int prevY = 0;
        // Computes segments + 1 points; the last, at 2π, lands on the first, so each ring closes.
        for (int j = 0; j <= segments; ++j) {
            const float angle = float(j) * kTwoPi / float(segments);
            // int() truncates toward zero, which pulls points toward the centre by up to one
            // pixel.
            const int x = cx + int(std::cos(double(angle)) * rx);
            const int y = cy + int(std::sin(double(angle)) * ry);
            if (j >= 1)
                g->DrawLine(x, y, prevX, prevY);
            prevX = x;
            prevY = y;
        }
    }
}

uint32_t Alpha(uint32_t pixel)
{
    return pixel >> 24;
}

uint32_t& PixelAt(MemoryImage* image, int x, int y)
{
    return image->GetBits()[size_t(y) * size_t(image->mWidth) + size_t(x)];
}

} // namespace

void DrawCircle(Graphics* g, int cx, int cy, int radius, int thickness, int segments)
{
    DrawRings(g, cx, cy, radius, radius, thickness, segments);
}

void DrawEllipse(Graphics* g, int cx, int cy, int radiusX, int radiusY, int thickness, int segments)
{
    DrawRings(g, cx, cy, radiusX, radiusY, thickness, segments);
}

void DrawCircle(Graphics* g, float cx, float cy, float radius, Image* image, TRect<int>* src, int pad)
{
    const TRect<int> source = src ? *src : TRect<int>(0, 0, image->GetWidth(), image->GetHeight());
    const float reach = radius + float(pad);
    const float size = 2 * reach;
    // Radius 15 with pad 1 needs a 32 × 32 source. That source is drawn unscaled with its top-left
    // corner at (cx − 16, cy − 16); any other size is stretched into that box.
    if (float(source.mWidth) == size && float(source.mHeight) == size) {
        const float x = cx - float(source.mWidth) / 2;
        const float y = cy - float(source.mHeight) / 2;
        // In 3D mode the float position is kept; otherwise it is saturated to int.
        if (g->mIs3D)
            g->DrawImageF(image, x, y, source);
        else
            g->DrawImage(image, SaturateToInt32(double(x)), SaturateToInt32(double(y)), source);
        return;
    }
    g->DrawImage(image,
                 TRect<int>(SaturateToInt32(double(cx - reach)), SaturateToInt32(double(cy - reach)),
                            SaturateToInt32(double(size)), SaturateToInt32(double(size))),
                 source);
}

void DrawEllipse(Graphics* g, float cx, float cy, float radiusX, float radiusY, Image* image)
{
    const bool colorize = g->GetColorizeImages();
    g->SetColorizeImages(true);
    g->SetFastStretch(true);
    // The box is truncated to ints, so fractional centres and radii shift and shrink it.
    g->DrawImage(image, TRect<int>(int(cx - radiusX), int(cy - radiusY), int(2 * radiusX), int(2 * radiusY)),
                 TRect<int>(0, 0, image->GetWidth(), image->GetHeight()));
    g->SetColorizeImages(colorize);
}

void CutoutImageRectFromAlpha(MemoryImage* src, MemoryImage* mask, const TRect<int>& srcRect, MemoryImage* dest,
                              int maskX, int maskY, int destX, int destY)
{
    for (int i = 0; i < srcRect.mHeight; ++i) {
        for (int j = 0; j < srcRect.mWidth; ++j) {
            const uint32_t m = Alpha(PixelAt(mask, maskX + j, maskY + i));
            if (m == 0)
                continue;
            const uint32_t s = PixelAt(src, srcRect.mX + j, srcRect.mY + i);
            const uint32_t a = Alpha(s);
            if (a == 0)
                continue;
            // Mask alpha 128 over source alpha 200 gives 128 × 200 / 256 = 100; a fully opaque
            // source takes the mask alpha unchanged.
            const uint32_t alpha = a == 255 ? m : (m * a) / 256;
            // The source's colour bits are kept and only the alpha is replaced.
            PixelAt(dest, destX + j, destY + i) = (alpha << 24) | (s & 0xFFFFFF);
        }
    }
    dest->BitsChanged();
}

void CutoutImageFromAlpha(MemoryImage* src, MemoryImage* mask, MemoryImage* dest, int x, int y)
{
    int width = mask->mWidth;
    int height = mask->mHeight;
    // Clips the piece at src's right and bottom edges: a mask 50 wide at x 70 in a 100-wide src
    // copies 30 columns.
    if (x + width > src->mWidth)
        width = src->mWidth - x;
    if (y + height > src->mHeight)
        height = src->mHeight - y;
    // When dest is recreated it is mask-sized, so a clipped piece fills only its top-left part.
    if (dest->mWidth != width || dest->mHeight != height)
        dest->Create(mask->mWidth, mask->mHeight);
    CutoutImageRectFromAlpha(src, mask, TRect<int>(x, y, width, height), dest, 0, 0, 0, 0);
}

TRect<int> FindAlphaBorder(MemoryImage* image, const TRect<int>& rect)
{
    int left = rect.mWidth;
    int right = 0;
    int first = rect.mHeight;
    int last = 0;
    for (int row = 0; row < rect.mHeight; ++row) {
        bool found = false;
        for (int column = 0; column < rect.mWidth; ++column) {
            // Any alpha below 255 counts, not only full transparency.
            if (Alpha(PixelAt(image, rect.mX + column, rect.mY + row)) < 255) {
                left = std::min(left, column);
                right = std::max(right, column);
                found = true;
            }
        }
        if (found) {
            first = std::min(first, row);
            last = row;
        } else if (first < rect.mHeight) {
            break;
        }
    }
    // With nothing found, left stays at the width and right at 0, so a 10 × 10 rect returns a
    // width and height of −9.
    return TRect<int>(rect.mX + left, rect.mY + first, right - left + 1, last - first + 1);
}

void DesaturateImage(MemoryImage* image, int keep)
{
    uint32_t* bits = image->GetBits();
    const size_t count = size_t(image->mWidth) * size_t(image->mHeight);
    const uint32_t own = uint32_t(keep);
    const uint32_t toward = uint32_t(255 - keep);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t pixel = bits[i];
        const uint32_t r = (pixel >> 16) & 0xFF;
        const uint32_t gr = (pixel >> 8) & 0xFF;
        const uint32_t b = pixel & 0xFF;
        // The weights 76 + 153 + 26 sum to 255, so the grey stays within 0..255.
        const uint32_t grey = r * 76 / 255 + gr * 153 / 255 + b * 26 / 255;
        // With keep 128 and r 200, g 100, b 50: grey = 59 + 60 + 5 = 124, and red becomes (124 ×
        // 127 + 128 × 200) / 255 = 162. Keep 0 gives pure grey.
        auto mix = [&](uint32_t c) { return (grey * toward + own * c) / 255; };
        // Alpha is carried over unchanged.
        bits[i] = (pixel & 0xFF000000) | (mix(r) << 16) | (mix(gr) << 8) | mix(b);
    }
    image->BitsChanged();
}

} // namespace Quib

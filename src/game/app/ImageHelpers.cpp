/*
 * Draws outlined rings and ellipses as polylines, and filled circles and ellipses from a picture.
 * The integer overloads share DrawRings, which draws one ring per pixel of thickness. The image
 * overloads either draw the picture at its own size or stretch it over the shape's box.
 */
#include "game/app/ImageHelpers.h"

#include <cmath>

#include "framework/graphics/Graphics.h"

namespace Quib {

namespace {

constexpr float kTwoPi = 6.2831855f;

// One ring of each radius pair from (radiusX - half) up, segments lines each.
void DrawRings(Graphics* g, int cx, int cy, int radiusX, int radiusY, int thickness, int segments)
{
    // Zero segments would divide by zero in the angle, so nothing is drawn.
    if (segments == 0)
        return;
    const int half = thickness / 2;
    for (int k = 0; k < thickness; ++k) {
        // Rings run from radius - half upward. For example, thickness 3 at radius 10 gives 9, 10
        // and 11, and thickness 4 gives 8 to 11.
        const int rx = radiusX - half + k;
        const int ry = radiusY - half + k;
        int prevX = 0;
        int prevY = 0;
        // Going to segments inclusive returns to angle 2π, which closes the ring. Point 0 only
        // seeds prev.
        for (int j = 0; j <= segments; ++j) {
            const float angle = float(j) * kTwoPi / float(segments);
            const int x = cx + int(std::cos(double(angle)) * rx);
            const int y = cy + int(std::sin(double(angle)) * ry);
            if (j >= 1)
                g->DrawLine(x, y, prevX, prevY);
            prevX = x;
            prevY = y;
        }
    }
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
    // This is an exact float comparison. For example, radius 14 with pad 2 draws unscaled only for
    // a 32x32 source.
    if (float(source.mWidth) == size && float(source.mHeight) == size) {
        const float x = cx - float(source.mWidth) / 2;
        const float y = cy - float(source.mHeight) / 2;
        // A 3D context takes the float position. Otherwise the position is truncated to int.
        if (g->mIs3D)
            g->DrawImageF(image, x, y, source);
        else
            g->DrawImage(image, int(x), int(y), source);
        return;
    }
    g->DrawImage(image, TRect<int>(int(cx - reach), int(cy - reach), int(size), int(size)), source);
}

void DrawEllipse(Graphics* g, float cx, float cy, float radiusX, float radiusY, Image* image)
{
    const bool colorize = g->GetColorizeImages();
    g->SetColorizeImages(true);
    g->SetFastStretch(true);
    g->DrawImage(image, TRect<int>(int(cx - radiusX), int(cy - radiusY), int(2 * radiusX), int(2 * radiusY)),
                 TRect<int>(0, 0, image->GetWidth(), image->GetHeight()));
    // Only the colorize flag is restored here.
    g->SetColorizeImages(colorize);
}

} // namespace Quib

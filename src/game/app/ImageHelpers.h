#pragma once
// Rings, circles and ellipses drawn on a Graphics.
#include "framework/graphics/Rect.h"

namespace Quib {

class Graphics;
class Image;

// thickness concentric circles one pixel apart around radius, each a
// polyline of segments straight lines.
void DrawCircle(Graphics* g, int cx, int cy, int radius, int thickness, int segments);
void DrawEllipse(Graphics* g, int cx, int cy, int radiusX, int radiusY, int thickness, int segments);

// A filled circle from a circle picture (src, or the whole image when null)
// covering radius + pad around the centre: drawn as it is when its size
// matches, else stretched to fit.
void DrawCircle(Graphics* g, float cx, float cy, float radius, Image* image, TRect<int>* src, int pad);
// The whole image stretched over the ellipse's box, tinted by the current
// colour. Leaves fast stretching on.
void DrawEllipse(Graphics* g, float cx, float cy, float radiusX, float radiusY, Image* image);

} // namespace Quib

#pragma once
// Rings, circles and ellipses drawn on a Graphics, and the pixel work the
// game does on memory images: shapes cut out of pictures by the alpha of a
// mask, the transparent window of a frame picture, and grey versions of
// pictures. The pixel operations do no clipping: the caller keeps every
// rectangle inside its image.
#include "framework/graphics/Rect.h"

namespace Quib {

class Graphics;
class Image;
class MemoryImage;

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

// Copies srcRect of src to dest at (destX, destY), each pixel's alpha scaled
// by the mask's alpha read from (maskX, maskY); where either is transparent
// the destination is left alone.
void CutoutImageRectFromAlpha(MemoryImage* src, MemoryImage* mask, const TRect<int>& srcRect, MemoryImage* dest,
                              int maskX, int maskY, int destX, int destY);
// The mask-shaped piece of src at (x, y) into dest, which is made mask-sized
// unless it already has the size of the piece.
void CutoutImageFromAlpha(MemoryImage* src, MemoryImage* mask, MemoryImage* dest, int x, int y);

// The bounds of the first band of rows of rect holding pixels that are not
// fully opaque. When there is none the width and height come out below 1,
// which callers treat as a failure.
TRect<int> FindAlphaBorder(MemoryImage* image, const TRect<int>& rect);

// Moves every pixel toward its grey; keep (0-255) is how much of the own
// colour stays.
void DesaturateImage(MemoryImage* image, int keep);

} // namespace Quib

#pragma once
// Softens the jagged alpha outline of a generated image (the textured brick
// images): along each stair-step run of the outline the alpha becomes a
// linear ramp, so the edge fades across the step instead of jumping.
#include <cstdint>

namespace Quib {

class MemoryImage;

// Four passes over the image's pixels in place: rows left to right, rows
// right to left, columns top to bottom, columns bottom to top. Each pass
// sees the alpha the earlier ones wrote.
void AntialiasImage(MemoryImage* image);

// Ramps the alpha of the pixels first .. last - 1 of a row: rising from the
// start (descending false) or falling to the end (true); split ramps the
// first half and the rest separately in opposite directions. Colours stay.
// strength (up to 255) is how far the faint end drops.
void DoBlend(uint32_t* first, uint32_t* last, bool descending, bool split, int strength);
// The same at full strength for the pixels first, first + stride, ... before
// last: one column of an image whose rows are stride pixels apart.
void DoBlendV(uint32_t* first, uint32_t* last, bool descending, bool split, int stride);

} // namespace Quib

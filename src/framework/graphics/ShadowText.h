#pragma once
#include <string>

namespace Quib {

class Graphics;

// Draws the text in the packed shadow colour (0xAARRGGBB, 0xRRGGBB opaque)
// offset by (offset, offset), then in the context's colour at (x, y). The
// last argument is accepted and not used.
void DrawStringWithShadow(Graphics* g, const std::string& text, int x, int y, int shadowColor, int offset,
                          int unused = 0);

} // namespace Quib

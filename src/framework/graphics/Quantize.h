#pragma once
#include <cstdint>

namespace Quib {

// Exact palettizer, not a colour reducer: writes one index per pixel and the
// distinct 0xAARRGGBB values to the table in order of first appearance.
// False as soon as a 257th distinct value turns up. Table entries past the
// distinct values repeat entry 0, so a scan of the whole table sees only
// colours of the image.
bool Quantize8Bit(const uint32_t* pixels, int width, int height, uint8_t* indices, uint32_t* table);

} // namespace Quib

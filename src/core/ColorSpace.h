#pragma once
// Conversion between packed RGB (0xAARRGGBB) and an 8-bit HSL form
// (alpha, lightness, saturation, hue from the top byte down), for single
// colours and whole pixel arrays.
#include <cstdint>

namespace Quib {

uint32_t HSLToRGB(int hue, int saturation, int lightness);
void HSLToRGB(const uint32_t* source, uint32_t* destination, int count);
uint32_t RGBToHSL(int red, int green, int blue);
void RGBToHSL(const uint32_t* source, uint32_t* destination, int count);

} // namespace Quib

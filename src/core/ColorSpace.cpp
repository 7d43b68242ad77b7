/*
 * Converts between packed 0xAARRGGBB colours and a packed HSL form with every component on a 0 to
 * 255 scale, using integer arithmetic apart from one double product. The single-colour functions
 * always return alpha 0xFF. The array versions call them once per pixel and copy each source
 * pixel's own alpha byte into the destination.
 */
#include "core/ColorSpace.h"

#include <algorithm>

namespace Quib {

uint32_t HSLToRGB(int hue, int saturation, int lightness)
{
    // v is the largest channel and m = 2L - v the smallest; for L 200 and S 255, v is 255 and m is
    // 145.
    int v = (lightness <= 127) ? lightness * (saturation + 255) / 255
                               : lightness + saturation - lightness * saturation / 255;
    int m = int(2 * lightness - v);
    double spread = double(v - m);
    // The 256-step hue circle is split into six sextants; hue 100 gives sextant 2, and remainder
    // is 100 - 2*256/6 = 15, its offset inside the sextant.
    int sextant = hue * 6 / 256;
    int remainder = hue - sextant * 256 / 6;
    double t = spread * double(6 * remainder);
    // The ramp adds up to spread*6*remainder/255 to m or takes it from v; remainder can reach 43
    // (hue 85), making 6*remainder 258, so the results are clamped to the byte range.
    int rising = std::min(int(m + t / 255), 255);
    int falling = std::max(int(v - t / 255), 0);

    int r, g, b;
    switch (sextant) {
    case 1: r = falling; g = v; b = m; break;
    case 2: r = m; g = v; b = rising; break;
    case 3: r = m; g = falling; b = v; break;
    case 4: r = rising; g = m; b = v; break;
    case 5: r = v; g = m; b = falling; break;
    default: r = v; g = rising; b = m; break;
    }
    return 0xFF000000u | uint32_t(r & 0xFF) << 16 | uint32_t(g & 0xFF) << 8 | uint32_t(b & 0xFF);
}

void HSLToRGB(const uint32_t* source, uint32_t* destination, int count)
{
    for (int i = 0; i < count; ++i) {
        uint32_t hsl = source[i];
        uint32_t rgb = HSLToRGB(int(hsl & 0xFF), int((hsl >> 8) & 0xFF), int((hsl >> 16) & 0xFF));
        destination[i] = (hsl & 0xFF000000u) | (rgb & 0x00FFFFFFu);
    }
}

uint32_t RGBToHSL(int red, int green, int blue)
{
    int maximum = (green >= blue) ? green : blue;
    if (red >= maximum)
        maximum = red;
    int minimum = (green > blue) ? blue : green;
    if (red <= minimum)
        minimum = red;
    // Pure red (255, 0, 0) gives lightness 127 and d 255, so saturation is 255*256/255 = 256,
    // which the final clamp turns into 255.
    int lightness = (maximum + minimum) / 2;
    int saturation = 0;
    int hue = 0;
    if (maximum != minimum) {
        int d = maximum - minimum;
        saturation = (lightness <= 128) ? d * 256 / (maximum + minimum) : d * 256 / (512 - maximum - minimum);
        int hue6;
        // hue6 counts 256 per sextant over a full circle of 1536; pure red takes the first branch,
        // 1280 + 255*256/255 = 1536, and 1536/6 = 256.
        if (red == maximum)
            hue6 = (green == minimum) ? 1280 + (red - blue) * 256 / d : 256 - (red - green) * 256 / d;
        else if (green == maximum)
            hue6 = (blue == minimum) ? 256 + (green - red) * 256 / d : 768 - (green - blue) * 256 / d;
        else
            hue6 = (red == minimum) ? 768 + (blue - green) * 256 / d : 1280 - (blue - red) * 256 / d;
        hue = hue6 / 6;
    }
    // Saturation can reach 256 and hue a full turn of 256 on these scales:
    // a full turn is hue 0 again, and saturation saturates at the field's top.
    return 0xFF000000u | uint32_t(std::clamp(lightness, 0, 255)) << 16 |
           uint32_t(std::clamp(saturation, 0, 255)) << 8 | uint32_t(hue & 0xFF);
}

void RGBToHSL(const uint32_t* source, uint32_t* destination, int count)
{
    for (int i = 0; i < count; ++i) {
        uint32_t rgb = source[i];
        uint32_t hsl = RGBToHSL(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
        destination[i] = (rgb & 0xFF000000u) | (hsl & 0x00FFFFFFu);
    }
}

} // namespace Quib

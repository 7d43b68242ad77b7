#pragma once
// The 16-bit pixel layouts and their operations: pack, scaled pack, fade.
// RGB555 is RGB565 with other masks and shift counts and nothing else; bit 15
// of an RGB555 pixel is never set by a pack, and the fade drops it. Every
// right shift is a logical shift of an unsigned 32-bit value.
#include <cstdint>

namespace Quib::SWPixel16 {

template <bool Is565>
struct Layout {
    static constexpr uint32_t kRed = Is565 ? 0xF800u : 0x7C00u;
    static constexpr uint32_t kGreen = Is565 ? 0x07E0u : 0x03E0u;
    static constexpr uint32_t kBlue = 0x001Fu;
    static constexpr uint32_t kRedBlue = kRed | kBlue;
    static constexpr int kRedFromLane = Is565 ? 8 : 9;
    static constexpr int kGreenFromLane = Is565 ? 5 : 6;
    static constexpr int kGreenFromChannel = Is565 ? 13 : 14;
    static constexpr int kGreenFromScaledLane = Is565 ? 13 : 14;
    static constexpr int kGreenFromScaledChannel = Is565 ? 21 : 22;

    // Lane colour: red in bits 23-16, green 15-8, blue 7-0; the top bits of
    // each lane, truncated.
    static uint32_t Pack(uint32_t c)
    {
        return ((c >> kRedFromLane) & kRed) | ((c >> kGreenFromLane) & kGreen) | ((c >> 3) & kBlue);
    }

    // Three 16.16 channels: bits 23-16 of each (the whole part modulo 256).
    static uint32_t PackChannels(uint32_t r, uint32_t g, uint32_t b)
    {
        return ((r >> kRedFromLane) & kRed) | ((g >> kGreenFromChannel) & kGreen) | ((b >> 19) & kBlue);
    }

    // Pack of the lane colour whose lanes are (lane * a) >> 8; red and blue
    // share one multiply, 16 bits apart.
    static uint32_t ScaledPack(uint32_t c, uint32_t a)
    {
        const uint32_t x = (((c & 0x00FF00FFu) * a) >> 8) & 0x00FF00FFu;
        const uint32_t y = (c & 0x0000FF00u) * a;
        return ((x >> kRedFromLane) & kRed) | ((x >> 3) & kBlue) | ((y >> kGreenFromScaledLane) & kGreen);
    }

    // The same for 16.16 channels. Blue enters with its whole upper half, so
    // a blue outside 0..255 is not reduced here.
    static uint32_t ScaledPackChannels(uint32_t r, uint32_t g, uint32_t b, uint32_t a)
    {
        const uint32_t x = ((((r & 0x00FF0000u) | (b >> 16)) * a) >> 8) & 0x00FF00FFu;
        const uint32_t y = a * (g & 0x00FF0000u);
        return ((x >> kRedFromLane) & kRed) | ((x >> 3) & kBlue) | ((y >> kGreenFromScaledChannel) & kGreen);
    }

    // Every field scaled to (field * w) >> 5, w in 0..31.
    static uint32_t Fade(uint32_t d, uint32_t w)
    {
        return ((((d & kRedBlue) * w) >> 5) & kRedBlue) | ((((d & kGreen) * w) >> 5) & kGreen);
    }

    static uint32_t Weight(uint32_t a) { return (255u - a) >> 3; }
};

} // namespace Quib::SWPixel16

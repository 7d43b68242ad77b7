#pragma once
// The colour every drawing call passes around. Components are plain ints with
// 0..255 as a convention only: nothing clamps, so tints may over- or undershoot.
#include <cstdint>

namespace Quib {

class Color {
public:
    int32_t mRed;
    int32_t mGreen;
    int32_t mBlue;
    int32_t mAlpha;

    // Image operations compare their colour with White to decide whether to tint.
    static const Color White;
    static const Color Black;

    constexpr Color() : mRed(0), mGreen(0), mBlue(0), mAlpha(255) {}
    constexpr Color(int red, int green, int blue) : mRed(red), mGreen(green), mBlue(blue), mAlpha(255) {}
    constexpr Color(int red, int green, int blue, int alpha)
        : mRed(red), mGreen(green), mBlue(blue), mAlpha(alpha) {}
    explicit constexpr Color(const int* rgb) : mRed(rgb[0]), mGreen(rgb[1]), mBlue(rgb[2]), mAlpha(255) {}
    // 0xAARRGGBB; a top byte of 0 means opaque, so 0xRRGGBB literals need no alpha.
    constexpr Color(int packed)
        : mRed(int32_t((uint32_t(packed) >> 16) & 0xFF)),
          mGreen(int32_t((uint32_t(packed) >> 8) & 0xFF)),
          mBlue(int32_t(uint32_t(packed) & 0xFF)),
          mAlpha((uint32_t(packed) >> 24) == 0 ? 255 : int32_t(uint32_t(packed) >> 24)) {}
    constexpr Color(int packed, int alpha)
        : mRed(int32_t((uint32_t(packed) >> 16) & 0xFF)),
          mGreen(int32_t((uint32_t(packed) >> 8) & 0xFF)),
          mBlue(int32_t(uint32_t(packed) & 0xFF)),
          mAlpha(alpha) {}

    // Packs without masking, so out-of-range components spill into their neighbours.
    constexpr uint32_t ToInt() const {
        return uint32_t(mAlpha) << 24 | uint32_t(mRed) << 16 | uint32_t(mGreen) << 8 | uint32_t(mBlue);
    }

    constexpr bool operator==(const Color& other) const {
        return mRed == other.mRed && mGreen == other.mGreen && mBlue == other.mBlue && mAlpha == other.mAlpha;
    }
    constexpr bool operator!=(const Color& other) const { return !(*this == other); }
};

// Constant-initialised, so they hold their values before any dynamic initialiser runs.
inline constexpr Color Color::White{255, 255, 255, 255};
inline constexpr Color Color::Black{0, 0, 0, 255};

} // namespace Quib

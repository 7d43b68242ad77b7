#pragma once
// Pixel arithmetic shared by the software drawing code. Words are 0xAARRGGBB;
// "rb" is the word masked with 0x00FF00FF and "g" with 0x0000FF00. Every
// rounding here is part of the drawn output, so the three ways of combining
// colour are kept apart exactly as the callers need them.
#include <algorithm>
#include <cstdint>

#include "framework/graphics/Color.h"

namespace Quib::SWBlend {

constexpr uint32_t RB = 0x00FF00FF;
constexpr uint32_t G = 0x0000FF00;

// Source-over coverage: the alpha after drawing with weight w (1..255) onto a
// pixel of alpha dA, and the source's share f of the colour (0..255).
inline uint32_t SourceShare(uint32_t dA, uint32_t w, uint32_t& newA) {
    if (dA == 255) {
        newA = 255;
        return w;
    }
    newA = dA + ((255 - dA) * w) / 255;
    return (w * 255) / newA;
}

// Red and blue together, then green, each rounded once.
inline uint32_t MixJoint(uint32_t d, uint32_t s, uint32_t f) {
    uint32_t rb = (((s & RB) * f + (d & RB) * (256 - f)) >> 8) & RB;
    uint32_t g = (((s & G) * f + (d & G) * (256 - f)) >> 8) & G;
    return rb | g;
}

// Each term shifted before the sum, red and blue still paired: blue and green
// lose each term's fraction while red keeps the carry of the two.
inline uint32_t MixPairSplit(uint32_t d, uint32_t s, uint32_t f) {
    uint32_t rb = ((((d & RB) * (256 - f)) >> 8) + (((s & RB) * f) >> 8)) & RB;
    uint32_t g = ((((d & G) * (256 - f)) >> 8) + (((s & G) * f) >> 8)) & G;
    return rb | g;
}

// Every channel on its own, each term shifted before the sum.
inline uint32_t MixChannelSplit(uint32_t d, uint32_t s, uint32_t f) {
    uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        uint32_t dc = (d >> shift) & 0xFF;
        uint32_t sc = (s >> shift) & 0xFF;
        result |= ((((dc * (256 - f)) >> 8) + ((sc * f) >> 8)) & 0xFF) << shift;
    }
    return result;
}

// Source-over with weight w onto d, colour from s, joint rounding.
inline uint32_t BlendJoint(uint32_t d, uint32_t s, uint32_t w) {
    uint32_t newA;
    uint32_t f = SourceShare(d >> 24, w, newA);
    return newA << 24 | MixJoint(d, s, f);
}

inline uint32_t BlendPairSplit(uint32_t d, uint32_t s, uint32_t w) {
    uint32_t newA;
    uint32_t f = SourceShare(d >> 24, w, newA);
    return newA << 24 | MixPairSplit(d, s, f);
}

inline uint32_t BlendChannelSplit(uint32_t d, uint32_t s, uint32_t w) {
    uint32_t newA;
    uint32_t f = SourceShare(d >> 24, w, newA);
    return newA << 24 | MixChannelSplit(d, s, f);
}

// A colour's alpha used as a blend weight. Fades computed by callers can
// overshoot 0..255; kept inside it, the coverage arithmetic never divides by 0.
inline uint32_t WeightAlpha(const Color& color) {
    return uint32_t(std::clamp(color.mAlpha, 0, 255));
}

// min(i, 255) through the application's table; sums of out-of-range tints
// are kept inside it.
inline uint32_t Saturate(const uint8_t* table, uint32_t i) {
    return table[std::min<uint32_t>(i, 511)];
}

} // namespace Quib::SWBlend

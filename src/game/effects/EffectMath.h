#pragma once
// What the composers and the kinds' steps share: draws from the common
// generator, angles in degrees, colours by hue, and whether drawing is 3-D,
// which decides how often some of them draw.
#include <cstdint>

#include "core/ColorSpace.h"
#include "core/MTRand.h"
#include "framework/graphics/GraphicsHost.h"

namespace Quib::EffectMath {

// The game's own pi: degrees convert with it.
constexpr float kPi = 3.1415927f;

// One draw from the common generator (0 .. 2^31 - 1), as a signed number so
// that the formulas may go below 0.
inline int32_t R()
{
    return int32_t(Rand());
}

inline float Deg(float degrees)
{
    return degrees * kPi / 180;
}

// A remainder that is never negative, for indices and hues from fields that
// records or other code may have set to anything.
inline int32_t Wrap(int32_t value, int32_t count)
{
    const int32_t rest = value % count;
    return rest < 0 ? rest + count : rest;
}

// The saturated colour of the hue, taken modulo 255, as 0xRRGGBB.
inline int32_t HueColor(int32_t hue, int32_t lightness)
{
    return int32_t(HSLToRGB(Wrap(hue, 255), 255, lightness) & 0xFFFFFF);
}

inline bool Is3D()
{
    return GetGraphicsHost()->Is3DAccelerated();
}

} // namespace Quib::EffectMath

#pragma once
// Small float helpers for angles, rotations, pulses and interpolation, and
// the path clean-up used by include files.
#include <bit>
#include <cstdint>
#include <string>

// fmodf for values >= 0 (and NaN); for negative values modulus - fmodf(-value, modulus),
// so a negative exact multiple gives the modulus itself.
float OrvModF(float value, float modulus);

namespace Quib {

// Whether two floats have the same bits: unlike ==, -0 and 0 differ and a
// NaN matches itself.
inline bool SameBits(float a, float b)
{
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

void RotateXY(float& x, float& y, float centreX, float centreY, float angle);
float GetCanonicalAngleDeg(float degrees);
float GetCanonicalAngleRad(float radians);
// Triangle wave 0 -> 1 -> 0 over 2 * halfPeriod steps, optionally after a pause at 0.
float PulseVal(int time, int halfPeriod);
float PulseVal(int time, int halfPeriod, int pause);
float InterpValF(int time, int duration, float from, float to);
float InterpValF(int time, int duration1, int duration2, float a, float b, float c);
float LinearCombineF(float t, float a, float b);
// Folds "dir/../" out of the path; false when a "/../" is left that cannot be folded.
bool RemovePathDots(std::string& path);

} // namespace Quib

uint32_t ByteSwap(uint32_t value);

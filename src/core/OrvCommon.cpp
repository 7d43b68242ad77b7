/*
 * Float helpers built on fmod, sin and cos, plus a string pass that folds parent steps out of
 * paths.
 */
#include "core/OrvCommon.h"

#include <cmath>

float OrvModF(float value, float modulus)
{
    if (value >= 0 || std::isnan(value))
        return std::fmod(value, modulus);
    // OrvModF(-30, 360) gives 360 - 30 = 330.
    return modulus - std::fmod(-value, modulus);
}

uint32_t ByteSwap(uint32_t value)
{
    return __builtin_bswap32(value);
}

namespace Quib {

namespace {
constexpr float kTwoPi = 6.2831855f;
}

void RotateXY(float& x, float& y, float centreX, float centreY, float angle)
{
    float dx = x - centreX;
    float dy = y - centreY;
    float c = cosf(angle);
    float s = sinf(angle);
    // A positive angle turns (1, 0) about the origin to (0, -1).
    x = c * dx + centreX + s * dy;
    y = centreY + dy * c - dx * s;
}

float GetCanonicalAngleDeg(float degrees)
{
    if (degrees >= 0 && degrees < 360)
        return degrees;
    // -90 degrees becomes 270.
    return OrvModF(degrees, 360);
}

float GetCanonicalAngleRad(float radians)
{
    if (radians >= 0 && radians < kTwoPi)
        return radians;
    return OrvModF(radians, kTwoPi);
}

float PulseVal(int time, int halfPeriod)
{
    // With halfPeriod 10, time 5 gives 0.5, time 10 gives 1 and time 15 gives 0.5 again.
    int r = time % (2 * halfPeriod);
    int value = (r <= halfPeriod) ? r : 2 * halfPeriod - r;
    return float(value) / float(halfPeriod);
}

float PulseVal(int time, int halfPeriod, int pause)
{
    // With halfPeriod 10 and pause 4 the pulse repeats every 24: times 0..3 give 0 and time 14
    // gives the peak.
    int r = time % (2 * halfPeriod + pause);
    if (r < pause)
        return 0;
    return PulseVal(r - pause, halfPeriod);
}

float InterpValF(int time, int duration, float from, float to)
{
    if (time < duration) {
        float f = float(time) / float(duration);
        return to * f + (1 - f) * from;
    }
    return to;
}

float InterpValF(int time, int duration1, int duration2, float a, float b, float c)
{
    // Two legs, a to b and then b to c. With durations 10 and 20, time 20 gives the midpoint of b
    // and c.
    if (time < duration1) {
        float f = float(time) / float(duration1);
        return (1 - f) * a + b * f;
    }
    if (time < duration1 + duration2) {
        float g = float(time - duration1) / float(duration2);
        return c * g + (1 - g) * b;
    }
    return c;
}

float LinearCombineF(float t, float a, float b)
{
    return t * a + (1 - t) * b;
}

bool RemovePathDots(std::string& path)
{
    for (size_t at = path.find("/../"); at != std::string::npos; at = path.find("/../")) {
        if (at == 0)
            return false;
        // Erases from the slash before the folded folder, so "a/b/../c" loses "/b/.." and becomes
        // "a/c". "b/../c" has no earlier slash and returns false.
        size_t before = path.rfind('/', at - 1);
        if (before == std::string::npos)
            return false;
        path.erase(before, at + 3 - before);
    }
    return true;
}

} // namespace Quib

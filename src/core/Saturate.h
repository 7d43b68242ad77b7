#pragma once
// Narrowing to 32-bit int without undefined behaviour, for arithmetic on
// values that come from files: out-of-range values stop at the limits and a
// NaN becomes 0.
#include <cmath>
#include <cstdint>
#include <limits>

namespace Quib {

inline int32_t SaturateToInt32(int64_t value) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    return int32_t(value < lo ? lo : value > hi ? hi : value);
}

// Truncates toward zero, as a plain cast does for values in range.
inline int32_t SaturateToInt32(double value) {
    if (std::isnan(value))
        return 0;
    if (value <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (value >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return int32_t(value);
}

// lroundf of the value taken to single precision, kept within int32.
inline int32_t RoundToInt32(double value) {
    if (std::isnan(value))
        return 0;
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    if (value >= 2147483648.0)
        return std::numeric_limits<int32_t>::max();
    long rounded = std::lroundf(float(value));
    return SaturateToInt32(int64_t(rounded));
}

} // namespace Quib

/*
 * A two-coordinate point of any numeric type, zero by default.
 */
#pragma once

namespace Quib {

template <class T>
class TPoint {
public:
    T mX = 0;
    T mY = 0;

    constexpr TPoint() = default;
    constexpr TPoint(T x, T y) : mX(x), mY(y) {}
};

} // namespace Quib

#pragma once
// Rectangles of pixels (int) and of sub-pixel positions (double).
#include <algorithm>
#include <cstdint>
#include <type_traits>

namespace Quib {

template <class T>
class TRect {
public:
    T mX = 0;
    T mY = 0;
    T mWidth = 0;
    T mHeight = 0;

    constexpr TRect() = default;
    constexpr TRect(T x, T y, T width, T height) : mX(x), mY(y), mWidth(width), mHeight(height) {}

    // A negative overlap gives the all-zero rectangle; an overlap of exactly 0
    // keeps its position, so touching rectangles still report where they touch.
    // Far edges are summed wider than int, so a rectangle at the end of the
    // range is cut there instead of wrapping round; the overlap always fits.
    TRect Intersection(const TRect& other) const {
        using Edge = std::conditional_t<std::is_integral_v<T>, int64_t, T>;
        Edge left = std::max<Edge>(mX, other.mX);
        Edge right = std::min(Edge(mX) + mWidth, Edge(other.mX) + other.mWidth);
        Edge top = std::max<Edge>(mY, other.mY);
        Edge bottom = std::min(Edge(mY) + mHeight, Edge(other.mY) + other.mHeight);
        if (right - left < 0 || bottom - top < 0)
            return TRect();
        return TRect(T(left), T(top), T(right - left), T(bottom - top));
    }

    bool operator==(const TRect& other) const {
        return mX == other.mX && mY == other.mY && mWidth == other.mWidth && mHeight == other.mHeight;
    }
    bool operator!=(const TRect& other) const { return !(*this == other); }
};

} // namespace Quib

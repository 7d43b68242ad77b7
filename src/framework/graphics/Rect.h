#pragma once
// Rectangles of pixels (int) and of sub-pixel positions (double).
#include <algorithm>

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
    TRect Intersection(const TRect& other) const {
        T left = std::max(mX, other.mX);
        T right = std::min(mX + mWidth, other.mX + other.mWidth);
        T top = std::max(mY, other.mY);
        T bottom = std::min(mY + mHeight, other.mY + other.mHeight);
        if (right - left < 0 || bottom - top < 0)
            return TRect();
        return TRect(left, top, right - left, bottom - top);
    }

    bool operator==(const TRect& other) const {
        return mX == other.mX && mY == other.mY && mWidth == other.mWidth && mHeight == other.mHeight;
    }
    bool operator!=(const TRect& other) const { return !(*this == other); }
};

} // namespace Quib

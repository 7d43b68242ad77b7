#pragma once
// Readable test failures for the graphics value types.
#include "framework/graphics/Color.h"
#include "framework/graphics/Rect.h"

#include <ostream>

namespace Quib {

template <class T>
void PrintTo(const TRect<T>& r, std::ostream* out)
{
    *out << "(" << r.mX << ", " << r.mY << ", " << r.mWidth << ", " << r.mHeight << ")";
}

inline void PrintTo(const Color& c, std::ostream* out)
{
    *out << "Color(" << c.mRed << ", " << c.mGreen << ", " << c.mBlue << ", " << c.mAlpha << ")";
}

} // namespace Quib

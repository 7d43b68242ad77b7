/*
 * Scales a 2-D vector to unit length: (3, 4) has length 5 and becomes (0.6, 0.8).
 */
#include "framework/graphics/QuibVector.h"

#include <cmath>

namespace Quib {

QuibVector2 QuibVector2::Normalize() const {
    float length = std::sqrt(x * x + y * y);
    if (length == 0)
        return *this;
    return *this / length;
}

} // namespace Quib

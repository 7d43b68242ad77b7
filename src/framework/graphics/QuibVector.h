#pragma once
// Float vectors of the drawing code. Matrices act on column vectors, so a
// 2-D point is (x, y, 1).

namespace Quib {

class QuibVector2 {
public:
    float x = 0;
    float y = 0;

    constexpr QuibVector2() = default;
    constexpr QuibVector2(float ax, float ay) : x(ax), y(ay) {}

    QuibVector2 operator/(float d) const { return QuibVector2(x / d, y / d); }
    // A zero vector has no direction and comes back unchanged.
    QuibVector2 Normalize() const;
};

class QuibVector3 {
public:
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr QuibVector3() = default;
    constexpr QuibVector3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}
};

} // namespace Quib

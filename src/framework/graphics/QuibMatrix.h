#pragma once
// 3 x 3 matrices, row-major (m[row][column]), acting on column vectors.
#include "framework/graphics/QuibVector.h"

namespace Quib {

class QuibMatrix3 {
public:
    float m[3][3];

    // Identity: a matrix nobody has filled in yet should not scatter garbage.
    QuibMatrix3() { LoadIdentity(); }

    void LoadIdentity();
    // Affine use: the third row is ignored and nothing is divided.
    QuibVector2 operator*(const QuibVector2& v) const;
    QuibVector3 operator*(const QuibVector3& v) const;
    QuibMatrix3 operator*(const QuibMatrix3& b) const;
};

// A matrix with operations that compose in place. Each one is applied after
// those already in the matrix (M becomes Op x M).
class QuibTransform2D : public QuibMatrix3 {
public:
    QuibTransform2D() = default;
    QuibTransform2D(const QuibMatrix3& matrix) : QuibMatrix3(matrix) {}
    // The flag only says whether the caller wants the identity; a false flag
    // still starts from the identity rather than from undefined values.
    explicit QuibTransform2D(bool) {}
    QuibTransform2D& operator=(const QuibMatrix3& matrix) {
        QuibMatrix3::operator=(matrix);
        return *this;
    }

    void Translate(float tx, float ty);
    // With y pointing down the screen, a positive angle turns counter-clockwise.
    void RotateRad(float angle);
    void Scale(float sx, float sy);
};

} // namespace Quib

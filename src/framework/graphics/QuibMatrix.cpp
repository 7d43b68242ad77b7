/*
 * Multiplies 3 x 3 matrices with vectors and with each other, and gives the 2-D transform its
 * in-place steps. Each step builds its matrix from the identity the default constructor loads,
 * sets only its own entries, then premultiplies, so the newest step acts last on a point.
 */
#include "framework/graphics/QuibMatrix.h"

#include <cmath>

namespace Quib {

void QuibMatrix3::LoadIdentity() {
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            m[row][col] = row == col ? 1.0f : 0.0f;
}

QuibVector2 QuibMatrix3::operator*(const QuibVector2& v) const {
    // The third column is added as the translation: after Translate(5, 0), the point (1, 2) maps
    // to (6, 2).
    return QuibVector2(m[0][0] * v.x + m[0][1] * v.y + m[0][2], m[1][0] * v.x + m[1][1] * v.y + m[1][2]);
}

QuibVector3 QuibMatrix3::operator*(const QuibVector3& v) const {
    return QuibVector3(m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
                       m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                       m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z);
}

QuibMatrix3 QuibMatrix3::operator*(const QuibMatrix3& b) const {
    QuibMatrix3 result;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            result.m[i][j] = m[i][0] * b.m[0][j] + m[i][1] * b.m[1][j] + m[i][2] * b.m[2][j];
    return result;
}

void QuibTransform2D::Translate(float tx, float ty) {
    QuibMatrix3 op;
    op.m[0][2] = tx;
    op.m[1][2] = ty;
    *this = op * *this;
}

void QuibTransform2D::RotateRad(float angle) {
    float c = std::cos(angle);
    float s = std::sin(angle);
    QuibMatrix3 op;
    // Angle pi/2 gives c = 0 and s = 1, so (1, 0) maps to (0, -1), up the screen.
    op.m[0][0] = c;
    op.m[0][1] = s;
    op.m[1][0] = -s;
    op.m[1][1] = c;
    *this = op * *this;
}

void QuibTransform2D::Scale(float sx, float sy) {
    QuibMatrix3 op;
    op.m[0][0] = sx;
    op.m[1][1] = sy;
    *this = op * *this;
}

} // namespace Quib

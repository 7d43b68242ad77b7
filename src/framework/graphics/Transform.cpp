/*
 * Holds a 2-D transform in simple fields for as long as the calls allow and builds the matrix from
 * them lazily. Once a call cannot be held that way, mMatrixMode switches on, and later calls act
 * on mMatrix directly until Reset.
 */
#include "framework/graphics/Transform.h"

namespace Quib {

void Transform::Reset() {
    mMatrixStale = true;
    mMatrixMode = false;
    mHasRotation = false;
    mHasScale = false;
    mPreTransX = 0;
    mPreTransY = 0;
    mPostTransX = 0;
    mPostTransY = 0;
    mScaleX = 1;
    mScaleY = 1;
    mRotation = 0;
}

void Transform::Translate(float tx, float ty) {
    if (mMatrixMode) {
        mMatrix.Translate(tx, ty);
        return;
    }
    mMatrixStale = true;
    // A translation after a rotation or scale goes to the post-translation; one before goes to the
    // pre-translation.
    if (mHasRotation || mHasScale) {
        mPostTransX += tx;
        mPostTransY += ty;
    } else {
        mPreTransX += tx;
        mPreTransY += ty;
    }
}

void Transform::RotateRad(float angle) {
    if (mMatrixMode) {
        mMatrix.RotateRad(angle);
        return;
    }
    if (!mHasScale) {
        mMatrixStale = true;
        mHasRotation = true;
        mRotation += angle;
        return;
    }
    // A rotation after a scale cannot be held in the simple fields, so the matrix is built from
    // them first and then rotated. Rotation and scale are therefore never both set in simple form.
    mMatrixMode = true;
    CalcMatrix();
    mMatrix.RotateRad(angle);
}

void Transform::Scale(float sx, float sy) {
    if (mMatrixMode) {
        mMatrix.Scale(sx, sy);
        return;
    }
    // A plain left-right mirror is the one negative scale the fast paths can draw.
    bool simple = !mHasRotation && mPreTransX == 0 && mPreTransY == 0 && sy >= 0 &&
                  (sx >= 0 || sx * mScaleX == -1.0f);
    if (simple) {
        mMatrixStale = true;
        mHasScale = true;
        mScaleX *= sx;
        mScaleY *= sy;
        return;
    }
    mMatrixMode = true;
    CalcMatrix();
    mMatrix.Scale(sx, sy);
}

const QuibTransform2D& Transform::GetMatrix() const {
    CalcMatrix();
    return mMatrix;
}

void Transform::CalcMatrix() const {
    // In matrix mode the stale flag stays false, so the matrix is returned as the calls left it.
    if (!mMatrixStale)
        return;
    mMatrixStale = false;
    mMatrix.LoadIdentity();
    // The pre-translation goes straight into the identity's translation column.
    mMatrix.m[0][2] = mPreTransX;
    mMatrix.m[1][2] = mPreTransY;
    if (mHasScale) {
        mMatrix.m[0][0] = mScaleX;
        mMatrix.m[1][1] = mScaleY;
    } else if (mHasRotation) {
        mMatrix.RotateRad(mRotation);
    }
    if (mPostTransX != 0 || mPostTransY != 0)
        mMatrix.Translate(mPostTransX, mPostTransY);
}

} // namespace Quib

#pragma once
// A 2-D transform that stays in a simple form (translation, one rotation or one
// scale, translation) as long as it can, so the drawing context can pick its
// fast rotate, mirror and stretch paths; anything else falls back to a matrix.
#include "framework/graphics/QuibMatrix.h"

namespace Quib {

class Transform {
public:
    // Rebuilt on demand from the simple fields, also through a const Transform.
    mutable QuibTransform2D mMatrix;
    mutable bool mMatrixStale;
    bool mMatrixMode;
    bool mHasRotation;
    bool mHasScale;
    float mPreTransX;
    float mPreTransY;
    float mPostTransX;
    float mPostTransY;
    float mScaleX;
    float mScaleY;
    float mRotation;

    Transform() { Reset(); }

    void Reset();
    void Translate(float tx, float ty);
    void RotateRad(float angle);
    void Scale(float sx, float sy);
    const QuibTransform2D& GetMatrix() const;

private:
    void CalcMatrix() const;
};

} // namespace Quib

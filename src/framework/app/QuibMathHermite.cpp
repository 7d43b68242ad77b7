#include "framework/app/QuibMathHermite.h"

namespace Quib {

void QuibMathHermite::AddPoint(float x, float y, float slope)
{
    mPoints.push_back({x, y, slope});
    mBuilt = false;
}

bool QuibMathHermite::BuildCurve()
{
    mPieces.clear();
    mBuilt = true;
    if (mPoints.size() < 2)
        return false;
    mPieces.resize(mPoints.size() - 1);
    for (size_t i = 0; i + 1 < mPoints.size(); ++i)
        CreatePiece(mPoints[i], mPoints[i + 1], mPieces[i]);
    return true;
}

void QuibMathHermite::CreatePiece(const SPoint& from, const SPoint& to, SPiece& piece)
{
    float width = to.mX - from.mX;
    // Two points at one x (possible in curve strings from level files) have
    // no divided differences; the piece holds the first value, so the curve
    // steps to the second one where the next piece begins.
    if (width == 0.0f) {
        piece = {{from.mY, 0.0f, 0.0f, 0.0f}};
        return;
    }
    // Newton divided differences over the doubled nodes x0, x0, x1, x1.
    float secant = (to.mY - from.mY) / width;
    float left = (secant - from.mSlope) / width;
    float right = (to.mSlope - secant) / width;
    piece = {{from.mY, from.mSlope, left, (right - left) / width}};
}

float QuibMathHermite::Evaluate(float x)
{
    if (!mBuilt)
        BuildCurve();
    if (mPieces.empty())
        return 0.0f;
    // Points need not rise in x (a damaged curve string can step back), so
    // the first piece ending beyond x is found by scanning, not by bisection,
    // and only when no piece ends beyond x does the last point's y hold.
    for (size_t i = 0; i < mPieces.size(); ++i) {
        float x0 = mPoints[i].mX;
        float x1 = mPoints[i + 1].mX;
        if (x1 > x) {
            const float* c = mPieces[i].mCoef;
            float d = x - x0;
            return c[0] + c[1] * d + c[2] * d * d + c[3] * d * d * (x - x1);
        }
    }
    return mPoints.back().mY;
}

} // namespace Quib

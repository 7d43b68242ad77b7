#pragma once
// Cubic Hermite pieces through points with given slopes.
#include <cstddef>
#include <vector>

namespace Quib {

class QuibMathHermite {
public:
    struct SPoint {
        float mX;
        float mY;
        float mSlope;
    };
    struct SPiece {
        float mCoef[4];
    };

    void AddPoint(float x, float y, float slope);
    const std::vector<SPoint>& GetPoints() const { return mPoints; }
    // One piece per pair of neighbouring points; false (no pieces) for fewer than two points.
    bool BuildCurve();
    static void CreatePiece(const SPoint& from, const SPoint& to, SPiece& piece);
    // Builds the pieces on first use; 0 when they cannot be built.
    float Evaluate(float x);

private:
    std::vector<SPoint> mPoints;
    std::vector<SPiece> mPieces;
    bool mBuilt = false;
};

} // namespace Quib

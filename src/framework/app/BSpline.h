#pragma once
// A parametric cubic spline through a list of points (each coordinate fitted
// against the point number, with zero slope at both ends), and the linear
// solver the fit needs.
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace Quib {

// Gaussian elimination with partial pivoting on an n x (n + 1) augmented
// matrix. A system may declare how many entries it has below and above the
// diagonal: the solver then keeps only that band (widened by what pivoting
// can move into it), so long point lists from level files cost memory and
// time in proportion to their length instead of its square. The result is
// the same as for the full matrix, since only exact zeros are left out.
class EquationSystem {
public:
    explicit EquationSystem(int n);
    EquationSystem(int n, int below, int above);

    // Fills the next row: (column, coefficient) pairs and the right-hand side.
    // Columns outside the declared band are ignored.
    void AddEquation(std::initializer_list<std::pair<int, float>> terms, float rightHandSide);
    void Solve();
    const std::vector<float>& GetSolution() const { return mSolution; }

private:
    int FirstColumn(int row) const;
    float& At(int row, int column);
    float& RightHandSide(int row) { return mMatrix[size_t(row) * mRowWidth + mRowWidth - 1]; }

    std::vector<float> mMatrix;
    std::vector<float> mSolution;
    int mRowWidth; // stored columns of a row plus the right-hand side
    int mRowCount = 0;
    int mSize;
    int mBelow;
    int mReach; // columns right of the diagonal that a row can hold once rows are swapped
};

class BSpline {
public:
    void AddPoint(float x, float y);
    // Straight segments when linear is set, the smooth spline otherwise.
    void CalculateSpline(bool linear);
    float GetXPoint(float t) const;
    float GetYPoint(float t) const;
    void CalcArcLengths();

private:
    static void FitCoordinate(const std::vector<float>& points, bool linear, std::vector<float>& coefficients);
    float GetPoint(float t, const std::vector<float>& points, const std::vector<float>& coefficients) const;

    std::vector<float> mXPoints;
    std::vector<float> mYPoints;
    std::vector<float> mArcLengths;
    std::vector<float> mXCoef; // four per segment: t^3, t^2, t, 1
    std::vector<float> mYCoef;
};

} // namespace Quib

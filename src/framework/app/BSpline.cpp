/*
 * Solves small linear systems by banded Gaussian elimination and uses them to fit parametric cubic
 * splines through 2D points. EquationSystem stores each row as a window of the band plus the
 * right-hand side. Callers add rows in order with AddEquation, then call Solve and read
 * GetSolution. BSpline collects points, and CalculateSpline fits x and y separately against the
 * point number. Each segment holds four cubic coefficients, which GetXPoint and GetYPoint evaluate
 * at a parameter t whose integer part picks the segment. With no coefficients, evaluation returns
 * the first point, or 0 when there are no points.
 */
#include "framework/app/BSpline.h"

#include <algorithm>
#include <cmath>

namespace Quib {

// Passing n - 1 for both below and above makes the band the whole matrix, so this is the plain
// dense solver.
EquationSystem::EquationSystem(int n) : EquationSystem(n, n - 1, n - 1)
{
}

EquationSystem::EquationSystem(int n, int below, int above)
    : mSize(std::max(n, 0)), mBelow(std::clamp(below, 0, std::max(n - 1, 0)))
{
    // Swapping in a pivot row from up to mBelow rows down brings its entries
    // that far to the right of the diagonal.
    mReach = std::min(mBelow + std::clamp(above, 0, std::max(n - 1, 0)), std::max(n - 1, 0));
    // A row stores the diagonal's mBelow left neighbours, itself and mReach right neighbours,
    // capped at the matrix width. For example, n = 40 with below 4 and above 3 gives reach 7 and
    // 12 stored columns, or 13 with the right-hand side.
    int storedColumns = std::min(mSize, mBelow + 1 + mReach);
    mRowWidth = storedColumns + 1;
    mMatrix.assign(size_t(mSize) * mRowWidth, 0.0f);
    mSolution.assign(mSize, 0.0f);
}

int EquationSystem::FirstColumn(int row) const
{
    // Row r's window starts mBelow columns left of the diagonal and slides right near the bottom
    // so it never passes column n - 1. With 40 unknowns and 12 stored columns, row 20 holds
    // columns 16..27 and row 39 holds 28..39.
    return std::clamp(row - mBelow, 0, mSize - (mRowWidth - 1));
}

float& EquationSystem::At(int row, int column)
{
    // The caller must keep column inside the row's window; nothing here checks it.
    return mMatrix[size_t(row) * mRowWidth + (column - FirstColumn(row))];
}

void EquationSystem::AddEquation(std::initializer_list<std::pair<int, float>> terms, float rightHandSide)
{
    // Equations beyond the n-th are dropped. Rows are filled strictly in call order, so the
    // caller's order decides the band layout.
    if (mRowCount >= mSize)
        return;
    int row = mRowCount++;
    int first = FirstColumn(row);
    // A repeated column keeps its last value.
    for (const auto& [column, value] : terms)
        if (column >= first && column < first + mRowWidth - 1)
            At(row, column) = value;
    RightHandSide(row) = rightHandSide;
}

void EquationSystem::Solve()
{
    // Pivot search looks only at rows up to mBelow below, the last row that can hold a nonzero in
    // column i. A swap moves entries no further right than i + mReach, which the windows of both
    // rows cover.
    for (int i = 0; i < mSize; ++i) {
        int lastRow = std::min(mSize - 1, i + mBelow);
        int lastColumn = std::min(mSize - 1, i + mReach);
        int pivot = i;
        for (int r = i + 1; r <= lastRow; ++r)
            if (std::fabs(At(r, i)) > std::fabs(At(pivot, i)))
                pivot = r;
        if (pivot != i) {
            for (int c = i; c <= lastColumn; ++c)
                std::swap(At(i, c), At(pivot, c));
            std::swap(RightHandSide(i), RightHandSide(pivot));
        }
        for (int r = i + 1; r <= lastRow; ++r) {
            float factor = At(r, i) / At(i, i);
            // Rows that already have nothing in column i are skipped.
            if (factor == 0.0f)
                continue;
            RightHandSide(r) -= factor * RightHandSide(i);
            for (int c = lastColumn; c >= i; --c)
                At(r, c) -= factor * At(i, c);
        }
    }
    // Back substitution uses only the columns a row can hold after elimination, up to mReach right
    // of the diagonal.
    for (int i = mSize - 1; i >= 0; --i) {
        int lastColumn = std::min(mSize - 1, i + mReach);
        float sum = 0.0f;
        for (int j = i + 1; j <= lastColumn; ++j)
            sum += At(i, j) * mSolution[j];
        mSolution[i] = (RightHandSide(i) - sum) / At(i, i);
    }
}

void BSpline::AddPoint(float x, float y)
{
    mXPoints.push_back(x);
    mYPoints.push_back(y);
}

void BSpline::CalculateSpline(bool linear)
{
    // The arc lengths are recomputed from the current points, and the coefficient vectors of both
    // axes are replaced.
    CalcArcLengths();
    FitCoordinate(mXPoints, linear, mXCoef);
    FitCoordinate(mYPoints, linear, mYCoef);
}

void BSpline::CalcArcLengths()
{
    mArcLengths.clear();
    // There is one length per neighbouring pair, so n points give n - 1 lengths and fewer than two
    // give none.
    for (size_t k = 0; k + 1 < mXPoints.size(); ++k) {
        float dx = mXPoints[k + 1] - mXPoints[k];
        float dy = mYPoints[k + 1] - mYPoints[k];
        mArcLengths.push_back(std::sqrt(dx * dx + dy * dy));
    }
}

void BSpline::FitCoordinate(const std::vector<float>& points, bool linear, std::vector<float>& coefficients)
{
    coefficients.clear();
    int n = int(points.size());
    // Fewer than two points leave the coefficients empty, and GetPoint then answers with the first
    // point.
    if (n < 2)
        return;
    int segments = n - 1;
    if (linear) {
        for (int k = 0; k < segments; ++k)
            coefficients.insert(coefficients.end(), {0.0f, 0.0f, points[k + 1] - points[k], points[k]});
        return;
    }
    // Unknowns a, b, c, d of segment k sit in columns 4k .. 4k + 3; with the
    // rows in the order below no entry lies more than four columns left or
    // three right of the diagonal.
    auto A = [](int k) { return 4 * k; };
    auto B = [](int k) { return 4 * k + 1; };
    auto C = [](int k) { return 4 * k + 2; };
    auto D = [](int k) { return 4 * k + 3; };
    EquationSystem system(4 * segments, 4, 3);
    // Row 0 fixes zero slope at the start. Then each segment gets its start value, its end value
    // (a + b + c is the step, since d is the start), and either slope and curvature continuity
    // with the next segment or, on the last one, zero end slope. That makes exactly four rows per
    // segment. For one segment with step s this gives c = 0, a = -2s and b = 3s, so the value is
    // start + s(3u^2 - 2u^3).
    system.AddEquation({{C(0), 1.0f}}, 0.0f);
    for (int k = 0; k < segments; ++k) {
        bool last = k == segments - 1;
        system.AddEquation({{D(k), 1.0f}}, points[k]);
        system.AddEquation({{A(k), 1.0f}, {B(k), 1.0f}, {C(k), 1.0f}}, points[k + 1] - points[k]);
        if (last) {
            system.AddEquation({{A(k), 3.0f}, {B(k), 2.0f}, {C(k), 1.0f}}, 0.0f);
        } else {
            system.AddEquation({{A(k), 3.0f}, {B(k), 2.0f}, {C(k), 1.0f}, {C(k + 1), -1.0f}}, 0.0f);
            system.AddEquation({{A(k), 6.0f}, {B(k), 2.0f}, {B(k + 1), -2.0f}}, 0.0f);
        }
    }
    system.Solve();
    coefficients = system.GetSolution();
}

float BSpline::GetXPoint(float t) const
{
    return GetPoint(t, mXPoints, mXCoef);
}

float BSpline::GetYPoint(float t) const
{
    return GetPoint(t, mYPoints, mYCoef);
}

float BSpline::GetPoint(float t, const std::vector<float>& points, const std::vector<float>& coefficients) const
{
    int segments = int(coefficients.size() / 4);
    if (segments == 0)
        return points.empty() ? 0.0f : points.front();
    int segment;
    float u;
    // The negated test also sends NaN to the start of the first segment; a t past the last segment
    // holds at that segment's end.
    if (!(t >= 0.0f)) {
        segment = 0;
        u = 0.0f;
    } else if (t >= float(segments)) {
        segment = segments - 1;
        u = 1.0f;
    } else {
        // For t = 2.25 this gives segment 2 at u = 0.25.
        segment = int(t);
        u = t - float(segment);
    }
    const float* c = &coefficients[size_t(segment) * 4];
    return c[0] * u * u * u + c[1] * u * u + c[2] * u + c[3];
}

} // namespace Quib

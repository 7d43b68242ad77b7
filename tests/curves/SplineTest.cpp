/*
 * Tests for the spline code. BSpline fits parametric x and y through added points, as straight
 * segments with CalculateSpline(true) or as a smooth fit with false, and is read by GetXPoint and
 * GetYPoint at a parameter whose whole part counts segments. EquationSystem is the linear solver
 * behind the fit, built dense or banded; it is checked against the same spline equations laid out
 * by FillSplineSystem. QuibMathHermite evaluates piecewise curves from points with given slopes,
 * including zero-width and backward pieces.
 */
#include "framework/app/BSpline.h"
#include "framework/app/QuibMathHermite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Quib::BSpline;
using Quib::EquationSystem;
using Quib::QuibMathHermite;

namespace {

// For two points with flat ends, the cubic from 0 to 1 is −2u³ + 3u²; at u = 0.5 it gives 0.5.
float Smoothstep(float u)
{
    return -2 * u * u * u + 3 * u * u;
}

// The clamped spline's equations for one coordinate, as the fit lays them out.
void FillSplineSystem(EquationSystem& system, const std::vector<float>& p)
{
    // Segment k owns unknowns a, b, c, d at columns 4k to 4k + 3, for the cubic a u³ + b u² + c u
    // + d.
    int segments = int(p.size()) - 1;
    // Flat start: the first segment's c, its slope at u = 0, is 0.
    system.AddEquation({{2, 1.0f}}, 0.0f);
    for (int k = 0; k < segments; ++k) {
        int a = 4 * k, b = a + 1, c = a + 2, d = a + 3;
        system.AddEquation({{d, 1.0f}}, p[k]);
        // d pins the segment's start value, and a + b + c its rise to the next point.
        system.AddEquation({{a, 1.0f}, {b, 1.0f}, {c, 1.0f}}, p[k + 1] - p[k]);
        if (k == segments - 1) {
            // Flat end: the last segment's slope at u = 1, 3a + 2b + c, is 0.
            system.AddEquation({{a, 3.0f}, {b, 2.0f}, {c, 1.0f}}, 0.0f);
        } else {
            // The slope and curvature at each inner joint, 3a + 2b + c and 6a + 2b, must equal the
            // next segment's c and 2b.
            system.AddEquation({{a, 3.0f}, {b, 2.0f}, {c, 1.0f}, {c + 4, -1.0f}}, 0.0f);
            system.AddEquation({{a, 6.0f}, {b, 2.0f}, {b + 4, -2.0f}}, 0.0f);
        }
    }
}

std::vector<float> WavyPoints(int count)
{
    std::vector<float> points;
    // A sine plus a pattern that repeats every three points, so neighbouring segments differ in
    // shape.
    for (int i = 0; i < count; ++i)
        points.push_back(float(std::sin(i * 0.7) + (i % 3) * 0.25));
    return points;
}

} // namespace

TEST(BSpline, TwoPointsGiveTheSmoothstepInBothCoordinates)
{
    BSpline spline;
    spline.AddPoint(0, 0);
    spline.AddPoint(1, 1);
    spline.CalculateSpline(false);
    for (float u : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        EXPECT_NEAR(spline.GetXPoint(u), Smoothstep(u), 1e-6f) << u;
        EXPECT_NEAR(spline.GetYPoint(u), Smoothstep(u), 1e-6f) << u;
    }
}

TEST(BSpline, ParametersOutsideTheSegmentsUseTheEnds)
{
    BSpline spline;
    spline.AddPoint(0, 0.2f);
    spline.AddPoint(0.5f, 0.9f);
    spline.AddPoint(1, 0.4f);
    spline.CalculateSpline(false);
    // Negative and NaN parameters read the first end; 7 lies beyond both segments and reads the
    // last y, 0.4.
    EXPECT_EQ(spline.GetYPoint(-1), spline.GetYPoint(0));
    EXPECT_EQ(spline.GetYPoint(NAN), spline.GetYPoint(0));
    EXPECT_FLOAT_EQ(spline.GetYPoint(2 + 5), 0.4f);
    EXPECT_FLOAT_EQ(spline.GetXPoint(2), 1.0f);
}

TEST(BSpline, FewerThanTwoPointsNeverReadMissingSegments)
{
    BSpline empty;
    // With no points GetYPoint gives 0; with one point, every parameter returns that point.
    empty.CalculateSpline(false);
    EXPECT_EQ(empty.GetYPoint(0.5f), 0.0f);
    BSpline single;
    single.AddPoint(0.3f, 0.6f);
    single.CalculateSpline(false);
    EXPECT_EQ(single.GetXPoint(3), 0.3f);
    EXPECT_EQ(single.GetYPoint(-3), 0.6f);
}

TEST(BSpline, LinearFormDrawsStraightSegments)
{
    BSpline spline;
    spline.AddPoint(0, 0);
    spline.AddPoint(1, 4);
    spline.AddPoint(3, 2);
    spline.CalculateSpline(true);
    // Parameter 0.25 is a quarter of the way along the first segment 0 → 4, so y is 1. Parameter
    // 1.5 is halfway along the second, so y is 3 and x is 2.
    EXPECT_FLOAT_EQ(spline.GetYPoint(0.25f), 1.0f);
    EXPECT_FLOAT_EQ(spline.GetYPoint(1.5f), 3.0f);
    EXPECT_FLOAT_EQ(spline.GetXPoint(1.5f), 2.0f);
}

TEST(BSpline, LongSmoothSplineMeetsItsPointsWithContinuousSlopesAndFlatEnds)
{
    // Long enough that the band solver matters; a dense solve would need a
    // 2000 x 2001 matrix here.
    std::vector<float> ys = WavyPoints(501);
    BSpline spline;
    for (size_t i = 0; i < ys.size(); ++i)
        spline.AddPoint(float(i) / 500.0f, ys[i]);
    spline.CalculateSpline(false);
    // One-sided difference quotients with step h estimate the slope on each side of an interior
    // point; the two must agree within 0.05.
    const float h = 1e-3f;
    for (size_t i = 0; i < ys.size(); ++i) {
        float t = float(i);
        ASSERT_NEAR(spline.GetYPoint(t), ys[i], 1e-4f) << i;
        if (i > 0 && i + 1 < ys.size()) {
            float left = (spline.GetYPoint(t) - spline.GetYPoint(t - h)) / h;
            float right = (spline.GetYPoint(t + h) - spline.GetYPoint(t)) / h;
            ASSERT_NEAR(left, right, 0.05f) << i;
        }
    }
    // Both ends must be flat, as the clamped equations require.
    EXPECT_NEAR((spline.GetYPoint(h) - spline.GetYPoint(0)) / h, 0.0f, 0.05f);
    EXPECT_NEAR((spline.GetYPoint(500) - spline.GetYPoint(500 - h)) / h, 0.0f, 0.05f);
}

TEST(EquationSystem, BandedSolveEqualsTheDenseSolveExactly)
{
    for (int count : {2, 3, 4, 7, 30}) {
        std::vector<float> points = WavyPoints(count);
        // One start equation, two per segment, two per inner joint and one at the end make 4 per
        // segment, matching the n unknowns.
        int n = 4 * (count - 1);
        EquationSystem dense(n);
        EquationSystem banded(n, 4, 3);
        FillSplineSystem(dense, points);
        FillSplineSystem(banded, points);
        dense.Solve();
        banded.Solve();
        // The vectors are compared exactly, so the banded solve must give the same floats as the
        // dense one, not merely close ones.
        ASSERT_EQ(dense.GetSolution(), banded.GetSolution()) << count << " points";
    }
}

TEST(EquationSystem, ZeroInTheFirstPivotSwapsInTheLargestRow)
{
    // Without pivoting the first step divides by zero.
    EquationSystem system(3);
    // Row 0 has no x, so pivoting swaps in row 2, whose 4 is the largest. The solution x = 1, y =
    // 2, z = 3 satisfies all three rows.
    system.AddEquation({{1, 1.0f}, {2, 1.0f}}, 5.0f);               // y + z = 5
    system.AddEquation({{0, 1.0f}, {1, 1.0f}}, 3.0f);               // x + y = 3
    system.AddEquation({{0, 4.0f}, {1, -1.0f}, {2, 2.0f}}, 8.0f);   // 4x - y + 2z = 8
    system.Solve();
    const std::vector<float>& x = system.GetSolution();
    EXPECT_FLOAT_EQ(x[0], 1.0f);
    EXPECT_FLOAT_EQ(x[1], 2.0f);
    EXPECT_FLOAT_EQ(x[2], 3.0f);
}

TEST(QuibMathHermite, FlatEndsGiveTheMiddleHalfway)
{
    QuibMathHermite curve;
    curve.AddPoint(0, 0, 0);
    curve.AddPoint(1, 1, 0);
    // Flat ends make the piece symmetric, so halfway in x is halfway in y; beyond the last point
    // its value holds.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(7.0f), 1.0f);
}

TEST(QuibMathHermite, SlopesShapeThePiece)
{
    QuibMathHermite curve;
    curve.AddPoint(0, 0, 1);
    curve.AddPoint(2, 2, 1);
    // Slope 1 at both ends through a line of slope 1 is the line itself.
    for (float x : {0.25f, 1.0f, 1.5f})
        EXPECT_NEAR(curve.Evaluate(x), x, 1e-6f);
    // Before the first point the first piece continues.
    EXPECT_NEAR(curve.Evaluate(-1.0f), -1.0f, 1e-6f);
}

TEST(QuibMathHermite, FewerThanTwoPointsGiveZero)
{
    // With fewer than two points there is no piece: Evaluate returns 0 and BuildCurve reports
    // false.
    QuibMathHermite none;
    EXPECT_EQ(none.Evaluate(0.5f), 0.0f);
    QuibMathHermite one;
    one.AddPoint(0, 0.7f, 0);
    EXPECT_EQ(one.Evaluate(0.5f), 0.0f);
    EXPECT_FALSE(one.BuildCurve());
}

TEST(QuibMathHermite, PointsAtOneXMakeAStepInsteadOfDividingByZero)
{
    // The two points at x = 0.5 form a zero-width piece; at 0.5 the later value, 0.8, is taken.
    QuibMathHermite inner;
    inner.AddPoint(0, 0.2f, 0);
    inner.AddPoint(0.5f, 0.2f, 0);
    inner.AddPoint(0.5f, 0.8f, 0);
    inner.AddPoint(1, 0.8f, 0);
    EXPECT_FLOAT_EQ(inner.Evaluate(0.25f), 0.2f);
    EXPECT_FLOAT_EQ(inner.Evaluate(0.5f), 0.8f);
    EXPECT_FLOAT_EQ(inner.Evaluate(0.75f), 0.8f);

    // A zero-width first piece: before it the first value, from it on the next piece.
    QuibMathHermite first;
    first.AddPoint(0, 0.3f, 5);
    first.AddPoint(0, 0.7f, 0);
    first.AddPoint(1, 0.7f, 0);
    EXPECT_FLOAT_EQ(first.Evaluate(-0.5f), 0.3f);
    EXPECT_FLOAT_EQ(first.Evaluate(0.0f), 0.7f);
    EXPECT_FLOAT_EQ(first.Evaluate(0.5f), 0.7f);
}

TEST(QuibMathHermite, PointsSteppingBackUseTheFirstPieceEndingBeyondTheArgument)
{
    // The x values go 0, 0.8, 0.5. Since 0.6 is 0.75 of the way along the first piece, it gives
    // smoothstep(0.75). At exactly 0.8 that piece no longer ends beyond the argument, and the last
    // point's 0.2 is returned.
    QuibMathHermite curve;
    curve.AddPoint(0, 0, 0);
    curve.AddPoint(0.8f, 1, 0);
    curve.AddPoint(0.5f, 0.2f, 0);
    // 0.6 lies past the last point's x but inside the first piece.
    EXPECT_NEAR(curve.Evaluate(0.6f), Smoothstep(0.75f), 1e-6f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.8f), 0.2f);
}

/*
 * Tests the line segment playfield object: what its constructor derives from the two end points,
 * Translate, and the swept test of a moving circle against the segment and its end points. Further
 * cases cover circle crossing points, point distance, the rectangle test and the editor's drag and
 * mirror. Most cases use a floor from (0, 100) to (200, 100), whose normal is (0, 1). Sweep wraps
 * CheckCollision with the time bound passed in and out. A hit lowers the bound to the contact time
 * and fills contact, normal and hit velocity, where contact is the ball centre at the moment it
 * touches. The static Line::mAllowKissCollision flag persists across calls, so the grazing test
 * sets it for each case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "PhysicsTestSupport.h"
#include "game/playfield/Line.h"

namespace PhysicsTest {
namespace {

using Quib::Line;
using Quib::SmartPtr;
using Quib::TRect;

// Tolerance for values that pass through a square root or a division by the length.
constexpr float kNear = 1e-4f;
// Ball radius used by Sweep; contacts with the floor therefore put the centre at y 94 above it, at
// y 106 below it, or 6 from an end point.
constexpr float kRadius = 6;

// The floor of the cases: (0, 100) to (200, 100), normal (0, 1).
SmartPtr<Line> MakeFloor(bool oneSided = false)
{
    SmartPtr<Line> line = new Line(0, 100, 200, 100);
    // A one-sided floor frees an overlapping ball toward its normal side, y above 100, even when
    // the ball lies behind it.
    line->mOneSided = oneSided;
    return line;
}

// The last argument true asks CheckCollision to test the segment's second end point as well;
// without a hit out.time keeps the bound.
Swept Sweep(Line& line, QuibVector2 pos, QuibVector2 vel, float bound = 1, float radius = kRadius)
{
    Swept out;
    out.time = bound;
    out.hit = line.CheckCollision(pos, vel, radius, out.time, out.contact, out.normal, out.hitVel, true);
    return out;
}

class LineTest : public PhysicsTest {};

TEST_F(LineTest, InitDerivesNormalConstantBoxAndRangeAxis)
{
    struct Case {
        float x1, y1, x2, y2;
        float nx, ny;
        float lineConst;
        bool steep;
    };
    // The normal is the direction turned a quarter, (-dy, dx) / length, and the constant is minus
    // the normal dotted with the first end, so normal dot p + constant is the signed distance: for
    // (0, 0) to (30, 40) the direction (0.6, 0.8) gives (-0.8, 0.6), and the floor's constant is
    // -(1 * 100) = -100. Steep holds when |dy| > |dx|, as 40 > 30.
    const Case cases[] = {
        {0, 100, 200, 100, 0, 1, -100, false},
        {100, 0, 100, 200, -1, 0, 100, true},
        {0, 0, 30, 40, -0.8f, 0.6f, 0, true},
        {5, 5, 5, 5, 0, 0, 0, false}, // no length, no normal
    };
    for (const Case& c : cases) {
        Line line(c.x1, c.y1, c.x2, c.y2);
        EXPECT_NEAR(line.mNormal.x, c.nx, kNear) << c.x2 << "," << c.y2;
        EXPECT_NEAR(line.mNormal.y, c.ny, kNear) << c.x2 << "," << c.y2;
        EXPECT_NEAR(line.mLineConst, c.lineConst, kNear) << c.x2 << "," << c.y2;
        EXPECT_EQ(line.mSteep, c.steep) << c.x2 << "," << c.y2;
        // The box is the end points' extent in each axis, whatever their order.
        EXPECT_EQ(line.mBoxMinX, std::fmin(c.x1, c.x2));
        EXPECT_EQ(line.mBoxMaxX, std::fmax(c.x1, c.x2));
        EXPECT_EQ(line.mBoxMinY, std::fmin(c.y1, c.y2));
        EXPECT_EQ(line.mBoxMaxY, std::fmax(c.y1, c.y2));
        EXPECT_EQ(line.mShape, Quib::SHAPE_LINE);
        EXPECT_EQ(line.GetClass(), 2);
    }
}

TEST_F(LineTest, MovingKeepsTheNormalAndCarriesConstantAndBox)
{
    SmartPtr<Line> line = new Line(10, 20, 40, 60);
    const QuibVector2 normal = line->mNormal;
    // Both ends move by (5, -30) and the direction is unchanged, so the normal stays bit for bit
    // while the constant changes to fit the new place.
    line->Translate(5, -30);
    EXPECT_EQ(line->mX1, 15);
    EXPECT_EQ(line->mY1, -10);
    EXPECT_EQ(line->mX2, 45);
    EXPECT_EQ(line->mY2, 30);
    EXPECT_EQ(line->mNormal.x, normal.x);
    EXPECT_EQ(line->mNormal.y, normal.y);
    // The moved line still measures distances from itself.
    EXPECT_NEAR(line->mNormal.x * 45 + line->mNormal.y * 30 + line->mLineConst, 0, kNear);
    EXPECT_EQ(line->mBoxMinY, -10);
    EXPECT_EQ(line->mBoxMaxX, 45);
    // The object's position is the first end.
    EXPECT_EQ(line->GetXPos(), 15);
    EXPECT_EQ(line->GetYPos(), -10);
}

// One floor sweep and its expected result; time, contact and normal are read only when hit is
// true.
struct SweepCase {
    const char* name;
    bool oneSided;
    QuibVector2 pos;
    QuibVector2 vel;
    bool hit;
    float time;
    QuibVector2 contact;
    QuibVector2 normal;
};

// Lets googletest name each parameter by its case name in test output.
void PrintTo(const SweepCase& c, std::ostream* out)
{
    *out << c.name;
}

class LineSweepTest : public LineTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(LineSweepTest, AgainstTheFloor)
{
    const SweepCase& c = GetParam();
    SmartPtr<Line> floor = MakeFloor(c.oneSided);
    Swept out = Sweep(*floor, c.pos, c.vel);
    ASSERT_EQ(out.hit, c.hit);
    if (!c.hit) {
        // A miss leaves the bound of 1 that Sweep passed in.
        EXPECT_EQ(out.time, 1);
        EXPECT_TRUE(out.Untouched());
        return;
    }
    // Contacts near an end point go through a root of a large quadratic.
    EXPECT_NEAR(out.time, c.time, kNear);
    EXPECT_NEAR(out.contact.x, c.contact.x, 1e-3f);
    EXPECT_NEAR(out.contact.y, c.contact.y, 1e-3f);
    EXPECT_NEAR(out.normal.x, c.normal.x, kNear);
    EXPECT_NEAR(out.normal.y, c.normal.y, kNear);
}

// Worked numbers: OverlapFromAbove starts 4 from the floor, inside the radius of 6, so the centre
// goes back to y 94 at time 0; IntoTheEnd meets the end point (200, 100) when x reaches 206, at t
// = (225 - 206) / 25 = 0.76; TooFarThisTick only moves from y 80 to 85 and OutsideTheMargin from x
// 300 to 270, both still far off.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineSweepTest,
    ::testing::Values(
        // Overlapping: freed at once, the normal turned toward the ball.
        SweepCase{"OverlapFromAbove", false, {100, 96}, {0, 5}, true, 0, {100, 94}, {0, -1}},
        SweepCase{"OverlapFromBelow", false, {100, 104}, {0, -5}, true, 0, {100, 106}, {0, 1}},
        // Reaches distance 5.99 at t = 0.802, then backs off by 0.01.
        SweepCase{"FallingOntoIt", false, {100, 90}, {0, 5}, true, 0.802f, {100, 94}, {0, -1}},
        SweepCase{"TooFarThisTick", false, {100, 80}, {0, 5}, false, 0, {}, {}},
        // Separating slowly is still tested, and lies in the past.
        SweepCase{"SeparatingSlowly", false, {100, 90}, {0, -0.1f}, false, 0, {}, {}},
        SweepCase{"AtRestApart", false, {100, 90}, {0, 0}, false, 0, {}, {}},
        SweepCase{"AtRestOverlapping", false, {100, 96}, {0, 0}, true, 0, {100, 94}, {0, -1}},
        // One-sided: an overlap from behind goes through to the front.
        SweepCase{"OneSidedFromBehind", true, {100, 96}, {0, 0}, true, 0, {100, 106}, {0, 1}},
        // An end point inside the circle: out along the line, away from it.
        SweepCase{"OverlappingAnEnd", false, {203, 100}, {0, 0}, true, 0, {206, 100}, {1, 0}},
        // Head-on into the end point at 25 units per tick.
        SweepCase{"IntoTheEnd", false, {225, 100}, {-25, 0}, true, 0.76f, {206, 100}, {1, 0}},
        SweepCase{"OutsideTheMargin", false, {300, 100}, {-30, 0}, false, 0, {}, {}}));

TEST_F(LineTest, EndPointContactNormalPointsFromTheEndToTheCentre)
{
    SmartPtr<Line> floor = MakeFloor();
    // The ball runs level at y 96, 4 from the floor's height, so it meets the radius-6 circle
    // around (200, 100) at x = 200 + sqrt(36 - 16), about 204.47, that is t about (210 - 204.47) /
    // 10 = 0.553.
    Swept out = Sweep(*floor, {210, 96}, {-10, 0});
    ASSERT_TRUE(out.hit);
    EXPECT_GT(out.time, 0.5f);
    EXPECT_LT(out.time, 0.6f);
    // The normal is the unit vector from the end point to the contact centre, about (0.745,
    // -0.667) here; y stays exactly 96 because the ball moves only in x.
    const QuibVector2 fromEnd(out.contact.x - 200, out.contact.y - 100);
    const float length = std::sqrt(fromEnd.x * fromEnd.x + fromEnd.y * fromEnd.y);
    EXPECT_NEAR(length, kRadius, 0.02f);
    EXPECT_NEAR(out.normal.x, fromEnd.x / length, kNear);
    EXPECT_NEAR(out.normal.y, fromEnd.y / length, kNear);
    EXPECT_EQ(out.contact.y, 96);
}

TEST_F(LineTest, ContactAtTheBoundItselfKeepsTheEarlierAnswer)
{
    SmartPtr<Line> floor = MakeFloor();
    const Swept first = Sweep(*floor, {100, 90}, {0, 5});
    ASSERT_TRUE(first.hit);
    // The bound is now the first contact time; a contact at exactly that time is not earlier, so
    // nothing changes.
    const Swept again = Sweep(*floor, {100, 90}, {0, 5}, first.time);
    EXPECT_FALSE(again.hit);
    EXPECT_EQ(again.time, first.time);
    EXPECT_TRUE(again.Untouched());
    // An overlap replaces any bound, even an earlier one.
    EXPECT_TRUE(Sweep(*floor, {100, 96}, {0, 5}, 0).hit);
}

TEST_F(LineTest, SecondEndIsTestedOnlyWhenAsked)
{
    SmartPtr<Line> floor = MakeFloor();
    Swept out;
    // The floor's second end is (200, 100), the one IntoTheEnd runs into; with false it is skipped
    // and the sweep misses.
    EXPECT_FALSE(floor->CheckCollision({225, 100}, {-25, 0}, kRadius, out.time, out.contact, out.normal,
                                       out.hitVel, false));
    EXPECT_TRUE(out.Untouched());
}

TEST_F(LineTest, HitVelocityIsTheSegmentVelocityAlongTheNormal)
{
    SmartPtr<Line> floor = MakeFloor();
    // The hit velocity is the floor's velocity projected on the contact normal: on the edge the
    // normal (0, -1) gives (3, -2) dot (0, -1) = 2 along it, that is (0, -2); at the end point the
    // normal (1, 0) keeps only the 3 in x.
    floor->SetVelocity(3, -2);
    const Swept edge = Sweep(*floor, {100, 90}, {0, 5});
    ASSERT_TRUE(edge.hit);
    EXPECT_NEAR(edge.hitVel.x, 0, kNear);
    EXPECT_NEAR(edge.hitVel.y, -2, kNear);
    const Swept end = Sweep(*floor, {203, 100}, {0, 0});
    ASSERT_TRUE(end.hit);
    EXPECT_NEAR(end.hitVel.x, 3, kNear);
    EXPECT_NEAR(end.hitVel.y, 0, kNear);
}

TEST_F(LineTest, GrazingAlongAWallOncePerTickAndNeverAlongAFloor)
{
    struct Case {
        const char* name;
        float x1, y1, x2, y2;
        QuibVector2 pos;
        QuibVector2 vel;
        int contacts;
    };
    // Centres 5.995 from the line: outside the overlap skin, within the radius.
    const Case cases[] = {
        {"Wall", 100, 0, 100, 200, {94.005f, 50}, {0, 3}, 1},
        {"WallOtherSide", 100, 0, 100, 200, {105.995f, 50}, {0, -3}, 1},
        {"WallTooFar", 100, 0, 100, 200, {93.9f, 50}, {0, 3}, 0},
        {"Floor", 0, 100, 200, 100, {50, 94.005f}, {3, 0}, 0},
    };
    for (const Case& c : cases) {
        SmartPtr<Line> line = new Line(c.x1, c.y1, c.x2, c.y2);
        // The flag is static and a grazing contact clears it, so each case sets it again before
        // its three passes.
        Line::mAllowKissCollision = true;
        int contacts = 0;
        // Three sweeps from the same place count how many grazes the flag allows.
        for (int pass = 0; pass < 3; ++pass) {
            const Swept out = Sweep(*line, c.pos, c.vel);
            if (!out.hit)
                continue;
            ++contacts;
            // A graze leaves the ball where it is at time 0 with no hit velocity, and the normal
            // points from the wall toward the centre.
            EXPECT_EQ(out.time, 0) << c.name;
            EXPECT_EQ(out.contact.x, c.pos.x) << c.name;
            EXPECT_EQ(out.contact.y, c.pos.y) << c.name;
            EXPECT_EQ(out.hitVel.x, 0) << c.name;
            EXPECT_EQ(out.hitVel.y, 0) << c.name;
            EXPECT_EQ(out.normal.x, c.pos.x < 100 ? -1 : 1) << c.name;
        }
        // WallTooFar is 6.1 from the wall, past the radius; the floor case gets no contact despite
        // the same 5.995 gap.
        EXPECT_EQ(contacts, c.contacts) << c.name;
        // The flag is left cleared exactly when a graze was reported.
        EXPECT_EQ(Line::mAllowKissCollision, c.contacts == 0) << c.name;
    }
}

TEST_F(LineTest, CircleIntersectCountsCrossingsWithinTheSegment)
{
    struct Case {
        const char* name;
        float cx, cy, r;
        int count;
        QuibVector2 first;
        QuibVector2 second;
    };
    const Case cases[] = {
        {"Through", 100, 104, 5, 2, {103, 100}, {97, 100}},
        {"OverFirstEnd", -3, 100, 5, 1, {2, 100}, {}},
        {"OverSecondEnd", 203, 100, 5, 1, {198, 100}, {}},
        {"Clear", 100, 110, 5, 0, {}, {}},
        {"PastTheEnd", 300, 100, 5, 0, {}, {}},
        {"WholeSegmentInside", 100, 100, 500, 0, {}, {}},
    };
    // Through: a centre 4 from the floor with radius 5 crosses at x = 100 plus or minus sqrt(25 -
    // 16), reported as 103 then 97; OverFirstEnd crosses the line at x 2 and -8, and only 2 lies
    // on the segment; a circle holding the whole segment crosses it nowhere.
    SmartPtr<Line> floor = MakeFloor();
    for (const Case& c : cases) {
        // Sentinels that show which output points were written.
        QuibVector2 first(-1, -1);
        QuibVector2 second(-1, -1);
        EXPECT_EQ(floor->CircleIntersect(c.cx, c.cy, c.r, &first, &second), c.count) << c.name;
        // The roots of a quadratic with large terms: a few float steps off.
        if (c.count >= 1) {
            EXPECT_NEAR(first.x, c.first.x, 1e-3f) << c.name;
            EXPECT_NEAR(first.y, c.first.y, 1e-3f) << c.name;
        }
        if (c.count == 2) {
            EXPECT_NEAR(second.x, c.second.x, 1e-3f) << c.name;
            EXPECT_NEAR(second.y, c.second.y, 1e-3f) << c.name;
        } else {
            // With fewer than two crossings the second point is left as it was.
            EXPECT_EQ(second.x, -1) << c.name;
        }
        // The points are optional.
        EXPECT_EQ(floor->CircleIntersect(c.cx, c.cy, c.r, nullptr, nullptr), c.count) << c.name;
    }
    // A zero-length segment reports no crossing even with a circle around its point.
    SmartPtr<Line> dot = new Line(5, 5, 5, 5);
    EXPECT_EQ(dot->CircleIntersect(5, 5, 3, nullptr, nullptr), 0);
}

TEST_F(LineTest, DistanceFromPointUsesTheLineWithinRangeAndTheEndsBeyond)
{
    struct Case {
        float x, y, distance;
    };
    // Within the segment's x range the distance is perpendicular, so (0, 103) gives 3; beyond it
    // the distance is to the nearer end, so (203, 104) gives sqrt(9 + 16) = 5 and (-6, 92) gives
    // sqrt(36 + 64) = 10.
    const Case cases[] = {{100, 90, 10}, {0, 103, 3}, {200, 100, 0}, {203, 104, 5}, {-6, 92, 10}};
    SmartPtr<Line> floor = MakeFloor();
    for (const Case& c : cases) {
        EXPECT_NEAR(floor->GetDistanceFromPoint(c.x, c.y), c.distance, kNear) << c.x << "," << c.y;
        // In these cases EditContains is true only below 5, so the point exactly 5 away counts as
        // outside.
        EXPECT_EQ(floor->EditContains(c.x, c.y, false), c.distance < 5) << c.x << "," << c.y;
    }
}

TEST_F(LineTest, PartlyInsideRect)
{
    struct Case {
        const char* name;
        float x1, y1, x2, y2;
        bool inside;
    };
    // The rectangle spans x 0 to 100 and y 0 to 50.
    const TRect<int> rect(0, 0, 100, 50);
    // PastTheCorner runs along y = x - 110 and reaches y 0 only at x 110, outside the corner (100,
    // 0); ThroughTheCorner runs along y = x - 95 and passes (100, 5), inside.
    const Case cases[] = {
        {"EndInside", 50, 25, 300, 300, true},
        {"BothLeft", -10, 0, -5, 50, false},
        {"Crossing", -10, 25, 110, 25, true},
        {"PastTheCorner", 90, -20, 120, 10, false},
        {"ThroughTheCorner", 90, -5, 105, 10, true},
    };
    for (const Case& c : cases) {
        Line line(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(line.IsPartlyInsideRect(rect), c.inside) << c.name;
    }
}

TEST_F(LineTest, EditingDragsAndMirrorsTheEnds)
{
    SmartPtr<Line> line = new Line(0, 0, 100, 20);
    // A press near (100, 20) picks mode 2, the second end; later one near (0, 0) picks mode 1.
    line->EditGetDragMode(90, 30);
    EXPECT_EQ(line->mEditDragMode, 2);
    // Dragging moves only the second end to (100, 100) and derives the normal again: the direction
    // (1, 1) / sqrt 2 gives (-sqrt 0.5, sqrt 0.5).
    line->EditDoPointDrag(100, 100);
    EXPECT_EQ(line->mY2, 100);
    EXPECT_NEAR(line->mNormal.x, -std::sqrt(0.5f), kNear);
    line->EditGetDragMode(1, 1);
    EXPECT_EQ(line->mEditDragMode, 1);
    // The first end's mirror place across x = 200 carries the segment, then
    // the shape mirrors by exchanging the x coordinates.
    line->EditReflect(200, 0, true, true);
    // Worked: the first end (0, 0) mirrors to (400, 0), moving the segment by 400 to x 400 and
    // 500, and the exchange puts 500 first.
    EXPECT_EQ(line->mX1, 500);
    EXPECT_EQ(line->mX2, 400);
    EXPECT_EQ(line->mY1, 0);
    EXPECT_EQ(line->mY2, 100);
}

} // namespace
} // namespace PhysicsTest

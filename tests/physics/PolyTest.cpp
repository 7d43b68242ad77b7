/*
 * Checks Poly's geometry: building outlines from a rectangle or a point list, closing them, the
 * inside test, swept collisions of a radius-6 ball, and how turns, moves and scaling reach the box
 * and the edges. MakeRect and MakeL build the shapes, Sweep wraps CheckCollision into a Swept, and
 * MakeMover gives a polygon a Mover for Update to follow. FreshCopy rebuilds a polygon from its
 * points so that edges brought up to date lazily can be compared with edges built in one go. The
 * PhysicsTest fixture resets the class-wide settings around every test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "PhysicsTestSupport.h"
#include "game/playfield/EditVal.h"
#include "game/playfield/Mover.h"
#include "game/playfield/Poly.h"
#include "game/res/Res.h"

namespace PhysicsTest {
namespace {

using Quib::EditVal;
using Quib::Line;
using Quib::Mover;
using Quib::Poly;
using Quib::SmartPtr;
using Quib::TRect;

// Tolerance for positions and times that pass through float arithmetic; exact constructions are
// compared with EXPECT_EQ.
constexpr float kNear = 1e-4f;
// Ball radius for every Sweep; a contact found by pushing out lies this far beyond the edge, as in
// 100 + 6 = 106 below.
constexpr float kRadius = 6;

SmartPtr<Poly> MakeRect(float x, float y, float w, float h)
{
    SmartPtr<Poly> poly = new Poly();
    poly->InitFromRect(x, y, w, h);
    return poly;
}

// An L: a tall arm on the left and a low arm along the bottom, with the
// notch at the upper right; outward normals, centre (200, 200).
SmartPtr<Poly> MakeL()
{
    SmartPtr<Poly> poly = new Poly();
    poly->mCenterX = 200;
    poly->mCenterY = 200;
    for (QuibVector2 p : {QuibVector2(0, 0), QuibVector2(0, 100), QuibVector2(100, 100), QuibVector2(100, 60),
                          QuibVector2(40, 60), QuibVector2(40, 0), QuibVector2(0, 0)})
        poly->AddPoint(p.x, p.y);
    poly->InitFromPoints();
    return poly;
}

// Sweeps a kRadius ball from pos by vel. out.time goes in as the bound and holds the hit time
// afterwards, and the return value of CheckCollision becomes hit. spinVel starts at zero, so
// afterwards it holds only what the spin added.
Swept Sweep(Poly& poly, QuibVector2 pos, QuibVector2 vel, float bound = 1)
{
    Swept out;
    out.time = bound;
    out.hit = poly.CheckCollision(pos, vel, kRadius, out.time, out.contact, out.normal, out.hitVel, out.spinVel);
    return out;
}

// Builds a Mover of the given type, radius and period at (cx, cy), setting mX and mY as well as
// calling SetPos.
Mover* MakeMover(int type, int radius, int period, float cx, float cy)
{
    auto* mover = new Mover();
    mover->mType = type;
    mover->mRadius = radius;
    mover->mPeriod = period;
    mover->SetPos(cx, cy);
    mover->mX = cx;
    mover->mY = cy;
    return mover;
}

class PolyTest : public PhysicsTest {};

TEST_F(PolyTest, InitFromRectBuildsAClosedRectangleWithOutwardNormals)
{
    // Width 41 and height 21 give half-extents 20 and 10: the points run ±20, ±10 about the centre
    // (10 + 20, 20 + 10) = (30, 30), and the box spans 10..50 by 20..40. The standard rect reports
    // the 40 by 20 extent, not the size passed in.
    SmartPtr<Poly> poly = MakeRect(10, 20, 41, 21);
    // The first point repeats at the end, so five points give four edges.
    const std::vector<QuibVector2> points = {{-20, -10}, {-20, 10}, {20, 10}, {20, -10}, {-20, -10}};
    ASSERT_EQ(poly->mPoints.size(), points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(poly->mPoints[i].x, points[i].x) << i;
        EXPECT_EQ(poly->mPoints[i].y, points[i].y) << i;
    }
    EXPECT_EQ(poly->mCenterX, 30);
    EXPECT_EQ(poly->mCenterY, 30);
    EXPECT_EQ(poly->mBoxMinX, 10);
    EXPECT_EQ(poly->mBoxMinY, 20);
    EXPECT_EQ(poly->mBoxMaxX, 50);
    EXPECT_EQ(poly->mBoxMaxY, 40);
    EXPECT_TRUE(poly->mIsRect);
    EXPECT_TRUE(poly->mClosed);
    EXPECT_TRUE(poly->mConvex);
    // One normal per edge in point order: the edge at x = -20 faces -x, the one at y = 10 faces
    // +y, and so on round.
    const QuibVector2 normals[] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
    ASSERT_EQ(poly->mLines.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(poly->mLines[i]->mOneSided) << i;
        EXPECT_EQ(poly->mLines[i]->mNormal.x, normals[i].x) << i;
        EXPECT_EQ(poly->mLines[i]->mNormal.y, normals[i].y) << i;
    }
    TRect<int> rect;
    ASSERT_TRUE(poly->GetStandardRect(rect));
    EXPECT_EQ(rect, TRect<int>(10, 20, 40, 20));
    EXPECT_EQ(poly->GetClass(), 3);
    EXPECT_EQ(poly->mShape, Quib::SHAPE_POLY);
}

TEST_F(PolyTest, StandardRectOnlyForUnturnedRectangles)
{
    TRect<int> rect;
    SmartPtr<Poly> turned = MakeRect(10, 20, 41, 21);
    // Any turn, even 0.1 radians, rules out the standard rect, and so does an outline that is not
    // a rectangle.
    turned->SetRotation(0.1f);
    EXPECT_FALSE(turned->GetStandardRect(rect));
    SmartPtr<Poly> l = MakeL();
    EXPECT_FALSE(l->GetStandardRect(rect));
}

TEST_F(PolyTest, CloseMergesANarrowGapOrAddsAnEdge)
{
    struct Case {
        QuibVector2 last;
        size_t edges;
        QuibVector2 first;
    };
    // The first three points are always (0, 0), (50, 0) and (50, 50). A last point 5 from the
    // first, (3, 4), is merged into it: the first point moves there and 3 edges remain. At 10
    // away, (6, 8), or 40 away, (0, 40), a closing edge back to (0, 0) is added instead, for 4
    // edges.
    const Case cases[] = {{{3, 4}, 3, {3, 4}}, {{0, 40}, 4, {0, 0}}, {{6, 8}, 4, {0, 0}}};
    for (const Case& c : cases) {
        SmartPtr<Poly> poly = new Poly();
        for (QuibVector2 p : {QuibVector2(0, 0), QuibVector2(50, 0), QuibVector2(50, 50), c.last})
            poly->AddPoint(p.x, p.y);
        poly->Close();
        EXPECT_EQ(poly->mLines.size(), c.edges) << c.last.y;
        EXPECT_EQ(poly->mPoints.front().x, c.first.x) << c.last.y;
        EXPECT_EQ(poly->mPoints.front().y, c.first.y) << c.last.y;
        EXPECT_TRUE(poly->mClosed) << c.last.y;
    }
}

TEST_F(PolyTest, FewerThanTwoPointsBuildNothing)
{
    SmartPtr<Poly> poly = new Poly();
    // A single point gives no edge, and a sweep over the empty polygon reports no hit.
    poly->AddPoint(1, 1);
    poly->InitFromPoints();
    poly->Close();
    EXPECT_TRUE(poly->mLines.empty());
    EXPECT_FALSE(Sweep(*poly, {1, 1}, {0, 1}).hit);
}

TEST_F(PolyTest, CentreInsideAConvexPolygonIsPushedOutThroughTheNearestEdge)
{
    struct Case {
        const char* name;
        QuibVector2 pos;
        QuibVector2 contact;
        QuibVector2 normal;
    };
    // The square 0..100 around (50, 50); no edge is within reach.
    const Case cases[] = {
        {"NearBottom", {50, 60}, {50, 106}, {0, 1}},
        {"NearLeft", {30, 50}, {-6, 50}, {-1, 0}},
        {"NearTop", {55, 20}, {55, -6}, {0, -1}},
    };
    // Half-extents 50 about (50, 50); the polygon's own velocity (0, 2) shows up in hitVel.
    SmartPtr<Poly> poly = MakeRect(0, 0, 101, 101);
    poly->SetVelocity(0, 2);
    for (const Case& c : cases) {
        // With zero velocity only the inside test can hit. It reports time 0 and puts the contact
        // a radius beyond the nearest edge: from (50, 60) the edge at y = 100 is 40 away, the
        // closest, so the contact is (50, 106).
        const Swept out = Sweep(*poly, c.pos, {0, 0});
        ASSERT_TRUE(out.hit) << c.name;
        EXPECT_EQ(out.time, 0) << c.name;
        EXPECT_NEAR(out.contact.x, c.contact.x, kNear) << c.name;
        EXPECT_NEAR(out.contact.y, c.contact.y, kNear) << c.name;
        EXPECT_EQ(out.normal.x, c.normal.x) << c.name;
        EXPECT_EQ(out.normal.y, c.normal.y) << c.name;
        // hitVel is the polygon's velocity along the normal: (0, 2) on (0, 1) gives y = 2 and on
        // (-1, 0) gives 0, which 2 * ny * ny reproduces.
        EXPECT_NEAR(out.hitVel.y, 2 * c.normal.y * c.normal.y, kNear) << c.name;
    }
    // An overlap found before leaves nothing to push out, and the answer is none.
    const Swept already = Sweep(*poly, {50, 60}, {0, 0}, 0);
    EXPECT_FALSE(already.hit);
    EXPECT_TRUE(already.Untouched());
    // Outside, the inside test finds nothing.
    EXPECT_FALSE(Sweep(*poly, {50, 112}, {0, 0}).hit);
}

TEST_F(PolyTest, NoInsideWithoutAClosedOutwardOutline)
{
    // Each outline lacks one thing the inside test needs: outward normals, one-sided edges, or a
    // join from the end of its chain of four points back to the start.
    SmartPtr<Poly> reversed = MakeRect(0, 0, 101, 101);
    reversed->SetNormalDir(-1);
    SmartPtr<Poly> twoSided = MakeRect(0, 0, 101, 101);
    twoSided->SetNormalDir(0);
    SmartPtr<Poly> open = new Poly();
    for (QuibVector2 p : {QuibVector2(0, 0), QuibVector2(0, 100), QuibVector2(100, 100), QuibVector2(100, 0)})
        open->AddPoint(p.x, p.y);
    open->InitFromPoints();
    EXPECT_FALSE(open->mClosed);
    EXPECT_FALSE(open->mConvex);
    for (Poly* poly : {reversed.Get(), twoSided.Get(), open.Get()})
        EXPECT_FALSE(Sweep(*poly, {50, 60}, {0, 0}).hit) << poly->mNormalDir;
}

TEST_F(PolyTest, NormalDirectionReversesThePointsOrFreesTheSides)
{
    SmartPtr<Poly> poly = MakeRect(10, 20, 41, 21);
    // Reversing swaps the point order: point 1, before (-20, 10), becomes (20, -10), and the
    // normals turn inward.
    poly->SetNormalDir(-1);
    EXPECT_EQ(poly->mNormalDir, -1);
    EXPECT_EQ(poly->mPoints[1].x, 20);
    EXPECT_EQ(poly->mPoints[1].y, -10);
    // The left edge now faces into the rectangle.
    EXPECT_EQ(poly->mLines[3]->mNormal.x, 1);
    EXPECT_TRUE(poly->mLines[3]->mOneSided);
    // A ball inside meets the inward walls like any wall.
    const Swept out = Sweep(*poly, {30, 30}, {-30, 0});
    ASSERT_TRUE(out.hit);
    EXPECT_EQ(out.normal.x, 1);
    EXPECT_NEAR(out.contact.x, 16, kNear);

    // Direction 0 keeps the points but makes every edge two-sided.
    poly->SetNormalDir(0);
    EXPECT_EQ(poly->mNormalDir, 0);
    for (const SmartPtr<Line>& edge : poly->mLines)
        EXPECT_FALSE(edge->mOneSided);
}

TEST_F(PolyTest, NonConvexOutlineUsesTheCrossingRule)
{
    // About (200, 200) the L covers x 200..300 and y 200..300: the tall arm is x 200..240, the low
    // arm is y 260..300, and the notch is x 240..300, y 200..260.
    SmartPtr<Poly> poly = MakeL();
    EXPECT_TRUE(poly->mClosed);
    EXPECT_FALSE(poly->mConvex);
    struct Case {
        const char* name;
        QuibVector2 pos;
        bool inside;
        QuibVector2 contact;
        QuibVector2 normal;
    };
    // The nearest edge among those the centre lies behind.
    const Case cases[] = {
        {"LowArm", {270, 278}, true, {270, 254}, {0, -1}},
        {"TallArm", {228, 222}, true, {246, 222}, {1, 0}},
        {"Notch", {270, 230}, false, {}, {}},
        {"FarBelow", {270, 330}, false, {}, {}},
    };
    // LowArm (270, 278) is 18 from y = 260, 22 from y = 300 and 30 from x = 300, so it leaves
    // upward to 260 - 6 = 254. TallArm (228, 222) is 12 from x = 240, nearer than 22 to y = 200 or
    // 28 to x = 200, so it leaves to 246.
    for (const Case& c : cases) {
        // PointInside and the inside test of the sweep must agree in every case.
        EXPECT_EQ(poly->PointInside(c.pos.x, c.pos.y), c.inside) << c.name;
        const Swept out = Sweep(*poly, c.pos, {0, 0});
        ASSERT_EQ(out.hit, c.inside) << c.name;
        if (!c.inside)
            continue;
        EXPECT_NEAR(out.contact.x, c.contact.x, kNear) << c.name;
        EXPECT_NEAR(out.contact.y, c.contact.y, kNear) << c.name;
        EXPECT_EQ(out.normal.x, c.normal.x) << c.name;
        EXPECT_EQ(out.normal.y, c.normal.y) << c.name;
    }
}

TEST_F(PolyTest, CrossingRuleCountsEdgesRightOfThePoint)
{
    struct Case {
        float x, y;
        bool inside;
    };
    // On the outline: the top of the left side counts as inside, the bottom
    // row and the right-hand sides as outside.
    const Case cases[] = {{199, 250, false}, {200, 200, true}, {200, 300, false}, {239.9f, 210, true},
                          {240, 210, false}, {299.9f, 260, true}, {300, 280, false}};
    // Points 0.1 short of a right-hand side, as at x = 239.9 or 299.9, still count as inside.
    SmartPtr<Poly> poly = MakeL();
    for (const Case& c : cases)
        EXPECT_EQ(poly->PointInside(c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST_F(PolyTest, SpinAddsTheMaterialVelocityAtTheContact)
{
    // Centre (50, 50), right side at x = 64: a ball from the right touches
    // it with its centre 20 units right of the polygon's, level with it.
    SmartPtr<Poly> poly = MakeRect(36, 45, 29, 11);
    poly->mAngularVel = 0.1f;
    // Moving 20 left from x = 80, the ball touches at x = 70. Spin 0.1 times its 20-unit offset
    // from the centre gives a contact velocity of 2 along -y and nothing along x.
    const Swept out = Sweep(*poly, {80, 50}, {-20, 0});
    ASSERT_TRUE(out.hit);
    EXPECT_NEAR(out.contact.x, 70, 1e-3f);
    EXPECT_NEAR(out.spinVel.x, 0, kNear);
    EXPECT_NEAR(out.spinVel.y, -2, 1e-3f);

    // Added to what the caller already holds; nothing without spin.
    for (float spin : {0.1f, 0.0f}) {
        poly->mAngularVel = spin;
        // held.time starts at 1, as in Sweep, but spinVel starts at (1, 1) instead of zero.
        Swept held;
        held.spinVel = QuibVector2(1, 1);
        held.hit = poly->CheckCollision({80, 50}, {-20, 0}, kRadius, held.time, held.contact, held.normal,
                                        held.hitVel, held.spinVel);
        ASSERT_TRUE(held.hit);
        EXPECT_NEAR(held.spinVel.x, 1, kNear) << spin;
        // With spin the -2 is added to the held 1, giving -1; without spin the held (1, 1) is left
        // as it was.
        EXPECT_NEAR(held.spinVel.y, spin == 0 ? 1 : -1, 1e-3f) << spin;
    }
}

TEST_F(PolyTest, MoverTurnBecomesAngularVelocityWithinAHalfTurn)
{
    struct Case {
        const char* name;
        float from;
        float to;
        float angularVel;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // The expected angular velocity is to - from brought within a half turn by whole turns: 3.1 to
    // -3.1 gives -6.2 + 2π ≈ 0.0832, and 0 to 7 gives 7 - 2π.
    const Case cases[] = {
        {"Small", 0.5f, 0.75f, 0.25f},
        {"AcrossTheSeam", 3.1f, -3.1f, 0.0831853f},
        {"BackAcross", -3.1f, 3.1f, -0.0831853f},
        {"MoreThanATurn", 0, 7, 7 - 6.2831855f},
        {"Still", 1, 1, 0},
        // Would never come within range one turn at a time.
        {"Huge", 0, 1e30f, std::nanf("")},
        {"Infinite", 0, inf, 0},
    };
    for (const Case& c : cases) {
        SmartPtr<Poly> poly = MakeRect(0, 0, 41, 21);
        poly->mMover = MakeMover(0, 0, 200, poly->mCenterX, poly->mCenterY);
        poly->mMover->mRotation = c.to;
        poly->mRotation = c.from;
        // Starting at 9 shows that Update overwrote the angular velocity.
        poly->mAngularVel = 9;
        // One Update copies the mover's rotation into mRotation. mDrawAngle follows and
        // mRotationPending is raised only when the rotation changed, so the Still case keeps its
        // initial draw angle, 0 here.
        poly->Update();
        if (std::isnan(c.angularVel)) {
            // For 1e30 only the half-turn bound is checked, not a value.
            EXPECT_LE(std::fabs(poly->mAngularVel), 3.1415927f) << c.name;
        } else {
            EXPECT_NEAR(poly->mAngularVel, c.angularVel, kNear) << c.name;
        }
        EXPECT_EQ(poly->mRotation, c.to) << c.name;
        EXPECT_EQ(poly->mDrawAngle, c.from == c.to ? 0 : c.to) << c.name;
        EXPECT_EQ(poly->mRotationPending, c.from != c.to) << c.name;
    }
}

TEST_F(PolyTest, TurnMovesTheBoxAtOnceAndTheEdgesWhenRead)
{
    // A 40 by 20 rectangle about (20, 10).
    SmartPtr<Poly> poly = MakeRect(0, 0, 41, 21);
    poly->mMover = MakeMover(0, 0, 200, poly->mCenterX, poly->mCenterY);
    poly->mMover->mRotation = 3.1415927f / 2;
    poly->Update();
    // A quarter turn: the box stands upright, the edges still lie flat.
    EXPECT_NEAR(poly->mBoxMaxX - poly->mBoxMinX, 20, kNear);
    EXPECT_NEAR(poly->mBoxMaxY - poly->mBoxMinY, 40, kNear);
    EXPECT_EQ(poly->mLines[0]->mX1, 0);
    // Reading the outline through PointInside brings the edges up to date and clears
    // mRotationPending.
    EXPECT_TRUE(poly->PointInside(20, 25));
    EXPECT_FALSE(poly->mRotationPending);
    // Edge 0 ran from (-20, -10) to (-20, 10) about (20, 10). A quarter turn lays it level at y =
    // 10 + 20 = 30, spanning 20 in x.
    EXPECT_NEAR(poly->mLines[0]->mY1, 30, kNear);
    EXPECT_NEAR(poly->mLines[0]->mY2, 30, kNear);
    EXPECT_NEAR(poly->mLines[0]->mX2 - poly->mLines[0]->mX1, 20, kNear);
}

TEST_F(PolyTest, SlowMotionTurnsTheEdgesBetweenTicksAndKeepsTheRotation)
{
    SmartPtr<Poly> poly = MakeRect(0, 0, 41, 21);
    poly->mMover = MakeMover(8, 0, 100, poly->mCenterX, poly->mCenterY);
    for (int tick = 0; tick < 2; ++tick)
        poly->Update();
    const float rotation = poly->mRotation;
    const float moverAngle = poly->mMover->mCurRotation;
    // Half way back to the previous tick's turn.
    poly->UpdateSlowMo(0.5f);
    // Taking the turn as 2π/100 per tick over the 100-tick period, 0.5 lands half way between the
    // first and second ticks, at 1.5 × 2π/100.
    const float between = 6.2831855f * 1.5f / 100;
    EXPECT_NEAR(poly->mDrawAngle, between, kNear);
    EXPECT_EQ(poly->mRotation, rotation);
    EXPECT_EQ(poly->mMover->mCurRotation, moverAngle);
    // Edge 0 starts at the corner (-20, -10) from the centre, turned.
    const float c = std::cos(between);
    const float s = std::sin(between);
    // The offset (-20, -10) turned by the angle gives x' = -20c - 10s and y' = 20s - 10c, added to
    // the centre (20, 10).
    EXPECT_NEAR(poly->mLines[0]->mX1, 20 - 20 * c - 10 * s, kNear);
    EXPECT_NEAR(poly->mLines[0]->mY1, 10 - 10 * c + 20 * s, kNear);
    // Turning the edges between ticks leaves no turn pending.
    EXPECT_FALSE(poly->mRotationPending);
}

TEST_F(PolyTest, MoveShiftsTheBoxAtOnceAndTheEdgesWhenRead)
{
    SmartPtr<Poly> poly = MakeRect(0, 0, 41, 21);
    // Translate moves the box at once but leaves the edges where they were, raising mMovePending
    // until something reads them.
    poly->Translate(100, 50);
    EXPECT_EQ(poly->mBoxMinX, 100);
    EXPECT_EQ(poly->mBoxMaxY, 70);
    EXPECT_TRUE(poly->mMovePending);
    EXPECT_EQ(poly->mLines[0]->mX1, 0);
    // The sweep reads the edges and applies the move. The rectangle now spans y 50..70, so a
    // resting ball 4 below its bottom is pushed out to 70 + 6 = 76.
    const Swept out = Sweep(*poly, {120, 74}, {0, 0});
    EXPECT_FALSE(poly->mMovePending);
    EXPECT_EQ(poly->mLines[0]->mX1, 100);
    EXPECT_EQ(poly->mLines[0]->mY1, 50);
    ASSERT_TRUE(out.hit);
    EXPECT_NEAR(out.contact.y, 76, kNear);
}

// The edges a freshly built polygon would have at the same place and turn.
SmartPtr<Poly> FreshCopy(Poly& poly)
{
    // Only the points, centre and rotation are carried over; InitFromPoints derives the edges and
    // the box from them at once.
    SmartPtr<Poly> fresh = new Poly();
    fresh->mPoints = poly.mPoints;
    fresh->mCenterX = poly.mCenterX;
    fresh->mCenterY = poly.mCenterY;
    fresh->mRotation = poly.mRotation;
    fresh->InitFromPoints();
    return fresh;
}

TEST_F(PolyTest, LazyEdgesAnswerLikeAFreshlyBuiltPolygon)
{
    struct Case {
        const char* name;
        int moverType;
        float rotation;
    };
    // Turned along an ellipse; carried along an ellipse at a fixed turn.
    const Case cases[] = {{"MoveAndTurn", 13, 0}, {"MoveTurned", 3, 0.7f}};
    // Each probe is swept a quarter of the way toward (200, 200).
    const QuibVector2 probes[] = {{150, 150}, {230, 180}, {180, 260}, {120, 200}, {205, 205}};
    for (const Case& c : cases) {
        SmartPtr<Poly> poly = new Poly();
        poly->mCenterX = 180;
        poly->mCenterY = 200;
        // A closed ellipse of 12 points with half-axes 40 and 25, about (180, 200).
        for (int i = 0; i < 12; ++i) {
            const float a = float(i) * 6.2831855f / 12;
            poly->AddPoint(40 * std::cos(a), 25 * std::sin(a));
        }
        poly->Close();
        poly->SetRotation(c.rotation);
        poly->mMover = MakeMover(c.moverType, 30, 97, 180, 200);
        poly->mMover->mRadius2 = 20;
        poly->mMover->mRotation = c.rotation;
        for (int tick = 1; tick <= 300; ++tick) {
            poly->Update();
            // Read on some ticks only, so moves and turns pile up in between.
            if (tick % 7 != 0 && tick % 11 != 0)
                continue;
            for (const QuibVector2& probe : probes) {
                const QuibVector2 vel(200 - probe.x, 200 - probe.y);
                const Swept lazy = Sweep(*poly, probe, QuibVector2(vel.x / 4, vel.y / 4));
                SmartPtr<Poly> fresh = FreshCopy(*poly);
                // The copy gets the same spin, so both sweeps run with the same polygon motion.
                fresh->mAngularVel = poly->mAngularVel;
                const Swept built = Sweep(*fresh, probe, QuibVector2(vel.x / 4, vel.y / 4));
                ASSERT_EQ(lazy.hit, built.hit) << c.name << " tick " << tick;
                EXPECT_NEAR(lazy.time, built.time, kNear) << c.name << " tick " << tick;
                EXPECT_NEAR(lazy.contact.x, built.contact.x, kNear) << c.name << " tick " << tick;
                EXPECT_NEAR(lazy.contact.y, built.contact.y, kNear) << c.name << " tick " << tick;
                EXPECT_NEAR(lazy.normal.x, built.normal.x, kNear) << c.name << " tick " << tick;
                EXPECT_NEAR(lazy.normal.y, built.normal.y, kNear) << c.name << " tick " << tick;
            }
            // Besides the sweeps, every edge end, every line constant and the box must match the
            // rebuilt copy; line constants and the box get the looser 1e-3.
            SmartPtr<Poly> fresh = FreshCopy(*poly);
            for (size_t i = 0; i < poly->mLines.size(); ++i) {
                EXPECT_NEAR(poly->mLines[i]->mX2, fresh->mLines[i]->mX2, kNear) << c.name << " tick " << tick;
                EXPECT_NEAR(poly->mLines[i]->mY2, fresh->mLines[i]->mY2, kNear) << c.name << " tick " << tick;
                EXPECT_NEAR(poly->mLines[i]->mLineConst, fresh->mLines[i]->mLineConst, 1e-3f)
                    << c.name << " tick " << tick;
            }
            EXPECT_NEAR(poly->mBoxMinX, fresh->mBoxMinX, 1e-3f) << c.name << " tick " << tick;
            EXPECT_NEAR(poly->mBoxMaxY, fresh->mBoxMaxY, 1e-3f) << c.name << " tick " << tick;
        }
    }
}

TEST_F(PolyTest, ScaleAndMovedCentre)
{
    SmartPtr<Poly> poly = MakeRect(10, 20, 41, 21);
    // Scale multiplies the points about the centre: -20 becomes -40 and the box's left side
    // becomes 30 - 40 = -10.
    poly->SetScale(2);
    EXPECT_EQ(poly->mPoints[0].x, -40);
    EXPECT_EQ(poly->mBoxMinX, -10);
    // Scales of 0 and -1 are ignored, leaving 2. Going back to 1 restores -20, so the scales do
    // not compound.
    poly->SetScale(0);
    poly->SetScale(-1);
    EXPECT_EQ(poly->mScale, 2);
    poly->SetScale(1);
    EXPECT_EQ(poly->mPoints[0].x, -20);

    poly->mImageDX = 5;
    // Moving the centre from (30, 30) to the origin shifts the points by +30 so the outline stays
    // put: (-20, -10) becomes (10, 20) and mImageDX goes from 5 to 35, while edge 0 and the box
    // keep their places.
    poly->MoveCenterTo(0, 0);
    EXPECT_EQ(poly->mPoints[0].x, 10);
    EXPECT_EQ(poly->mPoints[0].y, 20);
    EXPECT_EQ(poly->mImageDX, 35);
    EXPECT_EQ(poly->mLines[0]->mX1, 10);
    EXPECT_EQ(poly->mBoxMaxX, 50);
}

} // namespace
} // namespace PhysicsTest

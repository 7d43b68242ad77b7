/*
 * Builds play fields in code. Small makers create pegs, rectangles, holes and Movers, and three
 * builders put them into object lists: a funnel level with moving parts and holes, a dense field
 * of jittered pegs with moving polygons and bricks, and a flowing field of small bodies. Jitter
 * comes from generators seeded inside each builder, so a fixture comes out the same on every call.
 * StartReferenceRun loads the funnel fixture into a world and drops the single ball whose run
 * kReferenceHash checks.
 */
#include "sim/WorldFixtures.h"

#include <algorithm>
#include <cmath>

#include "core/MTRand.h"
#include "game/playfield/Ball.h"
#include "game/playfield/Brick.h"
#include "game/playfield/Hole.h"
#include "game/playfield/Line.h"
#include "game/playfield/Mover.h"
#include "game/playfield/Poly.h"
#include "sim/PhysWorld.h"

namespace Quib {

namespace {

constexpr float kPegRadius = 10;
constexpr float kDensePegRadius = 6;
constexpr float kFlowingPegRadius = 3;
// Where the flowing field's bodies stand.
constexpr float kFlowingLeft = 20;
constexpr float kFlowingTop = 60;
constexpr float kFlowingWidth = 610;
constexpr float kFlowingHeight = 480;
// Column gaps stay wider than a ball: 610 / 29 - 2 * 3 - 2 = 13 units.
constexpr int32_t kFlowingMaxColumns = 29;
constexpr float kWallInset = 5;

// The position is set through SetPos and also written to mX and mY, both at the path's centre.
Mover* MakeMover(int32_t type, int32_t radius, int32_t period, float cx, float cy)
{
    Mover* mover = new Mover();
    mover->mType = type;
    mover->mRadius = radius;
    mover->mPeriod = period;
    mover->SetPos(cx, cy);
    mover->mX = cx;
    mover->mY = cy;
    return mover;
}

Ball* MakePeg(float x, float y, float radius)
{
    Ball* peg = new Ball(true);
    peg->SetRadius(radius);
    peg->SetPos(x, y);
    peg->SetIsPeg(true);
    return peg;
}

// InitFromRect takes the top-left corner, so the corner lies half of (size - 1) from the centre.
// For example, a 90 by 12 bar centred at (325, 400) starts at (280.5, 394.5).
Poly* MakeRect(float cx, float cy, float w, float h)
{
    Poly* poly = new Poly();
    poly->InitFromRect(cx - (w - 1) / 2, cy - (h - 1) / 2, w, h);
    return poly;
}

// The object travels its Mover's path from the start.
void PutOnPath(PhysObj* obj, Mover* mover)
{
    obj->mMover = mover;
    obj->SetMoveUpdateCnt(0);
}

Hole* MakeHole(float cx, float cy, int32_t w, int32_t h, const char* id)
{
    Hole* hole = new Hole();
    hole->SetSize(w, h);
    hole->SetPos(cx, cy);
    hole->mId = id;
    return hole;
}

// Two vertical walls inset by kWallInset, at x = 5 and x = 645, each spanning the field's full
// height of 560.
void AddWalls(PhysObjList& objects)
{
    const float right = PhysWorld::kFieldWidth - kWallInset;
    objects.push_back(new Line(kWallInset, 0, kWallInset, PhysWorld::kFieldHeight));
    objects.push_back(new Line(right, 0, right, PhysWorld::kFieldHeight));
}

void AddFunnel(PhysObjList& objects)
{
    // Two arms of pegs slanting down towards the middle, with a gap of
    // about two balls between their lower ends.
    constexpr int kArmPegs = 10;
    // Each arm peg sits 24 across and 19 down from the one before. The left arm runs from (60,
    // 140) to (276, 311) and the mirrored right arm from (590, 140) to (374, 311), leaving 98
    // between the lowest centres and 78 between their edges.
    for (int i = 0; i < kArmPegs; ++i) {
        const float dx = 24.0f * float(i);
        const float y = 140 + 19.0f * float(i);
        objects.push_back(MakePeg(60 + dx, y, kPegRadius));
        objects.push_back(MakePeg(590 - dx, y, kPegRadius));
    }
    // A loose field of pegs above the funnel.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 7; ++col)
            objects.push_back(MakePeg(150 + 55.0f * float(col) + 27.5f * float(row), 80 + 30.0f * float(row),
                kPegRadius));
}

} // namespace

PhysObjList MakeFunnelFixture()
{
    PhysObjList objects;
    AddWalls(objects);
    // A ceiling line across the whole width at y = 5; the other fixtures have none.
    objects.push_back(new Line(0, kWallInset, PhysWorld::kFieldWidth, kWallInset));
    AddFunnel(objects);

    Poly* spinner = MakeRect(325, 400, 90, 12);
    PutOnPath(spinner, MakeMover(8, 0, 300, 325, 400));
    objects.push_back(spinner);

    // A platform swinging left and right, and a peg circling on it.
    Poly* platform = MakeRect(140, 430, 50, 10);
    // The platform's Mover is also the circle's base mover, so the rider circles a point that
    // swings with the platform.
    Mover* carrier = MakeMover(2, 50, 400, 140, 430);
    PutOnPath(platform, carrier);
    objects.push_back(platform);
    Ball* rider = MakePeg(140, 405, kPegRadius);
    Mover* circle = MakeMover(3, 15, 120, 140, 405);
    circle->mBaseMover = carrier;
    PutOnPath(rider, circle);
    objects.push_back(rider);

    // The teleport sends a ball from the bottom left back above the funnel.
    Ball* exit = new Ball(true);
    exit->SetPos(200, 40);
    exit->SetActive(false);
    objects.push_back(exit);
    Hole* teleport = MakeHole(60, 540, 90, 20, "teleport");
    teleport->mOutObject = exit;
    teleport->mOutDelay = 20;
    objects.push_back(teleport);

    // The bucket has no out object, so any ball it catches is removed from the world.
    objects.push_back(MakeHole(400, 540, 300, 20, "bucket"));
    return objects;
}

void StartReferenceRun(PhysWorld& world)
{
    // LoadObjects must come first on the new world, with the rule flag and the ball after it. Any
    // change to what is loaded or where the ball starts changes the records hashed after
    // kReferenceTicks, and so the hash every build is checked against.
    PhysObjList fixture = MakeFunnelFixture();
    world.LoadObjects(fixture);
    world.mPopTouchedPegs = true;
    world.AddBall(kReferenceDropX, kReferenceDropY, 0, 0);
}

PhysObjList MakeDenseFixture(const DenseFixtureShape& shape)
{
    PhysObjList objects;
    AddWalls(objects);
    // A generator of its own: the fixture is the same whatever ran before.
    MTRand random(20240611);
    // Maps Next() % 1000 onto -2 to 1.996 in steps of 0.004.
    auto jitter = [&random] { return float(random.Next() % 1000) / 1000.0f * 4 - 2; };
    constexpr int kColumns = 24;
    // Places 24 pegs a row, with every odd row shifted by half of the 26-unit spacing, so x runs
    // from 20 to 631 before jitter. Heights repeat every 22 rows (y = 80 to 500), so beyond 528
    // pegs the later rows land on earlier ones.
    for (int i = 0; i < shape.mPegs; ++i) {
        const int row = i / kColumns;
        const int col = i % kColumns;
        const float x = 20 + 26.0f * float(col) + (row % 2 == 1 ? 13.0f : 0.0f) + jitter();
        const float y = 80 + 20.0f * float(row % 22) + jitter();
        objects.push_back(MakePeg(x, y, kDensePegRadius));
    }
    // The polygons take these Mover types in turn.
    const int32_t kinds[] = {2, 3, 8, -8, 1};
    for (int i = 0; i < shape.mMovingPolys; ++i) {
        // Five positions across, at x = 60, 192.5, 325, 457.5 and 590, with a new row 90 lower
        // every five polygons. Each polygon's period grows by 20 with its index, so no two
        // polygons share a period.
        const float cx = 60 + 530.0f * float(i % 5) / 4;
        const float cy = 110 + 90.0f * float(i / 5);
        Poly* poly = MakeRect(cx, cy, 40, 10);
        PutOnPath(poly, MakeMover(kinds[i % 5], 30, 200 + 20 * i, cx, cy));
        objects.push_back(poly);
    }
    for (int i = 0; i < shape.mBricks; ++i) {
        Brick* brick = new Brick();
        brick->mBrickRadius = 30;
        brick->mBrickThickness = 8;
        // Ten bricks a row, turned in steps of 36 degrees starting from -90. Rows wrap after five,
        // so beyond 50 bricks they sit on top of earlier ones.
        brick->mBrickRotation = -90 + 36.0f * float(i % 10);
        brick->InitFromParams();
        brick->SetIsPeg(true);
        brick->SetPos(45 + 62.0f * float(i % 10), 95 + 90.0f * float(i / 10 % 5));
        objects.push_back(brick);
    }
    return objects;
}

PhysObjList MakeFlowingFixture(int32_t pegs)
{
    PhysObjList objects;
    AddWalls(objects);
    MTRand random(20240719);
    auto jitter = [&random] { return float(random.Next() % 1000) / 1000.0f * 2 - 1; };
    // The column count is chosen so that cells come out near square. For 100 pegs, sqrt(100 × 610
    // / 480) ≈ 11.3 gives 11 columns and 10 rows, with cells about 55.5 by 48.
    const int32_t square = int32_t(std::lround(std::sqrt(double(pegs) * kFlowingWidth / kFlowingHeight)));
    // At least one column, and no more than 29, which keeps the gaps wider than a ball.
    const int32_t columns = std::clamp(square, 1, kFlowingMaxColumns);
    // Ceiling division, so the last row may be only partly filled.
    const int32_t rows = (pegs + columns - 1) / columns;
    const float dx = kFlowingWidth / float(columns);
    const float dy = kFlowingHeight / float(rows);
    for (int32_t i = 0; i < pegs; ++i) {
        const int32_t col = i % columns;
        const int32_t row = i / columns;
        const float x = kFlowingLeft + dx * (float(col) + 0.5f) + jitter();
        // Odd columns sit three quarters of the way down their row and even ones a quarter, so odd
        // columns are half a row lower.
        const float y = kFlowingTop + dy * (float(row) + (col % 2 == 1 ? 0.75f : 0.25f)) + jitter();
        Ball* body = new Ball(true);
        body->SetRadius(kFlowingPegRadius);
        body->SetPos(x, y);
        objects.push_back(body);
    }
    return objects;
}

} // namespace Quib

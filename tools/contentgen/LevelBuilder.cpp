/*
 * Builds level files from C++ code. Level keeps the game objects in mObjects in the order they are
 * made. Its helpers compute positions for pegs, bricks and polygons and set each object's fields
 * through the game's editing keys. Path factories fill in mover keys, which Move copies onto an
 * object. Carrier and Ride chain movers so a rider follows a carrier, and Ride reorders the list
 * so carriers come first. Bytes runs Settle, which resets each mover to tick 0 and checks that
 * order, then serialises the list with Quib::LevelFile. Failures throw runtime_error prefixed
 * "level: ".
 */
#include "LevelBuilder.h"

#include "LevelImages.h"

#include "game/board/LevelFile.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>
#include <unordered_set>

namespace Content {

namespace {

constexpr double kPi = 3.14159265358979323846;

float Radians(float degrees)
{
    return float(degrees * kPi / 180);
}

// Twice the signed area in screen coordinates; the game's outward normals
// need it negative (the winding InitFromRect uses).
float Winding(const std::vector<Pt>& points)
{
    // This is the shoelace sum. With y down, the square (0,0), (1,0), (1,1), (0,1) sums to 2,
    // which is positive, so Polygon reverses it.
    float sum = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const Pt& a = points[i];
        const Pt& b = points[(i + 1) % points.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

// The polygons' turn: a point relative to the centre at angle a.
Pt Turned(Pt p, float radians)
{
    // Counter-clockwise on screen with y down: (1, 0) turned by 90° becomes (0, -1), which is
    // straight up.
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {p.x * c + p.y * s, p.y * c - p.x * s};
}

void ThrowIf(bool failed, const std::string& what)
{
    if (failed)
        throw std::runtime_error("level: " + what);
}

// Brings a polygon's turn to its path's tick-0 output, as reading its
// record will.
void AlignTurn(Quib::PhysObj* obj)
{
    // Only polygons with a mover are changed. Both Move and Settle call this right after
    // SetMoveUpdateCnt(0), so the turn copied is the mover's current one. The points are then
    // rebuilt.
    auto* poly = dynamic_cast<Quib::Poly*>(obj);
    if (!poly || !obj->mMover)
        return;
    poly->mRotation = obj->mMover->mCurRotation;
    poly->mDrawAngle = poly->mRotation;
    poly->InitFromPoints();
}

} // namespace

Pt Direction(float degrees)
{
    const float a = Radians(degrees);
    // y is negated so that 90° points up on screen: Direction(90) ≈ (0, -1).
    return {std::cos(a), -std::sin(a)};
}

Path Path::UpDown(int32_t radius, int32_t period)
{
    Path p;
    // The factories chain and then overwrite mKind. For example, Orbit goes Circle → Ellipse →
    // UpDown and ends with kind 13 and mRadius2 equal to the radius.
    p.mKind = 1;
    p.mRadius = radius;
    p.mPeriod = period;
    return p;
}

Path Path::LeftRight(int32_t radius, int32_t period)
{
    // Keeps UpDown's radius and period, changing only the kind.
    Path p = UpDown(radius, period);
    p.mKind = 2;
    return p;
}

Path Path::Circle(int32_t radius, int32_t period)
{
    return Ellipse(radius, radius, period);
}

Path Path::Ellipse(int32_t rx, int32_t ry, int32_t period)
{
    Path p = UpDown(rx, period);
    p.mKind = 3;
    p.mRadius2 = ry;
    return p;
}

Path Path::FigureEight(int32_t rx, int32_t ry, int32_t period)
{
    Path p = Ellipse(rx, ry, period);
    p.mKind = 4;
    return p;
}

Path Path::Pendulum(int32_t radius, float maxAngle, int32_t period)
{
    Path p = UpDown(radius, period);
    p.mKind = 7;
    p.mMaxAngle = maxAngle;
    return p;
}

Path Path::Spin(int32_t period)
{
    Path p;
    // A spin has no radius; only the period and kind are set.
    p.mKind = 8;
    p.mPeriod = period;
    return p;
}

Path Path::Swing(float maxAngle, int32_t period)
{
    Path p = Spin(period);
    p.mKind = 9;
    p.mMaxAngle = maxAngle;
    return p;
}

Path Path::Rise(int32_t height, int32_t period)
{
    // The radius is 0, and the height is carried in mRadius2.
    Path p = UpDown(0, period);
    p.mKind = 11;
    p.mRadius2 = height;
    return p;
}

Path Path::Orbit(int32_t radius, int32_t period)
{
    Path p = Circle(radius, period);
    p.mKind = 13;
    return p;
}

// Mt() hands out this generator, so a level's jitter repeats for a given seed.
Level::Level(uint32_t seed) : mRand(seed) {}

Quib::Ball* Level::Peg(Pt at)
{
    auto* peg = new Quib::Ball(true);
    Set(peg, "ball_radius", kPegRadius);
    peg->SetAbsPos(at.x, at.y);
    Set(peg, "peg_type", Quib::PEG_NORMAL);
    return Add(peg);
}

std::vector<Quib::Ball*> Level::PegLine(Pt from, Pt to, int count)
{
    // A single peg goes at the midpoint (t = 0.5). Otherwise both ends are included: 5 pegs from
    // (0,0) to (100,0) land at x 0, 25, 50, 75, 100.
    ThrowIf(count < 1, "a peg line needs a peg");
    std::vector<Quib::Ball*> pegs;
    for (int i = 0; i < count; ++i) {
        const float t = count == 1 ? 0.5f : float(i) / float(count - 1);
        pegs.push_back(Peg({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}));
    }
    return pegs;
}

std::vector<Quib::Ball*> Level::PegArc(Pt centre, float radius, float fromDeg, float toDeg, int count)
{
    // An arc is a spiral with equal radii, with turns equal to the span over 360. For example,
    // 200..340 with 15 pegs gives pegs 10° apart, ends included.
    return PegSpiral(centre, radius, radius, (toDeg - fromDeg) / 360, count, fromDeg);
}

std::vector<Quib::Ball*> Level::PegRing(Pt centre, float radius, int count, float startDeg)
{
    ThrowIf(count < 1, "a peg ring needs a peg");
    std::vector<Quib::Ball*> pegs;
    for (int i = 0; i < count; ++i) {
        // The circle is divided into count equal steps without repeating the start. Six pegs from
        // 90 sit at 90, 150, 210, 270, 330 and 390 (that is, 30).
        const Pt d = Direction(startDeg + 360.0f * float(i) / float(count));
        pegs.push_back(Peg({centre.x + radius * d.x, centre.y + radius * d.y}));
    }
    return pegs;
}

std::vector<Quib::Ball*> Level::PegSpiral(Pt centre, float r0, float r1, float turns, int count, float startDeg)
{
    ThrowIf(count < 1, "a peg spiral needs a peg");
    std::vector<Quib::Ball*> pegs;
    for (int i = 0; i < count; ++i) {
        const float t = count == 1 ? 0.5f : float(i) / float(count - 1);
        const Pt d = Direction(startDeg + 360.0f * turns * t);
        const float r = r0 + (r1 - r0) * t;
        pegs.push_back(Peg({centre.x + r * d.x, centre.y + r * d.y}));
    }
    return pegs;
}

std::vector<Quib::Ball*> Level::PegGrid(Pt topLeft, int cols, int rows, float dx, float dy, bool stagger)
{
    ThrowIf(cols < 1 || rows < 1, "a peg grid needs a peg");
    std::vector<Quib::Ball*> pegs;
    for (int row = 0; row < rows; ++row) {
        // Only odd rows shift, and only by half a column step.
        const float shift = stagger && row % 2 == 1 ? dx / 2 : 0;
        for (int col = 0; col < cols; ++col)
            pegs.push_back(Peg({topLeft.x + shift + dx * float(col), topLeft.y + dy * float(row)}));
    }
    return pegs;
}

void Level::Fixed(Quib::PhysObj* peg, Quib::PegType type)
{
    Set(peg, "peg_type", type);
    // Setting peg_variable to 0 pins the chosen type.
    Set(peg, "peg_variable", 0);
}

Quib::Brick* Level::BrickAt(Pt arcCentre, float radius, float midDeg, float spanDeg, float thickness)
{
    auto* brick = new Quib::Brick();
    Set(brick, "brick_radius", radius);
    Set(brick, "brick_angle", spanDeg);
    Set(brick, "brick_thickness", thickness);
    Set(brick, "brick_rotation", midDeg);
    Set(brick, "peg_type", Quib::PEG_NORMAL);
    // The outline is built about the slab's middle; its first point is the
    // inner side's far end, which lies at a known place about the arc's centre.
    const float far = Radians(brick->mBrickRotation + brick->mBrickAngle / 2);
    const Pt first{brick->mBrickRadius * std::cos(far), -brick->mBrickRadius * std::sin(far)};
    // Shifts the brick by the difference between where its first point must lie and where the
    // outline holds it, so the inner side lands on the arc.
    brick->ActualSetPos(arcCentre.x + first.x - brick->mPoints[0].x, arcCentre.y + first.y - brick->mPoints[0].y);
    return Add(brick);
}

std::vector<Quib::Brick*> Level::BrickArc(Pt arcCentre, float radius, float fromDeg, float toDeg, int count,
                                          float gapDeg, float thickness)
{
    std::vector<Quib::Brick*> bricks;
    // step is signed, so fromDeg > toDeg lays bricks the other way. For BrickRing with 10 bricks
    // and a gap of 2, step is 36, span is 34 and the middles are 108, 144 and so on. The !(span >
    // 0) test also rejects a NaN.
    const float step = (toDeg - fromDeg) / float(count);
    const float span = std::fabs(step) - gapDeg;
    ThrowIf(count < 1 || !(span > 0), "a brick arc needs room for its bricks");
    for (int i = 0; i < count; ++i)
        bricks.push_back(BrickAt(arcCentre, radius, fromDeg + step * (float(i) + 0.5f), span, thickness));
    return bricks;
}

std::vector<Quib::Brick*> Level::BrickRing(Pt arcCentre, float radius, int count, float gapDeg, float thickness)
{
    // 90 to 450 is one full circle starting at the top.
    return BrickArc(arcCentre, radius, 90, 450, count, gapDeg, thickness);
}

Quib::Brick* Level::BrickBar(Pt centre, float length, float angleDeg, float thickness)
{
    auto* brick = new Quib::Brick();
    Set(brick, "brick_type", 5);
    Set(brick, "brick_radius", length);
    Set(brick, "brick_thickness", thickness);
    // The straight brick's length runs across its rotation.
    Set(brick, "brick_rotation", angleDeg + 90);
    Set(brick, "peg_type", Quib::PEG_NORMAL);
    brick->ActualSetPos(centre.x, centre.y);
    return Add(brick);
}

Quib::Poly* Level::Polygon(const std::vector<Pt>& points)
{
    ThrowIf(points.size() < 3, "a polygon needs three points");
    // The centre is the plain average of the vertices. The relative points are passed on with no
    // turn.
    Pt centre;
    for (const Pt& p : points) {
        centre.x += p.x;
        centre.y += p.y;
    }
    centre.x /= float(points.size());
    centre.y /= float(points.size());
    std::vector<Pt> relative;
    for (const Pt& p : points)
        relative.push_back({p.x - centre.x, p.y - centre.y});
    return Polygon(centre, relative);
}

Quib::Poly* Level::Polygon(Pt centre, const std::vector<Pt>& points, float rotationDeg)
{
    ThrowIf(points.size() < 3, "a polygon needs three points");
    std::vector<Pt> outline;
    for (const Pt& p : points)
        outline.push_back(rotationDeg != 0 ? Turned(p, Radians(rotationDeg)) : p);
    // Reversing a positive sum gives the negative winding the game's normals need, whatever order
    // the caller used.
    if (Winding(outline) > 0)
        std::reverse(outline.begin(), outline.end());
    auto* poly = new Quib::Poly();
    poly->mCenterX = centre.x;
    poly->mCenterY = centre.y;
    for (const Pt& p : outline)
        poly->AddPoint(p.x, p.y);
    // The first point is repeated to close the outline.
    poly->AddPoint(outline.front().x, outline.front().y);
    poly->InitFromPoints();
    return Add(poly);
}

Quib::Poly* Level::Box(Pt centre, float width, float height, float rotationDeg)
{
    // A rotated box goes through Polygon with its four corners. An unrotated one uses
    // InitFromRect, whose left edge is centre - (width - 1) / 2: a width of 140 at x 325 starts at
    // 255.5.
    if (rotationDeg != 0) {
        const float hw = width / 2;
        const float hh = height / 2;
        return Polygon(centre, {{-hw, -hh}, {-hw, hh}, {hw, hh}, {hw, -hh}}, rotationDeg);
    }
    auto* poly = new Quib::Poly();
    poly->InitFromRect(centre.x - (width - 1) / 2, centre.y - (height - 1) / 2, width, height);
    return Add(poly);
}

Quib::Poly* Level::RegularPolygon(Pt centre, float radius, int sides, float rotationDeg)
{
    ThrowIf(sides < 3, "a regular polygon needs three sides");
    std::vector<Pt> points;
    for (int i = 0; i < sides; ++i) {
        // The first vertex lies at rotationDeg (0 is the rightmost point). The turn is baked into
        // the points, so Polygon gets none.
        const Pt d = Direction(rotationDeg + 360.0f * float(i) / float(sides));
        points.push_back({radius * d.x, radius * d.y});
    }
    return Polygon(centre, points);
}

Quib::Line* Level::Segment(Pt from, Pt to)
{
    return Add(new Quib::Line(from.x, from.y, to.x, to.y));
}

Quib::Hole* Level::HoleAt(Pt centre, int32_t width, int32_t height, bool circular)
{
    auto* hole = new Quib::Hole();
    hole->SetPos(centre.x, centre.y);
    Set(hole, "poly_width", width);
    Set(hole, "poly_height", height);
    Set(hole, "hole_circular", circular ? 1 : 0);
    return Add(hole);
}

Quib::Hole* Level::Teleport(Pt entry, Pt exit, int32_t delay, int32_t size)
{
    // Both ends are circular holes of size x size. The exit is made non-collidable, the entry is
    // linked to it and carries the delay, and the entry is returned.
    Quib::Hole* in = HoleAt(entry, size, size, true);
    Quib::Hole* out = HoleAt(exit, size, size, true);
    Set(out, "physobj_collidable", 0);
    in->mOutObject = out;
    Set(in, "hole_outdelay", delay);
    return in;
}

Quib::Emitter* Level::Sparkles(Pt centre, int32_t width, int32_t height, float rate)
{
    auto* emitter = new Quib::Emitter();
    emitter->SetPos(centre.x, centre.y);
    Set(emitter, "poly_width", width);
    Set(emitter, "poly_height", height);
    // An outline would be drawn round the area, and without a software rate
    // nothing is emitted where the display is not accelerated.
    Set(emitter, "physobj_outlinecolor", 0);
    Set(emitter, "emitter_softwarerate", 0.5);
    Set(emitter, "emitter_rate", rate);
    return Add(emitter);
}

void Level::Move(Quib::PhysObj* obj, const Path& path)
{
    // A default Path has kind 0, so a Path not built by a factory throws here.
    ThrowIf(path.mKind == 0, "a path needs a kind");
    Set(obj, "mover_type", path.mKind);
    Set(obj, "mover_radius", path.mRadius);
    Set(obj, "mover_radius2", path.mRadius2);
    Set(obj, "mover_time", path.mPeriod);
    Set(obj, "mover_phase", path.mPhase);
    Set(obj, "mover_offset", path.mOffset);
    Set(obj, "mover_moverotation", path.mMoveRotation);
    Set(obj, "mover_maxangle", path.mMaxAngle);
    Set(obj, "mover_pause1", path.mPause1);
    Set(obj, "mover_phase1", path.mPhase1);
    Set(obj, "mover_pause2", path.mPause2);
    Set(obj, "mover_phase2", path.mPhase2);
    Set(obj, "mover_postdelayphase", path.mPostDelayPhase);
    // A polygon keeps its path's angle offset equal to its own turn.
    Set(obj, dynamic_cast<Quib::Poly*>(obj) ? "poly_rotation" : "mover_rotation", path.mRotation);
    // The move count is reset before the turn is aligned, so AlignTurn reads the tick-0 rotation.
    obj->SetMoveUpdateCnt(0);
    AlignTurn(obj);
}

Quib::PhysObj* Level::Carrier(Pt centre, const Path& path)
{
    auto* carrier = new Quib::PhysObj();
    carrier->Translate(centre.x, centre.y);
    Set(carrier, "physobj_collidable", 0);
    Set(carrier, "physobj_visible", 0);
    Set(carrier, "physobj_drawshadow", 0);
    // The carrier is added before Move, so Ride can find it in mObjects.
    Add(carrier);
    Move(carrier, path);
    return carrier;
}

void Level::Ride(Quib::PhysObj* rider, Quib::PhysObj* carrier)
{
    ThrowIf(!carrier->mMover, "a carrier needs a path");
    Quib::Mover* base = carrier->mMover.Get();
    // The rider was placed about the path's centre; the carrier already
    // stands where its path puts it at tick 0.
    rider->EditTranslate(base->mX - base->mCenterX, base->mY - base->mCenterY);
    if (!rider->mMover) {
        // A rider without a path gets a still mover at its current position, to hold the link to
        // its base.
        auto* still = new Quib::Mover();
        still->mCenterX = still->mX = rider->GetXPos();
        still->mCenterY = still->mY = rider->GetYPos();
        rider->mMover = still;
    }
    rider->mMover->mBaseMover = base;
    // Records the base's position at the moment of linking.
    rider->mMover->mBaseX = base->mX;
    rider->mMover->mBaseY = base->mY;

    // The carrier must move first in every tick: it goes before the rider.
    auto holds = [](Quib::PhysObj* obj) {
        return [obj](const Quib::SmartPtr<Quib::PhysObj>& held) { return held.Get() == obj; };
    };
    auto riderAt = std::find_if(mObjects.begin(), mObjects.end(), holds(rider));
    auto carrierAt = std::find_if(mObjects.begin(), mObjects.end(), holds(carrier));
    ThrowIf(riderAt == mObjects.end() || carrierAt == mObjects.end(), "riders and carriers belong to the level");
    // The carrier's node is moved to just before the rider only when the rider comes first. splice
    // leaves the other entries and iterators untouched.
    if (std::distance(mObjects.begin(), riderAt) < std::distance(mObjects.begin(), carrierAt))
        mObjects.splice(riderAt, mObjects, carrierAt);
}

void Level::Set(Quib::EditValObj* obj, const std::string& key, double value)
{
    // Integers and enum values arrive as doubles. A false return from EditSetVal becomes an error
    // naming the key.
    ThrowIf(!obj->EditSetVal(key, Quib::EditVal(value)), "unknown key " + key);
}

void Level::Set(Quib::EditValObj* obj, const std::string& key, const std::string& value)
{
    ThrowIf(!obj->EditSetVal(key, Quib::EditVal(value)), "unknown key " + key);
}

void Level::Image(Quib::PhysObj* obj, const std::string& name, float dx, float dy)
{
    // The name is checked before any key is set, so an unknown image leaves the object unchanged.
    ThrowIf(!FindLevelImage(name), "no level image " + name);
    Set(obj, "physobj_image", name);
    Set(obj, "physobj_imagedx", dx);
    Set(obj, "physobj_imagedy", dy);
}

void Level::Settle()
{
    // Lookup only; never walked.
    std::unordered_set<const Quib::Mover*> settled;
    // A single pass in list order. Each mover is recorded once it is settled, so a rider's base
    // must already be in the set.
    for (const Quib::SmartPtr<Quib::PhysObj>& obj : mObjects) {
        if (!obj->mMover)
            continue;
        const Quib::Mover* base = obj->mMover->mBaseMover.Get();
        ThrowIf(base && !settled.count(base), "a rider comes before its carrier");
        obj->SetMoveUpdateCnt(0);
        AlignTurn(obj.Get());
        settled.insert(obj->mMover.Get());
    }
}

std::string Level::Bytes()
{
    // Settle runs first, so the written positions and turns are those of tick 0.
    Settle();
    // Re-checks every image name, including names set with Set rather than Image.
    for (const Quib::SmartPtr<Quib::PhysObj>& obj : mObjects)
        ThrowIf(!obj->mImageName.empty() && !FindLevelImage(obj->mImageName), "no level image " + obj->mImageName);
    std::vector<uint8_t> bytes;
    ThrowIf(!Quib::LevelFile::Write(mObjects, bytes), "the objects cannot be written");
    return std::string(bytes.begin(), bytes.end());
}

} // namespace Content

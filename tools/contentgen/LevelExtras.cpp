/*
 * Helpers that later stages use on top of the level builder: they encode data curves as text, set
 * object and emitter properties, and build teleports, sliding gates and peg formations. Most
 * helpers just call Level's Set, Move and object constructors with the right property names and
 * values. CheckClearance walks every mover through its cycle. It turns each collidable object into
 * an outline (points plus a radius) and measures it against the barrel, flippers, lane and walls,
 * then compares every pair of pegs. It throws on the first breach and otherwise settles the level.
 */
#include "LevelExtras.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "game/playfield/Mover.h"

namespace Content {

namespace {

// A digit of a curve text: 0..90 from '#', the backslash left out.
char CurveDigit(int value)
{
    value = std::clamp(value, 0, 90);
    const int code = value + 35;
    // Codes start at 35, and any code past '[' moves up by one. So 0 gives '#', and 57 gives ']'
    // rather than the backslash.
    return char(code <= '[' ? code : code + 1);
}

std::string Number(double value)
{
    char text[32];
    // %g writes the short plain form: 1 becomes "1" and 0.5 becomes "0.5".
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

constexpr Pt kBarrelPivot{325, 30};
// The barrel's tip and the loaded ball in front of it.
constexpr float kBarrelReach = 110;
constexpr Pt kFlipperPivots[] = {{14, 478}, {636, 478}};
constexpr float kFlipperReach = 80;
// An outline point whose lower edge (y plus radius) passes this height is in the bucket's lane.
constexpr float kLaneTop = 440;

float SegmentDistance(Pt p, Pt a, Pt b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length2 = dx * dx + dy * dy;
    // Projects p onto the segment and clamps the result to its ends. A zero-length segment
    // measures to a, which is how a one-point peg outline is handled.
    float t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The object's outline where it stands: a closed chain of points and a
// radius round them (a peg is its centre and its radius).
struct Outline {
    std::vector<Pt> mPoints;
    float mRadius = 0;
};

Outline OutlineOf(Quib::PhysObj* obj)
{
    Outline outline;
    const Pt centre{obj->GetXPos(), obj->GetYPos()};
    if (auto* ball = dynamic_cast<Quib::Ball*>(obj)) {
        outline.mPoints.push_back(centre);
        outline.mRadius = ball->mRadius;
    } else if (auto* poly = dynamic_cast<Quib::Poly*>(obj)) {
        // A moving polygon uses its mover's current rotation, so the outline matches the tick
        // being checked. Its points are rotated about the object's position.
        const float angle = poly->mMover ? poly->mMover->mCurRotation : poly->mRotation;
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        for (const auto& p : poly->mPoints)
            outline.mPoints.push_back({centre.x + p.x * c + p.y * s, centre.y + p.y * c - p.x * s});
    } else {
        // Any other object is taken as its bounding box, with no radius.
        outline.mPoints = {{obj->mBoxMinX, obj->mBoxMinY}, {obj->mBoxMaxX, obj->mBoxMinY},
                           {obj->mBoxMaxX, obj->mBoxMaxY}, {obj->mBoxMinX, obj->mBoxMaxY}};
    }
    return outline;
}

float DistanceTo(const Outline& outline, Pt p)
{
    float nearest = 1e9f;
    const size_t n = outline.mPoints.size();
    for (size_t i = 0; i < n; ++i)
        nearest = std::min(nearest, SegmentDistance(p, outline.mPoints[i], outline.mPoints[(i + 1) % n]));
    return nearest - outline.mRadius;
}

std::string Where(Quib::PhysObj* obj, int tick)
{
    return " (object at " + std::to_string(int(obj->GetXPos())) + ", " + std::to_string(int(obj->GetYPos())) +
           ", tick " + std::to_string(tick) + ")";
}

void CheckOutline(Quib::PhysObj* obj, int tick)
{
    const Outline outline = OutlineOf(obj);
    // The first rule broken throws, naming the object's position and the tick.
    auto fail = [&](const std::string& what) { throw std::runtime_error("level: " + what + Where(obj, tick)); };
    if (DistanceTo(outline, kBarrelPivot) < kBarrelReach)
        fail("an object comes within the barrel's reach");
    for (Pt pivot : kFlipperPivots) {
        if (DistanceTo(outline, pivot) < kFlipperReach)
            fail("an object comes into a flipper's space");
    }
    for (Pt p : outline.mPoints) {
        if (p.y + outline.mRadius > kLaneTop)
            fail("an object comes into the bucket's lane");
        // The walls are taken as 2 units in from each side of the field.
        if (p.x - outline.mRadius < 2 || p.x + outline.mRadius > Level::kFieldWidth - 2)
            fail("an object comes into a wall");
    }
}

int CycleOf(const Quib::Mover& mover)
{
    // One full pass of a mover: the period (at least 1) plus both pauses (each at least 0).
    return std::max(mover.mPeriod, 1) + std::max(mover.mPause1, 0) + std::max(mover.mPause2, 0);
}

} // namespace

std::string CurveText(double lo, double hi, const std::vector<Pt>& points, double step)
{
    // The first point must sit at x 0, and every later x must rise strictly. A NaN step also fails
    // the dx > 0 test below.
    if (points.empty() || points.front().x != 0)
        throw std::runtime_error("level: a curve starts at 0");
    std::string text = "a" + Number(lo) + "," + Number(hi) + "," + Number(step) + ",";
    float x = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        if (i > 0) {
            const float dx = points[i].x - x;
            if (!(dx > 0))
                throw std::runtime_error("level: a curve's points rise in x");
            // Each x step is written as whole tenths, one space each, then a digit for the rest in
            // 1/900 units. For example, dx 0.25 gives two spaces and digit 45. The small bias
            // stops float error in dx * 10 from flooring a whole tenth away.
            int tenths = int(std::floor(dx * 10 + 1e-4f));
            int rest = int(std::lround((dx - float(tenths) * 0.1f) * 900));
            // A rest that rounds to 90 is a full tenth, so it is carried into one more space.
            if (rest >= 90) {
                ++tenths;
                rest = 0;
            }
            text.append(size_t(tenths), ' ');
            text += CurveDigit(rest);
            x = points[i].x;
        }
        // Each y in 0..1 becomes a digit 0..90, so 0.5 is written as 45. CurveDigit clamps values
        // outside that range.
        text += CurveDigit(int(std::lround(points[i].y * 90)));
    }
    return text;
}

void Colour(Level& l, Quib::PhysObj* obj, uint32_t solid, uint32_t outline)
{
    l.Set(obj, "physobj_solidcolor", solid);
    l.Set(obj, "physobj_outlinecolor", outline);
}

void Name(Level& l, Quib::PhysObj* obj, const std::string& id)
{
    l.Set(obj, "physobj_id", id);
}

Quib::Hole* BoxTeleport(Level& l, Pt entry, int32_t width, int32_t height, Pt exit, int32_t delay)
{
    Quib::Hole* in = l.HoleAt(entry, width, height, false);
    // The exit is a fixed 30 by 30 and is made non-collidable. The entry links to it and holds the
    // ball for delay ticks.
    Quib::Hole* out = l.HoleAt(exit, 30, 30, true);
    l.Set(out, "physobj_collidable", 0);
    in->mOutObject = out;
    l.Set(in, "hole_outdelay", delay);
    return in;
}

Pt Toward(Pt p, float directionDeg, float dist)
{
    const Pt d = Direction(directionDeg);
    return {p.x + d.x * dist, p.y + d.y * dist};
}

Path Slide(float travel, float directionDeg, int32_t period)
{
    // Phase 0 of a left-right path lies at its +x end: turned to face back
    // along the direction.
    return Path::LeftRight(int32_t(std::lround(travel / 2)), period).Turn(directionDeg + 180);
}

void Gate(Level& l, Quib::PhysObj* obj, const Path& path)
{
    l.Move(obj, path);
    l.Set(obj, "physobj_moving", 0);
    l.Set(obj, "physobj_logic", "movetoggle");
}

Quib::Poly* Ridged(Level& l, Pt centre, float width, float height)
{
    const float hw = width / 2;
    const float hh = height / 2;
    // The ridge height is 30% of the width, held to 6..12: width 30 gives 9, width 10 gives 6. The
    // peak, at -hh - ridge, rises midway beyond the top edge at -hh.
    const float ridge = std::clamp(width * 0.3f, 6.0f, 12.0f);
    return l.Polygon(centre, {{-hw, hh}, {hw, hh}, {hw, -hh}, {0, -hh - ridge}, {-hw, -hh}});
}

Quib::Poly* SlidingGate(Level& l, Pt closed, float width, float height, float travel, float directionDeg)
{
    // The path's centre lies half the travel along the direction. With Slide putting phase 0 at
    // the near end, the gate starts at the closed spot. The period is fixed at 120.
    Quib::Poly* gate = Ridged(l, Toward(closed, directionDeg, travel / 2), width, height);
    Gate(l, gate, Slide(travel, directionDeg, 120));
    return gate;
}

Quib::Emitter* Glow(Level& l, Pt centre, int32_t width, int32_t height, double rate, bool circular)
{
    Quib::Emitter* e = l.Sparkles(centre, width, height, float(rate));
    l.Set(e, "emitter_softwarerate", 1);
    l.Set(e, "emitter_circular", circular ? 1 : 0);
    return e;
}

void LifeColours(Level& l, Quib::Emitter* e, const std::vector<Pt>& red, const std::vector<Pt>& green,
                 const std::vector<Pt>& blue)
{
    l.Set(e, "emitter_colorr", CurveText(0, 1, red));
    l.Set(e, "emitter_colorg", CurveText(0, 1, green));
    l.Set(e, "emitter_colorb", CurveText(0, 1, blue));
}

void TriggeredBy(Level& l, Quib::Emitter* e, const std::string& pegId, bool waits)
{
    l.Set(e, "emitter_triggerobj", pegId);
    l.Set(e, "emitter_triggersleep", waits ? 0 : 1);
    if (waits) {
        // A waiting emitter would otherwise run its whole start-up cloud in
        // the tick it wakes.
        l.Set(e, "emitter_fastforward", 0);
    }
}

std::vector<Quib::Ball*> TurningRing(Level& l, Pt centre, int32_t radius, int count, int32_t period)
{
    std::vector<Quib::Ball*> pegs;
    for (int i = 0; i < count; ++i) {
        Quib::Ball* peg = l.Peg(centre);
        // All pegs start at the centre and their paths spread them out. Phases run from 0 to 100
        // over the cycle, so four pegs take 0, 25, 50 and 75.
        l.Move(peg, Path::Circle(radius, period).Phase(100.0f * float(i) / float(count)));
        pegs.push_back(peg);
    }
    return pegs;
}

std::vector<Pt> StaggeredBlock(Pt topLeft, int cols, int rows, float dx, float dy)
{
    std::vector<Pt> points;
    for (int row = 0; row < rows; ++row) {
        // Odd rows drop their last peg and shift right by dx / 2. So 3 columns by 2 rows give 3 +
        // 2 = 5 points.
        for (int col = 0; col < cols - row % 2; ++col)
            points.push_back({topLeft.x + dx * float(col) + float(row % 2) * dx / 2, topLeft.y + dy * float(row)});
    }
    return points;
}

void CheckClearance(Level& l)
{
    int cycle = 1;
    for (const auto& obj : l.Objects()) {
        if (obj->mMover)
            cycle = std::max(cycle, CycleOf(*obj->mMover));
    }
    // The sweep covers the longest mover cycle, at least 1 tick and capped at 4000, so one long
    // path bounds the cost.
    cycle = std::min(cycle, 4000);
    std::vector<Quib::Ball*> pegs;
    for (const auto& obj : l.Objects()) {
        if (auto* ball = dynamic_cast<Quib::Ball*>(obj.Get()))
            pegs.push_back(ball);
    }
    // Samples every fourth tick. The cycle's last tick is included only when it is divisible by 4.
    for (int tick = 0; tick <= cycle; tick += 4) {
        for (const auto& obj : l.Objects()) {
            // Movers are set to this tick before their outlines are read.
            if (obj->mMover)
                obj->SetMoveUpdateCnt(tick);
            // Objects with no mover stand still, so they are checked only at tick 0. Emitters and
            // non-collidable objects are never checked.
            const bool looked = tick > 0 && !obj->mMover;
            if (!looked && obj->mCollidable && !dynamic_cast<Quib::Emitter*>(obj.Get()))
                CheckOutline(obj.Get(), tick);
        }
        // Pegs never overlap, neither where they start nor as they move.
        for (size_t i = 0; i < pegs.size(); ++i) {
            for (size_t j = i + 1; j < pegs.size(); ++j) {
                // Two still pegs cannot come closer after tick 0, so only pairs with a mover are
                // checked again.
                if (tick > 0 && !pegs[i]->mMover && !pegs[j]->mMover)
                    continue;
                const float apart = std::hypot(pegs[i]->GetXPos() - pegs[j]->GetXPos(), pegs[i]->GetYPos() - pegs[j]->GetYPos());
                // Touching, or a gap of half a unit or less, counts as overlap. For example, two
                // radius-7 pegs must be more than 14.5 apart.
                if (apart <= pegs[i]->mRadius + pegs[j]->mRadius + 0.5f)
                    throw std::runtime_error("level: pegs overlap" + Where(pegs[i], tick) + Where(pegs[j], tick));
            }
        }
    }
    // Reached only when every sampled tick has passed.
    l.Settle();
}

} // namespace Content

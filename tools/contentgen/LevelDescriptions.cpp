/*
 * Gathers every stage's level layouts into one table keyed by name, and supplies the point
 * generators that levels use to lay out pegs, with the test that keeps a peg clear of the walls,
 * barrel and flippers. The generators only compute points. PegsAt is the step that checks each
 * point with InPegSpace and then asks the level for a peg there, so a layout with a stray point
 * throws instead of placing it.
 */
#include "LevelDescriptions.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Content {

namespace {

constexpr Pt kBarrelPivot{325, 30};
// The barrel's tip lies 90 out; the loaded ball and a peg's radius beyond.
constexpr float kBarrelReach = 125;
// Below this the bucket and its pyramid run.
constexpr float kLowestPeg = 430;
// Pegs lie between this height and kLowestPeg. y grows downward, so this bounds the top of the peg
// band.
constexpr float kHighestPeg = 60;
constexpr float kWallMargin = 22;
constexpr Pt kFlipperPivots[] = {{14, 478}, {636, 478}};
// The flipper's length, its swing and a peg radius.
constexpr float kFlipperReach = 100;

float Distance(Pt a, Pt b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

const LevelDescriptions& AllLevelDescriptions()
{
    // Built only on the first call, by running each stage's adder in turn. Later calls return the
    // same table.
    static const LevelDescriptions all = [] {
        LevelDescriptions into;
        AddShallowsLevels(into);
        AddHarbourLevels(into);
        AddMillLevels(into);
        AddLighthouseLevels(into);
        AddOrchardLevels(into);
        return into;
    }();
    return all;
}

bool InPegSpace(Pt at)
{
    // The rectangle is tested first, then the circles. For example, (325, 100) lies 70 from the
    // barrel pivot, inside its 125 reach, so it is refused.
    if (at.x < kWallMargin || at.x > Level::kFieldWidth - kWallMargin || at.y < kHighestPeg || at.y > kLowestPeg)
        return false;
    if (Distance(at, kBarrelPivot) < kBarrelReach)
        return false;
    for (Pt pivot : kFlipperPivots) {
        if (Distance(at, pivot) < kFlipperReach)
            return false;
    }
    return true;
}

std::vector<Pt> SpiralPoints(Pt centre, float r0, float r1, float turns, float spacing, float startDeg)
{
    // Small angular steps, keeping a point each time the walked length
    // reaches the spacing.
    const float total = 360 * turns;
    // Eight samples per degree: one turn gives 2881 steps, fine enough that the summed chord
    // lengths follow the curve closely.
    const int steps = int(std::ceil(std::fabs(total) * 8)) + 1;
    std::vector<Pt> points;
    Pt last{};
    float walked = 0;
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        const Pt d = Direction(startDeg + total * t);
        const float r = r0 + (r1 - r0) * t;
        const Pt p{centre.x + r * d.x, centre.y + r * d.y};
        if (i > 0)
            walked += Distance(p, last);
        if (i == 0 || walked >= spacing) {
            points.push_back(p);
            // Any distance walked beyond spacing is dropped here, so gaps come out at or slightly
            // over spacing. The spiral's far end is kept only if the count happens to land on it.
            walked = 0;
        }
        last = p;
    }
    return points;
}

std::vector<Pt> PolylinePoints(const std::vector<Pt>& corners, float spacing, bool closed)
{
    std::vector<Pt> points;
    const size_t sides = closed ? corners.size() : corners.size() - 1;
    for (size_t i = 0; i < sides; ++i) {
        const Pt a = corners[i];
        const Pt b = corners[(i + 1) % corners.size()];
        // Each side gets its length divided by spacing, rounded, with at least one point. A
        // 50-long side at spacing 20 gets lround(2.5) = 3 points, at t 0, 1/3 and 2/3. Only a
        // side's start is emitted, so shared corners appear once and a closed chain does not
        // repeat its first corner.
        const int count = std::max(1, int(std::lround(Distance(a, b) / spacing)));
        for (int k = 0; k < count; ++k) {
            const float t = float(k) / float(count);
            points.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
    }
    // An open chain's final corner has no following side to emit it, so it is added here.
    if (!closed && !corners.empty())
        points.push_back(corners.back());
    return points;
}

std::vector<Pt> ArcPoints(Pt centre, float radius, float fromDeg, float toDeg, int count)
{
    std::vector<Pt> points;
    for (int i = 0; i < count; ++i) {
        // A single point goes to the middle of the arc, not its start. A count of 0 returns
        // nothing.
        const float t = count == 1 ? 0.5f : float(i) / float(count - 1);
        const Pt d = Direction(fromDeg + (toDeg - fromDeg) * t);
        points.push_back({centre.x + radius * d.x, centre.y + radius * d.y});
    }
    return points;
}

std::vector<Pt> RingPoints(Pt centre, float radius, int count, float startDeg)
{
    std::vector<Pt> points;
    for (int i = 0; i < count; ++i) {
        // The full circle is divided by count, so the last point stops one step short of the first
        // instead of repeating it.
        const Pt d = Direction(startDeg + 360.0f * float(i) / float(count));
        points.push_back({centre.x + radius * d.x, centre.y + radius * d.y});
    }
    return points;
}

std::vector<Pt> LinePoints(Pt from, Pt to, int count)
{
    std::vector<Pt> points;
    for (int i = 0; i < count; ++i) {
        // As in ArcPoints, a count of 1 puts the point half-way between from and to.
        const float t = count == 1 ? 0.5f : float(i) / float(count - 1);
        points.push_back({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    return points;
}

std::vector<Quib::Ball*> PegsAt(Level& level, const std::vector<Pt>& points)
{
    std::vector<Quib::Ball*> pegs;
    for (Pt p : points) {
        if (!InPegSpace(p))
            throw std::runtime_error("a peg at (" + std::to_string(int(p.x)) + ", " + std::to_string(int(p.y)) +
                                     ") lies outside the peg space");
        // Each point is checked just before its own peg is placed, so a throw leaves the pegs for
        // earlier points already in the level.
        pegs.push_back(level.Peg(p));
    }
    return pegs;
}

} // namespace Content

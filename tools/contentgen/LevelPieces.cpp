/*
 * Helpers the level descriptions call to put bricks, pegs, polygons and paths into a Level.
 * ShapedBrick sets a brick's shape properties on the Level, places it by its outline's first point
 * and adds it; ShapedBrickArc lays a row of them. The point helpers (WavePoints, BezierCurve,
 * EvenlyAlong, WithMirror) only compute plain lists, which callers hand to PegsWhereFree or
 * similar to become pegs. The path helpers take a builder path and change its kind, or set its
 * phase and direction, before Level::Move attaches it.
 */
#include "LevelPieces.h"

#include <cmath>

namespace Content {

namespace {

Pt Along(float radius, float degrees)
{
    const Pt d = Direction(degrees);
    return {radius * d.x, radius * d.y};
}

} // namespace

Quib::Brick* ShapedBrick(Level& l, Pt arcCentre, float radius, float midDeg, float spanDeg, BrickShape shape,
                         float thickness)
{
    auto* brick = new Quib::Brick();
    l.Set(brick, "brick_type", int(shape));
    l.Set(brick, "brick_radius", radius);
    l.Set(brick, "brick_angle", spanDeg);
    l.Set(brick, "brick_thickness", thickness);
    l.Set(brick, "brick_rotation", midDeg);
    l.Set(brick, "peg_type", Quib::PEG_NORMAL);
    // The outline's first point is the inner side's far end: on the inner
    // arc, or for the deep chord the outer corner moved in by the thickness.
    const float farDeg = midDeg + spanDeg / 2;
    Pt first = Along(radius, farDeg);
    if (shape == BrickShape::FlatInnerDeep) {
        // Example: the outer corner at the far angle, pulled back by the thickness along the
        // middle direction, gives the chord's end nearer the centre.
        const Pt outer = Along(radius + thickness, farDeg);
        const Pt in = Along(thickness, midDeg);
        first = {outer.x - in.x, outer.y - in.y};
    }
    // Shifts the brick so its mPoints[0] lands on arcCentre plus first; this relies on mPoints
    // already matching the shape set above.
    brick->ActualSetPos(arcCentre.x + first.x - brick->mPoints[0].x, arcCentre.y + first.y - brick->mPoints[0].y);
    return l.Add(brick);
}

std::vector<Quib::Brick*> ShapedBrickArc(Level& l, Pt arcCentre, float radius, float fromDeg, float toDeg, int count,
                                         BrickShape shape, float gapDeg, float thickness)
{
    std::vector<Quib::Brick*> bricks;
    // step keeps its sign, so toDeg below fromDeg lays bricks backwards, while span uses its size:
    // 0 to 90, count 3, gap 2 gives spans of 28 centred on 15, 45 and 75.
    const float step = (toDeg - fromDeg) / float(count);
    const float span = std::fabs(step) - gapDeg;
    for (int i = 0; i < count; ++i)
        bricks.push_back(ShapedBrick(l, arcCentre, radius, fromDeg + step * (float(i) + 0.5f), span, shape, thickness));
    return bricks;
}

void FlipTexture(Level& l, Quib::Brick* brick)
{
    l.Set(brick, "brick_texflip", 1);
}

Pt Mirrored(Pt p)
{
    return {Level::kFieldWidth - p.x, p.y};
}

std::vector<Pt> WithMirror(const std::vector<Pt>& points)
{
    // The originals come first, then their mirrors in the same order, so the list doubles; a point
    // on the middle line appears twice.
    std::vector<Pt> all = points;
    for (Pt p : points)
        all.push_back(Mirrored(p));
    return all;
}

std::vector<Pt> WavePoints(float x0, float x1, float y, float amplitude, float wavelength, int count, float phaseDeg)
{
    std::vector<Pt> points;
    for (int i = 0; i < count; ++i) {
        // A single point sits midway; otherwise the ends are included: x0 0, x1 100, count 3 gives
        // x 0, 50, 100.
        const float t = count == 1 ? 0.5f : float(i) / float(count - 1);
        const float x = x0 + (x1 - x0) * t;
        // Direction's y points down the screen: a crest is its negative.
        points.push_back({x, y + amplitude * Direction(phaseDeg + 360 * (x - x0) / wavelength).y});
    }
    return points;
}

std::vector<Pt> EvenlyAlong(const std::vector<Pt>& curve, float spacing)
{
    std::vector<Pt> points;
    if (curve.empty())
        return points;
    points.push_back(curve.front());
    // Distance since the last kept sample; it resets to zero rather than carrying the overshoot,
    // so gaps are at least spacing and the curve's end is kept only if reached.
    float walked = 0;
    for (size_t i = 1; i < curve.size(); ++i) {
        walked += std::hypot(curve[i].x - curve[i - 1].x, curve[i].y - curve[i - 1].y);
        if (walked >= spacing) {
            points.push_back(curve[i]);
            walked = 0;
        }
    }
    return points;
}

std::vector<Pt> BezierCurve(Pt from, Pt control, Pt to)
{
    // 401 samples, t from 0 to 1 inclusive, so both ends lie exactly on from and to.
    constexpr int kSteps = 400;
    std::vector<Pt> curve;
    for (int i = 0; i <= kSteps; ++i) {
        const float t = float(i) / kSteps;
        const float u = 1 - t;
        curve.push_back({u * u * from.x + 2 * u * t * control.x + t * t * to.x,
                         u * u * from.y + 2 * u * t * control.y + t * t * to.y});
    }
    return curve;
}

std::vector<Quib::Ball*> PegsWhereFree(Level& l, const std::vector<Pt>& points)
{
    std::vector<Quib::Ball*> pegs;
    for (Pt p : points) {
        if (InPegSpace(p))
            pegs.push_back(l.Peg(p));
    }
    return pegs;
}

void Crumbling(Level& l, Quib::PhysObj* peg)
{
    l.Set(peg, "peg_crumble", 1);
}

void Paint(Level& l, Quib::PhysObj* solid, uint32_t fill, uint32_t outline)
{
    l.Set(solid, "physobj_solidcolor", fill);
    l.Set(solid, "physobj_outlinecolor", outline);
}

Quib::Poly* Hand(Level& l, Pt spindle, float length, float width)
{
    // The tail is as long as the width: length 60, width 10 runs from x -10 to 50, then tapers to
    // the tip at 60.
    const float tail = width;
    return l.Polygon(spindle, {{-tail, -width / 2}, {length - width, -width / 2}, {length, 0}, {length - width, width / 2},
                               {-tail, width / 2}});
}

Path UprightEight(int32_t rx, int32_t ry, int32_t period)
{
    Path path = Path::FigureEight(rx, ry, period);
    // Only mKind differs from the builder's figure eight.
    path.mKind = 5;
    return path;
}

Path ArcSwing(int32_t radius, float maxAngle, int32_t period)
{
    Path path = Path::Pendulum(radius, maxAngle, period);
    path.mKind = 6;
    return path;
}

Quib::Ball* CirclingPeg(Level& l, Pt centre, float radius, float startDeg, int32_t period, bool clockwise)
{
    Quib::Ball* peg = l.Peg(centre);
    Path path = Path::Circle(int32_t(radius), period);
    // A clockwise circle runs the angle backwards: its start lies as far
    // round the other way.
    path.Phase(std::fmod((clockwise ? 360 - startDeg : startDeg) / 360 * 100 + 100, 100));
    // Phase is in hundredths of the period; adding 100 before fmod keeps a negative start
    // positive. startDeg 90 gives 25, or 75 when clockwise.
    if (clockwise)
        path.Reverse();
    l.Move(peg, path);
    return peg;
}

} // namespace Content

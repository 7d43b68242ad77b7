#pragma once
// Small pieces the harbour, mill, lighthouse and orchard levels share: bricks
// of every shape, mirrored copies, and the peg roles those stages bring.
#include "LevelDescriptions.h"

#include <vector>

namespace Content {

// The brick shapes: which sides are curved or straight (the builder's
// BrickAt makes the curved slab, shape 0).
enum class BrickShape {
    Curved = 0,
    FlatInner = 1,     // a chord inside, the outer side curved
    FlatInnerDeep = 2, // the chord moved in by the thickness: a thicker middle
    FlatOuter = 3,     // curved inside, a chord outside
    FlatOuterDeep = 4,
};

// A brick of the shape laid like BrickAt: its inner side at radius from the
// arc's centre, its middle in direction midDeg, spanning spanDeg.
Quib::Brick* ShapedBrick(Level& l, Pt arcCentre, float radius, float midDeg, float spanDeg, BrickShape shape,
                         float thickness = Level::kBrickThickness);
// count of them side by side from fromDeg to toDeg, gapDeg between them.
std::vector<Quib::Brick*> ShapedBrickArc(Level& l, Pt arcCentre, float radius, float fromDeg, float toDeg, int count,
                                         BrickShape shape, float gapDeg = 2,
                                         float thickness = Level::kBrickThickness);
// Swaps the texture's inner and outer rows.
void FlipTexture(Level& l, Quib::Brick* brick);

// The point mirrored across the field's middle, and the list with each
// point's mirror image appended.
Pt Mirrored(Pt p);
std::vector<Pt> WithMirror(const std::vector<Pt>& points);

// count points evenly spaced in x along a sine wave from x0 to x1 about
// baseline y; with phaseDeg 0 it starts on the baseline and rises to its
// first crest a quarter wave on.
std::vector<Pt> WavePoints(float x0, float x1, float y, float amplitude, float wavelength, int count,
                           float phaseDeg = 0);

// Points spacing apart along a finely sampled curve.
std::vector<Pt> EvenlyAlong(const std::vector<Pt>& curve, float spacing);
// A quadratic Bezier curve, finely sampled.
std::vector<Pt> BezierCurve(Pt from, Pt control, Pt to);

// A peg on each point that lies in the peg space; the others are skipped.
std::vector<Quib::Ball*> PegsWhereFree(Level& l, const std::vector<Pt>& points);

void Crumbling(Level& l, Quib::PhysObj* peg);

// Gives a solid obstacle without a picture its fill and outline (0xRRGGBB).
void Paint(Level& l, Quib::PhysObj* solid, uint32_t fill, uint32_t outline);
// A hand about a spindle: from just behind the spindle out to length,
// pointing right, width across; it turns about the spindle.
Quib::Poly* Hand(Level& l, Pt spindle, float length, float width);

// Paths the builder has no name for: the upright figure eight (kind 5) and
// the swing along an arc (kind 6), whose arc runs from the path's turn over
// maxAngle counter-clockwise and back.
Path UprightEight(int32_t rx, int32_t ry, int32_t period);
Path ArcSwing(int32_t radius, float maxAngle, int32_t period);

// A peg standing at centre that circles it at radius, startDeg at tick 0.
Quib::Ball* CirclingPeg(Level& l, Pt centre, float radius, float startDeg, int32_t period, bool clockwise);

} // namespace Content

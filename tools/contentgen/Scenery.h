#pragma once
// Landscape pieces shared by the screens' backdrops: rolling hills, trees,
// cottages with lit windows, the sea with moonlight on it, the moon and sun,
// and bramble vines with leaves and berries.
#include "Paint.h"

#include <cairo.h>
#include <vector>

namespace Content {

struct Point {
    double x = 0, y = 0;
};

// A smooth curve through the points (Catmull-Rom), appended to the path.
void SmoothCurve(cairo_t* cr, const std::vector<Point>& points, bool moveToFirst = true);
// Heights for a ridge line from x0 to x1: bumps random rises around baseY.
std::vector<Point> Ridge(double x0, double x1, double baseY, double amplitude, int bumps, uint32_t seed);
// A hill filled from its ridge down to bottom, in a vertical gradient.
void Hill(cairo_t* cr, const std::vector<Point>& ridge, double bottom, Rgb top, Rgb low);

void RoundTree(cairo_t* cr, double x, double groundY, double height, Rgb leaves, Rgb trunk, uint32_t seed,
               Rgb light = Rgb{-1, 0, 0});
void PineTree(cairo_t* cr, double x, double groundY, double height, Rgb colour);
// A cottage standing on groundY; windowGlow 0..1 lights its windows.
void Cottage(cairo_t* cr, double x, double groundY, double w, double h, Rgb wall, Rgb roof, double windowGlow);
void Moon(cairo_t* cr, double cx, double cy, double r, double glow);
void Sun(cairo_t* cr, double cx, double cy, double r);
// Water from y to bottom with shimmer lines and a column of light under lightX.
void Sea(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom, double lightX, Rgb light,
         uint32_t seed);
// A bramble stem along the points with thorns, leaves and berries.
void BrambleVine(cairo_t* cr, const std::vector<Point>& points, double thickness, uint32_t seed);
void Leaf(cairo_t* cr, double x, double y, double length, double angle, Rgb colour);
void Berry(cairo_t* cr, double x, double y, double r, Rgb colour);
// A wispy cloud.
void Cloud(cairo_t* cr, double cx, double cy, double w, double h, Rgb colour, double alpha, uint32_t seed);

// A burst of tapering rays fading outwards.
void Rays(cairo_t* cr, double cx, double cy, double r, int count, Rgb c, double alpha);
// A soft ring of radius r and half-width width.
void Ring(cairo_t* cr, double cx, double cy, double r, double width, Rgb c, double alpha);
// A flame rising from (cx, bottom), leaning sideways at its tip.
void Flame(cairo_t* cr, double cx, double bottom, double w, double h, double lean, Rgb outer, Rgb inner);
// A neutral standing figure, for people seen from afar; droop
// bends its head down.
void Silhouette(cairo_t* cr, double cx, double top, double height, Rgb colour, double droop);
// A twisted gold cord tying back the curtain whose outline is the current
// path (used up), across the curtain's whole width at height y, with a
// tassel at its edge towards tasselSide (-1 left, 1 right). width is the
// picture's.
void CurtainTie(cairo_t* cr, double width, double y, int tasselSide);
// A trophy of a kind (0 cup, 1 crown, 2 zen stone, 3 torch) in a w x h box.
void TrophyShape(cairo_t* cr, double w, double h, Rgb metal, int kind);

} // namespace Content

/*
 * Drawing routines that the contentgen tool uses to paint backdrop and prop pictures with cairo.
 * Most of them build a path, pick a source colour or gradient, and fill or stroke it. Most of them
 * use the coordinate system cairo is given. Leaf and Cloud add a local transform and undo it with
 * save/restore. Random details come from an Rng seeded by an argument, so the shapes follow the
 * caller's seed. SmoothCurve is the shared path builder: Ridge makes the points, and Hill and
 * BrambleVine pass their points through it.
 */
#include "Scenery.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Content {

void SmoothCurve(cairo_t* cr, const std::vector<Point>& p, bool moveToFirst)
{
    // An empty list adds nothing. A single point adds only its move or line and no curve.
    if (p.empty())
        return;
    // With moveToFirst false the curve joins the current path with a straight line, so a caller
    // can append it to a shape it has already started.
    if (moveToFirst)
        cairo_move_to(cr, p[0].x, p[0].y);
    else
        cairo_line_to(cr, p[0].x, p[0].y);
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        // At the two ends the missing neighbour is clamped to the end point itself, so the curve
        // starts and ends flat along its first and last chords.
        Point p0 = p[i == 0 ? 0 : i - 1], p1 = p[i], p2 = p[i + 1], p3 = p[std::min(p.size() - 1, i + 2)];
        // Catmull-Rom is turned into Bezier form with control points p1 + (p2 - p0)/6 and p2 - (p3
        // - p1)/6. For (0,0), (6,0), (12,6), the first segment gets controls (1,0) and (4,-1).
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6,
                       p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
    }
}

std::vector<Point> Ridge(double x0, double x1, double baseY, double amplitude, int bumps, uint32_t seed)
{
    Rng rng(seed);
    std::vector<Point> points;
    // It makes bumps + 1 evenly spaced points. With x0 = 0, x1 = 100 and bumps = 4, x runs 0, 25,
    // 50, 75, 100.
    for (int i = 0; i <= bumps; ++i) {
        double x = x0 + (x1 - x0) * i / bumps;
        // Odd points rise by the full random share of amplitude and even points by 0.55 of it, so
        // peaks and dips alternate. Screen y grows downwards, so subtracting from baseY raises the
        // point.
        double y = baseY - amplitude * (0.3 + 0.7 * rng.Uniform()) * (i % 2 ? 1 : 0.55);
        points.push_back({x, y});
    }
    return points;
}

void Hill(cairo_t* cr, const std::vector<Point>& ridge, double bottom, Rgb top, Rgb low)
{
    // The ridge must not be empty, because back() and front() are read below.
    SmoothCurve(cr, ridge);
    cairo_line_to(cr, ridge.back().x, bottom);
    cairo_line_to(cr, ridge.front().x, bottom);
    cairo_close_path(cr);
    // The gradient runs from the highest ridge point down to bottom, so the top colour lands on
    // the peak and not on a fixed line.
    double minY = bottom;
    for (const Point& p : ridge)
        minY = std::min(minY, p.y);
    FillVertical(cr, top, low, minY, bottom);
}

void RoundTree(cairo_t* cr, double x, double groundY, double height, Rgb leaves, Rgb trunk, uint32_t seed, Rgb light)
{
    Rng rng(seed);
    // The trunk tapers from width w at the ground up to 0.55 of the height, where the crown hides
    // its top.
    double w = height * 0.12;
    cairo_move_to(cr, x - w / 2, groundY);
    cairo_curve_to(cr, x - w * 0.3, groundY - height * 0.2, x - w * 0.3, groundY - height * 0.4, x - w * 0.5,
                   groundY - height * 0.55);
    cairo_line_to(cr, x + w * 0.5, groundY - height * 0.55);
    cairo_curve_to(cr, x + w * 0.3, groundY - height * 0.4, x + w * 0.3, groundY - height * 0.2, x + w / 2, groundY);
    cairo_close_path(cr);
    SetColor(cr, trunk);
    cairo_fill(cr);
    double crownY = groundY - height * 0.64;
    double r = height * 0.3;
    struct Blob {
        double x, y, r;
    };
    std::vector<Blob> blobs;
    // The braced list draws x, y and then r for each blob in that order, so the same seed always
    // yields the same crown.
    for (int i = 0; i < 8; ++i)
        blobs.push_back({x + rng.Uniform(-r * 0.75, r * 0.75), crownY + rng.Uniform(-r * 0.6, r * 0.45),
                         r * rng.Uniform(0.5, 0.75)});
    // The crown as one shape in its shadow colour, then lit clumps inside it.
    for (const Blob& b : blobs)
        cairo_arc(cr, b.x, b.y, b.r, 0, 2 * M_PI), cairo_new_sub_path(cr);
    // The union of the blobs is filled in the darker shade and becomes the crown's outline. The
    // clip below keeps the lighter clumps inside it.
    SetColor(cr, Darker(leaves, 0.35));
    cairo_fill(cr);
    cairo_save(cr);
    for (const Blob& b : blobs)
        cairo_arc(cr, b.x, b.y, b.r, 0, 2 * M_PI), cairo_new_sub_path(cr);
    cairo_clip(cr);
    for (const Blob& b : blobs) {
        // Each lit clump is smaller and shifted up and to the left, so a rim of shadow stays on
        // the lower right of every blob.
        cairo_arc(cr, b.x - b.r * 0.18, b.y - b.r * 0.22, b.r * 0.78, 0, 2 * M_PI);
        SetColor(cr, leaves);
        cairo_fill(cr);
    }
    for (const Blob& b : blobs) {
        cairo_arc(cr, b.x - b.r * 0.3, b.y - b.r * 0.35, b.r * 0.42, 0, 2 * M_PI);
        SetColor(cr, Lighter(leaves, 0.12), 0.8);
        cairo_fill(cr);
    }
    // A negative red channel is the sentinel for no light. The header's default Rgb{-1,0,0} turns
    // this wash off.
    if (light.r >= 0) {
        // The wash falls from the upper right of the crown towards its centre. cairo_paint covers
        // only the clipped crown.
        cairo_pattern_t* p = cairo_pattern_create_linear(x + r, crownY - r, x - r * 0.2, crownY);
        cairo_pattern_add_color_stop_rgba(p, 0, light.r, light.g, light.b, 0.45);
        cairo_pattern_add_color_stop_rgba(p, 1, light.r, light.g, light.b, 0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    }
    // This restore removes the crown clip before the caller draws anything else.
    cairo_restore(cr);
}

void PineTree(cairo_t* cr, double x, double groundY, double height, Rgb colour)
{
    double w = height * 0.45;
    // The colour is set once. cairo_fill keeps the source, so all three tiers and the trunk share
    // it.
    SetColor(cr, colour);
    for (int tier = 0; tier < 3; ++tier) {
        // Each tier starts 0.25 of the height lower, ends 0.45 below its own top and widens. For
        // height 100, w = 45: tier 0 runs from groundY-100 to groundY-55 with half width 20.25,
        // and tier 2 runs from groundY-50 to groundY-5 with half width 38.25.
        double top = groundY - height + tier * height * 0.25;
        double bottom = top + height * 0.45;
        double half = w * (0.45 + 0.2 * tier);
        cairo_move_to(cr, x, top);
        cairo_curve_to(cr, x + half * 0.3, top + (bottom - top) * 0.5, x + half * 0.8, bottom - 3, x + half, bottom);
        cairo_line_to(cr, x - half, bottom);
        cairo_curve_to(cr, x - half * 0.8, bottom - 3, x - half * 0.3, top + (bottom - top) * 0.5, x, top);
        cairo_fill(cr);
    }
    // The trunk covers the lowest 0.12 of the height, under the widest tier.
    cairo_rectangle(cr, x - height * 0.04, groundY - height * 0.12, height * 0.08, height * 0.12);
    cairo_fill(cr);
}

void Cottage(cairo_t* cr, double x, double groundY, double w, double h, Rgb wall, Rgb roof, double windowGlow)
{
    // The walls take the lower 60% of h. The roof spans the rest up to groundY - h.
    double wallTop = groundY - h * 0.6;
    cairo_rectangle(cr, x, wallTop, w, groundY - wallTop);
    SetColor(cr, wall);
    cairo_fill(cr);
    // The roof overhangs each wall by 12% of w. Its base sits 1 unit down into the wall, so no gap
    // shows between them.
    cairo_move_to(cr, x - w * 0.12, wallTop + 1);
    cairo_line_to(cr, x + w * 0.5, groundY - h);
    cairo_line_to(cr, x + w * 1.12, wallTop + 1);
    cairo_close_path(cr);
    SetColor(cr, roof);
    cairo_fill(cr);
    // Chimney.
    cairo_rectangle(cr, x + w * 0.72, groundY - h * 0.98, w * 0.12, h * 0.25);
    SetColor(cr, Darker(roof, 0.2));
    cairo_fill(cr);
    if (windowGlow > 0) {
        Rgb lamp = Hex(0xFFC860);
        double ww = w * 0.18, wh = h * 0.16;
        // There are two windows, at 18% and 64% of the width, each 0.2·h below the wall top.
        for (double wx : {x + w * 0.18, x + w * 0.64}) {
            Glow(cr, wx + ww / 2, wallTop + h * 0.2 + wh / 2, ww * 2.2, lamp, 0.35 * windowGlow);
            cairo_rectangle(cr, wx, wallTop + h * 0.2, ww, wh);
            // With windowGlow 0.5 the pane is halfway between the darkened wall and the lamp
            // colour.
            SetColor(cr, Mix(Darker(wall, 0.5), lamp, windowGlow));
            cairo_fill(cr);
        }
    }
}

void Moon(cairo_t* cr, double cx, double cy, double r, double glow)
{
    // The halo is drawn first so the disc covers its centre.
    if (glow > 0)
        Glow(cr, cx, cy, r * 2.15, Hex(0xBFD4FF), 0.45 * glow);
    // The gradient's inner circle is shifted up and to the left of the disc's centre.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 0.96);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.82, 0.84, 0.78);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The crater seed is fixed and is not a parameter.
    Rng rng(91);
    for (int i = 0; i < 9; ++i) {
        double a = rng.Uniform(0, 2 * M_PI), d = rng.Uniform(0, r * 0.7);
        SetColor(cr, Hex(0xA8AA9C), 0.35);
        // Crater centres lie within 0.7·r of the middle, and their radii are at most 0.18·r. With
        // draws inside their ranges, every crater stays on the disc.
        cairo_arc(cr, cx + d * std::cos(a), cy + d * std::sin(a), r * rng.Uniform(0.06, 0.18), 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void Sun(cairo_t* cr, double cx, double cy, double r)
{
    // The bright inner circle sits 0.3·r above the centre, which puts the hot spot high on the
    // disc.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy - r * 0.3, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.97, 0.75);
    cairo_pattern_add_color_stop_rgb(p, 0.7, 1, 0.78, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.98, 0.5, 0.2);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void Sea(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom, double lightX, Rgb light,
         uint32_t seed)
{
    cairo_rectangle(cr, x, y, w, h);
    FillVertical(cr, top, bottom, y, y + h);
    Rng rng(seed);
    // The number of shimmer lines grows with the sea's height, 1.4 per unit.
    for (int i = 0; i < int(h * 1.4); ++i) {
        double depth = rng.Uniform();
        // Squaring depth packs the lines towards the top edge. depth also makes lower lines longer
        // and thicker.
        double ly = y + 2 + depth * depth * (h - 2);
        double len = 8 + 40 * depth * rng.Uniform(0.4, 1);
        // Six in ten lines gather around lightX, and the spread widens with depth. The rest fall
        // anywhere across the width.
        double lx = rng.Uniform() < 0.6 ? lightX + rng.Uniform(-1, 1) * rng.Uniform() * (30 + 120 * depth)
                                         : rng.Uniform(x, x + w);
        double closeness = std::exp(-std::pow((lx - lightX) / (40 + 120 * depth), 2));
        SetColor(cr, Mix(Lighter(top, 0.3), light, closeness), 0.25 + 0.6 * closeness);
        cairo_set_line_width(cr, 0.8 + depth * 1.5);
        cairo_move_to(cr, lx - len / 2, ly);
        cairo_line_to(cr, lx + len / 2, ly);
        cairo_stroke(cr);
    }
}

void Leaf(cairo_t* cr, double x, double y, double length, double angle, Rgb colour)
{
    cairo_save(cr);
    // The leaf is built in a local frame, with its base at the origin and its tip at (length, 0),
    // then rotated by angle. restore undoes both.
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, length * 0.3, -length * 0.35, length * 0.75, -length * 0.3, length, 0);
    cairo_curve_to(cr, length * 0.75, length * 0.3, length * 0.3, length * 0.35, 0, 0);
    // The gradient runs across the leaf: lighter on the upper half, darker on the lower.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, -length * 0.3, 0, length * 0.3);
    Rgb l = Lighter(colour, 0.25), d = Darker(colour, 0.3);
    cairo_pattern_add_color_stop_rgb(p, 0, l.r, l.g, l.b);
    cairo_pattern_add_color_stop_rgb(p, 1, d.r, d.g, d.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    SetColor(cr, Darker(colour, 0.45), 0.7);
    // The midrib keeps a width of at least 0.6, so it still shows on small leaves.
    cairo_set_line_width(cr, std::max(0.6, length * 0.05));
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, length * 0.9, 0);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Berry(cairo_t* cr, double x, double y, double r, Rgb colour)
{
    // A bramble berry: a cluster of tiny glossy drupelets.
    const double offsets[][2] = {{0, 0}, {-0.5, -0.4}, {0.5, -0.4}, {-0.55, 0.35}, {0.55, 0.35}, {0, -0.7}, {0, 0.7}};
    // There are seven drupelets at offsets in units of r, each of radius 0.45·r, so neighbours
    // overlap into one cluster.
    for (const auto& o : offsets)
        GlossyBall(cr, x + o[0] * r, y + o[1] * r, r * 0.45, colour, 0.8);
}

void BrambleVine(cairo_t* cr, const std::vector<Point>& points, double thickness, uint32_t seed)
{
    Rgb stem = Hex(0x5A3A1E);
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // If points is empty there is no path, and the strokes draw nothing. The loop below also needs
    // at least two points.
    SmoothCurve(cr, points);
    SetColor(cr, Darker(stem, 0.4));
    cairo_set_line_width(cr, thickness + 1.5);
    // A wider, darker stroke is drawn first, and the stem is stroked over it on the preserved
    // path, which leaves a dark outline.
    cairo_stroke_preserve(cr);
    SetColor(cr, stem);
    cairo_set_line_width(cr, thickness);
    cairo_stroke(cr);
    Rng rng(seed);
    for (size_t i = 1; i < points.size(); ++i) {
        Point a = points[i - 1], b = points[i];
        double angle = std::atan2(b.y - a.y, b.x - a.x);
        double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
        // Thorns.
        for (int t = 0; t < 2; ++t) {
            double u = rng.Uniform(0.2, 0.8);
            double tx = a.x + (b.x - a.x) * u, ty = a.y + (b.y - a.y) * u;
            double side = (t % 2) ? 1 : -1;
            double na = angle + side * M_PI / 2;
            SetColor(cr, Darker(stem, 0.3));
            // The thorn's base runs along the segment, from thickness behind the point to
            // 0.3·thickness ahead of it. Its tip sits 1.6·thickness out and 0.6·thickness forward,
            // so it leans along the stem.
            cairo_move_to(cr, tx - std::cos(angle) * thickness, ty - std::sin(angle) * thickness);
            cairo_line_to(cr, tx + std::cos(na) * thickness * 1.6 + std::cos(angle) * thickness * 0.6,
                          ty + std::sin(na) * thickness * 1.6 + std::sin(angle) * thickness * 0.6);
            cairo_line_to(cr, tx + std::cos(angle) * thickness * 0.3, ty + std::sin(angle) * thickness * 0.3);
            cairo_fill(cr);
        }
        // Leaves alternate sides from segment to segment.
        double side = (i % 2) ? 1 : -1;
        Leaf(cr, mx, my, thickness * rng.Uniform(5, 7), angle + side * rng.Uniform(0.6, 1.1), Palette::Leaf);
        // Half the segments carry a berry, placed 2·thickness out on the side the leaf turns to.
        // Every draw here shifts all later draws for the same seed.
        if (rng.Uniform() < 0.5)
            Berry(cr, mx - side * thickness * 2 * std::sin(angle), my + side * thickness * 2 * std::cos(angle),
                  thickness * 1.3, rng.Uniform() < 0.4 ? Hex(0xB02040) : Hex(0x3A1450));
    }
    cairo_restore(cr);
}

void Cloud(cairo_t* cr, double cx, double cy, double w, double h, Rgb colour, double alpha, uint32_t seed)
{
    Rng rng(seed);
    // There are nine puffs. Each one's scale(2.2, 1) stretches a round glow into an ellipse 2.2
    // times wider, and the save/restore around it undoes that before the next puff.
    for (int i = 0; i < 9; ++i) {
        double x = cx + rng.Uniform(-w / 2, w / 2) * 0.8;
        double y = cy + rng.Uniform(-h / 2, h / 2) * 0.5;
        double r = h * rng.Uniform(0.35, 0.6);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 2.2, 1);
        Glow(cr, 0, 0, r, colour, alpha);
        cairo_restore(cr);
    }
}

// Radial burst of rays.
void Rays(cairo_t* cr, double cx, double cy, double r, int count, Rgb c, double alpha)
{
    // Each ray is a thin wedge 0.12 radians wide. With count 12 one starts every 30°. If count is
    // not positive, no wedge is built and the fill draws nothing.
    for (int i = 0; i < count; ++i) {
        double a = i * 2 * M_PI / count;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + r * std::cos(a - 0.06), cy + r * std::sin(a - 0.06));
        cairo_line_to(cr, cx + r * std::cos(a + 0.06), cy + r * std::sin(a + 0.06));
        cairo_close_path(cr);
    }
    // All the wedges are filled at once through a radial fade, from alpha at the centre to nothing
    // at r.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void Ring(cairo_t* cr, double cx, double cy, double r, double width, Rgb c, double alpha)
{
    // The gradient runs from r - width to r + width, clamped at 0, and peaks at its middle, which
    // is radius r. For r = 50 and width = 10 it is clear at 40, full at 50 and clear at 60.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, std::max(0.0, r - width), cx, cy, r + width);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r + width, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void CurtainTie(cairo_t* cr, double width, double y, int tasselSide)
{
    constexpr double kCord = 11;
    // The curtain's edge at the cord: its last covered pixel towards the tassel.
    double edge = tasselSide < 0 ? width : 0;
    // It probes pixel centres along row y. It keeps the leftmost covered x for a left tassel and
    // the rightmost for any other side.
    for (double x = 0.5; x < width; x += 1) {
        if (cairo_in_fill(cr, x, y))
            edge = tasselSide < 0 ? std::min(edge, x) : std::max(edge, x);
    }
    cairo_save(cr);
    // The clip uses up the curtain path, so the cord and its shading stay on the cloth.
    cairo_clip(cr);
    cairo_rectangle(cr, 0, y - kCord / 2, width, kCord);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y - kCord / 2, 0, y + kCord / 2);
    for (auto [offset, colour] : {std::pair{0.0, Palette::BrassLight}, std::pair{0.45, Palette::Gold},
                                  std::pair{1.0, Palette::BrassDark}})
        cairo_pattern_add_color_stop_rgb(p, offset, colour.r, colour.g, colour.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The twist of the strands, and the shade of the gathered cloth above and below.
    for (double x = -kCord; x < width + kCord; x += 6) {
        cairo_move_to(cr, x, y + kCord / 2);
        cairo_line_to(cr, x + kCord * 0.6, y - kCord / 2);
    }
    SetColor(cr, Palette::BrassDark, 0.7);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_rectangle(cr, 0, y - kCord / 2 - 8, width, 8);
    // An 8-unit shadow above and below the cord darkens towards it, from alpha 0 to 0.35.
    FillVertical(cr, Palette::Black, Palette::Black, y - kCord / 2 - 8, y - kCord / 2, 0, 0.35);
    cairo_rectangle(cr, 0, y + kCord / 2, width, 8);
    FillVertical(cr, Palette::Black, Palette::Black, y + kCord / 2, y + kCord / 2 + 8, 0.35, 0);
    cairo_restore(cr);

    // The tassel: a knot at the edge and a fringe hanging from it.
    const double knotX = edge - tasselSide * 3;
    // There are nine strands, fanning out to ±6.4 at 30 units below the cord.
    for (int strand = -4; strand <= 4; ++strand) {
        cairo_move_to(cr, knotX, y + 4);
        cairo_line_to(cr, knotX + strand * 1.6, y + 30);
    }
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, Palette::BrassDark);
    cairo_set_line_width(cr, 2.2);
    // Each strand is stroked dark and wide, then gold and narrow on the preserved path, which
    // gives it an outline.
    cairo_stroke_preserve(cr);
    SetColor(cr, Palette::Gold);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_restore(cr);
    GlossyBall(cr, knotX, y + 4, 6, Palette::Gold);
}

// A smooth flame shape rising from (cx, bottom).
void Flame(cairo_t* cr, double cx, double bottom, double w, double h, double lean, Rgb outer, Rgb inner)
{
    // The lambda traces a teardrop from the base point. Scaling by s shrinks the width, the height
    // and the lean together, so the inner flame shares the base and tilts the same way.
    auto shape = [&](double s) {
        cairo_move_to(cr, cx, bottom);
        cairo_curve_to(cr, cx - w * s, bottom, cx - w * 0.6 * s, bottom - h * 0.6 * s, cx + lean * s,
                       bottom - h * s);
        cairo_curve_to(cr, cx + w * 0.6 * s, bottom - h * 0.5 * s, cx + w * s, bottom, cx, bottom);
    };
    shape(1);
    // The outer flame fades from opaque at its base to alpha 0.2 at its tip.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, bottom, 0, bottom - h);
    cairo_pattern_add_color_stop_rgba(p, 0, outer.r, outer.g, outer.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, 0.2);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    shape(0.55);
    SetColor(cr, inner, 0.9);
    cairo_fill(cr);
}

// A neutral standing figure until the characters are drawn.
void Silhouette(cairo_t* cr, double cx, double top, double height, Rgb colour, double droop)
{
    double headR = height * 0.11;
    // droop moves the head right and down in proportion to the height.
    cairo_arc(cr, cx + droop * height * 0.05, top + headR + droop * height * 0.04, headR, 0, 2 * M_PI);
    // Starting a new sub-path keeps the body from being joined to the end of the head's arc by a
    // line.
    cairo_new_sub_path(cr);
    double shoulder = top + headR * 2.2;
    // The body is a bell, 0.4·height wide at its base, curving up to a point at the shoulder line.
    cairo_move_to(cr, cx - height * 0.2, top + height);
    cairo_curve_to(cr, cx - height * 0.22, shoulder + height * 0.3, cx - height * 0.16, shoulder, cx, shoulder);
    cairo_curve_to(cr, cx + height * 0.16, shoulder, cx + height * 0.22, shoulder + height * 0.3, cx + height * 0.2,
                   top + height);
    cairo_close_path(cr);
    SetColor(cr, colour);
    cairo_fill(cr);
}

void TrophyShape(cairo_t* cr, double w, double h, Rgb metal, int kind)
{
    // A base, a stem and a body that differs by kind: cup, crown, zen stone, torch.
    RoundedRect(cr, w * 0.2, h - 14, w * 0.6, 12, 3);
    SetColor(cr, Palette::WoodDark);
    cairo_fill(cr);
    cairo_rectangle(cr, w / 2 - 4, h * 0.55, 8, h * 0.35);
    SetColor(cr, Darker(metal, 0.2));
    cairo_fill(cr);
    double cy = h * 0.35;
    // Any kind other than 0, 1 or 2 takes the last branch, the torch bowl.
    if (kind == 0) {
        cairo_move_to(cr, w * 0.15, cy - h * 0.25);
        cairo_line_to(cr, w * 0.85, cy - h * 0.25);
        cairo_curve_to(cr, w * 0.85, cy + h * 0.15, w * 0.6, cy + h * 0.22, w / 2, cy + h * 0.22);
        cairo_curve_to(cr, w * 0.4, cy + h * 0.22, w * 0.15, cy + h * 0.15, w * 0.15, cy - h * 0.25);
        cairo_close_path(cr);
    } else if (kind == 1) {
        cairo_move_to(cr, w * 0.12, cy + h * 0.15);
        cairo_line_to(cr, w * 0.12, cy - h * 0.2);
        cairo_line_to(cr, w * 0.31, cy - h * 0.02);
        cairo_line_to(cr, w * 0.5, cy - h * 0.28);
        cairo_line_to(cr, w * 0.69, cy - h * 0.02);
        cairo_line_to(cr, w * 0.88, cy - h * 0.2);
        cairo_line_to(cr, w * 0.88, cy + h * 0.15);
        cairo_close_path(cr);
    } else if (kind == 2) {
        cairo_arc(cr, w / 2, cy, w * 0.33, 0, 2 * M_PI);
    } else {
        cairo_move_to(cr, w * 0.3, cy - h * 0.05);
        cairo_line_to(cr, w * 0.7, cy - h * 0.05);
        cairo_line_to(cr, w * 0.58, cy + h * 0.22);
        cairo_line_to(cr, w * 0.42, cy + h * 0.22);
        cairo_close_path(cr);
    }
    // The horizontal gradient puts a highlight at 35% of the box width, across every body shape.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    Rgb l = Lighter(metal, 0.5), d = Darker(metal, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 0, d.r, d.g, d.b);
    cairo_pattern_add_color_stop_rgb(p, 0.35, l.r, l.g, l.b);
    cairo_pattern_add_color_stop_rgb(p, 1, d.r, d.g, d.b);
    cairo_set_source(cr, p);
    // fill_preserve keeps the body path, so the outline below traces the same shape.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    SetColor(cr, Darker(metal, 0.6));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    if (kind == 2) {
        // Yin and yang on the zen stone.
        cairo_arc(cr, w / 2, cy, w * 0.16, 0, 2 * M_PI);
        SetColor(cr, Palette::Ink, 0.6);
        cairo_fill(cr);
    }
    if (kind == 3) {
        // The flame stands on the bowl's top edge, cy - 0.05·h, and leans 2 units.
        Flame(cr, w / 2, cy - h * 0.05, w * 0.22, h * 0.35, 2, Hex(0xFF7020), Hex(0xFFE080));
    }
    Twinkle(cr, w * 0.35, cy - h * 0.1, 5, Palette::White, 0.9);
}

} // namespace Content

// The pictures beside the entries of the How to Play pages: one column per
// page (the modes page has its own picture), one row per entry, each showing
// what its entry explains.
#include "HelpIcons.h"

#include "Levels.h"
#include "Paint.h"
#include "Scenery.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Content {

namespace {

// A point in the 76-by-76 space that HelpIcon scales every drawing to.
struct Pt {
    double x, y;
};

const Rgb kPegs[4] = {Palette::PegBlue, Palette::PegOrange, Palette::PegPurple, Palette::PegGreen};
// Indexes kPegs, so this order must match the array's order.
enum { BLUE, ORANGE, PURPLE, GREEN };

// Drawn before HelpIcon scales the context, so it fills the full w by h. FillVertical's gradient
// spans y = 0 to h.
void Backdrop(cairo_t* cr, double w, double h)
{
    cairo_rectangle(cr, 0, 0, w, h);
    FillVertical(cr, Hex(0x1E3266), Hex(0x0A1028), 0, h);
}

// A lit peg gets a glow at 1.9 times its radius, then a lighter ball with a stronger gloss on top.
void PegAt(cairo_t* cr, double x, double y, int colour, bool lit = false, double r = 6)
{
    Rgb c = kPegs[colour];
    if (lit) {
        Glow(cr, x, y, r * 1.9, Lighter(c, 0.4), 0.8);
        GlossyBall(cr, x, y, r, Lighter(c, 0.3), 1.4);
    } else {
        GlossyBall(cr, x, y, r, c);
    }
}

// The brick is drawn centred at the origin, then translated and rotated into place. The gradient
// runs across its thickness in rotated space: dark, light at 30%, then dark again. restore keeps
// the rotation from leaking into later drawing.
void BrickAt(cairo_t* cr, double x, double y, double w, double h, double angle, int colour)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    RoundedRect(cr, -w / 2, -h / 2, w, h, h * 0.35);
    Rgb c = kPegs[colour];
    cairo_pattern_t* p = cairo_pattern_create_linear(0, -h / 2, 0, h / 2);
    Rgb l = Lighter(c, 0.4), d = Darker(c, 0.45);
    cairo_pattern_add_color_stop_rgb(p, 0, d.r, d.g, d.b);
    cairo_pattern_add_color_stop_rgb(p, 0.3, l.r, l.g, l.b);
    cairo_pattern_add_color_stop_rgb(p, 1, d.r, d.g, d.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void BallAt(cairo_t* cr, double x, double y, double r = 5)
{
    GlossyBall(cr, x, y, r, Palette::Silver, 1.2);
}

// The path of a ball: a dotted line through the points.
void Path(cairo_t* cr, const std::vector<Pt>& points, Rgb c = Palette::White, double alpha = 0.85)
{
    // Needs at least one point. Dashes of 0.1 with round caps on a 1.8-wide line give round dots
    // about 4.1 units apart.
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 1.8);
    const double dash[2] = {0.1, 4};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i)
        cairo_line_to(cr, points[i].x, points[i].y);
    SetColor(cr, c, alpha);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A curved dotted path from a to b bending through the control point.
void Arc(cairo_t* cr, Pt a, Pt control, Pt b, Rgb c = Palette::White)
{
    std::vector<Pt> points;
    // Samples the quadratic Bézier at 17 points. For the point at t = 0.5, the weights are 0.25,
    // 0.5 and 0.25: a = (16, 50), control = (20, 14) and b = (52, 24) give (27, 25.5).
    for (int i = 0; i <= 16; ++i) {
        double t = i / 16.0, u = 1 - t;
        points.push_back({u * u * a.x + 2 * u * t * control.x + t * t * b.x,
                          u * u * a.y + 2 * u * t * control.y + t * t * b.y});
    }
    Path(cr, points, c);
}

// Before rotation the tip points along +x, size ahead of (x, y), with the base 0.6 x size behind.
// With y pointing down, an angle of pi/2 points down and -pi/2 points up. fill_preserve keeps the
// triangle for the outline stroke.
void ArrowHead(cairo_t* cr, double x, double y, double angle, double size, Rgb c)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, size, 0);
    cairo_line_to(cr, -size * 0.6, -size * 0.7);
    cairo_line_to(cr, -size * 0.6, size * 0.7);
    cairo_close_path(cr);
    SetColor(cr, c);
    cairo_fill_preserve(cr);
    SetColor(cr, Palette::Ink, 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Shared by LabelStyle and by the score-box fitting in Scoring, which leaves room for this outline
// on both sides.
constexpr double kLabelOutline = 2.2;

TextStyle LabelStyle(double size, Rgb top = Palette::White, Rgb bottom = Palette::White)
{
    TextStyle t;
    t.mSize = size;
    t.mTop = top;
    t.mBottom = bottom;
    t.mOutlineWidth = kLabelOutline;
    t.mShadow = 0.6;
    return t;
}

void Label(cairo_t* cr, const std::string& text, double x, double y, double size, Rgb top, Rgb bottom,
           Align align = Align::Centre)
{
    DrawText(cr, text, x, y, align, LabelStyle(size, top, bottom));
}

// The advance of a label's text, its outline not counted.
double LabelWidth(const std::string& text, double size)
{
    return TextWidth(text, LabelStyle(size));
}

// The launcher: a brass housing with its barrel pointing at the angle
// (radians, 0 is straight down).
void Launcher(cairo_t* cr, double x, double y, double angle, double scale = 1)
{
    // The barrel is drawn pointing down from the pivot. Rotating by -angle swings it towards +x
    // for positive angles: 0.75 makes (0, 15) about (10.2, 11). The ball is drawn after restore,
    // unrotated, so it covers the barrel's root.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -angle);
    RoundedRect(cr, -3.5 * scale, 0, 7 * scale, 15 * scale, 2 * scale);
    cairo_pattern_t* p = cairo_pattern_create_linear(-4 * scale, 0, 4 * scale, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, Palette::BrassDark.r, Palette::BrassDark.g, Palette::BrassDark.b);
    cairo_pattern_add_color_stop_rgb(p, 0.4, Palette::BrassLight.r, Palette::BrassLight.g, Palette::BrassLight.b);
    cairo_pattern_add_color_stop_rgb(p, 1, Palette::BrassDark.r, Palette::BrassDark.g, Palette::BrassDark.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    GlossyBall(cr, x, y, 7 * scale, Palette::Brass, 1.1);
}

// The free-ball bucket seen from the front, centred on x, its rim at y.
void BucketAt(cairo_t* cr, double x, double y, double w = 28, double h = 12)
{
    // The body narrows by 4 on each side towards the bottom. The brass rim bar is drawn after it,
    // 2 wider on each side, so it covers the top edge.
    cairo_move_to(cr, x - w / 2, y);
    cairo_line_to(cr, x + w / 2, y);
    cairo_line_to(cr, x + w / 2 - 4, y + h);
    cairo_line_to(cr, x - w / 2 + 4, y + h);
    cairo_close_path(cr);
    Rgb body = Hex(0x3A70D8);
    cairo_pattern_t* p = cairo_pattern_create_linear(x - w / 2, 0, x + w / 2, 0);
    Rgb d = Darker(body, 0.45), l = Lighter(body, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 0, d.r, d.g, d.b);
    cairo_pattern_add_color_stop_rgb(p, 0.3, l.r, l.g, l.b);
    cairo_pattern_add_color_stop_rgb(p, 1, d.r, d.g, d.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    RoundedRect(cr, x - w / 2 - 2, y - 2, w + 4, 4.5, 2);
    SetColor(cr, Palette::BrassLight);
    cairo_fill(cr);
}

// A computer mouse; lit picks the part shown in use: 0 left button,
// 1 right button, 2 the wheel.
void Mouse(cairo_t* cr, double x, double y, int lit)
{
    // The body outline is traced three times because each fill and stroke uses up the path. The
    // lit button is clipped to the rounded body so its highlight follows the corners. Values other
    // than 0, 1 and 2 light nothing.
    const double w = 26, h = 38;
    RoundedRect(cr, x - w / 2, y, w, h, 12);
    FillVertical(cr, Hex(0xEEF0F4), Hex(0x9AA0AE), y, y + h);
    RoundedRect(cr, x - w / 2, y, w, h, 12);
    SetColor(cr, Palette::Ink);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    if (lit == 0 || lit == 1) {
        cairo_save(cr);
        RoundedRect(cr, x - w / 2, y, w, h, 12);
        cairo_clip(cr);
        cairo_rectangle(cr, lit == 0 ? x - w / 2 : x, y, w / 2, 14);
        SetColor(cr, Hex(0xFFB030), 0.9);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y + 14);
    cairo_move_to(cr, x - w / 2, y + 14);
    cairo_line_to(cr, x + w / 2, y + 14);
    SetColor(cr, Palette::Ink, 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    RoundedRect(cr, x - 2.5, y + 3, 5, 9, 2.5);
    SetColor(cr, lit == 2 ? Hex(0xFFB030) : Hex(0x5A6070));
    cairo_fill(cr);
}

// The pointer arrow with its tip at (x, y).
void Pointer(cairo_t* cr, double x, double y, double s = 1)
{
    // A fixed arrow outline scaled by s: white fill with a black stroke, kept by fill_preserve.
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y + 15 * s);
    cairo_line_to(cr, x + 4 * s, y + 11.5 * s);
    cairo_line_to(cr, x + 7 * s, y + 17 * s);
    cairo_line_to(cr, x + 9.5 * s, y + 16 * s);
    cairo_line_to(cr, x + 6.5 * s, y + 10.5 * s);
    cairo_line_to(cr, x + 11 * s, y + 10.5 * s);
    cairo_close_path(cr);
    SetColor(cr, Palette::White);
    cairo_fill_preserve(cr);
    SetColor(cr, Palette::Black);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void Key(cairo_t* cr, double x, double y, double w, double h, const std::string& label, bool lit)
{
    // A dark copy 2 units lower is drawn first, and the face, 1 unit shorter, is drawn over it.
    // That leaves a rim below the key.
    RoundedRect(cr, x, y + 2, w, h, 4);
    SetColor(cr, Hex(0x30343E));
    cairo_fill(cr);
    RoundedRect(cr, x, y, w, h - 1, 4);
    FillVertical(cr, lit ? Hex(0xFFE6A0) : Hex(0xF0F0F4), lit ? Hex(0xE0A040) : Hex(0xB0B4C0), y, y + h);
    RoundedRect(cr, x, y, w, h - 1, 4);
    SetColor(cr, Palette::Ink);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    TextStyle t;
    t.mSize = 10;
    t.mTop = Palette::Ink;
    t.mBottom = Palette::Ink;
    t.mOutlineWidth = 0;
    t.mShadow = 0;
    // The 3.5 offset moves the size-10 label down from the key's middle.
    DrawText(cr, label, x + w / 2, y + h / 2 + 3.5, Align::Centre, t);
}

// Two speed chevrons pointing right (fast) or one bar and chevron (slow).
void Chevrons(cairo_t* cr, double x, double y, double size, int count, Rgb c)
{
    // Each triangle is 0.75 x size wide and spaced 0.75 x size apart, so neighbours touch. All of
    // them share one path, so a single fill and stroke draws them.
    for (int i = 0; i < count; ++i) {
        double x0 = x + i * size * 0.75;
        cairo_move_to(cr, x0, y - size / 2);
        cairo_line_to(cr, x0 + size * 0.75, y);
        cairo_line_to(cr, x0, y + size / 2);
        cairo_close_path(cr);
    }
    SetColor(cr, c);
    cairo_fill_preserve(cr);
    SetColor(cr, Palette::Ink, 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// A circular arrow: the replay sign.
void ReplaySign(cairo_t* cr, double x, double y, double r, Rgb c)
{
    // The arc leaves a gap of 0.3 pi. The arrowhead sits at the arc's start and is turned a
    // quarter turn from the radius there.
    cairo_save(cr);
    cairo_set_line_width(cr, r * 0.32);
    cairo_arc(cr, x, y, r, -M_PI * 0.35, M_PI * 1.35);
    SetColor(cr, c);
    cairo_stroke(cr);
    cairo_restore(cr);
    double a = -M_PI * 0.35;
    ArrowHead(cr, x + r * std::cos(a), y + r * std::sin(a), a + M_PI / 2, r * 0.55, c);
}

void Ribbon(cairo_t* cr, double x, double y, double s, Rgb c)
{
    // The two tails mirror each other through side = -1 and +1. They are drawn before the rosette
    // and the ball, which cover their tops.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, x + side * 4 * s, y + 6 * s);
        cairo_line_to(cr, x + side * 10 * s, y + 26 * s);
        cairo_line_to(cr, x + side * 5 * s, y + 22 * s);
        cairo_line_to(cr, x + side * 2 * s, y + 28 * s);
        cairo_line_to(cr, x - side * 2 * s, y + 8 * s);
        cairo_close_path(cr);
        SetColor(cr, Darker(c, 0.15));
        cairo_fill(cr);
    }
    StarPath(cr, x, y, 13 * s, 10.5 * s, 14, 0);
    SetColor(cr, Lighter(c, 0.2));
    cairo_fill(cr);
    GlossyBall(cr, x, y, 8.5 * s, c, 0.8);
    Ring(cr, x, y, 6 * s, 0.8 * s, Palette::Gold, 0.9);
}

// The "?" is placed 0.38 r below the centre and sized to the coin.
void Coin(cairo_t* cr, double x, double y, double r)
{
    GlossyBall(cr, x, y, r, Palette::Gold, 1.1);
    Ring(cr, x, y, r * 0.72, r * 0.08, Palette::BrassDark, 0.8);
    Label(cr, "?", x, y + r * 0.38, r * 1.05, Palette::BrassLight, Palette::Brass);
}

void Bolt(cairo_t* cr, const std::vector<Pt>& points, Rgb c)
{
    // Stroked twice along the same points: first wide and translucent in the given colour, then a
    // thin white core on top.
    for (double width : {5.0, 1.8}) {
        cairo_move_to(cr, points[0].x, points[0].y);
        for (size_t i = 1; i < points.size(); ++i)
            cairo_line_to(cr, points[i].x, points[i].y);
        cairo_set_line_width(cr, width);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        SetColor(cr, width > 2 ? c : Palette::White, width > 2 ? 0.55 : 1);
        cairo_stroke(cr);
    }
}

// (x, y) is the middle of the base. The right and left halves are filled in two shades, and two
// concentric dots sit 55% of the way up.
void Pyramid(cairo_t* cr, double x, double y, double w, double h)
{
    cairo_move_to(cr, x, y - h);
    cairo_line_to(cr, x + w / 2, y);
    cairo_line_to(cr, x, y);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xB08A4A));
    cairo_fill(cr);
    cairo_move_to(cr, x, y - h);
    cairo_line_to(cr, x, y);
    cairo_line_to(cr, x - w / 2, y);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xE8C47A));
    cairo_fill(cr);
    cairo_arc(cr, x, y - h * 0.55, h * 0.14, 0, 2 * M_PI);
    SetColor(cr, Palette::White);
    cairo_fill(cr);
    cairo_arc(cr, x, y - h * 0.55, h * 0.07, 0, 2 * M_PI);
    SetColor(cr, Hex(0x2A6AD8));
    cairo_fill(cr);
}

// A paddle tapering from a 4-unit round end at the pivot to a 1.5-unit round tip at length. It is
// rotated by angle, and the pin is drawn after restore so it is not rotated.
void Flipper(cairo_t* cr, double x, double y, double length, double angle)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, -4);
    cairo_line_to(cr, length, -1.5);
    cairo_arc(cr, length, 0, 1.5, -M_PI / 2, M_PI / 2);
    cairo_line_to(cr, 0, 4);
    cairo_arc(cr, 0, 0, 4, M_PI / 2, M_PI * 1.5);
    FillVertical(cr, Hex(0xFF7070), Hex(0xA02020), -4, 4);
    cairo_restore(cr);
    GlossyBall(cr, x, y, 2.2, Palette::Silver);
}

// The brim's circle is squashed by scale(1, 0.35) while the path is built. The fill comes after
// restore and keeps the elliptical path. The crown and its band follow, drawn over the brim.
void MagicHat(cairo_t* cr, double x, double y, double s)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1, 0.35);
    cairo_arc(cr, 0, 0, 9 * s, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColor(cr, Hex(0x2A1860));
    cairo_fill(cr);
    RoundedRect(cr, x - 5.5 * s, y - 13 * s, 11 * s, 13 * s, 1.5 * s);
    FillVertical(cr, Hex(0x6A44C8), Hex(0x34207A), y - 13 * s, y);
    cairo_rectangle(cr, x - 5.5 * s, y - 4 * s, 11 * s, 2.5 * s);
    SetColor(cr, Palette::Gold);
    cairo_fill(cr);
    Twinkle(cr, x + 3 * s, y - 10 * s, 3 * s, Palette::Gold);
}

// dx and dy give the direction of travel and must not both be 0, since the length divides them.
// Four glows trail behind along the reverse direction, from the farthest and smallest (0.8 r at
// 3.6 r back) to the nearest (1.4 r at 0.9 r back).
void Fireball(cairo_t* cr, double x, double y, double r, double dx, double dy)
{
    double len = std::hypot(dx, dy);
    double ux = dx / len, uy = dy / len;
    for (int i = 4; i >= 1; --i)
        Glow(cr, x - ux * r * i * 0.9, y - uy * r * i * 0.9, r * (1.6 - i * 0.2), Hex(0xFF6A10), 0.45);
    Glow(cr, x, y, r * 2.2, Hex(0xFFA020), 0.8);
    GlossyBall(cr, x, y, r, Hex(0xFF8A2A), 1.4);
}

// Explosion sparkle around a peg.
void Burst(cairo_t* cr, double x, double y, double r, Rgb c)
{
    Rays(cr, x, y, r, 10, c, 0.85);
    Glow(cr, x, y, r * 0.5, Lighter(c, 0.5), 0.9);
}

// A small figure's head for the players and masters.
void Head(cairo_t* cr, double x, double y, double r, Rgb c)
{
    // The shoulders, a half disc below the head, are drawn first so the head covers their top
    // edge.
    cairo_arc(cr, x, y + r * 2.1, r * 1.35, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    SetColor(cr, Darker(c, 0.2));
    cairo_fill(cr);
    GlossyBall(cr, x, y, r, c, 0.9);
    for (int side : {-1, 1}) {
        cairo_arc(cr, x + side * r * 0.35, y - r * 0.05, r * 0.15, 0, 2 * M_PI);
        SetColor(cr, Palette::Ink);
        cairo_fill(cr);
    }
}

void Cross(cairo_t* cr, double x, double y, double r)
{
    // A wide dark stroke, then a narrower coloured one over the same path, kept by
    // stroke_preserve, which gives the cross an outline.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x - r, y - r);
    cairo_line_to(cr, x + r, y + r);
    cairo_move_to(cr, x + r, y - r);
    cairo_line_to(cr, x - r, y + r);
    cairo_set_line_width(cr, 4);
    SetColor(cr, Palette::Ink);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2.4);
    SetColor(cr, Hex(0xFF4040));
    cairo_stroke(cr);
}

// A file with a folded corner, for replay files.
void FileSheet(cairo_t* cr, double x, double y, double w, double h)
{
    // The corner folds at 8 units from the top-right. The outline is traced again because
    // FillVertical uses up the path.
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + w - 8, y);
    cairo_line_to(cr, x + w, y + 8);
    cairo_line_to(cr, x + w, y + h);
    cairo_line_to(cr, x, y + h);
    cairo_close_path(cr);
    FillVertical(cr, Palette::Cream, Hex(0xC8B898), y, y + h);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + w - 8, y);
    cairo_line_to(cr, x + w, y + 8);
    cairo_line_to(cr, x + w, y + h);
    cairo_line_to(cr, x, y + h);
    cairo_close_path(cr);
    SetColor(cr, Palette::Ink);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    ReplaySign(cr, x + w / 2, y + h / 2 + 2, w * 0.24, Hex(0x2A8A2A));
}

void Fever(cairo_t* cr, double x, double y, double w, double h)
{
    // The frame extends 2 units past the meter on every side.
    RoundedRect(cr, x - 2, y - 2, w + 4, h + 4, 4);
    SetColor(cr, Palette::BrassDark);
    cairo_fill(cr);
    const Rgb bands[4] = {Hex(0xFFE040), Hex(0xFFA020), Hex(0xFF5A20), Hex(0xD02A80)};
    // Bands stack from the bottom up, each one unit shorter than a quarter, which leaves dark gaps
    // between them. The top band is faint, so three of four read as filled.
    for (int i = 0; i < 4; ++i) {
        double bh = h / 4;
        cairo_rectangle(cr, x, y + h - (i + 1) * bh, w, bh - 1);
        SetColor(cr, bands[i], i < 3 ? 1 : 0.35);
        cairo_fill(cr);
    }
}

// Page 1: controls.
void Controls(cairo_t* cr, int row)
{
    // Rows 0 to 2 have their own cases. Any other row, 3 included, falls to the default, and the
    // same holds in every page function below.
    switch (row) {
    case 0:
        Launcher(cr, 20, 14, 0.75);
        Path(cr, {{26, 21}, {52, 48}});
        Pointer(cr, 52, 48);
        // The mouse sits to the right of the pointer with its left button lit.
        Mouse(cr, 60, 4, 0);
        break;
    case 1:
        Mouse(cr, 20, 20, 1);
        Chevrons(cr, 40, 38, 16, 2, Hex(0x7AE0FF));
        Label(cr, "x8", 52, 66, 13, Palette::White, Hex(0xB6FFFF));
        break;
    case 2:
        Mouse(cr, 22, 18, 2);
        // The arrow over the lit wheel points up. The two paths show the aim moving in small steps
        // either side of the launcher.
        ArrowHead(cr, 22, 10, -M_PI / 2, 6, Hex(0xFFB030));
        Launcher(cr, 56, 14, 0.15);
        Path(cr, {{55, 22}, {51, 56}}, Hex(0x7AE0FF));
        Path(cr, {{57, 22}, {61, 56}}, Palette::White);
        // Two arrowheads at the same point, at 0 and pi, make a left-and-right arrow.
        ArrowHead(cr, 56, 60, 0, 4, Hex(0xFFB030));
        ArrowHead(cr, 56, 60, M_PI, 4, Hex(0xFFB030));
        break;
    default:
        // Both arrow keys are lit, and the Enter key is not.
        Key(cr, 6, 10, 22, 20, "<", true);
        Key(cr, 32, 10, 22, 20, ">", true);
        Key(cr, 10, 44, 44, 22, "Enter", false);
        Launcher(cr, 66, 14, 0.3, 0.8);
        BallAt(cr, 64, 42, 4);
        Path(cr, {{64, 24}, {64, 36}});
        break;
    }
}

// Page 2: the four kinds of peg.
void Pegs(cairo_t* cr, int row)
{
    switch (row) {
    case 0:
        PegAt(cr, 22, 38, BLUE, false, 11);
        // A round peg and a brick of the same colour.
        BrickAt(cr, 54, 38, 30, 11, -0.5, BLUE);
        break;
    case 1:
        PegAt(cr, 22, 26, ORANGE, false, 9);
        PegAt(cr, 44, 18, ORANGE, false, 7);
        BrickAt(cr, 44, 44, 26, 10, 0.3, ORANGE);
        Label(cr, "x10", 40, 70, 15, Palette::Gold, Hex(0xFF8020));
        break;
    case 2:
        // The arc runs from the small purple peg to the large one.
        Arc(cr, {16, 50}, {20, 14}, {52, 24}, Hex(0xD8B0FF));
        PegAt(cr, 56, 26, PURPLE, false, 10);
        PegAt(cr, 16, 52, PURPLE, false, 5);
        Label(cr, "x50", 38, 70, 15, Hex(0xF0C8FF), Hex(0xB060F0));
        break;
    default:
        PegAt(cr, 24, 36, GREEN, true, 10);
        PegAt(cr, 54, 40, GREEN, false, 10);
        Twinkle(cr, 30, 20, 8, Palette::Gold);
        Twinkle(cr, 14, 52, 5, Palette::White);
        break;
    }
}

// Page 3: scoring.
void Scoring(cairo_t* cr, int row)
{
    switch (row) {
    case 0:
        // The dotted path passes through the three lit pegs it hit.
        Path(cr, {{8, 10}, {20, 30}, {40, 22}, {58, 38}});
        PegAt(cr, 20, 30, BLUE, true);
        PegAt(cr, 40, 22, BLUE, true);
        PegAt(cr, 58, 38, ORANGE, true);
        Label(cr, "x3", 38, 66, 17, Palette::Gold, Hex(0xFF8020));
        break;
    case 1:
        Fever(cr, 52, 10, 14, 56);
        PegAt(cr, 18, 24, ORANGE, false, 7);
        // The crossed orange peg sits beside the fever meter and an upward arrow.
        Cross(cr, 18, 24, 6);
        ArrowHead(cr, 36, 40, -M_PI / 2, 9, Hex(0xFFE040));
        Label(cr, "x5", 24, 66, 14, Palette::Gold, Hex(0xFF8020));
        break;
    case 2:
        // The star path is built twice: FillVertical uses up the first, and the second is for the
        // outline stroke.
        StarPath(cr, 38, 32, 24, 10, 5, -M_PI / 2);
        FillVertical(cr, Hex(0xFFF0A0), Hex(0xE09A10), 8, 56);
        StarPath(cr, 38, 32, 24, 10, 5, -M_PI / 2);
        SetColor(cr, Palette::Ink);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        Label(cr, "+25,000", 38, 70, 12, Palette::White, Hex(0xB6FFFF));
        break;
    default: {
        // The base layout's holes from the wall to the middle, each value in
        // thousands, in one size that the widest fits its box in.
        std::string values[3];
        double widest = 0;
        for (int i = 0; i < 3; ++i) {
            // Each score is divided by 1000 and given a K suffix. The widest label at size 1 sets
            // the common size.
            values[i] = std::to_string(kFeverHoleScores[i] / 1000) + "K";
            widest = std::max(widest, LabelWidth(values[i], 1));
        }
        // The largest size that fits the widest value in a 22-wide box, minus the outline on both
        // sides and 1 more, capped at 9. A widest width of 2.0 at size 1 gives (22 - 4.4 - 1) / 2
        // = 8.3.
        const double size = std::min(9.0, (22 - 2 * kLabelOutline - 1) / widest);
        for (int i = 0; i < 3; ++i) {
            // Boxes 22 wide at a 24-unit pitch from x = 4: spans 4..26, 28..50 and 52..74. The
            // middle one is highlighted, and its centre at 38 is where the ball lands.
            RoundedRect(cr, 4 + i * 24, 48, 22, 22, 3);
            SetColor(cr, i == 1 ? Hex(0xE0A020) : Hex(0x2A4A8A));
            cairo_fill(cr);
            Label(cr, values[i], 15 + i * 24, 63, size, Palette::White, Palette::White);
        }
        Path(cr, {{38, 6}, {38, 40}});
        BallAt(cr, 38, 40);
        Twinkle(cr, 52, 22, 7, Palette::Gold);
        break;
    }
    }
}

// Page 4: free balls.
void FreeBalls(cairo_t* cr, int row)
{
    switch (row) {
    case 0:
        // The ball curves down into the bucket, and the +1 is shown beside it.
        Arc(cr, {14, 8}, {20, 40}, {38, 50});
        BallAt(cr, 38, 50);
        BucketAt(cr, 38, 56);
        Label(cr, "+1", 62, 26, 14, Hex(0x9AFF9A), Hex(0x30C030));
        break;
    case 1:
        Label(cr, "25K", 38, 30, 20, Palette::Gold, Hex(0xFF8020));
        BallAt(cr, 28, 52, 7);
        Label(cr, "+1", 50, 58, 14, Hex(0x9AFF9A), Hex(0x30C030));
        break;
    case 2:
        Coin(cr, 30, 38, 18);
        Twinkle(cr, 56, 18, 8, Palette::Gold);
        Label(cr, "+1", 60, 64, 14, Hex(0x9AFF9A), Hex(0x30C030));
        break;
    default:
        BallAt(cr, 20, 24, 8);
        // A crossed ball beside a star.
        Cross(cr, 20, 24, 8);
        StarPath(cr, 54, 26, 14, 6, 5, -M_PI / 2);
        FillVertical(cr, Hex(0xFFF0A0), Hex(0xE09A10), 12, 40);
        Label(cr, "VS", 38, 66, 15, Hex(0xFF9A9A), Hex(0xD03030));
        break;
    }
}

// Page 6: duel rules.
void Duel(cairo_t* cr, int row)
{
    switch (row) {
    case 0:
        Head(cr, 18, 24, 9, Hex(0x6AA8FF));
        Head(cr, 58, 24, 9, Hex(0xFF8A6A));
        Arc(cr, {26, 16}, {38, 2}, {50, 16}, Palette::Gold);
        // The arrowhead sits at the arc's end, pointing from one player towards the other.
        ArrowHead(cr, 50, 16, 0.8, 4, Palette::Gold);
        Label(cr, "VS", 38, 60, 15, Hex(0xFF9A9A), Hex(0xD03030));
        break;
    case 1:
        PegAt(cr, 22, 28, ORANGE, false, 11);
        Cross(cr, 22, 28, 9);
        Label(cr, "-25%", 44, 66, 16, Hex(0xFF9A9A), Hex(0xD03030));
        break;
    case 2:
        Head(cr, 18, 22, 8, Hex(0x6AA8FF));
        StarPath(cr, 54, 24, 14, 6, 5, -M_PI / 2);
        FillVertical(cr, Hex(0xFFF0A0), Hex(0xE09A10), 10, 38);
        Label(cr, "+5,000", 38, 68, 12, Palette::White, Hex(0xB6FFFF));
        break;
    default:
        Burst(cr, 24, 30, 18, Palette::Gold);
        PegAt(cr, 24, 30, ORANGE, true, 8);
        // Three faint empty circles stand to the right of the burst.
        for (int i = 0; i < 3; ++i) {
            cairo_arc(cr, 60, 14 + i * 18, 6, 0, 2 * M_PI);
            SetColor(cr, Palette::White, 0.35);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
        Label(cr, "END", 26, 68, 13, Palette::White, Hex(0xB6FFFF));
        break;
    }
}

// Page 7: instant replays.
void Replays(cairo_t* cr, int row)
{
    switch (row) {
    case 0:
        GlossyBall(cr, 38, 38, 26, Hex(0x2A8A2A), 0.8);
        ReplaySign(cr, 38, 38, 13, Palette::White);
        break;
    case 1:
        // Three film frames 24 apart. Each has sprocket holes drawn as one path above and below a
        // picture, and its own peg. The middle peg is orange, and only the last one is lit.
        for (int i = 0; i < 3; ++i) {
            RoundedRect(cr, 4 + i * 24, 18, 22, 34, 2);
            SetColor(cr, Hex(0x1A1A22));
            cairo_fill(cr);
            for (int j = 0; j < 3; ++j) {
                cairo_rectangle(cr, 7 + i * 24 + j * 6, 20, 3, 3);
                cairo_rectangle(cr, 7 + i * 24 + j * 6, 47, 3, 3);
            }
            SetColor(cr, Palette::Cream);
            cairo_fill(cr);
            cairo_rectangle(cr, 7 + i * 24, 25, 16, 20);
            SetColor(cr, Hex(0x2A4A8A));
            cairo_fill(cr);
            PegAt(cr, 15 + i * 24, 35, i == 1 ? ORANGE : BLUE, i == 2, 4);
        }
        Label(cr, "1 2 3", 38, 68, 12, Palette::White, Hex(0xB6FFFF));
        break;
    case 2:
        // Slow on the left, fast on the right.
        cairo_move_to(cr, 10, 18);
        cairo_line_to(cr, 22, 26);
        cairo_line_to(cr, 10, 34);
        cairo_close_path(cr);
        SetColor(cr, Hex(0x7AE0FF));
        cairo_fill(cr);
        Label(cr, "slow", 18, 50, 10, Palette::White, Hex(0xB6FFFF));
        Chevrons(cr, 44, 26, 14, 2, Hex(0xFFB030));
        Label(cr, "fast", 56, 50, 10, Palette::White, Hex(0xFFE0A0));
        Path(cr, {{6, 62}, {70, 62}});
        BallAt(cr, 38, 62, 4);
        break;
    default:
        FileSheet(cr, 18, 8, 40, 52);
        // An arrow pointing down under the file.
        ArrowHead(cr, 38, 68, M_PI / 2, 6, Hex(0x9AFF9A));
        break;
    }
}

// Page 8: extra tidbits.
void Tidbits(cairo_t* cr, int row)
{
    switch (row) {
    case 0: {
        const Rgb masters[4] = {Hex(0x88FFFF), Hex(0x88FF88), Hex(0xFFFF88), Hex(0xFF88FF)};
        // Four heads in a 2 by 2 grid at x = 14 or 60 and y = 16 or 50, around a gold replay sign.
        for (int i = 0; i < 4; ++i)
            Head(cr, 14 + (i % 2) * 46 + (i / 2) * 0, 16 + (i / 2) * 34, 8, masters[i]);
        ReplaySign(cr, 38, 36, 9, Palette::Gold);
        break;
    }
    case 1:
        // Rows 1 and 2 draw the same ribbon in two colours; row 2 adds "ACE".
        Ribbon(cr, 38, 28, 1.5, Hex(0x2A5AD8));
        break;
    case 2:
        Ribbon(cr, 38, 28, 1.5, Hex(0xC82A2A));
        Label(cr, "ACE", 38, 33, 11, Palette::White, Palette::Gold);
        break;
    default:
        FileSheet(cr, 6, 6, 30, 40);
        Pointer(cr, 28, 32);
        // The curve leads from the file to the box holding a peg.
        Arc(cr, {36, 44}, {50, 62}, {60, 48}, Palette::Gold);
        RoundedRect(cr, 48, 26, 24, 24, 6);
        FillVertical(cr, Hex(0x3A8AD8), Hex(0x1A3A7A), 26, 50);
        PegAt(cr, 60, 38, ORANGE, false, 6);
        break;
    }
}

// Page 9: long-range style shots.
void StyleShots(cairo_t* cr, int row)
{
    switch (row) {
    case 0:
        // The path passes a lit peg and ends at a ball over a wider bucket.
        Path(cr, {{20, 4}, {24, 26}, {40, 54}});
        PegAt(cr, 24, 26, BLUE, true, 6);
        BallAt(cr, 40, 52, 4);
        BucketAt(cr, 42, 58, 30);
        Label(cr, "1", 12, 34, 12, Palette::Gold, Hex(0xFF8020));
        break;
    case 1:
        // Rows 1 to 3 link lit pegs with arcs. Row 2 chains two arcs through a green peg, and row
        // 3 uses a taller arc whose control point lies above the icon.
        Arc(cr, {10, 40}, {38, 6}, {66, 40});
        PegAt(cr, 10, 40, ORANGE, true);
        PegAt(cr, 66, 40, PURPLE, true);
        Label(cr, "1/3", 38, 66, 13, Palette::White, Hex(0xB6FFFF));
        break;
    case 2:
        Arc(cr, {8, 30}, {22, 4}, {36, 30});
        Arc(cr, {36, 30}, {52, 4}, {68, 30});
        PegAt(cr, 8, 30, ORANGE, true);
        PegAt(cr, 36, 30, GREEN, true);
        PegAt(cr, 68, 30, ORANGE, true);
        Label(cr, "x2", 38, 64, 14, Palette::Gold, Hex(0xFF8020));
        break;
    default:
        Arc(cr, {6, 52}, {38, -14}, {70, 52});
        PegAt(cr, 6, 52, PURPLE, true);
        PegAt(cr, 70, 52, ORANGE, true);
        Label(cr, "2/3", 38, 66, 13, Palette::White, Hex(0xB6FFFF));
        break;
    }
}

// Page 10: slides, walls and the bucket.
void MoreStyleShots(cairo_t* cr, int row)
{
    switch (row) {
    case 0:
        for (int i = 0; i < 6; ++i) {
            // Six lit pegs along a 30-radius arc centred at (38, 62), from 1.15 pi to 1.85 pi: the
            // upper half of a circle.
            double a = M_PI * (1.15 + i * 0.14);
            PegAt(cr, 38 + 30 * std::cos(a), 62 + 30 * std::sin(a), BLUE, true, 5);
        }
        for (int i = 0; i < 3; ++i) {
            // Three short lines, each offset by (3, 5) from the one before, are stroked together
            // as one path.
            cairo_move_to(cr, 50 + i * 3, 18 + i * 5);
            cairo_line_to(cr, 66 + i * 3, 18 + i * 5);
        }
        SetColor(cr, Palette::White, 0.7);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        BallAt(cr, 52, 30, 5);
        break;
    case 1:
        // A stone wall along the left edge. The ball's path turns back at x = 11, just inside it.
        cairo_rectangle(cr, 0, 0, 10, 76);
        FillVertical(cr, Palette::Stone, Palette::StoneDark, 0, 76);
        Path(cr, {{40, 4}, {11, 30}, {60, 52}});
        BallAt(cr, 16, 30, 4);
        PegAt(cr, 62, 54, ORANGE, true);
        break;
    case 2:
        BucketAt(cr, 30, 58, 30);
        Path(cr, {{14, 6}, {24, 56}, {56, 20}});
        Burst(cr, 58, 18, 14, Palette::Gold);
        PegAt(cr, 58, 18, ORANGE, true, 6);
        break;
    default:
        BucketAt(cr, 40, 58, 30);
        Path(cr, {{12, 4}, {26, 56}});
        Arc(cr, {26, 56}, {34, 0}, {40, 52});
        BallAt(cr, 40, 50, 4);
        Twinkle(cr, 62, 22, 7, Palette::Gold);
        break;
    }
}

// Page 11: streaks and clearing.
void StillMoreStyleShots(cairo_t* cr, int row)
{
    switch (row) {
    case 0:
    case 1: {
        BucketAt(cr, 38, 56, 34);
        // Five balls, or ten in two rows of five.
        const int balls = row == 0 ? 5 : 10;
        for (int i = 0; i < balls; ++i)
            BallAt(cr, 10 + (i % 5) * 14, 10 + (i / 5) * 12, 4.5);
        Label(cr, row == 0 ? "x5" : "x10", 38, 48, 13, Palette::Gold, Hex(0xFF8020));
        break;
    }
    case 2: {
        const Pt pegs[6] = {{12, 20}, {26, 36}, {40, 24}, {52, 42}, {64, 28}, {30, 58}};
        Path(cr, {{6, 4}, {12, 20}, {26, 36}, {40, 24}, {52, 42}, {64, 28}});
        // The five pegs along the path are lit. The sixth, off the path at (30, 58), is not.
        for (int i = 0; i < 6; ++i)
            PegAt(cr, pegs[i].x, pegs[i].y, ORANGE, i < 5, 6);
        break;
    }
    default:
        // Rays spread behind the 100% label.
        Rays(cr, 38, 30, 34, 14, Palette::Gold, 0.6);
        Label(cr, "100%", 38, 38, 18, Palette::White, Hex(0xFFE040));
        Twinkle(cr, 14, 58, 6, Palette::White);
        Twinkle(cr, 62, 60, 5, Palette::Gold);
        break;
    }
}

// Page 12: the masters' powers.
void MasterShots(cairo_t* cr, int row)
{
    switch (row) {
    case 0:
        Burst(cr, 22, 22, 14, Palette::Gold);
        PegAt(cr, 22, 22, ORANGE, true, 6);
        // Three paths fan out from the exploded peg, each ending at a ball 0.9 of the way to its
        // end.
        for (double dx : {-18.0, 10.0, 36.0}) {
            Path(cr, {{22, 26}, {38 + dx, 62}});
            BallAt(cr, 38 + dx * 0.9, 60, 4.5);
        }
        break;
    case 1:
        BucketAt(cr, 38, 58, 34);
        Path(cr, {{20, 6}, {30, 50}});
        Path(cr, {{58, 6}, {46, 50}});
        BallAt(cr, 30, 48, 4.5);
        BallAt(cr, 46, 48, 4.5);
        Label(cr, "+2", 62, 38, 12, Hex(0x9AFF9A), Hex(0x30C030));
        break;
    case 2:
        Flipper(cr, 12, 54, 24, 0.35);
        // The right flipper mirrors the left by using pi - 0.35.
        Flipper(cr, 64, 54, 24, M_PI - 0.35);
        Path(cr, {{28, 58}, {34, 22}});
        BallAt(cr, 28, 58, 4.5);
        PegAt(cr, 36, 16, BLUE, true, 6);
        break;
    default: {
        const Pt pegs[5] = {{10, 14}, {30, 30}, {20, 52}, {48, 44}, {64, 62}};
        // The bolt runs through the same five points as the lit pegs drawn over it.
        Bolt(cr, {{10, 14}, {30, 30}, {20, 52}, {48, 44}, {64, 62}}, Hex(0x8AD8FF));
        for (const Pt& p : pegs)
            PegAt(cr, p.x, p.y, BLUE, true, 5);
        break;
    }
    }
}

// Page 13: more masters' powers.
void MoreMasterShots(cairo_t* cr, int row)
{
    switch (row) {
    case 0:
        // The path bends around the pyramid and into the bucket.
        Pyramid(cr, 38, 40, 28, 24);
        Path(cr, {{8, 4}, {12, 48}, {36, 58}});
        BucketAt(cr, 40, 62, 28);
        Cross(cr, 60, 12, 5);
        break;
    case 1:
        Pyramid(cr, 24, 34, 28, 24);
        Path(cr, {{18, 2}, {21, 18}, {46, 54}});
        BallAt(cr, 21, 18, 4);
        BucketAt(cr, 50, 60, 28);
        break;
    case 2:
        BallAt(cr, 30, 34, 8);
        // The hat sits on top of the ball, 7 units above its centre.
        MagicHat(cr, 30, 27, 1);
        Path(cr, {{30, 44}, {38, 56}});
        BucketAt(cr, 42, 62, 30);
        break;
    default:
        BucketAt(cr, 38, 60, 34);
        Path(cr, {{8, 6}, {22, 56}});
        Arc(cr, {22, 56}, {30, 10}, {40, 54}, Hex(0xFFB030));
        // The fireball heads along (1, 3), so its tail trails up and to the left, back along the
        // path it came from.
        Fireball(cr, 22, 55, 5, 1, 3);
        break;
    }
}

} // namespace

// The backdrop is drawn at full size. Scaling by w/76 and h/76 then lets each page draw in a
// 76-by-76 space whatever the icon's size, and restore hands the caller back an unscaled context.
// Columns 0 to 10 pick their page; any other column, 11 included, draws MoreMasterShots.
void HelpIcon(cairo_t* cr, int column, int row, double w, double h)
{
    Backdrop(cr, w, h);
    cairo_save(cr);
    cairo_scale(cr, w / 76.0, h / 76.0);
    switch (column) {
    case 0: Controls(cr, row); break;
    case 1: Pegs(cr, row); break;
    case 2: Scoring(cr, row); break;
    case 3: FreeBalls(cr, row); break;
    case 4: Duel(cr, row); break;
    case 5: Replays(cr, row); break;
    case 6: Tidbits(cr, row); break;
    case 7: StyleShots(cr, row); break;
    case 8: MoreStyleShots(cr, row); break;
    case 9: StillMoreStyleShots(cr, row); break;
    case 10: MasterShots(cr, row); break;
    default: MoreMasterShots(cr, row); break;
    }
    cairo_restore(cr);
}

} // namespace Content

#include "Paint.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace Content {

// Per-channel linear interpolation: t=0 gives a and t=1 gives b. There is no clamping, so t
// outside [0,1] extrapolates. For example, channels 0.2 and 0.6 at t=0.25 give 0.3.
Rgb Mix(Rgb a, Rgb b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Lighter(Rgb c, double amount)
{
    return Mix(c, Palette::White, amount);
}

Rgb Darker(Rgb c, double amount)
{
    return Mix(c, Palette::Black, amount);
}

// A nonzero state never becomes zero under these shift-xor steps, which is why the constructor
// replaces a zero seed.
uint32_t Rng::Next()
{
    // xorshift32
    mState ^= mState << 13;
    mState ^= mState >> 17;
    mState ^= mState << 5;
    return mState;
}

void SetColor(cairo_t* cr, Rgb c, double alpha)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // The radius is kept between zero and half the shorter side, so the corners meet. For example,
    // w=40, h=10, r=8 gives r=5, and the ends become semicircles.
    r = std::max(0.0, std::min({r, w / 2, h / 2}));
    cairo_new_sub_path(cr);
    // The four arcs run clockwise from the top right in cairo's downward y; cairo joins each arc
    // to the previous end with a straight line, which forms the edges.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation)
{
    // A new sub-path makes the first line_to act as a move_to, so no line joins an earlier point.
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Starts at the top (-π/2) and alternates outer and inner radii every π/points; five
        // points gives ten vertices 36° apart.
        double a = rotation - M_PI / 2 + i * M_PI / points;
        double r = (i % 2) ? inner : outer;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void FillVertical(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double alphaTop, double alphaBottom)
{
    // The gradient spans y0 to y1 in user space and pads beyond it; the fill consumes the caller's
    // current path.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alphaTop);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alphaBottom);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void Glow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha)
{
    // Alpha falls through 1, 0.55, 0.15 and 0 (times alpha) at radii 0, 0.35, 0.7 and 1, giving a
    // soft edge rather than a linear ramp.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.35, c.r, c.g, c.b, alpha * 0.55);
    cairo_pattern_add_color_stop_rgba(p, 0.7, c.r, c.g, c.b, alpha * 0.15);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void GlossyBall(cairo_t* cr, double cx, double cy, double r, Rgb base, double shine)
{
    // This save bounds the clip set below; the second restore removes it before the rim is
    // stroked.
    cairo_save(cr);
    // The inner circle sits toward the top left, so the light comes from there. The outer radius
    // is slightly beyond r, so the darkest stop lies just outside the visible edge.
    cairo_pattern_t* body = cairo_pattern_create_radial(cx - 0.35 * r, cy - 0.4 * r, 0.05 * r, cx, cy, r * 1.02);
    Rgb light = Lighter(base, 0.55 * shine);
    Rgb dark = Darker(base, 0.55);
    cairo_pattern_add_color_stop_rgb(body, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(body, 0.5, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(body, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, body);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    // The circle path is kept so the clip can reuse it.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_clip(cr);

    // Light thrown back from below keeps the lower edge from going flat.
    Rgb bounce = Lighter(base, 0.35);
    cairo_pattern_t* back = cairo_pattern_create_radial(cx + 0.25 * r, cy + 0.75 * r, 0, cx + 0.25 * r,
                                                        cy + 0.75 * r, 0.65 * r);
    cairo_pattern_add_color_stop_rgba(back, 0, bounce.r, bounce.g, bounce.b, 0.55 * shine);
    cairo_pattern_add_color_stop_rgba(back, 1, bounce.r, bounce.g, bounce.b, 0);
    cairo_set_source(cr, back);
    // The paint is limited by the clip to the ball's disc.
    cairo_paint(cr);
    cairo_pattern_destroy(back);

    // Specular spot: a soft tilted ellipse.
    cairo_save(cr);
    cairo_translate(cr, cx - 0.3 * r, cy - 0.42 * r);
    cairo_rotate(cr, -0.5);
    // A unit circle scaled to 0.42r by 0.26r and rotated -0.5 rad becomes the tilted highlight.
    cairo_scale(cr, 0.42 * r, 0.26 * r);
    cairo_pattern_t* spot = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(spot, 0, 1, 1, 1, 0.95 * shine);
    cairo_pattern_add_color_stop_rgba(spot, 0.6, 1, 1, 1, 0.45 * shine);
    cairo_pattern_add_color_stop_rgba(spot, 1, 1, 1, 1, 0);
    cairo_set_source(cr, spot);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(spot);
    cairo_restore(cr);
    cairo_restore(cr);

    // Drawn after both restores, so the rim is not clipped. The minimum width of 0.7 and inset of
    // 0.35 keep tiny balls rimmed; r=10 gives width 0.9 and inset 0.45.
    Rgb rim = Darker(base, 0.65);
    SetColor(cr, rim, 0.6);
    cairo_set_line_width(cr, std::max(0.7, r * 0.09));
    cairo_arc(cr, cx, cy, r - std::max(0.35, r * 0.045), 0, 2 * M_PI);
    cairo_stroke(cr);
}

void Twinkle(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha)
{
    // The glow is painted first, so the star shape sits on top of it.
    Glow(cr, cx, cy, r * 0.6, c, alpha * 0.8);
    cairo_save(cr);
    SetColor(cr, Lighter(c, 0.6), alpha);
    // Each curve runs between two tips at distance r, with both control points near the centre,
    // which pinches the sides into a concave four-pointed shape.
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + r * 0.08, cy - r * 0.08, cx + r * 0.08, cy - r * 0.08, cx + r, cy);
    cairo_curve_to(cr, cx + r * 0.08, cy + r * 0.08, cx + r * 0.08, cy + r * 0.08, cx, cy + r);
    cairo_curve_to(cr, cx - r * 0.08, cy + r * 0.08, cx - r * 0.08, cy + r * 0.08, cx - r, cy);
    cairo_curve_to(cr, cx - r * 0.08, cy - r * 0.08, cx - r * 0.08, cy - r * 0.08, cx, cy - r);
    cairo_fill(cr);
    cairo_restore(cr);
}

void StarField(cairo_t* cr, double x, double y, double w, double h, int count, uint32_t seed, double alpha)
{
    // The same seed gives the same field. Each star draws its values in a fixed order, and
    // twinkles draw one more, so changing any draw shifts every later star.
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        double sx = x + rng.Uniform(0, w);
        double sy = y + rng.Uniform(0, h);
        double size = rng.Uniform();
        Rgb tint = Mix(Palette::White, rng.Uniform() < 0.5 ? Hex(0xFFE9B0) : Hex(0xB8D0FF), rng.Uniform(0, 0.7));
        double a = alpha * rng.Uniform(0.35, 1);
        // Stars whose size draw exceeds 0.93 become twinkles of radius 3 to 7; the rest are dots
        // of radius 0.45 to 1.35.
        if (size > 0.93) {
            Twinkle(cr, sx, sy, 3 + 4 * rng.Uniform(), tint, a);
        } else {
            SetColor(cr, tint, a);
            cairo_arc(cr, sx, sy, 0.45 + size * 0.9, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
}

void NightSky(cairo_t* cr, double w, double h, double duskAmount)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    Rgb top = Darker(Palette::Night, 0.3);
    Rgb mid = Palette::NightHigh;
    // With duskAmount 0 the bottom stays NightHigh. With 1 it mixes fully to the reddish hue and
    // then 80% of the way to Dusk.
    Rgb low = Mix(Mix(Palette::NightHigh, Hex(0x8A4A7A), duskAmount), Palette::Dusk, duskAmount * 0.8);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 0.55, mid.r, mid.g, mid.b);
    cairo_pattern_add_color_stop_rgb(p, 1, low.r, low.g, low.b);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void WoodFill(cairo_t* cr, double x, double y, double w, double h, uint32_t seed, Rgb base, bool vertical)
{
    cairo_save(cr);
    if (vertical) {
        // Draw in a rotated frame so the grain runs down the board.
        cairo_translate(cr, x + w, y);
        cairo_rotate(cr, M_PI / 2);
        std::swap(w, h);
        x = 0;
        y = 0;
    }
    cairo_rectangle(cr, x, y, w, h);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    Rgb light = Lighter(base, 0.12);
    Rgb dark = Darker(base, 0.18);
    cairo_pattern_add_color_stop_rgb(p, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(p, 0.5, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(p, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);

    Rng rng(seed);
    // The line count grows with height, with at least 4; h=22 gives 10 lines.
    int lines = std::max(4, int(h / 2.2));
    for (int i = 0; i < lines; ++i) {
        double gy = y + rng.Uniform(0, h);
        double amp = rng.Uniform(0.3, 2.2);
        double period = rng.Uniform(40, 160);
        double phase = rng.Uniform(0, 2 * M_PI);
        // About 70% of the lines are darker streaks and the rest lighter.
        bool darkLine = rng.Uniform() < 0.7;
        SetColor(cr, darkLine ? Darker(base, 0.45) : Lighter(base, 0.3), rng.Uniform(0.12, 0.35));
        cairo_set_line_width(cr, rng.Uniform(0.5, 1.6));
        // Starts 2 left of the edge and steps 8 until at least 8 past the right edge, so the wavy
        // line covers the whole width.
        cairo_move_to(cr, x - 2, gy);
        for (double gx = x; gx <= x + w + 8; gx += 8)
            cairo_line_to(cr, gx, gy + amp * std::sin(phase + gx * 2 * M_PI / period));
        cairo_stroke(cr);
    }
    // A knot or two on larger boards.
    int knots = int(w * h / 30000);
    for (int i = 0; i < knots; ++i) {
        double kx = x + rng.Uniform(0.1, 0.9) * w;
        double ky = y + rng.Uniform(0.2, 0.8) * h;
        double kr = rng.Uniform(3, 7);
        // Rings go from outer to inner, with the inner ones darker. The path is built under the
        // 2.2 horizontal scale but stroked after the restore, so the line width is not stretched.
        for (int ring = 3; ring >= 1; --ring) {
            SetColor(cr, Darker(base, 0.2 + 0.12 * ring), 0.25);
            cairo_save(cr);
            cairo_translate(cr, kx, ky);
            cairo_scale(cr, 2.2, 1);
            cairo_arc(cr, 0, 0, kr * ring / 3, 0, 2 * M_PI);
            cairo_restore(cr);
            cairo_set_line_width(cr, 0.9);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
}

void WoodInPath(cairo_t* cr, double x, double y, double w, double h, uint32_t seed, Rgb base, bool vertical)
{
    // The clip consumes the current path, so it is copied first and put back afterwards for the
    // caller's outline.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_save(cr);
    cairo_clip(cr);
    WoodFill(cr, x, y, w, h, seed, base, vertical);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
}

void StoneFill(cairo_t* cr, double x, double y, double w, double h, uint32_t seed)
{
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    // The dark background is the mortar that shows through the one-unit gaps around each block.
    SetColor(cr, Darker(Palette::StoneDark, 0.35));
    cairo_fill(cr);
    Rng rng(seed);
    // Row height is a third of h, clamped to 14..26; h=30 gives 14 and h=120 gives 26.
    double rowH = std::clamp(h / 3, 14.0, 26.0);
    int row = 0;
    for (double by = y; by < y + h; by += rowH, ++row) {
        // Each row starts up to 1.5 rows left of x so the joints stagger. Blocks can run past the
        // right and bottom edges; StonePanel clips to its rounded rectangle first.
        double bx = x - rng.Uniform(0, rowH * 1.5);
        while (bx < x + w) {
            double bw = rowH * rng.Uniform(1.3, 2.4);
            Rgb c = Mix(Palette::Stone, Palette::StoneDark, rng.Uniform(0, 0.7));
            c = Mix(c, Hex(0x8A7E6A), rng.Uniform(0, 0.35)); // a little warmth in the grey
            RoundedRect(cr, bx + 1, by + 1, bw - 2, rowH - 2, 3);
            cairo_pattern_t* p = cairo_pattern_create_linear(0, by, 0, by + rowH);
            Rgb top = Lighter(c, 0.18);
            Rgb bottom = Darker(c, 0.2);
            cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
            cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
            cairo_set_source(cr, p);
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(p);
            SetColor(cr, Lighter(c, 0.4), 0.35);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            // Speckles.
            for (int s = 0; s < int(bw * rowH / 40); ++s) {
                SetColor(cr, rng.Uniform() < 0.5 ? Darker(c, 0.4) : Lighter(c, 0.3), 0.3);
                cairo_arc(cr, bx + rng.Uniform(2, bw - 2), by + rng.Uniform(2, rowH - 2), rng.Uniform(0.4, 1.1), 0,
                          2 * M_PI);
                cairo_fill(cr);
            }
            bx += bw;
        }
    }
    cairo_restore(cr);
}

void BrassRim(cairo_t* cr, double x, double y, double w, double h, double radius, double width)
{
    cairo_save(cr);
    // A diagonal gradient whose light stop repeats at 0.7 gives a metallic sheen.
    cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x + w * 0.3, y + h);
    Rgb l = Palette::BrassLight, m = Palette::Brass, d = Palette::BrassDark;
    cairo_pattern_add_color_stop_rgb(p, 0, l.r, l.g, l.b);
    cairo_pattern_add_color_stop_rgb(p, 0.45, m.r, m.g, m.b);
    cairo_pattern_add_color_stop_rgb(p, 0.7, l.r, l.g, l.b);
    cairo_pattern_add_color_stop_rgb(p, 1, d.r, d.g, d.b);
    cairo_set_source(cr, p);
    cairo_set_line_width(cr, width);
    // Inset by half the width, so the stroke stays inside x..x+w.
    RoundedRect(cr, x + width / 2, y + width / 2, w - width, h - width, radius);
    cairo_stroke(cr);
    cairo_pattern_destroy(p);
    SetColor(cr, Palette::BrassDark, 0.8);
    cairo_set_line_width(cr, 1);
    // Dark hairlines on the outer and inner edges of the band; the inner radius shrinks by half
    // the width, not below zero.
    RoundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, radius + width / 2);
    cairo_stroke(cr);
    RoundedRect(cr, x + width - 0.5, y + width - 0.5, w - 2 * width + 1, h - 2 * width + 1,
                std::max(0.0, radius - width / 2));
    cairo_stroke(cr);
    cairo_restore(cr);
}

namespace {

void PanelShade(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    // Inner bevel: light along the top, shade along the bottom.
    cairo_save(cr);
    RoundedRect(cr, x, y, w, h, radius);
    cairo_clip(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.22);
    // The highlight fades over the top 12 units and the shade over the bottom 12, capped at the
    // middle for short panels; h=80 gives stops at 0.15 and 0.85, and h=20 puts both at 0.5.
    cairo_pattern_add_color_stop_rgba(p, std::min(0.5, 12 / h), 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, std::max(0.5, 1 - 12 / h), 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.35);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

} // namespace

void WoodPanel(cairo_t* cr, double x, double y, double w, double h, double radius, uint32_t seed)
{
    // The rim is 6% of the shorter side clamped to 2..6; a 60-high board gets 3.6.
    double rim = std::clamp(std::min(w, h) * 0.06, 2.0, 6.0);
    cairo_save(cr);
    RoundedRect(cr, x, y, w, h, radius);
    // The clip gives the wood's rectangle rounded corners; it is removed before the bevel and rim.
    cairo_clip(cr);
    WoodFill(cr, x, y, w, h, seed);
    cairo_restore(cr);
    PanelShade(cr, x, y, w, h, radius);
    BrassRim(cr, x, y, w, h, radius, rim);
}

void StonePanel(cairo_t* cr, double x, double y, double w, double h, double radius, uint32_t seed)
{
    double rim = std::clamp(std::min(w, h) * 0.05, 2.0, 5.0);
    cairo_save(cr);
    RoundedRect(cr, x, y, w, h, radius);
    cairo_clip(cr);
    StoneFill(cr, x, y, w, h, seed);
    cairo_restore(cr);
    PanelShade(cr, x, y, w, h, radius);
    BrassRim(cr, x, y, w, h, radius, rim);
}

void PillButton(cairo_t* cr, double x, double y, double w, double h, Rgb c, int state)
{
    // Half the height as radius makes fully round ends.
    double r = h / 2;
    if (state == 1)
        c = Lighter(c, 0.2);
    if (state == 2)
        c = Darker(c, 0.15);
    // Pressing moves the face and gloss down one unit while the shadow stays put, which reads as
    // sinking.
    double sink = state == 2 ? 1 : 0;
    cairo_save(cr);
    // Drop shadow.
    RoundedRect(cr, x + 1, y + 2, w - 2, h - 2, r);
    SetColor(cr, Palette::Black, 0.35);
    cairo_fill(cr);
    RoundedRect(cr, x + 1, y + 1 + sink, w - 2, h - 3, r);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    Rgb top = Lighter(c, 0.25), bottom = Darker(c, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 0.55, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    SetColor(cr, Darker(c, 0.6));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Gloss across the upper half.
    RoundedRect(cr, x + 4, y + 2.5 + sink, w - 8, (h - 4) * 0.45, r * 0.8);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y + 2, 0, y + h * 0.5);
    // A pressed button gets a weaker gloss.
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, state == 2 ? 0.3 : 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.05);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// Faces ---------------------------------------------------------------------

namespace {

// Created on the first CairoFace call and released by ShutdownPaint; gFaces loads each Face once
// and keeps it until then.
FT_Library gFreeType = nullptr;
std::map<Face, cairo_font_face_t*> gFaces;
// Only the address of this key matters to cairo's user-data lookup.
const cairo_user_data_key_t kFaceKey{};

void DoneFace(void* face)
{
    FT_Done_Face(static_cast<FT_Face>(face));
}

cairo_font_face_t* CairoFace(Face face)
{
    auto found = gFaces.find(face);
    if (found != gFaces.end())
        return found->second;
    // FreeType is started lazily; FT_Init_FreeType returns nonzero on failure.
    if (!gFreeType && FT_Init_FreeType(&gFreeType))
        throw std::runtime_error("cannot start FreeType");
    FT_Face ft = nullptr;
    std::string file = FaceFile(face);
    if (FT_New_Face(gFreeType, file.c_str(), 0, &ft))
        throw std::runtime_error("cannot open the font " + file);
    // cairo does not take ownership of the FT_Face. The user data makes cairo call DoneFace when
    // the font face is finally destroyed.
    cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(ft, 0);
    cairo_font_face_set_user_data(cairoFace, &kFaceKey, ft, DoneFace);
    gFaces[face] = cairoFace;
    return cairoFace;
}

void UseFace(cairo_t* cr, const TextStyle& style)
{
    cairo_set_font_face(cr, CairoFace(style.mFace));
    cairo_set_font_size(cr, style.mSize);
    cairo_font_options_t* options = cairo_font_options_create();
    // With hinting off, glyph metrics scale linearly with size, so TextWidth and DrawText agree at
    // any size.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

} // namespace

std::string FaceFile(Face face)
{
    // A fixed system font folder; a missing file makes CairoFace throw.
    const std::string dir = "/usr/share/fonts/truetype/dejavu/";
    switch (face) {
    case Face::Sans:
        return dir + "DejaVuSans.ttf";
    case Face::SansBold:
        return dir + "DejaVuSans-Bold.ttf";
    case Face::SansCondensedBold:
        return dir + "DejaVuSansCondensed-Bold.ttf";
    case Face::Serif:
        return dir + "DejaVuSerif.ttf";
    case Face::SerifBold:
        return dir + "DejaVuSerif-Bold.ttf";
    case Face::Mono:
        return dir + "DejaVuSansMono.ttf";
    case Face::MonoBold:
        return dir + "DejaVuSansMono-Bold.ttf";
    }
    // Reached only for values outside the enumerators.
    return dir + "DejaVuSans.ttf";
}

double TextWidth(const std::string& utf8, const TextStyle& style)
{
    // A 1x1 throwaway surface exists only to get a context with the style set for measuring.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(s);
    UseFace(cr, style);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, utf8.c_str(), &extents);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    // Returns the pen advance rather than the ink width, the same measure DrawText aligns by.
    return extents.x_advance;
}

void DrawText(cairo_t* cr, const std::string& utf8, double x, double y, Align align, const TextStyle& style)
{
    cairo_save(cr);
    UseFace(cr, style);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, utf8.c_str(), &extents);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    // Text 60 wide centred at x=100 starts at 70; right-aligned it starts at 40.
    if (align == Align::Centre)
        x -= extents.x_advance / 2;
    else if (align == Align::Right)
        x -= extents.x_advance;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (style.mShadow > 0) {
        // The shadow offset is size/14 with a minimum of 1; size 28 gives 2.
        double off = std::max(1.0, style.mSize / 14);
        cairo_move_to(cr, x + off, y + off);
        cairo_text_path(cr, utf8.c_str());
        SetColor(cr, Palette::Black, style.mShadow * style.mAlpha);
        // The shadow is stroked at the outline's width, so it matches the silhouette of the
        // outlined letters.
        cairo_set_line_width(cr, style.mOutlineWidth * 2);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    cairo_move_to(cr, x, y);
    // The glyph path is rebuilt at the baseline; stroke_preserve keeps it so the fill covers the
    // inner half of the stroke, leaving an outline mOutlineWidth wide outside.
    cairo_text_path(cr, utf8.c_str());
    if (style.mOutlineWidth > 0) {
        SetColor(cr, style.mOutline, style.mAlpha);
        cairo_set_line_width(cr, style.mOutlineWidth * 2);
        cairo_stroke_preserve(cr);
    }
    // The gradient runs from 0.8 of the ascent above the baseline down to the baseline, padding
    // beyond both ends.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y - font.ascent * 0.8, 0, y);
    cairo_pattern_add_color_stop_rgba(p, 0, style.mTop.r, style.mTop.g, style.mTop.b, style.mAlpha);
    cairo_pattern_add_color_stop_rgba(p, 1, style.mBottom.r, style.mBottom.g, style.mBottom.b, style.mAlpha);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// Cached faces are destroyed before cairo's static data is reset. FreeType is closed last, because
// the faces' DoneFace calls need the library still open.
void ShutdownPaint()
{
    for (auto& [face, cairoFace] : gFaces)
        cairo_font_face_destroy(cairoFace);
    gFaces.clear();
    cairo_debug_reset_static_data();
    if (gFreeType) {
        FT_Done_FreeType(gFreeType);
        gFreeType = nullptr;
    }
}

} // namespace Content

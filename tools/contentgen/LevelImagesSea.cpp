// The pictures of the reef, storm, moonrise and driftwood levels: bumpers,
// planks that tile, a rock that mirrors, kelp that sways in front of the
// play and a storm cloud that drifts over it.
#include "LevelImages.h"

#include "Canvas.h"
#include "Paint.h"
#include "Scenery.h"
#include "SeaLevelParts.h"

#include <cmath>

namespace Content {

namespace {

void Stroke(cairo_t* cr, Rgb colour, double width, double alpha = 1)
{
    SetColor(cr, colour, alpha);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// A sea anemone: a glossy knob in a ring of stubby tentacles.
void CoralBumper(Canvas& c)
{
    cairo_t* cr = c.Cr();
    const double mid = c.Width() / 2.0;
    const Rgb tentacle = Hex(0xF2785E);
    for (int i = 0; i < 14; ++i) {
        const double a = 2 * M_PI * i / 14;
        cairo_arc(cr, mid + 13.5 * std::cos(a), mid + 13.5 * std::sin(a), 3.6, 0, 2 * M_PI);
        SetColor(cr, i % 2 == 0 ? tentacle : Lighter(tentacle, 0.3));
        cairo_fill(cr);
    }
    GlossyBall(cr, mid, mid, 12.5, Hex(0xE0445A));
    Ring(cr, mid, mid, 7, 1.5, Hex(0xFFE0A0), 0.8);
}

// A moonstone: silver with a thin crescent of light.
void MoonBumper(Canvas& c)
{
    cairo_t* cr = c.Cr();
    const double mid = c.Width() / 2.0;
    Glow(cr, mid, mid, mid, Hex(0xB8D0FF), 0.6);
    GlossyBall(cr, mid, mid, 12.5, Hex(0x9AA8C8));
    cairo_arc(cr, mid, mid, 9, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, mid + 4, mid - 2, 8, 2 * M_PI, 0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    SetColor(cr, Hex(0xF4F0D8), 0.9);
    cairo_fill(cr);
}

// One weathered plank across the tile, its seam at the right end, so that
// tiles laid side by side read as a planked wall.
void Plank(Canvas& c)
{
    cairo_t* cr = c.Cr();
    cairo_rectangle(cr, 0, 0, c.Width(), c.Height());
    WoodInPath(cr, 0, 0, c.Width(), c.Height(), 91, Hex(0x8A6A4A));
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, c.Width(), 1.5);
    SetColor(cr, Hex(0xC8A880), 0.7);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, c.Height() - 1.5, c.Width(), 1.5);
    cairo_rectangle(cr, c.Width() - 1.5, 0, 1.5, c.Height());
    SetColor(cr, Hex(0x2A1A10), 0.8);
    cairo_fill(cr);
    cairo_arc(cr, c.Width() - 5, c.Height() / 2.0, 1.2, 0, 2 * M_PI);
    SetColor(cr, Hex(0x2A2A30));
    cairo_fill(cr);
}

} // namespace

std::vector<Pt> RockOutline()
{
    return {{-44, 16}, {-34, -8}, {-12, -22}, {10, -24}, {30, -12}, {44, 10}, {28, 24}, {-26, 26}};
}

namespace {

// The rock's outline (the polygon's) in stone, with weed growing off its top
// left: the picture reaches above the outline, so it is drawn with an offset.
void RockPicture(Canvas& c)
{
    cairo_t* cr = c.Cr();
    const double cx = c.Width() / 2.0;
    const double cy = c.Height() / 2.0 + kRockPictureDrop;
    cairo_save(cr);
    const std::vector<Pt> outline = RockOutline();
    cairo_move_to(cr, cx + outline[0].x, cy + outline[0].y);
    for (const Pt& p : outline)
        cairo_line_to(cr, cx + p.x, cy + p.y);
    cairo_close_path(cr);
    cairo_clip_preserve(cr);
    StoneFill(cr, 0, 0, c.Width(), c.Height(), 17);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, cy - 24, 0, cy + 26);
    cairo_pattern_add_color_stop_rgba(shade, 0, 1, 1, 1, 0.25);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0.1, 0.45);
    cairo_set_source(cr, shade);
    cairo_paint(cr);
    cairo_pattern_destroy(shade);
    cairo_restore(cr);
    Stroke(cr, Hex(0x2A2A34), 1.5);
    for (int i = 0; i < 4; ++i)
        Leaf(cr, cx - 14 + 7 * i, cy - 20 - i % 2, 18 + 3 * i, -M_PI / 2 - 0.5 + 0.3 * i, Hex(0x3E9A5A));
}

// A kelp frond rising from its foot, half see-through so the play shows.
void Kelp(Canvas& c)
{
    cairo_t* cr = c.Cr();
    const double w = c.Width();
    const double h = c.Height();
    cairo_move_to(cr, w / 2, h);
    cairo_curve_to(cr, w * 0.1, h * 0.7, w * 0.9, h * 0.35, w * 0.45, 2);
    Stroke(cr, Hex(0x2E6A2A), 3, 0.8);
    for (int i = 1; i < 8; ++i) {
        const double t = i / 8.0;
        const double x = w / 2 + std::sin(t * 5) * w * 0.2;
        Leaf(cr, x, h * (1 - t), 14 + 4 * std::sin(t * 3), i % 2 ? -0.5 : -M_PI + 0.5, Hex(0x4AA03A));
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
    SetColor(cr, Palette::White, 0.7);
    cairo_paint(cr);
}

// A dark thunderhead lit from above, ragged underneath.
void StormCloud(Canvas& c)
{
    cairo_t* cr = c.Cr();
    const double w = c.Width();
    const double h = c.Height();
    const double puffs[][3] = {{0.18, 0.62, 0.17}, {0.34, 0.45, 0.24}, {0.55, 0.38, 0.28},
                               {0.75, 0.5, 0.2},   {0.88, 0.66, 0.12}, {0.45, 0.68, 0.2}, {0.68, 0.7, 0.18}};
    for (const auto& p : puffs) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, w * p[0], h * p[1], h * p[2] * 1.5, 0, 2 * M_PI);
    }
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(fill, 0, 0.62, 0.65, 0.74, 0.95);
    cairo_pattern_add_color_stop_rgba(fill, 0.6, 0.28, 0.30, 0.38, 0.9);
    cairo_pattern_add_color_stop_rgba(fill, 1, 0.16, 0.17, 0.22, 0.85);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    cairo_move_to(cr, w * 0.5, h * 0.78);
    cairo_line_to(cr, w * 0.46, h * 0.9);
    cairo_line_to(cr, w * 0.52, h * 0.88);
    cairo_line_to(cr, w * 0.48, h);
    Stroke(cr, Hex(0xFFF4B0), 2);
}

} // namespace

void AddSeaLevelImages(std::vector<LevelImageRecipe>& into)
{
    into.push_back({"coralbumper", 36, 36, CoralBumper});
    into.push_back({"moonbumper", 32, 32, MoonBumper});
    into.push_back({"plank", 32, 12, Plank});
    into.push_back({"searock", 96, 72, RockPicture});
    into.push_back({"kelpfrond", 44, 120, Kelp});
    into.push_back({"stormcloud", 200, 90, StormCloud});
}

} // namespace Content

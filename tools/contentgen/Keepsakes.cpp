// Each keepsake belongs to its master: Sedge's chart and spyglass, Tumble's
// pebbles, Gloaming's lantern and so on, placed on the lounge's walls and
// floor where the room has space for them.
#include "Keepsakes.h"

#include "Canvas.h"
#include "CfgText.h"
#include "Paint.h"
#include "Scenery.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace Content {

namespace {

// Strokes whatever path is current. cairo_stroke consumes the path, so a caller that wants to fill
// a shape and then outline it must use a preserving fill or build the shape again. The chosen
// width also stays set on the context after the call.
void Outline(cairo_t* cr, Rgb c, double width)
{
    SetColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void Chart(cairo_t* cr, double w, double h)
{
    // This rectangle is built a second time just before its outline, as FlowerPot and Hammer also
    // do around FillVertical. The outline always gets a fresh copy of its shape.
    RoundedRect(cr, 3, 5, w - 6, h - 8, 3);
    FillVertical(cr, Hex(0xF2E2B8), Hex(0xD8C08A), 5, h - 3);
    RoundedRect(cr, 3, 5, w - 6, h - 8, 3);
    Outline(cr, Hex(0x8A6A3A), 1.5);
    // The coast, the route and a compass rose.
    SmoothCurve(cr, {{6, 20}, {22, 26}, {30, 44}, {46, 50}, {60, h - 6}});
    Outline(cr, Hex(0x4A7A5A), 2);
    // The dash pattern is three units on, three off, and it stays in the context's state, so it
    // must be cleared once the route is stroked or every later stroke here would be dashed.
    cairo_set_dash(cr, std::vector<double>{3, 3}.data(), 2, 0);
    SmoothCurve(cr, {{18, h - 10}, {40, 30}, {62, 22}, {w - 12, 14}});
    Outline(cr, Palette::Red, 1.2);
    cairo_set_dash(cr, nullptr, 0, 0);
    StarPath(cr, w - 16, h - 16, 9, 3, 4, 0);
    SetColor(cr, Palette::Ink, 0.8);
    cairo_fill(cr);
    GlossyBall(cr, w / 2, 6, 3.5, Palette::Red);
}

void Spyglass(cairo_t* cr, double w, double h)
{
    // The three tubes telescope, each narrower and thinner than the last. With w = 70 and h = 24
    // the widths are 29.4, 22.4 and 15.4 and the half-heights are 8.64, 6.96 and 5.52. The tubes
    // start at x = 2, 30.4 and 51.8 and end at 67.2, inside the picture.
    const double y = h / 2;
    const double widths[3] = {w * 0.42, w * 0.32, w * 0.22};
    const double radii[3] = {h * 0.36, h * 0.29, h * 0.23};
    double x = 2;
    for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, x, y - radii[i], widths[i], 2 * radii[i]);
        // A new gradient is made for each tube so its stops run exactly from that tube's top edge
        // to its bottom. It is released after the fill because the context keeps its own reference
        // while it is the source.
        cairo_pattern_t* metal = cairo_pattern_create_linear(0, y - radii[i], 0, y + radii[i]);
        cairo_pattern_add_color_stop_rgb(metal, 0, Palette::BrassLight.r, Palette::BrassLight.g, Palette::BrassLight.b);
        cairo_pattern_add_color_stop_rgb(metal, 0.5, Palette::Brass.r, Palette::Brass.g, Palette::Brass.b);
        cairo_pattern_add_color_stop_rgb(metal, 1, Palette::BrassDark.r, Palette::BrassDark.g, Palette::BrassDark.b);
        cairo_set_source(cr, metal);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(metal);
        Outline(cr, Palette::BrassDark, 1);
        // The step is one less than the tube's width, so neighbouring tubes overlap by one unit
        // and no gap shows between their outlines.
        x += widths[i] - 1;
    }
    Glow(cr, 4, y, 6, Hex(0xBFE8FF), 0.7);
}

void Pebbles(cairo_t* cr, double w, double h)
{
    GlossyBall(cr, w * 0.22, h * 0.6, h * 0.34, Hex(0x6A8AA8));
    GlossyBall(cr, w * 0.52, h * 0.62, h * 0.32, Hex(0xC87A4A));
    GlossyBall(cr, w * 0.8, h * 0.6, h * 0.3, Hex(0x8AA86A));
}

void Lantern(cairo_t* cr, double w, double h)
{
    cairo_move_to(cr, w / 2, 0);
    cairo_line_to(cr, w / 2, h * 0.22);
    Outline(cr, Palette::StoneDark, 1.5);
    // The glow is painted before the glass body, so the translucent body and the flame sit over it
    // rather than under it.
    Glow(cr, w / 2, h * 0.6, w * 0.5, Hex(0xFFAA44), 0.8);
    RoundedRect(cr, w * 0.2, h * 0.3, w * 0.6, h * 0.58, 4);
    SetColor(cr, Hex(0xFFE8A8), 0.55);
    cairo_fill_preserve(cr);
    Outline(cr, Hex(0x3A2A1A), 2);
    Flame(cr, w / 2, h * 0.8, w * 0.22, h * 0.3, 0.1, Hex(0xFF7A1A), Hex(0xFFF0B0));
    RoundedRect(cr, w * 0.15, h * 0.22, w * 0.7, h * 0.09, 2);
    SetColor(cr, Hex(0x3A2A1A));
    cairo_fill(cr);
    // No colour is set here: the bottom cap reuses the dark source chosen for the top cap.
    RoundedRect(cr, w * 0.15, h * 0.87, w * 0.7, h * 0.08, 2);
    cairo_fill(cr);
}

void Cairn(cairo_t* cr, double w, double h)
{
    // Each row gives a stone's centre x and centre y as fractions of the picture, then its
    // horizontal radius. Every stone's vertical radius is 0.1 h. The rows go from the base upward,
    // and the stones get smaller as they rise.
    const double sizes[5][3] = {{0.5, 0.86, 0.46}, {0.48, 0.66, 0.38}, {0.52, 0.48, 0.3}, {0.49, 0.32, 0.22},
                                {0.5, 0.18, 0.14}};
    for (int i = 0; i < 5; ++i) {
        // The scaled unit circle becomes an ellipse. The context is restored before stroking, so
        // the one-unit outline is not stretched by the scale.
        cairo_save(cr);
        cairo_translate(cr, w * sizes[i][0], h * sizes[i][1]);
        cairo_scale(cr, w * sizes[i][2], h * 0.1);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        Rgb stone = Mix(Palette::Stone, Hex(0xA89A80), 0.2 * i);
        // The gradient runs from the ellipse's centre minus 0.1 h to plus 0.1 h, which is exactly
        // its vertical extent, so each stone is lit on top and shaded below.
        cairo_pattern_t* shade = cairo_pattern_create_linear(0, h * (sizes[i][1] - 0.1), 0, h * (sizes[i][1] + 0.1));
        cairo_pattern_add_color_stop_rgb(shade, 0, Lighter(stone, 0.3).r, Lighter(stone, 0.3).g, Lighter(stone, 0.3).b);
        cairo_pattern_add_color_stop_rgb(shade, 1, Darker(stone, 0.4).r, Darker(stone, 0.4).g, Darker(stone, 0.4).b);
        cairo_set_source(cr, shade);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(shade);
        Outline(cr, Palette::StoneDark, 1);
    }
}

void StarJar(cairo_t* cr, double w, double h)
{
    Glow(cr, w / 2, h * 0.6, w * 0.6, Hex(0xFFF0A0), 0.6);
    RoundedRect(cr, w * 0.12, h * 0.22, w * 0.76, h * 0.74, 8);
    SetColor(cr, Hex(0xC8E8FF), 0.3);
    cairo_fill_preserve(cr);
    Outline(cr, Hex(0xE8F4FF), 1.5);
    const double stars[7][2] = {{0.3, 0.45}, {0.62, 0.38}, {0.45, 0.6}, {0.7, 0.7}, {0.28, 0.78}, {0.55, 0.85},
                                {0.4, 0.33}};
    // Sizes cycle through 2.5, 3.5 and 4.5 as i % 3 goes 0, 1, 2.
    for (int i = 0; i < 7; ++i)
        Twinkle(cr, w * stars[i][0], h * stars[i][1], 2.5 + i % 3, Hex(0xFFF6B0));
    RoundedRect(cr, w * 0.18, h * 0.1, w * 0.64, h * 0.14, 3);
    WoodInPath(cr, 0, 0, w, h * 0.3, 41, Palette::WoodLight);
    Outline(cr, Palette::WoodDark, 1);
}

void PaperMoon(cairo_t* cr, double w, double h)
{
    cairo_move_to(cr, w / 2, 0);
    cairo_line_to(cr, w / 2, h * 0.24);
    Outline(cr, Palette::Cream, 1);
    // A crescent: the disc with a second disc cut out of its right side.
    cairo_save(cr);
    // Under the even-odd rule, the rectangle plus this circle clips to everything except the
    // circle. The moon disc painted next loses the part the circle covers, leaving a crescent.
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_arc(cr, w * 0.66, h * 0.5, h * 0.32, 0, 2 * M_PI);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    cairo_arc(cr, w / 2, h * 0.6, h * 0.36, 0, 2 * M_PI);
    SetColor(cr, Hex(0xF8E8A8));
    cairo_fill_preserve(cr);
    Outline(cr, Hex(0xA88A3A), 1);
    // Restoring removes the clip and puts the fill rule back, so neither affects later drawing.
    cairo_restore(cr);
}

void BeachBall(cairo_t* cr, double w, double h)
{
    // The radius leaves two units of margin inside the smaller side. For a 50 by 50 ball it is 23.
    const double r = std::min(w, h) / 2 - 2;
    const Rgb stripes[6] = {Palette::Red, Palette::White, Hex(0x3A7AE0), Palette::White, Palette::Gold,
                            Palette::White};
    for (int i = 0; i < 6; ++i) {
        cairo_move_to(cr, w / 2, h / 2);
        // Six wedges of π/3 each cover the full circle, starting from the positive x axis.
        cairo_arc(cr, w / 2, h / 2, r, i * M_PI / 3, (i + 1) * M_PI / 3);
        cairo_close_path(cr);
        SetColor(cr, stripes[i]);
        cairo_fill(cr);
    }
    // The radial gradient runs from a small circle near the upper left to the ball's rim. It is
    // white at half opacity there, fades out by 0.6, and darkens to 35% black at the edge, giving
    // a highlight and a rim shadow over the stripes.
    cairo_pattern_t* shade = cairo_pattern_create_radial(w * 0.35, h * 0.3, 1, w / 2, h / 2, r);
    cairo_pattern_add_color_stop_rgba(shade, 0, 1, 1, 1, 0.5);
    cairo_pattern_add_color_stop_rgba(shade, 0.6, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0.35);
    cairo_arc(cr, w / 2, h / 2, r, 0, 2 * M_PI);
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shade);
    Outline(cr, Palette::Ink, 1);
}

void FlowerPot(cairo_t* cr, double w, double h)
{
    BrambleVine(cr, {{w * 0.5, h * 0.62}, {w * 0.3, h * 0.35}, {w * 0.45, h * 0.12}}, 2, 7);
    BrambleVine(cr, {{w * 0.5, h * 0.62}, {w * 0.72, h * 0.3}, {w * 0.62, h * 0.1}}, 2, 8);
    // The blossoms sit at both vines' end points and at the middle point of the first vine.
    for (auto [x, y] : {std::pair{0.45, 0.12}, {0.62, 0.1}, {0.3, 0.35}}) {
        for (int p = 0; p < 5; ++p) {
            // Five petals are spaced 72 degrees apart on a ring of radius 4 around the blossom's
            // centre.
            double a = p * 2 * M_PI / 5;
            cairo_arc(cr, w * x + 4 * std::cos(a), h * y + 4 * std::sin(a), 3, 0, 2 * M_PI);
            SetColor(cr, Hex(0xF6CDE8));
            cairo_fill(cr);
        }
        Berry(cr, w * x, h * y, 2, Palette::Gold);
    }
    // The pot is drawn after the vines so it hides where their stems start.
    cairo_move_to(cr, w * 0.18, h * 0.6);
    cairo_line_to(cr, w * 0.82, h * 0.6);
    cairo_line_to(cr, w * 0.7, h - 2);
    cairo_line_to(cr, w * 0.3, h - 2);
    cairo_close_path(cr);
    FillVertical(cr, Hex(0xD07A4A), Hex(0x8A4A2A), h * 0.6, h);
    cairo_move_to(cr, w * 0.18, h * 0.6);
    cairo_line_to(cr, w * 0.82, h * 0.6);
    cairo_line_to(cr, w * 0.7, h - 2);
    cairo_line_to(cr, w * 0.3, h - 2);
    cairo_close_path(cr);
    Outline(cr, Hex(0x5A2A14), 1.2);
}

void Horseshoe(cairo_t* cr, double w, double h)
{
    // arc_negative sweeps with decreasing angle, so going from 0.15π to 0.85π takes the long way
    // round: 1.3π through the top. The gap of 0.7π is left at the bottom.
    cairo_arc_negative(cr, w / 2, h * 0.45, w * 0.36, M_PI * 0.15, M_PI * 0.85);
    cairo_set_line_width(cr, w * 0.16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, Hex(0x6A6E78));
    // The same path is stroked twice, wide and dark and then narrow and light, to give the iron a
    // bright ridge. The round cap set above stays on the context for later strokes.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, w * 0.06);
    SetColor(cr, Hex(0xB8BCC8));
    cairo_stroke(cr);
    Glow(cr, w / 2, h * 0.15, w * 0.3, Hex(0xFF7A2A), 0.35);
    GlossyBall(cr, w / 2, 4, 3, Palette::Brass);
}

void Hammer(cairo_t* cr, double w, double h)
{
    cairo_save(cr);
    // The hammer is drawn about the picture's centre, rotated by -0.4 radians. The head's gradient
    // limits, ±0.3 h, are in these rotated coordinates and match the head's height.
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, -0.4);
    RoundedRect(cr, -w * 0.42, -2.5, w * 0.8, 5, 2);
    WoodInPath(cr, -w / 2, -h / 2, w, h, 17, Palette::WoodLight);
    Outline(cr, Palette::WoodDark, 1);
    RoundedRect(cr, w * 0.2, -h * 0.3, w * 0.18, h * 0.6, 2);
    FillVertical(cr, Hex(0xA8ACB8), Hex(0x4A4E58), -h * 0.3, h * 0.3);
    RoundedRect(cr, w * 0.2, -h * 0.3, w * 0.18, h * 0.6, 2);
    Outline(cr, Hex(0x2A2C34), 1);
    cairo_restore(cr);
}

void Rosette(cairo_t* cr, double w, double h)
{
    // side takes only the values -1 and 1, mirroring the two ribbon tails about the centre line.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, w / 2, h * 0.4);
        cairo_line_to(cr, w / 2 + side * w * 0.35, h - 2);
        cairo_line_to(cr, w / 2 + side * w * 0.12, h - 8);
        cairo_line_to(cr, w / 2 + side * w * 0.05, h * 0.5);
        cairo_close_path(cr);
        SetColor(cr, Hex(0x3A6AD8));
        cairo_fill(cr);
    }
    for (int p = 0; p < 12; ++p) {
        double a = p * M_PI / 6;
        // Twelve petals are spaced π/6 apart. The vertical offset is also scaled by w, so the ring
        // stays circular when w and h differ. The gold disc drawn next covers their inner halves.
        cairo_arc(cr, w / 2 + w * 0.28 * std::cos(a), h * 0.35 + w * 0.28 * std::sin(a), w * 0.12, 0, 2 * M_PI);
        SetColor(cr, Hex(0xD83A3A));
        cairo_fill(cr);
    }
    cairo_arc(cr, w / 2, h * 0.35, w * 0.26, 0, 2 * M_PI);
    SetColor(cr, Palette::Gold);
    cairo_fill(cr);
    StarPath(cr, w / 2, h * 0.35, w * 0.16, w * 0.07, 5, -M_PI / 2);
    SetColor(cr, Hex(0xD83A3A));
    cairo_fill(cr);
}

void TrinketBox(cairo_t* cr, double w, double h)
{
    // The open lid behind, the box in front, coins and a ring spilling over.
    cairo_move_to(cr, w * 0.12, h * 0.42);
    cairo_line_to(cr, w * 0.2, h * 0.05);
    cairo_line_to(cr, w * 0.8, h * 0.05);
    cairo_line_to(cr, w * 0.88, h * 0.42);
    cairo_close_path(cr);
    WoodInPath(cr, 0, 0, w, h, 23, Hex(0x7A2A3A));
    Outline(cr, Palette::WoodDark, 1);
    // The coins sit just above the box front, which starts at 0.45 h, and alternate three units
    // higher. With w = 56 their x values are 14, 20.72, 27.44, 34.16 and 40.88. The front, drawn
    // after them, hides their lower parts.
    for (int i = 0; i < 5; ++i)
        GlossyBall(cr, w * (0.25 + 0.12 * i), h * 0.44 - (i % 2) * 3, 4.5, Palette::Gold);
    cairo_arc(cr, w * 0.6, h * 0.36, 4, 0, 2 * M_PI);
    Outline(cr, Palette::Silver, 1.5);
    RoundedRect(cr, w * 0.1, h * 0.45, w * 0.8, h * 0.5, 3);
    WoodInPath(cr, 0, 0, w, h, 24, Hex(0x8A3A4A));
    Outline(cr, Palette::WoodDark, 1.2);
    BrassRim(cr, w * 0.44, h * 0.55, w * 0.12, h * 0.16, 2, 1.5);
}

void FishBowl(cairo_t* cr, double w, double h)
{
    RoundedRect(cr, 2, h - 8, w - 4, 6, 2);
    WoodInPath(cr, 0, h - 8, w, 8, 31, Palette::WoodLight);
    Outline(cr, Palette::WoodDark, 1);
    // The bowl's centre is one radius above the stand's top edge, so the bowl rests on the stand.
    // With w = h = 60 the radius is 24 and the centre y is 28.
    const double r = w * 0.4;
    cairo_arc(cr, w / 2, h - 8 - r, r, 0, 2 * M_PI);
    SetColor(cr, Hex(0x8AD0F0), 0.35);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_arc(cr, w / 2, h - 8 - r, r, 0, 2 * M_PI);
    cairo_clip(cr);
    // Clipped to the bowl, this rectangle fills only the part of the bowl below the water line,
    // 0.3 r above the centre. With the numbers above the line is at y = 20.8.
    cairo_rectangle(cr, 0, h - 8 - r * 1.3, w, h);
    SetColor(cr, Hex(0x3A8AC8), 0.45);
    cairo_fill(cr);
    cairo_restore(cr);
    // A tiny moon jelly.
    cairo_arc(cr, w / 2, h - 8 - r * 0.9, r * 0.3, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xE6EAFA), 0.9);
    cairo_fill(cr);
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, w / 2 + i * r * 0.15, h - 8 - r * 0.9);
        cairo_curve_to(cr, w / 2 + i * r * 0.25, h - 8 - r * 0.6, w / 2 + i * r * 0.05, h - 8 - r * 0.5,
                       w / 2 + i * r * 0.15, h - 8 - r * 0.3);
        Outline(cr, Hex(0xB6BCD6), 1);
    }
    // The rim is stroked last so its outline lies over the water and the jelly.
    cairo_arc(cr, w / 2, h - 8 - r, r, 0, 2 * M_PI);
    Outline(cr, Hex(0xE8F8FF), 1.5);
    cairo_arc(cr, w * 0.38, h - 8 - r * 1.4, r * 0.25, M_PI * 1.1, M_PI * 1.5);
    Outline(cr, Palette::White, 2);
}

void SparkCoil(cairo_t* cr, double w, double h)
{
    RoundedRect(cr, w * 0.2, h * 0.8, w * 0.6, h * 0.16, 2);
    WoodInPath(cr, 0, 0, w, h, 37, Palette::Wood);
    Outline(cr, Palette::WoodDark, 1);
    for (int i = 0; i < 7; ++i) {
        cairo_save(cr);
        // The seven windings go up from 0.74 h in steps of 0.08 h, ending at 0.26 h, just below
        // where both bolts start.
        cairo_translate(cr, w / 2, h * (0.74 - 0.08 * i));
        cairo_scale(cr, w * 0.26, h * 0.05);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        Outline(cr, Hex(0xD8884A), 2.2);
    }
    Glow(cr, w / 2, h * 0.2, w * 0.3, Hex(0x88CCFF), 0.8);
    cairo_move_to(cr, w * 0.5, h * 0.22);
    cairo_line_to(cr, w * 0.38, h * 0.12);
    cairo_line_to(cr, w * 0.46, h * 0.1);
    cairo_line_to(cr, w * 0.34, h * 0.03);
    Outline(cr, Hex(0xE8F8FF), 1.5);
    cairo_move_to(cr, w * 0.5, h * 0.22);
    cairo_line_to(cr, w * 0.64, h * 0.13);
    cairo_line_to(cr, w * 0.57, h * 0.1);
    cairo_line_to(cr, w * 0.7, h * 0.03);
    Outline(cr, Hex(0xE8F8FF), 1.5);
}

void TideClock(cairo_t* cr, double w, double h)
{
    RoundedRect(cr, 2, 2, w - 4, h - 4, 8);
    WoodInPath(cr, 0, 0, w, h, 43, Palette::WoodDark);
    Outline(cr, Palette::Ink, 1.2);
    const double cx = w / 2, cy = h * 0.42, r = w * 0.36;
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    SetColor(cr, Palette::Cream);
    cairo_fill(cr);
    // BrassRim is given the dial's bounding square and the full radius as its corner size.
    BrassRim(cr, cx - r, cy - r, 2 * r, 2 * r, r, 2);
    // A wave on the lower half of the dial, the moon on the upper.
    cairo_save(cr);
    // Clipping to r - 2 keeps the wave inside the dial and off the brass rim.
    cairo_arc(cr, cx, cy, r - 2, 0, 2 * M_PI);
    cairo_clip(cr);
    // The wave crosses the dial from left to right. The path then drops to cy + r and runs back,
    // closing the area below the wave for the fill.
    SmoothCurve(cr, {{cx - r, cy + 4}, {cx - r / 2, cy}, {cx, cy + 5}, {cx + r / 2, cy + 1}, {cx + r, cy + 4}});
    cairo_line_to(cr, cx + r, cy + r);
    cairo_line_to(cr, cx - r, cy + r);
    cairo_close_path(cr);
    SetColor(cr, Palette::Teal, 0.8);
    cairo_fill(cr);
    cairo_restore(cr);
    Moon(cr, cx, cy - r * 0.5, 4, 0);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.6, cy - r * 0.3);
    Outline(cr, Palette::Ink, 2);
    GlossyBall(cr, cx, h * 0.86, 5, Palette::Brass);
}

void Basket(cairo_t* cr, double w, double h)
{
    GlossyBall(cr, w * 0.35, h * 0.4, h * 0.22, Hex(0xD45CC8), 0.6);
    GlossyBall(cr, w * 0.62, h * 0.36, h * 0.2, Hex(0x3FAA5A), 0.6);
    cairo_move_to(cr, w * 0.5, h * 0.3);
    cairo_line_to(cr, w * 0.9, 2);
    Outline(cr, Palette::Silver, 1.5);
    cairo_move_to(cr, w * 0.08, h * 0.45);
    cairo_line_to(cr, w * 0.92, h * 0.45);
    cairo_line_to(cr, w * 0.8, h - 2);
    cairo_line_to(cr, w * 0.2, h - 2);
    cairo_close_path(cr);
    FillVertical(cr, Hex(0xC8A060), Hex(0x7A5A2A), h * 0.45, h);
    // Weave lines are five units apart from 0.55 h while they stay above h - 2. For h = 44 they
    // fall at 24.2, 29.2, 34.2 and 39.2, so there are four.
    for (double y = h * 0.55; y < h - 2; y += 5) {
        cairo_move_to(cr, w * 0.12, y);
        cairo_line_to(cr, w * 0.88, y);
        Outline(cr, Hex(0x5A3A14), 0.8);
    }
}

void Bottle(cairo_t* cr, double w, double h)
{
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, -0.12);
    // The body, with corner radius 0.3 h, and the neck rectangle are filled together as one path
    // in a single translucent colour.
    RoundedRect(cr, -w * 0.42, -h * 0.32, w * 0.62, h * 0.64, h * 0.3);
    cairo_rectangle(cr, w * 0.18, -h * 0.14, w * 0.2, h * 0.28);
    SetColor(cr, Hex(0x4AA87A), 0.55);
    cairo_fill(cr);
    RoundedRect(cr, w * 0.34, -h * 0.12, w * 0.08, h * 0.24, 2);
    SetColor(cr, Hex(0xA87A4A));
    cairo_fill(cr);
    // The rolled message inside.
    RoundedRect(cr, -w * 0.3, -h * 0.14, w * 0.4, h * 0.28, 3);
    SetColor(cr, Palette::Cream);
    cairo_fill(cr);
    cairo_move_to(cr, -w * 0.1, -h * 0.14);
    cairo_line_to(cr, -w * 0.1, h * 0.14);
    Outline(cr, Palette::Red, 1);
    RoundedRect(cr, -w * 0.4, -h * 0.26, w * 0.5, h * 0.1, 2);
    SetColor(cr, Palette::White, 0.5);
    cairo_fill(cr);
    cairo_restore(cr);
}

Keepsake Make(const std::string& name, int layer, double rate, int x, int y, int w, int h, const char* tip,
              void (*draw)(cairo_t*, double, double))
{
    Keepsake k;
    // The name is placed under a fixed folder. PackKeepsake replaces this path afterwards.
    k.mImage = "images/keepsakes/" + name;
    k.mLayer = layer;
    k.mEmitRate = rate;
    k.mX = x;
    k.mY = y;
    k.mWidth = w;
    k.mHeight = h;
    k.mTip = tip;
    k.mDraw = draw;
    return k;
}

// The stream's default formatting writes 1 as "1" and 0.6 as "0.6", whereas std::to_string would
// give "1.000000".
std::string Number(double value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

} // namespace

std::vector<Keepsake> StageKeepsakes(int stage)
{
    // Wall pieces take the low layers, things on the floor stand in front.
    switch (stage) {
    // Across all stages and the pack bottle, wall pieces use layers 10 to 18, floor pieces 20 to
    // 28, and no two keepsakes share a layer.
    case 0:
        return {Make("chart", 10, 1, 205, 18, 84, 62, "Sedge's chart of the bay", Chart),
                Make("spyglass", 24, 0.6, 470, 560, 70, 24, "Sedge's brass spyglass", Spyglass)};
    case 1: {
        Keepsake pebbles = Make("pebbles", 22, 0.8, 300, 530, 60, 28, "Tumble's juggling pebbles", Pebbles);
        pebbles.mYCurve = CurveString(-3, 0, 0.01, {1, 0.3, 0, 0.3, 1});
        return {pebbles};
    }
    case 2: {
        Keepsake lantern = Make("lantern", 11, 1.2, 712, 10, 40, 80, "Gloaming's dusk lantern", Lantern);
        lantern.mAlphaCurve = CurveString(0.75, 1, 0.02, {1, 0.6, 0.9, 0.5, 1, 0.8, 1});
        return {lantern};
    }
    case 3:
        return {Make("cairn", 21, 1, 20, 505, 60, 70, "A cairn built by Old Cairn", Cairn)};
    case 4: {
        Keepsake jar = Make("starjar", 12, 1.5, 650, 190, 40, 56, "Lumen's jar of starlight", StarJar);
        jar.mAlphaCurve = CurveString(0.6, 1, 0.005, {0, 1, 0});
        Keepsake moon = Make("papermoon", 13, 0.5, 760, 90, 36, 36, "A paper moon Lumen hung for you", PaperMoon);
        moon.mXCurve = CurveString(-3, 3, 0.004, {0.5, 1, 0.5, 0, 0.5});
        return {jar, moon};
    }
    case 5: {
        Keepsake ball = Make("beachball", 27, 1, 700, 515, 50, 50, "Flumm's balancing ball", BeachBall);
        ball.mYCurve = CurveString(-4, 0, 0.008, {1, 0.2, 0, 0.2, 1});
        return {ball};
    }
    case 6:
        return {Make("flowerpot", 20, 1.3, 640, 420, 50, 70, "Thistledown's bramble pot", FlowerPot)};
    case 7:
        return {Make("horseshoe", 14, 0.8, 300, 160, 40, 40, "A horseshoe from Cinderwick's forge", Horseshoe),
                Make("hammer", 23, 0.8, 555, 500, 50, 40, "Cinderwick's little hammer", Hammer),
                Make("rosette", 15, 1, 595, 165, 36, 50, "First prize at the Midsummer Fair", Rosette)};
    case 8:
        return {Make("trinketbox", 25, 1.5, 390, 505, 56, 40, "Glint's box of trinkets", TrinketBox)};
    case 9:
        return {Make("fishbowl", 16, 1, 720, 290, 60, 60, "A little moon jelly, Drift's gift", FishBowl)};
    case 10: {
        Keepsake coil = Make("sparkcoil", 17, 1.2, 320, 280, 60, 60, "Sparrel's spark coil", SparkCoil);
        coil.mAlphaCurve = CurveString(0.7, 1, 0.03, {1, 0.3, 1, 0.8, 0.2, 1});
        return {coil};
    }
    case 11:
        return {Make("tideclock", 18, 1, 420, 20, 60, 70, "Grandmother Tidewell's tide clock", TideClock),
                Make("basket", 26, 0.7, 200, 520, 56, 44, "Grandmother Tidewell's knitting", Basket)};
    default:
        // The message reports the stage counted from one. Any stage outside 0 to 11, negative ones
        // included, ends here.
        throw std::runtime_error("no keepsakes for stage " + std::to_string(stage + 1));
    }
}

Keepsake PackKeepsake(const std::string& prefix)
{
    Keepsake bottle = Make("bottle", 28, 1, 110, 555, 64, 30, "A message in a bottle from the Driftwood Isles", Bottle);
    // The prefix is joined to "bottle" as it stands, so it has to end with any separator it needs.
    bottle.mImage = prefix + "bottle";
    bottle.mYCurve = CurveString(-2, 0, 0.006, {1, 0, 1});
    return bottle;
}

std::vector<uint32_t> DrawKeepsake(const Keepsake& keepsake)
{
    // The canvas takes the keepsake's integer size, and the draw function gets that same size.
    // Every keepsake built by Make has a draw function, but a default-constructed Keepsake holds
    // nullptr here.
    Canvas canvas(keepsake.mWidth, keepsake.mHeight);
    keepsake.mDraw(canvas.Cr(), keepsake.mWidth, keepsake.mHeight);
    return canvas.StraightPixels();
}

std::string DecalLine(const Keepsake& k)
{
    // The position is written twice. The second pair, followed by the width and height, places the
    // hover box on the picture itself.
    std::string line = "Decal: " + CfgWord(k.mImage) + ", " + std::to_string(k.mLayer) + ", " +
                       Number(k.mEmitRate) + ", " + std::to_string(k.mX) + ", " + std::to_string(k.mY) + ", " +
                       std::to_string(k.mX) + ", " + std::to_string(k.mY) + ", " + std::to_string(k.mWidth) +
                       ", " + std::to_string(k.mHeight) + ", " + Quoted(k.mTip);
    // The curves are positional: a later one needs the ones before it.
    const std::string* curves[3] = {&k.mAlphaCurve, &k.mXCurve, &k.mYCurve};
    // last is the index of the last curve that is set, or -1 when none is. With only a y curve, as
    // for the pebbles, last is 2 and the alpha and x curves are still written, empty, to hold
    // their places. With only an alpha curve, as for the lantern, one value is added. With none,
    // the line ends after the tip.
    int last = -1;
    for (int i = 0; i < 3; ++i) {
        if (!curves[i]->empty())
            last = i;
    }
    for (int i = 0; i <= last; ++i)
        line += ", " + Quoted(*curves[i]);
    return line;
}

} // namespace Content

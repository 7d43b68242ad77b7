/*
 * Draws two kinds of button with cairo: a plaque carrying a text label, and a round button
 * carrying a drawn symbol or short text. Both first shift the base colour by state, then draw the
 * same face: a shadow, a vertical gradient, a brass rim, a gloss and, on hover, a highlight ring.
 * The label or symbol is drawn afterwards and drops by the same 1.5 units as the face when
 * pressed, so the two sink together.
 */
#include "Buttons.h"

#include <algorithm>
#include <cmath>

namespace Content {

namespace {

// Hover lightens the colour by 0.25 and pressed darkens it by 0.15. Rest breaks out of the switch
// to the plain return, which also catches any value outside the enum.
Rgb StateColour(Rgb colour, ButtonState state)
{
    switch (state) {
    case ButtonState::Hover:
        return Lighter(colour, 0.25);
    case ButtonState::Pressed:
        return Darker(colour, 0.15);
    case ButtonState::Rest:
        break;
    }
    return colour;
}

// The layers are drawn back to front, each covering the last. At rest the shadow ends at y + h and
// the face at y + h - 2, so two units of shadow show below it; pressed, the face drops 1.5 and
// only half a unit of shadow is left.
void ButtonFace(cairo_t* cr, double x, double y, double w, double h, double r, Rgb c, ButtonState state)
{
    double sink = state == ButtonState::Pressed ? 1.5 : 0;
    RoundedRect(cr, x + 1, y + 2, w - 2, h - 2, r);
    SetColor(cr, Palette::Black, 0.4);
    cairo_fill(cr);
    RoundedRect(cr, x + 1, y + 1 + sink, w - 2, h - 3, r);
    // The gradient spans y to y + h whatever the sink, so a pressed face slides down over a fixed
    // gradient.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    Rgb top = Lighter(c, 0.3), bottom = Darker(c, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 0.5, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The rim width is 8% of the height, kept between 2 and 4: h = 40 gives 3.2, and h = 20 gives
    // 1.6, which is raised to 2.
    BrassRim(cr, x + 1, y + 1 + sink, w - 2, h - 3, r, std::clamp(h * 0.08, 2.0, 4.0));
    // Gloss on the upper half.
    RoundedRect(cr, x + 6, y + 4 + sink, w - 12, (h - 8) * 0.42, r * 0.7);
    SetColor(cr, Palette::White, state == ButtonState::Pressed ? 0.12 : 0.25);
    cairo_fill(cr);
    if (state == ButtonState::Hover) {
        // The hover ring ignores sink, since only the pressed state sinks.
        RoundedRect(cr, x + 1, y + 1, w - 2, h - 3, r);
        SetColor(cr, Hex(0xFFF0A0), 0.8);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

} // namespace

void PlaqueButton(cairo_t* cr, double x, double y, double w, double h, Rgb colour, const std::string& label,
                  double textSize, ButtonState state)
{
    Rgb c = StateColour(colour, state);
    // The corner radius is half the height, at most 14: h = 20 gives a pill with radius 10, while
    // h = 60 keeps 14.
    ButtonFace(cr, x, y, w, h, std::min(h / 2.0, 14.0), c, state);
    TextStyle t;
    t.mSize = textSize;
    t.mTop = state == ButtonState::Hover ? Palette::White : Hex(0xFFF6D8);
    t.mBottom = state == ButtonState::Hover ? Hex(0xFFF090) : Hex(0xF0D890);
    t.mOutline = Darker(colour, 0.75);
    t.mOutlineWidth = std::max(1.5, textSize / 10);
    double sink = state == ButtonState::Pressed ? 1.5 : 0;
    // The baseline sits 0.36 of the text size below the box centre (7.2 units for size 20), which
    // centres the glyph body vertically.
    DrawText(cr, label, x + w / 2, y + h / 2 + textSize * 0.36 + sink, Align::Centre, t);
}

void IconButton(cairo_t* cr, double x, double y, double w, double h, Rgb colour, const std::string& symbol,
                ButtonState state)
{
    Rgb c = StateColour(colour, state);
    // A radius of half the shorter side makes a square button round and a wide one a pill.
    ButtonFace(cr, x, y, w, h, std::min(w, h) / 2.0, c, state);
    double cx = x + w / 2, cy = y + h / 2 + (state == ButtonState::Pressed ? 1.5 : 0);
    // s is the symbol's half-size, 0.28 of the shorter side, so the symbol scales with the button.
    double s = std::min(w, h) * 0.28;
    // The save is paired with the restore at the end, so the round join and cap do not outlive
    // this call.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    bool text = false;
    if (symbol == "<" || symbol == ">") {
        // d is the side the point faces: for ">" the tip lies at cx + s and the flat back at cx -
        // 0.6s, and "<" mirrors this.
        double d = symbol == "<" ? -1 : 1;
        cairo_move_to(cr, cx + d * s, cy);
        cairo_line_to(cr, cx - d * s * 0.6, cy - s);
        cairo_line_to(cr, cx - d * s * 0.6, cy + s);
        cairo_close_path(cr);
    } else if (symbol == "replay") {
        // The arc is stroked twice, wide and dark then narrow and cream, which gives an outlined
        // curve. Only the arrowhead path is left for the shared outline and fill below.
        cairo_arc(cr, cx, cy, s, -M_PI * 0.9, M_PI * 0.6);
        SetColor(cr, Darker(colour, 0.7));
        cairo_set_line_width(cr, s * 0.55);
        cairo_stroke_preserve(cr);
        SetColor(cr, Palette::Cream);
        cairo_set_line_width(cr, s * 0.3);
        cairo_stroke(cr);
        cairo_move_to(cr, cx - s * 1.45, cy - s * 0.55);
        cairo_line_to(cr, cx - s * 0.35, cy - s * 0.65);
        cairo_line_to(cr, cx - s * 0.95, cy + s * 0.3);
        cairo_close_path(cr);
    } else {
        text = true;
    }
    if (!text) {
        SetColor(cr, Darker(colour, 0.7));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke_preserve(cr);
        SetColor(cr, Palette::Cream);
        cairo_fill(cr);
    } else {
        TextStyle t;
        // Texts longer than two characters, such as "menu", get 1.15s so that they fit; one- and
        // two-character symbols get 1.6s.
        t.mSize = symbol.size() > 2 ? s * 1.15 : s * 1.6;
        t.mTop = Palette::White;
        t.mBottom = Palette::Cream;
        t.mOutline = Darker(colour, 0.75);
        // "ok" and "menu" are shown upper-cased; any other symbol is drawn exactly as passed.
        DrawText(cr, symbol == "ok" ? "OK" : symbol == "menu" ? "MENU" : symbol, cx, cy + t.mSize * 0.36,
                 Align::Centre, t);
    }
    cairo_restore(cr);
}

} // namespace Content

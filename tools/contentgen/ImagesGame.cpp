// The play field: pegs, bricks, balls, buckets, guides, and every effect
// sprite of the board (sparkles, smoke, lightning, fever stars and banners).
#include "Canvas.h"
#include "Cast.h"
#include "Images.h"
#include "Scenery.h"

#include <cmath>
#include <string>

namespace Content {

namespace {

// Peg colours in cel order: blue, orange, purple, green.
Rgb PegColour(int index)
{
    // Masking with 3 keeps any index inside the four-entry table, so a cel index of 5 gives the
    // same colour as 1 and callers can pass a cel number without reducing it first.
    static const Rgb colours[4] = {Palette::PegBlue, Palette::PegOrange, Palette::PegPurple, Palette::PegGreen};
    return colours[index & 3];
}

// The colour-blind marks: none for blue, a ring for orange, a diamond for
// purple and a plus for green.
void BlindMark(cairo_t* cr, int index, double cx, double cy, double r, bool lit)
{
    // Index 0 returns before cairo_save, so the blue case leaves the caller's path and state
    // untouched.
    if (index == 0)
        return;
    // The save and restore scope the fill rule and line width set below. Clearing the path first
    // stops a pending path of the caller from being filled along with the mark.
    cairo_save(cr);
    cairo_new_path(cr);
    if (index == 1) {
        cairo_arc(cr, cx, cy, r * 0.55, 0, 2 * M_PI);
        // The inner circle is traced in the opposite direction, so under cairo's default winding
        // fill rule it cancels and leaves a hole. For a peg of r = 9.6 that gives a ring from
        // radius 2.69 out to 5.28.
        cairo_arc_negative(cr, cx, cy, r * 0.28, 2 * M_PI, 0);
    } else if (index == 2) {
        // The diamond is 1.4 r tall and 1.1 r wide, so its points stay inside the 0.7 r reach of
        // the other marks.
        cairo_move_to(cr, cx, cy - r * 0.7);
        cairo_line_to(cr, cx + r * 0.55, cy);
        cairo_line_to(cr, cx, cy + r * 0.7);
        cairo_line_to(cr, cx - r * 0.55, cy);
        cairo_close_path(cr);
    } else {
        // The plus is two overlapping bars, 1.3 r long and 0.44 r thick. Both rectangles wind the
        // same way, so the winding rule fills their overlap instead of punching a hole in the
        // middle.
        double a = r * 0.65, b = r * 0.22;
        cairo_rectangle(cr, cx - a, cy - b, 2 * a, 2 * b);
        cairo_rectangle(cr, cx - b, cy - a, 2 * b, 2 * a);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    }
    SetColor(cr, Palette::Black, 0.55);
    // The floor of 1 px keeps the outline visible on small marks. For an icon cel 14 px wide, r is
    // 6 and 0.18 r would be only 1.08.
    cairo_set_line_width(cr, std::max(1.0, r * 0.18));
    // The stroke goes down first and the fill is painted over it, so the fill covers the inner
    // half of the dark line and only its outer half shows as a rim.
    cairo_stroke_preserve(cr);
    SetColor(cr, lit ? Palette::White : Hex(0xF4F0E0), 0.95);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Draws one peg of colour index (0..3) centred at cx, cy. Lit and unlit bodies differ in size and
// brightness, and the colour-blind mark is added on top when marked is set.
void Peg(cairo_t* cr, double cx, double cy, double r, int index, bool lit, bool marked)
{
    Rgb c = PegColour(index);
    if (lit) {
        // Lit pegs glow from inside: a warm halo, a brighter body and a light core.
        Glow(cr, cx, cy, r * 1.05, Lighter(c, 0.3), 0.9);
        // The body radius of 0.93 r sits inside the 1.05 r halo, so the warm halo shows as a rim
        // around it. The second glow is offset up and to the left to place the light core off
        // centre.
        GlossyBall(cr, cx, cy, r * 0.93, Lighter(c, 0.22), 1.4);
        Glow(cr, cx - r * 0.1, cy - r * 0.1, r * 0.62, Lighter(c, 0.75), 0.75);
    } else {
        // Unlit pegs are drawn at 0.95 r, slightly darkened, and get no halo.
        GlossyBall(cr, cx, cy, r * 0.95, Darker(c, 0.05), 1);
    }
    // The mark is nudged 0.05 r below centre.
    if (marked)
        BlindMark(cr, index, cx, cy + r * 0.05, r, lit);
}

void BallPegs(Canvas& c, bool marked)
{
    // Eight cels in one column: cel % 4 picks the colour and cels 4..7 are the lit versions. So
    // the order is unlit blue, orange, purple, green, then the same four lit. With a 20 × 160
    // canvas split 1 × 8, each cel is 20 px square and the 9.6 radius fits inside it.
    ForEachCel(c, 1, 8, [&](int cel, int w, int h) { Peg(c.Cr(), w / 2.0, h / 2.0, 9.6, cel % 4, cel >= 4, marked); });
}

void BrickTexture(Canvas& c, bool marked)
{
    // Same cel order as the pegs: rows 0..3 unlit in the four colours and rows 4..7 lit. A 64 ×
    // 160 canvas in 8 rows gives 64 × 20 slabs.
    ForEachCel(c, 1, 8, [&](int cel, int w, int h) {
        cairo_t* cr = c.Cr();
        Rgb base = PegColour(cel % 4);
        bool lit = cel >= 4;
        // The base is lightened before the edge and crown colours are derived from it, so every
        // stop of the gradient brightens together for lit cels.
        if (lit)
            base = Lighter(base, 0.4);
        // Across the slab (v): dark edge, bright crown, dark edge; along it a soft roundness.
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
        Rgb edge = Darker(base, 0.5), crown = Lighter(base, lit ? 0.5 : 0.35);
        cairo_pattern_add_color_stop_rgb(p, 0, edge.r, edge.g, edge.b);
        cairo_pattern_add_color_stop_rgb(p, 0.3, crown.r, crown.g, crown.b);
        cairo_pattern_add_color_stop_rgb(p, 0.55, base.r, base.g, base.b);
        cairo_pattern_add_color_stop_rgb(p, 1, edge.r, edge.g, edge.b);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
        // A white highlight stripe from 18% to 30% of the height lies over the crown stop at 0.3.
        // For h = 20 it covers y 3.6 to 6.
        cairo_rectangle(cr, 0, h * 0.18, w, h * 0.12);
        SetColor(cr, Palette::White, lit ? 0.6 : 0.35);
        cairo_fill(cr);
        // This horizontal overlay darkens each end to 35% black and fades to clear within 12% of
        // the width (about 7.7 px of 64). That gives the ends of the slab a rounded look.
        cairo_pattern_t* ends = cairo_pattern_create_linear(0, 0, w, 0);
        cairo_pattern_add_color_stop_rgba(ends, 0, 0, 0, 0, 0.35);
        cairo_pattern_add_color_stop_rgba(ends, 0.12, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(ends, 0.88, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(ends, 1, 0, 0, 0, 0.35);
        cairo_set_source(cr, ends);
        cairo_paint(cr);
        cairo_pattern_destroy(ends);
        // Blue (cel % 4 == 0) gets no pattern, matching the blank blue peg mark. Orange gets dots,
        // purple upright ticks and green short dashes.
        if (marked && cel % 4 != 0) {
            // Colour-blind bricks also carry a pattern along their length.
            SetColor(cr, Palette::White, lit ? 0.55 : 0.35);
            // Marks start 6 px in and repeat every 12 px. For w = 64 they land at x = 6, 18, 30,
            // 42 and 54.
            for (double x = 6; x < w; x += 12) {
                if (cel % 4 == 1)
                    cairo_arc(cr, x, h * 0.6, 1.8, 0, 2 * M_PI);
                else if (cel % 4 == 2)
                    cairo_rectangle(cr, x - 1, h * 0.45, 2, h * 0.3);
                else
                    cairo_rectangle(cr, x - 3, h * 0.58, 6, 1.6);
                // Each mark is filled as soon as it is traced, which consumes the path before the
                // next mark is added.
                cairo_fill(cr);
            }
        }
    });
}

void Icon(Canvas& c, int index)
{
    // Two cels of the same mark: cel 0 unlit and cel 1 lit. The radius is half the cel width less
    // 1. For the 28 × 14 icons split 2 × 1 that is 6.
    ForEachCel(c, 2, 1, [&](int cel, int w, int h) { BlindMark(c.Cr(), index, w / 2.0, h / 2.0, w / 2.0 - 1, cel == 1); });
}

// Draws a single image sized from the canvas, with no cels. The magic variant swaps the cloth and
// band colours and adds two twinkles.
void Hat(Canvas& c, bool magic)
{
    cairo_t* cr = c.Cr();
    double w = c.Width(), h = c.Height();
    Rgb cloth = magic ? Hex(0x4A2A9A) : Hex(0x2A2A3A);
    // Brim.
    cairo_save(cr);
    // The brim is a unit circle scaled into an ellipse with half-widths of w/2 − 1 and 4.5,
    // centred 6 px above the bottom. The path survives cairo_restore, but the scale does not, so
    // the fill after it is not distorted.
    cairo_translate(cr, w / 2, h - 6);
    cairo_scale(cr, w / 2 - 1, 4.5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColor(cr, Darker(cloth, 0.3));
    cairo_fill(cr);
    // Crown.
    RoundedRect(cr, w * 0.22, 2, w * 0.56, h - 8, 3);
    // The horizontal gradient runs dark, then light at 35%, then dark across the crown, which
    // shades it as a cylinder lit from the left.
    cairo_pattern_t* p = cairo_pattern_create_linear(w * 0.22, 0, w * 0.78, 0);
    Rgb l = Lighter(cloth, 0.3), d = Darker(cloth, 0.3);
    cairo_pattern_add_color_stop_rgb(p, 0, d.r, d.g, d.b);
    cairo_pattern_add_color_stop_rgb(p, 0.35, l.r, l.g, l.b);
    cairo_pattern_add_color_stop_rgb(p, 1, d.r, d.g, d.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The hat band is 4 px tall, from 13 px to 9 px above the bottom. On the 26 px canvas that is
    // y 13 to 17.
    cairo_rectangle(cr, w * 0.22, h - 13, w * 0.56, 4);
    SetColor(cr, magic ? Palette::Gold : Hex(0xB83A2A));
    cairo_fill(cr);
    if (magic) {
        Twinkle(cr, w * 0.42, h * 0.35, 4, Palette::Gold);
        Twinkle(cr, w * 0.62, h * 0.22, 3, Palette::White);
    }
}

void Bucket(Canvas& c, Rgb colour)
{
    // Two rows: cel 0 plain and cel 1 lit with a brighter body and a glow behind it. A 110 × 100
    // canvas gives 110 × 50 cels.
    ForEachCel(c, 1, 2, [&](int cel, int w, int h) {
        cairo_t* cr = c.Cr();
        bool lit = cel == 1;
        Rgb body = lit ? Lighter(colour, 0.35) : colour;
        if (lit)
            Glow(cr, w / 2.0, h / 2.0, w / 2.0, Lighter(colour, 0.5), 0.5);
        // A trapezoid that is 6 px in from each side at the top and 16 px in at the bottom, so the
        // bucket narrows downward.
        cairo_move_to(cr, 6, 8);
        cairo_line_to(cr, w - 6, 8);
        cairo_line_to(cr, w - 16, h - 4);
        cairo_line_to(cr, 16, h - 4);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(6, 0, w - 6, 0);
        Rgb d = Darker(body, 0.45), l = Lighter(body, 0.35);
        cairo_pattern_add_color_stop_rgb(p, 0, d.r, d.g, d.b);
        cairo_pattern_add_color_stop_rgb(p, 0.3, l.r, l.g, l.b);
        cairo_pattern_add_color_stop_rgb(p, 1, d.r, d.g, d.b);
        cairo_set_source(cr, p);
        // fill_preserve keeps the trapezoid so the same outline can be stroked after it.
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        SetColor(cr, Darker(body, 0.7));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        // The rim: a brass band, the opening dark.
        RoundedRect(cr, 3, 3, w - 6, 10, 5);
        SetColor(cr, Palette::BrassLight);
        cairo_fill(cr);
        RoundedRect(cr, 7, 5, w - 14, 5, 2.5);
        SetColor(cr, Hex(0x1A0E08));
        cairo_fill(cr);
        // Two thin brass bands are placed at 45% and 75% of the cel height.
        for (double y : {h * 0.45, h * 0.75}) {
            cairo_rectangle(cr, 10, y, w - 20, 2);
            SetColor(cr, Palette::BrassDark, 0.7);
            cairo_fill(cr);
        }
    });
}

void BonusLabel(Canvas& c, const std::string& text)
{
    // Two rows: cel 0 has a pale gold gradient, and cel 1 has a brighter gradient plus a glow with
    // radius equal to the cel height. A 100 × 56 canvas gives 100 × 28 cels.
    ForEachCel(c, 1, 2, [&](int cel, int w, int h) {
        cairo_t* cr = c.Cr();
        bool lit = cel == 1;
        TextStyle t;
        t.mSize = 17;
        t.mTop = lit ? Palette::White : Hex(0xFFF4C0);
        t.mBottom = lit ? Hex(0xFFE040) : Hex(0xE8A030);
        t.mOutline = Hex(0x3A1A04);
        t.mOutlineWidth = 2.5;
        if (lit)
            Glow(cr, w / 2.0, h / 2.0, h, Hex(0xFFE080), 0.5);
        DrawText(cr, text, w / 2.0, h / 2.0 + 6, Align::Centre, t);
    });
}

// Eight cels of an expanding ring. t runs from 0 to 1 in steps of 1/7, and inward reverses the
// order so the ring shrinks instead.
void Pulse(Canvas& c, Rgb colour, bool inward)
{
    ForEachCel(c, 8, 1, [&](int cel, int w, int h) {
        double t = (inward ? 7 - cel : cel) / 7.0;
        // In a 48 px cel (384 / 8), the radius grows from 9 to 9 + (24 − 13) = 20, the line width
        // from 3 to 5, and the alpha falls from 1 to 0.3.
        Ring(c.Cr(), w / 2.0, h / 2.0, 9 + t * (w / 2.0 - 13), 3 + 2 * t, Lighter(colour, 0.4), 1 - 0.7 * t);
    });
}

// Draws a ghost: a half-disc dome of radius w/2, straight sides, and a zigzag hem. The eyes are
// drawn after the body in a dark colour at the same alpha.
void Ghost(cairo_t* cr, double cx, double cy, double w, double h, Rgb c, double alpha)
{
    cairo_move_to(cr, cx - w / 2, cy + h / 2);
    cairo_line_to(cr, cx - w / 2, cy - h / 2 + w / 2);
    // With y pointing down, the arc from π to 2π passes over the top, joining the left side to the
    // right.
    cairo_arc(cr, cx, cy - h / 2 + w / 2, w / 2, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + w / 2, cy + h / 2);
    // The hem is walked from right to left in four teeth, each w/4 wide. Each tooth rises w/8 at
    // its midpoint and drops back. For w = 30 the teeth are 7.5 wide and 3.75 deep.
    for (int i = 0; i < 4; ++i) {
        double x1 = cx + w / 2 - (i + 0.5) * w / 4, x2 = cx + w / 2 - (i + 1) * w / 4;
        cairo_line_to(cr, x1, cy + h / 2 - w / 8);
        cairo_line_to(cr, x2, cy + h / 2);
    }
    cairo_close_path(cr);
    SetColor(cr, c, alpha);
    cairo_fill(cr);
    SetColor(cr, Hex(0x102010), alpha);
    cairo_arc(cr, cx - w * 0.18, cy - h * 0.1, w * 0.1, 0, 2 * M_PI);
    // Without the new sub-path, the second arc would be joined to the first by a straight line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + w * 0.18, cy - h * 0.1, w * 0.1, 0, 2 * M_PI);
    cairo_fill(cr);
}

// Builds a zigzag bolt from nine points spaced evenly down the height. Both ends stay on the
// centre line, and the seven inner points are pushed sideways by up to 30% of the width. A fixed
// seed makes the same bolt every time.
void Bolt(cairo_t* cr, double w, double h, uint32_t seed, double width, Rgb glow)
{
    Rng rng(seed);
    std::vector<Point> pts;
    for (int i = 0; i <= 8; ++i)
        pts.push_back({w / 2 + (i == 0 || i == 8 ? 0 : rng.Uniform(-w * 0.3, w * 0.3)), h * i / 8.0});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The bolt is stroked three times, from a wide, dim pass in the glow colour to a thin white
    // core. The path is rebuilt on each pass because cairo_stroke consumes it.
    for (auto [lw, a, col] : {std::tuple{width * 3, 0.35, glow}, {width * 1.6, 0.7, Lighter(glow, 0.4)},
                              {width * 0.6, 1.0, Palette::White}}) {
        cairo_move_to(cr, pts[0].x, pts[0].y);
        for (const Point& p : pts)
            cairo_line_to(cr, p.x, p.y);
        SetColor(cr, col, a);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
    }
}

// The "ultraexmfv" letters of the extreme fever banner.
const char kFeverGlyphs[] = "ultraexmfv";

void FeverLetters(Canvas& c, bool glow)
{
    // The plain strip has 10 cels, one per entry of kFeverGlyphs. The glow strip has 7 cels,
    // indexed into glowLetters. The registered widths give 64 px cels (640 / 10) and 80 px cels
    // (560 / 7).
    int cols = glow ? 7 : 10;
    ForEachCel(c, cols, 1, [&](int cel, int w, int h) {
        cairo_t* cr = c.Cr();
        // The glow cels stand for letter shapes: round, l, v, f, t, x, m.
        static const char glowLetters[] = "ulvftxm";
        char letter = glow ? glowLetters[cel] : kFeverGlyphs[cel];
        TextStyle t;
        t.mFace = Face::SerifBold;
        t.mSize = 58;
        t.mTop = Hex(0xFFF8B0);
        t.mBottom = Hex(0xF05010);
        t.mOutline = Hex(0x401000);
        t.mOutlineWidth = 3;
        t.mShadow = 0;
        // Subtracting 'a' and adding 'A' uppercases the letter. This relies on both tables holding
        // only lowercase ASCII letters.
        std::string text(1, char(letter - 'a' + 'A'));
        if (glow) {
            // A soft halo in the letter's shape.
            for (int i = 4; i >= 1; --i) {
                t.mOutlineWidth = i * 3.5;
                t.mOutline = Hex(0xFF9030);
                t.mAlpha = 0.16;
                t.mTop = t.mBottom = Hex(0xFFC060);
                DrawText(cr, text, w / 2.0, h * 0.72, Align::Centre, t);
            }
        } else {
            DrawText(cr, text, w / 2.0, h * 0.72, Align::Centre, t);
        }
    });
}

} // namespace

// Each Add registers an image under an id, a group, a file name, a pixel size and a drawing
// callback. Where a chained Cels call follows, it declares the columns and rows that the
// callback's ForEachCel grid must match.
void AddGameImages(ImageCatalog& cat)
{
    cat.Add("IMAGE_HAT", "game", "hat", 30, 26, [](Canvas& c) { Hat(c, false); });
    cat.Add("IMAGE_MAGICHAT", "game", "magichat", 30, 26, [](Canvas& c) { Hat(c, true); });
    // Eight 16 px cels. Each turns by π/16 more than the last, while the size follows 3 +
    // 4.5·sin(cel·π/8 + 0.3). That gives about 4.3 at cel 0, 7.3 at cel 4 and 3.4 at cel 7, so the
    // sparkle swells and fades.
    cat.Add("IMAGE_SPARKLE", "game", "sparkle", 128, 16, [](Canvas& c) {
        ForEachCel(c, 8, 1, [&](int cel, int w, int h) {
            cairo_t* cr = c.Cr();
            cairo_translate(cr, w / 2.0, h / 2.0);
            cairo_rotate(cr, cel * M_PI / 16);
            Twinkle(cr, 0, 0, 3 + 4.5 * std::sin(cel * M_PI / 8 + 0.3), Palette::White);
        });
    }).Cels(8, 1);
    cat.Add("IMAGE_SPARKLE_FEVER", "game", "sparklefever", 192, 24, [](Canvas& c) {
        ForEachCel(c, 8, 1, [&](int cel, int w, int h) {
            // The tint is blended linearly from the first colour at cel 0 to the second at cel 7.
            Rgb hue = Mix(Hex(0xFFE040), Hex(0xFF40C0), cel / 7.0);
            Twinkle(c.Cr(), w / 2.0, h / 2.0, 4 + 7 * std::sin(cel * M_PI / 8 + 0.3), hue);
        });
    }).Cels(8, 1);
    cat.Add("IMAGE_STREAK", "game", "streak", 12, 40, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        // A glow of radius 6 is stretched 3.3 times vertically, giving a half-height of 19.8 that
        // fits the 40 px canvas.
        cairo_translate(cr, 6, 20);
        cairo_scale(cr, 1, 3.3);
        Glow(cr, 0, 0, 6, Palette::White, 1);
    });
    cat.Add("IMAGE_FLOWER", "game", "flower", 40, 40, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        // Eight petals, 45° apart. Each is a circle of radius 8, centred 11 px out along its own
        // axis and squashed to 45% across it. The transform is restored before filling so the
        // stroke is not squashed too, and the petals alternate between two tints.
        for (int i = 0; i < 8; ++i) {
            cairo_save(cr);
            cairo_translate(cr, 20, 20);
            cairo_rotate(cr, i * M_PI / 4);
            cairo_scale(cr, 1, 0.45);
            cairo_arc(cr, 11, 0, 8, 0, 2 * M_PI);
            cairo_restore(cr);
            SetColor(cr, i % 2 ? Hex(0xFF80C8) : Hex(0xFFB0E0));
            cairo_fill_preserve(cr);
            SetColor(cr, Hex(0xA03070), 0.6);
            cairo_set_line_width(cr, 0.8);
            cairo_stroke(cr);
        }
        GlossyBall(cr, 20, 20, 6, Palette::Gold);
    });
    // Index 3 draws the plus mark and index 2 the diamond, in the same unlit/lit pair as the peg
    // marks.
    cat.Add("IMAGE_POWERUPICON", "game", "powerupicon", 28, 14, [](Canvas& c) { Icon(c, 3); }).Cels(2, 1);
    cat.Add("IMAGE_SCOREICON", "game", "scoreicon", 28, 14, [](Canvas& c) { Icon(c, 2); }).Cels(2, 1);
    cat.Add("IMAGE_BONUSHALO", "game", "bonushalo", 120, 60, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        cairo_translate(cr, 60, 30);
        // The ring is stretched 2 × horizontally into an ellipse 88 wide and 44 tall. Its sides
        // come out twice as thick as its top and bottom.
        cairo_scale(cr, 2, 1);
        Ring(cr, 0, 0, 22, 6, Hex(0xFFE080), 0.8);
    });
    // A factory that captures the colour by value, so each of the three registered callbacks keeps
    // its own tint.
    auto bonusGlow = [](Rgb colour) {
        return [colour](Canvas& c) {
            cairo_t* cr = c.Cr();
            cairo_translate(cr, 65, 45);
            cairo_scale(cr, 1.5, 1);
            Glow(cr, 0, 0, 43, colour, 0.9);
        };
    };
    cat.Add("IMAGE_BONUSGLOW", "game", "bonusglow", 130, 90, bonusGlow(Hex(0xFF9040)));
    cat.Add("IMAGE_BONUSGLOW_GREEN", "game", "bonusglowgreen", 130, 90, bonusGlow(Hex(0x60FF60)));
    cat.Add("IMAGE_BONUSGLOW_BLUE", "game", "bonusglowblue", 130, 90, bonusGlow(Hex(0x60A0FF)));
    // Each entry gives an id, a file name and the text on the label.
    for (auto [name, file, text] : {std::tuple{"IMAGE_BONUS5000", "bonus5000", "5,000"},
                                    {"IMAGE_BONUS10000", "bonus10000", "10,000"},
                                    {"IMAGE_BONUS25000", "bonus25000", "25,000"},
                                    {"IMAGE_BONUS50000", "bonus50000", "50,000"},
                                    {"IMAGE_BONUS100000", "bonus100000", "100,000"}}) {
        // The char pointer is copied into a std::string, and the lambda captures that string by
        // value.
        std::string label = text;
        cat.Add(name, "game", file, 100, 56, [label](Canvas& c) { BonusLabel(c, label); }).Cels(1, 2);
    }
    cat.Add("IMAGE_BBUCKET", "game", "bbucket", 110, 100, [](Canvas& c) { Bucket(c, Hex(0x3A70D8)); }).Cels(1, 2);
    cat.Add("IMAGE_GBUCKET", "game", "gbucket", 110, 100, [](Canvas& c) { Bucket(c, Hex(0x3AA83A)); }).Cels(1, 2);
    cat.Add("IMAGE_RBUCKET", "game", "rbucket", 110, 100, [](Canvas& c) { Bucket(c, Hex(0xD83A2A)); }).Cels(1, 2);
    cat.Add("IMAGE_BALL", "game", "ball", 12, 12, [](Canvas& c) { GlossyBall(c.Cr(), 6, 6, 5.8, Palette::Silver, 1.2); });
    // The three rod states share the stem geometry and the ball position. They differ in stem
    // tone, ball colour and the size of the glow behind the ball.
    cat.Add("IMAGE_LIGHTNING_ROD", "game", "lightningrod", 40, 64, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        RoundedRect(cr, 17, 24, 6, 40, 2);
        SetColor(cr, Palette::Brass);
        cairo_fill(cr);
        GlossyBall(cr, 20, 18, 14, Hex(0x5A5AA0), 0.8);
    });
    cat.Add("IMAGE_LIGHTNING_ROD_ZAP", "game", "lightningrodzap", 40, 64, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        RoundedRect(cr, 17, 24, 6, 40, 2);
        SetColor(cr, Palette::BrassLight);
        cairo_fill(cr);
        Glow(cr, 20, 18, 20, Hex(0xC0A0FF), 1);
        GlossyBall(cr, 20, 18, 14, Hex(0xB090FF), 1.4);
    });
    cat.Add("IMAGE_LIGHTNING_ROD_ON", "game", "lightningrodon", 40, 64, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        RoundedRect(cr, 17, 24, 6, 40, 2);
        SetColor(cr, Palette::Brass);
        cairo_fill(cr);
        Glow(cr, 20, 18, 17, Hex(0x8080FF), 0.7);
        GlossyBall(cr, 20, 18, 14, Hex(0x7A70E0), 1.1);
    });
    // Clips to one half of the 80 × 30 canvas: y 15–30 for the front piece and y 0–15 for the
    // back. A ring of radius 33 squashed to 0.33 gives an ellipse 66 wide and about 22 tall, so
    // each image holds one half of it.
    auto rodRing = [](bool front) {
        return [front](Canvas& c) {
            cairo_t* cr = c.Cr();
            cairo_save(cr);
            // Half an ellipse: the near half in front of the rod, the far half behind it.
            cairo_rectangle(cr, 0, front ? 15 : 0, 80, 15);
            cairo_clip(cr);
            cairo_translate(cr, 40, 15);
            cairo_scale(cr, 1, 0.33);
            Ring(cr, 0, 0, 33, 5, Hex(0xB0A0FF), 1);
            // The restore also drops the clip.
            cairo_restore(cr);
        };
    };
    cat.Add("IMAGE_LIGHTNING_ROD_RING_FRONT", "game", "lightningrodringfront", 80, 30, rodRing(true));
    cat.Add("IMAGE_LIGHTNING_ROD_RING_BACK", "game", "lightningrodringback", 80, 30, rodRing(false));
    cat.Add("IMAGE_YINYANG", "game", "yinyang", 28, 28, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        double r = 12;
        cairo_translate(cr, 14, 14);
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        SetColor(cr, Hex(0x505050));
        cairo_fill(cr);
        // The light shape is the right half disc, minus a small half disc bulging right in the
        // lower half, plus a small half disc bulging left in the upper half. That traces the
        // S-curve.
        cairo_arc(cr, 0, 0, r, -M_PI / 2, M_PI / 2);
        cairo_arc_negative(cr, 0, r / 2, r / 2, M_PI / 2, -M_PI / 2);
        cairo_arc(cr, 0, -r / 2, r / 2, M_PI / 2, 3 * M_PI / 2);
        SetColor(cr, Hex(0xF0F0FF));
        cairo_fill(cr);
        // Each small dot of radius r/6 = 2 takes the colour opposite to the area it sits in.
        cairo_arc(cr, 0, -r / 2, r / 6, 0, 2 * M_PI);
        SetColor(cr, Hex(0x505050));
        cairo_fill(cr);
        cairo_arc(cr, 0, r / 2, r / 6, 0, 2 * M_PI);
        SetColor(cr, Hex(0xF0F0FF));
        cairo_fill(cr);
    });
    cat.Add("IMAGE_GUIDERECT", "game", "guiderect", 8, 8, [](Canvas& c) { Glow(c.Cr(), 4, 4, 4, Palette::White, 1); });
    // A vertical fade over the 16 px height: clear at both ends and fully opaque white at the
    // middle.
    cat.Add("IMAGE_GUIDERECT2", "game", "guiderect2", 8, 16, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 16);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    });
    cat.Add("IMAGE_ALPHABALL", "game", "alphaball", 16, 16, [](Canvas& c) {
        Ring(c.Cr(), 8, 8, 5.5, 1.6, Palette::White, 0.9);
        Glow(c.Cr(), 8, 8, 5, Palette::White, 0.35);
    });
    // The arrow points right with its tip at x = 11. The notch at x = 4.5 splits the tail into two
    // barbs.
    cat.Add("IMAGE_GUIDEARROW", "game", "guidearrow", 12, 12, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        cairo_move_to(cr, 11, 6);
        cairo_line_to(cr, 2, 1.5);
        cairo_line_to(cr, 4.5, 6);
        cairo_line_to(cr, 2, 10.5);
        cairo_close_path(cr);
        SetColor(cr, Palette::White);
        cairo_fill(cr);
    });
    // The whole 3 × 3 image is painted half-transparent first, then the centre pixel is painted
    // fully opaque.
    cat.Add("IMAGE_GUIDEPOINT", "game", "guidepoint", 3, 3, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        SetColor(cr, Palette::White, 0.5);
        cairo_paint(cr);
        cairo_rectangle(cr, 1, 1, 1, 1);
        SetColor(cr, Palette::White);
        cairo_fill(cr);
    });
    cat.Add("IMAGE_GUIDEHIT", "game", "guidehit", 16, 16, [](Canvas& c) {
        Ring(c.Cr(), 8, 8, 5, 2, Hex(0xFFF0A0), 1);
        Twinkle(c.Cr(), 8, 8, 7, Palette::White, 0.8);
    });
    cat.Add("IMAGE_BRICK", "game", "brick", 64, 160, [](Canvas& c) { BrickTexture(c, false); }).Cels(1, 8);
    cat.Add("IMAGE_BRICKCB", "game", "brickcb", 64, 160, [](Canvas& c) { BrickTexture(c, true); }).Cels(1, 8);
    cat.Add("IMAGE_BALLPEG", "game", "ballpeg", 20, 160, [](Canvas& c) { BallPegs(c, false); }).Cels(1, 8);
    cat.Add("IMAGE_BALLPEGCB", "game", "ballpegcb", 20, 160, [](Canvas& c) { BallPegs(c, true); }).Cels(1, 8);
    cat.Add("IMAGE_BALLSHADOW", "game", "ballshadow", 12, 12, [](Canvas& c) { Glow(c.Cr(), 6, 6, 6.5, Palette::White, 1); });
    cat.Add("IMAGE_PEGSHADOW", "game", "pegshadow", 22, 22, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        cairo_arc(cr, 11, 11, 9.5, 0, 2 * M_PI);
        SetColor(cr, Palette::White, 0.9);
        cairo_fill(cr);
    });
    cat.Add("IMAGE_BIGBALLSHADOW", "game", "bigballshadow", 64, 64, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        cairo_arc(cr, 32, 32, 31, 0, 2 * M_PI);
        SetColor(cr, Palette::Black, 0.45);
        cairo_fill(cr);
    });
    cat.Add("IMAGE_BIGBALL", "game", "bigball", 64, 64, [](Canvas& c) { GlossyBall(c.Cr(), 32, 32, 31, Palette::Silver, 1.2); });
    cat.Add("IMAGE_DEFINNERPEG", "game", "definnerpeg", 64, 64, [](Canvas& c) { GlossyBall(c.Cr(), 32, 32, 31, Hex(0x8A8A96)); });
    cat.Add("IMAGE_DEFOUTERPEG", "game", "defouterpeg", 64, 64, [](Canvas& c) {
        Ring(c.Cr(), 32, 32, 28, 3.5, Palette::White, 1);
    });
    cat.Add("IMAGE_CIRCLE", "game", "circle", 64, 64, [](Canvas& c) {
        cairo_arc(c.Cr(), 32, 32, 31.5, 0, 2 * M_PI);
        SetColor(c.Cr(), Palette::White);
        cairo_fill(c.Cr());
    });
    // Sixteen rows of 32 px cels. Across them the glow shrinks from radius 16 to 8, its colour
    // blends from the first hue to the second, and its alpha drops from 1 to 0.2.
    cat.Add("IMAGE_FIREBALLFIRE", "game", "fireballfire", 32, 512, [](Canvas& c) {
        ForEachCel(c, 1, 16, [&](int cel, int w, int h) {
            double t = cel / 15.0;
            cairo_t* cr = c.Cr();
            Glow(cr, w / 2.0, h / 2.0, (w / 2.0) * (1 - 0.5 * t), Mix(Hex(0xFFE060), Hex(0xC02000), t), 1 - 0.8 * t);
        });
    }).Cels(1, 16);
    cat.Add("IMAGE_FIREBALL", "game", "fireball", 22, 22, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        Glow(cr, 11, 11, 11, Hex(0xFF6010), 1);
        // Five flames, 72° apart, around a core ball drawn last so it sits on top of their bases.
        for (int i = 0; i < 5; ++i) {
            cairo_save(cr);
            cairo_translate(cr, 11, 11);
            cairo_rotate(cr, i * 2 * M_PI / 5);
            Flame(cr, 0, 2, 4, 9, 1.5, Hex(0xFF7020), Hex(0xFFE070));
            cairo_restore(cr);
        }
        GlossyBall(cr, 11, 11, 5.5, Hex(0xFFD060), 1.2);
    });
    cat.Add("IMAGE_BALL_LIGHTNING", "game", "balllightning", 24, 24, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        Glow(cr, 12, 12, 12, Hex(0xA080FF), 0.9);
        GlossyBall(cr, 12, 12, 6, Hex(0xD0C8FF), 1.3);
    });
    cat.Add("IMAGE_SUPERSWIRL", "game", "superswirl", 28, 30, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // Three arms, 120° apart. Each sweeps 2.4 rad while its radius grows from 4 to 13 over 21
        // points. Clearing the path first makes the first line_to act as a move_to, so the arms
        // are not joined.
        for (int arm = 0; arm < 3; ++arm) {
            cairo_new_path(cr);
            for (int i = 0; i <= 20; ++i) {
                double t = i / 20.0;
                double a = arm * 2 * M_PI / 3 + t * 2.4;
                double r = 4 + 9 * t;
                cairo_line_to(cr, 14 + r * std::cos(a), 15 + r * std::sin(a));
            }
            SetColor(cr, Palette::White, 0.9);
            cairo_set_line_width(cr, 2.2);
            cairo_stroke(cr);
        }
    });
    cat.Add("IMAGE_CURVE", "game", "curve", 16, 48, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        cairo_move_to(cr, 8, 2);
        cairo_curve_to(cr, 14, 16, 2, 32, 8, 46);
        SetColor(cr, Palette::White, 0.9);
        cairo_set_line_width(cr, 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    });
    // A factory for the coin faces. Both share a disc of radius 52 centred at (65, 58), an inner
    // groove and a banner from y 113 to 141. Heads has a raised five-point star; tails has an open
    // ring with its gap on the right.
    auto coin = [](bool heads) {
        return [heads](Canvas& c) {
            cairo_t* cr = c.Cr();
            Rgb metal = heads ? Palette::Gold : Hex(0xC0C4CC);
            GlossyBall(cr, 65, 58, 52, Darker(metal, 0.1), 0.7);
            cairo_arc(cr, 65, 58, 42, 0, 2 * M_PI);
            SetColor(cr, Darker(metal, 0.45), 0.7);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            if (heads) {
                StarPath(cr, 65, 58, 30, 13, 5, 0);
                SetColor(cr, Lighter(metal, 0.3));
                cairo_fill_preserve(cr);
                SetColor(cr, Darker(metal, 0.5));
                cairo_stroke(cr);
            } else {
                // The arc stops 0.3 rad short of a full turn at each end, leaving a gap around
                // angle 0.
                cairo_arc(cr, 65, 58, 26, 0.3, 2 * M_PI - 0.3);
                SetColor(cr, Darker(metal, 0.45));
                cairo_set_line_width(cr, 7);
                cairo_stroke(cr);
            }
            RoundedRect(cr, 16, 113, 98, 28, 12);
            SetColor(cr, heads ? Hex(0x2A8A2A) : Hex(0x9A2A2A));
            cairo_fill_preserve(cr);
            SetColor(cr, Palette::BrassLight);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            TextStyle t;
            t.mSize = 14;
            t.mOutlineWidth = 1.5;
            DrawText(cr, heads ? "FREE BALL" : "NO BALL", 65, 132, Align::Centre, t);
        };
    };
    cat.Add("IMAGE_COINHEADS", "game", "coinheads", 130, 146, coin(true));
    cat.Add("IMAGE_COINTAILS", "game", "cointails", 130, 146, coin(false));
    cat.Add("IMAGE_COINHILIGHT", "game", "coinhilight", 128, 28, [](Canvas& c) {
        // Two cels of 64 × 28: cel 0 in the first tint, cel 1 in the second. A glow of radius h/2
        // + 2 = 16 is stretched 2.2 times into an ellipse about 70 wide.
        ForEachCel(c, 2, 1, [&](int cel, int w, int h) {
            cairo_t* cr = c.Cr();
            cairo_translate(cr, w / 2.0, h / 2.0);
            cairo_scale(cr, 2.2, 1);
            Glow(cr, 0, 0, h / 2.0 + 2, cel == 0 ? Hex(0xA0FFA0) : Hex(0xFFA0A0), 0.9);
        });
    }).Cels(2, 1);
    cat.Add("IMAGE_BUBBLES", "game", "bubbles", 64, 16, [](Canvas& c) {
        // Four 16 px bubbles whose tint blends across the cels. The highlight grows from radius
        // 1.6 to 2.2.
        ForEachCel(c, 4, 1, [&](int cel, int w, int h) {
            cairo_t* cr = c.Cr();
            Rgb tint = Mix(Hex(0xA0E0FF), Hex(0xE0A0FF), cel / 3.0);
            cairo_arc(cr, w / 2.0, h / 2.0, 7, 0, 2 * M_PI);
            SetColor(cr, tint, 0.35);
            cairo_fill(cr);
            Ring(cr, w / 2.0, h / 2.0, 6.5, 1, tint, 1);
            cairo_arc(cr, w / 2.0 - 2.5, h / 2.0 - 2.5, 1.6 + cel * 0.2, 0, 2 * M_PI);
            SetColor(cr, Palette::White, 0.9);
            cairo_fill(cr);
        });
    }).Cels(4, 1).Format(ImageFormat::AlphaGrid);
    cat.Add("IMAGE_BRICKGLOW", "game", "brickglow", 64, 20, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 20);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.8);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    });
    // A ring of width 9 around radius 14, so its outer edge reaches about 18.5 inside the 24 px
    // half-width.
    cat.Add("IMAGE_PEGGLOW", "game", "pegglow", 48, 48, [](Canvas& c) { Ring(c.Cr(), 24, 24, 14, 9, Palette::White, 1); });
    cat.Add("IMAGE_PYRAMIDRAY", "game", "pyramidray", 16, 128, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 16, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.9);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    });
    cat.Add("IMAGE_FEVERRAY", "game", "feverray", 64, 256, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        // A triangle with its apex at the bottom centre and its base along the top. The gradient
        // runs from opaque at the apex to clear at the top edge.
        cairo_move_to(cr, 32, 256);
        cairo_line_to(cr, 0, 0);
        cairo_line_to(cr, 64, 0);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 256, 0, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    });
    // A factory for the star images, with s as half the canvas width, so it fits any square size.
    // Glow mode draws only a halo and a twinkle and returns before the solid star.
    auto star = [](Rgb colour, bool glow) {
        return [colour, glow](Canvas& c) {
            cairo_t* cr = c.Cr();
            double s = c.Width() / 2.0;
            if (glow) {
                Glow(cr, s, s, s, colour, 0.9);
                Twinkle(cr, s, s, s * 0.95, Palette::White, 0.9);
                return;
            }
            Glow(cr, s, s, s, Lighter(colour, 0.3), 0.5);
            StarPath(cr, s, s, s * 0.85, s * 0.4, 5, 0);
            // The radial highlight starts from a small circle above and left of centre, at (27.2,
            // 24) for s = 32, and fades to the darker tone at the star's outer radius.
            cairo_pattern_t* p = cairo_pattern_create_radial(s * 0.85, s * 0.75, 1, s, s, s * 0.85);
            Rgb l = Lighter(colour, 0.6), d = Darker(colour, 0.2);
            cairo_pattern_add_color_stop_rgb(p, 0, l.r, l.g, l.b);
            cairo_pattern_add_color_stop_rgb(p, 1, d.r, d.g, d.b);
            cairo_set_source(cr, p);
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(p);
            SetColor(cr, Darker(colour, 0.6));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        };
    };
    cat.Add("IMAGE_FEVERGLOWSTAR", "game", "feverglowstar", 64, 64, star(Palette::White, true));
    cat.Add("IMAGE_FEVERSTAR_RED", "game", "feverstarred", 64, 64, star(Hex(0xFF3A3A), false));
    cat.Add("IMAGE_FEVERSTAR_GREEN", "game", "feverstargreen", 64, 64, star(Hex(0x3AE03A), false));
    cat.Add("IMAGE_FEVERSTAR_BLUE", "game", "feverstarblue", 64, 64, star(Hex(0x3A7AFF), false));
    cat.Add("IMAGE_FEVERSPARK", "game", "feverspark", 16, 16, [](Canvas& c) { Twinkle(c.Cr(), 8, 8, 7.5, Palette::Gold); });
    cat.Add("IMAGE_FEVERTRAIL", "game", "fevertrail", 24, 24, [](Canvas& c) { Glow(c.Cr(), 12, 12, 12, Palette::White, 1); });
    cat.Add("IMAGE_FEVERRAINBOW", "game", "feverrainbow", 50, 64, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        static const uint32_t bands[] = {0xFF3030, 0xFF9A20, 0xFFF040, 0x40E040, 0x30A0FF, 0x6A40E0, 0xC050E0};
        // Every pixel is filled on its own as a 1 × 1 rect, with a band position of y·7/64 +
        // x·7/50 taken modulo 7. This gives diagonal stripes. For example, x = 25 and y = 32 gives
        // 3.5 + 3.5 = 7, which wraps to 0, so the pixel takes pure band 0. Each pixel blends
        // toward the next band, with band 6 wrapping to 0.
        for (int x = 0; x < 50; ++x) {
            double shift = x / 50.0 * 7;
            for (int y = 0; y < 64; ++y) {
                double band = std::fmod(y / 64.0 * 7 + shift, 7.0);
                int i = int(band);
                Rgb col = Mix(Hex(bands[i]), Hex(bands[(i + 1) % 7]), band - i);
                cairo_rectangle(cr, x, y, 1, 1);
                SetColor(cr, col);
                cairo_fill(cr);
            }
        }
    });
    cat.Add("IMAGE_FEVERSCORE", "game", "feverscore", 450, 840, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        cairo_save(cr);
        // The glow is stretched 2.4 times horizontally around the upper centre, and Rays is drawn
        // from the same point after restoring the transform.
        cairo_translate(cr, 225, 90);
        cairo_scale(cr, 2.4, 1);
        Glow(cr, 0, 0, 90, Hex(0xFFB040), 0.8);
        cairo_restore(cr);
        Rays(cr, 225, 90, 220, 24, Hex(0xFFE080), 0.35);
    });
    cat.Add("IMAGE_FEVERSCORETOP", "game", "feverscoretop", 450, 840, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        // Ropes up to the hanging plaque.
        SetColor(cr, Hex(0x8A6A3A));
        cairo_set_line_width(cr, 3);
        // The two ropes slope inward, from x 120 and 330 at the top edge down to 130 and 320,
        // where the plaque begins.
        cairo_move_to(cr, 120, 0);
        cairo_line_to(cr, 130, 22);
        cairo_move_to(cr, 330, 0);
        cairo_line_to(cr, 320, 22);
        cairo_stroke(cr);
        WoodPanel(cr, 60, 18, 330, 44, 14, 120);
        TextStyle t;
        t.mFace = Face::SerifBold;
        t.mSize = 24;
        t.mTop = Hex(0xFFF4B0);
        t.mBottom = Hex(0xF0A020);
        t.mOutline = Hex(0x3A1404);
        t.mOutlineWidth = 2.5;
        DrawText(cr, "EXTREME FEVER", 225, 50, Align::Centre, t);
        // A brass frame around the score lines below the plaque.
        BrassRim(cr, 40, 66, 370, 150, 20, 4);
    });
    cat.Add("IMAGE_STAR_STREAK", "game", "starstreak", 24, 64, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        // Like the plain streak, but a radius-12 glow is stretched 2.6 times, giving a half-height
        // of 31.2 in the 32 px half of the canvas.
        cairo_translate(cr, 12, 32);
        cairo_scale(cr, 1, 2.6);
        Glow(cr, 0, 0, 12, Palette::White, 1);
    });
    cat.Add("IMAGE_TIPARROW", "game", "tiparrow", 56, 28, [](Canvas& c) {
        ForEachCel(c, 2, 1, [&](int cel, int w, int h) {
            cairo_t* cr = c.Cr();
            cairo_translate(cr, w / 2.0, h / 2.0);
            // Cel 1 is the same arrow mirrored vertically. The outline is stroked before the gold
            // fill, so only its outer half shows.
            if (cel == 1)
                cairo_scale(cr, 1, -1);
            cairo_move_to(cr, 12, -10);
            cairo_line_to(cr, -11, 6);
            cairo_line_to(cr, -2, 6);
            cairo_line_to(cr, -3, 11);
            cairo_line_to(cr, 12, -4);
            cairo_close_path(cr);
            SetColor(cr, Palette::Ink);
            cairo_set_line_width(cr, 2.5);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(cr);
            SetColor(cr, Palette::Gold);
            cairo_fill(cr);
        });
    }).Cels(2, 1);
    // Geometry is authored for a 90 × 120 ribbon and scaled. At 24/90, the 120 height becomes
    // exactly 32 px, matching the tiny canvases.
    auto ribbon = [](Rgb colour, const char* label, double scale) {
        return [colour, label, scale](Canvas& c) {
            cairo_t* cr = c.Cr();
            cairo_scale(cr, scale, scale);
            // Two tails, then the rosette.
            for (int side : {-1, 1}) {
                cairo_move_to(cr, 45 + side * 6, 50);
                cairo_line_to(cr, 45 + side * 26, 112);
                cairo_line_to(cr, 45 + side * 14, 104);
                cairo_line_to(cr, 45 + side * 6, 116);
                cairo_line_to(cr, 45 - side * 8, 56);
                cairo_close_path(cr);
                SetColor(cr, Darker(colour, 0.15));
                cairo_fill(cr);
            }
            // Sixteen circles of radius 11, placed every 22.5° on a radius of 30, are filled as
            // one path to form the scalloped rosette edge. The new sub-path after each arc keeps
            // them from being joined by lines.
            for (int i = 0; i < 16; ++i) {
                double a = i * M_PI / 8;
                cairo_arc(cr, 45 + 30 * std::cos(a), 45 + 30 * std::sin(a), 11, 0, 2 * M_PI);
                cairo_new_sub_path(cr);
            }
            SetColor(cr, Lighter(colour, 0.15));
            cairo_fill(cr);
            GlossyBall(cr, 45, 45, 28, colour, 0.6);
            cairo_arc(cr, 45, 45, 22, 0, 2 * M_PI);
            SetColor(cr, Palette::Gold);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            // An empty label skips the text, which is how the tiny ribbons are drawn without one.
            if (label[0]) {
                TextStyle t;
                t.mSize = 15;
                t.mOutlineWidth = 1.8;
                DrawText(cr, label, 45, 51, Align::Centre, t);
            }
        };
    };
    cat.Add("IMAGE_BLUERIBBON", "game", "blueribbon", 90, 120, ribbon(Hex(0x2A5AD8), "1st", 1));
    cat.Add("IMAGE_ACEDRIBBON", "game", "acedribbon", 90, 120, ribbon(Hex(0xD8A020), "ACE", 1));
    cat.Add("IMAGE_TINYBLUERIBBON", "game", "tinyblueribbon", 24, 32, ribbon(Hex(0x2A5AD8), "", 24.0 / 90));
    cat.Add("IMAGE_TINYACED", "game", "tinyaced", 24, 32, ribbon(Hex(0xD8A020), "", 24.0 / 90));
    cat.Add("IMAGE_MASTERBADGE", "game", "masterbadge", 80, 80, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        // A 16-point star with radii 39 and 30 gives a shallow serrated edge behind the ball.
        StarPath(cr, 40, 40, 39, 30, 16, 0);
        SetColor(cr, Palette::BrassLight);
        cairo_fill(cr);
        GlossyBall(cr, 40, 40, 28, Hex(0x8A2AC8), 0.8);
        StarPath(cr, 40, 40, 18, 8, 5, 0);
        SetColor(cr, Palette::Gold);
        cairo_fill(cr);
    });
    cat.Add("IMAGE_PAUSED", "game", "paused", 240, 80, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        WoodPanel(cr, 4, 6, 232, 68, 20, 121);
        TextStyle t;
        t.mFace = Face::SerifBold;
        t.mSize = 34;
        t.mTop = Palette::Cream;
        t.mBottom = Hex(0xE0B060);
        DrawText(cr, "PAUSED", 120, 53, Align::Centre, t);
    });
    cat.Add("IMAGE_CATCHERGLOW", "game", "catcherglow", 120, 100, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        cairo_translate(cr, 60, 50);
        cairo_scale(cr, 1.2, 1);
        Glow(cr, 0, 0, 50, Palette::White, 0.8);
    });
    cat.Add("IMAGE_PYRAMIDBALL", "game", "pyramidball", 40, 40, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        cairo_move_to(cr, 20, 4);
        cairo_line_to(cr, 36, 33);
        cairo_line_to(cr, 4, 33);
        cairo_close_path(cr);
        SetColor(cr, Hex(0xA0FFA0), 0.9);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        Glow(cr, 20, 22, 12, Hex(0xC0FFC0), 0.8);
    });
    // The pose places the figure at (55, 52) with radius 34, turned 0.35 and looking up and to the
    // right.
    cat.Add("IMAGE_FENZO", "game", "fenzo", 110, 130, [](Canvas& c) {
        // Tumble pops up at a corner of the field to cheer a good shot.
        Pose pose;
        pose.mX = 55;
        pose.mY = 52;
        pose.mRadius = 34;
        pose.mTurn = 0.35;
        pose.mLookX = 0.6;
        pose.mLookY = -0.4;
        DrawCharacter(c.Cr(), 1, pose);
    });
    cat.Add("IMAGE_FENZOSPEECH", "game", "fenzospeech", 160, 64, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        // The rounded body and the triangular tail are built as one path. stroke_preserve keeps
        // that path for the gradient fill drawn after the outline.
        RoundedRect(cr, 14, 3, 143, 50, 22);
        cairo_move_to(cr, 30, 44);
        cairo_line_to(cr, 2, 62);
        cairo_line_to(cr, 48, 50);
        cairo_close_path(cr);
        SetColor(cr, Palette::Ink, 0.85);
        cairo_set_line_width(cr, 3);
        cairo_stroke_preserve(cr);
        FillVertical(cr, Hex(0x4A7AE8), Hex(0x2A3AA8), 0, 64);
    });
    cat.Add("IMAGE_FEVERCAM", "game", "fevercam", 800, 600, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        // The gradient is clear out to radius 260 from the centre and reaches 0.55 alpha at 520.
        // The corners, 500 px away, are about 92% of the way to full tint.
        cairo_pattern_t* p = cairo_pattern_create_radial(400, 300, 260, 400, 300, 520);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.6, 0.2, 0);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.45, 0.1, 0.55);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
        // Viewfinder corners.
        SetColor(cr, Palette::White, 0.7);
        cairo_set_line_width(cr, 4);
        // dx and dy point each corner mark inward, so every corner gets an L with 40 px arms. All
        // four are stroked in one call.
        for (auto [x, y, dx, dy] : {std::tuple{40, 40, 1, 1}, {760, 40, -1, 1}, {40, 560, 1, -1}, {760, 560, -1, -1}}) {
            cairo_move_to(cr, x, y + dy * 40);
            cairo_line_to(cr, x, y);
            cairo_line_to(cr, x + dx * 40, y);
        }
        cairo_stroke(cr);
    });
    cat.Add("IMAGE_XFEVER", "game", "xfever", 640, 72, [](Canvas& c) { FeverLetters(c, false); }).Cels(10, 1);
    cat.Add("IMAGE_XFEVERGLOW", "game", "xfeverglow", 560, 72, [](Canvas& c) { FeverLetters(c, true); }).Cels(7, 1);
    cat.Add("IMAGE_PULSE_NORMAL", "game", "pulsenormal", 384, 48, [](Canvas& c) { Pulse(c, Palette::PegBlue, false); }).Cels(8, 1);
    cat.Add("IMAGE_PULSE_GOAL", "game", "pulsegoal", 384, 48, [](Canvas& c) { Pulse(c, Palette::PegOrange, false); }).Cels(8, 1);
    cat.Add("IMAGE_PULSE_SCORE", "game", "pulsescore", 384, 48, [](Canvas& c) { Pulse(c, Palette::PegPurple, false); }).Cels(8, 1);
    cat.Add("IMAGE_PULSE_POWERUP", "game", "pulsepowerup", 384, 48, [](Canvas& c) { Pulse(c, Palette::PegGreen, false); }).Cels(8, 1);
    // The inward pulses use a lightened colour and run the ring from the large radius down to the
    // small one.
    cat.Add("IMAGE_PULSE2_SCORE", "game", "pulse2score", 384, 48, [](Canvas& c) { Pulse(c, Lighter(Palette::PegPurple, 0.3), true); }).Cels(8, 1);
    cat.Add("IMAGE_PULSE2_POWERUP", "game", "pulse2powerup", 384, 48, [](Canvas& c) { Pulse(c, Lighter(Palette::PegGreen, 0.3), true); }).Cels(8, 1);
    cat.Add("IMAGE_SPACEBURST", "game", "spaceburst", 128, 128, [](Canvas& c) {
        Rays(c.Cr(), 64, 64, 64, 20, Palette::White, 0.9);
        Glow(c.Cr(), 64, 64, 30, Palette::White, 0.8);
    });
    cat.Add("IMAGE_SPACEBUBBLE", "game", "spacebubble", 128, 128, [](Canvas& c) {
        Ring(c.Cr(), 64, 64, 56, 6, Palette::White, 0.9);
        Glow(c.Cr(), 64, 64, 58, Palette::White, 0.2);
    });
    cat.Add("IMAGE_SPACEHALO", "game", "spacehalo", 128, 128, [](Canvas& c) { Ring(c.Cr(), 64, 64, 44, 18, Palette::White, 0.8); });
    cat.Add("IMAGE_SPACESTAR", "game", "spacestar", 32, 32, [](Canvas& c) {
        Glow(c.Cr(), 16, 16, 16, Palette::White, 0.7);
        Twinkle(c.Cr(), 16, 16, 15, Palette::White);
    });
    // Each cel seeds its generator with seed + cel, so the two cels differ but are the same on
    // every run. Seeds 400 and 410 keep the two poof images from sharing puffs.
    auto poof = [](uint32_t seed) {
        return [seed](Canvas& c) {
            ForEachCel(c, 2, 1, [&](int cel, int w, int h) {
                cairo_t* cr = c.Cr();
                Rng rng(seed + uint32_t(cel));
                // Seven puffs, each offset up to 14 px from the centre, with radii between 12 and
                // 20.
                for (int i = 0; i < 7; ++i)
                    Glow(cr, w / 2.0 + rng.Uniform(-14, 14), h / 2.0 + rng.Uniform(-14, 14), rng.Uniform(12, 20),
                         Palette::White, 0.6);
            });
        };
    };
    cat.Add("IMAGE_SPOOKYPOOF1", "game", "spookypoof1", 128, 64, poof(400)).Cels(2, 1);
    cat.Add("IMAGE_SPOOKYPOOF2", "game", "spookypoof2", 128, 64, poof(410)).Cels(2, 1);
    cat.Add("IMAGE_SPOOKYGHOST", "game", "spookyghost", 40, 48, [](Canvas& c) { Ghost(c.Cr(), 20, 24, 30, 40, Palette::White, 0.9); });
    cat.Add("IMAGE_SPOOKYTRAIL", "game", "spookytrail", 16, 16, [](Canvas& c) { Glow(c.Cr(), 8, 8, 8, Palette::White, 1); });
    cat.Add("IMAGE_SPOOKYEYES", "game", "spookyeyes", 24, 12, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        // Two eyes at x = 7 and x = 17, each a green glow under a white dot of radius 2.5.
        for (double x : {7.0, 17.0}) {
            Glow(cr, x, 6, 6, Hex(0x80FF80), 0.8);
            cairo_arc(cr, x, 6, 2.5, 0, 2 * M_PI);
            SetColor(cr, Palette::White);
            cairo_fill(cr);
        }
    });
    cat.Add("IMAGE_EMBER", "game", "ember", 128, 16, [](Canvas& c) {
        // Eight cels in which the ember shrinks from radius 7.5 to 3, shifts its colour toward the
        // second hue, and fades from alpha 1 to 0.4.
        ForEachCel(c, 8, 1, [&](int cel, int w, int h) {
            double t = cel / 7.0;
            Glow(c.Cr(), w / 2.0, h / 2.0, 7.5 * (1 - 0.6 * t), Mix(Hex(0xFFE080), Hex(0xC03010), t), 1 - 0.6 * t);
        });
    }).Cels(8, 1).Attr("anim=\"once\" framedelay=\"1\"");
    cat.Add("IMAGE_SMOKE", "game", "smoke", 960, 48, [](Canvas& c) {
        // Twenty cels of 48 × 48, seeded 500 to 519. The jitter is multiplied by t, so cel 0
        // stacks all five puffs at the centre and later cels spread them. The radius grows from 8
        // to 22 while the alpha falls from 0.7 to 0.21.
        ForEachCel(c, 20, 1, [&](int cel, int w, int h) {
            double t = cel / 19.0;
            cairo_t* cr = c.Cr();
            Rng rng(uint32_t(500 + cel));
            for (int i = 0; i < 5; ++i)
                Glow(cr, w / 2.0 + rng.Uniform(-6, 6) * t, h / 2.0 + rng.Uniform(-6, 6) * t, 8 + 14 * t, Palette::White,
                     0.7 * (1 - t * 0.7));
        });
    }).Cels(20, 1);
    cat.Add("IMAGE_FLECK", "game", "fleck", 96, 24, [](Canvas& c) {
        ForEachCel(c, 4, 1, [&](int cel, int w, int h) {
            cairo_t* cr = c.Cr();
            // Each cel turns 45° more than the last, and the squash rises through 0.4, 0.6 and 0.8
            // to 1.0. So cel 3 is a full circle of radius 9.
            cairo_translate(cr, w / 2.0, h / 2.0);
            cairo_rotate(cr, cel * M_PI / 4);
            cairo_scale(cr, 1, 0.4 + 0.2 * cel);
            cairo_arc(cr, 0, 0, 9, 0, 2 * M_PI);
            SetColor(cr, Palette::White);
            cairo_fill(cr);
        });
    }).Cels(4, 1);
    cat.Add("IMAGE_FLAMETRAIL", "game", "flametrail", 160, 40, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        // Ten flames, 15 px apart from x = 10 to 145. They grow from 0.4 to full scale toward the
        // right, all standing on y = 36.
        for (int i = 0; i < 10; ++i) {
            double x = 10 + i * 15;
            double s = 0.4 + 0.6 * i / 9.0;
            Flame(cr, x, 36, 9 * s, 30 * s, 4, Hex(0xFF8030), Hex(0xFFE0A0));
        }
    });
    cat.Add("IMAGE_NUKESTREAK", "game", "nukestreak", 32, 128, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        cairo_translate(cr, 16, 64);
        cairo_scale(cr, 1, 4);
        Glow(cr, 0, 0, 16, Hex(0xFFF0C0), 1);
    });
    cat.Add("IMAGE_LIGHTNING_FRONT", "game", "lightningfront", 128, 128, [](Canvas& c) {
        // Seeds 600–603 for this strip, 610–613 for the small one and 620 for the single bolt, so
        // no two bolts share a shape.
        ForEachCel(c, 4, 1, [&](int cel, int w, int h) { Bolt(c.Cr(), w, h, uint32_t(600 + cel), 2.2, Hex(0xA080FF)); });
    }).Cels(4, 1);
    cat.Add("IMAGE_LIGHTNING_FRONT_SMALL", "game", "lightningfrontsmall", 128, 48, [](Canvas& c) {
        ForEachCel(c, 4, 1, [&](int cel, int w, int h) { Bolt(c.Cr(), w, h, uint32_t(610 + cel), 1.8, Hex(0xA080FF)); });
    }).Cels(4, 1);
    cat.Add("IMAGE_LIGHTNING", "game", "lightning", 64, 256, [](Canvas& c) { Bolt(c.Cr(), 64, 256, 620, 3, Hex(0xA080FF)); });
    cat.Add("IMAGE_LIGHTNING_BACK", "game", "lightningback", 32, 64, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        // A horizontal fade across the 32 px width: clear at the sides and 90% white at the
        // middle.
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 32, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.9);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    });
    cat.Add("IMAGE_LIGHTNING_SPARK", "game", "lightningspark", 48, 12, [](Canvas& c) {
        ForEachCel(c, 4, 1, [&](int cel, int w, int h) {
            cairo_t* cr = c.Cr();
            cairo_translate(cr, w / 2.0, h / 2.0);
            // Four cels, turning the twinkle by 45° each.
            cairo_rotate(cr, cel * M_PI / 4);
            Twinkle(cr, 0, 0, 5.5, Hex(0xD0C0FF));
        });
    }).Cels(4, 1);
    cat.Add("IMAGE_LIGHTNING_BALLSPARK", "game", "lightningballspark", 192, 24, [](Canvas& c) {
        ForEachCel(c, 8, 1, [&](int cel, int w, int h) {
            cairo_t* cr = c.Cr();
            double t = cel / 7.0;
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            Rng rng(uint32_t(700 + cel));
            // Each cel is a four-segment jagged line running right from the centre. Its reach
            // grows from 4 px at t = 0 to 14 px at t = 1, while its alpha fades from 1 to 0.4.
            // Seeds 700–707 fix the vertical wobble of up to 3 px.
            cairo_move_to(cr, w / 2.0, h / 2.0);
            for (int i = 1; i <= 4; ++i)
                cairo_line_to(cr, w / 2.0 + i * 2.5 * (0.4 + t), h / 2.0 + rng.Uniform(-3, 3));
            SetColor(cr, Hex(0xE0D8FF), 1 - 0.6 * t);
            cairo_set_line_width(cr, 1.6);
            cairo_stroke(cr);
        });
    }).Cels(8, 1);
}

} // namespace Content

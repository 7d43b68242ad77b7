// Start-up and loading screen: the screen frame, cursors, window buttons and
// the dusk-to-night scene with its logo.
#include "Canvas.h"
#include "Images.h"
#include "Scenery.h"

#include <cmath>

namespace Content {

namespace {

// The frame around the whole 800 x 600 screen; the four pieces are cut from it.
constexpr int kFrame = 10;

// Paints the frame ring in screen coordinates. Wood fills only the band between the screen edge
// and a rounded opening inset by kFrame. The outer corners are then rounded off, and a brass rim
// is drawn last so that the corner cut does not touch it.
void ScreenFrame(cairo_t* cr)
{
    // The save and restore confine the clip to the wood fill; without them the brass rim drawn
    // afterwards would also be clipped to the ring.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, 800, 600);
    RoundedRect(cr, kFrame, kFrame, 800 - 2 * kFrame, 600 - 2 * kFrame, 14);
    // Under the even-odd rule the rounded inner rectangle cuts a hole in the full-screen
    // rectangle, so the opening over the play area stays transparent.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    WoodFill(cr, 0, 0, 800, 600, 7, Palette::WoodDark);
    cairo_restore(cr);
    // Rounded outer corners of the window.
    cairo_save(cr);
    // DEST_IN keeps what is already drawn only where the rounded outline below covers it, so the
    // four outer corners beyond its radius-8 curve become transparent.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
    RoundedRect(cr, 0, 0, 800, 600, 8);
    cairo_fill(cr);
    cairo_restore(cr);
    // The rim lies 3 px outside the opening on every side (7, 7, 786 by 586), and its radius of 16
    // follows the opening's 14 at that larger size.
    BrassRim(cr, kFrame - 3, kFrame - 3, 800 - 2 * kFrame + 6, 600 - 2 * kFrame + 6, 16, 3);
}

// Moving the origin by (-x, -y) puts screen point (x, y) at the canvas's top-left. The whole frame
// is repainted, and the canvas bounds crop it to one piece. For example, the right piece uses x =
// 790 with a width of 10 and so shows screen columns 790 to 800.
void FramePiece(Canvas& c, double x, double y)
{
    cairo_translate(c.Cr(), -x, -y);
    ScreenFrame(c.Cr());
}

// Cursors: the hot spot is the centre of the image.
void Outlined(cairo_t* cr, Rgb fill, Rgb fill2)
{
    // Consumes the caller's current path in three passes: a 35% black layer, an ink outline, then
    // a gradient body. Each pass except the last preserves the path for the next.
    cairo_save(cr);
    cairo_translate(cr, 1.5, 1.5);
    SetColor(cr, Palette::Black, 0.35);
    cairo_fill_preserve(cr);
    cairo_restore(cr);
    // The stroke comes before the body fill, so the fill covers the inner half of the 2.2-wide
    // stroke and only about 1.1 px of outline shows outside the shape.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, Palette::Ink);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke_preserve(cr);
    // The gradient runs down user-space y 8 to 36 after the caller's translation, so the same two
    // colours span every cursor shape.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 8, 0, 36);
    cairo_pattern_add_color_stop_rgb(p, 0, fill.r, fill.g, fill.b);
    cairo_pattern_add_color_stop_rgb(p, 1, fill2.r, fill2.g, fill2.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // cairo keeps its own reference to the pattern while it is the source, so dropping ours after
    // the fill is enough.
    cairo_pattern_destroy(p);
}

void Arrow(Canvas& c)
{
    cairo_t* cr = c.Cr();
    // The translation puts the arrow tip (0, 0) at the centre of the 40 x 40 image, which is the
    // hot spot.
    cairo_translate(cr, 20, 20);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, 17);
    cairo_line_to(cr, 4, 13.5);
    cairo_line_to(cr, 7, 19.5);
    cairo_line_to(cr, 10, 18);
    cairo_line_to(cr, 7.2, 12.2);
    cairo_line_to(cr, 12.5, 12);
    cairo_close_path(cr);
    Outlined(cr, Palette::Cream, Palette::BrassLight);
}

// Builds the hand as several overlapping sub-paths and draws nothing itself. The closed hand gets
// four fingers side by side, 3.6 wide each, from x -5 to 9.4 across the 14-wide palm. The open
// hand gets one pointing finger and three folded ones.
void HandShape(cairo_t* cr, bool closed)
{
    // Palm and thumb.
    RoundedRect(cr, -5, 7, 14, 12, 4);
    // A new sub-path keeps the thumb curve from joining the palm rectangle with a stray line.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -5, 11);
    cairo_curve_to(cr, -9, 8, -11, 11, -8, 14);
    cairo_line_to(cr, -4, 17);
    cairo_close_path(cr);
    if (closed) {
        for (int f = 0; f < 4; ++f)
            RoundedRect(cr, -5 + f * 3.6, 4, 3.6, 6, 1.8);
    } else {
        RoundedRect(cr, -2, -1, 4, 12, 2); // the pointing finger, tip at the hot spot
        for (int f = 0; f < 3; ++f)
            RoundedRect(cr, 2 + f * 2.4, 5.5 - (f == 0 ? 0.5 : 0), 2.6, 6, 1.3);
    }
    // The winding rule makes overlapping fingers and palm fill as one solid shape instead of
    // cancelling where they overlap.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void Hand(Canvas& c, bool closed)
{
    cairo_t* cr = c.Cr();
    // The open hand's fingertip at y -1 lands at y 20, the image centre. The closed fist has no
    // fingertip, so it is moved up 9 px.
    cairo_translate(cr, 20, closed ? 12 : 21);
    HandShape(cr, closed);
    Outlined(cr, Palette::Cream, Hex(0xE8C8A0));
}

void TextBeam(Canvas& c)
{
    cairo_t* cr = c.Cr();
    cairo_translate(cr, 20, 20);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The lambda rebuilds the I-beam because each cairo_stroke consumes the path. The beam spans y
    // -9 to 9, with serifs curling out 4 px to either side.
    auto beam = [&] {
        cairo_move_to(cr, -4, -9);
        cairo_curve_to(cr, -1, -9, 0, -8, 0, -6);
        cairo_line_to(cr, 0, 6);
        cairo_curve_to(cr, 0, 8, -1, 9, -4, 9);
        cairo_move_to(cr, 4, -9);
        cairo_curve_to(cr, 1, -9, 0, -8, 0, -6);
        cairo_move_to(cr, 0, 6);
        cairo_curve_to(cr, 0, 8, 1, 9, 4, 9);
    };
    // A wide ink stroke underneath and a narrow cream stroke on top give the beam a dark outline.
    beam();
    SetColor(cr, Palette::Ink);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    beam();
    SetColor(cr, Palette::Cream);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
}

// Symbol 0 draws a low bar, 1 draws a box, and any other value draws a cross. Only 2 gets the red
// ball; the others are brass.
void WinButton(Canvas& c, int symbol)
{
    cairo_t* cr = c.Cr();
    // The ball fills the image less 1 px: a 24-wide button gives a radius of 11.
    double r = c.Width() / 2.0 - 1;
    GlossyBall(cr, c.Width() / 2.0, c.Height() / 2.0, r, symbol == 2 ? Hex(0xB83A2A) : Palette::Brass, 0.9);
    cairo_translate(cr, c.Width() / 2.0, c.Height() / 2.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    auto symbolPath = [&] {
        if (symbol == 0) {
            cairo_move_to(cr, -5, 3);
            cairo_line_to(cr, 5, 3);
        } else if (symbol == 1) {
            cairo_rectangle(cr, -5, -4, 10, 8);
        } else {
            cairo_move_to(cr, -4.5, -4.5);
            cairo_line_to(cr, 4.5, 4.5);
            cairo_move_to(cr, 4.5, -4.5);
            cairo_line_to(cr, -4.5, 4.5);
        }
    };
    // The symbol is stroked twice, dark at width 4 and then cream at width 2, which gives it a
    // dark outline.
    symbolPath();
    SetColor(cr, Darker(Palette::BrassDark, 0.4));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    symbolPath();
    SetColor(cr, Palette::Cream);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// The scene: far headland and sea, hills and the foreground slope.
Rgb Dusky(Rgb c, bool bright)
{
    // Recolours one scene colour for the two looks. The bright look mixes 22% toward orange and
    // lightens 6%; the night look mixes 68% toward a dark blue.
    return bright ? Lighter(Mix(c, Hex(0xFF9A5A), 0.22), 0.06) : Mix(c, Hex(0x10183A), 0.68);
}

// Paints the dusk sky and its clouds over the whole canvas; it does not depend on the canvas
// height.
void SkyDusk(Canvas& c)
{
    cairo_t* cr = c.Cr();
    double h = c.Height();
    // Four stops run from violet at the top to warm yellow at the bottom.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.22, 0.2, 0.45);
    cairo_pattern_add_color_stop_rgb(p, 0.35, 0.62, 0.36, 0.52);
    cairo_pattern_add_color_stop_rgb(p, 0.65, 0.96, 0.58, 0.38);
    cairo_pattern_add_color_stop_rgb(p, 1, 1.0, 0.82, 0.5);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    // Five clouds are placed 75 px apart starting at x 60. Their heights cycle through y 40, 68,
    // 96 by i % 3. Seeds 50 to 54 give each cloud its own fixed shape on every run.
    for (int i = 0; i < 5; ++i)
        Cloud(cr, 60 + i * 75, 40 + (i % 3) * 28, 90, 16, Hex(0xFFD0A8), 0.35, 50 + uint32_t(i));
}

void SkyNight(Canvas& c)
{
    cairo_t* cr = c.Cr();
    // Stars fill only the top 330 px; lower down the sky is left to NightSky.
    NightSky(cr, c.Width(), c.Height(), 0.25);
    StarField(cr, 0, 0, c.Width(), 330, 260, 3);
    Cloud(cr, 140, 120, 220, 24, Hex(0x6A78B8), 0.18, 4);
    Cloud(cr, 620, 70, 260, 20, Hex(0x6A78B8), 0.15, 5);
    // Dark sea along the bottom, lit by the moon in the middle.
    Sea(cr, 0, 402, c.Width(), c.Height() - 402, Hex(0x1A2450), Hex(0x0A0E22), 400, Hex(0xC8D8FF), 6);
}

void Headland(Canvas& c)
{
    // Seen at dusk: the far coast and the warm sea (fades out as night falls).
    cairo_t* cr = c.Cr();
    // The warm sea starts at y 202, a few px above the land's base line of 206, so no gap shows
    // between land and water.
    Sea(cr, 0, 202, c.Width(), c.Height() - 202, Hex(0xE89A6A), Hex(0x7A4A6A), 400, Hex(0xFFE8B0), 8);
    std::vector<Point> coast = {{0, 205}, {60, 190}, {140, 170}, {210, 186}, {260, 200}, {300, 205}};
    // The coast curve is closed down to y 206 and back, so the headland is filled as a solid shape
    // over the sea.
    SmoothCurve(cr, coast);
    cairo_line_to(cr, 300, 206);
    cairo_line_to(cr, 0, 206);
    cairo_close_path(cr);
    SetColor(cr, Hex(0x6A4468));
    cairo_fill(cr);
    // A lighthouse on the headland.
    cairo_move_to(cr, 120, 172);
    // The lighthouse is a trapezoid 18 wide at its base (y 172) and 6 wide at its top (y 140). The
    // glow at (129, 138) sits just above the top's centre.
    cairo_line_to(cr, 126, 140);
    cairo_line_to(cr, 132, 140);
    cairo_line_to(cr, 138, 172);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xE8D8D0));
    cairo_fill(cr);
    Glow(cr, 129, 138, 26, Hex(0xFFE080), 0.8);
    // The island on the right is closed down to y 206 in the same way as the headland.
    std::vector<Point> isle = {{560, 206}, {610, 192}, {690, 186}, {760, 196}, {800, 200}};
    SmoothCurve(cr, isle);
    cairo_line_to(cr, 800, 206);
    cairo_line_to(cr, 560, 206);
    cairo_close_path(cr);
    SetColor(cr, Hex(0x7A5070));
    cairo_fill(cr);
}

void FarHills(Canvas& c, bool bright)
{
    cairo_t* cr = c.Cr();
    // Both ridges run 20 px past each side, so the curves leave no gap at the image edges.
    std::vector<Point> back = Ridge(-20, c.Width() + 20, 40, 35, 7, 20);
    Hill(cr, back, c.Height(), Dusky(Hex(0x5A7A68), bright), Dusky(Hex(0x34483C), bright));
    std::vector<Point> ridge = Ridge(-20, c.Width() + 20, 75, 45, 9, 21);
    Hill(cr, ridge, c.Height(), Dusky(Hex(0x5C8A48), bright), Dusky(Hex(0x2A4424), bright));
    // A village on the slope: cottages and a church spire.
    Rng rng(22);
    for (int i = 0; i < 7; ++i) {
        // The cottages step 38 px from x 430 with up to 6 px of jitter, and stand on ground
        // between y 92 and 110.
        double x = 430 + i * 38 + rng.Uniform(-6, 6);
        double ground = 92 + rng.Uniform(0, 18);
        Cottage(cr, x, ground, 24, 26, Dusky(Hex(0xC8B08A), bright), Dusky(Hex(0x8A3A2A), bright), bright ? 0.3 : 1);
    }
    // Ten trees step 42 px from x 20, each with a random height between 34 and 52.
    for (int i = 0; i < 10; ++i)
        RoundTree(cr, 20 + i * 42 + rng.Uniform(-8, 8), 100 + rng.Uniform(0, 30), rng.Uniform(34, 52),
                  Dusky(Hex(0x3A5A34), bright), Dusky(Hex(0x3A2A1A), bright), 30 + uint32_t(i),
                  bright ? Hex(0xFFB070) : Rgb{-1, 0, 0});
}

void NearHill(Canvas& c, bool bright)
{
    cairo_t* cr = c.Cr();
    double w = c.Width(), h = c.Height();
    // Fixed points give the near slope its shape: it dips to y 508 at the centre and rises to
    // about 430 at both sides.
    std::vector<Point> ridge = {{-10, 430}, {120, 462}, {260, 500}, {393, 508}, {530, 500}, {660, 466}, {796, 428}};
    Hill(cr, ridge, h, Dusky(Hex(0x5E8E3C), bright), Dusky(Hex(0x1E3416), bright));
    // Trees framing both sides of the view.
    RoundTree(cr, 40, 470, 300, Dusky(Hex(0x2E5A2A), bright), Dusky(Hex(0x3A2818), bright), 41,
              bright ? Hex(0xFFA060) : Rgb{-1, 0, 0});
    RoundTree(cr, 130, 486, 190, Dusky(Hex(0x3A6A30), bright), Dusky(Hex(0x3A2818), bright), 42,
              bright ? Hex(0xFFA060) : Rgb{-1, 0, 0});
    PineTree(cr, 696, 480, 230, Dusky(Hex(0x1E4A2A), bright));
    PineTree(cr, 752, 462, 280, Dusky(Hex(0x244E2C), bright));
    // Grass tufts along the ridge.
    Rng rng(43);
    SetColor(cr, Dusky(Hex(0x6A9A44), bright), 0.8);
    cairo_set_line_width(cr, 1.2);
    // 160 strokes are scattered below y 505 to the canvas bottom. Each leans up to 3 px sideways
    // and stands 4 to 9 px tall, and each is stroked on its own.
    for (int i = 0; i < 160; ++i) {
        double x = rng.Uniform(0, w);
        double y = 505 + rng.Uniform(0, h - 505);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.Uniform(-3, 3), y - rng.Uniform(4, 9));
        cairo_stroke(cr);
    }
    // Bramble bushes in the corners.
    BrambleVine(cr, {{0, 560}, {40, 540}, {90, 548}, {140, 530}, {190, 545}}, 3, 44);
    BrambleVine(cr, {{786, 555}, {740, 536}, {700, 546}, {650, 530}}, 3, 45);
}

void Logo(Canvas& c)
{
    cairo_t* cr = c.Cr();
    // The vine runs under the title from x 40 to 530.
    BrambleVine(cr, {{40, 190}, {110, 175}, {190, 188}, {280, 176}, {370, 190}, {450, 176}, {530, 188}}, 3.5, 60);
    TextStyle title;
    title.mFace = Face::SerifBold;
    title.mSize = 74;
    title.mTop = Hex(0xFFF3B0);
    title.mBottom = Hex(0xE88A1A);
    title.mOutline = Hex(0x3A1A06);
    title.mOutlineWidth = 5;
    title.mShadow = 0.6;
    // The title is centred on the canvas with its baseline at y 150, just above the vine.
    DrawText(cr, "Bramblewick", c.Width() / 2.0, 150, Align::Centre, title);
    // Pegs at the ends of the vine.
    GlossyBall(cr, 32, 192, 10, Palette::PegOrange);
    GlossyBall(cr, 538, 188, 10, Palette::PegBlue);
}

// The title's second word, centred in its picture on this baseline; the
// trademark sign is drawn in a picture of the same size laid over it.
constexpr const char* kTidesWord = "Tides";
// Tides and Trademark share this baseline so that the sign keeps its place beside the word.
constexpr double kTidesBaseline = 56;

// Tides draws the word with this style and Trademark measures it with the same style, so a change
// here moves the sign along with the word.
TextStyle TidesStyle()
{
    TextStyle t;
    t.mFace = Face::SerifBold;
    t.mSize = 56;
    t.mTop = Hex(0xE0FFFF);
    t.mBottom = Hex(0x2AA8C8);
    t.mOutline = Hex(0x082030);
    t.mOutlineWidth = 4;
    return t;
}

void Tides(Canvas& c)
{
    cairo_t* cr = c.Cr();
    // A wave under the word.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The wave runs from x 20 to 20 px short of the right edge in 2 px steps. It swings ±4 px
    // around y 66 with a period of 2π·14, about 88 px.
    cairo_move_to(cr, 20, 66);
    for (double x = 20; x <= c.Width() - 20; x += 2)
        cairo_line_to(cr, x, 66 + 4 * std::sin(x / 14));
    SetColor(cr, Hex(0x0A2A3A));
    cairo_set_line_width(cr, 6);
    // Stroking dark at width 6 while keeping the path, then light at width 3, gives the wave a
    // dark edge.
    cairo_stroke_preserve(cr);
    SetColor(cr, Hex(0x7FE0E8));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    DrawText(cr, kTidesWord, c.Width() / 2.0, kTidesBaseline, Align::Centre, TidesStyle());
}

// The trademark sign just after the word's last letter (its outline and a
// pixel more), raised to half the word's size above its baseline.
void Trademark(Canvas& c)
{
    // The word's right edge is the canvas centre plus half the word's measured width plus its
    // outline width. For example, on the 330-wide canvas with a word 140 wide, that is 165 + 70 +
    // 4 = 239.
    const TextStyle word = TidesStyle();
    const double wordRight = c.Width() / 2.0 + TextWidth(kTidesWord, word) / 2 + word.mOutlineWidth;
    TextStyle t;
    t.mSize = 11;
    t.mTop = t.mBottom = Hex(0xFFF0C0);
    t.mOutlineWidth = 1.2;
    // Continuing that example, the sign starts at 239 + 1 + 1.2 = 241.2, and its baseline is 56 −
    // 28 = 28.
    DrawText(c.Cr(), "TM", wordRight + 1 + t.mOutlineWidth, kTidesBaseline - word.mSize / 2, Align::Left, t);
}

void MakerLogo(Canvas& c)
{
    cairo_t* cr = c.Cr();
    // Everything is centred on the canvas width, so the logo stays centred if the image size
    // changes.
    double cx = c.Width() / 2.0;
    // A kestrel in flight over a ball.
    GlossyBall(cr, cx, 70, 30, Palette::Silver);
    cairo_save(cr);
    // The wing path is mirror-symmetric about x 0 and ends in a tail point at y 30. The save and
    // restore undo the translation before the text is drawn.
    cairo_translate(cr, cx, 66);
    cairo_move_to(cr, -95, -10);
    cairo_curve_to(cr, -60, -40, -25, -30, 0, -5);
    cairo_curve_to(cr, 25, -30, 60, -40, 95, -10);
    cairo_curve_to(cr, 60, -20, 30, -10, 8, 12);
    cairo_line_to(cr, 0, 30);
    cairo_line_to(cr, -8, 12);
    cairo_curve_to(cr, -30, -10, -60, -20, -95, -10);
    cairo_close_path(cr);
    // The gradient runs from the wingtips' height (y -40) to the tail (y 30) in the translated
    // coordinates.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, -40, 0, 30);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.85, 0.55, 0.25);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.45, 0.22, 0.08);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    SetColor(cr, Hex(0x2A1406));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    TextStyle t;
    t.mFace = Face::SerifBold;
    t.mSize = 44;
    t.mTop = Palette::White;
    t.mBottom = Hex(0xD8C8A8);
    t.mOutlineWidth = 0;
    t.mShadow = 0;
    DrawText(cr, "KESTRO", cx, 156, Align::Centre, t);
    // Only the size and face change for the second line, so it keeps the first line's colours, no
    // outline and no shadow.
    t.mSize = 20;
    t.mFace = Face::Sans;
    DrawText(cr, "G  A  M  E  S", cx, 190, Align::Centre, t);
}

} // namespace

// Each Add registers an image under an id, a folder and a file name, with its size and a drawing
// function. The returned value takes chained settings such as Format and Cels.
void AddInitImages(ImageCatalog& cat)
{
    // Init
    cat.Add("IMAGE_SCREENFRAMELEFT", "init", "screenframeleft", kFrame, 600, [](Canvas& c) { FramePiece(c, 0, 0); });
    cat.Add("IMAGE_SCREENFRAMERIGHT", "init", "screenframeright", kFrame, 600,
            [](Canvas& c) { FramePiece(c, 800 - kFrame, 0); });
    cat.Add("IMAGE_SCREENFRAMETOP", "init", "screenframetop", 800 - 2 * kFrame, kFrame,
            [](Canvas& c) { FramePiece(c, kFrame, 0); });
    cat.Add("IMAGE_SCREENFRAMEBOTTOM", "init", "screenframebottom", 800 - 2 * kFrame, kFrame,
            [](Canvas& c) { FramePiece(c, kFrame, 600 - kFrame); });
    cat.Add("IMAGE_SUNGLOW", "init", "sunglow", 872, 848, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        // The radial fade is centred on the 872 x 848 image and reaches zero at radius 424, half
        // the height. This leaves 12 px fully clear at each side.
        cairo_pattern_t* p = cairo_pattern_create_radial(436, 424, 0, 436, 424, 424);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.9, 0.6, 0.9);
        cairo_pattern_add_color_stop_rgba(p, 0.3, 1, 0.7, 0.35, 0.45);
        cairo_pattern_add_color_stop_rgba(p, 0.65, 1, 0.5, 0.3, 0.12);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.4, 0.3, 0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    });
    // All four cursors are 40 x 40 with the hot spot at the centre, as their drawing functions
    // place it.
    cat.Add("IMAGE_CURSOR_POINTER", "init", "cursorpointer", 40, 40, Arrow);
    cat.Add("IMAGE_CURSOR_HAND", "init", "cursorhand", 40, 40, [](Canvas& c) { Hand(c, false); });
    cat.Add("IMAGE_CURSOR_DRAGGING", "init", "cursordragging", 40, 40, [](Canvas& c) { Hand(c, true); });
    cat.Add("IMAGE_CURSOR_TEXT", "init", "cursortext", 40, 40, TextBeam);
    cat.Add("IMAGE_WIN_MINIMIZE", "init", "winminimize", 24, 24, [](Canvas& c) { WinButton(c, 0); });
    cat.Add("IMAGE_WIN_UNMAX", "init", "winunmax", 24, 24, [](Canvas& c) { WinButton(c, 1); });
    cat.Add("IMAGE_WIN_CLOSE", "init", "winclose", 24, 24, [](Canvas& c) { WinButton(c, 2); });

    // Load
    cat.Add("IMAGE_LOAD_BACK", "load", "back", 800, 630, SkyNight).Format(ImageFormat::Jpeg);
    cat.Add("IMAGE_LOAD_BACKTUTE", "load", "backtute", 800, 400, Headland);
    // The dusk sky is drawn at 400 x 300, half the screen size in each direction.
    cat.Add("IMAGE_LOAD_BACKBRIGHT", "load", "backbright", 400, 300, SkyDusk).Format(ImageFormat::Jpeg);
    cat.Add("IMAGE_LOAD_HILL", "load", "hill", 786, 609, [](Canvas& c) { NearHill(c, false); });
    cat.Add("IMAGE_LOAD_HILLBRIGHT", "load", "hillbright", 786, 609, [](Canvas& c) { NearHill(c, true); });
    // JpegWithAlpha is set only for the night hills; the bright hills keep the default format.
    cat.Add("IMAGE_LOAD_HILL2", "load", "hill2", 800, 285, [](Canvas& c) { FarHills(c, false); })
        .Format(ImageFormat::JpegWithAlpha);
    cat.Add("IMAGE_LOAD_HILL2BRIGHT", "load", "hill2bright", 800, 285, [](Canvas& c) { FarHills(c, true); });
    cat.Add("IMAGE_LOAD_OVERLAY", "load", "overlay", 256, 60, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        WoodPanel(cr, 2, 2, 252, 40, 12, 70);
        // A dark translucent trough inset in the wood panel; its radius of 9 on a 20 px height
        // makes nearly round ends.
        RoundedRect(cr, 13, 11, 230, 20, 9);
        SetColor(cr, Hex(0x140A04), 0.85);
        cairo_fill(cr);
    });
    cat.Add("IMAGE_LOAD_LIGHTS", "load", "lights", 50, 16, [](Canvas& c) {
        // Five cels of 10 x 16. The end cels 0 and 4 are orange balls of radius 4.2; cel 2 is a
        // green ball of radius 3.6 and cels 1 and 3 are green of radius 3.9.
        ForEachCel(c, 5, 1, [&](int cel, int w, int h) {
            cairo_t* cr = c.Cr();
            // The centre is moved 0.5 px left of each cel's middle.
            double r = (cel == 0 || cel == 4) ? 4.2 : (cel == 2 ? 3.6 : 3.9);
            Rgb colour = (cel == 0 || cel == 4) ? Hex(0xFFB030) : Hex(0x9CE84A);
            Glow(cr, w / 2.0 - 0.5, h / 2.0, 7, colour, 0.6);
            GlossyBall(cr, w / 2.0 - 0.5, h / 2.0, r, colour, 1.2);
        });
    }).Cels(5, 1);
    cat.Add("IMAGE_LOAD_LOGO", "load", "logo", 568, 250, Logo);
    cat.Add("IMAGE_LOAD_SUNHEAD", "load", "sunhead", 234, 234, [](Canvas& c) { Sun(c.Cr(), 117, 117, 112); });
    cat.Add("IMAGE_LOAD_PLAYNOW", "load", "playnow", 226, 88, [](Canvas& c) {
        // Two cels of 226 x 44 stacked; only PillButton's last argument differs between them, 0
        // for the first and 1 for the second.
        ForEachCel(c, 1, 2, [&](int cel, int w, int h) {
            cairo_t* cr = c.Cr();
            PillButton(cr, 2, 2, w - 4, h - 4, Hex(0x3A9A2A), cel == 0 ? 0 : 1);
            TextStyle t;
            t.mSize = 22;
            t.mTop = Palette::White;
            t.mBottom = Hex(0xFFF0A0);
            t.mOutline = Hex(0x123A08);
            // The text baseline is 8 px below the cel's middle, which centres the 22 px capitals
            // vertically.
            DrawText(cr, "PLAY NOW!", w / 2.0, h / 2.0 + 8, Align::Centre, t);
        });
    }).Cels(1, 2);
    cat.Add("IMAGE_LOAD_BALL", "load", "ball", 16, 16, [](Canvas& c) { GlossyBall(c.Cr(), 8, 8, 7, Palette::Silver); });
    // As large as the title's picture, and drawn at its place.
    cat.Add("IMAGE_LOAD_TM", "load", "tm", 330, 80, Trademark);
    // Radius 5.4 in an 11 x 11 image keeps the star inside the edges.
    cat.Add("IMAGE_LOAD_STAR", "load", "star", 11, 11, [](Canvas& c) { Twinkle(c.Cr(), 5.5, 5.5, 5.4, Palette::White); });
    // Two flicker frames: fly1 has a slightly smaller and fainter halo and core than fly0.
    cat.Add("IMAGE_LOAD_FLY0", "load", "fly0", 16, 16, [](Canvas& c) {
        Glow(c.Cr(), 8, 8, 8, Hex(0xC8FF60), 0.9);
        Glow(c.Cr(), 8, 8, 3, Palette::White, 1);
    });
    cat.Add("IMAGE_LOAD_FLY1", "load", "fly1", 16, 16, [](Canvas& c) {
        Glow(c.Cr(), 8, 8, 7, Hex(0xE8FF80), 0.75);
        Glow(c.Cr(), 8, 8, 2.5, Palette::White, 0.9);
    });
    cat.Add("IMAGE_LOAD_KESTRO", "load", "kestro", 420, 220, MakerLogo);
    cat.Add("IMAGE_LOAD_MOON", "load", "moon", 288, 200, [](Canvas& c) { Moon(c.Cr(), 144, 100, 46, 0.8); });
    cat.Add("IMAGE_LOAD_TIDES", "load", "tides", 330, 80, Tides);
    // The horizontal scale of 512/170 turns the circle of radius 85 at (85, 85) into an ellipse
    // centred at x 256 that reaches both side edges.
    cat.Add("IMAGE_LOAD_GLOW", "load", "glow", 512, 170, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        cairo_scale(cr, 512.0 / 170, 1);
        Glow(cr, 85, 85, 85, Hex(0xFFE8A0), 0.9);
    });
    // Radius 31 in a 64 x 64 image leaves a pixel of margin.
    cat.Add("IMAGE_LOAD_BIG_STAR", "load", "bigstar", 64, 64, [](Canvas& c) { Twinkle(c.Cr(), 32, 32, 31, Hex(0xFFF4C0)); });
    cat.Add("IMAGE_PARTNER", "load", "partner", 400, 200, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        // A wood panel inset 10 px at the sides and 30 at top and bottom, with the line centred at
        // y 110.
        WoodPanel(cr, 10, 30, 380, 140, 20, 80);
        TextStyle t;
        t.mFace = Face::Serif;
        t.mSize = 26;
        t.mTop = Palette::Cream;
        t.mBottom = Hex(0xE0C890);
        DrawText(cr, "with our partners", 200, 110, Align::Centre, t);
    });
}

} // namespace Content

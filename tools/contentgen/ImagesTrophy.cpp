// The trophy room: the room with its portrait openings, the portraits lit
// and hidden, the four master trophies, the curtains, sparkles and the
// pieces of the speech bubble.
#include "Canvas.h"
#include "Cast.h"
#include "Images.h"
#include "Scenery.h"
#include "Theme.h"

#include <cmath>
#include <string>

namespace Content {

namespace {

// Portrait geometry by character: centre and lit top-left corner.
struct PortraitPlace {
    // cx, cy is the centre of the opening and x, y the lit portrait's top-left, so the portrait
    // size is twice the offset between them.
    int cx, cy, x, y;
};
// Indexed by character 0 to 10; the image ids add 1.
const PortraitPlace kPortraits[11] = {
    {101, 310, 73, 264}, {575, 418, 544, 378}, {114, 440, 80, 398},  {202, 136, 167, 92},
    {603, 133, 565, 81}, {192, 287, 165, 244}, {276, 304, 245, 268}, {569, 288, 540, 251},
    {224, 428, 192, 386}, {679, 296, 631, 254}, {699, 436, 670, 402},
};

// Portraits are symmetric about the centre: character 0 is 2 · (101 − 73) = 56 wide and 2 · (310 −
// 264) = 92 high.
int PortraitWidth(int c) { return 2 * (kPortraits[c].cx - kPortraits[c].x); }
int PortraitHeight(int c) { return 2 * (kPortraits[c].cy - kPortraits[c].y); }

void Portrait(Canvas& c, int character, bool lit)
{
    cairo_t* cr = c.Cr();
    double w = c.Width(), h = c.Height();
    // Draws an ellipse inset by 1 pixel. Scaling inside save/restore bakes the shape into the path
    // but leaves later strokes unscaled, so the 2.5-wide rim stays even.
    auto oval = [&] {
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        cairo_scale(cr, w / 2 - 1, h / 2 - 1);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
    };
    cairo_save(cr);
    oval();
    cairo_clip(cr);
    Pose pose;
    pose.mX = w / 2;
    pose.mY = h * 0.46;
    // Fits the head to the smaller dimension: 56 × 92 gives min(19.04, 27.6) = 19.04.
    pose.mRadius = std::min(w * 0.34, h * 0.3);
    // Odd characters turn one way and even ones the other, and the gaze follows the turn.
    pose.mTurn = character % 2 ? -0.3 : 0.3;
    pose.mLookX = pose.mTurn;
    if (lit) {
        CastBackdrop(cr, character, 0, 0, w, h, 1);
        DrawCharacter(cr, character, pose);
    } else {
        // Hidden: a dark fill, the character's shadow, and a grey question mark sized at 45% of
        // the smaller side.
        SetColor(cr, Hex(0x1A1A22));
        cairo_paint(cr);
        DrawCharacterShadow(cr, character, pose, 0.92);
        TextStyle t;
        t.mFace = Face::SerifBold;
        t.mSize = std::min(w, h) * 0.45;
        t.mTop = t.mBottom = Hex(0x7A7A88);
        t.mOutlineWidth = 1.5;
        t.mShadow = 0;
        DrawText(cr, "?", w / 2, h * 0.62, Align::Centre, t);
    }
    // Restore drops the clip so the rim can straddle the oval's edge.
    cairo_restore(cr);
    oval();
    SetColor(cr, lit ? Palette::Gold : Hex(0x505058));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// The rectangle plus 11 elliptical sub-paths, under the even-odd rule, clip out one opening per
// portrait, each 2 pixels smaller in half-axis than the portrait.
void Room(Canvas& c)
{
    cairo_t* cr = c.Cr();
    // Walls with an opening for every portrait.
    cairo_rectangle(cr, 0, 0, 800, 600);
    for (int i = 0; i < 11; ++i) {
        const PortraitPlace& p = kPortraits[i];
        cairo_save(cr);
        cairo_translate(cr, p.cx, p.cy);
        cairo_scale(cr, PortraitWidth(i) / 2.0 - 2, PortraitHeight(i) / 2.0 - 2);
        // new_sub_path stops each ellipse from being joined to the previous one by a line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
    }
    // The fill rule is set before save, so restore keeps even-odd; that is why winding is set
    // again explicitly afterwards.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, 800, 600);
    FillVertical(cr, Hex(0x2A3A2A), Hex(0x1A241A), 0, 600);
    // Stripes 18 wide every 40 pixels, drawn translucent over the wall gradient.
    for (double x = 0; x < 800; x += 40) {
        cairo_rectangle(cr, x, 0, 18, 600);
        SetColor(cr, Hex(0x324632), 0.6);
        cairo_fill(cr);
    }
    // The floor and the table the trophies stand on.
    cairo_rectangle(cr, 0, 470, 800, 130);
    FillVertical(cr, Hex(0x4A2A14), Hex(0x24140A), 470, 600);
    cairo_restore(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Gilded frames around the openings.
    for (int i = 0; i < 11; ++i) {
        const PortraitPlace& p = kPortraits[i];
        cairo_save(cr);
        cairo_translate(cr, p.cx, p.cy);
        // Stroked after restore, so the 6-wide line is unscaled; centred 3 beyond the portrait, it
        // runs from the portrait's edge to 6 pixels outside it.
        cairo_scale(cr, PortraitWidth(i) / 2.0 + 3, PortraitHeight(i) / 2.0 + 3);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        SetColor(cr, Palette::Brass);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
    // Shelves for the master trophies and the big table.
    for (auto [x, y, w] : {std::tuple{280.0, 166.0, 250.0}}) {
        // The list holds one shelf; each further tuple adds another.
        RoundedRect(cr, x, y, w, 12, 3);
        SetColor(cr, Palette::WoodLight);
        cairo_fill(cr);
    }
    // The table top is 200 wide, with a body 160 wide beneath it.
    RoundedRect(cr, 300, 364, 200, 20, 4);
    SetColor(cr, Palette::WoodLight);
    cairo_fill(cr);
    cairo_rectangle(cr, 320, 384, 160, 100);
    FillVertical(cr, Palette::Wood, Palette::WoodDark, 384, 484);
}

// side 0 is the top valance with 16 folds; −1 and 1 are the left and right drapes with 4 folds.
void Curtain(Canvas& c, int side)
{
    cairo_t* cr = c.Cr();
    double w = c.Width(), h = c.Height();
    int folds = side == 0 ? 16 : 4;
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    // Stops at i / (2 · folds) alternate bright and dark red, so 4 folds give 9 stops, one every
    // 1/8 of the width.
    for (int i = 0; i <= folds * 2; ++i) {
        double v = (i % 2) ? 0.32 : 0.62;
        cairo_pattern_add_color_stop_rgb(p, double(i) / (folds * 2), v, 0.06, 0.1);
    }
    if (side == 0) {
        cairo_rectangle(cr, 0, 0, w, h - 20);
        // The bottom edge zigzags through folds + 1 points, alternately at h − 14 and h; 16 folds
        // on the 800 × 640 image put one point every 50 pixels.
        for (int i = folds; i >= 0; --i)
            cairo_line_to(cr, i * w / folds, h - (i % 2 ? 0 : 14));
        cairo_close_path(cr);
    } else {
        // outer is x 0 for the left drape and w for the right one; the top spans the full width.
        double outer = side < 0 ? 0 : w, inner = side < 0 ? w : 0;
        cairo_move_to(cr, outer, 0);
        cairo_line_to(cr, inner, 0);
        // The hem curves back from the top's full width: for the left drape, the bottom spans from
        // 0 to 170 − 0.45 · 170 = 93.5.
        cairo_curve_to(cr, inner + (outer - inner) * 0.6, h * 0.45, inner + (outer - inner) * 0.3, h * 0.7,
                       inner + (outer - inner) * 0.45, h);
        cairo_line_to(cr, outer, h);
        cairo_close_path(cr);
    }
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    if (side == 0) {
        // fill_preserve kept the outline, so it is cleared before the balls are drawn.
        cairo_new_path(cr);
        for (double x = 10; x < w; x += 40)
            GlossyBall(cr, x, h - 10, 4, Palette::Gold);
    } else {
        // The tassel hangs on the stage side.
        CurtainTie(cr, w, h * 0.55 + 5, -side);
    }
}

// The bubble pieces: white with an ink outline 2.5 pixels in from the outside.
constexpr double kEdge = 2.5;

// Fills with the bubble colour and keeps the path; callers clear it before outlining.
void BubbleFill(cairo_t* cr)
{
    SetColor(cr, Hex(0xFFFDF4));
    cairo_fill_preserve(cr);
}

void BubbleLine(cairo_t* cr)
{
    // A 3-wide stroke on a path 2.5 in from the outside covers 1 to 4 pixels in.
    SetColor(cr, Palette::Ink);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// A corner: sx, sy say which way the outside lies (-1 left/top, 1 right/bottom).
void BubbleCorner(Canvas& c, int sx, int sy)
{
    cairo_t* cr = c.Cr();
    double w = c.Width(), h = c.Height();
    // e is the outline's position, 2.5 in from the outer sides; i is the inner corner that meets
    // the neighbouring pieces.
    double ex = sx < 0 ? kEdge : w - kEdge, ey = sy < 0 ? kEdge : h - kEdge;
    double ix = sx < 0 ? w : 0, iy = sy < 0 ? h : 0;
    // For the 22 × 22 bottom-right piece, r = 22 − 2.5 − 2 = 17.5.
    double r = std::min(w, h) - kEdge - 2;
    // The filled region: from the inner corner out to the rounded outline.
    cairo_move_to(cr, ix, iy);
    cairo_line_to(cr, ix, ey);
    cairo_line_to(cr, ex - sx * r, ey);
    // Both control points sit at the corner and make the rounding; for 22 × 22 the curve runs from
    // (2, 19.5) to (19.5, 2).
    cairo_curve_to(cr, ex, ey, ex, ey, ex, ey - sy * r);
    cairo_line_to(cr, ex, iy);
    cairo_close_path(cr);
    BubbleFill(cr);
    cairo_new_path(cr);
    // The outline covers only the outer sides, not the edges shared with neighbours, so the pieces
    // join without seams.
    cairo_move_to(cr, ix, ey);
    cairo_line_to(cr, ex - sx * r, ey);
    cairo_curve_to(cr, ex, ey, ex, ey, ex, ey - sy * r);
    cairo_line_to(cr, ex, iy);
    BubbleLine(cr);
}

// An edge piece: side 'T', 'B', 'L' or 'R'.
void BubbleEdge(Canvas& c, char side)
{
    cairo_t* cr = c.Cr();
    double w = c.Width(), h = c.Height();
    // The fill reaches the outline on the outer side and the full image on the other three, so
    // tiled edges abut; 'L' in 22 × 8 fills from x 2.5 and outlines at x 2.5.
    double x0 = side == 'L' ? kEdge : 0, x1 = side == 'R' ? w - kEdge : w;
    double y0 = side == 'T' ? kEdge : 0, y1 = side == 'B' ? h - kEdge : h;
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    BubbleFill(cr);
    cairo_new_path(cr);
    if (side == 'T' || side == 'B') {
        cairo_move_to(cr, 0, side == 'T' ? y0 : y1);
        cairo_line_to(cr, w, side == 'T' ? y0 : y1);
    } else {
        cairo_move_to(cr, side == 'L' ? x0 : x1, 0);
        cairo_line_to(cr, side == 'L' ? x0 : x1, h);
    }
    BubbleLine(cr);
}

// An arrow whose tip lies at the given corner of the piece and whose base
// meets the frame on the opposite side.
void BubbleArrow(Canvas& c, char where)
{
    cairo_t* cr = c.Cr();
    double w = c.Width(), h = c.Height();
    // Each base point lies 1 pixel beyond the piece so the stroke's ends run off it; the tip, 1.5
    // from the corner, keeps the 3-wide stroke inside.
    cairo_new_path(cr);
    switch (where) {
    case 'B': // tip at the bottom-left, base along the top
        cairo_move_to(cr, w * 0.35, -1);
        cairo_line_to(cr, 1.5, h - 1.5);
        cairo_line_to(cr, w - 2, -1);
        break;
    case 'T': // tip at the top-left, base along the bottom
        cairo_move_to(cr, w * 0.35, h + 1);
        cairo_line_to(cr, 1.5, 1.5);
        cairo_line_to(cr, w - 2, h + 1);
        break;
    case 'L': // tip at the bottom-left, base along the right
        cairo_move_to(cr, w + 1, h * 0.2);
        cairo_line_to(cr, 1.5, h - 1.5);
        cairo_line_to(cr, w + 1, h * 0.75);
        break;
    default: // 'R': tip at the bottom-right, base along the left
        cairo_move_to(cr, -1, h * 0.2);
        cairo_line_to(cr, w - 1.5, h - 1.5);
        cairo_line_to(cr, -1, h * 0.75);
        break;
    }
    SetColor(cr, Palette::Ink);
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The path is open, so the stroke skips the base; the fill closes it and covers the stroke's
    // inner half.
    cairo_stroke_preserve(cr);
    SetColor(cr, Hex(0xFFFDF4));
    cairo_fill(cr);
}

void Particle(Canvas& c, int kind)
{
    cairo_t* cr = c.Cr();
    // s is half the width; kind must be 0 to 5 to index colours.
    double s = c.Width() / 2.0;
    static const uint32_t colours[6] = {0xFFF0A0, 0xA0E0FF, 0xFFA0E0, 0xA0FFA0, 0xFFFFFF, 0xFFC080};
    Rgb col = Hex(colours[kind]);
    // kind mod 3 picks the shape: 0 and 3 twinkle, 1 and 4 glow, 2 and 5 are stars whose last
    // arguments are 0.6 and 1.5.
    if (kind % 3 == 0) {
        Twinkle(cr, s, s, s * 0.95, col);
    } else if (kind % 3 == 1) {
        Glow(cr, s, s, s, col, 1);
    } else {
        StarPath(cr, s, s, s * 0.9, s * 0.4, 5, kind * 0.3);
        SetColor(cr, col);
        cairo_fill(cr);
    }
}

} // namespace

void AddTrophyImages(ImageCatalog& cat)
{
    cat.Add("IMAGE_TROPHY_TROPHYROOM_SCREEN", "trophy", "trophyroom", 800, 600, Room);
    // Portrait images take their sizes from kPortraits, matching the openings that Room cuts.
    for (int i = 0; i < 11; ++i)
        cat.Add("IMAGE_TROPHY_PORTRAIT_" + std::to_string(i + 1), "trophy", "portrait" + std::to_string(i + 1),
                PortraitWidth(i), PortraitHeight(i), [i](Canvas& c) { Portrait(c, i, true); });
    // The valance image is 640 high, with its zigzag hem between 626 and 640.
    cat.Add("IMAGE_TROPHY_CURTAIN", "trophy", "curtain", 800, 640, [](Canvas& c) { Curtain(c, 0); });
    cat.Add("IMAGE_TROPHY_CURTAIN_L", "trophy", "curtainl", 170, 600, [](Canvas& c) { Curtain(c, -1); });
    cat.Add("IMAGE_TROPHY_CURTAIN_R", "trophy", "curtainr", 170, 600, [](Canvas& c) { Curtain(c, 1); });
    // Hidden twins of the same sizes; the lambdas capture i by value.
    for (int i = 0; i < 11; ++i)
        cat.Add("IMAGE_TROPHY_PORTRAIT_HIDDEN_" + std::to_string(i + 1), "trophy",
                "portraithidden" + std::to_string(i + 1), PortraitWidth(i), PortraitHeight(i),
                [i](Canvas& c) { Portrait(c, i, false); });
    cat.Add("IMAGE_TROPHY_PARTICLE_WHITE_MED_ROUND", "trophy", "particlewhitemedround", 32, 32,
            [](Canvas& c) { Glow(c.Cr(), 16, 16, 16, Palette::White, 1); });
    // Colours and last arguments match the credits trophies.
    cat.Add("IMAGE_TROPHY_MASTER1", "trophy", "master1", 54, 120,
            [](Canvas& c) { TrophyShape(c.Cr(), 54, 120, Palette::Silver, 3); });
    cat.Add("IMAGE_TROPHY_MASTER2", "trophy", "master2", 114, 128,
            [](Canvas& c) { TrophyShape(c.Cr(), 114, 128, Hex(0x9AD8C0), 2); });
    cat.Add("IMAGE_TROPHY_MASTER3", "trophy", "master3", 64, 125,
            [](Canvas& c) { TrophyShape(c.Cr(), 64, 125, Palette::Gold, 1); });
    cat.Add("IMAGE_TROPHY_ADV", "trophy", "adv", 140, 150,
            [](Canvas& c) { TrophyShape(c.Cr(), 140, 150, Hex(0xE8B848), 0); });
    for (int i = 0; i < 6; ++i)
        cat.Add("IMAGE_TROPHY_PARTICLE" + std::to_string(i + 1), "trophy", "particle" + std::to_string(i + 1), 16, 16,
                [i](Canvas& c) { Particle(c, i); });
    cat.Add("IMAGE_TROPHY_HOLE", "trophy", "hole", 150, 40, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        // Scaling the unit circle gives a 146 × 36 ellipse centred in the 150 × 40 image. The
        // gradient is set while scaled, so it follows the ellipse, with its dark focus 0.3 × 18 =
        // 5.4 pixels below the middle.
        cairo_translate(cr, 75, 20);
        cairo_scale(cr, 73, 18);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_pattern_t* p = cairo_pattern_create_radial(0, 0.3, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgb(p, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.2, 0.1, 0.05);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    });
    cat.Add("IMAGE_TROPHY_TABLE_BOTTOM", "trophy", "tablebottom", 170, 60, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        RoundedRect(cr, 0, 0, 170, 20, 4);
        WoodInPath(cr, 0, 0, 170, 20, 190, Palette::WoodLight);
        cairo_rectangle(cr, 10, 20, 150, 40);
        FillVertical(cr, Palette::Wood, Palette::WoodDark, 20, 60);
    });
    // A mask: the room's darkness is drawn through it around the spot, so it
    // is clear where the light falls and opaque in the corners.
    cat.Add("IMAGE_TROPHY_SPOTLIGHT", "trophy", "spotlight", 200, 200, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        // Clear out to radius 55, 0.7 alpha at 85 and opaque at 100; PAD keeps the corners beyond
        // 100 fully opaque.
        cairo_pattern_t* p = cairo_pattern_create_radial(100, 100, 0, 100, 100, 100);
        cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.55, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.85, 0, 0, 0, 0.7);
        cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 1);
        cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    });
    // The plate under the room's Continue button: it is drawn 32 left of and
    // 16 above the 200 x 48 button and shows the same margin round it.
    cat.Add("IMAGE_TROPHY_EXIT_BUTTON", "trophy", "exitbutton", 200, 80,
            [](Canvas& c) { WoodPanel(c.Cr(), 2, 2, 196, 76, 22, 191); });
    cat.Add("IMAGE_TROPHY_SPARKLE", "trophy", "sparkle", 32, 32,
            [](Canvas& c) { Twinkle(c.Cr(), 16, 16, 15.5, Palette::White); });
    // Bubble pieces: four corners, four edges, four arrows and a plain centre tile.
    cat.Add("IMAGE_TROPHY_SPEECH_BR", "trophy", "speechbr", 22, 22, [](Canvas& c) { BubbleCorner(c, 1, 1); });
    cat.Add("IMAGE_TROPHY_SPEECH_BL", "trophy", "speechbl", 28, 22, [](Canvas& c) { BubbleCorner(c, -1, 1); });
    cat.Add("IMAGE_TROPHY_SPEECH_B", "trophy", "speechb", 10, 22, [](Canvas& c) { BubbleEdge(c, 'B'); });
    cat.Add("IMAGE_TROPHY_SPEECH_BP", "trophy", "speechbp", 30, 34, [](Canvas& c) { BubbleArrow(c, 'B'); });
    // The centre tile is the bubble colour with no outline.
    cat.Add("IMAGE_TROPHY_SPEECH_C", "trophy", "speechc", 60, 20, [](Canvas& c) {
        cairo_rectangle(c.Cr(), 0, 0, 60, 20);
        SetColor(c.Cr(), Hex(0xFFFDF4));
        cairo_fill(c.Cr());
    });
    cat.Add("IMAGE_TROPHY_SPEECH_L", "trophy", "speechl", 22, 8, [](Canvas& c) { BubbleEdge(c, 'L'); });
    cat.Add("IMAGE_TROPHY_SPEECH_R", "trophy", "speechr", 28, 8, [](Canvas& c) { BubbleEdge(c, 'R'); });
    cat.Add("IMAGE_TROPHY_SPEECH_LP", "trophy", "speechlp", 26, 30, [](Canvas& c) { BubbleArrow(c, 'L'); });
    cat.Add("IMAGE_TROPHY_SPEECH_RP", "trophy", "speechrp", 26, 30, [](Canvas& c) { BubbleArrow(c, 'R'); });
    cat.Add("IMAGE_TROPHY_SPEECH_T", "trophy", "speecht", 10, 24, [](Canvas& c) { BubbleEdge(c, 'T'); });
    cat.Add("IMAGE_TROPHY_SPEECH_TL", "trophy", "speechtl", 26, 24, [](Canvas& c) { BubbleCorner(c, -1, -1); });
    cat.Add("IMAGE_TROPHY_SPEECH_TP", "trophy", "speechtp", 30, 26, [](Canvas& c) { BubbleArrow(c, 'T'); });
    cat.Add("IMAGE_TROPHY_SPEECH_TR", "trophy", "speechtr", 24, 24, [](Canvas& c) { BubbleCorner(c, 1, -1); });
}

} // namespace Content

// The main menu's lounge, its mode signs and trophies, the level and
// challenge selection screen, and the help screen.
#include "Buttons.h"
#include "Canvas.h"
#include "Cast.h"
#include "HelpIcons.h"
#include "Images.h"
#include "Scenery.h"
#include "Theme.h"

#include <cmath>
#include <string>

namespace Content {

namespace {

// Paints a striped wallpaper over the w by h area: a dark vertical gradient, then 10-pixel stripes
// every 28 pixels, with a column of leaves in the gap to the right of each stripe.
void Wallpaper(cairo_t* cr, double w, double h)
{
    cairo_rectangle(cr, 0, 0, w, h);
    FillVertical(cr, Hex(0x4A1E24), Hex(0x2E1418), 0, h);
    // Stripes start at x 0, 28, 56 and so on; any stripe that starts before w is drawn, even if it
    // runs past the edge.
    for (double x = 0; x < w; x += 28) {
        cairo_rectangle(cr, x, 0, 10, h);
        SetColor(cr, Hex(0x5A2A2E), 0.5);
        cairo_fill(cr);
        // Alternate columns drop their leaves by half the 56-pixel spacing to stagger them. For x
        // = 0, int(0/28) % 2 is 0, so leaves sit at y 20, 76 and so on; for x = 28 the term is 1,
        // so they move down to y 48, 104 and so on.
        for (double y = 20; y < h; y += 56)
            Leaf(cr, x + 19, y + (int(x / 28) % 2) * 28, 8, -M_PI / 2, Hex(0x7A4A30));
    }
}

// Builds the opaque lounge back to front on the 800 by 600 canvas: wallpaper down to y 480,
// wainscot and floor, window, fireplace, table, host and pictures. Later shapes cover earlier
// ones, so the order of the sections matters.
void Lounge(Canvas& c)
{
    cairo_t* cr = c.Cr();
    Wallpaper(cr, 800, 480);
    // Wainscot below the dado rail.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 360, 800, 120);
    // The clip keeps the wood grain and the panel outlines inside the 360 to 480 band. The last
    // panel starts at x 730 and would reach 806 without it.
    cairo_clip(cr);
    WoodFill(cr, 0, 360, 800, 120, 130, Palette::Wood);
    for (double x = 10; x < 800; x += 90) {
        RoundedRect(cr, x, 378, 76, 86, 4);
        SetColor(cr, Palette::Black, 0.25);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // The dado rail spans y 352 to 362, so it is drawn after the clip is lifted and covers the top
    // 2 pixels of the wainscot seam.
    cairo_rectangle(cr, 0, 352, 800, 10);
    SetColor(cr, Palette::WoodLight);
    cairo_fill(cr);
    // Floorboards.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 480, 800, 120);
    cairo_clip(cr);
    WoodFill(cr, 0, 480, 800, 120, 131, Hex(0x5A3218));
    for (double x = -40; x < 840; x += 70) {
        // Each board line's top end is pulled toward x 400 by a factor of 0.6, so the lines fan
        // out toward the viewer. For x = -40 the line runs from (136, 480) to (-40, 600).
        cairo_move_to(cr, 400 + (x - 400) * 0.6, 480);
        cairo_line_to(cr, x, 600);
        SetColor(cr, Palette::Black, 0.3);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // A rug.
    cairo_save(cr);
    cairo_translate(cr, 330, 540);
    // The scale stretches the arc into an ellipse 247 pixels across and 47.5 pixels tall. Cairo
    // keeps the path through cairo_restore, so the fill below still fills the ellipse, now with
    // normal coordinates.
    cairo_scale(cr, 2.6, 0.5);
    cairo_arc(cr, 0, 0, 95, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColor(cr, Hex(0x6A2A5A));
    cairo_fill(cr);
    // The night outside the window (its frame is drawn over the flying bicycle).
    cairo_save(cr);
    RoundedRect(cr, 12, 104, 172, 128, 6);
    // Clipping to the rounded pane keeps the sky, stars and moon inside the 172 by 128 window
    // opening.
    cairo_clip(cr);
    NightSky(cr, 200, 250, 0.2);
    StarField(cr, 12, 104, 172, 128, 40, 131);
    Moon(cr, 140, 140, 16, 0.6);
    cairo_restore(cr);
    // Fireplace: stone surround, dark opening, mantel shelf.
    cairo_save(cr);
    RoundedRect(cr, 420, 258, 200, 230, 6);
    cairo_clip(cr);
    StoneFill(cr, 420, 258, 200, 230, 132);
    cairo_restore(cr);
    // The fireplace opening has straight sides at x 465 and 575 and a curved top. Its gradient
    // runs from y 350 down to the hearth at 488, and the glow is centred on the opening near its
    // base.
    cairo_move_to(cr, 465, 488);
    cairo_line_to(cr, 465, 390);
    cairo_curve_to(cr, 465, 350, 575, 350, 575, 390);
    cairo_line_to(cr, 575, 488);
    cairo_close_path(cr);
    FillVertical(cr, Hex(0x1A0A04), Hex(0x3A1808), 350, 488);
    Glow(cr, 522, 470, 70, Hex(0xFF7020), 0.6);
    // The mantel ends flush with the stone's right edge at 620 but reaches 90 pixels further left
    // than the stone.
    RoundedRect(cr, 330, 244, 290, 16, 3);
    WoodInPath(cr, 330, 244, 290, 16, 133, Palette::WoodLight);
    SetColor(cr, Palette::WoodDark);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Logs in the grate.
    for (int i = 0; i < 3; ++i) {
        // Each log sits 9 pixels higher and is 16 pixels shorter than the one below, and moves in
        // by 8, so all three stay centred on x 522. For i = 2 the log is at (498, 444) and is 48
        // wide, centred at 498 + 24.
        RoundedRect(cr, 482 + i * 8, 462 - i * 9, 80 - i * 16, 12, 6);
        SetColor(cr, Hex(0x4A2A14));
        cairo_fill(cr);
    }
    // Side table with a teacup; its steam rises from here.
    RoundedRect(cr, 205, 332, 80, 10, 3);
    SetColor(cr, Palette::WoodDark);
    cairo_fill(cr);
    cairo_rectangle(cr, 240, 342, 10, 130);
    cairo_fill(cr);
    // The cup is a trapezoid from y 308 to 330. It sits just above the table top at y 332,
    // narrowing from 28 to 20 pixels wide.
    cairo_move_to(cr, 222, 308);
    cairo_line_to(cr, 250, 308);
    cairo_line_to(cr, 246, 330);
    cairo_line_to(cr, 226, 330);
    cairo_close_path(cr);
    SetColor(cr, Palette::Cream);
    cairo_fill(cr);
    // The host, Grandmother Tidewell, where her sad figure stands while
    // nobody plays.
    Pose host;
    // The host uses character 11 with radius 54 and body length 4, the same values as
    // IMAGE_MM_SAD_TARVO, so the two figures match in size.
    host.mX = 141;
    host.mY = 298;
    host.mRadius = 54;
    host.mTurn = 0.3;
    host.mLookX = 0.6;
    host.mProps = true;
    host.mBodyLength = 4;
    DrawCharacter(cr, 11, host);
    // Picture frames on the wall.
    for (auto [x, y, w, h] : {std::tuple{300.0, 70.0, 90.0, 70.0}, {640.0, 60.0, 70.0, 90.0}}) {
        cairo_save(cr);
        RoundedRect(cr, x, y, w, h, 3);
        cairo_clip(cr);
        NightSky(cr, x + w, y + h, 0.8);
        cairo_restore(cr);
        BrassRim(cr, x - 4, y - 4, w + 8, h + 8, 4, 4);
    }
}

// Paints only the wooden window frame and leaves the glass transparent, so the sky and the bicycle
// behind it can show through.
void Window(Canvas& c)
{
    cairo_t* cr = c.Cr();
    double w = c.Width(), h = c.Height();
    cairo_rectangle(cr, 0, 0, w, h);
    RoundedRect(cr, 9, 8, w - 18, h - 22, 6);
    // With the even-odd rule, the outer rectangle plus the inner rounded rect clips to the frame
    // ring alone. The rule is set before cairo_save, so cairo_restore does not undo it; the line
    // after the restore has to switch back to winding for the fills that follow.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_save(cr);
    cairo_clip(cr);
    WoodFill(cr, 0, 0, w, h, 134, Palette::WoodLight);
    cairo_restore(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Mullions and the sill.
    cairo_rectangle(cr, w / 2 - 3, 8, 6, h - 22);
    // The crossbar sits 10 pixels above the middle, not centred, and both bars span only the glass
    // area inside the 9-pixel frame.
    cairo_rectangle(cr, 9, h / 2 - 10, w - 18, 6);
    SetColor(cr, Palette::WoodLight);
    cairo_fill(cr);
    // The sill runs the full width from h - 16 to h - 4, overlapping the bottom 2 pixels of the
    // glass, which ends at h - 14.
    cairo_rectangle(cr, 0, h - 16, w, 12);
    SetColor(cr, Palette::Wood);
    cairo_fill(cr);
    // Glass reflections.
    for (double x : {20.0, w / 2 + 10}) {
        cairo_move_to(cr, x, 14);
        cairo_line_to(cr, x + 24, 14);
        cairo_line_to(cr, x + 6, 50);
        cairo_line_to(cr, x - 10, 50);
        cairo_close_path(cr);
        SetColor(cr, Palette::White, 0.1);
        cairo_fill(cr);
    }
}

void Bicycle(Canvas& c)
{
    cairo_t* cr = c.Cr();
    // The whole silhouette uses one near-black colour, so it reads as a shape against the moonlit
    // window.
    SetColor(cr, Hex(0x101018));
    cairo_set_line_width(cr, 2.2);
    // The wheels have radius 12 and are centred at x 18 and 60 on y 36, so the rear one reaches x
    // 72 on the 76 by 50 canvas.
    for (double x : {18.0, 60.0}) {
        cairo_arc(cr, x, 36, 12, 0, 2 * M_PI);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, 18, 36);
    cairo_line_to(cr, 34, 22);
    cairo_line_to(cr, 52, 22);
    cairo_line_to(cr, 60, 36);
    cairo_move_to(cr, 34, 22);
    cairo_line_to(cr, 40, 36);
    cairo_line_to(cr, 52, 22);
    cairo_stroke(cr);
    // A rider with a basket, flying past the moon.
    Silhouette(cr, 38, 0, 26, Hex(0x101018), 0);
    RoundedRect(cr, 58, 16, 14, 8, 2);
    cairo_fill(cr);
}

void Steam(Canvas& c)
{
    // Wisps that tile vertically: the screen scrolls the image upwards.
    cairo_t* cr = c.Cr();
    double h = c.Height();
    // Each wisp is drawn three times, shifted up and down by one full height. Wisps that spill
    // over one edge then reappear at the other, so the tile edges match when the image is stacked.
    for (int copy = -1; copy <= 1; ++copy) {
        for (int i = 0; i < 6; ++i) {
            double y = i * h / 6 + copy * h;
            // Each wisp's x stays between 11 and 29. A glow of radius 14 scaled by 0.6 is 8.4
            // pixels wide on each side, so the wisps stay inside the 40-pixel width.
            double x = 20 + 9 * std::sin(i * 1.3);
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, 0.6, 1.4);
            Glow(cr, 0, 0, 14, Palette::White, 0.22);
            cairo_restore(cr);
        }
    }
}

// The mode signs on the right: (x, y, w, h) in screen pixels, label, colour.
struct ModeSign {
    // x and y give each sign's place on the screen, and RightFrame shifts them into its own image.
    // w and h are the sign's size and also the size of each cel in its button image.
    double x, y, w, h;
    const char* label;
    const char* sub;
    Rgb colour;
};
const ModeSign kModeSigns[4] = {
    {588, 27, 200, 135, "ADVENTURE", "the story", Hex(0x2A8A4A)},
    {577, 172, 210, 130, "QUICK PLAY", "any level", Hex(0x2A5AA8)},
    {577, 314, 210, 130, "DUEL", "two players", Hex(0xA83A2A)},
    {588, 456, 200, 120, "CHALLENGE", "for masters", Hex(0x7A3AA8)},
};

// Draws one sign with its top-left corner at (x, y) in the given state. RightFrame, the sign
// buttons and the help page all share this routine, so they look alike.
void Sign(cairo_t* cr, const ModeSign& s, double x, double y, ButtonState state)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    if (state == ButtonState::Hover)
        Glow(cr, s.w / 2, s.h / 2, s.w * 0.6, Hex(0xFFE080), 0.45);
    Rgb c = state == ButtonState::Hover ? Lighter(s.colour, 0.2) : s.colour;
    // Pressing lowers the board, bolts and text by 2 pixels, but not the glow, the wood extent or
    // the clip area.
    double sink = state == ButtonState::Pressed ? 2 : 0;
    RoundedRect(cr, 8, 10 + sink, s.w - 16, s.h - 22, 18);
    WoodInPath(cr, 0, 0, s.w, s.h, 140, Mix(Palette::Wood, c, 0.55));
    SetColor(cr, Palette::Black, 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    BrassRim(cr, 8, 10 + sink, s.w - 16, s.h - 22, 18, 4);
    for (double bx : {24.0, s.w - 24})
        GlossyBall(cr, bx, 24 + sink, 4, Palette::BrassLight);
    TextStyle t;
    t.mFace = Face::SerifBold;
    // Labels longer than 6 characters drop from size 32 to 22, so "DUEL" is the only sign with
    // large text.
    t.mSize = std::string(s.label).size() > 6 ? 22 : 32;
    t.mTop = state == ButtonState::Hover ? Palette::White : Hex(0xFFF6D0);
    t.mBottom = state == ButtonState::Hover ? Hex(0xFFE870) : Hex(0xF0C860);
    t.mOutline = Darker(s.colour, 0.8);
    t.mOutlineWidth = 2.5;
    // The small line goes above the name: the menu writes "NEW LEVELS" and
    // "UNLOCKED" across the lower third of the sign, which stays clear.
    const double subBaseline = s.h * 0.31;
    DrawText(cr, s.label, s.w / 2, subBaseline + 29 + sink, Align::Centre, t);
    t.mFace = Face::Serif;
    t.mSize = 14;
    t.mOutlineWidth = 1.5;
    DrawText(cr, s.sub, s.w / 2, subBaseline + sink, Align::Centre, t);
    cairo_restore(cr);
}

void RightFrame(Canvas& c)
{
    cairo_t* cr = c.Cr();
    // The image sits against the right edge of the 800-pixel screen. For the 240-pixel width, x0
    // is 560, and subtracting it turns the screen x values in kModeSigns into image x values.
    double x0 = 800 - c.Width();
    // A signpost: the pole, then the four signs at rest.
    cairo_save(cr);
    // The pole runs from 108 to 132, centred in the 240-pixel image; on screen that is x 668.
    // WoodFill covers the whole image, but the clip limits it to this 24-pixel strip.
    cairo_rectangle(cr, 108 + 560 - x0, 0, 24, 600);
    cairo_clip(cr);
    WoodFill(cr, 0, 0, c.Width(), 600, 141, Palette::WoodDark, true);
    cairo_restore(cr);
    // The signs are drawn after the pole, so they cover it where they overlap.
    for (const ModeSign& s : kModeSigns)
        Sign(cr, s, s.x - x0, s.y, ButtonState::Rest);
}

// The level screen's MENU plaque, on the screen.
constexpr double kMenuPlaqueX = 12, kMenuPlaqueY = 547, kMenuPlaqueWidth = 44, kMenuPlaqueHeight = 32;

void LevelScreen(Canvas& c)
{
    cairo_t* cr = c.Cr();
    // Wood all over, with the five thumbnail windows cut out.
    const double slots[5][2] = {{14, 62}, {276, 62}, {540, 62}, {13, 312}, {539, 312}};
    cairo_rectangle(cr, 0, 0, 800, 600);
    for (const auto& s : slots)
        RoundedRect(cr, s[0] + 25, s[1] + 19, 200, 177, 6);
    // The rectangle plus the five rounded rects, under the even-odd rule, clip to the wood while
    // leaving each 200 by 177 window empty. The rule is set before cairo_save, so it has to be
    // reset by hand after the restore.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_save(cr);
    cairo_clip(cr);
    WoodFill(cr, 0, 0, 800, 600, 150, Palette::Wood);
    cairo_restore(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (const auto& s : slots)
        BrassRim(cr, s[0] + 21, s[1] + 15, 208, 185, 9, 4);
    // Title bar and the information panel in the middle.
    WoodPanel(cr, 200, 12, 400, 48, 18, 151);
    RoundedRect(cr, 282, 330, 238, 190, 14);
    SetColor(cr, Hex(0x101828), 0.85);
    cairo_fill(cr);
    BrassRim(cr, 282, 330, 238, 190, 14, 3);
    // Resting looks of the image-strip buttons.
    IconButton(cr, 284, 546, 110, 44, Hex(0x8A5A2A), "<", ButtonState::Rest);
    IconButton(cr, 399, 546, 110, 44, Hex(0x8A5A2A), ">", ButtonState::Rest);
    // The MENU button's resting look, small enough to lie wholly under a
    // challenge's purple Back button in the same corner and to keep clear of
    // the totals plate beside it.
    PlaqueButton(cr, kMenuPlaqueX, kMenuPlaqueY, kMenuPlaqueWidth, kMenuPlaqueHeight, Hex(0x8A3A2A), "MENU", 11,
                 ButtonState::Rest);
}

// Every size is a fraction of the canvas, so one routine serves both the 64 by 80 and the 32 by 40
// lock images.
void Lock(Canvas& c)
{
    cairo_t* cr = c.Cr();
    double w = c.Width(), h = c.Height();
    // In Cairo's downward y axis, the angles pi to 2pi trace the upper half circle, which forms
    // the shackle above the body.
    cairo_arc(cr, w / 2, h * 0.4, w * 0.28, M_PI, 2 * M_PI);
    SetColor(cr, Palette::Silver);
    cairo_set_line_width(cr, w * 0.11);
    cairo_stroke(cr);
    RoundedRect(cr, w * 0.12, h * 0.4, w * 0.76, h * 0.56, w * 0.1);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, h * 0.4, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.85, 0.4);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.6, 0.4, 0.1);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    SetColor(cr, Palette::BrassDark);
    // The outline scales with width but never drops below 1 pixel. It is 2.56 for the large lock
    // and 1.28 for the small one.
    cairo_set_line_width(cr, std::max(1.0, w * 0.04));
    cairo_stroke(cr);
    cairo_arc(cr, w / 2, h * 0.62, w * 0.08, 0, 2 * M_PI);
    cairo_rectangle(cr, w / 2 - w * 0.035, h * 0.62, w * 0.07, h * 0.16);
    SetColor(cr, Palette::Ink);
    cairo_fill(cr);
}

// The random-level pictures' field: dark, with pegs whose colours turn with
// the picture's number. The big "?" and the count are the motif; the top band
// stays clear for the challenge's name drawn over it.
void Vignette(cairo_t* cr, double w, double h, int colourTurn, uint32_t seed)
{
    cairo_rectangle(cr, 0, 0, w, h);
    FillVertical(cr, Hex(0x1A2A5A), Hex(0x0A1028), 0, h);
    Rng rng(seed);
    double r = std::max(3.0, w / 22);
    for (int i = 0; i < 14; ++i) {
        double x = rng.Uniform(r * 2, w - r * 2), y = rng.Uniform(h * 0.3, h - r * 2);
        // Pegs 0, 5 and 10 take colour 1, peg 7 takes 3, peg 9 takes 2, and the rest take 0.
        // colourTurn then rotates all four. For example, with turn 2 peg 7 becomes (3 + 2) % 4,
        // orange.
        int colour = (i % 5 == 0) ? 1 : (i % 7 == 0 ? 3 : (i % 9 == 0 ? 2 : 0));
        static const Rgb colours[4] = {Palette::PegBlue, Palette::PegOrange, Palette::PegPurple, Palette::PegGreen};
        GlossyBall(cr, x, y, r, colours[(colour + colourTurn) % 4]);
    }
}

} // namespace

// Each Add gives an image name, group, file, pixel size and drawing routine. A chained Format or
// Cels call sets the output format or splits the image into a grid of cels.
void AddMenuImages(ImageCatalog& cat)
{
    // MainMenu
    cat.Add("IMAGE_MM_BACKGROUND", "mainmenu", "background", 800, 600, Lounge).Format(ImageFormat::Jpeg);
    cat.Add("IMAGE_MM_RIGHT", "mainmenu", "right", 240, 600, RightFrame);
    cat.Add("IMAGE_MM_TOP", "mainmenu", "top", 520, 36, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        // A velvet valance with tassels.
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 520, 0);
        for (int i = 10; i >= 0; --i)
            cairo_curve_to(cr, i * 52 + 40, 22, i * 52 + 12, 22, i * 52, 14);
        cairo_close_path(cr);
        FillVertical(cr, Hex(0x8A1A2A), Hex(0x4A0A14), 0, 24);
        for (int i = 0; i <= 10; ++i)
            GlossyBall(cr, i * 52, 16, 4, Palette::Gold);
    });
    cat.Add("IMAGE_MM_LEFT", "mainmenu", "left", 56, 600, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        // A drawn curtain.
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 52, 0);
        // The curtain's inner edge pinches in to x 22 at y 330, where the tie at (56, 326) gathers
        // it.
        cairo_curve_to(cr, 30, 150, 50, 300, 22, 330);
        cairo_curve_to(cr, 44, 420, 30, 520, 40, 600);
        cairo_line_to(cr, 0, 600);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 52, 0);
        // Seven stops, alternating red brightness 0.65 and 0.45 across 52 pixels, give the curtain
        // its folds.
        for (int i = 0; i <= 6; ++i) {
            double v = (i % 2) ? 0.45 : 0.65;
            cairo_pattern_add_color_stop_rgb(p, i / 6.0, v, 0.08, 0.14);
        }
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        CurtainTie(cr, 56, 326, 1);
    });
    cat.Add("IMAGE_MM_BOTTOM", "mainmenu", "bottom", 500, 64, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        WoodPanel(cr, 0, 8, 500, 60, 16, 142);
    });
    cat.Add("IMAGE_MM_FIRELIGHT", "mainmenu", "firelight", 600, 376, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        cairo_translate(cr, 458, 240);
        // The horizontal scale of 1.6 turns the 220-pixel glow into an ellipse 352 pixels across,
        // centred on the fireplace area.
        cairo_scale(cr, 1.6, 1);
        Glow(cr, 0, 0, 220, Hex(0xFF8A30), 0.55);
    });
    for (int i = 0; i < 4; ++i) {
        std::string name = "IMAGE_MM_FLAME_0" + std::to_string(i + 1);
        cat.Add(name, "mainmenu", "flame0" + std::to_string(i + 1), 36, 58, [i](Canvas& c) {
            // Each frame gets its own size and lean. For frame i, width is 15 - i and height 52 -
            // 4i, and the lean is 4, -3, 6, -1 for i = 0 to 3. The lambda copies i, so each frame
            // keeps its own number.
            Flame(c.Cr(), 18, 56, 15 - i, 52 - 4 * i, (i % 2 ? -4 : 4) + i, Hex(0xFF6010), Hex(0xFFE080));
        });
    }
    cat.Add("IMAGE_MM_STEAM", "mainmenu", "steam", 40, 140, Steam);
    cat.Add("IMAGE_MM_WINDOW", "mainmenu", "window", 196, 150, Window);
    cat.Add("IMAGE_MM_BICYCLE", "mainmenu", "bicycle", 76, 50, Bicycle);
    cat.Add("IMAGE_MM_CERTIFICATE", "mainmenu", "certificate", 500, 430, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        RoundedRect(cr, 6, 6, 488, 418, 10);
        FillVertical(cr, Hex(0xF6EACB), Hex(0xE4D0A0), 6, 424);
        BrassRim(cr, 6, 6, 488, 418, 10, 5);
        RoundedRect(cr, 22, 22, 456, 386, 6);
        SetColor(cr, Hex(0x8A6A3A), 0.7);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        TextStyle t;
        t.mFace = Face::SerifBold;
        t.mSize = 30;
        t.mTop = Hex(0x5A2A0A);
        t.mBottom = Hex(0x3A1A06);
        t.mOutlineWidth = 0;
        t.mShadow = 0;
        DrawText(cr, "Certificate of Enrolment", 250, 74, Align::Centre, t);
        t.mFace = Face::Serif;
        t.mSize = 15;
        DrawText(cr, "Bramblewick Institute", 250, 102, Align::Centre, t);
        DrawText(cr, "This certifies that", 250, 160, Align::Centre, t);
        // The blank name line runs from x 140 to 450 at y 214, with "Name:" to its left. The date
        // line spans 60 to 210 at y 394, with its label below it.
        cairo_move_to(cr, 140, 214);
        cairo_line_to(cr, 450, 214);
        cairo_set_line_width(cr, 1);
        SetColor(cr, Hex(0x5A3A1A));
        cairo_stroke(cr);
        DrawText(cr, "is a student in good standing.", 250, 244, Align::Centre, t);
        DrawText(cr, "Name:", 96, 205, Align::Centre, t);
        cairo_move_to(cr, 60, 394);
        cairo_line_to(cr, 210, 394);
        cairo_stroke(cr);
        DrawText(cr, "Date", 134, 412, Align::Centre, t);
    });
    // The stamp: hovered above, at rest below. It carries its resting look
    // itself, so that once it has stamped and gone only the imprint shows.
    cat.Add("IMAGE_MM_CERTIFICATEOK", "mainmenu", "certificateok", 80, 160, [](Canvas& c) {
        ForEachCel(c, 1, 2, [&](int cel, int, int) {
            cairo_t* cr = c.Cr();
            // Cel 0, the top 80 by 80 cell, is the hovered stamp. The resting one is 1 pixel
            // smaller, slightly transparent, and sets pale text where the hovered one keeps the
            // default colours.
            const bool hovered = cel == 0;
            if (hovered)
                Glow(cr, 40, 40, 40, Hex(0xFF8060), 0.6);
            cairo_arc(cr, 40, 40, hovered ? 36 : 35, 0, 2 * M_PI);
            SetColor(cr, hovered ? Hex(0xD83A3A) : Hex(0xB02A2A), hovered ? 1 : 0.85);
            cairo_fill(cr);
            TextStyle t;
            t.mFace = Face::SansBold;
            t.mSize = hovered ? 20 : 18;
            if (!hovered)
                t.mTop = t.mBottom = Hex(0xFFE8E0);
            DrawText(cr, "OK", 40, 47, Align::Centre, t);
        });
    }).Cels(1, 2);
    cat.Add("IMAGE_MM_APPROVEDSTAMP", "mainmenu", "approvedstamp", 220, 96, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        cairo_translate(cr, 110, 48);
        // A tilt of -0.12 radians about the image centre makes the stamp look pressed on at an
        // angle.
        cairo_rotate(cr, -0.12);
        RoundedRect(cr, -100, -34, 200, 68, 10);
        SetColor(cr, Hex(0xC02020), 0.85);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        TextStyle t;
        t.mFace = Face::SerifBold;
        t.mSize = 34;
        t.mTop = t.mBottom = Hex(0xC02020);
        t.mOutlineWidth = 0;
        t.mShadow = 0;
        t.mAlpha = 0.85;
        DrawText(cr, "APPROVED", 0, 12, Align::Centre, t);
    });
    struct TrophyDef {
        const char* name;
        const char* file;
        int w, h, kind;
        Rgb metal;
    };
    // Each trophy has its own canvas size, and the routine reads the size back from the canvas. d
    // is copied into the lambda along with its kind and metal.
    for (const TrophyDef& d : {TrophyDef{"IMAGE_MM_TROPHY_ZEN", "trophyzen", 95, 115, 2, Hex(0x9AD8C0)},
                               TrophyDef{"IMAGE_MM_TROPHY_CROWN", "trophycrown", 80, 135, 1, Palette::Gold},
                               TrophyDef{"IMAGE_MM_TROPHY_CUP", "trophycup", 90, 120, 0, Hex(0xE8B848)},
                               TrophyDef{"IMAGE_MM_TROPHY_TORCH", "trophytorch", 55, 100, 3, Palette::Silver}}) {
        cat.Add(d.name, "mainmenu", d.file, d.w, d.h,
                [d](Canvas& c) { TrophyShape(c.Cr(), c.Width(), c.Height(), d.metal, d.kind); });
    }
    cat.Add("IMAGE_MM_SAD_TARVO", "mainmenu", "sadtarvo", 170, 300, [](Canvas& c) {
        // Grandmother Tidewell, eyes down, waiting for someone to play.
        Pose pose;
        pose.mX = 85;
        pose.mY = 92;
        pose.mRadius = 54;
        // This is the host from the lounge, turned and looking the other way, with eyes lowered
        // and the sad flag set.
        pose.mTurn = -0.35;
        pose.mLookX = -0.5;
        pose.mLookY = 0.9;
        pose.mSad = 1;
        pose.mBodyLength = 4;
        DrawCharacter(c.Cr(), 11, pose);
    });
    for (int i = 0; i < 4; ++i) {
        static const char* names[4] = {"IMAGE_MM_ADVENTURE", "IMAGE_MM_SOLO", "IMAGE_MM_DUEL", "IMAGE_MM_CHALLENGE"};
        static const char* files[4] = {"adventure", "solo", "duel", "challenge"};
        const ModeSign& s = kModeSigns[i];
        // Each image is two sign heights tall and split into 1 by 2 cels. It uses the same Sign
        // routine and the same kModeSigns entry as RightFrame, so the button states line up with
        // the resting signs. The names and files follow the table's order.
        cat.Add(names[i], "mainmenu", files[i], int(s.w), int(s.h) * 2, [s](Canvas& c) {
            HoverStrip(c.Cr(), s.w, s.h, [&](ButtonState state) { Sign(c.Cr(), s, 0, 0, state); });
        }).Cels(1, 2);
    }

    // LevelSelect
    cat.Add("IMAGE_LS_LEVELSCREEN", "levelselect", "levelscreen", 800, 600, LevelScreen);
    cat.Add("IMAGE_LS_LEVELSCREENLEFT", "levelselect", "levelscreenleft", 215, 72, [](Canvas& c) {
        WoodPanel(c.Cr(), 88, 14, 124, 54, 14, 152);
    });
    cat.Add("IMAGE_LS_LEVELSCREENRIGHT", "levelselect", "levelscreenright", 97, 92, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        // The dark disc has radius 33 and is centred on (65, 59), the centre of the 56-pixel
        // button drawn over it at (37, 31).
        cairo_arc(cr, 65, 59, 33, 0, 2 * M_PI);
        SetColor(cr, Palette::WoodDark);
        cairo_fill(cr);
        IconButton(cr, 37, 31, 56, 56, Hex(0x2A8A6A), "?", ButtonState::Rest);
    });
    cat.Add("IMAGE_LS_LEVELSELECTOR", "levelselect", "levelselector", 242, 215, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        // The ring matches each slot's 208 by 185 brass rim. A thin, strong 5-pixel stroke is
        // drawn first, then a wide, faint 12-pixel stroke over the same preserved path, which
        // gives a soft halo.
        RoundedRect(cr, 17, 15, 208, 185, 10);
        SetColor(cr, Hex(0xFFF080), 0.9);
        cairo_set_line_width(cr, 5);
        cairo_stroke_preserve(cr);
        SetColor(cr, Hex(0xFFF080), 0.3);
        cairo_set_line_width(cr, 12);
        cairo_stroke(cr);
    });
    cat.Add("IMAGE_LS_BACKBUTTON", "levelselect", "backbutton", 110, 88, [](Canvas& c) {
        // Two 44-pixel cels make the 88-pixel image height; the next button works the same way.
        HoverStrip(c.Cr(), 110, 44, [&](ButtonState s) { IconButton(c.Cr(), 0, 0, 110, 44, Hex(0x8A5A2A), "<", s); });
    }).Cels(1, 2);
    cat.Add("IMAGE_LS_NEXTBUTTON", "levelselect", "nextbutton", 110, 88, [](Canvas& c) {
        HoverStrip(c.Cr(), 110, 44, [&](ButtonState s) { IconButton(c.Cr(), 0, 0, 110, 44, Hex(0x8A5A2A), ">", s); });
    }).Cels(1, 2);
    cat.Add("IMAGE_LS_MAINMENUBUTTON", "levelselect", "mainmenubutton", 110, 100, [](Canvas& c) {
        HoverStrip(c.Cr(), 110, 50,
                   [&](ButtonState s) {
                       // The button lies at (3, 539).
                       PlaqueButton(c.Cr(), kMenuPlaqueX - 3, kMenuPlaqueY - 539, kMenuPlaqueWidth, kMenuPlaqueHeight,
                                    Hex(0x8A3A2A), "MENU", 11, s);
                   });
    }).Cels(1, 2);
    cat.Add("IMAGE_LS_RANDOMBUTTON", "levelselect", "randombutton", 56, 112, [](Canvas& c) {
        HoverStrip(c.Cr(), 56, 56, [&](ButtonState s) { IconButton(c.Cr(), 0, 0, 56, 56, Hex(0x2A8A6A), "?", s); });
    }).Cels(1, 2);
    cat.Add("IMAGE_LS_LOCK", "levelselect", "lock", 64, 80, Lock);
    cat.Add("IMAGE_LS_LOCK_SMALL", "levelselect", "locksmall", 32, 40, Lock);
    cat.Add("IMAGE_LS_CHALLENGEBADGE", "levelselect", "challengebadge", 80, 80, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        StarPath(cr, 40, 40, 38, 28, 12, 0);
        SetColor(cr, Palette::Silver);
        cairo_fill(cr);
        // The purple matches the CHALLENGE sign and the tiny challenge ribbon.
        GlossyBall(cr, 40, 40, 26, Hex(0x7A3AA8), 0.8);
        TextStyle t;
        t.mSize = 22;
        DrawText(cr, "C", 40, 48, Align::Centre, t);
    });
    cat.Add("IMAGE_LS_RANDOMLEVEL", "levelselect", "randomlevel", 1400, 177, [](Canvas& c) {
        // Each cel is 1400 / 7 = 200 by 177, the size of a level slot's window. Seed 800 + cel
        // gives each cel its own pegs, and cel is also the colour turn.
        ForEachCel(c, 7, 1, [&](int cel, int w, int h) {
            cairo_t* cr = c.Cr();
            Vignette(cr, w, h, cel, uint32_t(800 + cel));
            static const char* counts[7] = {"1", "2", "3", "4", "5", "6", "10"};
            TextStyle t;
            t.mSize = 60;
            t.mTop = Palette::White;
            t.mBottom = Hex(0xC0E0FF);
            DrawText(cr, "?", w / 2.0, h * 0.55, Align::Centre, t);
            // The first cel also stands for a level the player picks and for
            // a random master: the bare question mark is true of all three.
            if (cel == 0)
                return;
            t.mSize = 18;
            // For cel 6, counts[6] gives "10 random levels" on the bottom line.
            DrawText(cr, std::string(counts[cel]) + " random levels", w / 2.0, h - 16, Align::Centre, t);
        });
    }).Cels(7, 1);
    // Returns a drawing routine that captures the colour, so the three ribbons below differ only
    // in that colour.
    auto tinyRibbon = [](Rgb colour) {
        return [colour](Canvas& c) {
            cairo_t* cr = c.Cr();
            // The two tails mirror each other around x 12, using side -1 and 1, and are drawn
            // before the star so it covers their tops.
            for (int side : {-1, 1}) {
                cairo_move_to(cr, 12 + side * 2, 14);
                cairo_line_to(cr, 12 + side * 9, 31);
                cairo_line_to(cr, 12 + side * 3, 27);
                cairo_line_to(cr, 12 - side * 3, 16);
                cairo_close_path(cr);
                SetColor(cr, Darker(colour, 0.15));
                cairo_fill(cr);
            }
            StarPath(cr, 12, 12, 11.5, 9, 12, 0);
            SetColor(cr, Lighter(colour, 0.2));
            cairo_fill(cr);
            GlossyBall(cr, 12, 12, 7.5, colour, 0.7);
        };
    };
    cat.Add("IMAGE_LS_TINYBLUERIBBON", "levelselect", "tinyblueribbon", 24, 32, tinyRibbon(Hex(0x2A5AD8)));
    cat.Add("IMAGE_LS_TINYCHALLENGE", "levelselect", "tinychallenge", 24, 32, tinyRibbon(Hex(0x7A3AA8)));
    cat.Add("IMAGE_LS_TINYACED", "levelselect", "tinyaced", 24, 32, tinyRibbon(Hex(0xD8A020)));

    // Help
    cat.Add("IMAGE_HELP_SCREEN", "help", "screen", 800, 600, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        // The sky covers the whole 800 by 600 screen, so the image has no transparent pixels to
        // lose as JPEG.
        NightSky(cr, 800, 600, 0.4);
        StarField(cr, 0, 0, 800, 600, 160, 160);
        // The dark page holds the modes picture from x 24 and the fourth
        // entry's icon frame down to y 522.
        WoodPanel(cr, 8, 8, 784, 534, 24, 161);
        RoundedRect(cr, 18, 74, 764, 460, 16);
        SetColor(cr, Hex(0x0E1628), 0.9);
        cairo_fill(cr);
        IconButton(cr, 741, 541, 56, 54, Hex(0x2A8A2A), "ok", ButtonState::Rest);
    }).Format(ImageFormat::Jpeg);
    // One sign per entry of the help page, each beside its entry's text: the
    // entries stand 90 pixels apart and their icons are 76 pixels tall.
    cat.Add("IMAGE_HELP_MODES", "help", "modes", 120, 346, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        cairo_rectangle(cr, 0, 0, 120, 346);
        FillVertical(cr, Hex(0x3A2418), Hex(0x1E120A), 0, 346);
        // Each sign is squeezed to 112 by 72, whatever its own proportions. The ADVENTURE sign,
        // for example, is scaled by 0.56 and 0.533. Tops fall at y 2, 92, 182 and 272, so the last
        // one ends at 344 of 346.
        for (int i = 0; i < 4; ++i) {
            ModeSign s = kModeSigns[i];
            cairo_save(cr);
            cairo_translate(cr, 4, i * 90 + 2);
            cairo_scale(cr, 112 / s.w, 72 / s.h);
            Sign(cr, s, 0, 0, ButtonState::Rest);
            cairo_restore(cr);
        }
    });
    cat.Add("IMAGE_HELP_BUTTONOVERLAY", "help", "buttonoverlay", 352, 56, [](Canvas& c) {
        WoodPanel(c.Cr(), 0, 2, 352, 52, 20, 162);
    });
    cat.Add("IMAGE_HELP_ICONS", "help", "icons", 912, 304, [](Canvas& c) {
        // Each cel is 912 / 12 = 76 by 304 / 4 = 76. cel % 12 and cel / 12 split the index into
        // column and row when cels run across rows of 12.
        ForEachCel(c, 12, 4, [&](int cel, int w, int h) { HelpIcon(c.Cr(), cel % 12, cel / 12, w, h); });
    }).Cels(12, 4);
}

} // namespace Content

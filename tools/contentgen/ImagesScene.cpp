// The lucky-spin wheel, the story sparkle, the adventure screen and the
// credits stage.
#include "Canvas.h"
#include "Cast.h"
#include "Images.h"
#include "Scenery.h"
#include "Theme.h"

#include <cmath>
#include <string>

namespace Content {

namespace {

// The wheel turns about the arrow's pivot.
constexpr double kWheelX = 172, kWheelY = 174, kWheelR = 150;

// Quadrants clockwise from the top: triple, extra ball (right), random power (bottom), hat (left).
struct Quadrant {
    double start; // radians, clockwise from the top
    const char* label;
    Rgb colour;
};
// Each start is a quadrant's leading edge, a quarter turn apart, so TRIPLE spans −45° to +45°
// about straight up; index 2, POWER, is the one Spinner and QuadrantLight leave unlabelled.
const Quadrant kQuadrants[4] = {
    {-M_PI / 4, "TRIPLE", Hex(0xD8443A)},
    {M_PI / 4, "EXTRA BALL", Hex(0x3A9A3A)},
    {3 * M_PI / 4, "POWER", Hex(0x7A3AA8)},
    {5 * M_PI / 4, "HAT", Hex(0x2A6AC8)},
};

// Builds, without painting, an annular sector: the outer arc runs forward, the inner arc runs
// back, and radius r0 is left empty. Subtracting π/2 turns the top-based angle into cairo's, which
// runs clockwise from +x on a y-down surface, so TRIPLE gives −3π/4 to −π/4.
void Wedge(cairo_t* cr, const Quadrant& q, double r0, double r1)
{
    double a0 = q.start - M_PI / 2, a1 = a0 + M_PI / 2;
    cairo_new_path(cr);
    cairo_arc(cr, kWheelX, kWheelY, r1, a0, a1);
    cairo_arc_negative(cr, kWheelX, kWheelY, r0, a1, a0);
    cairo_close_path(cr);
}

// Centres the label at 62% of the radius on the quadrant's middle line, 6 pixels lower; for
// TRIPLE, mid = −π/2, giving (172, 174 − 93 + 6) = (172, 87).
void QuadrantLabel(cairo_t* cr, const Quadrant& q, double size)
{
    double mid = q.start + M_PI / 4 - M_PI / 2;
    TextStyle t;
    t.mSize = size;
    t.mOutlineWidth = 2;
    DrawText(cr, q.label, kWheelX + std::cos(mid) * kWheelR * 0.62, kWheelY + std::sin(mid) * kWheelR * 0.62 + 6,
             Align::Centre, t);
}

void Spinner(Canvas& c)
{
    cairo_t* cr = c.Cr();
    Glow(cr, kWheelX, kWheelY, kWheelR + 12, Palette::Black, 0.6);
    for (const Quadrant& q : kQuadrants) {
        Wedge(cr, q, 28, kWheelR);
        // A fresh radial gradient per wedge, lighter at radius 20 and darker at the rim; it is
        // destroyed once the wedge is filled.
        cairo_pattern_t* p = cairo_pattern_create_radial(kWheelX, kWheelY, 20, kWheelX, kWheelY, kWheelR);
        Rgb l = Lighter(q.colour, 0.2), d = Darker(q.colour, 0.35);
        cairo_pattern_add_color_stop_rgb(p, 0, l.r, l.g, l.b);
        cairo_pattern_add_color_stop_rgb(p, 1, d.r, d.g, d.b);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        // label is a const char*, so it is compared as text, not by pointer.
        if (q.label != std::string("POWER"))
            QuadrantLabel(cr, q, 16);
    }
    // All four dividers, from the hub hole at 28 to the rim, go into one path that is stroked once
    // below.
    for (int i = 0; i < 4; ++i) {
        double a = kQuadrants[i].start - M_PI / 2;
        cairo_move_to(cr, kWheelX + 28 * std::cos(a), kWheelY + 28 * std::sin(a));
        cairo_line_to(cr, kWheelX + kWheelR * std::cos(a), kWheelY + kWheelR * std::sin(a));
    }
    SetColor(cr, Palette::BrassLight);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The stroke cleared the dividers, so this ring starts a new path: radius 156, 12 wide,
    // covering 150 to 162 over the wedges' outer edge.
    cairo_arc(cr, kWheelX, kWheelY, kWheelR + 6, 0, 2 * M_PI);
    SetColor(cr, Palette::Brass);
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    // Unlit rim bulbs.
    for (int i = 0; i < 40; ++i) {
        // 40 bulbs, 9° apart, on the ring's centre line.
        double a = i * 2 * M_PI / 40;
        GlossyBall(cr, kWheelX + (kWheelR + 6) * std::cos(a), kWheelY + (kWheelR + 6) * std::sin(a), 3.5,
                   Hex(0x8A6A3A), 0.8);
    }
    // Radius 26 sits inside the 28-pixel hole the wedges leave.
    GlossyBall(cr, kWheelX, kWheelY, 26, Palette::Brass);
}

// The game shows a lit quadrant's picture at a fixed place, and the pictures
// are smaller than the quadrant: the light is an oval round the label that
// fades out before it meets the picture's edges, and the label is the wheel's
// own, so that where it crosses an edge nothing changes and no straight cut
// shows across the wheel.
constexpr double kLightAlong = 46, kLightAcross = 88;  // the oval's half axes, radial and tangential

// Draws a lit quadrant as its own image whose top-left is (x, y) on the spinner; the translation
// keeps all drawing in wheel coordinates. HAT at (19, 76) puts its label point (79, 180) at (60,
// 104).
void QuadrantLight(Canvas& c, int quadrant, double x, double y)
{
    cairo_t* cr = c.Cr();
    cairo_translate(cr, -x, -y);
    const Quadrant& q = kQuadrants[quadrant];
    const double mid = q.start + M_PI / 4 - M_PI / 2;
    const Rgb lit = Lighter(q.colour, 0.45);
    // Alpha 0.85 at the centre, 0.7 at 70% out and 0 at the unit rim, so the oval fades out at its
    // edge.
    cairo_pattern_t* light = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(light, 0, lit.r, lit.g, lit.b, 0.85);
    cairo_pattern_add_color_stop_rgba(light, 0.7, lit.r, lit.g, lit.b, 0.7);
    cairo_pattern_add_color_stop_rgba(light, 1, lit.r, lit.g, lit.b, 0);
    // The unit circle of the pattern, carried onto the oval.
    cairo_matrix_t oval;
    // Translate, rotate and scale map the unit circle onto the oval at the label, with local x
    // along the radius: radially 93 ± 46, so 47 to 139 of the 150 radius. The matrix is inverted
    // because cairo wants the user-to-pattern map.
    cairo_matrix_init_translate(&oval, kWheelX + std::cos(mid) * kWheelR * 0.62,
                                kWheelY + std::sin(mid) * kWheelR * 0.62);
    cairo_matrix_rotate(&oval, mid);
    cairo_matrix_scale(&oval, kLightAlong, kLightAcross);
    cairo_matrix_invert(&oval);
    cairo_pattern_set_matrix(light, &oval);
    cairo_set_source(cr, light);
    // Filling through the wedge keeps the light out of neighbouring quadrants and out of the hub
    // hole.
    Wedge(cr, q, 28, kWheelR);
    cairo_fill(cr);
    cairo_pattern_destroy(light);
    if (quadrant != 2)
        QuadrantLabel(cr, q, 16);
}

// Ten names, one per cel, picked by cel index; this grid and the .Cels(1, 10) at registration must
// both stay at ten. The lit set adds a glow and brighter colours.
void PowerNames(Canvas& c, bool lit)
{
    static const char* names[10] = {"SUPER GUIDE", "MULTIBALL",  "PYRAMID",  "SPACE BLAST", "FLIPPERS",
                                    "SPOOKY BALL", "FLOWERS",    "FIREBALL", "ZEN SHOT",    "LIGHTNING"};
    ForEachCel(c, 1, 10, [&](int cel, int w, int h) {
        cairo_t* cr = c.Cr();
        if (lit)
            Glow(cr, w / 2.0, h / 2.0, w / 2.0, Hex(0xFFE0FF), 0.4);
        TextStyle t;
        t.mSize = 15;
        t.mTop = lit ? Palette::White : Hex(0xE0C8F0);
        t.mBottom = lit ? Hex(0xFFF080) : Hex(0xB090D0);
        t.mOutline = Hex(0x2A0A40);
        DrawText(cr, names[cel], w / 2.0, h / 2.0 + 6, Align::Centre, t);
    });
}

void CreditsRoom(Canvas& c)
{
    cairo_t* cr = c.Cr();
    // A small theatre: dark stage, wooden boards, a proscenium arch.
    cairo_rectangle(cr, 0, 0, 800, 600);
    FillVertical(cr, Hex(0x1A1020), Hex(0x0A060C), 0, 600);
    // The clip confines the wood to the floor band, y 480 to 600; restore drops it before the arch
    // is drawn.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 480, 800, 120);
    cairo_clip(cr);
    WoodFill(cr, 0, 480, 800, 120, 210, Hex(0x5A3218));
    cairo_restore(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 800, 0);
    cairo_line_to(cr, 800, 80);
    // Control points at y 20 lift the middle of the arch's lower edge to (80 + 3·20 + 3·20 + 80) /
    // 8 = 35.
    cairo_curve_to(cr, 600, 20, 200, 20, 0, 80);
    cairo_close_path(cr);
    FillVertical(cr, Hex(0x8A1A2A), Hex(0x4A0A14), 0, 80);
    // Balls every 60 pixels follow a parabola: x = 30 gives 24 + 28 · (370/400)² ≈ 48, and x = 390
    // gives about 24.
    for (double x = 30; x < 800; x += 60)
        GlossyBall(cr, x, 24 + 28 * std::pow((x - 400) / 400, 2), 5, Palette::Gold);
}

// Awake: turned 0.25, eyes open, props shown. Resting: turned −0.2, eyes closed, no props.
void CreditsTidewell(Canvas& c, bool resting)
{
    Pose pose;
    pose.mX = 66;
    pose.mY = 70;
    pose.mRadius = 46;
    pose.mTurn = resting ? -0.2 : 0.25;
    pose.mLookX = 0.3;
    pose.mLookY = -0.5;
    pose.mEyes = resting ? EyeStyle::Closed : EyeStyle::Open;
    pose.mProps = !resting;
    pose.mBodyLength = 4;
    DrawCharacter(c.Cr(), 11, pose);
}

} // namespace

void AddSceneImages(ImageCatalog& cat)
{
    // LuckySpin
    cat.Add("IMAGE_SPIN_SPINNER", "luckyspin", "spinner", 326, 326, Spinner);
    cat.Add("IMAGE_SPIN_ARROW", "luckyspin", "arrow", 88, 112, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        // Points up from its pivot at (44, 84).
        cairo_move_to(cr, 44, 2);
        cairo_line_to(cr, 60, 40);
        cairo_line_to(cr, 50, 40);
        cairo_line_to(cr, 50, 84);
        cairo_line_to(cr, 38, 84);
        cairo_line_to(cr, 38, 40);
        cairo_line_to(cr, 28, 40);
        cairo_close_path(cr);
        SetColor(cr, Palette::Ink);
        cairo_set_line_width(cr, 3);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Stroked with the path kept, then filled, so the fill hides the outline's inner half and
        // 1.5 pixels of ink show outside; the ball covers the pivot.
        cairo_stroke_preserve(cr);
        FillVertical(cr, Palette::White, Palette::Gold, 2, 84);
        GlossyBall(cr, 44, 84, 16, Hex(0xD83A3A));
    });
    // These offsets must agree with the wheel's geometry: TRIPLEON at (75, 19) puts the TRIPLE
    // label point (172, 87) at (97, 68) in its 200 × 110 image.
    cat.Add("IMAGE_SPIN_HATON", "luckyspin", "haton", 110, 190, [](Canvas& c) { QuadrantLight(c, 3, 19, 76); });
    cat.Add("IMAGE_SPIN_EXTRAON", "luckyspin", "extraon", 120, 190, [](Canvas& c) { QuadrantLight(c, 1, 206, 76); });
    cat.Add("IMAGE_SPIN_TRIPLEON", "luckyspin", "tripleon", 200, 110, [](Canvas& c) { QuadrantLight(c, 0, 75, 19); });
    cat.Add("IMAGE_SPIN_RANDOMON", "luckyspin", "randomon", 200, 120, [](Canvas& c) { QuadrantLight(c, 2, 72, 212); });
    // Cels(1, 10) must match PowerNames' ForEachCel(c, 1, 10).
    cat.Add("IMAGE_SPIN_RANDOMTEXT", "luckyspin", "randomtext", 150, 400, [](Canvas& c) { PowerNames(c, false); })
        .Cels(1, 10);
    cat.Add("IMAGE_SPIN_RANDOMTEXTON", "luckyspin", "randomtexton", 150, 400, [](Canvas& c) { PowerNames(c, true); })
        .Cels(1, 10);
    cat.Add("IMAGE_SPIN_RIMLIGHT", "luckyspin", "rimlight", 20, 20, [](Canvas& c) {
        Glow(c.Cr(), 10, 10, 10, Hex(0xFFF0A0), 1);
        GlossyBall(c.Cr(), 10, 10, 4, Hex(0xFFF0A0), 1.3);
    });
    cat.Add("IMAGE_SPIN_RIMLIGHT2", "luckyspin", "rimlight2", 48, 24, [](Canvas& c) {
        // Cels 0 and 1 differ only in the glow's tint; the Cels(2, 1) below must match this grid.
        ForEachCel(c, 2, 1, [&](int cel, int w, int h) {
            Glow(c.Cr(), w / 2.0, h / 2.0, w / 2.0, cel ? Hex(0xA0FFFF) : Hex(0xFFA0FF), 1);
            GlossyBall(c.Cr(), w / 2.0, h / 2.0, 5, Palette::White, 1.3);
        });
    }).Cels(2, 1);

    // Story
    cat.Add("IMAGE_STORY_BIGSPARKLE", "story", "bigsparkle", 128, 128, [](Canvas& c) {
        Glow(c.Cr(), 64, 64, 64, Hex(0xFFF0C0), 0.6);
        Twinkle(c.Cr(), 64, 64, 62, Palette::White);
    });

    // Adventure
    cat.Add("IMAGE_ADV_ADVENTURE", "adventure", "adventure", 800, 600, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        // Back to front: sky, stars in the top 330 rows, moon, hills, then the plaque and the
        // board.
        NightSky(cr, 800, 600, 0.5);
        StarField(cr, 0, 0, 800, 330, 200, 220);
        Moon(cr, 660, 90, 34, 0.7);
        std::vector<Point> hills = Ridge(-20, 820, 420, 90, 8, 221);
        Hill(cr, hills, 600, Hex(0x2A4A3A), Hex(0x101C14));
        // A title plaque and one board that the four framed panels sit on.
        WoodPanel(cr, 210, 12, 380, 50, 18, 224);
        WoodPanel(cr, 24, 76, 752, 466, 26, 222);
    }).Format(ImageFormat::Jpeg);
    cat.Add("IMAGE_ADV_RESTART_COVER", "adventure", "restartcover", 160, 50, [](Canvas& c) {
        WoodPanel(c.Cr(), 1, 1, 158, 48, 16, 223);
    });

    // Credits
    // Grandmother Tidewell at the credits: holding up her lamp, then with
    // her eyes shut, content.
    cat.Add("IMAGE_CREDITS_TARVO", "credits", "tarvo", 160, 260, [](Canvas& c) { CreditsTidewell(c, false); });
    cat.Add("IMAGE_CREDITS_TARVO2", "credits", "tarvo2", 160, 260, [](Canvas& c) { CreditsTidewell(c, true); });
    cat.Add("IMAGE_CREDITS_PEDISTAL", "credits", "pedistal", 200, 72, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        // A cap from x 10 to 190 over a column from x 24 to 176, so the cap overhangs by 14 on
        // each side.
        RoundedRect(cr, 10, 0, 180, 16, 4);
        FillVertical(cr, Hex(0xE8E0D0), Hex(0xA8A090), 0, 16);
        cairo_rectangle(cr, 24, 16, 152, 56);
        FillVertical(cr, Hex(0xC8C0B0), Hex(0x7A7468), 16, 72);
    });
    cat.Add("IMAGE_CREDITS_ROOM", "credits", "room", 800, 600, CreditsRoom).Format(ImageFormat::Jpeg);
    cat.Add("IMAGE_CREDITS_LOGO", "credits", "logo", 400, 160, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        TextStyle t;
        t.mFace = Face::SerifBold;
        t.mSize = 54;
        t.mTop = Hex(0xFFF3B0);
        t.mBottom = Hex(0xE88A1A);
        t.mOutline = Hex(0x3A1A06);
        t.mOutlineWidth = 4;
        DrawText(cr, "Bramblewick", 200, 70, Align::Centre, t);
        // The style is reused, so the serif face and the 4-pixel outline carry over; only the size
        // and colours change.
        t.mSize = 40;
        t.mTop = Hex(0xE0FFFF);
        t.mBottom = Hex(0x2AA8C8);
        t.mOutline = Hex(0x082030);
        DrawText(cr, "Tides", 200, 130, Align::Centre, t);
    });
    cat.Add("IMAGE_CREDITS_CLOUD", "credits", "cloud", 256, 128,
            [](Canvas& c) { Cloud(c.Cr(), 128, 64, 180, 50, Hex(0xD8D0E8), 0.5, 230); });
    cat.Add("IMAGE_CREDITS_STARS", "credits", "stars", 400, 300,
            [](Canvas& c) { StarField(c.Cr(), 0, 0, 400, 300, 90, 231); });
    cat.Add("IMAGE_CREDITS_LIGHT", "credits", "light", 400, 600, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        // A beam 60 wide at the top widens to 380 at the bottom, with its alpha falling from 0.7
        // to 0.15 downward.
        cairo_move_to(cr, 170, 0);
        cairo_line_to(cr, 230, 0);
        cairo_line_to(cr, 390, 600);
        cairo_line_to(cr, 10, 600);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 600);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.97, 0.85, 0.7);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.97, 0.85, 0.15);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    });
    cat.Add("IMAGE_CREDITS_BUST", "credits", "bust", 130, 195, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        // Old Cairn carved in stone: the figure, then washed to marble.
        cairo_push_group(cr);
        Pose pose;
        pose.mX = 65;
        pose.mY = 78;
        pose.mRadius = 44;
        pose.mEyes = EyeStyle::Closed;
        DrawCharacter(cr, 2, pose);
        // The figure, kept as a pattern, serves twice: as the source to recolour and as the mask.
        cairo_pattern_t* figure = cairo_pop_group(cr);
        // The colour blend fills the clear corners too: the figure's own
        // outline cuts the marble out again.
        cairo_push_group(cr);
        cairo_set_source(cr, figure);
        cairo_paint(cr);
        // HSL_COLOR keeps each pixel's luminosity and takes hue and saturation from the stone
        // colour, so the shading survives.
        cairo_set_operator(cr, CAIRO_OPERATOR_HSL_COLOR);
        SetColor(cr, Hex(0xC8C0B0));
        cairo_paint(cr);
        cairo_pop_group_to_source(cr);
        // Masking by the figure's own alpha removes the paint that spread over the clear corners.
        cairo_mask(cr, figure);
        cairo_pattern_destroy(figure);
        RoundedRect(cr, 25, 160, 80, 35, 4);
        FillVertical(cr, Hex(0xD8D0C0), Hex(0x9A9488), 160, 195);
    });
    // Returns a drawing function with the colour captured by value, so both tickers share one
    // body.
    auto ticker = [](Rgb colour) {
        return [colour](Canvas& c) {
            ForEachCel(c, 7, 1, [&](int cel, int w, int h) {
                cairo_t* cr = c.Cr();
                for (int i = 0; i < 7; ++i) {
                    // Cel k lights balls k and (k + 3) mod 7, so cel 5 lights balls 5 and 1 and
                    // stepping through the cels walks both lights along the row; the balls run
                    // from x 6 to w − 6.
                    bool on = i == cel || i == (cel + 3) % 7;
                    GlossyBall(cr, 6 + i * (w - 12) / 6.0, h / 2.0, 4, on ? Lighter(colour, 0.4) : Darker(colour, 0.5),
                               on ? 1.4 : 0.6);
                }
            });
        };
    };
    cat.Add("IMAGE_CREDITS_TICKER1", "credits", "ticker1", 448, 20, ticker(Palette::Gold)).Cels(7, 1);
    cat.Add("IMAGE_CREDITS_TICKER2", "credits", "ticker2", 448, 20, ticker(Hex(0x60C0FF))).Cels(7, 1);
    // Each colour and last argument repeats those of the trophy room's ADV and MASTER images, so
    // the credits trophies match them.
    cat.Add("IMAGE_CREDITS_TROPHY_ADV", "credits", "trophyadv", 140, 125,
            [](Canvas& c) { TrophyShape(c.Cr(), 140, 125, Hex(0xE8B848), 0); });
    cat.Add("IMAGE_CREDITS_TROPHY_ACE", "credits", "trophyace", 75, 105,
            [](Canvas& c) { TrophyShape(c.Cr(), 75, 105, Palette::Silver, 3); });
    cat.Add("IMAGE_CREDITS_TROPHY_CHAL", "credits", "trophychal", 158, 140,
            [](Canvas& c) { TrophyShape(c.Cr(), 158, 140, Hex(0x9AD8C0), 2); });
    cat.Add("IMAGE_CREDITS_TROPHY_ALLCLEAR", "credits", "trophyallclear", 142, 150,
            [](Canvas& c) { TrophyShape(c.Cr(), 142, 150, Palette::Gold, 1); });
}

} // namespace Content

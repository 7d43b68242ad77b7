// The in-game panels around the play field: the ball tube and shot meter on
// the left, the fever meter on the right, score windows and the launcher orb
// on top, and the per-character decoration pieces they are assembled from.
#include "Buttons.h"
#include "Canvas.h"
#include "Cast.h"
#include "Images.h"
#include "Scenery.h"
#include "Theme.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace Content {

namespace {

// Screen geometry of the panels (800 x 600 board).
constexpr double kFieldLeft = 86, kFieldTop = 72, kFieldRight = 716, kFieldBottom = 594, kFieldRadius = 18;
// The two meter slots are 14 wide and run from y 163 to 507, at x 5 and x 59 on either side of the
// tube.
constexpr double kSlotTop = 163, kSlotBottom = 507, kSlotWidth = 14;
constexpr double kSlotLeftX = 5, kSlotRightX = 59;
constexpr double kTubeLeft = 22, kTubeRight = 56, kTubeTop = 92, kTubeBottom = 492;
// The tube's window shows no more than the ball back covers (30 wide from
// x 24, y 180 down): nothing else is drawn beneath it each frame, so the
// glass would pile up over whatever the screen held there before.
constexpr double kWindowLeft = 24, kWindowRight = 54, kWindowTop = 180, kWindowBottom = kTubeBottom - 3;
// The meter's 340 px height sets the height of the free-ball meter image.
constexpr double kMeterTop = 165, kMeterHeight = 340;
// The fever light column spans x 733 to 769 and y 166 to 527 on the screen.
constexpr double kFeverLeft = 733, kFeverRight = 769, kFeverTop = 166, kFeverBottom = 527;

void SlotPath(cairo_t* cr, double x)
{
    // The radius is half the width, so both ends are full semicircles. Mask uses the same path, so
    // its holes match the housing's slots exactly.
    RoundedRect(cr, x, kSlotTop, kSlotWidth, kSlotBottom - kSlotTop, kSlotWidth / 2);
}

void Recess(cairo_t* cr)
{
    // Consumes the current path: a dark fill followed by a light brass edge. The gradient runs
    // across x 0 to 20; with cairo's default pad extend, shapes further right, such as the right
    // slot at x 59 and the fever column, get its end colour.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 20, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.05, 0.03, 0.02);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.12, 0.08, 0.06);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    SetColor(cr, Palette::BrassLight, 0.9);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// The ball tube housing on the left (the same for every character).
void LeftHousing(cairo_t* cr)
{
    // The rounded outline is built before WoodInPath and is stroked in dark brass once the wood is
    // drawn.
    RoundedRect(cr, 1, 62, 84, 462, 14);
    WoodInPath(cr, 0, 60, 88, 470, 101, Hex(0x6A3E22), true);
    SetColor(cr, Palette::BrassDark);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    BrassRim(cr, 2, 63, 82, 460, 13, 3);
    // Rivets down both sides.
    for (double y = 80; y < 515; y += 34) {
        GlossyBall(cr, 8, y, 2.2, Palette::Brass);
        GlossyBall(cr, 78, y, 2.2, Palette::Brass);
    }
    // The counter display at the top.
    cairo_save(cr);
    // A circle of radius 22 scaled 1.45 wide gives a 64 x 44 ellipse centred at (39, 124). cairo
    // keeps path points in device space, so restoring the matrix leaves the ellipse in place while
    // the stroke below uses an unscaled, even width.
    cairo_translate(cr, 39, 124);
    cairo_scale(cr, 1.45, 1);
    cairo_arc(cr, 0, 0, 22, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColor(cr, Hex(0x0E1420));
    cairo_fill_preserve(cr);
    SetColor(cr, Palette::BrassLight);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Meter slots.
    SlotPath(cr, kSlotLeftX);
    Recess(cr);
    SlotPath(cr, kSlotRightX);
    Recess(cr);
    // The glass tube: a brass rim around a clear window.
    RoundedRect(cr, kWindowLeft - 3, kWindowTop - 3, kWindowRight - kWindowLeft + 6, kTubeBottom - kWindowTop + 3, 8);
    SetColor(cr, Palette::BrassDark);
    cairo_fill(cr);
    RoundedRect(cr, kWindowLeft - 2, kWindowTop - 2, kWindowRight - kWindowLeft + 4, kTubeBottom - kWindowTop + 1, 7);
    SetColor(cr, Palette::BrassLight);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_save(cr);
    // Clearing must come after the brass, so the brass inside the window is removed as well. The
    // save and restore return the operator to normal drawing.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    RoundedRect(cr, kWindowLeft, kWindowTop, kWindowRight - kWindowLeft, kWindowBottom - kWindowTop, 6);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The fever meter housing on the right.
void RightHousing(cairo_t* cr)
{
    // Built the same way as the left housing, over x 716 to 798.
    RoundedRect(cr, 716, 62, 82, 476, 14);
    WoodInPath(cr, 714, 60, 88, 480, 102, Hex(0x6A3E22), true);
    SetColor(cr, Palette::BrassDark);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    BrassRim(cr, 717, 63, 80, 474, 13, 3);
    // Fourteen rivet pairs 34 px apart, from y 80 to 522, at x 723 and x 791.
    for (double y = 80; y < 530; y += 34) {
        GlossyBall(cr, 723, y, 2.2, Palette::Brass);
        GlossyBall(cr, 791, y, 2.2, Palette::Brass);
    }
    // The glass bulb the fever glows light up.
    GlossyBall(cr, 759, 126, 20, Hex(0x3A1A10), 0.8);
    SetColor(cr, Palette::BrassLight);
    cairo_set_line_width(cr, 2);
    cairo_arc(cr, 759, 126, 21, 0, 2 * M_PI);
    cairo_stroke(cr);
    // The column of lights.
    RoundedRect(cr, kFeverLeft, kFeverTop, kFeverRight - kFeverLeft, kFeverBottom - kFeverTop, 10);
    Recess(cr);
    // Separator lines at y 523 − 14·i, from 523 up to 187. Their 14 px spacing matches the 14 px
    // height of the fever meter light pieces.
    for (int i = 0; i < 25; ++i) {
        double y = 509 - 14 * i + 7;
        SetColor(cr, Palette::Black, 0.35);
        cairo_set_line_width(cr, 1);
        cairo_move_to(cr, kFeverLeft + 3, y + 7);
        cairo_line_to(cr, kFeverRight - 3, y + 7);
        cairo_stroke(cr);
    }
}

// The band around the field between its two brass lines.
void FieldBand(cairo_t* cr, const Rgb& band)
{
    // A 6 px band centred 4 px outside the field covers 1 to 7 px outside it. The brass rims at 8
    // and 1.5 px outside enclose it, and each radius grows with its offset so the corners stay
    // concentric.
    RoundedRect(cr, kFieldLeft - 4, kFieldTop - 4, kFieldRight - kFieldLeft + 8, kFieldBottom - kFieldTop + 8,
                kFieldRadius + 4);
    SetColor(cr, band);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    BrassRim(cr, kFieldLeft - 8, kFieldTop - 8, kFieldRight - kFieldLeft + 16, kFieldBottom - kFieldTop + 16,
             kFieldRadius + 8, 2.5);
    BrassRim(cr, kFieldLeft - 1.5, kFieldTop - 1.5, kFieldRight - kFieldLeft + 3, kFieldBottom - kFieldTop + 3,
             kFieldRadius + 1, 2);
}

// The whole decorated frame of one character, in screen coordinates.
void PanelFrame(cairo_t* cr, int character)
{
    // Draws the frame of one character in screen coordinates: everything outside the rounded field
    // opening, which is left transparent. The drawing order puts the band over the wood, and the
    // housings and buttons over both.
    Rgb accent = CharacterAccent(character);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, 800, 600);
    RoundedRect(cr, kFieldLeft, kFieldTop, kFieldRight - kFieldLeft, kFieldBottom - kFieldTop, kFieldRadius);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    // Wood is painted only outside the field because the clip removes the field opening.
    WoodFill(cr, 0, 0, 800, 600, 103, Palette::Wood);
    // Carved scrolls in the character's colour along the top bar.
    Rng rng(uint32_t(200 + character));
    // Fourteen scrolls 56 px apart, from x 20 to 748. Neighbours alternate between y 20 and 26 and
    // are turned a half turn apart, each with a ±0.4 tilt.
    for (int i = 0; i < 14; ++i) {
        double x = 20 + i * 56;
        Leaf(cr, x, 20 + (i % 2) * 6, 14, (i % 2 ? -0.4 : 0.4) + M_PI * (i % 2), Mix(accent, Palette::Wood, 0.35));
    }
    // The clip is restored before the band so that the band can lie on the field edge.
    cairo_restore(cr);
    // Enamel band in the character's colour around the field, between brass lines.
    FieldBand(cr, Darker(accent, 0.15));
    // The master's face on the two top corners, in brass rims.
    for (double x : {44.0, 756.0}) {
        const double r = 17;
        cairo_save(cr);
        cairo_arc(cr, x, 34, r, 0, 2 * M_PI);
        cairo_clip(cr);
        CastBackdrop(cr, character, x - r, 34 - r, 2 * r, 2 * r, 1);
        Pose pose;
        pose.mX = x;
        pose.mY = 37;
        pose.mRadius = 11;
        pose.mTurn = x < 400 ? 0.35 : -0.35;
        pose.mLookX = pose.mTurn;
        DrawCharacter(cr, character, pose);
        cairo_restore(cr);
        BrassRim(cr, x - r, 34 - r, 2 * r, 2 * r, r, 2.5);
    }
    // Jewels on the pillars and the lower corners.
    for (auto [x, y, r] : {std::tuple{307.0, 36.0, 9.0}, {492.0, 36.0, 9.0}, {44.0, 562.0, 11.0}, {756.0, 562.0, 11.0},
                           {100.0, 596.0, 3.0}, {700.0, 596.0, 3.0}}) {
        cairo_arc(cr, x, y, r + 3, 0, 2 * M_PI);
        SetColor(cr, Palette::BrassDark);
        cairo_fill(cr);
        BrassRim(cr, x - r - 3, y - r - 3, 2 * r + 6, 2 * r + 6, r + 3, 2);
        GlossyBall(cr, x, y, r, accent);
    }
    LeftHousing(cr);
    RightHousing(cr);
    // The resting looks of the menu and instant-replay buttons, which draw
    // only their hovered and pressed cells themselves.
    IconButton(cr, 12, 540, 60, 44, Hex(0x8A5A2A), "menu", ButtonState::Rest);
    IconButton(cr, 736, 540, 52, 44, Hex(0x2A6A9A), "replay", ButtonState::Rest);
}

// Each character's whole frame, painted once and cut into the pieces.
const Canvas& FrameOf(int character)
{
    // Paints each character's 800 x 600 frame on first use and keeps it until the program exits.
    // Every piece of that character then copies from the same picture instead of repainting it.
    // The unique_ptr keeps each Canvas at a fixed address, so returned references stay valid as
    // the map grows.
    static std::map<int, std::unique_ptr<Canvas>> frames;
    // The first lookup of a character inserts an empty pointer, and the test below fills it.
    std::unique_ptr<Canvas>& frame = frames[character];
    if (!frame) {
        frame = std::make_unique<Canvas>(800, 600);
        PanelFrame(frame->Cr(), character);
    }
    return *frame;
}

// A decoration piece: one cel per character, cut from that character's frame.
void Piece(ImageCatalog& cat, const char* name, const char* file, int x, int y, int w, int h, int cols, int rows)
{
    // The piece image is cols × rows cels of w × h. The cel number is used as the character
    // number. The lambda captures by value because it runs after Piece has returned.
    cat.Add(name, "ip", file, w * cols, h * rows, [=](Canvas& c) {
           ForEachCel(c, cols, rows, [&](int cel, int, int) {
               // The frame is offset by (-x, -y) so that screen point (x, y) lands at the cel's
               // origin and the cel shows a w × h window of that frame.
               cairo_set_source_surface(c.Cr(), FrameOf(cel).Surface(), -x, -y);
               cairo_paint(c.Cr());
           });
       }).Cels(cols, rows);
}

void HousingPiece(Canvas& c, double x, double y, bool left)
{
    // Uses the same origin shift as FramePiece, so the housing's screen coordinates are kept and
    // the canvas crops them.
    cairo_translate(c.Cr(), -x, -y);
    if (left)
        LeftHousing(c.Cr());
    else
        RightHousing(c.Cr());
}

// The score window: dark glass in a brass bezel.
void ScoreWindow(Canvas& c)
{
    cairo_t* cr = c.Cr();
    double w = c.Width(), h = c.Height();
    // A wood plate with a brass rim, holding dark glass inset 8 px at the sides, 5 at the top and
    // 7 at the bottom.
    RoundedRect(cr, 1, 1, w - 2, h - 2, 12);
    WoodInPath(cr, 0, 0, w, h, 104, Palette::WoodDark);
    BrassRim(cr, 1, 1, w - 2, h - 2, 12, 3);
    RoundedRect(cr, 8, 5, w - 16, h - 12, 8);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 5, 0, h - 7);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.05, 0.09, 0.16);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.1, 0.16, 0.26);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    SetColor(cr, Palette::Black, 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // A reflection across the glass.
    cairo_move_to(cr, 12, 7);
    cairo_line_to(cr, w * 0.55, 7);
    cairo_curve_to(cr, w * 0.4, h * 0.35, w * 0.25, h * 0.4, 12, h * 0.42);
    cairo_close_path(cr);
    SetColor(cr, Palette::White, 0.07);
    cairo_fill(cr);
}

// Where the shooter orb stands on the screen.
constexpr double kOrbX = 312, kOrbY = 0;
// The top bar's gap between its two pillars, on the screen.
constexpr double kGapLeft = 323, kGapRight = 477;

void ShooterOrb(Canvas& c)
{
    cairo_t* cr = c.Cr();
    // The portrait centre (88, 68) is at screen point (400, 68), the middle of the top bar.
    double cx = 88, cy = 68;
    // The top bar's gap between its two pillars, which no other piece
    // covers (whatever was drawn there last would stay): the orb carries it,
    // in the frame's own wood, band and rims (the band in brass, as the orb
    // is one for every character), around the window the portrait shows
    // through and above the field.
    cairo_save(cr);
    // Everything until the restore is drawn in screen coordinates, so the wood grain and band line
    // up with the character frames beside the orb.
    cairo_translate(cr, -kOrbX, -kOrbY);
    cairo_rectangle(cr, kOrbX, kOrbY, c.Width(), c.Height());
    RoundedRect(cr, kFieldLeft, kFieldTop, kFieldRight - kFieldLeft, kFieldBottom - kFieldTop, kFieldRadius);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    // The even-odd rule set for the first clip is still in force. The circle sub-path therefore
    // cuts a hole of radius 45 in the gap rectangle, and that hole is the portrait window.
    cairo_rectangle(cr, kGapLeft, kOrbY, kGapRight - kGapLeft, c.Height());
    cairo_new_sub_path(cr);
    cairo_arc(cr, kOrbX + cx, kOrbY + cy, 45, 0, 2 * M_PI);
    cairo_clip(cr);
    WoodFill(cr, 0, 0, 800, 600, 103, Palette::Wood);
    // The band here is brass instead of a character colour because one orb image serves every
    // character.
    FieldBand(cr, Palette::BrassDark);
    cairo_restore(cr);
    // The ring around the portrait; the launcher slips out from under it.
    cairo_arc(cr, cx, cy, 58, 0, 2 * M_PI);
    cairo_arc_negative(cr, cx, cy, 45, 2 * M_PI, 0);
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - 58, cy - 58, cx + 40, cy + 58);
    Rgb l = Palette::BrassLight, m = Palette::Brass, d = Palette::BrassDark;
    cairo_pattern_add_color_stop_rgb(p, 0, l.r, l.g, l.b);
    cairo_pattern_add_color_stop_rgb(p, 0.5, m.r, m.g, m.b);
    cairo_pattern_add_color_stop_rgb(p, 1, d.r, d.g, d.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    SetColor(cr, Palette::BrassDark);
    cairo_set_line_width(cr, 1.5);
    cairo_arc(cr, cx, cy, 58, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, 45, 0, 2 * M_PI);
    cairo_stroke(cr);
    // Twelve studs 30° apart, set at radius 51.5, midway across the ring.
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        GlossyBall(cr, cx + 51.5 * std::cos(a), cy + 51.5 * std::sin(a), 2.6, Palette::BrassLight);
    }
}

// Free-ball award colours: green, pink and gold for the three levels.
const Rgb kAwardColours[3] = {Hex(0x88FF88), Hex(0xFF44FF), Hex(0xFFFF44)};

void AwardPicture(Canvas& c, bool freeBall)
{
    // cel / 2 and cel % 2 split the six cels into three award levels of two: odd cels use the
    // white flashing colours. kAwardColours has three entries, so the image must have exactly six
    // cels.
    ForEachCel(c, 2, 3, [&](int cel, int w, int h) {
        cairo_t* cr = c.Cr();
        int level = cel / 2;
        bool flash = cel % 2;
        TextStyle t;
        t.mSize = freeBall ? 15 : 13;
        t.mTop = flash ? Palette::White : Lighter(kAwardColours[level], 0.5);
        t.mBottom = flash ? Lighter(kAwardColours[level], 0.3) : Darker(kAwardColours[level], 0.1);
        t.mOutline = Darker(kAwardColours[level], 0.8);
        t.mOutlineWidth = 2;
        if (freeBall) {
            DrawText(cr, "FREE", w / 2.0, h / 2.0 - 3, Align::Centre, t);
            DrawText(cr, "BALL!", w / 2.0, h / 2.0 + 14, Align::Centre, t);
        } else {
            // The bonus amounts by award level; they are indexed like kAwardColours.
            static const char* points[3] = {"25,000", "75,000", "125,000"};
            DrawText(cr, "BONUS", w / 2.0, h / 2.0 - 4, Align::Centre, t);
            t.mSize = 12;
            DrawText(cr, points[level], w / 2.0, h / 2.0 + 12, Align::Centre, t);
        }
    });
}

void FeverLight(Canvas& c, int end)
{
    cairo_t* cr = c.Cr();
    double w = c.Width(), h = c.Height();
    // end 1 shapes the top piece and −1 the bottom piece: each has a 4 px inset at its outer end.
    // Any other value gets 1 px insets. End pieces use radius 6, middle pieces radius 3.
    double top = end == 1 ? 4 : 1, bottom = end == -1 ? h - 4 : h - 1;
    RoundedRect(cr, 3, top, w - 6, bottom - top, end == 0 ? 3 : 6);
    cairo_pattern_t* p = cairo_pattern_create_linear(3, 0, w - 3, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.75, 0.22, 0.02);
    cairo_pattern_add_color_stop_rgb(p, 0.4, 1, 0.75, 0.3);
    cairo_pattern_add_color_stop_rgb(p, 0.6, 1, 0.62, 0.15);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.7, 0.2, 0.02);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    SetColor(cr, Palette::White, 0.5);
    // A 4 px light streak at x 9 to 13, inset 1 px from the light's top and bottom.
    cairo_rectangle(cr, 9, top + 1, 4, bottom - top - 2);
    cairo_fill(cr);
}

// The fever meter's multiplier tags: a plate at the right end of each bar,
// and the lit tag the game draws over it (12 pixels right and 2 down, which
// with the lit cels' smaller height puts both on the same centre). Every
// plate is as wide as the widest label plus a margin, and the lettering is
// as large as lets that plate stay clear of the housing's rivets.
constexpr const char* kFeverTagLabels[4] = {"2x", "3x", "5x", "10x"};
// The bars and the lit tags are separate images with these cel heights. The centring described
// above depends on the 2 px offset making up for the 4 px difference in height.
constexpr int kFeverBarCelHeight = 16;
constexpr int kFeverLiteCelHeight = 12;
constexpr double kFeverLitesOffset = 12;
constexpr double kFeverTagLeft = 33;
// The bars' pictures start at x 734 on the screen; the rivets' column there
// begins at 788.8 (RightHousing), so the plate ends a pixel short of 54.8.
constexpr double kFeverTagRight = 53.5;
constexpr double kFeverTagMargin = 2.5;
// The label size is tried from 9 down to 6 in steps of 0.5.
constexpr double kFeverTagLargest = 9, kFeverTagSmallest = 6, kFeverTagStep = 0.5;
constexpr double kFeverLiteGlow = 10;

// The result of laying out the fever tags. Both fever images size and draw themselves from one
// copy of it, so the plate and the lit label share a centre.
struct FeverTags {
    // The chosen label size; it starts at the largest and LayOutFeverTags shrinks it.
    double mSize = kFeverTagLargest;
    // The plate width, rounded up to a whole pixel.
    double mPlateWidth = 0;
    double mCentre = 0; // of the plate, in the bars' picture
    // The widths of the bars and lit-tags images, in pixels.
    int mBarsWidth = 0;
    int mLitesWidth = 0;
};

TextStyle FeverTagStyle(const FeverTags& tags)
{
    TextStyle t;
    t.mFace = Face::SansCondensedBold;
    t.mSize = tags.mSize;
    t.mShadow = 0;
    return t;
}

// Measures all four labels at the current size and returns the widest, so the plate fits every
// label.
double WidestFeverTag(const FeverTags& tags)
{
    double widest = 0;
    for (const char* label : kFeverTagLabels)
        widest = std::max(widest, TextWidth(label, FeverTagStyle(tags)));
    return widest;
}

FeverTags LayOutFeverTags()
{
    FeverTags tags;
    // The room is 53.5 − 33 − 2·2.5 = 15.5 px for the widest label.
    const double room = kFeverTagRight - kFeverTagLeft - 2 * kFeverTagMargin;
    // The size shrinks until the widest label fits or the size reaches 6; at 6 it stops even if
    // the label is still too wide.
    while (tags.mSize > kFeverTagSmallest && WidestFeverTag(tags) > room)
        tags.mSize -= kFeverTagStep;
    // For example, a widest label of 14.2 px gives a plate of ceil(19.2) = 20, a centre of 43, a
    // bars image 54 wide and a lit-tags image ceil(43 − 12 + 10) = 41 wide.
    tags.mPlateWidth = std::ceil(WidestFeverTag(tags) + 2 * kFeverTagMargin);
    tags.mCentre = kFeverTagLeft + tags.mPlateWidth / 2;
    tags.mBarsWidth = int(kFeverTagLeft + tags.mPlateWidth) + 1;
    tags.mLitesWidth = int(std::ceil(tags.mCentre - kFeverLitesOffset + kFeverLiteGlow));
    return tags;
}

void Mask(Canvas& c, double x, double y)
{
    // Opaque where the frame lies over the meter slot's end, clear inside the slot.
    cairo_t* cr = c.Cr();
    // Makes the canvas fully white first, so that only the slot's shape is cleared afterwards.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // The shift makes the canvas show screen point (x, y). SlotPath's fixed y range then lands at
    // the right place in the 16 px mask.
    cairo_translate(cr, -x, -y);
    SlotPath(cr, x);
    cairo_fill(cr);
}

} // namespace

void AddInterfaceImages(ImageCatalog& cat)
{
    // Interface
    cat.Add("IMAGE_INT_BALL", "interface", "ball", 18, 14, [](Canvas& c) { GlossyBall(c.Cr(), 9, 7, 6.6, Palette::Silver); });
    // 30 wide, to match the tube window's width from x 24 (see kWindowLeft). Its horizontal
    // gradient is darkest at both sides.
    cat.Add("IMAGE_INT_BALLBACK", "interface", "ballback", 30, 310, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        cairo_rectangle(cr, 0, 0, 30, 310);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 30, 0);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.04, 0.05, 0.1);
        cairo_pattern_add_color_stop_rgb(p, 0.5, 0.14, 0.16, 0.26);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.04, 0.05, 0.1);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    });
    cat.Add("IMAGE_INT_BUTTONCOVER", "interface", "buttoncover", 56, 56, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        RoundedRect(cr, 1, 1, 54, 54, 12);
        WoodInPath(cr, 0, 0, 56, 56, 105, Palette::WoodDark);
        BrassRim(cr, 1, 1, 54, 54, 12, 3);
        SetColor(cr, Palette::BrassDark, 0.8);
        cairo_set_line_width(cr, 1.5);
        // The vertical centre line divides the cover into two halves.
        cairo_move_to(cr, 28, 6);
        cairo_line_to(cr, 28, 50);
        cairo_stroke(cr);
    });
    cat.Add("IMAGE_INT_CANNON", "interface", "cannon", 40, 96, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        // A brass barrel with light in the middle and dark edges, and three bands at y 20, 50 and
        // 80.
        RoundedRect(cr, 8, 0, 24, 90, 10);
        cairo_pattern_t* p = cairo_pattern_create_linear(8, 0, 32, 0);
        Rgb l = Palette::BrassLight, d = Palette::BrassDark;
        cairo_pattern_add_color_stop_rgb(p, 0, d.r, d.g, d.b);
        cairo_pattern_add_color_stop_rgb(p, 0.4, l.r, l.g, l.b);
        cairo_pattern_add_color_stop_rgb(p, 1, d.r, d.g, d.b);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        for (double y : {20.0, 50.0, 80.0})
            BrassRim(cr, 5, y, 30, 10, 4, 2.5);
    });
    cat.Add("IMAGE_INT_CANNONCOVER", "interface", "cannoncover", 60, 40, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        // An upper half disc of radius 28 standing on the image's bottom edge.
        cairo_arc(cr, 30, 40, 28, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        WoodInPath(cr, 0, 0, 60, 40, 106, Palette::WoodDark);
        SetColor(cr, Palette::BrassLight);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    });
    cat.Add("IMAGE_INT_PLUNGER", "interface", "plunger", 22, 64, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        RoundedRect(cr, 2, 0, 18, 6, 2);
        SetColor(cr, Palette::Silver);
        cairo_fill(cr);
        SetColor(cr, Palette::BrassLight);
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, 11, 6);
        // The spring zigzags between x 4 and 18 every 4.5 px, from y 8 down to 57.5.
        for (int i = 0; i < 12; ++i)
            cairo_line_to(cr, (i % 2) ? 4 : 18, 8 + i * 4.5);
        cairo_stroke(cr);
    });
    cat.Add("IMAGE_INT_BALLGLASS", "interface", "ballglass", 72, 400, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        // The glass spans x 19 to 53, the tube edges moved 3 px left. Its stops keep it clear in
        // the middle and denser near the edges.
        double x0 = kTubeLeft - 3, x1 = kTubeRight - 3;
        RoundedRect(cr, x0, 0, x1 - x0, 400, 12);
        cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.6, 0.8, 1, 0.35);
        cairo_pattern_add_color_stop_rgba(p, 0.2, 1, 1, 1, 0.3);
        cairo_pattern_add_color_stop_rgba(p, 0.35, 0.6, 0.8, 1, 0.04);
        cairo_pattern_add_color_stop_rgba(p, 0.8, 0.6, 0.8, 1, 0.08);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.6, 0.8, 1, 0.3);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    });
    // The middle, top and bottom pieces of the fever column. They are stacked 14 px apart,
    // matching the separators in RightHousing.
    cat.Add("IMAGE_INT_FEVERMETER", "interface", "fevermeter", 28, 14, [](Canvas& c) { FeverLight(c, 0); });
    cat.Add("IMAGE_INT_FEVERMETERTOP", "interface", "fevermetertop", 28, 14, [](Canvas& c) { FeverLight(c, 1); });
    cat.Add("IMAGE_INT_FEVERMETERBOTTOM", "interface", "fevermeterbottom", 28, 14, [](Canvas& c) { FeverLight(c, -1); });
    cat.Add("IMAGE_INT_FEVERRAILING", "interface", "feverrailing", 30, 360, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        for (double x : {4.0, 26.0}) {
            RoundedRect(cr, x - 2, 0, 4, 360, 2);
            SetColor(cr, Palette::Brass);
            cairo_fill(cr);
        }
        // Brass rungs every 24 px from y 10 down the 360 px railing.
        for (double y = 10; y < 360; y += 24)
            BrassRim(cr, 2, y, 26, 6, 3, 2);
    });
    // The layout is computed once and copied into both lambdas, so the bars and lit tags always
    // use the same size and centre.
    const FeverTags tags = LayOutFeverTags();
    cat.Add("IMAGE_INT_FEVERBARS", "interface", "feverbars", tags.mBarsWidth, 4 * kFeverBarCelHeight,
            [tags](Canvas& c) {
        ForEachCel(c, 1, 4, [&](int cel, int, int h) {
            cairo_t* cr = c.Cr();
            // A 36-wide bar rim, overlapped by the plate that starts at x 33 and runs to the right
            // end.
            BrassRim(cr, 1, 1, 36, h - 2, 4, 2);
            RoundedRect(cr, kFeverTagLeft, 1, tags.mPlateWidth, h - 2, 4);
            SetColor(cr, Palette::BrassDark);
            cairo_fill(cr);
            TextStyle t = FeverTagStyle(tags);
            // Dull lettering with no outline for the unlit plate; the lit copy in the next image
            // adds the colour.
            t.mTop = t.mBottom = Hex(0xC8A060);
            t.mOutlineWidth = 0;
            DrawText(cr, kFeverTagLabels[cel], tags.mCentre, h / 2.0 + 3.5, Align::Centre, t);
        });
    }).Cels(1, 4);
    cat.Add("IMAGE_INT_FEVERBARLITES", "interface", "feverbarlites", tags.mLitesWidth, 4 * kFeverLiteCelHeight,
            [tags](Canvas& c) {
        ForEachCel(c, 1, 4, [&](int cel, int, int h) {
            cairo_t* cr = c.Cr();
            const double centre = tags.mCentre - kFeverLitesOffset;
            Glow(cr, centre, h / 2.0, kFeverLiteGlow, Hex(0xFFB030), 0.7);
            TextStyle t = FeverTagStyle(tags);
            t.mTop = Palette::White;
            t.mBottom = Hex(0xFFE060);
            t.mOutline = Hex(0x803000);
            t.mOutlineWidth = 1;
            DrawText(cr, kFeverTagLabels[cel], centre, h / 2.0 + 3.5, Align::Centre, t);
        });
    }).Cels(1, 4);
    cat.Add("IMAGE_INT_COUNTER", "interface", "counter", 36, 20, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        RoundedRect(cr, 1, 1, 34, 18, 8);
        SetColor(cr, Hex(0x101828));
        cairo_fill_preserve(cr);
        SetColor(cr, Palette::BrassLight);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    });
    // Three 14 x 340 cels, one per award level, using that level's colour darkened 15%.
    cat.Add("IMAGE_INT_FREEBALLMETER", "interface", "freeballmeter", 3 * int(kSlotWidth), int(kMeterHeight),
            [](Canvas& c) {
                ForEachCel(c, 3, 1, [&](int cel, int w, int h) {
                    cairo_t* cr = c.Cr();
                    Rgb colour = Darker(kAwardColours[cel], 0.15);
                    // A radius of half the inner width gives fully rounded ends.
                    RoundedRect(cr, 1, 0, w - 2, h, (w - 2) / 2.0);
                    cairo_pattern_t* p = cairo_pattern_create_linear(1, 0, w - 1, 0);
                    Rgb d = Darker(colour, 0.45), l = Lighter(colour, 0.45);
                    cairo_pattern_add_color_stop_rgb(p, 0, d.r, d.g, d.b);
                    cairo_pattern_add_color_stop_rgb(p, 0.35, l.r, l.g, l.b);
                    cairo_pattern_add_color_stop_rgb(p, 1, d.r, d.g, d.b);
                    cairo_set_source(cr, p);
                    cairo_fill(cr);
                    cairo_pattern_destroy(p);
                    // Fourteen bubbles per cel; seeds 110 to 112 give each level its own fixed
                    // pattern.
                    Rng rng(uint32_t(110 + cel));
                    for (int b = 0; b < 14; ++b)
                        Glow(cr, rng.Uniform(4, w - 4), rng.Uniform(6, h - 6), rng.Uniform(1.5, 3), Palette::White, 0.6);
                    // Dividers at h/5 steps: y 68, 136, 204 and 272 in a 340-tall cel, leaving
                    // five segments.
                    for (double y = h / 5.0; y < h; y += h / 5.0) {
                        SetColor(cr, Palette::Black, 0.35);
                        cairo_rectangle(cr, 1, y, w - 2, 1);
                        cairo_fill(cr);
                    }
                });
            }).Cels(3, 1);
    // A glow cap for each level's meter top, 2 px wider than the 14 px cel.
    cat.Add("IMAGE_INT_FREEBALLMETERTOP", "interface", "freeballmetertop", 3 * int(kSlotWidth), 10, [](Canvas& c) {
        ForEachCel(c, 3, 1, [&](int cel, int w, int h) {
            cairo_t* cr = c.Cr();
            Glow(cr, w / 2.0, h / 2.0 + 1, w / 2.0 + 1, Lighter(kAwardColours[cel], 0.5), 1);
        });
    }).Cels(3, 1);
    cat.Add("IMAGE_INT_BACKSHADOW", "interface", "backshadow", 650, 560, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        double w = c.Width(), h = c.Height();
        // Fills one rectangle with a gradient from 55% black at (x0, y0) to clear at (x1, y1).
        auto edge = [&](double x0, double y0, double x1, double y1, double rx, double ry, double rw, double rh) {
            cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
            cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.55);
            cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
            cairo_set_source(cr, p);
            cairo_rectangle(cr, rx, ry, rw, rh);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        };
        // The left and right edges stay dark for the first 11 px and fade out by 30. The top fades
        // between y 32 and 50. The bottom fades upward from h − 14 to h − 26.
        edge(11, 0, 30, 0, 0, 0, 30, h - 25);
        edge(w - 11, 0, w - 30, 0, w - 35, 0, 35, h - 25);
        edge(0, 32, 0, 50, 0, 0, w, 50);
        edge(0, h - 14, 0, h - 26, 0, h - 26, w, 26);
        // The orb's round shadow in the middle of the top.
        cairo_save(cr);
        cairo_rectangle(cr, 235, 0, 173, 108);
        cairo_clip(cr);
        Glow(cr, 325, 38, 70, Palette::Black, 0.6);
        cairo_restore(cr);
    });
    cat.Add("IMAGE_INT_FEVERGLOW", "interface", "feverglow", 130, 160, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        // The 1.2 vertical scale stretches radius 64 to 76.8, so the glow spans y 0.2 to 153.8
        // around the centre at 77.
        cairo_translate(cr, 77, 77);
        cairo_scale(cr, 1, 1.2);
        Glow(cr, 0, 0, 64, Hex(0xFFC080), 0.8);
    });
    // Three round glows of growing size and paler colour; each one fills its square image.
    cat.Add("IMAGE_INT_FEVERGLOW1", "interface", "feverglow1", 40, 40, [](Canvas& c) { Glow(c.Cr(), 20, 20, 20, Hex(0xFF8030), 1); });
    cat.Add("IMAGE_INT_FEVERGLOW2", "interface", "feverglow2", 60, 60, [](Canvas& c) { Glow(c.Cr(), 30, 30, 30, Hex(0xFFB040), 0.9); });
    cat.Add("IMAGE_INT_FEVERGLOW3", "interface", "feverglow3", 84, 84, [](Canvas& c) { Glow(c.Cr(), 42, 42, 42, Hex(0xFFE080), 0.8); });
    cat.Add("IMAGE_INT_SCOREHILIGHT", "interface", "scorehilight", 196, 46, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        RoundedRect(cr, 4, 3, 188, 38, 8);
        SetColor(cr, Hex(0xFFF0A0), 0.9);
        cairo_set_line_width(cr, 3);
        cairo_stroke_preserve(cr);
        SetColor(cr, Hex(0xFFE080), 0.12);
        cairo_fill(cr);
    });
    // The 16 px masks cover the slot ends. The bottom masks start at y 499 and cover the end at
    // 507; the top masks start at y 155 and cover the end at 163.
    cat.Add("IMAGE_INT_BALLOMASKBL", "interface", "ballomaskbl", int(kSlotWidth), 16,
            [](Canvas& c) { Mask(c, kSlotLeftX, 499); });
    cat.Add("IMAGE_INT_BALLOMASKBR", "interface", "ballomaskbr", int(kSlotWidth), 16,
            [](Canvas& c) { Mask(c, kSlotRightX, 499); });
    cat.Add("IMAGE_INT_BALLOMASKTL", "interface", "ballomasktl", int(kSlotWidth), 16,
            [](Canvas& c) { Mask(c, kSlotLeftX, 155); });
    cat.Add("IMAGE_INT_BALLOMASKTR", "interface", "ballomasktr", int(kSlotWidth), 16,
            [](Canvas& c) { Mask(c, kSlotRightX, 155); });
    cat.Add("IMAGE_INT_FBCENTERDISC", "interface", "fbcenterdisc", 60, 60, [](Canvas& c) {
        GlossyBall(c.Cr(), 30, 30, 27, Hex(0x203048), 0.6);
    });
    // Scaled 2.2 tall, the radius-44 glow spans y 8.2 to 201.8 around y 105, so its lowest edge
    // falls just outside the 200 px image.
    cat.Add("IMAGE_INT_FBGLOW", "interface", "fbglow", 88, 200, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        cairo_translate(cr, 44, 105);
        cairo_scale(cr, 1, 2.2);
        Glow(cr, 0, 0, 44, Palette::White, 1);
    });
    // Six cels of 76 x 50, in two columns and three rows.
    cat.Add("IMAGE_INT_FBFREEBALL", "interface", "fbfreeball", 152, 150, [](Canvas& c) { AwardPicture(c, true); })
        .Cels(2, 3);
    // Three 80 x 60 cels, one per award level, each holding an ellipse 40.6 wide by 28 tall in
    // radius.
    cat.Add("IMAGE_INT_FBLIGHTUP", "interface", "fblightup", 240, 60, [](Canvas& c) {
        ForEachCel(c, 3, 1, [&](int cel, int w, int h) {
            cairo_t* cr = c.Cr();
            cairo_translate(cr, w / 2.0, h / 2.0);
            cairo_scale(cr, 1.45, 1);
            Glow(cr, 0, 0, 28, kAwardColours[cel], 0.9);
        });
    }).Cels(3, 1);
    cat.Add("IMAGE_INT_FBPOINTS", "interface", "fbpoints", 152, 150, [](Canvas& c) { AwardPicture(c, false); })
        .Cels(2, 3);

    // IP: the decoration pieces, one cel per character, and the fixed parts.
    Piece(cat, "IMAGE_IP_B", "b", 99, 591, 608, 9, 1, 12);
    Piece(cat, "IMAGE_IP_BLC", "blc", 0, 499, 99, 101, 4, 3);
    Piece(cat, "IMAGE_IP_BRC", "brc", 707, 499, 93, 101, 4, 3);
    // The left side is cut in two columns from y 147 to 499: x 0 to 66 and 66 to 88. The right
    // side is likewise cut at x 722 to 795 and 795 to 800.
    Piece(cat, "IMAGE_IP_L1", "l1", 0, 147, 66, 352, 12, 1);
    Piece(cat, "IMAGE_IP_L2", "l2", 66, 147, 22, 352, 12, 1);
    Piece(cat, "IMAGE_IP_R1", "r1", 722, 147, 73, 352, 12, 1);
    Piece(cat, "IMAGE_IP_R2", "r2", 795, 147, 5, 352, 12, 1);
    Piece(cat, "IMAGE_IP_TL1", "tl1", 130, 42, 162, 32, 1, 12);
    // TL2 ends at kGapLeft (323) and TR2 starts at kGapRight (477). The gap between them is
    // covered by the shooter orb.
    Piece(cat, "IMAGE_IP_TL2", "tl2", 292, 0, 31, 74, 12, 1);
    Piece(cat, "IMAGE_IP_TR1", "tr1", 511, 42, 162, 32, 1, 12);
    Piece(cat, "IMAGE_IP_TR2", "tr2", 477, 0, 34, 74, 12, 1);
    // The corner pieces use 4 × 3 cels instead of a single strip; there are still twelve cels, one
    // per character.
    Piece(cat, "IMAGE_IP_TLC", "tlc", 0, 0, 130, 150, 4, 3);
    Piece(cat, "IMAGE_IP_TRC", "trc", 673, 0, 127, 150, 4, 3);
    cat.Add("IMAGE_IP_SEAMS", "ip", "seams", 328, 189, [](Canvas& c) {
        // Twelve 82 x 63 cels, one per character, each a plate shaded across its width in that
        // character's colour.
        ForEachCel(c, 4, 3, [&](int cel, int w, int h) {
            cairo_t* cr = c.Cr();
            Rgb accent = CharacterAccent(cel);
            // The launcher's housing plate, banded in the character's colour.
            RoundedRect(cr, 6, 2, w - 12, h - 4, 14);
            cairo_pattern_t* p = cairo_pattern_create_linear(6, 0, w - 6, 0);
            Rgb d = Darker(accent, 0.55), l = Lighter(accent, 0.2);
            cairo_pattern_add_color_stop_rgb(p, 0, d.r, d.g, d.b);
            cairo_pattern_add_color_stop_rgb(p, 0.4, l.r, l.g, l.b);
            cairo_pattern_add_color_stop_rgb(p, 1, d.r, d.g, d.b);
            cairo_set_source(cr, p);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
            BrassRim(cr, 6, 2, w - 12, h - 4, 14, 2.5);
        });
    }).Cels(4, 3);
    cat.Add("IMAGE_IP_SHOOTERBACK", "ip", "shooterback", 536, 276, [](Canvas& c) {
        ForEachCel(c, 4, 3, [&](int cel, int w, int h) {
            cairo_t* cr = c.Cr();
            Rgb accent = CharacterAccent(cel);
            // The gradient centre is at 45% of the cel height, slightly above the disc centre at
            // h/2 + 1, so the light falls on the upper part.
            cairo_pattern_t* p = cairo_pattern_create_radial(w / 2.0, h * 0.45, 4, w / 2.0, h * 0.45, w / 2.0);
            Rgb l = Lighter(accent, 0.35), d = Darker(accent, 0.6);
            cairo_pattern_add_color_stop_rgb(p, 0, l.r, l.g, l.b);
            cairo_pattern_add_color_stop_rgb(p, 1, d.r, d.g, d.b);
            cairo_set_source(cr, p);
            cairo_arc(cr, w / 2.0, h / 2.0 + 1, 50, 0, 2 * M_PI);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
            StarField(cr, w / 2.0 - 40, h / 2.0 - 40, 80, 80, 18, uint32_t(300 + cel), 0.6);
        });
    }).Cels(4, 3);
    cat.Add("IMAGE_IP_SHOOTER", "ip", "shooter", 62, 180, [](Canvas& c) {
        ForEachCel(c, 1, 3, [&](int cel, int w, int h) {
            cairo_t* cr = c.Cr();
            // The barrel seen from above, muzzle at the bottom.
            double sway = cel == 1 ? 3 : 0;
            RoundedRect(cr, w / 2.0 - 16, 0, 32, h - 14 + sway, 10);
            cairo_pattern_t* p = cairo_pattern_create_linear(w / 2.0 - 16, 0, w / 2.0 + 16, 0);
            Rgb d = Palette::BrassDark, l = Palette::BrassLight, m = Palette::Brass;
            cairo_pattern_add_color_stop_rgb(p, 0, d.r, d.g, d.b);
            cairo_pattern_add_color_stop_rgb(p, 0.35, l.r, l.g, l.b);
            cairo_pattern_add_color_stop_rgb(p, 0.7, m.r, m.g, m.b);
            cairo_pattern_add_color_stop_rgb(p, 1, d.r, d.g, d.b);
            cairo_set_source(cr, p);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
            BrassRim(cr, w / 2.0 - 20, h - 26 + sway, 40, 12, 5, 3);
            BrassRim(cr, w / 2.0 - 18, 10, 36, 9, 4, 2.5);
            if (cel == 1)
                Glow(cr, w / 2.0, h - 8, 14, Hex(0xFFE0A0), 0.9);
            if (cel == 2)
                Glow(cr, w / 2.0, h - 20, 9, Hex(0xA0E0FF), 0.6);
        });
    }).Cels(1, 3);
    // The left housing is cut from y 62 over 437 px, ending at y 499, where the bottom-left corner
    // piece begins.
    cat.Add("IMAGE_IP_BALLOTRON", "ip", "ballotron", 88, 437, [](Canvas& c) { HousingPiece(c, 0, 62, true); });
    cat.Add("IMAGE_IP_FEVERMETER", "ip", "fevermeter", 86, 437, [](Canvas& c) { HousingPiece(c, 714, 62, false); });
    cat.Add("IMAGE_IP_LWINDOW", "ip", "lwindow", 202, 50, ScoreWindow);
    // Both score windows are drawn the same way.
    cat.Add("IMAGE_IP_RWINDOW", "ip", "rwindow", 202, 50, ScoreWindow);
    // The orb is cut at the size that, placed at (kOrbX, kOrbY), covers the top bar's gap and the
    // ring.
    cat.Add("IMAGE_IP_SHOOTERORB", "ip", "shooterorb", 176, 128, ShooterOrb);
    cat.Add("IMAGE_IP_POWERUPBANNER", "ip", "powerupbanner", 228, 264, [](Canvas& c) {
        // Twenty-two 114 x 24 cels in two columns: cel / 2 gives the character (0 to 10) and cel %
        // 2 gives the lit look.
        ForEachCel(c, 2, 11, [&](int cel, int w, int h) {
            cairo_t* cr = c.Cr();
            int character = cel / 2;
            bool lit = cel % 2;
            Rgb accent = CharacterAccent(character);
            RoundedRect(cr, 2, 1, w - 4, h - 2, 9);
            SetColor(cr, lit ? Lighter(accent, 0.15) : Darker(accent, 0.6));
            cairo_fill_preserve(cr);
            SetColor(cr, lit ? Palette::BrassLight : Palette::BrassDark);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            TextStyle t;
            t.mSize = 11;
            t.mTop = lit ? Palette::White : Hex(0x9A9A9A);
            t.mBottom = lit ? Hex(0xFFF0A0) : Hex(0x707070);
            t.mOutline = Darker(accent, 0.7);
            t.mOutlineWidth = 1.5;
            t.mShadow = 0;
            DrawText(cr, CharacterPower(character), w / 2.0, h / 2.0 + 4, Align::Centre, t);
        });
    }).Cels(2, 11);
    cat.Add("IMAGE_IP_ORBGLOW", "ip", "orbglow", 328, 240, [](Canvas& c) {
        // One 82 x 80 cel per character: a glow that reaches the cel's side edges in that
        // character's colour, lightened 40%.
        ForEachCel(c, 4, 3, [&](int cel, int w, int h) {
            Glow(c.Cr(), w / 2.0, h / 2.0, w / 2.0, Lighter(CharacterAccent(cel), 0.4), 0.85);
        });
    }).Cels(4, 3);
}

} // namespace Content

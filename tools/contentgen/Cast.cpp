// The masters drawn as parametric figures. Each is laid out in units of a
// head radius of 50 around the head's centre; the turn slides the face
// across the head and squeezes the far eye, so that a strip of turns reads
// as a head looking from side to side.
#include "Cast.h"

#include "Scenery.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace Content {

namespace {

// Each Look names one kind, and the drawing functions switch on it to add the parts only that kind
// has.
enum class Kind { Heron, Otter, Tortoise, Firefly, Seal, Wisp, Sprite, Magpie, Newt, Jelly, Eel, Toad };

// All sizes are in units of a head of radius 50 centred at the origin, with y growing downward.
// mHeadW and mHeadH are the head ellipse's radii, mEyeSpacing is each eye's x offset from the face
// centre, and mEyeRx and mEyeRy are the eye radii.
struct Look {
    Kind mKind;
    Rgb mSkin;
    Rgb mTrim;    // muzzle, belly, cheeks
    Rgb mGarment; // collar, scarf, shell
    double mHeadW, mHeadH;
    double mEyeSpacing, mEyeY, mEyeRx, mEyeRy;
    // Side eyes: in full profile the far one is hidden.
    bool mProfileOneEye;
};

// The row at index id is the look for that id. Each row fills the fields in declaration order,
// ending with the profile-eye flag.
const Look kLooks[kCastSize] = {
    {Kind::Heron, Hex(0x9AB4C2), Hex(0xF0F4F6), Hex(0x2E9AA8), 40, 46, 19, -8, 11, 11, true},
    {Kind::Otter, Hex(0x8A5A34), Hex(0xEAD4AA), Hex(0x3FAA5A), 50, 45, 20, -6, 11, 12, false},
    {Kind::Tortoise, Hex(0x8E9A5C), Hex(0xD2D29A), Hex(0xC89A3A), 44, 40, 19, -2, 11, 8, false},
    {Kind::Firefly, Hex(0x5A4890), Hex(0x9A88D8), Hex(0x7A5AD8), 46, 46, 21, -4, 14, 15, false},
    {Kind::Seal, Hex(0x7E96AE), Hex(0xC4D4E2), Hex(0x4C98E0), 50, 44, 21, -8, 12, 13, false},
    {Kind::Wisp, Hex(0xFFAA44), Hex(0xFFE8A8), Hex(0xFF7A1A), 42, 44, 17, 6, 11, 13, false},
    {Kind::Sprite, Hex(0xF6CDE8), Hex(0xFFFFFF), Hex(0xD45CC8), 44, 44, 19, 2, 11, 12, false},
    {Kind::Magpie, Hex(0x262A34), Hex(0xF4F4F8), Hex(0xD83A3A), 42, 46, 19, -8, 11, 11, true},
    {Kind::Newt, Hex(0x4CA83C), Hex(0xF29038), Hex(0x6A4A2A), 54, 40, 24, -6, 12, 12, false},
    {Kind::Jelly, Hex(0xB6BCD6), Hex(0xE6EAFA), Hex(0x8890C8), 50, 42, 18, 4, 10, 11, false},
    {Kind::Eel, Hex(0x3A4A9A), Hex(0xC8E8FF), Hex(0xC87A3A), 40, 48, 17, -6, 11, 11, false},
    {Kind::Toad, Hex(0x8A9A5C), Hex(0xDCD4A4), Hex(0x8A7AA8), 56, 42, 24, -8, 12, 11, false},
};

const Look& LookOf(int id)
{
    // Any int maps onto a row. C++ % keeps the sign, so adding kCastSize before the second % turns
    // id -1 into the last row, and id kCastSize wraps to the first.
    return kLooks[((id % kCastSize) + kCastSize) % kCastSize];
}

// Scales a unit circle into the ellipse. The new sub-path keeps it from joining an open path, and
// the restore brings back the transform but not the path, so the stroke width is not scaled by rx
// and ry.
void Ellipse(cairo_t* cr, double x, double y, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Fills the current path lit from the top left, then outlines it.
void Shaded(cairo_t* cr, Rgb base, double x, double y, double r, double outline = 2.5)
{
    // The highlight centre sits up and left of the centre by 0.35r and 0.45r. The outer circle
    // reaches 1.25r, so the dark stop falls just beyond a shape of radius r.
    cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.35, y - r * 0.45, r * 0.1, x, y, r * 1.25);
    Rgb l = Lighter(base, 0.35), d = Darker(base, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 0, l.r, l.g, l.b);
    cairo_pattern_add_color_stop_rgb(p, 0.6, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(p, 1, d.r, d.g, d.b);
    cairo_set_source(cr, p);
    // The path is kept for the outline and then cleared, so callers always find an empty path
    // after this; an outline of 0 skips the stroke.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    if (outline > 0) {
        SetColor(cr, Darker(base, 0.6), 0.9);
        cairo_set_line_width(cr, outline);
        cairo_stroke_preserve(cr);
    }
    cairo_new_path(cr);
}

void Flat(cairo_t* cr, Rgb c, double alpha = 1)
{
    SetColor(cr, c, alpha);
    cairo_fill(cr);
}

void Stroke(cairo_t* cr, Rgb c, double width, double alpha = 1)
{
    SetColor(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Where the face sits for a turn, in units.
struct Facing {
    double mShift; // face centre's x
    double mTurn;
};

Facing FaceFor(double turn)
{
    // The face slides 16 units per unit of turn: a turn of 1 puts the face centre at x = 16, and
    // -1 puts it at -16.
    return {16 * turn, turn};
}

// The eyes in units around the head centre.
std::vector<EyeSpot> UnitEyes(const Look& look, double turn)
{
    Facing f = FaceFor(turn);
    // left is the turn's positive part and right its negative part's size, so only the eye on the
    // side away from the turn is squeezed. With turn 1, spacing 20 and rx 11, eye 0 moves to 16 -
    // 20 * 0.6 = 4 and narrows to 7.7, while eye 1 sits at 36 with its full 11.
    double left = std::max(0.0, turn), right = std::max(0.0, -turn);
    std::vector<EyeSpot> eyes(2);
    eyes[0] = {true, f.mShift - look.mEyeSpacing * (1 - 0.4 * left), look.mEyeY, look.mEyeRx * (1 - 0.3 * left),
               look.mEyeRy};
    eyes[1] = {true, f.mShift + look.mEyeSpacing * (1 - 0.4 * right), look.mEyeY, look.mEyeRx * (1 - 0.3 * right),
               look.mEyeRy};
    // In full profile, above 0.99, the squeezed eye is hidden for looks with the flag: eye 0 when
    // turned positive, eye 1 when negative.
    if (look.mProfileOneEye && std::fabs(turn) > 0.99)
        eyes[turn > 0 ? 0 : 1].mShown = false;
    return eyes;
}

// ---- parts behind the head ---------------------------------------------

void Shoulders(cairo_t* cr, const Look& look, const Facing& f, double length)
{
    // Wisp and Jelly have no shoulders, and so no collar either.
    if (look.mKind == Kind::Wisp || look.mKind == Kind::Jelly)
        return;
    double w = look.mKind == Kind::Toad ? 72 : 60;
    // The body reaches at least 130 units down; a length of 3 extends it to 150.
    double bottom = std::max(130.0, length * 50);
    cairo_move_to(cr, -w - 10, bottom);
    cairo_line_to(cr, -w - 10, 130);
    cairo_curve_to(cr, -w - 6, 70, -w + 8, 42, f.mShift * 0.3, 38);
    cairo_curve_to(cr, w - 8, 42, w + 6, 70, w + 10, 130);
    cairo_line_to(cr, w + 10, bottom);
    cairo_close_path(cr);
    // Tortoise and Magpie use their skin for the body, and Newt its garment; the others use their
    // garment darkened by 0.1.
    Rgb body = look.mKind == Kind::Tortoise || look.mKind == Kind::Magpie ? look.mSkin : Darker(look.mGarment, 0.1);
    if (look.mKind == Kind::Newt)
        body = look.mGarment;
    Shaded(cr, body, f.mShift * 0.3, 70, 70);
    if (look.mKind == Kind::Magpie) {
        // The white breast and the white shoulder patches.
        Ellipse(cr, f.mShift * 0.4, 100, 30, 50);
        Flat(cr, look.mTrim);
        for (int s : {-1, 1}) {
            Ellipse(cr, s * 52, 84, 12, 24);
            Flat(cr, look.mTrim, 0.9);
        }
    }
    // A collar or scarf in the character's colour.
    cairo_move_to(cr, -34 + f.mShift * 0.4, 38);
    cairo_curve_to(cr, -20, 62, 20, 62, 34 + f.mShift * 0.4, 38);
    cairo_curve_to(cr, 20, 50, -20, 50, -34 + f.mShift * 0.4, 38);
    cairo_close_path(cr);
    // The collar shares the look's garment colour, except on the Newt, whose body already uses it
    // and which gets brass instead.
    Shaded(cr, look.mKind == Kind::Newt ? Palette::Brass : look.mGarment, 0, 48, 34, 2);
}

void BackParts(cairo_t* cr, int id, const Look& look, const Facing& f)
{
    // Drawn before everything else, so the shoulders and head cover whatever overlaps them.
    switch (look.mKind) {
    case Kind::Heron:
        // A plume of crest feathers sweeping back from the crown.
        for (int i = 0; i < 3; ++i) {
            // The plume sweeps to the side opposite the turn, and a turn of 0 sends it left.
            double side = f.mTurn >= 0 ? -1 : 1;
            cairo_move_to(cr, -f.mShift * 0.5 + side * i * 6, -40 + i * 3);
            cairo_curve_to(cr, side * (16 + i * 10), -66 + i * 6, side * (40 + i * 10), -62 + i * 14,
                           side * (60 + i * 4), -44 + i * 18);
            Stroke(cr, Hex(0x1E2A36), 5 - i);
        }
        break;
    case Kind::Tortoise: {
        // The shell behind the shoulders, with its plates.
        Ellipse(cr, 0, 70, 78, 46);
        Shaded(cr, look.mGarment, -10, 50, 80);
        for (double x : {-44.0, 0.0, 44.0}) {
            Ellipse(cr, x, 54, 18, 12);
            Stroke(cr, Darker(look.mGarment, 0.45), 3);
        }
        break;
    }
    case Kind::Firefly:
        // Glassy wings and antennae with glowing tips.
        for (int s : {-1, 1}) {
            Ellipse(cr, s * 52, 28, 30, 16);
            SetColor(cr, Hex(0xE8E0FF), 0.45);
            cairo_fill_preserve(cr);
            Stroke(cr, Hex(0xFFFFFF), 1.5, 0.7);
            cairo_move_to(cr, s * 14 + f.mShift * 0.5, -40);
            cairo_curve_to(cr, s * 18 + f.mShift, -60, s * 32 + f.mShift, -66, s * 40 + f.mShift, -70);
            Stroke(cr, Darker(look.mSkin, 0.4), 3);
            Glow(cr, s * 40 + f.mShift, -70, 14, Hex(0xFFF07A), 0.9);
            Ellipse(cr, s * 40 + f.mShift, -70, 4.5, 4.5);
            Flat(cr, Hex(0xFFFBD0));
        }
        break;
    case Kind::Wisp:
        // A broad glow behind the flame head, which Shoulders also skips.
        Glow(cr, 0, 0, 95, look.mSkin, 0.55);
        break;
    case Kind::Jelly:
        // Trailing tentacles and frilled arms.
        for (int i = 0; i < 7; ++i) {
            double x = -36 + i * 12 + f.mShift * 0.3;
            cairo_move_to(cr, x, 24);
            double sway = (i % 2 ? 8 : -8);
            cairo_curve_to(cr, x + sway, 60, x - sway, 90, x + sway * 0.5, 130);
            Stroke(cr, Mix(look.mGarment, look.mTrim, 0.4), i % 3 == 1 ? 5 : 2.5, 0.75);
        }
        Glow(cr, 0, 0, 80, Hex(0xD8E0FF), 0.5);
        break;
    case Kind::Eel:
        // A fin along the back of the head, and a coil of copper wire.
        cairo_move_to(cr, -8 - f.mShift * 0.4, -46);
        cairo_curve_to(cr, -4, -78, 30, -72, 44 - f.mShift * 0.4, -30);
        cairo_line_to(cr, 30, -30);
        cairo_close_path(cr);
        Shaded(cr, Hex(0x5AC8E8), 10, -55, 30, 2);
        break;
    case Kind::Sprite:
        // Leaf wings.
        for (int s : {-1, 1})
            Leaf(cr, s * 40, 40, 46, s < 0 ? M_PI + 0.7 : -0.7, Hex(0x58A848));
        break;
    default:
        break;
    }
    (void)id;
}

// ---- the head ---------------------------------------------------------

void HeadShape(cairo_t* cr, const Look& look, const Facing& f)
{
    // sx moves the head outline only a quarter as far as the face, so the face slides across the
    // head rather than carrying it along.
    double sx = f.mShift * 0.25;
    // Only builds the path; Head fills it.
    switch (look.mKind) {
    case Kind::Wisp:
        // A flame-shaped head whose tip leans away from the turn.
        cairo_move_to(cr, sx - 42, 8);
        // The flame tip sits at -0.8 of the face shift, so it leans the opposite way to the turn.
        cairo_curve_to(cr, sx - 48, -30, sx - 20, -44, -f.mShift * 0.8, -88);
        cairo_curve_to(cr, sx + 18, -50, sx + 50, -30, sx + 42, 8);
        cairo_curve_to(cr, sx + 38, 48, sx - 38, 48, sx - 42, 8);
        cairo_close_path(cr);
        break;
    case Kind::Jelly:
        // A bell with a scalloped rim.
        cairo_move_to(cr, -50, 14);
        cairo_curve_to(cr, -54, -40, -24, -50, 0, -50);
        cairo_curve_to(cr, 24, -50, 54, -40, 50, 14);
        // Six scallops run from x = 50 back to -50, each 100/6 wide, bulging down to y = 26.
        for (int i = 0; i < 6; ++i) {
            double x0 = 50 - i * (100.0 / 6), x1 = x0 - 100.0 / 6;
            cairo_curve_to(cr, x0 - 3, 26, x1 + 3, 26, x1, 14);
        }
        cairo_close_path(cr);
        break;
    case Kind::Heron:
    case Kind::Magpie:
        Ellipse(cr, sx, 0, look.mHeadW, look.mHeadH);
        break;
    default:
        Ellipse(cr, sx, 0, look.mHeadW, look.mHeadH);
        break;
    }
}

void Head(cairo_t* cr, const Look& look, const Facing& f)
{
    HeadShape(cr, look, f);
    // Jelly and Wisp fill with translucent or custom gradients and return early, skipping the
    // common shaded fill and markings below.
    if (look.mKind == Kind::Jelly) {
        cairo_pattern_t* p = cairo_pattern_create_radial(-10, -24, 4, 0, 0, 60);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.95);
        cairo_pattern_add_color_stop_rgba(p, 0.5, look.mSkin.r, look.mSkin.g, look.mSkin.b, 0.9);
        cairo_pattern_add_color_stop_rgba(p, 1, look.mGarment.r, look.mGarment.g, look.mGarment.b, 0.85);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        Stroke(cr, Darker(look.mGarment, 0.3), 2.5);
        // The four moon rings inside the bell.
        for (int i = 0; i < 4; ++i) {
            Ellipse(cr, -21 + i * 14 + f.mShift * 0.6, -26, 5, 5);
            Stroke(cr, Hex(0xC8A8E8), 2.5, 0.8);
        }
        return;
    }
    if (look.mKind == Kind::Wisp) {
        cairo_pattern_t* p = cairo_pattern_create_radial(f.mShift * 0.3, 10, 4, 0, -10, 80);
        cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.97, 0.82);
        cairo_pattern_add_color_stop_rgb(p, 0.45, look.mSkin.r, look.mSkin.g, look.mSkin.b);
        cairo_pattern_add_color_stop_rgb(p, 1, look.mGarment.r, look.mGarment.g, look.mGarment.b);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        Stroke(cr, Darker(look.mGarment, 0.35), 2);
        return;
    }
    Shaded(cr, look.mSkin, f.mShift * 0.25, 0, 50);
    if (look.mKind == Kind::Magpie) {
        // A blue sheen on the crown and the white cheek.
        Ellipse(cr, f.mShift * 0.25 - 8, -26, 22, 10);
        Flat(cr, Hex(0x4A6AB0), 0.45);
    }
    if (look.mKind == Kind::Heron) {
        Ellipse(cr, f.mShift * 0.8, 22, 26, 20);
        Flat(cr, look.mTrim, 0.9);
        // A dark stripe above the eyes.
        cairo_move_to(cr, f.mShift - 34, -24);
        cairo_curve_to(cr, f.mShift - 10, -30, f.mShift + 10, -30, f.mShift + 34, -24);
        Stroke(cr, Hex(0x1E2A36), 5);
    }
    if (look.mKind == Kind::Newt) {
        // Orange spots.
        for (auto [x, y, r] : {std::tuple{-30.0, -22.0, 5.0}, {26.0, -28.0, 4.0}, {40.0, 2.0, 4.5}, {-42.0, 6.0, 3.5}}) {
            Ellipse(cr, x + f.mShift * 0.3, y, r, r);
            Flat(cr, look.mTrim);
        }
    }
    if (look.mKind == Kind::Toad) {
        // A fixed seed puts the warts in the same places in every pose, so a strip of turns shows
        // the same skin sliding with the face.
        Rng rng(77);
        for (int i = 0; i < 9; ++i) {
            double x = rng.Uniform(-46, 46) + f.mShift * 0.3, y = rng.Uniform(-34, 10);
            Ellipse(cr, x, y, 3.2, 2.6);
            Flat(cr, Darker(look.mSkin, 0.25), 0.8);
        }
        Ellipse(cr, f.mShift * 0.6, 28, 40, 12);
        Flat(cr, look.mTrim, 0.9);
    }
    if (look.mKind == Kind::Sprite) {
        for (int s : {-1, 1}) {
            Ellipse(cr, f.mShift + s * 28, 16, 8, 5);
            Flat(cr, Hex(0xFF7AB8), 0.5);
        }
    }
}

// ---- the face ---------------------------------------------------------

void Muzzle(cairo_t* cr, const Look& look, const Facing& f, double sad)
{
    // The muzzle moves 1.1 times the face shift, slightly past the face, so the nose leads the
    // turn.
    double x = f.mShift * 1.1;
    // With y growing downward, sad 0 bends the mouth 4 units down (a smile), sad 0.5 makes it flat
    // and sad 1 bends it 4 units up (a frown).
    double mouthDrop = 4 * (1 - 2 * sad);
    switch (look.mKind) {
    case Kind::Otter:
    case Kind::Seal: {
        Ellipse(cr, x, 20, 24, 17);
        Flat(cr, look.mTrim);
        Ellipse(cr, x, 9, 9, 6);
        Flat(cr, Hex(0x2A1C14));
        Ellipse(cr, x - 2, 7, 3, 2);
        Flat(cr, Palette::White, 0.6);
        for (int s : {-1, 1})
            for (int i = 0; i < 3; ++i) {
                cairo_move_to(cr, x + s * 14, 18 + i * 4);
                cairo_line_to(cr, x + s * (40 + i * 2), 12 + i * 8);
                Stroke(cr, Hex(0x3A2A20), 1.2, 0.8);
            }
        cairo_move_to(cr, x - 8, 24);
        cairo_curve_to(cr, x - 4, 24 + mouthDrop, x + 4, 24 + mouthDrop, x + 8, 24);
        Stroke(cr, Hex(0x3A1A14), 2);
        break;
    }
    case Kind::Heron:
    case Kind::Magpie: {
        // A beak pointing the way the head turns.
        bool heron = look.mKind == Kind::Heron;
        double len = heron ? 58 : 28, base = heron ? 9 : 11;
        // The beak tip follows the turn by its length. The heron's tip hangs at y = 54 facing
        // front and rises to 34 in full profile.
        double tipX = x + f.mTurn * len, tipY = heron ? 34 + 20 * (1 - std::fabs(f.mTurn)) : 22;
        cairo_move_to(cr, x - base, 6);
        cairo_line_to(cr, tipX, tipY);
        cairo_line_to(cr, x + base, 6);
        cairo_curve_to(cr, x + base * 0.4, 2, x - base * 0.4, 2, x - base, 6);
        cairo_close_path(cr);
        Shaded(cr, heron ? Hex(0xE8B838) : Hex(0x6A6A74), x, 12, 20, 1.5);
        cairo_move_to(cr, x - base * 0.6, 12);
        cairo_line_to(cr, tipX, tipY);
        Stroke(cr, heron ? Hex(0x9A6A18) : Hex(0x2A2A30), 1.2, 0.7);
        break;
    }
    case Kind::Tortoise:
    case Kind::Toad:
    case Kind::Newt: {
        // A wide mouth line.
        double w = look.mKind == Kind::Tortoise ? 18 : 30;
        cairo_move_to(cr, x - w, 20);
        cairo_curve_to(cr, x - w * 0.4, 20 + mouthDrop * 1.5, x + w * 0.4, 20 + mouthDrop * 1.5, x + w, 20);
        Stroke(cr, Darker(look.mSkin, 0.6), 2.5);
        for (int s : {-1, 1}) {
            Ellipse(cr, x + s * 6, 6, 1.8, 1.4);
            Flat(cr, Darker(look.mSkin, 0.6));
        }
        if (look.mKind == Kind::Tortoise) {
            // Wrinkles of a long life.
            for (int i = 0; i < 2; ++i) {
                cairo_move_to(cr, x - 14, 30 + i * 5);
                cairo_curve_to(cr, x - 4, 32 + i * 5, x + 4, 32 + i * 5, x + 14, 30 + i * 5);
                Stroke(cr, Darker(look.mSkin, 0.35), 1.2, 0.7);
            }
        }
        break;
    }
    case Kind::Eel: {
        Ellipse(cr, x, 22, 20, 14);
        Flat(cr, look.mTrim, 0.9);
        cairo_move_to(cr, x - 10, 24);
        cairo_curve_to(cr, x - 4, 24 + mouthDrop, x + 4, 24 + mouthDrop, x + 10, 24);
        Stroke(cr, Hex(0x1A2050), 2);
        break;
    }
    default: {
        // A small smile.
        cairo_move_to(cr, x - 8, 22);
        cairo_curve_to(cr, x - 3, 22 + mouthDrop, x + 3, 22 + mouthDrop, x + 8, 22);
        Rgb c = look.mKind == Kind::Wisp ? Hex(0x8A3A0A) : Darker(look.mSkin, 0.65);
        Stroke(cr, c, 2.2);
        break;
    }
    }
}

void Eye(cairo_t* cr, const Look& look, const EyeSpot& e, const Pose& pose, bool far)
{
    // A hidden eye draws nothing, brows included.
    if (!e.mShown)
        return;
    Rgb white = look.mKind == Kind::Wisp ? Hex(0xFFF8E0) : Hex(0xFAFAF4);
    Ellipse(cr, e.mX, e.mY, e.mRx, e.mRy);
    // A closed eye is only a lower arc; the new path discards the ellipse just added.
    if (pose.mEyes == EyeStyle::Closed) {
        cairo_new_path(cr);
        cairo_move_to(cr, e.mX - e.mRx, e.mY);
        cairo_curve_to(cr, e.mX - e.mRx * 0.4, e.mY + e.mRy * 0.6, e.mX + e.mRx * 0.4, e.mY + e.mRy * 0.6,
                       e.mX + e.mRx, e.mY);
        Stroke(cr, Hex(0x2A1A14), 2.2);
        return;
    }
    Flat(cr, white);
    // Styles other than Closed and Open show the white without a pupil.
    if (pose.mEyes == EyeStyle::Open) {
        // The pupil radius is 0.55 of the eye's smaller radius, and the look moves it by 0.8 of
        // the room left. With rx 11 the pupil is 6.05 wide, and lookX 1 moves it 3.96 right.
        double pr = std::min(e.mRx, e.mRy) * 0.55;
        double px = e.mX + pose.mLookX * (e.mRx - pr) * 0.8, py = e.mY + pose.mLookY * (e.mRy - pr) * 0.8;
        Ellipse(cr, px, py, pr, pr);
        Flat(cr, Hex(0x1A1420));
        Ellipse(cr, px - pr * 0.35, py - pr * 0.35, pr * 0.32, pr * 0.32);
        Flat(cr, Palette::White, 0.9);
    }
    Ellipse(cr, e.mX, e.mY, e.mRx, e.mRy);
    Stroke(cr, Darker(look.mSkin, 0.7), 1.6, 0.8);
    // Lids: heavy for the old, a worried tilt when sad.
    double lid = look.mKind == Kind::Tortoise || look.mKind == Kind::Toad ? 0.35 : 0.0;
    // Tortoise and Toad always have lids of 0.35; sadness lowers any lid to at least 0.3 times
    // mSad.
    lid = std::max(lid, pose.mSad * 0.3);
    if (lid > 0) {
        cairo_save(cr);
        Ellipse(cr, e.mX, e.mY, e.mRx + 0.5, e.mRy + 0.5);
        cairo_clip(cr);
        // Clipped to the eye, the rectangle covers the top lid × 2ry of it: with ry 8 and lid
        // 0.35, the lid is 5.6 units plus one of margin.
        cairo_rectangle(cr, e.mX - e.mRx - 1, e.mY - e.mRy - 1, 2 * e.mRx + 2, 2 * e.mRy * lid + 1);
        Flat(cr, Darker(look.mSkin, 0.1));
        cairo_restore(cr);
    }
    // Brows.
    double tilt = (far ? 1 : -1) * (e.mX < 0 ? 1 : -1) * pose.mSad * 5;
    if (look.mKind != Kind::Jelly && look.mKind != Kind::Wisp) {
        cairo_move_to(cr, e.mX - e.mRx, e.mY - e.mRy - 5 - tilt);
        cairo_line_to(cr, e.mX + e.mRx, e.mY - e.mRy - 5 + tilt);
        Stroke(cr, Darker(look.mSkin, 0.6), 2.2, 0.8);
    }
}

// ---- things worn and held -----------------------------------------------

void FrontParts(cairo_t* cr, const Look& look, const Facing& f, const std::vector<EyeSpot>& eyes)
{
    // Drawn after the muzzle, so these parts lie over the face.
    switch (look.mKind) {
    case Kind::Otter:
        for (int s : {-1, 1}) {
            Ellipse(cr, s * 40 + f.mShift * 0.2, -34, 10, 9);
            Shaded(cr, look.mSkin, s * 40, -36, 10, 2);
            Ellipse(cr, s * 40 + f.mShift * 0.2, -33, 5, 4);
            Flat(cr, Hex(0x5A3620));
        }
        break;
    case Kind::Tortoise: {
        // A little cairn of stones balanced on the crown.
        const double stones[3][3] = {{-2, -44, 16}, {2, -60, 12}, {-1, -72, 8}};
        Rgb shades[3] = {Hex(0x8C8C94), Hex(0xA8A49A), Hex(0x7A8088)};
        for (int i = 0; i < 3; ++i) {
            Ellipse(cr, stones[i][0] + f.mShift * 0.2, stones[i][1], stones[i][2], stones[i][2] * 0.6);
            Shaded(cr, shades[i], stones[i][0], stones[i][1], stones[i][2], 1.5);
        }
        Ellipse(cr, 6 + f.mShift * 0.2, -46, 4, 2);
        Flat(cr, Hex(0xE8D850), 0.8);
        break;
    }
    case Kind::Seal: {
        // A striped ball balanced on the nose.
        double x = f.mShift * 1.1, y = -68;
        Ellipse(cr, x, y, 15, 15);
        Shaded(cr, Hex(0xE84A3A), x, y, 15, 1.5);
        cairo_save(cr);
        Ellipse(cr, x, y, 15, 15);
        cairo_clip(cr);
        cairo_rectangle(cr, x - 4, y - 16, 8, 32);
        Flat(cr, Palette::White, 0.9);
        cairo_restore(cr);
        break;
    }
    case Kind::Sprite: {
        // A crown of thistle: purple spikes over a puff of down.
        for (int i = 0; i < 9; ++i) {
            double a = -M_PI / 2 + (i - 4) * 0.28;
            double bx = f.mShift * 0.3 + std::cos(a) * 30, by = -30 + std::sin(a) * 14;
            cairo_move_to(cr, bx - 4, by + 4);
            cairo_line_to(cr, bx + std::cos(a) * 34, by + std::sin(a) * 34);
            cairo_line_to(cr, bx + 4, by + 4);
            cairo_close_path(cr);
            Flat(cr, i % 2 ? Hex(0xB050C8) : Hex(0xD078E0));
        }
        Ellipse(cr, f.mShift * 0.3, -40, 34, 14);
        Shaded(cr, Hex(0x4E9A3C), 0, -40, 30, 1.5);
        for (int s : {-1, 1})
            Leaf(cr, s * 44 + f.mShift * 0.2, -6, 26, s < 0 ? M_PI + 0.4 : -0.4, Hex(0x58A848));
        break;
    }
    case Kind::Magpie: {
        // A jeweller's loupe on one eye.
        const EyeSpot& e = eyes[1].mShown ? eyes[1] : eyes[0];
        Ellipse(cr, e.mX, e.mY, e.mRx + 4, e.mRy + 4);
        Stroke(cr, Hex(0xF2C84A), 3);
        break;
    }
    case Kind::Newt:
        // Smith's goggles pushed up on the forehead.
        for (int s : {-1, 1}) {
            Ellipse(cr, f.mShift * 0.8 + s * 16, -34, 12, 9);
            Shaded(cr, Palette::Brass, s * 16, -34, 12, 2);
            Ellipse(cr, f.mShift * 0.8 + s * 16, -34, 7, 5);
            Flat(cr, Hex(0x6AD0E8), 0.9);
        }
        cairo_move_to(cr, -52, -30);
        cairo_line_to(cr, 52, -30);
        Stroke(cr, Hex(0x4A2E16), 3);
        break;
    case Kind::Eel:
        for (int i = 0; i < 3; ++i) {
            double x = -44 + i * 36 + f.mShift * 0.2, y = -46 + (i % 2) * 10;
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + 6, y - 8);
            cairo_line_to(cr, x + 2, y - 8);
            cairo_line_to(cr, x + 8, y - 16);
            Stroke(cr, Hex(0xFFF070), 2.2);
        }
        break;
    case Kind::Toad: {
        // Round spectacles and a knitted hood.
        for (const EyeSpot& e : eyes) {
            if (!e.mShown)
                continue;
            Ellipse(cr, e.mX, e.mY, e.mRx + 5, e.mRy + 5);
            Stroke(cr, Hex(0xC8A040), 2.5);
        }
        // The bridge joins eye 0's right rim edge to eye 1's left one.
        cairo_move_to(cr, eyes[0].mX + eyes[0].mRx + 5, eyes[0].mY);
        cairo_line_to(cr, eyes[1].mX - eyes[1].mRx - 5, eyes[1].mY);
        Stroke(cr, Hex(0xC8A040), 2.5);
        cairo_move_to(cr, -60, 20);
        cairo_curve_to(cr, -66, -50, -30, -60, 0, -58);
        cairo_curve_to(cr, 30, -60, 66, -50, 60, 20);
        cairo_curve_to(cr, 54, -30, 28, -44, 0, -44);
        cairo_curve_to(cr, -28, -44, -54, -30, -60, 20);
        cairo_close_path(cr);
        Shaded(cr, look.mGarment, -10, -40, 50, 2);
        break;
    }
    default:
        break;
    }
}

void Props(cairo_t* cr, const Look& look, const Pose& pose)
{
    // Runs only when the pose asks for props, on top of everything else.
    switch (look.mKind) {
    case Kind::Otter: {
        Rgb balls[3] = {Palette::PegOrange, Palette::PegBlue, Palette::PegGreen};
        for (int i = 0; i < 3; ++i) {
            // The three balls fan out at -90° ± 0.9 rad, on an ellipse 78 wide and 52 tall centred
            // 30 units above the head centre.
            double a = -M_PI / 2 + (i - 1) * 0.9;
            GlossyBall(cr, std::cos(a) * 78, -30 + std::sin(a) * 52, 10, balls[i]);
        }
        break;
    }
    case Kind::Magpie:
        GlossyBall(cr, 58, 90, 10, Palette::Gold);
        break;
    case Kind::Toad: {
        // The tide-lamp, held up and lit.
        double x = 72, y = 70;
        Glow(cr, x, y, 46, Hex(0xFFE08A), 0.8);
        RoundedRect(cr, x - 12, y - 16, 24, 32, 5);
        SetColor(cr, Hex(0xFFF2C0), 0.95);
        cairo_fill_preserve(cr);
        Stroke(cr, Palette::BrassDark, 3);
        cairo_move_to(cr, x - 10, y - 18);
        cairo_curve_to(cr, x - 10, y - 34, x + 10, y - 34, x + 10, y - 18);
        Stroke(cr, Palette::BrassDark, 3);
        break;
    }
    default:
        break;
    }
    (void)pose;
}

EyeSpot ToPose(const EyeSpot& e, const Pose& pose)
{
    // Maps from units to the pose: radius 100 gives k = 2, so an eye at x = 20 lands at mX + 40
    // with double its radii.
    double k = pose.mRadius / 50;
    return {e.mShown, pose.mX + e.mX * k, pose.mY + e.mY * k, e.mRx * k, e.mRy * k};
}

} // namespace

std::vector<EyeSpot> EyesOf(int id, const Pose& pose)
{
    // The same unit eyes that DrawCharacter uses, mapped through the same scale, so anything
    // placed at these spots lines up with the drawn eyes.
    std::vector<EyeSpot> eyes = UnitEyes(LookOf(id), pose.mTurn);
    for (EyeSpot& e : eyes)
        e = ToPose(e, pose);
    return eyes;
}

void DrawCharacter(cairo_t* cr, int id, const Pose& pose)
{
    const Look& look = LookOf(id);
    Facing f = FaceFor(pose.mTurn);
    std::vector<EyeSpot> eyes = UnitEyes(look, pose.mTurn);
    // The pose sets the origin and the scale, making 50 units equal to mRadius; everything is
    // drawn in units, and the restore undoes this along with any line settings.
    cairo_save(cr);
    cairo_translate(cr, pose.mX, pose.mY);
    cairo_scale(cr, pose.mRadius / 50, pose.mRadius / 50);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The order is the stacking: back parts, body, head, eyes, muzzle, worn parts, props, each
    // covering the one before.
    BackParts(cr, id, look, f);
    if (pose.mBody)
        Shoulders(cr, look, f, pose.mBodyLength);
    Head(cr, look, f);
    for (int i = 0; i < 2; ++i)
        Eye(cr, look, eyes[size_t(i)], pose, (i == 0) == (pose.mTurn > 0));
    Muzzle(cr, look, f, pose.mSad);
    FrontParts(cr, look, f, eyes);
    if (pose.mProps)
        Props(cr, look, pose);
    cairo_restore(cr);
}

void PunchEyes(cairo_t* cr, int id, const Pose& pose, double shrink)
{
    cairo_save(cr);
    // CLEAR makes the eye interiors fully transparent, whatever lies beneath.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    for (const EyeSpot& e : EyesOf(id, pose)) {
        if (!e.mShown)
            continue;
        // A pixel inside the white's outline, so the pupils never cover it.
        Ellipse(cr, e.mX, e.mY, std::max(1.0, e.mRx * shrink - 0.5), std::max(1.0, e.mRy * shrink - 0.5));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void CastBackdrop(cairo_t* cr, int id, double x, double y, double w, double h, double brightness)
{
    // Softened towards grey: the story colours are bright lettering colours.
    Rgb c = Mix(StoryColour(id), Hex(0x8A8A9A), 0.45);
    // The deep colour is the greyed story colour darkened and pulled toward night. The light
    // centre blends from deep toward it by 0.55 × brightness, so brightness 0 gives a flat field.
    Rgb deep = Mix(Darker(c, 0.7), Palette::Night, 0.45);
    Rgb light = Mix(deep, Lighter(c, 0.1), 0.55 * brightness);
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    // The inner circle sits at 0.4 of the height and the outer one at mid-height, reaching 0.75 of
    // the larger side, so the corners fall to the deep colour.
    cairo_pattern_t* p = cairo_pattern_create_radial(x + w / 2, y + h * 0.4, 2, x + w / 2, y + h * 0.5,
                                                     std::max(w, h) * 0.75);
    cairo_pattern_add_color_stop_rgb(p, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(p, 1, deep.r, deep.g, deep.b);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    // Stars fill the top 60%, one per 900 square units plus 3 (300 × 200 gives 69), seeded from
    // the id, with their strength scaled by brightness.
    StarField(cr, x, y, w, h * 0.6, int(w * h / 900) + 3, uint32_t(500 + id), 0.35 * brightness);
    cairo_restore(cr);
}

void DrawCharacterShadow(cairo_t* cr, int id, const Pose& pose, double amount)
{
    // The character is drawn into a group; ATOP then tints only the pixels it covered. Painting
    // the group back leaves the figure overlaid by its darkened story colour, at an opacity of
    // amount.
    cairo_push_group(cr);
    DrawCharacter(cr, id, pose);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    SetColor(cr, Darker(StoryColour(id), 0.85), amount);
    cairo_paint(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

} // namespace Content

/*
 * Draws the bucket, pyramid bumper, fever-score and flipper pictures with cairo and writes each
 * one as a PNG. Each picture is a recipe (name, canvas size and drawing function) held in one
 * static table. WriteLevelImages makes a canvas of the recipe's size, lets the function draw into
 * its cairo context, and writes the straight pixels under images/levels/. FindLevelImage searches
 * the same table by name. The drawing helpers share one pattern: a fill that preserves its path,
 * followed by Outline, which strokes the path and consumes it.
 */
#include "LevelImages.h"

#include "Canvas.h"
#include "Output.h"
#include "Paint.h"

#include <cmath>

namespace Content {

namespace {

// An ellipse path (or an arc of it) about (cx, cy).
void EllipseArc(cairo_t* cr, double cx, double cy, double rx, double ry, double from, double to)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // The scale turns a unit circle into the ellipse. cairo stores the path in device space, so
    // restoring undoes the scale before any later stroke and line widths stay unscaled.
    cairo_arc(cr, 0, 0, 1, from, to);
    cairo_restore(cr);
}

void FillHorizontal(cairo_t* cr, Rgb edge, Rgb middle, double x0, double x1)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, edge.r, edge.g, edge.b);
    // The highlight sits at 35% of the width, left of centre, with the edge colour at both ends.
    cairo_pattern_add_color_stop_rgb(p, 0.35, middle.r, middle.g, middle.b);
    cairo_pattern_add_color_stop_rgb(p, 1, edge.r, edge.g, edge.b);
    cairo_set_source(cr, p);
    // The path is preserved so Outline can stroke the same shape. cairo holds its own reference to
    // the pattern once it is set as the source, so it may be destroyed here.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void Outline(cairo_t* cr, Rgb colour, double width)
{
    SetColor(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// The bucket pictures share one frame: the rim's middle at (59, 13), the
// body's foot at y 55.
constexpr double kRimX = 59;
constexpr double kRimY = 13;

// The inside, seen through the mouth, and the back half of the rim.
void BucketBack(Canvas& c)
{
    cairo_t* cr = c.Cr();
    EllipseArc(cr, kRimX, kRimY, 56, 7, 0, 2 * M_PI);
    SetColor(cr, Palette::BrassDark);
    cairo_fill(cr);
    // The inner ellipse is 8 units narrower at each side and 1.5 flatter, leaving a brass ring
    // around a dark mouth. Its gradient is centred 3 below the rim, so the darkest part sits low.
    EllipseArc(cr, kRimX, kRimY, 48, 5.5, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_radial(kRimX, kRimY + 3, 4, kRimX, kRimY, 48);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.02, 0.01, 0.0);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.23, 0.14, 0.08);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// The front wall with the front half of the rim; the mouth above it stays
// clear, so a ball drops in behind the wall.
void BucketFront(Canvas& c)
{
    cairo_t* cr = c.Cr();
    cairo_move_to(cr, 3, kRimY);
    EllipseArc(cr, kRimX, kRimY, 56, 7, M_PI, 0);
    cairo_line_to(cr, 115, kRimY);
    cairo_line_to(cr, 109, 55);
    cairo_line_to(cr, 9, 55);
    cairo_close_path(cr);
    WoodInPath(cr, 3, kRimY, 112, 44, 71, Palette::WoodLight, true);
    cairo_save(cr);
    // The clip keeps the bands and the boss inside the wall's shape, while the preserved path
    // survives for the later stroke. cairo_restore lifts the clip but leaves the path in place.
    cairo_clip_preserve(cr);
    for (double band : {31.0, 47.0}) {
        // The bands span the full canvas width and rely on the clip to follow the tapering sides.
        cairo_rectangle(cr, 0, band, c.Width(), 4);
        SetColor(cr, Palette::Brass);
        cairo_fill(cr);
    }
    GlossyBall(cr, kRimX, 39, 6, Palette::Gold);
    cairo_restore(cr);
    Outline(cr, Palette::WoodDark, 1.5);

    // The lip: the lower half of the rim ring.
    EllipseArc(cr, kRimX, kRimY, 56, 7, 0, M_PI);
    cairo_line_to(cr, kRimX - 48, kRimY);
    EllipseArc(cr, kRimX, kRimY, 48, 5.5, M_PI, 0);
    cairo_close_path(cr);
    FillHorizontal(cr, Palette::Brass, Palette::BrassLight, 3, 115);
    Outline(cr, Palette::BrassDark, 1);
}

// A brass grate across the mouth.
void BucketCover(Canvas& c)
{
    cairo_t* cr = c.Cr();
    RoundedRect(cr, 2, 2.5, 116, 7, 3);
    FillHorizontal(cr, Palette::BrassDark, Palette::BrassLight, 2, 118);
    Outline(cr, Palette::BrassDark, 1);
    // Nine slots, 11.5 apart from x 12, so the last one ends at 110, inside the 116-wide bar.
    for (int i = 0; i < 9; ++i) {
        RoundedRect(cr, 12 + 11.5 * i, 4.5, 6, 3, 1.5);
        SetColor(cr, Palette::Ink, 0.8);
        cairo_fill(cr);
    }
    GlossyBall(cr, 60, 3, 2.5, Palette::Gold);
}

// A stepped stone pyramid split by a glowing channel down its middle.
void Pyramid(Canvas& c)
{
    cairo_t* cr = c.Cr();
    Glow(cr, 102, 40, 30, Palette::Gold, 0.7);
    for (double side : {-1.0, 1.0}) {
        cairo_save(cr);
        // Each side is a triangle from its outer foot up to the apex at the channel's edge, then
        // back down the channel. That leaves a 28-wide channel between the two sides.
        cairo_move_to(cr, 102 + 100 * side, 63);
        cairo_line_to(cr, 102 + 14 * side, 11.4);
        cairo_line_to(cr, 102 + 14 * side, 63);
        cairo_close_path(cr);
        cairo_clip_preserve(cr);
        StoneFill(cr, 0, 0, c.Width(), c.Height(), side > 0 ? 11 : 12);
        for (int step = 1; step < 5; ++step) {
            // Four dark lines at 12.5 spacing (y 50.5, 38, 25.5 and 13) mark the steps, kept
            // inside the side by the clip.
            cairo_rectangle(cr, 0, 63 - 12.5 * step, c.Width(), 1.5);
            SetColor(cr, Palette::Ink, 0.35);
            cairo_fill(cr);
        }
        cairo_restore(cr);
        cairo_move_to(cr, 102 + 100 * side, 63);
        cairo_line_to(cr, 102 + 14 * side, 11.4);
        SetColor(cr, Palette::Gold);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // The channel edge gets the dark outline, while the slope above got the gold line.
        cairo_move_to(cr, 102 + 14 * side, 11.4);
        cairo_line_to(cr, 102 + 14 * side, 63);
        Outline(cr, Palette::BrassDark, 2);
    }
    Twinkle(cr, 102, 8, 8, Palette::White);
}

// The brass stand under a fever score bucket.
void FeverHole(Canvas& c)
{
    cairo_t* cr = c.Cr();
    RoundedRect(cr, 2, 4, 120, 14, 6);
    FillHorizontal(cr, Palette::BrassDark, Palette::BrassLight, 2, 122);
    Outline(cr, Palette::BrassDark, 1.2);
    cairo_rectangle(cr, 10, 9, 104, 2);
    SetColor(cr, Palette::Gold, 0.8);
    cairo_fill(cr);
}

// A gilded post between two fever holes.
void FeverPost(Canvas& c)
{
    cairo_t* cr = c.Cr();
    RoundedRect(cr, 2, 2, 8, 80, 4);
    FillHorizontal(cr, Palette::BrassDark, Palette::BrassLight, 2, 10);
    Outline(cr, Palette::BrassDark, 1);
    GlossyBall(cr, 6, 6, 3.5, Palette::Gold);
}

// The left flipper, its pivot at (11, 11) and its arm along +x.
void Flipper(Canvas& c, bool mirror)
{
    cairo_t* cr = c.Cr();
    if (mirror) {
        // Mirroring flips x across the canvas, so the right flipper's pivot lands at (81, 11).
        cairo_translate(cr, c.Width(), 0);
        cairo_scale(cr, -1, 1);
    }
    // The outline runs along the top edge to the tip, around a radius-5 end, back along the bottom
    // and around a radius-9 end at the pivot. The tip reaches x 90, within the 92-wide canvas.
    cairo_move_to(cr, 11, 2);
    cairo_line_to(cr, 85, 6);
    cairo_arc(cr, 85, 11, 5, -M_PI / 2, M_PI / 2);
    cairo_line_to(cr, 11, 20);
    cairo_arc(cr, 11, 11, 9, M_PI / 2, 3 * M_PI / 2);
    cairo_close_path(cr);
    // A vertical gradient across the arm's thickness: light at the top, through red, to dark at
    // the bottom.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 2, 0, 20);
    const Rgb light = Lighter(Palette::Red, 0.4), dark = Darker(Palette::Red, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(p, 0.5, Palette::Red.r, Palette::Red.g, Palette::Red.b);
    cairo_pattern_add_color_stop_rgb(p, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Outline(cr, Darker(Palette::Red, 0.6), 1.2);
    cairo_move_to(cr, 20, 7);
    cairo_line_to(cr, 80, 9);
    SetColor(cr, Palette::White, 0.7);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    GlossyBall(cr, 11, 11, 5, Palette::Silver);
}

} // namespace

const std::vector<LevelImageRecipe>& LevelImages()
{
    static const std::vector<LevelImageRecipe> recipes = {
        {"bucketback", 118, 58, BucketBack},
        {"bucketfront", 118, 58, BucketFront},
        {"bucketcover", 120, 12, BucketCover},
        {"bumperc", 204, 66, Pyramid},
        {"feverhole", 124, 20, FeverHole},
        {"feverpost", 12, 84, FeverPost},
        {"flipperleft", 92, 22, [](Canvas& c) { Flipper(c, false); }},
        {"flipperright", 92, 22, [](Canvas& c) { Flipper(c, true); }},
    };
    return recipes;
}

const LevelImageRecipe* FindLevelImage(const std::string& name)
{
    // Returns a pointer into the static table, valid for the life of the program. An unknown name
    // gives null.
    for (const LevelImageRecipe& recipe : LevelImages())
        if (recipe.mName == name)
            return &recipe;
    return nullptr;
}

void WriteLevelImages(Output& output)
{
    for (const LevelImageRecipe& recipe : LevelImages()) {
        // A fresh canvas for each recipe, sized from the table, so no drawing state carries over
        // between pictures.
        Canvas canvas(recipe.mWidth, recipe.mHeight);
        recipe.mDraw(canvas);
        output.WritePng("images/levels/" + recipe.mName + ".png", canvas.StraightPixels(), recipe.mWidth,
                        recipe.mHeight);
    }
}

} // namespace Content

// Character pictures. The characters themselves are drawn in a later set;
// until then every picture is a neutral silhouette, at the size the screens
// rely on, over the character's own colour.
#include "Canvas.h"
#include "Images.h"
#include "Scenery.h"
#include "Theme.h"

#include <cmath>
#include <string>

namespace Content {

namespace {

void Backdrop(cairo_t* cr, double w, double h, Rgb accent, double brightness)
{
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h * 0.35, 4, w / 2, h / 2, std::max(w, h) * 0.7);
    Rgb l = Mix(Darker(accent, 0.6), Lighter(accent, 0.35), brightness), d = Darker(accent, 0.75);
    cairo_pattern_add_color_stop_rgb(p, 0, l.r, l.g, l.b);
    cairo_pattern_add_color_stop_rgb(p, 1, d.r, d.g, d.b);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

void Figure(Canvas& c, int character, double brightness)
{
    cairo_t* cr = c.Cr();
    double w = c.Width(), h = c.Height();
    Rgb accent = CharacterAccent(character);
    Backdrop(cr, w, h, accent, brightness);
    Silhouette(cr, w / 2, h * 0.12, h * 0.95, Darker(accent, 0.8), 0);
}

void Heads(Canvas& c, double brightness)
{
    ForEachCel(c, 4, 3, [&](int cel, int w, int h) {
        cairo_t* cr = c.Cr();
        Rgb accent = CharacterAccent(cel);
        RoundedRect(cr, 2, 2, w - 4, h - 4, 10);
        cairo_save(cr);
        cairo_clip(cr);
        Backdrop(cr, w, h, accent, brightness);
        Silhouette(cr, w / 2.0, h * 0.18, h * 1.3, Darker(accent, 0.8), 0);
        cairo_restore(cr);
    });
}

} // namespace

void AddCharacterImages(ImageCatalog& cat)
{
    cat.Add("IMAGE_CHR_CHARACTERS", "character", "characters", 256, 192, [](Canvas& c) { Heads(c, 1); }).Cels(4, 3);
    cat.Add("IMAGE_CHR_CHARACTERSHADOWS", "character", "charactershadows", 256, 192, [](Canvas& c) { Heads(c, 0.1); })
        .Cels(4, 3);
    for (int i = 0; i < 12; ++i)
        cat.Add("IMAGE_CHR_CHARACTER" + std::to_string(i + 1), "character", "character" + std::to_string(i + 1), 160,
                200, [i](Canvas& c) { Figure(c, i, 1); });
    for (int i = 0; i < 12; ++i)
        cat.Add("IMAGE_CHR_CHARACTER_ADV" + std::to_string(i + 1), "character", "characteradv" + std::to_string(i + 1),
                160, 200, [i](Canvas& c) { Figure(c, i, 0.7); });
    for (int i = 0; i < 11; ++i)
        cat.Add("IMAGE_CHR_CHARACTER_NEW" + std::to_string(i + 1), "character", "characternew" + std::to_string(i + 1),
                166, 176, [i](Canvas& c) { Figure(c, i, 1.2); });
    cat.Add("IMAGE_CHR_YINYANGEYE", "character", "yinyangeye", 20, 20, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        cairo_translate(cr, 10, 10);
        cairo_arc(cr, 0, 0, 9, 0, 2 * M_PI);
        SetColor(cr, Hex(0x303038));
        cairo_fill(cr);
        cairo_arc(cr, 0, 0, 9, -M_PI / 2, M_PI / 2);
        cairo_arc_negative(cr, 0, 4.5, 4.5, M_PI / 2, -M_PI / 2);
        cairo_arc(cr, 0, -4.5, 4.5, M_PI / 2, 3 * M_PI / 2);
        SetColor(cr, Hex(0xF4F4FF));
        cairo_fill(cr);
    });
}

} // namespace Content

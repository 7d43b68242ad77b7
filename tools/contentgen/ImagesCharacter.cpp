// Character pictures: the masters' portraits for the character dialog, the
// story pages and the stage dialog, all rendered from their figures.
#include "Canvas.h"
#include "Cast.h"
#include "Images.h"
#include "Scenery.h"
#include "Theme.h"

#include <cmath>
#include <string>

namespace Content {

namespace {

// Head and shoulders, looking out of the picture a little to one side.
void Figure(Canvas& c, int character, double brightness, double turn)
{
    cairo_t* cr = c.Cr();
    double w = c.Width(), h = c.Height();
    CastBackdrop(cr, character, 0, 0, w, h, brightness);
    Pose pose;
    pose.mX = w / 2;
    pose.mY = h * 0.44;
    pose.mRadius = w * 0.3;
    pose.mTurn = turn;
    pose.mLookX = turn * 0.8;
    pose.mLookY = 0.2;
    pose.mProps = true;
    DrawCharacter(cr, character, pose);
}

// The dialog's grid: one head per cel, bright or as a shadow.
void Heads(Canvas& c, bool shadow)
{
    ForEachCel(c, 4, 3, [&](int cel, int w, int h) {
        cairo_t* cr = c.Cr();
        RoundedRect(cr, 2, 2, w - 4, h - 4, 10);
        cairo_save(cr);
        cairo_clip(cr);
        CastBackdrop(cr, cel, 0, 0, w, h, shadow ? 0.15 : 1);
        Pose pose;
        pose.mX = w / 2.0;
        pose.mY = h * 0.5;
        pose.mRadius = w * 0.3;
        pose.mTurn = 0.25;
        pose.mLookX = 0.3;
        if (shadow)
            DrawCharacterShadow(cr, cel, pose, 0.85);
        else
            DrawCharacter(cr, cel, pose);
        cairo_restore(cr);
    });
}

} // namespace

void AddCharacterImages(ImageCatalog& cat)
{
    cat.Add("IMAGE_CHR_CHARACTERS", "character", "characters", 256, 192, [](Canvas& c) { Heads(c, false); }).Cels(4, 3);
    cat.Add("IMAGE_CHR_CHARACTERSHADOWS", "character", "charactershadows", 256, 192, [](Canvas& c) { Heads(c, true); })
        .Cels(4, 3);
    for (int i = 0; i < 12; ++i)
        cat.Add("IMAGE_CHR_CHARACTER" + std::to_string(i + 1), "character", "character" + std::to_string(i + 1), 160,
                200, [i](Canvas& c) { Figure(c, i, 1, 0.3); });
    for (int i = 0; i < 12; ++i)
        cat.Add("IMAGE_CHR_CHARACTER_ADV" + std::to_string(i + 1), "character", "characteradv" + std::to_string(i + 1),
                160, 200, [i](Canvas& c) { Figure(c, i, 0.7, 0.45); });
    // The story page shows a new character's portrait over the speaker's, in
    // the same place and frame: it has the story portraits' size.
    for (int i = 0; i < 11; ++i)
        cat.Add("IMAGE_CHR_CHARACTER_NEW" + std::to_string(i + 1), "character", "characternew" + std::to_string(i + 1),
                160, 200, [i](Canvas& c) { Figure(c, i, 1.2, -0.3); });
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

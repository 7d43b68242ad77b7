// Dialogs and their controls: boxes and frames drawn as nine-part images
// (their middle strips are even so they can repeat), buttons in their three
// states, check boxes, the slider, the replay bar and the stage widgets.
#include "Buttons.h"
#include "Canvas.h"
#include "Cast.h"
#include "Images.h"
#include "Scenery.h"
#include "StageTexts.h"
#include "Theme.h"

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace Content {

namespace {

// A box whose edges and centre are uniform along their length, as the
// nine-part drawing repeats them.
void NinePanel(cairo_t* cr, double w, double h, double radius, Rgb fill, double rim, bool gems)
{
    RoundedRect(cr, 1, 1, w - 2, h - 2, radius);
    SetColor(cr, fill);
    cairo_fill(cr);
    // Inner shade band along every edge.
    cairo_save(cr);
    RoundedRect(cr, 1, 1, w - 2, h - 2, radius);
    cairo_clip(cr);
    cairo_set_line_width(cr, 6);
    RoundedRect(cr, rim + 2, rim + 2, w - 2 * rim - 4, h - 2 * rim - 4, std::max(0.0, radius - rim));
    SetColor(cr, Palette::Black, 0.3);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The rim is even along every edge (the nine-part drawing repeats the
    // edges), with its light and shade running across it instead.
    SetColor(cr, Palette::Brass);
    cairo_set_line_width(cr, rim);
    RoundedRect(cr, 1 + rim / 2, 1 + rim / 2, w - 2 - rim, h - 2 - rim, radius);
    cairo_stroke(cr);
    SetColor(cr, Palette::BrassLight, 0.9);
    cairo_set_line_width(cr, rim * 0.3);
    RoundedRect(cr, 1 + rim * 0.35, 1 + rim * 0.35, w - 2 - rim * 0.7, h - 2 - rim * 0.7, radius);
    cairo_stroke(cr);
    SetColor(cr, Palette::BrassDark);
    cairo_set_line_width(cr, 1);
    RoundedRect(cr, 1.5, 1.5, w - 3, h - 3, radius);
    cairo_stroke(cr);
    RoundedRect(cr, rim + 0.5, rim + 0.5, w - 2 * rim - 1, h - 2 * rim - 1, std::max(0.0, radius - rim));
    cairo_stroke(cr);
    if (gems) {
        double g = rim * 0.9;
        for (auto [x, y] : {std::pair{rim + 2, rim + 2}, {w - rim - 2, rim + 2}, {rim + 2, h - rim - 2},
                            {w - rim - 2, h - rim - 2}})
            GlossyBall(cr, x, y, g, Hex(0x2EA8A0));
    }
}

// A frame only: a ring of brass around a clear middle.
void NineFrame(cairo_t* cr, double w, double h, double thickness, Rgb colour, double glow)
{
    if (glow > 0) {
        RoundedRect(cr, 1, 1, w - 2, h - 2, thickness);
        SetColor(cr, Lighter(colour, 0.5), glow);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    SetColor(cr, colour);
    cairo_set_line_width(cr, thickness - 2);
    RoundedRect(cr, thickness / 2, thickness / 2, w - thickness, h - thickness, thickness * 0.8);
    cairo_stroke(cr);
    SetColor(cr, Lighter(colour, 0.45));
    cairo_set_line_width(cr, std::max(1.0, thickness * 0.2));
    RoundedRect(cr, thickness * 0.35, thickness * 0.35, w - thickness * 0.7, h - thickness * 0.7, thickness * 0.8);
    cairo_stroke(cr);
    SetColor(cr, Darker(colour, 0.6));
    cairo_set_line_width(cr, 1);
    RoundedRect(cr, 1.5, 1.5, w - 3, h - 3, thickness);
    cairo_stroke(cr);
    RoundedRect(cr, thickness - 1.5, thickness - 1.5, w - 2 * thickness + 3, h - 2 * thickness + 3, thickness * 0.5);
    cairo_stroke(cr);
}

// Three stacked cells: rest, hover, pressed.
template <typename Look>
void ThreeStates(Canvas& c, Look look)
{
    ForEachCel(c, 1, 3, [&](int cel, int w, int h) {
        look(cel == 0 ? ButtonState::Rest : cel == 1 ? ButtonState::Hover : ButtonState::Pressed, w, h);
    });
}

void Pill(Canvas& c, Rgb colour)
{
    ThreeStates(c, [&](ButtonState s, int w, int h) {
        PillButton(c.Cr(), 1, 1, w - 2, h - 2, colour, s == ButtonState::Rest ? 0 : s == ButtonState::Hover ? 1 : 2);
    });
}

void CheckBox(cairo_t* cr, double x, double y, double size, bool checked, bool hover, bool round)
{
    if (round)
        cairo_arc(cr, x + size / 2, y + size / 2, size / 2 - 1, 0, 2 * M_PI);
    else
        RoundedRect(cr, x + 1, y + 1, size - 2, size - 2, 5);
    SetColor(cr, Hex(0x0E1628));
    cairo_fill_preserve(cr);
    SetColor(cr, hover ? Palette::BrassLight : Palette::Brass);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    if (checked) {
        if (round) {
            GlossyBall(cr, x + size / 2, y + size / 2, size * 0.28, Palette::PegGreen, 1.2);
        } else {
            cairo_move_to(cr, x + size * 0.22, y + size * 0.52);
            cairo_line_to(cr, x + size * 0.42, y + size * 0.74);
            cairo_line_to(cr, x + size * 0.8, y + size * 0.26);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            SetColor(cr, Palette::Ink);
            cairo_set_line_width(cr, 5);
            cairo_stroke_preserve(cr);
            SetColor(cr, Hex(0x7CF07C));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
    }
}

// Links of a brass chain hanging from y0 down to y1.
void Chain(cairo_t* cr, double cx, double y0, double y1)
{
    for (double y = y0; y < y1; y += 12) {
        cairo_save(cr);
        cairo_translate(cr, cx, y + 6);
        cairo_scale(cr, (int(y / 12) % 2) ? 0.45 : 1, 1);
        cairo_arc(cr, 0, 0, 6, 0, 2 * M_PI);
        cairo_restore(cr);
        SetColor(cr, Palette::BrassDark);
        cairo_set_line_width(cr, 3.5);
        cairo_stroke_preserve(cr);
        SetColor(cr, Palette::BrassLight);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
}

// A simple scene for the instruction pictures of the first levels,
// captioned with what it shows.
void Instruction(Canvas& c, LessonScene scene, const char* caption)
{
    cairo_t* cr = c.Cr();
    double w = c.Width(), h = c.Height();
    cairo_rectangle(cr, 0, 0, w, h);
    FillVertical(cr, Hex(0x1E3068), Hex(0x0A1430), 0, h);
    StarField(cr, 0, 0, w, h, 30, uint32_t(170 + int(scene)));
    // The launcher at the top, aiming down.
    GlossyBall(cr, w / 2, 18, 14, Palette::Brass);
    TextStyle t;
    t.mSize = 11;
    t.mTop = Palette::White;
    t.mBottom = Hex(0xFFF0A0);
    t.mOutlineWidth = 2;
    const bool green = scene == LessonScene::GreenPower;
    // The pegs stand higher over the bucket, which needs the room below them.
    const double rowY = scene == LessonScene::Bucket ? h * 0.45 : h * 0.55;
    auto pegY = [rowY](int i) { return rowY + 20 * std::sin(i * 0.8); };
    for (int i = 0; i < 9; ++i) {
        Rgb colour = (i % 3 == 1) ? Palette::PegOrange : Palette::PegBlue;
        if (green && i == 4)
            colour = Palette::PegGreen;
        else if (green && i == 6)
            colour = Palette::PegPurple;
        GlossyBall(cr, w * (0.15 + 0.09 * i), pegY(i), 9, colour);
    }
    switch (scene) {
    case LessonScene::Aim:
        for (int i = 0; i < 8; ++i)
            Glow(cr, w / 2 + i * 8, 30 + i * 10, 2.5, Palette::White, 0.9);
        break;
    case LessonScene::OrangePegs:
        Ring(cr, w * 0.24, pegY(1), 14, 3, Palette::Gold, 0.9);
        break;
    case LessonScene::GreenPower:
        Ring(cr, w * 0.51, pegY(4), 14, 3, Palette::PegGreen, 0.9);
        break;
    case LessonScene::Bucket:
        // A ball dropping into the bucket.
        cairo_move_to(cr, w * 0.36, h - 42);
        cairo_line_to(cr, w * 0.64, h - 42);
        cairo_line_to(cr, w * 0.6, h - 28);
        cairo_line_to(cr, w * 0.4, h - 28);
        cairo_close_path(cr);
        SetColor(cr, Palette::Brass);
        cairo_fill(cr);
        GlossyBall(cr, w / 2, h - 50, 5, Palette::Silver);
        break;
    }
    DrawText(cr, caption, w / 2, h - 14, Align::Centre, t);
}

} // namespace

void AddDialogImages(ImageCatalog& cat)
{
    cat.Add("IMAGE_DLG_BOTTOMBAR", "dialog", "bottombar", 600, 40, [](Canvas& c) { WoodPanel(c.Cr(), 0, 2, 600, 36, 14, 180); });
    cat.Add("IMAGE_DLG_RANDOM", "dialog", "random", 64, 64, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        GlossyBall(cr, 32, 32, 28, Hex(0x2A8A6A), 0.9);
        TextStyle t;
        t.mSize = 36;
        DrawText(cr, "?", 32, 45, Align::Centre, t);
    });
    cat.Add("IMAGE_DLG_BLUEFRAME", "dialog", "blueframe", 24, 24, [](Canvas& c) { NineFrame(c.Cr(), 24, 24, 8, Hex(0x3A6AC8), 0); });
    cat.Add("IMAGE_DLG_SELECTORFRAME", "dialog", "selectorframe", 24, 24,
            [](Canvas& c) { NineFrame(c.Cr(), 24, 24, 8, Palette::Gold, 0.8); });
    cat.Add("IMAGE_DLG_BUTTON1", "dialog", "button1", 200, 144, [](Canvas& c) {
        // Check box cells: unchecked, unchecked hovered, checked, checked hovered.
        ForEachCel(c, 1, 4, [&](int cel, int w, int h) {
            cairo_t* cr = c.Cr();
            RoundedRect(cr, 1, 2, w - 2, h - 4, 10);
            SetColor(cr, (cel % 2) ? Hex(0x2A3A6A) : Hex(0x1A2448), 0.9);
            cairo_fill(cr);
            CheckBox(cr, 6, (h - 28) / 2.0, 28, cel >= 2, cel % 2, false);
        });
    }).Cels(1, 4);
    cat.Add("IMAGE_DLG_BUTTON2", "dialog", "button2", 150, 120, [](Canvas& c) {
        ForEachCel(c, 1, 3, [&](int cel, int w, int h) {
            Rgb colour = cel == 2 ? Hex(0x2A8A3A) : Hex(0x2A4A8A);
            PillButton(c.Cr(), 1, 1, w - 2, h - 2, colour, cel == 1 ? 1 : 0);
        });
    }).Cels(1, 3);
    cat.Add("IMAGE_DLG_BUTTON3", "dialog", "button3", 120, 120, [](Canvas& c) { Pill(c, Hex(0x2A6AC8)); }).Cels(1, 3);
    cat.Add("IMAGE_DLG_BONUSBUTTON", "dialog", "bonusbutton", 100, 180, [](Canvas& c) {
        ThreeStates(c, [&](ButtonState s, int w, int h) {
            cairo_t* cr = c.Cr();
            PlaqueButton(cr, 2, 2, w - 4, h - 4, Hex(0xC8802A), "", 10, s);
            TextStyle t;
            t.mSize = 16;
            t.mTop = Palette::White;
            t.mBottom = Hex(0xFFF0A0);
            t.mOutline = Hex(0x5A2A04);
            DrawText(cr, "BONUS", w / 2.0, h / 2.0 - 2, Align::Centre, t);
            DrawText(cr, "LEVELS", w / 2.0, h / 2.0 + 16, Align::Centre, t);
        });
    }).Cels(1, 3);
    cat.Add("IMAGE_DLG_BROWNBUTTON1", "dialog", "brownbutton1", 140, 120, [](Canvas& c) { Pill(c, Hex(0x8A5A2A)); }).Cels(1, 3);
    cat.Add("IMAGE_DLG_BROWNBUTTON2", "dialog", "brownbutton2", 140, 120, [](Canvas& c) { Pill(c, Hex(0x7A4A24)); }).Cels(1, 3);
    cat.Add("IMAGE_DLG_GREENOK", "dialog", "greenok", 56, 108, [](Canvas& c) {
        HoverStrip(c.Cr(), 56, 54, [&](ButtonState s) { IconButton(c.Cr(), 0, 0, 56, 54, Hex(0x2A8A2A), "ok", s); });
    }).Cels(1, 2);
    cat.Add("IMAGE_DLG_POPUP", "dialog", "popup", 90, 90, [](Canvas& c) { NinePanel(c.Cr(), 90, 90, 16, Hex(0x2A1E3A), 5, false); });
    cat.Add("IMAGE_DLG_TEXTBOX", "dialog", "textbox", 24, 24, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        RoundedRect(cr, 1, 1, 22, 22, 6);
        SetColor(cr, Palette::White);
        cairo_fill_preserve(cr);
        SetColor(cr, Palette::BrassDark);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        RoundedRect(cr, 4, 4, 16, 16, 3);
        SetColor(cr, Hex(0x8A6A3A), 0.6);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    });
    cat.Add("IMAGE_DLG_HORZBAR", "dialog", "horzbar", 300, 8, [](Canvas& c) {
        cairo_rectangle(c.Cr(), 0, 2, 300, 4);
        FillVertical(c.Cr(), Palette::BrassLight, Palette::BrassDark, 2, 6);
    });
    cat.Add("IMAGE_DLG_LJOINT", "dialog", "ljoint", 20, 40, [](Canvas& c) { Chain(c.Cr(), 10, 0, 40); });
    // The small pencil beside a duel player's name that opens the name
    // entry: the character dialog keeps its left edge at least 50 pixels
    // inside the dialog's right edge, so it must stay narrower than that.
    cat.Add("IMAGE_DLG_EDITBUTTON", "dialog", "editbutton", 36, 30, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        RoundedRect(cr, 1, 1, 34, 28, 8);
        SetColor(cr, Hex(0x1A2448));
        cairo_fill_preserve(cr);
        SetColor(cr, Palette::Brass);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // The pencil, lying from the top right down to its point at the
        // bottom left: body, band, wood and lead.
        cairo_save(cr);
        cairo_translate(cr, 18, 15);
        cairo_rotate(cr, -0.75);
        cairo_rectangle(cr, -4, -4, 14, 8);
        SetColor(cr, Palette::Gold);
        cairo_fill(cr);
        cairo_rectangle(cr, 10, -4, 3, 8);
        SetColor(cr, Palette::Silver);
        cairo_fill(cr);
        cairo_move_to(cr, -4, -4);
        cairo_line_to(cr, -11, 0);
        cairo_line_to(cr, -4, 4);
        cairo_close_path(cr);
        SetColor(cr, Palette::Cream);
        cairo_fill(cr);
        cairo_move_to(cr, -8.5, -1.5);
        cairo_line_to(cr, -11, 0);
        cairo_line_to(cr, -8.5, 1.5);
        cairo_close_path(cr);
        SetColor(cr, Palette::Ink);
        cairo_fill(cr);
        cairo_restore(cr);
    });
    // The intro screen cuts its frame from this box in thirds: only with
    // thirds of 80 do its side pieces and inner strips reach the lounge's
    // window at x 120, and its top band hold the title above the window's
    // frame. Dialogs draw it as a nine-part box with corners of that size;
    // the rim and the rounding stay in the corners' outer 30 pixels, so any
    // dialog over 60 pixels looks the same as with smaller corners.
    cat.Add("IMAGE_DLG_DIALOGBOX", "dialog", "dialogbox", 240, 240,
            [](Canvas& c) { NinePanel(c.Cr(), 240, 240, 22, Hex(0x1C1A3E), 7, true); });
    cat.Add("IMAGE_DLG_SLIDER", "dialog", "slider", 362, 40, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        RoundedRect(cr, 2, 4, 164, 32, 14);
        SetColor(cr, Hex(0x1A2448), 0.9);
        cairo_fill(cr);
        RoundedRect(cr, 168, 6, 190, 18, 9);
        SetColor(cr, Hex(0x0A0E1A));
        cairo_fill_preserve(cr);
        SetColor(cr, Palette::Brass);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    });
    cat.Add("IMAGE_DLG_SLIDERHILIGHT", "dialog", "sliderhilight", 184, 12, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        RoundedRect(cr, 0, 1, 184, 10, 5);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 184, 0);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.2, 0.5, 1);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.5, 1, 0.9);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        cairo_rectangle(cr, 0, 2, 184, 3);
        SetColor(cr, Palette::White, 0.4);
        cairo_fill(cr);
    });
    cat.Add("IMAGE_DLG_SLIDERORB", "dialog", "sliderorb", 28, 28, [](Canvas& c) { GlossyBall(c.Cr(), 14, 14, 12.5, Palette::Brass, 1.2); });
    cat.Add("IMAGE_DLG_FRAME1", "dialog", "frame1", 48, 48, [](Canvas& c) { NineFrame(c.Cr(), 48, 48, 14, Palette::Brass, 0); });
    cat.Add("IMAGE_DLG_FRAME2", "dialog", "frame2", 48, 48, [](Canvas& c) { NineFrame(c.Cr(), 48, 48, 14, Palette::Silver, 0); });
    cat.Add("IMAGE_DLG_FRAME3", "dialog", "frame3", 48, 48, [](Canvas& c) { NineFrame(c.Cr(), 48, 48, 14, Hex(0x8A5A2A), 0); });
    cat.Add("IMAGE_DLG_SEGMENT", "dialog", "segment", 16, 24, [](Canvas& c) { Chain(c.Cr(), 8, 0, 24); });
    cat.Add("IMAGE_DLG_CONNECTOR", "dialog", "connector", 44, 24, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        RoundedRect(cr, 2, 8, 40, 14, 5);
        FillVertical(cr, Palette::BrassLight, Palette::BrassDark, 8, 22);
        cairo_arc(cr, 22, 8, 6, M_PI, 2 * M_PI);
        SetColor(cr, Palette::BrassDark);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    // The replay bar's head: the Instant Replay button painted in where the
    // bar's image button lies (it draws only its hover and pressed looks),
    // and as tall as the bar's first purple button is low (83) plus the
    // 2 pixels the segments overlap.
    cat.Add("IMAGE_DLG_REPLAYTOP", "dialog", "replaytop", 72, 85, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        RoundedRect(cr, 1, 1, 70, 100, 12);
        WoodInPath(cr, 0, 0, 72, 102, 181, Palette::WoodDark);
        BrassRim(cr, 1, 1, 70, 100, 12, 3);
        IconButton(cr, 10, 10, 52, 44, Hex(0x2A6A9A), "replay", ButtonState::Rest);
    });
    // One segment for each purple button (44 high) the bar shows: the button
    // at its top, then a gap the height of a line of the 12-pixel outlined
    // font (19) and one pixel, where the shot number reads between the
    // buttons, then the 2 pixels the segments overlap.
    cat.Add("IMAGE_DLG_REPLAYSEGMENT", "dialog", "replaysegment", 72, 66, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        const double h = c.Height();
        cairo_save(cr);
        cairo_rectangle(cr, 1, 0, 70, h);
        cairo_clip(cr);
        WoodFill(cr, 0, 0, 72, h, 182, Palette::WoodDark);
        cairo_restore(cr);
        for (double x : {2.5, 69.5}) {
            cairo_move_to(cr, x, 0);
            cairo_line_to(cr, x, h);
        }
        SetColor(cr, Palette::Brass);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    cat.Add("IMAGE_DLG_STAGEBULLET", "dialog", "stagebullet", 16, 16, [](Canvas& c) { GlossyBall(c.Cr(), 8, 8, 7, Palette::Gold); });
    cat.Add("IMAGE_DLG_MASTERSTAGE", "dialog", "masterstage", 166, 176, [](Canvas& c) {
        // The last trial's master: Grandmother Tidewell with her tide-lamp lit.
        cairo_t* cr = c.Cr();
        cairo_rectangle(cr, 0, 0, 166, 176);
        FillVertical(cr, Hex(0x3A2A6A), Hex(0x140E2A), 0, 176);
        Rays(cr, 83, 70, 120, 16, Palette::Gold, 0.3);
        Pose pose;
        pose.mX = 78;
        pose.mY = 74;
        pose.mRadius = 44;
        pose.mTurn = 0.2;
        pose.mLookX = 0.2;
        pose.mProps = true;
        DrawCharacter(cr, 11, pose);
    });
    cat.Add("IMAGE_DLG_MASTERSTAGEPROGBAR", "dialog", "masterstageprogbar", 160, 28, [](Canvas& c) {
        ForEachCel(c, 1, 2, [&](int cel, int w, int h) {
            cairo_t* cr = c.Cr();
            RoundedRect(cr, 0, 1, w, h - 2, 6);
            FillVertical(cr, cel == 0 ? Hex(0xFFE070) : Hex(0x5A5A6A), cel == 0 ? Hex(0xE07A10) : Hex(0x2A2A3A), 1,
                         h - 1);
            for (int s = 1; s < 5; ++s) {
                cairo_rectangle(cr, s * 37.2, 1, 1.5, h - 2);
                SetColor(cr, Palette::Black, 0.4);
                cairo_fill(cr);
            }
        });
    }).Cels(1, 2);
    // The plates under the bottom buttons: drawn 32 left of and 20 above the
    // 136 x 48 button (the intro's, the story's and the character dialog's
    // Play Now!), with the same margin round it; the one-player character
    // dialog starts it 185 into its 400 pixels. The duel's plate sits 172
    // into 520 with its bottom 6 above the dialog's; its 112-wide button
    // starts 90 above that bottom, so the plate is as tall as to centre it.
    cat.Add("IMAGE_DLG_PLAYWIDGET1", "dialog", "playwidget1", 200, 88, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        RoundedRect(cr, 1, 1, 198, 86, 20);
        FillVertical(cr, Hex(0x4A2A14), Hex(0x24140A), 1, 87);
        BrassRim(cr, 1, 1, 198, 86, 20, 3);
    });
    cat.Add("IMAGE_DLG_PLAYWIDGET2", "dialog", "playwidget2", 176, 120, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        WoodPanel(cr, 1, 1, 174, 118, 20, 183);
    });
    auto playButton = [](double width, Rgb colour, const char* label) {
        return [width, colour, label](Canvas& c) {
            HoverStrip(c.Cr(), width, 48,
                       [&](ButtonState s) { PlaqueButton(c.Cr(), 0, 0, width, 48, colour, label, 20, s); });
        };
    };
    cat.Add("IMAGE_DLG_PLAYBUTTON1", "dialog", "playbutton1", 136, 96, playButton(136, Hex(0x2A8A2A), "")).Cels(1, 2);
    cat.Add("IMAGE_DLG_PLAYBUTTON2", "dialog", "playbutton2", 112, 96, playButton(112, Hex(0xA83A2A), "")).Cels(1, 2);
    cat.Add("IMAGE_DLG_STAGEBAR", "dialog", "stagebar", 300, 24, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        RoundedRect(cr, 1, 2, 298, 20, 10);
        SetColor(cr, Hex(0x0E1628));
        cairo_fill_preserve(cr);
        SetColor(cr, Palette::Brass);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    });
    cat.Add("IMAGE_DLG_STAGEPROGRESSBAR", "dialog", "stageprogressbar", 290, 14, [](Canvas& c) {
        RoundedRect(c.Cr(), 0, 1, 290, 12, 6);
        FillVertical(c.Cr(), Hex(0x90F090), Hex(0x208020), 1, 13);
    });
    cat.Add("IMAGE_DLG_STAGEPROGRESS", "dialog", "stageprogress", 182, 30, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        RoundedRect(cr, 1, 1, 180, 28, 10);
        SetColor(cr, Hex(0x0E1628));
        cairo_fill(cr);
        BrassRim(cr, 1, 1, 180, 28, 10, 3);
    });
    cat.Add("IMAGE_DLG_TEXTRECT", "dialog", "textrect", 24, 24, [](Canvas& c) {
        RoundedRect(c.Cr(), 0, 0, 24, 24, 7);
        SetColor(c.Cr(), Palette::White);
        cairo_fill(c.Cr());
    });
    cat.Add("IMAGE_DLG_QUESTIONMARK", "dialog", "questionmark", 40, 50, [](Canvas& c) {
        TextStyle t;
        t.mFace = Face::SerifBold;
        t.mSize = 44;
        t.mTop = Palette::White;
        t.mBottom = Hex(0xFFD060);
        t.mOutlineWidth = 3;
        DrawText(c.Cr(), "?", 20, 42, Align::Centre, t);
    });
    cat.Add("IMAGE_DLG_TIP", "dialog", "tip", 36, 40, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        Glow(cr, 18, 16, 18, Hex(0xFFF080), 0.6);
        GlossyBall(cr, 18, 16, 11, Hex(0xFFE060), 1.2);
        RoundedRect(cr, 12, 26, 12, 10, 2);
        SetColor(cr, Palette::Silver);
        cairo_fill(cr);
    });
    // The first three pictures stand above the first three levels' lessons;
    // the fourth, which no level shows, tells of the orange pegs.
    const char* instructionNames[4] = {"IMAGE_DLG_INSTRUCTIONS", "IMAGE_DLG_INSTRUCTIONS2", "IMAGE_DLG_INSTRUCTIONS3",
                                       "IMAGE_DLG_INSTRUCTIONS4"};
    std::vector<ControlLesson> pictures = ControlLessons();
    pictures.push_back({"", LessonScene::OrangePegs, "Clear every orange peg to win!"});
    for (size_t i = 0; i < std::size(instructionNames); ++i) {
        const ControlLesson lesson = pictures.at(i);
        cat.Add(instructionNames[i], "dialog", "instructions" + std::to_string(i + 1), 236, 130,
                [lesson](Canvas& c) { Instruction(c, lesson.mScene, lesson.mCaption); });
    }
    cat.Add("IMAGE_DLG_BUTTONOVERLAY2", "dialog", "buttonoverlay2", 220, 56, [](Canvas& c) { WoodPanel(c.Cr(), 0, 2, 220, 52, 20, 184); });
    cat.Add("IMAGE_DLG_STARBADGEICON", "dialog", "starbadgeicon", 32, 32, [](Canvas& c) {
        StarPath(c.Cr(), 16, 16, 15, 7, 5, 0);
        SetColor(c.Cr(), Palette::Gold);
        cairo_fill(c.Cr());
    });
    cat.Add("IMAGE_DLG_TINYLOCKED", "dialog", "tinylocked", 20, 24, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        cairo_arc(cr, 10, 10, 5.5, M_PI, 2 * M_PI);
        SetColor(cr, Palette::Silver);
        cairo_set_line_width(cr, 2.4);
        cairo_stroke(cr);
        RoundedRect(cr, 2, 10, 16, 12, 2);
        SetColor(cr, Palette::Gold);
        cairo_fill(cr);
    });
    cat.Add("IMAGE_DLG_PURPLEBUTTON", "dialog", "purplebutton", 56, 132, [](Canvas& c) { Pill(c, Hex(0x7A3AA8)); }).Cels(1, 3);
    cat.Add("IMAGE_DLG_MENU", "dialog", "menu", 60, 88, [](Canvas& c) {
        HoverStrip(c.Cr(), 60, 44, [&](ButtonState s) { IconButton(c.Cr(), 0, 0, 60, 44, Hex(0x8A5A2A), "menu", s); });
    }).Cels(1, 2);
    cat.Add("IMAGE_DLG_INSTANTREPLAY", "dialog", "instantreplay", 52, 88, [](Canvas& c) {
        HoverStrip(c.Cr(), 52, 44, [&](ButtonState s) { IconButton(c.Cr(), 0, 0, 52, 44, Hex(0x2A6A9A), "replay", s); });
    }).Cels(1, 2);
}

} // namespace Content

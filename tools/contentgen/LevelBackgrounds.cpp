/*
 * Paints one JPEG background per level. WriteLevelBackgrounds walks the level table and looks up
 * the theme of each level's stage in a name-to-painter map. It calls that painter on a fresh
 * canvas with a Variation built from the level. The seed comes from hashing the level's file name,
 * so reruns give identical pictures. The turn comes from the level's slot, so the levels of one
 * stage shift sun, light or colour in step. Each painter layers sky, sea, hills and props back to
 * front, then CalmPlayArea veils the whole picture before it is written.
 */
#include "LevelBackgrounds.h"

#include "Canvas.h"
#include "Output.h"
#include "Paint.h"
#include "Scenery.h"

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

namespace Content {

namespace {

using namespace Palette;

// Doubles rather than the header's ints, so expressions like kW - 20 or kW * 0.7 are computed in
// floating point without casts.
constexpr double kW = kLevelBackgroundWidth;
constexpr double kH = kLevelBackgroundHeight;

// What varies between the five levels of a stage: the generator for the
// scenery and how far the day has turned (0 the first level, 1 the last).
struct Variation {
    uint32_t mSeed;
    double mTurn;
};

// 32-bit FNV-1a over the name's bytes, so a given file name always yields the same seed. The
// uint8_t cast stops a negative char from sign-extending into the xor.
uint32_t NameSeed(const std::string& name)
{
    uint32_t hash = 2166136261u;
    for (char c : name)
        hash = (hash ^ uint8_t(c)) * 16777619u;
    return hash;
}

// A sun behind the pegs must not read as one of them: a pale, hazy disc
// without the orange rim of the menu scenery's sun.
void HazySun(cairo_t* cr, double cx, double cy, double r)
{
    // The halo goes down first so the disc is painted over it.
    Glow(cr, cx, cy, r * 2.4, Hex(0xFFF6DC), 0.5);
    // The gradient runs from nearly opaque at the centre to alpha 0 at radius r, so the disc has
    // no hard edge.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.99, 0.93, 0.8);
    cairo_pattern_add_color_stop_rgba(p, 0.8, 1, 0.96, 0.84, 0.6);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.96, 0.84, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    // The pattern is released only after cairo_fill has used it as the source.
    cairo_pattern_destroy(p);
}

// FillVertical fills the current path.
void Band(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double alphaTop = 1, double alphaBottom = 1)
{
    // The rectangle spans the full canvas width from y0 to y1, and FillVertical grades it from top
    // to bottom.
    cairo_rectangle(cr, 0, y0, kW, y1 - y0);
    FillVertical(cr, top, bottom, y0, y1, alphaTop, alphaBottom);
}

// The sky reaches a little below the horizon so no seam shows.
void Sky(cairo_t* cr, Rgb top, Rgb horizon, double horizonY)
{
    // For example, a horizonY of 300 paints rows 0 to 304.
    Band(cr, top, horizon, 0, horizonY + 4);
}

void Shallows(cairo_t* cr, const Variation& v)
{
    // The sky's top moves up to 60% of the way toward the warmer colour by the last level. The sun
    // travels from (120, 90) at turn 0 to (520, 150) at turn 1.
    Rgb top = Mix(Hex(0x7EC4EA), Hex(0xF0A878), v.mTurn * 0.6);
    Sky(cr, top, Hex(0xFBE3C0), 300);
    HazySun(cr, 120 + 400 * v.mTurn, 90 + 60 * v.mTurn, 34);
    Cloud(cr, 470, 80, 160, 40, White, 0.6, v.mSeed);
    // The glint's x uses the sun's formula, 120 + 400 * turn, so the reflection stays under the
    // sun.
    Sea(cr, 0, 300, kW, 90, Hex(0x5FB4D0), Hex(0x3A8CB0), 120 + 400 * v.mTurn, Hex(0xFFF2C8), v.mSeed);
    Hill(cr, Ridge(0, kW, 400, 12, 5, v.mSeed + 1), kH, Hex(0xF2D8A0), Hex(0xD8B676));
    // The generator is seeded with the level's own seed, so the stones are the same on every run
    // but differ between levels.
    Rng rng(v.mSeed);
    for (int i = 0; i < 7; ++i) {
        double x = rng.Uniform(20, kW - 20), y = rng.Uniform(440, 530);
        SetColor(cr, Mix(Stone, Hex(0x6A7A6A), rng.Uniform()), 0.9);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // A y scale of 0.55 flattens each circle into a low ellipse.
        cairo_scale(cr, 1, 0.55);
        cairo_arc(cr, 0, 0, rng.Uniform(14, 30), 0, 2 * M_PI);
        // Cairo keeps the path in device space, so restoring before the fill keeps the squashed
        // shape.
        cairo_restore(cr);
        cairo_fill(cr);
    }
}

void Harbour(cairo_t* cr, const Variation& v)
{
    // The sky's top darkens up to halfway toward Night across the stage.
    Sky(cr, Mix(Hex(0x3A3E7A), Night, v.mTurn * 0.5), Mix(Dusk, DuskGold, 0.5), 330);
    Sea(cr, 0, 330, kW, kH - 330, Hex(0x34507A), Hex(0x1A2648), 420, DuskGold, v.mSeed);
    cairo_save(cr);
    // Clipping to the quay rectangle keeps StoneFill inside 0..230 by 280..340. The restore drops
    // the clip again.
    cairo_rectangle(cr, 0, 280, 230, 60);
    cairo_clip(cr);
    StoneFill(cr, 0, 280, 230, 60, v.mSeed);
    cairo_restore(cr);
    for (int i = 0; i < 4; ++i)
        Cottage(cr, 20 + i * 52, 282, 44, 50, Mix(Cream, Stone, 0.3 + 0.1 * i), Mix(Red, WoodDark, 0.5), 0.5 + 0.5 * v.mTurn);
    for (int i = 0; i < 5; ++i)
        Glow(cr, 260 + i * 80, 300 + 6 * std::sin(i + v.mTurn * 3), 26, DuskGold, 0.55);
}

void Mill(cairo_t* cr, const Variation& v)
{
    Sky(cr, Hex(0x88C8F0), Mix(Hex(0xE8F4F0), DuskGold, v.mTurn * 0.5), 330);
    Cloud(cr, 160, 70, 180, 46, White, 0.7, v.mSeed);
    Cloud(cr, 500, 120, 140, 36, White, 0.5, v.mSeed + 3);
    Hill(cr, Ridge(0, kW, 330, 30, 4, v.mSeed), kH, Hex(0x8CC860), Hex(0x4A8A3A));
    // The mill: a tapering tower with four sails.
    double mx = 520, ground = 335;
    SetColor(cr, Mix(Cream, Stone, 0.25));
    cairo_move_to(cr, mx - 30, ground);
    cairo_line_to(cr, mx - 18, ground - 110);
    cairo_line_to(cr, mx + 18, ground - 110);
    cairo_line_to(cr, mx + 30, ground);
    cairo_fill(cr);
    SetColor(cr, WoodDark);
    for (int s = 0; s < 4; ++s) {
        // The sails sit a quarter turn apart and are offset by mTurn radians, so across a stage
        // they turn by up to one radian.
        double a = s * M_PI / 2 + v.mTurn;
        cairo_save(cr);
        cairo_translate(cr, mx, ground - 110);
        cairo_rotate(cr, a);
        cairo_rectangle(cr, 4, -7, 80, 14);
        // Each sail's path is kept after the restore, so the single fill below paints all four
        // sails together.
        cairo_restore(cr);
    }
    cairo_fill(cr);
    // The near hill is drawn after the mill so it hides the tower's base.
    Hill(cr, Ridge(0, kW, 430, 20, 6, v.mSeed + 7), kH, Hex(0x5E9E42), Hex(0x2E5E26));
    RoundTree(cr, 90, 440, 90, Palette::Leaf, WoodDark, v.mSeed);
    RoundTree(cr, 180, 446, 70, Mix(Palette::Leaf, Gold, 0.2), WoodDark, v.mSeed + 1);
}

void Lighthouse(cairo_t* cr, const Variation& v)
{
    NightSky(cr, kW, 330, 0.2 + 0.2 * v.mTurn);
    StarField(cr, 0, 0, kW, 300, 90, v.mSeed, 0.8);
    Moon(cr, 110, 80, 26, 0.6);
    Sea(cr, 0, 330, kW, kH - 330, Hex(0x203A66), Hex(0x0E1A34), 110, Silver, v.mSeed);
    // The headland runs from x 430 to the right edge and is filled down only to 420.
    Hill(cr, Ridge(430, kW, 320, 18, 3, v.mSeed), 420, StoneDark, Hex(0x22242C));
    double lx = 560;
    Rays(cr, lx, 170, 380, 2, Hex(0xFFF0B0), 0.22);
    SetColor(cr, Cream);
    // The tower is a trapezoid, 44 wide at 330 and 28 wide at 180.
    cairo_move_to(cr, lx - 22, 330);
    cairo_line_to(cr, lx - 14, 180);
    cairo_line_to(cr, lx + 14, 180);
    cairo_line_to(cr, lx + 22, 330);
    cairo_fill(cr);
    SetColor(cr, Red);
    for (int b = 0; b < 3; ++b)
        cairo_rectangle(cr, lx - 20 + b * 1.5, 300 - b * 45, 40 - b * 3, 14);
    cairo_fill(cr);
    // The lamp's glow is drawn last so it lies over the top of the tower.
    Glow(cr, lx, 172, 40, Hex(0xFFF0B0), 0.9);
}

void Orchard(cairo_t* cr, const Variation& v)
{
    Sky(cr, Mix(Hex(0x9AD0F0), Hex(0xE8A060), v.mTurn * 0.5), Hex(0xFCE8C0), 320);
    HazySun(cr, 520, 80 + 40 * v.mTurn, 30);
    Hill(cr, Ridge(0, kW, 300, 25, 4, v.mSeed), kH, Hex(0xA8D070), Hex(0x6A9A48));
    Rng rng(v.mSeed);
    // The trees are spaced 115 apart with ±15 of jitter, and each gets its own seed (mSeed + i).
    for (int i = 0; i < 6; ++i)
        RoundTree(cr, 40 + i * 115 + rng.Uniform(-15, 15), 330, rng.Uniform(70, 100), Palette::Leaf, WoodDark,
                  v.mSeed + i, Hex(0xD83A4A));
    Hill(cr, Ridge(0, kW, 470, 10, 6, v.mSeed + 9), kH, Hex(0x5A8A3A), Hex(0x365A26));
    // The vine runs along the bottom edge across the full 646 width.
    BrambleVine(cr, {{0, 520}, {160, 500}, {330, 525}, {480, 505}, {646, 520}}, 5, v.mSeed);
}

void Caves(cairo_t* cr, const Variation& v)
{
    StoneFill(cr, 0, 0, kW, kH, v.mSeed);
    // Darkens the stone more toward the bottom, from alpha 0.35 to 0.55.
    Band(cr, Black, Black, 0, kH, 0.35, 0.55);
    // The cave mouth opens on the night sea.
    cairo_save(cr);
    // The arch rises from (380, bottom) to (620, bottom) with control points at y 250. Closed and
    // clipped, it limits the night scene to the cave mouth.
    cairo_move_to(cr, 380, kH);
    cairo_curve_to(cr, 380, 250, 620, 250, 620, kH);
    cairo_close_path(cr);
    cairo_clip(cr);
    NightSky(cr, kW, 440, 0.3);
    StarField(cr, 380, 250, 240, 180, 30, v.mSeed, 0.8);
    // The height of 103 is kH - 440, so the sea reaches the bottom edge.
    Sea(cr, 380, 440, 240, 103, Hex(0x1E3A62), Hex(0x0C1830), 500, Silver, v.mSeed);
    cairo_restore(cr);
    Rng rng(v.mSeed);
    // The glows use the left part of the picture only (x 30..360), and their colour moves toward
    // the second colour with the turn.
    for (int i = 0; i < 8; ++i)
        Glow(cr, rng.Uniform(30, 360), rng.Uniform(60, 500), rng.Uniform(14, 26),
             Mix(Teal, Hex(0x88F0E0), v.mTurn), 0.5);
}

void Locks(cairo_t* cr, const Variation& v)
{
    Sky(cr, Hex(0xA8BCC8), Hex(0xE0E6DA), 300);
    Cloud(cr, 320, 90, 300, 60, White, 0.5, v.mSeed);
    Hill(cr, Ridge(0, kW, 290, 22, 4, v.mSeed), kH, Hex(0x7AA060), Hex(0x4E7440));
    for (int i = 0; i < 5; ++i)
        PineTree(cr, 30 + i * 40, 300, 70 + 10 * (i % 2), Hex(0x2E5A3A));
    cairo_save(cr);
    // The stone wall is confined to the band from 360 to 400. The water starts right below it.
    cairo_rectangle(cr, 0, 360, kW, 40);
    cairo_clip(cr);
    StoneFill(cr, 0, 360, kW, 40, v.mSeed);
    cairo_restore(cr);
    Sea(cr, 0, 400, kW, kH - 400, Hex(0x4A6A58), Hex(0x26402E), 300, Hex(0xD8E0C8), v.mSeed);
    SetColor(cr, WoodDark);
    // The gate post slides up to 40 units right over the stage.
    cairo_rectangle(cr, 300 + 40 * v.mTurn, 340, 14, 70);
    cairo_fill(cr);
}

void Fair(cairo_t* cr, const Variation& v)
{
    NightSky(cr, kW, 400, 0.5);
    StarField(cr, 0, 0, kW, 320, 60, v.mSeed, 0.6);
    Rng rng(v.mSeed);
    const Rgb colours[] = {Gold, Hex(0xF060A0), Hex(0x60E0F0), Hex(0x90F060)};
    for (int i = 0; i < 4; ++i) {
        double x = rng.Uniform(60, kW - 60), y = rng.Uniform(50, 200);
        // The colour index rotates with the turn. int(turn * 4) is 0 to 4 for slots 1 to 5, so
        // slot 3 (turn 0.5) starts ray 0 on colours[2]. Slot 5 wraps back to slot 1's order.
        Rays(cr, x, y, rng.Uniform(40, 70), 16, colours[(i + int(v.mTurn * 4)) % 4], 0.5);
    }
    // Striped tents.
    for (int t = 0; t < 3; ++t) {
        // The tent centres are 100, 320 and 540. Each tent has six wedges, 25 wide at the base,
        // that meet at an apex 120 above.
        double cx = 100 + t * 220, base = 470, w = 150;
        for (int s = 0; s < 6; ++s) {
            SetColor(cr, s % 2 ? Cream : Red);
            cairo_move_to(cr, cx, base - 120);
            cairo_line_to(cr, cx - w / 2 + s * w / 6, base);
            cairo_line_to(cr, cx - w / 2 + (s + 1) * w / 6, base);
            cairo_fill(cr);
        }
    }
    // The ground starts exactly at the tents' base line.
    Band(cr, Hex(0x2A3A22), Hex(0x141C10), 470, kH);
    for (int i = 0; i < 12; ++i)
        Glow(cr, 20 + i * 55, 380 + 20 * std::sin(i * 0.9), 10, colours[i % 4], 0.9);
}

void Ferry(cairo_t* cr, const Variation& v)
{
    Sky(cr, Hex(0x5AA8E8), Hex(0xD8ECF4), 290);
    Cloud(cr, 140, 90, 200, 50, White, 0.8, v.mSeed);
    Cloud(cr, 480, 60, 160, 40, White, 0.6, v.mSeed + 1);
    Hill(cr, Ridge(360, kW, 280, 20, 3, v.mSeed), 300, Hex(0x6A9A80), Hex(0x4A7A62));
    // The glint moves from x 200 to 400 across the stage.
    Sea(cr, 0, 290, kW, kH - 290, Hex(0x3A90C0), Hex(0x1C5A88), 200 + 200 * v.mTurn, White, v.mSeed);
    // A small ferry on the horizon.
    double fx = 100 + 380 * v.mTurn;
    SetColor(cr, Cream);
    cairo_rectangle(cr, fx, 270, 50, 14);
    cairo_fill(cr);
    SetColor(cr, Red);
    cairo_rectangle(cr, fx + 18, 258, 10, 12);
    cairo_fill(cr);
}

void Reef(cairo_t* cr, const Variation& v)
{
    // One gradient over the whole canvas with no horizon, so the scene reads as underwater.
    Band(cr, Hex(0x2AA6B8), Hex(0x0A2A54), 0, kH);
    // The rays start above the top edge so their source is never visible.
    Rays(cr, 200 + 200 * v.mTurn, -40, 520, 9, Hex(0xC8F8FF), 0.12);
    Rng rng(v.mSeed);
    const Rgb coral[] = {Hex(0xF07A6A), Hex(0xF0B04A), Hex(0xC060D0), Hex(0x60D0A0)};
    for (int i = 0; i < 9; ++i) {
        double x = 20 + i * 76 + rng.Uniform(-12, 12);
        // One colour per clump of five fronds, each rising from y 540 within ±0.6 radians of
        // straight up. Content:: is needed because Palette::Leaf is also in scope.
        Rgb c = coral[rng.Int(4)];
        for (int b = 0; b < 5; ++b)
            Content::Leaf(cr, x, 540, rng.Uniform(50, 100), -M_PI / 2 + rng.Uniform(-0.6, 0.6), c);
    }
    // The bubbles keep drawing from the same generator, so their places depend on every draw
    // before them.
    for (int i = 0; i < 25; ++i)
        Ring(cr, rng.Uniform(0, kW), rng.Uniform(0, kH), rng.Uniform(2, 6), 1, White, 0.35);
}

void Storm(cairo_t* cr, const Variation& v)
{
    Sky(cr, Hex(0x2A2E3A), Hex(0x6A6E7A), 320);
    Rng rng(v.mSeed);
    for (int i = 0; i < 6; ++i)
        Cloud(cr, rng.Uniform(0, kW), rng.Uniform(30, 200), 220, 60, Hex(0x40444E), 0.8, v.mSeed + i);
    // A fork of lightning far off.
    double x = 150 + 350 * v.mTurn, y = 120;
    cairo_move_to(cr, x, y);
    // The bolt walks down 18 to 34 per step until it passes the horizon at 320, which takes at
    // most 12 steps from y 120.
    while (y < 320) {
        x += rng.Uniform(-18, 18);
        y += rng.Uniform(18, 34);
        cairo_line_to(cr, x, y);
    }
    SetColor(cr, Hex(0xE8F0FF), 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The sea is painted after the stroke, so any last segment below 320 is covered.
    Sea(cr, 0, 320, kW, kH - 320, Hex(0x3A4E5A), Hex(0x16222A), 300, Silver, v.mSeed);
}

void Moonrise(cairo_t* cr, const Variation& v)
{
    NightSky(cr, kW, 340, 0.4 - 0.3 * v.mTurn);
    StarField(cr, 0, 0, kW, 320, 120, v.mSeed);
    // The moon climbs from y 300 to 150 across the stage. Its x of 325 matches the sea glint's x.
    Moon(cr, 325, 300 - 150 * v.mTurn, 48, 1.0);
    Sea(cr, 0, 340, kW, kH - 340, Hex(0x1E3060), Hex(0x0A1028), 325, Silver, v.mSeed);
    // Two vines frame the left and right edges.
    BrambleVine(cr, {{0, 80}, {30, 220}, {10, 400}, {40, 540}}, 6, v.mSeed);
    BrambleVine(cr, {{646, 60}, {616, 240}, {636, 420}, {606, 540}}, 6, v.mSeed + 1);
}

void Isles(cairo_t* cr, const Variation& v)
{
    Sky(cr, Hex(0x5A4A9A), Mix(Dusk, DuskGold, 0.3 + 0.4 * v.mTurn), 320);
    HazySun(cr, 420, 300, 40);
    Sea(cr, 0, 320, kW, kH - 320, Hex(0x6A4A7A), Hex(0x241C40), 420, DuskGold, v.mSeed);
    Rng rng(v.mSeed);
    for (int i = 0; i < 3; ++i) {
        double x = 60 + i * 220 + rng.Uniform(-30, 30);
        // Three islets sit about 220 apart with ±30 of jitter. Each is a 120-wide ridge at 318,
        // filled to 326, topped by one pine.
        Hill(cr, Ridge(x - 60, x + 60, 318, 16, 2, v.mSeed + i), 326, Hex(0x3A2A4A), Hex(0x2A1E38));
        PineTree(cr, x, 318, 50, Hex(0x2A1E38));
    }
}

const std::map<std::string, std::function<void(cairo_t*, const Variation&)>>& Painters()
{
    // A function-local static, built once on the first call. Its keys are the theme names of the
    // stage rows; a theme missing here makes WriteLevelBackgrounds throw.
    static const std::map<std::string, std::function<void(cairo_t*, const Variation&)>> painters = {
        {"shallows", Shallows}, {"harbour", Harbour}, {"mill", Mill},   {"lighthouse", Lighthouse},
        {"orchard", Orchard},   {"caves", Caves},     {"locks", Locks}, {"fair", Fair},
        {"ferry", Ferry},       {"reef", Reef},       {"storm", Storm}, {"moonrise", Moonrise},
        {"isles", Isles},
    };
    return painters;
}

// Softens the middle of the picture, where the pegs are, so they read
// clearly over any scene, and darkens the rim a little.
void CalmPlayArea(cairo_t* cr)
{
    // The gradient runs from an inner radius of 60 to 0.7 * kW (about 452). The corners lie about
    // 422 from the centre, so every pixel falls within the stops.
    cairo_pattern_t* veil = cairo_pattern_create_radial(kW / 2, kH / 2, 60, kW / 2, kH / 2, kW * 0.7);
    cairo_pattern_add_color_stop_rgba(veil, 0, 0.04, 0.06, 0.12, 0.38);
    cairo_pattern_add_color_stop_rgba(veil, 0.7, 0.04, 0.06, 0.12, 0.22);
    cairo_pattern_add_color_stop_rgba(veil, 1, 0.02, 0.03, 0.06, 0.35);
    cairo_set_source(cr, veil);
    cairo_paint(cr);
    cairo_pattern_destroy(veil);
}

} // namespace

void WriteLevelBackgrounds(Output& output, const LevelTableData::LevelTable& table)
{
    for (const LevelTableData::LevelRow& level : table.mLevels) {
        const LevelTableData::StageRow* stage = table.FindStage(level.mSet, level.mStage);
        auto painter = Painters().find(stage->mTheme);
        if (painter == Painters().end())
            throw std::runtime_error("no painter for the theme " + stage->mTheme);
        Canvas canvas(kLevelBackgroundWidth, kLevelBackgroundHeight);
        // Slots 1 to 5 give turns of 0, 0.25, 0.5, 0.75 and 1.
        Variation variation{NameSeed(level.mFileName), (level.mSlot - 1) / 4.0};
        painter->second(canvas.Cr(), variation);
        // The veil comes after the painter so it covers every theme alike.
        CalmPlayArea(canvas.Cr());
        output.WriteJpeg("levels/" + level.mFileName + ".jpg", canvas.StraightPixels(), canvas.Width(),
                         canvas.Height(), 90);
    }
}

} // namespace Content

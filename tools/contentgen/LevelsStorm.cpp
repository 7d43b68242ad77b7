// Storm Coast: every idea of the voyage so far thrown together by the
// weather: gusts that blow rows of pegs and then drop, shutters that slam,
// a whirlpool that drains, a wreck, a thunderhead and a rip current.
#include "LevelDescriptions.h"
#include "SeaLevelParts.h"

#include <algorithm>
#include <cmath>

namespace Content {

namespace {

constexpr const char* kStormBumper = "moonbumper";

// A streak of rain: count pegs slanting down to the left from its top.
std::vector<Pt> Streak(Pt top, int count)
{
    std::vector<Pt> points;
    const Pt d = Direction(-110);
    for (int i = 0; i < count; ++i)
        points.push_back({top.x + 26 * d.x * float(i), top.y + 26 * d.y * float(i)});
    return points;
}

// A current: a wavy row of pegs across the field.
std::vector<Pt> Current(float y, float x0, float x1, int count, float lift)
{
    std::vector<Pt> points = LinePoints({x0, y}, {x1, y}, count);
    for (size_t i = 0; i < points.size(); ++i)
        points[i].y += lift * Direction(90.0f * float(i)).y;
    return points;
}

void Squall(Level& l)
{
    // Three bands of rain; the middle one is blown across by gusts that
    // rest between blows. Shutters slide when knocked, a bolt kicks the ball
    // away and a two-sided awning shelters the hole beneath it.
    for (int band = 0; band < 3; ++band) {
        const float y = 128 + 104 * float(band);
        Quib::PhysObj* gust = nullptr;
        if (band == 1)
            gust = l.Carrier({325, y}, Path::LeftRight(30, 520).Pauses(140, 25, 140, 75));
        for (int col = 0; col < 8; ++col) {
            // The middle is the bolt's.
            if (col == 3 || col == 4)
                continue;
            const float x = 88 + 70 * float(col) + (band % 2) * 22;
            for (Quib::Ball* peg : PegsClearOfOthers(l, Streak({x, y}, band == 1 ? 4 : 3))) {
                if (gust)
                    l.Ride(peg, gust);
            }
        }
    }
    // Shutters either side of the middle, sliding open and shut.
    for (float side : {-1.0f, 1.0f}) {
        Quib::Poly* shutter = l.Box({325 + side * 150, 212}, 56, 10, side * 12);
        l.Set(shutter, "physobj_solidcolor", 0x30404C);
        l.Set(shutter, "physobj_outlinecolor", 0xB8C8D8);
        Gate(l, shutter, Path::LeftRight(24, 120));
    }
    Kicker(l, {325, 292}, {{-8, -24}, {8, -30}, {2, -6}, {12, -6}, {-8, 28}, {-2, 2}, {-12, 2}});
    Quib::Poly* awning = Shelf(l, {{270, 378}, {325, 352}, {380, 378}}, 0);
    l.Set(awning, "physobj_outlinecolor", 0xE8F0FF);
    ScoreHole(l, {325, 404}, 48, 20, 10000, false);
    Bumper(l, {325, 196}, kStormBumper);
    for (Pt at : std::vector<Pt>{{36, 404}, {614, 404}})
        FlipperFlag(l, l.Peg(at), 1);
}

void Whirlpool(Level& l)
{
    // Two arms spiral into a drain that sends the ball back up; the inner
    // ring turns, paddles spin at the rim and anemones wait outside.
    const Pt eye{325, 290};
    for (float start : {90.0f, 270.0f}) {
        const auto arm = PegsClearOfOthers(l, SpiralPoints(eye, 62, 150, 1.1f, 30, start));
        CrumblingPegs(l, {arm.end() - std::min<size_t>(arm.size(), 3), arm.end()});
    }
    for (int i = 0; i < 6; ++i) {
        Quib::Ball* peg = l.Peg(eye);
        l.Move(peg, Path::Circle(38, 480).Phase(100.0f / 6 * float(i)).Reverse());
    }
    Portal(l, eye, {90, 110}, 60, 26);
    for (Pt at : std::vector<Pt>{{120, 380}, {530, 380}}) {
        Quib::Poly* paddle = l.Box(at, 70, 10);
        l.Set(paddle, "physobj_solidcolor", 0x30404C);
        l.Set(paddle, "physobj_outlinecolor", 0xB8C8D8);
        l.Move(paddle, Path::Spin(300));
    }
    for (Pt at : std::vector<Pt>{{90, 250}, {560, 250}, {560, 120}})
        Bumper(l, at, kStormBumper);
    const auto fixed = PegsAt(l, {{60, 180}, {110, 180}, {590, 180}, {540, 180}});
    l.Fixed(fixed[0], Quib::PEG_GOAL);
    l.Fixed(fixed[2], Quib::PEG_GOAL);
    PegsAt(l, LinePoints({40, 270}, {40, 360}, 4));
    PegsAt(l, LinePoints({610, 270}, {610, 360}, 4));
}

void Shipwreck(Level& l)
{
    // A hull broken in two between the rocks, its mast still standing; the
    // hold's gold is fixed, its rotten planks crumble, a shoal swims past
    // and the porthole pays.
    const auto leftHull = l.BrickArc({230, 250}, 150, -150, -80, 5, 3, 16);
    const auto rightHull = l.BrickArc({420, 250}, 150, -100, -30, 5, 3, 16);
    for (auto* plank : {leftHull[0], rightHull[4]})
        l.Set(plank, "peg_crumble", 1);
    PegsAt(l, ArcPoints({230, 250}, 118, -145, -85, 5));
    PegsAt(l, ArcPoints({420, 250}, 118, -95, -35, 5));
    // The mast: a planked post under the crow's nest, whose pegs cap it so
    // no ball rests on top.
    PlankWall(l, {325, 302}, 14, 196);
    PegsAt(l, RingPoints({325, 175}, 22, 6, 120));
    const auto gold = PegsAt(l, {{280, 372}, {370, 372}, {300, 400}, {350, 400}});
    l.Fixed(gold[0], Quib::PEG_GOAL);
    l.Fixed(gold[1], Quib::PEG_GOAL);
    ScoreHole(l, {120, 200}, 48, 20, 10000, false);
    Rock(l, {60, 392}, false);
    Rock(l, {590, 392}, true);
    Quib::PhysObj* shoal = l.Carrier({500, 170}, Path::Ellipse(40, 18, 600));
    for (Quib::Ball* fish : PegsAt(l, {{470, 170}, {495, 158}, {495, 182}, {520, 170}}))
        l.Ride(fish, shoal);
    Bumper(l, {120, 130}, kStormBumper);
    Bubbles(l, {325, 380}, 60, 10);
    PegsAt(l, Current(100, 40, 200, 6, 8));
    PegsAt(l, Current(100, 450, 610, 6, 8));
    PegsAt(l, LinePoints({60, 250}, {60, 320}, 3));
    PegsAt(l, LinePoints({590, 250}, {590, 320}, 3));
}

// Points round the outside of overlapping circles, none inside another.
std::vector<Pt> CloudOutline(const std::vector<Pt>& centres, const std::vector<float>& radii, float floorY)
{
    std::vector<Pt> points;
    for (size_t i = 0; i < centres.size(); ++i) {
        const int count = int(2 * 3.14159f * radii[i] / 34);
        for (Pt p : RingPoints(centres[i], radii[i], count)) {
            bool inside = p.y > floorY;
            for (size_t j = 0; j < centres.size(); ++j) {
                if (j != i && std::hypot(p.x - centres[j].x, p.y - centres[j].y) < radii[j] + 8)
                    inside = true;
            }
            if (!inside)
                points.push_back(p);
        }
    }
    return points;
}

void Thunderhead(Level& l)
{
    // A thunderhead of pegs with anemones in its belly; bolts fork down
    // from it to kickers, rain falls, and clouds drift in front of it all.
    const float floor = 290;
    PegsClearOfOthers(l, CloudOutline({{195, 245}, {285, 215}, {380, 220}, {465, 250}}, {55, 60, 62, 50}, floor));
    PegsClearOfOthers(l, LinePoints({160, floor}, {500, floor}, 10));
    for (Pt at : std::vector<Pt>{{240, 240}, {330, 225}, {420, 245}})
        Bumper(l, at, kStormBumper);
    for (float x : {190.0f, 325.0f, 460.0f}) {
        const auto bolt = PegsAt(l, {{x, 322}, {x + 16, 348}, {x - 4, 372}, {x + 12, 398}});
        l.Fixed(bolt[3], Quib::PEG_GOAL);
    }
    Kicker(l, {70, 330}, {{-16, -40}, {16, 0}, {-16, 40}});
    Kicker(l, {580, 330}, {{16, -40}, {-16, 0}, {16, 40}});
    Quib::Emitter* rain = l.Sparkles({325, 360}, 300, 10, 0.1f);
    l.Set(rain, "emitter_vely", 2.0);
    for (float side : {-1.0f, 1.0f}) {
        Quib::Poly* cloud = Picture(l, {325 + side * 215, 92}, 200, 90, "stormcloud",
                                    side < 0 ? Layer::Foreground2 : Layer::Foreground);
        l.Set(cloud, "physobj_drawfloat", 1);
        l.Move(cloud, Path::LeftRight(12, 1400).Phase(side < 0 ? 0 : 50));
    }
    PegsAt(l, LinePoints({50, 150}, {50, 250}, 4));
    PegsAt(l, LinePoints({600, 150}, {600, 250}, 4));
    CrumblingPegs(l, PegsAt(l, {{120, 420}, {530, 420}, {260, 424}, {390, 424}}));
}

void Riptide(Level& l)
{
    // Currents run each way in turn and rest between surges; the shelves at
    // the sides hold from above only, a gate in the middle slides aside when
    // knocked, and a rip at the lower left throws the ball back out to sea.
    for (int row = 0; row < 5; ++row) {
        const float y = 165 + 60 * float(row);
        Path surge = Path::LeftRight(34, 560).Pauses(120, 25, 120, 75).Phase(row % 2 == 0 ? 0 : 50);
        Quib::PhysObj* current = l.Carrier({325, y}, surge);
        for (Quib::Ball* peg : PegsClearOfOthers(l, Current(y, 125, 525, 11, 10)))
            l.Ride(peg, current);
    }
    for (int row = 0; row < 3; ++row) {
        const float y = 195 + 60 * float(row);
        // Built left to right, a level edge holds from below; turned over
        // it holds from above. The right shelf is built the other way round.
        Shelf(l, {{30, y - 12}, {88, y + 8}}, -1);
        Shelf(l, {{620, y - 12}, {562, y + 8}}, 1);
    }
    Portal(l, {52, 380}, {600, 110}, 50, 28);
    ScoreHole(l, {598, 390}, 40, 20, 5000, false);
    for (Pt at : std::vector<Pt>{{60, 120}, {100, 140}, {550, 140}}) {
        Quib::Ball* bumper = Bumper(l, at, kStormBumper);
        l.Set(bumper, "physobj_drawsort", 1);
    }
}

} // namespace

void AddStormLevels(LevelDescriptions& into)
{
    into["squall"] = Squall;
    into["whirlpool"] = Whirlpool;
    into["shipwreck"] = Shipwreck;
    into["thunderhead"] = Thunderhead;
    into["riptide"] = Riptide;
}

} // namespace Content

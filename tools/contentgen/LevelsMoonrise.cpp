// Moonrise Tide: the finale. The moon climbs through the stage's five
// skies while every idea of the voyage plays at once: bricks, movers,
// spinners, fixed and crumbling pegs, teleports, gates and pauses,
// emitters, riders, bumpers and scoring holes.
#include "LevelDescriptions.h"
#include "SeaLevelParts.h"

#include <cmath>

namespace Content {

namespace {

constexpr const char* kMoonstone = "moonbumper";

// A five-pointed star of pegs round a middle one.
std::vector<Quib::Ball*> Star(Level& l, Pt centre, float radius = 25)
{
    std::vector<Pt> points = RingPoints(centre, radius, 5, 90);
    points.push_back(centre);
    return PegsAt(l, points);
}

// cols x rows of pegs 30 apart from the top left, every second row shifted.
std::vector<Pt> Cluster(Pt topLeft, int cols, int rows)
{
    std::vector<Pt> points;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col)
            points.push_back({topLeft.x + 30 * float(col) + 15 * float(row % 2), topLeft.y + 28 * float(row)});
    }
    return points;
}

Quib::Emitter* Twinkle(Level& l, Pt at, int32_t height = 50)
{
    Quib::Emitter* e = l.Sparkles(at, 50, height, 0.04f);
    l.Set(e, "emitter_circular", 1);
    return e;
}

// Sparkles on a score hole would hide its points most of the time: they
// twinkle in a band just above its plate.
void TwinkleOver(Level& l, Pt hole)
{
    Twinkle(l, {hole.x, hole.y - 36}, 12);
}

void Moonrise(Level& l)
{
    // A crescent of pegs and bricks cradles the rising moon; three
    // moonstones circle it and guard the hole at its heart. Stars to the
    // east, shore rocks at the foot.
    const Pt moon{327, 300};
    const auto outer = PegsAt(l, ArcPoints(moon, 145, 100, 240, 16));
    PegsAt(l, ArcPoints({385, 300}, 130, 122, 238, 8));
    l.BrickArc(moon, 110, 132, 228, 5, 3, 14);
    CrumblingPegs(l, {outer.begin(), outer.begin() + 3});
    ScoreHole(l, moon, 48, 20, 20000, false);
    for (int i = 0; i < 3; ++i) {
        Quib::Ball* stone = Bumper(l, moon, kMoonstone);
        l.Move(stone, Path::Circle(40, 600).Phase(100.0f / 3 * float(i)));
    }
    for (Pt at : std::vector<Pt>{{520, 150}, {585, 265}, {500, 365}, {110, 120}}) {
        l.Fixed(Star(l, at).back(), Quib::PEG_GOAL);
        Twinkle(l, at);
    }
    Rock(l, {100, 385}, false);
    Rock(l, {550, 385}, true);
    Portal(l, {560, 200}, {80, 210}, 80, 26);
    // A sea wall at the south-east: rises with the tide, waits, falls.
    Quib::Poly* wall = l.Box({440, 420}, 60, 10, 8);
    l.Set(wall, "physobj_solidcolor", 0x2A3A5A);
    l.Set(wall, "physobj_outlinecolor", 0xC8D8F0);
    l.Move(wall, Path::UpDown(10, 400).Pauses(120, 25, 120, 75));
    for (Pt at : std::vector<Pt>{{32, 404}, {618, 404}})
        FlipperFlag(l, l.Peg(at), 2);
}

// A swell of pegs: a sine across the field.
std::vector<Pt> Swell(float y, float x0, float x1, int count, float amplitude, float phaseDeg)
{
    std::vector<Pt> points = LinePoints({x0, y}, {x1, y}, count);
    for (size_t i = 0; i < points.size(); ++i)
        points[i].y += amplitude * Direction(phaseDeg + 60.0f * float(i)).y;
    return points;
}

void HighTide(Level& l)
{
    // Four swells rise and fall out of step; buoys bob at their ends; a
    // breakwater at the foot turns balls away from above only; rock pools
    // score.
    for (int row = 0; row < 4; ++row) {
        const float y = 180 + 62 * float(row);
        Quib::PhysObj* swell = l.Carrier({325, y}, Path::UpDown(8, 360).Phase(25.0f * float(row)));
        const auto pegs = PegsAt(l, Swell(y, 100, 550, 14, 10, 90.0f * float(row)));
        for (Quib::Ball* peg : pegs)
            l.Ride(peg, swell);
        if (row == 0)
            CrumblingPegs(l, pegs);
        if (row == 2)
            l.Fixed(pegs[7], Quib::PEG_GOAL);
    }
    for (Pt at : std::vector<Pt>{{50, 211}, {50, 335}, {600, 273}, {600, 150}}) {
        Quib::Ball* buoy = Bumper(l, at, kMoonstone);
        l.Move(buoy, Path::UpDown(6, 300).Phase(float(int(at.y) % 100)));
        l.Set(buoy, "physobj_drawsort", 1);
    }
    OneWayLine(l, {190, 432}, {325, 408}, 0xC8E0FF);
    OneWayLine(l, {325, 408}, {460, 432}, 0xC8E0FF);
    ScoreHole(l, {80, 410}, 40, 20, 5000, false);
    ScoreHole(l, {570, 410}, 40, 20, 5000, false);
    Quib::Emitter* spray = l.Sparkles({325, 160}, 400, 10, 0.05f);
    l.Set(spray, "emitter_vely", -0.4);
    PegsAt(l, {{150, 120}, {120, 100}, {500, 120}, {530, 100}});
    for (Pt at : std::vector<Pt>{{30, 400}, {620, 400}})
        FlipperFlag(l, l.Peg(at), 1);
}

// A clock hand about the pivot, pointing right at tick 0: from inner to
// outer, width wide at its middle.
Quib::Poly* Hand(Level& l, Pt pivot, float inner, float outer, float width)
{
    const float mid = (inner + outer) / 2;
    Quib::Poly* hand = l.Polygon(pivot, {{inner, -width / 4}, {mid, -width / 2}, {outer, 0}, {mid, width / 2},
                                         {inner, width / 4}});
    l.Set(hand, "physobj_solidcolor", 0xE8D8A0);
    l.Set(hand, "physobj_outlinecolor", 0x6A4512);
    l.Set(hand, "physobj_ballstopreset", 1);
    return hand;
}

void TideClock(Level& l)
{
    // Hour bricks, a ring of minutes, two hands turning the wrong way round
    // a moonstone; tide gauges rise, wait and fall at the sides; holes at
    // three and nine send the ball round to the other side's top.
    const Pt face{325, 295};
    for (int h = 0; h < 12; ++h)
        l.BrickAt(face, 115, 30.0f * float(h), 12, 16);
    const auto minutes = PegsAt(l, RingPoints(face, 96, 16, 90));
    for (size_t i = 0; i < minutes.size(); ++i) {
        if (i % 4 == 0)
            l.Fixed(minutes[i], Quib::PEG_GOAL);
        else if (i % 2 == 1)
            l.Set(minutes[i], "peg_crumble", 1);
    }
    Bumper(l, face, kMoonstone);
    l.Move(Hand(l, face, 20, 70, 10), Path::Spin(900).Reverse());
    l.Move(Hand(l, face, 20, 50, 14), Path::Spin(3600).Reverse().Phase(70));
    Portal(l, {40, 295}, {600, 200}, 60, 26);
    Portal(l, {610, 295}, {50, 200}, 60, 26);
    for (float side : {-1.0f, 1.0f}) {
        Quib::Poly* gauge = l.Polygon({325 + side * 215, 392}, {{-6, -22}, {0, -28}, {6, -22}, {6, 22}, {-6, 22}});
        l.Set(gauge, "physobj_solidcolor", 0x2A3A5A);
        l.Set(gauge, "physobj_outlinecolor", 0xC8D8F0);
        l.Move(gauge, Path::UpDown(16, 500).Pauses(150, 25, 150, 75).Phase(side < 0 ? 0 : 50));
        PegsAt(l, {{325 + side * 215, 330}});
        PegsAt(l, Cluster({side < 0 ? 45.0f : 560.0f, 80}, 2, 3));
        PegsAt(l, LinePoints({325 + side * 215, 150}, {325 + side * 215, 250}, 4));
        PegsAt(l, {{325 + side * 165, 410}});
    }
    Quib::Emitter* glow = l.Sparkles(face, 40, 40, 0.05f);
    l.Set(glow, "emitter_circular", 1);
}

void BrambleCrown(Level& l)
{
    // A crown of five points on a band of bricks, moonstones set between
    // the points and rubies at their tips; bramble curls either side
    // crumbles, berries circle below them, crosses turn at the top corners
    // and a hole under the band sends the ball back up.
    const std::vector<Pt> points = {{150, 340}, {160, 212}, {201, 300}, {242, 190}, {283, 300}, {325, 176},
                                    {367, 300}, {408, 190}, {449, 300}, {490, 212}, {500, 340}};
    // The corners come close across each point: a peg too near another is left out.
    const auto rim = PegsClearOfOthers(l, PolylinePoints(points, 34, false));
    for (Quib::Ball* peg : rim) {
        for (size_t k = 1; k < points.size(); k += 2) {
            if (std::hypot(peg->GetXPos() - points[k].x, peg->GetYPos() - points[k].y) < 1)
                l.Fixed(peg, Quib::PEG_GOAL);
        }
    }
    for (int i = 0; i < 6; ++i)
        l.BrickBar({175 + 60 * float(i), 372}, 54, 0, 16);
    for (size_t k = 2; k + 2 < points.size(); k += 2)
        Bumper(l, {points[k].x, 336}, kMoonstone);
    for (float side : {-1.0f, 1.0f}) {
        CrumblingPegs(l, PegsAt(l, SpiralPoints({325 + side * 247, 240}, 16, 46, 1.3f, 26, side < 0 ? 0 : 180)));
        Quib::PhysObj* vine = l.Carrier({325 + side * 235, 352}, Path::Circle(24, 500).Phase(side < 0 ? 0 : 50));
        for (Quib::Ball* berry : PegsAt(l, RingPoints({325 + side * 235, 352}, 14, 3, 90)))
            l.Ride(berry, vine);
        for (float turn : {0.0f, 90.0f}) {
            Quib::Poly* bar = l.Box({325 + side * 240, 110}, 56, 8, turn);
            l.Set(bar, "physobj_solidcolor", 0x5A3A6A);
            l.Set(bar, "physobj_outlinecolor", 0xE8C8F0);
            l.Move(bar, Path::Spin(side < 0 ? 400 : -400));
        }
    }
    Portal(l, {325, 412}, {470, 120}, 60, 26);
    // At the foot of the middle point, where it is wide enough for the hole.
    ScoreHole(l, {325, 300}, 48, 20, 20000, false);
    TwinkleOver(l, {325, 300});
}

void LastLight(Level& l)
{
    // The last of the moonlight: twelve rays of pegs wheel slowly round a
    // hole worth most of all; moonstones at the corners, gates that wait at
    // the sides, kickers low down and a teleport from the foot to the sky.
    const Pt hub{325, 300};
    for (int ray = 0; ray < 12; ++ray) {
        for (float r : {55.0f, 80.0f, 105.0f, 130.0f}) {
            if (r == 55 && ray % 2 == 1)
                continue;
            Quib::Ball* peg = l.Peg(hub);
            l.Move(peg, Path::Circle(int32_t(r), 1800).Phase(100.0f / 12 * float(ray)));
            if (r == 130 && ray % 3 == 0)
                l.Set(peg, "peg_crumble", 1);
        }
    }
    ScoreHole(l, hub, 48, 20, 20000, false);
    TwinkleOver(l, hub);
    for (Pt at : std::vector<Pt>{{70, 110}, {580, 110}})
        Bumper(l, at, kMoonstone);
    for (float side : {-1.0f, 1.0f}) {
        Quib::Poly* gate = l.Box({325 + side * 250, 250}, 10, 50);
        l.Set(gate, "physobj_solidcolor", 0x2A3A5A);
        l.Set(gate, "physobj_outlinecolor", 0xC8D8F0);
        Gate(l, gate, Path::UpDown(30, 160));
        const auto glow = PegsAt(l, LinePoints({325 + side * 210, 150}, {325 + side * 290, 190}, 3));
        l.Fixed(glow[1], Quib::PEG_GOAL);
        Kicker(l, {325 + side * 240, 385}, {{-side * 30, -12}, {side * 30, 0}, {-side * 30, 12}});
        PegsAt(l, LinePoints({325 + side * 200, 330}, {325 + side * 280, 350}, 3));
    }
    Portal(l, {160, 420}, {470, 115}, 90, 26);
    for (Pt at : std::vector<Pt>{{34, 410}, {616, 410}})
        FlipperFlag(l, l.Peg(at), 1);
}

} // namespace

void AddMoonriseLevels(LevelDescriptions& into)
{
    into["moonrise"] = Moonrise;
    into["high_tide"] = HighTide;
    into["tide_clock"] = TideClock;
    into["bramble_crown"] = BrambleCrown;
    into["last_light"] = LastLight;
}

} // namespace Content

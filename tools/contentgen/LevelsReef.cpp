// Coral Reef: anemones that kick the ball back as hard as it came and
// holes in the sand that score and keep it; bricks, movers, spinners,
// fixed and crumbling pegs, teleports, gates, bubbles and riders stay.
#include "LevelDescriptions.h"
#include "SeaLevelParts.h"

#include <algorithm>

namespace Content {

namespace {

// A limb and its forks: points every spacing along each limb, each fork
// shorter and spreading wider.
void Branch(std::vector<Pt>& out, Pt base, float deg, float length, int depth, float spread, float spacing)
{
    const Pt d = Direction(deg);
    const int steps = std::max(1, int(length / spacing + 0.5f));
    for (int i = 1; i <= steps; ++i) {
        const float t = length * float(i) / float(steps);
        out.push_back({base.x + d.x * t, base.y + d.y * t});
    }
    if (depth == 0)
        return;
    const Pt tip{base.x + d.x * length, base.y + d.y * length};
    Branch(out, tip, deg + spread, length * 0.75f, depth - 1, spread, spacing);
    Branch(out, tip, deg - spread, length * 0.75f, depth - 1, spread, spacing);
}

std::vector<Pt> Coral(Pt foot, float length, int depth, float spread)
{
    std::vector<Pt> points{foot};
    Branch(points, foot, 90, length, depth, spread, 28);
    return points;
}

void CoralGarden(Level& l)
{
    // Three corals grow from the sand; anemones sit between their branches
    // and two scoring holes wait at their feet.
    PegsClearOfOthers(l, Coral({130, 425}, 80, 2, 30));
    PegsClearOfOthers(l, Coral({520, 425}, 80, 2, 30));
    // The middle one forks from its foot, leaving no trunk in the shade.
    std::vector<Pt> middle{{325, 405}};
    for (float side : {-1.0f, 1.0f})
        Branch(middle, {325, 405}, 90 + side * 30, 56, 1, 26, 28);
    PegsClearOfOthers(l, middle);
    for (Pt at : std::vector<Pt>{{228, 250}, {422, 250}, {325, 215}})
        Bumper(l, at);
    ScoreHole(l, {228, 400}, 40, 20, 5000, false);
    ScoreHole(l, {422, 400}, 40, 20, 5000, false);
    // Sea fans over the outer corals.
    for (float x : {105.0f, 545.0f})
        l.BrickArc({x, 200}, 62, 30, 150, 4, 3, 16);
    // A shoal drifts across beneath the launcher.
    Quib::PhysObj* shoal = l.Carrier({325, 180}, Path::LeftRight(120, 700));
    for (Quib::Ball* fish : PegsAt(l, {{275, 180}, {300, 166}, {300, 194}, {325, 180}}))
        l.Ride(fish, shoal);
    // Pebbles in the corners: gone when the flippers come.
    for (Pt at : std::vector<Pt>{{34, 410}, {616, 410}, {62, 425}, {588, 425}})
        FlipperFlag(l, l.Peg(at), 1);
    PegsAt(l, LinePoints({45, 96}, {165, 96}, 5));
    PegsAt(l, LinePoints({485, 96}, {605, 96}, 5));
    Bubbles(l, {228, 410}, 30, 10);
    Bubbles(l, {422, 410}, 30, 10);
}


// Hexagon corners about a centre, a corner pointing along startDeg.
std::vector<Pt> Hexagon(Pt centre, float radius, float startDeg = 0)
{
    return RingPoints(centre, radius, 6, startDeg);
}

void Pufferfish(Level& l)
{
    // Puffed up: a round body bristling with spikes, anemone eyes and a
    // mouth that scores.
    const Pt body{325, 290};
    const auto skin = PegsAt(l, RingPoints(body, 125, 22, 90));
    for (float deg : {0.0f, 48.0f, 132.0f, 180.0f, -48.0f, -132.0f}) {
        const Pt d = Direction(deg);
        l.BrickBar({body.x + 152 * d.x, body.y + 152 * d.y}, 26, deg, 10);
    }
    for (float side : {-1.0f, 1.0f}) {
        const Pt eye{body.x + 50 * side, 245};
        Bumper(l, eye);
        const auto rim = PegsAt(l, RingPoints(eye, 34, 6, 90));
        l.Fixed(rim[0], Quib::PEG_GOAL);
        PegsAt(l, {{body.x + 80 * side, 318}, {body.x + 62 * side, 345}});
        // Side fins paddle; a ball rolls along them rather than bouncing.
        Quib::Poly* fin = l.Polygon({body.x + 160 * side, body.y + 45},
                                    {{-side * 12, -14}, {side * 34, 8}, {-side * 6, 16}});
        l.Set(fin, "physobj_solidcolor", 0xE8B040);
        l.Set(fin, "physobj_outlinecolor", 0x6A4512);
        l.Set(fin, "physobj_rolly", 3.5);
        Path flap = Path::Swing(22, 260);
        l.Move(fin, side < 0 ? flap : flap.Reverse());
        // Weed along the walls.
        PegsAt(l, LinePoints({body.x + 270 * side, 130}, {body.x + 270 * side, 370}, 9));
    }
    ScoreHole(l, {325, 346}, 52, 18, 10000, false);
    PegsAt(l, {{288, 326}, {325, 320}, {362, 326}, {292, 368}, {358, 368}});
    PegsAt(l, ArcPoints(body, 100, 75, 105, 3));
    CrumblingPegs(l, {skin.begin() + 8, skin.begin() + 15});
    Bubbles(l, {325, 330}, 20, 6);
}

void KelpForest(Level& l)
{
    // Five strands sway in the swell, each on a current of its own;
    // anemones and blades of weed between them; two holes in the sand.
    const float feet[] = {95, 210, 325, 440, 555};
    for (int k = 0; k < 5; ++k) {
        const float top = k == 2 ? 190 : (k % 2 == 0 ? 110 : 150);
        std::vector<Pt> strand;
        for (float y = 410; y >= top; y -= 30)
            strand.push_back({feet[k] + 12 * Direction((y - 410) * 4.5f + 72.0f * float(k)).x, y});
        Quib::PhysObj* swell = l.Carrier({feet[k], 300}, Path::LeftRight(10, 480).Phase(20.0f * float(k)));
        for (Quib::Ball* peg : PegsAt(l, strand))
            l.Ride(peg, swell);
    }
    for (Pt at : std::vector<Pt>{{152, 190}, {498, 190}, {267, 250}, {383, 250}})
        Bumper(l, at);
    // Blades of weed: two the ball bounces off either way, two it only
    // meets from above.
    Rope(l, {134, 118}, {178, 140}, 0x5AC05A);
    Rope(l, {516, 118}, {472, 140}, 0x5AC05A);
    OneWayLine(l, {250, 170}, {290, 190}, 0xA8F0A0);
    OneWayLine(l, {360, 190}, {400, 170}, 0xA8F0A0);
    ScoreHole(l, {267, 410}, 44, 20, 2500, false);
    ScoreHole(l, {383, 410}, 44, 20, 2500, false);
    Bubbles(l, {267, 400}, 30, 6);
    Bubbles(l, {383, 400}, 30, 6);
    for (Pt at : std::vector<Pt>{{152, 392}, {498, 392}})
        Picture(l, at, 44, 96, "kelpfrond", Layer::Foreground);
    // Shells by the flippers stay put when the flippers come.
    for (Pt at : std::vector<Pt>{{34, 396}, {616, 396}})
        FlipperFlag(l, l.Peg(at), 2);
    PegsAt(l, {{152, 230}, {498, 230}});
}

void OldTurtle(Level& l)
{
    // A honeycomb shell of plates, a rim of bricks, paddling legs; the
    // middle plate and two more hold anemones.
    const Pt shell{325, 300};
    for (int k = -1; k < 6; ++k) {
        Pt centre = shell;
        if (k >= 0) {
            const Pt d = Direction(30 + 60.0f * float(k));
            centre = {shell.x + 84 * d.x, shell.y + 84 * d.y};
        }
        const auto plate = PegsAt(l, Hexagon(centre, 33));
        if (k == -1 || k == 0 || k == 2)
            Bumper(l, centre);
        else
            PegsAt(l, {centre});
        if (k == 4)
            CrumblingPegs(l, plate);
    }
    l.BrickArc(shell, 132, 22, 68, 3, 3, 16);
    l.BrickArc(shell, 132, 112, 158, 3, 3, 16);
    // Head to the right, tail to the left.
    const auto head = PegsAt(l, RingPoints({510, 300}, 28, 8, 0));
    l.Fixed(head[1], Quib::PEG_GOAL);
    l.Fixed(head[7], Quib::PEG_GOAL);
    PegsAt(l, {{145, 300}, {120, 312}});
    for (float side : {-1.0f, 1.0f}) {
        for (float dy : {-1.0f, 1.0f}) {
            const Pt hip = dy < 0 ? Pt{shell.x + 185 * side, 190} : Pt{shell.x + 170 * side, 400};
            Quib::Poly* leg = l.Polygon(hip, {{-26, -8}, {26, -8}, {30, 0}, {26, 8}, {-26, 8}, {-30, 0}},
                                        side * dy * 35);
            l.Set(leg, "physobj_solidcolor", 0x4A8A4A);
            l.Set(leg, "physobj_outlinecolor", 0xC8F0B0);
            l.Set(leg, "physobj_ballstopreset", 1);
            Path paddle = Path::Swing(24, 300).Phase(dy > 0 ? 50 : 0);
            l.Move(leg, side * dy > 0 ? paddle : paddle.Reverse());
        }
    }
    ScoreHole(l, {70, 300}, 40, 20, 5000, false);
    ScoreHole(l, {590, 210}, 40, 20, 5000, false);
    PegsAt(l, LinePoints({60, 120}, {160, 120}, 4));
    PegsAt(l, LinePoints({490, 120}, {590, 120}, 4));
    Bubbles(l, {540, 290}, 10, 10);
}

void SunkenBell(Level& l)
{
    // A ship's bell on the sea bed: its sides are pegs a ball slips
    // between, its clapper an anemone swinging inside, and a hole under it
    // pays most of all. Rocks lie either side, one the other turned over.
    const std::vector<Pt> side = {{272, 200}, {244, 222}, {228, 262}, {218, 305}, {206, 348}, {182, 382}};
    for (float s : {-1.0f, 1.0f}) {
        std::vector<Pt> wall;
        for (const Pt& p : side)
            wall.push_back({325 + s * (p.x - 325), p.y});
        const auto pegs = PegsAt(l, PolylinePoints(wall, 34, false));
        l.Fixed(pegs[3], Quib::PEG_GOAL);
        PegsAt(l, {{325 + s * 175, 410}});
    }
    l.BrickArc({325, 215}, 34, 35, 145, 3, 4, 14);
    l.BrickBar({325, 262}, 90, 0, 12);
    Quib::Ball* clapper = Bumper(l, {325, 330});
    l.Move(clapper, Path::Ellipse(44, 8, 320));
    ScoreHole(l, {325, 404}, 64, 22, 20000, false);
    Rock(l, {100, 352}, false);
    Rock(l, {550, 352}, true);
    PegsAt(l, ArcPoints({100, 352}, 50, 60, 120, 3));
    PegsAt(l, ArcPoints({550, 352}, 50, 60, 120, 3));
    CrumblingPegs(l, PegsAt(l, ArcPoints({325, 60}, 262, -150, -120, 4)));
    CrumblingPegs(l, PegsAt(l, ArcPoints({325, 60}, 262, -60, -30, 4)));
    PegsAt(l, LinePoints({50, 110}, {50, 250}, 5));
    PegsAt(l, LinePoints({600, 110}, {600, 250}, 5));
    Bubbles(l, {325, 320}, 60, 20);
}

} // namespace

void AddReefLevels(LevelDescriptions& into)
{
    into["coral_garden"] = CoralGarden;
    into["pufferfish"] = Pufferfish;
    into["kelp_forest"] = KelpForest;
    into["old_turtle"] = OldTurtle;
    into["sunken_bell"] = SunkenBell;
}

} // namespace Content

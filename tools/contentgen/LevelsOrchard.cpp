// Berry Orchard: pegs that keep their colour every game and pegs that
// crumble away. Some of the orange is always in the same place, and some
// pegs will not wait to be cleared.
#include "LevelDescriptions.h"
#include "LevelPieces.h"

#include <cmath>

namespace Content {

namespace {

constexpr float kPi = 3.14159265f;

void FixedColour(Level& l, const std::vector<Quib::Ball*>& pegs, Quib::PegType type)
{
    for (Quib::Ball* peg : pegs)
        l.Fixed(peg, type);
}

void Crumble(Level& l, const std::vector<Quib::Ball*>& pegs)
{
    for (Quib::Ball* peg : pegs)
        Crumbling(l, peg);
}

// Points spacing apart round an ellipse about centre, its long axis along
// axisDeg, starting at the axis's far end.
std::vector<Pt> EllipsePoints(Pt centre, float along, float across, float axisDeg, float spacing)
{
    constexpr int kSteps = 720;
    std::vector<Pt> curve;
    const Pt u = Direction(axisDeg);
    const Pt v = Direction(axisDeg + 90);
    for (int i = 0; i <= kSteps; ++i) {
        const float a = 2 * kPi * float(i) / float(kSteps);
        const float s = along * std::cos(a);
        const float t = across * std::sin(a);
        curve.push_back({centre.x + s * u.x + t * v.x, centre.y + s * u.y + t * v.y});
    }
    std::vector<Pt> points = EvenlyAlong(curve, spacing);
    // The walk ends back at the start: drop a last point that crowds it.
    if (points.size() > 1 && std::hypot(points.back().x - points.front().x, points.back().y - points.front().y) <
                                 spacing * 0.8f)
        points.pop_back();
    return points;
}

// A bee: a peg tracing figure eights round a patch of the orchard.
void Bee(Level& l, Pt at, int32_t period, float phase, bool upright)
{
    Path path = upright ? UprightEight(22, 34, period) : Path::FigureEight(40, 30, period);
    l.Move(l.Peg(at), path.Phase(phase));
}

void Blossom(Level& l)
{
    // Five petals round a heart that crumbles; the petals' tips keep their
    // orange every game.
    const Pt heart{325, 272};
    for (int i = 0; i < 5; ++i) {
        const float axis = -90 + 72.0f * float(i);
        const Pt d = Direction(axis);
        const Pt middle{heart.x + 96 * d.x, heart.y + 96 * d.y};
        std::vector<Pt> petal = EllipsePoints(middle, 48, 30, axis, 25);
        l.Fixed(l.Peg(petal.front()), Quib::PEG_GOAL);
        PegsAt(l, std::vector<Pt>(petal.begin() + 1, petal.end()));
    }
    Crumble(l, PegsAt(l, RingPoints(heart, 24, 6)));
    l.Fixed(l.Peg(heart), Quib::PEG_NORMAL);
    // Leaves below and bees at work above.
    for (int side : {-1, 1}) {
        const Pt stalk{325 + side * 150.0f, 470};
        ShapedBrickArc(l, stalk, 80, side < 0 ? 100 : 30, side < 0 ? 150 : 80, 2, BrickShape::Curved, 3, 14);
    }
    Bee(l, {90, 120}, 420, 0, false);
    Bee(l, {560, 120}, 420, 50, false);
    PegsAt(l, WithMirror({{48, 220}, {72, 244}, {48, 268}}));
}

void OldAppleTree(Level& l)
{
    // The trunk and its boughs are brick; the leaves crumble; the apples
    // are always orange, and two hang swinging from the lowest boughs.
    for (float x : {312.0f, 338.0f})
        l.BrickBar({x, 392}, 60, 90, 22);
    for (int side : {-1, 1}) {
        l.BrickBar({325 + side * 60.0f, 330}, 80, side * 38.0f, 16);
        l.BrickBar({325 + side * 150.0f, 290}, 80, side * 14.0f, 14);
    }
    const Pt clumps[] = {{134, 222}, {236, 166}, {414, 166}, {516, 222}, {325, 238}};
    for (Pt c : clumps) {
        std::vector<Quib::Ball*> leaves = PegsWhereFree(l, RingPoints(c, 42, 9));
        for (size_t i = 0; i < leaves.size(); i += 3)
            Crumbling(l, leaves[i]);
        l.Fixed(l.Peg(c), Quib::PEG_GOAL);
    }
    for (int side : {-1, 1}) {
        const Pt bough{325 + side * 205.0f, 300};
        l.Move(l.Peg(bough), Path::Pendulum(48, 50, 300).Turn(-155).Phase(side > 0 ? 50 : 0));
    }
    // Windfalls in the grass.
    FixedColour(l, PegsAt(l, WithMirror({{150, 420}, {196, 410}})), Quib::PEG_NORMAL);
    PegsAt(l, WithMirror({{60, 120}, {90, 96}, {60, 300}, {84, 330}}));
}

void BrambleHedge(Level& l)
{
    // Two rows of hedge, their stems crumbling, thorns keeping their blue,
    // berries their orange.
    for (float y : {196.0f, 316.0f}) {
        const std::vector<Pt> row = WavePoints(44, 606, y, 16, 104, 21, y > 200 ? 180 : 0);
        for (size_t i = 0; i < row.size(); ++i) {
            if (!InPegSpace(row[i]))
                continue;
            Quib::Ball* peg = l.Peg(row[i]);
            if (i % 4 == 1)
                l.Fixed(peg, Quib::PEG_NORMAL);
            else if (i % 4 == 3)
                Crumbling(l, peg);
        }
    }
    for (Pt berry : {Pt{120, 250}, Pt{325, 252}, Pt{530, 250}})
        FixedColour(l, PegsAt(l, {{berry.x - 11, berry.y}, {berry.x + 11, berry.y + 16}}), Quib::PEG_GOAL);
    // Burrs spinning between the rows, a wren flitting over the hedge.
    for (int side : {-1, 1}) {
        Quib::Poly* burr = l.RegularPolygon({325 + side * 102.0f, 256}, 16, 3);
        Paint(l, burr, 0x5A2A3A, 0xD080A0);
        l.Move(burr, side > 0 ? Path::Spin(240) : Path::Spin(240).Reverse());
    }
    l.Move(l.Peg({470, 130}), Path::LeftRight(60, 500));
    l.Move(l.Peg({180, 130}), Path::LeftRight(60, 500).Reverse());
    // The gate at the bottom of the field.
    for (int side : {-1, 1}) {
        for (int i = 0; i < 2; ++i)
            l.BrickBar({325 + side * (70 + 60.0f * float(i)), 396}, 50, side * 8.0f, 12);
    }
    PegsAt(l, LinePoints({265, 420}, {385, 420}, 4));
}

void Beehive(Level& l)
{
    // Honeycomb: a cell and two rings of cells round it, every corner a peg.
    // Some cells hold honey, always orange; the wax at the comb's edge
    // crumbles.
    const float side = 30;
    const Pt comb{325, 292};
    const float w = side * std::sqrt(3.0f);
    std::vector<Pt> cells;
    for (int q = -2; q <= 2; ++q) {
        for (int r = -2; r <= 2; ++r) {
            if (std::abs(q + r) > 2)
                continue;
            cells.push_back({comb.x + w * (float(q) + float(r) / 2), comb.y + 1.5f * side * float(r)});
        }
    }
    std::vector<Pt> corners;
    for (Pt cell : cells) {
        for (int k = 0; k < 6; ++k) {
            const Pt d = Direction(30 + 60.0f * float(k));
            const Pt corner{cell.x + side * d.x, cell.y + side * d.y};
            bool known = false;
            for (Pt c : corners)
                known = known || std::hypot(c.x - corner.x, c.y - corner.y) < 1;
            if (!known && InPegSpace(corner))
                corners.push_back(corner);
        }
    }
    for (Pt corner : corners) {
        Quib::Ball* peg = l.Peg(corner);
        if (std::hypot(corner.x - comb.x, corner.y - comb.y) > 3.6f * side)
            Crumbling(l, peg);
    }
    for (size_t i : {2u, 6u, 12u, 16u})
        l.Fixed(l.Peg(cells[i]), Quib::PEG_GOAL);
    // The frame the comb hangs in, and the bees about it.
    for (int side2 : {-1, 1}) {
        for (int i = 0; i < 3; ++i)
            l.BrickBar({comb.x + side2 * 162.0f, 236 + 56.0f * float(i)}, 48, 90, 14);
    }
    Bee(l, {80, 150}, 380, 0, true);
    Bee(l, {570, 150}, 380, 50, true);
    Bee(l, {90, 320}, 460, 25, false);
    Bee(l, {560, 320}, 460, 75, false);
    PegsAt(l, WithMirror({{40, 230}, {130, 400}, {40, 80}}));
}

void HarvestMoon(Level& l)
{
    // The moon's bright edge is always orange; clouds drift by and crumble;
    // the stars keep their blue; sheaves stand in the field below as the
    // mill's sails turn.
    const Pt moon{318, 276};
    std::vector<Quib::Ball*> edge = PegsWhereFree(l, ArcPoints(moon, 128, 62, 298, 17));
    for (size_t i = 0; i < edge.size(); i += 2)
        l.Fixed(edge[i], Quib::PEG_GOAL);
    PegsWhereFree(l, ArcPoints({moon.x + 56, moon.y - 14}, 100, 102, 258, 10));
    for (int side : {-1, 1}) {
        const float x = 325 + side * 215.0f;
        Quib::PhysObj* cloud = l.Carrier({x, 104}, Path::LeftRight(40, 700).Phase(side > 0 ? 50 : 0));
        for (Pt p : {Pt{-34, 6}, Pt{0, -6}, Pt{34, 6}}) {
            Quib::Ball* puff = l.Peg({x + p.x, 104 + p.y});
            Crumbling(l, puff);
            l.Ride(puff, cloud);
        }
    }
    FixedColour(l, PegsAt(l, WithMirror({{40, 200}, {70, 170}, {160, 130}, {210, 96}})), Quib::PEG_NORMAL);
    for (int side : {-1, 1}) {
        const float x = 325 + side * 170.0f;
        for (float lean : {-16.0f, 16.0f})
            l.BrickBar({x + lean * 1.2f, 408}, 44, 90 + lean, 12);
    }
    Quib::Poly* sails = l.Polygon({548, 268}, {{-50, -6}, {-6, -6}, {-6, -50}, {6, -50}, {6, -6}, {50, -6}, {50, 6},
                                                {6, 6}, {6, 50}, {-6, 50}, {-6, 6}, {-50, 6}});
    Paint(l, sails, 0x6A4A2A, 0xE0C090);
    l.Move(sails, Path::Spin(500).Reverse());
    PegsAt(l, {{548, 268 - 72}, {548 - 74, 268}, {548, 268 + 74}, {612, 300}});
    PegsAt(l, WithMirror({{40, 330}, {70, 356}}));
    PegsAt(l, {{90, 382}, {110, 352}});
    Bee(l, {120, 290}, 520, 0, true);
}

} // namespace

void AddOrchardLevels(LevelDescriptions& into)
{
    into["blossom"] = Blossom;
    into["old_apple_tree"] = OldAppleTree;
    into["bramble_hedge"] = BrambleHedge;
    into["beehive"] = Beehive;
    into["harvest_moon"] = HarvestMoon;
}

} // namespace Content

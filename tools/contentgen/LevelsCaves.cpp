// Smugglers' Caves: teleports. A ball that drops into a hole comes out at
// its far mouth a moment later; bricks, movers, spinners and the fixed and
// crumbling pegs of the stages before stay in play.
#include "LevelDescriptions.h"
#include "LevelExtras.h"

namespace Content {

namespace {

constexpr uint32_t kRock = 0x3A2E26;
constexpr uint32_t kRockEdge = 0x9A8468;
constexpr uint32_t kMouth = 0x0C1420;
constexpr uint32_t kMouthGlow = 0x5CD8F0;

void Cave(Level& l, Quib::PhysObj* obj)
{
    Colour(l, obj, kRock, kRockEdge);
}

// Entry and exit both glow, so the eye links them.
Quib::Hole* Passage(Level& l, Pt entry, Pt exit, int32_t delay, int32_t size = 30)
{
    Quib::Hole* in = l.Teleport(entry, exit, delay, size);
    Colour(l, in, kMouth, kMouthGlow);
    Colour(l, in->mOutObject.Get(), kMouth, 0x2A6A80);
    return in;
}

Quib::Hole* Crevice(Level& l, Pt entry, int32_t width, int32_t height, Pt exit, int32_t delay)
{
    Quib::Hole* in = BoxTeleport(l, entry, width, height, exit, delay);
    Colour(l, in, kMouth, kMouthGlow);
    Colour(l, in->mOutObject.Get(), kMouth, 0x2A6A80);
    return in;
}

void SmugglersDoor(Level& l)
{
    // An arched door of planks; its keyhole and its threshold lead up to the
    // stacks of smuggled cargo in the top corners.
    const Pt door{325, 300};
    const auto arch = PegsAt(l, ArcPoints(door, 130, 0, 180, 15));
    for (float x : {195.0f, 455.0f}) {
        for (Quib::Ball* peg : PegsAt(l, LinePoints({x, 330}, {x, 420}, 4)))
            Crumbling(l, peg);
    }
    for (float x : {265.0f, 325.0f, 385.0f})
        l.BrickBar({x, 355}, 110, 90, 18);
    const Pt keyhole{325, 232};
    // The keyhole: a bow of pegs over the hole's slot.
    const auto ring = PegsAt(l, ArcPoints(keyhole, 34, -30, 210, 6));
    l.Fixed(ring[2], Quib::PEG_GOAL);
    l.Fixed(arch[7], Quib::PEG_GOAL);
    Passage(l, {keyhole.x, keyhole.y + 30}, {80, 100}, 40);
    Crevice(l, {325, 428}, 160, 12, {570, 100}, 40);

    PegsAt(l, StaggeredBlock({45, 140}, 4, 4, 34, 30));
    PegsAt(l, StaggeredBlock({503, 140}, 4, 4, 34, 30));
    // Lanterns bob beside the door.
    for (float x : {115.0f, 535.0f}) {
        for (Quib::Ball* peg : PegsAt(l, RingPoints({x, 330}, 24, 6)))
            l.Move(peg, Path::UpDown(22, 360).Phase(x < 325 ? 0 : 50));
    }
    for (float x : {120.0f, 530.0f}) {
        Quib::Poly* bar = l.Box({x, 400}, 64, 10);
        Cave(l, bar);
        l.Move(bar, Path::Spin(x < 325 ? 420 : -420));
    }
    CheckClearance(l);
}

void EchoChamber(Level& l)
{
    // Two round chambers answer each other: whatever falls into the heart of
    // one comes out over the other a little later.
    for (float side : {-1.0f, 1.0f}) {
        const Pt c{325 + 155 * side, 250};
        const auto inner = PegsAt(l, RingPoints(c, 44, 8, 90));
        for (Quib::Ball* peg : inner)
            Crumbling(l, peg);
        const auto outer = PegsAt(l, RingPoints(c, 84, 16, 90));
        l.Fixed(outer[0], Quib::PEG_GOAL);
        l.Fixed(outer[8], Quib::PEG_GOAL);
        l.BrickArc(c, 104, 200, 340, 4, 3, 16);
        Passage(l, c, {325 - 155 * side, 130}, 60, 26);
    }
    // The echo itself: a ring that turns round a spinning bar.
    const Pt middle{325, 345};
    TurningRing(l, middle, 54, 10, 700);
    Quib::Poly* bar = l.Box(middle, 70, 10);
    Cave(l, bar);
    l.Move(bar, Path::Spin(-300));
    PegsAt(l, ArcPoints({325, 30}, 165, -148, -32, 9));
    PegsAt(l, LinePoints({130, 420}, {230, 420}, 4));
    PegsAt(l, LinePoints({420, 420}, {520, 420}, 4));
    CheckClearance(l);
}

void Stalactites(Level& l)
{
    // Spikes hang from the roof and rise from the floor; drips fall from
    // the longest; the gaps at the floor lead back up to the roof.
    struct Spike {
        float x, y0, length, halfWidth;
    };
    const Spike roof[] = {{60, 62, 150, 34}, {165, 62, 110, 30}, {485, 62, 110, 30}, {590, 62, 150, 34}};
    for (const Spike& s : roof) {
        const auto left = PegsAt(l, LinePoints({s.x - s.halfWidth, s.y0}, {s.x, s.y0 + s.length}, 5));
        PegsAt(l, LinePoints({s.x + s.halfWidth, s.y0}, {s.x + s.halfWidth * 0.4f, s.y0 + s.length * 0.55f}, 3));
        Crumbling(l, left.back());
        // A drip falls from the tip and starts again.
        Quib::Ball* drip = l.Peg({s.x, s.y0 + s.length + 24});
        l.Move(drip, Path::Rise(70, 180).Reverse().Offset(int32_t(s.x)));
    }
    // Short ones under the barrel.
    for (float x : {265.0f, 385.0f}) {
        const auto v = PegsAt(l, PolylinePoints({{x - 26, 165}, {x, 215}, {x + 26, 165}}, 27, false));
        l.Fixed(v[2], Quib::PEG_GOAL);
    }
    const Spike floor[] = {{180, 425, 120, 30}, {325, 425, 150, 34}, {470, 425, 120, 30}};
    for (const Spike& s : floor) {
        PegsAt(l, LinePoints({s.x - s.halfWidth, s.y0}, {s.x, s.y0 - s.length}, 5));
        PegsAt(l, LinePoints({s.x + s.halfWidth, s.y0}, {s.x + s.halfWidth * 0.4f, s.y0 - s.length * 0.55f}, 3));
    }
    Passage(l, {252, 420}, {110, 300}, 30, 26);
    Passage(l, {398, 420}, {540, 300}, 30, 26);
    // A crystal rocks to and fro in the middle of the cave.
    Quib::Poly* crystal = l.Polygon({325, 250}, {{0, -30}, {16, 0}, {0, 30}, {-16, 0}});
    Colour(l, crystal, 0x1E4A5A, 0x9AF0FF);
    l.Move(crystal, Path::Swing(40, 260));
    // Boulders under the passages' far mouths.
    for (float x : {110.0f, 540.0f})
        l.BrickArc({x, 360}, 34, 20, 160, 3, 4, 14);
    CheckClearance(l);
}

void HiddenStair(Level& l)
{
    // A stair zigzags down the cave wall; a landing's crevice drops the ball
    // onto the flight above the next one.
    const float stepW = 70;
    struct Flight {
        Pt from;
        float dir;
    };
    const Flight flights[] = {{{70, 150}, 1}, {{580, 230}, -1}, {{70, 310}, 1}};
    int n = 0;
    for (const Flight& f : flights) {
        for (int i = 0; i < 4; ++i) {
            const Pt step{f.from.x + f.dir * stepW * float(i) + f.dir * stepW / 2, f.from.y + 22 * float(i)};
            Quib::Brick* tread = l.BrickBar(step, 58, 0, 14);
            if ((i + n) % 3 == 0)
                l.Fixed(tread, Quib::PEG_GOAL);
            PegsAt(l, {{step.x - f.dir * 20, step.y - 26}, {step.x + f.dir * 8, step.y - 26}});
        }
        ++n;
    }
    // Hidden passages from the bottom of each flight back over the cave.
    Crevice(l, {360, 236}, 40, 14, {600, 110}, 45);
    Crevice(l, {290, 316}, 40, 14, {50, 260}, 45);
    Passage(l, {370, 396}, {325, 175}, 45, 26);
    // Pegs slide along the floor, each returning to its start.
    for (int i = 0; i < 5; ++i) {
        Quib::Ball* peg = l.Peg({130 + 60 * float(i), 425});
        l.Move(peg, Path::LeftRight(30, 400).Phase(float(i) * 20));
    }
    const auto right = PegsAt(l, StaggeredBlock({455, 330}, 4, 3, 38, 30));
    for (Quib::Ball* peg : right)
        Crumbling(l, peg);
    PegsAt(l, StaggeredBlock({455, 90}, 4, 2, 40, 30));
    PegsAt(l, StaggeredBlock({110, 70}, 3, 2, 40, 30));
    for (float x : {205.0f, 445.0f}) {
        Quib::Poly* spinner = l.Box({x, 160}, 50, 8);
        Cave(l, spinner);
        l.Move(spinner, Path::Spin(x < 325 ? 350 : -350));
    }
    CheckClearance(l);
}

void TreasureChest(Level& l)
{
    // A chest of gold with its double lid thrown open; the caves on either
    // side lead straight into it.
    const float left = 200;
    const float right = 450;
    const float top = 280;
    const float bottom = 420;
    // The floor falls to a gap in the middle, so nothing rolls about in
    // the chest for ever.
    l.BrickBar({263, bottom - 6}, 106, -8, 14);
    l.BrickBar({387, bottom - 6}, 106, 8, 14);
    l.BrickBar({left, (top + bottom) / 2}, bottom - top, 90, 16);
    l.BrickBar({right, (top + bottom) / 2}, bottom - top, 90, 16);
    const auto gold = PegsAt(l, StaggeredBlock({237, 308}, 5, 3, 44, 28));
    for (size_t i = 0; i < gold.size(); i += 4)
        l.Fixed(gold[i], Quib::PEG_GOAL);
    // The two halves of the lid rock on their hinges, steering balls in.
    for (float side : {-1.0f, 1.0f}) {
        Quib::Poly* half = l.Polygon({325 + side * 62, 250}, {{-44, 5}, {-40, -5}, {40, -5}, {44, 5}});
        Colour(l, half, 0x5A3A1C, 0xE0B040);
        l.Move(half, Path::Swing(10, 400).Turn(side * 30));
    }
    for (float side : {-1.0f, 1.0f}) {
        const Pt cave{325 + 215 * side, 230};
        PegsAt(l, ArcPoints(cave, 70, side < 0 ? -60 : 120, side < 0 ? 60 : 240, 6));
        const auto inside = PegsAt(l, RingPoints(cave, 34, 6));
        for (Quib::Ball* peg : inside)
            Crumbling(l, peg);
        Passage(l, cave, {325 + 60 * side, 150}, 35, 24);
        for (Quib::Ball* peg : PegsAt(l, RingPoints({325 + 225 * side, 360}, 22, 5)))
            l.Move(peg, Path::Circle(18, 500).Phase(side < 0 ? 0 : 50));
    }
    // The gleam over the open chest.
    for (Quib::Ball* glint : PegsAt(l, ArcPoints({325, 310}, 135, 55, 125, 6)))
        Crumbling(l, glint);
    PegsAt(l, ArcPoints({325, 30}, 160, -160, -130, 3));
    PegsAt(l, ArcPoints({325, 30}, 160, -50, -20, 3));
    CheckClearance(l);
}

} // namespace

void AddCavesLevels(LevelDescriptions& into)
{
    into["smugglers_door"] = SmugglersDoor;
    into["echo_chamber"] = EchoChamber;
    into["stalactites"] = Stalactites;
    into["hidden_stair"] = HiddenStair;
    into["treasure_chest"] = TreasureChest;
}

} // namespace Content

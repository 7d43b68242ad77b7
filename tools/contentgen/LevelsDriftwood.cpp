// Driftwood Isles, a level pack: five islands at dusk, each mixing a few of
// the adventure's ideas at a gentle pace: pilings and planks, rocks and
// puffins, a bottle adrift, hops between islands and a castaway's palm.
#include "LevelDescriptions.h"
#include "SeaLevelParts.h"

#include <cmath>

namespace Content {

namespace {

// Pegs on the points, turned by degrees about the pivot.
std::vector<Pt> Turned(const std::vector<Pt>& points, Pt pivot, float degrees)
{
    const Pt d = Direction(degrees);
    std::vector<Pt> out;
    for (const Pt& p : points) {
        const float x = p.x - pivot.x;
        const float y = p.y - pivot.y;
        out.push_back({pivot.x + x * d.x - y * d.y, pivot.y + x * d.y + y * d.x});
    }
    return out;
}

void DriftwoodCove(Level& l)
{
    // The cove's shore in three arcs; an old jetty's pilings either side
    // and a mooring that pays at the head of the cove.
    const Pt shore{325, 520};
    // The far shore's ends reach the flippers' corners: the flippers sweep
    // those two away when they come.
    std::vector<Pt> far = ArcPoints(shore, 300, 20, 160, 22);
    for (Pt end : {far.front(), far.back()})
        FlipperFlag(l, l.Peg(end), 1);
    PegsAt(l, {far.begin() + 1, far.end() - 1});
    PegsAt(l, ArcPoints(shore, 240, 25, 155, 17));
    PegsAt(l, ArcPoints(shore, 180, 32, 148, 11));
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 3; ++i) {
            const float x = 325 + side * (255 - 50 * float(i));
            PlankWall(l, {x, 165 + 12 * float(i)}, 14, 50);
            PegsAt(l, {{x, 126 + 12 * float(i)}});
        }
        Bumper(l, {325 + side * 90, 180});
    }
    ScoreHole(l, {325, 420}, 40, 20, 5000, false);
}

void PuffinRock(Level& l)
{
    // A puffin faces you from its rock: the round head, white cheeks, a
    // striped beak of bricks with orange pegs, eyes that kick, wings that
    // flap.
    const Pt head{325, 255};
    PegsAt(l, RingPoints(head, 95, 17, 90));
    for (float side : {-1.0f, 1.0f}) {
        const Pt eye{head.x + 38 * side, 225};
        Bumper(l, eye, "moonbumper");
        PegsAt(l, {{head.x + 58 * side, 282}});
        Quib::Poly* wing = l.Polygon({head.x + 140 * side, 300}, {{0, -40}, {side * 16, 30}, {-side * 14, 34}});
        l.Set(wing, "physobj_solidcolor", 0x2A2030);
        l.Set(wing, "physobj_outlinecolor", 0xE8D8F0);
        Path flap = Path::Swing(18, 240);
        l.Move(wing, side < 0 ? flap : flap.Reverse());
    }
    l.BrickBar({311, 290}, 36, -62, 12);
    l.BrickBar({339, 290}, 36, 62, 12);
    l.BrickBar({325, 264}, 40, 0, 10);
    const auto stripes = PegsAt(l, {{325, 290}});
    l.Fixed(stripes[0], Quib::PEG_GOAL);
    Rock(l, {210, 395}, false);
    Rock(l, {440, 395}, true);
    PegsAt(l, LinePoints({60, 120}, {60, 330}, 7));
    PegsAt(l, LinePoints({590, 120}, {590, 330}, 7));
    PegsAt(l, {{140, 150}, {510, 150}, {110, 400}, {540, 400}});
    // The white bib under the head.
    PegsAt(l, ArcPoints(head, 122, -125, -55, 5));
}

void MessageBottle(Level& l)
{
    // A bottle bobbing past, its message inside, its cork a brick; a swell
    // of pegs beneath it and the neck's mouth sends the ball up the sky.
    const Pt middle{300, 285};
    std::vector<Pt> outline = PolylinePoints({{170, 245}, {410, 245}, {450, 265}, {520, 265}, {520, 305}, {450, 305},
                                             {410, 325}, {170, 325}},
                                            34, true);
    outline = Turned(outline, middle, 18);
    Quib::PhysObj* swell = l.Carrier(middle, Path::UpDown(6, 500));
    for (Quib::Ball* peg : PegsAt(l, outline))
        l.Ride(peg, swell);
    for (Pt at : Turned({{230, 285}, {300, 285}, {370, 285}}, middle, 18)) {
        Quib::Brick* scroll = l.BrickBar(at, 50, 18, 14);
        l.Ride(scroll, swell);
    }
    Quib::Brick* cork = l.BrickBar(Turned({{545, 285}}, middle, 18)[0], 36, 18, 20);
    l.Ride(cork, swell);
    for (int row = 0; row < 2; ++row)
        PegsAt(l, LinePoints({80 + 30 * float(row), 398 + 26 * float(row)}, {570 - 30 * float(row), 398 + 26 * float(row)},
                             12 - row));
    Bumper(l, {110, 170});
    Bumper(l, {560, 160});
    Portal(l, {80, 300}, {600, 80}, 70, 26);
    PegsAt(l, {{170, 120}, {200, 150}, {470, 120}, {440, 150}});
}

// An island's shore: an arc of pegs bulging upwards.
std::vector<Quib::Ball*> Island(Level& l, Pt top, float radius, int count)
{
    return PegsAt(l, ArcPoints({top.x, top.y + radius}, radius, 30, 150, count));
}

void IslandHop(Level& l)
{
    // Four islands; a hole under each of the lower two hops the ball to the
    // top of the other side; sandbars hold from above only, and a boat
    // rows between the islands.
    Island(l, {130, 190}, 70, 7);
    Island(l, {520, 190}, 70, 7);
    Island(l, {215, 320}, 70, 7);
    Island(l, {435, 320}, 70, 7);
    PegsAt(l, {{130, 215}, {520, 215}, {215, 345}, {435, 345}});
    Portal(l, {215, 375}, {520, 140}, 60, 24);
    Portal(l, {435, 375}, {130, 140}, 60, 24);
    Shelf(l, {{40, 300}, {110, 318}}, -1);
    Shelf(l, {{610, 300}, {540, 318}}, 1);
    Quib::PhysObj* boat = l.Carrier({325, 250}, Path::LeftRight(60, 900).Pauses(150, 25, 150, 75));
    for (Quib::Ball* peg : PegsAt(l, {{295, 250}, {325, 258}, {355, 250}}))
        l.Ride(peg, boat);
    Bumper(l, {325, 405});
    PegsAt(l, ArcPoints({325, 405}, 40, 20, 160, 3));
    PegsAt(l, LinePoints({45, 120}, {45, 250}, 5));
    PegsAt(l, LinePoints({605, 120}, {605, 250}, 5));
    PegsAt(l, {{100, 410}, {550, 410}, {325, 180}});
}

void Castaway(Level& l)
{
    // A palm leans over the beach with coconuts under its fronds; a line
    // strung from it to a planked post dries the castaway's shirt; a raft
    // drifts below.
    PegsAt(l, PolylinePoints({{256, 395}, {270, 340}, {296, 285}, {330, 230}}, 30, false));
    const Pt crown{345, 215};
    for (float deg : {150.0f, 115.0f, 65.0f, 30.0f}) {
        std::vector<Pt> frond;
        for (int i = 1; i <= 4; ++i) {
            const Pt d = Direction(deg - (deg > 90 ? -1.0f : 1.0f) * 9.0f * float(i));
            frond.push_back({crown.x + 32 * float(i) * d.x, crown.y + 32 * float(i) * d.y + 3.0f * float(i * i)});
        }
        PegsClearOfOthers(l, frond);
    }
    Bumper(l, {362, 256});
    Bumper(l, {165, 240});
    Rope(l, {300, 330}, {533, 285}, 0xF4E7C6);
    PlankWall(l, {540, 310}, 12, 100);
    PegsAt(l, {{540, 246}});
    Quib::PhysObj* raft = l.Carrier({325, 425}, Path::LeftRight(120, 1200));
    for (Quib::Ball* peg : PegsAt(l, LinePoints({285, 425}, {365, 425}, 4)))
        l.Ride(peg, raft);
    ScoreHole(l, {80, 304}, 48, 20, 10000, false);
    PegsAt(l, ArcPoints({80, 300}, 40, 30, 150, 4));
    PegsAt(l, LinePoints({470, 110}, {590, 140}, 4));
    PegsAt(l, LinePoints({588, 230}, {588, 350}, 4));
    PegsAt(l, LinePoints({60, 150}, {200, 130}, 5));
}

} // namespace

void AddDriftwoodLevels(LevelDescriptions& into)
{
    into["driftwood_cove"] = DriftwoodCove;
    into["puffin_rock"] = PuffinRock;
    into["message_bottle"] = MessageBottle;
    into["island_hop"] = IslandHop;
    into["castaway"] = Castaway;
}

} // namespace Content

// Canal Locks: gates that open when a ball knocks them and close at the next
// knock, and paths that stop and wait, at one point of their cycle or two;
// teleports, bricks, movers, spinners and the fixed and crumbling pegs of
// the stages before stay in play.
#include "LevelDescriptions.h"
#include "LevelExtras.h"

#include <cmath>

namespace Content {

namespace {

constexpr uint32_t kTimber = 0x4A3420;
constexpr uint32_t kTimberEdge = 0xC89858;
constexpr uint32_t kIron = 0x2C343C;
constexpr uint32_t kIronEdge = 0x98A8B8;

void Timber(Level& l, Quib::PhysObj* obj)
{
    Colour(l, obj, kTimber, kTimberEdge);
}

void Iron(Level& l, Quib::PhysObj* obj)
{
    Colour(l, obj, kIron, kIronEdge);
}

Quib::Poly* Leaf(Level& l, Pt closed, float width, float height, float travel, float directionDeg)
{
    Quib::Poly* leaf = SlidingGate(l, closed, width, height, travel, directionDeg);
    Timber(l, leaf);
    return leaf;
}

// Up and down, holding still at the top and at the bottom.
Path Paddle(int32_t radius, int32_t period, int32_t hold)
{
    return Path::UpDown(radius, period).Pauses(hold, 25, hold, 75);
}

std::vector<Pt> Wave(float x0, float x1, float y, float amplitude, int count, float phaseDeg = 0)
{
    std::vector<Pt> points = LinePoints({x0, y}, {x1, y}, count);
    for (size_t i = 0; i < points.size(); ++i)
        points[i].y += amplitude * Direction(phaseDeg + 180.0f * float(i) / 2.0f).y;
    return points;
}

void LockGates(Level& l)
{
    // A lock chamber between two pairs of gates; knock them open to let the
    // ball down through the water.
    for (float x : {213.0f, 437.0f})
        l.BrickBar({x, 300}, 180, 90, 16);
    // Shut, the gates still leave a gap at the walls and between the leaves.
    for (float y : {182.0f, 410.0f}) {
        Leaf(l, {276, y}, 70, 12, 50, 180);
        Leaf(l, {374, y}, 70, 12, 50, 0);
    }
    for (int row = 0; row < 4; ++row) {
        const auto water = PegsAt(l, Wave(258, 392, 232 + 46 * float(row), 8, 4, float(row) * 90));
        if (row % 2 == 1)
            l.Fixed(water[size_t(row / 2)], Quib::PEG_GOAL);
    }
    for (float side : {-1.0f, 1.0f}) {
        std::vector<Pt> bank;
        for (int row = 0; row < 6; ++row) {
            for (int col = 0; col < 3; ++col)
                bank.push_back({325 + side * (210 + 36 * float(col) + (row % 2) * 18), 150 + 42 * float(row)});
        }
        const auto pegs = PegsAt(l, bank);
        for (size_t i = 0; i < pegs.size(); i += 3)
            Crumbling(l, pegs[i]);
        // Paddles beside the lower gates rise and fall, waiting at each end;
        // the second keeps the opposite time.
        Quib::Poly* paddle = Ridged(l, {325 + side * 150, 380}, 14, 36);
        Iron(l, paddle);
        Path path = Paddle(20, 240, 120);
        if (side > 0)
            path.mPostDelayPhase = 50;
        l.Move(paddle, path);
        Quib::Poly* windlass = l.Box({325 + side * 150, 110}, 56, 8);
        Iron(l, windlass);
        l.Move(windlass, Path::Spin(side < 0 ? 300 : -300));
    }
    CheckClearance(l);
}

void Towpath(Level& l)
{
    // The towpath runs along the canal past the lock cottages; a barge
    // glides along below it, waiting at each end, and the footbridge in the
    // middle lifts when knocked.
    std::vector<Pt> bank;
    for (int i = 0; i < 16; ++i)
        bank.push_back({60 + 35 * float(i), 215 + 14 * Direction(float(i) * 40).y});
    const auto towpath = PegsAt(l, bank);
    for (size_t i = 0; i < towpath.size(); i += 5)
        l.Fixed(towpath[i], Quib::PEG_GOAL);
    for (size_t i = 2; i < towpath.size(); i += 5)
        Crumbling(l, towpath[i]);
    for (float x : {90.0f, 560.0f}) {
        const auto cottage = PegsAt(l, PolylinePoints({{x - 36, 160}, {x - 36, 128}, {x, 98}, {x + 36, 128}, {x + 36, 160}}, 24, false));
        l.Fixed(cottage[size_t(cottage.size() / 2)], Quib::PEG_GOAL);
        Quib::Poly* sail = l.Box({x < 325 ? 195.0f : 455.0f, 130}, 56, 8);
        Timber(l, sail);
        l.Move(sail, Path::Spin(x < 325 ? 320 : -320));
    }
    Leaf(l, {325, 172}, 70, 10, 60, 0);
    // The barge: a hull and a cabin gliding with the water, holding still
    // at either lock.
    Path glide = Path::UpDown(150, 700).Turn(90).Pauses(150, 25, 150, 75);
    std::vector<Quib::PhysObj*> barge;
    barge.push_back(l.BrickBar({325, 300}, 150, 0, 16));
    for (Quib::Ball* peg : PegsAt(l, LinePoints({285, 275}, {365, 275}, 4)))
        barge.push_back(peg);
    for (Quib::PhysObj* part : barge)
        l.Move(part, glide);
    for (int row = 0; row < 2; ++row)
        PegsAt(l, Wave(70 + 20 * float(row), 580 - 20 * float(row), 345 + 32 * float(row), 6, 12 - row, 90.0f * float(row)));
    for (int i = 0; i < 5; ++i)
        l.BrickBar({130 + 97.5f * float(i), 420}, 40, 0, 12);
    CheckClearance(l);
}

void Narrowboat(Level& l)
{
    // A painted narrowboat moves from lock to lock and waits at each; the
    // gates at both ends swing aside when knocked.
    Path voyage = Path::UpDown(110, 800).Turn(90).Pauses(160, 25, 160, 75);
    std::vector<Quib::PhysObj*> boat;
    const float deck = 300;
    boat.push_back(l.BrickBar({325, deck + 30}, 200, 0, 16));
    for (Quib::Brick* end : l.BrickArc({225, deck}, 22, 180, 270, 2, 4, 14))
        boat.push_back(end);
    for (Quib::Brick* end : l.BrickArc({425, deck}, 22, 270, 360, 2, 4, 14))
        boat.push_back(end);
    const auto cabin = PegsAt(l, PolylinePoints({{255, deck + 2}, {255, deck - 40}, {395, deck - 40}, {395, deck + 2}}, 28, false));
    for (size_t i = 0; i < cabin.size(); ++i) {
        // Roses painted along the roof.
        if (i % 3 == 1)
            l.Fixed(cabin[i], Quib::PEG_GOAL);
        boat.push_back(cabin[i]);
    }
    for (Quib::PhysObj* part : boat)
        l.Move(part, voyage);
    // Lock gates either side.
    Leaf(l, {58, 330}, 12, 90, 70, 90);
    Leaf(l, {592, 330}, 12, 90, 70, 90);
    // Ripples below, a towrope of crumbling pegs above.
    for (int row = 0; row < 2; ++row)
        PegsAt(l, Wave(110, 540, 395 + 28 * float(row), 5, 10, float(row) * 90));
    for (Quib::Ball* peg : PegsAt(l, ArcPoints({325, 30}, 170, -165, -15, 13)))
        Crumbling(l, peg);
    for (float side : {-1.0f, 1.0f}) {
        PegsAt(l, StaggeredBlock({325 + side * 250 - 50, 150}, 4, 3, 34, 30));
        Quib::Poly* spinner = l.Box({325 + side * 135, 230}, 46, 8);
        Iron(l, spinner);
        l.Move(spinner, Path::Spin(side < 0 ? 280 : -280));
    }
    CheckClearance(l);
}

void Sluice(Level& l)
{
    // Water pours down a funnel to the sluice gates at its neck; the paddles
    // above work in turn, each holding at the top and the bottom, and the
    // overflows at either side run back to the top.
    const auto left = PegsAt(l, LinePoints({50, 130}, {266, 360}, 12));
    const auto right = PegsAt(l, LinePoints({600, 130}, {384, 360}, 12));
    for (size_t i = 1; i < left.size(); i += 4) {
        l.Fixed(left[i], Quib::PEG_GOAL);
        l.Fixed(right[i], Quib::PEG_GOAL);
    }
    // The water held in the funnel.
    for (int row = 0; row < 5; ++row) {
        const float y = 200 + 34 * float(row);
        const float half = 150 - 30 * float(row);
        const int count = 6 - row;
        const auto water = PegsAt(l, LinePoints({325 - half, y}, {325 + half, y}, count));
        if (row == 0) {
            for (Quib::Ball* peg : water)
                Crumbling(l, peg);
        }
    }
    Leaf(l, {302, 384}, 40, 10, 36, -90);
    Leaf(l, {348, 384}, 40, 10, 36, -90);
    // Paddles in a row, each a quarter of the cycle behind the last.
    const float paddleX[] = {110, 190, 460, 540};
    for (int i = 0; i < 4; ++i) {
        Quib::Poly* paddle = Ridged(l, {paddleX[i], 100}, 12, 28);
        Iron(l, paddle);
        Path path = Paddle(18, 200, 80);
        path.mPostDelayPhase = 25.0f * float(i);
        l.Move(paddle, path);
    }
    Quib::Poly* wheel = l.Box({325, 330}, 50, 8);
    Timber(l, wheel);
    l.Move(wheel, Path::Spin(-200));
    for (float side : {-1.0f, 1.0f}) {
        const Pt pool{325 + side * 215, 390};
        Quib::Hole* overflow = l.Teleport(pool, {325 + side * 60, 165}, 50, 34);
        Colour(l, overflow, 0x0C2030, 0x60C0F0);
        Colour(l, overflow->mOutObject.Get(), 0x0C2030, 0x3070A0);
        PegsAt(l, ArcPoints(pool, 42, side < 0 ? 20 : 100, side < 0 ? 80 : 160, 3));
        PegsAt(l, LinePoints({325 + side * 250, 250}, {325 + side * 285, 300}, 2));
    }
    CheckClearance(l);
}

void SwingBridge(Level& l)
{
    // The bridge swings open on its pier, waits for the boats, swings shut
    // and waits for the carts; its railing swings with it.
    const Pt pier{325, 290};
    const float angle = 45;
    Path deckPath = Path::Swing(angle, 500).Pauses(150, 25, 150, 75).Turn(angle);
    Quib::Poly* deck = l.Box(pier, 220, 10);
    Timber(l, deck);
    l.Move(deck, deckPath);
    // A peg at (r, a) from the pier turns with the deck: the same swing as
    // a path round the pier, a phase of a / 3.6 putting it at its angle.
    for (float x : {-100.0f, -66.0f, -33.0f, 33.0f, 66.0f, 100.0f}) {
        const float r = std::hypot(x, 18.0f);
        const float a = std::atan2(18.0f, x) * 180 / 3.14159265f;
        Quib::Ball* rail = l.Peg(pier);
        Path turn = Path::Swing(angle, 500).Pauses(150, 25, 150, 75).Turn(angle / 2).Phase(a / 3.6f);
        turn.mKind = 14;
        turn.mRadius = int32_t(std::lround(r));
        l.Move(rail, turn);
        if (x == 33.0f || x == -33.0f)
            l.Fixed(rail, Quib::PEG_GOAL);
    }
    // The banks, with a gate at the end of each road.
    for (float side : {-1.0f, 1.0f}) {
        const float edge = 325 + side * 140;
        l.BrickBar({325 + side * 200, 304}, 110, 0, 14);
        const auto bank = PegsAt(l, StaggeredBlock({side < 0 ? 80.0f : 450.0f, 330}, 4, 3, 40, 30));
        for (size_t i = 0; i < bank.size(); i += 2)
            Crumbling(l, bank[i]);
        Leaf(l, {edge + side * 20, 270}, 10, 40, 40, 90);
        PegsAt(l, RingPoints({325 + side * 220, 170}, 60, 10));
        Quib::Poly* vane = l.Box({325 + side * 220, 170}, 60, 8);
        Iron(l, vane);
        l.Move(vane, Path::Spin(side < 0 ? 260 : -260));
    }
    // Boats pass under when it is open.
    for (int i = 0; i < 3; ++i) {
        Quib::Ball* boat = l.Peg({160, 415});
        Path sail = Path::LeftRight(0, 900).Offset(300 * i);
        sail.mKind = 12;
        sail.mRadius = 330;
        l.Move(boat, sail);
    }
    CheckClearance(l);
}

} // namespace

void AddLocksLevels(LevelDescriptions& into)
{
    into["lock_gates"] = LockGates;
    into["towpath"] = Towpath;
    into["narrowboat"] = Narrowboat;
    into["sluice"] = Sluice;
    into["swing_bridge"] = SwingBridge;
}

} // namespace Content

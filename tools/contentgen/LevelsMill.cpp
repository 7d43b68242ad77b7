// Bramble Mill: things start to move. Pegs bob, slide, circle and swing,
// carts carry their loads, and the aim has to lead its target.
#include "LevelDescriptions.h"
#include "LevelPieces.h"

#include <cmath>

namespace Content {

namespace {

void Millstream(Level& l)
{
    // Three reaches of the stream, each rippling: every peg moves on the
    // same beat a little later than the one upstream.
    const int32_t period = 320;
    const std::vector<Pt> upper = LinePoints({62, 192}, {588, 192}, 14);
    for (size_t i = 0; i < upper.size(); ++i)
        l.Move(l.Peg(upper[i]), Path::UpDown(12, period).Phase(100.0f * float(i) / 7));
    const std::vector<Pt> middle = LinePoints({82, 276}, {568, 276}, 13);
    for (size_t i = 0; i < middle.size(); ++i)
        l.Move(l.Peg(middle[i]), Path::UpDown(12, period).Reverse().Offset(int32_t(i) * period / 7));
    const std::vector<Pt> lower = LinePoints({104, 356}, {546, 356}, 12);
    for (size_t i = 0; i < lower.size(); ++i)
        l.Move(l.Peg(lower[i]), Path::LeftRight(12, period).Phase(100.0f * float(i) / 12));
    // Stepping stones between the reaches and the weir below.
    for (int i = 0; i < 4; ++i)
        l.BrickBar({125 + 133.0f * float(i), 234}, 40, i % 2 == 0 ? 12.0f : -12.0f, 14);
    for (int i = 0; i < 3; ++i)
        l.BrickBar({192 + 133.0f * float(i), 316}, 40, i % 2 == 0 ? -12.0f : 12.0f, 14);
    l.BrickArc({325, 600}, 196, 62, 118, 5, 2, 16);
    // Eddies turning by the banks.
    for (int side : {-1, 1}) {
        for (int i = 0; i < 5; ++i)
            CirclingPeg(l, {325 + side * 240.0f, 110}, 30, 72.0f * float(i), 400, side > 0);
    }
}

void Waterwheel(Level& l)
{
    const Pt hub{325, 272};
    const int32_t period = 900;
    // The rim and its paddles turn together, the hub with them.
    for (int i = 0; i < 16; ++i)
        CirclingPeg(l, hub, 110, 22.5f * float(i), period, true);
    for (int i = 0; i < 8; ++i) {
        Quib::Brick* paddle = l.BrickBar(hub, 34, 90, 12);
        const float at = 45.0f * float(i) + 11.25f;
        l.Move(paddle, Path::Orbit(78, period).Reverse().Phase(std::fmod(100 - at / 3.6f, 100)));
    }
    Quib::Poly* axle = l.RegularPolygon(hub, 28, 6);
    l.Set(axle, "physobj_solidcolor", 0x5A3A1E);
    l.Set(axle, "physobj_outlinecolor", 0xB08050);
    l.Move(axle, Path::Spin(period).Reverse());
    // Gears beside it, turning the other way.
    for (int side : {-1, 1}) {
        const Pt gear{325 + side * 232.0f, 196};
        for (int i = 0; i < 7; ++i)
            CirclingPeg(l, gear, 46, 360.0f / 7 * float(i), 560, side > 0);
    }
    // The race pouring in from above and the pond below.
    PegsAt(l, WithMirror(ArcPoints({325, 30}, 168, -148, -122, 4)));
    PegsAt(l, WavePoints(118, 532, 416, 5, 138, 13));
}

void FlourSacks(Level& l)
{
    auto sack = [&](Pt at) {
        std::vector<Quib::Ball*> pegs = PegsAt(l, RingPoints(at, 22, 6));
        pegs.push_back(l.Peg(at));
        return pegs;
    };
    // Stacks on either side of the loft.
    for (int side : {-1, 1}) {
        const float x = 325 + side * 180.0f;
        sack({x - 36, 384});
        sack({x + 36, 384});
        sack({x, 324});
    }
    // The hoist raising a sack through the middle of the loft: a loose one,
    // so that no ball rides up and down on it.
    Quib::PhysObj* hoist = l.Carrier({325, 300}, Path::UpDown(64, 520));
    for (Pt p : {Pt{0, -28}, Pt{-22, 0}, Pt{22, 0}, Pt{0, 28}})
        l.Ride(l.Peg({325 + p.x, 300 + p.y}), hoist);
    l.BrickRing({325, 178}, 10, 3, 12, 8);
    // Two small sacks swinging from the beams.
    for (int side : {-1, 1}) {
        const Pt beam{325 + side * 122.0f, 118};
        l.BrickBar({beam.x, beam.y - 18}, 50, 0, 10);
        Quib::PhysObj* rope = l.Carrier(beam, ArcSwing(92, 60, 380).Turn(-120).Phase(side > 0 ? 50 : 0));
        for (Pt p : {Pt{0, -12}, Pt{-11, 8}, Pt{11, 8}})
            l.Ride(l.Peg({beam.x + p.x, beam.y + p.y}), rope);
    }
    // Moths fluttering in the rafters.
    l.Move(l.Peg({82, 130}), Path::FigureEight(40, 36, 460));
    l.Move(l.Peg({568, 130}), UprightEight(30, 44, 460).Phase(50));
}

void CartTrack(Level& l)
{
    // Two tracks with carts running along them in turn.
    for (float y : {212.0f, 332.0f}) {
        for (int i = 0; i < 8; ++i)
            l.BrickBar({62 + 75.0f * float(i), y}, 64, 0, 12);
    }
    const float cartPegs[][2] = {{0, -40}, {-12, -18}, {12, -18}};
    const float rails[] = {212, 332};
    for (int k = 0; k < 2; ++k) {
        Quib::PhysObj* cart = l.Carrier({325, rails[k]}, Path::LeftRight(230, 700).Phase(k == 0 ? 0 : 50));
        for (const auto& p : cartPegs)
            l.Ride(l.Peg({325 + p[0], rails[k] + p[1]}), cart);
    }
    // Points: planks the ball knocks across the gap and back.
    for (int side : {-1, 1}) {
        Quib::Poly* points = l.Box({325 + side * 150.0f, 396}, 70, 10, side * 25.0f);
        l.Set(points, "physobj_logic", "movetoggle");
        l.Set(points, "physobj_moving", 0);
        l.Move(points, Path::LeftRight(30, 120).Turn(side * 25.0f));
        l.Set(points, "physobj_solidcolor", 0x6A4A2A);
        l.Set(points, "physobj_outlinecolor", 0xC8A070);
    }
    // Coal heaps between the tracks and under them, and the turntable.
    PegsAt(l, WithMirror(ArcPoints({110, 285}, 40, 30, 150, 4)));
    PegsAt(l, WithMirror(ArcPoints({230, 285}, 40, 30, 150, 4)));
    PegsAt(l, WithMirror({{60, 100}, {90, 120}, {120, 100}, {60, 140}, {120, 140}}));
    for (int i = 0; i < 2; ++i)
        l.Move(l.Peg({325, 390}), Path::FigureEight(60, 40, 500).Phase(25.0f * float(i)));
    PegsAt(l, WithMirror(LinePoints({100, 424}, {160, 424}, 3)));
}

void Weathervane(Level& l)
{
    // The vane swings to and fro about its spindle as one piece: every peg
    // sweeps the same angle on its own arc, at tick 0 level with the ground.
    const Pt spindle{325, 244};
    const float swing = 50;
    auto vane = [&](float distance, float degrees) {
        Quib::Ball* peg = l.Peg(spindle);
        l.Move(peg, ArcSwing(int32_t(distance), swing, 640).Turn(degrees - swing / 2).Phase(25));
    };
    // Its pegs stand far enough apart that no ball rides along between two.
    for (int i = 1; i <= 4; ++i)
        vane(35.0f * float(i), 0);
    for (int i = 1; i <= 3; ++i)
        vane(35.0f * float(i), 180);
    for (int side : {-1, 1}) {
        vane(118, side * 16.0f);
        vane(110, 180 + side * 18.0f);
    }
    l.Peg(spindle);
    // The roof it stands on.
    for (int side : {-1, 1}) {
        for (int i = 0; i < 3; ++i)
            l.BrickBar({325 + side * (40 + 52.0f * float(i)), 352 + 26.0f * float(i)}, 48, side * -27.0f, 14);
    }
    // East and west on the compass, the cups spinning in the wind.
    for (int side : {-1, 1}) {
        const Pt cup{325 + side * 250.0f, 186};
        l.Move(l.BrickAt(cup, 18, 0, 150, 12), Path::Spin(300).Phase(side > 0 ? 50 : 0));
        PegsAt(l, RingPoints({325 + side * 250.0f, 286}, 40, 8));
        l.Peg({325 + side * 250.0f, 286});
    }
    // Gusts blowing in from either side, each puff a moment behind the last.
    for (int side : {-1, 1}) {
        const std::vector<Pt> gust = WavePoints(52, 196, 96, 10, 120, 5);
        for (size_t i = 0; i < gust.size(); ++i) {
            const Pt at = side < 0 ? gust[i] : Mirrored(gust[i]);
            l.Move(l.Peg({at.x, at.y + 8}), Path::LeftRight(16, 360).Phase(10.0f * float(i) + (side > 0 ? 50 : 0)));
        }
    }
    // The cottage under the roof.
    PegsAt(l, LinePoints({235, 424}, {415, 424}, 6));
    // Swallows darting round the eaves.
    for (int side : {-1, 1})
        l.Move(l.Peg({325 + side * 205.0f, 390}), UprightEight(24, 40, 420).Phase(side > 0 ? 50 : 0));
}

} // namespace

void AddMillLevels(LevelDescriptions& into)
{
    into["millstream"] = Millstream;
    into["waterwheel"] = Waterwheel;
    into["flour_sacks"] = FlourSacks;
    into["cart_track"] = CartTrack;
    into["weathervane"] = Weathervane;
}

} // namespace Content

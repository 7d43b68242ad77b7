// Lighthouse Point: spinning and swinging obstacles. Lenses turn, shutters
// swing and hands sweep round, batting the ball on into the pegs.
#include "LevelDescriptions.h"
#include "LevelPieces.h"

#include <cmath>

namespace Content {

namespace {

constexpr uint32_t kBrass = 0xC8A040;
constexpr uint32_t kBrassEdge = 0xFFF0B0;
constexpr uint32_t kWhitewash = 0xE4DED2;
constexpr uint32_t kRedEdge = 0xA83024;
constexpr uint32_t kIron = 0x3A4450;
constexpr uint32_t kIronEdge = 0xA0B0C0;

// A shutter hinged at its middle, swinging to and fro.
Quib::Poly* Shutter(Level& l, Pt at, float length, float restDeg, float swingDeg, int32_t period, float phase)
{
    Quib::Poly* shutter = l.Box(at, length, 12);
    Paint(l, shutter, kWhitewash, kRedEdge);
    Path path = Path::Swing(swingDeg, period).Phase(phase);
    path.mRotation = restDeg;
    l.Move(shutter, path);
    return shutter;
}

void LampRoom(Level& l)
{
    const Pt lamp{325, 285};
    // The lens turning inside its brass frame, the frame's panes of glass
    // round it, and the gallery rail further out.
    Quib::Poly* lens = l.Box(lamp, 130, 12);
    Paint(l, lens, kBrass, kBrassEdge);
    l.Move(lens, Path::Spin(520));
    l.BrickRing(lamp, 90, 8, 6, 14);
    PegsWhereFree(l, RingPoints(lamp, 132, 18));
    PegsWhereFree(l, RingPoints(lamp, 180, 34));
    // Shutters swinging at the windows.
    for (int side : {-1, 1})
        Shutter(l, {325 + side * 270.0f, 300}, 70, 90, 25, 300, side > 0 ? 50 : 0);
    // Lamps waiting in the corners.
    for (int side : {-1, 1}) {
        PegsAt(l, RingPoints({325 + side * 250.0f, 110}, 26, 5));
        l.Peg({325 + side * 250.0f, 110});
    }
}

void Foghorn(Level& l)
{
    // The horn opens downward; its call spreads out in rings.
    const Pt throat{325, 150};
    PegsAt(l, WithMirror(LinePoints({280, 176}, {150, 404}, 9)));
    // The first ring is parted under the reed, where no shot could reach.
    PegsAt(l, ArcPoints(throat, 90, -116, -64, 2));
    for (float r : {152.0f, 214.0f})
        PegsAt(l, ArcPoints(throat, r, -114, -66, int(r / 27)));
    // The bell's rim, parted at the bottom so nothing rocks in it.
    for (float from : {-120.0f, -84.0f})
        ShapedBrickArc(l, throat, 252, from, from + 24, 2, BrickShape::FlatOuter, 2, 14);
    // The reed fluttering in the throat and the fans blowing the fog about.
    Quib::Poly* reed = l.Box({325, 196}, 64, 10);
    Paint(l, reed, kBrass, kBrassEdge);
    l.Move(reed, Path::Swing(35, 160));
    for (int side : {-1, 1}) {
        Quib::Poly* fan = l.Box({325 + side * 240.0f, 210}, 92, 12);
        Paint(l, fan, kIron, kIronEdge);
        Path spin = Path::Spin(260);
        spin.mRotation = 20;
        l.Move(fan, side > 0 ? spin.Reverse() : spin);
    }
    // Fog banks in the corners.
    PegsAt(l, WithMirror({{70, 100}, {100, 80}, {130, 100}, {44, 130}, {200, 120}}));
    PegsAt(l, WithMirror({{60, 320}, {100, 300}, {80, 350}}));
}

void KeepersClock(Level& l)
{
    const Pt face{325, 275};
    // Twelve hour marks, a dot between each pair, and the minute ring.
    for (int hour = 0; hour < 12; ++hour)
        l.BrickAt(face, 112, 90 - 30.0f * float(hour), 10, 16);
    PegsWhereFree(l, RingPoints(face, 142, 12, 75));
    PegsAt(l, RingPoints(face, 96, 12, 90));
    // The hands sweep round clockwise, the minute hand twelve times as
    // fast as the hour hand.
    Quib::Poly* hourHand = Hand(l, face, 50, 14);
    Paint(l, hourHand, kBrass, kBrassEdge);
    Path hours = Path::Spin(7200).Reverse();
    hours.mRotation = 60;
    l.Move(hourHand, hours);
    Quib::Poly* minuteHand = Hand(l, face, 74, 8);
    Paint(l, minuteHand, kBrass, kBrassEdge);
    Path minutes = Path::Spin(600).Reverse();
    minutes.mRotation = 90;
    l.Move(minuteHand, minutes);
    // The case either side, and the weights swinging beside it.
    PegsAt(l, WithMirror(LinePoints({168, 180}, {168, 400}, 7)));
    for (int side : {-1, 1}) {
        l.BrickBar({325 + side * 255.0f, 118}, 40, 0, 10);
        Quib::Poly* weight = l.RegularPolygon({325 + side * 255.0f, 130}, 16, 8);
        Paint(l, weight, kBrass, kBrassEdge);
        l.Move(weight, Path::Pendulum(130, 40, 340).Turn(-160).Phase(side > 0 ? 50 : 0));
    }
    // Stars over the tower.
    PegsAt(l, WithMirror({{40, 76}, {72, 66}, {104, 80}, {136, 70}, {168, 84}}));
}

void SpiralStair(Level& l)
{
    // The stair winds up round its newel and turns as you watch: every peg
    // keeps its place on the spiral as it circles. It turns so as to wind a
    // ball in its groove outward, and its steps stand far enough apart for a
    // ball to drop between them.
    const Pt newel{325, 282};
    l.Peg(newel);
    const std::vector<Pt> steps = SpiralPoints({0, 0}, 34, 118, 1.75f, 36, -90);
    for (Pt p : steps) {
        const float radius = std::hypot(p.x, p.y);
        const float at = std::atan2(-p.y, p.x) * 180 / 3.14159265f;
        CirclingPeg(l, newel, radius, std::fmod(at + 360, 360), 1400, true);
    }
    // The treads of the outer stair, clear of the top where the launcher is
    // and open at the foot, so that nothing rocks in their bend.
    for (int i = 0; i < 10; ++i) {
        if (i == 5)
            continue;
        const float mid = 126 + 28.8f * float(i);
        ShapedBrick(l, newel, i % 2 == 0 ? 140 : 146, mid, 24, i % 2 == 0 ? BrickShape::Curved : BrickShape::FlatOuter,
                    14);
    }
    // Spinners on the landings.
    for (int side : {-1, 1}) {
        Quib::Poly* spinner = l.Box({325 + side * 255.0f, 110}, 80, 12);
        Paint(l, spinner, kIron, kIronEdge);
        l.Move(spinner, side > 0 ? Path::Spin(300).Reverse() : Path::Spin(300));
    }
    PegsAt(l, WithMirror({{56, 196}, {86, 214}, {56, 236}}));
    PegsAt(l, WithMirror(LinePoints({44, 280}, {64, 376}, 4)));
    PegsAt(l, WithMirror({{210, 120}, {120, 424}, {160, 424}}));
}

void Beacon(Level& l)
{
    // The beacon's rays sweep round the lamp; the lamp turns the other way.
    const Pt lamp{325, 278};
    for (int ray = 0; ray < 6; ++ray) {
        for (float r : {42.0f, 78.0f, 114.0f})
            CirclingPeg(l, lamp, r, 60.0f * float(ray) + 30, 1500, true);
    }
    Quib::Poly* light = l.RegularPolygon(lamp, 18, 6);
    Paint(l, light, kBrass, kBrassEdge);
    l.Move(light, Path::Spin(400));
    // The gallery's rail below, beams reaching out along the sky above, and
    // shutters swinging on the gallery.
    ShapedBrickArc(l, lamp, 140, -150, -30, 7, BrickShape::Curved, 3, 14);
    PegsAt(l, WithMirror(LinePoints({40, 70}, {160, 150}, 5)));
    PegsAt(l, WithMirror(LinePoints({40, 130}, {140, 200}, 4)));
    PegsAt(l, WithMirror(LinePoints({140, 330}, {140, 400}, 3)));
    PegsAt(l, WithMirror({{160, 236}, {150, 270}, {165, 300}}));
    for (int side : {-1, 1})
        Shutter(l, {325 + side * 252.0f, 290}, 64, 90, 30, 280, side > 0 ? 0 : 50);
}

} // namespace

void AddLighthouseLevels(LevelDescriptions& into)
{
    into["lamp_room"] = LampRoom;
    into["foghorn"] = Foghorn;
    into["keepers_clock"] = KeepersClock;
    into["spiral_stair"] = SpiralStair;
    into["beacon"] = Beacon;
}

} // namespace Content

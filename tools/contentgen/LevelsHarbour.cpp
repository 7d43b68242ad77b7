// Lantern Harbour: bricks join the pegs. Long pegs shield what lies behind
// them, so the shots that matter break a way in first.
#include "LevelDescriptions.h"
#include "LevelPieces.h"

#include <cmath>

namespace Content {

namespace {

void HarbourWall(Level& l)
{
    // Three courses of dressed stone, each half a stone off the one below,
    // laid to a gentle camber so the rain runs off.
    struct Course {
        float y;
        int stones;
    };
    const float pitch = 52;
    const float camber = 600;
    for (Course course : {Course{215, 4}, Course{255, 6}, Course{295, 8}}) {
        for (int i = 0; i < course.stones; ++i) {
            const float dx = pitch * (float(i) - float(course.stones - 1) / 2);
            const float lean = std::asin(dx / camber) * 180 / 3.14159265f;
            l.BrickBar({325 + dx, course.y + dx * dx / (2 * camber)}, 46, -lean, 16);
        }
    }
    // The water lapping at the foot of the wall.
    PegsAt(l, WavePoints(112, 538, 368, 7, 142, 13));
    PegsAt(l, WavePoints(136, 514, 404, 7, 142, 12, 180));
    // Gulls wheeling over the quay.
    for (Pt gull : {Pt{86, 118}, Pt{190, 168}}) {
        const std::vector<Pt> wings{{gull.x - 46, gull.y - 16}, {gull.x - 23, gull.y}, {gull.x, gull.y + 9},
                                    {gull.x + 23, gull.y}, {gull.x + 46, gull.y - 16}};
        PegsAt(l, WithMirror(wings));
    }
    // Lamp posts at the ends of the quay.
    PegsAt(l, WithMirror(LinePoints({86, 228}, {86, 312}, 4)));
}

// A lantern: a glass of curved sides between its cap and its base, its
// light inside. The base is flat inside, so a ball that breaks in settles
// on it instead of rocking.
void Lantern(Level& l, Pt centre, float radius, BrickShape sides)
{
    const float thickness = 10;
    for (float mid : {0.0f, 180.0f})
        ShapedBrick(l, centre, radius, mid, 70, sides, thickness);
    ShapedBrick(l, centre, radius, 90, 90, BrickShape::FlatOuter, thickness);
    ShapedBrick(l, centre, radius, 270, 90, BrickShape::FlatInner, thickness);
    l.Peg(centre);
}

void LanternRow(Level& l)
{
    // A string of lanterns sagging across the harbour front.
    auto rope = [](float x) {
        const float u = (x - 325) / 300;
        return 112 + 88 * (1 - u * u);
    };
    std::vector<Pt> string;
    for (float x = 40; x <= 611; x += 30)
        string.push_back({x, rope(x)});
    PegsAt(l, string);
    const float xs[] = {115, 220, 325, 430, 535};
    for (int i = 0; i < 5; ++i) {
        const float radius = i == 2 ? 26 : 22;
        const Pt at{xs[i], rope(xs[i]) + 40 + radius};
        Lantern(l, at, radius, i % 2 == 0 ? BrickShape::Curved : BrickShape::FlatInner);
        // Its light shimmering on the water.
        PegsAt(l, ArcPoints({xs[i], 300}, 80, -72, -108, 3));
        PegsAt(l, ArcPoints({xs[i], 350}, 62, -70, -110, 3));
    }
    // The masts the string is tied to.
    PegsAt(l, WithMirror(LinePoints({40, 150}, {40, 300}, 6)));
}

void DroppedAnchor(Level& l)
{
    const float x = 325;
    // The ring, the stock across the shank, the shank and the arms.
    l.BrickRing({x, 180}, 16, 4, 10, 10);
    for (float dx : {-52.0f, 52.0f})
        l.BrickBar({x + dx, 226}, 58, 0, 14);
    for (int i = 0; i < 4; ++i)
        l.BrickBar({x, 232 + 36.0f * float(i)}, 30, 90, 14);
    const Pt crown{x, 262};
    const BrickShape arms[] = {BrickShape::FlatOuterDeep, BrickShape::Curved, BrickShape::FlatInnerDeep,
                               BrickShape::FlatInnerDeep, BrickShape::Curved, BrickShape::FlatOuterDeep};
    // The crown is open underneath: nothing can settle in the arms' bend.
    for (int i = 0; i < 6; ++i)
        ShapedBrick(l, crown, 118, -160 + 23.3f * (float(i) + 0.5f) + (i < 3 ? -3.0f : 3.0f), 19, arms[i], 16);
    // The flukes, barbed back from the arms' ends.
    for (int side : {-1, 1})
        l.BrickBar({x + side * 140.0f, 284}, 34, side < 0 ? 145.0f : 35.0f, 12);
    // The chain running up to the surface, link by link.
    PegsAt(l, EvenlyAlong(BezierCurve({290, 170}, {170, 270}, {40, 84}), 26));
    // Fish nosing round the anchor, bubbles rising, and the sea bed.
    for (Pt fish : {Pt{470, 170}, Pt{545, 228}, Pt{110, 330}}) {
        PegsAt(l, {{fish.x - 22, fish.y}, {fish.x, fish.y - 12}, {fish.x, fish.y + 12}, {fish.x + 22, fish.y},
                   {fish.x - 42, fish.y - 12}, {fish.x - 42, fish.y + 12}});
    }
    PegsAt(l, {{590, 330}, {600, 296}, {588, 262}, {600, 200}, {590, 140}, {600, 100}});
    PegsAt(l, WavePoints(116, 534, 414, 6, 105, 13));
}

void NetLoft(Level& l)
{
    // A net hung to dry: its knots are pegs, its cords bricks, one way of
    // the weave laid the other side up.
    const float dx = 80;
    const float dy = 52;
    const float top = 168;
    auto knot = [&](int col, int row) { return Pt{85 + dx * float(col) + (row % 2 == 1 ? dx / 2 : 0), top + dy * float(row)}; };
    const int rows = 5;
    auto cols = [](int row) { return row % 2 == 0 ? 7 : 6; };
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols(row); ++col)
            l.Peg(knot(col, row));
    }
    const float cord = std::hypot(dx / 2, dy) - 30;
    const float slope = std::atan2(dy, dx / 2) * 180 / 3.14159265f;
    for (int row = 0; row + 1 < rows; ++row) {
        for (int col = 0; col < cols(row); ++col) {
            const Pt from = knot(col, row);
            for (int side : {-1, 1}) {
                const Pt to{from.x + side * dx / 2, from.y + dy};
                if (to.x < 80 || to.x > 570)
                    continue;
                Quib::Brick* brick = l.BrickBar({(from.x + to.x) / 2, (from.y + to.y) / 2}, cord,
                                                side < 0 ? slope : -slope, 9);
                if (side > 0)
                    FlipTexture(l, brick);
            }
        }
    }
    // Corks along the head rope, and a catch of fish below the net.
    PegsAt(l, WithMirror(LinePoints({40, 96}, {190, 96}, 6)));
    PegsAt(l, WithMirror({{150, 412}, {178, 400}, {178, 424}}));
}

// A rolling wave of bricks: arcs bulging up and sagging down in turn, each
// meeting the next on the baseline y. Returns the crests' tops.
std::vector<Pt> WaveRibbon(Level& l, float x0, float x1, float y, float startCrest)
{
    const float radius = 70;
    const float half = 40; // degrees each arc spans either side of its middle
    const float width = 2 * radius * std::sin(half * 3.14159265f / 180);
    const float drop = radius * std::cos(half * 3.14159265f / 180);
    std::vector<Pt> crests;
    bool crest = startCrest > 0;
    for (float left = x0; left + width <= x1 + 1; left += width, crest = !crest) {
        const float mid = left + width / 2;
        if (crest) {
            ShapedBrickArc(l, {mid, y + drop}, radius, 90 + half, 90 - half, 2, BrickShape::Curved, 3, 14);
            crests.push_back({mid, y + drop - radius - 14});
        } else {
            // A gap at the bottom of each trough lets a ball through
            // instead of rocking in it.
            ShapedBrickArc(l, {mid, y - drop}, radius, -90 - half, -90 + half, 2, BrickShape::FlatOuter, 16, 14);
        }
    }
    return crests;
}

void Breakwater(Level& l)
{
    // Two waves rolling in, spray flying off their crests, foam and swell
    // under them.
    for (Pt top : WaveRibbon(l, 55, 595, 184, 1))
        PegsWhereFree(l, {{top.x - 28, top.y - 26}, {top.x + 28, top.y - 26}, {top.x, top.y - 46}});
    PegsAt(l, WavePoints(60, 590, 244, 10, 180, 18, 180));
    for (Pt top : WaveRibbon(l, 55, 595, 318, -1))
        PegsAt(l, {{top.x - 30, top.y - 24}, {top.x + 30, top.y - 24}});
    PegsAt(l, WavePoints(100, 550, 380, 10, 180, 15));
    // The blocks of the breakwater, tumbled every way.
    for (int i = 0; i < 7; ++i)
        l.BrickBar({145 + 60.0f * float(i), 418}, 30, i % 2 == 0 ? 20.0f : -20.0f, 18);
}

} // namespace

void AddHarbourLevels(LevelDescriptions& into)
{
    into["harbour_wall"] = HarbourWall;
    into["lantern_row"] = LanternRow;
    into["dropped_anchor"] = DroppedAnchor;
    into["net_loft"] = NetLoft;
    into["breakwater"] = Breakwater;
}

} // namespace Content

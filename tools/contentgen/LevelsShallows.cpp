// Tidepool Shallows: open patterns of still pegs, nothing but the aim to
// learn.
#include "LevelDescriptions.h"

namespace Content {

namespace {

void FirstRipples(Level& l)
{
    // Rings spreading from where the ball drops in, and the tide line.
    const Pt drop{325, 100};
    // The three arcs share one span of angles about the drop point, and each count grows with the
    // radius so spacing stays near 30. If a count includes both ends, 150 × 140° ≈ 367 over 12
    // gaps gives about 30.5, and 270 × 140° ≈ 660 over 22 gaps gives 30.
    PegsAt(l, ArcPoints(drop, 150, -160, -20, 13));
    PegsAt(l, ArcPoints(drop, 210, -160, -20, 18));
    PegsAt(l, ArcPoints(drop, 270, -160, -20, 23));
    // Twelve pegs across the 370 units of the tide line sit about 34 apart.
    PegsAt(l, LinePoints({140, 410}, {510, 410}, 12));
}

void ShellSpiral(Level& l)
{
    PegsAt(l, SpiralPoints({325, 285}, 40, 128, 2.25f, 28, -90));
    PegsAt(l, ArcPoints({325, 285}, 200, 150, 210, 8));
    PegsAt(l, ArcPoints({325, 285}, 200, -30, 30, 8));
    for (float x : {40.0f, 525.0f}) {
        std::vector<Pt> cluster;
        // Odd rows shift right by half the 34 spacing, giving a staggered three-by-three block;
        // the cluster from x 40 spans 40 to 125.
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col)
                cluster.push_back({x + 34 * float(col) + (row % 2) * 17, 100 + 34 * float(row)});
        }
        PegsAt(l, cluster);
    }
}

void Starfish(Level& l)
{
    // Five arms, one pointing down to the bucket.
    const Pt centre{325, 280};
    std::vector<Pt> corners;
    // Ten corners, 36 degrees apart, alternate between arm tips at radius 150 and notches at 70;
    // corner 0, at -90 degrees, is the tip pointing at the bucket.
    for (int i = 0; i < 10; ++i) {
        const Pt d = Direction(-90 + 36.0f * float(i));
        const float r = i % 2 == 0 ? 150 : 70;
        corners.push_back({centre.x + r * d.x, centre.y + r * d.y});
    }
    PegsAt(l, PolylinePoints(corners, 30, true));
    PegsAt(l, RingPoints(centre, 30, 6));
    PegsAt(l, LinePoints({110, 405}, {250, 405}, 5));
    PegsAt(l, LinePoints({400, 405}, {540, 405}, 5));
    PegsAt(l, ArcPoints({325, 30}, 250, -170, -140, 4));
    PegsAt(l, ArcPoints({325, 30}, 250, -40, -10, 4));
}

void Sandcastle(Level& l)
{
    // Walls, towers and battlements; the base is left open for the door.
    PegsAt(l, PolylinePoints({{260, 400}, {175, 400}, {175, 250}, {225, 250}, {225, 280}, {275, 280},
                              {275, 190}, {375, 190}, {375, 280}, {425, 280}, {425, 250}, {475, 250},
                              {475, 400}, {390, 400}},
                             28, false));
    // This arch spans x 285 to 365, inside the gap between 260 and 390 that the open wall leaves.
    PegsAt(l, ArcPoints({325, 400}, 40, 0, 180, 5));
    PegsAt(l, {{300, 232}, {350, 232}, {325, 320}});
    // Waves lapping at the sides.
    for (float x0 : {40.0f, 505.0f}) {
        std::vector<Pt> wave;
        for (int i = 0; i < 5; ++i)
            wave.push_back({x0 + 27 * float(i), 330 + (i % 2 == 0 ? 0.0f : 16.0f)});
        PegsAt(l, wave);
    }
}

void RockPools(Level& l)
{
    PegsAt(l, RingPoints({160, 220}, 55, 10));
    PegsAt(l, RingPoints({490, 220}, 55, 10));
    PegsAt(l, RingPoints({325, 300}, 70, 12));
    PegsAt(l, RingPoints({150, 380}, 40, 8));
    PegsAt(l, RingPoints({500, 380}, 40, 8));
    // One peg marks the centre of each of the five rings above.
    PegsAt(l, {{160, 220}, {490, 220}, {325, 300}, {150, 380}, {500, 380}});
    PegsAt(l, LinePoints({60, 120}, {220, 120}, 6));
    PegsAt(l, LinePoints({430, 120}, {590, 120}, 6));
}

} // namespace

void AddShallowsLevels(LevelDescriptions& into)
{
    into["first_ripples"] = FirstRipples;
    into["shell_spiral"] = ShellSpiral;
    into["starfish"] = Starfish;
    into["sandcastle"] = Sandcastle;
    into["rock_pools"] = RockPools;
}

} // namespace Content

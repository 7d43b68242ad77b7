#pragma once
// Pieces the reef, storm, moonrise and driftwood levels share: bumpers,
// scoring holes, one-way shelves and lines, pictures and planked walls.
#include "LevelBuilder.h"
#include "LevelExtras.h"

#include <string>
#include <vector>

namespace Content {

// The rock's outline about its centre; its picture reaches higher (weed on
// top), so the picture's centre lies kRockPictureDrop above the outline's.
std::vector<Pt> RockOutline();
inline constexpr float kRockPictureDrop = 8;

// A round bumper: no peg, a lively kick, the level's bumper flash and the
// ricochet sound.
Quib::Ball* Bumper(Level& l, Pt at, const std::string& image = "coralbumper", float radius = 16);
// A wedge that kicks harder than it is hit, limited to a top speed.
Quib::Poly* Kicker(Level& l, Pt centre, const std::vector<Pt>& points, float rotationDeg = 0);
// A teleport whose mouth and exit show as dark pools with a pale rim.
Quib::Hole* Portal(Level& l, Pt entry, Pt exit, int32_t delay, int32_t size = 26);
// A hole that scores its points and takes the ball. The board writes the
// points across it in the plain font, inside its 3-pixel frame: a plate of
// 40 x 20 holds four digits, 48 x 20 five; a ring needs far more room.
// Its points stay under the 25,000 a shot needs for a free ball: a hole
// worth that alone gives a ball back for every ball dropped into it, and a
// level whose last pegs are hard to reach never ends.
Quib::Hole* ScoreHole(Level& l, Pt at, int32_t width, int32_t height, int32_t score, bool circular = true);
// An open chain of edges, solid from the side its points' order gives:
// walked left to right, a level edge is solid from below (normal
// direction 1); reversed (-1) it is solid from above; 0 both.
Quib::Poly* Shelf(Level& l, const std::vector<Pt>& points, int normalDir);
// A line solid from one side only: the left of from -> to, as seen on the
// screen, faces the ball; balls from behind pass.
Quib::Line* OneWayLine(Level& l, Pt from, Pt to, uint32_t colour);
// A two-sided line in a colour.
Quib::Line* Rope(Level& l, Pt from, Pt to, uint32_t colour);
// A picture on no solid: scenery in a layer of the board.
enum class Layer { Main, Background, Foreground, Foreground2 };
Quib::Poly* Picture(Level& l, Pt centre, float width, float height, const std::string& image, Layer layer);
// A rock with its picture; the mirrored one is the left one turned over.
Quib::Poly* Rock(Level& l, Pt centre, bool mirrored);
// A rectangle planked with the tiled picture (never turned: tiles keep
// to the screen's axes).
Quib::Poly* PlankWall(Level& l, Pt centre, float width, float height);

// Peg tweaks.
void CrumblingPegs(Level& l, const std::vector<Quib::Ball*>& pegs);
// A peg near a flipper: 1 taken away when the flippers come, 2 left alone.
void FlipperFlag(Level& l, Quib::PhysObj* peg, int flag);

// Pegs on the points, keeping those in the peg space and off the ones
// already placed (for patterns clipped by the field's edges).
std::vector<Quib::Ball*> PegsClearOfOthers(Level& l, const std::vector<Pt>& points);

// Bubbles rising from an area.
Quib::Emitter* Bubbles(Level& l, Pt centre, int32_t width, int32_t height);

} // namespace Content

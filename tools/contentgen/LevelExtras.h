#pragma once
// Pieces the later stages share beyond the builder's helpers and the level
// pieces: emitter curves and set-ups, coloured solids, teleports of any
// shape, gates that move when hit, and a check that nothing collidable ever
// strays, over its whole path, into the barrel's reach, the bucket's lane
// or the flippers' spaces.
#include "LevelBuilder.h"
#include "LevelPieces.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Content {

// The text of a data curve through the points (x rising from 0 to 1, y in
// 0..1), mapped onto lo..hi; step is the input's increment per tick, for
// curves that run by themselves (an emitter's rate).
std::string CurveText(double lo, double hi, const std::vector<Pt>& points, double step = 0);

void Colour(Level& l, Quib::PhysObj* obj, uint32_t solid, uint32_t outline);
// Gives the object an id the rules report when it is hit (emitter triggers).
void Name(Level& l, Quib::PhysObj* obj, const std::string& id);

// A rectangular catch area sending the ball out at exit after delay ticks.
Quib::Hole* BoxTeleport(Level& l, Pt entry, int32_t width, int32_t height, Pt exit, int32_t delay);

// A point dist units from p in the direction (degrees).
Pt Toward(Pt p, float directionDeg, float dist);
// Back and forth along a straight line, travel units long, in the direction
// (degrees): tick 0 at the near end, half the cycle at the far one. An
// object on it stands at Toward(start, direction, travel / 2).
Path Slide(float travel, float directionDeg, int32_t period);

// A gate on its path that stands still until a ball touches it, then moves
// to the path's half-way point; the next touch sends it home.
void Gate(Level& l, Quib::PhysObj* obj, const Path& path);

// A box whose top rises to a ridge, so no ball comes to rest on it.
Quib::Poly* Ridged(Level& l, Pt centre, float width, float height);

// A ridged box that slides as a gate: closed where given, a knock sends it
// travel units along the direction (degrees), the next knock home.
Quib::Poly* SlidingGate(Level& l, Pt closed, float width, float height, float travel, float directionDeg);

// A particle emitter that also shows where the display is not accelerated,
// drawn additively with the game's glow star unless told otherwise.
Quib::Emitter* Glow(Level& l, Pt centre, int32_t width, int32_t height, double rate, bool circular);
// Particles fade in and out and change colour over their life.
void LifeColours(Level& l, Quib::Emitter* e, const std::vector<Pt>& red, const std::vector<Pt>& green,
                 const std::vector<Pt>& blue);
// Sleeps until the peg with the id is hit (waits), or runs until then.
void TriggeredBy(Level& l, Quib::Emitter* e, const std::string& pegId, bool waits);

// Pegs placed at one spot, all on a circle round it, each a share of the
// cycle further on: a turning ring.
std::vector<Quib::Ball*> TurningRing(Level& l, Pt centre, int32_t radius, int count, int32_t period);
// Rows of pegs, every second row one shorter and shifted by half a step.
std::vector<Pt> StaggeredBlock(Pt topLeft, int cols, int rows, float dx, float dy);

// Throws when a collidable object of the level, anywhere along its path,
// comes within reach of the barrel or the flippers, into the bucket's lane,
// or past the side walls.
void CheckClearance(Level& l);

} // namespace Content

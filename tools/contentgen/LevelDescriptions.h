#pragma once
// The layouts of the original levels: one function a level, keyed by its
// file name in the level table (tools/leveltable/LevelTable.txt). Each
// stage's levels live in a file of their own, Levels<Theme>.cpp.
#include "LevelBuilder.h"

#include <map>
#include <string>
#include <vector>

namespace Content {

using DescribeLevel = void (*)(Level& level);
using LevelDescriptions = std::map<std::string, DescribeLevel>;

void AddShallowsLevels(LevelDescriptions& into);
void AddHarbourLevels(LevelDescriptions& into);
void AddMillLevels(LevelDescriptions& into);
void AddLighthouseLevels(LevelDescriptions& into);
void AddOrchardLevels(LevelDescriptions& into);

// Every level described so far.
const LevelDescriptions& AllLevelDescriptions();

// Where pegs may stand: clear of the walls, of the barrel's and the loaded
// ball's reach, of the bucket's lane and of the flippers' spaces.
bool InPegSpace(Pt at);

// Points spaced evenly along a spiral (the builder's spirals step by angle,
// which crowds their middle) and along a chain of straight sides.
std::vector<Pt> SpiralPoints(Pt centre, float r0, float r1, float turns, float spacing, float startDeg = 90);
std::vector<Pt> PolylinePoints(const std::vector<Pt>& corners, float spacing, bool closed);
// count points on an arc (both ends included), a ring or a straight line.
std::vector<Pt> ArcPoints(Pt centre, float radius, float fromDeg, float toDeg, int count);
std::vector<Pt> RingPoints(Pt centre, float radius, int count, float startDeg = 90);
std::vector<Pt> LinePoints(Pt from, Pt to, int count);

// A peg on each point; throws for a point outside the peg space.
std::vector<Quib::Ball*> PegsAt(Level& level, const std::vector<Pt>& points);

} // namespace Content

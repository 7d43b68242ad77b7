#pragma once
// A crowded level on a board, as a player sees one: a generated level's base
// layout and painted backdrop, the physics tests' dense field in place of the
// level's own objects (500 round pegs at the game's size, 20 moving polygons
// and 50 curved bricks) in every peg colour, some lit, flashing and drawn by
// height, the computer aiming with its guide, and balls in flight. For the
// drawing benchmark and the comparison of OpenGL and software frames.
#include <cstddef>

namespace Quib {
class Board;
class MTRand;
} // namespace Quib

namespace DenseBoard {

// A generated level whose backdrop the field stands on.
constexpr const char* kLevelPath = "levels/beacon.dat";

// False when the level does not load.
bool Build(Quib::Board& board);
// Drops balls at the top of the field until it holds count of them.
void KeepBalls(Quib::Board& board, size_t count, Quib::MTRand& random);

} // namespace DenseBoard

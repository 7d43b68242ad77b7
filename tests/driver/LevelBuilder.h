#pragma once
// Tiny levels built in code, and their loading onto a board the way a level
// file comes in: the objects pass through their level records, so they are
// made afresh in list order and numbered as a loaded level's are.
#include <cstdint>
#include <string>

#include "game/playfield/PegInfo.h"
#include "game/playfield/RecordSync.h"

namespace Quib {
class Ball;
class Board;
class Hole;
class PhysObj;
} // namespace Quib

namespace Driver {

class LevelBuilder {
public:
    static constexpr float kPegRadius = 10;

    // A round peg of the colour role, at play-area coordinates.
    LevelBuilder& Peg(float x, float y, Quib::PegType type = Quib::PEG_NORMAL);
    // A row of count pegs from (x, y), dx apart.
    LevelBuilder& PegRow(float x, float y, int count, float dx, Quib::PegType type = Quib::PEG_NORMAL);
    // A wall segment.
    LevelBuilder& Line(float x1, float y1, float x2, float y2);
    // The two side walls of the play area.
    LevelBuilder& Walls();
    // The moving free-ball bucket of the base layout: a hole with id
    // "freeball" swinging left and right.
    LevelBuilder& Bucket(float x, float y);
    // Any object of the level, or of the base layout.
    LevelBuilder& Add(Quib::PhysObj* obj);
    LevelBuilder& AddBase(Quib::PhysObj* obj);

    Quib::PhysObjList mBase;
    Quib::PhysObjList mObjects;
};

// Loads the level onto the board as a level file and the base level bring
// it (base objects first, marked as such), then gives the rules the level's
// pegs as the level set-up does: every peg in object order, orange ones
// among the goal pegs, the rest among the other pegs.
void LoadLevel(Quib::Board& board, LevelBuilder& level);
// The same for a list of level objects without a base layout.
void LoadLevel(Quib::Board& board, Quib::PhysObjList& objects);
// A moving ball at (x, y) with the velocity, added to the board.
Quib::Ball* AddBall(Quib::Board& board, float x, float y, float vx, float vy);

} // namespace Driver

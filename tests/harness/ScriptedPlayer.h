#pragma once
// The scripted player of the game harness: plays like a person who always
// aims at the orange peg nearest the launcher. Test code, not a feature of
// the game; it acts only through the widget manager's input, as a mouse
// would.
#include <cstdint>

#include "game/playfield/RecordSync.h"

namespace Quib {
class Board;
class PhysObj;
} // namespace Quib

namespace Driver {
class GameDriver;
}

namespace Harness {

// The unhit orange peg nearest to (x, y) in play-area units, the first in
// list order among equally near ones; null when none is left.
Quib::PhysObj* NearestUnhitOrangePeg(const Quib::PhysObjList& objects, float x, float y);

class ScriptedPlayer {
public:
    // Updates between moving the pointer onto the peg and clicking: the
    // launcher has turned there and the aim counts as held, as a person's
    // would.
    static constexpr int32_t kAimUpdates = 20;

    // One step after each update: goes on from the duel's rules, aims and
    // fires on its turns, clicks away an end-of-level reward.
    void Act(Driver::GameDriver& game, Quib::Board& board);

private:
    void Aim(Driver::GameDriver& game, Quib::Board& board);

    int32_t mAimUpdates = -1; // updates since the pointer moved; -1: not aiming
    int32_t mAimX = 0;
    int32_t mAimY = 0;
    bool mRewardClicked = false;
};

} // namespace Harness

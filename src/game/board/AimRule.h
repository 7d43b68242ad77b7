#pragma once
// The plain player's aim: the unhit orange peg nearest the launcher. The game
// harness and the scripted runs of the program both play by it, so a level
// they clear is cleared the same way by either.
#include <cstdint>

#include "framework/graphics/Point.h"
#include "game/playfield/RecordSync.h"

namespace Quib {

class Board;

class AimRule {
public:
    // Updates between moving the pointer onto the peg and clicking: the
    // launcher has turned there and the aim counts as held, as a person's would.
    static constexpr int32_t kAimUpdates = 20;

    // The unhit orange peg nearest to (x, y) in play-area units, the first in
    // list order among equally near ones; null when none is left.
    static PhysObj* NearestUnhitOrangePeg(const PhysObjList& objects, float x, float y);
    // Where the pointer goes, in screen pixels: onto that peg seen from the
    // launcher, or the bucket's lane when no orange peg is left.
    static TPoint<int> AimPoint(const Board& board);
};

} // namespace Quib

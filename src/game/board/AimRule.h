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
    // list order among equally near ones; null when none is left. With a
    // skip, the one that many places further out, counted round the pegs left.
    static PhysObj* NearestUnhitOrangePeg(const PhysObjList& objects, float x, float y, int32_t skip = 0);

    // Once as each turn begins. A turn that finds as many pegs on the field
    // as the turn before follows a shot that hit nothing; the same aim would
    // repeat it, for ever where the ball falls into the bucket and its free
    // ball comes back. Such a turn aims one peg further out each time.
    void BeginTurn(const Board& board);
    // Where the pointer goes, in screen pixels: onto the chosen peg seen from
    // the launcher, or the bucket's lane when no orange peg is left.
    TPoint<int> AimPoint(const Board& board) const;

private:
    int32_t mPegsOnField = -1; // as the last turn began; -1: no turn yet
    int32_t mFruitlessTurns = 0;
};

} // namespace Quib

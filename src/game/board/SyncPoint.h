#pragma once
// A sync point taken from the game in memory: the board's state record, as
// a replay file keeps it, and beside it the shapes of the objects as they
// stand (PhysObj::SyncShape). The record rebuilds a moved polygon's edges
// and box where it stands, to within the rounding its steps gathered; the
// shapes put back the very ones, so that a replayed shot, and the live game
// after it, go on exactly as the game did. Sync points read from replay
// files are plain writers, without shapes; saved games carry the shapes
// after the record.
#include <cstdint>
#include <vector>

#include "game/playfield/RecordSync.h"
#include "orv/DataWriter.h"

namespace Quib {

class SyncPoint : public DataWriter {
public:
    std::vector<uint8_t> mShapes;
};

// Every object's shape in list order, each after its class.
std::vector<uint8_t> WriteShapes(const PhysObjList& objects);

} // namespace Quib

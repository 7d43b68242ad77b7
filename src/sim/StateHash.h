#pragma once
// The state of a play field in 64 bits: every object's saved-game record,
// the launcher's and the tick, hashed. Two runs that end in the same state
// hash alike on every build; the physics world hashes itself with it, and
// the game's tests hash a board's objects the same way.
#include <cstddef>
#include <cstdint>

#include "game/playfield/RecordSync.h"

namespace Quib {

// Stream version of the records hashed: that of saved games.
constexpr int32_t kStateHashRecordVersion = 82;

// The launcher may be null. Writing the records changes no object.
uint64_t HashPlayfieldState(PhysObjList& objects, PhysObj* launcher, int32_t tick);

// The same 64-bit hash over any bytes, for other records of a game (its
// shots, a summary of it) that are to be compared the same way.
uint64_t HashBytes(const void* data, size_t length);

} // namespace Quib

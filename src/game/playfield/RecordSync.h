#pragma once
// Helpers shared by the object records of every play-field class and the
// records of the board, the rules and the panels around them.
//
// Object code turns floats into ints and runs loops bounded by them, so a
// record never lets a NaN or an infinity in: every float of a record is
// synced through SyncRecordFloat, and every float a record section turns into
// an int goes through RecordFloatToInt. Positions, sizes and speeds go
// through SyncRecordCoordinate, which also keeps them within the play
// field's reach.
//
// The game counts on from the numbers of a record (ticks, counters, scores)
// and allocates or indexes by some; each is read through SyncRecordLong or
// one of its ranges, so a damaged record is refused before a number the game
// cannot reach is used.
#include <cstdint>
#include <list>

#include "core/Saturate.h"
#include "core/SmartPtr.h"
#include "game/playfield/PhysObj.h"

namespace Quib {

class DataSync;

// The largest magnitude of a record's position, size or speed. The play
// field is under a thousand units across and objects stay near it; the sum
// or product of two such values is still a finite float.
constexpr float kRecordCoordinateLimit = 1.0e6f;
// The largest magnitude of a record's tick or counter: a game reaches far
// less (months of ticks), and two of them add or subtract without overflow.
constexpr int32_t kRecordCountLimit = 1000000000;

using PhysObjList = std::list<SmartPtr<PhysObj>>;

// Syncs a float of a record; reading a NaN or an infinity throws
// DataReaderException.
void SyncRecordFloat(DataSync& sync, float& value);
// Syncs a position, a size or a speed; reading a NaN or a value beyond
// kRecordCoordinateLimit either way throws DataReaderException.
void SyncRecordCoordinate(DataSync& sync, float& value);

// Syncs a long of a record; reading a value outside low..high throws
// DataReaderException.
void SyncRecordLong(DataSync& sync, int32_t& value, int32_t low, int32_t high);
// A count or a duration: 0..kRecordCountLimit.
void SyncRecordCount(DataSync& sync, int32_t& value);
// A tick, or a difference of ticks, of either sign: within kRecordCountLimit.
void SyncRecordTick(DataSync& sync, int32_t& value);

// Truncates toward zero, stopping at the int32 limits.
inline int32_t RecordFloatToInt(float value)
{
    return SaturateToInt32(double(value));
}

// A counted list of objects, each framed with its class id when it first
// appears and by number after that. Reading replaces the list.
void SyncObjectList(DataSync& sync, PhysObjList& objects);

} // namespace Quib

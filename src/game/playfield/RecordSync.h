#pragma once
// Helpers shared by the object records of every play-field class.
//
// Object code turns floats into ints and runs loops bounded by them, so a
// record never lets a NaN or an infinity in: every float of a record is
// synced through SyncRecordFloat, and every float a record section turns into
// an int goes through RecordFloatToInt.
#include <cstdint>
#include <list>

#include "core/Saturate.h"
#include "core/SmartPtr.h"
#include "game/playfield/PhysObj.h"

namespace Quib {

class DataSync;

using PhysObjList = std::list<SmartPtr<PhysObj>>;

// Syncs a float of a record; reading a NaN or an infinity throws
// DataReaderException.
void SyncRecordFloat(DataSync& sync, float& value);

// Truncates toward zero, stopping at the int32 limits.
inline int32_t RecordFloatToInt(float value)
{
    return SaturateToInt32(double(value));
}

// A counted list of objects, each framed with its class id when it first
// appears and by number after that. Reading replaces the list.
void SyncObjectList(DataSync& sync, PhysObjList& objects);

} // namespace Quib

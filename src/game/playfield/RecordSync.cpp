/*
 * Implements the record checks of RecordSync.h: each function syncs one value through DataSync
 * and, only when reading, throws DataReaderException on a value outside its range; written values
 * pass unchecked. Counts take 0 to kRecordCountLimit, ticks either sign, and SyncObjectList hands
 * the list to the counted list sync with a class-id factory.
 */
#include "game/playfield/RecordSync.h"

#include <cmath>

#include "game/playfield/PhysObj.h"
#include "orv/DataSync.h"

namespace Quib {

void SyncRecordFloat(DataSync& sync, float& value)
{
    sync.SyncFloat(value);
    if (sync.mReader && !std::isfinite(value))
        throw DataReaderException();
}

void SyncRecordCoordinate(DataSync& sync, float& value)
{
    sync.SyncFloat(value);
    // Also false for a NaN.
    if (sync.mReader && !(std::fabs(value) <= kRecordCoordinateLimit))
        throw DataReaderException();
}

void SyncRecordLong(DataSync& sync, int32_t& value, int32_t low, int32_t high)
{
    sync.SyncLong(value);
    if (sync.mReader && (value < low || value > high))
        throw DataReaderException();
}

void SyncRecordCount(DataSync& sync, int32_t& value)
{
    SyncRecordLong(sync, value, 0, kRecordCountLimit);
}

void SyncRecordTick(DataSync& sync, int32_t& value)
{
    SyncRecordLong(sync, value, -kRecordCountLimit, kRecordCountLimit);
}

void SyncObjectList(DataSync& sync, PhysObjList& objects)
{
    DataSync_SyncSTLListImpl(sync, objects, DataSyncFunc_SyncSmartPtrFactory(),
        DataSyncFunc_AllocStack<SmartPtr<PhysObj>>());
}

} // namespace Quib

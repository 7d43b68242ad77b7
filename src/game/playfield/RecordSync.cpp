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

void SyncObjectList(DataSync& sync, PhysObjList& objects)
{
    DataSync_SyncSTLListImpl(sync, objects, DataSyncFunc_SyncSmartPtrFactory(),
        DataSyncFunc_AllocStack<SmartPtr<PhysObj>>());
}

} // namespace Quib

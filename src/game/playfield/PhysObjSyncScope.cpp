/*
 * The constructor saves PhysObj's class-wide record variant and fast-load settings and installs
 * new ones; the destructor puts the saved values back, so nested scopes unwind in reverse order.
 */
#include "game/playfield/PhysObjSyncScope.h"

#include "game/playfield/PhysObj.h"

namespace Quib {

PhysObjSyncScope::PhysObjSyncScope(int32_t syncType, bool fastLoad)
    : mSavedSyncType(PhysObj::mSyncType), mSavedFastLoad(PhysObj::mFastLoad)
{
    PhysObj::mSyncType = syncType;
    PhysObj::mFastLoad = fastLoad;
}

PhysObjSyncScope::~PhysObjSyncScope()
{
    PhysObj::mSyncType = mSavedSyncType;
    PhysObj::mFastLoad = mSavedFastLoad;
}

} // namespace Quib

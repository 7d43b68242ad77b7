#pragma once
// Selects the record variant and fast loading for the length of one stream
// and puts the previous settings back however the stream ends, a damaged
// one included.
#include <cstdint>

namespace Quib {

class PhysObjSyncScope {
public:
    // syncType: 0 saved games and replays, 1 level files whose header says
    // so, 3 the computer opponent's snapshots. fastLoad: records load no image.
    PhysObjSyncScope(int32_t syncType, bool fastLoad);
    ~PhysObjSyncScope();
    PhysObjSyncScope(const PhysObjSyncScope&) = delete;
    PhysObjSyncScope& operator=(const PhysObjSyncScope&) = delete;

private:
    int32_t mSavedSyncType;
    bool mSavedFastLoad;
};

} // namespace Quib

/*
 * Turns a level's bytes into a play-field object list and back with one DataSync pass each way,
 * making the same calls in the same order: the 32-bit version, the variant flag, the object list,
 * then SyncPointers. A PhysObjSyncScope holds the record variant for the pass. Both directions
 * refuse a list with a null entry or a repeated object, and WriteFile hands bytes to the atomic
 * writer only after Write succeeded.
 */
#include "game/board/LevelFile.h"

#include <limits>
#include <unordered_set>

#include "core/AtomicFile.h"
#include "game/playfield/PhysObj.h"
#include "game/playfield/PhysObjSyncScope.h"
#include "orv/DataSync.h"

namespace Quib {

namespace {

constexpr uint32_t kInitialWriteSize = 4096;

} // namespace

// An empty list is sound; [a, b, a] fails at the third entry, where insert reports that a is
// already present.
bool LevelFile::IsSoundList(const PhysObjList& objects)
{
    // Lookup only; never walked, so hashing by address is harmless.
    std::unordered_set<const PhysObj*> seen;
    for (const SmartPtr<PhysObj>& obj : objects)
        if (!obj || !seen.insert(obj.Get()).second)
            return false;
    return true;
}

void LevelFile::Read(const void* data, size_t length, PhysObjList& objects)
{
    objects.clear();
    // The reader takes a 32-bit length, so a longer buffer is refused before the cast.
    if (length > std::numeric_limits<uint32_t>::max())
        throw DataReaderException();
    DataSync sync;
    sync.StartReadMemory(data, uint32_t(length), false);

    uint32_t version = 0;
    sync.SyncLong(version);
    if (version > kVersion)
        throw DataReaderException(kTooNewText);
    sync.mVersion = int32_t(version);
    bool levelVariant = false;
    sync.SyncBool(levelVariant);

    PhysObjSyncScope scope(levelVariant ? kLevelSyncType : 0, PhysObj::mFastLoad);
    // Filled apart from objects and swapped in only after the check, so any throw leaves objects
    // as cleared above.
    PhysObjList read;
    SyncObjectList(sync, read);
    sync.SyncPointers();
    if (!IsSoundList(read))
        throw DataReaderException();
    objects.swap(read);
}

bool LevelFile::Write(PhysObjList& objects, std::vector<uint8_t>& bytes)
{
    if (!IsSoundList(objects))
        return false;
    PhysObjSyncScope scope(kLevelSyncType, PhysObj::mFastLoad);
    DataSync sync;
    DataWriter* writer = sync.StartWriteMemory(kInitialWriteSize);
    uint32_t version = kVersion;
    sync.SyncLong(version);
    sync.mVersion = int32_t(version);
    bool levelVariant = true;
    sync.SyncBool(levelVariant);
    SyncObjectList(sync, objects);
    sync.SyncPointers();
    // Checked before the copy, so a failed write leaves bytes as they were.
    if (writer->Failed())
        return false;
    bytes.assign(writer->mData, writer->mData + writer->mDataLen);
    return true;
}

bool LevelFile::WriteFile(const std::string& path, PhysObjList& objects)
{
    std::vector<uint8_t> bytes;
    return Write(objects, bytes) && WriteFileAtomically(path, bytes.data(), bytes.size());
}

} // namespace Quib

/*
 * Keeps the profiles in a name-keyed map whose comparison ignores case. AddProfile assigns a file
 * id and a use stamp, then evicts the least recently used profiles over the limit. GetProfile and
 * GetAnyProfile load a profile's details and give it the newest stamp. SyncState carries the list
 * file: a version, then a 16-bit count of summaries. Save and Load go through the shared
 * player-file helpers, which set mKeepUnreadFile. Save checks that flag and refuses to write over
 * a list file it could not read.
 */
#include "game/player/ProfileMgr.h"

#include <algorithm>
#include <vector>

#include "core/Common.h"
#include "game/player/UserDataFiles.h"
#include "orv/DataSync.h"

namespace Quib {

ProfileMgr::ProfileMgr() = default;

ProfileMgr::~ProfileMgr() = default;

std::string ProfileMgr::GetFileName()
{
    return GetUserDataPath("users.dat");
}

PlayerInfo* ProfileMgr::AddProfile(const std::string& name)
{
    // try_emplace creates nothing when the name already exists in any letter case.
    const auto [entry, added] = mProfiles.try_emplace(name);
    if (!added)
        return nullptr;
    PlayerInfo& profile = entry->second;
    profile.mName = name;
    // Example: with mNextFileId at 3 and user3.dat already on disk, the profile gets id 4 and the
    // counter moves to 5.
    while (FileExists(PlayerInfo::GetUserFileName(mNextFileId)))
        ++mNextFileId;
    profile.mFileId = mNextFileId++;
    profile.mLastUse = mNextUse++;
    DeleteOldProfiles();
    // The newest stamp keeps it out of the eviction.
    const auto found = mProfiles.find(name);
    return found == mProfiles.end() ? nullptr : &found->second;
}

PlayerInfo* ProfileMgr::TakeIntoUse(PlayerInfo& profile)
{
    // Details are loaded before stamping. The stamp reaches disk only when the list is saved.
    profile.LoadDetails();
    profile.mLastUse = mNextUse++;
    return &profile;
}

PlayerInfo* ProfileMgr::GetProfile(const std::string& name)
{
    const auto found = mProfiles.find(name);
    return found == mProfiles.end() ? nullptr : TakeIntoUse(found->second);
}

PlayerInfo* ProfileMgr::GetAnyProfile()
{
    return mProfiles.empty() ? nullptr : TakeIntoUse(mProfiles.begin()->second);
}

bool ProfileMgr::RenameProfile(const std::string& oldName, const std::string& newName)
{
    const auto found = mProfiles.find(oldName);
    if (found == mProfiles.end())
        return false;
    // A change of case compares equal under the map's ordering, so try_emplace would fail. Only
    // the stored name changes, and the key keeps its old spelling.
    if (Quib::strcasecmp(oldName.c_str(), newName.c_str()) == 0) {
        found->second.mName = newName;
        return true;
    }
    // The copy keeps the file id, so the user file and saved games stay with the profile. After
    // the erase, pointers to the old entry are no longer valid.
    const auto [entry, added] = mProfiles.try_emplace(newName, found->second);
    if (!added)
        return false;
    mProfiles.erase(found);
    entry->second.mName = newName;
    return true;
}

bool ProfileMgr::DeleteProfile(const std::string& name)
{
    const auto found = mProfiles.find(name);
    if (found == mProfiles.end())
        return false;
    DeleteProfile(found);
    return true;
}

void ProfileMgr::DeleteProfile(ProfileMap::iterator profile)
{
    // The profile's files are removed while its entry still exists, because DeleteUserFiles needs
    // the entry's file id.
    profile->second.DeleteUserFiles();
    mProfiles.erase(profile);
}

void ProfileMgr::DeleteOldestProfile()
{
    if (mProfiles.empty())
        return;
    // min_element keeps the first of equal stamps, which is first in name order.
    const auto oldest = std::min_element(mProfiles.begin(), mProfiles.end(),
        [](const auto& a, const auto& b) { return a.second.mLastUse < b.second.mLastUse; });
    DeleteProfile(oldest);
}

void ProfileMgr::DeleteOldProfiles()
{
    // Evicts one profile at a time; with 201 profiles exactly one is removed.
    while (mProfiles.size() > kMaxProfiles)
        DeleteOldestProfile();
}

void ProfileMgr::SyncState(DataSync& sync)
{
    int32_t version = gProfileVersion;
    // SyncLong writes the version when writing and takes the file's version when reading. mVersion
    // lets ReadPlayerFile sort the file into current, newer or older.
    sync.SyncLong(version);
    sync.mVersion = version;
    // For a version outside the range nothing more is read or written, so the profile list stays
    // as it was.
    if (version > gProfileVersion || version < gProfileVersionMin)
        return;
    SyncProfiles(sync);
}

void ProfileMgr::SyncProfiles(DataSync& sync)
{
    if (!sync.mReader) {
        // The count is written as 16 bits, matching the ReadShort on the reading side.
        sync.mWriter->WriteShort(uint16_t(mProfiles.size()));
        for (auto& [name, profile] : mProfiles)
            profile.SyncSummary(sync);
        return;
    }
    // Reading replaces the whole list. Names that compare equal without case collapse into one
    // entry, and the last one read wins.
    mProfiles.clear();
    const uint16_t count = sync.mReader->ReadShort();
    uint32_t lastFileId = 0;
    uint32_t lastUse = 0;
    for (uint16_t i = 0; i < count; ++i) {
        PlayerInfo profile;
        profile.SyncSummary(sync);
        lastFileId = std::max(lastFileId, profile.mFileId);
        lastUse = std::max(lastUse, profile.mLastUse);
        mProfiles[profile.mName] = profile;
    }
    // Example: file ids 1, 4 and 7 make the next id 8. An empty list gives 1 for both counters.
    mNextFileId = lastFileId + 1;
    mNextUse = lastUse + 1;
}

bool ProfileMgr::Save()
{
    if (mKeepUnreadFile)
        return false;
    return WritePlayerFile(GetFileName(), [this](DataSync& sync) { SyncState(sync); });
}

void ProfileMgr::Load()
{
    const PlayerFileRead read = ReadPlayerFile(GetFileName(), gProfileVersionMin, gProfileVersion,
                                               [this](DataSync& sync) { SyncState(sync); }, mKeepUnreadFile);
    // Only a damaged file empties the list and restarts both counters. Missing, newer and older
    // files leave the list as it was.
    if (read == PlayerFileRead::Damaged) {
        mProfiles.clear();
        mNextFileId = 1;
        mNextUse = 1;
    }
}

} // namespace Quib

#pragma once
// The list of user profiles, by name without regard to case. The list file
// keeps each profile's name, use stamp and file id; a profile's details are
// read from its own file when it is taken into use. At most kMaxProfiles are
// kept: adding one more evicts the least recently used, files included.
//
// Pointers handed out point into the list and stay valid until their entry
// is removed; renaming makes a new entry.
#include <cstdint>
#include <map>
#include <string>

#include "core/StringLessNoCase.h"
#include "game/player/PlayerInfo.h"

namespace Quib {

class DataSync;

constexpr int32_t gProfileVersion = 2;
constexpr int32_t gProfileVersionMin = 2;

class ProfileMgr {
public:
    using ProfileMap = std::map<std::string, PlayerInfo, StringLessNoCase>;

    static constexpr size_t kMaxProfiles = 200;

    ProfileMgr();
    virtual ~ProfileMgr();

    // A new profile with reset details, the next file id whose user file does
    // not exist yet (so that no file of an unread list is taken over) and the
    // newest use stamp; null when the name is taken. Saves nothing.
    PlayerInfo* AddProfile(const std::string& name);
    // Takes a profile into use: loads its details and stamps it.
    PlayerInfo* GetProfile(const std::string& name);
    // The same for the first profile in name order; null when there is none.
    PlayerInfo* GetAnyProfile();
    // False when oldName is unknown or newName belongs to another profile. A
    // change of case only renames the profile under its old key.
    bool RenameProfile(const std::string& oldName, const std::string& newName);
    bool DeleteProfile(const std::string& name);
    // Removes the profile's files at once; the list file changes at the next Save.
    void DeleteProfile(ProfileMap::iterator profile);
    // The smallest use stamp goes; on a tie the first in name order.
    void DeleteOldestProfile();
    void DeleteOldProfiles();

    void SyncState(DataSync& sync);
    // False when the file could not be written (the old one stays and the
    // player data host is told), and while the list holds back from a file it
    // could not read.
    bool Save();
    // A missing file leaves the list as it is. A file from a newer build, or
    // one that is there but cannot be opened, leaves it as it is too and is
    // never written over in this run. One of an older version leaves the list
    // as it is and a damaged one empties it; both are set aside as
    // DamagedFileName(GetFileName()).
    void Load();

    // The application-data folder + "userdata/users.dat".
    static std::string GetFileName();

    ProfileMap mProfiles;
    uint32_t mNextFileId = 1;
    uint32_t mNextUse = 1;
    // The list file on disk could not be read in this run: it is never
    // written over.
    bool mKeepUnreadFile = false;

private:
    PlayerInfo* TakeIntoUse(PlayerInfo& profile);
    void SyncProfiles(DataSync& sync);
};

} // namespace Quib

#pragma once
// Where the player data lives: the "userdata" folder under the
// application-data folder, and whole-file reading for the records that are
// synced through memory.
//
// A player file this build cannot read is never deleted and never written
// over in the run that failed to read it: one from a newer build is left as
// it is and nothing is saved over it; a damaged one is first set aside under
// DamagedFileName, and only then may a fresh record take its name.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Quib {

class DataSync;

// What the player data asks of the application: to tell the player that a
// file could not be written, so that no progress is lost unnoticed.
class PlayerDataHost {
public:
    virtual ~PlayerDataHost() = default;

    virtual void PlayerFileNotSaved(const std::string& path) = 0;
};

// The host told of failed saves; null (the default) tells no one.
void SetPlayerDataHost(PlayerDataHost* host);
// Tells the host, when there is one, that path could not be written.
void ReportPlayerFileNotSaved(const std::string& path);

// The replay files' folder within the application-data folder.
inline constexpr const char* kReplayDataFolder = "userdata/replays/";

// The application-data folder + "userdata/" + name.
std::string GetUserDataPath(const std::string& name);
// Creates the "userdata" folder under the application-data folder.
void MakeUserDataFolder();
// The whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes);

// path + ".damaged".
std::string DamagedFileName(const std::string& path);
// Moves a file that could not be read to DamagedFileName(path), replacing an
// older copy there. False when it could not be moved: the file then stays
// where it is, and the caller must not write over it.
bool SetAsideDamagedFile(const std::string& path);

// What reading a player file came to.
enum class PlayerFileRead {
    Read,    // a version this build reads
    Missing, // none, or one that cannot be opened (then it is kept)
    Newer,   // from a newer build: kept as it is
    Older,   // older than this build reads: set aside
    Damaged, // could not be read to its end: set aside
};

// Reads the player file at path through sync, which must set sync.mVersion;
// versions oldest..newest are read. keepUnread tells whether the file must
// not be written over in this run.
PlayerFileRead ReadPlayerFile(const std::string& path, int32_t oldest, int32_t newest,
                              const std::function<void(DataSync&)>& sync, bool& keepUnread);
// Replaces the player file at path with what sync writes, atomically; false,
// and the host told, when it could not be written.
bool WritePlayerFile(const std::string& path, const std::function<void(DataSync&)>& sync);

// Removes what writers killed during a save left behind in the folders of the
// player files (the user-data folder, its replays and the developer
// statistics folder); only names of the atomic writer's own pattern go.
// Returns how many.
int RemoveAbandonedPlayerTempFiles();

} // namespace Quib

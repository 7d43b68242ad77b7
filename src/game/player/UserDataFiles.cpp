/*
 * Shared helpers for every player file. They build paths under the application-data "userdata"
 * folder, read a whole file into memory, and run a sync over those bytes to sort the file into
 * current, newer, older or damaged. Older and damaged files are set aside under a ".damaged" name.
 * Writing goes through DataWriter, and a failure is reported to the one registered PlayerDataHost.
 * keepUnread tells the caller never to write over a file it could not use.
 */
#include "game/player/UserDataFiles.h"

#include <cstdio>
#include <limits>
#include <memory>

#include "core/AtomicFile.h"
#include "core/Common.h"
#include "orv/DataReader.h"
#include "orv/DataSync.h"
#include "orv/DataWriter.h"

namespace Quib {

namespace {

// A single host serves the whole process; while it is null, save failures go unreported.
PlayerDataHost* gPlayerDataHost = nullptr;

} // namespace

void SetPlayerDataHost(PlayerDataHost* host)
{
    gPlayerDataHost = host;
}

void ReportPlayerFileNotSaved(const std::string& path)
{
    if (gPlayerDataHost)
        gPlayerDataHost->PlayerFileNotSaved(path);
}

std::string GetUserDataPath(const std::string& name)
{
    return GetAppDataFolder() + "userdata/" + name;
}

void MakeUserDataFolder()
{
    MkDir(GetAppDataFolder() + "userdata");
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    // The deleter closes the file on every return, including the early one on an oversized file.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file)
        return false;
    bytes.clear();
    uint8_t chunk[4096];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof(chunk), file.get())) > 0) {
        // Readers take 32-bit lengths; no player file comes near that.
        if (bytes.size() + got > std::numeric_limits<uint32_t>::max())
            return false;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    // A read error gives false even when some chunks were already taken.
    return !std::ferror(file.get());
}

std::string DamagedFileName(const std::string& path)
{
    return path + ".damaged";
}

bool SetAsideDamagedFile(const std::string& path)
{
    return RenameFileAtomically(path, DamagedFileName(path));
}

PlayerFileRead ReadPlayerFile(const std::string& path, int32_t oldest, int32_t newest,
                              const std::function<void(DataSync&)>& sync, bool& keepUnread)
{
    // The flag is reset first, so a value left from an earlier load does not carry over.
    keepUnread = false;
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes)) {
        // A file that is there but cannot be read is still the player's.
        keepUnread = FileExists(path);
        return PlayerFileRead::Missing;
    }
    // Damaged is the result unless the sync finishes without throwing a DataReaderException.
    PlayerFileRead read = PlayerFileRead::Damaged;
    try {
        DataSync reading;
        reading.StartReadMemory(bytes.data(), uint32_t(bytes.size()), false);
        sync(reading);
        // Example: ProfileMgr passes 2 and 2, so version 2 is Read, 3 is Newer and 1 is Older.
        if (reading.mVersion >= oldest && reading.mVersion <= newest)
            return PlayerFileRead::Read;
        if (reading.mVersion > newest) {
            keepUnread = true;
            return PlayerFileRead::Newer;
        }
        read = PlayerFileRead::Older;
    } catch (const DataReaderException&) {
    }
    // Older and damaged files are both renamed aside. If the rename fails, the file stays where it
    // is and is kept from being written over.
    keepUnread = !SetAsideDamagedFile(path);
    return read;
}

bool WritePlayerFile(const std::string& path, const std::function<void(DataSync&)>& sync)
{
    MakeUserDataFolder();
    DataWriter writer;
    // A failure to open the file, or a failed Close, reports the path to the host.
    if (writer.OpenFile(path)) {
        DataSync writing(writer);
        sync(writing);
        if (writer.Close())
            return true;
    }
    ReportPlayerFileNotSaved(path);
    return false;
}

int RemoveAbandonedPlayerTempFiles()
{
    // Returns the total number of files removed from the user data, replay and level editor
    // folders.
    return RemoveAbandonedTempFiles(GetAppDataFolder() + "userdata") +
           RemoveAbandonedTempFiles(GetAppDataFolder() + kReplayDataFolder) +
           RemoveAbandonedTempFiles(GetAppDataFolder() + "LevelEditor");
}

} // namespace Quib

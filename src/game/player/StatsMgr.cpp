/*
 * Collects long-term statistics in memory: counters per character kept in fixed arrays, and
 * records per level and per challenge kept in maps. Clear empties all of it and stamps a new id
 * from the clock. The file name is built from mName and that id, so clearing changes where the
 * next Save writes. Save and Load pass SyncState followed by SyncPointers to the shared
 * player-file helpers. SyncState reads the fields of later versions only when the file's version
 * includes them.
 */
#include "game/player/StatsMgr.h"

#include <ctime>

#include "core/Common.h"
#include "core/Saturate.h"
#include "core/Win32Emulation.h"
#include "game/player/UserDataFiles.h"
#include "orv/DataSync.h"

namespace Quib {

namespace {

// The unsigned cast rejects negative ids and ids of N or more in one comparison; -1, for example,
// becomes a huge value and is ignored. The addition saturates, so a counter already at INT32_MAX
// stays there.
template <size_t N>
void Count(int32_t (&counts)[N], int c)
{
    if (unsigned(c) < N)
        counts[c] = SaturateToInt32(int64_t(counts[c]) + 1);
}

template <size_t N>
void SyncCounts(DataSync& sync, int32_t (&counts)[N])
{
    for (int32_t& count : counts)
        sync.SyncLong(count);
}

// The file interleaves the two arrays per character: wins 0, losses 0, wins 1, losses 1, and so
// on.
template <size_t N>
void SyncWinsAndLosses(DataSync& sync, int32_t (&wins)[N], int32_t (&losses)[N])
{
    for (size_t i = 0; i < N; ++i) {
        sync.SyncLong(wins[i]);
        sync.SyncLong(losses[i]);
    }
}

void SyncLevelMap(DataSync& sync, std::map<std::string, LevelStats, StringLessNoCase>& levels)
{
    // Each entry is a level name synced as a string, followed by its LevelStats synced through its
    // own class.
    DataSync_SyncSTLMapImplSimple(sync, levels, DataSyncFunc_SyncString(), DataSyncFunc_SyncClass());
}

bool IsAsciiAlnum(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

StatsMgr::StatsMgr()
{
    Clear();
}

void StatsMgr::Clear()
{
    mLevelStats.clear();
    mStageLevelStats.clear();
    mTrophyStats.clear();
    // The id is the current time in seconds, cut to 32 bits. Two clears within the same second
    // give the same id, and so the same file name.
    mId = uint32_t(std::time(nullptr));
    mName.clear();
    for (int i = 0; i < kNumCharacters; ++i)
        mCharacterCounts[i] = mTrophyCharacterCounts[i] = 0;
    for (int i = 0; i < kNumWinCharacters; ++i)
        mCharacterWins[i] = mStageCharacterWins[i] = mCharacterLosses[i] = mStageCharacterLosses[i] = 0;
    mNumGames = 0;
}

LevelStats* StatsMgr::GetStatsForLevel(const std::string& level)
{
    // operator[] creates a zeroed record for an unknown level. The pointer stays valid until Clear
    // empties the map.
    return &mLevelStats[level];
}

LevelStats* StatsMgr::GetStageStatsForLevel(const std::string& level)
{
    return &mStageLevelStats[level];
}

TrophyStats* StatsMgr::GetStatsForTrophy(int id)
{
    return &mTrophyStats[id];
}

void StatsMgr::IncCharacterCount(int c) { Count(mCharacterCounts, c); }
void StatsMgr::IncTrophyCharacterCount(int c) { Count(mTrophyCharacterCounts, c); }
void StatsMgr::IncCharacterWinCount(int c) { Count(mCharacterWins, c); }
void StatsMgr::IncCharacterLossCount(int c) { Count(mCharacterLosses, c); }
void StatsMgr::IncStageCharacterWinCount(int c) { Count(mStageCharacterWins, c); }
void StatsMgr::IncStageCharacterLossCount(int c) { Count(mStageCharacterLosses, c); }

std::string StatsMgr::GetFileName() const
{
    // Only ASCII letters and digits, so the name can hold no separator.
    std::string name;
    for (char c : mName) {
        if (IsAsciiAlnum(c))
            name += c;
    }
    // Example: the name "Ann B." and id 0x1a2b give "stat_AnnB_1a2b.dat". An empty name gives
    // "stat__1a2b.dat".
    return GetUserDataPath(StrFormat("stat_%s_%x.dat", name.c_str(), unsigned(mId)));
}

std::string StatsMgr::GetCheatFileName()
{
    return GetAppDataFolder() + "LevelEditor/stats_cheat.dat";
}

std::string StatsMgr::FindPlayerFile()
{
    WIN32_FIND_DATA found{};
    // Only the first match the search returns is used. The search handle is closed at once because
    // nothing else is enumerated.
    HANDLE search = Win32Emulation::FindFirstFile(GetUserDataPath("stat_*.dat").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return std::string();
    Win32Emulation::FindClose(search);
    return GetUserDataPath(found.cFileName);
}

bool StatsMgr::Save(const char* path)
{
    if (mKeepUnreadFile)
        return false;
    return WritePlayerFile(path ? std::string(path) : GetFileName(), [this](DataSync& sync) {
        // Reading and writing both run SyncState and then SyncPointers, so the layout on disk is
        // the same in both directions.
        SyncState(sync);
        sync.SyncPointers();
    });
}

bool StatsMgr::Load(const char* path)
{
    // Clearing first means a missing or unreadable file leaves an empty store with a fresh id.
    Clear();
    mKeepUnreadFile = false;
    const std::string file = path ? std::string(path) : FindPlayerFile();
    if (file.empty())
        return false;
    const PlayerFileRead read = ReadPlayerFile(file, 1, gStatsVersion,
                                               [this](DataSync& sync) {
                                                   SyncState(sync);
                                                   sync.SyncPointers();
                                               },
                                               mKeepUnreadFile);
    // The store starts afresh, with a new id and so a new file name.
    if (read == PlayerFileRead::Older || read == PlayerFileRead::Damaged)
        Clear();
    // A newer file returns false. The store stays empty, because SyncState stops right after
    // reading the version.
    return read == PlayerFileRead::Read;
}

void StatsMgr::SyncState(DataSync& sync)
{
    int32_t version = gStatsVersion;
    sync.SyncLong(version);
    sync.mVersion = version;
    // Versions 1 to 3 were written; others hold nothing this build may read.
    if (version < 1 || version > gStatsVersion)
        return;
    sync.SyncLong(mId);
    sync.SyncString(mName);
    sync.SyncLong(mNumGames);
    SyncCounts(sync, mCharacterCounts);
    SyncWinsAndLosses(sync, mCharacterWins, mCharacterLosses);
    SyncLevelMap(sync, mLevelStats);
    // Example: a version 2 file reads the challenge map but not the stage data, which keeps the
    // zeros set by Clear.
    if (version > 1)
        DataSync_SyncSTLMapImplSimple(sync, mTrophyStats, DataSyncFunc_SyncLong(), DataSyncFunc_SyncClass());
    if (version > 2) {
        SyncCounts(sync, mTrophyCharacterCounts);
        SyncWinsAndLosses(sync, mStageCharacterWins, mStageCharacterLosses);
        SyncLevelMap(sync, mStageLevelStats);
    }
}

} // namespace Quib

#pragma once
// A long-term statistics store in a file of its own: per level the wins,
// losses, scores and balls left, per challenge the wins and losses, per
// character the games, wins and losses. The application keeps one for the
// players (a file named after the profile current when it was first saved and
// its creation time, found again by a search at start-up) and one for games
// played with developer aids (GetCheatFileName).
#include <cstdint>
#include <map>
#include <string>

#include "core/StringLessNoCase.h"
#include "game/player/LevelStats.h"
#include "game/player/TrophyStats.h"

namespace Quib {

class DataSync;

constexpr int32_t gStatsVersion = 3;

class StatsMgr {
public:
    static constexpr int kNumCharacters = 12;
    static constexpr int kNumWinCharacters = 16;

    StatsMgr();

    // Empties the store, with the current time as its new id.
    void Clear();
    // The record of a level (created with zero counters when absent), outside
    // and inside the first adventure run.
    LevelStats* GetStatsForLevel(const std::string& level);
    LevelStats* GetStageStatsForLevel(const std::string& level);
    TrophyStats* GetStatsForTrophy(int id);
    // Each counts one game of character c; an id outside its array is ignored.
    void IncCharacterCount(int c);
    void IncTrophyCharacterCount(int c);
    void IncCharacterWinCount(int c);
    void IncCharacterLossCount(int c);
    void IncStageCharacterWinCount(int c);
    void IncStageCharacterLossCount(int c);

    // Writes the store to path, or without one to GetFileName(). False when
    // the file cannot be written (the old one stays and the player data host
    // is told), and while the store holds back from a file it could not read.
    bool Save(const char* path = nullptr);
    // Reads the store from path, or without one from the first player
    // statistics file found. False when there is none. A damaged file is set
    // aside as DamagedFileName(file) and the store starts afresh. A file from
    // a newer build, or one that is there but cannot be opened, is neither
    // read nor, during this run, written over.
    bool Load(const char* path = nullptr);
    void SyncState(DataSync& sync);

    // The application-data folder + "userdata/stat_<name>_<id in hex>.dat",
    // where the name keeps only ASCII letters and digits.
    std::string GetFileName() const;
    // The application-data folder + "LevelEditor/stats_cheat.dat".
    static std::string GetCheatFileName();

    std::map<std::string, LevelStats, StringLessNoCase> mLevelStats;
    // Levels played in the adventure before it was first completed.
    std::map<std::string, LevelStats, StringLessNoCase> mStageLevelStats;
    std::string mName;
    uint32_t mId = 0; // creation time in seconds
    int32_t mCharacterCounts[kNumCharacters] = {};
    int32_t mTrophyCharacterCounts[kNumCharacters] = {};
    int32_t mCharacterWins[kNumWinCharacters] = {};
    int32_t mStageCharacterWins[kNumWinCharacters] = {};
    int32_t mCharacterLosses[kNumWinCharacters] = {};
    int32_t mStageCharacterLosses[kNumWinCharacters] = {};
    uint32_t mNumGames = 0;
    std::map<int32_t, TrophyStats> mTrophyStats;

private:
    static std::string FindPlayerFile();

    // The file on disk could not be read in this run: it is left as it is.
    bool mKeepUnreadFile = false;
};

} // namespace Quib

#pragma once
// One profile's progress and options: where the player stands in the
// adventure, the last choices of characters and duel options, the one-time
// hints already shown, the levels cleared and aced, the challenges finished
// with their best scores, the master trophies, the ten best adventure totals
// and two statistics totals. The profile list names each profile and its file
// id; the details live in "userdata/user<id>.dat", and the same id names the
// profile's saved games.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/StringLessNoCase.h"
#include "game/kit/GameMode.h"
#include "game/player/GameStats.h"

namespace Quib {

class DataSync;
class Image;

// The master trophies, indexes of mTrophyWins and mTrophyShown.
enum ETrophy : int32_t {
    TROPHY_ADVENTURE = 0, // the adventure completed
    TROPHY_ALLCLEAR = 1,  // every peg cleared on every catalogue level
    TROPHY_CHALLENGE = 2, // every catalogue challenge completed
    TROPHY_ACE = 3,       // every catalogue level aced
    NUM_TROPHIES = 4,
};

constexpr int32_t gPlayerInfoVersion = 28;

class PlayerInfo {
public:
    // What the master trophies measure against: the catalogue's challenges
    // and distinct levels, those of level packs left out.
    struct CatalogueCounts {
        int mChallenges = 0;
        int mLevels = 0;
    };

    static constexpr int kNumCharacterTips = 10;
    static constexpr size_t kNumAdventureHighScores = 10;
    static constexpr int kRandomCharacter = 11;

    PlayerInfo();
    virtual ~PlayerInfo();
    PlayerInfo(const PlayerInfo&) = default;
    PlayerInfo& operator=(const PlayerInfo&) = default;

    // Every member back to a new profile's value, except the name, use stamp,
    // file id and last replay name; with keepRecords also the records of
    // challenges, levels, decals, adventure totals and all-games statistics.
    void Reset(bool keepRecords);
    // The profile-list entry: name, use stamp, file id.
    void SyncSummary(DataSync& sync);
    // The user file. Reading starts from a reset profile, stops at any version
    // but the current one (the version read is left in the sync's mVersion)
    // and refuses trophy lists of any length but NUM_TROPHIES; afterwards
    // every trophy won counts as presented.
    void SyncDetails(DataSync& sync);
    // False when the file could not be written (the old one stays and the
    // player data host is told), and while the profile holds back from a file
    // it could not read.
    bool SaveDetails();
    // A missing file leaves the profile as it is. A file from a newer build,
    // or one that is there but cannot be opened, leaves the profile as it is
    // too and is never written over in this run. A damaged file, or one of an
    // older version, resets the profile and is set aside as
    // DamagedFileName(GetUserFileName()); the next save writes a fresh one.
    void LoadDetails();
    // True when there was nothing to save or the save succeeded.
    bool SaveIfDirty();

    bool IsLevelUnlocked(int stage, int level) const;
    // The furthest position as one number: stage x 5 + level.
    int GetMaxLevel() const;
    void SetColorblind(bool on);
    void SetComputerPlayer(bool on);
    void SetComputerSkill(int skill);
    void SetLevelSelectStage(int stage);
    // The random choice always marks the profile changed.
    void SetSelCharacter(int character);
    void SetSelCharacters(int first, int second);
    // Counts an end-of-level tip: index 0-9 is a character's, anything else general.
    void IncTip(int index);
    // Bit n modulo 32 of the one-time tips; false when it was set already.
    bool SetTip(int n);
    bool IsTipSet(int n) const;
    void IncAdvAttempts();
    int GetAdventureEfficiencyBonus() const;
    void AddTotalStats(const GameStats& stats, GameMode mode);
    bool JustBeatAdventure() const;
    // The main menu has told this profile that the challenges are open; kept
    // in the user file's spare flag.
    bool IsChallengeUnlockAnnounced() const { return mReservedB; }
    void SetChallengeUnlockAnnounced()
    {
        mReservedB = true;
        mDirty = true;
    }
    static Image* TrophyToImage(ETrophy trophy, bool progressScreen);
    int GetTrophyWinCount() const;
    // The first trophy won but not presented yet; -1 when none.
    int GetNextTrophyToDisplay() const;
    int GetTrophyTopScore(int id) const;
    void CheckTrophyTopScore(int id, int score, bool lowerIsBetter);
    void AwardTrophy(int id, bool fromLevelPack);
    // Keeps the ten best adventure totals.
    void SubmitAdventureHighScore(int score);
    // The saved game of modes 1-4 under the application-data folder; empty otherwise.
    std::string GetSavedGameName(GameMode mode) const;
    void DeleteSavedGame(GameMode mode);
    void DeleteSavedGames();
    void RestartAdventure();
    // Removes the user file and the saved games.
    void DeleteUserFiles();
    // Awards the master trophies now earned and saves when it awarded any;
    // returns how many.
    int RefreshTrophyWins(const CatalogueCounts& counts);

    // The application-data folder + "userdata/user<id>.dat".
    std::string GetUserFileName() const;
    static std::string GetUserFileName(uint32_t fileId);

    std::string mName;
    uint32_t mLastUse = 0;
    int32_t mStage = -1; // -1 before the adventure; 12 once all stages are done
    uint32_t mFileId = 0;
    int32_t mMaxStage = 0;
    int32_t mLevel = 0;
    int32_t mTrophyPage = 0;
    int32_t mLevelSelectStage = 0;
    int32_t mSelCharacter = 0;
    int32_t mSelCharacter2 = 1;
    int32_t mAdventureWins = 0;
    bool mComputerPlayer = true;
    int32_t mComputerSkill = -1; // -1 easy, 0 normal, 1 hard, 2 master
    int32_t mFlipperClicks = 0;
    int32_t mLeaveGameCount = 0;
    bool mColorblind = false;
    int32_t mMaxLevel = 0;
    bool mShowStageIntro = true;
    uint32_t mTipsShown = 0;
    int32_t mFaeriesCaptured = 0;
    bool mReservedB = false;
    int32_t mEndTipCount = 0;
    int32_t mGeneralTipCount = 0;
    int32_t mCharacterTipCounts[kNumCharacterTips] = {};
    // Lounge decals already revealed; only membership counts.
    std::vector<std::string> mSeenDecals;
    std::string mDuelName1;
    std::string mLastReplayName;
    bool mDirty = true;
    bool mReservedA = true;
    std::string mDuelName2;
    bool mShowDuelRules = true;
    bool mReplaySortByDate = false;
    bool mReplaySortByScore = false;
    std::multiset<int32_t> mAdventureHighScores;
    std::set<int32_t> mTrophiesDone;
    std::map<int32_t, int32_t> mTrophyTopScores;
    int32_t mProgressStage = 0;
    std::vector<int32_t> mTrophyWins;
    std::vector<int32_t> mTrophyShown;
    std::set<std::string, StringLessNoCase> mLevelsCleared;
    std::set<std::string, StringLessNoCase> mLevelsAced;
    std::set<std::string, StringLessNoCase> mMainLevelsCleared;
    std::set<std::string, StringLessNoCase> mMainLevelsAced;
    std::set<int32_t> mMainTrophiesDone;
    int32_t mReservedCountA = 0;
    int32_t mReservedCountB = 0;
    GameStats mAdventureStats;
    GameStats mTotalStats;
    int32_t mAdventureScore = 0;
    int32_t mLevelAttempts = 0;
    int32_t mAdventureRetries = 0;
    // The user file on disk could not be read in this run: it is never
    // written over.
    bool mKeepUnreadFile = false;

private:
    void SyncDetailFields(DataSync& sync);
};

} // namespace Quib

#pragma once
// The high-score tables shared by all profiles: ten entries per level, keyed
// by the level name, and one table of whole adventure runs under
// kAdventureKey. A table that does not exist yet is filled with made-up
// entries, scaled to the level's ace score, when it is first asked for.
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <string>

#include "core/StringLessNoCase.h"
#include "game/player/HighScoreEntry.h"

namespace Quib {

class DataSync;

constexpr int32_t gHighScoreVersion = 3;

class HighScoreMgr {
public:
    using ScoreList = std::list<HighScoreEntry>;
    // The ace score of the level the application is playing, -1 when none.
    using AceScoreSource = std::function<int()>;

    static constexpr const char* kAdventureKey = "_adventure";
    static constexpr size_t kTableSize = 10;

    explicit HighScoreMgr(AceScoreSource currentAceScore = {});
    virtual ~HighScoreMgr();

    // Empties the tables and reads the file; false when it is missing,
    // damaged (the tables read before the damage stay), of an old version or
    // from a newer build. A damaged or old file is set aside as
    // DamagedFileName(GetFileName()); a newer one, or one that is there but
    // cannot be opened, is never written over in this run.
    bool Load();
    // False when the file cannot be written (the old one stays and the player
    // data host is told) or while the tables hold back from a file they could
    // not read.
    bool Save();
    void SyncState(DataSync& sync);

    // The table of the key, made from the defaults when it is empty. Null for
    // an empty key, and with onlyIfNew when no entry of the table is new.
    // Without a reference score a level table is scaled to the ace score of
    // the level being played.
    ScoreList* GetScores(const std::string& key, bool onlyIfNew, int refScore = -1);
    // Offers a score: true when it enters the table (with doInsert, it has
    // been inserted and the tables saved). Clears the new marks of the table
    // in every case but a score of 0 or less.
    bool Submit(const std::string& key, const std::string& name, int score, bool doInsert, bool reloadFirst,
        int refScore);
    void CreateDefHighScores(ScoreList& list, const std::string& key, int refScore);

    // The application-data folder + "userdata/highscores.dat".
    static std::string GetFileName();

    std::map<std::string, ScoreList, StringLessNoCase> mTables;

private:
    ScoreList& GetTable(const std::string& key, int refScore);
    void SyncTables(DataSync& sync);

    AceScoreSource mCurrentAceScore;
    // The file on disk could not be read in this run: it is left as it is.
    bool mKeepUnreadFile = false;
};

} // namespace Quib

#include "game/player/HighScoreMgr.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "core/Common.h"
#include "game/player/UserDataFiles.h"
#include "orv/DataSync.h"

namespace Quib {

namespace {

// Drawn with the C library's random(), never with the game's generators, so
// that making a default table cannot change how a game plays.
const char* const kDefaultNames[] = {
    "Ada", "Bram", "Cleo", "Dov", "Edda", "Finn", "Greta", "Hal", "Ines",
    "Jory", "Kit", "Lena", "Milo", "Nell", "Otto", "Pia", "Quinn", "Rosa",
    "Sol", "Tess", "Ugo", "Vera", "Wim", "Yara", "Zeb", "Abel", "Bea",
    "Cal", "Dora", "Eli", "Fay", "Gus", "Hana", "Ivo", "Juno", "Lars",
};
constexpr long kNumDefaultNames = long(std::size(kDefaultNames));
static_assert(kNumDefaultNames == 36);

constexpr int32_t kDefaultAdventureTop = 20000000;
constexpr int32_t kDefaultLevelTop = 300000;
constexpr int32_t kDefaultFloor = 50000;

// How far the default scores fall below the entry before.
int32_t DefaultStep(bool isAdventure, int refScore, bool afterFirst)
{
    if (refScore == -1) {
        if (isAdventure)
            return afterFirst ? 3000000 : 1500000;
        return 10000;
    }
    if (!afterFirst)
        return 25000;
    if (refScore >= 400000)
        return 100000;
    if (refScore >= 300000)
        return 75000;
    return 50000;
}

} // namespace

HighScoreMgr::HighScoreMgr(AceScoreSource currentAceScore) : mCurrentAceScore(std::move(currentAceScore)) {}

HighScoreMgr::~HighScoreMgr() = default;

std::string HighScoreMgr::GetFileName()
{
    return GetUserDataPath("highscores.dat");
}

bool HighScoreMgr::Load()
{
    mTables.clear();
    const PlayerFileRead read = ReadPlayerFile(GetFileName(), gHighScoreVersion, gHighScoreVersion,
                                               [this](DataSync& sync) {
                                                   SyncState(sync);
                                                   sync.SyncPointers();
                                               },
                                               mKeepUnreadFile);
    // A damaged file keeps the tables read before the damage.
    return read == PlayerFileRead::Read;
}

bool HighScoreMgr::Save()
{
    if (mKeepUnreadFile)
        return false;
    return WritePlayerFile(GetFileName(), [this](DataSync& sync) {
        SyncState(sync);
        sync.SyncPointers();
    });
}

void HighScoreMgr::SyncState(DataSync& sync)
{
    int32_t version = gHighScoreVersion;
    sync.SyncLong(version);
    sync.mVersion = version;
    // Old files hold nothing this build reads, newer ones nothing it may.
    if (version != gHighScoreVersion)
        return;
    SyncTables(sync);
}

// A table enters the map only once it has been read whole, so damage keeps
// the tables before it and leaves no half-read table behind.
void HighScoreMgr::SyncTables(DataSync& sync)
{
    int32_t count = int32_t(mTables.size());
    sync.SyncLong(count);
    if (!sync.mReader) {
        for (auto& [key, list] : mTables) {
            std::string name = key;
            sync.SyncString(name);
            DataSync_SyncSTLListImpl(sync, list, DataSyncFunc_SyncClass(), DataSyncFunc_AllocStack<HighScoreEntry>());
        }
        return;
    }
    mTables.clear();
    for (int32_t i = 0; i < count; ++i) {
        std::string key;
        sync.SyncString(key);
        ScoreList list;
        DataSync_SyncSTLListImpl(sync, list, DataSyncFunc_SyncClass(), DataSyncFunc_AllocStack<HighScoreEntry>());
        mTables[key] = std::move(list);
    }
}

HighScoreMgr::ScoreList& HighScoreMgr::GetTable(const std::string& key, int refScore)
{
    ScoreList& table = mTables[key];
    if (table.empty())
        CreateDefHighScores(table, key, refScore);
    return table;
}

HighScoreMgr::ScoreList* HighScoreMgr::GetScores(const std::string& key, bool onlyIfNew, int refScore)
{
    if (key.empty())
        return nullptr;
    if (refScore == -1 && key != kAdventureKey && mCurrentAceScore)
        refScore = mCurrentAceScore();
    ScoreList& table = GetTable(key, refScore);
    if (onlyIfNew && std::none_of(table.begin(), table.end(), [](const HighScoreEntry& e) { return e.mNew; }))
        return nullptr;
    return &table;
}

bool HighScoreMgr::Submit(const std::string& key, const std::string& name, int score, bool doInsert,
    bool reloadFirst, int refScore)
{
    if (score <= 0)
        return false;
    ScoreList& table = GetTable(key, refScore);
    for (HighScoreEntry& entry : table)
        entry.mNew = false;
    // Equal scores stay ahead of the newcomer.
    const auto at =
        std::find_if(table.begin(), table.end(), [score](const HighScoreEntry& e) { return e.mScore < score; });
    if (at == table.end() && table.size() >= kTableSize)
        return false;
    if (!doInsert)
        return true;
    if (reloadFirst) {
        // Another running copy may have changed the tables since they were read.
        Load();
        return Submit(key, name, score, true, false, refScore);
    }
    table.insert(at, HighScoreEntry{name, score, true});
    while (table.size() > kTableSize)
        table.pop_back();
    Save();
    return true;
}

void HighScoreMgr::CreateDefHighScores(ScoreList& list, const std::string& key, int refScore)
{
    const bool isAdventure = key == kAdventureKey;
    list.clear();
    // Wide, so that no reference score can make the steps overflow.
    int64_t score = refScore != -1 ? refScore : isAdventure ? kDefaultAdventureTop : kDefaultLevelTop;
    for (size_t i = 0; i < kTableSize; ++i) {
        list.push_back(HighScoreEntry{kDefaultNames[random() % kNumDefaultNames], int32_t(score), false});
        score -= DefaultStep(isAdventure, refScore, i == 0);
        if (refScore != -1 && score <= kDefaultFloor)
            score = kDefaultFloor;
    }
}

} // namespace Quib

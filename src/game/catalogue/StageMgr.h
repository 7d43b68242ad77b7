#pragma once
// The catalogue of the adventure's stages and levels, read from
// levels/stages.cfg and the level packs, with the tips, the credit pages and
// the random level choice.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/SmartPtr.h"
#include "core/StringLessNoCase.h"
#include "game/catalogue/LevelInfo.h"
#include "game/catalogue/StageInfo.h"

namespace Quib {

class CatalogueHost;
class ConfigParser;
class PlayerInfo;
class TrophyMgr;

class StageMgr {
public:
    static constexpr const char* kConfigPath = "levels/stages.cfg";
    static constexpr const char* kPackFolder = "levelpacks";

    // Page groups of the files go to trophies, which may be null (they are
    // then read and dropped); messages go to the host, which may be null.
    StageMgr(CatalogueHost* host, TrophyMgr* trophies);
    virtual ~StageMgr();
    StageMgr(const StageMgr&) = delete;
    StageMgr& operator=(const StageMgr&) = delete;

    // Null path: clears and reads levels/stages.cfg. A path: a level pack's
    // file, read into what is there.
    bool Load(const char* path);
    // False after an error, which was shown; the catalogue is then as it was
    // before the file.
    bool ReadConfig(const std::string& path, bool isPack);
    void ReadKeyVal(ConfigParser& parser);
    void ReadStageConfig(ConfigParser& parser, StageInfo* stage, bool isPack);
    // Keeps the lists of loaded and failed packs.
    void Clear();

    StageInfo* GetStageInfo(int index) const;
    LevelInfo* GetLevelInfoByName(const std::string& name) const;
    int GetNumStages(bool excludePacks) const;
    int GetNumLevels(bool excludePacks) const;

    // Reads every pack of the content folder's levelpacks not tried before.
    void LoadLevelPacks(bool unused = false);
    // stage and level carry the current position in and the choice out;
    // unchanged when nothing can be chosen.
    void GetRandomLevel(int maxStage, int maxLevel, int& stage, int& level, bool honourExclusions, int minAge,
                        bool retry);
    void GetRandomLevel(PlayerInfo* player, int& stage, int& level, bool honourExclusions, int minAge,
                        bool unused = false);
    LevelInfo* GetRandomLevel(PlayerInfo* player, bool honourExclusions, int minAge);
    void MarkLastUseTime(LevelInfo* level);
    void ResetLastUseTimes();
    // Tip n, wrapped; empty without tips.
    const std::string& GetTip(unsigned long n) const;

    CatalogueHost* mHost;
    TrophyMgr* mTrophyMgr;
    int32_t mLastUseCount = 0;
    std::vector<SmartPtr<StageInfo>> mStages;
    std::map<std::string, SmartPtr<LevelInfo>, StringLessNoCase> mLevelMap;
    std::vector<std::string> mLoadedPacks;
    std::vector<std::string> mFailedPacks;
    std::vector<std::string> mTips;
    // Pages in order; every page starts with the line "newPage".
    std::vector<std::vector<std::string>> mCredits;

private:
    void ReadLevel(ConfigParser& parser, StageInfo* stage, bool isPack);
    void ReadDialog(ConfigParser& parser, StageInfo* stage);
    void ReadDecal(ConfigParser& parser, StageInfo* stage);
    void ReadStageDialog(ConfigParser& parser, StageInfo* stage);
    void SetExcludeForLevels(ConfigParser& parser, bool exclude);
};

// Level names become file paths: a usable one is not empty, not absolute and
// holds no separator and no "..".
bool IsSafeLevelName(const std::string& name);

} // namespace Quib

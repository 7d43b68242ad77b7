#pragma once
// The catalogue of challenges, read from levels/trophy.cfg and the level
// packs' Page groups, and the name tables of powers and style shots.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/SmartPtr.h"
#include "game/catalogue/TrophyInfo.h"
#include "game/catalogue/TrophyPage.h"

namespace Quib {

class CatalogueHost;
class ConfigParser;

class TrophyMgr {
public:
    static constexpr const char* kConfigPath = "levels/trophy.cfg";

    // What a level pack's file may change, kept to undo a failed one.
    struct Snapshot {
        std::vector<TrophyPage> mPages;
        std::map<int32_t, SmartPtr<TrophyInfo>> mTrophyMap;
    };

    // Messages, the file check and character names go to the host, which
    // may be null (no file check, no character is found).
    explicit TrophyMgr(CatalogueHost* host);
    virtual ~TrophyMgr();
    TrophyMgr(const TrophyMgr&) = delete;
    TrophyMgr& operator=(const TrophyMgr&) = delete;

    // Null path: levels/trophy.cfg.
    void Load(const char* path);
    // After an error, which was shown, the catalogue is empty.
    void ReadConfig(const std::string& path);
    // From the Page group's start to its end.
    void ReadTrophyPage(ConfigParser& parser, bool isPack);
    void ReadTrophyConfig(ConfigParser& parser, TrophyInfo* trophy);
    void Clear();

    int GetNumTrophies(bool excludePacks) const;
    TrophyPage* GetTrophyPage(int index);
    TrophyInfo* GetTrophyInfoById(int id) const;
    // POWERUP_COUNT when no name matches in any case.
    static int GetPowerupByName(const std::string& name);
    // NUM_STYLESHOTS when no name matches in any case.
    static int GetStyleShotByName(const std::string& name);

    Snapshot TakeSnapshot() const;
    void RestoreSnapshot(const Snapshot& snapshot);
    // Reads past the group that just started.
    static void SkipGroup(ConfigParser& parser);

    CatalogueHost* mHost;
    std::vector<TrophyPage> mPages;
    std::map<int32_t, SmartPtr<TrophyInfo>> mTrophyMap;

private:
    void EndTrophy(ConfigParser& parser, const TrophyPage& page, TrophyInfo* trophy);
    void ReadLevels(ConfigParser& parser, TrophyInfo* trophy);
    void ReadPowerups(ConfigParser& parser, TrophyInfo* trophy);
    int32_t ReadCharacterStage(ConfigParser& parser, const std::string& name);
};

} // namespace Quib

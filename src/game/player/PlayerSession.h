#pragma once
// The application's side of the player data: the current profile, the kind
// of game being played and the place in the adventure, with the rules that
// choose the profile at start-up, move the player through the adventure and
// keep the furthest position any profile reached. The game's application
// object derives from it, so these members are its own, and answers the few
// questions it asks of the stage catalogue and the board.
#include <cstdint>
#include <functional>
#include <string>

namespace Quib {

class PlayerInfo;
class ProfileMgr;
class StatsMgr;

class PlayerSession {
public:
    // A stored setting: false when it is absent.
    using ReadSetting = std::function<bool(const std::string& key, std::string* value)>;
    using WriteSetting = std::function<void(const std::string& key, const std::string& value)>;

    PlayerSession();
    virtual ~PlayerSession();

    // Start-up: when no profile is current yet, the one the "CurUser" setting
    // names, else any; none when there are no profiles.
    void SelectProfile(ProfileMgr& profiles, const ReadSetting& readString);
    // Start-up and the first new user: the player statistics take the current
    // profile's name while they have none.
    void NameStatistics(StatsMgr& stats) const;
    // Start-up: the current profile's furthest position joins the application's.
    void MergeProfilePosition();
    // A higher stage takes both values; an equal stage keeps the higher level.
    void MergeFurthestPosition(int stage, int level);
    // Exit: remembers the current profile and saves its unsaved changes.
    void SaveProfileSettings(const WriteSetting& writeString);

    // Moves the adventure position by delta levels after a level is beaten:
    // past a stage's last level into the next stage (one past the last stage
    // completes the adventure), below level 0 into the previous stage. The
    // profile follows, with its furthest position, and is saved.
    void IncLevel(int delta);
    // Whether the position is the current profile's furthest.
    bool OnMaxLevel() const;
    // The current profile's furthest position as stage x 5 + level; 0 without one.
    int GetMaxLevel() const;

    int32_t mGameMode = 0; // a GameMode
    int32_t mAdventureStage = 0;
    int32_t mAdventureLevel = 0;
    // The furthest position any profile reached.
    int32_t mMaxStage = 1;
    int32_t mMaxLevel = 5;
    // Owned by the profile list; null while there is no profile.
    PlayerInfo* mPlayerInfo = nullptr;

protected:
    // Stages of the catalogue; with excludePacks those of level packs are left out.
    virtual int GetAdventureStageCount(bool excludePacks) = 0;
    // Levels of a stage; -1 when the catalogue has no such stage.
    virtual int GetStageLevelCount(int stage) = 0;
    // Starts the board's attempt count again, when a board exists.
    virtual void ResetBoardAttempts() = 0;
};

} // namespace Quib

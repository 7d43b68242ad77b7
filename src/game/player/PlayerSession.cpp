/*
 * Holds the running session's player state: the current profile pointer, the game mode, the
 * adventure position, and the furthest position any profile reached. Start-up should call
 * SelectProfile before NameStatistics and MergeProfilePosition, because both do nothing while
 * mPlayerInfo is null. IncLevel relies on the derived application for the stage catalogue and the
 * board, through GetStageLevelCount, GetAdventureStageCount(true) and ResetBoardAttempts. It then
 * copies the new position into the profile and saves the profile.
 */
#include "game/player/PlayerSession.h"

#include "game/kit/BrambleCommon.h"
#include "game/kit/GameMode.h"
#include "game/player/PlayerInfo.h"
#include "game/player/ProfileMgr.h"
#include "game/player/StatsMgr.h"

namespace Quib {

namespace {

// Caps the adventure win counter so that repeated completions can never overflow it.
constexpr int32_t kMaxAdventureWins = 1000000;
constexpr int kLevelsPerStage = 5;

} // namespace

PlayerSession::PlayerSession() = default;

PlayerSession::~PlayerSession() = default;

void PlayerSession::SelectProfile(ProfileMgr& profiles, const ReadSetting& readString)
{
    std::string name;
    // The setting is read only when no profile is current; GetProfile also loads the profile's
    // details and stamps its use.
    if (!mPlayerInfo && readString("CurUser", &name))
        mPlayerInfo = profiles.GetProfile(name);
    if (!mPlayerInfo)
        mPlayerInfo = profiles.GetAnyProfile();
}

void PlayerSession::NameStatistics(StatsMgr& stats) const
{
    if (stats.mName.empty() && mPlayerInfo)
        stats.mName = mPlayerInfo->mName;
}

void PlayerSession::MergeProfilePosition()
{
    if (mPlayerInfo)
        MergeFurthestPosition(mPlayerInfo->mMaxStage, mPlayerInfo->mMaxLevel);
}

void PlayerSession::MergeFurthestPosition(int stage, int level)
{
    // Example: the session holds 3/2. A profile at 3/4 raises the level to 4, a profile at 4/0
    // replaces both values, and a profile at 2/9 changes nothing.
    if (stage > mMaxStage) {
        mMaxStage = stage;
        mMaxLevel = level;
    } else if (stage == mMaxStage && level > mMaxLevel) {
        mMaxLevel = level;
    }
}

void PlayerSession::SaveProfileSettings(const WriteSetting& writeString)
{
    if (!mPlayerInfo)
        return;
    writeString("CurUser", mPlayerInfo->mName);
    mPlayerInfo->SaveIfDirty();
}

void PlayerSession::IncLevel(int delta)
{
    const int stage = mAdventureStage;
    const int levels = GetStageLevelCount(stage);
    // A stage the catalogue does not know leaves everything untouched, including the board's
    // attempt count.
    if (levels < 0)
        return;
    ResetBoardAttempts();
    mAdventureLevel += delta;
    if (mPlayerInfo)
        mPlayerInfo->mShowStageIntro = false;

    const int adventureStages = GetAdventureStageCount(true);
    if (mAdventureLevel >= levels) {
        // Example with 12 stages of 5 levels: from stage 11, level 4, a delta of 1 gives level 5,
        // which is at least 5, so the position moves to stage 12, level 0. Stage 12 is one past
        // the last stage and marks the adventure as done. From stage 12 itself the delta is undone
        // instead.
        if (stage < adventureStages) {
            mAdventureStage = stage + 1;
            mAdventureLevel = 0;
            // Without a profile there is nothing left to update, and level 0 cannot fall below
            // zero.
            if (!mPlayerInfo)
                return;
            mPlayerInfo->mShowStageIntro = true;
        } else {
            mAdventureLevel -= delta;
        }
    }
    if (mAdventureLevel < 0) {
        // Stepping back from stage 0 wraps around to the last catalogue stage, at its last level.
        mAdventureStage = stage > 0 ? stage - 1 : adventureStages - 1;
        mAdventureLevel = GetStageLevelCount(mAdventureStage) - 1;
    }
    if (!mPlayerInfo)
        return;

    PlayerInfo& player = *mPlayerInfo;
    player.mLevelAttempts = 0;
    if (mAdventureStage > player.mMaxStage) {
        player.mMaxStage = mAdventureStage;
        // A new furthest stage starts its furthest level at 0, so the check below can raise it to
        // the current level.
        player.mMaxLevel = 0;
        if (mGameMode == GAMEMODE_ADVENTURE)
            player.mSelCharacter = GetCharacterForStage(mAdventureStage);
    }
    // Every move that lands on or past the stage count counts as one more adventure win.
    if (mAdventureStage >= adventureStages && player.mAdventureWins < kMaxAdventureWins)
        ++player.mAdventureWins;
    if (mAdventureStage == player.mMaxStage && mAdventureLevel > player.mMaxLevel)
        player.mMaxLevel = mAdventureLevel;
    player.mLevel = mAdventureLevel;
    player.mStage = mAdventureStage;
    MergeFurthestPosition(player.mMaxStage, player.mMaxLevel);
    player.SaveDetails();
}

bool PlayerSession::OnMaxLevel() const
{
    // The product is computed in 64 bits so that a large stage cannot overflow. Example: stage 2,
    // level 3 gives 13.
    return mPlayerInfo &&
           mPlayerInfo->GetMaxLevel() == int64_t(mAdventureStage) * kLevelsPerStage + mAdventureLevel;
}

int PlayerSession::GetMaxLevel() const
{
    return mPlayerInfo ? mPlayerInfo->GetMaxLevel() : 0;
}

} // namespace Quib

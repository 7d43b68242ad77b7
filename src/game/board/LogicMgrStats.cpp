// The player statistics of a level's end: one win or loss of the level,
// its score in thousands, the best score with the power that made it, and
// the counts per character, in the application's statistics store (its
// second store when the debug aid changed the game).
#include <algorithm>

#include "core/Common.h"
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/player/PlayerInfo.h"
#include "game/player/StatsMgr.h"

namespace Quib {

namespace {
// Before this stage the adventure's games count no character.
constexpr int32_t kLastIntroStage = 10;
constexpr uint32_t kScoreUnit = 1000;
} // namespace

void LogicMgr::RecordStats()
{
    BramblewickApp* app = mBoard->mApp;
    if (mReplaying || !app)
        return;
    const bool cheated = mBoard->Cheated();
    StatsMgr* stats = cheated ? app->mCheatStatsMgr : app->mStatsMgr;
    const GameMode mode = mBoard->mGameMode;
    if (!stats || (mode != GAMEMODE_ADVENTURE && mode != GAMEMODE_QUICKPLAY))
        return;
    const std::string name = GetFileName(mBoard->mLevelPath, true);
    if (name.empty())
        return;

    PlayerInfo* profile = app->mPlayerInfo;
    const bool firstRun = mode == GAMEMODE_ADVENTURE && (!profile || profile->mAdventureWins <= 0);
    LevelStats* stored = firstRun ? stats->GetStageStatsForLevel(name) : stats->GetStatsForLevel(name);
    if (profile && profile->mMaxStage > 0 && !(mode == GAMEMODE_ADVENTURE && profile->mMaxStage <= kLastIntroStage))
        stats->IncCharacterCount(profile->mSelCharacter);

    const uint32_t score = uint32_t(std::max(mScore[0], 0));
    const int32_t power = mPowerup[0];
    if (ClearedLevel(false)) {
        mLevelStats.mWins = 1;
        mLevelStats.mBestScore = score;
        mLevelStats.mWinScoreK = score / kScoreUnit;
        mLevelStats.mBestCharacter = uint32_t(power);
        if (firstRun)
            stats->IncStageCharacterWinCount(power);
        else
            stats->IncCharacterWinCount(power);
    } else {
        if (firstRun)
            stats->IncStageCharacterLossCount(power);
        else
            stats->IncCharacterLossCount(power);
        mLevelStats.mLosses = 1;
        mLevelStats.mLossScoreK = score / kScoreUnit;
        for (uint32_t& left : mLevelStats.mBallsLeftAt)
            left = 0;
        mLevelStats.mOrangeLeft = uint32_t(GetGoalPegsLeft());
    }
    stored->Add(mLevelStats);
    ++stats->mNumGames;

    if (cheated) {
        MkDir(GetAppDataFolder() + "LevelEditor");
        stats->Save(StatsMgr::GetCheatFileName().c_str());
    } else {
        stats->Save();
    }
}

} // namespace Quib

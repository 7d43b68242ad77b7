// What the application asks of the board when a game starts, restarts or is
// left: the restart, whether and how to save, the booking of the game's
// statistics, and the replay browser it reopens. The level set-up, the saved
// games and the replay browser come later; until then a reset loads nothing,
// no game needs saving and no browser opens.
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/player/PlayerInfo.h"

namespace Quib {

void Board::Reset(bool) {}

bool Board::NeedSaveGame()
{
    return false;
}

void Board::SaveGame() {}

void Board::SubmitTotalStats()
{
    const GameStats& stats = mLogicMgr->mGameStats[0];
    if (mStatsBooked || mLogicMgr->mDuel || stats.mShots <= 0 || mGameMode == GAMEMODE_DEMO)
        return;
    mStatsBooked = true;
    if (mApp && mApp->mPlayerInfo)
        mApp->mPlayerInfo->AddTotalStats(stats, GameMode(mApp->mGameMode));
}

void Board::DoReplayFileDialog(bool, int32_t, bool) {}

} // namespace Quib

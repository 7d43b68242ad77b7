/*
 * Writes fixed starting values into static members of LogicMgr, Board and DebugMgr and into both
 * gLastCharacter slots. It keeps no state of its own, so calling it again gives the same result.
 */
#include "game/board/BoardStatics.h"

#include "game/board/Board.h"
#include "game/board/DebugMgr.h"
#include "game/board/LogicMgr.h"

namespace Quib {

void ResetBoardStatics()
{
    LogicMgr::mLastCurPlayer = -1;
    LogicMgr::mLastCurPlayerCount = 0;
    LogicMgr::mStyleRepeatCount = 0;
    LogicMgr::mLastStyleX = 0;
    LogicMgr::mLastStyleY = 0;
    LogicMgr::mDoExploderCount = 0;
    LogicMgr::mHadRecursiveExploder = false;
    LogicMgr::mSpookyIgnoreList.clear();
    LogicMgr::mSpookyCollisions = 0;
    gLastCharacter[0] = -1;
    gLastCharacter[1] = -1;
    Board::mTrackList.clear();
    Board::mMusicCount = 0;
    DebugMgr::mSyncNumDebugPegsCount = 0;
}

} // namespace Quib

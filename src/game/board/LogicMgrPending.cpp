// PENDING-MERGE: plain stand-ins for the contact rules' operations until
// those land; this file goes at the merge.
#include <algorithm>

#include "game/board/LogicMgr.h"

namespace Quib {

void LogicMgr::IncShotScore(int32_t points)
{
    mShotScore += points;
}

void LogicMgr::IncScore(int32_t points, bool)
{
    mScore[mCurPlayer] = std::max(mScore[mCurPlayer] + points, 0);
}

bool LogicMgr::ClearedLevel(bool)
{
    if (mClearMode)
        return mGoalPegs.empty() && mOtherPegs.empty();
    return mGoalPegs.empty();
}

} // namespace Quib

// The random level choice and its use stamps.
#include <vector>

#include "core/MTRand.h"
#include "game/catalogue/StageMgr.h"
#include "game/player/PlayerInfo.h"

namespace Quib {

// Candidates are all levels up to (maxStage, maxLevel) inclusive, except the current position,
// excluded levels and levels too recently used.
void StageMgr::GetRandomLevel(int maxStage, int maxLevel, int& stage, int& level, bool honourExclusions, int minAge,
                              bool retry)
{
    std::vector<LevelInfo*> candidates;
    for (size_t s = 0; s < mStages.size() && int64_t(s) <= maxStage; ++s) {
        const std::vector<SmartPtr<LevelInfo>>& levels = mStages[s]->mLevels;
        for (size_t j = 0; j < levels.size(); ++j) {
            LevelInfo* info = levels[j].Get();
            // Skips the current level so that it is never chosen again right away.
            if (int64_t(s) == stage && int64_t(j) == level)
                continue;
            // On the last allowed stage, levels past maxLevel end the scan, since the levels of a
            // stage are in order.
            if (int64_t(s) == maxStage && int64_t(j) > maxLevel)
                break;
            if (honourExclusions && info->mExcludeRandom)
                continue;
            // In 64 bits: a stamp of -1000 against a large counter must not wrap.
            if (minAge > 0 && int64_t(mLastUseCount) - info->mLastUseTime < minAge)
                continue;
            candidates.push_back(info);
        }
    }
    if (candidates.empty()) {
        // The retry resets all stamps and passes false, so there is at most one reset. If that
        // still finds nothing, stage and level are left as they were.
        if (retry) {
            ResetLastUseTimes();
            GetRandomLevel(maxStage, maxLevel, stage, level, honourExclusions, minAge, false);
        }
        return;
    }
    LevelInfo* chosen = candidates[Rand() % candidates.size()];
    // Stamps are kept only when an age limit applies.
    if (minAge > 0)
        MarkLastUseTime(chosen);
    stage = chosen->mStageNum;
    level = chosen->mLevelNum;
}

void StageMgr::GetRandomLevel(PlayerInfo* player, int& stage, int& level, bool honourExclusions, int minAge, bool)
{
    GetRandomLevel(player->mMaxStage, player->mMaxLevel, stage, level, honourExclusions, minAge, true);
}

LevelInfo* StageMgr::GetRandomLevel(PlayerInfo* player, bool honourExclusions, int minAge)
{
    // -1 matches no level, so nothing is skipped. If nothing can be chosen, GetStageInfo(-1)
    // yields null.
    int stage = -1;
    int level = -1;
    GetRandomLevel(player, stage, level, honourExclusions, minAge);
    StageInfo* info = GetStageInfo(stage);
    return info ? info->GetLevelInfo(level) : nullptr;
}

void StageMgr::MarkLastUseTime(LevelInfo* level)
{
    level->mLastUseTime = ++mLastUseCount;
}

void StageMgr::ResetLastUseTimes()
{
    mLastUseCount = 0;
    for (const SmartPtr<StageInfo>& stage : mStages)
        for (const SmartPtr<LevelInfo>& level : stage->mLevels)
            level->mLastUseTime = LevelInfo::kNeverUsed;
}

} // namespace Quib

#pragma once
// One level of the adventure or of a level pack: its file name (the key of
// high scores and statistics), title, ace score, stage dialog and use stamp.
#include <cstdint>
#include <string>

#include "core/RefCount.h"

namespace Quib {

class LevelInfo : public RefCount {
public:
    static constexpr int32_t kNeverUsed = -1000;
    static constexpr int32_t kDefaultAceScore = 999999;

    int32_t mLastUseTime = kNeverUsed;
    int32_t mLevelNum = 0;
    int32_t mStageNum = 0;
    int32_t mAceScore = kDefaultAceScore;
    // -1: the character of the adventure stage being played speaks.
    int32_t mDialogStage = -1;
    std::string mFileName;
    std::string mDisplayName;
    std::string mDialogText;
    std::string mDialogTitle;
    bool mExcludeRandom = false;
    bool mIsLevelPack = false;
    // -1: unlocked as adventure levels are.
    int32_t mUnlockStage = -1;
};

} // namespace Quib

#pragma once
// One stage of the adventure or of a level pack: name, story texts, its
// levels and the keepsakes it puts in the lounge.
#include <cstdint>
#include <string>
#include <vector>

#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "game/catalogue/LevelInfo.h"
#include "game/catalogue/StoryData.h"

namespace Quib {

class StageInfo : public RefCount {
public:
    static constexpr int kNumStoryTexts = 5;

    // One picture of the stage in the lounge scene.
    struct DecalInfo {
        std::string mImageName;
        int32_t mX = 0;
        int32_t mY = 0;
        int32_t mLayer = 0;
        float mEmitRateMod = 1.0f;
        int32_t mHoverX = 0;
        int32_t mHoverY = 0;
        int32_t mHoverWidth = 0;
        int32_t mHoverHeight = 0;
        std::string mTipText;
        // Curve strings; empty lets the lounge use its own.
        std::string mAlphaCurve;
        std::string mXCurve;
        std::string mYCurve;
    };

    // Null out of range.
    LevelInfo* GetLevelInfo(int index) const
    {
        return index < 0 || size_t(index) >= mLevels.size() ? nullptr : mLevels[size_t(index)].Get();
    }

    // Story text number num (1 to 5); null when the stage has none.
    const StoryData* GetStoryData(int num) const
    {
        if (num < 1 || num > kNumStoryTexts || mStoryData[num - 1].empty())
            return nullptr;
        return &mStoryData[num - 1][0];
    }

    // Slot k - 1 holds text number k; each slot holds at most one record.
    std::vector<StoryData> mStoryData[kNumStoryTexts];
    std::string mName;
    std::string mDesc;
    bool mIsLevelPack = false;
    std::vector<DecalInfo> mDecals;
    std::vector<SmartPtr<LevelInfo>> mLevels;
};

} // namespace Quib

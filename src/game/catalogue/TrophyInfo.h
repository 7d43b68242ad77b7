#pragma once
// One challenge: its levels, characters, opponents and the rules it changes.
// The id is stored in player data, so a shipped challenge keeps it.
#include <cstdint>
#include <string>
#include <vector>

#include "core/RefCount.h"
#include "game/catalogue/OpponentInfo.h"
#include "game/catalogue/PowerupType.h"
#include "game/catalogue/StyleShotNames.h"

namespace Quib {

class TrophyInfo : public RefCount {
public:
    int GetRequiredStyleShots() const;
    // Null without opponents or for a negative index; past the end, the last.
    OpponentInfo* GetOpponentInfo(int index);

    int32_t mId = 0;
    std::string mTitle;
    std::string mDesc;
    std::string mSmallDesc;
    std::string mInGameDesc;
    std::string mThumbnailOverride;
    std::string mBackgroundOverride;
    bool mAwarded = false;
    int32_t mBalls = 0;
    int32_t mNumOrange = 0;
    int32_t mLives = 0;
    int32_t mScoreReq = 0;
    int32_t mScoreCeil = 0;
    bool mScoreReset = true;
    bool mClearLevel = false;
    int32_t mStyleScoreReq = 0;
    int32_t mUniqueStyleShotsReq = 0;
    bool mIsLevelPack = false;
    bool mNoFreeballs = false;
    bool mNoGreens = false;
    bool mNoForceWin = false;
    bool mNoEndOnWin = false;
    bool mFreeballCovered = false;
    int32_t mScorePenaltyForNoOrange = 0;
    int32_t mStyleShots[NUM_STYLESHOTS] = {};
    int32_t mPowerups[POWERUP_COUNT] = {};
    int32_t mMagicHats = 0;
    float mGravityMod = 1.0f;
    float mProjSpeedMod = 1.0f;
    int32_t mTripleScores = 0;
    // Level names, words beginning with "rand", or "pick".
    std::vector<std::string> mLevels;
    std::vector<OpponentInfo> mOpponents;
    // The player's character per level, as adventure stages.
    std::vector<int32_t> mCharacters;
};

} // namespace Quib

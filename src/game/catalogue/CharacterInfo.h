#pragma once
// One playable character as read from the character file. Its name is a key
// of saved games, replays, statistics and the challenge file.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/graphics/QuibVector.h"
#include "game/catalogue/CharacterImage.h"
#include "game/catalogue/PowerupType.h"

namespace Quib {

class Image;

struct CharacterInfo {
    // The shown frame, or null when mCurFrame is out of range.
    CharacterImage* GetCurImage()
    {
        return mCurFrame >= 0 && size_t(mCurFrame) < mImages.size() ? &mImages[size_t(mCurFrame)] : nullptr;
    }

    std::vector<CharacterImage> mImages;
    std::vector<std::string> mTips;
    int32_t mCurFrame = 0;
    // Pupils, owned by the character manager.
    Image* mEyeImage1 = nullptr;
    Image* mEyeImage2 = nullptr;
    std::string mName = "Name";
    std::string mDesc;
    std::string mTrophyWin;
    std::string mTrophyWinAdventure;
    std::string mTrophyWinAce;
    std::string mTrophyWinAllClear;
    std::string mTrophyWinChallenge;
    std::vector<std::string> mTrophyIdle;
    // The character's centre on the board, in board pixels.
    QuibVector2 mPos;
    int32_t mPowerup = POWERUP_GUIDE;
    int32_t mTweenSpeed = 6;
    int32_t mTurnLine = 50;
    bool mTurnedToFirst = true;
};

} // namespace Quib

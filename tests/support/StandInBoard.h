/*
 * Implements Quib::BoardServices for tests as a struct of public fields, with no logic beyond
 * recording and forwarding. A test fills the answer fields before running play-field code, then
 * reads the record vectors and the told fields afterwards. AddSound and AddFadeSound record and
 * then forward, while AddBubble either forwards or records, never both. The per-player getters
 * index two-entry arrays with at(), so a player other than 0 or 1 throws std::out_of_range instead
 * of reading past the end.
 */
#pragma once
// The board's view as tests see it: every query answers a field the test
// sets, and every call is written down. Given an effect manager or a game
// sound manager it hands bubbles and sounds on to them one to one, as the
// board does, so that play-field code can be followed into them.
//
// A test installs it with Quib::SetBoardServices and takes it out again
// before it goes.
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "core/SmartPtr.h"
#include "game/effects/EffectMgr.h"
#include "game/effects/SoundMgr.h"
#include "game/playfield/BoardServices.h"
#include "game/playfield/PhysObj.h"

namespace TestSupport {

class StandInBoard : public Quib::BoardServices {
public:
    // The arguments of one AddSound call in their order, kept whether or not the call also went on
    // to mSoundMgr.
    struct Sound {
        int32_t mSound;
        float mPitch;
        int32_t mPan;
        int32_t mDelay;
        int32_t mRepeatInterval;
        float mVolume;
    };
    // mStartCounter is the int whose address AddBubble hands back, so the caller can write to it
    // and the test can read what was written.
    struct Bubble {
        float mX;
        float mY;
        int32_t mStartCounter;
    };

    void AddSound(int32_t sound, float pitch, int32_t pan, int32_t delay, int32_t repeatInterval,
                  float volume) override
    {
        // Recording comes before forwarding, so mSounds lists every call even when a sound manager
        // is attached.
        mSounds.push_back({sound, pitch, pan, delay, repeatInterval, volume});
        if (mSoundMgr)
            mSoundMgr->AddSound(sound, pitch, pan, delay, repeatInterval, volume);
    }
    int32_t* AddBubble(float x, float y) override
    {
        // With an effect manager attached, its pointer is returned and mBubbles stays empty, so a
        // test checks bubbles in one place or the other, depending on which it set up.
        if (mEffectMgr)
            return mEffectMgr->AddBubble(x, y);
        // The counter starts at 0, and the returned address stays valid across later AddBubble
        // calls.
        mBubbles.push_back({x, y, 0});
        return &mBubbles.back().mStartCounter;
    }
    Quib::SoundInstance* GetSoundInstance(int32_t sound) override
    {
        // Every id gets the same mNextSound, null by default, and the call is never forwarded to
        // mSoundMgr; only the ids asked for are kept.
        mSoundsAsked.push_back(sound);
        return mNextSound;
    }
    void AddFadeSound(Quib::SoundInstance* instance) override
    {
        mFaded.push_back(instance);
        if (mSoundMgr)
            mSoundMgr->AddFadeSound(instance);
    }
    // mAdded stores Quib::SmartPtr while mRemoved stores raw pointers.
    void AddObj(Quib::PhysObj* obj) override { mAdded.push_back(obj); }
    void RemoveObj(Quib::PhysObj* obj) override { mRemoved.push_back(obj); }
    // Only recorded; unlike AddSound, a sample never reaches mSoundMgr.
    void PlaySample(int32_t sound) override { mSamples.push_back(sound); }

    int32_t GetLogicState() override { return mLogicState; }
    int32_t GetShotTickCount() override { return mShotTickCount; }
    int32_t GetGuideGrowthCount() override { return mGuideGrowthCount; }
    bool IsZenBallTurn() override { return mZenBallTurn; }
    Quib::CollisionMgr* GetCollisionMgr() override { return mCollisionMgr; }
    float GetZoomAmount() override { return mZoomAmount; }
    float GetPlayAreaHeight() override { return mPlayAreaHeight; }
    bool IsLightningBallActive() override { return mLightningBallActive; }
    int32_t GetBoardTickCount() override { return mBoardTickCount; }
    bool IsDimmingPolys() override { return mDimmingPolys; }
    bool IsTwoPlayerGame() override { return mTwoPlayerGame; }
    int32_t GetDrawOffsetX() override { return mDrawOffsetX; }
    int32_t GetDrawOffsetY() override { return mDrawOffsetY; }
    Quib::EffectMgr* GetEffectMgr() override { return mEffectMgr; }
    // Both return references to the fields themselves, so entries a test adds later are seen by
    // code that holds the reference.
    const Quib::PhysObjList& GetObjects() override { return mObjects; }
    const Quib::PhysObjList& GetBalls() override { return mBalls; }
    Quib::PhysObj* GetBucket() override { return mBucket; }
    bool IsSlowMoHoldTick() override { return mSlowMoHoldTick; }
    // Overwrites, so only the last value survives, unlike SetGunLoadLock, which keeps each call.
    void SetShakeTicks(int32_t ticks) override { mShakeTicks = ticks; }
    Quib::QuibVector2 GetZoomCenter() override { return mZoomCenter; }
    // Both flags only ever go from false to true; nothing here resets them.
    void SetLevelAcedBefore() override { mLevelAcedBefore = true; }
    void SetLevelClearedBefore() override { mLevelClearedBefore = true; }
    bool IsFever() override { return mFever; }
    int32_t GetGoalPegsLeft() override { return mGoalPegsLeft; }
    void AddEndReward(int32_t kind, bool second) override { mEndRewards.push_back({kind, second}); }
    bool GetLightningOrbPos(float& x, float& y) override
    {
        // The outputs get mOrbPos even when mHasOrb is false; only the return value tells the
        // caller whether there is an orb.
        x = mOrbPos.x;
        y = mOrbPos.y;
        return mHasOrb;
    }

    // For example, GetScore(1) returns mScores[1], and GetScore(2) throws.
    int32_t GetScore(int32_t player) override { return mScores.at(size_t(player)); }
    int32_t GetBallsLeft(int32_t player) override { return mBallsLeft.at(size_t(player)); }
    int32_t GetShotsFired(int32_t player) override { return mShotsFired.at(size_t(player)); }
    std::string GetPlayerName(int32_t player) override { return mPlayerNames.at(size_t(player)); }
    int32_t GetPlayerCharacter(int32_t player) override { return mPlayerCharacters.at(size_t(player)); }
    int32_t GetCurPlayer() override { return mCurPlayer; }
    int32_t GetLogicStateTick() override { return mLogicStateTick; }
    int32_t GetShotScore() override { return mShotScore; }
    int32_t GetRequiredStyleShots() override { return mRequiredStyleShots; }
    int32_t GetUniqueStyleShots() override { return mUniqueStyleShots; }
    int32_t GetStyleScoreTotal() override { return mStyleScoreTotal; }
    void SetGunLoadLock(int32_t lock) override { mGunLoadLocks.push_back(lock); }
    int32_t GetGameMode() override { return mGameMode; }
    Quib::TrophyInfo* GetTrophy() override { return mTrophy; }
    int32_t GetLives() override { return mLives; }
    int32_t GetLevelIndex() override { return mLevelIndex; }
    std::string GetLevelPath() override { return mLevelPath; }
    Quib::BrambleButton* GetMenuButton() override { return mMenuButton; }
    Quib::BrambleButton* GetReplayButton() override { return mReplayButton; }
    bool IsEndLevelDialogShown() override { return mEndLevelDialogShown; }
    Quib::CharacterMgr* GetCharacterMgr() override { return mCharacterMgr; }
    Quib::PlayerInfo* GetPlayerInfo() override { return mPlayerInfo; }
    Quib::HighScoreMgr* GetHighScoreMgr() override { return mHighScoreMgr; }
    Quib::StageMgr* GetStageMgr() override { return mStageMgr; }
    int32_t GetAdventureStage() override { return mAdventureStage; }
    int32_t GetAdventureLevel() override { return mAdventureLevel; }

    // Where bubbles and sounds go on to; null keeps them here. The effect
    // manager is also the board's own for the effects that ask for it.
    Quib::EffectMgr* mEffectMgr = nullptr;
    Quib::SoundMgr* mSoundMgr = nullptr;

    // What was asked of the board.
    std::vector<Sound> mSounds;
    std::deque<Bubble> mBubbles; // a deque keeps the counters handed out where they are
    std::vector<int32_t> mSoundsAsked;
    std::vector<Quib::SoundInstance*> mFaded;
    std::vector<Quib::SmartPtr<Quib::PhysObj>> mAdded;
    std::vector<Quib::PhysObj*> mRemoved;
    std::vector<int32_t> mSamples;
    std::vector<std::pair<int32_t, bool>> mEndRewards; // kind, second
    std::vector<int32_t> mGunLoadLocks; // each value the rules' gun-load lock was set to

    // What the board answers.
    Quib::SoundInstance* mNextSound = nullptr;
    // Every answer defaults to zero, false, empty or null, except mPlayAreaHeight.
    int32_t mLogicState = 0;
    int32_t mShotTickCount = 0;
    int32_t mGuideGrowthCount = 0;
    bool mZenBallTurn = false;
    Quib::CollisionMgr* mCollisionMgr = nullptr;
    float mZoomAmount = 0;
    float mPlayAreaHeight = 560;
    bool mLightningBallActive = false;
    int32_t mBoardTickCount = 0;
    bool mDimmingPolys = false;
    bool mTwoPlayerGame = false;
    int32_t mDrawOffsetX = 0;
    int32_t mDrawOffsetY = 0;
    Quib::PhysObjList mObjects;
    Quib::PhysObjList mBalls; // each also belongs in mObjects
    Quib::PhysObj* mBucket = nullptr;
    bool mSlowMoHoldTick = false;
    Quib::QuibVector2 mZoomCenter;
    bool mFever = false;
    int32_t mGoalPegsLeft = 0;
    bool mHasOrb = false;
    Quib::QuibVector2 mOrbPos;

    // What the board was told.
    int32_t mShakeTicks = -1; // -1: never set
    bool mLevelAcedBefore = false;
    bool mLevelClearedBefore = false;

    // What the interface panels read.
    std::array<int32_t, 2> mScores = {0, 0};
    std::array<int32_t, 2> mBallsLeft = {0, 0};
    std::array<int32_t, 2> mShotsFired = {0, 0};
    std::array<std::string, 2> mPlayerNames;
    std::array<int32_t, 2> mPlayerCharacters = {0, 0};
    int32_t mCurPlayer = 0;
    int32_t mLogicStateTick = 0;
    int32_t mShotScore = 0;
    int32_t mRequiredStyleShots = 0;
    int32_t mUniqueStyleShots = 0;
    int32_t mStyleScoreTotal = 0;
    int32_t mGameMode = 0;
    Quib::TrophyInfo* mTrophy = nullptr;
    int32_t mLives = 0;
    int32_t mLevelIndex = 0;
    std::string mLevelPath;
    Quib::BrambleButton* mMenuButton = nullptr;
    Quib::BrambleButton* mReplayButton = nullptr;
    bool mEndLevelDialogShown = false;
    Quib::CharacterMgr* mCharacterMgr = nullptr;
    Quib::PlayerInfo* mPlayerInfo = nullptr;
    Quib::HighScoreMgr* mHighScoreMgr = nullptr;
    Quib::StageMgr* mStageMgr = nullptr;
    int32_t mAdventureStage = 0;
    int32_t mAdventureLevel = 0;
};

} // namespace TestSupport

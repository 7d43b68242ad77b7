#pragma once
// The board's view as tests see it: every query answers a field the test
// sets, and every call is written down. Given an effect manager or a game
// sound manager it hands bubbles and sounds on to them one to one, as the
// board does, so that play-field code can be followed into them.
//
// A test installs it with Quib::SetBoardServices and takes it out again
// before it goes.
#include <cstdint>
#include <deque>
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
    struct Sound {
        int32_t mSound;
        float mPitch;
        int32_t mPan;
        int32_t mDelay;
        int32_t mRepeatInterval;
        float mVolume;
    };
    struct Bubble {
        float mX;
        float mY;
        int32_t mStartCounter;
    };

    void AddSound(int32_t sound, float pitch, int32_t pan, int32_t delay, int32_t repeatInterval,
                  float volume) override
    {
        mSounds.push_back({sound, pitch, pan, delay, repeatInterval, volume});
        if (mSoundMgr)
            mSoundMgr->AddSound(sound, pitch, pan, delay, repeatInterval, volume);
    }
    int32_t* AddBubble(float x, float y) override
    {
        if (mEffectMgr)
            return mEffectMgr->AddBubble(x, y);
        mBubbles.push_back({x, y, 0});
        return &mBubbles.back().mStartCounter;
    }
    Quib::SoundInstance* GetSoundInstance(int32_t sound) override
    {
        mSoundsAsked.push_back(sound);
        return mNextSound;
    }
    void AddFadeSound(Quib::SoundInstance* instance) override
    {
        mFaded.push_back(instance);
        if (mSoundMgr)
            mSoundMgr->AddFadeSound(instance);
    }
    void AddObj(Quib::PhysObj* obj) override { mAdded.push_back(obj); }
    void RemoveObj(Quib::PhysObj* obj) override { mRemoved.push_back(obj); }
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
    const Quib::PhysObjList& GetObjects() override { return mObjects; }
    const Quib::PhysObjList& GetBalls() override { return mBalls; }
    Quib::PhysObj* GetBucket() override { return mBucket; }
    bool IsSlowMoHoldTick() override { return mSlowMoHoldTick; }
    void SetShakeTicks(int32_t ticks) override { mShakeTicks = ticks; }
    Quib::QuibVector2 GetZoomCenter() override { return mZoomCenter; }
    void SetLevelAcedBefore() override { mLevelAcedBefore = true; }
    void SetLevelClearedBefore() override { mLevelClearedBefore = true; }
    bool IsFever() override { return mFever; }
    int32_t GetGoalPegsLeft() override { return mGoalPegsLeft; }
    void AddEndReward(int32_t kind, bool second) override { mEndRewards.push_back({kind, second}); }
    bool GetLightningOrbPos(float& x, float& y) override
    {
        x = mOrbPos.x;
        y = mOrbPos.y;
        return mHasOrb;
    }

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

    // What the board answers.
    Quib::SoundInstance* mNextSound = nullptr;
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
};

} // namespace TestSupport

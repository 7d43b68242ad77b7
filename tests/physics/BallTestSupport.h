#pragma once
// Shared pieces of the ball and broad-phase tests: a fixture that puts every
// class-wide setting back, a stand-in board that keeps the objects and
// sounds handed to it, a sound instance that records what is asked of it,
// and a contact hook that records every contact.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "core/SmartPtr.h"
#include "framework/sound/SoundInstance.h"
#include "game/playfield/Ball.h"
#include "game/playfield/BoardServices.h"
#include "game/playfield/PlayfieldStatics.h"

namespace BallTest {

class FakeSound : public Quib::SoundInstance {
public:
    void Release() override { ++mReleases; }
    void AutoRelease() override { ++mReleases; }
    void SetBaseVolume(double) override {}
    void SetBasePan(int) override {}
    void AdjustPitch(double) override {}
    void SetVolume(double) override {}
    void SetPan(int) override {}
    bool Play(bool looping, bool autoRelease) override
    {
        mPlaying = true;
        mLooping = looping;
        mAutoRelease = autoRelease;
        return true;
    }
    void Stop() override { mPlaying = false; }
    bool IsPlaying() override { return mPlaying; }
    bool IsReleased() override { return mReleases > 0; }
    double GetVolume() override { return 1; }

    bool mPlaying = false;
    bool mLooping = false;
    bool mAutoRelease = false;
    int mReleases = 0;
};

class StandInBoard : public Quib::BoardServices {
public:
    Quib::SoundInstance* GetSoundInstance(int32_t sound) override
    {
        mSoundsAsked.push_back(sound);
        return mNextSound;
    }
    void AddFadeSound(Quib::SoundInstance* instance) override { mFaded.push_back(instance); }
    void AddObj(Quib::PhysObj* obj) override { mAdded.push_back(obj); }
    void RemoveObj(Quib::PhysObj* obj) override { mRemoved.push_back(obj); }

    Quib::SoundInstance* mNextSound = nullptr;
    std::vector<int32_t> mSoundsAsked;
    std::vector<Quib::SoundInstance*> mFaded;
    std::vector<Quib::SmartPtr<Quib::PhysObj>> mAdded;
    std::vector<Quib::PhysObj*> mRemoved;
};

// Every contact reported through the hook while one is installed.
inline std::vector<std::pair<Quib::PhysObj*, Quib::PhysObj*>> gContacts;

inline void RecordContact(Quib::PhysObj* ball, Quib::PhysObj* other)
{
    gContacts.emplace_back(ball, other);
}

class BallTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    static void Reset()
    {
        Quib::ResetPlayfieldStatics();
        Quib::SetBoardServices(nullptr);
        gContacts.clear();
    }
    static void InstallHook() { Quib::PhysObj::mNotifyCollisionFunc = RecordContact; }
};

inline Quib::SmartPtr<Quib::Ball> MakeBall(float x, float y, float vx = 0, float vy = 0)
{
    Quib::SmartPtr<Quib::Ball> ball = new Quib::Ball(false);
    ball->SetAbsPos(x, y);
    ball->SetVelocity(vx, vy);
    return ball;
}

inline Quib::SmartPtr<Quib::Ball> MakePeg(float x, float y, float radius = 6, bool isPeg = true)
{
    Quib::SmartPtr<Quib::Ball> peg = new Quib::Ball(true);
    peg->SetRadius(radius);
    peg->SetPos(x, y);
    if (isPeg)
        peg->SetIsPeg(true);
    return peg;
}

} // namespace BallTest

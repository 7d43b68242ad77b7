#pragma once
// Stand-ins shared by the play-field tests: an object that keeps a small
// square box around its position and records what the base class asks of it,
// and a fixture that puts every class-wide setting back before each test.
#include <gtest/gtest.h>

#include <vector>

#include "game/playfield/PhysObj.h"
#include "game/playfield/PlayfieldStatics.h"

namespace PlayfieldTest {

class PlayfieldTest : public ::testing::Test {
protected:
    void SetUp() override { Quib::ResetPlayfieldStatics(); }
    void TearDown() override { Quib::ResetPlayfieldStatics(); }
};

class BoxObj : public Quib::PhysObj {
public:
    static constexpr float kHalf = 5;

    explicit BoxObj(float x = 0, float y = 0) { Place(x, y); }

    void SetPos(float x, float y) override
    {
        ++mSetPosCalls;
        Place(x, y);
    }
    void Translate(float dx, float dy) override { Place(GetXPos() + dx, GetYPos() + dy); }
    void SetVelocity(float vx, float vy) override
    {
        mVelX = vx;
        mVelY = vy;
    }
    void PegChangedHook(bool isPeg) override { mPegHooks.push_back(isPeg); }

    int mSetPosCalls = 0;
    float mVelX = -1;
    float mVelY = -1;
    std::vector<bool> mPegHooks;

private:
    void Place(float x, float y)
    {
        mBoxMinX = x - kHalf;
        mBoxMinY = y - kHalf;
        mBoxMaxX = x + kHalf;
        mBoxMaxY = y + kHalf;
    }
};

// A path of the given kind centred at (cx, cy), its position at the centre.
inline Quib::Mover* MakeMover(int type, int radius, int period, float cx, float cy)
{
    auto* mover = new Quib::Mover();
    mover->mType = type;
    mover->mRadius = radius;
    mover->mPeriod = period;
    mover->SetPos(cx, cy);
    mover->mX = cx;
    mover->mY = cy;
    return mover;
}

} // namespace PlayfieldTest

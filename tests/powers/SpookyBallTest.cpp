// The spooky ball's wrap from the bottom of the field to the top: charges,
// sounds, the entry speed and the test flights that choose the entry.
#include <cmath>

#include "PowersTestSupport.h"
#include "core/MTRand.h"
#include "game/board/Board.h"
#include "game/playfield/PegInfo.h"

namespace PowersTest {

namespace {

using Quib::PEG_GOAL;

class SpookyBall : public PowerFixture {
protected:
    static constexpr uint32_t kSeed = 77;

    // The first ball, spooky with the charges, leaving at the bottom.
    void StartSpooky(Driver::LevelBuilder& level, int32_t charges, float vx, float vy)
    {
        StartWith(level, Quib::POWERUP_SPOOKYBALL);
        Charge(Quib::POWERUP_SPOOKYBALL) = charges;
        mBall->mWrapPending = true;
        Leave(vx, vy);
    }
    void Leave(float vx, float vy)
    {
        mBall->SetAbsPos(100, 561 + mBall->mRadius);
        mBall->SetVelocity(vx, vy);
    }
    // How many draws of the common generator happened since it was seeded.
    static int DrawsSince(uint32_t seed)
    {
        const uint32_t next = Quib::Rand();
        Quib::MTRand reference(seed);
        for (int draws = 0; draws < 10; ++draws)
            if (reference.Next() == next)
                return draws;
        return -1;
    }
};

TEST_F(SpookyBall, OneChargeWrapsOnceThenTheBallFallsOut)
{
    Driver::LevelBuilder level;
    level.Peg(600, 100, PEG_GOAL);
    StartSpooky(level, 1, 0, 2);
    mLogic->UpdateWrapAroundBall();

    EXPECT_FLOAT_EQ(mBall->mY, 10);
    EXPECT_TRUE(mBall->mWrapped);
    EXPECT_FALSE(mBall->mWrapPending);
    EXPECT_EQ(Charge(Quib::POWERUP_SPOOKYBALL), 0);
    EXPECT_TRUE(Played(Quib::SOUND_SPOOKYBALL2_ID));

    Leave(0, 2);
    mLogic->UpdateWrapAroundBall();
    EXPECT_GT(mBall->mY, 560);
}

TEST_F(SpookyBall, TwoChargesSoundTheirWraps)
{
    Driver::LevelBuilder level;
    level.Peg(600, 100, PEG_GOAL);
    StartSpooky(level, 2, 0, 2);
    mLogic->UpdateWrapAroundBall();
    EXPECT_TRUE(Played(Quib::SOUND_SPOOKYBALL3_ID));
    EXPECT_TRUE(mBall->mWrapPending);

    ForgetSounds();
    Leave(0, 2);
    mLogic->UpdateWrapAroundBall();
    EXPECT_TRUE(Played(Quib::SOUND_SPOOKYBALL4_ID));
    EXPECT_FALSE(Played(Quib::SOUND_SPOOKYBALL2_ID));
    EXPECT_FALSE(mBall->mWrapPending);
}

TEST_F(SpookyBall, ATopEdgeAtTheBottomLineDoesNotWrapYet)
{
    Driver::LevelBuilder level;
    level.Peg(600, 100, PEG_GOAL);
    StartSpooky(level, 1, 0, 2);
    mBall->SetAbsPos(100, 560 + mBall->mRadius);
    mLogic->UpdateWrapAroundBall();
    EXPECT_TRUE(mBall->mWrapPending);
    EXPECT_EQ(Charge(Quib::POWERUP_SPOOKYBALL), 1);
}

TEST_F(SpookyBall, WithNoPegBelowThreeTriesRunAndTheCappedVelocityStays)
{
    Driver::LevelBuilder level;
    level.Peg(600, 100, PEG_GOAL);
    StartSpooky(level, 1, 4.8f, 6.4f);
    Quib::SRand(kSeed);
    mLogic->UpdateWrapAroundBall();

    EXPECT_EQ(DrawsSince(kSeed), 2);
    EXPECT_NEAR(mBall->mVelX, 1.8f, 1e-5);
    EXPECT_NEAR(mBall->mVelY, 2.4f, 1e-5);
}

TEST_F(SpookyBall, APegBelowKeepsTheFirstTry)
{
    Driver::LevelBuilder level;
    level.Peg(100, 300, PEG_GOAL).Peg(600, 100, PEG_GOAL);
    StartSpooky(level, 1, 0, 8);
    Quib::SRand(kSeed);
    mLogic->UpdateWrapAroundBall();

    EXPECT_EQ(DrawsSince(kSeed), 0);
    EXPECT_EQ(mBall->mVelX, 0);
    EXPECT_FLOAT_EQ(mBall->mVelY, 3);
    EXPECT_FALSE(IsHit(0)); // the test flight touches nothing for real
    EXPECT_EQ(mLogic->mSpookyCollisions, 1);
}

TEST_F(SpookyBall, TheBallFliesAsTheTryThatFoundAPeg)
{
    Driver::LevelBuilder level;
    level.Peg(600, 100, PEG_GOAL);
    // A row with a gap right under the entry: straight down finds nothing,
    // a sway to either side finds a peg.
    for (const float x : {15.0f, 35.0f, 55.0f, 75.0f, 125.0f, 145.0f, 165.0f, 185.0f})
        level.Peg(x, 500);
    StartSpooky(level, 1, 0, 8);
    Quib::SRand(kSeed);
    mLogic->UpdateWrapAroundBall();
    EXPECT_GE(DrawsSince(kSeed), 1);
    ASSERT_FALSE(mLogic->mSpookyIgnoreList.empty());
    EXPECT_NE(mBall->mVelX, 0);

    const Quib::PegInfo* found = mLogic->mSpookyIgnoreList.front();
    for (int tick = 0; tick < 400 && mLogic->mHitPegs.empty(); ++tick)
        mBoard->UpdateObjects(false);
    ASSERT_FALSE(mLogic->mHitPegs.empty());
    EXPECT_EQ(mLogic->mHitPegs.front()->mPegInfo.Get(), found);
}

} // namespace

} // namespace PowersTest

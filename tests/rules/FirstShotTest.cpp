// The first ball of a generated level, fired at a fixed aim, falls through
// the pegs and out of the field.
#include <algorithm>

#include "RulesTestSupport.h"
#include "game/playfield/Ball.h"

namespace RulesTest {

namespace {

class FirstShot : public RulesFixture {};

TEST_F(FirstShot, TheBallFallsThroughThePegs)
{
    mGame.MoveMouse(300, 250);
    mGame.Step();
    ASSERT_TRUE(mBoard->LoadLevel2("levels/first_ripples.dat"));
    ASSERT_FALSE(mLogic->mPegs.empty());
    ASSERT_TRUE(StepToAiming());
    const int pegs = int(mLogic->mPegs.size());

    mGame.ClickLeft(300, 250);
    ASSERT_TRUE(mGame.StepUntil([this] { return !mBoard->mBalls.empty(); }, 20));
    float lowest = 0;
    for (int tick = 0; tick < 3000 && !mBoard->mBalls.empty(); ++tick) {
        lowest = std::max(lowest, static_cast<const Quib::Ball*>(mBoard->mBalls.front().Get())->mY);
        mGame.Step();
    }
    EXPECT_TRUE(mBoard->mBalls.empty());
    EXPECT_GT(mLogic->mShotPegsHit, 0);
    EXPECT_GT(lowest, 500);
    // The shot's end is yet to come: the shot goes on with every peg in
    // place and its points not yet the player's.
    EXPECT_EQ(mLogic->mState, Quib::LOGIC_SHOT);
    EXPECT_EQ(mLogic->mScore[0], 0);
    EXPECT_EQ(int(mLogic->mPegs.size()), pegs);
    EXPECT_EQ(mLogic->mBallsLeft[0], 9);
}

} // namespace

} // namespace RulesTest

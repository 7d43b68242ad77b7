// The ball tube: loading the launcher releases the rules' lock in time, the
// spring and the stack, balls added at the top and at the bottom, and the
// tube coming to rest.
#include <gtest/gtest.h>

#include <optional>

#include "InterfaceTestSupport.h"

namespace HudTest {
namespace {

// The value the panels push onto the board's gun-load locks when the launcher is loaded.
constexpr int kGunLoaded = 2;

class InterfaceTubeTest : public InterfaceTest {
protected:
    // Ticks until the gun-load lock is released; 0 when it is not within limit.
    int TicksToLoad(int limit)
    {
        // Returns 1 at once if a lock is already there, so callers clear the locks first; ticks
        // are counted from 1.
        for (int tick = 1; tick <= limit; ++tick) {
            Tick();
            if (!mBoard.mGunLoadLocks.empty())
                return tick;
        }
        return 0;
    }
};

TEST_F(InterfaceTubeTest, AnEmptyTubeReleasesTheLockInTheSameCall)
{
    // With no balls nothing has to travel, so the lock comes without any tick.
    mPanels.LoadGun();
    EXPECT_EQ(mBoard.mGunLoadLocks, std::vector<int32_t>{kGunLoaded});
    EXPECT_EQ(mPanels.mLoadGunTimer, 0);
}

TEST_F(InterfaceTubeTest, TheTopBallLeavesBetweenTheTwentiethAndSixtiethTick)
{
    for (int balls : {1, 2, 10, 15, 25, 30}) {
        SCOPED_TRACE(balls);
        // The locks and the tube are reset so each count starts on its own.
        mBoard.mGunLoadLocks.clear();
        mPanels.Clear();
        mPanels.SetNumBalls(balls);
        mPanels.LoadGun();
        ASSERT_TRUE(mBoard.mGunLoadLocks.empty());
        const int tick = TicksToLoad(100);
        // For every count from 1 to 30, the lock comes within ticks 20 to 60 and the tube holds
        // one ball fewer.
        EXPECT_GE(tick, 20);
        EXPECT_LE(tick, 60);
        EXPECT_EQ(mBoard.mGunLoadLocks, std::vector<int32_t>{kGunLoaded});
        EXPECT_EQ(mPanels.mBalls.size(), size_t(balls - 1));
        EXPECT_EQ(mPanels.mLoadGunTimer, 0);
    }
}

TEST_F(InterfaceTubeTest, ThirtyBallsCompressTheSpringByFifteenAndSimulateTwentyFive)
{
    mPanels.SetNumBalls(30);
    ASSERT_EQ(mPanels.mBalls.size(), 30u);
    // Of 30 balls, 25 are simulated and the spring holds 15. Ball i rests at 455 - 14i, so ball 29
    // is at 49, and GetTopBallY gives -1 here.
    EXPECT_EQ(mPanels.GetNumVisibleBalls(), 25);
    EXPECT_EQ(mPanels.mStackLevel, 15);
    EXPECT_EQ(mPanels.mStackTarget, 15);
    EXPECT_TRUE(mPanels.mBallsSettled);
    for (int i : {0, 1, 24, 29})
        EXPECT_EQ(mPanels.mBalls[size_t(i)].mY, float(455 - i * kBallHeight)) << i;
    EXPECT_EQ(mPanels.GetTopBallY(), -1);

    // A ball pushed in below lifts what can be seen; the rest wait unmoved.
    mPanels.AddBottomBall(0);
    // The bottom ball takes index 0, so former ball i is now i+1. Ball 24 has moved, while balls
    // 25 to 29 keep the old places of 24 to 28 and stay still.
    Tick(5);
    EXPECT_NE(mPanels.mBalls[24].mY, float(455 - 23 * kBallHeight));
    for (size_t i = 25; i < mPanels.mBalls.size(); ++i) {
        EXPECT_EQ(mPanels.mBalls[i].mY, float(455 - int(i - 1) * kBallHeight)) << i;
        EXPECT_EQ(mPanels.mBalls[i].mVY, 0.0f) << i;
    }
}

TEST_F(InterfaceTubeTest, LoadingFromAFullTubeBringsTheFirstUnseenBallToTheTop)
{
    mPanels.SetNumBalls(30);
    mPanels.LoadGun();
    // From a full tube the load takes the shortest time, 20 ticks, and the ball now at index 24
    // rests at y 130.
    ASSERT_EQ(TicksToLoad(100), 20);
    ASSERT_EQ(mPanels.mBalls.size(), 29u);
    EXPECT_EQ(mPanels.mBalls[24].mY, 130.0f);
    EXPECT_EQ(mPanels.mBalls[24].mVY, 0.0f);
}

TEST_F(InterfaceTubeTest, OnlyOneOrTwoBallsAddedToATubeWithRoomAreHeard)
{
    struct Case {
        int mAdded;
        int mInTube;
        std::optional<int32_t> mDelay;
    };
    // Three balls, or any balls added to a tube of 20, give no sound. One or two added to a
    // shorter tube give one sound whose delay shrinks as the tube fills: 60 onto 0, 44 onto 5, 4
    // onto 14.
    const Case cases[] = {{3, 0, std::nullopt}, {1, 20, std::nullopt}, {1, 0, 60}, {2, 5, 44}, {1, 14, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mAdded << " onto " << c.mInTube);
        mBoard.mSounds.clear();
        mPanels.Clear();
        mPanels.SetNumBalls(c.mInTube);
        mPanels.AddTopBalls(c.mAdded);
        EXPECT_FALSE(mPanels.mBallsSettled);
        ASSERT_EQ(mPanels.mBalls.size(), size_t(c.mInTube + c.mAdded));
        for (int k = 0; k < c.mAdded; ++k)
            EXPECT_EQ(mPanels.mBalls[size_t(c.mInTube + k)].mY, float(100 - k * kBallHeight));
        if (!c.mDelay) {
            EXPECT_TRUE(mBoard.mSounds.empty());
            continue;
        }
        ASSERT_EQ(mBoard.mSounds.size(), 1u);
        EXPECT_EQ(mBoard.mSounds[0].mSound, Quib::SOUND_ADD_BALL);
        EXPECT_EQ(mBoard.mSounds[0].mDelay, *c.mDelay);
        EXPECT_EQ(mBoard.mSounds[0].mRepeatInterval, 1);
        EXPECT_EQ(mBoard.mSounds[0].mVolume, -1.0f);
    }
}

TEST_F(InterfaceTubeTest, TwoDelayedBottomBallsComeAtTheSecondCallAndFiveTicksLater)
{
    mPanels.SetNumBalls(3);
    // The first delayed call adds nothing; the second adds one ball and opens a 14-pixel gap.
    mPanels.AddBottomBall(5);
    EXPECT_EQ(mPanels.mBalls.size(), 3u);
    mPanels.AddBottomBall(5);
    EXPECT_EQ(mPanels.mBalls.size(), 4u);
    EXPECT_EQ(mPanels.mTubeGap, kBallHeight);
    Tick(4);
    EXPECT_EQ(mPanels.mBalls.size(), 4u);
    // The held ball arrives on the fifth tick, which clears the pending counter.
    Tick();
    EXPECT_EQ(mPanels.mBalls.size(), 5u);
    EXPECT_EQ(mPanels.mPendingBottomBall, 0);
}

TEST_F(InterfaceTubeTest, TheTubeComesToRestAsAStackOnTheSpring)
{
    mPanels.SetNumBalls(5);
    mPanels.AddTopBalls(2);
    mPanels.AddBottomBall(3);
    int ticks = 0;
    while (!mPanels.mBallsSettled && ticks < 2000) {
        Tick();
        ++ticks;
    }
    ASSERT_TRUE(mPanels.mBallsSettled);
    EXPECT_GT(ticks, 10);
    ASSERT_EQ(mPanels.mBalls.size(), 8u);
    EXPECT_EQ(mPanels.mStackLevel, 8);
    EXPECT_EQ(mPanels.mTubeGap, 0);
    // Eight balls settle with ball 0 at 434 (410 plus 3 per ball) and each next ball 14 higher, so
    // the top ball is at 336.
    const float rest = float(410 + 3 * 8);
    for (size_t i = 0; i < mPanels.mBalls.size(); ++i) {
        EXPECT_EQ(mPanels.mBalls[i].mY, rest - float(i) * kBallHeight) << i;
        EXPECT_EQ(mPanels.mBalls[i].mVY, 0.0f) << i;
    }
    EXPECT_EQ(mPanels.GetTopBallY(), int(rest) - 7 * kBallHeight);

    // Settled, the tube stays as it is.
    Tick(50);
    EXPECT_TRUE(mPanels.mBallsSettled);
    EXPECT_EQ(mPanels.mBalls[7].mY, rest - 7.0f * kBallHeight);
}

} // namespace
} // namespace HudTest

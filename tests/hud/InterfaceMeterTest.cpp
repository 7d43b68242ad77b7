// The meters and scores tick by tick: the shot meter's jumps and count,
// the score count-up, the fever meter's sweep, blink and celebration, the
// replay button's cover, and the high score the panels show.
#include <gtest/gtest.h>

#include "InterfaceTestSupport.h"
#include "game/controls/BrambleButton.h"
#include "game/kit/GameMode.h"
#include "game/player/HighScoreMgr.h"
#include "game/player/PlayerInfo.h"
#include "game/playfield/LogicState.h"

namespace HudTest {
namespace {

using InterfaceMeterTest = InterfaceTest;

// Below 75000 the shown value climbs 200 per tick. A shot score of 80000 makes it jump straight to
// 75000, set the reached flag and record 80000 as the peak; it then climbs on by 200.
TEST_F(InterfaceMeterTest, AHitPastSeventyFiveThousandJumpsThereAndCountsOnBy200)
{
    mBoard.mLogicState = Quib::LOGIC_SHOT;
    mPanels.BeginShot();
    mBoard.mShotScore = 10000;
    Tick();
    EXPECT_EQ(mPanels.mShotMeterTarget, 10000);
    EXPECT_EQ(mPanels.mShotMeterShown, 200);
    EXPECT_FALSE(mPanels.mShotMeterReached);

    mBoard.mShotScore = 80000;
    Tick();
    EXPECT_EQ(mPanels.mShotMeterShown, 75000);
    EXPECT_TRUE(mPanels.mShotMeterReached);
    EXPECT_EQ(mPanels.mShotMeterPeak, 80000);
    Tick();
    EXPECT_EQ(mPanels.mShotMeterShown, 75200);
    Tick();
    EXPECT_EQ(mPanels.mShotMeterShown, 75400);

    // In fever the meter stands still; after the shot it drains.
    mBoard.mFever = true;
    mBoard.mShotScore = 200000;
    // With fever set and a shot score of 200000, the shown value still moves only the usual 200,
    // to 75600.
    Tick();
    EXPECT_EQ(mPanels.mShotMeterShown, 75600);
    // After EndShot, one tick takes 1000 off the shown value.
    mPanels.EndShot();
    Tick();
    EXPECT_EQ(mPanels.mShotMeterShown, 75600 - 1000);
}

TEST_F(InterfaceMeterTest, TheMeterDrainsToZeroAndForgetsItsPeakOnceTheAwardIsOver)
{
    mPanels.mShotMeterShown = 26000;
    mPanels.mShotMeterPeak = 26000;
    mPanels.mShotMeterReached = true;
    mPanels.DoShotMeterBlink();
    // The increment sits after the comparison inside the condition, so ticks counts exactly the
    // Tick calls. The 399 in all covers the drain from 26000 plus the award blink, matching the
    // 399 the record accepts as the highest award counter.
    int ticks = 0;
    while (mPanels.mShotMeterShown > 0 && ticks++ < 1000)
        Tick();
    // Draining to zero clears the reached flag but keeps the peak while the blink runs.
    EXPECT_FALSE(mPanels.mShotMeterReached);
    EXPECT_EQ(mPanels.mShotMeterPeak, 26000) << "the award still shows its light";
    while (mPanels.mShotMeterBlink != 0 && ticks++ < 1000)
        Tick();
    EXPECT_EQ(ticks, 399);
    EXPECT_EQ(mPanels.mShotMeterPeak, 0);
}

TEST_F(InterfaceMeterTest, TheScoreCountsUpInStepsByTheGapAndTheState)
{
    struct Case {
        int32_t mState;
        int32_t mShown;
        int32_t mScore;
        int32_t mNext;
    };
    // Steps grow with the gap and never overshoot. Going up, 0 to 7 lands on 7, 0 to 100 moves 10,
    // 0 to 101 moves 100 and 0 to 5000 moves 200. Going down, 300000 drops 6000, 150 drops 100 and
    // 5 reaches 0. In LOGIC_LEVEL_DONE a gap of 30000 moves 5000, against 1000 before a shot.
    const Case cases[] = {
        {Quib::LOGIC_PRE_SHOT, 0, 30000, 1000},
        {Quib::LOGIC_LEVEL_DONE, 0, 30000, 5000},
        {Quib::LOGIC_LEVEL_DONE, 0, 3000, 3000},
        {Quib::LOGIC_PRE_SHOT, 0, 200000, 5000},
        {Quib::LOGIC_PRE_SHOT, 0, 5000, 200},
        {Quib::LOGIC_PRE_SHOT, 0, 101, 100},
        {Quib::LOGIC_PRE_SHOT, 0, 100, 10},
        {Quib::LOGIC_PRE_SHOT, 0, 7, 7},
        {Quib::LOGIC_PRE_SHOT, 300000, 0, 294000},
        {Quib::LOGIC_PRE_SHOT, 20000, 0, 19000},
        {Quib::LOGIC_PRE_SHOT, 150, 0, 50},
        {Quib::LOGIC_PRE_SHOT, 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mShown << " to " << c.mScore << " in state " << c.mState);
        mBoard.mLogicState = c.mState;
        mBoard.mScores = {c.mScore, c.mScore};
        mPanels.mShownScore[0] = mPanels.mShownScore[1] = c.mShown;
        Tick();
        EXPECT_EQ(mPanels.mShownScore[0], c.mNext);
        EXPECT_EQ(mPanels.mShownScore[1], c.mNext);
    }
}

TEST_F(InterfaceMeterTest, ADelayHoldsTheCountUp)
{
    mBoard.mScores = {500, 0};
    // With delays of 3 and 1 added, three ticks leave the shown score at 0, and the fourth moves
    // it 100 into the 500 gap.
    mPanels.AddScoreUpdateDelay(3);
    mPanels.AddScoreUpdateDelay(1);
    Tick(3);
    EXPECT_EQ(mPanels.mShownScore[0], 0);
    EXPECT_FALSE(mPanels.IsScoreAccurate());
    Tick();
    EXPECT_EQ(mPanels.mShownScore[0], 100);
    mPanels.SettleDown();
    EXPECT_TRUE(mPanels.IsScoreAccurate());
}

TEST_F(InterfaceMeterTest, TheLevelsTopScoreAndThePlayerWhoPassesIt)
{
    Quib::HighScoreMgr highScores;
    Quib::PlayerInfo player;
    player.mName = "Wren";
    player.mAdventureScore = 123456;
    mBoard.mHighScoreMgr = &highScores;
    mBoard.mPlayerInfo = &player;
    mBoard.mLevelPath = "levels/brook.dat";
    mBoard.mAdventureStage = 2;
    mBoard.mAdventureLevel = 4;
    Quib::HighScoreEntry& best = highScores.GetScores("brook", false, 1000)->front();
    best.mName = "Moss";
    best.mScore = 5000;

    // InitLevel shows stage and level one-based, so 2 and 4 become 3 and 5. It takes the total
    // from the player's adventure score and the top entry stored under "brook".
    mPanels.InitLevel();
    EXPECT_EQ(mPanels.mStageNum, 3);
    EXPECT_EQ(mPanels.mLevelNum, 5);
    EXPECT_EQ(mPanels.mTotalScore, 123456);
    EXPECT_EQ(mPanels.mTopScore, 5000);
    EXPECT_EQ(mPanels.mTopScoreName, "Moss");

    for (int32_t mode : {int32_t(Quib::GAMEMODE_DEMO), int32_t(Quib::GAMEMODE_QUICKPLAY)}) {
        mBoard.mGameMode = mode;
        mBoard.mScores = {6000, 0};
        // A score of 6000 passes the stored 5000 and takes the player's name in quick play, but
        // not in the demo.
        mPanels.SettleDown();
        const bool demo = mode == Quib::GAMEMODE_DEMO;
        EXPECT_EQ(mPanels.mTopScore, demo ? 5000 : 6000);
        EXPECT_EQ(mPanels.mTopScoreName, demo ? "Moss" : "Wren");
    }
}

TEST_F(InterfaceMeterTest, TheSweepRunsOverTheLightsWonAndPauses)
{
    mPanels.BeginShot();
    EXPECT_EQ(mPanels.mShotStartFeverLevel, 0);
    // With 22 of 25 pegs left, three lights are won, so the sweep visits lights 0, 1 and 2.
    mBoard.mGoalPegsLeft = 22;
    // The sweep moves one light every 10 ticks, starting on the tenth. After light 2 it returns to
    // 0 with its timer at -30, so the next move comes 40 ticks later.
    Tick(9);
    EXPECT_EQ(mPanels.mFeverSweep, -1);
    Tick();
    EXPECT_EQ(mPanels.mFeverSweep, 0);
    Tick(10);
    EXPECT_EQ(mPanels.mFeverSweep, 1);
    Tick(10);
    EXPECT_EQ(mPanels.mFeverSweep, 2);
    Tick(10);
    EXPECT_EQ(mPanels.mFeverSweep, 0);
    EXPECT_EQ(mPanels.mFeverSweepTimer, -30);
    Tick(39);
    EXPECT_EQ(mPanels.mFeverSweep, 0);
    Tick();
    EXPECT_EQ(mPanels.mFeverSweep, 1);

    // Nothing won: no sweep.
    mBoard.mGoalPegsLeft = 25;
    // Back at 25 pegs left, within 10 ticks the sweep is off again at -1.
    Tick(10);
    EXPECT_EQ(mPanels.mFeverSweep, -1);
}

TEST_F(InterfaceMeterTest, TheFeverBlinkFollowsAShotOnlyAndLasts179Ticks)
{
    // Outside a shot the blink does not start.
    mPanels.DoFeverBlink();
    EXPECT_EQ(mPanels.mFeverBlink, 0);

    mBoard.mGoalPegsLeft = 20;
    mPanels.BeginShot();
    // Five pegs hit start the blink at 1 with level 5.
    mPanels.DoFeverBlink();
    EXPECT_EQ(mPanels.mFeverBlink, 1);
    EXPECT_EQ(mPanels.mFeverBlinkLevel, 5);
    mPanels.EndShot();
    // From here, 178 ticks bring the counter to 179 and the next tick clears it.
    mPanels.DoFeverBlink();
    Tick(178);
    EXPECT_EQ(mPanels.mFeverBlink, 179);
    Tick();
    EXPECT_EQ(mPanels.mFeverBlink, 0);
}

TEST_F(InterfaceMeterTest, TheCelebrationChasesAGlowRoundTheLightsUntilTheDialogIsUp)
{
    mPanels.DoFever();
    Tick();
    EXPECT_EQ(mPanels.mFeverAnim, 2);
    // After one tick every sixth of the 25 lights glows at 20: lights 0, 6, 12, 18 and 24.
    for (int j = 0; j < 25; ++j)
        EXPECT_EQ(mPanels.mFeverGlow[j], j % 6 == 0 ? 20 : 0) << j;
    // Eight ticks on, the animation counter is 10, light 0 has faded to 19 and the full glow has
    // moved on to lights 1 and 7.
    Tick(8);
    EXPECT_EQ(mPanels.mFeverAnim, 10);
    EXPECT_EQ(mPanels.mFeverGlow[0], 19);
    EXPECT_EQ(mPanels.mFeverGlow[1], 20);
    EXPECT_EQ(mPanels.mFeverGlow[7], 20);

    mBoard.mEndLevelDialogShown = true;
    // With the end-level dialog up, the counter and the glows stay as they were.
    Tick(30);
    EXPECT_EQ(mPanels.mFeverAnim, 10);
    EXPECT_EQ(mPanels.mFeverGlow[0], 19);
}

TEST_F(InterfaceMeterTest, TheCoverClosesOverADisabledReplayButtonAndOpensWithABlink)
{
    Quib::BrambleButton button(nullptr, 1, nullptr);
    mBoard.mReplayButton = &button;
    button.mDisabled = true;
    // The cover closes one step per tick and stops at 10.
    Tick(12);
    EXPECT_EQ(mPanels.mButtonCover, 10);

    for (bool fever : {false, true}) {
        button.mDisabled = false;
        button.StopBlink();
        mBoard.mFever = fever;
        // Once enabled, the cover opens one step per tick, and the blink starts only when the
        // cover reaches 0.
        Tick(9);
        EXPECT_EQ(mPanels.mButtonCover, 1);
        EXPECT_EQ(button.mBlinkCounter, 0);
        Tick();
        EXPECT_EQ(mPanels.mButtonCover, 0);
        // That is 89 ticks of blink normally and 509 in fever.
        EXPECT_EQ(button.mBlinkCounter, (fever ? 8 : 1) * 60 - 1 + 30);
        // Closed again so the next pass starts from a full cover.
        button.mDisabled = true;
        Tick(10);
    }
}

} // namespace
} // namespace HudTest

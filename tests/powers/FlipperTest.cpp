// The flippers: presses and releases with their sounds, the clearing of the
// space they sweep, and the computer's presses.
#include <set>
#include <vector>

#include "PowersTestSupport.h"
#include "game/playfield/Mover.h"
#include "game/playfield/Poly.h"

namespace PowersTest {

namespace {

using Quib::PEG_GOAL;
using Quib::PEG_NORMAL;

// Each test starts a small level with the flipper power and adds its own flippers to the board
// after the start.
class Flippers : public PowerFixture {
protected:
    // A flipper in the left corner swinging over the period (none below 0).
    Quib::Poly* AddFlipper(int32_t period)
    {
        Quib::Poly* flipper = new Quib::Poly();
        flipper->InitFromRect(20, 470, 60, 10);
        flipper->mId = "flipper";
        if (period >= 0) {
            Quib::Mover* mover = new Quib::Mover();
            mover->mPeriod = period;
            flipper->mMover = mover;
        }
        mBoard->AddObj(flipper);
        return flipper;
    }
    void StartPlain()
    {
        Driver::LevelBuilder level;
        level.Peg(300, 100, PEG_GOAL);
        StartWith(level, Quib::POWERUP_FLIPPERS);
    }
};

TEST_F(Flippers, APressSwingsUpFromTheSameAngle)
{
    struct Case {
        int32_t mTick;
        int32_t mTickAfter;
        int32_t mTravel;
    };
    // Period 100: up is at tick 50; on the falling half it turns round.
    for (const Case& c : {Case{0, 0, 50}, Case{20, 20, 30}, Case{80, 20, 30}}) {
        NewBoard();
        StartPlain();
        Quib::Poly* flipper = AddFlipper(100);
        // With period 100 the flipper is fully up at tick 50. From tick 0 it travels 50 ticks.
        // From 20 it needs 30. Tick 80 is on the falling half, so it is turned round to the
        // matching rising tick, 100 - 80 = 20, which also leaves 30 to go.
        flipper->mMoveUpdateCnt = c.mTick;
        mLogic->FlipperClick(true);
        EXPECT_EQ(flipper->mMoveUpdateCnt, c.mTickAfter) << c.mTick;
        EXPECT_EQ(flipper->mPendingMoveTicks, c.mTravel) << c.mTick;
        EXPECT_TRUE(Played(Quib::SOUND_FLIPPERUP_ID));
    }
}

TEST_F(Flippers, SoundsFollowWhatMoves)
{
    StartPlain();
    // Period 0: a flipper that never moves gets no pending travel, and the press makes no sound.
    Quib::Poly* still = AddFlipper(0);
    mLogic->FlipperClick(true);
    EXPECT_EQ(still->mPendingMoveTicks, 0);
    EXPECT_FALSE(Played(Quib::SOUND_FLIPPERUP_ID));

    Quib::Poly* flipper = AddFlipper(100);
    flipper->mMoveUpdateCnt = 50;
    mLogic->FlipperClick(true); // already up: it stays, the press is still heard
    EXPECT_TRUE(Played(Quib::SOUND_FLIPPERUP_ID));

    // Releasing from tick 50 needs 50 ticks to fall back to rest at tick 100.
    mLogic->FlipperClick(false);
    EXPECT_EQ(flipper->mPendingMoveTicks, 50);
    EXPECT_TRUE(Played(Quib::SOUND_FLIPPERDOWN_ID));

    // Clears the recorded sounds so the next check sees only what the second release plays.
    ForgetSounds();
    flipper->mMoveUpdateCnt = 100; // at rest
    flipper->mPendingMoveTicks = 0;
    mLogic->FlipperClick(false);
    EXPECT_EQ(flipper->mPendingMoveTicks, 0);
    EXPECT_FALSE(Played(Quib::SOUND_FLIPPERDOWN_ID));
}

// Three orange pegs lie in the corners, but only one blue peg on the field and the gone peg that
// may return can take their role. The orange set shrinks to two, and the blue set empties.
TEST_F(Flippers, TheirSpaceIsClearedOnceAndOrangeMovesOnlyAsFarAsPegsAllow)
{
    Driver::LevelBuilder level;
    // Three orange pegs in the corners, one blue peg in the field, one blue
    // peg gone that may come back and one gone that may not.
    level.Peg(30, 495, PEG_GOAL).Peg(60, 495, PEG_GOAL).Peg(610, 500, PEG_GOAL);
    level.Peg(300, 200, PEG_NORMAL).Peg(350, 200, PEG_NORMAL).Peg(400, 200, PEG_NORMAL);
    StartWith(level, Quib::POWERUP_FLIPPERS);
    Peg(4)->SetActive(false);
    Peg(5)->SetActive(false);
    Peg(5)->mPegInfo->mVariable = false;
    // Both gone pegs leave the blue set. Only peg 4, which keeps its variable flag, is brought
    // back as an orange peg.
    mLogic->mOtherPegs.erase(Peg(4));
    mLogic->mOtherPegs.erase(Peg(5));
    Charge(Quib::POWERUP_FLIPPERS) = 3;
    mLogic->ActivatePowerup(Quib::POWERUP_FLIPPERS, true);

    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Peg(i)->mVisible) << i;
    EXPECT_TRUE(Peg(4)->mVisible);
    EXPECT_FALSE(Peg(5)->mVisible);
    const Quib::PegSet orange = {Peg(3), Peg(4)};
    EXPECT_EQ(mLogic->mGoalPegs, orange);
    EXPECT_TRUE(mLogic->mOtherPegs.empty());
    EXPECT_EQ(Peg(3)->mPegInfo->mType, PEG_GOAL);

    // Brings a cleared corner peg back and activates again: it stays visible, because the space is
    // cleared only once.
    Peg(0)->SetActive(true);
    mLogic->ActivatePowerup(Quib::POWERUP_FLIPPERS, true);
    EXPECT_TRUE(Peg(0)->mVisible);
}

TEST_F(Flippers, FlagsDecideBeforePosition)
{
    Driver::LevelBuilder level;
    level.Peg(300, 100, PEG_NORMAL).Peg(40, 495, PEG_NORMAL).Peg(60, 495, PEG_NORMAL).Peg(500, 100, PEG_GOAL);
    StartWith(level, Quib::POWERUP_FLIPPERS);
    // Flag 1 hides a peg in the open field, and flag 2 keeps a peg that stands in the corner. The
    // unflagged corner peg is hidden and the far orange peg stays.
    Peg(0)->mFlipperFlags = 1;
    Peg(1)->mFlipperFlags = 2;
    mLogic->ClearFlipperSpace();

    EXPECT_FALSE(Peg(0)->mVisible);
    EXPECT_TRUE(Peg(1)->mVisible);
    EXPECT_FALSE(Peg(2)->mVisible);
    EXPECT_TRUE(Peg(3)->mVisible);
}

TEST_F(Flippers, TheComputerPausesBetweenPressesAndHoldsFiveFiftyFiveOrHundredFive)
{
    StartPlain();
    mLogic->mIsComputer[0] = true;
    Charge(Quib::POWERUP_FLIPPERS) = 1;
    // Puts the last press far in the past, with no release pending and no recorded clicks, so the
    // first press may come at once.
    mLogic->mComputerFlipperTick = -1000;
    mLogic->mComputerFlipperRelease = -1;
    mLogic->mClicks.clear();
    for (int32_t tick = 1; tick <= 6000; ++tick) {
        mLogic->mStateTick = tick;
        // The ball is reset to the same place and velocity on every tick, so each tick sees the
        // same situation.
        mBall->SetAbsPos(40, 450);
        mBall->SetVelocity(-1, 3);
        mLogic->CheckDoFlippers();
    }

    std::set<int32_t> holds;
    int32_t lastRelease = -1000;
    int32_t pressTick = -1;
    // Walks the recorded clicks in order. A press must come at least 50 ticks after the last
    // release and never while another press is held. A release records how long the press lasted.
    for (const Quib::LogicMgr::ClickInfo& click : mLogic->mClicks) {
        if (!click.mUp) {
            EXPECT_GE(click.mTick - lastRelease, 50);
            EXPECT_EQ(pressTick, -1);
            pressTick = click.mTick;
        } else {
            ASSERT_GE(pressTick, 0);
            holds.insert(click.mTick - pressTick);
            lastRelease = click.mTick;
            pressTick = -1;
        }
    }
    // Over the 6000 ticks, the holds seen are exactly 5, 55 and 105 ticks.
    EXPECT_EQ(holds, (std::set<int32_t>{5, 55, 105}));
}

} // namespace

} // namespace PowersTest

// The rules' clearing and their tick, and the board's clearing.
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "game/board/DebugMgr.h"
#include "game/playfield/Ball.h"
#include "game/playfield/CollisionMgr.h"
#include "orv/DataWriter.h"

namespace BoardTest {

namespace {

using Quib::LogicMgr;

// Fixture whose PlaySome moves almost every rules field away from its cleared value, so each check
// below can tell a field that Clear reset from one it kept.
class RulesClear : public BoardFixture {
protected:
    // A game in progress on a level of three pegs.
    void PlaySome(LogicMgr& logic)
    {
        // Three pegs in file order: one goal peg, one of the default type and one score peg; with
        // pegs kept, the checks expect one goal peg and two others.
        Driver::LevelBuilder level;
        level.Peg(100, 100, Quib::PEG_GOAL).Peg(200, 100).Peg(300, 100, Quib::PEG_SCORE);
        Driver::LoadLevel(*logic.mBoard, level);
        // The last peg is the score peg, so whether Clear kept the pegs shows in bool(mScorePeg).
        logic.mScorePeg = logic.mPegs.back();
        logic.SetState(Quib::LOGIC_SHOT);
        // Set after SetState, so the tick is 40 when Clear runs, whatever SetState does to it.
        logic.mStateTick = 40;
        logic.mDuel = true;
        logic.mScore[0] = 1200;
        logic.mScore[1] = 800;
        logic.mBallsLeft[0] = 4;
        logic.mPlayerName[0] = "Ann";
        logic.mPowerup[1] = Quib::POWERUP_FLIPPERS;
        logic.mNumGoalPegs = 12;
        logic.mCurPlayer = 1;
        logic.mFever = true;
        logic.mWheelStep = 0.5f;
        logic.mCornerText = "Triple Score";
        logic.mSpinResult[0] = 2;
        logic.mPowerupCharges[Quib::POWERUP_FLIPPERS][1] = 3;
        logic.mGameStats[0].mShots = 5;
        // A pending replay click due at tick 3, which every clearing must drop.
        logic.mClicks.push_back({3, false, false});
        logic.mHitPegs.push_back(logic.mPegs.front());
        // Kept by every clearing.
        logic.mWearHat = true;
        logic.mZenThisTurn = true;
        logic.mLastStyleShotTick = 17;
        logic.mMouseX = 321;
        logic.mPermanentPowerup[0] = Quib::POWERUP_GUIDE;
        // Gravity is static and so shared by every board; Clear must put it back to
        // mDefaultGravity.
        Quib::PhysObj::mGravity = 0.2f;
    }
};

TEST_F(RulesClear, FullForgetsThePlayersAndKeepPegsKeepsTheLevel)
{
    struct Case {
        bool mFull;
        bool mKeepPegs;
    };
    // All four combinations of a full or partial clear, with or without keeping the pegs.
    for (const Case& c : {Case{true, false}, Case{true, true}, Case{false, false}, Case{false, true}}) {
        // Labels a failure with two digits, such as "10" for a full clear that drops the pegs.
        SCOPED_TRACE(std::to_string(c.mFull) + std::to_string(c.mKeepPegs));
        // A fresh board for each case, so no board state leaks between cases; only statics such as
        // gravity are shared.
        LogicMgr& logic = *mGame.MakeBoard().mLogicMgr;
        PlaySome(logic);
        logic.Clear(c.mFull, c.mKeepPegs);

        EXPECT_EQ(logic.mState, Quib::LOGIC_IDLE);
        EXPECT_EQ(logic.mStateTick, 0);
        EXPECT_EQ(logic.mCurPlayer, 0);
        EXPECT_FALSE(logic.mFever);
        // The exact compare works because Clear assigns the constant 0.1f.
        EXPECT_EQ(logic.mWheelStep, 0.1f);
        EXPECT_TRUE(logic.mCornerText.empty());
        // -1 is the cleared value of a spin result.
        EXPECT_EQ(logic.mSpinResult[0], -1);
        EXPECT_EQ(logic.mPowerupCharges[Quib::POWERUP_FLIPPERS][1], 0);
        EXPECT_EQ(logic.mGameStats[0].mShots, 0);
        EXPECT_TRUE(logic.mClicks.empty());
        EXPECT_TRUE(logic.mHitPegs.empty());
        // Clear keeps at least kBallPositionCapacity reserved in mBallPositions even while it is
        // empty.
        EXPECT_GE(logic.mBallPositions.capacity(), LogicMgr::kBallPositionCapacity);
        EXPECT_EQ(Quib::PhysObj::mGravity, Quib::PhysObj::mDefaultGravity);
        EXPECT_TRUE(logic.mWearHat);
        EXPECT_TRUE(logic.mZenThisTurn);
        EXPECT_EQ(logic.mLastStyleShotTick, 17);
        EXPECT_EQ(logic.mMouseX, 321);

        // With pegs kept, three in all: one goal peg and two others, as loaded by PlaySome.
        EXPECT_EQ(logic.mPegs.size(), c.mKeepPegs ? 3u : 0u);
        EXPECT_EQ(logic.mGoalPegs.size(), c.mKeepPegs ? 1u : 0u);
        EXPECT_EQ(logic.mOtherPegs.size(), c.mKeepPegs ? 2u : 0u);
        EXPECT_EQ(bool(logic.mScorePeg), c.mKeepPegs);

        // A partial clear keeps the duel and each player's data; a full one drops them.
        EXPECT_EQ(logic.mDuel, !c.mFull);
        EXPECT_EQ(logic.mScore[0], c.mFull ? 0 : 1200);
        // A partial clear carries player 1's score of 800 into mLevelStartScore[1]; a full clear
        // leaves it 0.
        EXPECT_EQ(logic.mLevelStartScore[1], c.mFull ? 0 : 800);
        EXPECT_EQ(logic.mBallsLeft[0], c.mFull ? 0 : 4);
        // "Player1" is the name a full clear gives the first player.
        EXPECT_EQ(logic.mPlayerName[0], c.mFull ? "Player1" : "Ann");
        EXPECT_EQ(logic.mPowerup[1], c.mFull ? Quib::POWERUP_GUIDE : Quib::POWERUP_FLIPPERS);
        EXPECT_EQ(logic.mNumGoalPegs, c.mFull ? 0 : 12);
    }
}

class RulesTick : public BoardFixture {};

// Values past the handled states, and one below them: five updates leave the state as set and only
// raise the tick to 5.
TEST_F(RulesTick, AStateOutsideTheTableOnlyCounts)
{
    for (int state : {11, -1, 1000}) {
        SCOPED_TRACE(state);
        LogicMgr& logic = *mGame.MakeBoard().mLogicMgr;
        logic.SetState(Quib::LogicState(state));
        for (int i = 0; i < 5; ++i)
            logic.Update();
        EXPECT_EQ(int(logic.mState), state);
        EXPECT_EQ(logic.mStateTick, 5);
    }
}

// Whether or not the board holds the tick for slow motion, an update plays the due click and drops
// mWheelHoldTicks by one; only an unheld tick raises mStateTick and lowers mRemovePegDelay.
TEST_F(RulesTick, AHeldTickTurnsAndPlaysClicksButNeitherCountsNorPops)
{
    for (bool held : {false, true}) {
        SCOPED_TRACE(held);
        Quib::Board& board = mGame.MakeBoard();
        LogicMgr& logic = *board.mLogicMgr;
        logic.SetState(Quib::LOGIC_SHOT);
        logic.mReplaying = true;
        // A click at tick 0 is due on the very first update.
        logic.mClicks.push_back({0, false, false});
        // Both counters start above one, so a single decrement shows.
        logic.mWheelHoldTicks = 3;
        logic.mRemovePegDelay = 2;
        board.mSlowMoHoldTick = held;
        logic.Update();
        EXPECT_TRUE(logic.mClicks.empty());
        EXPECT_EQ(logic.mWheelHoldTicks, 2);
        EXPECT_EQ(logic.mStateTick, held ? 0 : 1);
        EXPECT_EQ(logic.mRemovePegDelay, held ? 2 : 1);
    }
}

TEST_F(RulesTick, AReplayedClickWaitsForItsTick)
{
    // A ball in play, or the shot would end at once.
    Driver::AddBall(mBoard, 300, 100, 0, 0);
    mLogic.SetState(Quib::LOGIC_SHOT);
    mLogic.mReplaying = true;
    // Two clicks at tick 2 and one at tick 5; only the click at tick 5 has its first flag set.
    for (int tick : {2, 2, 5})
        mLogic.mClicks.push_back({tick, tick == 5, false});
    std::vector<size_t> left;
    // Updates 0 to 6 run ticks 0 to 6: both tick-2 clicks play on the third update, leaving 1, and
    // the tick-5 click plays on the sixth, leaving 0.
    for (int i = 0; i < 7; ++i) {
        mLogic.Update();
        left.push_back(mLogic.mClicks.size());
    }
    // Clicks play at the start of the tick whose count they carry.
    EXPECT_EQ(left, (std::vector<size_t>{3, 3, 1, 1, 1, 0, 0}));
}

// The click stays queued both in a shot that is not replayed and in a replay that is still before
// its shot.
TEST_F(RulesTick, ClicksPlayOnlyWhileAShotIsReplayed)
{
    mLogic.SetState(Quib::LOGIC_SHOT);
    mLogic.mClicks.push_back({0, false, false});
    mLogic.Update();
    // Replaying is turned on only after the first update, so that update tests a live shot.
    mLogic.mReplaying = true;
    mLogic.SetState(Quib::LOGIC_PRE_SHOT);
    mLogic.Update();
    EXPECT_EQ(mLogic.mClicks.size(), 1u);
}

class BoardClear : public BoardFixture {};

// Clear empties the objects, balls, collision ends, level path, sync points, live state, slow
// motion, start delay and cheat flag either way; the duel and the character lock survive only a
// partial clear.
TEST_F(BoardClear, EmptiesTheLevelAndFullAlsoTheCharacterLock)
{
    for (bool full : {false, true}) {
        SCOPED_TRACE(full);
        Quib::Board& board = mGame.MakeBoard();
        Driver::LevelBuilder level;
        level.Walls().Peg(100, 100, Quib::PEG_GOAL);
        Driver::LoadLevel(board, level);
        Driver::AddBall(board, 300, 100, 0, 0);
        board.mLogicMgr->mDuel = true;
        board.mCharacterForced = true;
        board.mLevelPath = "levels/x.dat";
        // Heap writers in the sync list and the live state, so Clear has something to empty and
        // null.
        board.mSyncPoints.push_back(new Quib::DataWriter());
        board.mLiveState = new Quib::DataWriter();
        // Slow motion turned on with a rate, so the check can see the rate return to
        // kIdleSlowMoRate.
        board.SetSlowMo(true, 100);
        board.mStartDelay = 30;
        board.mDebugMgr->mCheated = true;

        board.Clear(full);
        EXPECT_TRUE(board.mObjects.empty());
        EXPECT_TRUE(board.mBalls.empty());
        EXPECT_TRUE(board.mCollisionMgr->mXEnds.empty());
        // The static sort id counter is reset to 0 by the clear.
        EXPECT_EQ(Quib::PhysObj::mCurSortId, 0);
        EXPECT_TRUE(board.mLevelPath.empty());
        EXPECT_TRUE(board.mSyncPoints.empty());
        EXPECT_EQ(board.mLiveState, nullptr);
        EXPECT_FALSE(board.mSlowMo);
        EXPECT_EQ(board.mSlowMoRate, Quib::Board::kIdleSlowMoRate);
        EXPECT_EQ(board.mStartDelay, 0);
        EXPECT_FALSE(board.Cheated());
        EXPECT_TRUE(board.mLogicMgr->mGoalPegs.empty());
        EXPECT_EQ(board.mLogicMgr->mDuel, !full);
        EXPECT_EQ(board.mCharacterForced, !full);
        // After either clear the board is back in its intro animation.
        EXPECT_TRUE(board.IsInIntroInAnim());
    }
}

} // namespace

} // namespace BoardTest

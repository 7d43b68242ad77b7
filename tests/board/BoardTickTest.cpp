// How many ticks an update runs, slow motion and its ramp, and the zoom on
// the last ball.
#include <functional>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/ReplayDialog.h"
#include "game/board/SlotMachineDialog.h"
#include "game/playfield/Ball.h"

namespace BoardTest {

namespace {

using Quib::Board;

class BoardTick : public BoardFixture {};

// One row of the update-tick table: mSetUp runs after the board is put in full-speed slow motion,
// mTicks is the number of board ticks one application update is expected to run, and mSlowMoAfter
// is whether that slow motion survives the update.
struct TickCase {
    std::string mName;
    std::function<void(Driver::GameDriver&, Board&)> mSetUp;
    int mTicks;
    bool mSlowMoAfter; // slow motion (started before the update) still on
};

TEST_F(BoardTick, TicksPerUpdate)
{
    // Read across: the right button runs 8 ticks while aiming and 4 while a replay is asked for
    // speed, and both end the slow motion; during a live shot it runs 1 tick and keeps it; the
    // intro title, a pause and the lucky-spin wheel each stop the board for the whole update.
    const std::vector<TickCase> cases = {
        {"normal", [](Driver::GameDriver&, Board&) {}, 1, true},
        {"right button while aiming",
         [](Driver::GameDriver& game, Board& b) {
             b.mLogicMgr->SetState(Quib::LOGIC_PRE_SHOT);
             game.PressRight(kFieldX, kFieldY);
         },
         8, false},
        {"right button during a shot",
         [](Driver::GameDriver& game, Board& b) {
             // A ball in play, or the shot would end and its slow motion with it.
             Driver::AddBall(b, 300, 100, 0, 0);
             b.mLogicMgr->SetState(Quib::LOGIC_SHOT);
             game.PressRight(kFieldX, kFieldY);
         },
         1, true},
        // The start delay of the replayed shot is dropped, or it would hold every tick.
        {"replay bar asking for speed",
         [](Driver::GameDriver& game, Board& b) {
             b.mLogicMgr->SetState(Quib::LOGIC_SHOT);
             b.mLogicMgr->mReplaying = true;
             b.mReplayStartDelay = 50;
             game.PressRight(kFieldX, kFieldY);
         },
         4, false},
        {"intro title below a fifth of its way", [](Driver::GameDriver&, Board& b) { b.ResetRandIntroText(); }, 0, true},
        {"paused", [](Driver::GameDriver&, Board& b) { b.Pause(true); }, 0, true},
        {"lucky-spin wheel up",
         [](Driver::GameDriver& game, Board& b) { game.mApp.mWidgetManager->AddWidget(b.mSlotMachineDialog); }, 0, true},
    };
    for (const TickCase& c : cases) {
        SCOPED_TRACE(c.mName);
        // Each case gets a new board, so no state set by an earlier case carries over into its
        // tick count.
        Board& board = mGame.MakeBoard();
        mGame.MoveMouse(kFieldX, kFieldY);
        // Full-speed slow motion: it runs every tick unless something ends it.
        board.SetSlowMo(true, Board::kFullSpeedRate);
        c.mSetUp(mGame, board);
        const int before = board.mTickCount;
        mGame.Step();
        // The count is a difference of mTickCount around one Step, the same measure
        // TicksOfOneUpdate uses.
        EXPECT_EQ(board.mTickCount - before, c.mTicks);
        EXPECT_EQ(board.mSlowMo, c.mSlowMoAfter);
        // The button, the wheel dialog and the replay flag are undone here because the driver and
        // the app's widget manager stay shared by every case of the loop.
        mGame.ReleaseRight(kFieldX, kFieldY);
        if (board.mSlotMachineDialog->mParent)
            board.mSlotMachineDialog->mParent->RemoveWidget(board.mSlotMachineDialog);
        board.mLogicMgr->mReplaying = false;
    }
}

TEST_F(BoardTick, TheRightButtonSpeedsUpTheIntroTitle)
{
    for (bool held : {false, true}) {
        Board& board = mGame.MakeBoard();
        board.ResetRandIntroText();
        mGame.MoveMouse(kFieldX, kFieldY);
        if (held)
            mGame.PressRight(kFieldX, kFieldY);
        mGame.Step();
        // After one update the title curve should have advanced by 8 increments with the button
        // held and by 1 without, matching the 8 ticks the held button gives while aiming.
        EXPECT_NEAR(board.mIntroXCurve.GetInVal(), board.mIntroXCurve.mIncRate * (held ? 8 : 1), 1e-9);
        mGame.ReleaseRight(kFieldX, kFieldY);
    }
}

TEST_F(BoardTick, SlowMotionAtAQuarterRunsEveryFourthTick)
{
    // The ball has a sideways speed, so a change in mX shows exactly which updates ran a world
    // tick.
    Quib::Ball* ball = Driver::AddBall(mBoard, 325, 100, 1, 0);
    mBoard.SetSlowMo(true, Board::kIdleSlowMoRate);
    std::vector<int> accumulator;
    std::vector<int> worldTicks;
    std::vector<bool> ballMoved;
    for (int i = 0; i < 8; ++i) {
        const float x = ball->mX;
        worldTicks.push_back(TicksOfOneUpdate());
        accumulator.push_back(mBoard.mSlowMoAccum);
        ballMoved.push_back(ball->mX != x);
    }
    // Each update adds the rate, 250, to the accumulator; on the fourth it reaches 1000, wraps to
    // 0 and runs one world tick, so only updates 4 and 8 move the ball.
    EXPECT_EQ(accumulator, (std::vector<int>{250, 500, 750, 0, 250, 500, 750, 0}));
    EXPECT_EQ(worldTicks, (std::vector<int>{0, 0, 0, 1, 0, 0, 0, 1}));
    EXPECT_EQ(ballMoved, (std::vector<bool>{false, false, false, true, false, false, false, true}));
}

TEST_F(BoardTick, ARampFromAQuarterEndsAfter38TicksAndSighsOnce)
{
    mGame.LoadGroups({"LoadingThread"});
    // The ramp starts at 250 and adds 20 per tick: 250 + 32 * 20 = 890 after 32 ticks, and 250 +
    // 37 * 20 = 990 after 37.
    mBoard.SetSlowMo(true, Board::kIdleSlowMoRate);
    mBoard.mSlowMoRamping = true;
    mLogic.mSlowMoAllowed = true;
    // The rate before the rise passes 880..899 on the 33rd tick only (890).
    mGame.Step(32);
    EXPECT_EQ(mLogic.mSighSound, nullptr);
    EXPECT_EQ(mBoard.mSlowMoRate, 250 + 32 * 20);
    mGame.Step();
    EXPECT_NE(mLogic.mSighSound, nullptr);
    mGame.Step(4);
    EXPECT_TRUE(mBoard.mSlowMo);
    EXPECT_EQ(mBoard.mSlowMoRate, 990);
    // On tick 38 the rate would pass 1000, so the slow motion ends and the rate goes back to the
    // idle value rather than staying near full speed.
    mGame.Step();
    EXPECT_FALSE(mBoard.mSlowMo);
    EXPECT_EQ(mBoard.mSlowMoRate, Board::kIdleSlowMoRate);
}

TEST_F(BoardTick, ARampDelayCountsDownBeforeTheRateRises)
{
    mBoard.SetSlowMo(true, 500);
    // A delay of 3 holds the ramp for 3 updates; the rate stays at 500 on the update that starts
    // the ramp and first rises by 20 on the update after it.
    mBoard.mSlowMoRampDelay = 3;
    mGame.Step(2);
    EXPECT_FALSE(mBoard.mSlowMoRamping);
    mGame.Step();
    EXPECT_TRUE(mBoard.mSlowMoRamping);
    EXPECT_EQ(mBoard.mSlowMoRate, 500);
    mGame.Step();
    EXPECT_EQ(mBoard.mSlowMoRate, 520);
}

TEST_F(BoardTick, TheRateMovesTowardsItsTarget)
{
    struct Case {
        int mRate;
        int mTarget;
        int mStep;
        std::vector<int> mRates; // after each tick
        bool mSlowMoAtEnd;
    };
    // Going down, 100 steps by 25 to 75 and 50, then stops at the target 40 and stays in slow
    // motion; going up, 500 steps by 200 to 700 and 900, and on reaching 1000 the slow motion
    // ends. In both cases the target is cleared to 0.
    const std::vector<Case> cases = {
        {100, 40, 25, {75, 50, 40, 40}, true},
        {500, 1000, 200, {700, 900, 1000}, false},
    };
    for (const Case& c : cases) {
        Board& board = mGame.MakeBoard();
        board.SetSlowMo(true, c.mRate);
        board.mSlowMoTarget = c.mTarget;
        board.mSlowMoStep = c.mStep;
        std::vector<int> rates;
        for (size_t i = 0; i < c.mRates.size(); ++i) {
            mGame.Step();
            // Once slow motion is off the rate field is no longer used, so full speed is recorded
            // in its place, which the test expects to equal 1000.
            rates.push_back(board.mSlowMo ? board.mSlowMoRate : Board::kFullSpeedRate);
        }
        EXPECT_EQ(rates, c.mRates);
        EXPECT_EQ(board.mSlowMo, c.mSlowMoAtEnd);
        EXPECT_EQ(board.mSlowMoTarget, 0);
    }
}

class BoardZoom : public BoardFixture {
protected:
    // Zooming in on one ball in slow motion that runs every tick.
    void StartZoom(int balls)
    {
        // Balls are 100 apart on x (200, 300, ...) at y 60, with no speed.
        for (int i = 0; i < balls; ++i)
            Driver::AddBall(mBoard, 200 + 100 * float(i), 60, 0, 0);
        mBoard.SetSlowMo(true, Board::kFullSpeedRate);
        mBoard.mZoomIn = true;
    }
};

TEST_F(BoardZoom, GrowsForFiftyTicksHoldsTenThenShrinks)
{
    StartZoom(1);
    // The zoom grows by 0.02 per tick: 49 ticks give 0.98, the 50th reaches 1.0 and ends the
    // zoom-in; 10 ticks of hold follow, then it shrinks by 0.01 per tick and the button fade is
    // set to 20.
    mGame.Step(49);
    EXPECT_NEAR(mBoard.mZoom, 0.98f, 1e-4f);
    EXPECT_TRUE(mBoard.mZoomIn);
    mGame.Step();
    EXPECT_EQ(mBoard.mZoom, 1.0f);
    EXPECT_FALSE(mBoard.mZoomIn);
    mGame.Step(10);
    EXPECT_EQ(mBoard.mZoom, 1.0f);
    mGame.Step();
    EXPECT_NEAR(mBoard.mZoom, 0.99f, 1e-5f);
    EXPECT_EQ(mBoard.mButtonFade, 20);
}

TEST_F(BoardZoom, ShrinksSlowerInFever)
{
    StartZoom(1);
    mLogic.mFever = true;
    // Fifty ticks in, ten held, one shrinking: in fever that one tick takes off 0.003, giving
    // 0.997 instead of 0.99.
    mGame.Step(50 + 10 + 1);
    EXPECT_NEAR(mBoard.mZoom, 0.997f, 1e-5f);
}

TEST_F(BoardZoom, ShrinksAtOnceWithoutSlowMotion)
{
    // With no slow motion, any hold count is dropped and the 0.01 shrink starts on the very first
    // update.
    mBoard.mZoom = 0.5f;
    mBoard.mZoomHold = 10;
    mGame.Step();
    EXPECT_NEAR(mBoard.mZoom, 0.49f, 1e-5f);
    EXPECT_EQ(mBoard.mZoomHold, 0);
}

TEST_F(BoardZoom, NeverStartsWithTwoBalls)
{
    // With two balls in play the zoom never starts: the zoom stays at 0, the zoom-in flag is
    // cleared and no button fade begins.
    StartZoom(2);
    mGame.Step(5);
    EXPECT_EQ(mBoard.mZoom, 0.0f);
    EXPECT_FALSE(mBoard.mZoomIn);
    EXPECT_EQ(mBoard.mButtonFade, 0);
}

TEST_F(BoardZoom, FollowsTheFirstBallLowerDownTheFieldFaster)
{
    Quib::Ball* ball = Driver::AddBall(mBoard, 100, 300, 0, 0);
    mGame.Step();
    // The zoom point sits 75 right and 40 below the ball's draw position while the ball is high on
    // the field.
    EXPECT_EQ(mBoard.mZoomX, 75 + ball->mDrawX);
    EXPECT_EQ(mBoard.mZoomY, 40 + ball->mDrawY);
    ball->SetAbsPos(100, 450);
    mGame.Step();
    // Lower down the vertical offset doubles and is shifted back by 400, so the zoom point moves
    // twice as fast as the ball; at y 540 the test expects a fixed 610.
    EXPECT_EQ(mBoard.mZoomY, 2 * (40 + ball->mDrawY) - 400);
    ball->SetAbsPos(100, 540);
    mGame.Step();
    EXPECT_EQ(mBoard.mZoomY, 610);
}

} // namespace

} // namespace BoardTest

// A ball's own tick: the stuck counter, the speed cap, hold-out in a
// catching object, the hat's glide and hat ball, and the looping sounds.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <vector>

#include "BallTestSupport.h"
#include "core/OrvCommon.h"
#include "game/res/Res.h"

namespace BallTest {
namespace {

using Quib::Ball;
using Quib::SmartPtr;

// Gravity is zeroed after the base reset, so a ball keeps exactly the speed it was given unless a
// test puts mDefaultGravity back.
class BallMotionTest : public BallTest {
protected:
    void SetUp() override
    {
        BallTest::SetUp();
        Quib::PhysObj::mGravity = 0;
    }
};

// One scenario for the stuck counter: the ball's x for every tick, and the counts expected after
// reaching given ticks.
struct StuckRun {
    const char* name;
    // Where the ball is while the given tick runs.
    std::function<float(int tick)> x;
    // Pairs of (tick to run up to, mStuckCount expected after it); the ticks must ascend because
    // the loop only ever advances.
    std::vector<std::pair<int, int>> countAfterTick;
};

// A ball that moves 2 units from its earlier record clears the count at the next check, so tick 20
// reads 0. A ball that moves only 1.99 or 0.25 units reads 15 at tick 20 instead of 20, and keeps
// counting from there.
TEST_F(BallMotionTest, StuckCounterCountsRestingTicksAndForgivesProgress)
{
    const StuckRun runs[] = {
        {"still", [](int) { return 100.0f; }, {{9, 9}, {10, 10}, {20, 20}, {30, 30}, {40, 40}, {50, 50}}},
        // 0.25 units from the first record: each penalty is skipped at the next check.
        {"creeping", [](int tick) { return tick >= 15 ? 100.25f : 100.0f; },
         {{10, 10}, {20, 15}, {25, 20}, {35, 25}, {40, 30}, {50, 35}, {55, 40}, {65, 45}, {70, 50}}},
        {"moved two units", [](int tick) { return tick >= 15 ? 102.0f : 100.0f; }, {{19, 19}, {20, 0}, {30, 10}}},
        {"just under two units", [](int tick) { return tick >= 15 ? 101.99f : 100.0f; }, {{20, 15}}},
    };
    // Each run starts on a fresh ball at (100, 50), so counts and history never carry over between
    // runs.
    for (const StuckRun& run : runs) {
        SCOPED_TRACE(run.name);
        SmartPtr<Ball> ball = MakeBall(100, 50);
        int tick = 0;
        // One tick counter runs across all checkpoints of a run, so each checkpoint continues the
        // ticks of the one before.
        for (const auto& [untilTick, count] : run.countAfterTick) {
            while (tick < untilTick) {
                ++tick;
                // The position is set before Update so that this tick's check sees where the ball
                // is during the tick.
                ball->SetPos(run.x(tick), 50);
                ball->Update();
            }
            EXPECT_EQ(ball->mStuckCount, count) << "after tick " << tick;
        }
    }
}

// With fewer than five centres stored, a check stores the current centre at the slot of this check
// and compares it with the earlier slots. For example, count 40 stores slot 3 and compares slots
// 0..2: a far slot 2 clears the count, while a far slot 3 is overwritten and the count stays at
// 40.
TEST_F(BallMotionTest, StuckCheckStoresFiveCentresThenComparesWithAllOfThem)
{
    struct Case {
        int countBefore;
        int farEntry; // 2 units from the centre; the others at the centre
        int countAfter;
        bool farEntryReplaced;
    } cases[] = {
        {59, 4, 0, false}, // full history: compared with every entry, nothing stored
        {59, 0, 0, false},
        {69, 2, 0, false},
        {49, 4, 50, true}, // the fifth check stores entry 4 and compares 0..3
        {39, 3, 40, true},
        {39, 2, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.countBefore << " far " << c.farEntry);
        SmartPtr<Ball> ball = MakeBall(100, 50);
        for (Quib::QuibVector2& entry : ball->mPosHistory)
            entry = Quib::QuibVector2(100, 50);
        ball->mPosHistory[c.farEntry] = Quib::QuibVector2(100, 52);
        // Each count is one below a multiple of ten, so the single Update below reaches a check.
        ball->mStuckCount = c.countBefore;
        ball->Update();
        EXPECT_EQ(ball->mStuckCount, c.countAfter);
        // The y value shows whether the far slot was overwritten with the centre (50) or left as
        // written (52).
        EXPECT_EQ(ball->mPosHistory[c.farEntry].y, c.farEntryReplaced ? 50 : 52);
    }
}

// Gravity adds 0.05 to vy before the cap is applied. For (15, 1) this gives vy 1.05, and the
// length hypot(15, 1.05) is above 15, so both parts are scaled down. For (10, 10) the length is
// about 14.2, so only gravity shows. For (0, -20), vy becomes -19.95 and is then cut to -15.
TEST_F(BallMotionTest, SpeedIsCappedAtFifteenAfterGravity)
{
    Quib::PhysObj::mGravity = Quib::PhysObj::mDefaultGravity;
    struct Case {
        float vx, vy;
        float wantX, wantY;
    } cases[] = {
        {15, 1, 15 * 15 / std::hypot(15.0f, 1.05f), 15 * 1.05f / std::hypot(15.0f, 1.05f)},
        {10, 10, 10, 10.05f},
        {0, -20, 0, -15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vx << ", " << c.vy);
        // After Update the ball is still at (100, 100). Its radius-6 box is widened by the tick's
        // velocity, so vy -15 leaves mBoxMaxY at 106.
        SmartPtr<Ball> ball = MakeBall(100, 100, c.vx, c.vy);
        ball->Update();
        EXPECT_NEAR(ball->mVelX, c.wantX, 1e-4);
        EXPECT_NEAR(ball->mVelY, c.wantY, 1e-4);
        // The box covers the whole move of the tick.
        EXPECT_FLOAT_EQ(ball->mBoxMinX, 100 - 6 + std::min(ball->mVelX, 0.0f));
        EXPECT_FLOAT_EQ(ball->mBoxMaxY, 100 + 6 + std::max(ball->mVelY, 0.0f));
    }
}

// FinishMove must leave a ball the contact pass already moved untouched, and give an unmoved ball
// exactly the bits of DoNonCollideUpdate. The NaN and 1e30 cases test this on values where a
// different order of float steps would show.
TEST_F(BallMotionTest, FinishMoveMovesOnlyAnUnmovedBallExactlyAsTheFreeMove)
{
    // Adding a zero speed turns -0 into +0: the move must keep the sum's bits
    // for a ball that moves and the old bits for one that does not.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float x, vx, vy;
        bool moved;
    } cases[] = {
        {-0.0f, 0.0f, 2.5f, false}, {-0.0f, 0.0f, 2.5f, true}, {100, -3.25f, nan, false},
        {100, -3.25f, nan, true},   {1e30f, 1e30f, -1e-30f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.vx << ", " << c.vy << (c.moved ? " moved" : ""));
        // Both copies start at y = -0 so that the sign of zero is also checked on the y axis.
        SmartPtr<Ball> ball = MakeBall(c.x, -0.0f, c.vx, c.vy);
        SmartPtr<Ball> twin = MakeBall(c.x, -0.0f, c.vx, c.vy);
        ball->mMovedThisTick = twin->mMovedThisTick = c.moved;
        ball->FinishMove();
        // Only the unmoved twin takes the free move; the moved twin stays as it was built and
        // serves as the expected result.
        if (!c.moved)
            twin->DoNonCollideUpdate();
        const float got[] = {ball->mX, ball->mY, ball->mBoxMinX, ball->mBoxMinY, ball->mBoxMaxX, ball->mBoxMaxY};
        const float want[] = {twin->mX, twin->mY, twin->mBoxMinX, twin->mBoxMinY, twin->mBoxMaxX, twin->mBoxMaxY};
        for (size_t i = 0; i < std::size(got); ++i)
            EXPECT_TRUE(Quib::SameBits(got[i], want[i])) << i << ": " << got[i] << " vs " << want[i];
    }
}

// The ticks count includes the releasing update, so 3 ticks means 2 held updates. vy ends at 1.05,
// which is 1 plus gravity applied once: the held updates add no gravity.
TEST_F(BallMotionTest, HeldOutBallReappearsAtItsCatcherAndFallsInTheSameTick)
{
    Quib::PhysObj::mGravity = Quib::PhysObj::mDefaultGravity;
    struct Case {
        int ticks;
        int heldUpdates; // updates that keep the ball held
    } cases[] = {{1, 0}, {3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        SmartPtr<Ball> ball = MakeBall(10, 10, 1, 1);
        SmartPtr<Ball> catcher = MakePeg(200, 300);
        // A nonzero stuck count shows that each held update clears it.
        ball->mStuckCount = 33;
        ball->SetHoleOut(catcher.Get(), c.ticks);
        EXPECT_FALSE(ball->mCollidable);
        EXPECT_FALSE(ball->mVisible);
        for (int i = 0; i < c.heldUpdates; ++i) {
            ball->Update();
            // The held ball is marked as moved, so it stays at x 10 while hidden.
            EXPECT_TRUE(ball->mMovedThisTick);
            EXPECT_EQ(ball->mX, 10);
            EXPECT_EQ(ball->mStuckCount, 0);
        }
        ball->Update();
        EXPECT_TRUE(ball->mCollidable);
        EXPECT_TRUE(ball->mVisible);
        EXPECT_FALSE(ball->mHoleOutObj);
        EXPECT_EQ(ball->mX, 200);
        EXPECT_EQ(ball->mY, 300);
        // The previous position is also set to the catcher's position, so the jump from (10, 10)
        // is not treated as motion.
        EXPECT_EQ(ball->mPrevX, 200);
        EXPECT_FLOAT_EQ(ball->mVelY, 1.05f);
        // On the releasing tick mMovedThisTick is clear again, so the ball takes its normal
        // contact pass and move.
        EXPECT_FALSE(ball->mMovedThisTick);
    }
}

// A hold of 0 ticks puts the ball at the catcher at once: its centre, previous, draw and hat
// positions all become (200, 300), and it stays collidable.
TEST_F(BallMotionTest, ImmediateHoleOutPlacesTheBallWithoutMotion)
{
    SmartPtr<Ball> ball = MakeBall(10, 10);
    SmartPtr<Ball> catcher = MakePeg(200, 300);
    ball->SetHoleOut(catcher.Get(), 0);
    EXPECT_TRUE(ball->mCollidable);
    EXPECT_EQ(ball->mX, 200);
    EXPECT_EQ(ball->mPrevY, 300);
    EXPECT_EQ(ball->mDrawX, 200);
    EXPECT_EQ(ball->mHatY, 300);
}

// The hat starts 200 above the ball and 200 to one side: left for x 400, right for x 300 and 325.
// Each update moves it a quarter of the remaining way, e.g. from 200 toward 400 it reaches 250,
// and y goes from 50 to 100.
TEST_F(BallMotionTest, HatStartsTwoHundredUnitsAwayOnTheSideWithRoomAndGlidesIn)
{
    struct Case {
        float x;
        float hatX;
    } cases[] = {{400, 200}, {300, 500}, {325, 525}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        SmartPtr<Ball> ball = MakeBall(c.x, 250);
        ball->SetHat(true, false);
        EXPECT_TRUE(ball->mHasHat);
        EXPECT_EQ(ball->mHatX, c.hatX);
        EXPECT_EQ(ball->mHatY, 50);
        ball->Update();
        // A quarter of the way in; the hat never hangs more than 2 below.
        EXPECT_FLOAT_EQ(ball->mHatX, c.hatX + (c.x - c.hatX) / 4);
        EXPECT_FLOAT_EQ(ball->mHatY, 50 + 200.0f / 4);
    }
    // A hat 30 below the ball (280 against 250) is first clamped to 252, then moved a quarter of
    // the 2 units back, ending at 251.5.
    SmartPtr<Ball> ball = MakeBall(100, 250);
    ball->mHasHat = true;
    ball->mHatX = 100;
    ball->mHatY = 280;
    ball->Update();
    EXPECT_FLOAT_EQ(ball->mHatY, 252 + (250 - 252) / 4.0f);
}

TEST_F(BallMotionTest, HatBallJoinsTheBoardRidesAboveItsOwnerAndLeavesWithTheHat)
{
    StandInBoard board;
    Quib::SetBoardServices(&board);
    SmartPtr<Ball> ball = MakeBall(100, 250);
    ball->SetHat(true, true);
    ASSERT_TRUE(ball->mHat);
    Ball* hat = ball->mHat.Get();
    // Turning the hat on with its ball creates exactly one hat object and hands it to the board.
    ASSERT_EQ(board.mAdded.size(), 1u);
    EXPECT_EQ(board.mAdded[0].Get(), hat);
    EXPECT_TRUE(hat->mIsHat);
    EXPECT_TRUE(hat->mFireball);
    EXPECT_FALSE(hat->mCollidable);
    EXPECT_EQ(hat->mRadius, 20);

    // Twelve ticks of the hat, its owner, and the owner's free move.
    for (int tick = 0; tick < 12; ++tick) {
        hat->Update();
        ball->Update();
        ball->DoNonCollideUpdate();
    }
    EXPECT_EQ(hat->mMoveUpdateCnt, 12);
    EXPECT_EQ(hat->mVelX, 0);
    EXPECT_EQ(hat->mVelY, 0);
    EXPECT_EQ(hat->mStuckCount, 0);
    EXPECT_FLOAT_EQ(hat->mX, ball->mHatX);
    // The hat ball carries no speed or stuck count; it sits at the owner's hat x, 21 above the hat
    // y.
    EXPECT_FLOAT_EQ(hat->mY, ball->mHatY - 21);

    // Turning the hat off hands that same object to RemoveObj and drops the owner's reference to
    // it.
    ball->SetHat(false, true);
    EXPECT_FALSE(ball->mHasHat);
    EXPECT_FALSE(ball->mHat);
    ASSERT_EQ(board.mRemoved.size(), 1u);
    EXPECT_EQ(board.mRemoved[0], hat);
}

// A probe ball (mPlaySounds false) never asks for a sound. For other balls the loop sound is
// requested once and played looping with auto release. When the ball is destroyed, the sound goes
// to the board's fade list, or is released once if no board is set.
TEST_F(BallMotionTest, LoopingSoundsStartOnceAndFadeOnTheBoardOrStopWithoutOne)
{
    struct Case {
        const char* name;
        bool boardWhenStopped;
        bool playSounds;
    } cases[] = {{"board", true, true}, {"board gone", false, true}, {"probe ball", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandInBoard board;
        FakeSound sound;
        board.mNextSound = &sound;
        Quib::SetBoardServices(&board);
        {
            SmartPtr<Ball> ball = MakeBall(100, 100);
            ball->mPlaySounds = c.playSounds;
            // Turning on fireball also sets the radius to 11.
            ball->SetFireball(true);
            EXPECT_EQ(ball->mRadius, 11);
            ball->StartFireballSound();
            if (!c.playSounds) {
                EXPECT_TRUE(board.mSoundsAsked.empty());
                EXPECT_EQ(ball->mFireballSound, nullptr);
                // The probe ball has no sound, so there is nothing to fade or release.
                continue;
            }
            EXPECT_EQ(board.mSoundsAsked, std::vector<int32_t>{Quib::SOUND_FIREBALLLOOP});
            EXPECT_TRUE(sound.mPlaying && sound.mLooping && sound.mAutoRelease);
            if (!c.boardWhenStopped)
                Quib::SetBoardServices(nullptr);
        }
        // The ball is gone: its sound is faded by the board, or released at once.
        EXPECT_EQ(board.mFaded.size(), c.boardWhenStopped ? 1u : 0u);
        EXPECT_EQ(sound.mReleases, c.boardWhenStopped ? 0 : 1);
        // The board is unset before the local board goes out of scope.
        Quib::SetBoardServices(nullptr);
    }
}

// Electrified with a delay of 3, the sparks exist from the second update but the loop sound starts
// only on the third. Turning it off hands the sound to the board's fade list and drops it, and the
// sparks are updated until they end (within 200 ticks).
TEST_F(BallMotionTest, LightningSoundWaitsForItsDelayAndSparksDieOutAfterwards)
{
    StandInBoard board;
    FakeSound sound;
    board.mNextSound = &sound;
    Quib::SetBoardServices(&board);
    SmartPtr<Ball> ball = MakeBall(100, 100);
    ball->SetElectrified(true, 3);
    ball->Update();
    ball->Update();
    EXPECT_FALSE(sound.mPlaying);
    ASSERT_TRUE(ball->mSparkEffect);
    ball->Update();
    EXPECT_TRUE(sound.mPlaying);
    EXPECT_EQ(board.mSoundsAsked, std::vector<int32_t>{Quib::SOUND_LIGHTNING_LOOP});

    ball->SetElectrified(false, 0);
    EXPECT_EQ(board.mFaded.size(), 1u);
    EXPECT_EQ(ball->mLightningSound, nullptr);
    for (int tick = 0; tick < 200 && ball->mSparkEffect; ++tick)
        ball->Update();
    EXPECT_FALSE(ball->mSparkEffect);
}

} // namespace
} // namespace BallTest

// Objects entering and leaving the board, ball numbers, the hat's fall, the
// field's margins, the fever check and the board view of the play field.
#include <algorithm>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "game/effects/EffectMgr.h"
#include "game/effects/SoundMgr.h"
#include "game/playfield/Ball.h"
#include "game/playfield/BoardServices.h"

namespace BoardTest {

namespace {

using Quib::Ball;
using Quib::Board;

class BoardObjects : public BoardFixture {
protected:
    // Finds whether obj is held in mObjects, comparing raw pointers.
    bool OnBoard(const Quib::PhysObj* obj) const
    {
        return std::any_of(mBoard.mObjects.begin(), mBoard.mObjects.end(),
            [obj](const Quib::SmartPtr<Quib::PhysObj>& held) { return held.Get() == obj; });
    }
    // The same test against mBalls.
    bool InBalls(const Quib::PhysObj* obj) const
    {
        return std::any_of(mBoard.mBalls.begin(), mBoard.mBalls.end(),
            [obj](const Quib::SmartPtr<Quib::PhysObj>& held) { return held.Get() == obj; });
    }
};

TEST_F(BoardObjects, BallsTakeTheLowestFreeNumberAndAThirdKeepsItsOwn)
{
    // The first ball takes number 0 and the second takes 1.
    Ball* first = Driver::AddBall(mBoard, 100, 100, 0, 0);
    Ball* second = Driver::AddBall(mBoard, 200, 100, 0, 0);
    // A ball built by hand with mBallIndex already set to 7; AddObj must keep that number.
    Ball* third = new Ball(false);
    third->mBallIndex = 7;
    mBoard.AddObj(third);
    EXPECT_EQ(first->mBallIndex, 0);
    EXPECT_EQ(second->mBallIndex, 1);
    EXPECT_EQ(third->mBallIndex, 7);
    mBoard.RemoveObj(first);
    // Removing the first ball frees number 0, so the new ball takes 0 rather than 2, and three
    // balls remain.
    EXPECT_EQ(Driver::AddBall(mBoard, 300, 100, 0, 0)->mBallIndex, 0);
    EXPECT_EQ(mBoard.mBalls.size(), 3u);
}

TEST_F(BoardObjects, ABallWearingAHatDropsOneHatAndTakesItsRiderAlong)
{
    Ball* ball = new Ball(false);
    ball->SetAbsPos(200, 200);
    // This velocity must show up later on the hat that falls off.
    ball->SetVelocity(2, -1);
    mBoard.AddObj(ball);
    // SetHat puts a rider ball in mHat. The rider joins mObjects but not mBalls.
    ball->SetHat(true, true);
    const Quib::SmartPtr<Ball> rider = ball->mHat;
    ASSERT_TRUE(rider);
    EXPECT_TRUE(OnBoard(rider.Get()));
    EXPECT_FALSE(InBalls(rider.Get()));

    // Removing the ball leaves exactly one EFFECT_HAT, moving at the ball's velocity (2, -1) with
    // mKind 1. The rider leaves the board as well, so both lists end up empty.
    mBoard.RemoveObj(ball);
    std::vector<Quib::Effect*> hats;
    mBoard.mEffectMgr->GetEffectsByType(hats, Quib::EFFECT_HAT);
    ASSERT_EQ(hats.size(), 1u);
    EXPECT_EQ(hats[0]->mVX, 2.0f);
    EXPECT_EQ(hats[0]->mVY, -1.0f);
    EXPECT_EQ(hats[0]->mKind, 1);
    EXPECT_FALSE(OnBoard(rider.Get()));
    EXPECT_TRUE(mBoard.mObjects.empty());
    EXPECT_TRUE(mBoard.mBalls.empty());
}

TEST_F(BoardObjects, RemovingAnObjectNotOnTheBoardChangesNothing)
{
    Driver::AddBall(mBoard, 100, 100, 0, 0);
    // A ball with a hat that was never added: RemoveObj must leave the board's lists alone and
    // drop no hat effect.
    const Quib::SmartPtr<Ball> stranger = new Ball(false);
    stranger->SetHat(true, false);
    mBoard.RemoveObj(stranger.Get());
    EXPECT_EQ(mBoard.mObjects.size(), 1u);
    EXPECT_EQ(mBoard.mBalls.size(), 1u);
    EXPECT_EQ(mBoard.mEffectMgr->GetEffectByType(Quib::EFFECT_HAT), nullptr);
}

TEST_F(BoardObjects, ABallLeavesOnceWhollyBeyondTheMargin)
{
    const float r = Ball::mDefRadius;
    struct Case {
        std::string mName;
        float mX;
        float mY;
        bool mGone;
    };
    // Gravity moves a ball by less than half a unit in one tick.
    const std::vector<Case> cases = {
        {"left, touching", -10 - r, 300, false},
        {"left, beyond", -10 - r - 0.5f, 300, true},
        {"right, touching", 660 + r, 300, false},
        {"right, beyond", 660 + r + 0.5f, 300, true},
        {"top, touching", 300, -10 - r, false},
        {"top, beyond", 300, -10 - r - 0.5f, true},
        {"bottom, inside", 300, 570 + r - 0.5f, false},
        {"bottom, beyond", 300, 570 + r + 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // A fresh board per case, so a ball left over from one case cannot count in the next.
        Board& board = mGame.MakeBoard();
        Driver::AddBall(board, c.mX, c.mY, 0, 0);
        mGame.Step();
        EXPECT_EQ(board.mBalls.empty(), c.mGone);
        EXPECT_EQ(board.mObjects.empty(), c.mGone);
    }
}

TEST_F(BoardObjects, BallsLeavingTogetherAllGoAndTheRestStay)
{
    // The balls at -40 and at 700 both leave in the same update. Removing one must not make the
    // other be skipped.
    Driver::AddBall(mBoard, -40, 300, 0, 0);
    Ball* stays = Driver::AddBall(mBoard, 300, 300, 0, 0);
    Driver::AddBall(mBoard, 700, 300, 0, 0);
    mGame.Step();
    ASSERT_EQ(mBoard.mBalls.size(), 1u);
    EXPECT_EQ(mBoard.mBalls.front().Get(), stays);
    EXPECT_EQ(mBoard.mObjects.size(), 1u);
}

TEST_F(BoardObjects, AReloadedBallWearsTheHatWhileTheRulesGiveItAndAllBallsCanBeKilled)
{
    // While mMagicHatActive is set, Reload gives the gun's ball a hat whose rider is on the board.
    // Once it is cleared, the next reload's ball has no hat.
    mLogic.mMagicHatActive = true;
    mBoard.Reload();
    ASSERT_TRUE(mBoard.mGun->mBall);
    EXPECT_TRUE(mBoard.mGun->mBall->mHasHat);
    EXPECT_TRUE(OnBoard(mBoard.mGun->mBall->mHat.Get()));
    mLogic.mMagicHatActive = false;
    mBoard.Reload();
    EXPECT_FALSE(mBoard.mGun->mBall->mHasHat);

    Driver::AddBall(mBoard, 100, 100, 0, 0);
    Driver::AddBall(mBoard, 200, 100, 0, 0);
    // KillAllBalls empties mBalls.
    mBoard.KillAllBalls();
    EXPECT_TRUE(mBoard.mBalls.empty());
}

TEST_F(BoardObjects, TheBucketIsTheBaseLayoutsFreeBallHole)
{
    Driver::LevelBuilder level;
    level.Walls().Peg(100, 100);
    Driver::LoadLevel(mBoard, level);
    // A layout with no bucket gives nullptr.
    EXPECT_EQ(mBoard.GetBucket(), nullptr);

    // A second board, so the bucket level does not mix with the peg level.
    Board& board = mGame.MakeBoard();
    Driver::LevelBuilder withBucket;
    withBucket.Walls().Bucket(325, 540);
    Driver::LoadLevel(board, withBucket);
    ASSERT_NE(board.GetBucket(), nullptr);
    EXPECT_EQ(board.GetBucket()->mId, "freeball");
}

TEST_F(BoardObjects, TheBoardIsThePlayFieldsViewWhileItExists)
{
    // While the board exists, GetBoardServices returns it. Sound, bubble and logic-state calls
    // through it reach the board's sound and effect managers and its logic manager, and it returns
    // nullptr after RemoveBoard.
    EXPECT_EQ(Quib::GetBoardServices(), &mBoard);
    Quib::GetBoardServices()->AddSound(1, 0, 0, 5, 0, 1);
    EXPECT_EQ(mBoard.mSoundMgr->mDelayedSounds.size(), 1u);
    Quib::GetBoardServices()->AddBubble(10, 20);
    EXPECT_NE(mBoard.mEffectMgr->GetEffectByType(Quib::EFFECT_BUBBLE), nullptr);
    mLogic.SetState(Quib::LOGIC_SHOT);
    EXPECT_EQ(Quib::GetBoardServices()->GetLogicState(), Quib::LOGIC_SHOT);
    mGame.RemoveBoard();
    EXPECT_EQ(Quib::GetBoardServices(), nullptr);
}

// The fever check: a ball falling on a peg.
class FeverCheck : public BoardFixture {
protected:
    // The peg sits at (325, 300), and the ball falls 5 units per tick straight down onto it.
    static constexpr float kPegX = 325;
    static constexpr float kPegY = 300;
    static constexpr float kBallSpeed = 5;

    // A fresh board with the pegs, and a ball distance above (x, pegY)
    // falling at kBallSpeed.
    Ball* SetUpShot(Driver::LevelBuilder& level, float pegY, float distance)
    {
        // Each call makes a fresh board, so mBoard is not the board under test. The tests reach it
        // through mGame.GetBoard().
        Board& board = mGame.MakeBoard();
        Driver::LoadLevel(board, level);
        return Driver::AddBall(board, kPegX, pegY - distance, 0, kBallSpeed);
    }
    // The last orange peg under the ball, and a blue one far away.
    Ball* SetUpLastOrange(float pegY, float distance)
    {
        Driver::LevelBuilder level;
        // The goal peg is the last orange one. The other peg has the default type.
        level.Peg(kPegX, pegY, Quib::PEG_GOAL).Peg(50, 50);
        return SetUpShot(level, pegY, distance);
    }
};

TEST_F(FeverCheck, LooksFourStepsAheadAtTheLastOrangePeg)
{
    // Contact needs the centres within 26 (ball 6, peg 10, margin 10): the
    // fourth step's sweep reaches it from 45 away, not from 52.
    struct Case {
        float mPegY;
        float mDistance;
        bool mFever;
    };
    // Four steps of 5 cover 20. From 45 away that leaves 25, within 26, but from 52 it leaves 32,
    // which is not.
    const std::vector<Case> cases = {
        {kPegY, 45, true},
        {kPegY, 30, true},
        {kPegY, 52, false},
        // The same shot below the field's floor (height + 20): the ball has
        // left before it touches.
        {kPegY, 35, true},
        {610, 35, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mDistance);
        Ball* ball = SetUpLastOrange(c.mPegY, c.mDistance);
        EXPECT_EQ(mGame.GetBoard()->CheckForFever(ball), c.mFever);
    }
}

TEST_F(FeverCheck, TwoOrangePegsLeftLeaveNothingToAimAt)
{
    Driver::LevelBuilder level;
    // With two goal pegs the check gives false even for a ball right above one of them.
    level.Peg(kPegX, kPegY, Quib::PEG_GOAL).Peg(50, 50, Quib::PEG_GOAL);
    Ball* ball = SetUpShot(level, kPegY, 30);
    EXPECT_FALSE(mGame.GetBoard()->CheckForFever(ball));
}

TEST_F(FeverCheck, ASpaceBlastGreenPegCountsWhenEveryOrangePegIsInItsReach)
{
    // The first goal peg lies reach units from the powerup peg. The second is at (+60, +60), about
    // 84.85 away, and is always within 100, so only reach decides: 99 counts, 101 does not.
    for (float reach : {99.0f, 101.0f}) {
        SCOPED_TRACE(reach);
        Driver::LevelBuilder level;
        level.Peg(kPegX, kPegY, Quib::PEG_POWERUP)
            .Peg(kPegX - reach, kPegY, Quib::PEG_GOAL)
            .Peg(kPegX + 60, kPegY + 60, Quib::PEG_GOAL);
        Ball* ball = SetUpShot(level, kPegY, 30);
        Board& board = *mGame.GetBoard();
        // With POWERUP_SPACEBLAST in the first powerup slot the green peg can count. With
        // POWERUP_GUIDE it never does.
        board.mLogicMgr->mPowerup[0] = Quib::POWERUP_SPACEBLAST;
        EXPECT_EQ(board.CheckForFever(ball), reach < 100);
        board.mLogicMgr->mPowerup[0] = Quib::POWERUP_GUIDE;
        EXPECT_FALSE(board.CheckForFever(ball));
    }
}

TEST_F(FeverCheck, TheTickStartsTheFeverSlowMotionWhenAllowed)
{
    for (bool allowed : {false, true}) {
        SCOPED_TRACE(allowed);
        // The ball starts 45 above the last orange peg, so the check in this one update finds a
        // hit.
        SetUpLastOrange(kPegY, 45);
        Board& board = *mGame.GetBoard();
        board.mLogicMgr->mSlowMoAllowed = allowed;
        // If mSlowMoAllowed is set, the update starts slow motion with rate 100 and ramp delay
        // 100, turns on zoom-in and sets the fever trail. Otherwise mSlowMo stays off.
        mGame.Step();
        EXPECT_EQ(board.mSlowMo, allowed);
        if (!allowed)
            continue;
        EXPECT_EQ(board.mSlowMoRate, 100);
        EXPECT_EQ(board.mSlowMoRampDelay, 100);
        EXPECT_TRUE(board.mZoomIn);
        EXPECT_TRUE(board.mLogicMgr->mFeverTrail);
    }
}

} // namespace

} // namespace BoardTest

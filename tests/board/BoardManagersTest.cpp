// The board's managers meeting through the board: the panels' tube hands the
// ball to the rules, the lightning orb follows the field's electrified balls
// over the bucket, and both start again when the board is cleared.
#include "BoardTestSupport.h"
#include "game/effects/InterfaceMgr.h"
#include "game/effects/LightningOrb.h"
#include "game/playfield/Ball.h"

namespace BoardTest {

namespace {

class BoardManagers : public BoardFixture {};

TEST_F(BoardManagers, AnEmptyTubeReleasesTheRulesLoadLockAtOnce)
{
    mLogic.mGunLoadLock = 1;
    mBoard.mInterfaceMgr->LoadGun();
    EXPECT_EQ(mLogic.mGunLoadLock, Quib::InterfaceMgr::kGunLoaded);
}

TEST_F(BoardManagers, TheOrbRisesOverTheBucketWhileABallIsElectrified)
{
    Driver::LevelBuilder level;
    level.Walls().Bucket(325, 540);
    Driver::LoadLevel(mBoard, level);
    const Quib::LightningOrb& orb = *mLogic.mLightningOrb;
    mGame.Step(5);
    EXPECT_EQ(orb.mState, Quib::LightningOrb::STATE_REST);

    Quib::Ball* ball = Driver::AddBall(mBoard, 325, 60, 0, 0);
    ball->SetElectrified(true, 0);
    EXPECT_TRUE(mBoard.IsLightningBallActive());
    mGame.Step();
    EXPECT_EQ(orb.mState, Quib::LightningOrb::STATE_RISING);
    mGame.Step(80);
    EXPECT_EQ(orb.mState, Quib::LightningOrb::STATE_HOVERING);
    EXPECT_EQ(orb.mBaseY, orb.mActiveY);

    mBoard.Clear(false);
    EXPECT_EQ(orb.mState, Quib::LightningOrb::STATE_REST);
    EXPECT_EQ(orb.mY, orb.mRestY);
}

TEST_F(BoardManagers, TheOrbStandsStillOnTicksSlowMotionHolds)
{
    Driver::LevelBuilder level;
    level.Walls().Bucket(325, 540);
    Driver::LoadLevel(mBoard, level);
    Driver::AddBall(mBoard, 325, 60, 0, 0)->SetElectrified(true, 0);
    mGame.Step();
    const float y = mLogic.mLightningOrb->mY;
    mBoard.SetSlowMo(true, Quib::Board::kIdleSlowMoRate);
    mGame.Step(3);
    EXPECT_EQ(mLogic.mLightningOrb->mY, y);
    mGame.Step();
    EXPECT_EQ(mLogic.mLightningOrb->mY, y - 1);
}

} // namespace

} // namespace BoardTest

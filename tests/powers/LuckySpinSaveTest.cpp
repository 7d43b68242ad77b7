// A game saved while the lucky-spin wheel is up: the wheel's record inside
// the board's, read into a fresh board.
#include <gtest/gtest.h>

#include "game/board/SlotMachineDialog.h"
#include "game/effects/SoundMgr.h"
#include "game/playfield/Ball.h"
#include "game/playfield/PegInfo.h"
#include "saves/SavesTestSupport.h"

namespace {

using SavesTest::Bytes;
using SavesTest::ReadRecord;
using SavesTest::WriteRecord;

class LuckySpinSave : public SavesTest::SavesFixture {
protected:
    static void SetUpTestSuite()
    {
        SavesFixture::SetUpTestSuite();
        sGame->LoadGroups({"LuckySpin"});
    }
};

TEST_F(LuckySpinSave, AGameSavedWithTheWheelUpReadsBackWithTheWheelWhereItStood)
{
    // A shot of quick play in flight; the wheel comes up for its ball at a
    // peg and turns for a while.
    StartGame(Quib::GAMEMODE_QUICKPLAY);
    Shoot();
    Step(5);
    ASSERT_FALSE(mBoard->mBalls.empty());
    ASSERT_FALSE(mLogic->mPegs.empty());
    Quib::PhysObj* green = mLogic->mPegs.back().Get();
    const Bytes before = WriteRecord(*mBoard);
    mLogic->mPowerupPegsHitThisShot = 1;
    mLogic->DoSlotMachine(static_cast<Quib::Ball*>(mBoard->mBalls.front().Get()), green);
    Step(80);
    const Quib::SlotMachineDialog& saved = *mBoard->mSlotMachineDialog;
    ASSERT_TRUE(mGame.IsInTree(&saved));
    ASSERT_EQ(saved.mResultTick, 0);
    const float angle = saved.mAngle;
    const int x = saved.mX;
    const int y = saved.mY;
    const Bytes bytes = WriteRecord(*mBoard);

    // A record from before the spin takes the wheel away.
    ReadRecord(*mBoard, before);
    EXPECT_FALSE(mGame.IsInTree(&saved));
    EXPECT_FALSE(mBoard->mSoundMgr->mMusicPaused);

    ExpectRereadAlike(bytes, "the wheel turning");
    Quib::SlotMachineDialog& wheel = *mBoard->mSlotMachineDialog;
    EXPECT_TRUE(mGame.IsInTree(&wheel));
    EXPECT_TRUE(mBoard->mSoundMgr->mMusicPaused);
    EXPECT_EQ(wheel.mAngle, angle);
    EXPECT_EQ(wheel.mX, x);
    EXPECT_EQ(wheel.mY, y);
    ASSERT_FALSE(mBoard->mBalls.empty());
    EXPECT_EQ(wheel.mBall.Get(), mBoard->mBalls.front().Get());

    // The wheel read spins on and grants its prize.
    ASSERT_TRUE(mGame.StepUntil([&] { return !mGame.IsInTree(&wheel); }, 1000));
    EXPECT_NE(mLogic->mSpinResult[0], -1);
}

} // namespace

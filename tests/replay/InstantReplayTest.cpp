// Sync points before each shot, replaying the last shot while aiming and
// coming back to the same game, and a damaged sync point that must not
// leave the player in a half-read game.
#include "ReplayTestSupport.h"
#include "framework/widgets/Dialog.h"
#include "game/controls/BrambleButton.h"
#include "game/playfield/Gun.h"

namespace ReplayTest {

namespace {

class InstantReplay : public ReplayFixture {
protected:
    void PressInstantReplay()
    {
        ASSERT_EQ(mBoard->mButtonFade, 0);
        mBoard->ButtonDepress(Quib::Board::kReplayButtonId);
    }
};

TEST_F(InstantReplay, SixtyShotsKeepTheLastFortyNineSyncPoints)
{
    StartGame(Quib::GAMEMODE_QUICKPLAY);
    for (int32_t shot = 1; shot <= 60; ++shot) {
        mLogic->mScore[0] = shot;
        mBoard->GetReplayPoint();
    }
    ASSERT_EQ(mBoard->mSyncPoints.size(), 49u);
    for (auto [point, shot] : {std::pair{mBoard->mSyncPoints.front(), 12}, {mBoard->mSyncPoints.back(), 60}}) {
        mLogic->mScore[0] = 0;
        ASSERT_TRUE(mBoard->SetSyncPoint(point, false));
        EXPECT_EQ(mLogic->mScore[0], shot);
    }
}

// The guide last aimed into the hole; the board has changed since (a door
// moved, a shot was played), so a guide traced again would miss it. The
// live game read back must still say what it said.
TEST_F(InstantReplay, TheLiveGameReadBackKeepsWhereItsGuideLastWent)
{
    StartGame(Quib::GAMEMODE_QUICKPLAY);
    PlayShots(1);
    mBoard->mGun->mBouncyGuide = true;
    mBoard->mGun->mGuideMissesHole = false;
    const Bytes before = WriteRecord(*mBoard);
    Quib::DataWriter* live = mBoard->GetSyncPoint();
    ASSERT_TRUE(mBoard->SetSyncPoint(live, false));
    delete live;
    const Bytes after = WriteRecord(*mBoard);
    EXPECT_TRUE(after == before) << "first difference " << SavesTest::FirstDifference(before, after);
}

TEST_F(InstantReplay, EveryShotLeavesOneSyncPointWithItsRecord)
{
    StartGame(Quib::GAMEMODE_QUICKPLAY);
    PlayShots(2);
    ASSERT_EQ(mBoard->mSyncPoints.size(), 2u);
    const std::vector<Quib::LogicMgr::BallPosInfo> live = mLogic->mBallPositions;
    ASSERT_FALSE(live.empty());

    // Read back as a replay reads it: the same path, newest first.
    mLogic->mReplaying = true;
    ASSERT_TRUE(mBoard->SetSyncPoint(mBoard->mSyncPoints.back(), true));
    mLogic->mReplaying = false;
    ASSERT_EQ(mLogic->mBallPositions.size(), live.size());
    EXPECT_EQ(mLogic->mBallPositions.front().mTick, live.back().mTick);
    EXPECT_EQ(mLogic->mBallPositions.back().mX, live.front().mX);
}

TEST_F(InstantReplay, ReplayWhileAimingReturnsToTheSameAimingState)
{
    StartGame(Quib::GAMEMODE_QUICKPLAY);
    PlayShots(2);
    ASSERT_EQ(mLogic->mState, Quib::LOGIC_PRE_SHOT);
    // The last shot's lucky-spin prize stays with the live game.
    mLogic->mSpinResult[0] = 1;
    const Bytes before = WriteRecord(*mBoard);

    PressInstantReplay();
    ASSERT_TRUE(mLogic->mReplaying);
    ASSERT_NE(mBoard->mLiveState, nullptr);
    EXPECT_TRUE(mGame.IsInTree(&Bar()));
    FinishReplayedShot();

    // A second replay during the first keeps the live game stored first.
    Quib::DataWriter* live = mBoard->mLiveState;
    mBoard->ShowReplay(0, false);
    EXPECT_EQ(mBoard->mLiveState, live);
    Step(80);

    PressDone();
    EXPECT_FALSE(mLogic->mReplaying);
    EXPECT_EQ(mBoard->mLiveState, nullptr);
    const Bytes after = WriteRecord(*mBoard);
    EXPECT_TRUE(after == before) << "first difference " << SavesTest::FirstDifference(before, after);

    // And the game goes on, the bar gone until the next replay.
    PlayShots(1);
    EXPECT_EQ(mBoard->mSyncPoints.size(), 3u);
    EXPECT_FALSE(mGame.IsInTree(&Bar()));
}

TEST_F(InstantReplay, TheBarSlidesUpFromTheBoardsEdgeUntilAllItsButtonsShow)
{
    StartGame(Quib::GAMEMODE_QUICKPLAY);
    PlayShots(1);
    PressInstantReplay();
    ASSERT_TRUE(Bar().IsScrolling());
    const int32_t start = Bar().mY;
    EXPECT_GT(start, 600 - Bar().mHeight) << "the bar starts lower than where it rests";
    ASSERT_TRUE(mGame.StepUntil([this] { return !Bar().IsScrolling(); }, 300));
    EXPECT_EQ(Bar().mY + Bar().mHeight, 600);
    EXPECT_LT(Bar().mY, start);
    // Save and Done lie wholly on the screen.
    for (Quib::BrambleButton* button : {Bar().mSaveButton, Bar().mDoneButton})
        EXPECT_LE(Bar().mY + button->mY + button->mHeight, 600);
}

TEST_F(InstantReplay, ADamagedSyncPointSaysSoAndTheLiveGameGoesOn)
{
    StartGame(Quib::GAMEMODE_QUICKPLAY);
    PlayShots(1);
    const Bytes before = WriteRecord(*mBoard);
    mBoard->mSyncPoints.back()->mDataLen /= 2;

    PressInstantReplay();
    auto* error = mGame.GetDialog(Quib::BramblewickApp::DIALOG_REPLAY_MESSAGE);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->mHeader, "Replay Load Error");
    EXPECT_TRUE(mBoard->mSyncPoints.empty());
    EXPECT_FALSE(mLogic->mReplaying);
    EXPECT_EQ(mBoard->mLiveState, nullptr);
    EXPECT_TRUE(mBoard->IsPaused());
    const Bytes after = WriteRecord(*mBoard);
    EXPECT_TRUE(after == before) << "first difference " << SavesTest::FirstDifference(before, after);

    mGame.mApp.DialogButtonDepress(Quib::BramblewickApp::DIALOG_REPLAY_MESSAGE, Quib::DIALOG_BUTTON_ACCEPT);
    EXPECT_FALSE(mBoard->IsPaused());
    PlayShots(1);
    EXPECT_EQ(mBoard->mSyncPoints.size(), 1u);
}

} // namespace

} // namespace ReplayTest

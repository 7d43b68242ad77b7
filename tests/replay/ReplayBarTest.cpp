// The replay bar: choosing a shot, several-shot mode, the Save button, and
// the replay's speed under the held buttons.
#include "ReplayTestSupport.h"
#include "game/controls/BrambleButton.h"

namespace ReplayTest {

namespace {

class ReplayBar : public ReplayFixture {
protected:
    // n sync points of the game standing at its first turn.
    void Record(int n)
    {
        for (int i = 0; i < n; ++i)
            mBoard->GetReplayPoint();
    }
};

TEST_F(ReplayBar, SeveralShotModeNeedsTwoShotsAndShowsNextAndPrev)
{
    StartGame(Quib::GAMEMODE_QUICKPLAY);
    Record(1);
    Bar().SetMode(false, true, true);
    EXPECT_FALSE(Bar().mMultiShot);
    EXPECT_FALSE(Bar().mNextButton->mVisible);
    EXPECT_FALSE(Bar().mPrevButton->mVisible);
    const int oneShotHeight = Bar().GetPreferredHeight(72);

    Record(1);
    Bar().SetMode(false, true, true);
    EXPECT_TRUE(Bar().mMultiShot);
    EXPECT_EQ(Bar().mShotIndex, 1);
    EXPECT_TRUE(Bar().mNextButton->mVisible);
    EXPECT_TRUE(Bar().mPrevButton->mVisible);
    EXPECT_GT(Bar().GetPreferredHeight(72), oneShotHeight);
}

TEST_F(ReplayBar, ItsButtonsLieWithinTheBarAndTheScreen)
{
    StartGame(Quib::GAMEMODE_QUICKPLAY);
    Record(2);
    for (bool multiShot : {false, true}) {
        Bar().SetMode(false, multiShot, true);
        mBoard->PositionReplayDialog();
        EXPECT_LE(Bar().mY + Bar().mHeight, Quib::BramblewickApp::kAppHeight) << multiShot;
        for (Quib::BrambleButton* button : {Bar().mNextButton, Bar().mPrevButton, Bar().mSaveButton, Bar().mDoneButton})
            if (button->mVisible) {
                EXPECT_LE(button->mY + button->mHeight, Bar().mHeight) << multiShot << " " << button->mLabel;
            }
    }
}

TEST_F(ReplayBar, NextAndPrevWrapAround)
{
    StartGame(Quib::GAMEMODE_QUICKPLAY);
    Record(3);
    Bar().SetMode(false, true, true);
    ASSERT_EQ(Bar().mShotIndex, 2);
    Bar().ButtonDepress(Quib::ReplayDialog::REPLAY_NEXT);
    EXPECT_EQ(Bar().mShotIndex, 0);
    Bar().ButtonDepress(Quib::ReplayDialog::REPLAY_PREV);
    EXPECT_EQ(Bar().mShotIndex, 2);
    Bar().ButtonDepress(Quib::ReplayDialog::REPLAY_PREV);
    EXPECT_EQ(Bar().mShotIndex, 1);
}

TEST_F(ReplayBar, SaveIsHiddenOnlyForABrowsedReplayFileInOneShotMode)
{
    StartGame(Quib::GAMEMODE_QUICKPLAY);
    Record(2);
    struct Case {
        bool mStored, mFromFinder, mMultiShot, mSaveShown;
    };
    for (const Case& test : {Case{true, false, false, false}, Case{true, true, false, true},
                             Case{true, false, true, true}, Case{false, false, false, true}}) {
        mBoard->mReplayFromFinder = test.mFromFinder;
        Bar().SetMode(test.mStored, test.mMultiShot, true);
        EXPECT_EQ(Bar().mSaveButton->mVisible, test.mSaveShown)
            << test.mStored << test.mFromFinder << test.mMultiShot;
    }
    mBoard->mReplayFromFinder = false;
}

TEST_F(ReplayBar, ARightClickReleaseOnTheImageButtonTogglesSeveralShotMode)
{
    StartGame(Quib::GAMEMODE_QUICKPLAY);
    PlayShots(2);
    mBoard->ButtonDepress(Quib::Board::kReplayButtonId);
    ASSERT_TRUE(mGame.StepUntil([this] { return !Bar().IsScrolling(); }, 300));
    ASSERT_FALSE(Bar().mMultiShot);
    Quib::DataWriter* live = mBoard->mLiveState;

    mGame.Click(Bar().mReplayAgainButton, Driver::Button::Right);
    EXPECT_TRUE(Bar().mMultiShot);
    EXPECT_TRUE(Bar().mNextButton->mVisible);
    mGame.Click(Bar().mReplayAgainButton, Driver::Button::Right);
    EXPECT_FALSE(Bar().mMultiShot);
    EXPECT_EQ(mBoard->mLiveState, live);
    PressDone();
}

TEST_F(ReplayBar, HeldButtonsOverTheFieldSlowTheReplayOrRunFourTicksAnUpdate)
{
    StartGame(Quib::GAMEMODE_QUICKPLAY);
    PlayShots(1);
    mBoard->ButtonDepress(Quib::Board::kReplayButtonId);
    ASSERT_TRUE(mGame.StepUntil([this] { return !Bar().IsScrolling(); }, 300));
    const int x = kFieldLeft + 300;
    const int y = kFieldTop + 300;
    mGame.MoveMouse(x, y);

    mGame.PressLeft(x, y);
    Step();
    EXPECT_TRUE(Bar().mSlowHeld);
    EXPECT_TRUE(mBoard->mSlowMo);
    EXPECT_EQ(mBoard->mSlowMoRate, 250);
    mGame.ReleaseLeft(x, y);
    Step();
    EXPECT_FALSE(Bar().mSlowHeld);

    mGame.PressRight(x, y);
    const int32_t ticks = mBoard->mTickCount;
    Step();
    EXPECT_EQ(mBoard->mTickCount - ticks, 4);
    mGame.ReleaseRight(x, y);
    PressDone();
}

} // namespace

} // namespace ReplayTest

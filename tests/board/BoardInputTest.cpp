// The counted pause, the presses and keys around it, and the instant-replay
// button's state.
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/EndLevelDialog.h"
#include "game/controls/BrambleButton.h"
#include "game/effects/InterfaceMgr.h"
#include "game/effects/SoundMgr.h"
#include "game/playfield/Poly.h"
#include "orv/DataWriter.h"

namespace BoardTest {

namespace {

using Quib::Board;

class BoardPause : public BoardFixture {};

// Each Pause(true) adds one to mPauseCount and each Pause(false) takes one away, stopping at zero.
// So two pauses need two resumes, and the third resume below leaves the count at 0 rather than
// below it.
TEST_F(BoardPause, PausesNestAndAnExtraResumeIsHarmless)
{
    mBoard.Pause(true);
    mBoard.Pause(true);
    // After the second pause, Poly dimming is turned off and the menu button no longer takes the
    // mouse.
    EXPECT_FALSE(Quib::Poly::mAllowDim);
    EXPECT_FALSE(mBoard.mMenuButton->mTakesMouse);
    // The count goes from 2 to 1, so the board stays paused and an update runs no ticks.
    mBoard.Pause(false);
    EXPECT_TRUE(mBoard.IsPaused());
    EXPECT_EQ(TicksOfOneUpdate(), 0);
    mBoard.Pause(false);
    EXPECT_FALSE(mBoard.IsPaused());
    // This extra resume finds the count already at 0. It must leave it there, or a later pause
    // would not hold.
    mBoard.Pause(false);
    EXPECT_EQ(mBoard.mPauseCount, 0);
    EXPECT_EQ(TicksOfOneUpdate(), 1);
    // The buttons take the mouse again at the end of the update after the resume.
    EXPECT_TRUE(mBoard.mMenuButton->mTakesMouse);
    EXPECT_TRUE(Quib::Poly::mAllowDim);
}

// A press during a pause is used up by the resume and never reaches the field. Any other press in
// that same update is ignored, even if the board has been paused again.
TEST_F(BoardPause, APressWhilePausedOnlyResumesAndThePressesOfThatUpdateAreIgnored)
{
    // The presses below all fall within the fresh update that this Step starts.
    mGame.Step();
    mBoard.Pause(true);
    // This first press only resumes the board.
    mGame.PressLeft(kFieldX, kFieldY);
    EXPECT_FALSE(mBoard.IsPaused());
    // Paused again within the same update: a second press does not resume.
    mBoard.Pause(true);
    mGame.ReleaseLeft(kFieldX, kFieldY);
    // This press is still in the update that already resumed once, so it is ignored and the second
    // pause holds.
    mGame.PressLeft(kFieldX, kFieldY);
    EXPECT_TRUE(mBoard.IsPaused());
    mGame.ReleaseLeft(kFieldX, kFieldY);
    // A new update begins here, so the next press resumes the board again.
    mGame.Step();
    mGame.PressLeft(kFieldX, kFieldY);
    EXPECT_FALSE(mBoard.IsPaused());
    mGame.ReleaseLeft(kFieldX, kFieldY);
}

TEST_F(BoardPause, TheSpaceBarPausesAndResumesAndOtherKeysWaitMeanwhile)
{
    mGame.MoveMouse(kFieldX, kFieldY);
    mGame.Step();
    mGame.Type(' ');
    EXPECT_TRUE(mBoard.IsPaused());
    // A typed 'x' and a Return key-down both come while paused. Neither resumes the board, and no
    // tick runs.
    mGame.Type('x');
    mGame.KeyDown(Quib::KEYCODE_RETURN);
    EXPECT_TRUE(mBoard.IsPaused());
    EXPECT_EQ(TicksOfOneUpdate(), 0);
    // A second space resumes the board, and updates run one tick each again.
    mGame.Type(' ');
    EXPECT_FALSE(mBoard.IsPaused());
    EXPECT_EQ(TicksOfOneUpdate(), 1);
}

TEST_F(BoardPause, OnlyTheFeverTrackPausesWithTheGameAndNotOverTheEndOfLevelDialog)
{
    // mMusic is the current track number, mEndLevelDialog says whether the end-of-level dialog is
    // shown, and mPaused is whether Pause(true) should pause the music.
    struct Case {
        int mMusic;
        bool mEndLevelDialog;
        bool mPaused;
    };
    // Only track 0 with no dialog pauses the music. Track 7 does not, and track 0 under the
    // end-of-level dialog does not.
    for (const Case& c : {Case{0, false, true}, Case{7, false, false}, Case{0, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.mMusic << (c.mEndLevelDialog ? " over the end-of-level dialog" : ""));
        // Each case gets a fresh board from MakeBoard, so a dialog added in one case cannot affect
        // the next.
        Board& board = mGame.MakeBoard();
        if (c.mEndLevelDialog) {
            board.mEndLevelDialog->SetVisible(true);
            // The dialog must be both visible and in the widget manager for IsEndLevelDialogShown
            // to report it. It is removed again at the end of the case.
            board.mManager->AddWidget(board.mEndLevelDialog);
            ASSERT_TRUE(board.IsEndLevelDialogShown());
        }
        mGame.mApp.mGameMusic.mCurMusic = c.mMusic;
        board.Pause(true);
        EXPECT_EQ(board.mSoundMgr->mMusicPaused, c.mPaused);
        board.Pause(false);
        // In every case, resuming leaves the music unpaused.
        EXPECT_FALSE(board.mSoundMgr->mMusicPaused);
        if (c.mEndLevelDialog)
            board.mManager->RemoveWidget(board.mEndLevelDialog);
    }
    // Sets the track back to -1 so the track set by the last case does not carry into later tests.
    mGame.mApp.mGameMusic.mCurMusic = -1;
}

// mPauseFade goes up by one per update while paused and stops at 10, then goes down by one per
// update after the resume. Here 9 steps give 9, 5 more give 10 (not 14), and 3 steps after
// resuming give 7.
TEST_F(BoardPause, ThePausedLookFadesInOverTenUpdatesAndOut)
{
    mBoard.Pause(true);
    mGame.Step(9);
    EXPECT_EQ(mBoard.mPauseFade, 9);
    mGame.Step(5);
    EXPECT_EQ(mBoard.mPauseFade, 10);
    mBoard.Pause(false);
    mGame.Step(3);
    EXPECT_EQ(mBoard.mPauseFade, 7);
}

class ReplayButton : public BoardFixture {};

TEST_F(ReplayButton, IsEnabledBetweenShotsAndAtLevelEndOnceAShotIsRecorded)
{
    struct Case {
        Quib::LogicState mState;
        bool mRecorded;
        bool mEnabled;
    };
    // Only LOGIC_PRE_SHOT and LOGIC_LEVEL_DONE with a recorded shot enable the button. No record,
    // or any of the other states, keeps it disabled.
    const std::vector<Case> cases = {
        {Quib::LOGIC_PRE_SHOT, true, true},    {Quib::LOGIC_LEVEL_DONE, true, true},
        {Quib::LOGIC_PRE_SHOT, false, false},  {Quib::LOGIC_SHOT, true, false},
        {Quib::LOGIC_POST_SHOT, true, false},  {Quib::LOGIC_LEVEL_INTRO, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mState));
        Board& board = mGame.MakeBoard();
        // A DataWriter in mSyncPoints is what makes the board count as having a recorded shot.
        if (c.mRecorded)
            board.mSyncPoints.push_back(new Quib::DataWriter());
        board.mLogicMgr->SetState(c.mState);
        // The button's state is only set during an update, so one Step must run before the checks.
        mGame.Step();
        EXPECT_EQ(!board.mReplayButton->mDisabled, c.mEnabled);
        // Enabled and taking the mouse must always go together.
        EXPECT_EQ(board.mReplayButton->mTakesMouse, c.mEnabled);
    }
}

TEST_F(ReplayButton, StaysAsItWasWhilePaused)
{
    mBoard.mSyncPoints.push_back(new Quib::DataWriter());
    mLogic.SetState(Quib::LOGIC_PRE_SHOT);
    // The pause comes before the first update, so that update must leave the button as it was,
    // which is disabled.
    mBoard.Pause(true);
    mGame.Step();
    EXPECT_TRUE(mBoard.mReplayButton->mDisabled);
    mBoard.Pause(false);
    mGame.Step();
    EXPECT_FALSE(mBoard.mReplayButton->mDisabled);
}

// The level's intro runs before any tick: a board that forgot its shots, new
// or after a level that left the button enabled and its cover open, must show
// the button shut from the first frame.
TEST_F(ReplayButton, IsShutUnderItsClosedCoverOnceTheBoardForgetsItsShots)
{
    Board& board = mGame.MakeBoard();
    // A new board starts with the cover closed.
    EXPECT_EQ(board.mInterfaceMgr->mButtonCover, Quib::InterfaceMgr::kButtonCoverClosed);
    board.mSyncPoints.push_back(new Quib::DataWriter());
    board.mLogicMgr->SetState(Quib::LOGIC_LEVEL_DONE);
    mGame.Step();
    ASSERT_FALSE(board.mReplayButton->mDisabled);
    // Moves the cover away from kButtonCoverClosed, so the check after Clear shows that Clear
    // closed it.
    board.mInterfaceMgr->mButtonCover = 0;
    // Clear(false) must shut the button and close the cover by itself, with no update run in
    // between.
    board.Clear(false);
    EXPECT_TRUE(board.mReplayButton->mDisabled);
    EXPECT_FALSE(board.mReplayButton->mTakesMouse);
    EXPECT_EQ(board.mInterfaceMgr->mButtonCover, Quib::InterfaceMgr::kButtonCoverClosed);
}

} // namespace

} // namespace BoardTest

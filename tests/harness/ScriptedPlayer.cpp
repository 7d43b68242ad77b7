/*
 * Plays one step per update through mouse input. Act starts the aim rule on each new human
 * pre-shot turn, accepts the duel rules dialog, and clicks the play field once an end-of-level
 * reward has been shown long enough. Otherwise it hands a loaded, unpaused human turn to Aim. Aim
 * moves the pointer to the rule's point, clicks kAimUpdates updates later, and aims again if the
 * turn is still waiting after kRetryUpdates.
 */
#include "ScriptedPlayer.h"

#include "GameDriver.h"
#include "framework/widgets/DialogButton.h"
#include "game/app/BramblewickApp.h"
#include "game/board/AimRule.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/controls/BrambleDialog.h"

namespace Harness {

namespace {

// A turn still in pre-shot three aim-waits after the pointer moved is aimed and clicked again.
constexpr int32_t kRetryUpdates = 3 * ScriptedPlayer::kAimUpdates;

} // namespace

void ScriptedPlayer::Act(Driver::GameDriver& game, Quib::Board& board)
{
    const Quib::LogicMgr& logic = *board.mLogicMgr;
    // BeginTurn runs only on the edge into pre-shot, and only for a human player.
    if (logic.mState == Quib::LOGIC_PRE_SHOT && mLastState != Quib::LOGIC_PRE_SHOT &&
        !logic.mIsComputer[logic.mCurPlayer])
        mAimRule.BeginTurn(board);
    mLastState = logic.mState;
    // The duel's rules are read and gone on from, once their dialog stands.
    auto* rules = dynamic_cast<Quib::BrambleDialog*>(game.GetDialog(Quib::BramblewickApp::DIALOG_DUEL_RULES));
    // Acceptance waits until the dialog has stopped scrolling and its button exists. No aiming
    // happens while the dialog is up and accepted.
    if (rules && !rules->IsScrolling() && rules->mAcceptButton) {
        game.Click(rules->mAcceptButton);
        return;
    }
    if (logic.mState == Quib::LOGIC_LEVEL_DONE) {
        // Any aim in progress is dropped, so the next turn starts by aiming afresh.
        mAimUpdates = -1;
        // mRewardUpdates is never reset, so the click comes once in this player's lifetime, on the
        // 200th update with a reward shown.
        if (logic.mEndRewardShown && ++mRewardUpdates == kRewardUpdates) {
            game.ClickLeft(board.mPlayRect.mX + board.mPlayRect.mWidth / 2,
                           board.mPlayRect.mY + board.mPlayRect.mHeight / 2);
        }
        return;
    }
    const bool myTurn = logic.mState == Quib::LOGIC_PRE_SHOT && logic.mGunLoadLock == 0 &&
                        !logic.mIsComputer[logic.mCurPlayer] && !board.IsPaused();
    if (!myTurn) {
        // Leaving the turn cancels the aim, so a turn that resumes begins by moving the pointer
        // again.
        mAimUpdates = -1;
        return;
    }
    Aim(game, board);
}

void ScriptedPlayer::Aim(Driver::GameDriver& game, Quib::Board& board)
{
    // The first call of a turn only moves the pointer, which gives the game updates to see the
    // hover before the click.
    if (mAimUpdates < 0) {
        const Quib::TPoint<int> aim = mAimRule.AimPoint(board);
        mAimX = aim.mX;
        mAimY = aim.mY;
        game.MoveMouse(mAimX, mAimY);
        mAimUpdates = 0;
        return;
    }
    ++mAimUpdates;
    // With kAimUpdates = N, the click lands N updates after the move. At update 3N + 1 the counter
    // returns to -1, and the next call aims again.
    if (mAimUpdates == kAimUpdates)
        game.ClickLeft(mAimX, mAimY);
    // A click the rules let pass (the ball not loaded yet) is tried again.
    else if (mAimUpdates > kRetryUpdates)
        mAimUpdates = -1;
}

} // namespace Harness

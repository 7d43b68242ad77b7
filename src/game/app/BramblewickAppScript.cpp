// The game's steps of a scripted run (BRAMBLEWICK_SCRIPT): shots by the
// plain player's aiming rule, a level played to its end, a wait for the
// balls to leave the field and a line about the game on standard output.
#include <cstdio>
#include <functional>

#include "framework/widgets/WidgetManager.h"
#include "game/app/BramblewickApp.h"
#include "game/board/AimRule.h"
#include "game/board/Board.h"
#include "game/board/EndLevelDialog.h"
#include "game/board/LogicMgr.h"
#include "game/controls/BrambleDialog.h"
#include "game/controls/WidgetMover.h"
#include "game/effects/InterfaceMgr.h"
#include "platform/Events.h"

namespace Quib {

namespace {

// Updates a click may go unanswered (the ball not loaded yet) before the
// pointer is moved and the click tried again.
constexpr int32_t kRetryUpdates = 3 * AimRule::kAimUpdates;

bool IsSliding(const WidgetContainer& container)
{
    for (Widget* child : container.mChildren) {
        auto* dialog = dynamic_cast<BrambleDialog*>(child);
        if ((dialog && dialog->IsScrolling()) || IsSliding(*child))
            return true;
    }
    return false;
}

void PostPointer(Platform::EventType type, int32_t x, int32_t y)
{
    Platform::Event event;
    event.type = type;
    event.x = x;
    event.y = y;
    event.clickCount = type == Platform::EventType::MouseMove ? 0 : 1;
    Platform::GetEventQueue().Push(event);
}

bool IsAiming(const Board* board)
{
    if (!board || !board->mLogicMgr)
        return false;
    const LogicMgr& logic = *board->mLogicMgr;
    return logic.mState == LOGIC_PRE_SHOT && logic.mGunLoadLock == 0 && !logic.mIsComputer[logic.mCurPlayer] &&
           !board->IsPaused();
}

// No ball in play; a replayed shot has also been played to its end (before
// its first tick no ball is in play either) and its total has reached the
// score window, which holds the score back while the total flies there. The
// live game goes on with its next turn meanwhile; a replay stops at its end,
// so a step after it would otherwise meet the score window still at its old
// score and the shot's texts still over the field.
bool IsSettled(const Board* board)
{
    if (!board || !board->mBalls.empty())
        return !board;
    if (!board->mLogicMgr || !board->mLogicMgr->mReplaying)
        return true;
    return board->mLogicMgr->mState == LOGIC_LEVEL_DONE &&
           (!board->mInterfaceMgr || board->mInterfaceMgr->IsScoreAccurate());
}

} // namespace

bool BramblewickApp::IsResting()
{
    return !mWidgetMover->IsMoving() && !IsSliding(*mWidgetManager);
}

bool BramblewickApp::IsGameStep(const std::string& verb) const
{
    return verb == "fire" || verb == "turn" || verb == "play" || verb == "settle" || verb == "report";
}

ScriptStepState BramblewickApp::RunGameStep(const std::string& verb, int32_t updates)
{
    if (updates == 0) {
        mScriptAimedAt = -1;
        mScriptTurnBegun = false;
    }
    if (verb == "fire")
        return ScriptFire(updates);
    // One shot of the player's, or nothing once the level is over: a level
    // too long for one step's wait is played as a row of turns.
    if (verb == "turn") {
        if (mBoard && mBoard->IsEndLevelDialogShown())
            return ScriptStepState::Done;
        return ScriptFire(updates);
    }
    if (verb == "play") {
        // The board hosts its end-of-level dialog as a widget of its own,
        // outside the application's dialog table.
        if (mBoard && mBoard->IsEndLevelDialogShown())
            return ScriptStepState::Done;
        if (ScriptFire(updates) == ScriptStepState::Done)
            mScriptAimedAt = -1;
        return ScriptStepState::Running;
    }
    if (verb == "settle")
        return IsSettled(mBoard) ? ScriptStepState::Done : ScriptStepState::Running;
    if (!mBoard || !mBoard->mLogicMgr) {
        std::printf("report: no game\n");
    } else {
        const LogicMgr& logic = *mBoard->mLogicMgr;
        // The mode the player is in: a board showing a replay holds the
        // recorded game's own mode in its state.
        std::printf("report: mode %d level %s score %d balls %d\n", int(mGameMode),
                    mBoard->GetLevelName().c_str(), int(logic.mScore[logic.mCurPlayer]),
                    int(logic.mBallsLeft[logic.mCurPlayer]));
    }
    std::fflush(stdout);
    return ScriptStepState::Done;
}

ScriptStepState BramblewickApp::ScriptFire(int32_t updates)
{
    if (mScriptAimedAt >= 0 && updates - mScriptAimedAt > AimRule::kAimUpdates && !IsAiming(mBoard))
        return ScriptStepState::Done;
    if (!IsAiming(mBoard)) {
        mScriptAimedAt = -1;
        return ScriptStepState::Running;
    }
    if (mScriptAimedAt < 0 || updates - mScriptAimedAt > kRetryUpdates) {
        if (!mScriptTurnBegun) {
            mScriptAimRule.BeginTurn(*mBoard);
            mScriptTurnBegun = true;
        }
        const TPoint<int> aim = mScriptAimRule.AimPoint(*mBoard);
        mScriptAimX = aim.mX;
        mScriptAimY = aim.mY;
        PostPointer(Platform::EventType::MouseMove, mScriptAimX, mScriptAimY);
        mScriptAimedAt = updates;
    } else if (updates - mScriptAimedAt == AimRule::kAimUpdates) {
        PostPointer(Platform::EventType::MouseDown, mScriptAimX, mScriptAimY);
        PostPointer(Platform::EventType::MouseUp, mScriptAimX, mScriptAimY);
    }
    return ScriptStepState::Running;
}

} // namespace Quib

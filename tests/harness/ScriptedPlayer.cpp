#include "ScriptedPlayer.h"

#include <cmath>

#include "GameDriver.h"
#include "framework/widgets/DialogButton.h"
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/controls/BrambleDialog.h"
#include "game/playfield/PegInfo.h"
#include "game/playfield/PhysObj.h"

namespace Harness {

namespace {

// Where the pointer goes when no orange peg is left: the bucket's lane.
constexpr float kFallbackX = 325;
constexpr float kFallbackY = 500;
constexpr int32_t kRetryUpdates = 3 * ScriptedPlayer::kAimUpdates;

} // namespace

Quib::PhysObj* NearestUnhitOrangePeg(const Quib::PhysObjList& objects, float x, float y)
{
    Quib::PhysObj* nearest = nullptr;
    float nearestDistance = 0;
    for (const Quib::SmartPtr<Quib::PhysObj>& obj : objects) {
        const Quib::PegInfo* peg = obj->mPegInfo.Get();
        if (!peg || peg->mType != Quib::PEG_GOAL || peg->mHit)
            continue;
        const float dx = obj->GetXPos() - x;
        const float dy = obj->GetYPos() - y;
        const float distance = dx * dx + dy * dy;
        if (!nearest || distance < nearestDistance) {
            nearest = obj.Get();
            nearestDistance = distance;
        }
    }
    return nearest;
}

void ScriptedPlayer::Act(Driver::GameDriver& game, Quib::Board& board)
{
    // The duel's rules are read and gone on from, once their dialog stands.
    auto* rules = dynamic_cast<Quib::BrambleDialog*>(game.GetDialog(Quib::BramblewickApp::DIALOG_DUEL_RULES));
    if (rules && !rules->IsScrolling() && rules->mAcceptButton) {
        game.Click(rules->mAcceptButton);
        return;
    }
    const Quib::LogicMgr& logic = *board.mLogicMgr;
    if (logic.mState == Quib::LOGIC_LEVEL_DONE) {
        mAimUpdates = -1;
        if (logic.mEndRewardShown && !mRewardClicked) {
            mRewardClicked = true;
            game.ClickLeft(board.mPlayRect.mX + board.mPlayRect.mWidth / 2,
                           board.mPlayRect.mY + board.mPlayRect.mHeight / 2);
        }
        return;
    }
    const bool myTurn = logic.mState == Quib::LOGIC_PRE_SHOT && logic.mGunLoadLock == 0 &&
                        !logic.mIsComputer[logic.mCurPlayer] && !board.IsPaused();
    if (!myTurn) {
        mAimUpdates = -1;
        return;
    }
    Aim(game, board);
}

void ScriptedPlayer::Aim(Driver::GameDriver& game, Quib::Board& board)
{
    if (mAimUpdates < 0) {
        float x = kFallbackX;
        float y = kFallbackY;
        if (Quib::PhysObj* peg = NearestUnhitOrangePeg(board.mObjects, board.mGun->GetXPos(), board.mGun->GetYPos())) {
            x = peg->GetXPos();
            y = peg->GetYPos();
        }
        mAimX = board.mPlayRect.mX + int32_t(std::lround(x));
        mAimY = board.mPlayRect.mY + int32_t(std::lround(y));
        game.MoveMouse(mAimX, mAimY);
        mAimUpdates = 0;
        return;
    }
    ++mAimUpdates;
    if (mAimUpdates == kAimUpdates)
        game.ClickLeft(mAimX, mAimY);
    // A click the rules let pass (the ball not loaded yet) is tried again.
    else if (mAimUpdates > kRetryUpdates)
        mAimUpdates = -1;
}

} // namespace Harness

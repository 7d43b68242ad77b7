/*
 * Carries out the testing aid's switches on a board. The mouse-ball mode lets a tester grab the
 * ball nearest the cursor and drag it. InitLevel applies the level switches: forced fever, forced
 * Flippers and peg thinning. Update runs a ball-deleting countdown and the drag, and the input
 * hooks serve only the mouse-ball mode. The Flipper and fever syncs, and peg thinning when its
 * switch is on, mark the game as cheated.
 */
#include "game/board/DebugMgr.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/app/QuibAppBase.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/kit/BrambleCommon.h"

namespace Quib {

// Counts SyncNumDebugPegs calls across boards; its parity decides whether a keep of 1 protects a
// green peg.
int32_t DebugMgr::mSyncNumDebugPegsCount = 0;

namespace {

constexpr float kGrabRadius = 20;
constexpr float kGrabMargin = 2;
constexpr float kMaxDragSpeed = 10;
constexpr int32_t kFlipperCharge = 1000;
constexpr int32_t kScriptedStateTick = 100;

// Removes pegs from the front of the set until only keep remain: each is
// switched off and leaves the set, except a green peg while green pegs are
// protected.
void ThinOut(PegSet& pegs, int32_t keep, bool protectGreen)
{
    // Example: the set {green, A, B} with keep 1 and protection on. The green peg is skipped and
    // protection ends, then A and B go, leaving the green one. With keep 2, protection stays on,
    // so every green peg is skipped.
    for (auto it = pegs.begin(); it != pegs.end() && int32_t(pegs.size()) > keep;) {
        PhysObj* peg = it->Get();
        const bool green = peg->mPegInfo && peg->mPegInfo->mType == PEG_POWERUP;
        if (green && protectGreen) {
            protectGreen = keep > 1;
            ++it;
            continue;
        }
        peg->SetActive(false);
        it = pegs.erase(it);
    }
}

} // namespace

DebugMgr::DebugMgr(Board* board) : mBoard(board) {}

void DebugMgr::Clear()
{
    SetMouseBall(nullptr);
    mDeleteCountdown = 0;
    mCheated = false;
    mScoresAllowed = false;
}

void DebugMgr::InitLevel()
{
    SyncNumDebugPegs();
    if (mFeverTest)
        SyncFeverState();
    if (mFlippersOn)
        SyncFlipperState();
}

// Nothing runs on held slow-motion ticks. The countdown removes every ball not held when it
// reaches 6, and sets the logic state tick to 100 at 4 and at 2.
void DebugMgr::Update()
{
    if (mBoard->mSlowMoHoldTick)
        return;
    if (mDeleteCountdown > 0) {
        --mDeleteCountdown;
        if (mDeleteCountdown == 6)
            DeleteBalls(true);
        else if (mDeleteCountdown == 4 || mDeleteCountdown == 2)
            mBoard->mLogicMgr->mStateTick = kScriptedStateTick;
    }
    UpdateMouseBall();
}

bool DebugMgr::MouseMove(int32_t, int32_t)
{
    return false;
}

bool DebugMgr::MouseDrag(int32_t, int32_t)
{
    return false;
}

bool DebugMgr::MouseWheel(int32_t)
{
    return false;
}

bool DebugMgr::KeyChar(char)
{
    return false;
}

bool DebugMgr::MouseEnter()
{
    if (mMouseBallMode && gQuibAppBase)
        gQuibAppBase->SetCursor(1);
    return false;
}

bool DebugMgr::MouseLeave()
{
    if (mMouseBallMode && gQuibAppBase)
        gQuibAppBase->SetCursor(0);
    return false;
}

// In mouse-ball mode any click is taken, even one that misses every ball, and a miss drops the
// grab. The grab offset keeps the ball's spot under the cursor.
bool DebugMgr::MouseDown(int32_t x, int32_t y, int32_t clickCount)
{
    if (!mMouseBallMode || clickCount <= 0)
        return false;
    const float boardX = float(ScreenToBoardX(x));
    const float boardY = float(ScreenToBoardY(y));
    Ball* ball = GetBallAt(boardX, boardY);
    SetMouseBall(ball);
    if (ball) {
        mGrabOffsetX = ball->mX - boardX;
        mGrabOffsetY = ball->mY - boardY;
    }
    return true;
}

bool DebugMgr::MouseUp(int32_t, int32_t, int32_t)
{
    if (!mMouseBallMode)
        return false;
    SetMouseBall(nullptr);
    return true;
}

Ball* DebugMgr::GetBallAt(float x, float y)
{
    Ball* nearest = nullptr;
    float nearestDistance = 0;
    for (const SmartPtr<PhysObj>& obj : mBoard->mBalls) {
        Ball* ball = static_cast<Ball*>(obj.Get());
        if (IsHeld(ball))
            continue;
        const float distance = std::hypot(ball->mX - x, ball->mY - y);
        // Small balls can still be grabbed within 20 of their centre.
        const float reach = std::max(ball->mRadius + kGrabMargin, kGrabRadius);
        if (distance <= reach && (!nearest || distance < nearestDistance)) {
            nearest = ball;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void DebugMgr::SetMouseBall(Ball* ball)
{
    mMouseBall = ball;
}

// The ball is placed exactly at the target, while its velocity is the step capped at length 10: a
// step of (30, 40), length 50, becomes (6, 8).
void DebugMgr::UpdateMouseBall()
{
    if (!mMouseBall)
        return;
    Ball* ball = const_cast<Ball*>(mMouseBall.Get());
    const float targetX = float(MouseToBoardX()) + mGrabOffsetX;
    const float targetY = float(MouseToBoardY()) + mGrabOffsetY;
    float dx = targetX - ball->mX;
    float dy = targetY - ball->mY;
    const float length = std::hypot(dx, dy);
    if (length > kMaxDragSpeed) {
        dx = kMaxDragSpeed * dx / length;
        dy = kMaxDragSpeed * dy / length;
    }
    ball->SetAbsPos(targetX, targetY);
    ball->SetVelocity(dx, dy);
    mBoard->MarkDirty();
}

void DebugMgr::DeleteBalls(bool removeAll)
{
    std::vector<PhysObj*> doomed;
    for (const SmartPtr<PhysObj>& obj : mBoard->mBalls)
        if (!IsHeld(static_cast<Ball*>(obj.Get())))
            doomed.push_back(obj.Get());
    if (!removeAll && doomed.size() >= 2) {
        auto highest = std::min_element(doomed.begin(), doomed.end(), [](PhysObj* a, PhysObj* b) {
            return static_cast<Ball*>(a)->mY < static_cast<Ball*>(b)->mY;
        });
        doomed.erase(highest);
    }
    for (PhysObj* ball : doomed)
        mBoard->RemoveObj(ball);
}

// A toggle: a charge of 0 or less becomes 1000 and any other becomes 0, and mFlippersOn follows
// the result. Turning on clears the flipper space again first.
void DebugMgr::SyncFlipperState()
{
    mCheated = true;
    LogicMgr* logic = mBoard->mLogicMgr;
    int32_t& charge = logic->mPowerupCharges[POWERUP_FLIPPERS][logic->mCurPlayer];
    charge = charge <= 0 ? kFlipperCharge : 0;
    mFlippersOn = charge > 0;
    if (mFlippersOn) {
        logic->mFlipperSpaceCleared = false;
        logic->ClearFlipperSpace();
    }
    logic->ActivatePowerup(POWERUP_FLIPPERS, charge > 0);
}

// The free ball is switched off while the fever test is on. Each object with the id fever is
// switched to match, and its mover starts halfway through its period, or at 0 when the test is off
// or the object has no mover.
void DebugMgr::SyncFeverState()
{
    mCheated = true;
    mBoard->mLogicMgr->ActivateFreeBall(!mFeverTest);
    for (const SmartPtr<PhysObj>& obj : mBoard->mObjects) {
        if (obj->mId != "fever")
            continue;
        obj->SetActive(mFeverTest);
        const int32_t period = obj->mMover ? obj->mMover->mPeriod : 0;
        obj->SetMoveUpdateCnt(mFeverTest ? period / 2 : 0);
    }
}

void DebugMgr::SyncNumDebugPegs()
{
    const int32_t previousCalls = mSyncNumDebugPegsCount++;
    LogicMgr* logic = mBoard->mLogicMgr;
    const int32_t keepOther = mKeepOtherPegs;
    if (keepOther >= 0) {
        mCheated = true;
        // A keep of 0 never protects green pegs. A keep of 1 protects one only after an even
        // number of earlier calls, so the first call protects it and the second does not.
        const bool protectGreen = !(keepOther == 0 || (keepOther == 1 && previousCalls % 2 == 1));
        ThinOut(logic->mOtherPegs, keepOther, protectGreen);
    }
    if (mKeepGoalPegs >= 0) {
        mCheated = true;
        ThinOut(logic->mGoalPegs, mKeepGoalPegs, false);
    }
}

} // namespace Quib

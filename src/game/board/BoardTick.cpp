// The board's update: the level title, the paused look, how many ticks run,
// and each tick's slow motion, managers, objects and zoom.
#include <algorithm>

#include "framework/widgets/WidgetManager.h"
#include "game/app/BramblewickApp.h"
#include "game/board/AIMgr.h"
#include "game/board/Board.h"
#include "game/board/DebugMgr.h"
#include "game/board/EndLevelDialog.h"
#include "game/board/LogicMgr.h"
#include "game/board/ReplayDialog.h"
#include "game/board/SlotMachineDialog.h"
#include "game/catalogue/CharacterMgr.h"
#include "game/controls/BrambleButton.h"
#include "game/controls/WidgetMover.h"
#include "game/effects/EffectMgr.h"
#include "game/effects/FloatingTextMgr.h"
#include "game/effects/InterfaceMgr.h"
#include "game/effects/SoundMgr.h"
#include "game/player/PlayerInfo.h"
#include "game/playfield/CollisionMgr.h"
#include "game/screens/SpeechBubble.h"

namespace Quib {

namespace {

// The held up and down keys each push a wheel step of this size into the logic manager on every
// tick, so a frame that runs several ticks applies it several times.
constexpr int32_t kKeyUp = 38;
constexpr int32_t kKeyDown = 40;
constexpr int32_t kHeldKeyWheel = 5;
constexpr float kIntroUnderWay = 0.2f;
constexpr int32_t kMaxPauseFade = 10;
constexpr int32_t kButtonZoneSlack = 10;

// The ramp adds this to the rate each tick; the missed-fever window from 880 to 899 is exactly
// this wide, so a ramp that starts below it lands in it at most once.
constexpr int32_t kSlowMoRampStep = 20;
constexpr int32_t kFeverMissedLow = 880;
constexpr int32_t kFeverMissedHigh = 899;

constexpr size_t kMaxFeverCheckBalls = 3;
constexpr int32_t kFeverHoldTicks = 20;

// Ball heights past this are pushed further down for the zoom centre: a ball at 450 gives 500, and
// anything from 505 on gives the cap of 610.
constexpr float kZoomFollowY = 400;
constexpr float kMaxZoomY = 610;
// Zooming in adds this each tick, so a full zoom-in from 0 takes 50 ticks.
constexpr float kZoomGrowth = 0.02f;
// Fifty steps of 0.02 fall short of 1 by a rounding error in float.
constexpr float kZoomFullSlack = 1e-4f;
constexpr float kZoomDecay = 0.01f;
constexpr float kFeverZoomDecay = 0.003f;
// After a full zoom-in the zoom holds for this many slow-motion ticks; at 0.01 a tick it then
// needs 100 ticks to reach 0, or about 334 at the fever rate.
constexpr int32_t kZoomHoldTicks = 10;
constexpr float kButtonFadeZoom = 0.1f;
constexpr int32_t kMaxButtonFade = 20;

} // namespace

// Runs once per frame. A start delay, and then the first part of the intro, only mark the board
// dirty. After that come the pause look, the game ticks, the buttons, the speech bubbles and the
// credits curtain, in that order.
void Board::Update()
{
    ++mUpdateCnt;
    bool sliding = false;
    if (mApp && mApp->mWidgetMover) {
        mApp->mWidgetMover->SetReadyForMove(this, true);
        sliding = mApp->mWidgetMover->IsMoving(this);
    }
    Widget::Update();
    if (mStartDelay > 0) {
        --mStartDelay;
        MarkDirty();
        return;
    }
    // The intro curves do not advance while the widget mover slides the board; holding the right
    // button speeds them up.
    if (!sliding)
        AdvanceIntroCurves(IsRightButtonHeld());
    // Until a fifth of the intro X curve has run, no tick runs and nothing below is updated.
    if (mIntroXCurve.GetPctFinished() < kIntroUnderWay) {
        MarkDirty();
        return;
    }
    UpdatePauseLook();
    if (mStageDialogDelay > 0)
        --mStageDialogDelay;
    UpdateMouseInField();
    // ChooseTickCount may end slow motion before any of the ticks run.
    RunTicks(ChooseTickCount());
    // When requested, after the ticks, this gives both buttons the mouse again and shows the
    // replay dialog's mouse.
    if (mRestoreButtons) {
        mRestoreButtons = false;
        mMenuButton->mTakesMouse = true;
        mReplayButton->mTakesMouse = true;
        mReplayDialog->SetMouseVisibility(true);
    }
    UpdateReplayButton();
    UpdateSpeechBubbles();
    UpdateCreditsTransition();
}

// The intro curves jump by their increment rate times the step count in one call. The outro curves
// advance one step at a time, steps times, and only while mIntroOut is set, no dialog is open and
// the logic manager's intro delay is zero.
void Board::AdvanceIntroCurves(bool fast)
{
    const int32_t steps = fast ? kFastForwardTicks : 1;
    for (CurvedVal* curve : {&mIntroXCurve, &mIntroYCurve, &mIntroScaleCurve, &mIntroTrailCurve, &mIntroAlphaCurve})
        curve->IncInVal(curve->mIncRate * steps);
    if (!mIntroOut || IsDialogOpen() || mLogicMgr->mIntroDelay != 0)
        return;
    for (int32_t step = 0; step < steps; ++step)
        for (CurvedVal* curve : {&mOutroXCurve, &mOutroYCurve, &mOutroScaleCurve, &mOutroTrailCurve, &mOutroAlphaCurve})
            curve->IncInVal();
}

// Moves the pause fade one step a frame between 0 and 10: up while paused, down otherwise. It
// marks the board dirty only on a change, and any open dialog snaps the fade to 0. Returns at once
// when both the fade and mPauseCount are 0.
void Board::UpdatePauseLook()
{
    if (mPauseFade == 0 && mPauseCount == 0)
        return;
    if (IsDialogOpen()) {
        if (mPauseFade != 0) {
            mPauseFade = 0;
            MarkDirty();
        }
        return;
    }
    const int32_t fade = std::clamp(mPauseFade + (IsPaused() ? 1 : -1), 0, kMaxPauseFade);
    if (fade != mPauseFade) {
        mPauseFade = fade;
        MarkDirty();
    }
}

// The mouse counts as in the field only when the board is under it, the game is not paused, the
// slot machine is not shown and the point lies in neither button zone.
void Board::UpdateMouseInField()
{
    mMouseInField = false;
    if (!mIsOver || IsPaused() || IsSlotMachineShown() || !mManager)
        return;
    const int x = mManager->mLastMouseX;
    const int y = mManager->mLastMouseY;
    mMouseInField = !IsInReplayZone(x, y) && !IsInMenuZone(x, y);
}

// The zone is open to the right and below: every point from the button's left edge rightwards, and
// from 10 above its top downwards. With the button at (700, 550), the point (900, 545) is inside
// and (900, 539) is not. A disabled button has no zone.
bool Board::IsInReplayZone(int x, int y) const
{
    return !mReplayButton->mDisabled && x >= mReplayButton->mX && y >= mReplayButton->mY - kButtonZoneSlack;
}

// Open to the left and below: any point up to the menu button's right edge, and from 10 above its
// top downwards.
bool Board::IsInMenuZone(int x, int y) const
{
    return x <= mMenuButton->mX + mMenuButton->mWidth && y >= mMenuButton->mY - kButtonZoneSlack;
}

// A fast replay runs kReplayFastTicks ticks. The right button held off the replay button
// fast-forwards, except during a shot, which stays at one tick. Both fast paths end slow motion
// first.
int32_t Board::ChooseTickCount()
{
    if (mLogicMgr->mReplaying && mReplayDialog->IsFast()) {
        EndSlowMo();
        mReplayStartDelay = 0;
        return kReplayFastTicks;
    }
    if (IsRightButtonHeld() && !IsOverReplayButton()) {
        if (mLogicMgr->mState == LOGIC_SHOT)
            return 1;
        EndSlowMo();
        return kFastForwardTicks;
    }
    return 1;
}

// A pause, or the slot machine appearing partway through, stops the rest of this frame's ticks;
// the paused updates then run once instead.
void Board::RunTicks(int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        if (IsPaused() || IsSlotMachineShown()) {
            UpdateCharacterPaused();
            mInterfaceMgr->UpdatePaused();
            return;
        }
        Tick(i, count);
    }
}

// One game tick. During a replay's start delay the tick only updates the character as paused and
// counts down; outside a replay the delay is dropped and the tick goes on.
void Board::Tick(int32_t index, int32_t count)
{
    if (mManager) {
        if (mManager->mKeyDown[kKeyUp])
            mLogicMgr->MouseWheel(-kHeldKeyWheel);
        if (mManager->mKeyDown[kKeyDown])
            mLogicMgr->MouseWheel(kHeldKeyWheel);
    }
    if (mReplayStartDelay > 0) {
        if (mLogicMgr->mReplaying) {
            UpdateCharacterPaused();
            --mReplayStartDelay;
            return;
        }
        mReplayStartDelay = 0;
    }
    UpdateSlowMo();
    // Ticks held back by slow motion do not count toward the board's tick count.
    if (!mSlowMoHoldTick)
        ++mTickCount;
    if (mShakeTicks > 0)
        --mShakeTicks;
    UpdateMgrs();
    if (mLogicMgr->mState != LOGIC_ZEN_SEARCH)
        UpdateObjects(index != count - 1);
    UpdateZoom();
    MarkDirty();
}

// A whole tick runs only when the accumulator reaches kFullSpeedRate. At half that rate the
// accumulator goes to half (held), then to full and back to 0 (run), so the ticks alternate held
// and run.
void Board::UpdateSlowMo()
{
    if (!mSlowMo)
        return;
    mSlowMoAccum += mSlowMoRate;
    mSlowMoHoldTick = mSlowMoAccum < kFullSpeedRate;
    mSlowMoAccum %= kFullSpeedRate;

    // While ramping, the rate climbs toward full speed and slow motion ends when it gets there;
    // otherwise a ramp delay counts down and starts the ramp on reaching 0.
    if (mSlowMoRamping) {
        const int32_t before = mSlowMoRate;
        mSlowMoRate += kSlowMoRampStep;
        // Missed fever is judged on the rate before this step.
        if (before >= kFeverMissedLow && before <= kFeverMissedHigh && mLogicMgr->mSlowMoAllowed)
            mLogicMgr->DoFeverMissed();
        if (mSlowMoRate >= kFullSpeedRate) {
            EndSlowMo();
            return;
        }
    } else if (mSlowMoRampDelay > 0 && --mSlowMoRampDelay == 0) {
        mSlowMoRamping = true;
    }

    // A nonzero target moves the rate by mSlowMoStep toward it without overshooting, then clears
    // the target; reaching full speed from below ends slow motion.
    if (mSlowMoTarget == 0)
        return;
    if (mSlowMoRate > mSlowMoTarget) {
        mSlowMoRate = std::max(mSlowMoRate - mSlowMoStep, mSlowMoTarget);
        if (mSlowMoRate == mSlowMoTarget)
            mSlowMoTarget = 0;
        return;
    }
    mSlowMoRate = std::min(mSlowMoRate + mSlowMoStep, mSlowMoTarget);
    if (mSlowMoRate == mSlowMoTarget) {
        mSlowMoTarget = 0;
        if (mSlowMoRate >= kFullSpeedRate)
            EndSlowMo();
    }
}

// Resets every slow-motion field, so a new rate starts with an empty accumulator and no ramp or
// target. Turning slow motion off also stops the fever trail's slow-motion sound and cancels a
// pending zoom-in.
void Board::SetSlowMo(bool on, int32_t rate)
{
    mSlowMo = on;
    mSlowMoRamping = false;
    mSlowMoRampDelay = 0;
    mSlowMoHoldTick = false;
    mSlowMoAccum = 0;
    mSlowMoTarget = 0;
    mSlowMoRate = rate;
    if (on)
        return;
    if (mLogicMgr->mFeverTrail) {
        mLogicMgr->KillSlowMoSound();
        mLogicMgr->mFeverTrail = false;
    }
    mZoomIn = false;
}

// The AI does not update during a replay. On held ticks the character takes only its slow-motion
// step, sounds get only UpdateSounds, and the effects skip their full update. In slow motion the
// effects get the rate as a fraction of full speed on every tick.
void Board::UpdateMgrs()
{
    if (!mLogicMgr->mReplaying)
        mAIMgr->Update();
    mDebugMgr->Update();
    mLogicMgr->Update();
    UpdateCharacter(mSlowMoHoldTick);
    if (mSlowMoHoldTick) {
        mSoundMgr->UpdateSounds();
    } else {
        mEffectMgr->Update(mSlowMo);
        mSoundMgr->Update();
    }
    if (mSlowMo)
        mEffectMgr->UpdateSlowMo(float(mSlowMoRate) / kFullSpeedRate);
    mFloatingTextMgr->Update();
    mInterfaceMgr->Update();
}

// The character portrait's tick: its slow-motion step on held ticks, else
// its look and its update.
void Board::UpdateCharacter(bool heldBack)
{
    if (!mCharacterMgr)
        return;
    if (heldBack) {
        mCharacterMgr->UpdateSlowMo();
        return;
    }
    mCharacterMgr->CalcLookPos(this, false);
    mCharacterMgr->Update();
}

// The character portrait's update while the tick stands still.
void Board::UpdateCharacterPaused()
{
    if (mCharacterMgr && mCharacterMgr->UpdatePaused())
        MarkDirty();
}

// On run ticks the objects update with PhysObj::mSlowMoPending set to the slow-motion flag, and
// each way out clears it. Before the frame's last tick, outside a shot, the call stops after the
// object updates. The gun, collisions, balls, slow-motion fraction and collision check then wait
// for the last tick.
void Board::UpdateObjects(bool moreTicksFollow)
{
    if (!mSlowMoHoldTick) {
        PhysObj::mSlowMoPending = mSlowMo;
        for (const SmartPtr<PhysObj>& obj : mObjects)
            obj->Update();
        if (moreTicksFollow && mLogicMgr->mState != LOGIC_SHOT) {
            PhysObj::mSlowMoPending = false;
            return;
        }
        mGun->Update();
        mCollisionMgr->Update(true);
        UpdateBalls();
        PhysObj::mSlowMoPending = false;
    }
    // Every slow-motion tick, held ones too, gives the objects the accumulator's fraction of a
    // full tick: 0.5 after a held tick at half speed, 0 after a run tick.
    if (mSlowMo) {
        const float fraction = float(mSlowMoAccum) / kFullSpeedRate;
        for (const SmartPtr<PhysObj>& obj : mObjects)
            obj->UpdateSlowMo(fraction);
    }
    mLogicMgr->CheckCollisions();
}

// A fever check is due only when slow motion is allowed. It is due with one goal peg left, or for
// the current player's power-up: with Spaceblast at 5 or fewer goal pegs left, and with
// Flowerpower at 3 or fewer left in clear mode, otherwise at 2 or fewer pegs in the goal set.
bool Board::IsFeverCheckDue()
{
    if (!mLogicMgr->mSlowMoAllowed)
        return false;
    const int32_t goalLeft = mLogicMgr->GetGoalPegsLeft();
    if (goalLeft == 1)
        return true;
    switch (mLogicMgr->mPowerup[mLogicMgr->mCurPlayer]) {
    case POWERUP_SPACEBLAST:
        return goalLeft <= 5;
    case POWERUP_FLOWERPOWER:
        return mLogicMgr->mClearMode ? goalLeft <= 3 : mLogicMgr->mGoalPegs.size() <= 2;
    default:
        return false;
    }
}

// Balls may leave the board during the walk (out of the field, or taken with
// another ball), so the walk goes over a copy and skips those gone.
void Board::UpdateBalls()
{
    bool feverCheck = IsFeverCheckDue();
    // mBallWalk is a member reused on each tick and emptied at the end.
    mBallWalk.assign(mBalls.begin(), mBalls.end());
    for (const SmartPtr<PhysObj>& obj : mBallWalk) {
        if (std::find(mBalls.begin(), mBalls.end(), obj) == mBalls.end())
            continue;
        Ball* ball = static_cast<Ball*>(obj.Get());
        if (!ball->mMovedThisTick)
            ball->DoNonCollideUpdate();
        const float width = float(mPlayRect.mWidth);
        const float height = float(mPlayRect.mHeight);
        // A ball is removed only once it lies wholly more than kFieldMargin outside the play rect,
        // on any side.
        if (ball->mY - ball->mRadius > height + kFieldMargin || ball->mX - ball->mRadius > width + kFieldMargin ||
            ball->mX + ball->mRadius < -kFieldMargin || ball->mY + ball->mRadius < -kFieldMargin) {
            RemoveObj(ball);
            continue;
        }
        // Fever is checked only with at most 3 balls, and the first ball to find it ends the
        // checks for the rest of the walk. Already in slow motion, the zoom hold is stretched to
        // at least 20 ticks; otherwise fever slow motion starts.
        if (!feverCheck || mBalls.size() > kMaxFeverCheckBalls || !CheckForFever(ball))
            continue;
        feverCheck = false;
        if (mSlowMo)
            mZoomHold = std::max(mZoomHold, kFeverHoldTicks);
        else
            mLogicMgr->DoFeverSlow();
    }
    mBallWalk.clear();
}

// The zoom centre follows the first ball, offset by the play rect, and keeps its last value when
// no ball is in play. In slow motion a zoom-in grows to exactly 1 and then holds, and a second
// ball cancels it. Otherwise the zoom decays: at once outside slow motion, after the hold within
// it, and more slowly during fever.
void Board::UpdateZoom()
{
    if (!mBalls.empty()) {
        const Ball* ball = static_cast<const Ball*>(mBalls.front().Get());
        mZoomX = float(mPlayRect.mX) + ball->mDrawX;
        mZoomY = float(mPlayRect.mY) + ball->mDrawY;
        if (mZoomY > kZoomFollowY)
            mZoomY = std::min(2 * mZoomY - kZoomFollowY, kMaxZoomY);
    }
    if (mSlowMo && mZoomIn) {
        if (mBalls.size() > 1) {
            mZoomIn = false;
        } else {
            mZoom += kZoomGrowth;
            if (mZoom >= 1 - kZoomFullSlack) {
                mZoom = 1;
                mZoomHold = kZoomHoldTicks;
                mZoomIn = false;
            }
        }
    } else if (mZoom > 0) {
        float decay = kZoomDecay;
        if (!mSlowMo) {
            mZoomHold = 0;
        } else {
            // The hold counts down through 0, so a hold of 10 gives 10 ticks without decay before
            // it reaches -1.
            if (mZoomHold >= 0)
                --mZoomHold;
            if (mZoomHold >= 0)
                decay = 0;
            else if (mLogicMgr->mFever)
                decay = kFeverZoomDecay;
        }
        mZoom = std::max(mZoom - decay, 0.0f);
    }
    UpdateButtonFade();
}

// The buttons fade in steps up to 20 while the zoom is past 0.1, or growing from above 0, which
// also hides the menu finger. They fade back one step a frame and show the finger again on
// reaching 0. The replay dialog is repositioned whenever the fade changes and the dialog has a
// parent.
void Board::UpdateButtonFade()
{
    const int32_t before = mButtonFade;
    if (mZoomEnabled && (mZoom > kButtonFadeZoom || (mZoom > 0 && mZoomIn))) {
        mMenuButton->mShowFinger = false;
        mButtonFade = std::min(mButtonFade + 1, kMaxButtonFade);
    } else if (mButtonFade > 0) {
        if (--mButtonFade == 0)
            mMenuButton->mShowFinger = true;
    }
    if (mButtonFade != before && mReplayDialog->mParent)
        PositionReplayDialog();
}

// Drops zoom, hold and button fade at once, skipping the gradual fade, and repositions the replay
// dialog.
void Board::ClearZoom()
{
    mZoom = 0;
    mZoomHold = 0;
    mButtonFade = 0;
    PositionReplayDialog();
}

// The replay button is enabled only before a shot or at level end, and only when there are sync
// points; nothing changes while paused.
void Board::UpdateReplayButton()
{
    const LogicState state = mLogicMgr->mState;
    const bool enable = (state == LOGIC_PRE_SHOT || state == LOGIC_LEVEL_DONE) && !mSyncPoints.empty();
    // Both halves count: a resume gives every button the mouse back, a
    // disabled one too.
    if (IsPaused() || (enable == !mReplayButton->mDisabled && enable == mReplayButton->mTakesMouse))
        return;
    mReplayButton->SetDisabled(!enable);
    mReplayButton->mTakesMouse = enable;
    MarkDirty();
}

// Old bubbles are told to hide each frame, and each is deleted and dropped from the list once
// hidden; the list owns them.
void Board::UpdateSpeechBubbles()
{
    if (mSpeechBubble)
        mSpeechBubble->Update();
    for (auto it = mOldSpeechBubbles.begin(); it != mOldSpeechBubbles.end();) {
        SpeechBubble* bubble = *it;
        bubble->Hide(0);
        bubble->Update();
        if (bubble->mState == SpeechBubble::STATE_HIDDEN) {
            delete bubble;
            it = mOldSpeechBubbles.erase(it);
        } else {
            ++it;
        }
    }
    updateSpeechBubbles();
}

// The curtain before the credits; the credits screen opens once both curves
// have run.
void Board::UpdateCreditsTransition()
{
    if (!mCreditsTransition)
        return;
    mCurtainDropCurve.IncInVal();
    mCurtainSidesCurve.IncInVal();
    if (!mApp || !mCurtainDropCurve.HasBeenTriggered() || !mCurtainSidesCurve.HasBeenTriggered())
        return;
    mCreditsTransition = false;
    // Without player info the trophy count passed is 0.
    mApp->ShowCreditsScreen(0, mApp->mPlayerInfo ? mApp->mPlayerInfo->GetTrophyWinCount() : 0, true);
}

bool Board::IsRightButtonHeld() const
{
    return mManager && mManager->IsRightButtonDown();
}

bool Board::IsOverReplayButton() const
{
    return mReplayButton->mIsOver;
}

bool Board::IsSlotMachineShown() const
{
    return mSlotMachineDialog->mParent != nullptr;
}

bool Board::IsEndLevelDialogShown() const
{
    return mEndLevelDialog && mEndLevelDialog->mParent && mEndLevelDialog->mVisible;
}

bool Board::IsDialogOpen() const
{
    return mApp && mApp->GetDialogCount() > 0;
}

} // namespace Quib

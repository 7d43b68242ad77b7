// Aiming and firing: the mouse becomes a launcher angle whose launch
// parabola passes through the pointer, a click arms the shot and the ball
// leaves nine ticks later, and the shot begins.
#include <algorithm>
#include <cmath>

#include "core/MTRand.h"
#include "core/OrvCommon.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/BramblewickApp.h"
#include "game/board/AIMgr.h"
#include "game/board/Board.h"
#include "game/board/EndLevelDialog.h"
#include "game/board/LogicMgr.h"
#include "game/effects/EffectMgr.h"
#include "game/effects/FloatingTextMgr.h"
#include "game/effects/InterfaceMgr.h"
#include "game/effects/SoundMgr.h"
#include "game/kit/BrambleCommon.h"
#include "game/player/PlayerInfo.h"
#include "game/playfield/CollisionMgr.h"
#include "game/res/Res.h"
#include "game/screens/ProgressScreen.h"

namespace Quib {

namespace {

// Radians as a float, used with kHalfPi for the forbidden band around straight up or down in
// SetGunAngle.
constexpr float kPi = 3.14159265f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kDegToRad = kPi / 180;

// The aim solver: the gravity allowance of the first estimate, and the
// angles tried around it.
constexpr float kGravityAllowance = 0.0000013f;
// A pointer within the muzzle's reach plus this margin takes the first estimate as it is, without
// the search.
constexpr float kNearMuzzle = 10;
constexpr int32_t kFirstTry = -10;
constexpr int32_t kLastTry = 9;
constexpr float kTryStep = 0.01f;
// Error of an angle whose flight cannot reach the pointer. Only a strictly smaller error replaces
// the best, so a search where every angle gets this value returns the first estimate.
constexpr float kNoSolution = 1000000;
// Below this cosine the launch counts as vertical, and only a pointer exactly at the muzzle's x
// fits.
constexpr float kSteepCosine = 0.001f;

// The wheel's fine aim, in degrees.
constexpr float kCoarseWheelStep = 0.1f;
// A single wheel notch with a measured guide steps kFineWheelScale / mGuideChange times the
// previous step, clamped to 0.01..0.1 degrees. For example, a change of 0.5 after a 0.1 step gives
// 0.004, which is raised to 0.01.
constexpr float kFineWheelScale = 0.02f;
constexpr float kMinWheelStep = 0.01f;
constexpr float kMaxWheelStep = 0.1f;
// MouseWheel sets mWheelHoldTicks to this, and MouseMove ignores the pointer while it is nonzero,
// so a small move does not undo the wheel's aim.
constexpr int32_t kWheelHoldTicks = 30;
// Any value above 1 fails MouseWheel's mGuideChange <= 1 test, so the first notch after a mouse
// move takes the coarse step.
constexpr float kGuideUnmeasured = 1000;

// ArmShot spends one tick arming and then counts this down, so the ball leaves on the eighth tick
// after the arming tick.
constexpr int32_t kFireDelayTicks = 8;
// MouseDrag stores this so that no real pointer position equals the stored press point, and every
// later drag re-aims.
constexpr int32_t kMouseForgotten = -10000;

// The fireball's smoke while the launcher turns.
constexpr float kSlowTurn = 0.05235988f;
// If one update turns the gun by less than this, smoke puffs every 10 state ticks; a larger turn
// puffs every 5.
constexpr int32_t kSlowTurnSmokePeriod = 10;
constexpr int32_t kFastTurnSmokePeriod = 5;
constexpr int32_t kSmokeLife = 100;

// The hints while the player aims.
constexpr int32_t kFirstHintTick = 50;
// ShowPegHint acts at tick 50 before player 0's first shot, and at tick 140 once player 0 has
// shot.
constexpr int32_t kLaterHintTick = 140;
// At pre-shot tick 75, with at most kLastOrangePegs goal pegs left, each unhit one flashes once.
constexpr int32_t kLastOrangeFlashTick = 75;
// With at most this many goal pegs left, the orange pegs become the hint.
constexpr size_t kFewOrangePegs = 10;
constexpr size_t kLastOrangePegs = 6;
constexpr int kLongBlink = 5;
constexpr int kShortBlink = 2;

// The computer's turn starts its search after this many ticks (later while
// the board keeps sync points of earlier shots).
constexpr int32_t kComputerStartTick = 100;
// The AI search starts at state tick 100, or at 150 when the board holds sync points.
constexpr int32_t kComputerReplayStartTick = 150;
constexpr int32_t kComputerFireDelay = 100;
constexpr int32_t kComputerFrameBudget = 10;

// Clicks up to state tick 99 of the finished level hit the reward. EndRewardClick sets the tick to
// 100, so a second click falls outside the window. The ribbons and badge leave 20 updates after
// their current count.
constexpr int32_t kEndRewardClickTicks = 99;
constexpr int32_t kEndRewardLeaveTicks = 20;
constexpr int32_t kEndRewardClickedTick = 100;
// The ribbon kind that parks when exactly two ribbons are shown.
constexpr int32_t kAcedRibbon = 1;
// The mode of an aced ribbon that waits in the corner.
constexpr int32_t kParkedRibbon = 255;
// The profile's flipper-click counter stops at this value.
constexpr int32_t kMaxFlipperClicks = 100;

// The one-ball hint appears this far along y from the launcher centre. It lives 200 ticks, fading
// in over 10 and out over 30.
constexpr float kOneBallHintDrop = 110;
constexpr int32_t kOneBallHintLife = 200;
constexpr int32_t kHintFadeIn = 10;
constexpr int32_t kHintFadeOut = 30;
constexpr int32_t kNoBallSoundInterval = 5;
constexpr int32_t kWhite = 0xFFFFFF;

float Distance(float x1, float y1, float x2, float y2)
{
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

} // namespace

// The coordinates are ignored: this only marks the aim dirty so UpdateGun recomputes it from the
// board's pointer. It also resets the wheel step to coarse and marks the guide change unmeasured.
// Nothing happens during a wheel hold or on the computer's turn.
void LogicMgr::MouseMove(int32_t, int32_t)
{
    if (mWheelHoldTicks != 0 || mIsComputer[mCurPlayer])
        return;
    mWheelStep = kCoarseWheelStep;
    if (mBoard->mGun)
        mBoard->mGun->mGuideChange = kGuideUnmeasured;
    mAimDirty = true;
}

void LogicMgr::MouseDrag(int32_t x, int32_t y)
{
    // A drag still at the point MouseDown stored does not re-aim. Once it leaves, the stored point
    // is forgotten so every later drag does.
    if (x == mMouseX && y == mMouseY)
        return;
    MouseMove(x, y);
    mMouseX = kMouseForgotten;
    mMouseY = kMouseForgotten;
}

void LogicMgr::MouseWheel(int32_t delta)
{
    // Only the human player aims with the wheel, and only before the shot.
    if (mIsComputer[mCurPlayer] || mState != LOGIC_PRE_SHOT)
        return;
    Gun* gun = mBoard->mGun.Get();
    float step = kCoarseWheelStep;
    // Fine steps need a bouncy guide whose change has been measured (at most 1) and a single
    // notch. A larger delta, an unmeasured guide or no bouncy guide gets 0.1 degree per notch.
    if (gun && gun->mBouncyGuide && gun->mGuideChange <= 1 && delta >= -1 && delta <= 1)
        step = std::clamp(kFineWheelScale / gun->mGuideChange * mWheelStep, kMinWheelStep, kMaxWheelStep);
    mWheelStep = step;
    // The step is in degrees per notch; delta scales it, and SetGunAngle then applies the
    // forbidden band.
    SetGunAngle(mGunAngle + step * kDegToRad * float(delta));
    mWheelHoldTicks = kWheelHoldTicks;
    // The next notch uses this measurement through mGuideChange.
    if (gun)
        gun->mMeasureGuideChange = true;
}

void LogicMgr::CalcGunAngle(bool applyNow)
{
    // Once a shot is armed, or during the zen search, the angle stays where the click left it.
    if (mState == LOGIC_ZEN_SEARCH || mFireArmed)
        return;
    // Cleared even when there is no gun, so a dirty aim is handled once.
    mAimDirty = false;
    Gun* gun = mBoard->mGun.Get();
    if (!gun) {
        mGunAngle = 0;
        return;
    }
    // The pointer in play-area coordinates, where the launcher stands.
    const float x = float(MouseToBoardX() - mBoard->mPlayRect.mX);
    const float y = float(MouseToBoardY() - mBoard->mPlayRect.mY);
    SetGunAngle(calcGunAngle(x, y));
    // Without applyNow the gun turns toward mGunAngle on the next UpdateGun.
    if (applyNow)
        gun->SetAngle(mGunAngle, true);
}

// Finds the launch angle whose flight from the rotated muzzle passes through (px, py) in play-area
// coordinates. The flight model takes y = -speed*sin(angle)*t + gravity*t*t/2 relative to the
// muzzle, with x covered at speed*cos(angle).
float LogicMgr::calcGunAngle(float px, float py)
{
    Gun* gun = mBoard->mGun.Get();
    if (!gun)
        return 0;
    const float gx = gun->GetXPos();
    const float gy = gun->GetYPos();
    const float speed = gun->mFireSpeed;
    const float gravity = PhysObj::mGravity;

    const float dx = px - gx;
    const float dy = py - gy;
    // The straight-line angle to the pointer, with the y difference flipped so a pointer at
    // smaller y than the gun gives a positive angle.
    float estimate = std::atan2(gy - py, dx);
    const float fromDown = std::atan2(dx, dy);
    // The allowance grows with the pointer's angle from the +y direction and with its squared
    // distance, capped at 1 radian. A pointer 300 to the right at the gun's height gives 1.571 *
    // 90000 * 0.0000013, about 0.184.
    float allowance = std::min(1.0f, std::fabs(fromDown) * (dx * dx + dy * dy) * kGravityAllowance);
    // The allowance is added for pointers right of or level with the gun, and subtracted for those
    // to the left.
    if (dx < 0)
        allowance = -allowance;
    estimate += allowance;

    // The muzzle point is taken at angle zero, reach to the right of the gun and one unit further
    // in y; the search rotates it to each tried angle.
    const float reach = gun->mBaseDist + gun->mBallGap + Ball::mDefRadius;
    const float muzzleX = gx + reach;
    const float muzzleY = gy + 1;
    // The distance is measured to the unrotated muzzle point.
    if (Distance(muzzleX, muzzleY, px, py) <= reach + kNearMuzzle)
        return estimate;

    float best = estimate;
    float bestError = kNoSolution;
    for (int32_t i = kFirstTry; i <= kLastTry; ++i) {
        const float angle = estimate + kTryStep * float(i);
        float mx = muzzleX;
        float my = muzzleY;
        RotateXY(mx, my, gx, gy, angle);
        const float rx = px - mx;
        const float ry = py - my;
        const float cosine = std::cos(angle);
        float error = kNoSolution;
        // A near-vertical launch cannot be timed by x.
        if (std::fabs(cosine) < kSteepCosine) {
            error = rx == 0 ? 0 : kNoSolution;
        } else {
            // Time to cover the x gap. A negative time means the pointer lies behind the launch
            // direction, and the angle keeps kNoSolution.
            const float t = rx / (speed * cosine);
            if (t >= 0)
                error = std::fabs(-speed * std::sin(angle) * t + 0.5f * gravity * t * t - ry);
        }
        // The strict comparison keeps the lower angle on ties.
        if (error < bestError) {
            bestError = error;
            best = angle;
        }
    }
    return best;
}

// Keeps the angle out of a band of GetAngleConstraint degrees on either side of half pi. With a
// constraint of 10, low is 1.396 and high is 1.745, so 1.5 snaps to low and 1.6 to high. The
// band's edges themselves pass unchanged.
void LogicMgr::SetGunAngle(float angle)
{
    const float canonical = GetCanonicalAngleRad(angle);
    const float low = kHalfPi - GetAngleConstraint() * kDegToRad;
    const float high = kHalfPi + GetAngleConstraint() * kDegToRad;
    if (canonical > low && canonical < high)
        mGunAngle = canonical <= kHalfPi ? low : high;
    else
        mGunAngle = canonical;
}

// Runs each update: it refreshes the aim, turns the gun, tracks the lightning target, and carries
// a click through ArmShot to the shot or the zen search.
void LogicMgr::UpdateGun()
{
    Gun* gun = mBoard->mGun.Get();
    if (!gun)
        return;
    // The flag is cleared even while a dialog is up, so a pointer move made then is dropped until
    // the next one.
    if (mAimDirty && !mReplaying) {
        mAimDirty = false;
        if (!mBoard->IsEndLevelDialogShown() && !mBoard->mCharacterDialogUp)
            CalcGunAngle(false);
    }
    const float angleBefore = gun->mAngle;
    // Smoke puffs only when Gun::SetAngle returns true, judged against the angle before this turn.
    if (gun->SetAngle(mGunAngle, false))
        FireballSmoke(angleBefore);

    // An electrified ball keeps its predicted target peg current as the aim moves.
    if (gun->mBall && gun->mBall->mElectrified)
        mLightningTarget = gun->TryFindCollisionPeg();
    else
        mLightningTarget = nullptr;

    // ArmShot returns false on the arming tick and through the fire delay.
    if (!ArmShot())
        return;
    // If an armed shot cannot leave yet, for example while the gun cannot fire, mFireArmed stays
    // set. Later ArmShot calls return true, and the shot leaves once these checks pass.
    if (mFireDelay != 0 || !mFireArmed || !gun->CanFire() || mBoard->mSlowMoHoldTick || mState == LOGIC_ZEN_SEARCH)
        return;
    mNeedDrawClick = gun->NeedDrawMouseClick();
    // A zen charge turns the armed click into the search. ArmShot returned true at once, so this
    // happens on the arming tick with no delay, and no ball is fired here.
    if (HasCharge(POWERUP_ZENBALL)) {
        SetState(LOGIC_ZEN_SEARCH);
        gun->SetDoBouncyGuide(true);
        gun->mZenGuide = true;
        gun->SetAngle(mGunAngle, true);
        gun->UpdateBouncyGuide();
        return;
    }
    FireShot();
}

// A turning launcher with a fireball loaded puffs smoke, more often while
// it still has far to turn.
void LogicMgr::FireballSmoke(float angleBefore)
{
    // Only called from UpdateGun after its gun check.
    Gun& gun = *mBoard->mGun;
    if (!gun.mBall || !HasCharge(POWERUP_FIREBALL) || mState != LOGIC_PRE_SHOT)
        return;
    const int32_t period =
        std::fabs(mGunAngle - angleBefore) < kSlowTurn ? kSlowTurnSmokePeriod : kFastTurnSmokePeriod;
    // Timed by the state tick, so puffs fall on multiples of the period rather than counting from
    // the start of the turn.
    if (mStateTick % period != 0)
        return;
    Effect* smoke = mBoard->mEffectMgr->AddEffect(EFFECT_FIREBALL_EMBER, gun.mBall->mX, gun.mBall->mY, 0);
    smoke->mLife = kSmokeLife;
    // The embers fall at half the world gravity.
    smoke->mGravity = PhysObj::mGravity * 0.5f;
}

// The click's way to the shot: one tick to arm, then the delay. False while
// the shot is still on its way.
bool LogicMgr::ArmShot()
{
    // Each delay tick drops any new click, so clicks made while the shot is on its way do not arm
    // another. The call returns true on the tick the count reaches zero.
    if (mFireDelay > 0) {
        --mFireDelay;
        mFireRequested = false;
        return mFireDelay == 0;
    }
    // With no pending click this returns true, and UpdateGun's own checks decide whether an armed
    // shot leaves.
    if (!mFireRequested)
        return true;
    mFireRequested = false;
    mFireArmed = true;
    // The arming point is the widget manager's last pointer position, kept only when the app and
    // manager exist.
    if (WidgetManager* manager = mBoard->mApp ? mBoard->mApp->mWidgetManager : nullptr) {
        mArmClickX = manager->mLastMouseX;
        mArmClickY = manager->mLastMouseY;
    }
    mBoard->mSoundMgr->AddSound(SOUND_CANNONCOCK, 0, 0, 0, 1, -1);
    // Zen shots skip the delay and go straight to the search in UpdateGun.
    if (HasCharge(POWERUP_ZENBALL))
        return true;
    mFireDelay = kFireDelayTicks;
    // Decided at arming time, before the ball leaves.
    mStealthHelperShot = CheckDoStealthHelperShot();
    return false;
}

void LogicMgr::FireShot()
{
    // Only called from UpdateGun after it found the gun.
    Gun& gun = *mBoard->mGun;
    // Resets the whole arming sequence, so the next click starts at ArmShot again.
    mFireArmed = false;
    mFireRequested = false;
    mFireDelay = 0;
    // This SmartPtr keeps the ball referenced for the sound and blast below, after the board takes
    // it.
    const SmartPtr<Ball> ball = gun.Fire(true);
    mBoard->mCollisionMgr->SortEndPoints();
    mBoard->AddObj(ball.Get());
    // BeginShot with true records a replay point; it also spends one ball and clears the click
    // record.
    BeginShot(true);
    // After a stealth helper shot the gun is set straight to mGunAngle.
    if (mStealthHelperShot)
        gun.SetAngle(mGunAngle, true);
    mHelperAngle = 0;
    // Fireballs and electrified balls share the fireball sound.
    const int32_t sound = ball->mFireball || ball->mElectrified ? SOUND_FIREBALLSHOT : SOUND_CANNONSHOT;
    mBoard->mSoundMgr->AddSound(sound, 0, 0, 0, 1, -1);
    mBoard->mEffectMgr->AddCannonBlast(ball->mX, ball->mY, mGunAngle);
}

void LogicMgr::UpdatePreShot()
{
    ShowPegHint();
    if (mStateTick == kLastOrangeFlashTick && mGoalPegs.size() <= kLastOrangePegs) {
        for (const SmartPtr<PhysObj>& peg : mGoalPegs)
            if (!peg->mPegInfo->mHit)
                peg->mPegInfo->DoFlash(1);
    }
    // mGunLoadLock counts up by one per tick from 2 until it reaches kGunLoadDone, then drops to
    // 0; the values 0 and 1 stay as they are. MouseDown only requests a shot at 0.
    if (mGunLoadLock > 1 && ++mGunLoadLock == kGunLoadDone)
        mGunLoadLock = 0;

    AIMgr& ai = *mBoard->mAIMgr;
    const int32_t startTick = mBoard->mSyncPoints.empty() ? kComputerStartTick : kComputerReplayStartTick;
    // mThinking stops a second search from starting while one runs.
    if (mIsComputer[mCurPlayer] && mStateTick >= startTick && !ai.mThinking) {
        ai.mFireDelay = kComputerFireDelay;
        ai.mFrameBudget = kComputerFrameBudget;
        // The skill level is shared by all of AIMgr, so it is set from the current player before
        // each search.
        AIMgr::mSkillLevel = mAISkill[mCurPlayer];
        ai.BeginThinking(false, 0, 0, -1);
    }
}

// Pegs blink to show a new player what to aim at: on the furthest level the
// colour that level introduces, else the orange pegs once few are left.
void LogicMgr::ShowPegHint()
{
    // The shot count always comes from player 0.
    const int32_t shots = mGameStats[0].mShots;
    if (!((mStateTick == kFirstHintTick && shots == 0) || (mStateTick == kLaterHintTick && shots > 0)))
        return;
    const BramblewickApp* app = mBoard->mApp;
    const int32_t maxLevel = app ? app->GetMaxLevel() : 0;
    const bool onFurthest = app && app->OnMaxLevel();

    // Orange is hinted with at most 10 goal pegs left, or on the first level before any shot.
    const bool orangeHint = mGoalPegs.size() <= kFewOrangePegs || (maxLevel <= 1 && shots == 0);
    int32_t type = orangeHint ? PEG_GOAL : PEG_NONE;
    int blink = maxLevel <= 1 ? kLongBlink : kShortBlink;
    // On the furthest level before the first shot, the level's new colour wins. Level 10 gives the
    // power-up pegs with a long blink and level 3 the score peg. At level 30, a multiple of 5 past
    // 25, only the orange hint is kept, if any, with a short blink.
    if (onFurthest && shots == 0) {
        blink = kLongBlink;
        if (maxLevel <= 1)
            type = PEG_GOAL;
        else if (maxLevel == 2 || (maxLevel % 5 == 0 && maxLevel >= 5 && maxLevel <= 25))
            type = PEG_POWERUP;
        else if (maxLevel == 3)
            type = PEG_SCORE;
        else
            blink = kShortBlink;
    }
    if (type == PEG_NONE)
        return;
    // Only visible pegs of that type blink.
    for (const SmartPtr<PhysObj>& peg : mPegs)
        if (peg->mVisible && peg->mPegInfo->mType == type)
            peg->mPegInfo->DoFlashBlink(blink);
}

void LogicMgr::BeginShot(bool recordReplayPoint)
{
    mBallTouchedAny = false;
    mFarFromClick = false;
    mFenzoDone = false;
    mForcePegRemoval = false;
    mLastStyleShotTick = -1000;
    SetState(LOGIC_SHOT);
    mPegHits.clear();

    mBoard->BeginShot();
    // Counted for the current player, while ShowPegHint reads player 0.
    ++mGameStats[mCurPlayer].mShots;
    for (const SmartPtr<PhysObj>& peg : mGoalPegs) {
        PegInfo& info = *peg->mPegInfo;
        // Only the hint blink is stopped; flashes with other periods run on.
        if (info.mFlashPeriod == PegInfo::kBlinkPeriod) {
            info.mFlashPeriod = 0;
            info.mFlashCnt = 0;
        }
    }
    mBoard->mFloatingTextMgr->EraseText(mHintTextId);
    mHintTextId = 0;
    // Launching spends one of the current player's balls, never dropping below zero.
    IncNumBalls(-1, 0, true);

    mComputerFlipperTick = -1000;
    mComputerFlipperRelease = -1;
    mSpinResult[0] = -1;
    mSpinResult[1] = -1;
    // Two random draws per shot, taken after the state change and before the replay point.
    mShotRand1 = int32_t(Rand());
    mShotRand2 = int32_t(Rand());

    mBoard->mInterfaceMgr->BeginShot();
    // The click and ball-position records start empty for the new shot.
    mClicks.clear();
    mBallPositions.clear();
    if (recordReplayPoint)
        mBoard->GetReplayPoint();
}

// Adds count to the current player's balls. A positive count also shows new balls: one bottom ball
// of ballIndex, or count top balls. A negative count shows nothing, and the total is clamped at
// zero, so 0 balls with count -1 stays 0.
void LogicMgr::IncNumBalls(int32_t count, int32_t ballIndex, bool toBottom)
{
    int32_t& balls = mBallsLeft[mCurPlayer];
    balls += count;
    if (count > 0) {
        if (toBottom)
            mBoard->mInterfaceMgr->AddBottomBall(ballIndex);
        else
            mBoard->mInterfaceMgr->AddTopBalls(count);
    }
    balls = std::max(balls, 0);
}

void LogicMgr::MouseDown(int32_t x, int32_t y, int32_t clickCount, bool fromReplay, bool recordEarlier)
{
    // Stored first so MouseDrag can compare later drags with the press point.
    mMouseX = x;
    mMouseY = y;
    // A negative click count only refreshes the corner display, except during the level intro.
    if (clickCount < 0 && mState != LOGIC_LEVEL_INTRO) {
        CalcCornerDisplay();
        return;
    }
    // During a replay, live clicks are ignored and replayed ones are stamped one tick earlier.
    if (mReplaying) {
        if (!fromReplay)
            return;
        recordEarlier = true;
    }
    if (mState == LOGIC_LEVEL_DONE && mEndRewardShown && mStateTick <= kEndRewardClickTicks) {
        EndRewardClick();
        return;
    }
    // Only live clicks during a shot are recorded.
    const bool recorded = !mReplaying && mState == LOGIC_SHOT;
    if (recorded)
        mClicks.push_back({recordEarlier ? mStateTick - 1 : mStateTick, false, clickCount < 0});

    if (clickCount > 0) {
        // Before the shot, a human click requests firing unless the gun is still loading. On the
        // computer's turn, and in any state other than a shot, a click speeds up the transition
        // instead.
        if (mState == LOGIC_PRE_SHOT) {
            if (mIsComputer[mCurPlayer])
                SpeedTransition();
            else if (mGunLoadLock == 0)
                mFireRequested = true;
            return;
        }
        if (mState != LOGIC_SHOT) {
            SpeedTransition();
            return;
        }
        // While the kill ball is offered, a click forces peg removal. The offer survives only when
        // the shot has run past KILLBALL_TIME1.
        if (mKillBallOffered) {
            mForcePegRemoval = true;
            mKillBallOffered = mShotTicks > KILLBALL_TIME1;
            return;
        }
        // A live click during slow motion ends the right to slow motion and cuts any ramp delay to
        // one.
        if (mBoard->mSlowMo) {
            if (!mReplaying) {
                mSlowMoAllowed = false;
                if (mBoard->mSlowMoRampDelay > 0)
                    mBoard->mSlowMoRampDelay = 1;
            }
        } else if (mIsComputer[mCurPlayer] && !recordEarlier) {
            if (recorded)
                PopLastClick();
            return;
        }
        if (mShowFlipperTip) {
            mShowFlipperTip = false;
            PlayerInfo* profile = mBoard->GetPlayerInfo();
            // The profile counts flipper clicks up to 100 and is marked dirty.
            if (!mReplaying && profile && profile->mFlipperClicks < kMaxFlipperClicks) {
                ++profile->mFlipperClicks;
                profile->mDirty = true;
            }
        }
        // MouseUp releases the flippers only after a press counted here.
        mClickedDuringShot = true;
    }
    // Flippers work in every state but the intro, and only while the gun holds no ball.
    if (HasCharge(POWERUP_FLIPPERS) && mState != LOGIC_LEVEL_INTRO && !mBoard->mGun->mBall) {
        FlipperClick(true);
        return;
    }
    if (mState != LOGIC_SHOT)
        return;
    if (HasCharge(POWERUP_TIMEBOMB)) {
        DoTimeBomb();
        return;
    }
    // Players with no level reached, or with no app, see the one-ball hint on clicks during a shot
    // outside fever and slow motion.
    const bool newPlayer = !mBoard->mApp || mBoard->mApp->GetMaxLevel() == 0;
    if (newPlayer && clickCount > 0 && !mFever && !mBoard->mSlowMo)
        ShowOneBallHint();
}

// A click on the end-of-level reward sends the ribbons and the badge away.
// The badge of a beaten challenge leads on at once: to the progress screen
// when the challenge brought a master trophy, else to the challenge screen.
void LogicMgr::EndRewardClick()
{
    EffectMgr& effects = *mBoard->mEffectMgr;
    std::vector<Effect*> ribbons;
    effects.GetEffectsByType(ribbons, EFFECT_RIBBON);
    for (Effect* ribbon : ribbons) {
        // The pointer SetPriority returns is the one used afterwards.
        Effect* moved = effects.SetPriority(ribbon, 2);
        moved->mLife = moved->mUpdateCnt + kEndRewardLeaveTicks;
        // With exactly two ribbons, the aced ribbon parks instead of leaving with the other.
        if (ribbons.size() == 2 && moved->mKind == kAcedRibbon)
            moved->mMode = kParkedRibbon;
    }
    Effect* badge = effects.GetEffectByType(EFFECT_MASTER_BADGE);
    if (badge)
        badge->mLife = badge->mUpdateCnt + kEndRewardLeaveTicks;
    // Tick 100 lies past MouseDown's reward window, so the click is handled once.
    mStateTick = kEndRewardClickedTick;
    mBoard->mFloatingTextMgr->EraseText(mHintTextId);
    mHintTextId = 0;
    // Last: the board slides away under the new screen.
    BramblewickApp* app = mBoard->mApp;
    // The screens open only for a badge; otherwise the board stays.
    if (!badge || !app)
        return;
    if (mBoard->mEndLevelDialog->mNewMasterTrophy)
        app->ShowProgressScreen(ProgressScreen::CLOSE_TO_CREDITS);
    else
        app->ShowTrophyScreen();
}

// Takes back the record of the click just made; an empty record is left alone.
void LogicMgr::PopLastClick()
{
    if (!mClicks.empty())
        mClicks.pop_back();
}

// A new player who clicks during a shot learns that one ball flies at a time.
void LogicMgr::ShowOneBallHint()
{
    // Only one hint text shows at a time. While it shows, a click only plays the refusal sound.
    if (!mBoard->mFloatingTextMgr->GetTextById(mHintTextId)) {
        const Gun& gun = *mBoard->mGun;
        FloatingText* text = AddStandardText(
            "You can only fire ^00FF00^one ball^oldclr^ at a time!^oldclr^", gun.mCenterX,
            gun.mCenterY + kOneBallHintDrop, FONT_OVERLOAD16OUTLINE_ID);
        text->mColor = kWhite;
        text->mVY = 0;
        text->mLifetime = kOneBallHintLife;
        text->mFadeIn = kHintFadeIn;
        text->mFadeOut = kHintFadeOut;
        text->mDrawBox = true;
        mHintTextId = text->mId;
    }
    mBoard->mSoundMgr->AddSound(SOUND_COINSPIN_NO, 0, 0, 0, kNoBallSoundInterval, -1);
}

void LogicMgr::MouseUp(int32_t, int32_t, int32_t clickCount, bool fromReplay)
{
    // Live releases during a shot are recorded with the release flag set.
    bool recorded = false;
    if (mReplaying) {
        fromReplay = true;
    } else if (mState == LOGIC_SHOT) {
        mClicks.push_back({mStateTick, true, clickCount < 0});
        recorded = true;
    }
    // Read before a positive click count clears it, so a flipper release matches a counted press.
    const bool wasClicked = mClickedDuringShot;
    if (clickCount > 0)
        mClickedDuringShot = false;
    // Live input on the computer's turn does nothing, and its record is taken back.
    if (!mIsComputer[mCurPlayer] || fromReplay) {
        if (clickCount > 0 && HasCharge(POWERUP_FLIPPERS) && wasClicked)
            FlipperClick(false);
        CalcCornerDisplay();
    } else if (recorded) {
        PopLastClick();
    }
}

} // namespace Quib

// The panels' tick: fading looks, message and blink timers, the score
// count-up, the shot meter, the ball tube, the fever meter's sweep and
// celebration and the cover over the instant-replay button.
//
// Counters come back from saved games and replays, so each moves without
// overflowing whatever value it holds.
#include "game/effects/InterfaceMgr.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/Saturate.h"
#include "game/controls/BrambleButton.h"
#include "game/kit/GameMode.h"
#include "game/player/PlayerInfo.h"
#include "game/playfield/BoardServices.h"
#include "game/playfield/LogicState.h"

namespace Quib {

namespace {

// Each tick takes this much from a fade layer's alpha, so a layer starting at 1 goes after about
// 25 ticks.
constexpr float kFadeStep = 0.04f;
// A message timer started at 1 runs through 300 and then stops at 0, so the message shows for 300
// ticks.
constexpr int32_t kPlayerMsgLast = 300;
constexpr int32_t kScoreBlinkLast = 119;
constexpr int32_t kFeverBlinkLast = 179;
constexpr int32_t kFeverMultBlinkLast = 120;
constexpr int32_t kShotMeterBlinkLast = 399;

// The loop takes the first band the shot has reached and the meter hasn't shown, so a jump lands
// on the highest such band: a shot of 80000 with 10000 shown skips 125000 and jumps to 75000.
constexpr int32_t kMeterBands[] = {125000, 75000, 25000}; // highest first
constexpr int32_t kMeterReachedScore = 25000;

// The sweep moves one step every 10 ticks; after a full run the timer goes to -30, a 40-tick
// pause.
constexpr int32_t kSweepStepTicks = 10;
constexpr int32_t kSweepPause = -30;
constexpr int32_t kCoverClosed = InterfaceMgr::kButtonCoverClosed;
constexpr int32_t kFeverCoverBlinks = 8;
constexpr int32_t kCelebrationPhases = 6;
constexpr int32_t kCelebrationPhaseTicks = 10;
constexpr int32_t kFullGlow = 20;

constexpr float kGravity = 0.15f;
constexpr float kBounce = -0.35f;
constexpr float kImpulseShare = 0.375f;
constexpr float kLoadKick = -15.0f;
constexpr float kStackKick = -1.5f;
constexpr float kLeaveY = 130.0f;
constexpr int32_t kKickTick = 20;
constexpr int32_t kMovingGap = 5;
constexpr int32_t kStackSlack = 3;

// A counter that runs while it is not 0 and stops at 0 once past last.
void CountUp(int32_t& counter, int32_t last)
{
    // Any value past last, as a record may hold, stops at once; a negative counter climbs to 0 and
    // stops.
    if (counter != 0)
        counter = counter >= last ? 0 : counter + 1;
}

int32_t Increment(int32_t value)
{
    return SaturateToInt32(int64_t(value) + 1);
}

// Moves shown toward target by the step, never past it.
int32_t StepToward(int32_t shown, int32_t target, int64_t step)
{
    if (shown < target)
        return int32_t(std::min<int64_t>(int64_t(shown) + step, target));
    return int32_t(std::max<int64_t>(int64_t(shown) - step, target));
}

// Count-up speed by the distance left: a gap of 5000 moves 200 a tick, 101 moves 100, 100 only 10.
// At level end every step is 5000.
int64_t ScoreStepUp(int64_t gap, bool levelDone)
{
    if (levelDone || gap > 100000)
        return 5000;
    if (gap > 10000)
        return 1000;
    if (gap > 1000)
        return 200;
    return gap >= 101 ? 100 : 10;
}

int64_t ScoreStepDown(int64_t gap)
{
    if (gap > 100000)
        return 6000;
    if (gap > 10000)
        return 1000;
    if (gap > 1000)
        return 200;
    return gap >= 101 ? 100 : 10;
}

int64_t MeterStepUp(int64_t gap)
{
    if (gap > 100000)
        return 5000;
    if (gap > 25000)
        return 1000;
    if (gap > 1000)
        return 200;
    return gap > 100 ? 100 : 10;
}

int64_t MeterStepDown(int64_t gap)
{
    if (gap > 100000)
        return 6000;
    return gap > 25000 ? 1000 : 200;
}

} // namespace

int32_t InterfaceMgr::CelebrationPhase(int32_t feverAnim)
{
    // Never negative, whatever a record held.
    const int32_t phase = (feverAnim / kCelebrationPhaseTicks) % kCelebrationPhases;
    // C++ division and % keep a negative count's sign: -15 gives -1 % 6 = -1, which the addition
    // turns into phase 5.
    return phase < 0 ? phase + kCelebrationPhases : phase;
}

void InterfaceMgr::Update()
{
    UpdateFadeLayers();
    for (int32_t player = 0; player < 2; ++player) {
        CountUp(mPlayerMsgTimer[player], kPlayerMsgLast);
        CountUp(mScoreBlink[player], kScoreBlinkLast);
    }
    UpdateScoreDisp();
    // The delayed ball is added on the tick its countdown reaches 0, before UpdateBalls, so it
    // moves on that same tick.
    if (mPendingBottomBall != 0) {
        mPendingBottomBall = SaturateToInt32(int64_t(mPendingBottomBall) - 1);
        if (mPendingBottomBall == 0)
            AddBottomBall(0);
    }
    UpdateShotMeter();
    UpdateBalls();
    CountUp(mFeverBlink, kFeverBlinkLast);
    CountUp(mFeverMultBlink, kFeverMultBlinkLast);
    UpdateFeverSweep();
    UpdateButtonCover();
    UpdateFeverAnim();
}

void InterfaceMgr::UpdateFadeLayers()
{
    for (auto it = mFadeLayers.begin(); it != mFadeLayers.end();) {
        (*it)->mAlpha -= kFadeStep;
        it = (*it)->mAlpha <= 0 ? mFadeLayers.erase(it) : std::next(it);
    }
}

void InterfaceMgr::UpdateScoreDisp()
{
    if (mScoreUpdateDelay > 0) {
        --mScoreUpdateDelay;
        return;
    }
    const bool levelDone = Board().GetLogicState() == LOGIC_LEVEL_DONE;
    for (int32_t player = 0; player < 2; ++player) {
        int32_t& shown = mShownScore[player];
        const int32_t score = Board().GetScore(player);
        const int64_t gap = int64_t(score) - shown;
        if (gap > 0)
            shown = StepToward(shown, score, ScoreStepUp(gap, levelDone));
        else if (gap < 0)
            shown = StepToward(shown, score, ScoreStepDown(-gap));
    }
    ApplyTopScore();
}

void InterfaceMgr::ApplyTopScore()
{
    // The top score shown gives way to the player's own as it passes it.
    if (mTopScore <= 0 || mTopScore >= mShownScore[0] || Board().GetGameMode() == GAMEMODE_DEMO)
        return;
    // A top score of 0 or below counts as none and is never taken over; demo play never writes it.
    // Without player info the old name stays beside the new score.
    mTopScore = mShownScore[0];
    if (PlayerInfo* player = Board().GetPlayerInfo())
        mTopScoreName = player->mName;
}

void InterfaceMgr::UpdateShotMeter()
{
    // Only during a shot outside fever does the meter follow the shot score; otherwise it just
    // eases toward its last target.
    if (Board().GetLogicState() == LOGIC_SHOT && !Board().IsFever()) {
        const int32_t shotScore = Board().GetShotScore();
        bool jumped = false;
        for (int32_t band : kMeterBands) {
            if (shotScore >= band && mShotMeterShown < band) {
                mShotMeterShown = mShotMeterTarget = band;
                mShotMeterReached = true;
                jumped = true;
                break;
            }
        }
        if (!jumped)
            mShotMeterTarget = shotScore;
        mShotMeterPeak = std::max(mShotMeterPeak, shotScore);
    }
    // The guard makes the peak reset happen only on the tick a running blink ends with the meter
    // empty; without it an idle blink would clear the peak each tick, even mid-shot.
    if (mShotMeterBlink != 0) {
        CountUp(mShotMeterBlink, kShotMeterBlinkLast);
        if (mShotMeterBlink == 0 && mShotMeterShown == 0)
            mShotMeterPeak = 0;
    }
    if (mShotMeterShown != mShotMeterTarget)
        MoveShotMeter();
}

void InterfaceMgr::MoveShotMeter()
{
    // Example: climbing from 0 to 30000 moves 1000 a tick; falling from 20000 to 0 moves 200 a
    // tick, taking 100 ticks.
    const int64_t gap = int64_t(mShotMeterTarget) - mShotMeterShown;
    mShotMeterShown = StepToward(mShotMeterShown, mShotMeterTarget, gap > 0 ? MeterStepUp(gap) : MeterStepDown(-gap));
    if (mShotMeterShown == 0) {
        // The award keeps its light until its animation is over.
        if (mShotMeterBlink == 0)
            mShotMeterPeak = 0;
        mShotMeterReached = false;
    }
    if (mShotMeterShown >= kMeterReachedScore)
        mShotMeterReached = true;
}

void InterfaceMgr::UpdateBalls()
{
    // An empty or settled tube ends any started load here: the gun is released as loaded and the
    // timer stops.
    if (mBalls.empty() || mBallsSettled) {
        if (mLoadGunTimer != 0) {
            Board().SetGunLoadLock(kGunLoaded);
            mLoadGunTimer = 0;
        }
        return;
    }
    mTubeGap = std::max(SaturateToInt32(int64_t(mTubeGap) - 3), 0);
    const int32_t visible = GetNumVisibleBalls();
    // On tick 20 of a load the top visible ball (the front is the bottom) is kicked up at 15, the
    // ones under it at 1.5.
    if (mLoadGunTimer != 0) {
        mLoadGunTimer = Increment(mLoadGunTimer);
        if (mLoadGunTimer == kKickTick) {
            for (int32_t i = 0; i < visible; ++i)
                mBalls[size_t(i)].mVY = i == visible - 1 ? kLoadKick : kStackKick;
        }
    }
    const float rest = float(RestLine());
    int32_t springBalls = int32_t(std::min<size_t>(mBalls.size(), kMaxSpringBalls));
    if (mLoadGunTimer > kKickTick - 1 && springBalls > 0)
        --springBalls;
    if (springBalls == 0)
        mStackTarget = 0;

    bool moving = false;
    BallInfo& bottom = mBalls.front();
    bottom.mY += bottom.mVY;
    // Landing puts the bottom ball on the rest line; it bounces back at 35% unless slower than 1,
    // which stops it: 4 down becomes 1.4 up.
    if (bottom.mY > rest) {
        bottom.mY = rest;
        bottom.mVY = std::fabs(bottom.mVY) >= 1 ? bottom.mVY * kBounce : 0;
        if (mStackTarget <= 0)
            mStackTarget = 1;
    } else if (bottom.mY < rest) {
        bottom.mVY += kGravity;
        moving = true;
    }

    const float h = float(BallHeight());
    for (int32_t i = 1; i < visible; ++i) {
        BallInfo& ball = mBalls[size_t(i)];
        BallInfo& below = mBalls[size_t(i - 1)];
        const float gap = below.mY - (ball.mY + ball.mVY) - h;
        if (gap < 0) {
            ball.mY = below.mY - h;
            // On contact the two share 37.5% of both speeds: a ball falling at 3 onto one at 1
            // goes up at 1.5 and pushes the lower to 2.5. Shares under 1 are dropped, so speeds
            // reach exactly 0.
            float impulse = (std::fabs(ball.mVY) + std::fabs(below.mVY)) * kImpulseShare;
            if (impulse < 1)
                impulse = 0;
            if (ball.mVY > 0)
                ball.mVY = 0;
            if (below.mVY < 0)
                below.mVY = 0;
            ball.mVY -= impulse;
            below.mVY += impulse;
            if (!moving)
                mStackTarget = std::max(mStackTarget, i + 1);
        } else {
            if (!moving && gap > kMovingGap)
                moving = true;
            ball.mVY += kGravity;
            ball.mY += ball.mVY;
        }
    }

    if (springBalls < mStackTarget)
        mStackTarget = springBalls;
    else if (mStackTarget > 0 && springBalls - mStackTarget > kStackSlack)
        mStackTarget = springBalls;

    // A loaded ball leaves once above the exit line after the kick, or anyway past kLastLoadTick,
    // so the gun can't be held for ever.
    if ((mLoadGunTimer > kKickTick && mBalls.back().mY < kLeaveY) || mLoadGunTimer > kLastLoadTick) {
        mLoadGunTimer = 0;
        mBalls.pop_back();
        // The first ball out of sight takes the place the loaded one left.
        if (mBalls.size() > size_t(kMaxVisibleBalls - 1))
            mBalls[size_t(kMaxVisibleBalls - 1)] = {kLeaveY, 0};
        Board().SetGunLoadLock(kGunLoaded);
    }

    // Settled only with no gap, load or delayed ball pending and every visible ball at speed
    // exactly 0.
    if (mTubeGap == 0 && mLoadGunTimer == 0 && mPendingBottomBall == 0) {
        const int32_t shown = GetNumVisibleBalls();
        mBallsSettled = std::all_of(mBalls.begin(), mBalls.begin() + shown, [](const BallInfo& ball) {
            return ball.mVY == 0;
        });
    }

    // One step a tick toward the target; each step unsettles the tube so the next tick runs again.
    if (mStackLevel != mStackTarget) {
        if (mStackLevel < mStackTarget) {
            ++mStackLevel;
            if (mStackLevel == mStackTarget && springBalls < mStackTarget)
                mStackTarget = springBalls;
        } else {
            --mStackLevel;
        }
        mBallsSettled = false;
    }
}

void InterfaceMgr::UpdateFeverSweep()
{
    if (mShotStartFeverLevel == -1)
        return;
    mFeverSweepTimer = Increment(mFeverSweepTimer);
    if (mFeverSweepTimer < kSweepStepTicks)
        return;
    mFeverSweepTimer = 0;
    const int32_t level = FeverLevel();
    if (level <= mShotStartFeverLevel) {
        mFeverSweep = -1;
        return;
    }
    // Example: start 2, level 5: the sweep shows 2, 3, 4 ten ticks apart; reaching 5 sets it back
    // to 2 in the same call, so 5 is never shown, and 3 comes again after 40 ticks.
    mFeverSweep = mFeverSweep == -1 ? mShotStartFeverLevel : Increment(mFeverSweep);
    if (mFeverSweep >= level) {
        mFeverSweepTimer = kSweepPause;
        mFeverSweep = mShotStartFeverLevel;
    }
}

void InterfaceMgr::UpdateButtonCover()
{
    BrambleButton* button = Board().GetReplayButton();
    if (!button)
        return;
    if (button->mDisabled) {
        mButtonCover = std::min(mButtonCover + 1, kCoverClosed);
        return;
    }
    if (mButtonCover <= 0)
        return;
    // The cover opens one a tick once the button is enabled; on the tick it is fully open the
    // button blinks 8 times in fever, once otherwise.
    if (--mButtonCover == 0)
        button->Blink(Board().IsFever() ? kFeverCoverBlinks : 1, false);
}

void InterfaceMgr::UpdateFeverAnim()
{
    if (mFeverAnim == 0 || Board().IsEndLevelDialogShown())
        return;
    mFeverAnim = Increment(mFeverAnim);
    const int32_t phase = CelebrationPhase(mFeverAnim);
    // At count 35 the phase is 3 and lights 3, 9, 15 and so on glow full; each phase lasts 10
    // ticks, so a light fades over 20 ticks and lights again 60 ticks after it last lit.
    for (int32_t j = 0; j < kNumFeverLights; ++j)
        mFeverGlow[j] = j % kCelebrationPhases == phase ? kFullGlow : std::max(mFeverGlow[j] - 1, 0);
}

} // namespace Quib

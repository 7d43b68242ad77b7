// A shot from the tick after the ball leaves the launcher to the next turn:
// the shot's ticks (the computer's click, the nudge, the stuck-ball rule),
// the ball paths kept for instant replay, the hit pegs popping one by one,
// the end of the shot with its texts, the prize bonuses and the no-orange
// penalty, the scoring, the total-miss coin and the wait for the panels.
#include <algorithm>
#include <cmath>

#include "core/Common.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/catalogue/CharacterMgr.h"
#include "game/catalogue/TrophyInfo.h"
#include "game/effects/EffectMgr.h"
#include "game/effects/FloatingText.h"
#include "game/effects/FloatingTextMgr.h"
#include "game/effects/InterfaceMgr.h"
#include "game/effects/SoundMgr.h"
#include "game/player/PlayerInfo.h"
#include "game/playfield/Ball.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

// Balls that keep moving without new hits are forced to give up their pegs
// this often once the shot has run KILLBALL_TIME1 ticks.
constexpr int32_t kForcePeriod = 700;
// Ticks a ball must rest before its pegs pop.
constexpr int32_t kRestTicks = 50;

// The pops speed up as the queue grows.
struct PopPace {
    int32_t mQueued;
    int32_t mDelay;
};
constexpr PopPace kPopPaces[] = {{70, 1}, {60, 2}, {50, 3}, {40, 4}};
constexpr int32_t kSlowPopDelay = 5;
static_assert(kSlowPopDelay <= LogicMgr::kMaxPopDelay);
constexpr int32_t kPopFlash = 1;
constexpr int32_t kPopVanishTicks = PhysObj::kVanishTicks;
constexpr int32_t kPopSoundInterval = 10;
constexpr int32_t kHiddenTextTick = -1000;

// The end-of-shot texts.
constexpr float kShotTextX = 330;
constexpr float kPegTextY = 150;
constexpr float kTotalTextY = 170;
constexpr int32_t kShotTextLife = 100000;
constexpr int32_t kShotTextFadeIn = 20;
constexpr int32_t kFirstPopDelay = LogicMgr::kMaxPopDelay;
constexpr int32_t kPenaltyPopDelay = 25;
constexpr float kDuelPenalty = -0.25f;
constexpr int32_t kPenaltyRounding = 5;
constexpr int32_t kPenaltyTextDelay = 30;
static_assert(kPenaltyPopDelay <= LogicMgr::kMaxPopDelay);

// Shot Extender.
constexpr float kExtenderTextDrop = 60;
constexpr int32_t kExtenderTextLife = 200;
constexpr int32_t kExtenderTextBlink = 120;
constexpr int32_t kExtenderBigShot = 25000;

// The prize bonuses run 125 ticks each and pay at the 75th.
constexpr int32_t kPrizeEndTick = 125;
constexpr int32_t kPrizePayTick = 75;

// The shot's texts fly to the player's score window.
constexpr int32_t kFlightHold = 100;
constexpr int32_t kFlightHoldWithStyle = 130;
constexpr int32_t kFlightTicks = 10;
constexpr int32_t kScoreWindowX[2] = {170, 530};
constexpr int32_t kScoreWindowY = -60;
constexpr float kArrivedScale = 0.5f;
constexpr int32_t kStyleTextLead = 20;

// The total-miss coin.
constexpr float kCoinX = 325;
constexpr float kCoinY = 280;
constexpr int32_t kCoinTip = 2;
constexpr int32_t kLastBallOdds = 80;
constexpr int32_t kOtherBallOdds = 60;

constexpr int32_t kDuelPostShotTicks = 150;

// The balls' first one is tracked while it is inside the field.
constexpr float kTrackWidth = 640;
constexpr float kTrackHeight = 520;

Ball* AsBall(const SmartPtr<PhysObj>& obj)
{
    return static_cast<Ball*>(obj.Get());
}

void ResetRestingCounts(Board& board)
{
    for (const SmartPtr<PhysObj>& obj : board.mBalls)
        AsBall(obj)->mStuckCount = 0;
}

int32_t PopDelay(int32_t queued)
{
    for (const PopPace& pace : kPopPaces)
        if (queued >= pace.mQueued)
            return pace.mDelay;
    return kSlowPopDelay;
}

// A text of the end of the shot: it stays put until it flies to the score.
FloatingText* AddShotText(LogicMgr& rules, const std::string& text, float y, int32_t font)
{
    FloatingText* added = rules.AddStandardText(text, kShotTextX, y, font);
    added->mVY = 0;
    added->mVAlign = -1;
    added->mLifetime = kShotTextLife;
    added->mFadeIn = kShotTextFadeIn;
    return added;
}

} // namespace

void LogicMgr::UpdateShot()
{
    ++mShotTicks;
    if (!mReplaying && mIsComputer[mCurPlayer]) {
        if (mPowerupCharges[POWERUP_FLIPPERS][mCurPlayer] > 0)
            CheckDoFlippers();
        else if (mStateTick == mComputerClickTick)
            MouseDown(0, 0, 1, false, true);
    }
    if (mClickedDuringShot && mNudgeTicks > 0) {
        --mNudgeTicks;
        for (const SmartPtr<PhysObj>& obj : mBoard->mBalls)
            AsBall(obj)->mVelY += -2 * PhysObj::mGravity;
    }
    if (mShotTicks >= KILLBALL_TIME1 && (mShotTicks - KILLBALL_TIME1) % kForcePeriod == 0) {
        mForcePegRemoval = true;
        mShotTicks = KILLBALL_TIME3;
    }
    if (mShotDelay > 0)
        --mShotDelay;
    if (!UpdateShotBalls() && mRemovePegDelay == 0)
        FinishShot();
}

bool LogicMgr::UpdateShotBalls()
{
    if (mBoard->mBalls.empty())
        return false;
    for (const SmartPtr<PhysObj>& obj : mBoard->mBalls) {
        Ball* ball = AsBall(obj);
        if (mReplaying)
            PlayBackBallPosition(ball);
        else if (mBallPositions.size() < kBallPositionCapacity)
            mBallPositions.push_back({mStateTick, ball->mBallIndex, ball->mX, ball->mY, ball->mVelX, ball->mVelY, false});
        if (ball->mHoleOutTicks > 0)
            continue;
        if (ball->mBucketTick != 0 && ball->mY < float(ball->mMinY))
            ball->mMinY = int32_t(ball->mY);
        AddBallTrail(ball);
    }
    UpdateWrapAroundBall();
    if (!mBoard->mBalls.empty()) {
        const Ball* first = AsBall(mBoard->mBalls.front());
        if (first->mX > 0 && first->mX < kTrackWidth && first->mY > 0 && first->mY < kTrackHeight) {
            mBallTrackX = first->mX;
            mBallTrackY = first->mY;
        }
    }
    CheckBallStop();
    return true;
}

// During playback the samples are held newest first: the due ones sit at
// the back. A zen turn's ball runs one tick ahead of its record.
void LogicMgr::PlayBackBallPosition(Ball* ball)
{
    const int32_t lead = mZenThisTurn ? 1 : 0;
    while (!mBallPositions.empty() && mBallPositions.back().mTick + lead < mStateTick)
        mBallPositions.pop_back();
    for (auto sample = mBallPositions.rbegin();
         sample != mBallPositions.rend() && sample->mTick + lead <= mStateTick; ++sample) {
        if (sample->mBallId != ball->mBallIndex)
            continue;
        ball->SetPos(sample->mX, sample->mY);
        ball->SetVelocity(sample->mVX, sample->mVY);
        ball->mReplaySynced = true;
        return;
    }
}

void LogicMgr::CheckBallStop()
{
    if (mRemovePegDelay != 0)
        return;
    if (mForcePegRemoval) {
        mForcePegRemoval = false;
    } else {
        const bool anyMoving = std::any_of(mBoard->mBalls.begin(), mBoard->mBalls.end(), [](const SmartPtr<PhysObj>& obj) {
            const Ball* ball = AsBall(obj);
            return !ball->mIsStatic && ball->mStuckCount < kRestTicks;
        });
        if (anyMoving)
            return;
    }
    ResetRestingCounts(*mBoard);
    if (mHitPegs.empty()) {
        mBoard->KillAllBalls();
        return;
    }
    mPendingPops = 0;
    mPegsPopped = mShotPegsHit - int32_t(mHitPegs.size());
    RemoveHitPegs();
}

void LogicMgr::RemoveHitPegs()
{
    if (mHitPegs.empty() && mPendingPops <= 0)
        return;
    int32_t queued = int32_t(mHitPegs.size());
    if (mPendingPops > 0) {
        // A step for a peg that left earlier in the shot, with nothing to pop.
        queued += mPendingPops;
        --mPendingPops;
    } else {
        PhysObj* peg = mHitPegs.front().Get();
        const QuibVector2 center = peg->GetCenter();
        mLastPopX = center.x;
        mLastPopY = center.y;
        if (peg->mVisible) {
            if (peg->mPegInfo)
                peg->mPegInfo->DoFlash(kPopFlash);
            peg->mDeactivateTicks = kPopVanishTicks;
        }
        mHitPegs.pop_front();
        --queued;
    }
    if (queued > 0)
        mRemovePegDelay = PopDelay(queued);
    mBoard->mSoundMgr->AddSound(SOUND_PEGPOP, 0, 0, 0, kPopSoundInterval, -1);
    ++mPegsPopped;
    UpdatePopTexts();
    mShotTicks = std::min(mShotTicks, KILLBALL_TIME3);
    ResetRestingCounts(*mBoard);
}

// The shot's total climbs with the pops; a duel shot without an orange peg
// keeps its texts hidden for the penalty.
void LogicMgr::UpdatePopTexts()
{
    FloatingTextMgr& texts = *mBoard->mFloatingTextMgr;
    FloatingText* total = texts.GetTextById(mShotScoreTextId);
    if (!total)
        return;
    FloatingText* pegText = texts.GetTextById(mPegScoreTextId);
    if (mHitGoalThisShot || !mDuel) {
        if (mFever)
            return;
        const int32_t popped = mHitGoalThisShot ? std::min(mShotPegsHit, mPegsPopped)
                                                : mShotPegsHit - int32_t(mHitPegs.size()) - mPendingPops;
        const int32_t shown = std::max(popped, 1);
        const int32_t base = std::max(0, mShotScore - mShotPegValueSum * mShotPegsHit);
        total->SetText(CommaSeperate(base + shown * mShotPegValueSum));
        if (pegText) {
            const std::string sum = CommaSeperate(mShotPegValueSum);
            pegText->SetText(popped > 1 ? StrFormat("%s x %d Pegs", sum.c_str(), shown)
                                        : StrFormat("%s x %d Peg", sum.c_str(), 1));
        }
        return;
    }
    for (int32_t id : {mShotScoreTextId, mPegScoreTextId, mStyleTextId})
        if (FloatingText* text = texts.GetTextById(id))
            text->mTick = kHiddenTextTick;
}

bool LogicMgr::HasNoOrangePenalty() const
{
    return mBoard->mTrophy && mBoard->mTrophy->mScorePenaltyForNoOrange != 0;
}

void LogicMgr::FinishShot()
{
    if (mBoard->mCharacterMgr)
        mBoard->mCharacterMgr->mYinYangEye = false;
    if (mIsComputer[mCurPlayer] && mPowerupCharges[POWERUP_FLIPPERS][mCurPlayer] > 0 && mComputerFlipperRelease >= 0)
        FlipperClick(false);
    mBoard->SetSlowMo(false, Board::kIdleSlowMoRate);
    WriteClickTimes();

    FloatingTextMgr& texts = *mBoard->mFloatingTextMgr;
    if (mShotExtender && !mFever) {
        // The turn comes back before the shot is scored; its points wait in mShotScore.
        texts.EraseText(mPegScoreTextId);
        mPegScoreTextId = 0;
        const Gun& gun = *mBoard->mGun;
        FloatingText* text = AddStandardText("Shot Extender!", gun.mCenterX, gun.mCenterY + kExtenderTextDrop, -1);
        text->mLifetime = kExtenderTextLife;
        text->mBlink = kExtenderTextBlink;
        text->mVY = 0;
        mShotExtender = false;
        if (mBallsLeft[mCurPlayer] == 0 || (!mDuel && mShotScore >= kExtenderBigShot))
            IncNumBalls(1, 0, false);
        mCornerText = "ShotExtender";
        SetState(LOGIC_WAIT_INTERFACE);
        return;
    }

    mBoard->mInterfaceMgr->DoFeverBlink();
    SetState(LOGIC_POST_SHOT);
    texts.EraseText(mPegScoreTextId);
    texts.EraseText(mHintTextId);
    mPegScoreTextId = 0;
    mHintTextId = 0;
    if ((mShotPegValueSum != 0 || mDuel) && !mFever)
        MakeShotEndTexts();

    mPegsGone = int32_t(std::count_if(mPegs.begin(), mPegs.end(), [](const SmartPtr<PhysObj>& peg) {
        return (peg->mPegInfo && peg->mPegInfo->mHit) || !peg->mVisible;
    }));
    if (ClearedLevel(false)) {
        // The pegs left over pop with the shot's.
        mHitPegs.insert(mHitPegs.end(), mOtherPegs.begin(), mOtherPegs.end());
        mOtherPegs.clear();
    }
    if (mShotPegsHit > 0) {
        const int32_t gone = mShotPegsHit - int32_t(mHitPegs.size());
        mPegsPopped = 0;
        if (!mHitGoalThisShot && (mDuel || HasNoOrangePenalty())) {
            mRemovePegDelay = kPenaltyPopDelay;
            mPegsPopped = gone;
        } else {
            mPendingPops = std::max(0, gone);
            mRemovePegDelay = kFirstPopDelay;
        }
    }
}

void LogicMgr::MakeShotEndTexts()
{
    std::string pegLine;
    std::string totalLine;
    int32_t startTick = 0;
    const bool plain = mHitGoalThisShot || (!mDuel && !HasNoOrangePenalty());
    if (plain) {
        pegLine = StrFormat("%s x Pegs\n", CommaSeperate(mShotPegValueSum).c_str());
    } else {
        pegLine = "No Orange";
        totalLine = HasNoOrangePenalty() ? StrFormat("%d%%", mBoard->mTrophy->mScorePenaltyForNoOrange) : "-25%";
        startTick = kHiddenTextTick;
    }
    FloatingText* pegText = AddShotText(*this, pegLine, kPegTextY, FONT_OVERLOAD16OUTLINE_ID);
    FloatingText* totalText = AddShotText(*this, totalLine, kTotalTextY, FONT_OVERLOAD24OUTLINE_ID);
    pegText->mTick = startTick;
    totalText->mTick = startTick;
    mPegScoreTextId = pegText->mId;
    mShotScoreTextId = totalText->mId;
    AddStyleScoreText(int32_t(kShotTextX), int32_t(kTotalTextY));
}

void LogicMgr::UpdatePostShot()
{
    if (mFever && (UpdateFeverScoreText() || mRemovePegDelay != 0))
        return;
    if (!UpdatePrizeBonuses())
        return;
    if (!mHitGoalThisShot && (mDuel || HasNoOrangePenalty()))
        ApplyNoOrangePenalty();
    else if (StartTotalMiss())
        return;
    ScoreShot();
    SendShotTextsToScore();
    mBoard->mInterfaceMgr->EndShot();
    SetState(LOGIC_POST_POST_SHOT);
}

// The super or ultra shot, then the triple score, each shown for a while
// with its bonus paid at the same tick.
bool LogicMgr::UpdatePrizeBonuses()
{
    const bool deserved = !mDuel || mHitGoalThisShot;
    if (mSuperShot && mSuperShotTick == 0 && deserved)
        mSuperShotTick = 1;
    if (mTripleScoreActive && mTripleScoreTick == 0 && deserved)
        mTripleScoreTick = 1;

    FloatingTextMgr& texts = *mBoard->mFloatingTextMgr;
    const auto pay = [&](int32_t bonus, const char* line) {
        FloatingText* pegText = texts.GetTextById(mPegScoreTextId);
        if (!pegText)
            return;
        mBoard->mSoundMgr->AddSound(SOUND_AAH, 0, 0, 0, 0, -1);
        IncShotScore(bonus);
        pegText->SetText(line);
        mShownShotScore = mShotScore;
        if (FloatingText* total = texts.GetTextById(mShotScoreTextId))
            total->SetText(CommaSeperate(mShotScore));
    };
    if (mSuperShotTick >= 1 && mSuperShotTick < kPrizeEndTick) {
        if (++mSuperShotTick == kPrizePayTick) {
            if (mUltraShot)
                pay(mShotScore / 2, "Ultra shot! +50%");
            else
                pay((mShotScore / 20) * 5, "Super shot! +25%");
        }
        return false;
    }
    if (mTripleScoreTick >= 1 && mTripleScoreTick < kPrizeEndTick) {
        if (++mTripleScoreTick == kPrizePayTick)
            pay(2 * mShotScore, "Score Tripled!");
        return false;
    }
    return true;
}

// A duel shot without an orange peg, or one under a challenge's penalty:
// the shot scores nothing and the player's score changes by its share.
void LogicMgr::ApplyNoOrangePenalty()
{
    const float share = HasNoOrangePenalty() ? float(mBoard->mTrophy->mScorePenaltyForNoOrange) / 100 : kDuelPenalty;
    FloatingTextMgr& texts = *mBoard->mFloatingTextMgr;
    if (FloatingText* pegText = texts.GetTextById(mPegScoreTextId)) {
        const int32_t delay = mShotPegsHit > 0 ? kPenaltyTextDelay : 0;
        pegText->mTick = -delay;
        if (FloatingText* total = texts.GetTextById(mShotScoreTextId))
            total->mTick = -delay;
        mBoard->mSoundMgr->AddSound(share < 0 ? SOUND_PENALTY : SOUND_RAINBOW, 0, 0, delay, 0, -1);
    }
    mShotScore = 0;
    mShotStyleScore = 0;
    const double change = std::floor(double(mScore[mCurPlayer]) * std::fabs(double(share)) / kPenaltyRounding) *
                          kPenaltyRounding;
    const int32_t amount = int32_t(std::fabs(std::trunc(change)));
    if (amount != 0)
        IncScore(share < 0 ? -amount : amount, false);
}

// Nothing hit and no ball caught: the coin decides whether the ball comes back.
bool LogicMgr::StartTotalMiss()
{
    const bool noFreeBalls = mBoard->mTrophy && mBoard->mTrophy->mNoFreeballs;
    if (mShotScore > 0 || mShotPegsHit != 0 || mDuel || mFreeBallThisShot || noFreeBalls)
        return false;
    mBoard->mSoundMgr->AddSound(SOUND_COINSPIN, 0, 0, 0, 0, -1);
    mBoard->mInterfaceMgr->EndShot();
    mBoard->mEffectMgr->AddCoinFlip(kCoinX, kCoinY, GetTotalMissIsFreeBall());
    mCoinFlipThisShot = true;
    SetState(LOGIC_TOTAL_MISS);
    return true;
}

void LogicMgr::ScoreShot()
{
    if (mFever)
        mGameStats[mCurPlayer].mBestFever = mShotScore;
    else
        mGameStats[mCurPlayer].CheckBestShot(mShotScore);
    const int32_t points = mShotScore + mShotStyleScore;
    mStyleScoreTotal += mShotStyleScore;
    IncScore(points, false);
    // Set after the player's score: a replay carries its shot's points alone.
    mBoard->mReplayScore = points;
    if (mFever)
        mBoard->mEffectMgr->FinishFeverRainbow();
}

// The total flies to the player's score window, which holds its own score
// back until the text arrives; the style points follow it.
void LogicMgr::SendShotTextsToScore()
{
    FloatingTextMgr& texts = *mBoard->mFloatingTextMgr;
    FloatingText* total = texts.GetTextById(mShotScoreTextId);
    if (!total)
        return;
    FloatingText* style = texts.GetTextById(mStyleTextId);
    FloatingText* pegText = texts.GetTextById(mPegScoreTextId);
    const int32_t hold = style ? kFlightHoldWithStyle : kFlightHold;
    const int32_t pegDelay = pegText ? std::max(0, pegText->mTick) : 0;
    const int32_t totalDelay = std::max(0, total->mTick);
    const int32_t corner = kScoreWindowX[mCurPlayer == 1 ? 1 : 0];

    total->HoldPos(hold);
    total->MoveTo(corner, kScoreWindowY, kFlightTicks);
    total->AddScale(1, hold + totalDelay);
    total->AddScale(kArrivedScale, hold + totalDelay + kFlightTicks);
    total->mLifetime = hold + totalDelay + kFlightTicks;
    mBoard->mInterfaceMgr->AddScoreUpdateDelay(total->mLifetime - total->mTick);
    if (pegText)
        pegText->mLifetime = hold + pegDelay;
    if (style) {
        style->mTick = -kStyleTextLead;
        style->HoldPos(hold - kStyleTextLead);
        style->MoveTo(corner, kScoreWindowY, kFlightTicks);
        style->AddScale(1, hold - kStyleTextLead);
        style->AddScale(kArrivedScale, hold - kStyleTextLead + kFlightTicks);
        style->mLifetime = hold - kStyleTextLead + kFlightTicks;
    }
}

bool LogicMgr::GetTotalMissIsFreeBall() const
{
    if (!mDuel && !mIsComputer[0]) {
        // Until the player has been told about the coin, it always pays.
        const PlayerInfo* profile = mBoard->GetPlayerInfo();
        if (profile && !profile->IsTipSet(kCoinTip))
            return true;
    }
    const int32_t odds = mBallsLeft[mCurPlayer] == 0 ? kLastBallOdds : kOtherBallOdds;
    return mShotRand2 % 100 <= odds;
}

void LogicMgr::UpdateTotalMiss()
{
    std::vector<Effect*> coins;
    mBoard->mEffectMgr->GetEffectsByType(coins, EFFECT_COIN_FLIP);
    const bool spinning =
        std::any_of(coins.begin(), coins.end(), [](const Effect* coin) { return coin->mSize >= 0; });
    if (spinning && !IsTurnWaitOverdue())
        return;
    if (GetTotalMissIsFreeBall()) {
        mBoard->mSoundMgr->AddSound(SOUND_FREEBALL, 0, 0, 0, 0, -1);
        IncNumBalls(1, 0, false);
        SetState(LOGIC_POST_POST_SHOT);
    } else {
        mBoard->mSoundMgr->AddSound(SOUND_COINSPIN_NO, 0, 0, 0, 0, -1);
        BeginTurn(true);
    }
}

// The next turn waits for the last hit peg of the shot to pop and vanish:
// a peg left lit would stand in the way of the next shots and score nothing.
bool LogicMgr::IsPoppingPegs() const
{
    if (mRemovePegDelay != 0 || mPendingPops > 0 || !mHitPegs.empty())
        return true;
    return std::any_of(mPegs.begin(), mPegs.end(), [](const SmartPtr<PhysObj>& peg) {
        return peg->mDeactivateTicks != 0;
    });
}

// Pops queued with none scheduled (the pegs left over when a shot that hit
// none clears the level, or a damaged record's) would wait for ever: the
// next one comes now.
void LogicMgr::StartStalledPops()
{
    if (mRemovePegDelay == 0 && (mPendingPops > 0 || !mHitPegs.empty()))
        RemoveHitPegs();
}

bool LogicMgr::IsTurnWaitOverdue() const
{
    return mStateTick > kTurnWaitLimit;
}

// The pops still to come, all at once: every hit peg left and every peg
// still counting down vanishes with the objects' next tick.
void LogicMgr::FinishPopsAtOnce()
{
    for (const SmartPtr<PhysObj>& peg : mHitPegs)
        if (peg->mVisible)
            peg->mDeactivateTicks = 1;
    for (const SmartPtr<PhysObj>& peg : mPegs)
        if (peg->mDeactivateTicks != 0)
            peg->mDeactivateTicks = 1;
    mHitPegs.clear();
    mPendingPops = 0;
    mRemovePegDelay = 0;
}

void LogicMgr::UpdatePostPostShot()
{
    const bool overdue = IsTurnWaitOverdue();
    if (overdue)
        FinishPopsAtOnce();
    else if (mDuel && mStateTick < kDuelPostShotTicks)
        return;
    if (IsPoppingPegs()) {
        StartStalledPops();
        return;
    }
    if (!mBoard->mInterfaceMgr->mBallsSettled && !overdue)
        return;
    if (ClearedLevel(false))
        DoLevelDone();
    else
        BeginTurn(true);
}

} // namespace Quib

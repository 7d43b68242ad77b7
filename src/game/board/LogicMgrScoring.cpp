// Peg hits and the score: a hit lights the peg, takes it from the level's
// sets and scores it with the multiplier of the orange pegs left; the shot
// score hands out free balls at its thresholds, and the players' scores
// never fall below 0. The shot score is (pegs hit) x (sum of their values):
// each hit adds the new sum plus its own value times the earlier hits.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/Common.h"
#include "core/MTRand.h"
#include "core/Saturate.h"
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/catalogue/TrophyInfo.h"
#include "game/effects/EffectMgr.h"
#include "game/effects/FloatingText.h"
#include "game/effects/InterfaceMgr.h"
#include "game/effects/SoundMgr.h"
#include "game/kit/BrambleCommon.h"
#include "game/playfield/Ball.h"
#include "game/playfield/Emitter.h"
#include "game/playfield/Hole.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

constexpr int32_t kGoalValue = 100;
constexpr int32_t kScoreValue = 500;
constexpr int32_t kPlainValue = 10;
constexpr int32_t kAllGoneMult = 100;
constexpr int32_t kClearModeAllGoneMult = 10;

// A hit on a peg hit at most this many ticks ago (the peg's hit counter
// starts at 1) keeps the ball from counting as resting.
constexpr int32_t kRecentHitTicks = 20;
// Brick hits this close together make the ball slide.
constexpr int32_t kSlideWindow = 19;
constexpr float kSlideTopSpeed = 10;
constexpr float kSlideSpeedFactor = 0.5f;
constexpr int32_t kSlideBase = 7;
constexpr int32_t kFlipperManiacHits = 4;
constexpr int32_t kExtremeSlideHits = 12;
constexpr int32_t kSlideReactionHits = 16;
constexpr int32_t kSlideSureReactionHits = 20;
// The shot's first random number decides a reaction 20 times in 100.
constexpr int32_t kReactionChance = 19;
constexpr float kFarFromClickSquared = 60 * 60;
constexpr int32_t kMusicSlowPegs[] = {15, 5};
// The level statistics note the balls left at the last three orange pegs.
constexpr int32_t kStatsGoalPegs = 3;
constexpr int32_t kFeverHoleWorth = 100000;
// The extreme-fever letters start again when the last peg goes in fever.
constexpr int32_t kFeverDelay = 10;
constexpr int32_t kCoolClearFeverDelay = 30;

constexpr int32_t kFreeBallThresholds[] = {25000, 75000, 125000};
constexpr float kMegaShotX = 100;
constexpr float kMegaShotY = 88;

// The peg text.
constexpr int32_t kPegTextLife = 50;
constexpr int32_t kPegTextFade = 10;
constexpr int32_t kPointBoostColor = 0xFF88FF;
constexpr float kPointBoostDrift = -0.5f;
constexpr int32_t kPointBoostDelay = 35;
constexpr float kFeverTextScales[][2] = {{0.2f, 0}, {1.6f, 10}, {1.3f, 12}};

// The hit sound rises with the hits of the shot and changes with its score.
constexpr int32_t kPegHit3Score = 74999;
constexpr int32_t kPegHit2Score = 24999;
constexpr int32_t kPitchOffset = 12;
constexpr int32_t kTopPitch = 17;

// The burst when the level is cleared.
constexpr int32_t kClearSparkles = 8;
constexpr float kSparkleStep = 3.14159265f / 4;
constexpr float kSparkleSpeed = 4;
constexpr float kSparkleSpeedBase = 0.75f;
constexpr int32_t kSparkleSpread = 10;
constexpr float kSparkleSpreadScale = 20;
constexpr int32_t kSparkleLife = 1000;
constexpr int32_t kSparkleLayer = 0;
constexpr size_t kMultiballMadnessBalls = 2;

// The Orange Attack target: hits of orange pegs in one shot, by the orange
// pegs at the shot's start; 0 when too few are left for one.
int32_t OrangeAttackTarget(int32_t atStart)
{
    if (atStart > 30)
        return 15;
    if (atStart > 20)
        return 10;
    if (atStart > 15)
        return 9;
    if (atStart > 10)
        return 8;
    if (atStart > 6)
        return atStart - 2;
    if (atStart > 4)
        return atStart - 1;
    return 0;
}

float Speed(const Ball& ball)
{
    return std::sqrt(ball.mVelX * ball.mVelX + ball.mVelY * ball.mVelY);
}

// Where a peg's texts stand: its centre, one radius lower for a round peg.
QuibVector2 TextPoint(PhysObj* peg)
{
    QuibVector2 point = peg->GetCenter();
    if (peg->mShape == SHAPE_CIRCLE)
        point.y += static_cast<Ball*>(peg)->mRadius;
    return point;
}

// A hit made by the ball itself: the first hits of the shot's first ball,
// hits straight off a flipper and hits while sliding on bricks.
void NoteBallHit(LogicMgr& rules, Ball* ball, PhysObj* peg)
{
    const float styleX = ball->mX;
    const float styleY = ball->mY - LogicMgr::kStyleShotRise;
    if (ball->mBallIndex == 0) {
        if (!rules.mBallTouchedAny && rules.mNeedDrawClick) {
            const QuibVector2 center = peg->GetCenter();
            const float dx = center.x - float(ScreenToBoardX(rules.mArmClickX));
            const float dy = center.y - float(ScreenToBoardY(rules.mArmClickY));
            rules.mFarFromClick = dx * dx + dy * dy > kFarFromClickSquared;
        }
        rules.CheckPegHitSkillShot(ball, peg);
    }
    if (ball->mHitFlipper) {
        ball->mHitFlipper = false;
        if (++rules.mFlipperBounceCount == kFlipperManiacHits)
            rules.DoStyleShot(styleX, styleY, STYLE_FLIPPERMANIAC, peg);
    }
    if (ball->mBrickRunTicks > 0) {
        const int32_t slideHits = ++ball->mBrickRunCount;
        if (slideHits == kExtremeSlideHits)
            rules.DoStyleShot(styleX, styleY, STYLE_EXTREMESLIDE, peg);
        if ((slideHits == kSlideReactionHits && rules.mShotRand1 % 100 <= kReactionChance) ||
            slideHits == kSlideSureReactionHits)
            rules.DoFenzo();
    }
}

// An orange peg leaves the goal set: the multiplier blinks when the next
// one differs, Orange Attack comes at its target, and the music follows.
void TakeGoalPeg(LogicMgr& rules, Ball* ball, const SmartPtr<PhysObj>& peg)
{
    rules.mHitGoalThisShot = true;
    rules.mGoalPegs.erase(peg);
    const int32_t left = int32_t(rules.mGoalPegs.size());
    const int32_t nextMult = rules.CalcScoreMult(left);
    if (nextMult != rules.mScoreMult && nextMult < kAllGoneMult)
        rules.mBoard->mInterfaceMgr->DoFeverMultBlink();

    const int32_t hits = ++rules.mGoalPegsHitThisShot;
    if (hits == OrangeAttackTarget(hits + left))
        rules.DoStyleShot(ball->mX, ball->mY - LogicMgr::kStyleShotRise, STYLE_ORANGEATTACK, peg.Get());
    BramblewickApp* app = rules.mBoard->mApp;
    if (app && std::find(std::begin(kMusicSlowPegs), std::end(kMusicSlowPegs), left) != std::end(kMusicSlowPegs))
        app->mGameMusic.SetMusicSpeed(0);
    const int32_t stage = rules.CalcFeverLevel(left);
    if (stage > rules.mFeverLevel && app)
        app->mGameMusic.SetMusicIntensityIncreasePending(stage);
    rules.mFeverLevel = stage;
}

// The last peg of the level went with this hit (outside a duel).
void NoteAllPegsCleared(LogicMgr& rules, Ball* ball, PhysObj* peg)
{
    rules.mAllPegsCleared = true;
    const bool coolClear =
        rules.mPegHits.size() > 1 && std::any_of(rules.mPegHits.begin(), rules.mPegHits.end(),
                                                 [](const LogicMgr::PegHitInfo& hit) { return hit.mPegType == PEG_GOAL; });
    if (coolClear)
        rules.DoStyleShot(ball->mX, ball->mY - LogicMgr::kStyleShotRise, STYLE_COOLCLEAR, peg);
    if (rules.mFever)
        rules.AddExtremeFeverEffect(coolClear ? kCoolClearFeverDelay : kFeverDelay);
}

void AddPegScoreText(LogicMgr& rules, PhysObj* peg, PegType type, int32_t value)
{
    const QuibVector2 at = TextPoint(peg);
    const int32_t font = rules.mFever ? FONT_OVERLOAD16OUTLINE_ID : FONT_OVERLOAD12OUTLINE_ID;
    FloatingText* text = rules.AddStandardText(StrFormat("%d", value), at.x, at.y, font);
    text->mLifetime = kPegTextLife;
    text->mVAlign = -1;
    text->mVY = 0;
    text->mFadeOut = kPegTextFade;
    rules.mPegScoreTextId = text->mId;
    if (rules.mFever) {
        for (const auto& key : kFeverTextScales)
            text->AddScale(key[0], int32_t(key[1]));
        rules.mBoard->mEffectMgr->AddFeverPointsBlast(at.x, at.y);
    }
    if (type != PEG_SCORE)
        return;
    FloatingText* boost = rules.AddStandardText("Point Boost!", at.x, at.y, -1);
    boost->mColor = kPointBoostColor;
    boost->mVY = kPointBoostDrift;
    boost->mTick = -kPointBoostDelay;
    boost->mFadeOut = kPegTextFade;
    rules.mBoard->mSoundMgr->AddSound(SOUND_POINTBOOST, 0, 0, 0, 0, -1);
}

void PlayPegHitSound(LogicMgr& rules)
{
    SoundMgr* sounds = rules.mBoard->mSoundMgr;
    if (rules.mShotScore > kPegHit3Score) {
        sounds->AddSound(SOUND_PEGHIT3, 0, 0, 0, 0, -1);
        return;
    }
    const float pitch = float(std::min(rules.mShotPegsHit - kPitchOffset, kTopPitch));
    sounds->AddSound(rules.mShotScore > kPegHit2Score ? SOUND_PEGHIT2 : SOUND_PEGHIT, pitch, 0, 0, 0, -1);
}

// The hit that clears the level: a burst, the cymbal, eight sparkles flying
// out, the style shots of a fine finish, and fever.
void CelebrateClear(LogicMgr& rules, Ball* ball, PhysObj* peg)
{
    Board* board = rules.mBoard;
    const QuibVector2 at = peg->GetCenter();
    board->mEffectMgr->AddFeverBlast(at.x, at.y);
    board->mSoundMgr->AddSound(SOUND_CYMBAL, 0, 0, 0, 0, -1);
    for (int32_t i = 0; i < kClearSparkles; ++i) {
        const float angle = kSparkleStep * float(i);
        const float speedX = kSparkleSpeed * (kSparkleSpeedBase + float(Rand() % kSparkleSpread) / kSparkleSpreadScale);
        const float speedY = kSparkleSpeed * (kSparkleSpeedBase + float(Rand() % kSparkleSpread) / kSparkleSpreadScale);
        Effect* sparkle = board->mEffectMgr->AddEffect(EFFECT_SPARKLE_FEVER, at.x, at.y, kSparkleLayer);
        sparkle->mVX = speedX * std::cos(angle);
        sparkle->mVY = speedY * std::sin(angle);
        sparkle->mLife = kSparkleLife;
        sparkle->mGravity = PhysObj::mGravity;
    }
    const float styleX = ball->mX;
    const float styleY = ball->mY - LogicMgr::kStyleShotRise;
    if (board->mBalls.size() == kMultiballMadnessBalls)
        rules.DoStyleShot(styleX, styleY, STYLE_MULTIBALLMADNESS, peg);
    else if (ball->mBucketTick != 0)
        rules.DoStyleShot(styleX, styleY, STYLE_BUCKETFEVER, peg);
    rules.DoFever();
}

} // namespace

int32_t LogicMgr::CalcScoreMult(int32_t goalPegsLeft) const
{
    if (goalPegsLeft >= 16)
        return 1;
    if (goalPegsLeft >= 11)
        return 2;
    if (goalPegsLeft >= 7)
        return 3;
    if (goalPegsLeft >= 4)
        return 5;
    if (goalPegsLeft >= 1)
        return 10;
    return mClearMode ? kClearModeAllGoneMult : kAllGoneMult;
}

int32_t LogicMgr::CalcFeverLevel(int32_t goalPegsLeft) const
{
    if (goalPegsLeft <= 3)
        return 6;
    if (goalPegsLeft <= 6)
        return 5;
    if (goalPegsLeft <= 10)
        return 4;
    if (goalPegsLeft <= 15)
        return 3;
    if (goalPegsLeft <= 20)
        return 2;
    return 1;
}

void LogicMgr::PegHit(Ball* ball, PhysObj* peg, bool chained)
{
    PegInfo* info = peg->mPegInfo.Get();
    if (!info)
        return;
    if (!chained && ball->mTicksSinceHit == 0 && peg->mShape == SHAPE_POLY) {
        if (mStateTick - ball->mLastBrickHitTick <= kSlideWindow)
            ball->mBrickRunTicks =
                int32_t((kSlideTopSpeed - std::min(Speed(*ball), kSlideTopSpeed)) * kSlideSpeedFactor) + kSlideBase;
        ball->mLastBrickHitTick = mStateTick;
    }
    info->IncCrumble();
    if (info->mHit) {
        if (info->mHitTicks <= kRecentHitTicks)
            ball->mStuckCount = 0;
        return;
    }

    // The sets may hold the last counted reference.
    const SmartPtr<PhysObj> held = peg;
    const PegType type = PegType(info->mType);
    if (ball->mFireball && !ball->mHasHat) {
        peg->SetActive(false);
        ++mPegsGone;
    }
    if (!chained)
        NoteBallHit(*this, ball, peg);
    mShotTicks = std::min(mShotTicks, KILLBALL_TIME2);
    mScoreMult = CalcScoreMult(int32_t(mGoalPegs.size()));
    info->SetHit(true);
    info->DoFlash(0);
    if (!peg->mId.empty())
        for (const SmartPtr<Emitter>& emitter : mBoard->mEmitters)
            if (emitter->mTriggerObj == peg->mId)
                emitter->Trigger();

    if (type == PEG_GOAL)
        TakeGoalPeg(*this, ball, held);
    else
        mOtherPegs.erase(held);
    if (!mDuel && mGoalPegs.empty() && mOtherPegs.empty())
        NoteAllPegsCleared(*this, ball, peg);

    int32_t base = type == PEG_GOAL ? kGoalValue : type == PEG_SCORE ? kScoreValue : kPlainValue;
    // At the multiplier of the cleared level a purple peg counts as orange.
    if (type == PEG_SCORE && mScoreMult == kAllGoneMult)
        base = kGoalValue;
    const int32_t value = mScoreMult * base;
    mShotPegValueSum += value;
    IncShotScore(mShotPegValueSum + value * mShotPegsHit);
    mHitPegs.push_back(held);
    ++mShotPegsHit;

    const int32_t goalLeft = GetGoalPegsLeft();
    if (type == PEG_GOAL && goalLeft >= 0 && goalLeft <= kStatsGoalPegs)
        mLevelStats.mBallsLeftAt[goalLeft] = uint32_t(mBallsLeft[0]);
    AddPegScoreText(*this, peg, type, value);
    if (!chained)
        PlayPegHitSound(*this);
    if (ClearedLevel(true) && !mFever)
        CelebrateClear(*this, ball, peg);
    if (!mDuel && mGoalPegs.empty() && mOtherPegs.empty())
        for (const SmartPtr<PhysObj>& obj : mBoard->mObjects)
            if (obj->mShape == SHAPE_HOLE && obj->mId == "fever")
                static_cast<Hole*>(obj.Get())->mScore = kFeverHoleWorth;
    if (type == PEG_POWERUP) {
        ++mPowerupPegsHitThisShot;
        mGreenHitLevel = true;
        mHitPowerupThisShot = true;
        DoPowerup(ball, peg, POWERUP_NONE, false);
    }
    if (ball->mElectrified) {
        ball->SetElectrified(false, 0);
        DoChainLightning(ball, peg);
    }
}

void LogicMgr::IncShotScore(int32_t points)
{
    // A level's holes pay what their file says: the score stops at the limits.
    const int32_t old = mShotScore;
    mShotScore = SaturateToInt32(int64_t(old) + points);
    if (ClearedLevel(false))
        return;
    const TrophyInfo* challenge = mBoard->mTrophy;
    const bool noFreeBalls = challenge && challenge->mNoFreeballs;
    const int32_t sounds[] = {SOUND_EXTRABALL, SOUND_EXTRABALL2, SOUND_EXTRABALL3};
    for (size_t i = 0; i < std::size(kFreeBallThresholds); ++i) {
        const int32_t threshold = kFreeBallThresholds[i];
        if (old >= threshold || mShotScore < threshold)
            continue;
        mBoard->mInterfaceMgr->mShotMeterShown = mShotScore;
        mBoard->mInterfaceMgr->DoShotMeterBlink();
        if (mDuel)
            DoStyleShot(kMegaShotX, kMegaShotY, STYLE_MEGASHOT, nullptr);
        if (noFreeBalls)
            continue;
        if (!mDuel)
            IncNumBalls(1, 0, false);
        mBoard->mSoundMgr->AddSound(sounds[i], 0, 0, 0, 0, -1);
        ++mGameStats[mCurPlayer].mScoreFreeBalls[i];
        mScoreFreeBallThisShot = true;
    }
}

void LogicMgr::IncScore(int32_t points, bool settle)
{
    int32_t& score = mScore[mCurPlayer];
    score = std::max(SaturateToInt32(int64_t(score) + points), 0);
    if (mCurPlayer == 0)
        mBoard->mReplayScore = SaturateToInt32(int64_t(mBoard->mReplayScore) + points);
    if (settle)
        mBoard->mInterfaceMgr->SettleDown();
}

} // namespace Quib

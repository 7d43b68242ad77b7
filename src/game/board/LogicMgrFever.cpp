// Fever, the finale of a level: the hit on the last orange peg slows the
// world and zooms in, sends the bucket away and raises the score holes; when
// the shot ends the rules count its score up on a banner and then pay a
// bonus for every ball left in the tube.
#include <algorithm>

#include "core/Common.h"
#include "framework/graphics/Image.h"
#include "framework/sound/SoundInstance.h"
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/catalogue/TrophyInfo.h"
#include "game/effects/EffectMgr.h"
#include "game/effects/FloatingText.h"
#include "game/effects/FloatingTextMgr.h"
#include "game/effects/InterfaceMgr.h"
#include "game/effects/SoundMgr.h"
#include "game/playfield/Mover.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

// The slow motion of the fever hit: it eases down to half speed and holds
// there until the balls have settled (the contact rules end it).
constexpr int32_t kFeverSlowRate = 100;
constexpr int32_t kFeverSlowTarget = 500;
constexpr int32_t kFeverSlowStep = 1;
constexpr int32_t kFeverSlowRampDelay = Board::kMaxSlowMoRampDelay;

constexpr int32_t kExtremeFeverDelay = 10;
constexpr float kExtremeFeverX = 325;
constexpr float kExtremeFeverY = 100;
constexpr float kExtremeFeverZoomedY = 50;

// The bucket's parts leave straight downwards.
constexpr int32_t kSentAwayMoverKind = -11;
constexpr int32_t kSentAwayRadius = 100;
constexpr int32_t kSentAwayPeriod = 20;
constexpr float kHalfWay = 0.5f;

// The finale's banner and count-up.
constexpr int32_t kBannerTick = 50;
constexpr int32_t kBannerTick3D = 70;
constexpr int32_t kBannerShowTicks = 50;
constexpr int32_t kStarLingerTicks = 30;
constexpr int32_t kRainbowLife = 100000;
constexpr int32_t kCountSoundInterval = 10;
constexpr int32_t kBonusPause = LogicMgr::kMaxScoreCountDelay;
constexpr float kFinaleX = 325;
constexpr float kFinalePegTextY = 175;
constexpr float kFinaleShotTextY = 205;
constexpr int32_t kFinaleStyleTextY = 260;
constexpr int32_t kFinaleTextLife = 100000;
constexpr float kFinalePegTextScale = 5;
constexpr int32_t kFinalePegTextShrinkTick = 30;

// The ball bonus.
constexpr int32_t kBallBonus = 10000;
constexpr int32_t kDuelBallBonus = 5000;
constexpr int32_t kBallBonusGap = 10;
static_assert(kBallBonusGap <= LogicMgr::kMaxScoreCountDelay);
constexpr int32_t kBallBonusTextLife = 100;
constexpr int32_t kBallBonusTextFade = 10;
constexpr float kBallBonusTextRise = -1;
constexpr int32_t kBallBonusSoundInterval = 1;

bool Is3D(const Board& board)
{
    return board.mApp && board.mApp->Is3DAccelerated();
}

bool IsBucketPart(const PhysObj& obj)
{
    return obj.mId == "freeball" || obj.mId == "bumperhole" || obj.mId == "freeballcover";
}

// The count-up's step for what is still to count: coarse while far off,
// finer as it closes in, so it never passes the total.
int32_t CountUpStep(int32_t left)
{
    if (left <= 100)
        return 10;
    if (left <= 1000)
        return 100;
    if (left <= 10000)
        return 200;
    if (left <= 100000)
        return 1000;
    return 5000;
}

// A part of the bucket leaves downwards from where it stands.
void SendAway(PhysObj& obj)
{
    Mover& mover = *obj.mMover;
    mover.mType = kSentAwayMoverKind;
    mover.mRadius = kSentAwayRadius;
    mover.mOffset = 0;
    mover.mPeriod = kSentAwayPeriod;
    mover.mCenterX = mover.mX;
    mover.mCenterY = mover.mY;
    obj.SetMoveUpdateCnt(1);
    obj.SetMovingPercent(kHalfWay, false);
}

} // namespace

void LogicMgr::DoFever()
{
    if (mFever)
        return;
    for (SoundInstance** held : {&mSlowMoSound, &mSighSound}) {
        if (*held) {
            mBoard->AddFadeSound(*held);
            *held = nullptr;
        }
    }
    if (!mReplaying && mDuel && mBoard->mApp)
        ++mBoard->mApp->mDuelFevers[mCurPlayer];

    mBoard->mEffectMgr->EraseAllOfType(EFFECT_PYRAMID);
    mShownShotScore = 0;
    mScoreCountDelay = 0;
    mFeverStartTick = mStateTick;

    mBoard->mInterfaceMgr->DoFever();
    mFever = true;
    AddExtremeFeverEffect(kExtremeFeverDelay);

    if (mSlowMoAllowed) {
        mBoard->SetSlowMo(true, kFeverSlowRate);
        mBoard->mZoomIn = true;
        mBoard->mSlowMoTarget = kFeverSlowTarget;
        mBoard->mSlowMoStep = kFeverSlowStep;
        mBoard->mSlowMoRampDelay = kFeverSlowRampDelay;
    }

    mBoard->mSoundMgr->CancelFade();
    if (mBoard->mApp)
        mBoard->mApp->mGameMusic.PlayMusic(0, false, 0);

    for (const SmartPtr<PhysObj>& obj : mBoard->mObjects) {
        if (obj->mId == "fever") {
            obj->SetActive(true);
            obj->SetMovingPercent(kHalfWay, false);
        } else if (IsBucketPart(*obj)) {
            obj->mCollidable = false;
            if (!obj->mMover || obj->mForeground2)
                obj->SetActive(false);
            else
                SendAway(*obj);
        }
    }
}

void LogicMgr::AddExtremeFeverEffect(int32_t delay)
{
    EffectMgr& effects = *mBoard->mEffectMgr;
    effects.EraseAllOfType(EFFECT_EXTREME_FEVER);
    effects.EraseAllOfType(EFFECT_EMBER);
    const float y = Is3D(*mBoard) && mBoard->mZoomEnabled ? kExtremeFeverZoomedY : kExtremeFeverY;
    const bool allGone = mGoalPegs.empty() && mOtherPegs.empty();
    effects.AddExtremeFever(kExtremeFeverX, y, allGone, delay);
}

bool LogicMgr::UpdateFeverScoreText()
{
    const int32_t bannerTick = Is3D(*mBoard) ? kBannerTick3D : kBannerTick;
    const int32_t tick = mStateTick;
    if (tick <= 1) {
        // The banner waits for the last pops and for the stars of the fever
        // holes to fade.
        std::vector<Effect*> stars;
        mBoard->mEffectMgr->GetEffectsByType(stars, EFFECT_FEVER_STAR);
        const bool starsShining = std::any_of(stars.begin(), stars.end(), [](const Effect* star) {
            return star->mUpdateCnt < star->mLife - kStarLingerTicks;
        });
        StartStalledPops();
        if (!mHitPegs.empty() || starsShining) {
            mStateTick = 0;
            return true;
        }
        mStateTick = 2;
        if (Is3D(*mBoard)) {
            mBoard->mEffectMgr->AddFeverRainbow(kRainbowLife);
            mBoard->mSoundMgr->AddSound(SOUND_RAINBOW, 0, 0, 0, 0, -1);
        }
        return true;
    }
    if (tick == bannerTick) {
        AddFeverScoreText();
        return true;
    }
    if (tick <= bannerTick + kBannerShowTicks)
        return true;

    // Counted from the banner's wait; past the bound the count makes no
    // more pauses and shows its total at once.
    const bool overdue = IsTurnWaitOverdue();
    if (mScoreCountDelay >= 1 && !overdue) {
        --mScoreCountDelay;
        return true;
    }
    if (mShownShotScore >= mShotScore)
        return UpdateBallBonus(false);

    mShownShotScore =
        overdue ? mShotScore : std::min(mShownShotScore + CountUpStep(mShotScore - mShownShotScore), mShotScore);
    mBoard->mSoundMgr->AddSound(SOUND_SCORECOUNTER, 0, 0, 0, kCountSoundInterval, -1);
    FloatingText* total = mBoard->mFloatingTextMgr->GetTextById(mShotScoreTextId);
    if (!total)
        return false;
    total->mFontId = FONT_BONK_ID;
    total->SetText(CommaSeperate(mShownShotScore));
    if (mShownShotScore == mShotScore && UpdateBallBonus(true))
        mScoreCountDelay = kBonusPause;
    return true;
}

void LogicMgr::AddFeverScoreText()
{
    mBoard->mEffectMgr->AddFeverScoreText();

    FloatingText* pegText = AddStandardText("", kFinaleX, kFinalePegTextY, FONT_OVERLOAD24GRAD2_ID);
    pegText->mVAlign = -1;
    pegText->mVY = 0;
    pegText->mLifetime = kFinaleTextLife;
    pegText->AddScale(kFinalePegTextScale, 0);
    pegText->AddScale(1, kFinalePegTextShrinkTick);
    mPegScoreTextId = pegText->mId;

    FloatingText* totalText = AddStandardText("", kFinaleX, kFinaleShotTextY, FONT_OVERLOAD24GRAD2_ID);
    totalText->mTick = 0;
    totalText->mVAlign = -1;
    totalText->mVY = 0;
    totalText->mLifetime = kFinaleTextLife;
    mShotScoreTextId = totalText->mId;

    AddStyleScoreText(int32_t(kFinaleX), kFinaleStyleTextY);
}

bool LogicMgr::UpdateBallBonus(bool checkOnly)
{
    InterfaceMgr& panels = *mBoard->mInterfaceMgr;
    if (panels.mBalls.empty())
        return false;
    // A challenge of several levels with its own balls keeps them for the next level.
    const TrophyInfo* challenge = mBoard->mTrophy;
    if (challenge && challenge->mLevels.size() >= 2 && challenge->mBalls > 0)
        return false;
    FloatingText* total = mBoard->mFloatingTextMgr->GetTextById(mShotScoreTextId);
    if (!total)
        return false;
    if (checkOnly)
        return true;

    const int32_t bonus = mDuel ? kDuelBallBonus : kBallBonus;
    const int32_t ballWidth = IMAGE_INT_BALL ? IMAGE_INT_BALL->GetWidth() : 0;
    const float x = float(panels.GetBallX() + ballWidth / 2 - mBoard->mPlayRect.mX);
    const float y = float(panels.GetTopBallY() - mBoard->mPlayRect.mY);
    if (y >= 0) {
        FloatingText* rising = AddStandardText("+" + CommaSeperate(bonus), x, y, -1);
        rising->mLifetime = kBallBonusTextLife;
        rising->mFadeOut = kBallBonusTextFade;
        rising->mVX = 0;
        rising->mVY = kBallBonusTextRise;
    }

    panels.SetNumBalls(int32_t(panels.mBalls.size()) - 1);
    mShotScore += bonus;
    mShownShotScore = mShotScore;
    total->SetText(CommaSeperate(mShotScore));
    mScoreCountDelay = kBallBonusGap;
    const float pitch = float(mBallsLeft[mCurPlayer] - int32_t(panels.mBalls.size()));
    mBoard->mSoundMgr->AddSound(SOUND_SCORECOUNTER, pitch, 0, 0, kBallBonusSoundInterval, -1);
    return true;
}

} // namespace Quib

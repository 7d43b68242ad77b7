// Zen and helper shots: the computer opponent's search aims a player's ball.
// A ZenBall charge does it openly, with a pause, a gong and a verdict on how
// much better the found shot is; a beginner who keeps failing an adventure
// level gets the same search silently in the ticks between click and shot.
#include <algorithm>
#include <cmath>

#include "core/Common.h"
#include "game/app/BramblewickApp.h"
#include "game/board/AIBall.h"
#include "game/board/AIMgr.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/catalogue/CharacterMgr.h"
#include "game/effects/EffectMgr.h"
#include "game/effects/FloatingText.h"
#include "game/effects/SoundMgr.h"
#include "game/player/PlayerInfo.h"
#include "game/playfield/Ball.h"
#include "game/playfield/CollisionMgr.h"
#include "game/playfield/Gun.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

constexpr float kHalfPi = 1.5707964f;

// The helpers play as the strongest computer would.
constexpr int32_t kHelperSkill = 10;
// A zen search is done within one tick; a stealth search shares this many
// frames out over the ticks until the shot.
constexpr int32_t kZenFrameBudget = 10000;
constexpr int32_t kStealthFrames = 600;

// The zen shot's moments.
constexpr int32_t kDivineTick = 1;
constexpr int32_t kResultTick = 130;
constexpr int32_t kFireTick = 180;

constexpr float kZenTextDrop = 110;
constexpr int32_t kZenTextFade = 10;
constexpr int32_t kDivineTextLife = 120;
constexpr int32_t kZenTextLayer = 3;
constexpr float kDivineGongPitch = 5;
constexpr int32_t kDivineGongInterval = 5;
constexpr float kZenSparkReach = 24;

constexpr int64_t kPercent = 100;
constexpr int64_t kPercentStep = 10;
constexpr int64_t kMaxShownPercent = 499;

// The last balls of a level the stealth helper aids, by the earlier
// attempts at it: a later stage waits one attempt longer than the first,
// whose first level helps from the start.
int32_t StealthHelpBalls(int32_t stage, int32_t level, int32_t attempts)
{
    int32_t balls = 0;
    if (stage != 0)
        --attempts;
    else if (level == 0)
        balls = 6;
    if (attempts > 3 && balls < 3)
        balls = 3;
    else if (attempts > 2 && balls < 2)
        balls = 2;
    else if (attempts > 1 && balls < 1)
        balls = 1;
    return balls;
}

} // namespace

std::string ZenResultText(const AIBall* best, const AIBall* own, bool clearMode)
{
    if (own && (!best || own->mOrangeLeft <= 0 ||
                (best->mSimScore <= own->mSimScore && (best->mOrangeLeft > 0 || clearMode))))
        return "No Improvement!";
    if (best && own && own->mPegValueSum != 0 && best->mPegValueSum > own->mPegValueSum) {
        int64_t percent = best->mPegValueSum * kPercent / own->mPegValueSum - kPercent;
        if (percent % kPercentStep != 0)
            percent += kPercentStep - percent % kPercentStep;
        if (percent > kMaxShownPercent)
            return "MAXIMUM ZEN ACHIEVED!!";
        return StrFormat("%d%% More Zen!", int32_t(percent));
    }
    return "Zen Achieved!";
}

bool LogicMgr::DoHelperShot(bool stealth)
{
    Gun& gun = *mBoard->mGun;
    // The player who sees the guide would see the shot leave it.
    if (stealth && gun.mBouncyGuide)
        return false;
    mHelperAngle = mGunAngle;
    AIMgr& ai = *mBoard->mAIMgr;
    AIMgr::mSkillLevel = kHelperSkill;
    ai.mFireDelay = 0;
    if (stealth) {
        const int32_t ticks = std::max(mFireDelay, 1);
        ai.mFrameBudget = kStealthFrames / ticks;
        ai.BeginThinking(false, mGunAngle, AIMgr::kStealthShot, mFireDelay);
        // A long search (a time bomb's) must still end before the ball
        // leaves, or its late aim would arm a second shot.
        ai.mFrameBudget = std::max(ai.mFrameBudget, (ai.mFramesToSimulate + ticks - 1) / ticks);
    } else {
        ai.mFrameBudget = kZenFrameBudget;
        ai.BeginThinking(false, mGunAngle, AIMgr::kZenShot, 0);
        ai.Update();
    }
    if (mBoard->mApp)
        mBoard->mApp->ClearUpdateBacklog(false);
    std::swap(mGunAngle, mHelperAngle);
    return true;
}

bool LogicMgr::CheckDoStealthHelperShot()
{
    if (mSuperShot || mUltraShot)
        return DoHelperShot(true);
    const PlayerInfo* profile = mBoard->GetPlayerInfo();
    if (mBoard->mGameMode != GAMEMODE_ADVENTURE || !profile || profile->mAdventureWins > 0)
        return false;
    const int32_t help = StealthHelpBalls(mBoard->GetAdventureStage(), mBoard->GetAdventureLevel(), mLevelAttempts);
    return mBallsLeft[mCurPlayer] <= help && DoHelperShot(true);
}

void LogicMgr::AddZenText(const std::string& text, int32_t lifetime)
{
    const Gun& gun = *mBoard->mGun;
    FloatingText* added = AddStandardText(text, gun.mCenterX, gun.mCenterY + kZenTextDrop, FONT_OVERLOAD16OUTLINE_ID);
    added->mFadeIn = kZenTextFade;
    added->mFadeOut = kZenTextFade;
    added->mLayer = kZenTextLayer;
    if (lifetime > 0)
        added->mLifetime = lifetime;
}

void LogicMgr::UpdateZenShot()
{
    if (mStateTick == kDivineTick) {
        mBoard->mSoundMgr->AddSound(SOUND_GONG, kDivineGongPitch, 0, 0, kDivineGongInterval, -1);
        AddZenText("Divining Best Shot...", kDivineTextLife);
    } else if (mStateTick == kResultTick) {
        ShowZenResult();
    } else if (mStateTick >= kFireTick) {
        // Past it only from a damaged record: the shot leaves as it stands.
        FireZenShot();
    }
}

// The search runs here unless the shot is replayed, which keeps the angle
// it recorded.
void LogicMgr::ShowZenResult()
{
    std::string text = "Zen Achieved!";
    if (!mReplaying && DoHelperShot(false)) {
        const AIMgr& ai = *mBoard->mAIMgr;
        text = ZenResultText(ai.mBestBall.Get(), ai.mOwnAngleBall.Get(), mClearMode);
    }
    AddZenText(text, 0);
    mBoard->mSoundMgr->AddSound(SOUND_GONG, 0, 0, 0, 1, -1);

    Gun& gun = *mBoard->mGun;
    gun.SetAngle(mHelperAngle, true);
    gun.UpdateBouncyGuide();
    if (gun.mBall) {
        const QuibVector2 centre = gun.mBall->GetCenter();
        const float direction = mHelperAngle + kHalfPi;
        mBoard->mEffectMgr->AddZenPowerup(centre.x + kZenSparkReach * std::sin(direction),
                                          centre.y + kZenSparkReach * std::cos(direction));
    }
}

void LogicMgr::FireZenShot()
{
    if (mBoard->mCharacterMgr)
        mBoard->mCharacterMgr->SetYinYangEye(false);
    Gun& gun = *mBoard->mGun;
    const SmartPtr<Ball> ball = gun.Fire(true);
    if (!ball)
        return;
    mBoard->mSoundMgr->AddSound(SOUND_CANNONSHOT, 0, 0, 0, 1, -1);
    mBoard->mEffectMgr->AddCannonBlast(ball->mX, ball->mY, gun.mAngle);
    mBoard->mCollisionMgr->SortEndPoints();
    mBoard->AddObj(ball.Get());
    mFireArmed = false;
    mFireRequested = false;
    BeginShot(true);
}

} // namespace Quib

// What each contact of a tick means: the collision manager records (ball,
// object) pairs during the physics step and the rules judge them in order
// afterwards. Objects speak through their id (flippers, walls, the bucket
// and its cover, level bumpers) and their kind (holes, pegs); holes pay
// their points, send the ball on or take it, and the bucket gives free
// balls and the style shots of a catch.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/catalogue/TrophyInfo.h"
#include "game/effects/EffectMgr.h"
#include "game/effects/FloatingText.h"
#include "game/effects/FloatingTextMgr.h"
#include "game/effects/SoundMgr.h"
#include "game/playfield/Ball.h"
#include "game/playfield/CollisionMgr.h"
#include "game/playfield/Hole.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

// Fever slow motion winds down once every ball is low and slow.
constexpr float kSlowMoEndY = 400;
// Fever slow motion ends once every ball is at y 400 or more with speed at most 3.
constexpr float kSlowMoEndSpeedSquared = 9;
constexpr int32_t kSlowMoEndTarget = 1000;
constexpr int32_t kSlowMoEndStep = 1;

// Wall and rim touches closer together than this count as one.
constexpr int32_t kBounceGap = 9;
// Bucket contacts within 15 of either side of the play area do not count as rim touches.
constexpr float kRimMargin = 15;
constexpr int32_t kBounceSoundInterval = 80;
// Objects whose mSound is 4 ricochet. The sound plays when the ball has been more than 4 ticks
// without a hit, or when the object is a hole.
constexpr int32_t kRicochetSound = 4;
constexpr int32_t kRicochetQuiet = 4;
constexpr int32_t kRicochetInterval = 1;

// A ball sent on by a linked hole.
constexpr int32_t kBallHoleLife = 10;
constexpr int32_t kBallHoleLayer = 0;
// The fever holes' bursts by the points they pay.
constexpr int32_t kSmallFeverHole = 10000;
// Fever hole bursts are small up to 10000 points, medium up to 50000 and large above that. A duel
// doubles the points first, so 30000 makes a large burst.
constexpr int32_t kMediumFeverHole = 50000;

// The bucket.
constexpr int32_t kLuckyWindow = 150;
// The lucky window is 150 ticks after the first rim touch, or 50 once a later rim touch was
// counted. A ball whose highest point was more than 125 above the bottom gets 0.4 of it: 60 or 20.
constexpr int32_t kRimLuckyWindow = 50;
constexpr float kLuckyWindowHighFactor = 0.4f;
constexpr int32_t kHighAboveBottom = 125;
// A skill shot needs two peg hits at most 19 ticks apart, the second at most 49 ticks before the
// catch.
constexpr int32_t kSkillWindow = 19;
constexpr int32_t kSkillRecent = 49;
// A streak of exactly 5 gives mad skills; every multiple of 10 gives crazy mad skills instead.
constexpr int32_t kMadSkillsStreak = 5;
constexpr int32_t kCrazyMadSkillsStreak = 10;
// A fresh catcher glow waits 10; one already shown restarts with no wait.
constexpr int32_t kGlowDelay = 10;
constexpr float kTotalMissRise = 20;
constexpr float kStyleShotRise = 60;
constexpr float kTrackRise = 40;
constexpr int32_t kCatchTextLayer = -1;
constexpr float kCatchTextDrift = -1;
constexpr int32_t kCatchTextFade = 10;
constexpr int32_t kCatchTextLife = 100;
// Two scale keys, passed in order to AddScale.
constexpr float kCatchTextScales[][2] = {{0.2f, 0}, {1.0f, 10}};

// A second touch of a wall or the rim counts once the first lies far enough back.
void CountTouch(int32_t tick, int32_t& firstTick, int32_t& count)
{
    // A first tick of 0 means no touch yet. Later touches are measured from the first, not the
    // previous: with the first at 100, touches at 105 and 112 give one count, and 113 another.
    if (firstTick == 0)
        firstTick = tick;
    else if (tick - firstTick > kBounceGap)
        ++count;
}

// The look of the bucket's texts; a text with a bucket follows it.
void SetCatchTextLook(FloatingText* text, PhysObj* bucket)
{
    text->mLayer = kCatchTextLayer;
    text->mVY = kCatchTextDrift;
    text->mFadeOut = kCatchTextFade;
    for (const auto& key : kCatchTextScales)
        text->AddScale(key[0], int32_t(key[1]));
    text->mLifetime = kCatchTextLife;
    // A text given a bucket follows it; otherwise it stays where it was placed.
    if (bucket)
        text->SetRefObj(bucket);
}

void JudgeContact(LogicMgr& rules, Ball* ball, PhysObj* obj)
{
    Board* board = rules.mBoard;
    // Objects with logic hear of the contact before the rules judge it.
    if (!obj->mLogic.empty())
        obj->NotifyCollision(ball);

    const std::string& id = obj->mId;
    if (id == "flipper") {
        ball->mHitFlipper = true;
        // Touching a flipper caps the shot's tick count at KILLBALL_TIME3.
        rules.mShotTicks = std::min(rules.mShotTicks, LogicMgr::KILLBALL_TIME3);
    } else if (id == "wall") {
        CountTouch(rules.mStateTick, ball->mWallTick, ball->mWallCount);
    } else if (id == "freeballcover") {
        // A fireball breaks the cover and hides it unless the trophy keeps it covered; the sound
        // plays either way.
        if (ball->mFireball) {
            ball->mBrokeCover = true;
            if (!board->mTrophy || !board->mTrophy->mFreeballCovered)
                obj->SetActiveWithGrowAnim(false);
            board->mSoundMgr->AddSound(SOUND_FIREBALLBOUNCE, 0, 0, 0, kBounceSoundInterval, -1);
        }
    } else if (id == "lbump") {
        board->mEffectMgr->AddLevelBumper(obj);
    }

    // Holes come first, then pegs, then the bucket's own ids; an object is judged by at most one
    // of these.
    if (obj->mShape == SHAPE_HOLE) {
        rules.HoleHit(static_cast<Hole*>(obj), ball);
    } else if (obj->mPegInfo && obj->mPegInfo->mType != PEG_NONE) {
        rules.PegHit(ball, obj, false);
    } else if (id == "bumperhole") {
        ball->mHitBumperHole = true;
    } else if (id == "freeball") {
        if (ball->mFireball)
            board->mSoundMgr->AddSound(SOUND_FIREBALLBOUNCE, 0, 0, 0, kBounceSoundInterval, -1);
        // Rim touches count only away from the play area's side edges.
        if (ball->mX > kRimMargin && ball->mX < float(board->mPlayRect.mWidth) - kRimMargin)
            CountTouch(rules.mStateTick, ball->mBucketTick, ball->mBucketCount);
    }

    if (obj->mSound == kRicochetSound && (ball->mTicksSinceHit > kRicochetQuiet || obj->mShape == SHAPE_HOLE))
        board->mSoundMgr->AddSound(ball->mFireball ? SOUND_FIREBALLBOUNCE : SOUND_RICHOCHET, 0, 0, 0, kRicochetInterval,
                                   -1);
    // Set by every contact, whatever the object.
    rules.mBallTouchedAny = true;
}

} // namespace

void LogicMgr::CheckCollisions()
{
    // Only while fever slow motion runs with target 0. An empty ball list counts as settled.
    if (mFever && mBoard->mSlowMo && mBoard->mSlowMoTarget == 0) {
        const bool settled = std::none_of(mBoard->mBalls.begin(), mBoard->mBalls.end(), [](const SmartPtr<PhysObj>& obj) {
            const Ball* ball = static_cast<const Ball*>(obj.Get());
            return ball->mY < kSlowMoEndY || ball->mVelX * ball->mVelX + ball->mVelY * ball->mVelY > kSlowMoEndSpeedSquared;
        });
        if (settled) {
            mBoard->mSlowMoTarget = kSlowMoEndTarget;
            mBoard->mSlowMoStep = kSlowMoEndStep;
        }
    }

    // Taken out first: what the contacts set off may run physics of its own.
    std::vector<CollisionInfo> contacts;
    contacts.swap(mBoard->mCollisionMgr->mCollisions);
    for (const CollisionInfo& contact : contacts)
        JudgeContact(*this, contact.mBall.Get(), contact.mObj2.Get());
    // The manager's list keeps its room for the next tick.
    contacts.clear();
    // Contacts recorded while judging stay in the manager for the next call; only an empty list
    // takes the old storage back.
    if (mBoard->mCollisionMgr->mCollisions.empty())
        contacts.swap(mBoard->mCollisionMgr->mCollisions);
}

void LogicMgr::HoleHit(Hole* hole, Ball* ball)
{
    // Every hole pays its points, whatever it does with the ball.
    IncShotScore(hole->mScore);
    // A linked hole keeps the ball. It plays the ball-hole effect with the ball's speed and sends
    // the ball out of the linked object after the hole's delay.
    if (hole->mOutObject) {
        Effect* effect = mBoard->mEffectMgr->AddEffect(EFFECT_BALL_HOLE, ball->mX, ball->mY, kBallHoleLayer);
        effect->mObj1 = ball;
        effect->mObj2 = hole;
        effect->mVX = ball->mVelX;
        effect->mVY = ball->mVelY;
        effect->mLife = kBallHoleLife;
        ball->SetHoleOut(hole->mOutObject.Get(), hole->mOutDelay);
        return;
    }
    // The board's lists may hold the ball's last reference.
    const SmartPtr<Ball> held = ball;
    if (hole->mId == "freeball") {
        FreeBallHit(hole, ball);
        mBoard->RemoveObj(ball);
    } else if (hole->mId == "fever") {
        const int64_t points = mDuel ? int64_t(hole->mScore) * 2 : hole->mScore;
        const int32_t size = points <= kSmallFeverHole ? 0 : points <= kMediumFeverHole ? 1 : 2;
        mBoard->mSoundMgr->AddSound(size < 2 ? SOUND_FIREWORKS1 : SOUND_FIREWORKS2, 0, 0, 0, 0, -1);
        mBoard->mEffectMgr->AddFeverHoleEffect(hole->GetXPos(), hole->GetYPos(), size);
        // A ball waiting to wrap around goes on instead of leaving the board.
        if (ball->mWrapPending)
            DoWrapAround(ball);
        else
            mBoard->RemoveObj(ball);
    } else {
        mBoard->RemoveObj(ball);
    }
}

void LogicMgr::FreeBallHit(Hole* hole, Ball* ball)
{
    const float x = hole->GetXPos();
    const float y = hole->GetYPos();
    int32_t luckyWindow = ball->mBucketCount > 0 ? kRimLuckyWindow : kLuckyWindow;
    if (float(ball->mMinY) < mBoard->GetPlayAreaHeight() - float(kHighAboveBottom))
        luckyWindow = int32_t(float(luckyWindow) * kLuckyWindowHighFactor);

    const bool noFreeBalls = mBoard->mTrophy && mBoard->mTrophy->mNoFreeballs;
    // In a duel, a catch with no pegs hit this shot gives no glow, style shot or ball, unless the
    // trophy forbids free balls.
    if (!noFreeBalls && mShotPegsHit == 0 && mDuel) {
        FloatingText* text = AddStandardText("Total Miss\nNo Free Ball", x, y - kTotalMissRise, -1);
        SetCatchTextLook(text, nullptr);
        return;
    }

    const bool pyramidTurns = mPowerupCharges[POWERUP_PYRAMID][mCurPlayer] > 0;
    const bool fireballTurns = mPowerupCharges[POWERUP_FIREBALL][mCurPlayer] > 0;
    std::vector<Effect*> glows;
    mBoard->mEffectMgr->GetEffectsByType(glows, EFFECT_CATCHER_GLOW);
    const bool glowing = !glows.empty();
    if (glowing)
        mBoard->mEffectMgr->EraseAllOfType(EFFECT_CATCHER_GLOW);
    mBoard->mEffectMgr->AddCatcherGlow(glowing ? 0 : kGlowDelay, ball->mHitBumperHole || pyramidTurns);
    mBoard->mFloatingTextMgr->EraseText(mFreeBallTextId);

    const bool pegsHit = mShotPegsHit > 0;
    const bool firstBall = ball->mBallIndex == 0;
    // A skill shot needs the first ball, with either exactly one peg hit this shot or two quick
    // hits close to the catch.
    const bool skilled =
        firstBall && (mShotPegsHit == 1 || (mPegHits.size() == 2 && mPegHits[1].mTick - mPegHits[0].mTick <= kSkillWindow &&
                                             mStateTick - mPegHits[1].mTick <= kSkillRecent));
    const float styleY = y - kStyleShotRise;
    bool plain = false;
    bool streakGoesOn = false;
    // Any peg hit, or a skill shot, extends the streak from its magnitude, so -3 becomes 4.
    if (skilled || !mPegHits.empty()) {
        mBucketStreak = std::abs(mBucketStreak) + 1;
        streakGoesOn = true;
    }
    // Only the first match of this chain is shown; plain means none matched, and only then does
    // the "Free Ball!" text appear.
    if (streakGoesOn && mBucketStreak % kCrazyMadSkillsStreak == 0)
        DoStyleShot(x, styleY, STYLE_CRAZYMADSKILLS, hole);
    else if (ball->mHasHat && pegsHit)
        DoStyleShot(x, styleY, STYLE_HATTRICK, hole);
    else if (ball->mBrokeCover && fireballTurns)
        DoStyleShot(x, styleY, STYLE_HOTSTUFF, hole);
    else if (mFreeBallThisShot)
        DoStyleShot(x, styleY, STYLE_FREEBALLFRENZY, hole);
    else if (ball->mBucketTick != 0 && pegsHit && mStateTick - ball->mBucketTick > luckyWindow)
        DoStyleShot(x, styleY, STYLE_LUCKYBOUNCE, hole);
    else if (streakGoesOn && mBucketStreak == kMadSkillsStreak)
        DoStyleShot(x, styleY, STYLE_MADSKILLS, hole);
    else if (skilled)
        DoStyleShot(x, styleY, STYLE_SKILLSHOT, hole);
    else
        plain = true;

    // Duel and pyramid style shots come on top of the chain.
    if (mDuel)
        DoStyleShot(x, styleY, STYLE_DUELSHOT, hole);
    if (ball->mHitBumperHole)
        DoStyleShot(x, styleY, STYLE_PYRAMIDSHOT, hole);
    else if (pyramidTurns && pegsHit)
        DoStyleShot(x, styleY, STYLE_PYRAMIDEYESHOT, hole);
    // A trophy without free balls keeps the style shots but gives no ball.
    if (noFreeBalls)
        return;

    if (plain) {
        mBoard->mSoundMgr->AddSound(SOUND_FREEBALL, 0, 0, 0, 0, -1);
        FloatingText* text = AddStandardText("Free Ball!", x, y, FONT_OVERLOAD16OUTLINE_ID);
        SetCatchTextLook(text, hole);
        mFreeBallTextId = text->mId;
    }
    // Set in duels too, so a second catch this shot is a free ball frenzy.
    mFreeBallThisShot = true;
    ++mGameStats[mCurPlayer].mBucketFreeBalls;
    // In a duel the catch only counts in the stats; elsewhere it adds one ball at the top.
    if (!mDuel)
        IncNumBalls(1, 0, false);
    // The ball track target sits 40 above the bucket.
    mBallTrackX = x;
    mBallTrackY = y - kTrackRise;
}

} // namespace Quib

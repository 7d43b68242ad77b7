// The characters' powers: what a green peg (or a prize of the lucky spin)
// gives, the charges of the lasting powers and their switching at each turn,
// and the powers that act at once at the peg: multiball, the space blast,
// flower power and the time bomb. The magic hat and the praise cameo stand
// here too. Flippers and the spooky ball have files of their own.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/catalogue/CharacterMgr.h"
#include "game/catalogue/TrophyInfo.h"
#include "game/effects/Effect.h"
#include "game/effects/EffectMgr.h"
#include "game/effects/FloatingText.h"
#include "game/effects/SoundMgr.h"
#include "game/playfield/Ball.h"
#include "game/playfield/CollisionMgr.h"
#include "game/playfield/PegInfo.h"
#include "game/playfield/Poly.h"
#include "game/player/PlayerInfo.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

// The texts a prize of the wheel shows, by power; the lasting powers' turn
// texts take their place.
constexpr const char* kPrizeTexts[POWERUP_COUNT] = {
    "", "SuperGuide!", "Flippers!", "Multiball!", "Pyramid!", "SpaceBlast!", "SpookyBall!", "ZenShot!",
    "ShotExtender!", "FlowerPower!", "Nudge!", "TimeBomb!", "Fireball!", "", "",
};

// A lasting power's charges and its text of turns. The "Next" form counts
// the coming turns; the plain form counts the current shot too, since the
// power is on at once.
struct TurnPower {
    // The power a row belongs to; FindTurnPower matches on it, and any power with no row here gets
    // its charges, if any, from the switch in DoPowerup.
    PowerupType mType;
    // Put into the turn text by MakeNextTurnString.
    const char* mName;
    int32_t mFirstCharges; // with no charge left
    int32_t mCharges;      // while it is still on
    // When set, the count given to MakeNextTurnString is one less than the charges after adding,
    // and the text takes its "Next" form.
    bool mNextForm;
};
// Worked through DoPowerup: Super Guide with 0 charges adds 4 and shows 0 + 4 - 1 = 3 next turns;
// with 2 charges left it adds 3 and shows 4. Flippers with 0 charges add 3 and show 3.
constexpr TurnPower kTurnPowers[] = {
    {POWERUP_GUIDE, "Super Guide", 4, 3, true},
    {POWERUP_FLIPPERS, "Flippers", 3, 3, false},
    {POWERUP_PYRAMID, "Pyramid", 5, 5, false},
    {POWERUP_ZENBALL, "ZenBall", 2, 1, true},
    {POWERUP_FIREBALL, "Fireball", 2, 1, true},
    {POWERUP_CHAINLIGHTNING, "Electrobolt", 2, 1, true},
};

// The power's text over the peg.
constexpr int32_t kPowerTextColor = 0x88FF88;
// The text's tick starts this far below zero, so it appears only after this many ticks.
constexpr int32_t kPowerTextDelay = 35;
constexpr float kPowerTextDrift = -0.5f;
constexpr int32_t kPowerTextLife = 150;
constexpr int32_t kPowerTextFadeOut = 10;
// On the shot's second green peg, the power's text is lifted by this much so that it sits above
// the double-powerup style shot shown at the ball.
constexpr float kDoublePowerupRise = 40;

// Music ducking while a power's sound plays, in ticks.
constexpr int32_t kPyramidDuck = 70;
constexpr int32_t kSpookyDuck = 100;
constexpr int32_t kZenDuck = 100;
constexpr int32_t kFireballDuck = 200;

// Multiball and the spooky ball blink the character with kBigBlink; every other power blinks with
// kSmallBlink.
constexpr int32_t kBigBlink = 4;
constexpr int32_t kSmallBlink = 2;

// The bucket travels less far while a power guards its sides.
constexpr int32_t kFlipperBucketRadius = 130;
// ActivatePowerup picks the radius by priority: flippers (130) over pyramid (200) over no guard
// (260), whichever still holds charges.
constexpr int32_t kPyramidBucketRadius = 200;
constexpr int32_t kPlainBucketRadius = 260;
// Blink ticks given to each flipper poly when the power turns on during a shot.
constexpr int32_t kFlipperBlinkTicks = 180;
// Set on activation; turning the power off sets it to 0.
constexpr int32_t kNudgeTicks = 100;
// ActivatePowerups refills a permanent power to this and then takes one off, so its charge is 999
// after each pass and it never turns off.
constexpr int32_t kLastingCharge = 1000;
// The tip is shown until the player has flipped twice.
constexpr int32_t kFlipperTipClicks = 1;

// The new ball's speed. vx points left when the peg lies left of the ball; on an exact tie, the
// low bit of mShotRand1 decides, so a replay from the same record picks the same side.
constexpr float kMultiballVX = 0.75f;
constexpr float kMultiballVY = -3.5f;

// Compared with squared distances: a reach of 80, the same as the blast's drawn size.
constexpr float kTimeBombReachSquared = 6400;
constexpr int32_t kTimeBombRadius = 80;
constexpr int32_t kTimeBombLayer = 2;
// Peg-hit sounds of chained hits are pitched at the shot's pegs hit minus 12.
constexpr int32_t kChainPitch = 12;
constexpr int32_t kChainSoundDelay = 2;

// A reach of 100 from the green peg's centre.
constexpr float kSpaceBlastReachSquared = 10000;
// Worked through DoExploder: depth 1 waits 0 ticks, depth 2 waits 30, and depth 3 would wait 60
// but is clamped to 50.
constexpr int32_t kNestedBlastDelay = 30;
constexpr int32_t kMaxBlastDelay = 50;
// Shake ticks, applied with max so a longer shake already running is kept.
constexpr int32_t kNestedBlastShake = 50;
constexpr int32_t kBlastShake = 20;
constexpr float kNestedBlastPitch = -24;

// Flower power takes a fifth of the orange pegs left, at least two.
constexpr int32_t kFlowerShare = 5;
// Worked through DoFeverTron: 12 orange left gives (12 + 4) / 5 = 3; 7 gives 2; 3 gives 1, raised
// to 2; 1 stays 1; 0 gives none.
constexpr int32_t kFlowerLeast = 2;

// The cameo stays away while balls stand on both sides.
constexpr float kFenzoLeftZone = 200;
// The cameo is skipped when the leftmost ball is below 200 and the rightmost is above 400.
// Otherwise its side comes from whether the leftmost ball lies left of 325.
constexpr float kFenzoRightZone = 400;
constexpr float kFenzoMiddle = 650.0f / 2;
constexpr int32_t kFenzoDelay = 30;

// Linear scan of kTurnPowers; returns null for powers without a row, such as multiball or the
// space blast.
const TurnPower* FindTurnPower(PowerupType type)
{
    for (const TurnPower& power : kTurnPowers)
        if (power.mType == type)
            return &power;
    return nullptr;
}

// Left squared so it can be compared with the squared reach constants without a square root.
float SquaredDistance(const QuibVector2& a, const QuibVector2& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// The blast, time bomb and flower power skip objects without peg info, pegs already hit and hidden
// pegs.
bool IsStandingUnhitPeg(const PhysObj& peg)
{
    return peg.mPegInfo && !peg.mPegInfo->mHit && peg.mVisible;
}

// The level's pegs as they stand: a hit may start a power that changes the
// rules' sets, so the walk keeps its own list.
std::vector<SmartPtr<PhysObj>> Snapshot(const std::list<SmartPtr<PhysObj>>& pegs)
{
    // Each copy holds a SmartPtr, so a peg that PegHit drops from mPegs stays alive until the walk
    // ends.
    return std::vector<SmartPtr<PhysObj>>(pegs.begin(), pegs.end());
}

} // namespace

// Resolves the power, reads the charges before changing them, runs the power's own action, then
// shows its text, plays its sound, and last adds the charges and turns the power on. The turn text
// is therefore built from the old count plus what is added.
void LogicMgr::DoPowerup(Ball* ball, PhysObj* peg, PowerupType type, bool fromPrize)
{
    const int32_t p = mCurPlayer;
    // POWERUP_NONE asks for the current player's own character power.
    if (type == POWERUP_NONE)
        type = mPowerup[p];
    // A power outside the table (a damaged record) gives nothing.
    if (type <= POWERUP_NONE || type >= POWERUP_COUNT || !peg)
        return;
    const float x = peg->GetXPos();
    float y = peg->GetYPos();
    // A green peg's own power shows no text unless it is a lasting power or the spooky ball, which
    // set their own text below.
    std::string text = fromPrize ? kPrizeTexts[type] : "";
    if (CharacterMgr* characters = mBoard->mCharacterMgr)
        characters->DoPowerupBlink(type == POWERUP_MULTIBALL || type == POWERUP_SPOOKYBALL ? kBigBlink : kSmallBlink);

    // The count before this peg. It sets the first or repeat charges and picks the spooky sound.
    const int32_t charges = mPowerupCharges[type][p];
    int32_t added = 0;
    int32_t sound = -1;
    int32_t duck = 0;
    if (const TurnPower* power = FindTurnPower(type)) {
        added = charges == 0 ? power->mFirstCharges : power->mCharges;
        text = MakeNextTurnString(power->mName, charges + added - (power->mNextForm ? 1 : 0), power->mNextForm);
    }
    switch (type) {
    case POWERUP_GUIDE:
        sound = SOUND_POWERUP_GUIDE;
        break;
    case POWERUP_FLIPPERS:
        sound = SOUND_POWERUP_FLIPPERS;
        break;
    case POWERUP_MULTIBALL:
        DoMultiball(ball, peg);
        break;
    case POWERUP_PYRAMID:
        sound = SOUND_POWERUP_PYRAMID;
        duck = kPyramidDuck;
        if (!mFever)
            mBoard->mEffectMgr->AddPyramid(x, y, false);
        break;
    case POWERUP_SPACEBLAST:
        DoExploder(ball, peg);
        break;
    // The spooky ball adds one charge, and its fixed text replaces any prize text.
    case POWERUP_SPOOKYBALL: {
        added = 1;
        text = "SpookyBall!";
        const bool wrapped = ball && ball->mWrapped;
        // A player already holding a charge hears SPOOKYBALL2; otherwise a ball that has already
        // wrapped hears SPOOKYBALL3; otherwise the plain power sound plays.
        sound = charges > 0 ? SOUND_SPOOKYBALL2 : wrapped ? SOUND_SPOOKYBALL3 : SOUND_POWERUP_SPOOKYBALL;
        duck = kSpookyDuck;
        // The effect's flag is true only for a ball neither wrapped nor pending. Marking it
        // pending right after means a second spooky peg in the same shot passes false.
        mBoard->mEffectMgr->AddSpookyBall(x, y, ball && !ball->mWrapPending && !wrapped);
        if (ball)
            ball->mWrapPending = true;
        ActivateFreeBallCover(true);
        if (peg->mPegInfo)
            peg->mPegInfo->mFlashCnt = 0;
        break;
    }
    case POWERUP_ZENBALL:
        sound = SOUND_POWERUP_ZEN;
        duck = kZenDuck;
        break;
    case POWERUP_SHOTEXTENDER:
        sound = SOUND_POWERUP;
        // The shot extender only sets this flag; it adds no charges and shows no text unless it is
        // a prize.
        mShotExtender = true;
        break;
    case POWERUP_FLOWERPOWER:
        DoFeverTron(ball, peg);
        break;
    case POWERUP_NUDGE:
    case POWERUP_TIMEBOMB:
        // One charge each; they show text only as a prize, since they have no kTurnPowers row.
        added = 1;
        break;
    case POWERUP_FIREBALL:
        sound = SOUND_POWERUP_FIREBALL;
        duck = kFireballDuck;
        break;
    case POWERUP_LUCKYSPIN:
        // The wheel either opens its dialog or, in a replay, grants its booked prize at once. A
        // power prize comes back here through FinishSlotMachine with fromPrize set, and
        // GetSlotMachinePowerup never yields the lucky spin itself.
        DoSlotMachine(ball, peg);
        break;
    case POWERUP_CHAINLIGHTNING:
        sound = SOUND_POWERUP_LIGHTNING;
        break;
    default:
        break;
    }

    // Only the second green peg of a shot counts as a double; prizes and ball-less calls are
    // excluded.
    if (mPowerupPegsHitThisShot == 2 && !fromPrize && ball) {
        DoStyleShot(ball->mX, ball->mY - kStyleShotRise, STYLE_DOUBLEPOWERUP, nullptr);
        y -= kDoublePowerupRise;
    }
    // During fever, only prize texts are shown.
    if (!text.empty() && (!mFever || fromPrize)) {
        FloatingText* shown = AddStandardText(text, x, y, -1);
        shown->mColor = kPowerTextColor;
        shown->mTick = -kPowerTextDelay;
        shown->mVY = kPowerTextDrift;
        shown->mLifetime = kPowerTextLife;
        shown->mFadeOut = kPowerTextFadeOut;
    }
    // Multiball, the space blast and flower power leave sound at -1 because their helpers play
    // their own.
    if (sound >= 0) {
        mBoard->mSoundMgr->AddSound(sound, 0, 0, 0, 1, -1);
        if (duck > 0)
            mBoard->mSoundMgr->FadeMusic(duck);
    }
    // Turning the power on at once lets it act on the current shot, such as flippers rising
    // mid-shot.
    if (added > 0) {
        mPowerupCharges[type][p] += added;
        ActivatePowerup(type, true);
    }
}

// Switches one power's effect on the board. inShot separates a mid-shot activation from DoPowerup
// from the turn-start pass of ActivatePowerups. Some powers act only in one of the two.
void LogicMgr::ActivatePowerup(PowerupType type, bool on)
{
    const bool inShot = mState == LOGIC_SHOT;
    switch (type) {
    case POWERUP_GUIDE:
        // The gun's bouncy guide changes only between shots.
        if (!inShot)
            mBoard->mGun->SetDoBouncyGuide(on);
        break;
    case POWERUP_FLIPPERS: {
        if (on) {
            ClearFlipperSpace();
            const PlayerInfo* profile = mBoard->GetPlayerInfo();
            // The tip is shown only to a human player outside a replay whose profile has at most
            // kFlipperTipClicks flips.
            if (!mIsComputer[mCurPlayer] && !mReplaying && profile && profile->mFlipperClicks <= kFlipperTipClicks)
                mShowFlipperTip = true;
        } else {
            FlipperClick(false);
        }
        for (const SmartPtr<PhysObj>& obj : mBoard->mObjects) {
            if (obj->mId != "flipper")
                continue;
            obj->SetActiveWithGrowAnim(on);
            if (on && inShot && obj->mShape == SHAPE_POLY) {
                static_cast<Poly*>(obj.Get())->mFlashCount = kFlipperBlinkTicks;
                obj->Wake();
            }
            // A flipper object without a mover is left non-collidable, whether the power turns on
            // or off.
            if (!obj->mMover)
                obj->mCollidable = false;
        }
        break;
    }
    case POWERUP_PYRAMID:
        // The pyramid's effect itself is added by DoPowerup; turning the power off erases every
        // pyramid effect.
        if (!on)
            mBoard->mEffectMgr->EraseAllOfType(EFFECT_PYRAMID);
        else if (inShot)
            ActivateFreeBall(true);
        break;
    case POWERUP_ZENBALL:
        if (on && !inShot && mBoard->mCharacterMgr)
            mBoard->mCharacterMgr->SetYinYangEye(true);
        break;
    case POWERUP_NUDGE:
        mNudgeTicks = on ? kNudgeTicks : 0;
        break;
    case POWERUP_FIREBALL:
        // Between shots, the free ball cover stays up while the fireball is on or the trophy asks
        // for a covered free ball.
        if (!inShot)
            ActivateFreeBallCover(on || (mBoard->mTrophy && mBoard->mTrophy->mFreeballCovered));
        break;
    default:
        break;
    }
    // Recomputed from both powers' charges, so turning one off falls back to the other's radius if
    // it still holds charges.
    if (type == POWERUP_FLIPPERS || type == POWERUP_PYRAMID) {
        if (mPowerupCharges[POWERUP_FLIPPERS][mCurPlayer] > 0)
            mFreeBallRadiusTarget = kFlipperBucketRadius;
        else if (mPowerupCharges[POWERUP_PYRAMID][mCurPlayer] > 0)
            mFreeBallRadiusTarget = kPyramidBucketRadius;
        else
            mFreeBallRadiusTarget = kPlainBucketRadius;
    }
}

// Uses one charge of every power for the current player and switches each on or off.
// ActivatePowerup is called for all powers, including those already at zero, so every effect is
// reset to match.
void LogicMgr::ActivatePowerups()
{
    const int32_t p = mCurPlayer;
    const PowerupType permanent = mPermanentPowerup[p];
    // A permanent power is refilled before the decrement below, keeping it on.
    if (permanent > POWERUP_NONE && permanent < POWERUP_COUNT)
        mPowerupCharges[permanent][p] = kLastingCharge;
    for (int32_t k = 0; k < POWERUP_COUNT; ++k) {
        int32_t& charge = mPowerupCharges[k][p];
        if (charge > 0)
            --charge;
        ActivatePowerup(PowerupType(k), charge != 0);
    }
    // The flags are only set here, never cleared. The triple and hat charges go down by one per
    // pass while any remain.
    if (mTripleScoreCharges[p] != 0) {
        --mTripleScoreCharges[p];
        mTripleScoreActive = true;
    }
    // Super shot charges last for this turn alone: one gives a super shot, two or more also an
    // ultra shot, and the count is then cleared.
    if (mSuperShotCharges[p] > 0)
        mSuperShot = true;
    if (mSuperShotCharges[p] > 1)
        mUltraShot = true;
    mSuperShotCharges[p] = 0;
    if (mMagicHatCharges[p] != 0) {
        --mMagicHatCharges[p];
        mMagicHatActive = true;
    }
}

void LogicMgr::DoMultiball(Ball* ball, PhysObj* peg)
{
    const float x = peg->GetXPos();
    const float y = peg->GetYPos();
    const float ballX = ball ? ball->mX : x;
    float vx = kMultiballVX;
    if (x < ballX || (x == ballX && (mShotRand1 & 1) == 0))
        vx = -kMultiballVX;

    // SmartPtr ownership keeps the new ball alive across AddObj. The collision manager's endpoints
    // are sorted before the ball is added.
    const SmartPtr<Ball> extra = new Ball(false);
    extra->SetAbsPos(x, y);
    extra->SetVelocity(vx, kMultiballVY);
    mBoard->mCollisionMgr->SortEndPoints();
    mBoard->AddObj(extra.Get());
    // The extra ball inherits a hat from a hatted ball or from a hat.
    if (ball && (ball->mHasHat || ball->mIsHat))
        extra->SetHat(true, true);
    peg->SetActive(false);

    // In fever, the style shot replaces the multiball sound when exactly two balls are on the
    // board.
    if (mFever && mBoard->mBalls.size() == 2 && ball)
        DoStyleShot(ball->mX, ball->mY - kStyleShotRise, STYLE_MULTIBALLMADNESS, nullptr);
    else
        mBoard->mSoundMgr->AddSound(SOUND_POWERUP_MULTIBALL, 0, 0, 0, 0, -1);
}

// Blows up the first ball on the board: every standing unhit peg within reach of it is hit, then
// the ball is removed. The SmartPtr keeps the ball alive through the PegHit calls and RemoveObj.
void LogicMgr::DoTimeBomb()
{
    if (mBoard->mBalls.empty())
        return;
    const SmartPtr<Ball> ball = static_cast<Ball*>(mBoard->mBalls.front().Get());
    const QuibVector2 at(ball->mX, ball->mY);
    Effect* blast = mBoard->mEffectMgr->AddEffect(EFFECT_EXPLOSION, at.x, at.y, kTimeBombLayer);
    blast->mSize = kTimeBombRadius;

    for (const SmartPtr<PhysObj>& peg : Snapshot(mPegs)) {
        if (!IsStandingUnhitPeg(*peg) || SquaredDistance(peg->GetCenter(), at) > kTimeBombReachSquared)
            continue;
        mBoard->mSoundMgr->AddSound(SOUND_PEGHIT, float(mShotPegsHit - kChainPitch), 0, kChainSoundDelay, 0, -1);
        PegHit(ball.Get(), peg.Get(), true);
    }
    mBoard->RemoveObj(ball.Get());
    mBoard->mSoundMgr->AddSound(SOUND_EXPLODE, 0, 0, 0, 0, -1);
}

// mDoExploderCount counts blasts still running. A blast started while another runs gets depth
// above 1, which delays its effect, marks mHadRecursiveExploder and uses the nested shake and
// sound.
void LogicMgr::DoExploder(Ball* ball, PhysObj* peg)
{
    // The recursion flag is reset only when no blast is running, so it reports on the whole
    // outermost blast.
    if (mDoExploderCount == 0)
        mHadRecursiveExploder = false;
    const int32_t depth = ++mDoExploderCount;
    if (peg->mPegInfo)
        peg->mPegInfo->mFlashCnt = 0;
    const QuibVector2 center = peg->GetCenter();
    mBoard->mEffectMgr->AddSpaceBlast(center.x, center.y,
                                      std::clamp(kNestedBlastDelay * depth - kNestedBlastDelay, 0, kMaxBlastDelay));

    for (const SmartPtr<PhysObj>& other : Snapshot(mPegs))
        if (IsStandingUnhitPeg(*other) && SquaredDistance(other->GetCenter(), center) <= kSpaceBlastReachSquared)
            PegHit(ball, other.Get(), true);

    if (depth > 1) {
        mHadRecursiveExploder = true;
        mBoard->mShakeTicks = std::max(mBoard->mShakeTicks, kNestedBlastShake);
        mBoard->mSoundMgr->AddSound(SOUND_EXPLODE, kNestedBlastPitch, 0, 0, 0, -1);
    } else {
        mBoard->mShakeTicks = std::max(mBoard->mShakeTicks, kBlastShake);
        mBoard->mSoundMgr->AddSound(SOUND_POWERUP_SPACEBLAST, 0, 0, 0, 0, -1);
    }
    // Must be undone on every path; the early returns are absent so the depth stays balanced.
    --mDoExploderCount;
}

// Hits the nearest standing orange pegs to the green peg, a share of those left. Each hit gets a
// flower, sparkles and a sound staggered by its rank.
void LogicMgr::DoFeverTron(Ball* ball, PhysObj* peg)
{
    const QuibVector2 center = peg->GetCenter();
    struct Candidate {
        SmartPtr<PhysObj> mPeg;
        float mDistance;
    };
    std::vector<Candidate> candidates;
    for (const SmartPtr<PhysObj>& other : mPegs)
        if (IsStandingUnhitPeg(*other) && other->mPegInfo->mType == PEG_GOAL)
            candidates.push_back({other, SquaredDistance(other->GetCenter(), center)});
    // A stable sort keeps mPegs order among equal distances, so the same pegs are picked again in
    // a replay.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.mDistance < b.mDistance; });

    // The share comes from all orange pegs left, not just the candidates, and is then capped at
    // the candidates found.
    const int32_t left = int32_t(mGoalPegs.size());
    int32_t count = (left + kFlowerShare - 1) / kFlowerShare;
    if (count <= 1 && left >= kFlowerLeast)
        count = kFlowerLeast;
    count = std::min(count, int32_t(candidates.size()));
    for (int32_t i = 0; i < count; ++i) {
        PhysObj* hit = candidates[size_t(i)].mPeg.Get();
        mBoard->mSoundMgr->AddSound(SOUND_PEGHIT, float(mShotPegsHit - kChainPitch), 0, kChainSoundDelay * (i + 1), 0,
                                    -1);
        PegHit(ball, hit, true);
        hit->mPegInfo->mShowFlower = true;
        const QuibVector2 at = hit->GetCenter();
        mBoard->mEffectMgr->AddFlowerSparkles(at.x, at.y);
    }
    mBoard->mSoundMgr->AddSound(SOUND_POWERUP_FLOWERPOWER, 0, 0, 0, 0, -1);
}

void LogicMgr::SetWearHat(bool wear)
{
    mWearHat = wear;
    Ball* loaded = mBoard->mGun->mBall.Get();
    if (!loaded)
        return;
    loaded->SetHat(wear, false);
    if (wear)
        loaded->SetAbsPos(loaded->mX, loaded->mY);
}

// Shows the praise cameo at most once until mFenzoDone is cleared. It is skipped in fever, with
// flippers charged, while zoomed, or while a cameo is already showing.
void LogicMgr::DoFenzo()
{
    if (mFever || HasCharge(POWERUP_FLIPPERS) || mFenzoDone || mBoard->GetZoomAmount() > 0 ||
        mBoard->mEffectMgr->GetEffectByType(EFFECT_FENZO))
        return;
    // With no balls, these sentinels fail the zone test and the cameo goes to the side given by
    // false.
    float lowest = 100000;
    float highest = -100000;
    for (const SmartPtr<PhysObj>& obj : mBoard->mBalls) {
        const float x = static_cast<const Ball*>(obj.Get())->mX;
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
    }
    if (lowest < kFenzoLeftZone && highest > kFenzoRightZone)
        return;
    // mShotRand2 comes from the shot's record, so a replay shows the same cameo.
    mBoard->mEffectMgr->AddFenzo(lowest < kFenzoMiddle, mShotRand2, kFenzoDelay);
    mFenzoDone = true;
}

} // namespace Quib

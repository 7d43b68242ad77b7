// The style shots: the long shots judged from the first hits of the shot's
// first ball, and the award of any style shot with its points, its place
// (shots close together stack upwards), its texts and the character's
// reaction, which the shot's first random number decides.
#include <cmath>
#include <cstdlib>

#include "core/Common.h"
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/effects/EffectMgr.h"
#include "game/effects/FloatingText.h"
#include "game/effects/InterfaceMgr.h"
#include "game/effects/SoundMgr.h"
#include "game/playfield/Ball.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

// How a style shot shows.
enum class Display { Hidden, Small, Big };

// One entry of kStyleShotLooks, which DoStyleShot picks by the StyleShot value to choose the text,
// its size and whether the character reacts.
struct StyleShotLook {
    const char* mName; // null: named by the power (DoublePowerup)
    Display mDisplay;
    int32_t mReactionChance; // the reaction comes when the shot's number % 100 is at most this; -1: never
};

// With kReaction the reaction comes on remainders 0 to 19, twenty of the hundred; with
// kRareReaction on 0 to 9, ten of them.
constexpr int32_t kNoReaction = -1;
constexpr int32_t kReaction = 19;
constexpr int32_t kRareReaction = 9;

// Entries must follow the StyleShot order exactly. A missing trailing entry still compiles,
// zero-filled: a null name, Hidden, and a chance of 0 that reacts on remainder 0. The null-named
// entry takes its name from DoublePowerupName; the empty Hidden entry shows no text and scores
// nothing.
constexpr StyleShotLook kStyleShotLooks[NUM_STYLESHOTS] = {
    {"Long Shot!", Display::Small, kNoReaction},
    {"Flipper Maniac!", Display::Small, kNoReaction},
    {"Extreme Slide!", Display::Small, kReaction},
    {"Orange Attack!", Display::Big, kReaction},
    {"Cool Clear!", Display::Big, kNoReaction},
    {"Multiball Madness!", Display::Big, kNoReaction},
    {"Hat Trick!", Display::Big, kNoReaction},
    {"Hot Stuff!", Display::Big, kNoReaction},
    {"Free Ball Frenzy!", Display::Big, kReaction},
    {"Free Ball Skills!", Display::Small, kNoReaction},
    {nullptr, Display::Big, kRareReaction},
    {"Kick the Bucket!", Display::Big, kNoReaction},
    {"Lucky Bounce!", Display::Big, kNoReaction},
    {"Mad Skillz!", Display::Big, kReaction},
    {"Crazy Mad Skillz!", Display::Big, kReaction},
    {"Super Long Shot!", Display::Big, kReaction},
    {"Pyramid Pickup!", Display::Small, kNoReaction},
    {"Bucket Bonus!", Display::Small, kNoReaction},
    {"", Display::Hidden, kNoReaction},
    {"Mega Shot Bonus!", Display::Small, kNoReaction},
    {"Eye of the Pyramid!", Display::Small, kNoReaction},
    {"Double Long Shot!", Display::Big, kReaction},
    {"Off the Wall!", Display::Small, kNoReaction},
    {"Shock It to Me!", Display::Small, kNoReaction},
};

// The name of two green pegs in one shot, by the current player's power;
// powers without one show only the points.
const char* DoublePowerupName(PowerupType power)
{
    // An empty result leaves DoStyleShot with only the points line to show.
    switch (power) {
    case POWERUP_GUIDE:
        return "Double Guide!";
    case POWERUP_FLIPPERS:
        return "Flip Out!";
    case POWERUP_MULTIBALL:
        return "Triple Play!";
    case POWERUP_PYRAMID:
        return "Pyramid Pileup!";
    case POWERUP_SPACEBLAST:
        return "Big Bang!";
    case POWERUP_SPOOKYBALL:
        return "Spooktacular!";
    case POWERUP_ZENBALL:
        return "Zen Maniac!";
    case POWERUP_FLOWERPOWER:
        return "Petal to the Metal!";
    case POWERUP_FIREBALL:
        return "Great Balls of Fire!";
    case POWERUP_LUCKYSPIN:
        return "Spin Again!";
    case POWERUP_CHAINLIGHTNING:
        return "Power Surge!";
    default:
        return "";
    }
}

// Long shots: the squared distances between first hits.
constexpr float kLongShotSquared = 200 * 200;
// Squared so distances compare without a square root: hits 300 apart give 90000, over 40000 but
// under 202500, so only a long shot.
constexpr float kExtraLongShotSquared = 450 * 450;
// The middle of three hits may be a blue peg passed on the way, when the
// third follows it this closely.
constexpr int32_t kPassThroughTicks = 9;
// A coloured first hit this long after the first wall touch.
constexpr int32_t kWallShotTicks = 40;

// Style shots this close in time and place stack up.
constexpr int32_t kStackTicks = 20;
// Compared per axis after truncation to whole units, so an offset of 19.9 still stacks.
constexpr int32_t kStackReach = 19;
// Each further stacked shot rises one more step: 50, then 100, then 150.
constexpr int32_t kStackStep = 50;
// A group whose first shot sat right of this x stacks leftwards, otherwise rightwards, so the
// stack leans toward the middle.
constexpr float kFieldMiddleX = 325;

constexpr int32_t kBigLife = 250;
constexpr int32_t kSmallLife = 200;
constexpr int32_t kStyleTextColor = 0x80FF80;
constexpr int32_t kStyleTextLayer = 2;
constexpr int32_t kStyleTextFade = 150;
constexpr int32_t kPointsDelay = 15;
// Each row goes to AddScale as its float and its whole tick count.
constexpr float kStyleTextScales[][2] = {{0.5f, 0}, {2.0f, 10}, {1.0f, 30}};
constexpr float kSpin = 0.3f;
constexpr int32_t kSpinTicks = 10;
constexpr int32_t kLineGap = 5;
// Points from here on show with thousands separators.
constexpr int32_t kSeparatedPoints = 10000;

// Squared distance between the ball positions of two recorded hits, matched against the squared
// limits above.
float DistanceSquared(const LogicMgr::PegHitInfo& a, const LogicMgr::PegHitInfo& b)
{
    const float dx = a.mX - b.mX;
    const float dy = a.mY - b.mY;
    return dx * dx + dy * dy;
}

// Only PEG_NORMAL counts as blue; every other peg type counts as coloured in the long-shot rules.
bool IsBlue(const LogicMgr::PegHitInfo& hit)
{
    return hit.mPegType == PEG_NORMAL;
}

// The long shot two hits make, if any.
bool AwardLongShot(LogicMgr& rules, const LogicMgr::PegHitInfo& first, const LogicMgr::PegHitInfo& second,
                   float x, float y)
{
    const float distance = DistanceSquared(first, second);
    // The larger limit is tested first so a very long pair earns only the extra long shot, not
    // both.
    if (distance > kExtraLongShotSquared)
        rules.DoStyleShot(x, y, STYLE_EXTRALONGSHOT, nullptr);
    else if (distance > kLongShotSquared)
        rules.DoStyleShot(x, y, STYLE_LONGSHOT, nullptr);
    else
        return false;
    // The caller keeps this result in mLongShotThisShot.
    return true;
}

// One text line of a style shot; returns its height.
int32_t AddStyleLine(LogicMgr& rules, const std::string& line, float x, float y, int32_t font, int32_t delay,
                     bool big)
{
    // A negative start tick of -delay puts the points line, with delay 15, fifteen ticks behind
    // the name line.
    FloatingText* text = rules.AddStandardText(line, x, y, font);
    text->mLayer = kStyleTextLayer;
    text->mVY = 0;
    text->mLifetime = big ? kBigLife : kSmallLife;
    text->mColor = kStyleTextColor;
    text->mFadeOut = kStyleTextFade;
    text->mTick = -delay;
    BramblewickApp* app = rules.mBoard->mApp;
    // Small texts always get the scale keys; big ones only when the application reports 3D
    // acceleration.
    if (!big || (app && app->Is3DAccelerated()))
        for (const auto& key : kStyleTextScales)
            text->AddScale(key[0], int32_t(key[1]));
    if (big) {
        text->mSpin = kSpin;
        text->mSpinTicks = kSpinTicks;
        rules.mBoard->mEffectMgr->AddStyleSpin(x, y);
    }
    // Played per line, so a shot with both a name and points plays it twice.
    rules.mBoard->mSoundMgr->AddSound(SOUND_SKILLSHOT, 0, 0, 0, 0, -1);
    // DoStyleShot uses this height to move the points line below the name.
    return text->mHeight;
}

} // namespace

// Every hit is appended before judging, and mLongShotThisShot is cleared on each hit. Only the
// second or third hit can set it again. Only the first three hits of the list can award anything;
// from the fourth on nothing is judged.
void LogicMgr::CheckPegHitSkillShot(Ball* ball, PhysObj* peg)
{
    mPegHits.push_back({mStateTick, peg->mPegInfo->mType, ball->mX, ball->mY});
    mLongShotThisShot = false;
    if (mFever && peg->mPegInfo->mType == PEG_POWERUP && mPowerup[mCurPlayer] == POWERUP_MULTIBALL)
        return;

    const float x = ball->mX;
    const float y = ball->mY - kStyleShotRise;
    const PegHitInfo& first = mPegHits.front();
    switch (mPegHits.size()) {
    case 1:
        // A wall tick of 0 means no wall touch. Wall at tick 100, first hit at 141: 41 > 40, so a
        // wall shot; at 140 none.
        if (!IsBlue(first) && ball->mWallTick != 0 && mStateTick - ball->mWallTick > kWallShotTicks)
            DoStyleShot(x, y, STYLE_WALLSHOT, nullptr);
        break;
    case 2:
        if (!IsBlue(first) && !IsBlue(mPegHits[1]))
            mLongShotThisShot = AwardLongShot(*this, first, mPegHits[1], x, y);
        break;
    // Both ends must be coloured. A coloured middle needs both legs over the long-shot limit. A
    // blue middle counts as passed through when the third hit follows within 9 ticks, e.g. 50 then
    // 59, and the first and third are then judged as a pair.
    case 3: {
        const PegHitInfo& middle = mPegHits[1];
        const PegHitInfo& third = mPegHits[2];
        if (IsBlue(first) || IsBlue(third))
            break;
        if (!IsBlue(middle)) {
            if (DistanceSquared(first, middle) > kLongShotSquared && DistanceSquared(third, middle) > kLongShotSquared) {
                DoStyleShot(x, y, STYLE_DOUBLELONGSHOT, nullptr);
                mLongShotThisShot = true;
            }
        } else if (third.mTick - middle.mTick <= kPassThroughTicks) {
            mLongShotThisShot = AwardLongShot(*this, first, third, x, y);
        }
        break;
    }
    default:
        break;
    }
}

void LogicMgr::DoStyleShot(float x, float y, StyleShot kind, PhysObj*)
{
    // Out-of-range kinds are dropped before any count changes.
    if (kind < 0 || kind >= NUM_STYLESHOTS)
        return;
    // The kind's own requirement is used first; only if it is already met do the extra and double
    // long shots count toward the plain long-shot requirement.
    if (mStyleShotsRequired[kind] > 0)
        --mStyleShotsRequired[kind];
    else if ((kind == STYLE_EXTRALONGSHOT || kind == STYLE_DOUBLELONGSHOT) && mStyleShotsRequired[STYLE_LONGSHOT] > 0)
        --mStyleShotsRequired[STYLE_LONGSHOT];
    ++mStyleShotCounts[kind];

    // A new stack starts after 20 ticks, or when more than 19 units from the stack's first shot.
    // mLastStyleX and mLastStyleY keep that first place, while the tick moves on with each shot,
    // so a quick chain keeps stacking.
    if (mStateTick - mLastStyleShotTick >= kStackTicks || std::abs(int32_t(x - mLastStyleX)) > kStackReach ||
        std::abs(int32_t(y - mLastStyleY)) > kStackReach) {
        mStyleRepeatCount = 0;
        mLastStyleX = x;
        mLastStyleY = y;
    } else {
        const float rise = float(kStackStep * mStyleRepeatCount + kStackStep);
        ++mStyleRepeatCount;
        y -= rise;
        x += mLastStyleX > kFieldMiddleX ? -rise : rise;
    }
    mLastStyleShotTick = mStateTick;

    const StyleShotLook& look = kStyleShotLooks[kind];
    GameStats& stats = mGameStats[mCurPlayer];
    int32_t points = 0;
    // Hidden kinds score nothing. Each duel shot adds the bonus once per earlier duel shot: the
    // first gets none, the third gets two.
    if (look.mDisplay != Display::Hidden) {
        points = GetStyleShotScore(kind, mDuel);
        if (mDuel && kind == STYLE_DUELSHOT) {
            points += mDuelShotCount * GetStyleShotScore(STYLE_DUELSHOTBONUS, true);
            stats.mStyleShots[STYLE_DUELSHOTBONUS] += mDuelShotCount;
            ++mDuelShotCount;
        }
    }
    // The roll comes from the shot's number, not from a fresh draw.
    if (look.mReactionChance != kNoReaction && mShotRand1 % 100 <= look.mReactionChance)
        DoFenzo();
    std::string pointsLine;
    if (points > 0) {
        // 9999 shows as "+9999"; 10000 and above go through CommaSeperate.
        pointsLine = points < kSeparatedPoints ? StrFormat("+%d", points) : "+" + CommaSeperate(points);
        mBoard->mInterfaceMgr->AddScoreUpdateDelay(0);
        mShotStyleScore += points;
    }
    // Counted even for hidden kinds, which add no points.
    ++stats.mStyleShots[kind];

    const std::string name = look.mName ? look.mName : DoublePowerupName(mPowerup[mCurPlayer]);
    const bool big = look.mDisplay == Display::Big;
    // The name line's height shifts y by half itself plus kLineGap: a 20-high line moves the
    // points line down 15.
    if (!name.empty())
        y += float(AddStyleLine(*this, name, x, y, FONT_OVERLOAD16OUTLINE_ID, 0, big) / 2 + kLineGap);
    if (!pointsLine.empty())
        AddStyleLine(*this, pointsLine, x, y, FONT_OVERLOAD12OUTLINE_ID, kPointsDelay, big);
}

} // namespace Quib

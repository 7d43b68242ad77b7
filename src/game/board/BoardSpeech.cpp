// The character's speech bubbles over the two score windows of a challenge:
// the left window tells how the player stands against the challenge's
// requirements, the right one its description and the best score so far.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "core/Common.h"
#include "framework/graphics/Color.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/catalogue/PowerupType.h"
#include "game/catalogue/TrophyInfo.h"
#include "game/effects/InterfaceMgr.h"
#include "game/kit/BrambleCommon.h"
#include "game/player/PlayerInfo.h"
#include "game/res/Res.h"
#include "game/screens/SpeechBubble.h"

namespace Quib {

namespace {

// Each StepHilite call moves a highlight by this much, so a full rise from 0 to 1 takes 34 calls
// (33 steps reach only 0.99).
constexpr float kHiliteStep = 0.03f;
// A score within this distance below the ceiling gets the warning line: with a ceiling of 200000
// and a score of 160000, 160000 + 50000 exceeds 200000, so it reads "only 40,000 points under the
// max".
constexpr int64_t kCeilingWarning = 50000;

// Differences are taken in 64 bits so that extreme records cannot wrap; the
// figure shown is then held to what an int can say.
std::string Number(int64_t value)
{
    // For example, 3,000,000,000 is shown as 2,147,483,647, and a large negative difference is
    // shown as the int minimum.
    const int64_t held = std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return CommaSeperate(int(held));
}

// The separator goes only between lines, so the text never starts or ends with a newline, and an
// empty result means no line was added.
void AddLine(std::string& text, const std::string& line)
{
    if (!text.empty())
        text += "\n";
    text += line;
}

// The rectangle is half-open: a point at mX + mWidth or mY + mHeight is outside it.
bool Inside(const TRect<int>& r, int x, int y)
{
    return x >= r.mX && x < r.mX + r.mWidth && y >= r.mY && y < r.mY + r.mHeight;
}

// Indexed by style shot number; entry 10 is replaced by PowerStyleShotLabel in GetStyleShotLabel,
// while entry 18 stays an empty label.
const char* const kStyleShotLabels[NUM_STYLESHOTS] = {
    "Long Shot",        "Flipper Maniac",   "Extreme Slide",     "Orange Attack",    "Cool Clear",
    "Multiball Madness", "Hat Trick",       "Hot Stuff",         "Free Ball Frenzy", "Free Ball Skills",
    "",                 "Kick the Bucket",  "Lucky Bounce",      "Mad Skillz",       "Crazy Mad Skillz",
    "Super Long Shot",  "Pyramid Pickup",   "Bucket Bonus",      "",                 "Mega Shot Bonus",
    "Eye of the Pyramid", "Double Long Shot", "Off the Wall",    "Shock It to Me",
};

// The one style shot whose label depends on the current player's powerup rather than on
// kStyleShotLabels.
constexpr int kPowerStyleShot = 10;

// Any power not listed yields an empty label, as entry 18 of the table does.
const char* PowerStyleShotLabel(int32_t power)
{
    switch (power) {
    case POWERUP_GUIDE: return "Double Guide";
    case POWERUP_FLIPPERS: return "Flip Out";
    case POWERUP_MULTIBALL: return "Triple Play";
    case POWERUP_PYRAMID: return "Pyramid Pileup";
    case POWERUP_SPACEBLAST: return "Big Bang";
    case POWERUP_SPOOKYBALL: return "Spooktacular";
    case POWERUP_ZENBALL: return "Zen Maniac";
    case POWERUP_FLOWERPOWER: return "Petal to the Metal";
    case POWERUP_FIREBALL: return "Great Balls of Fire";
    case POWERUP_LUCKYSPIN: return "Spin Again";
    case POWERUP_CHAINLIGHTNING: return "Power Surge";
    default: return "";
    }
}

// Returns only the suffix, never the count: 2 with "Extreme Slide" gives "s", while 1, an empty
// label, or a label already ending in 's' gives "".
std::string Plural(int64_t count, const std::string& label)
{
    if (label.empty() || count < 2 || label.back() == 's')
        return "";
    return "s";
}

// Rises towards 1 while lit, falls towards 0 otherwise.
void StepHilite(float& hilite, bool lit)
{
    hilite = std::clamp(hilite + (lit ? kHiliteStep : -kHiliteStep), 0.0f, 1.0f);
}

} // namespace

// Out-of-range indexes give an empty label instead of reading past the table.
std::string Board::GetStyleShotLabel(int index, int32_t power)
{
    if (index < 0 || index >= NUM_STYLESHOTS)
        return "";
    return index == kPowerStyleShot ? PowerStyleShotLabel(power) : kStyleShotLabels[index];
}

// Lines are added in a fixed order: win condition, score requirement, remaining levels, score
// ceiling, style score, unique style shots, then one line per required style shot. A zero
// requirement adds no line, and no trophy gives empty text, which ShowScoreSpeech treats as
// nothing to show.
std::string Board::GetLeftSpeechText()
{
    if (!mTrophy)
        return "";
    const TrophyInfo& trophy = *mTrophy;
    const LogicMgr& logic = *mLogicMgr;
    const int64_t score = logic.mScore[0];
    std::string text;

    // Only the first matching case speaks, so a trophy with opponents never reports a cleared
    // level.
    if (!trophy.mNoForceWin) {
        if (!trophy.mOpponents.empty())
            AddLine(text, "^880000^You must defeat your opponent!^oldclr^");
        else if (logic.BeatLevel())
            AddLine(text, "^008800^Congrats! You cleared the level!^oldclr^");
        else if (trophy.mClearLevel)
            AddLine(text, "^880000^You must clear this level.^oldclr^");
        else
            AddLine(text, "^880000^You must clear the orange pegs.^oldclr^");
    }
    // With a requirement of 100000 and a score of 75000, the line reads "You still need 25,000
    // points."
    if (trophy.mScoreReq != 0) {
        if (score < trophy.mScoreReq)
            AddLine(text, "^880000^You still need " + Number(trophy.mScoreReq - score) + " points.^oldclr^");
        else
            AddLine(text, "^008800^You have at least " + Number(trophy.mScoreReq) + " points.^oldclr^");
    }
    const int64_t levels = int64_t(trophy.mLevels.size());
    // Only trophies spanning several levels report progress: with 3 levels and mLevelIndex 0 it
    // says 2 more levels; at index 2 it says the last of 3 levels.
    if (levels > 1) {
        const int64_t more = levels - mLevelIndex - 1;
        if (more > 0)
            AddLine(text, "^cc4400^You have " + std::to_string(more) + " more level" + (more >= 2 ? "s" : "") +
                              " to complete.^oldclr^");
        else
            AddLine(text, "^008800^You made it to the last of " + std::to_string(levels) + " levels!^oldclr^");
    }
    if (trophy.mScoreCeil != 0) {
        const int64_t ceil = trophy.mScoreCeil;
        // A score above the ceiling reports the excess; otherwise the line warns or reassures
        // depending on kCeilingWarning.
        if (ceil < score)
            AddLine(text, "^880000^You're " + Number(score - ceil) + " points above the max.^oldclr^");
        else if (ceil < score + kCeilingWarning)
            AddLine(text, "^888800^Watch out! You're only " + Number(ceil - score) + " points under the max!^oldclr^");
        else
            AddLine(text, "^008800^You're " + Number(ceil - score) + " points under the max.^oldclr^");
    }
    if (trophy.mStyleScoreReq != 0) {
        const int64_t total = logic.mStyleScoreTotal;
        if (total < trophy.mStyleScoreReq)
            AddLine(text, "^880000^You still need " + Number(trophy.mStyleScoreReq - total) + " style shot points.");
        else
            AddLine(text, "^880000^You have at least " + Number(trophy.mStyleScoreReq) + " style shot points.");
    }
    if (trophy.mUniqueStyleShotsReq != 0) {
        const int64_t unique = logic.GetUniqueStyleShots();
        if (unique < trophy.mUniqueStyleShotsReq)
            AddLine(text, "^880000^You still need " + Number(trophy.mUniqueStyleShotsReq - unique) +
                              " unique style shots.");
        else
            AddLine(text, "^880000^You have at least " + Number(trophy.mUniqueStyleShotsReq) + " unique style shots.");
    }
    // The player index is clamped so the mPowerup lookup stays inside the array even if mCurPlayer
    // is out of range.
    const int32_t player = std::clamp<int32_t>(logic.mCurPlayer, 0, LogicMgr::NUM_PLAYERS - 1);
    for (int i = 0; i < NUM_STYLESHOTS; ++i) {
        const int64_t required = trophy.mStyleShots[i];
        if (required <= 0)
            continue;
        const std::string label = GetStyleShotLabel(i, logic.mPowerup[player]);
        // While mStyleShotsRequired is above zero it is the count still missing; otherwise the
        // trophy's full requirement is shown as met. With 3 required and 1 open, the line reads
        // "You still need 1 Hat Trick."
        const int64_t open = logic.mStyleShotsRequired[i];
        const bool stillOpen = open > 0;
        const int64_t shown = stillOpen ? open : required;
        AddLine(text, std::string(stillOpen ? "^880000^You still need " : "^880000^You have at least ") +
                          Number(shown) + " " + label + Plural(shown, label) + ".");
    }
    return text;
}

std::string Board::GetRightSpeechText()
{
    if (!mTrophy)
        return "";
    const PlayerInfo* profile = mApp ? mApp->mPlayerInfo : nullptr;
    const int best = profile ? profile->GetTrophyTopScore(mTrophy->mId) : 0;
    // An empty in-game description falls back to the general one; without a player profile the
    // best score shows as 0.
    const std::string& desc = mTrophy->mInGameDesc.empty() ? mTrophy->mDesc : mTrophy->mInGameDesc;
    return desc + "\n\nYour Best: " + CommaSeperate(best);
}

void Board::DoCharacterSpeech(const std::string& text, SpeechBubble::EArrowPlacement placement, int justification)
{
    // Asking again with the same text keeps the current bubble, so its show animation and popup
    // sound do not restart.
    if (mSpeechBubble && mSpeechBubble->mText == text)
        return;
    clearSpeechBubbles(false);
    // The old bubble is cleared and the sound plays before the font check, so without FONT_PLAIN
    // the sound still plays but no bubble appears.
    PlaySample(SOUND_SPEECH_BUBBLE_POPUP);
    // Without its font a bubble has nothing to say; the game goes on without.
    if (!FONT_PLAIN)
        return;
    auto* bubble = new SpeechBubble();
    bubble->SetFontPadding(-10, -20);
    bubble->mMinHeight = 20;
    bubble->SetTextMaxWidth(220);
    bubble->mJustification = justification;
    bubble->SetText(text, *FONT_PLAIN, Color(0, 0, 0, 255));
    bubble->refreshTextBounds();
    // The horizontal position depends on the arrow side: 370 for ARROW_RIGHT_UPPER, 430 for any
    // other placement.
    bubble->Move(placement == SpeechBubble::ARROW_RIGHT_UPPER ? 370 : 430, 100, placement, 0, 0);
    bubble->mShowScale.SetCurve("b+0,1.05,0.01,0.2,k###      }~###   $z###");
    bubble->mShowOffsetY.SetCurve("b+0,1,0.01,0.2,####         ~####");
    bubble->mShowAlpha.SetCurve("b+0,1,0.01,0.2,####         ~~###");
    bubble->mHideScale.SetCurve("b+0,1,0.01,0.2,~###         ~.###");
    bubble->mHideOffsetY.SetCurve("b+0,50,0.01,0.2,####         ~~###");
    bubble->mHideAlpha.SetCurve("b+0,1,0.01,0.2,~###         ~####");
    bubble->Show(0);
    // Kept so that later calls can compare its text and arrow placement.
    mSpeechBubble = bubble;
}

bool Board::IsSpeechShown(SpeechBubble::EArrowPlacement placement) const
{
    return mSpeechBubble && mSpeechBubble->mArrowPlacement == placement;
}

void Board::updateSpeechBubbles()
{
    const LogicMgr& logic = *mLogicMgr;
    // In any of these states, any bubble is cleared and neither score window lights up, whatever
    // the mouse is over.
    const bool quiet = logic.mFever || logic.mReplaying || logic.mState == LOGIC_LEVEL_INTRO ||
                       logic.mState == LOGIC_CHARACTER_DIALOG;
    // Without a widget manager the mouse counts as being at (-1, -1), which matches neither window
    // unless one of the rectangles covers that point.
    const int x = mManager ? mManager->mLastMouseX : -1;
    const int y = mManager ? mManager->mLastMouseY : -1;
    bool leftLit = false;
    bool rightLit = false;
    if (quiet) {
        clearSpeechBubbles(false);
    } else if (Inside(mLeftScoreRect, x, y)) {
        leftLit = true;
        ShowScoreSpeech(SpeechBubble::ARROW_RIGHT_UPPER, 2, true);
    } else if (Inside(mRightScoreRect, x, y)) {
        rightLit = true;
        ShowScoreSpeech(SpeechBubble::ARROW_LEFT_UPPER, 0, false);
    } else {
        clearSpeechBubbles(false);
    }
    // Bubbles are handled even without a trophy, but the highlights are then left where they are.
    if (!mTrophy)
        return;
    StepHilite(mInterfaceMgr->mScoreHilite[0], leftLit);
    StepHilite(mInterfaceMgr->mScoreHilite[1], rightLit);
}

void Board::ShowScoreSpeech(SpeechBubble::EArrowPlacement placement, int justification, bool left)
{
    // The check compares placement only, so the text is built once on entering a window and is not
    // rebuilt while the mouse stays there.
    if (IsSpeechShown(placement))
        return;
    clearSpeechBubbles(false);
    const std::string text = left ? GetLeftSpeechText() : GetRightSpeechText();
    // Empty text leaves no bubble, as the clear above has already removed any previous one.
    if (!text.empty())
        DoCharacterSpeech(text, placement, justification);
}

} // namespace Quib

// The rules' texts and drawing: the standard floating text, the turn
// announcement, the one-time tips of a profile, the style-points text, the
// status in the top corners of the field, and the input the rules ignore.
#include <algorithm>

#include "core/Common.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/controls/BrambleButton.h"
#include "game/effects/FloatingTextMgr.h"
#include "game/effects/LightningOrb.h"
#include "game/player/PlayerInfo.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

// Builds the floating texts the rules show and draws the rules' own overlays on the field.
// AddStandardText makes a common yellow text, and the turn announcement, the tips and the style
// points each start from it and then restyle it. Each of them stores the id it gets back so later
// code can find, end or erase that text. The turn announcement and the tips share mHintTextId, so
// a tip erases the announcement before it. CalcCornerDisplay picks one status word, DrawBack
// writes it in both top corners, and Draw adds the flipper hint and the lightning glow on every
// call.
constexpr int32_t kYellow = 0xFFFF00;
constexpr int32_t kWhite = 0xFFFFFF;
constexpr float kStandardDrift = -0.1f;
constexpr int32_t kStandardLife = 100;
constexpr int32_t kStandardLayer = 1;

// The turn announcement.
constexpr float kTurnTextDrop = 90;
constexpr float kDuelTurnTextSide = 190;
constexpr int32_t kTurnTextDelay = 80;
constexpr int32_t kTurnTextLife = 360;
constexpr int32_t kTurnTextFadeOut = 30;
constexpr int32_t kTurnTextHold = 15;
constexpr int32_t kDuelTurnTextTop = 10;
constexpr int32_t kDuelTurnTextMove = 20;
constexpr int32_t kLowBallCount = 3;

// The tips.
constexpr int32_t kTipDelay = 70;
constexpr float kTipDrop = 110;
constexpr float kTipCornerX = 20;
constexpr float kTipCornerY = 110;
constexpr int32_t kTipLife = 800;
constexpr int32_t kPointerTipLife = 1500;
constexpr int32_t kTipFadeIn = 10;
constexpr int32_t kTipFadeOut = 30;
constexpr int32_t kPointerLift = 6;
constexpr int32_t kFewOrangePegs = 10;
constexpr int32_t kEarlyAdventure = 9;

enum TipKind : int32_t {
    TIP_BUCKET = 0,
    TIP_SCORE_FREE_BALL = 1,
    TIP_COIN = 2,
    TIP_FOUR_BALLS = 3,
    TIP_ORANGE_PEGS = 4,
    TIP_WHEEL = 5,
    TIP_POINTER = 8,
};

// The profile's bits for the tips; two tips show the pointer tip.
enum TipBit : int {
    BIT_BUCKET = 0,
    BIT_SCORE_FREE_BALL = 1,
    BIT_COIN = 2,
    BIT_FOUR_BALLS = 3,
    BIT_ORANGE_PEGS = 4,
    BIT_WHEEL = 5,
    BIT_POINTER_AFTER_COIN = 7,
    BIT_POINTER_AFTER_MISS = 8,
};

constexpr const char* kPointerTipText =
    "Use the ^00ff00^mouse cursor^oldclr^ to help aim!\nThe ball heads to ^00FF00^exactly^oldclr^ where you click.";

// The style points wait hidden until the end of the shot shows them.
constexpr int32_t kStyleTextDrop = 30;
constexpr int32_t kStyleTextLife = 100000;
constexpr int32_t kStyleTextFadeIn = 20;
constexpr int32_t kStyleTextColor = 0x88FF88;
constexpr int32_t kStyleTextHidden = -10000;

constexpr int32_t kLastingTurns = 1000;

// The corner status.
constexpr int32_t kCornerInset = 24;
constexpr int32_t kCornerTop = 45;
// The board's frame covers the play area's top 34 rows; the first corner
// line keeps its letters this far below that.
constexpr int32_t kFrameCover = 34;
constexpr int32_t kCornerGap = 3;
constexpr int kFlipTipLeftX = 80;
constexpr int kFlipTipRightX = 630;
constexpr int kFlipTipY = 510;

} // namespace

// Turns of zero or less give an empty string, and one turn or a count of 1000 or more reads as
// "Next Turn". Otherwise next chooses the form: a name with 3 turns gives "Next 3 Turns" when next
// is set and "3 Turns" when it is not.
std::string MakeNextTurnString(const std::string& name, int32_t turns, bool next)
{
    if (turns <= 0)
        return std::string();
    if (turns == 1 || turns >= kLastingTurns)
        return StrFormat("%s\nNext Turn", name.c_str());
    if (next)
        return StrFormat("%s\nNext %d Turns", name.c_str(), turns);
    return StrFormat("%s\n%d Turns", name.c_str(), turns);
}

// A negative fontId selects the 12-point outline font. The text starts yellow with no shadow,
// alignment 0, a vertical speed of -0.1 and a life of 100 ticks on layer 1. Callers overwrite
// whichever of these they need after it returns.
FloatingText* LogicMgr::AddStandardText(const std::string& text, float x, float y, int32_t fontId)
{
    FloatingText* added = mBoard->mFloatingTextMgr->AddText();
    added->mFontId = fontId < 0 ? FONT_OVERLOAD12OUTLINE_ID : fontId;
    added->mX = x;
    added->mY = y;
    added->mVY = kStandardDrift;
    added->mColor = kYellow;
    added->mShadowColor = 0;
    added->mHAlign = 0;
    added->mVAlign = 0;
    added->mLifetime = kStandardLife;
    added->mLayer = kStandardLayer;
    added->SetText(text);
    return added;
}

void LogicMgr::DoBeginTurnText()
{
    // Single play announces only the low counts: 3 or 2 balls give "N Balls Left", 1 or fewer give
    // "Last Ball!", and 4 or more return with no text at all. A duel always announces, naming the
    // current player.
    const int32_t balls = mBallsLeft[mCurPlayer];
    std::string text;
    if (mDuel)
        text = mPlayerName[mCurPlayer] + (balls == 1 ? "'s Last Ball!" : "'s Turn");
    else if (balls > 1 && balls <= kLowBallCount)
        text = StrFormat("%d Balls Left", balls);
    else if (balls <= 1)
        text = "Last Ball!";
    else
        return;

    const Gun& gun = *mBoard->mGun;
    float x = gun.mCenterX;
    const float y = gun.mCenterY + kTurnTextDrop;
    // In a duel the text sits 190 units left of the gun for player 0 and 190 units right of it for
    // player 1.
    if (mDuel)
        x += mCurPlayer == 0 ? -kDuelTurnTextSide : kDuelTurnTextSide;

    FloatingText* added = AddStandardText(text, x, y, FONT_OVERLOAD24GRAD2_ID);
    // After the first shot of single play, the negative tick makes the announcement wait 80 ticks
    // before it shows.
    if (!mDuel && mGameStats[0].mShots >= 1)
        added->mTick = -kTurnTextDelay;
    added->AddScale(5, 0);
    added->mLifetime = kTurnTextLife;
    added->mVAlign = -1;
    added->mFadeOut = kTurnTextFadeOut;
    // A duel text holds its place for 15 ticks, then moves to y 10 over 20 ticks with its own
    // drift stopped.
    if (mDuel) {
        added->HoldPos(kTurnTextHold);
        added->MoveTo(int32_t(x), kDuelTurnTextTop, kDuelTurnTextMove);
        added->mVY = 0;
        added->AddScale(4, 5);
        added->AddScale(3, 12);
        added->AddScale(2, 21);
        added->AddScale(1, 35);
    } else {
        added->AddScale(1, 50);
    }
    // Recorded so that the tip chosen right after this in BeginTurn can erase it, and so that the
    // end of the intro can end it.
    mHintTextId = added->mId;
}

void LogicMgr::DoBeginTurnTip(int32_t kind)
{
    // No tips without a profile, in a duel, or when player 0 is computer-controlled.
    PlayerInfo* profile = mBoard->GetPlayerInfo();
    if (!profile || mDuel || mIsComputer[0])
        return;
    const int32_t maxLevel = mBoard->mApp ? mBoard->mApp->GetMaxLevel() : 0;
    int32_t delay = 0;
    // kind -1 chooses from the flags the last shot left behind. An explicit kind skips the choice,
    // the profile bits and the 70-tick delay.
    if (kind == -1) {
        // The first tip that applies and is new to the profile.
        const auto tip = [profile](bool applies, int bit) { return applies && profile->SetTip(bit); };
        const bool adventure = mBoard->mGameMode == GAMEMODE_ADVENTURE;
        // SetTip is called only when applies is true, and the chain stops at the first tip whose
        // SetTip returns true, so at most one tip is chosen and later bits stay untouched. The
        // orange-peg tip needs a maximum level of 0, adventure mode and 10 or fewer goal pegs
        // left. Two separate bits lead to the same pointer tip, so it can come once after a coin
        // flip and once after a far-off click.
        if (tip(mFreeBallThisShot, BIT_BUCKET))
            kind = TIP_BUCKET;
        else if (tip(mScoreFreeBallThisShot, BIT_SCORE_FREE_BALL))
            kind = TIP_SCORE_FREE_BALL;
        else if (tip(mCoinFlipThisShot, BIT_COIN))
            kind = TIP_COIN;
        else if (tip(mBallsLeft[0] == 4, BIT_FOUR_BALLS))
            kind = TIP_FOUR_BALLS;
        else if (tip(maxLevel == 0 && adventure && GetGoalPegsLeft() <= kFewOrangePegs, BIT_ORANGE_PEGS))
            kind = TIP_ORANGE_PEGS;
        else if (tip(mPowerupCharges[POWERUP_GUIDE][0] > 1, BIT_WHEEL))
            kind = TIP_WHEEL;
        else if (tip(maxLevel <= kEarlyAdventure && mCoinFlipThisShot, BIT_POINTER_AFTER_COIN))
            kind = TIP_POINTER;
        else if (tip(maxLevel <= kEarlyAdventure && mFarFromClick, BIT_POINTER_AFTER_MISS))
            kind = TIP_POINTER;
        else
            return;
        // Only a chosen tip waits 70 ticks; an explicit kind keeps delay at 0 and shows at once.
        delay = kTipDelay;
    }

    std::string text;
    int32_t arrow = FloatingText::ARROW_NONE;
    int32_t life = kTipLife;
    bool corner = false;
    switch (kind) {
    case TIP_BUCKET:
        text = "You got the ^00FF00^ball in the bucket!^oldclr^\nThis ^00FF00^returns the ball^oldclr^ to the "
               "Ball-O-Tron!";
        arrow = FloatingText::ARROW_TIP_BOTTOM;
        corner = true;
        break;
    case TIP_SCORE_FREE_BALL:
        text = "You got over ^FF00FF^25,000 points^oldclr^ on your last shot!\nThat earns you a ^00FF00^free "
               "ball!^oldclr^";
        break;
    case TIP_COIN:
        text = "If you ^00FF00^don't hit any pegs on a shot^oldclr^ then you can\nget your ball back by "
               "^00FF00^winning a coin flip!^oldclr^";
        break;
    case TIP_FOUR_BALLS:
        text = "You have ^00FF00^4 balls left!^oldclr^";
        arrow = FloatingText::ARROW_TIP_TOP;
        corner = true;
        break;
    case TIP_ORANGE_PEGS: {
        const int32_t left = GetGoalPegsLeft();
        text = StrFormat("You have ^FF8800^%d ORANGE %s^oldclr^ to go!\nClear all of the ^FF8800^orange "
                         "pegs^oldclr^ to win!",
                         left, left == 1 ? "PEG" : "PEGS");
        break;
    }
    case TIP_WHEEL:
        text = "Super Guide Tip: ^00FF00^Fine-tune^oldclr^ your shot with the ^00FF00^mouse wheel.^oldclr^";
        break;
    case TIP_POINTER:
        text = kPointerTipText;
        arrow = FloatingText::ARROW_POINTER;
        life = kPointerTipLife;
        break;
    default:
        return;
    }

    // The text under mHintTextId, which DoBeginTurnText sets just before this in BeginTurn, is
    // erased so the tip replaces it.
    mBoard->mFloatingTextMgr->EraseText(mHintTextId);
    const Gun& gun = *mBoard->mGun;
    FloatingText* added = AddStandardText(text, gun.mCenterX, gun.mCenterY + kTipDrop, FONT_OVERLOAD16OUTLINE_ID);
    if (corner) {
        // Corner tips leave their place under the gun: their middle goes half the width and height
        // past the point (20, 110), so a 200 by 40 text lands at (120, 130).
        added->mX = kTipCornerX + float(added->mWidth / 2);
        added->mY = kTipCornerY + float(added->mHeight / 2);
    }
    added->mColor = kWhite;
    added->mVY = 0;
    added->mFadeIn = kTipFadeIn;
    added->mFadeOut = kTipFadeOut;
    added->mDrawBox = false;
    added->mLifetime = life;
    added->mArrow = arrow;
    // A negative tick holds the text back; a delay of 0 shows it at once.
    added->mTick = -delay;
    if (kind == TIP_POINTER) {
        // The pointer swings under the words between the second and third caret.
        if (Font* font = FONT_OVERLOAD16OUTLINE) {
            // The pointer runs from the width of the text before the first caret, over the width
            // of the text between the second and third caret. For this string that is from the
            // width of "Use the " across the width of "mouse cursor". It sits 6 above the font's
            // ascent.
            const std::string line(kPointerTipText);
            const size_t first = line.find('^');
            const size_t second = line.find('^', first + 1);
            const size_t third = line.find('^', second + 1);
            added->mPointerFrom = font->StringWidth(line.substr(0, first));
            added->mPointerTo = added->mPointerFrom + font->StringWidth(line.substr(second + 1, third - second - 1));
            added->mPointerY = font->GetAscent() - kPointerLift;
        }
    }
    mHintTextId = added->mId;
}

void LogicMgr::AddStyleScoreText(int32_t x, int32_t y)
{
    // Nothing for a shot with no style points. In a duel, nothing unless the shot hit a goal peg.
    if ((mDuel && !mHitGoalThisShot) || mShotStyleScore < 1)
        return;
    FloatingText* added = AddStandardText("+" + CommaSeperate(mShotStyleScore) + " Style Points", float(x),
                                          float(y + kStyleTextDrop), FONT_OVERLOAD16OUTLINE_ID);
    added->mVAlign = -1;
    added->mVY = 0;
    added->mLifetime = kStyleTextLife;
    added->mFadeIn = kStyleTextFadeIn;
    added->mColor = kStyleTextColor;
    // A tick of -10000 with a life of 100000 keeps the text waiting until code holding
    // mStyleTextId reveals and ends it.
    added->mTick = kStyleTextHidden;
    mStyleTextId = added->mId;
}

void LogicMgr::CalcCornerDisplay()
{
    const WidgetManager* manager = mBoard->mManager;
    // Fast forward needs the right button held, the pointer off the replay button, and a state
    // other than LOGIC_SHOT.
    const bool fastForward = manager && manager->IsRightButtonDown() && !mBoard->mReplayButton->mIsOver &&
                             mState != LOGIC_SHOT;
    // The first case that matches wins: a held fast forward hides every power word, and triple
    // score outranks the shot types and the charged powers.
    if (fastForward)
        mCornerText = "Fast Forward";
    else if (mTripleScoreActive)
        mCornerText = "Triple Score";
    else if (mUltraShot)
        mCornerText = "Ultra shot";
    else if (mSuperShot)
        mCornerText = "Super shot";
    else if (HasCharge(POWERUP_CHAINLIGHTNING))
        mCornerText = "Electrobolt";
    else if (HasCharge(POWERUP_ZENBALL))
        mCornerText = "ZenBall";
    else if (HasCharge(POWERUP_FIREBALL))
        mCornerText = "Fireball";
    else if (mMagicHatActive)
        mCornerText = "Magic Hat";
    else if (mBoard->mGameMode == GAMEMODE_QUICKPLAY && mClearMode)
        mCornerText = "Clear Mode";
    else
        mCornerText.clear();
}

void LogicMgr::DrawBack(Graphics* g)
{
    Font* font = FONT_OVERLOAD16OUTLINE;
    if (!font)
        return;
    const TRect<int>& area = mBoard->mPlayRect;
    const int left = area.mX + kCornerInset;
    const int right = area.mX + area.mWidth - kCornerInset;
    // The first line sits at least 45 below the area's top, and lower when the font is tall: an
    // ascent of 20 gives max(45, 34 + 3 + 20) = 57.
    int y = area.mY + std::max(kCornerTop, kFrameCover + kCornerGap + font->GetAscent());
    g->SetColor(Color(kYellow));
    g->SetFont(font);
    // In a replay, "Replay" takes the first line in both corners and the status word moves down by
    // one font height.
    if (mReplaying) {
        const std::string replay = "Replay";
        const int width = std::max(font->StringWidth(replay), font->StringWidth(mCornerText));
        g->DrawString(replay, left, y);
        g->DrawString(replay, right - width, y);
        y += font->GetHeight();
    }
    if (mCornerText.empty())
        return;
    g->DrawString(mCornerText, left, y);
    g->DrawString(mCornerText, right - font->StringWidth(mCornerText), y);
}

void LogicMgr::Draw(Graphics* g)
{
    Font* font = FONT_OVERLOAD12OUTLINE;
    // The flipper hint is written at fixed screen positions, and only during a shot that is not a
    // replay.
    if (font && mShowFlipperTip && mState == LOGIC_SHOT && !mReplaying) {
        g->SetColor(Color(kYellow));
        g->SetFont(font);
        g->DrawString("Click to Flip", kFlipTipLeftX, kFlipTipY);
        g->DrawString("Click to Flip", kFlipTipRightX, kFlipTipY);
    }
    // The lightning glow hint runs on every Draw, whether or not the flipper hint shows.
    GlowLightningHint();
}

void LogicMgr::DrawFore(Graphics* g)
{
    // The orb is drawn only when GetBoard returns a board.
    if (GetBoard())
        mLightningOrb->Draw(g);
}

// Mouse entry, mouse leaving and typed characters do nothing in the rules.
void LogicMgr::MouseEnter() {}

void LogicMgr::MouseLeave() {}

void LogicMgr::KeyChar(char) {}

// Key presses are not taken here: the result is always false.
bool LogicMgr::KeyDown(int32_t)
{
    return false;
}

} // namespace Quib

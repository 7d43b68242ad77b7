// The texts of the two score windows for each kind of game: quick play and
// the other single-player modes, the adventure, challenges and duels.
#include "game/effects/InterfaceMgr.h"

#include "core/Common.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "game/catalogue/CharacterMgr.h"
#include "game/catalogue/LevelInfo.h"
#include "game/catalogue/StageInfo.h"
#include "game/catalogue/StageMgr.h"
#include "game/catalogue/TrophyInfo.h"
#include "game/kit/GameMode.h"
#include "game/kit/TextFit.h"
#include "game/playfield/BoardServices.h"
#include "game/playfield/LogicState.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

// Fills the two score windows at the top of the screen for each kind of game. DrawModePanel picks
// the layout: duels go to DrawTwoPlayer, adventure to DrawStageMode, challenges to DrawTrophyMode
// and any other mode to DrawOnePlayer. Each window has a large score and two small lines, at y 20
// and y 35. Texts on the small lines are shortened so they end a gap before the score or figure to
// their right. The window highlights are drawn first, under the texts.
constexpr int32_t kLeftScoreRight = 295;
constexpr int32_t kRightScoreRight = 670;
constexpr int32_t kScoreY = 28;
// A score at least 101 px wide is shifted 5 px right.
constexpr int32_t kWideScore = 101;
constexpr int32_t kWideScoreShift = 5;
constexpr int32_t kLeftTextX = 128;
constexpr int32_t kRightTextX = 508;
// A small text at least 76 px wide starts 6 px further left.
constexpr int32_t kWideText = 76;
constexpr int32_t kWideTextShift = 6;
constexpr int32_t kTopLineY = 20;
constexpr int32_t kDetailY = 35;
constexpr int32_t kQuickNumbersRight = 678;
constexpr int32_t kStageDetailShift = 12;
constexpr int32_t kTextScoreGap = 4;

constexpr int32_t kLeftWindowX = 113;
constexpr int32_t kRightWindowX = 492;
constexpr int32_t kWindowY = 2;
constexpr int32_t kScoreBlinkTicks = 15;
constexpr int32_t kTurnBlinkTicks = 15;
// The turn blink in DrawTwoPlayer stops after this tick.
constexpr int32_t kTurnBlinkEnd = 79;

constexpr int32_t kOpaque = 255;

int32_t WindowX(bool left)
{
    return left ? kLeftWindowX : kRightWindowX;
}

// Sets the font and white, and gives the text's width; false without the font.
bool UseFont(Graphics* g, Font* font, const std::string& text, int32_t* width)
{
    if (!font)
        return false;
    g->SetFont(font);
    g->SetColor(Color::White);
    *width = font->StringWidth(text);
    return true;
}

// Draws in the small font so that the text ends at right.
void DrawRightAligned(Graphics* g, const std::string& text, int32_t right, int32_t y)
{
    int32_t width = 0;
    if (UseFont(g, FONT_SMALL_DISP, text, &width))
        g->DrawString(text, right - width, y);
}

// Where DrawScore starts the window's score.
int32_t ScoreLeft(int32_t width, bool left)
{
    const int32_t x = (left ? kLeftScoreRight : kRightScoreRight) - width;
    // A left-window score 80 px wide starts at 215; one 110 px wide starts at 190.
    return width >= kWideScore ? x + kWideScoreShift : x;
}

// Where a text of the window's two small lines starts.
int32_t TextLeft(int32_t width, bool left)
{
    const int32_t x = left ? kLeftTextX : kRightTextX;
    // An 80-px text in the right window starts at 502.
    return width >= kWideText ? x - kWideTextShift : x;
}

// A text on one of the window's small lines is cut short, ending in dots,
// where it would reach limit, the x where a figure on its line starts less a
// gap: a name of twelve letters beside six figures does not fit, nor a label
// beside seven. The figure keeps every digit; a text with no room even for
// the dots is left out.
std::string FitBefore(const std::string& text, bool left, int32_t dx, int32_t limit)
{
    Font* small = FONT_SMALL_DISP;
    if (!small)
        return text;
    // Each candidate is measured with its own start, because a wide text starts further left. It
    // fits when its start plus dx plus its width stays at or before limit.
    return CutToFit(text, [&](const std::string& candidate) {
        const int32_t width = small->StringWidth(candidate);
        return TextLeft(width, left) + dx + width <= limit;
    });
}

// A text beside the window's score: both share the window's height.
std::string FitBesideScore(const std::string& text, const std::string& score, bool left, int32_t dx = 0)
{
    Font* big = FONT_SCORE_DISP;
    if (!big)
        return text;
    // The text must end kTextScoreGap before where the score starts.
    return FitBefore(text, left, dx, ScoreLeft(big->StringWidth(score), left) - kTextScoreGap);
}

// A label on the line of a small figure right-aligned in quick play's window.
std::string FitBeforeQuickNumber(const std::string& text, const std::string& number)
{
    Font* small = FONT_SMALL_DISP;
    if (!small)
        return text;
    // Quick play's figures are in the right window, right-aligned at kQuickNumbersRight.
    return FitBefore(text, false, 0, kQuickNumbersRight - small->StringWidth(number) - kTextScoreGap);
}

void DrawHighlight(Graphics* g, bool left)
{
    if (IMAGE_INT_SCOREHILIGHT)
        g->DrawImage(IMAGE_INT_SCOREHILIGHT, WindowX(left), kWindowY);
}

// Level index 1 of 3 gives "Chal. 2/3"; a trophy with one level just says "Challenge".
std::string LevelCount(const TrophyInfo& trophy, int32_t levelIndex)
{
    if (trophy.mLevels.size() == 1)
        return "Challenge";
    return StrFormat("Chal. %lld/%d", static_cast<long long>(levelIndex) + 1, int(trophy.mLevels.size()));
}

} // namespace

void InterfaceMgr::DrawScore(Graphics* g, const std::string& text, bool left)
{
    int32_t width = 0;
    if (!UseFont(g, FONT_SCORE_DISP, text, &width))
        return;
    g->DrawString(text, ScoreLeft(width, left), kScoreY);
}

void InterfaceMgr::DrawSmallMode(Graphics* g, const std::string& text, bool left)
{
    int32_t width = 0;
    if (!UseFont(g, FONT_SMALL_DISP, text, &width))
        return;
    g->DrawString(text, TextLeft(width, left), kTopLineY);
}

void InterfaceMgr::DrawDetail(Graphics* g, const std::string& text, bool left, int32_t dx)
{
    int32_t width = 0;
    if (!UseFont(g, FONT_SMALL_DISP, text, &width))
        return;
    g->DrawString(text, TextLeft(width, left) + dx, kDetailY);
}

// Window 0 is the left one. While mScoreBlink runs, the highlight shows fully on even 15-tick
// phases. On odd phases, or once the blink ends, a positive mScoreHilite draws it at alpha
// mScoreHilite times 255.
void InterfaceMgr::DrawScoreBlink(Graphics* g)
{
    Image* highlight = IMAGE_INT_SCOREHILIGHT;
    if (!highlight)
        return;
    for (int32_t window = 0; window < 2; ++window) {
        const int32_t x = WindowX(window == 0);
        if (mScoreBlink[window] > 0 && (mScoreBlink[window] / kScoreBlinkTicks) % 2 == 0) {
            g->DrawImage(highlight, x, kWindowY);
        } else if (mScoreHilite[window] > 0) {
            g->SetColorizeImages(true);
            g->SetColor(Color(255, 255, 255, int(mScoreHilite[window] * kOpaque)));
            g->DrawImage(highlight, x, kWindowY);
            g->SetColorizeImages(false);
            g->SetColor(Color::White);
        }
    }
}

// Duels take precedence over the game mode.
void InterfaceMgr::DrawModePanel(Graphics* g)
{
    if (Board().IsTwoPlayerGame()) {
        DrawTwoPlayer(g);
        return;
    }
    switch (Board().GetGameMode()) {
    case GAMEMODE_ADVENTURE:
        DrawStageMode(g);
        break;
    case GAMEMODE_CHALLENGE:
        DrawTrophyMode(g);
        break;
    default:
        DrawOnePlayer(g);
        break;
    }
}

// The left window shows a mode label (only for quick, dev and demo), "Score" and the score. On the
// right, quick play shows Top Score and Ace Score as small right-aligned figures. Other modes show
// the top score with its holder's name when it is positive, or else just the label.
void InterfaceMgr::DrawOnePlayer(Graphics* g)
{
    DrawScoreBlink(g);
    const int32_t mode = Board().GetGameMode();
    const std::string score = CommaSeperate(mShownScore[0]);
    if (mode == GAMEMODE_QUICKPLAY)
        DrawSmallMode(g, FitBesideScore("Quick", score, true), true);
    else if (mode == GAMEMODE_NONE)
        DrawSmallMode(g, FitBesideScore("Dev", score, true), true);
    else if (mode == GAMEMODE_DEMO)
        DrawSmallMode(g, FitBesideScore("Demo", score, true), true);
    DrawDetail(g, FitBesideScore("Score", score, true), true, 0);
    DrawScore(g, score, true);
    if (mode == GAMEMODE_QUICKPLAY) {
        const std::string topScore = CommaSeperate(mTopScore);
        DrawSmallMode(g, FitBeforeQuickNumber("Top Score", topScore), false);
        DrawRightAligned(g, topScore, kQuickNumbersRight, kTopLineY);
        StageMgr* stages = Board().GetStageMgr();
        // Without a stage manager, stage or level, the Ace Score label is still drawn, but no
        // figure follows it.
        const StageInfo* stage = stages ? stages->GetStageInfo(Board().GetAdventureStage()) : nullptr;
        const LevelInfo* level = stage ? stage->GetLevelInfo(Board().GetAdventureLevel()) : nullptr;
        const std::string aceScore = level ? CommaSeperate(level->mAceScore) : std::string();
        DrawDetail(g, FitBeforeQuickNumber("Ace Score", aceScore), false, 0);
        if (level)
            DrawRightAligned(g, aceScore, kQuickNumbersRight, kDetailY);
    } else if (mTopScore > 0) {
        const std::string topScore = CommaSeperate(mTopScore);
        DrawSmallMode(g, FitBesideScore("Top Score", topScore, false), false);
        DrawDetail(g, FitBesideScore(mTopScoreName, topScore, false), false, 0);
        DrawScore(g, topScore, false);
    } else {
        DrawSmallMode(g, "Top Score", false);
    }
}

// The stage and level detail is shifted 12 px right and fitted with that same shift. The right
// window shows the total only once it is positive.
void InterfaceMgr::DrawStageMode(Graphics* g)
{
    DrawScoreBlink(g);
    const std::string score = CommaSeperate(mShownScore[0]);
    DrawSmallMode(g, FitBesideScore("Stage", score, true), true);
    DrawDetail(g, FitBesideScore(StrFormat("%d-%d", mStageNum, mLevelNum), score, true, kStageDetailShift), true,
               kStageDetailShift);
    DrawScore(g, score, true);
    if (mTotalScore > 0) {
        const std::string total = CommaSeperate(mTotalScore);
        DrawSmallMode(g, FitBesideScore("Total", total, false), false);
        DrawDetail(g, FitBesideScore("Score", total, false), false, 0);
        DrawScore(g, total, false);
    }
}

// Without a trophy, only "Score" and the score are drawn. With one, the right window shows either
// the lives on its top line or the trophy's title and description, which are drawn uncut.
void InterfaceMgr::DrawTrophyMode(Graphics* g)
{
    DrawScoreBlink(g);
    const std::string score = CommaSeperate(mShownScore[0]);
    DrawDetail(g, FitBesideScore("Score", score, true), true, 0);
    if (const TrophyInfo* trophy = Board().GetTrophy()) {
        DrawChallengeProgress(g);
        if (trophy->mLives > 1) {
            DrawLives(g, true);
        } else {
            DrawSmallMode(g, trophy->mTitle, false);
            DrawDetail(g, trophy->mSmallDesc, false, 0);
        }
    }
    DrawScore(g, score, true);
}

// Dereferences the board's trophy, so a trophy must exist, as DrawTrophyMode checks. The first
// goal the trophy sets wins. Required style shots show done of required: 5 required with the board
// reporting 2 gives "Chal. 3/5". Style score shows in whole thousands, so 12500 of 20000 gives
// "Chal. 12K/20K".
void InterfaceMgr::DrawChallengeProgress(Graphics* g)
{
    const TrophyInfo& trophy = *Board().GetTrophy();
    const int32_t requiredStyleShots = trophy.GetRequiredStyleShots();
    std::string text;
    if (requiredStyleShots > 0)
        text = StrFormat("Chal. %d/%d", requiredStyleShots - Board().GetRequiredStyleShots(), requiredStyleShots);
    else if (trophy.mUniqueStyleShotsReq > 0)
        text = StrFormat("Chal. %d/%d", Board().GetUniqueStyleShots(), trophy.mUniqueStyleShotsReq);
    else if (trophy.mStyleScoreReq > 0)
        text = StrFormat("Chal. %dK/%dK", Board().GetStyleScoreTotal() / 1000, trophy.mStyleScoreReq / 1000);
    else
        text = LevelCount(trophy, Board().GetLevelIndex());
    DrawSmallMode(g, FitBesideScore(text, CommaSeperate(mShownScore[0]), true), true);
}

void InterfaceMgr::DrawLives(Graphics* g, bool topLine)
{
    const int32_t lives = Board().GetLives();
    // Lives shows "Last Life" at one and "Lives: n" otherwise.
    const std::string text = lives == 1 ? std::string("Last Life") : StrFormat("Lives: %d", lives);
    // On the top line they stand in the right window, which holds no score
    // in a challenge; below, beside the first player's duel score.
    if (topLine)
        DrawSmallMode(g, text, false);
    else
        DrawDetail(g, FitBesideScore(text, CommaSeperate(mShownScore[0]), true), true, 0);
}

// The highlight marks the current player's window. Before a shot, it is hidden on even 15-tick
// phases up to tick 79: tick 10 is hidden, tick 20 shows and tick 80 on stays lit. Score blinks
// are drawn only outside the pre-shot state.
void InterfaceMgr::DrawTwoPlayer(Graphics* g)
{
    const bool firstPlaying = Board().GetCurPlayer() == 0;
    if (Board().GetLogicState() == LOGIC_PRE_SHOT) {
        // The player whose turn begins is blinked at.
        const int32_t tick = Board().GetLogicStateTick();
        if (tick > kTurnBlinkEnd || (tick / kTurnBlinkTicks) % 2 != 0)
            DrawHighlight(g, firstPlaying);
    } else {
        DrawScoreBlink(g);
        DrawHighlight(g, firstPlaying);
    }
    const std::string scores[2] = {CommaSeperate(mShownScore[0]), CommaSeperate(mShownScore[1])};
    // In a challenge duel, the left top line shows the level count instead of the first player's
    // name.
    if (const TrophyInfo* trophy = Board().GetTrophy()) {
        DrawSmallMode(g, FitBesideScore(LevelCount(*trophy, Board().GetLevelIndex()), scores[0], true), true);
        if (trophy->mLives > 1)
            DrawLives(g, false);
        else
            DrawBallsLeftDetail(g, Board().GetBallsLeft(0), true);
    } else {
        DrawSmallMode(g, FitBesideScore(Board().GetPlayerName(0), scores[0], true), true);
        DrawBallsLeftDetail(g, Board().GetBallsLeft(0), true);
    }
    DrawSmallMode(g, FitBesideScore(Board().GetPlayerName(1), scores[1], false), false);
    DrawBallsLeftDetail(g, Board().GetBallsLeft(1), false);
    DrawScore(g, scores[0], true);
    DrawScore(g, scores[1], false);
}

// The left window belongs to player 0. A waiting player who has not yet fired shows his
// character's name. Otherwise the text is "Balls n", or "Last Ball" for the current player with 1
// ball before shooting or 0 while his shot is under way.
void InterfaceMgr::DrawBallsLeftDetail(Graphics* g, int32_t balls, bool left)
{
    const int32_t player = left ? 0 : 1;
    const std::string score = CommaSeperate(mShownScore[player]);
    const bool current = left == (Board().GetCurPlayer() == 0);
    if (!current && Board().GetShotsFired(player) == 0) {
        // Until he has shot, the waiting player is known by his character.
        CharacterMgr* characters = Board().GetCharacterMgr();
        const std::string name =
            characters ? characters->GetCharacterName(Board().GetPlayerCharacter(player)) : std::string();
        DrawDetail(g, FitBesideScore(name, score, left), left, 0);
        return;
    }
    const int32_t state = Board().GetLogicState();
    const bool lastBall = (balls == 1 && state == LOGIC_PRE_SHOT) || (balls == 0 && state == LOGIC_SHOT);
    const std::string text = current && lastBall ? std::string("Last Ball") : StrFormat("Balls %d", balls);
    DrawDetail(g, FitBesideScore(text, score, left), left, 0);
}

} // namespace Quib

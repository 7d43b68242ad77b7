// The end-of-level dialog's layout and drawing. Coordinates are the
// dialog's own; the standard buttons live in the widget manager's.
#include <algorithm>

#include "core/ColorSpace.h"
#include "core/Common.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/ImageFont.h"
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/board/EndLevelDialog.h"
#include "game/board/LogicMgr.h"
#include "game/controls/BrambleButton.h"
#include "game/kit/BrambleCommon.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

// GetPreferredHeight's share of each section.
constexpr int kExtraRowHeight = 30;
constexpr int kPlayLookHeight = 16;
constexpr int kAceRowHeight = 30;
constexpr int kBonusRowHeight = 60;
constexpr int kTotalRowHeight = 30;
constexpr int kStagePanelHeight = 200;
constexpr int kCompletePanelHeight = 120;
constexpr int kStatsHeight = 120;
constexpr int kTipGap = 20;
constexpr int kDuelHeight = 50;
constexpr int kDuelColumnsHeight = 160;
constexpr int kHighScoresHeight = 210;
constexpr int kChallengeTextGap = 30;

// Resize.
constexpr int kExtraRowGap = 5;
constexpr int kPlayLookInset = 32;
constexpr int kLabelMargin = 10;

// The play button's plate.
constexpr int kPlateX = 36;
constexpr int kPlateWidth = 370;
constexpr int kPlateBottomGap = 6;

// The stage-progress panel.
constexpr int kPortraitCentreX = 195;
constexpr int kPortraitCentreY = 80;
constexpr int kFrameMargin = 8;
constexpr int kFrameExtraHeight = 20;
constexpr int kProgressY = 180;
constexpr int kProgressBarY = 188;
constexpr int kStagePanelTotal = 210;
// The bar's width in pixels for 0 to 4 lit segments; 5 or more draws the bar's whole cel.
constexpr int kProgressWidths[] = {0, 38, 74, 111, 148};
// The newest segment is off for the first 40 updates of every 80 while mUpdateCount is under 800,
// and after that it stays lit.
constexpr int kBlinkPhase = 40;
constexpr int kBlinkUpdates = 800;
// Must match the copy in EndLevelDialog.cpp; that stage shows the master portrait.
constexpr int kLastStage = 11;

// The adventure-complete panel.
constexpr int kFadeUpdates = 20;
constexpr int kCompleteTitleY = 50;
constexpr int kCompleteTitleYAlone = 25;
constexpr int kCompleteRowsGap = 10;
constexpr int kCompleteInset = 10;
constexpr uint32_t kCompleteTitleColor = 0xFFFF00;
constexpr uint32_t kCompleteLabelColor = 0xFFFF88;
constexpr uint32_t kCompleteValueColor = 0x88FF88;

// The statistics.
constexpr int kStatsDropAfterComplete = 20;
constexpr int kStatsTopLift = 5;
constexpr int kWonRowExtra = 5;
constexpr int kStatLeft = 50;
constexpr int kStatRight = 390;
constexpr int kSmallLeftRight = 170;
constexpr int kSmallRightLeft = 210;
constexpr uint32_t kBigLabelColor = 0x66FFBB;
constexpr uint32_t kBigValueColor = 0xED88FE;
constexpr uint32_t kSmallLabelColor = 0xED90FE;
constexpr uint32_t kSmallValueColor = 0x66FFAA;
constexpr int kUnderlineLift = 5;
constexpr int kLeaderGap = 6;
const char* const kAcedTag = "^ffff99^ ACED!!^oldclr^";

constexpr uint32_t kChallengeTextColor = 0xFFFF88;

// The tip.
constexpr int kTipTextIndent = 42;
constexpr int kTipImageLeft = 5;
constexpr uint32_t kTipColor = 0x87FDFD;

// The duel result.
constexpr int kDuelTitleDrop = 30;
constexpr int kDuelNameDrop = 10;
constexpr int kDuelScoreDrop = 42;
constexpr int kDuelRuleDrop = 43;
constexpr int kDuelRowsDrop = 62;
constexpr int kDuelTitleGap = 10;
// Must match the count length in EndLevelDialog.cpp, which times the duel's tick sounds.
constexpr int kDuelCountUpdates = 200;
constexpr uint32_t kDuelTitleColor = 0x88FF88;
constexpr uint32_t kDuelColumnColor = 0xFFFF88;

// The high-score table.
constexpr int kTableTitleDrop = 25;
constexpr int kTableRowsDrop = 45;
constexpr int kRankX = 30;
constexpr int kNameX = 70;
constexpr int kScoreRight = 320;
// Ranks 1 to 10 are always numbered, whether or not an entry fills them.
constexpr int kTableRows = 10;
// The new high-score row cycles through the hues at this lightness: light
// enough that each of them, the blue too, reads on the dialog's navy
// (a contrast of at least 4.5 to 1), and still coloured beside the white rows.
constexpr int kNewEntryLightness = 192;

// These helpers give 0 for a missing font or image, so the layout still adds up without that
// resource.
int FontHeight(Font* font)
{
    return font ? font->GetHeight() : 0;
}

int FontAscent(Font* font)
{
    return font ? font->GetAscent() : 0;
}

int FontDescent(Font* font)
{
    return font ? font->GetDescent() : 0;
}

int ImageWidth(Image* image)
{
    return image ? image->GetWidth() : 0;
}

int ImageHeight(Image* image)
{
    return image ? image->GetHeight() : 0;
}

// Right-aligned to x at baseline y in the context's font.
void DrawRightAligned(Graphics* g, const std::string& text, int x, int y)
{
    // A value 60 pixels wide at x 390 starts at 330.
    if (g->GetFont())
        g->DrawString(text, x - g->StringWidth(text), y);
}

// Centred on x at baseline y in the context's font.
void DrawCentred(Graphics* g, const std::string& text, int x, int y)
{
    if (g->GetFont())
        g->DrawString(text, x - g->StringWidth(text) / 2, y);
}

void DrawHorizontalLine(Graphics* g, int x1, int x2, int y)
{
    // One pixel high, covering x1 up to but not including x2.
    g->FillRect(x1, y, x2 - x1, 1);
}

// A label wider than its button ("Grab Your New Trophy!" beside another
// button) is drawn smaller rather than cut off.
void FitLabel(DialogButton* button)
{
    // Only image-font buttons are scaled; any other button keeps its label as it is.
    auto* font = dynamic_cast<ImageFont*>(button->mFont.get());
    Font* natural = FONT_BUTTON;
    if (!font || !natural)
        return;
    // The label is measured in the unscaled button font, so an earlier scale is never compounded.
    // A 240-pixel label on a 220-pixel button has 200 pixels of room and gets a scale of 200 /
    // 240, about 0.83; a label that fits goes back to 1.
    const int labelWidth = natural->StringWidth(button->mLabel);
    const int room = button->mWidth - 2 * kLabelMargin;
    const double scale = labelWidth > room && room > 0 ? double(room) / labelWidth : 1.0;
    // The scale is set only when it changes.
    if (scale != font->mScale)
        font->SetScale(scale);
}

} // namespace

void DrawBigStat(Graphics* g, int x1, int x2, int y, const std::string& label, int value, bool underline)
{
    // The label colour is set first, so the leader line is drawn in it too.
    g->SetFont(FONT_OVERLOAD16OUTLINE);
    g->SetColor(Color(int(kBigLabelColor)));
    const std::string shown = CommaSeperate(value);
    if (underline) {
        // The line leads the eye from the label to its value: it stops short
        // of both, so that it never strikes through their letters.
        int from = x1;
        int to = x2;
        if (g->GetFont()) {
            // WriteString's result is taken as the label's width. The line runs from 6 pixels past
            // the label to 6 pixels before the value.
            from += g->WriteString(label, x1, y, -1, -1, false) + kLeaderGap;
            to -= g->StringWidth(shown) + kLeaderGap;
        }
        // Too short a gap leaves no line.
        if (to > from)
            DrawHorizontalLine(g, from, to, y - kUnderlineLift);
    }
    if (!g->GetFont())
        return;
    // The label is drawn with its colour tags honoured, such as the ACED tag; the value is
    // right-aligned in its own colour.
    g->DrawStringColor(label, x1, y);
    g->SetColor(Color(int(kBigValueColor)));
    DrawRightAligned(g, shown, x2, y);
}

void DrawSmallStat(Graphics* g, int x1, int x2, int y, const std::string& label, int value)
{
    g->SetFont(FONT_PLAINOUTLINE);
    if (!g->GetFont())
        return;
    g->SetColor(Color(int(kSmallLabelColor)));
    g->DrawString(label, x1, y);
    g->SetColor(Color(int(kSmallValueColor)));
    DrawRightAligned(g, CommaSeperate(value), x2, y);
}

void EndLevelDialog::Resize(int x, int y, int width, int height)
{
    Dialog::Resize(x, y, width, height);
    DialogButton* left = mAcceptButton;
    DialogButton* right = mDeclineButton;
    // A lone left button stretches over the span of both buttons.
    if (!right->mVisible)
        left->Resize(left->mX, left->mY, right->mX + right->mWidth - left->mX, left->mHeight);
    // A lone right button takes the whole span from the left button's x, narrowed by 32 pixels on
    // each side under the play look.
    if (!left->mVisible) {
        int rightX = left->mX;
        int rightEdge = right->mX + right->mWidth;
        if (mPlayLook) {
            rightX += kPlayLookInset;
            rightEdge -= kPlayLookInset;
        }
        right->Resize(rightX, right->mY, rightEdge - rightX, right->mHeight);
    }
    // Labels are fitted only after the widths are final.
    FitLabel(left);
    FitLabel(right);
    if (!mShowExtraButtons)
        return;
    // The extra button spans the row, then takes the bottom row for its own.
    const int rowY = left->mY;
    // With the row at y 400 and buttons 40 high, the standard pair moves up to 355 and the extra
    // button takes 400.
    const int extraY = rowY - left->mHeight - kExtraRowGap;
    mPlayNewButton->Resize(left->mX, rowY, right->mX + right->mWidth - left->mX, left->mHeight);
    left->Move(left->mX, extraY);
    right->Move(right->mX, extraY);
    // The extra button is a child of the dialog, so its position is turned from the manager's
    // coordinates into the dialog's.
    mPlayNewButton->Move(mPlayNewButton->mX - mX, mPlayNewButton->mY - mY);
}

int EndLevelDialog::GetPreferredHeight(int width)
{
    // Fixed allowances for each section, plus the measured heights of the tip and the challenge
    // text.
    int height = Dialog::GetPreferredHeight(width);
    if (mShowExtraButtons)
        height += kExtraRowHeight;
    if (mPlayLook)
        height += kPlayLookHeight;
    if (mAceScore > 0)
        height += kAceRowHeight;
    if (mMode == ENDLEVEL_LEVEL_WON)
        height += mReplayBonus >= 1 ? kBonusRowHeight : kTotalRowHeight;
    if (mShowStageProgress)
        height += kStagePanelHeight;
    else if (mJustBeatAdventure)
        height += kCompletePanelHeight;
    if (mShowStats)
        height += kStatsHeight;
    // Measuring draws into a scratch context. DrawChallengeResult moves mDrawY, so it is saved and
    // put back, leaving Draw's layout untouched.
    Graphics measure;
    const int drawY = mDrawY;
    if (!mTipText.empty())
        height += DrawTip(&measure) + kTipGap;
    if (mDuelResults)
        height += kDuelHeight;
    if (mDuelNoChallenge)
        height += kDuelColumnsHeight;
    if (mShowHighScores)
        height += kHighScoresHeight;
    if (!mChallengeText.empty())
        height += DrawChallengeResult(&measure) + kChallengeTextGap;
    mDrawY = drawY;
    return height;
}

void EndLevelDialog::Draw(Graphics* g)
{
    BrambleDialog::Draw(g);
    // mDrawY restarts every frame at the content top, in the dialog's own coordinates.
    mDrawY = GetTop() - mY;
    // The stage panel gives way to the adventure-complete panel once mCompleteTimer starts.
    if (mShowStageProgress && mCompleteTimer <= 0)
        DrawAdventureWin(g);
    else if (mCompleteTimer > 0)
        DrawAdventureComplete(g);
    if (mDuelResults)
        DrawTwoPlayerResult(g);
    if (mShowStats)
        DrawStats(g);
    if (!mChallengeText.empty())
        DrawChallengeResult(g);
    if (!mTipText.empty())
        DrawTip(g);
    if (mShowHighScores)
        DrawHighScores(g);
    // The plate is drawn after every section, 6 pixels above the dialog's bottom edge.
    if (mPlayLook && IMAGE_DLG_PLAYWIDGET1) {
        const int plateHeight = IMAGE_DLG_PLAYWIDGET1->GetHeight();
        g->DrawImageBox(TRect<int>(kPlateX, mHeight - plateHeight - kPlateBottomGap, kPlateWidth, plateHeight),
                        IMAGE_DLG_PLAYWIDGET1);
    }
}

void EndLevelDialog::DrawAdventureWin(Graphics* g)
{
    const int left = GetLeft() - mX;
    // The last stage shows the master portrait; every other stage shows the portrait of its
    // character.
    Image* portrait = mStage == kLastStage ? IMAGE_DLG_MASTERSTAGE
                                           : GetImageById(IMAGE_CHR_CHARACTER_NEW1_ID + GetCharacterForStage(mStage));
    const int width = ImageWidth(portrait);
    const int height = ImageHeight(portrait);
    const int px = left + kPortraitCentreX - width / 2;
    // The portrait is centred on the point (195, 80) from the panel's left and top.
    const int py = mDrawY + kPortraitCentreY - height / 2;
    if (portrait)
        g->DrawImage(portrait, px, py);
    if (IMAGE_DLG_BLUEFRAME) {
        // The frame reaches 8 pixels past the portrait at the sides and top, and 20 below it.
        g->DrawImageBox(TRect<int>(px - kFrameMargin, py - kFrameMargin, width + 2 * kFrameMargin,
                                   height + kFrameMargin + kFrameExtraHeight),
                        IMAGE_DLG_BLUEFRAME);
    }
    if (IMAGE_DLG_STAGEPROGRESS)
        g->DrawImage(IMAGE_DLG_STAGEPROGRESS, px - kFrameMargin, py + kProgressY);
    if (Image* bar = IMAGE_DLG_MASTERSTAGEPROGBAR) {
        // Level 2 lights 3 segments, 111 pixels, and shows 2 segments, 74 pixels, during the
        // blink's off phase. Level 4 lights all 5 with the cel's full width and blinks down to
        // 148.
        int segments = std::clamp(mLevel + 1, 1, int(std::size(kProgressWidths)));
        // The newest segment blinks for a while.
        if (mUpdateCount < kBlinkUpdates && (mUpdateCount / kBlinkPhase) % 2 == 0)
            --segments;
        const TRect<int> cel = bar->GetCelRect(0);
        const int barWidth = segments < int(std::size(kProgressWidths)) ? kProgressWidths[segments] : cel.mWidth;
        if (barWidth > 0)
            g->DrawImage(bar, px, py + kProgressBarY, TRect<int>(cel.mX, cel.mY, barWidth, cel.mHeight));
    }
    // The panel always takes 210 pixels; its bottom is kept for DrawAdventureComplete.
    mDrawY += kStagePanelTotal;
    mStagePanelBottom = mDrawY;
}

void EndLevelDialog::DrawAdventureComplete(Graphics* g)
{
    const int alpha = mCompleteTimer < kFadeUpdates ? mCompleteTimer * 255 / kFadeUpdates : 255;
    const int left = GetLeft() - mX + kCompleteInset;
    const int right = GetRight() - mX - kCompleteInset;
    Font* titleFont = FONT_OVERLOAD24OUTLINE;
    Font* rowFont = FONT_OVERLOAD16OUTLINE;
    // Once the stage panel has shown, its space belongs to this panel, and the title starts 50
    // pixels down rather than 25.
    const int titleY = mDrawY + (mShowStageProgress ? kCompleteTitleY : kCompleteTitleYAlone);
    g->SetFont(titleFont);
    g->SetColor(Color(int(kCompleteTitleColor), alpha));
    DrawCentred(g, "Adventure Complete!", mWidth / 2, titleY);

    const int rowHeight = FontHeight(rowFont);
    int y = titleY + FontHeight(titleFont) + kCompleteRowsGap;
    g->SetFont(rowFont);
    // The last two rows use the shown values, so the efficiency bonus can be seen counting into
    // the final score while the panel is up.
    const std::pair<const char*, std::string> rows[] = {
        {"Retries:", StrFormat("%d", mAdventureAttempts)},
        {"Efficiency Bonus:", CommaSeperate(mShownEfficiencyBonus)},
        {"Final Score:", CommaSeperate(mShownTotal)},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        if (i > 0)
            y += rowHeight;
        g->SetColor(Color(int(kCompleteLabelColor), alpha));
        if (rowFont)
            g->DrawString(rows[i].first, left, y);
        g->SetColor(Color(int(kCompleteValueColor), alpha));
        DrawRightAligned(g, rows[i].second, right, y);
    }
    // A white line with a black one under it closes the rows.
    const int lineY = y + rowHeight;
    g->SetColor(Color(0xFFFFFF, alpha));
    DrawHorizontalLine(g, left, right, lineY);
    g->SetColor(Color(0, 0, 0, alpha));
    DrawHorizontalLine(g, left, right, lineY + 1);
    // The statistics keep their place under the panel this one replaced.
    mDrawY = mStagePanelBottom >= 1 ? mStagePanelBottom : lineY + 1;
}

void EndLevelDialog::DrawStats(Graphics* g)
{
    // Before the complete panel appears, and with no stage panel above, the statistics start 20
    // pixels lower.
    if (mJustBeatAdventure && mCompleteTimer == 0 && !mShowStageProgress)
        mDrawY += kStatsDropAfterComplete;
    const bool won = mMode == ENDLEVEL_LEVEL_WON;
    const bool beaten = mBoard->mLogicMgr->BeatLevel();
    // y is a baseline: the section's top plus the font's ascent, lifted 5 pixels.
    int y = mDrawY + FontAscent(FONT_OVERLOAD16OUTLINE) - kStatsTopLift;
    const int bigStep = FontHeight(FONT_OVERLOAD16OUTLINE) + (won ? kWonRowExtra : 0);
    const int smallStep = FontHeight(FONT_OVERLOAD12OUTLINE);

    if (won) {
        // Once the complete panel shows the final score, the total row stays blank but keeps its
        // space.
        if (mCompleteTimer <= 0)
            DrawBigStat(g, kStatLeft, kStatRight, y, "Total Score:", mShownTotal, won);
        y += bigStep;
    }
    if (beaten && mAceScore > 0) {
        DrawBigStat(g, kStatLeft, kStatRight, y, "Ace Score:", mAceScore, won);
        y += bigStep;
    }
    std::string scoreLabel = "Your Score:";
    // The ACED tag appears once the counted level score passes the ace score: 30,000 against an
    // ace of 25,000 shows it.
    if (beaten && mAceScore > 0 && mAceScore < mShownLevelScore)
        scoreLabel += kAcedTag;
    DrawBigStat(g, kStatLeft, kStatRight, y, scoreLabel, mShownLevelScore, won);
    y += bigStep;
    if (won && mReplayBonus > 0) {
        static const char* const kBonusLabels[] = {"Win on 1st Try:", "Win on 2nd Try:", "Win on 3rd Try:"};
        const int attempts = mBoard->mLogicMgr->mLevelAttempts;
        // Attempts 0 to 2 name the try; any other count reads "Try Bonus:".
        const char* label = attempts >= 0 && attempts < int(std::size(kBonusLabels)) ? kBonusLabels[attempts]
                                                                                      : "Try Bonus:";
        DrawBigStat(g, kStatLeft, kStatRight, y, label, mShownReplayBonus, won);
        y += bigStep;
    }

    // Six small figures in two columns of three rows. They show the finals, not the counted
    // values.
    DrawSmallStat(g, kStatLeft, kSmallLeftRight, y, "Shots:", mShots);
    DrawSmallStat(g, kStatLeft, kSmallLeftRight, y + smallStep, "Free Balls:", mFreeBalls);
    DrawSmallStat(g, kStatLeft, kSmallLeftRight, y + 2 * smallStep, "% Cleared:", mPercentCleared);
    DrawSmallStat(g, kSmallRightLeft, kStatRight, y, "Shot Points:", mShotPoints);
    DrawSmallStat(g, kSmallRightLeft, kStatRight, y + smallStep, "Fever Points:", mFeverPoints);
    DrawSmallStat(g, kSmallRightLeft, kStatRight, y + 2 * smallStep, "Style Points:", mStylePoints);
    mDrawY = y + 3 * smallStep;
}

int EndLevelDialog::DrawChallengeResult(Graphics* g)
{
    Font* font = mLinesFont.get();
    if (!font)
        return 0;
    g->SetFont(font);
    g->SetColor(Color(int(kChallengeTextColor)));
    // The text wraps inside the content area, inset 2 more pixels on each side.
    const int x = mBackgroundInsets.mLeft + mContentInsets.mLeft + 2;
    const int width = mWidth - mBackgroundInsets.mLeft - mBackgroundInsets.mRight - mContentInsets.mLeft -
                      mContentInsets.mRight - 4;
    const int height = WriteWordWrapped(g, TRect<int>(x, mDrawY, width, 0), mChallengeText,
                                        font->GetLineSpacing() + mLineSpacingOffset, mTextAlign);
    // Moves the layout down and returns the height, so that GetPreferredHeight can measure the
    // text.
    mDrawY += height;
    return height;
}

int EndLevelDialog::DrawTip(Graphics* g)
{
    g->SetFont(FONT_PLAINOUTLINE);
    if (!g->GetFont())
        return 0;
    const int left = GetLeft() - mX;
    const int right = GetRight() - mX;
    g->SetColor(Color(int(kTipColor)));
    // The text is indented 42 pixels for the tip picture, which is centred vertically on the
    // wrapped text, 5 pixels left of the content edge. The height is returned for measuring.
    const int height = g->WriteWordWrapped(
        TRect<int>(left + kTipTextIndent, mDrawY, right - left - kTipTextIndent, 0), mTipText);
    if (IMAGE_DLG_TIP)
        g->DrawImage(IMAGE_DLG_TIP, left - kTipImageLeft, mDrawY + (height - IMAGE_DLG_TIP->GetHeight()) / 2);
    return height;
}

void EndLevelDialog::DrawTwoPlayerResult(Graphics* g)
{
    const LogicMgr& logic = *mBoard->mLogicMgr;
    const int y = mDrawY + kDuelTitleDrop;
    const int64_t top = std::max(logic.mScore[0], logic.mScore[1]);
    // The shown count rises linearly to the higher score over 200 updates: a top score of 80,000
    // at update 50 shows 20,000.
    const int64_t running = mUpdateCount < kDuelCountUpdates ? int64_t(mUpdateCount) * top / kDuelCountUpdates : top;
    // The count is done once the lower score is reached, since after that only the winner's figure
    // still moves.
    const bool counted = mUpdateCount >= kDuelCountUpdates || running >= std::min(logic.mScore[0], logic.mScore[1]);

    std::string title;
    // A tie is named at once. A winner is named only once the count is done, unless there are no
    // columns, and until then the title stays empty.
    if (logic.mScore[0] == logic.mScore[1])
        title = "It's a Tie!";
    else if (counted || !mDuelNoChallenge)
        title = StrFormat("%s Wins!", logic.mPlayerName[logic.mScore[0] > logic.mScore[1] ? 0 : 1].c_str());
    Font* titleFont = FONT_OVERLOAD24OUTLINE;
    g->SetFont(titleFont);
    g->SetColor(Color(int(kDuelTitleColor)));
    DrawCentred(g, title, mWidth / 2, y);
    // Inside a challenge only the title shows.
    if (!mDuelNoChallenge) {
        mDrawY = y + kDuelTitleGap + FontDescent(titleFont);
        return;
    }

    Font* lastFont = titleFont;
    int rowsEnd = y;
    for (int player = 0; player < LogicMgr::NUM_PLAYERS; ++player) {
        // Player 0's column is centred a quarter of the width in plus 20, and player 1's at three
        // quarters: with a width of 500, that is 145 and 375.
        const int centre = player == 0 ? mWidth / 4 + 20 : 3 * mWidth / 4;
        const int ruleLeft = player == 0 ? 40 : mWidth / 2 + 20;
        const int ruleRight = player == 0 ? mWidth / 2 - 10 : mWidth - 30;
        const int ascent = FontAscent(FONT_OVERLOAD16OUTLINE);
        g->SetColor(Color(int(kDuelColumnColor)));
        g->SetFont(FONT_OVERLOAD16OUTLINE);
        DrawCentred(g, logic.mPlayerName[player], centre, y + ascent + kDuelNameDrop);
        g->SetFont(FONT_OVERLOAD24OUTLINE);
        // Each score stops at its own final while the other counts on.
        const int shown = int(std::min<int64_t>(running, logic.mScore[player]));
        DrawCentred(g, CommaSeperate(shown), centre, y + ascent + kDuelScoreDrop);
        DrawHorizontalLine(g, ruleLeft, ruleRight, y + ascent + kDuelRuleDrop);
        lastFont = FONT_OVERLOAD24OUTLINE;
        int rowY = y + ascent + kDuelRowsDrop;
        // The four running duel totals appear only once the count is done.
        if (counted && mApp) {
            const int rowStep = FontHeight(FONT_PLAIN);
            // The streak shows only beside the last winner.
            const int streak = mApp->mDuelLastWinner == player ? mApp->mDuelStreak : 0;
            const std::pair<const char*, int> rows[] = {
                {"Wins:", mApp->mDuelWins[player]},
                {"Streak:", streak},
                {"Fevers:", mApp->mDuelFevers[player]},
                {"Points:", mApp->mDuelTotalScore[player]},
            };
            for (const auto& [label, value] : rows) {
                DrawSmallStat(g, ruleLeft, ruleRight, rowY, label, value);
                rowY += rowStep;
            }
            lastFont = FONT_PLAINOUTLINE;
        }
        rowsEnd = rowY;
    }
    // The section ends below the last column drawn, plus the descent of the last font used.
    mDrawY = rowsEnd + FontDescent(lastFont);
}

void EndLevelDialog::DrawHighScores(Graphics* g)
{
    if (!mHighScores)
        return;
    Font* font = FONT_OVERLOAD12OUTLINE;
    const int left = GetLeft() - mX;
    g->SetFont(font);
    g->SetColor(Color::White);
    DrawHorizontalLine(g, left, left + GetWidth(), mDrawY);
    DrawCentred(g, "New High Score!", mWidth / 2, mDrawY + kTableTitleDrop);

    // c is the content's left edge.
    const int c = mBackgroundInsets.mLeft + mContentInsets.mLeft;
    const int rowStep = FontHeight(font);
    int y = mDrawY + kTableRowsDrop;
    int rank = 1;
    for (auto it = mHighScores->begin(); it != mHighScores->end() && rank <= kTableRows; ++it, ++rank, y += rowStep) {
        HighScoreEntry& entry = *it;
        Color color = Color::White;
        if (entry.mNew) {
            // The new row's hue steps once per update through 0 to 254, at fixed lightness and
            // full saturation; only the low 24 bits reach Color.
            color = Color(int(HSLToRGB(mUpdateCount % 255, 255, kNewEntryLightness) & 0xFFFFFF));
            // The row's place is recorded while drawing, so IsInEditRow's band follows the layout.
            // From the baseline y it goes up by the ascent to the row's top, then down half a row
            // to the middle.
            mNewEntry = &entry;
            mEditRowY = y + rowStep / 2 - FontAscent(font);
        }
        g->SetColor(color);
        g->SetFont(font);
        if (font) {
            g->DrawString(StrFormat("%d.", rank), c + kRankX, y);
            g->DrawString(entry.mName, c + kNameX, y);
        }
        // Scores use the monospaced font, right-aligned 320 pixels from c.
        g->SetFont(FONT_OVERLOADMONO12);
        DrawRightAligned(g, CommaSeperate(entry.mScore), c + kScoreRight, y);
    }
    g->SetFont(font);
    g->SetColor(Color::White);
    // Unfilled ranks are still numbered: with 4 entries, ranks 5 to 10 show empty.
    for (; rank <= kTableRows && font; ++rank, y += rowStep)
        g->DrawString(StrFormat("%d.", rank), c + kRankX, y);
}

} // namespace Quib

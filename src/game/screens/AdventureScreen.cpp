/*
 * Renders the adventure statistics page. The constructor places two buttons, fetches the adventure
 * high scores and loads the page's two images, then draws everything once into mCacheImage through
 * RefreshCacheImage; Draw only copies that image. The page has four panels, each over a shaded
 * frame from DrawAdventureFrame: the shared high scores, the profile's best scores, its all-time
 * statistics and those of the current adventure. Score rows take their colour from a stepped hue,
 * lifted toward white when too dark. Update keeps the buttons in place and marks the screen dirty
 * while the app is active.
 */
#include "game/screens/AdventureScreen.h"

#include <algorithm>
#include <cstdio>

#include "core/ColorSpace.h"
#include "core/Common.h"
#include "framework/graphics/Color.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/BramblewickApp.h"
#include "game/catalogue/StageMgr.h"
#include "game/catalogue/TrophyMgr.h"
#include "game/controls/BrambleButton.h"
#include "game/controls/WidgetFactories.h"
#include "game/kit/TextFit.h"
#include "game/player/GameStats.h"
#include "game/player/HighScoreEntry.h"
#include "game/player/HighScoreMgr.h"
#include "game/player/PlayerInfo.h"
#include "game/res/Res.h"
#include "game/screens/ProgressScreen.h"

namespace Quib {

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kTitleBaseline = 48;
constexpr uint32_t kTitleColor = 0xAAFFFF;
constexpr uint32_t kPanelTitleColor = 0xD375FF;
constexpr uint32_t kLabelColor = 0x00FFFF;
constexpr uint32_t kValueColor = 0x88FF88;
constexpr uint32_t kPlainRankColor = 0xFFFFFF;
constexpr int kShadeAlpha = 128;
constexpr int kTitleBand = 20;
constexpr int kScorePanelWidth = 280;
constexpr int kScorePanelHeight = 190;
constexpr int kStatsPanelHeight = 150;
constexpr int kFirstBaseline = 25;
constexpr int kRankX = 10;
constexpr int kNameX = 50;
constexpr int kRightX = 270;
constexpr int kNameScoreGap = 8;
constexpr int kRows = 10;
constexpr int kStatRows = 8;
constexpr int kFirstHue = 465;
constexpr int kHueStep = 245;
constexpr int kMainMenuX = 199;
constexpr int kTrophiesX = 508;
constexpr int kButtonY = 551;

// The run of hues passes through deep blues that cannot be read on the
// shaded wood: a colour darker than this (in luma, 0 to 255) is mixed with
// white just enough to reach it; the others keep their full colour.
constexpr int kLeastRowLuma = 100;

Color RowColor(int row)
{
    // Because 245 is 11 short of 256, each row's hue sits 11 below the last: row 0 gives 465 % 256
    // = 209, row 1 gives 198, row 2 gives 187.
    const int hue = (kFirstHue + kHueStep * row) % 256;
    const uint32_t rgb = HSLToRGB(hue, 255, 128);
    int channels[3] = {int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF)};
    // The luma weights are 0.299, 0.587 and 0.114 in thousandths; integer division rounds down.
    const int luma = (299 * channels[0] + 587 * channels[1] + 114 * channels[2]) / 1000;
    if (luma < kLeastRowLuma) {
        // Mixing with white raises the luma in proportion; rounding up keeps it at the floor.
        for (int& c : channels)
            c += ((255 - c) * (kLeastRowLuma - luma) + (255 - luma) - 1) / (255 - luma);
    }
    return Color(channels[0], channels[1], channels[2]);
}

std::string Rank(int row)
{
    char text[16];
    // Row 0 reads "1.".
    std::snprintf(text, sizeof text, "%d.", row + 1);
    return text;
}

void DrawRight(Graphics* g, const std::string& text, int rightX, int baseline)
{
    // The text is measured in the current font, so its right edge lands on rightX.
    g->DrawString(text, rightX - g->StringWidth(text), baseline);
}

// A row's name and score, in the row's colour. A twelve-letter name of wide
// capitals would run into an eight-figure adventure score: the name gives way,
// cut short, and the score keeps every digit.
void DrawNameAndScore(Graphics* g, const std::string& name, int score, int x, int baseline)
{
    const std::string figures = CommaSeperate(score);
    // The score is measured in the mono font it is drawn in. The name gets what remains between
    // kNameX and the score, less the gap.
    const int scoreLeft = kRightX - FONT_OVERLOADMONO12->StringWidth(figures);
    g->SetFont(FONT_OVERLOAD12OUTLINE);
    g->DrawString(CutToWidth(FONT_OVERLOAD12OUTLINE, name, scoreLeft - kNameScoreGap - kNameX), x + kNameX, baseline);
    g->SetFont(FONT_OVERLOADMONO12);
    DrawRight(g, figures, x + kRightX, baseline);
}

// Rows are the font's height apart, closer when the panel would not hold
// that many of them above its bottom edge: an outline font's height holds
// the outline's room above and below the letters as well.
int RowHeight(const Graphics* g, int rows, int panelHeight)
{
    Font* font = g->GetFont();
    // With no font every row height is 0, so all rows share the first baseline.
    if (!font)
        return 0;
    // The first row sits on kFirstBaseline, so the remaining rows - 1 steps share what lies above
    // the descent. For the score panel with a descent of 3: (190 - 25 - 3) / 9 = 18.
    const int fits = (panelHeight - kFirstBaseline - font->GetDescent()) / (rows - 1);
    return std::min(font->GetHeight(), fits);
}

} // namespace

AdventureScreen::AdventureScreen(BramblewickApp* app) : mApp(app), mPlayerInfo(app->mPlayerInfo)
{
    // The page is fixed at 800 by 600.
    Resize(0, 0, kWidth, kHeight);
    mTrophiesButton = MakeButton(kTrophiesButtonId, this, "Trophies", IMAGE_DLG_BROWNBUTTON1);
    mMainMenuButton = MakeButton(kMainMenuButtonId, this, "Main Menu", IMAGE_DLG_BROWNBUTTON1);
    AddWidget(mTrophiesButton);
    AddWidget(mMainMenuButton);
    mMainMenuButton->Move(kMainMenuX, kButtonY);
    mTrophiesButton->Move(kTrophiesX, kButtonY);
    // The scores are fetched once. Without a manager mHighScores stays null, and the table shows
    // only plain ranks.
    if (mApp->mHighScoreMgr)
        mHighScores = mApp->mHighScoreMgr->GetScores(HighScoreMgr::kAdventureKey, false, -1);
    // The page's pictures are not among the loading thread's groups.
    LoadImageById(mApp->mResourceManager, IMAGE_ADV_ADVENTURE_ID);
    LoadImageById(mApp->mResourceManager, IMAGE_ADV_RESTART_COVER_ID);
    // Runs after the loads, since the background is read through the global that LoadImageById
    // sets.
    RefreshCacheImage();
    mApp->ClearUpdateBacklog(false);
}

AdventureScreen::~AdventureScreen()
{
    RemoveAllWidgets(true);
}

void AdventureScreen::RefreshCacheImage()
{
    // A fresh image on every call, so a later call redraws from the profile's current data; the
    // old image is released.
    mCacheImage = std::make_unique<MemoryImage>();
    mCacheImage->Create(kWidth, kHeight);
    mCacheImage->SetImageMode(true, true);
    Graphics g(mCacheImage.get());
    if (Image* background = IMAGE_ADV_ADVENTURE)
        g.DrawImage(background, 0, 0);
    if (FONT_OVERLOAD24GRAD1 && mPlayerInfo) {
        g.SetFont(FONT_OVERLOAD24GRAD1);
        g.SetColor(Color(int(kTitleColor)));
        g.WriteString(mPlayerInfo->mName + "'s Stats", 0, kTitleBaseline, kWidth, 0);
    }
    // The left column sits at x 100 and the right at 420. The score panels start at y 120 and end
    // at 310; the stats panels start at 360, with their title band from 340.
    DrawHighScores(&g, 100, 120);
    DrawPersonalHighScores(&g, 420, 120);
    DrawStats(&g, 100, 360, false);
    DrawStats(&g, 420, 360, true);
}

void AdventureScreen::DrawAdventureFrame(Graphics* g, int x, int y, int width, int height, const std::string& title)
{
    g->SetColor(Color(0, 0, 0, kShadeAlpha));
    g->FillRect(x, y, width, height);
    // The title band lies 20 px above the panel. The frame box reaches 8 px past each side, 28
    // above (band plus 8) and 8 below, which gives height + 36.
    g->FillRect(x, y - kTitleBand, width, kTitleBand);
    if (FONT_OVERLOAD16OUTLINE) {
        g->SetFont(FONT_OVERLOAD16OUTLINE);
        g->SetColor(Color(int(kPanelTitleColor)));
        g->WriteString(title, x, y + 5, width, 0);
    }
    g->SetColor(Color::White);
    if (IMAGE_DLG_BLUEFRAME)
        g->DrawImageBox(TRect<int>(x - 8, y - 28, width + 16, height + 36), IMAGE_DLG_BLUEFRAME);
}

void AdventureScreen::DrawHighScores(Graphics* g, int x, int y)
{
    DrawAdventureFrame(g, x, y, kScorePanelWidth, kScorePanelHeight, "High Scores");
    // The frame is drawn even when the fonts are missing; only the rows are skipped.
    if (!FONT_OVERLOAD12OUTLINE || !FONT_OVERLOADMONO12)
        return;
    g->SetFont(FONT_OVERLOAD12OUTLINE);
    const int rowHeight = RowHeight(g, kRows, kScorePanelHeight);
    int row = 0;
    if (mHighScores) {
        for (const HighScoreEntry& entry : *mHighScores) {
            // At most ten entries are shown, however long the list.
            if (row >= kRows)
                break;
            const int baseline = y + kFirstBaseline + row * rowHeight;
            // The font is set again on each row because DrawNameAndScore leaves the mono font
            // selected.
            g->SetFont(FONT_OVERLOAD12OUTLINE);
            g->SetColor(RowColor(row));
            g->DrawString(Rank(row), x + kRankX, baseline);
            DrawNameAndScore(g, entry.mName, entry.mScore, x, baseline);
            ++row;
        }
    }
    g->SetFont(FONT_OVERLOAD12OUTLINE);
    g->SetColor(Color(int(kPlainRankColor)));
    // Rows the list did not fill show only a white rank.
    for (; row < kRows; ++row)
        g->DrawString(Rank(row), x + kRankX, y + kFirstBaseline + row * rowHeight);
    g->SetColor(Color::White);
}

void AdventureScreen::DrawPersonalHighScores(Graphics* g, int x, int y)
{
    DrawAdventureFrame(g, x, y, kScorePanelWidth, kScorePanelHeight, "Your Best Scores");
    if (!FONT_OVERLOAD12OUTLINE || !FONT_OVERLOADMONO12 || !mPlayerInfo)
        return;
    g->SetFont(FONT_OVERLOAD12OUTLINE);
    const int rowHeight = RowHeight(g, kRows, kScorePanelHeight);
    // The profile's scores are read from the end of the container backward, one per row.
    auto score = mPlayerInfo->mAdventureHighScores.rbegin();
    for (int row = 0; row < kRows; ++row) {
        const int baseline = y + kFirstBaseline + row * rowHeight;
        g->SetFont(FONT_OVERLOAD12OUTLINE);
        g->SetColor(RowColor(row));
        g->DrawString(Rank(row), x + kRankX, baseline);
        // Once the scores run out, each remaining row keeps its coloured rank but shows no name or
        // score.
        if (score == mPlayerInfo->mAdventureHighScores.rend())
            continue;
        DrawNameAndScore(g, mPlayerInfo->mName, *score, x, baseline);
        ++score;
    }
    g->SetColor(Color::White);
}

void AdventureScreen::DoDrawStat(Graphics* g, const std::string& label, int value, int leftX, int rightX,
                                 int baseline, int outOf)
{
    std::string text = CommaSeperate(value);
    // An outOf of 0 or less shows the value alone; with an outOf of 300 the value's figures are
    // followed by " / 300".
    if (outOf > 0) {
        char total[24];
        std::snprintf(total, sizeof total, " / %d", outOf);
        text += total;
    }
    g->SetColor(Color(int(kLabelColor)));
    g->DrawString(label, leftX, baseline);
    g->SetColor(Color(int(kValueColor)));
    DrawRight(g, text, rightX, baseline);
}

void AdventureScreen::DrawStats(Graphics* g, int x, int y, bool currentAdventure)
{
    DrawAdventureFrame(g, x, y, kScorePanelWidth, kStatsPanelHeight,
                       currentAdventure ? "Current Adventure Stats" : "Your All-Time Stats");
    if (!FONT_OVERLOAD12OUTLINE || !mPlayerInfo)
        return;
    g->SetFont(FONT_OVERLOAD12OUTLINE);
    const int rowHeight = RowHeight(g, kStatRows, kStatsPanelHeight);
    const PlayerInfo& profile = *mPlayerInfo;
    const GameStats& stats = currentAdventure ? profile.mAdventureStats : profile.mTotalStats;
    int row = 0;
    // The lambda advances row itself, so rows appear in call order, each rowHeight below the last.
    auto stat = [&](const std::string& label, int value, int outOf) {
        DoDrawStat(g, label, value, x + kRankX, x + kRightX, y + kFirstBaseline + row * rowHeight, outOf);
        ++row;
    };
    stat("Shots:", stats.mShots, 0);
    stat("Free Balls:", stats.GetTotalFreeBalls(), 0);
    stat("Style Shots:", stats.GetTotalStyleShots(), 0);
    stat("Best Shot:", stats.mBestShot, 0);
    stat("Best Fever:", stats.mBestFever, 0);
    // Both branches draw eight rows, matching kStatRows used for the spacing.
    if (currentAdventure) {
        stat("Total Score:", profile.mAdventureScore, 0);
        stat("Retries:", profile.mAdventureRetries, 0);
        stat("Faeries Captured:", profile.mFaeriesCaptured, 0);
    } else {
        // A missing manager gives a total of 0, which DoDrawStat leaves off.
        const int levels = mApp->mStageMgr ? mApp->mStageMgr->GetNumLevels(false) : 0;
        const int challenges = mApp->mTrophyMgr ? mApp->mTrophyMgr->GetNumTrophies(false) : 0;
        // These count the extra levels and their challenges too, where the
        // quick-play and challenge screens count the adventure's own: the
        // labels say so, so that the two totals do not look like a mistake.
        stat("Challenges + Extras:", int(profile.mTrophiesDone.size()), challenges);
        stat("Levels 100% Cleared + Extras:", int(profile.mLevelsCleared.size()), levels);
        stat("Levels Aced + Extras:", int(profile.mLevelsAced.size()), levels);
    }
    g->SetColor(Color::White);
}

void AdventureScreen::Update()
{
    Widget::Update();
    // The buttons are put back in place on every update.
    mMainMenuButton->Move(kMainMenuX, kButtonY);
    mTrophiesButton->Move(kTrophiesX, kButtonY);
    // The page and the progress screen beneath it are marked dirty on every update while the app
    // is active.
    if (mApp->mActive) {
        MarkDirty();
        if (mApp->mProgressScreen)
            mApp->mProgressScreen->MarkDirty();
    }
}

void AdventureScreen::Draw(Graphics* g)
{
    // Only the cached image is copied; changes to the profile appear after the next
    // RefreshCacheImage.
    g->DrawImage(mCacheImage.get(), 0, 0);
}

void AdventureScreen::DrawOverlay(Graphics*) {}

void AdventureScreen::KeyChar(char) {}

void AdventureScreen::ButtonDepress(int32_t id)
{
    // The progress screen is opened with CLOSE_TO_ADVENTURE.
    if (id == kTrophiesButtonId)
        mApp->ShowProgressScreen(ProgressScreen::CLOSE_TO_ADVENTURE);
    else if (id == kMainMenuButtonId)
        mApp->ShowMainMenu();
}

} // namespace Quib

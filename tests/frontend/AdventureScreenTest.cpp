// The adventure overview: what its four panels write, with a font that
// records every string it draws, and how it leads away.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "GameDriver.h"
#include "core/ColorSpace.h"
#include "core/Common.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/catalogue/StageMgr.h"
#include "game/catalogue/TrophyMgr.h"
#include "game/controls/BrambleButton.h"
#include "game/player/HighScoreMgr.h"
#include "game/player/PlayerInfo.h"
#include "game/res/Res.h"
#include "game/screens/AdventureScreen.h"
#include "support/ProbeImages.h"

namespace {

using Quib::AdventureScreen;
using Screens = std::set<std::string>;

// One DrawString call as recorded: the text, where it was drawn and its colour.
struct Written {
    std::string mText;
    int mX;
    int mY;
    // The alpha is dropped, so colour comparisons ignore transparency.
    uint32_t mColor; // 0xRRGGBB
};

// Blocks like its base, and a record of every string with its place and colour.
// Given a font to measure by, it gives that font's widths.
class RecordingFont : public TestSupport::BlockFont {
public:
    // With a measure font set, widths come from that font. Text is still drawn as blocks and
    // logged either way.
    explicit RecordingFont(std::vector<Written>* log, Quib::Font* measure = nullptr) : mLog(log), mMeasure(measure) {}
    int CharWidth(char c) override { return mMeasure ? mMeasure->CharWidth(c) : BlockFont::CharWidth(c); }
    int StringWidth(const std::string& text) override
    {
        return mMeasure ? mMeasure->StringWidth(text) : BlockFont::StringWidth(text);
    }
    void DrawString(Quib::Graphics* g, int x, int y, const std::string& text, const Quib::Color& color,
                    const Quib::TRect<int>& clip) override
    {
        // Packs red, green and blue into 0xRRGGBB.
        mLog->push_back({text, x, y, uint32_t(color.mRed << 16 | color.mGreen << 8 | color.mBlue)});
        // Still draws through the base font, so pixels reach the canvas for the frame comparisons.
        BlockFont::DrawString(g, x, y, text, color, clip);
    }
    // A duplicate copies the log pointer, so any font the page derives from this one records into
    // the same vector.
    Quib::Font* Duplicate() override { return new RecordingFont(*this); }

    std::vector<Written>* mLog;
    Quib::Font* mMeasure;
};

// Every font of the page records into one log; the globals come back afterwards.
class FontSwap {
public:
    // Installs the font into the global pointer and keeps the one it replaced. The destructor puts
    // that one back, and Earlier() gives it to tests that need the game's own font.
    FontSwap(Quib::Font*& global, Quib::Font* font) : mGlobal(global), mEarlier(global) { global = font; }
    ~FontSwap() { mGlobal = mEarlier; }
    Quib::Font* Earlier() const { return mEarlier; }

private:
    Quib::Font*& mGlobal;
    Quib::Font* mEarlier;
};

// Weighted sum of the channels in thousandths, with the division truncating. Pure blue 0x0000FF
// gives 114 * 255 / 1000 = 29, and yellow 0xFFFF00 gives 886 * 255 / 1000 = 225.
int Luma(uint32_t rgb)
{
    return (299 * int(rgb >> 16 & 0xFF) + 587 * int(rgb >> 8 & 0xFF) + 114 * int(rgb & 0xFF)) / 1000;
}

// A row's colour is its hue at full saturation, mixed with white only as far
// as a dark blue needs to read on the shaded wood (a luma of 100).
void ExpectRowColor(uint32_t color, int row)
{
    SCOPED_TRACE(row);
    // The hue steps by 245 modulo 256 per row: row 0 uses 465 % 256 = 209 and row 1 uses 710 % 256
    // = 198. The mask drops the alpha byte.
    const uint32_t hue = Quib::HSLToRGB((465 + 245 * row) % 256, 255, 128) & 0xFFFFFF;
    // A hue already bright enough must be drawn exactly.
    if (Luma(hue) >= 100) {
        EXPECT_EQ(color, hue);
        return;
    }
    // A darker hue is lifted to a luma of 100 to 102. Each channel may only rise, and a full
    // channel stays full, as a mix with white would do.
    EXPECT_GE(Luma(color), 100);
    EXPECT_LE(Luma(color), 102);
    for (int shift : {16, 8, 0}) {
        const uint32_t own = color >> shift & 0xFF;
        const uint32_t pure = hue >> shift & 0xFF;
        EXPECT_GE(own, pure);
        if (pure == 0xFF) {
            EXPECT_EQ(own, 0xFFu);
        }
    }
}

class AdventureTest : public ::testing::Test {
protected:
    // One game driver serves the whole suite. That is why each test cleans up screens on entry and
    // on exit.
    static void SetUpTestSuite() { sGame = std::make_unique<Driver::GameDriver>(); }
    static void TearDownTestSuite() { sGame.reset(); }

    AdventureTest()
        : mGame(*sGame), mApp(sGame->mApp), mProfile(*sGame->mProfile), mFont(&mLog),
          mSwaps{{Quib::FONT_OVERLOAD12OUTLINE, &mFont}, {Quib::FONT_OVERLOADMONO12, &mFont},
                 {Quib::FONT_OVERLOAD16OUTLINE, &mFont}, {Quib::FONT_OVERLOAD24GRAD1, &mFont}}
    {
        // Screens or slides that an earlier test left on the shared driver are cleared before the
        // profile is reset and installed.
        Clean();
        mProfile.Reset(false);
        mApp.mPlayerInfo = &mProfile;
        mApp.mScrollDir = Quib::SCROLL_NONE;
    }
    ~AdventureTest() override { Clean(); }

    void Clean()
    {
        // Cleans up the screens, finishes any running slide, then steps once so the removals take
        // effect.
        mApp.CleanupScreens(true);
        mGame.FinishSlides();
        mGame.Step();
    }

    AdventureScreen& Open()
    {
        // Clears the log first, so only the strings drawn by this opening are recorded.
        mLog.clear();
        mApp.ShowAdventureScreen();
        return *mApp.mAdventureScreen;
    }

    // The strings drawn inside a panel's columns, in drawing order.
    std::vector<Written> In(int x0, int y0, int x1, int y1) const
    {
        std::vector<Written> found;
        for (const Written& w : mLog)
            if (w.mX >= x0 && w.mX < x1 && w.mY >= y0 && w.mY < y1)
                found.push_back(w);
        return found;
    }

    static inline std::unique_ptr<Driver::GameDriver> sGame;
    Driver::GameDriver& mGame;
    GameAppTest::TestGameApp& mApp;
    Quib::PlayerInfo& mProfile;
    std::vector<Written> mLog;
    RecordingFont mFont;
    // Declared after mFont, so the swaps are destroyed first and the globals are restored before
    // the font they point to goes away.
    FontSwap mSwaps[4];
};

TEST_F(AdventureTest, HighScoreTablesShowTheirRanksInHuesAndTheMissingOnesPlain)
{
    Quib::HighScoreMgr::ScoreList& table = mApp.mHighScoreMgr->mTables[Quib::HighScoreMgr::kAdventureKey];
    // The table is cleared and given three entries, so ranks 4 to 10 are drawn empty.
    table.clear();
    for (auto [name, score] : {std::pair<const char*, int>{"Ada", 1234567}, {"Bo", 5000}, {"Cy", 7}})
        table.push_back({name, score, false});
    mProfile.mName = "Tester";
    Open();

    // Rows are the font's height apart from y + 25; ranks at x + 10, names at
    // x + 50, scores right-aligned at x + 270.
    const std::vector<Written> scores = In(100, 140, 380, 310);
    std::vector<Written> expected;
    for (int row = 0; row < 10; ++row) {
        // The panel top is y = 120, and 120 + 25 gives the first baseline at 145. Each later row
        // is 10 further down.
        const int baseline = 145 + 10 * row;
        const std::string rank = std::to_string(row + 1) + ".";
        if (row < 3) {
            const auto& entry = *std::next(table.begin(), row);
            const std::string score = Quib::CommaSeperate(entry.mScore);
            expected.push_back({rank, 110, baseline, 0});
            expected.push_back({entry.mName, 150, baseline, 0});
            // The expected x assumes 8 pixels a character: "1,234,567" has 9 characters and starts
            // at 370 - 72 = 298.
            expected.push_back({score, 370 - 8 * int(score.size()), baseline, 0});
        } else {
            // Ranks with no entry are plain white.
            expected.push_back({rank, 110, baseline, 0xFFFFFF});
        }
    }
    ASSERT_EQ(scores.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(scores[i].mText, expected[i].mText);
        EXPECT_EQ(scores[i].mX, expected[i].mX);
        EXPECT_EQ(scores[i].mY, expected[i].mY);
        if (expected[i].mColor == 0) {
            // An expected colour of 0 means "check by hue". The row is recovered from the
            // baseline, so y = 165 gives row 2.
            ExpectRowColor(scores[i].mColor, (expected[i].mY - 145) / 10);
        } else {
            EXPECT_EQ(scores[i].mColor, expected[i].mColor);
        }
    }
    // The third string drawn is the first row's score, which is Ada's total with commas.
    EXPECT_EQ(scores[2].mText, "1,234,567");

    // No score of its own yet: ten ranks, each in its hue, and nothing else.
    const std::vector<Written> own = In(420, 140, 700, 310);
    ASSERT_EQ(own.size(), 10u);
    for (int row = 0; row < 10; ++row) {
        EXPECT_EQ(own[size_t(row)].mText, std::to_string(row + 1) + ".");
        ExpectRowColor(own[size_t(row)].mColor, row);
    }
    // The hues really differ from row to row, and the blues are lifted.
    EXPECT_NE(own[0].mColor, own[1].mColor);
    for (const Written& rank : own)
        EXPECT_GE(Luma(rank.mColor), 100) << rank.mText;

    // The title is found by its baseline of 48. It is centred on x = 400: "Tester's Stats" has 14
    // characters, so it starts at 400 - 56 = 344.
    const auto title = std::find_if(mLog.begin(), mLog.end(), [](const Written& w) { return w.mY == 48; });
    ASSERT_NE(title, mLog.end());
    EXPECT_EQ(title->mText, "Tester's Stats");
    EXPECT_EQ(title->mColor, 0xAAFFFFu);
    // The expression evaluates as 8 * 14 first and then divides by 2.
    EXPECT_EQ(title->mX, 400 - 8 * int(title->mText.size()) / 2);
}

TEST_F(AdventureTest, TheBestScoresRunFromTheHighestDown)
{
    // The scores are given unsorted. The panel must list them highest first, with the player's
    // name on each row and ranks alone after them.
    mProfile.mAdventureHighScores = {300, 90000, 4000};
    Open();
    const std::vector<Written> own = In(420, 140, 700, 310);
    std::vector<std::string> texts;
    for (const Written& w : own)
        texts.push_back(w.mText);
    const std::vector<std::string> expected = {"1.", mProfile.mName, "90,000", "2.", mProfile.mName, "4,000",
                                               "3.", mProfile.mName, "300", "4.", "5.", "6.", "7.", "8.", "9.",
                                               "10."};
    EXPECT_EQ(texts, expected);
}

// The name typed for a high score may hold twelve letters of any width, and an
// adventure's total can reach eight figures. In the game's own lettering such
// a name gives way, cut short with dots, and the score keeps every digit.
TEST_F(AdventureTest, ALongNameGivesWayToALongScoreInBothTables)
{
    // Both fonts measure with the game's real fonts, taken from before the fixture's swap, while
    // still logging. The local swaps are undone before the fixture's own swaps.
    RecordingFont names(&mLog, mSwaps[0].Earlier());
    RecordingFont figures(&mLog, mSwaps[1].Earlier());
    FontSwap nameSwap(Quib::FONT_OVERLOAD12OUTLINE, &names);
    FontSwap figureSwap(Quib::FONT_OVERLOADMONO12, &figures);
    const std::string wide = "WWWWWWWWWWWW";
    const int longScore = 12'345'678;
    Quib::HighScoreMgr::ScoreList& table = mApp.mHighScoreMgr->mTables[Quib::HighScoreMgr::kAdventureKey];
    table.clear();
    table.push_back({wide, longScore, false});
    table.push_back({wide, 40'000, false});
    table.push_back({"Ada", longScore, false});
    mProfile.mName = wide;
    mProfile.mAdventureHighScores = {longScore};
    Open();

    const int nameRight = 150 + names.StringWidth(wide);
    const int scoreLeft = 370 - figures.StringWidth(Quib::CommaSeperate(longScore));
    // This is the test's precondition. If the full name fitted beside the score, the cut cases
    // would prove nothing.
    ASSERT_GT(nameRight, scoreLeft) << "the whole name would run into the score";

    struct Case {
        const char* mPanel;
        int mX;
        size_t mRow;
        std::string mName;
        int mScore;
        bool mCut;
    };
    const Case cases[] = {
        {"high scores", 100, 0, wide, longScore, true},
        {"high scores, short score", 100, 1, wide, 40'000, false},
        {"high scores, short name", 100, 2, "Ada", longScore, false},
        {"own best", 420, 0, wide, longScore, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mPanel) + ", row " + std::to_string(c.mRow + 1));
        // A one-pixel-tall band at the row's baseline, across the panel's 280 columns, picks out
        // exactly that row's rank, name and score.
        const std::vector<Written> row = In(c.mX, 145 + 10 * int(c.mRow), c.mX + 280, 146 + 10 * int(c.mRow));
        ASSERT_EQ(row.size(), 3u);
        const std::string score = Quib::CommaSeperate(c.mScore);
        EXPECT_EQ(row[2].mText, score);
        // The score is right-aligned at panel x + 270, measured with the figures font.
        EXPECT_EQ(row[2].mX, c.mX + 270 - figures.StringWidth(score));
        EXPECT_EQ(row[1].mX, c.mX + 50);
        if (!c.mCut) {
            EXPECT_EQ(row[1].mText, c.mName);
            continue;
        }
        const std::string& shown = row[1].mText;
        ASSERT_GT(shown.size(), 3u);
        EXPECT_EQ(shown.substr(shown.size() - 3), "...");
        EXPECT_EQ(shown.substr(0, shown.size() - 3), wide.substr(0, shown.size() - 3));
        // The shortened name, dots included, must end strictly left of where the score starts.
        EXPECT_LT(row[1].mX + names.StringWidth(shown), row[2].mX);
    }
}

TEST_F(AdventureTest, StatisticsPanelsWriteEveryRowWithItsLabelAndTotal)
{
    Quib::GameStats& adventure = mProfile.mAdventureStats;
    adventure.mShots = 1500;
    adventure.mBestShot = 25000;
    adventure.mBestFever = 12;
    mProfile.mAdventureScore = 2000000;
    mProfile.mAdventureRetries = 3;
    mProfile.mFaeriesCaptured = 42;
    mProfile.mTotalStats.mShots = 9;
    mProfile.mLevelsCleared = {"a", "b"};
    mProfile.mLevelsAced = {"a"};
    mProfile.mTrophiesDone = {};
    // The totals are read from the managers before opening, because they feed the "value / total"
    // strings expected below.
    const int levels = mApp.mStageMgr->GetNumLevels(false);
    const int challenges = mApp.mTrophyMgr->GetNumTrophies(false);
    Open();

    // Reads a stats panel as label and value pairs. It checks the label colour, the value colour,
    // and that each value ends at x + 270 at 8 pixels a character. An odd number of strings fails
    // the final check.
    auto rows = [this](int x) {
        std::vector<std::pair<std::string, std::string>> found;
        const std::vector<Written> panel = In(x, 380, x + 280, 510);
        for (size_t i = 0; i + 1 < panel.size(); i += 2) {
            EXPECT_EQ(panel[i].mColor, 0x00FFFFu) << panel[i].mText;
            EXPECT_EQ(panel[i + 1].mColor, 0x88FF88u) << panel[i + 1].mText;
            EXPECT_EQ(panel[i + 1].mX + 8 * int(panel[i + 1].mText.size()), x + 270) << panel[i + 1].mText;
            found.emplace_back(panel[i].mText, panel[i + 1].mText);
        }
        EXPECT_EQ(panel.size() % 2, 0u);
        return found;
    };
    // Matches the screen's "value / total" form, which is used only when the total is positive.
    auto outOf = [](const std::string& value, int total) {
        return total > 0 ? value + " / " + std::to_string(total) : value;
    };
    const std::vector<std::pair<std::string, std::string>> allTime = {
        {"Shots:", "9"},
        {"Free Balls:", std::to_string(mProfile.mTotalStats.GetTotalFreeBalls())},
        {"Style Shots:", std::to_string(mProfile.mTotalStats.GetTotalStyleShots())},
        {"Best Shot:", "0"},
        {"Best Fever:", "0"},
        {"Challenges + Extras:", outOf("0", challenges)},
        {"Levels 100% Cleared + Extras:", outOf("2", levels)},
        {"Levels Aced + Extras:", outOf("1", levels)},
    };
    // The all-time panel at x = 100 uses the profile's totals. The level counts come from the two
    // cleared and one aced names, and the empty trophy list gives a count of 0.
    EXPECT_EQ(rows(100), allTime);
    EXPECT_GT(levels, 0);
    const std::vector<std::pair<std::string, std::string>> current = {
        {"Shots:", "1,500"},
        {"Free Balls:", std::to_string(adventure.GetTotalFreeBalls())},
        {"Style Shots:", std::to_string(adventure.GetTotalStyleShots())},
        {"Best Shot:", "25,000"},
        {"Best Fever:", "12"},
        {"Total Score:", "2,000,000"},
        {"Retries:", "3"},
        {"Faeries Captured:", "42"},
    };
    EXPECT_EQ(rows(420), current);

    // A count whose total is 0 shows the value alone.
    std::vector<Written> log;
    RecordingFont font(&log);
    Quib::MemoryImage canvas;
    canvas.Create(400, 100);
    Quib::Graphics g(&canvas);
    g.SetFont(&font);
    // Called directly with a total of 0 and then 56. Each call draws a label and then a value, so
    // the values are entries 1 and 3.
    AdventureScreen::DoDrawStat(&g, "Levels Aced:", 1234, 0, 300, 50, 0);
    AdventureScreen::DoDrawStat(&g, "Levels Aced:", 1234, 0, 300, 50, 56);
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[1].mText, "1,234");
    EXPECT_EQ(log[3].mText, "1,234 / 56");
}

// With the rows of the content's outline font, every row of the four panels
// still ends above its panel's bottom edge, the rows evenly apart.
TEST_F(AdventureTest, EveryRowSitsInsideItsPanelWithTheContentsOutlineFont)
{
    // The game's outline font from before the fixture's swap. mFont copies its height and ascent,
    // so rows are spaced as the real font would space them while still being recorded.
    Quib::Font& outline = *mSwaps[0].Earlier();
    mFont.mHeight = outline.GetHeight();
    mFont.mAscent = outline.GetAscent();
    const int descent = mFont.GetDescent();
    Quib::HighScoreMgr::ScoreList& table = mApp.mHighScoreMgr->mTables[Quib::HighScoreMgr::kAdventureKey];
    table.assign(10, {"Ada", 1000, false});
    Open();

    struct Panel {
        int mX, mY, mHeight;
        size_t mRows;
    };
    for (const Panel& panel : {Panel{100, 120, 190, 10}, Panel{420, 120, 190, 10}, Panel{100, 360, 150, 8},
                               Panel{420, 360, 150, 8}}) {
        SCOPED_TRACE(std::to_string(panel.mX) + "," + std::to_string(panel.mY));
        std::vector<int> baselines;
        // The band starts 6 below the panel top and reaches 40 past its bottom, so a row that
        // overflowed is still counted. Strings sharing a baseline merge into one row.
        for (const Written& w : In(panel.mX, panel.mY + 6, panel.mX + 280, panel.mY + panel.mHeight + 40))
            if (baselines.empty() || baselines.back() != w.mY)
                baselines.push_back(w.mY);
        ASSERT_EQ(baselines.size(), panel.mRows);
        EXPECT_EQ(baselines.front(), panel.mY + 25);
        const int step = baselines[1] - baselines[0];
        for (size_t row = 1; row < baselines.size(); ++row)
            EXPECT_EQ(baselines[row] - baselines[row - 1], step) << "row " << row + 1;
        // The last row's descent must end within the panel's bottom edge.
        EXPECT_LE(baselines.back() + descent, panel.mY + panel.mHeight) << "the last row";
    }
}

TEST_F(AdventureTest, FramesCopyTheCacheKeysDoNothingAndTheButtonsLeadAway)
{
    AdventureScreen& screen = Open();
    // The slide must finish and one step must run before the buttons are at their final positions.
    ASSERT_TRUE(mGame.FinishSlides());
    mGame.Step();
    EXPECT_EQ(screen.mMainMenuButton->mX, 199);
    EXPECT_EQ(screen.mTrophiesButton->mX, 508);
    EXPECT_EQ(screen.mTrophiesButton->mY, 551);
    // Both frames are the same copy of the cache (an opaque copy may round a
    // channel by one).
    std::vector<uint32_t> frames[2];
    // The page is drawn twice into fresh canvases. Both frames must match each other, and each
    // pixel must be within 1 of the cache.
    for (std::vector<uint32_t>& frame : frames) {
        Quib::MemoryImage canvas;
        canvas.Create(800, 600);
        Quib::Graphics g(&canvas);
        screen.Draw(&g);
        frame.assign(canvas.GetBits(), canvas.GetBits() + 800 * 600);
    }
    EXPECT_EQ(frames[0], frames[1]);
    const uint32_t* cached = screen.mCacheImage->GetBits();
    size_t far = 0;
    for (size_t i = 0; i < frames[0].size(); ++i)
        far += TestSupport::IsNear(frames[0][i], cached[i], 1) ? 0 : 1;
    EXPECT_EQ(far, 0u);

    // Escape, Return and 'M', as keys and as the character 'm', must leave both screens shown.
    for (Quib::KeyCode key : {Quib::KEYCODE_ESCAPE, Quib::KEYCODE_RETURN, Quib::KeyCode('M')}) {
        mGame.KeyDown(key);
        mGame.KeyUp(key);
    }
    screen.KeyChar('m');
    mGame.Step(5);
    EXPECT_EQ(mGame.ShownScreens(), (Screens{"ProgressScreen", "AdventureScreen"}));

    // The trophies button leaves only the progress screen.
    mGame.Click(screen.mTrophiesButton);
    ASSERT_TRUE(mGame.FinishSlides());
    mGame.Step();
    EXPECT_EQ(mGame.ShownScreens(), Screens{"ProgressScreen"});

    AdventureScreen& again = Open();
    ASSERT_TRUE(mGame.FinishSlides());
    // A fresh overview's main menu button leads to the main menu alone.
    mGame.Click(again.mMainMenuButton);
    ASSERT_TRUE(mGame.FinishSlides());
    mGame.Step();
    EXPECT_EQ(mGame.ShownScreens(), Screens{"MainMenu"});
}

TEST_F(AdventureTest, WithoutAProfileTheOverviewIsNotShown)
{
    // With no player profile, opening creates neither the overview nor the progress screen.
    mApp.mPlayerInfo = nullptr;
    mApp.ShowAdventureScreen();
    mGame.Step();
    EXPECT_EQ(mApp.mAdventureScreen, nullptr);
    EXPECT_EQ(mApp.mProgressScreen, nullptr);
}

} // namespace

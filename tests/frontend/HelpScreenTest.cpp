// "How to Play": paging round the thirteen pages, where the header, the
// entries and the pictures land (probed with stand-in pictures and a block
// font), and every page on the generated content written as a picture with
// its texts fitting their places.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GameDriver.h"
#include "core/Common.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/app/BramblewickApp.h"
#include "game/controls/BrambleButton.h"
#include "game/kit/BrambleCommon.h"
#include "game/res/Res.h"
#include "game/screens/HelpPages.h"
#include "game/screens/HelpScreen.h"
#include "game/screens/MainMenu.h"
#include "support/GraphicsPrint.h"
#include "support/ProbeImages.h"

namespace {

using Quib::HelpScreen;
using TestSupport::BoundsOf;

// Exact pixel colours the tests look for in the screen's texts. With the block font, every
// character is 8 pixels wide and 10 tall.
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kSummaryYellow = 0xFFFFFFAA;
constexpr uint32_t kHeaderCyan = 0xFFB6FFFF;
constexpr int kBlockHeight = 10;
constexpr int kBlockAdvance = 8;

// Every font of the screen drawn as blocks, for the test's length.
class BlockFonts {
public:
    // Points each of the three font globals at the one block font and remembers what each held
    // before; the destructor puts those back. Each test declares it first, so it outlives the
    // screen that draws with it.
    BlockFonts()
    {
        for (Quib::Font** font : {&Quib::FONT_PLAINOUTLINE, &Quib::FONT_OVERLOAD24GRAD1, &Quib::FONT_OVERLOAD24OUTLINE}) {
            mBound.emplace_back(font, *font);
            *font = &mFont;
        }
    }
    ~BlockFonts()
    {
        for (auto& [font, earlier] : mBound)
            *font = earlier;
    }

private:
    TestSupport::BlockFont mFont{kBlockAdvance, kBlockHeight};
    std::vector<std::pair<Quib::Font**, Quib::Font*>> mBound;
};

class HelpTest : public ::testing::Test {
protected:
    // One driver serves the whole suite; it is built before the first test and released after the
    // last.
    static void SetUpTestSuite()
    {
        sGame = std::make_unique<Driver::GameDriver>(
            std::initializer_list<const char*>{"Dialog", "Help", "MainMenu", "LoadingThread"});
    }
    static void TearDownTestSuite() { sGame.reset(); }

    HelpTest() : mGame(*sGame), mApp(sGame->mApp) {}
    // After each test the screens are cleaned up, their slides finished, and one more update lets
    // the removal take effect before the next test.
    ~HelpTest() override
    {
        mApp.CleanupScreens(true);
        mGame.FinishSlides();
        mGame.Step();
    }

    // The page as the screen draws it.
    static std::unique_ptr<Quib::MemoryImage> DrawPage(HelpScreen& screen, int page)
    {
        // Sets the page directly, bypassing the buttons, and draws into a blank image the size of
        // the screen.
        screen.mPage = page;
        auto image = std::make_unique<Quib::MemoryImage>();
        image->Create(Driver::GameDriver::kScreenWidth, Driver::GameDriver::kScreenHeight);
        Quib::Graphics g(image.get());
        screen.Draw(&g);
        return image;
    }

    HelpScreen& ShowHelp()
    {
        mApp.ShowHelpScreen(false, false);
        // EXPECT rather than ASSERT, because the method has to return the screen.
        EXPECT_TRUE(mGame.FinishSlides());
        return *mApp.mHelpScreen;
    }

    static inline std::unique_ptr<Driver::GameDriver> sGame;
    Driver::GameDriver& mGame;
    GameAppTest::TestGameApp& mApp;
};

// Where the colour lies within the area of the picture; empty when nowhere.
Quib::TRect<int> BoundsIn(Quib::MemoryImage& image, const Quib::TRect<int>& area, uint32_t colour)
{
    // maxX stays -1 until a matching pixel is found, which gives the empty rectangle. For example,
    // matches at x 3 to 5 on row 7 give (3, 7, 3, 1).
    int minX = INT32_MAX, minY = INT32_MAX, maxX = -1, maxY = -1;
    for (int y = area.mY; y < area.mY + area.mHeight; ++y) {
        for (int x = area.mX; x < area.mX + area.mWidth; ++x) {
            if (TestSupport::PixelAt(image, x, y) != colour)
                continue;
            minX = std::min(minX, x);
            minY = std::min(minY, y);
            maxX = std::max(maxX, x);
            maxY = std::max(maxY, y);
        }
    }
    return maxX < 0 ? Quib::TRect<int>() : Quib::TRect<int>(minX, minY, maxX - minX + 1, maxY - minY + 1);
}

TEST_F(HelpTest, PagesWrapRoundAndTheHeaderCountsThem)
{
    BlockFonts fonts;
    TestSupport::StandInImages images;
    images.BindSolid(Quib::IMAGE_HELP_SCREEN, 800, 600);
    HelpScreen& screen = ShowHelp();
    ASSERT_EQ(screen.mPage, 1);
    // The strip holding the page number: x 400 to 800, y 30 to 60.
    const Quib::TRect<int> numberArea(400, 30, 400, 30);
    // "Page 13 of 13" and "Page 1 of 13", right-aligned to end at 700.
    const std::pair<int, int> steps[] = {{HelpScreen::PREV_BUTTON, 13}, {HelpScreen::NEXT_BUTTON, 1},
                                         {HelpScreen::NEXT_BUTTON, 2}, {HelpScreen::PREV_BUTTON, 1}};
    // Prev from page 1 wraps to 13, and Next from 13 wraps to 1. The number is right-aligned at
    // 700 with its bottom at 50: "Page 13 of 13" has 13 characters of 8 pixels, so it starts at
    // 596.
    for (const auto& [button, page] : steps) {
        SCOPED_TRACE(page);
        mGame.Click(button == HelpScreen::PREV_BUTTON ? screen.mPrevButton : screen.mNextButton);
        EXPECT_EQ(screen.mPage, page);
        auto picture = DrawPage(screen, screen.mPage);
        const std::string number = Quib::StrFormat("Page %d of 13", page);
        const Quib::TRect<int> header = BoundsIn(*picture, numberArea, kHeaderCyan);
        EXPECT_EQ(header.mX, 700 - int(number.size()) * kBlockAdvance);
        EXPECT_EQ(header.mX + header.mWidth, 700);
        EXPECT_EQ(header.mY + header.mHeight, 50);
    }
    mGame.Click(screen.mOkButton);
    // OK closes the help screen.
    EXPECT_EQ(mApp.mHelpScreen, nullptr);
}

TEST_F(HelpTest, OneLineEntriesSitLowerThanTwoLineOnes)
{
    BlockFonts fonts;
    TestSupport::StandInImages images;
    images.BindSolid(Quib::IMAGE_HELP_SCREEN, 800, 600);
    // Built directly instead of being shown through the app, and sized to the full 800 by 600.
    HelpScreen screen(&mApp, false);
    screen.Resize(0, 0, 800, 600);
    struct Case {
        int page;
        int row;
        int baseline;
    };
    // Pages 1 to 8 put a one-line entry 8 pixels lower, the style shots 6.
    const Case cases[] = {
        {2, 0, 209}, {2, 1, 90 + 201}, {4, 1, 90 + 209}, {4, 3, 270 + 201},
        {10, 0, 216}, {10, 1, 90 + 210}, {11, 3, 270 + 210}, {12, 2, 180 + 216},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " row " << c.row);
        auto picture = DrawPage(screen, c.page);
        // Rule pages start their text at x 170, style-shot pages at 200. Rows are 90 apart from y
        // 180, and the glyph top lies 10 above the baseline: page 2, row 1 has baseline 291 and
        // top 281.
        const int textX = c.page <= Quib::kLastRulesPage ? 170 : 200;
        const Quib::TRect<int> band(textX, 90 * c.row + 180, 600, 75);
        const Quib::TRect<int> text = BoundsIn(*picture, band, kWhite);
        EXPECT_EQ(text.mX, textX);
        EXPECT_EQ(text.mY, c.baseline - kBlockHeight);
        // On style-shot pages the yellow name line sits above the text, from x 170, with its
        // bottom at 189 plus 90 per row, and the right-aligned points end at 690.
        if (c.page > Quib::kLastRulesPage) {
            const Quib::TRect<int> name = BoundsIn(*picture, Quib::TRect<int>(170, 90 * c.row + 170, 560, 30),
                                                   kSummaryYellow);
            EXPECT_EQ(name.mX, 170);
            EXPECT_EQ(name.mY + name.mHeight, 90 * c.row + 189);
            EXPECT_EQ(name.mX + name.mWidth, 690) << "the points end at 690";
        }
    }
}

TEST_F(HelpTest, PageFiveShowsTheModesPictureInPlaceOfTheIcons)
{
    BlockFonts fonts;
    TestSupport::StandInImages images;
    images.BindSolid(Quib::IMAGE_HELP_SCREEN, 800, 600);
    // BindSolid hands back a colour unique to the modes picture. The icon sheet is 912 by 304 cut
    // into 12 by 4 cels, so each icon is 76 pixels square.
    const uint32_t modes = images.BindSolid(Quib::IMAGE_HELP_MODES, 120, 346);
    Quib::MemoryImage* grid = images.Bind(Quib::IMAGE_HELP_ICONS, TestSupport::SolidImage(912, 304, 0xFF20C020));
    grid->mCelColumns = 12;
    grid->mCelRows = 4;
    HelpScreen screen(&mApp, false);
    screen.Resize(0, 0, 800, 600);
    for (int page = 1; page <= Quib::kHelpPageCount; ++page) {
        SCOPED_TRACE(page);
        auto picture = DrawPage(screen, page);
        const Quib::TRect<int> picked = BoundsOf(*picture, modes);
        const Quib::TRect<int> icons = BoundsOf(*picture, 0xFF20C020);
        // The frame may lap over the picture's last row and column.
        const Quib::TRect<int> expected = page == 5 ? Quib::TRect<int>(32, 170, 120, 346)
                                                    : Quib::TRect<int>(72, 170, 76, 270 + 76);
        const Quib::TRect<int> shown = page == 5 ? picked : icons;
        EXPECT_EQ(shown.mX, expected.mX);
        EXPECT_EQ(shown.mY, expected.mY);
        EXPECT_NEAR(shown.mWidth, expected.mWidth, 1);
        EXPECT_NEAR(shown.mHeight, expected.mHeight, 1);
        // Whichever picture does not belong on the page draws nothing.
        EXPECT_EQ((page == 5 ? icons : picked).mWidth, 0);
    }
}

// "N/A" where a shot earns nothing in a duel by its own rule; -1 for it.
std::pair<int, int> ParsePoints(const std::string& text)
{
    // Thousands commas are dropped, so "1,000 / 2,000" reads as 1000 and 2000. If the text after
    // the slash is not a number, sscanf stops there and duel stays -1.
    std::string digits;
    for (char c : text) {
        if (c != ',')
            digits += c;
    }
    int single = 0;
    int duel = -1;
    std::sscanf(digits.c_str(), "%d / %d", &single, &duel);
    return {single, duel};
}

TEST(HelpPages, StyleShotPointsAgreeWithTheRules)
{
    using Quib::StyleShot;
    // The style shots in the order the pages list them: one row of four per page after the rule
    // pages.
    const StyleShot kinds[5][4] = {
        {Quib::STYLE_SKILLSHOT, Quib::STYLE_LONGSHOT, Quib::STYLE_DOUBLELONGSHOT, Quib::STYLE_EXTRALONGSHOT},
        {Quib::STYLE_EXTREMESLIDE, Quib::STYLE_WALLSHOT, Quib::STYLE_BUCKETFEVER, Quib::STYLE_LUCKYBOUNCE},
        {Quib::STYLE_MADSKILLS, Quib::STYLE_CRAZYMADSKILLS, Quib::STYLE_ORANGEATTACK, Quib::STYLE_COOLCLEAR},
        {Quib::STYLE_MULTIBALLMADNESS, Quib::STYLE_FREEBALLFRENZY, Quib::STYLE_FLIPPERMANIAC,
         Quib::STYLE_SHOCKITTOME},
        {Quib::STYLE_PYRAMIDEYESHOT, Quib::STYLE_PYRAMIDSHOT, Quib::STYLE_HATTRICK, Quib::STYLE_HOTSTUFF},
    };
    for (int page = Quib::kLastRulesPage + 1; page <= Quib::kHelpPageCount; ++page) {
        for (int row = 0; row < 4; ++row) {
            const Quib::HelpEntry& entry = Quib::GetHelpPage(page).mEntries[size_t(row)];
            SCOPED_TRACE(entry.mName);
            const StyleShot kind = kinds[page - Quib::kLastRulesPage - 1][row];
            const auto [single, duel] = ParsePoints(entry.mPoints);
            EXPECT_EQ(single, Quib::GetStyleShotScore(kind, false));
            // The duel score is checked only where the page gives a number for it.
            if (duel >= 0) {
                EXPECT_EQ(duel, Quib::GetStyleShotScore(kind, true));
            }
        }
    }
}

TEST_F(HelpTest, EveryPageFitsItsTextsAndIsWrittenAsAPicture)
{
    // This test runs on the real fonts, without BlockFonts, so it needs the loaded content.
    ASSERT_NE(Quib::FONT_PLAINOUTLINE, nullptr);
    EXPECT_EQ(std::string(Quib::GetHelpPage(8).mEntries[3].mLine2),
              "drag-and-drop replay files onto the Bramblewick Tides window.");
    Quib::Graphics g;
    g.SetFont(Quib::FONT_PLAINOUTLINE);
    const int lineSpacing = Quib::FONT_PLAINOUTLINE->GetLineSpacing();
    // The dark panel of the help picture ends at x 756.
    constexpr int kPanelRight = 750;
    HelpScreen& screen = ShowHelp();
    for (int page = 1; page <= Quib::kHelpPageCount; ++page) {
        SCOPED_TRACE(page);
        const Quib::HelpPage& texts = Quib::GetHelpPage(page);
        for (const char* summary : {texts.mSummary1, texts.mSummary2})
            EXPECT_LE(g.GetWordWrappedHeight(680, summary, lineSpacing), lineSpacing) << summary;
        const bool styleShots = page > Quib::kLastRulesPage;
        for (const Quib::HelpEntry& entry : texts.mEntries) {
            for (const char* line : {entry.mLine1, entry.mLine2})
                EXPECT_LE((styleShots ? 200 : 170) + g.StringWidth(line), kPanelRight) << line;
            if (styleShots) {
                // The name must end more than 16 pixels before the points begin, the points being
                // right-aligned to end at 690.
                EXPECT_LT(170 + g.StringWidth(entry.mName), 690 - g.StringWidth(entry.mPoints) - 16) << entry.mName;
            }
        }
        // WriteScreen saves each page as shown, under its own numbered file name.
        screen.mPage = page;
        EXPECT_TRUE(mGame.WriteScreen(Quib::StrFormat("help-page-%02d.png", page)));
    }
}

// The main menu stays beneath the help screen; the labels it draws over its
// own buttons ("UNLOCKED", "NEW LEVELS") must stay beneath too. The help's
// picture lets a shade through (a channel moves by one), so only a plain
// difference counts.
TEST_F(HelpTest, NothingOfTheMainMenuBeneathShowsThroughTheHelp)
{
    mApp.ShowMainMenu();
    ASSERT_TRUE(mGame.FinishSlides());
    Quib::MainMenu& menu = *mApp.mMainMenu;
    // Forces both labels on, so they would be drawn if the menu still drew over the help.
    menu.mShowNewLevels = true;
    menu.mUnlockedCurve.SetInVal(1);
    ShowHelp();
    // The same screen is drawn twice, with and without the menu beneath; the menu is made visible
    // again afterwards.
    const std::unique_ptr<Quib::MemoryImage> over = mGame.DrawScreen();
    menu.SetVisible(false);
    const std::unique_ptr<Quib::MemoryImage> alone = mGame.DrawScreen();
    menu.SetVisible(true);
    int differing = 0;
    for (int y = 0; y < Driver::GameDriver::kScreenHeight; ++y) {
        for (int x = 0; x < Driver::GameDriver::kScreenWidth; ++x)
            differing += TestSupport::IsNear(TestSupport::PixelAt(*over, x, y), TestSupport::PixelAt(*alone, x, y), 2)
                             ? 0
                             : 1;
    }
    // Pixels within 2 of each other count as equal, allowing for the shade the help's picture lets
    // through.
    EXPECT_EQ(differing, 0);
}

} // namespace

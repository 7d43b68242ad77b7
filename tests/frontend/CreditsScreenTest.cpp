// The credits screen in a headless game on the generated content: the
// Continue button, the painted dots, the trophy on the pedestal, the jump of
// a script's "jumpTo", the music, the ticker tape and the shipped script
// played from end to end. Each test gives the stage catalogue a script of
// its own (the shipped one where it says so) and opens the screen at once.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GameDriver.h"
#include "support/GraphicsPrint.h"
#include "support/ProbeImages.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"
#include "game/catalogue/StageMgr.h"
#include "game/controls/BrambleButton.h"
#include "game/res/Res.h"
#include "game/screens/CreditsScreen.h"

namespace {

using Quib::CreditsScreen;
using Pages = std::vector<std::vector<std::string>>;

// The display once a script has placed it, and one of its dots: column 10,
// row 5, two pixels square on a four-pixel pitch.
constexpr int kDotX = 228 + 4 * 10;
// With the display placed at (228, 51), this dot's top-left pixel is (268, 71). The tests click at
// (+1, +1) to land inside the dot, and at (+2, 0) or (0, +3) to land in its gap.
constexpr int kDotY = 51 + 4 * 5;
// By then the curtain has risen, the spotlight is on and the room is lit.
constexpr int kRoomLit = 600;
// The trophy test draws its frame at update 380, before kRoomLit. The dot test waits the full 600
// updates and checks mRoomCurve before clicking.
constexpr int kLightOn = 380;

// All tests share one headless game built once for the suite. Show and the destructor clear the
// screens between tests, so no credits screen carries over from one test to the next.
class CreditsScreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sGame = std::make_unique<Driver::GameDriver>(
            std::initializer_list<const char*>{"Dialog", "LoadingThread", "Credits", "Trophy"});
        // Copied before any test overwrites mCredits, so the last test can still replay the
        // shipped script.
        sShipped = sGame->mApp.mStageMgr->mCredits;
    }
    static void TearDownTestSuite()
    {
        sGame.reset();
        sShipped.clear();
    }

    // These references point into the shared game, so they are valid only between SetUpTestSuite
    // and TearDownTestSuite.
    CreditsScreenTest() : mGame(*sGame), mApp(sGame->mApp) {}
    ~CreditsScreenTest() override
    {
        // Clears every screen and steps once, the same way Show does, so the next test starts from
        // an empty screen set.
        mApp.CleanupScreens(true);
        mGame.Step();
    }

    // Opens the screen at once on the script.
    CreditsScreen& Show(const Pages& script, int kind = 0, int count = 1)
    {
        mApp.CleanupScreens(true);
        mGame.Step();
        // The catalogue's script is replaced only after the old screen is cleared, so the new
        // screen reads this script alone. The returned reference belongs to the app and lasts
        // until the next cleanup.
        mApp.mStageMgr->mCredits = script;
        mApp.ShowCreditsScreen(kind, count, true);
        return *mApp.mCreditsScreen;
    }

    void MiddleClick(int x, int y)
    {
        // Button code 3 goes straight to the widget manager. The move first puts the cursor at (x,
        // y), so the press lands there.
        mApp.mWidgetManager->MouseMove(x, y);
        mApp.mWidgetManager->MouseDown(x, y, 3);
        mApp.mWidgetManager->MouseUp(x, y, 3);
    }

    // The screen drawn on its own.
    std::unique_ptr<Quib::MemoryImage> DrawScreen(CreditsScreen& screen)
    {
        auto canvas = std::make_unique<Quib::MemoryImage>();
        // Only the screen's own Draw runs on a fresh 800x600 image, so every pixel checked comes
        // from the screen itself.
        canvas->Create(800, 600);
        Quib::Graphics g(canvas.get());
        screen.Draw(&g);
        return canvas;
    }

    static inline std::unique_ptr<Driver::GameDriver> sGame;
    static inline Pages sShipped;
    Driver::GameDriver& mGame;
    GameAppTest::TestGameApp& mApp;
};

const Pages kOnePage = {{"newPage", "name=only"}};

TEST_F(CreditsScreenTest, OnlyASingleLeftClickAfterUpdate75BringsInContinueWhichLeadsToTheMenu)
{
    CreditsScreen& screen = Show(kOnePage);
    Quib::BrambleButton* button = screen.mContinueButton;
    mGame.Step(75);
    ASSERT_EQ(screen.mUpdateCount, 75);
    // A single left click at exactly update 75 does not bring the button in; the first step after
    // it lets the next single left click do so.
    mGame.ClickLeft(400, 300);
    EXPECT_FALSE(button->mVisible) << "at update 75";
    mGame.Step();
    mGame.Click(400, 300, Driver::Button::Left, 2);
    mGame.Click(400, 300, Driver::Button::Right);
    MiddleClick(400, 300);
    EXPECT_FALSE(button->mVisible) << "double, right and middle clicks";
    mGame.ClickLeft(400, 300);
    ASSERT_TRUE(button->mVisible);

    const int targetX = 400 - button->mWidth / 2;
    // The button starts 100 pixels beyond its own width off the left edge and is 30 pixels further
    // in after one step. Its y is already 533.
    const int startX = -button->mWidth - 100;
    mGame.Step();
    EXPECT_EQ(button->mX, startX + 30);
    EXPECT_EQ(button->mY, 533);
    // RunUntil allows up to 100 updates. The extra step afterwards checks that the button stays at
    // rest rather than overshooting.
    mGame.RunUntil([&] { return button->mX == targetX; }, 100, "Continue at rest");
    mGame.Step();
    EXPECT_EQ(button->mX, targetX);
    EXPECT_EQ(button->mY, 533);

    mGame.Click(button);
    mGame.Step();
    // Pressing Continue leaves the main menu as the only screen shown.
    EXPECT_EQ(mGame.ShownScreens(), (std::set<std::string>{"MainMenu"}));
}

TEST_F(CreditsScreenTest, RightAndMiddleClicksPaintADotOnceTheRoomIsLit)
{
    CreditsScreen& screen = Show(kOnePage);
    auto dot = [&] { return screen.mPixelGrid[10][5]; };
    mGame.Step(kRoomLit - 100);
    // At update 500 the room is not yet lit, so neither button changes the dot.
    mGame.Click(kDotX, kDotY, Driver::Button::Right);
    MiddleClick(kDotX, kDotY);
    EXPECT_EQ(dot(), CreditsScreen::PIXEL_OFF) << "before the room is lit";
    mGame.Step(100);
    ASSERT_TRUE(screen.mRoomCurve.HasBeenTriggered());

    // The right half and the lower half of a dot's cell are its gap.
    mGame.Click(kDotX + 2, kDotY, Driver::Button::Right);
    mGame.Click(kDotX, kDotY + 3, Driver::Button::Right);
    EXPECT_EQ(dot(), CreditsScreen::PIXEL_OFF) << "a click in the gap";

    struct Press {
        bool mRight;
        CreditsScreen::EPixelState mAfter;
    };
    // Right clicks cycle OFF, LIT, FLICKER, OFF and middle clicks cycle OFF, DARK, FLICKER, OFF.
    // From LIT a middle click gives DARK, and from DARK a right click gives LIT.
    const Press presses[] = {
        {true, CreditsScreen::PIXEL_LIT},      {true, CreditsScreen::PIXEL_FLICKER},
        {true, CreditsScreen::PIXEL_OFF},      {false, CreditsScreen::PIXEL_DARK},
        {false, CreditsScreen::PIXEL_FLICKER}, {false, CreditsScreen::PIXEL_OFF},
        {true, CreditsScreen::PIXEL_LIT},      {false, CreditsScreen::PIXEL_DARK},
        {true, CreditsScreen::PIXEL_LIT},
    };
    for (size_t i = 0; i < std::size(presses); ++i) {
        if (presses[i].mRight)
            mGame.Click(kDotX + 1, kDotY + 1, Driver::Button::Right);
        else
            MiddleClick(kDotX + 1, kDotY + 1);
        EXPECT_EQ(dot(), presses[i].mAfter) << "press " << i;
    }
    auto frame = DrawScreen(screen);
    // The final LIT dot is drawn in one colour on both its top-left and bottom-right pixels, so it
    // fills its two-pixel square.
    EXPECT_EQ(TestSupport::PixelAt(*frame, kDotX, kDotY), 0xFFFF6221u);
    EXPECT_EQ(TestSupport::PixelAt(*frame, kDotX + 1, kDotY + 1), 0xFFFF6221u);
}

TEST_F(CreditsScreenTest, EachMasterTrophyStandsOnThePedestalAndTheNoteSequenceShowsTheBust)
{
    struct Kind {
        Quib::Image** mImage;
        Quib::TRect<int> mPlace;
    };
    const Kind kinds[] = {
        {&Quib::IMAGE_CREDITS_TROPHY_ADV, {100, 405, 20, 20}},
        {&Quib::IMAGE_CREDITS_TROPHY_ALLCLEAR, {99, 378, 20, 20}},
        {&Quib::IMAGE_CREDITS_TROPHY_CHAL, {91, 388, 20, 20}},
        {&Quib::IMAGE_CREDITS_TROPHY_ACE, {133, 423, 20, 20}},
        {&Quib::IMAGE_CREDITS_BUST, {106, 333, 20, 20}},
    };
    TestSupport::StandInImages standIns;
    std::vector<uint32_t> colors;
    // Each of the five images gets its own solid 20x20 colour, so BoundsOf can find exactly where
    // each one lands in the frame.
    for (const Kind& kind : kinds)
        colors.push_back(standIns.BindSolid(*kind.mImage, 20, 20));
    standIns.BindSolid(Quib::IMAGE_TROPHY_CURTAIN_L, 1, 1);
    standIns.BindSolid(Quib::IMAGE_TROPHY_CURTAIN_R, 1, 1);

    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(testing::Message() << "kind " << k);
        // Kind k runs from 0 to 4, always with a trophy count of 2; kind 4 is the one that shows
        // the bust.
        CreditsScreen& screen = Show(kOnePage, k, 2);
        mGame.Step(kLightOn);
        auto frame = DrawScreen(screen);
        for (int other = 0; other < 5; ++other) {
            const Quib::TRect<int> where = TestSupport::BoundsOf(*frame, colors[size_t(other)]);
            // Only kind k's own image appears, at its listed place. The other four must be absent,
            // which BoundsOf reports as an empty rectangle.
            EXPECT_EQ(where, other == k ? kinds[k].mPlace : Quib::TRect<int>()) << "image of kind " << other;
        }
    }
}

TEST_F(CreditsScreenTest, AJumpRunsTheSceneForwardAtTheFirstUpdateOnlyAndStopsAtFiveMinutes)
{
    CreditsScreen& screen = Show({{"newPage", "jumpTo=2000"}});
    // The jump happens within the first step: the update count goes straight from 0 to 2000.
    mGame.Step();
    EXPECT_EQ(screen.mUpdateCount, 2000);
    // The programme is scheduled again every few updates, and reads the line again.
    mGame.Step(20);
    EXPECT_EQ(screen.mUpdateCount, 2020);
    // The line is read again after the first update, but it causes no second jump; counting simply
    // goes on from 2000 and mJumpTo still holds the target.
    EXPECT_EQ(screen.mJumpTo, 2000);

    CreditsScreen& far = Show({{"newPage", "jumpTo=2000000000"}});
    mGame.Step();
    // A target of 2,000,000,000 is cut down to 30000 updates, which is five minutes at 100 updates
    // a second.
    EXPECT_EQ(far.mUpdateCount, 30000);
}

TEST_F(CreditsScreenTest, TheMusicStartsAtUpdate700AndAgainAfterARestart)
{
    CreditsScreen& screen = Show(kOnePage);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first" : "after r");
        // Reset each round, so the check after the restart sees the music start again rather than
        // keeping the value from the first round.
        mApp.mGameMusic.mCurMusic = -1;
        mGame.Step(700);
        EXPECT_EQ(mApp.mGameMusic.mCurMusic, -1);
        mGame.Step();
        EXPECT_EQ(mApp.mGameMusic.mCurMusic, 2000);
        mGame.Type('r');
        // Typing 'r' restarts the scene: the count goes back to 0 and the curtain has not yet
        // triggered, so the next 700 steps repeat the first round.
        EXPECT_EQ(screen.mUpdateCount, 0);
        EXPECT_FALSE(screen.mCurtainCurve.HasBeenTriggered());
    }
}

TEST_F(CreditsScreenTest, TickerTapeIsFirstDrawnAtAge1AndLastAtTheEndOfItsLifeBelowTheScreen)
{
    CreditsScreen& screen = Show(kOnePage);
    mGame.RunUntil([&] { return !screen.mParticles.empty(); }, 1000, "the first ticker tape");
    // A new tape piece has already aged one update by the time it is first visible in mParticles.
    EXPECT_EQ(screen.mParticles.back().mAge, 1);

    TestSupport::StandInImages standIns;
    const uint32_t tape = TestSupport::ProbeColor(0);
    CreditsScreen::TickerParticle particle;
    particle.mImage = standIns.Keep(TestSupport::SolidImage(10, 10, tape));
    particle.mX = 400;
    particle.mLife = 500;
    particle.mAge = 499;
    particle.mScale = 1;
    particle.mColor = Quib::Color::White;
    screen.mParticles = {particle};
    // No new particles are spawned, and with both wind outputs at 0 the particle keeps x = 400.
    // This leaves a single tape to follow.
    screen.mParticleRate = 0;
    screen.mWindCurve.mOutMin = screen.mWindCurve.mOutMax = 0; // no drift
    mGame.Step();
    ASSERT_EQ(screen.mParticles.size(), 1u);
    // At age 500, equal to its life, the particle is still kept for one more draw.
    EXPECT_EQ(screen.mParticles[0].mAge, 500);
    // Drawn alone on a canvas taller than the screen.
    Quib::MemoryImage canvas;
    canvas.Create(800, 700);
    Quib::Graphics g(&canvas);
    screen.drawParticles(&g, false);
    const Quib::TRect<int> drawn = TestSupport::BoundsOf(canvas, tape);
    EXPECT_NEAR(drawn.mX + drawn.mWidth / 2.0, 400, 1);
    // The canvas is 700 high because the tape's centre is now about y 620, below the 600-pixel
    // screen.
    EXPECT_NEAR(drawn.mY + drawn.mHeight / 2.0, 620, 1);
    mGame.Step();
    // The step after its age reaches its life removes the particle.
    EXPECT_TRUE(screen.mParticles.empty());
}

TEST_F(CreditsScreenTest, TheShippedScriptPlaysAWholeProgrammeAndStartsAgain)
{
    ASSERT_FALSE(sShipped.empty());
    struct Case {
        int mKind;
        int mCount;
        std::vector<std::string> mPages;
    };
    // Both programmes end with "title", which is the start of the programme coming round again.
    const std::vector<std::string> common = {"project", "libraries", "tools", "masters1", "masters2",
                                             "masters3", "masters4", "host", "thanks-all", "title"};
    auto with = [&](std::vector<std::string> first) {
        first.insert(first.end(), common.begin(), common.end());
        return first;
    };
    const Case cases[] = {
        {0, 1, with({"title", "thanks", "trophy0", "count1"})},
        {4, 5, with({"title", "thanks", "trophy4", "count5"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.mKind << " count " << c.mCount);
        CreditsScreen& screen = Show(sShipped, c.mKind, c.mCount);
        std::vector<std::string> started;
        std::set<std::string> running;
        std::set<std::string> seen; // fully faded in at some time
        auto watch = [&] {
            std::set<std::string> now;
            // A name enters started each time it becomes active after not being active at the
            // previous check. That is why "title" is recorded twice.
            for (auto& action : screen.mScroller.mActiveActions) {
                now.insert(action.mName);
                if (!running.count(action.mName))
                    started.push_back(action.mName);
                if (action.mCurveAlpha.GetOutVal() == 1.0)
                    seen.insert(action.mName);
            }
            running = now;
            return started.size() == c.mPages.size();
        };
        // The run stops once as many starts as expected pages have been recorded, or fails after
        // 8000 updates.
        mGame.RunUntil(watch, 8000, "the programme to start again");
        EXPECT_EQ(started, c.mPages);
        // The title that starts the programme again is still fading in.
        std::set<std::string> shown(c.mPages.begin(), c.mPages.end() - 1);
        // The set keeps "title" from the programme's first page, so only the second title is
        // allowed to fall short of full alpha.
        EXPECT_EQ(seen, shown);
        if (c.mKind == 0)
            mGame.WriteScreen("credits-shipped-title-again.png");
    }
}

} // namespace

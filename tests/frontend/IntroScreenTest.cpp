// The intro screen: the two greetings and their timing, the Continue button
// that the first click reveals and that slides in from the left, the lounge
// held still behind the frame, the black flashes, the frame image's pieces,
// and what its destruction frees.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "StoryTestSupport.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/HyperlinkWidget.h"
#include "game/controls/BrambleButton.h"
#include "game/screens/IntroScreen.h"
#include "game/screens/SpeechBubble.h"

namespace {

using Screens = std::set<std::string>;
using Quib::IntroScreen;

constexpr const char* kFirstGreeting =
    "Hi! Welcome to the Bramblewick Institute!\nWe don't often get visitors at this hour.";
constexpr const char* kSecondGreeting =
    "The Wobbin Masters are all asleep.\nIt's the perfect time to catch them dreaming!";

class Intro : public StoryTest::PageFixture {
protected:
    IntroScreen& Show()
    {
        mApp.ShowIntroScreen();
        EXPECT_NE(mApp.mIntroScreen, nullptr);
        return *mApp.mIntroScreen;
    }

    // A point on the screen where no widget but the screen itself is.
    void ClickScreen() { mGame.ClickLeft(400, 300); }
};

TEST_F(Intro, WithoutClicksTheGreetingsLastFourThenFiveSecondsAndTheStoryFollows)
{
    IntroScreen& intro = Show();
    EXPECT_EQ(intro.mState, IntroScreen::STATE_FIRST_GREETING);
    EXPECT_EQ(intro.mCurBubbleText, kFirstGreeting);
    // The greeting, 300 wide, hangs 45 pixels below where the lounge itself
    // would put that bubble.
    const Quib::SpeechBubble& greeting = *intro.mSpeechBubbles.back();
    EXPECT_EQ(greeting.mTextMaxWidth, 300);
    const int greetingX = greeting.mX;
    const int greetingY = greeting.mY;
    const Quib::SpeechBubble* plain = intro.SetCurBubble(Quib::InstituteLounge::TIP_TEXT, kFirstGreeting, 0, true);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(greetingX, plain->mX);
    EXPECT_EQ(greetingY, plain->mY + 45);
    intro.SetState(IntroScreen::STATE_NONE);
    intro.SetState(IntroScreen::STATE_FIRST_GREETING);

    mGame.Step(399);
    EXPECT_EQ(intro.mState, IntroScreen::STATE_FIRST_GREETING);
    mGame.Step();
    EXPECT_EQ(intro.mState, IntroScreen::STATE_SECOND_GREETING);
    EXPECT_EQ(intro.mCurBubbleText, kSecondGreeting);
    mGame.Step(499);
    EXPECT_EQ(mGame.ShownScreens(), Screens{"IntroScreen"});
    mGame.Step();
    EXPECT_EQ(mGame.ShownScreens(), Screens{"StoryScreen"});
}

TEST_F(Intro, TheFirstClickRevealsContinueAndTheNextMovesOn)
{
    IntroScreen& intro = Show();
    mGame.Step(100);
    EXPECT_FALSE(intro.mContinueButton->mVisible);
    mSounds->Take();
    ClickScreen();
    Quib::BrambleButton& button = *intro.mContinueButton;
    EXPECT_TRUE(button.mVisible);
    EXPECT_EQ(button.mBlinkPeriod, 120);
    EXPECT_TRUE(button.mPulseBlink);
    EXPECT_EQ(button.mBlinkCounter, 1000 * 120 - 1);
    EXPECT_EQ(mSounds->Take(), std::vector<std::string>{std::to_string(Quib::SOUND_DIALOG_MOVE)});
    EXPECT_EQ(intro.mState, IntroScreen::STATE_FIRST_GREETING);
    EXPECT_EQ(intro.mStateTick, 100) << "the first click changes nothing else";
    EXPECT_EQ(intro.mCurBubbleText, kFirstGreeting);

    ClickScreen();
    EXPECT_EQ(intro.mState, IntroScreen::STATE_SECOND_GREETING);
    EXPECT_EQ(intro.mCurBubbleText, kSecondGreeting);
    mGame.Step(30);
    ClickScreen();
    EXPECT_EQ(intro.mState, IntroScreen::STATE_SECOND_GREETING);
    EXPECT_EQ(intro.mStateTick, 30) << "further clicks do nothing";
    EXPECT_TRUE(mSounds->Take().empty());

    mGame.Click(&button);
    EXPECT_EQ(mGame.ShownScreens(), Screens{"StoryScreen"}) << "Continue in the second greeting leaves at once";
}

TEST_F(Intro, ContinueInTheFirstGreetingMovesToTheSecond)
{
    IntroScreen& intro = Show();
    ClickScreen();
    mGame.Step(40);
    mGame.Click(intro.mContinueButton);
    EXPECT_EQ(intro.mState, IntroScreen::STATE_SECOND_GREETING);
    EXPECT_EQ(mGame.ShownScreens(), Screens{"IntroScreen"});
    mGame.Click(intro.mContinueButton);
    EXPECT_EQ(mGame.ShownScreens(), Screens{"StoryScreen"});
}

TEST_F(Intro, TheButtonSlidesInFromTheLeftInStepsOfThirty)
{
    IntroScreen& intro = Show();
    Quib::BrambleButton& button = *intro.mContinueButton;
    const int width = button.mWidth;
    ASSERT_GT(width, 0);
    EXPECT_EQ(intro.mButtonTargetX, 400 - width / 2);
    EXPECT_EQ(button.mX, -100 - width);
    mGame.Step(5);
    EXPECT_EQ(button.mX, -100 - width) << "hidden, it stays off the screen";

    ClickScreen();
    std::vector<int> xs{button.mX};
    for (int i = 0; i < 100 && button.mX != intro.mButtonTargetX; ++i) {
        mGame.Step();
        xs.push_back(button.mX);
        EXPECT_EQ(button.mY, 538);
    }
    ASSERT_EQ(xs.back(), intro.mButtonTargetX);
    for (size_t i = 1; i + 1 < xs.size(); ++i)
        EXPECT_EQ(xs[i] - xs[i - 1], 30) << "step " << i;
    EXPECT_GT(xs.back() - xs[xs.size() - 2], 0);
    EXPECT_LE(xs.back() - xs[xs.size() - 2], 30);
    mGame.Step(10);
    EXPECT_EQ(button.mX, intro.mButtonTargetX);
}

TEST_F(Intro, TheLoungesDecalsNeitherGlowNorTipNorOpenAnything)
{
    mProfile.mTrophyWins.assign(Quib::NUM_TROPHIES, 1);
    IntroScreen& intro = Show();
    ASSERT_FALSE(intro.mDecals.empty());
    // The pointer over every decal in turn: where it is drawn on the screen
    // and where the scene's own hover test would look; not on the row where
    // the Continue button slides in, whose press would move the intro on.
    const Quib::BrambleButton& button = *intro.mContinueButton;
    auto onButtonRow = [&button](int y) { return y >= button.mY && y < button.mY + button.mHeight; };
    std::vector<std::pair<int, int>> points;
    for (const auto& decal : intro.mDecals) {
        const Quib::TRect<int>& hover = decal->mHoverRect;
        const int x = hover.mX + hover.mWidth / 2;
        const int y = hover.mY + hover.mHeight / 2;
        for (const auto& point : {std::pair{x + intro.mLoungeX, y + intro.mLoungeY},
                                  std::pair{x - intro.mLoungeX, y - intro.mLoungeY}}) {
            if (hover.mWidth != 0 && hover.mHeight != 0 && point.first >= 0 && point.first < 800 &&
                point.second >= 0 && point.second < 600 && !onButtonRow(point.second))
                points.push_back(point);
        }
    }
    ASSERT_FALSE(points.empty());
    ASSERT_LT(points.size() * 4, 500u) << "the visit ends before the intro does";
    for (const auto& [x, y] : points) {
        SCOPED_TRACE(testing::Message() << "pointer at " << x << ", " << y);
        mGame.MoveMouse(x, y);
        mGame.Step(3);
        for (const auto& decal : intro.mDecals) {
            EXPECT_FALSE(decal->mHovered) << decal->mName;
            EXPECT_EQ(decal->mGlow, 0.0f) << decal->mName;
        }
        EXPECT_TRUE(intro.mCurBubbleText == kFirstGreeting || intro.mCurBubbleText == kSecondGreeting);
        mGame.ClickLeft(x, y);
        mGame.Step();
        ASSERT_EQ(mGame.ShownScreens(), Screens{"IntroScreen"}) << "no screen of a decal opened";
    }
    EXPECT_EQ(mApp.mGameMusic.mCurMusic, 4000);
}

// The flash darkens the whole screen, the blue border included; with a
// see-through frame the border shows how dark it is.
TEST_F(Intro, TheBlackFlashRisesHoldsAndFallsTwice)
{
    TestSupport::StandInImages images;
    images.Bind(Quib::IMAGE_DLG_DIALOGBOX, TestSupport::SolidImage(150, 150, 0x00000000));
    IntroScreen& intro = Show();
    intro.CacheBackgroundImage();
    struct Case {
        int32_t mTick;
        int mAlpha;
    };
    const Case cases[] = {{0, 0},    {10, 128}, {20, 255},  {40, 255},  {60, 255}, {79, 13},
                          {80, 0},   {700, 0},  {701, 13},  {720, 255}, {740, 255}, {779, 13},
                          {780, 0},  {5000, 0}};
    for (const Case& c : cases) {
        intro.mTick = c.mTick;
        auto frame = DrawAlone(intro);
        const uint32_t pixel = TestSupport::PixelAt(*frame, 10, 300);
        const int expected = 0x80 * (255 - c.mAlpha) / 255;
        EXPECT_NEAR(int(pixel & 0xFF), expected, 2) << "tick " << c.mTick;
        EXPECT_EQ(pixel & 0xFFFF00, 0u) << "tick " << c.mTick;
    }
}

// A 150 x 150 dialog box of nine 50-pixel cells, each its own colour: each
// piece of the frame shows which cell it was cut from, and the shift of the
// inner edge shows in the rows it moves.
TEST_F(Intro, TheFrameIsCutFromTheDialogBox)
{
    constexpr int kCell = 50;
    auto grid = TestSupport::SolidImage(3 * kCell, 3 * kCell, 0xFF000000);
    uint32_t cells[3][3];
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            cells[col][row] = TestSupport::ProbeColor(row * 3 + col);
            uint32_t* bits = grid->GetBits();
            for (int y = row * kCell; y < (row + 1) * kCell; ++y)
                for (int x = col * kCell; x < (col + 1) * kCell; ++x)
                    bits[y * 3 * kCell + x] = cells[col][row];
        }
    }
    grid->BitsChanged();
    grid->CommitBits();
    TestSupport::StandInImages images;
    images.Bind(Quib::IMAGE_DLG_DIALOGBOX, std::move(grid));
    IntroScreen& intro = Show();
    intro.CacheBackgroundImage();
    Quib::MemoryImage& frame = *intro.mBackgroundImage;
    ASSERT_EQ(frame.mWidth, 800);
    ASSERT_EQ(frame.mHeight, 600);

    struct Probe {
        const char* mPiece;
        int mX;
        int mY;
        int mCol; // -1: nothing drawn there
        int mRow;
    };
    // Side rows start at 45 and repeat every 50 down to the bottom pieces at 545.
    const Probe probes[] = {
        {"top-left", 25, 20, 0, 0},         {"top", 400, 20, 1, 0},
        {"top-right", 775, 20, 2, 0},       {"top-left's last row", 25, 44, 0, 0},
        {"bottom-left", 25, 580, 0, 2},     {"bottom-left's top rows", 25, 547, 0, 1},
        {"bottom", 400, 580, 1, 2},         {"bottom-right", 775, 580, 2, 2},
        {"left side", 25, 320, 0, 1},       {"left side's top rows", 25, 297, 0, 0},
        {"inner strip, left", 85, 320, 1, 1}, {"inner strip, right", 715, 320, 1, 1},
        {"right side", 775, 320, 2, 1},     {"first side row", 25, 70, 0, 1},
        {"between side and strip", 70, 320, -1, 0}, {"the middle", 400, 320, -1, 0},
    };
    for (const Probe& p : probes) {
        const uint32_t pixel = TestSupport::PixelAt(frame, p.mX, p.mY);
        if (p.mCol < 0)
            EXPECT_EQ(pixel >> 24, 0u) << p.mPiece;
        else
            EXPECT_TRUE(TestSupport::IsNear(pixel, cells[p.mCol][p.mRow])) << p.mPiece << std::hex << " " << pixel;
    }
}

// The content's dialog box, cut in thirds: the frame's sides and inner
// strips meet the lounge's window at x 120 on both sides, leaving no hole
// between them, and the title's lowest row stays above the window's frame.
TEST_F(Intro, TheFrameMeetsTheLoungesWindowAndTheTitleClearsIt)
{
    IntroScreen& intro = Show();
    Quib::MemoryImage& frame = *intro.mBackgroundImage;
    for (int y : {120, 300, 480}) {
        for (int x = 20; x < 120; ++x) {
            EXPECT_EQ(TestSupport::PixelAt(frame, x, y) >> 24, 0xFFu) << "left, at " << x << "," << y;
            EXPECT_EQ(TestSupport::PixelAt(frame, 799 - x, y) >> 24, 0xFFu) << "right, at " << 799 - x << "," << y;
        }
    }
    EXPECT_EQ(TestSupport::PixelAt(frame, 120, 300) >> 24, 0u) << "the window itself is clear";
    Quib::Font* title = Quib::FONT_OVERLOAD24OUTLINE;
    ASSERT_NE(title, nullptr);
    const int windowFrameTop = Quib::IMAGE_DLG_DIALOGBOX->mHeight / 3 + intro.mFrameOffsetY - 8;
    EXPECT_LT(50 + title->GetDescent(), windowFrameTop);
    EXPECT_GT(50 - title->GetAscent(), 0);
}

// A stand-in child shows that every child goes with the screen; the
// sanitizer build reports any leak of the frame, button or link at exit.
TEST_F(Intro, DestroyingTheScreenFreesTheFrameTheButtonAndTheLink)
{
    struct Sentinel : Quib::Widget {
        explicit Sentinel(bool& gone) : mGone(gone) {}
        ~Sentinel() override { mGone = true; }
        bool& mGone;
    };
    bool sentinelGone = false;
    auto* intro = new IntroScreen(&mApp);
    EXPECT_NE(intro->mBackgroundImage, nullptr);
    std::vector<Quib::Widget*> children(intro->mChildren.begin(), intro->mChildren.end());
    EXPECT_EQ(children.size(), 2u);
    EXPECT_NE(std::find(children.begin(), children.end(), intro->mContinueButton), children.end());
    EXPECT_NE(std::find(children.begin(), children.end(), intro->mUserLink), children.end());
    intro->AddWidget(new Sentinel(sentinelGone));
    delete intro;
    EXPECT_TRUE(sentinelGone);
}

} // namespace

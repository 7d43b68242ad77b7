// The intro and the story page on a real SDL window under Xvfb with Mesa and
// OpenGL drawing: screenshots of both greetings and of a typed story page,
// and the dream transition from the page into the new board.
#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <string>

#include "FrameCompare.h"
#include "XvfbScreenTest.h"
#include "GameDriver.h"
#include "framework/graphics/DDInterface.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/Board.h"
#include "game/controls/BrambleButton.h"
#include "game/player/PlayerInfo.h"
#include "game/screens/IntroScreen.h"
#include "game/screens/StoryScreen.h"

namespace {

// Adds one frame measure to the shared Xvfb fixture; the second frame must have at least as many
// pixels as the first, since it is indexed by the first one's count.
class StoryXvfb : public FrontendXvfb::XvfbScreenTest {
protected:
    // Mean difference of the colour channels, 0-255.
    static double MeanDifference(const FrameCompare::Frame& a, const FrameCompare::Frame& b)
    {
        double total = 0;
        // Sums the absolute differences of the red, green and blue bytes of each pixel, ignoring
        // the top byte; for example two two-pixel frames differing by 30 in one red byte give 30 /
        // 6 = 5.
        for (size_t i = 0; i < a.pixels.size(); ++i)
            for (int shift : {16, 8, 0})
                total += std::abs(int(a.pixels[i] >> shift & 0xFF) - int(b.pixels[i] >> shift & 0xFF));
        return total / (3.0 * double(a.pixels.size()));
    }
};

TEST_F(StoryXvfb, TheGreetingsTheStoryAndTheDreamIntoTheBoard)
{
    Driver::GameDriver game;
    Quib::BramblewickApp& app = game.mApp;
    ASSERT_TRUE(app.Is3DAccelerated()) << "forced acceleration should start on Mesa";
    // A newcomer's first adventure.
    game.mProfile->mStage = 0;
    game.mProfile->mLevel = 0;
    game.mProfile->mShowStageIntro = true;
    // With mShowStageIntro set, starting the adventure puts up the intro screen, which the next
    // line requires.
    app.StartAdventureGame();
    ASSERT_NE(app.mIntroScreen, nullptr);
    ASSERT_TRUE(game.FinishSlides());
    // Lets the first greeting run for 100 updates before its picture is taken.
    game.Step(100);
    FrameCompare::Save(Present(app), "intro-first-greeting");
    ASSERT_TRUE(game.RunUntil([&] { return app.mIntroScreen->mState == Quib::IntroScreen::STATE_SECOND_GREETING; },
                              400, "the second greeting"));
    game.Step(60);
    FrameCompare::Save(Present(app), "intro-second-greeting");

    ASSERT_TRUE(game.RunUntil([&] { return app.mStoryScreen != nullptr; }, 500, "the story page"));
    ASSERT_TRUE(game.FinishSlides());
    Quib::StoryScreen* story = app.mStoryScreen;
    // The page is pictured only once the typing has finished and Continue has come to rest, so
    // that it is a still frame the dream frames can be measured against.
    ASSERT_TRUE(game.RunUntil([&] { return story->mTypingDone; }, 3000, "the typed story"));
    ASSERT_TRUE(game.RunUntil([&] { return story->mContinueButton->mX == story->mButtonTargetX; }, 100,
                              "the Continue button at rest"));
    const FrameCompare::Frame page = Present(app);
    FrameCompare::Save(page, "story-typed");
    EXPECT_TRUE(game.WriteScreen("story-typed-software.png"));

    game.Click(story->mContinueButton);
    // Continue starts the dream with the board already built, waiting 50 updates before it starts.
    ASSERT_TRUE(story->mDreaming);
    Quib::Board* board = game.GetBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->mStartDelay, 50);
    // After update u the board's delay is max(0, 50 - u): 20 after 30 updates, 0 from update 50
    // on, while the page stays in the widget tree throughout.
    for (int update = 1; update < 100; ++update) {
        game.Step();
        SCOPED_TRACE(testing::Message() << update << " updates after Continue");
        ASSERT_TRUE(game.IsInTree(story)) << "the page stays in front while it dreams";
        EXPECT_EQ(board->mStartDelay, std::max(0, 50 - update)) << "the board starts 50 updates after Continue";
        // Updates 15, 40, 65 and 90 give four dream frames, each of which must differ from the
        // typed page by a mean of more than 2 per channel.
        if (update % 25 == 15) {
            const FrameCompare::Frame dream = Present(app);
            FrameCompare::Save(dream, "story-dream-" + std::to_string(update));
            EXPECT_GT(MeanDifference(dream, page), 2.0);
        }
    }
    // The hundredth update after Continue removes the page, leaving the board as the only screen
    // shown.
    game.Step();
    EXPECT_FALSE(game.IsInTree(story)) << "the dream ends after 100 updates";
    EXPECT_EQ(app.mStoryScreen, nullptr);
    EXPECT_EQ(game.ShownScreens(), std::set<std::string>{"Board"});
    FrameCompare::Save(Present(app), "story-dream-over");
}

} // namespace

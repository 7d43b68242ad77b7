// The trophy room and the adventure overview on a real SDL window under Xvfb
// with Mesa and OpenGL drawing: screenshots of the idle room with its
// portraits and trophies lit, of the adventure trophy's rise (with the
// bursts, which only the 3-D path draws) and of the overview.
#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <string>

#include "FrameCompare.h"
#include "XvfbScreenTest.h"
#include "GameDriver.h"
#include "framework/graphics/DDInterface.h"
#include "framework/widgets/WidgetManager.h"
#include "game/player/PlayerInfo.h"
#include "game/screens/AdventureScreen.h"
#include "game/screens/ProgressScreen.h"

namespace {

class TrophyRoomXvfb : public FrontendXvfb::XvfbScreenTest {
protected:
    // How many pixels are not black: the room is lit, not only its darkness.
    static size_t LitPixels(const FrameCompare::Frame& frame)
    {
        size_t lit = 0;
        for (uint32_t pixel : frame.pixels)
            lit += (pixel & 0xFFFFFF) != 0 ? 1 : 0;
        return lit;
    }
};

TEST_F(TrophyRoomXvfb, TheIdleRoomTheAdventureTrophysRiseAndTheOverview)
{
    Driver::GameDriver game;
    Quib::BramblewickApp& app = game.mApp;
    ASSERT_TRUE(app.Is3DAccelerated()) << "forced acceleration should start on Mesa";
    Quib::PlayerInfo& profile = *game.mProfile;
    profile.mStage = 11;
    profile.mProgressStage = 11;
    profile.mTrophyWins = {1, 1, 1, 1};
    profile.mTrophyShown = {1, 1, 1, 1};
    app.mScrollDir = Quib::SCROLL_NONE;
    app.ShowProgressScreen(Quib::ProgressScreen::CLOSE_TO_MAIN_MENU);
    ASSERT_TRUE(game.FinishSlides());
    Quib::ProgressScreen* room = app.mProgressScreen;
    room->mIdleCountdown = 1 << 30;
    game.MoveMouse(400, 60);
    game.Step(120);
    const FrameCompare::Frame idle = Present(app);
    FrameCompare::Save(idle, "trophyroom-idle");
    EXPECT_GT(LitPixels(idle), idle.pixels.size() / 2);

    app.CleanupScreens(true);
    game.Step();
    profile.mTrophyShown = {0, 1, 1, 1};
    app.ShowProgressScreen(Quib::ProgressScreen::CLOSE_TO_MAIN_MENU);
    ASSERT_TRUE(game.FinishSlides());
    room = app.mProgressScreen;
    ASSERT_TRUE(game.RunUntil([&] { return room->mState == Quib::ProgressScreen::STATE_TROPHY_AWARD; }, 600,
                              "the adventure trophy's award"));
    ASSERT_TRUE(game.RunUntil([&] { return room->mUpdateCount == 300; }, 400, "the rise"));
    FrameCompare::Save(Present(app), "trophyroom-adventure-rise");
    ASSERT_FALSE(room->mAreaEffect.mParticles.empty());

    app.CleanupScreens(true);
    game.Step();
    profile.mTrophyShown = {1, 1, 1, 1};
    app.ShowAdventureScreen();
    ASSERT_TRUE(game.FinishSlides());
    game.Step(2);
    ASSERT_NE(app.mAdventureScreen, nullptr);
    FrameCompare::Save(Present(app), "adventure-overview");
}

} // namespace

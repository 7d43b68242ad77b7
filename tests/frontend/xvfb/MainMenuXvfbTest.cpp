// The main menu on a real SDL window under Xvfb with Mesa, on the generated
// content, with the welcome (through OpenGL and in software) and with the tip
// of the quick-play button showing: the frame as the window presents it
// lands in the build tree's artefacts folder.
#include <gtest/gtest.h>

#include "GameDriver.h"
#include "XvfbScreenTest.h"
#include "framework/widgets/HyperlinkWidget.h"
#include "game/controls/BrambleButton.h"
#include "game/screens/MainMenu.h"

namespace {

constexpr int kBubbleShowUpdates = 60;

class MainMenuXvfb : public FrontendXvfb::XvfbScreenTest {};

TEST_F(MainMenuXvfb, TheMenuWithTheWelcomeAndWithATipIsWrittenAsScreenshots)
{
    Driver::GameDriver game;
    ASSERT_NE(game.mApp.mWindow, nullptr);
    game.mProfile->mMaxStage = 3;
    game.mApp.mPlayerInfo = game.mProfile;
    game.mApp.ShowMainMenu();
    ASSERT_TRUE(game.FinishSlides());
    Quib::MainMenu* menu = game.mApp.mMainMenu;
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(game.RunUntil([&] { return menu->mUserLink->mVisible; }, 300, "the welcome"));
    game.Step(kBubbleShowUpdates);
    SaveBothPaths(game.mApp, "main-menu-welcome");
    // Past the quiet spell the pointer crosses the room to quick play.
    game.Step(10);
    game.MoveMouse(400, 300);
    Quib::BrambleButton* quickPlay = menu->mQuickPlayButton;
    game.MoveMouse(quickPlay->mX + quickPlay->mWidth / 2, quickPlay->mY + quickPlay->mHeight / 2);
    ASSERT_TRUE(game.RunUntil([&] { return menu->mCurBubbleType == Quib::InstituteLounge::TIP_QUICKPLAY; }, 100,
                              "the quick-play tip"));
    game.Step(kBubbleShowUpdates);

    const FrameCompare::Frame frame = Present(game.mApp);
    FrameCompare::Save(frame, "main-menu-tip");
    ASSERT_EQ(frame.width, 800);
    ASSERT_EQ(frame.height, 600);

    game.mApp.SetString("LevelDownloadUrl", L"https://levels.example/");
    game.mApp.DoDownloadOrPlayDialog();
    ASSERT_TRUE(game.FinishSlides());
    EXPECT_TRUE(game.WriteScreen("extra-levels-dialog.png"));
}

} // namespace

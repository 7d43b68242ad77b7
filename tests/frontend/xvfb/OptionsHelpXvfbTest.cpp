// The options dialog and the help on a real SDL window under Xvfb with Mesa
// and OpenGL drawing: screenshots of "OPTIONS" over the main menu, of the
// first and third help pages and of "MENU" over a game, and full screen
// switched on and off through the dialog with the frame read back each time.
#include <gtest/gtest.h>

#include <string>

#include "FrameCompare.h"
#include "GameDriver.h"
#include "XvfbScreenTest.h"
#include "game/board/Board.h"
#include "game/controls/BrambleButton.h"
#include "game/controls/BrambleCheckbox.h"
#include "game/player/PlayerInfo.h"
#include "game/screens/HelpScreen.h"
#include "game/screens/OptionsDialog.h"

namespace {

using Quib::OptionsDialog;

class OptionsHelpXvfb : public FrontendXvfb::XvfbScreenTest {
protected:
    static OptionsDialog* OpenOptions(Driver::GameDriver& game)
    {
        game.mApp.DoOptionsDialog();
        EXPECT_TRUE(game.FinishSlides());
        return dynamic_cast<OptionsDialog*>(game.GetDialog(OptionsDialog::kDialogId));
    }

    // The frame is the game's picture, whole, letter-boxed or not.
    static FrameCompare::Frame ReadBack(Quib::BramblewickApp& app, const std::string& name)
    {
        FrameCompare::Frame frame = Present(app);
        FrameCompare::Save(frame, name);
        EXPECT_GE(frame.width, 800);
        EXPECT_GE(frame.height, 600);
        return frame;
    }
};

TEST_F(OptionsHelpXvfb, OptionsHelpAndTheInGameMenuWithTheScreenModeSwitched)
{
    Driver::GameDriver game;
    Quib::BramblewickApp& app = game.mApp;
    ASSERT_NE(app.mWindow, nullptr);
    ASSERT_TRUE(app.mIsWindowed);
    game.mProfile->mMaxStage = 3;
    app.mPlayerInfo = game.mProfile;
    app.ShowMainMenu();
    ASSERT_TRUE(game.FinishSlides());

    OptionsDialog* options = OpenOptions(game);
    ASSERT_NE(options, nullptr);
    const FrameCompare::Frame optionsFrame = ReadBack(app, "options-dialog");
    EXPECT_EQ(optionsFrame.width, 800);

    game.Click(options->mHelpButton);
    ASSERT_TRUE(game.FinishSlides());
    ASSERT_NE(app.mHelpScreen, nullptr);
    EXPECT_EQ(game.GetDialog(OptionsDialog::kDialogId), nullptr) << "from the main menu the options close";
    ReadBack(app, "help-page-1");
    // The scoring page, with the bonus holes' picture.
    for (int page = 2; page <= 3; ++page)
        game.Click(app.mHelpScreen->mNextButton);
    ASSERT_EQ(app.mHelpScreen->mPage, 3);
    ReadBack(app, "help-page-3-opengl");
    game.Click(app.mHelpScreen->mOkButton);
    ASSERT_TRUE(game.FinishSlides());

    for (bool fullscreen : {true, false}) {
        SCOPED_TRACE(fullscreen);
        options = OpenOptions(game);
        ASSERT_NE(options, nullptr);
        if (options->mFullscreenCheckbox->IsChecked() != fullscreen)
            game.Click(options->mFullscreenCheckbox);
        game.Click(options->mAcceptButton);
        EXPECT_EQ(app.mIsWindowed, !fullscreen);
        ASSERT_TRUE(game.FinishSlides());
        ReadBack(app, fullscreen ? "options-fullscreen" : "options-windowed-again");
    }

    app.mGameMode = Quib::GAMEMODE_QUICKPLAY;
    app.mAdventureStage = 0;
    app.mAdventureLevel = 0;
    app.CleanupScreens(true);
    game.AcceptCharacterDialogs();
    game.MakeBoard().Reset(false);
    game.Step(300);
    game.AfterEachUpdate(nullptr);
    options = OpenOptions(game);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->mHeader, "MENU");
    ReadBack(app, "in-game-menu");
}

} // namespace

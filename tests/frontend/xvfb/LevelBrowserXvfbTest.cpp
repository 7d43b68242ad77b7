// The level-pack browser over the main menu on a real SDL window under Xvfb
// with Mesa and OpenGL drawing, as the application opens it, with a few
// level files listed, then more than the list shows with one chosen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "FrameCompare.h"
#include "GameDriver.h"
#include "XvfbScreenTest.h"
#include "framework/widgets/ScrollbarWidget.h"
#include "game/screens/LevelFileDialog.h"
#include "game/screens/MyLevelEdit.h"

namespace {

using LevelBrowserXvfb = FrontendXvfb::XvfbScreenTest;

TEST_F(LevelBrowserXvfb, TheBrowserOverTheMainMenu)
{
    Driver::GameDriver game;
    Quib::BramblewickApp& app = game.mApp;
    ASSERT_TRUE(app.Is3DAccelerated()) << "forced acceleration should start on Mesa";
    const std::string folder = Quib::LevelFileDialog::GetFolder();
    std::filesystem::create_directories(folder);
    for (const char* name : {"mylevel.dat", "Tide Pool.dat", "Kelp Forest (hard).dat", "a.dat.bak"})
        std::ofstream(folder + name) << "level bytes";

    app.mPlayerInfo = game.mProfile;
    app.ShowMainMenu();
    ASSERT_TRUE(game.FinishSlides());
    app.ViewLevels();
    ASSERT_TRUE(game.FinishSlides());
    auto* browser = dynamic_cast<Quib::LevelFileDialog*>(game.GetDialog(Quib::LevelFileDialog::kDialogId));
    ASSERT_NE(browser, nullptr);
    app.mWidgetManager->SetFocus(browser->mNameEdit);
    game.Type("tide");
    FrameCompare::Save(Present(app), "level-browser");

    // More files than the list shows: the scroll bar stands right of it.
    for (int index = 0; index < 20; ++index)
        std::ofstream(folder + "Shoal " + std::to_string(index) + ".dat") << "level bytes";
    app.GotFocus();
    game.Step();
    EXPECT_TRUE(browser->mScrollbar->mVisible);
    game.Type(" pool");
    FrameCompare::Save(Present(app), "level-browser-long-list");
    std::filesystem::remove_all(folder);
}

} // namespace

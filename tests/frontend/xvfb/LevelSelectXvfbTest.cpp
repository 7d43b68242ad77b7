// The level selection and challenge screens on a real SDL window under Xvfb
// with Mesa and OpenGL drawing, on the generated content: screenshots of a
// quick-play stage whose pictures the board has made, with a level under the
// mouse, and of the first challenge page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>

#include "FrameCompare.h"
#include "XvfbScreenTest.h"
#include "GameDriver.h"
#include "framework/graphics/DDInterface.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/Board.h"
#include "game/board/LevelThumbnail.h"
#include "game/catalogue/StageInfo.h"
#include "game/catalogue/StageMgr.h"
#include "game/controls/BrambleButton.h"
#include "game/player/PlayerInfo.h"
#include "game/screens/LevelScreen.h"
#include "game/screens/TrophyScreen.h"

namespace {

class LevelSelectXvfb : public FrontendXvfb::XvfbScreenTest {};

TEST_F(LevelSelectXvfb, TheFirstStageAndTheFirstChallengePage)
{
    Driver::GameDriver game;
    Quib::BramblewickApp& app = game.mApp;
    ASSERT_TRUE(app.Is3DAccelerated()) << "forced acceleration should start on Mesa";
    Quib::PlayerInfo& profile = *game.mProfile;
    profile.mMaxStage = 0;
    profile.mMaxLevel = 3;
    profile.mLevelSelectStage = 0;

    // The board makes the pictures of the levels it plays.
    app.mGameMode = Quib::GAMEMODE_ADVENTURE;
    const Quib::StageInfo* stage = app.mStageMgr->GetStageInfo(0);
    ASSERT_NE(stage, nullptr);
    for (const auto& level : stage->mLevels) {
        app.mAdventureStage = 0;
        app.mAdventureLevel = level->mLevelNum;
        game.MakeBoard().Reset(false);
        game.Step(2);
        EXPECT_FALSE(Quib::LevelThumbnail::FindPicture(level->mFileName, level->mIsLevelPack).empty());
    }
    game.RemoveBoard();
    profile.mLevelsCleared.insert(stage->mLevels[0]->mFileName);
    profile.mMainLevelsCleared.insert(stage->mLevels[0]->mFileName);

    app.mGameMode = Quib::GAMEMODE_QUICKPLAY;
    app.ShowLevelScreen(false);
    ASSERT_TRUE(game.FinishSlides());
    Quib::LevelScreen* levels = app.mLevelScreen;
    ASSERT_NE(levels, nullptr);
    for (int slot = 0; slot < 5 && slot < int(stage->mLevels.size()); ++slot)
        EXPECT_NE(levels->mLevels[size_t(slot)].mImage, nullptr) << "slot " << slot;
    const Quib::BrambleButton* hovered = levels->mLevels[0].mButton;
    game.MoveMouse(hovered->mX + hovered->mWidth / 2, hovered->mY + hovered->mHeight / 2);
    game.Step(10);
    FrameCompare::Save(Present(app), "level-screen");

    app.mGameMode = Quib::GAMEMODE_CHALLENGE;
    app.ShowTrophyScreen();
    ASSERT_TRUE(game.FinishSlides());
    ASSERT_NE(app.mTrophyScreen, nullptr);
    game.MoveMouse(400, 180);
    game.Step(10);
    FrameCompare::Save(Present(app), "challenge-screen");
}

} // namespace

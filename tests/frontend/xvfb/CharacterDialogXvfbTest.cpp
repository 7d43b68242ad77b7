// The character dialog on a real SDL window under Xvfb with Mesa and OpenGL
// drawing: screenshots of the one-player and the duel layout, and the fade
// that lets the board show through while the dialog is dragged.
#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>

#include "FrameCompare.h"
#include "XvfbScreenTest.h"
#include "GameDriver.h"
#include "framework/graphics/DDInterface.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/player/PlayerInfo.h"
#include "game/screens/CharacterDialog.h"

namespace {

class CharacterDialogXvfb : public FrontendXvfb::XvfbScreenTest {
protected:
    static Quib::CharacterDialog* Open(Driver::GameDriver& game, Quib::GameMode mode, bool duel)
    {
        Quib::Board& board = game.MakeBoard();
        game.mApp.mGameMode = mode;
        board.mGameMode = mode;
        board.mLogicMgr->mDuel = duel;
        board.DoCharacterDialog(false);
        game.Step();
        return dynamic_cast<Quib::CharacterDialog*>(game.GetDialog(Quib::CharacterDialog::kDialogId));
    }
};

TEST_F(CharacterDialogXvfb, BothLayoutsAndTheFadeWhileDragged)
{
    Driver::GameDriver game;
    Quib::BramblewickApp& app = game.mApp;
    ASSERT_TRUE(app.Is3DAccelerated()) << "forced acceleration should start on Mesa";
    game.mProfile->mMaxStage = 5;
    game.mProfile->mSelCharacter2 = Quib::PlayerInfo::kRandomCharacter;

    Quib::CharacterDialog* solo = Open(game, Quib::GAMEMODE_QUICKPLAY, false);
    ASSERT_NE(solo, nullptr);
    FrameCompare::Save(Present(app), "character-dialog-solo");

    // Held by its header, the dialog fades to a quarter and lets the board show through.
    const int headerX = solo->mX + solo->mWidth / 2;
    const int headerY = solo->mY + 30;
    game.PressLeft(headerX, headerY);
    game.MoveMouse(headerX, headerY + 2);
    game.Step(20);
    EXPECT_FLOAT_EQ(solo->mFade, 0.25f);
    EXPECT_FLOAT_EQ(game.GetBoard()->mIntroAlpha, 0.25f);
    FrameCompare::Save(Present(app), "character-dialog-dragged");
    game.ReleaseLeft(headerX, headerY + 2);
    game.Step(20);
    EXPECT_FLOAT_EQ(solo->mFade, 1.0f);

    Quib::CharacterDialog* duel = Open(game, Quib::GAMEMODE_DUEL, true);
    ASSERT_NE(duel, nullptr);
    FrameCompare::Save(Present(app), "character-dialog-duel");
}

} // namespace

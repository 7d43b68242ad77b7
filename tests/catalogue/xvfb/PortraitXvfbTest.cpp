// The portrait on a real SDL window under Xvfb with Mesa: a board fires a
// ball down a ramp across a small level, and the character's pupils follow
// it from the left of the field to the right. Both views of the portrait,
// and the whole frames they come from, land in the build tree's artefacts
// folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "XvfbFixture.h"
#include "GameDriver.h"
#include "LevelBuilder.h"
#include "framework/graphics/DDInterface.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/catalogue/CharacterMgr.h"
#include "game/effects/InterfaceMgr.h"

namespace {

// The portrait window on the screen.
constexpr int kPortraitX = 352;
constexpr int kPortraitY = 24;
constexpr int kPortraitWidth = 91;
constexpr int kPortraitHeight = 88;

class PortraitXvfb : public XvfbFixture::WindowTest<> {
protected:
    // The portrait's part of the frame the window shows; the whole frame is
    // saved under the name.
    static FrameCompare::Frame Portrait(Quib::BramblewickApp& app, const std::string& name)
    {
        FrameCompare::Frame whole;
        app.mWidgetManager->MarkAllDirty();
        app.mWidgetManager->DrawScreen();
        app.mDDInterface->CaptureNextFrame(&whole.pixels, &whole.width, &whole.height);
        app.Redraw(nullptr);
        FrameCompare::Save(whole, name);
        FrameCompare::Frame part;
        part.width = kPortraitWidth;
        part.height = kPortraitHeight;
        for (int y = kPortraitY; y < kPortraitY + kPortraitHeight; ++y)
            for (int x = kPortraitX; x < kPortraitX + kPortraitWidth; ++x)
                part.pixels.push_back(whole.At(x, y));
        return part;
    }
};

TEST_F(PortraitXvfb, ThePupilsFollowABallAcrossTheField)
{
    Driver::GameDriver game;
    ASSERT_NE(game.mApp.mWindow, nullptr);
    game.AcceptCharacterDialogs();
    Quib::Board& board = game.MakeBoard();
    board.mGameMode = Quib::GAMEMODE_QUICKPLAY;
    Quib::LogicMgr& logic = *board.mLogicMgr;
    Quib::CharacterMgr& characters = *board.mCharacterMgr;
    // A ramp from the left down to the right: the ball lands on it on the
    // left and rolls across.
    Driver::LevelBuilder level;
    level.Walls().Line(0, 260, 650, 520).PegRow(200, 150, 4, 80);
    Driver::LoadLevel(board, level);
    logic.InitLevel(true, true, false);
    // The panels dress for the character as a level's set-up has them.
    board.mInterfaceMgr->SyncCharacterFlair(true);
    ASSERT_TRUE(game.RunUntil([&] { return logic.mState == Quib::LOGIC_PRE_SHOT && logic.mGunLoadLock == 0; },
                              2000, "aiming"));

    game.MoveMouse(140, 250);
    game.Step();
    game.ClickLeft(140, 250);
    const auto ballX = [&] { return board.mBalls.empty() ? -1.0f : board.mBalls.front()->GetXPos(); };
    const auto ballY = [&] { return board.mBalls.empty() ? -1.0f : board.mBalls.front()->GetYPos(); };
    // Low enough to be seen below the top panel.
    ASSERT_TRUE(game.RunUntil([&] { return ballX() >= 0 && ballX() < 200 && ballY() > 120; }, 600,
                              "the ball on the left"));
    const FrameCompare::Frame left = Portrait(game.mApp, "portrait-board-ball-left");
    const float pupilLeft = characters.mEyePos1.x;
    ASSERT_TRUE(game.RunUntil([&] { return ballX() > 500; }, 3000, "the ball on the right"));
    const FrameCompare::Frame right = Portrait(game.mApp, "portrait-board-ball-right");
    const float pupilRight = characters.mEyePos1.x;
    FrameCompare::Save(left, "portrait-ball-left");
    FrameCompare::Save(right, "portrait-ball-right");

    EXPECT_GT(pupilRight, pupilLeft);
    size_t changed = 0;
    for (size_t i = 0; i < left.pixels.size(); ++i)
        changed += left.pixels[i] != right.pixels[i] ? 1 : 0;
    EXPECT_GT(changed, 10u) << "the portrait looks the same both times";
}

} // namespace

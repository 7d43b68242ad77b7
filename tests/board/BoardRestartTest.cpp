// A restart while the lucky-spin wheel is up: the wheel leaves as it does
// when its spin is over, so the music plays on and the board ticks again.
#include <functional>

#include "BoardTestSupport.h"
#include "framework/widgets/Dialog.h"
#include "game/app/BramblewickApp.h"
#include "game/board/SlotMachineDialog.h"
#include "game/controls/BrambleButton.h"
#include "game/effects/SoundMgr.h"
#include "game/screens/OptionsDialog.h"

namespace BoardTest {

namespace {

using Quib::Board;

class BoardRestart : public BoardFixture {
protected:
    ~BoardRestart() override { mGame.mApp.mGameMode = Quib::GAMEMODE_NONE; }
};

// The player opens the menu beside the wheel and restarts the level.
void RestartFromTheMenu(Driver::GameDriver& game, Board& board)
{
    game.Click(board.mMenuButton);
    ASSERT_TRUE(game.FinishSlides());
    auto* options = game.Find<Quib::OptionsDialog>();
    ASSERT_NE(options, nullptr);
    game.Click(options->mRestartButton);
    ASSERT_TRUE(game.FinishSlides());
    Quib::Dialog* question = game.GetDialog(Quib::BramblewickApp::DIALOG_RESTART_LEVEL);
    ASSERT_NE(question, nullptr);
    game.Click(question->mAcceptButton);
}

TEST_F(BoardRestart, ARestartUnderTheLuckySpinWheelTakesItAwayAndTheMusicPlaysOn)
{
    struct Case {
        const char* mName;
        std::function<void(Driver::GameDriver&, Board&)> mRestart;
    };
    const Case cases[] = {
        {"from the in-game menu", RestartFromTheMenu},
        // As opening a replay file does, with no pause to end first.
        {"while the game runs", [](Driver::GameDriver&, Board& board) { board.Reset(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        mGame.mApp.mGameMode = Quib::GAMEMODE_ADVENTURE;
        Board& board = mGame.MakeBoard();
        mGame.MoveMouse(kFieldX, kFieldY);
        board.DoSlotMachineDialog(nullptr, nullptr);
        ASSERT_TRUE(mGame.FinishSlides());
        ASSERT_TRUE(mGame.IsInTree(board.mSlotMachineDialog));
        ASSERT_TRUE(board.mSoundMgr->mMusicPaused);

        c.mRestart(mGame, board);
        ASSERT_EQ(mGame.mApp.mBoard, &board) << "the same board starts again";
        EXPECT_FALSE(mGame.IsInTree(board.mSlotMachineDialog));
        EXPECT_FALSE(board.mSoundMgr->mMusicPaused);
        // The next press on the field counts.
        EXPECT_EQ(board.mResumeUpdateCnt, 0);
        const int before = board.mTickCount;
        EXPECT_TRUE(mGame.StepUntil([&] { return board.mTickCount > before; }, 500)) << "the board ticks again";
    }
}

} // namespace

} // namespace BoardTest

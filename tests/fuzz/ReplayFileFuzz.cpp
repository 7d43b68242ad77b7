// Reads replay files through a board's LoadReplayFileFromBuffer, as a file
// opened from the desktop or chosen in the replay browser reaches it, and
// shows every shot it holds for a while before returning to the live game.
// Damaged input must end in false or the replay load error, never a crash
// or undefined behaviour.
#include <cstdint>

#include "FuzzGame.h"
#include "core/Buffer.h"
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"

namespace {

constexpr int kUpdatesPerShot = 40;
constexpr int32_t kMaxShots = 8;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Driver::GameDriver& game = FuzzSupport::FuzzGame();
    Quib::Board& board = game.MakeBoard();
    Quib::Buffer buffer;
    buffer.SetData(data, size);
    board.LoadReplayFileFromBuffer(buffer);
    const int32_t shots = int32_t(board.mSyncPoints.size());
    for (int32_t shot = 0; shot < shots && shot < kMaxShots; ++shot) {
        board.ShowReplay(shot, false);
        game.Step(kUpdatesPerShot);
        game.mApp.KillDialog(Quib::BramblewickApp::DIALOG_REPLAY_MESSAGE);
        while (board.IsPaused())
            board.Pause(false);
    }
    board.EndReplay();
    game.Step();
    return 0;
}

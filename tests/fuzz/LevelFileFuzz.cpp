// Loads the input as a level file on a board, as a level chosen from a pack
// or opened from the desktop reaches it, over the generated content's shared
// base level, and plays it for a while. Damaged input must end in the load
// error, never a crash or undefined behaviour; a level that loads must play.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzCheck.h"
#include "FuzzGame.h"
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"

namespace {

constexpr int kUpdates = 60;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Driver::GameDriver& game = FuzzSupport::FuzzGame();
    const std::string path = FuzzSupport::ScratchPath("fuzz.dat");
    FuzzSupport::WriteScratch(path, data, size);
    Quib::Board& board = game.MakeBoard();
    if (board.LoadLevel(path))
        game.Step(kUpdates);
    game.mApp.KillDialog(Quib::Board::kLoadErrorDialogId);
    return 0;
}

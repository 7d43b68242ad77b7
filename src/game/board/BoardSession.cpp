// What the application asks of the board when a game is left or given up:
// whether and how to save, the booking of the game's statistics, and the
// replay browser it reopens. Saved games and the replay browser come later;
// until then no game needs saving and no browser opens.
#include "game/board/Board.h"

namespace Quib {

bool Board::NeedSaveGame()
{
    return false;
}

void Board::SaveGame() {}

void Board::SubmitTotalStats()
{
    BookGameStats();
}

void Board::DoReplayFileDialog(bool, int32_t, bool) {}

} // namespace Quib

// What the application asks of the board when a game is left or given up:
// the booking of the game's statistics, and the replay browser it reopens
// (which comes later; until then no browser opens). Saving is the state
// record's (BoardRecord.cpp).
#include "game/board/Board.h"

namespace Quib {

void Board::SubmitTotalStats()
{
    BookGameStats();
}

void Board::DoReplayFileDialog(bool, int32_t, bool) {}

} // namespace Quib

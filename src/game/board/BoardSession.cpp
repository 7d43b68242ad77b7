// What the application asks of the board when a game is left or given up:
// the booking of the game's statistics, and the level-pack browser it opens
// (which comes later; until then no browser opens). Saving is the state
// record's (BoardRecord.cpp).
#include "game/board/Board.h"

namespace Quib {

void Board::SubmitTotalStats()
{
    BookGameStats();
}

void Board::DoLevelFileDialog(bool, int32_t) {}

} // namespace Quib

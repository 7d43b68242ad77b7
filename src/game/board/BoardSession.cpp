// What the application asks of the board when a game is left or given up:
// the booking of the game's statistics. Saving is the state record's
// (BoardRecord.cpp).
#include "game/board/Board.h"

namespace Quib {

void Board::SubmitTotalStats()
{
    BookGameStats();
}

} // namespace Quib

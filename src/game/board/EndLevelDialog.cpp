#include "game/board/EndLevelDialog.h"

namespace Quib {

EndLevelDialog::EndLevelDialog(Board* board) : BrambleDialog(kDialogId, true, "", "", "", 0), mBoard(board) {}

} // namespace Quib

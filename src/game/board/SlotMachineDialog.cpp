#include "game/board/SlotMachineDialog.h"

namespace Quib {

SlotMachineDialog::SlotMachineDialog(Board* board) : BrambleDialog(kDialogId, true, "", "", "", 0), mBoard(board)
{
}

} // namespace Quib

#pragma once
// The lucky-spin wheel over the board: an arrow spins over four prizes and
// stops; the board's tick stands still while it is up. The board makes one
// at construction. This is its idle form: the dialog without the wheel.
#include <cstdint>

#include "game/controls/BrambleDialog.h"

namespace Quib {

class Board;

class SlotMachineDialog : public BrambleDialog {
public:
    static constexpr int32_t kDialogId = 23;

    explicit SlotMachineDialog(Board* board);

    Board* mBoard;
};

} // namespace Quib

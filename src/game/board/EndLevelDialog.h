#pragma once
// The dialog at the end of a level with the results, the accomplishments and
// the way on. The board makes one at construction and shows it when a level
// ends. This is its idle form: the dialog without its pages.
#include <cstdint>

#include "game/controls/BrambleDialog.h"

namespace Quib {

class Board;

class EndLevelDialog : public BrambleDialog {
public:
    static constexpr int32_t kDialogId = 12;

    explicit EndLevelDialog(Board* board);

    Board* mBoard;
    // The end-of-level mode 0 to 6 the dialog was set up for.
    int32_t mMode = 0;
    // The tip the dialog showed; it counts as seen once the board resets or goes.
    int32_t mTipIndex = 0;
};

} // namespace Quib

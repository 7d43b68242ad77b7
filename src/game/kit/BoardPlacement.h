#pragma once
// Where the play field sits on the screen, for the helpers below the play
// field that turn screen and mouse positions into board positions. The
// play field's board view derives from it, so installing a board installs
// its placement; without one, screen and board positions are the same.
#include <cstdint>

namespace Quib {

class BoardPlacement {
public:
    virtual ~BoardPlacement() = default;
    // The screen position of the play field's origin (its drawing offsets).
    virtual int32_t GetDrawOffsetX();
    virtual int32_t GetDrawOffsetY();
};

// The current board's placement, or null when there is no board.
BoardPlacement* GetBoardPlacement();
void SetBoardPlacement(BoardPlacement* placement);

} // namespace Quib

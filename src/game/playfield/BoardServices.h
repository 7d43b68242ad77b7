#pragma once
// What play-field objects ask of the board that hosts them. Objects hold no
// pointer to the board: they reach the current one here, and every caller
// copes with there being none (a level tool, a test, the time before a game
// starts). The board implements this interface and installs itself while it
// exists; each play-field class adds the services it calls.

namespace Quib {

class BoardServices {
public:
    virtual ~BoardServices() = default;
};

// The current board, or null when there is none.
BoardServices* GetBoardServices();
// The board installs itself when it is created and null when it goes.
void SetBoardServices(BoardServices* board);

} // namespace Quib

#pragma once
// The states of the game rules. The values are stored in saved games and
// read by the board, the powers, the replay and the end-of-level dialog.
#include <cstdint>

namespace Quib {

enum LogicState : int32_t {
    LOGIC_IDLE = 0,             // before a level starts; a replay waiting for its next shot
    LOGIC_PRE_SHOT = 1,         // the current player aims
    LOGIC_SHOT = 2,             // at least one ball is in play
    LOGIC_POST_SHOT = 3,        // hit pegs pop and the shot is scored
    LOGIC_TOTAL_MISS = 4,       // the total-miss coin spins
    LOGIC_LEVEL_DONE = 5,       // waiting for the end-of-level dialog or a replay's end
    LOGIC_POST_POST_SHOT = 6,   // the shot is settled; the panels finish before the next turn
    LOGIC_WAIT_INTERFACE = 7,   // the panels finish before the same player shoots again
    LOGIC_LEVEL_INTRO = 8,      // the pegs of a new level appear
    LOGIC_CHARACTER_DIALOG = 9, // a stage or character dialog is open before the first turn
    LOGIC_ZEN_SEARCH = 10,      // the computer searches a zen shot for the player
};

} // namespace Quib

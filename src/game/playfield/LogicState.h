#pragma once
// The states of the game rules, which the board, the panels, the replay and
// the end-of-level dialog read through the board's services.
#include <cstdint>

namespace Quib {

enum LogicState : int32_t {
    LOGIC_IDLE = 0,             // nothing happens: before a level, or a replay waiting for its shot
    LOGIC_PRE_SHOT = 1,         // the current player aims
    LOGIC_SHOT = 2,             // at least one ball is in play
    LOGIC_POST_SHOT = 3,        // hit pegs pop and the shot is scored
    LOGIC_TOTAL_MISS = 4,       // the total-miss coin spins
    LOGIC_LEVEL_DONE = 5,       // the level is over
    LOGIC_POST_POST_SHOT = 6,   // waiting for the panels before the next turn
    LOGIC_WAIT_INTERFACE = 7,   // waiting for the panels before the same player shoots again
    LOGIC_LEVEL_INTRO = 8,      // the pegs of a new level appear
    LOGIC_CHARACTER_DIALOG = 9, // a stage or character dialog is open before the first turn
    LOGIC_ZEN_SEARCH = 10,      // the computer searches a zen shot
};

} // namespace Quib

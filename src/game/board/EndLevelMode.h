#pragma once
// What the end-of-level dialog stands for: the board chooses it when a level
// ends, the dialog shows its pages by it, and the rules show the rewards by it.
#include <cstdint>

namespace Quib {

enum EndLevelMode : int32_t {
    ENDLEVEL_LEVEL_WON = 0,          // adventure level won
    ENDLEVEL_LEVEL_OVER = 1,         // quick play, duel and the other modes
    ENDLEVEL_LOST = 2,               // adventure level lost, or challenge failed
    ENDLEVEL_CHALLENGE_RETRY = 3,    // challenge goes on after a lost level
    ENDLEVEL_CHALLENGE_NEXT = 4,     // challenge level done, more to come
    ENDLEVEL_CHALLENGE_PASSED = 5,   // challenge level passed, more to come
    ENDLEVEL_CHALLENGE_BEATEN = 6,
};

} // namespace Quib

#pragma once
// The characters' powers. The values are stored in saved games, replays and
// statistics, and the names are read from the character and challenge files,
// so neither may change.
#include <cstdint>

namespace Quib {

enum PowerupType : int32_t {
    POWERUP_NONE = 0,
    POWERUP_GUIDE = 1,
    POWERUP_FLIPPERS = 2,
    POWERUP_MULTIBALL = 3,
    POWERUP_PYRAMID = 4,
    POWERUP_SPACEBLAST = 5,
    POWERUP_SPOOKYBALL = 6,
    POWERUP_ZENBALL = 7,
    POWERUP_SHOTEXTENDER = 8,
    POWERUP_FLOWERPOWER = 9,
    POWERUP_NUDGE = 10,
    POWERUP_TIMEBOMB = 11,
    POWERUP_FIREBALL = 12,
    POWERUP_LUCKYSPIN = 13,
    POWERUP_CHAINLIGHTNING = 14,
    POWERUP_COUNT = 15,
};

// The name of every power, indexed by value; files name powers in any case.
extern const char* const powerup_names[POWERUP_COUNT];

} // namespace Quib

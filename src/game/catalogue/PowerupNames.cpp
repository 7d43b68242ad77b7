/*
 * Names each power; entry i belongs to PowerupType value i, so the order follows the enum.
 */
#include "game/catalogue/PowerupType.h"

namespace Quib {

const char* const powerup_names[POWERUP_COUNT] = {
    "None",         "Guide",       "Flippers", "Multiball", "Pyramid",  "SpaceBlast", "SpookyBall",    "ZenBall",
    "ShotExtender", "FlowerPower", "Nudge",    "TimeBomb",  "Fireball", "LuckySpin",  "ChainLightning",
};

} // namespace Quib

/*
 * Spells each style shot as challenge files write it. The array is sized by NUM_STYLESHOTS, and
 * entry i belongs to StyleShot value i, so the order must follow that enum.
 */
#include "game/catalogue/StyleShotNames.h"

namespace Quib {

const char* const styleshot_names[NUM_STYLESHOTS] = {
    "LongShot",       "FlipperManiac",  "ExtremeSlide",  "OrangeAttack", "CoolClear",      "MultiballMadness",
    "HatTrick",       "HotStuff",       "FreeballFrenzy", "SkillShot",   "DoublePowerup",  "BucketFever",
    "LuckyBounce",    "MadSkills",      "CrazyMadSkills", "ExtraLongShot", "PyramidShot",  "DuelShot",
    "DuelShotBonus",  "MegaShot",       "PyramidEyeShot", "DoubleLongShot", "WallShot",    "ShockItToMe",
};

} // namespace Quib

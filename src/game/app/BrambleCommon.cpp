/*
 * Maps each style shot to its points and converts between adventure stages and characters through
 * fixed tables. Each lookup checks its index and returns 0 when it is out of range.
 */
#include "game/app/BrambleCommon.h"

namespace Quib {

namespace {

struct StylePoints {
    int32_t mSingle;
    int32_t mDuel;
};

// Indexed by StyleShot value, so rows must stay in the enum's order. The 0 in single play for the
// three duel-only kinds makes them score nothing outside a duel.
constexpr StylePoints kStylePoints[NUM_STYLESHOTS] = {
    {25000, 5000},   // LongShot
    {25000, 5000},   // FlipperManiac
    {50000, 5000},   // ExtremeSlide
    {50000, 5000},   // OrangeAttack
    {50000, 5000},   // CoolClear
    {25000, 5000},   // MultiballMadness
    {10000, 2500},   // HatTrick
    {25000, 5000},   // HotStuff
    {100000, 10000}, // FreeballFrenzy
    {5000, 2500},    // SkillShot
    {25000, 2500},   // DoublePowerup
    {25000, 5000},   // BucketFever
    {25000, 2500},   // LuckyBounce
    {25000, 5000},   // MadSkills
    {100000, 10000}, // CrazyMadSkills
    {50000, 10000},  // ExtraLongShot
    {10000, 5000},   // PyramidShot
    {0, 2500},       // DuelShot
    {0, 2500},       // DuelShotBonus
    {0, 2500},       // MegaShot
    {10000, 5000},   // PyramidEyeShot
    {25000, 10000},  // DoubleLongShot
    {25000, 5000},   // WallShot
    {25000, 5000},   // ShockItToMe
};

constexpr int kNumAdventureStages = 12;
constexpr int kStageCharacters[kNumAdventureStages] = {0, 1, 5, 2, 3, 4, 6, 8, 7, 9, 10, 11};
// Inverse of kStageCharacters. Stage 2 maps to character 5 and character 5 back to stage 2, so
// edit both tables together.
constexpr int kCharacterStages[kNumAdventureStages] = {0, 1, 3, 4, 5, 2, 6, 8, 7, 9, 10, 11};

} // namespace

int GetStyleShotScore(StyleShot kind, bool duel)
{
    if (kind < 0 || kind >= NUM_STYLESHOTS)
        return 0;
    // The duel column is chosen when duel is true, e.g. FreeballFrenzy gives 10000 instead of
    // 100000.
    return duel ? kStylePoints[kind].mDuel : kStylePoints[kind].mSingle;
}

int GetCharacterForStage(int stage)
{
    return stage < 0 || stage >= kNumAdventureStages ? 0 : kStageCharacters[stage];
}

int GetStageForCharacter(int character)
{
    return character < 0 || character >= kNumAdventureStages ? 0 : kCharacterStages[character];
}

} // namespace Quib

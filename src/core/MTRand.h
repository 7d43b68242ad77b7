#pragma once
// The Mersenne Twister (MT19937) behind every random decision of the game.
// A replay of the same seed and the same sequence of draws reproduces a game,
// so the state is exactly 32-bit and the draw order is part of the rules.
#include <cstdint>

namespace Quib {

class MTRand {
public:
    static constexpr uint32_t kDefaultSeed = 4357;

    MTRand() { SRand(kDefaultSeed); }
    explicit MTRand(uint32_t seed) { SRand(seed); }

    // A seed of 0 means the default seed.
    void SRand(uint32_t seed);
    // A number in 0 .. 2^31 - 1.
    uint32_t Next() { return NextNoAssert(); }
    uint32_t NextNoAssert();

    // Bookkeeping of phases in which drawing is not allowed (nested).
    static void SetRandAllowed(bool allowed);
    static int RandDisallowedCount();

private:
    static constexpr int N = 624;
    static constexpr int M = 397;
    void Regenerate();

    uint32_t mState[N];
    int mIndex = N;
};

extern MTRand gCommonMTRand;

// Draws from and seeds the common generator.
uint32_t Rand();
void SRand(uint32_t seed);

} // namespace Quib

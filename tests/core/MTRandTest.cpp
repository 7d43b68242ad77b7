#include "core/MTRand.h"

#include <gtest/gtest.h>

using Quib::MTRand;

TEST(MTRand, MatchesReferenceSequenceWithTopBitCleared)
{
    // The first outputs of MT19937 seeded with 5489, each with bit 31 cleared.
    const uint32_t reference[] = {3499211612u, 581869302u, 3890346734u, 3586334585u, 545404204u};
    MTRand rand(5489);
    for (uint32_t expected : reference)
        EXPECT_EQ(rand.Next(), expected & 0x7FFFFFFFu);
    EXPECT_EQ(MTRand(5489).Next(), 1351727964u);
}

TEST(MTRand, ZeroSeedAndDefaultAreTheDefaultSeed)
{
    MTRand byDefault;
    MTRand zero(5489);
    zero.SRand(0);
    MTRand explicitSeed(4357);
    for (int i = 0; i < 1000; ++i) {
        uint32_t v = byDefault.Next();
        EXPECT_EQ(v, zero.Next());
        EXPECT_EQ(v, explicitSeed.Next());
    }
}

TEST(MTRand, LongRunMatchesReference)
{
    // The 10000th output of the reference generator for the default seed 5489.
    MTRand rand(5489);
    uint32_t v = 0;
    for (int i = 0; i < 10000; ++i)
        v = rand.Next();
    EXPECT_EQ(v, 4123659995u & 0x7FFFFFFFu);
}

/*
 * Seeds and refills the 624-word state of the shared generator and tempers each word on the way
 * out.
 */
#include "core/MTRand.h"

namespace Quib {

MTRand gCommonMTRand;

namespace {
int gRandAllowed = 0;
constexpr uint32_t kMag01[2] = {0u, 0x9908B0DFu};
} // namespace

void MTRand::SRand(uint32_t seed)
{
    if (seed == 0)
        seed = kDefaultSeed;
    mState[0] = seed;
    for (int i = 1; i < N; ++i)
        mState[i] = 1812433253u * (mState[i - 1] ^ (mState[i - 1] >> 30)) + uint32_t(i);
    // Index N makes the first draw after seeding refill the state.
    mIndex = N;
}

void MTRand::Regenerate()
{
    for (int i = 0; i < N; ++i) {
        // Indices wrap modulo N, so the whole state is refilled in place.
        uint32_t y = (mState[i] & 0x80000000u) | (mState[(i + 1) % N] & 0x7FFFFFFFu);
        mState[i] = mState[(i + M) % N] ^ (y >> 1) ^ kMag01[y & 1u];
    }
    mIndex = 0;
}

uint32_t MTRand::NextNoAssert()
{
    if (mIndex >= N)
        Regenerate();
    uint32_t y = mState[mIndex++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    // The top bit is cleared, giving 0 .. 2^31 - 1.
    return y & 0x7FFFFFFFu;
}

void MTRand::SetRandAllowed(bool allowed)
{
    // An allow with nothing disallowed leaves the count at 0.
    if (!allowed)
        ++gRandAllowed;
    else if (gRandAllowed > 0)
        --gRandAllowed;
}

int MTRand::RandDisallowedCount()
{
    return gRandAllowed;
}

uint32_t Rand()
{
    return gCommonMTRand.Next();
}

void SRand(uint32_t seed)
{
    gCommonMTRand.SRand(seed);
}

} // namespace Quib

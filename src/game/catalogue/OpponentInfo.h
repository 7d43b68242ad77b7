#pragma once
// A computer opponent of one challenge level.
#include <cstdint>

namespace Quib {

struct OpponentInfo {
    static constexpr int32_t kNone = -2;
    static constexpr int32_t kRandom = 10;

    // The adventure stage whose character plays, or kNone or kRandom.
    int32_t mCharacterStage = kNone;
    int32_t mDifficulty = 0;
};

} // namespace Quib

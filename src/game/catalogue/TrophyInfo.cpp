#include "game/catalogue/TrophyInfo.h"

#include <numeric>

namespace Quib {

int TrophyInfo::GetRequiredStyleShots() const
{
    // In 64 bits and saturated: the counts come from a file.
    const int64_t sum = std::accumulate(std::begin(mStyleShots), std::end(mStyleShots), int64_t(0));
    return sum > INT32_MAX ? INT32_MAX : int(sum);
}

OpponentInfo* TrophyInfo::GetOpponentInfo(int index)
{
    if (mOpponents.empty() || index < 0)
        return nullptr;
    return &mOpponents[std::min(size_t(index), mOpponents.size() - 1)];
}

} // namespace Quib

#pragma once
// A page of challenges on the challenge screen.
#include <string>
#include <vector>

#include "core/SmartPtr.h"
#include "game/catalogue/TrophyInfo.h"

namespace Quib {

struct TrophyPage {
    std::string mTitle;
    std::string mDesc;
    std::string mSmallDesc;
    std::vector<SmartPtr<TrophyInfo>> mTrophies;
};

} // namespace Quib

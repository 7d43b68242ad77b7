#pragma once
// The order of name-keyed maps and sets whose names are compared without
// regard to case (groups, profiles, levels, score tables, image caches).
#include <string>

#include "core/Common.h"

namespace Quib {

struct StringLessNoCase {
    bool operator()(const std::string& a, const std::string& b) const {
        return Quib::strcasecmp(a.c_str(), b.c_str()) < 0;
    }
};

} // namespace Quib

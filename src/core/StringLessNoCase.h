#pragma once
// The case-insensitive name order of name-keyed maps and sets (resource
// groups, profiles, levels, score tables, image caches): bytes lower-cased
// with tolower and compared as signed values, so names that differ only in
// case are one key.
#include <string>

#include "core/Common.h"

namespace Quib {

struct StringLessNoCase {
    bool operator()(const std::string& a, const std::string& b) const {
        return Quib::strcasecmp(a.c_str(), b.c_str()) < 0;
    }
};

} // namespace Quib

#pragma once
// The case-insensitive name order of name-keyed maps and sets (resource
// groups, profiles, levels, score tables, image caches): each byte is
// lower-cased with tolower (given as unsigned char, so Latin-1 names are
// defined behaviour) and the results are compared as signed 8-bit values,
// so bytes of 128 and more sort before ASCII and names that differ only in
// case are one key. Files written in map order depend on this order.
#include <algorithm>
#include <cctype>
#include <string>

namespace Quib {

struct StringLessNoCase {
    static signed char Lower(char c) { return static_cast<signed char>(std::tolower(static_cast<unsigned char>(c))); }

    bool operator()(const std::string& a, const std::string& b) const {
        const size_t common = std::min(a.size(), b.size());
        for (size_t i = 0; i < common; ++i) {
            const signed char ca = Lower(a[i]);
            const signed char cb = Lower(b[i]);
            if (ca != cb)
                return ca < cb;
        }
        return a.size() < b.size();
    }
};

} // namespace Quib

/*
 * Trims, in place, the leading and/or trailing characters found in the given set.
 */
#include "orv/InlineTrim.h"

namespace Quib {

void inlineLTrim(std::string& text, const char* characters)
{
    size_t first = text.find_first_not_of(characters);
    // npos means every character is in the set, so the whole string goes.
    text.erase(0, first == std::string::npos ? text.size() : first);
}

void inlineRTrim(std::string& text, const char* characters)
{
    size_t last = text.find_last_not_of(characters);
    text.erase(last == std::string::npos ? 0 : last + 1);
}

void inlineTrim(std::string& text, const char* characters)
{
    inlineRTrim(text, characters);
    inlineLTrim(text, characters);
}

} // namespace Quib

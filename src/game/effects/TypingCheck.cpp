/*
 * Matches typed characters against mWord one at a time; mPos advances on each match and returns to
 * 0 on a miss or a full match.
 */
#include "game/effects/TypingCheck.h"

#include <cctype>

namespace Quib {

bool TypingCheck::Check(char c)
{
    if (mWord.empty())
        return false;
    const auto lower = [](char ch) { return std::tolower(static_cast<unsigned char>(ch)); };
    if (mPos < 0 || size_t(mPos) >= mWord.size() || lower(c) != lower(mWord[size_t(mPos)])) {
        mPos = 0;
        return false;
    }
    if (size_t(++mPos) < mWord.size())
        return false;
    mPos = 0;
    return true;
}

} // namespace Quib

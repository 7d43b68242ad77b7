/*
 * Converts between an EditVal's number and string forms on demand, caching each result.
 */
#include "game/playfield/EditVal.h"

#include <cstdio>

#include "core/Common.h"

namespace Quib {

double EditVal::ToNum() const
{
    if (!mNumValid) {
        // A failed parse still caches 0.
        if (std::sscanf(mStr.c_str(), "%lf", &mNum) != 1)
            mNum = 0;
        mNumValid = true;
    }
    return mNum;
}

const std::string& EditVal::ToString() const
{
    if (!mStrValid) {
        mStr = StrFormat("%g", mNum);
        mStrValid = true;
    }
    return mStr;
}

} // namespace Quib

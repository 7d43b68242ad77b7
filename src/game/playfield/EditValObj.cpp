/*
 * Lets an object expose named properties to the level tool through one hook for both reading and
 * writing. EditSetVal and EditGetVal bind the value and direction, run the hook with the key and
 * restore the earlier binding. In the hook the sync helpers copy the bound value into a field when
 * setting and the field into the value when getting, clamping and converting units on the way.
 */
#include "game/playfield/EditValObj.h"

#include <cmath>

namespace Quib {

namespace {
constexpr double kPi = 3.1415927;

// Truncated toward zero; values past the int32 range (and NaN, as 0) are
// held inside it rather than left undefined.
int32_t TruncateToInt(double num)
{
    if (std::isnan(num))
        return 0;
    return int32_t(std::fmin(std::fmax(num, -2147483648.0), 2147483647.0));
}
} // namespace

bool EditValObj::EditGetSetValHook(const std::string&, bool)
{
    return false;
}

bool EditValObj::EditRun(const std::string& key, EditVal& value, bool set)
{
    // Restoring the earlier binding afterwards lets an edit started inside the hook end without
    // losing the outer one.
    EditVal* previous = mEditVal;
    bool previousSet = mEditSet;
    mEditVal = &value;
    mEditSet = set;
    bool known = EditGetSetValHook(key, set);
    mEditVal = previous;
    mEditSet = previousSet;
    return known;
}

bool EditValObj::EditSetVal(const std::string& key, const EditVal& value)
{
    // The hook may overwrite the bound value, so it gets a copy, not the caller's.
    EditVal copy = value;
    return EditRun(key, copy, true);
}

bool EditValObj::EditGetVal(const std::string& key, EditVal& value)
{
    return EditRun(key, value, false);
}

double EditValObj::GetEditValNum()
{
    return mEditVal ? mEditVal->ToNum() : 0;
}

int32_t EditValObj::GetEditValInt()
{
    return TruncateToInt(GetEditValNum());
}

bool EditValObj::SetEditValNum(double num)
{
    if (!mEditVal)
        return false;
    *mEditVal = EditVal(num);
    return true;
}

bool EditValObj::EditKeyPrefix(const std::string& key, const std::string& prefix)
{
    // A key shorter than the prefix never matches, e.g. "col" against "color".
    return key.compare(0, prefix.size(), prefix) == 0;
}

bool EditValObj::EditGetSetValDelegate(EditValObj* other, const std::string& key)
{
    if (!other || !mEditVal)
        return false;
    // Afterwards only the other's value binding is cleared; its direction and keep-empty flags
    // keep these copies.
    other->mEditVal = mEditVal;
    other->mEditSet = mEditSet;
    other->mEditKeepEmpty = mEditKeepEmpty;
    bool known = other->EditGetSetValHook(key, mEditSet);
    other->mEditVal = nullptr;
    return known;
}

bool EditValObj::EditValSyncNum(int32_t& field)
{
    // With no edit bound the helpers change nothing yet still report the key as known.
    if (!mEditVal)
        return true;
    if (mEditSet)
        field = GetEditValInt();
    else
        SetEditValNum(field);
    return true;
}

bool EditValObj::EditValSyncNum(int32_t& field, int32_t lo, int32_t hi)
{
    if (!mEditVal)
        return true;
    EditValSyncNum(field);
    if (mEditSet)
        field = field < lo ? lo : (field > hi ? hi : field);
    return true;
}

bool EditValObj::EditValSyncNum(uint32_t& field)
{
    if (!mEditVal)
        return true;
    // Clamped to 0..4294967295 then truncated, e.g. -5 gives 0 and 7.8 gives 7.
    if (mEditSet)
        field = uint32_t(std::fmin(std::fmax(mEditVal->ToNum(), 0.0), 4294967295.0)); // NaN gives 0
    else
        SetEditValNum(field);
    return true;
}

bool EditValObj::EditValSyncNum(float& field)
{
    if (!mEditVal)
        return true;
    if (mEditSet)
        field = float(mEditVal->ToNum());
    else
        SetEditValNum(field);
    return true;
}

bool EditValObj::EditValSyncNum(float& field, float lo, float hi)
{
    if (!mEditVal)
        return true;
    EditValSyncNum(field);
    if (mEditSet)
        field = field < lo ? lo : (field > hi ? hi : field);
    return true;
}

bool EditValObj::EditValSyncBool(bool& field)
{
    if (!mEditVal)
        return true;
    if (mEditSet)
        field = mEditVal->ToNum() != 0;
    else
        SetEditValNum(field ? 1 : 0);
    return true;
}

bool EditValObj::EditValSyncString(std::string& field)
{
    if (!mEditVal)
        return true;
    if (mEditSet)
        field = mEditVal->ToString();
    else
        *mEditVal = EditVal(field);
    return true;
}

bool EditValObj::EditValSyncDegrees(float& radians)
{
    if (!mEditVal)
        return true;
    if (mEditSet)
        radians = float(mEditVal->ToNum() * kPi / 180);
    else
        SetEditValNum(180 * double(radians) / kPi);
    return true;
}

} // namespace Quib

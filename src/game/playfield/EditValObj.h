#pragma once
// The base of everything whose settings the level tool edits by name: one
// virtual hook per class answers a key, reading the field into the current
// value or storing the value into the field.
#include <cstdint>
#include <string>

#include "core/RefCount.h"
#include "game/playfield/EditVal.h"

namespace Quib {

class EditValObj : public RefCount {
public:
    EditValObj() = default;
    ~EditValObj() override = default;

    // Answers one key with mEditVal: set stores the value into the field,
    // otherwise the field into the value. True when the key is known.
    virtual bool EditGetSetValHook(const std::string& key, bool set);

    // The level tool's entry points: one key set from, or read into, a value.
    bool EditSetVal(const std::string& key, const EditVal& value);
    bool EditGetVal(const std::string& key, EditVal& value);

    // The current value's number; 0 without a value.
    double GetEditValNum();
    // The same truncated toward zero and held inside the int32 range.
    int32_t GetEditValInt();
    // Replaces the current value by the number; false without a value.
    bool SetEditValNum(double num);
    static bool EditKeyPrefix(const std::string& key, const std::string& prefix);
    // Lets another object answer the key with this object's current value and
    // mode; false when either is missing.
    bool EditGetSetValDelegate(EditValObj* other, const std::string& key);

    // Field operations: true, and nothing done, without a current value.
    bool EditValSyncNum(int32_t& field);
    bool EditValSyncNum(int32_t& field, int32_t lo, int32_t hi);
    bool EditValSyncNum(uint32_t& field);
    bool EditValSyncNum(float& field);
    bool EditValSyncNum(float& field, float lo, float hi);
    bool EditValSyncBool(bool& field);
    bool EditValSyncString(std::string& field);

    EditVal* mEditVal = nullptr; // not owned; set only for one hook call
    bool mEditSet = false;
    // Keeps a peg record without a role and a Mover without a path after a
    // set, instead of dropping them.
    bool mEditKeepEmpty = false;

protected:
    // An angle kept in radians that the keys speak in degrees.
    bool EditValSyncDegrees(float& radians);

private:
    bool EditRun(const std::string& key, EditVal& value, bool set);
};

} // namespace Quib

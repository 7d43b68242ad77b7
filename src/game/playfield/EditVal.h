#pragma once
// One property value as the level tool reads and writes it: a number, a
// string, or both once one form has been asked of the other.
#include <string>

namespace Quib {

class EditVal {
public:
    EditVal() = default;
    explicit EditVal(double num) : mNumValid(true), mNum(num) {}
    explicit EditVal(const std::string& str) : mStrValid(true), mStr(str) {}

    // The number, read from the string ("%lf") when only the string is set;
    // 0 when the string holds no number.
    double ToNum() const;
    // The string, printed from the number ("%g") when only the number is set.
    const std::string& ToString() const;

    // Filled lazily by the conversions above, hence mutable.
    mutable bool mStrValid = false;
    mutable bool mNumValid = false;
    mutable std::string mStr;
    mutable double mNum = 0;
};

} // namespace Quib

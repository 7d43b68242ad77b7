/*
 * Implements the sign-and-magnitude big integer, whose magnitudes live in little-endian 16-bit
 * words with the high zero words trimmed after each operation. The signed operators compare signs
 * and then hand the word arithmetic to the private magnitude helpers. Division is bit-by-bit long
 * division, and operator% and ModPow build on it; ModPow reduces modulo after each multiply. Sums
 * and products are formed in 32-bit temporaries, so no word step overflows.
 */
#include "framework/app/BigInt.h"

#include <algorithm>

namespace Quib {

BigInt::BigInt(int value) : mNegative(value < 0)
{
    // Negating through int64_t keeps INT_MIN's magnitude of 2^31 representable. The two halves go
    // low word first, and Trim turns zero into an empty vector.
    uint32_t magnitude = value < 0 ? uint32_t(-int64_t(value)) : uint32_t(value);
    mWords = {uint16_t(magnitude), uint16_t(magnitude >> 16)};
    Trim();
}

BigInt::BigInt(const std::string& hex)
{
    // Example "1A": '1' shifts the empty value, which changes nothing, and ORs in 1; 'A' shifts to
    // 0x10 and ORs in 10, giving 0x1A. Because shifting an empty value does nothing, leading zero
    // digits add no words.
    for (char c : hex) {
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        ShiftLeft(4);
        *this |= BigInt(digit);
    }
}

void BigInt::Trim()
{
    // Restores the rule that the top word is nonzero, which CompareMagnitude and NumBits depend
    // on.
    while (!mWords.empty() && mWords.back() == 0)
        mWords.pop_back();
}

void BigInt::ShiftLeft(int bits)
{
    if (bits <= 0 || mWords.empty())
        return;
    // Whole words go in as zero low words. The remaining bits then move up, with each word's
    // spilled high bits carried into the next. Example: [0x8001] << 1 turns the word into 0x0002,
    // and the carry of 1 adds a word, giving [0x0002, 0x0001].
    mWords.insert(mWords.begin(), size_t(bits / 16), 0);
    int rest = bits % 16;
    if (rest == 0)
        return;
    uint16_t carry = 0;
    for (uint16_t& word : mWords) {
        uint16_t next = uint16_t(word >> (16 - rest));
        word = uint16_t((word << rest) | carry);
        carry = next;
    }
    if (carry)
        mWords.push_back(carry);
}

void BigInt::ShiftRight(int bits)
{
    if (bits < 0) {
        mWords.clear();
        return;
    }
    size_t dropWords = size_t(bits / 16);
    // Shifting out every word gives zero, and the sign is cleared along with it.
    if (dropWords >= mWords.size()) {
        mWords.clear();
        mNegative = false;
        return;
    }
    mWords.erase(mWords.begin(), mWords.begin() + long(dropWords));
    int rest = bits % 16;
    if (rest != 0) {
        // Each word takes its own bits shifted down plus the low bits of the next higher word. For
        // example, [0x0002, 0x0001] >> 1 gives 0x8001 and a zero top word, which Trim drops.
        for (size_t i = 0; i < mWords.size(); ++i) {
            uint32_t high = i + 1 < mWords.size() ? mWords[i + 1] : 0;
            mWords[i] = uint16_t((mWords[i] >> rest) | (high << (16 - rest)));
        }
    }
    Trim();
}

BigInt BigInt::operator<<(int bits) const
{
    BigInt result = *this;
    result.ShiftLeft(bits);
    return result;
}

BigInt BigInt::operator>>(int bits) const
{
    BigInt result = *this;
    result.ShiftRight(bits);
    return result;
}

BigInt& BigInt::operator<<=(int bits)
{
    ShiftLeft(bits);
    return *this;
}

BigInt& BigInt::operator>>=(int bits)
{
    ShiftRight(bits);
    return *this;
}

int BigInt::CompareMagnitude(const BigInt& a, const BigInt& b)
{
    // With trimmed words, a longer magnitude is always the larger one; equal lengths compare from
    // the top word down.
    if (a.mWords.size() != b.mWords.size())
        return a.mWords.size() < b.mWords.size() ? -1 : 1;
    for (size_t i = a.mWords.size(); i-- > 0;) {
        if (a.mWords[i] != b.mWords[i])
            return a.mWords[i] < b.mWords[i] ? -1 : 1;
    }
    return 0;
}

BigInt BigInt::AddMagnitude(const BigInt& a, const BigInt& b)
{
    BigInt result;
    size_t count = std::max(a.mWords.size(), b.mWords.size());
    uint32_t carry = 0;
    for (size_t i = 0; i < count; ++i) {
        // Two words plus a carry add up to at most 0x1FFFF, so 32 bits hold the sum and the carry
        // is 0 or 1.
        uint32_t sum = carry + (i < a.mWords.size() ? a.mWords[i] : 0) + (i < b.mWords.size() ? b.mWords[i] : 0);
        result.mWords.push_back(uint16_t(sum));
        carry = sum >> 16;
    }
    if (carry)
        result.mWords.push_back(uint16_t(carry));
    return result;
}

BigInt BigInt::SubtractMagnitude(const BigInt& a, const BigInt& b)
{
    BigInt result;
    int32_t borrow = 0;
    for (size_t i = 0; i < a.mWords.size(); ++i) {
        // A negative difference borrows 0x10000 from the next word. With |a| >= |b|, no borrow
        // remains after the top word.
        int32_t difference = int32_t(a.mWords[i]) - (i < b.mWords.size() ? b.mWords[i] : 0) - borrow;
        borrow = difference < 0 ? 1 : 0;
        result.mWords.push_back(uint16_t(difference + (borrow << 16)));
    }
    result.Trim();
    return result;
}

BigInt BigInt::operator+(const BigInt& other) const
{
    if (mNegative == other.mNegative) {
        BigInt result = AddMagnitude(*this, other);
        result.mNegative = mNegative;
        return result;
    }
    // a + (-b) is a - b; (-a) + b is b - a.
    return mNegative ? other - (-*this) : *this - (-other);
}

BigInt BigInt::operator-(const BigInt& other) const
{
    // Differing signs turn into an addition, and two negatives become |b| - |a| of non-negative
    // values. Only the last case subtracts magnitudes: it puts the larger first and marks the
    // result negative when this number is the smaller.
    if (mNegative != other.mNegative)
        return *this + (-other);
    if (mNegative)
        return (-other) - (-*this);
    if (CompareMagnitude(*this, other) < 0) {
        BigInt result = SubtractMagnitude(other, *this);
        result.mNegative = true;
        return result;
    }
    return SubtractMagnitude(*this, other);
}

BigInt BigInt::operator-() const
{
    BigInt result = *this;
    result.mNegative = !mNegative;
    return result;
}

BigInt BigInt::operator*(const BigInt& other) const
{
    BigInt result;
    // Row j adds this number times word j at offset j; the extra word leaves room for the final
    // carry.
    result.mWords.assign(mWords.size() + other.mWords.size() + 1, 0);
    for (size_t j = 0; j < other.mWords.size(); ++j) {
        uint32_t carry = 0;
        for (size_t i = 0; i < mWords.size(); ++i) {
            // 0xFFFF * 0xFFFF plus a stored word and a carry is at most 0xFFFFFFFF, so the product
            // fits in 32 bits.
            uint32_t product = uint32_t(mWords[i]) * other.mWords[j] + result.mWords[i + j] + carry;
            result.mWords[i + j] = uint16_t(product);
            carry = product >> 16;
        }
        // The leftover carry ripples into the higher words until it is absorbed.
        for (size_t k = j + mWords.size(); carry != 0; ++k) {
            uint32_t sum = uint32_t(result.mWords[k]) + carry;
            result.mWords[k] = uint16_t(sum);
            carry = sum >> 16;
        }
    }
    result.Trim();
    result.mNegative = mNegative != other.mNegative;
    return result;
}

void BigInt::Divide(const BigInt& divisor, BigInt* quotient, BigInt* remainder) const
{
    // The early exit uses operator>, which treats equal magnitudes as not greater.
    if (divisor > *this) {
        *quotient = BigInt();
        *remainder = *this;
        return;
    }
    BigInt q;
    BigInt r;
    BigInt magnitude = divisor;
    magnitude.mNegative = false;
    // Bits of this number enter r from the top; whenever r reaches the divisor's magnitude, it is
    // reduced and that quotient bit is set. Example 13 / 3 (bits 1101): r runs 1, then 3, which
    // drops to 0 and sets bit 2, then 0, then 1, giving quotient 4 and remainder 1.
    for (int bit = NumBits() - 1; bit >= 0; --bit) {
        r.ShiftLeft(1);
        // This reads (word >> position) & 1, since >> binds tighter than &.
        if (mWords[size_t(bit / 16)] >> (bit % 16) & 1)
            r |= BigInt(1);
        if (CompareMagnitude(r, magnitude) >= 0) {
            r = SubtractMagnitude(r, magnitude);
            q |= BigInt(1) << bit;
        }
    }
    q.mNegative = mNegative != divisor.mNegative;
    r.mNegative = mNegative;
    *quotient = q;
    *remainder = r;
}

BigInt BigInt::operator%(const BigInt& divisor) const
{
    BigInt quotient;
    BigInt remainder;
    Divide(divisor, &quotient, &remainder);
    return remainder;
}

BigInt BigInt::operator|(const BigInt& other) const
{
    BigInt result = *this;
    result |= other;
    return result;
}

BigInt& BigInt::operator|=(const BigInt& other)
{
    // The shorter operand is zero-extended, and this number keeps its own sign.
    if (mWords.size() < other.mWords.size())
        mWords.resize(other.mWords.size(), 0);
    for (size_t i = 0; i < other.mWords.size(); ++i)
        mWords[i] |= other.mWords[i];
    return *this;
}

bool BigInt::operator==(const BigInt& other) const
{
    return CompareMagnitude(*this, other) == 0;
}

bool BigInt::operator<(const BigInt& other) const
{
    // With different signs, the negative one is smaller. With equal signs, a larger magnitude is
    // smaller among negatives.
    if (mNegative != other.mNegative)
        return mNegative;
    int order = CompareMagnitude(*this, other);
    return mNegative ? order > 0 : order < 0;
}

bool BigInt::operator>(const BigInt& other) const
{
    return CompareMagnitude(*this, other) != 0 && !(*this < other);
}

int BigInt::NumBits() const
{
    if (mWords.empty())
        return 0;
    int top = 0;
    // The bit length is that of the top word plus 16 per lower word, so [0x8001, 0x0001] has 17
    // bits.
    for (uint16_t word = mWords.back(); word != 0; word >>= 1)
        ++top;
    return int(16 * (mWords.size() - 1)) + top;
}

BigInt BigInt::ModPow(const BigInt& exponent, const BigInt& modulus) const
{
    BigInt result(1);
    BigInt base = *this;
    BigInt k = exponent;
    // Square-and-multiply runs over the exponent's bits from the lowest. For 3^5 mod 7, it
    // multiplies in 3 at bit 0 and then 4 at bit 2, giving 12 mod 7 = 5. A zero or negative
    // exponent fails the > test at once and gives 1.
    while (k > BigInt(0)) {
        if (!k.mWords.empty() && (k.mWords[0] & 1))
            result = (result * base) % modulus;
        k.ShiftRight(1);
        base = (base * base) % modulus;
    }
    return result;
}

} // namespace Quib

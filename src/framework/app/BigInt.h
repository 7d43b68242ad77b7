#pragma once
// A small arbitrary-precision integer (sign and magnitude in 16-bit words,
// least significant first) with just the arithmetic the signature check
// needs. Quirks the check relies on: == compares magnitudes only, and > is
// false whenever the magnitudes are equal.
#include <cstdint>
#include <string>
#include <vector>

namespace Quib {

class BigInt {
public:
    BigInt() = default;
    BigInt(int value);
    // Hexadecimal digits, most significant first; any other character counts as 0.
    explicit BigInt(const std::string& hex);
    virtual ~BigInt() = default;
    BigInt(const BigInt&) = default;
    BigInt& operator=(const BigInt&) = default;

    void ShiftLeft(int bits);
    // A negative count gives zero and keeps the sign.
    void ShiftRight(int bits);
    BigInt operator<<(int bits) const;
    BigInt operator>>(int bits) const;
    BigInt& operator<<=(int bits);
    BigInt& operator>>=(int bits);

    BigInt operator+(const BigInt& other) const;
    BigInt operator-(const BigInt& other) const;
    BigInt operator-() const;
    BigInt operator*(const BigInt& other) const;
    BigInt operator%(const BigInt& divisor) const;
    // The remainder keeps this number's sign; the quotient is negative when the signs differ.
    void Divide(const BigInt& divisor, BigInt* quotient, BigInt* remainder) const;
    BigInt operator|(const BigInt& other) const;
    BigInt& operator|=(const BigInt& other);

    bool operator==(const BigInt& other) const;
    bool operator<(const BigInt& other) const;
    bool operator>(const BigInt& other) const;

    int NumBits() const;
    BigInt ModPow(const BigInt& exponent, const BigInt& modulus) const;

    bool mNegative = false;
    std::vector<uint16_t> mWords; // no leading zero words; zero is empty

private:
    void Trim();
    static int CompareMagnitude(const BigInt& a, const BigInt& b);
    static BigInt AddMagnitude(const BigInt& a, const BigInt& b);
    // Requires |a| >= |b|.
    static BigInt SubtractMagnitude(const BigInt& a, const BigInt& b);
};

} // namespace Quib

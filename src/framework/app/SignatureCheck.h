#pragma once
// The data-file signature check: a data file's significant bytes (white
// space never counts) are hashed with MD5 and cut to 94 bits; the signature
// beside it (the file's name with ".sig" appended, hexadecimal text) raised to
// the public exponent modulo the public 96-bit modulus must give that hash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/app/BigInt.h"

namespace Quib {

class Buffer;

// Reserved for the signing tool's build code: its first eight characters are
// read as a decimal number that every hash mixes in.
extern const char* SIGNATURE_CODE_MARKER;

// The MD5 digest of the bytes as a number of at most `bits` bits.
BigInt HashData(const uint8_t* data, size_t length, int bits);
// True when the signature in fileName + ".sig" verifies the buffer's bytes.
// Leaves the buffer's read position at its end.
bool CheckDataSignature(const Buffer& buffer, const std::string& fileName);

} // namespace Quib

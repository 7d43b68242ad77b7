/*
 * Checks a data file against a detached signature. CheckDataSignature builds a message from a
 * four-byte code followed by the buffer's non-white-space bytes. HashData turns the message's MD5
 * digest into a 94-bit number. The signature text from the ".sig" file, raised with BigInt to the
 * exponent modulo the modulus, must equal that number.
 */
#include "framework/app/SignatureCheck.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/Buffer.h"
#include "core/Common.h"
#include "framework/app/MD5.h"

namespace Quib {

namespace {

// The public half of the signing key: a 96-bit modulus and its exponent.
const char kModulus[] = "e9457b394e73ee489239d48d";
const char kExponent[] = "11";
const int kHashBits = 94;
// At most this many characters of the .sig file are read; anything after them is ignored.
const size_t kSignatureChars = 24;

char gSignatureCodeArea[] = "00000716";

int SignatureCode()
{
    // Nine zeroed bytes keep the eight or fewer copied characters terminated for atoi.
    char digits[9] = {};
    std::memcpy(digits, SIGNATURE_CODE_MARKER, strnlen(SIGNATURE_CODE_MARKER, 8));
    return std::atoi(digits);
}

bool IsWhiteSpace(uint8_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

const char* SIGNATURE_CODE_MARKER = gSignatureCodeArea;

BigInt HashData(const uint8_t* data, size_t length, int bits)
{
    MD5Context context;
    MD5Init(&context);
    MD5Update(&context, data, length);
    uint8_t digest[16];
    MD5Final(digest, &context);

    BigInt hash;
    for (uint8_t byte : digest) {
        hash.ShiftLeft(8);
        hash = hash + BigInt(byte);
    }
    // For 94 bits, (94 + 3) / 4 - 32 is -8, so no nibbles are appended; the shift that follows
    // keeps the top 94 bits of the digest's number.
    for (int i = 0; i < (bits + 3) / 4 - 32; ++i) {
        hash.ShiftLeft(4);
        hash = hash + BigInt(i % 16);
    }
    hash.ShiftRight(hash.NumBits() - bits);
    return hash;
}

bool CheckDataSignature(const Buffer& buffer, const std::string& fileName)
{
    FILE* file = fopen_mac(fileName + ".sig", "rb");
    // Without a .sig file the check fails.
    if (!file)
        return false;
    char text[kSignatureChars];
    size_t got = std::fread(text, 1, sizeof(text), file);
    std::fclose(file);

    uint32_t code = uint32_t(SignatureCode());
    // The code goes ahead of the data, lowest byte first.
    std::vector<uint8_t> message = {uint8_t(code), uint8_t(code >> 8), uint8_t(code >> 16), uint8_t(code >> 24)};
    message.reserve(buffer.GetDataLen() + 4);
    buffer.SeekFront();
    while (!buffer.AtEnd()) {
        uint8_t byte = buffer.ReadByte();
        if (!IsWhiteSpace(byte))
            message.push_back(byte);
    }

    BigInt hash = HashData(message.data(), message.size(), kHashBits);
    BigInt signature(std::string(text, got));
    return signature.ModPow(BigInt(std::string(kExponent)), BigInt(std::string(kModulus))) == hash;
}

} // namespace Quib

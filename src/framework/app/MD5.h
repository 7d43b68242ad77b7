#pragma once
// The MD5 message digest (RFC 1321), used by the data-file signature check.
#include <cstddef>
#include <cstdint>

namespace Quib {

struct MD5Context {
    uint32_t mState[4];
    uint64_t mBitCount;
    uint8_t mBuffer[64];
};

void MD5Init(MD5Context* context);
void MD5Update(MD5Context* context, const uint8_t* bytes, size_t length);
// The 16 digest bytes in the order the RFC prints them.
void MD5Final(uint8_t digest[16], MD5Context* context);

} // namespace Quib

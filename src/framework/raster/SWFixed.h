#pragma once
// Fixed-point helpers of the triangle walk. Sums wrap at 32 bits and products
// at 64, as the rasteriser's arithmetic is defined; unsigned types carry the
// wrap so that nothing overflows a signed type.
#include <cstdint>

namespace Quib::SWFixed {

inline int32_t Add(int32_t a, int32_t b) { return int32_t(uint32_t(a) + uint32_t(b)); }
inline int32_t Sub(int32_t a, int32_t b) { return int32_t(uint32_t(a) - uint32_t(b)); }

// Smallest whole number n with n * 65536 >= p.
inline int32_t CeilWhole(int32_t p) { return int32_t(uint32_t(p) + 0xFFFFu) >> 16; }
// The same as a 16.16 value.
inline int32_t CeilFixed(int32_t p) { return int32_t((uint32_t(p) + 0xFFFFu) & 0xFFFF0000u); }
inline int32_t WholeToFixed(int32_t n) { return int32_t(uint32_t(n) << 16); }

// 2^48 / d, truncated toward zero; d is never 0 where the walk forms it.
inline int64_t Reciprocal(int32_t d) { return int64_t(0x1000000000000) / int64_t(d); }

// Bits 32..63 of r * d taken modulo 2^64.
inline int32_t HighProduct(int64_t r, int64_t d) { return int32_t(uint32_t((uint64_t(r) * uint64_t(d)) >> 32)); }

// Bits 16..47 of the exact product of two 32-bit values.
inline int32_t FixMul(int32_t a, int32_t b) { return int32_t((int64_t(a) * int64_t(b)) >> 16); }

} // namespace Quib::SWFixed

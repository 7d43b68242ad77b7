#include "framework/sound/MixLoops.h"

#include <cstring>

namespace Quib::MixLoops {

void AddMono(float* __restrict mix, const float* __restrict in, size_t frames, float left, float right)
{
    for (size_t i = 0; i < frames; ++i) {
        mix[2 * i] += in[i] * left;
        mix[2 * i + 1] += in[i] * right;
    }
}

void AddStereo(float* __restrict mix, const float* __restrict in, size_t frames, float left, float right)
{
    for (size_t i = 0; i < frames; ++i) {
        mix[2 * i] += in[2 * i] * left;
        mix[2 * i + 1] += in[2 * i + 1] * right;
    }
}

namespace {

// GCC's generic vectors (Clang reads them too), kept in the target's vector
// registers where it has them and split into scalars where it has none.
using Float2 = float __attribute__((vector_size(8)));
using Float4 = float __attribute__((vector_size(16)));
using Int4 = int32_t __attribute__((vector_size(16)));
using Uint4 = uint32_t __attribute__((vector_size(16)));

Float4 Load4(const float* from)
{
    Float4 v;
    std::memcpy(&v, from, sizeof v);
    return v;
}

Float2 Load2(const float* from)
{
    Float2 v;
    std::memcpy(&v, from, sizeof v);
    return v;
}

void Store4(float* to, Float4 v)
{
    std::memcpy(to, &v, sizeof v);
}

} // namespace

// Left to itself the vectoriser gathers the samples that an output frame
// interpolates between one float at a time. They lie side by side, so these
// loops load them as one vector per output frame and work on four frames at
// a time. The fractions come from the low 32 bits of the positions, which
// step on their own, wrapping, in 32-bit lanes.

void ResampleAddMono(float* __restrict mix, const float* __restrict in, uint64_t position, uint64_t step,
                     size_t frames, float left, float right)
{
    const Float4 gain = {left, right, left, right};
    const Float4 scale = {kFractionScale, kFractionScale, kFractionScale, kFractionScale};
    const uint32_t low = uint32_t(position);
    const uint32_t lowStep = uint32_t(step);
    Uint4 lows = {low, low + lowStep, low + 2 * lowStep, low + 3 * lowStep};
    const Uint4 lowsStep = {4 * lowStep, 4 * lowStep, 4 * lowStep, 4 * lowStep};
    size_t k = 0;
    for (; k + 4 <= frames; k += 4) {
        // Each holds a frame and the next.
        const Float2 f0 = Load2(in + (position >> kFractionBits));
        const Float2 f1 = Load2(in + ((position + step) >> kFractionBits));
        const Float2 f2 = Load2(in + ((position + 2 * step) >> kFractionBits));
        const Float2 f3 = Load2(in + ((position + 3 * step) >> kFractionBits));
        position += 4 * step;
        const Float4 t = __builtin_convertvector(Int4(lows >> (kFractionBits - 24)), Float4) * scale;
        lows += lowsStep;
        const Float4 f01 = __builtin_shufflevector(f0, f1, 0, 1, 2, 3);
        const Float4 f23 = __builtin_shufflevector(f2, f3, 0, 1, 2, 3);
        const Float4 from = __builtin_shufflevector(f01, f23, 0, 2, 4, 6);
        const Float4 to = __builtin_shufflevector(f01, f23, 1, 3, 5, 7);
        const Float4 samples = from + (to - from) * t;
        const Float4 s01 = __builtin_shufflevector(samples, samples, 0, 0, 1, 1);
        const Float4 s23 = __builtin_shufflevector(samples, samples, 2, 2, 3, 3);
        Store4(mix + 2 * k, Load4(mix + 2 * k) + s01 * gain);
        Store4(mix + 2 * k + 4, Load4(mix + 2 * k + 4) + s23 * gain);
    }
    for (; k < frames; ++k, position += step) {
        const float* a = in + (position >> kFractionBits);
        const float sample = a[0] + (a[1] - a[0]) * Fraction(position);
        mix[2 * k] += sample * left;
        mix[2 * k + 1] += sample * right;
    }
}

void ResampleAddStereo(float* __restrict mix, const float* __restrict in, uint64_t position, uint64_t step,
                       size_t frames, float left, float right)
{
    const Float4 gain = {left, right, left, right};
    const Float4 scale = {kFractionScale, kFractionScale, kFractionScale, kFractionScale};
    const uint32_t low = uint32_t(position);
    const uint32_t lowStep = uint32_t(step);
    Uint4 lows = {low, low + lowStep, low + 2 * lowStep, low + 3 * lowStep};
    const Uint4 lowsStep = {4 * lowStep, 4 * lowStep, 4 * lowStep, 4 * lowStep};
    size_t k = 0;
    for (; k + 4 <= frames; k += 4) {
        // Each holds a frame and the next: left, right, next left, next right.
        const Float4 f0 = Load4(in + 2 * (position >> kFractionBits));
        const Float4 f1 = Load4(in + 2 * ((position + step) >> kFractionBits));
        const Float4 f2 = Load4(in + 2 * ((position + 2 * step) >> kFractionBits));
        const Float4 f3 = Load4(in + 2 * ((position + 3 * step) >> kFractionBits));
        position += 4 * step;
        const Float4 t = __builtin_convertvector(Int4(lows >> (kFractionBits - 24)), Float4) * scale;
        lows += lowsStep;
        const Float4 from01 = __builtin_shufflevector(f0, f1, 0, 1, 4, 5);
        const Float4 to01 = __builtin_shufflevector(f0, f1, 2, 3, 6, 7);
        const Float4 from23 = __builtin_shufflevector(f2, f3, 0, 1, 4, 5);
        const Float4 to23 = __builtin_shufflevector(f2, f3, 2, 3, 6, 7);
        const Float4 t01 = __builtin_shufflevector(t, t, 0, 0, 1, 1);
        const Float4 t23 = __builtin_shufflevector(t, t, 2, 2, 3, 3);
        Store4(mix + 2 * k, Load4(mix + 2 * k) + (from01 + (to01 - from01) * t01) * gain);
        Store4(mix + 2 * k + 4, Load4(mix + 2 * k + 4) + (from23 + (to23 - from23) * t23) * gain);
    }
    for (; k < frames; ++k, position += step) {
        const float* a = in + 2 * (position >> kFractionBits);
        const float t = Fraction(position);
        mix[2 * k] += (a[0] + (a[2] - a[0]) * t) * left;
        mix[2 * k + 1] += (a[1] + (a[3] - a[1]) * t) * right;
    }
}

} // namespace Quib::MixLoops

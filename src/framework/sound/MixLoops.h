#pragma once
// The inner loops of the sound-effect mixer, written to run as vector code:
// every buffer is restrict and every index a size_t, so the compiler
// vectorises the plain loops, and a resampled input is interpolated and
// added in the same pass. Each adds into `mix`, interleaved stereo, a
// frame's left sample times `left` and its right sample times `right` (a
// mono frame feeds both sides).
//
// Every output sample is computed exactly as the plain scalar loops would:
// the same operations in the same order, no fused multiply-add (the build
// keeps -ffp-contract=off), so vectorising changes no bit of the result.
#include <cstddef>
#include <cstdint>

namespace Quib::MixLoops {

// Read positions are 32.32 fixed point in input frames. The fraction's top
// 24 bits are all a float holds; as a signed int it converts in one
// instruction.
constexpr int kFractionBits = 32;
constexpr float kFractionScale = 1.0f / float(1 << 24);

inline float Fraction(uint64_t position)
{
    return float(int32_t((position >> (kFractionBits - 24)) & 0xFFFFFF)) * kFractionScale;
}

void AddMono(float* __restrict mix, const float* __restrict in, size_t frames, float left, float right);
void AddStereo(float* __restrict mix, const float* __restrict in, size_t frames, float left, float right);
// Interpolates linearly between input frames `position` and the one after,
// stepping by `step` per output frame, and adds the result. `in` holds every
// frame the positions reach and the one after the last.
void ResampleAddMono(float* __restrict mix, const float* __restrict in, uint64_t position, uint64_t step,
                     size_t frames, float left, float right);
void ResampleAddStereo(float* __restrict mix, const float* __restrict in, uint64_t position, uint64_t step,
                       size_t frames, float left, float right);

} // namespace Quib::MixLoops

#include "framework/sound/MixLoops.h"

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

void AddSilence(float* __restrict mix, size_t frames, float left, float right)
{
    const float silentLeft = 0.0f * left;
    const float silentRight = 0.0f * right;
    for (size_t i = 0; i < frames; ++i) {
        mix[2 * i] += silentLeft;
        mix[2 * i + 1] += silentRight;
    }
}

// The frame offsets are 32-bit so that the vectoriser can gather through
// them (64-bit offsets beside 32-bit floats defeat it); the input never
// holds more than a few thousand frames.
void ResampleAddMono(float* __restrict mix, const float* __restrict in, uint64_t position, uint64_t step,
                     size_t frames, float left, float right)
{
    for (size_t k = 0; k < frames; ++k, position += step) {
        const int32_t i = int32_t(position >> kFractionBits);
        const float t = Fraction(position);
        const float sample = in[i] + (in[i + 1] - in[i]) * t;
        mix[2 * k] += sample * left;
        mix[2 * k + 1] += sample * right;
    }
}

void ResampleAddStereo(float* __restrict mix, const float* __restrict in, uint64_t position, uint64_t step,
                       size_t frames, float left, float right)
{
    for (size_t k = 0; k < frames; ++k, position += step) {
        // Twice the frame number: the offset of the frame's left sample.
        const int32_t i = int32_t(position >> (kFractionBits - 1)) & ~1;
        const float t = Fraction(position);
        mix[2 * k] += (in[i] + (in[i + 2] - in[i]) * t) * left;
        mix[2 * k + 1] += (in[i + 1] + (in[i + 3] - in[i + 1]) * t) * right;
    }
}

} // namespace Quib::MixLoops

#include "framework/sound/Varispeed.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Quib {

Varispeed::Varispeed(uint32_t maxFrames)
    // Room for the two kept frames and the input of maxFrames output frames
    // at the highest rate, rounding included.
    : mFrames((size_t(std::ceil(kMaxRate * float(maxFrames))) + 8) * 2)
{
    Initialize();
}

void Varispeed::SetFormat(uint32_t channels)
{
    mChannels = std::clamp<uint32_t>(channels, 1, 2);
}

void Varispeed::Initialize()
{
    // The two kept frames stand for silence before the sound, and reading
    // starts just past them.
    std::fill(mFrames.begin(), mFrames.begin() + 2 * mChannels, 0.0f);
    mPosition = uint64_t(2) << kFractionBits;
}

void Varispeed::SetRate(float rate)
{
    mRate = std::isnan(rate) ? 1.0f : std::clamp(rate, kMinRate, kMaxRate);
    mStep = uint64_t(std::llround(double(mRate) * double(uint64_t(1) << kFractionBits)));
}

bool Varispeed::Pull(uint32_t frames)
{
    // Pulls every input frame that this call moves the position past, so
    // that the frame under the next position and the one after it are kept.
    const uint32_t channels = mChannels;
    const uint32_t pulled = uint32_t((mPosition + uint64_t(frames) * mStep) >> kFractionBits);
    float* frameData = mFrames.data();
    bool heard = mInput->Render(frameData + 2 * channels, pulled);
    for (uint32_t i = 0; i < 2 * channels; ++i)
        heard = heard || frameData[i] != 0.0f;
    return heard;
}

void Varispeed::Advance(uint32_t frames)
{
    const uint64_t end = mPosition + uint64_t(frames) * mStep;
    const uint32_t pulled = uint32_t(end >> kFractionBits);
    float* frameData = mFrames.data();
    std::memmove(frameData, frameData + size_t(pulled) * mChannels, 2 * mChannels * sizeof(float));
    mPosition = end - (uint64_t(pulled) << kFractionBits);
}

bool Varispeed::Render(float* out, uint32_t frames)
{
    const uint32_t channels = mChannels;
    if (!mInput) {
        std::memset(out, 0, size_t(frames) * channels * sizeof(float));
        return false;
    }
    const bool heard = Pull(frames);
    const float* frameData = mFrames.data();
    uint64_t position = mPosition;
    if (channels == 1) {
        for (uint32_t k = 0; k < frames; ++k, position += mStep) {
            const float* a = frameData + (position >> kFractionBits);
            const float t = MixLoops::Fraction(position);
            out[k] = a[0] + (a[1] - a[0]) * t;
        }
    } else {
        for (uint32_t k = 0; k < frames; ++k, position += mStep) {
            const float* a = frameData + 2 * (position >> kFractionBits);
            const float t = MixLoops::Fraction(position);
            out[2 * k] = a[0] + (a[2] - a[0]) * t;
            out[2 * k + 1] = a[1] + (a[3] - a[1]) * t;
        }
    }
    Advance(frames);
    return heard;
}

bool Varispeed::MixInto(float* mix, uint32_t frames, uint32_t channels, float left, float right, float* scratch)
{
    if (channels != mChannels)
        return MixerInputSource::MixInto(mix, frames, channels, left, right, scratch);
    if (!mInput)
        return false;
    const bool heard = Pull(frames);
    if (heard) {
        if (channels == 1)
            MixLoops::ResampleAddMono(mix, mFrames.data(), mPosition, mStep, frames, left, right);
        else
            MixLoops::ResampleAddStereo(mix, mFrames.data(), mPosition, mStep, frames, left, right);
    }
    Advance(frames);
    return heard;
}

} // namespace Quib

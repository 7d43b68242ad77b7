/*
 * Turns raw integer PCM into the mixer's 32-bit float frames. A loader calls SetFormat and then
 * AllocateWithByteCount or AllocateWithFrameCount, fills the zeroed bytes, and calls
 * ConvertToFormat. That call resamples every channel by linear interpolation into a new float
 * buffer at the target rate, and it replaces the data and format only when it succeeds. Clear
 * empties the slot for reuse and leaves the format as it was.
 */
#include "framework/sound/SoundBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace Quib {

SoundFormat SoundFormat::MixerFormat(double sampleRate, uint32_t channels)
{
    SoundFormat format;
    format.mSampleRate = sampleRate;
    format.mFormatFlags = kFloat | kPacked;
    format.mBitsPerChannel = 32;
    format.mChannelsPerFrame = channels;
    // Four bytes for each float sample, so a stereo frame takes 8 bytes.
    format.mBytesPerFrame = channels * 4;
    return format;
}

bool SoundBuffer::IsSupported(double sampleRate, uint32_t channels, uint32_t bits)
{
    const bool bitsOk = bits == 8 || bits == 16 || bits == 24 || bits == 32;
    // isfinite rejects NaN and infinity, which the check for > 0 alone would let through.
    return std::isfinite(sampleRate) && sampleRate > 0.0 && (channels == 1 || channels == 2) && bitsOk;
}

uint32_t SoundBuffer::SetFormat(double sampleRate, uint32_t channels, uint32_t bits)
{
    mFormat.mSampleRate = sampleRate;
    mFormat.mFormatFlags = bits <= 8 ? SoundFormat::kPacked : SoundFormat::kSignedInteger | SoundFormat::kPacked;
    mFormat.mChannelsPerFrame = channels;
    mFormat.mBitsPerChannel = bits;
    // The product is taken in 64 bits; for example, 2 channels of 24 bits give 6 bytes a frame.
    // The values are not checked here, so callers test IsSupported first.
    mFormat.mBytesPerFrame = uint32_t(uint64_t(channels) * bits / 8);
    return mFormat.mFormatFlags;
}

bool SoundBuffer::AllocateWithByteCount(uint64_t bytes)
{
    if (mFormat.mBytesPerFrame == 0)
        return false;
    // Only whole frames are kept: 1001 bytes at 4 bytes a frame give 250 frames, or 1000 bytes.
    // Zero bytes give an empty vector that is still present.
    return AllocateWithFrameCount(bytes / mFormat.mBytesPerFrame);
}

bool SoundBuffer::AllocateWithFrameCount(uint64_t frames)
{
    // The limit is tested by division before the multiplication, so a huge frame count cannot
    // overflow the size.
    if (mFormat.mBytesPerFrame == 0 || frames > kMaxDataBytes / mFormat.mBytesPerFrame)
        return false;
    try {
        mData.emplace(size_t(frames) * mFormat.mBytesPerFrame);
    } catch (const std::bad_alloc&) {
        // If the allocation fails, the slot holds no data, whatever it held before.
        mData.reset();
        return false;
    }
    return true;
}

uint32_t SoundBuffer::GetFrameCount() const
{
    if (!mData || mFormat.mBytesPerFrame == 0)
        return 0;
    return uint32_t(mData->size() / mFormat.mBytesPerFrame);
}

namespace {

// One integer sample as a float in -1..1.
float SampleToFloat(const uint8_t* p, uint32_t bits)
{
    switch (bits) {
    case 8:
        // Unsigned 8-bit with 128 as silence: 0 maps to -1.0 and 255 to 127/128.
        return float(int(p[0]) - 128) / 128.0f;
    case 16:
        return float(int16_t(uint16_t(p[0] | p[1] << 8))) / 32768.0f;
    case 24: {
        // The three bytes go into the top of a 32-bit word, and an arithmetic shift of 8
        // sign-extends them; bytes FF FF FF give -1.
        const int32_t v = int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) >> 8;
        return float(v) / 8388608.0f;
    }
    default: {
        const int32_t v = int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
        return float(double(v) / 2147483648.0);
    }
    }
}

} // namespace

bool SoundBuffer::ConvertToFormat(const SoundFormat& target)
{
    const uint32_t channels = mFormat.mChannelsPerFrame;
    const uint32_t bits = mFormat.mBitsPerChannel;
    if (!mData || (mFormat.mFormatFlags & SoundFormat::kFloat) || !IsSupported(mFormat.mSampleRate, channels, bits) ||
        !(target.mFormatFlags & SoundFormat::kFloat) || target.mBitsPerChannel != 32 || !(target.mSampleRate > 0.0))
        return false;

    const SoundFormat destFormat = SoundFormat::MixerFormat(target.mSampleRate, channels);
    const uint32_t sourceFrames = GetFrameCount();
    // Rounded up so the tail is kept: 1000 frames at 22050 converted to 44100 give 2000, and to
    // 11025 give 500.
    const double destFramesExact = std::ceil(double(sourceFrames) / mFormat.mSampleRate * destFormat.mSampleRate);
    // Written as a negated <= so that a NaN frame count is rejected as well.
    if (!(destFramesExact <= double(kMaxDataBytes / destFormat.mBytesPerFrame)))
        return false;
    const size_t destFrames = size_t(destFramesExact);

    std::vector<uint8_t> dest;
    try {
        dest.assign(destFrames * destFormat.mBytesPerFrame, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    const uint8_t* source = mData->data();
    const uint32_t sampleBytes = bits / 8;
    auto sample = [&](size_t frame, uint32_t channel) {
        return SampleToFloat(source + frame * mFormat.mBytesPerFrame + channel * sampleBytes, bits);
    };
    // Linear interpolation between the two nearest source frames; the last
    // frame is held where the next would lie past the end.
    const double step = mFormat.mSampleRate / destFormat.mSampleRate;
    // With no source frames the loop never runs, and the sound becomes empty float data.
    for (size_t j = 0; j < destFrames && sourceFrames > 0; ++j) {
        // With step 0.5 (22050 to 44100), j = 3 gives position 1.5, i = 1, next = 2 and t = 0.5.
        const double position = double(j) * step;
        const size_t i = std::min(size_t(position), size_t(sourceFrames) - 1);
        const size_t next = std::min(i + 1, size_t(sourceFrames) - 1);
        const float t = float(position - double(i));
        for (uint32_t c = 0; c < channels; ++c) {
            const float a = sample(i, c);
            const float value = a + (sample(next, c) - a) * t;
            // memcpy writes the float into a byte vector without relying on the vector's
            // alignment.
            std::memcpy(&dest[(j * channels + c) * sizeof(float)], &value, sizeof(float));
        }
    }

    // The old data is replaced only here, after every step that can fail.
    mData = std::move(dest);
    mFormat = destFormat;
    return true;
}

void SoundBuffer::Clear()
{
    mName.clear();
    mData.reset();
}

} // namespace Quib

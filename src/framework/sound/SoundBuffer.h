#pragma once
// A sound slot: a whole sound decoded into memory, first as the file's own
// integer PCM, then converted once to the mixer's format so that playing it
// is a plain copy of frames.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quib {

// Layout of interleaved PCM frames.
struct SoundFormat {
    static constexpr uint32_t kFloat = 0x1;         // IEEE float samples
    static constexpr uint32_t kSignedInteger = 0x4; // without it, integers are unsigned
    static constexpr uint32_t kPacked = 0x8;        // samples fill their bytes

    double mSampleRate = 0.0;
    uint32_t mFormatFlags = 0;
    uint32_t mBytesPerFrame = 0;
    uint32_t mChannelsPerFrame = 0;
    uint32_t mBitsPerChannel = 0;

    // The mixer's input format: 32-bit float, interleaved.
    static SoundFormat MixerFormat(double sampleRate, uint32_t channels);
};

class SoundBuffer {
public:
    // Neither a file nor a conversion may make a sound larger than this.
    static constexpr size_t kMaxDataBytes = size_t(256) << 20;

    std::string mName; // the file loaded, extension included; empty when free
    SoundFormat mFormat;
    std::optional<std::vector<uint8_t>> mData; // the PCM data; empty when the slot holds no sound
    double mBaseVolume = 1.0;
    int32_t mBasePan = 0;

    // True when a sound of this rate, channel count and sample size can be
    // converted for the mixer (1 or 2 channels; 8, 16, 24 or 32 bits).
    static bool IsSupported(double sampleRate, uint32_t channels, uint32_t bits);

    // Integer PCM: unsigned up to 8 bits, signed above. Returns the flags.
    uint32_t SetFormat(double sampleRate, uint32_t channels, uint32_t bits);
    // Room for the whole frames in `bytes`; false when the format has no
    // frame size or the data would be too large.
    bool AllocateWithByteCount(uint64_t bytes);
    bool AllocateWithFrameCount(uint64_t frames);
    uint8_t* GetInterleavedDataPtr() { return mData ? mData->data() : nullptr; }
    size_t GetInterleavedDataSize() const { return mData ? mData->size() : 0; }
    uint32_t GetFrameCount() const;
    // Converts the data to `target`'s sample type and rate, keeping the
    // sound's own channel count. False, with the data unchanged, when the
    // data cannot be converted.
    bool ConvertToFormat(const SoundFormat& target);
    // Frees the data and forgets the name.
    void Clear();
};

} // namespace Quib

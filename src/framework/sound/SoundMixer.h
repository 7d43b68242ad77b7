#pragma once
// The sound-effect mixer: 128 inputs, each fed by a render callback or a
// varispeed stage, with its own volume and pan, summed into the stereo
// output. It is one source of the audio output; after every render cycle
// it calls its post-render handler, where the sound manager applies the
// channels' pending requests.
//
// Inputs are configured only on the render thread (inside the post-render
// handler) or while no render runs; volume and pan may be read anywhere.
#include "framework/sound/MixerInputSource.h"
#include "platform/AudioOutput.h"

#include <array>
#include <atomic>
#include <functional>
#include <vector>

namespace Quib {

class SoundMixer final : public Platform::AudioSource {
public:
    static constexpr int kInputs = 128;
    // Longer cycles are rendered in pieces of this many frames.
    static constexpr uint32_t kMaxBlockFrames = 1024;

    explicit SoundMixer(std::function<void()> postRender = {});

    // Channel count of the input's frames (1 or 2).
    void SetInputFormat(int input, uint32_t channels);
    // What feeds the input; null disconnects it.
    void SetInputSource(int input, MixerInputSource* source);
    MixerInputSource* GetInputSource(int input) const { return mInputs[input].mSource; }
    // Linear gain; below 0 counts as 0.
    void SetInputVolume(int input, float volume) { mInputs[input].mVolume.store(volume, std::memory_order_relaxed); }
    float GetInputVolume(int input) const { return mInputs[input].mVolume.load(std::memory_order_relaxed); }
    // 0 left, 0.5 centre, 1 right; values outside count as the nearer end.
    void SetInputPan(int input, float pan) { mInputs[input].mPan.store(pan, std::memory_order_relaxed); }
    float GetInputPan(int input) const { return mInputs[input].mPan.load(std::memory_order_relaxed); }
    // Gain over the whole mix.
    void SetMasterVolume(float volume) { mMasterVolume.store(volume, std::memory_order_relaxed); }
    float GetMasterVolume() const { return mMasterVolume.load(std::memory_order_relaxed); }

    void Render(float* mix, uint32_t frames) override;

private:
    struct Input {
        MixerInputSource* mSource = nullptr;
        uint32_t mChannels = 1;
        std::atomic<float> mVolume{1.0f};
        std::atomic<float> mPan{0.5f};
    };

    void RenderBlock(float* mix, uint32_t frames);

    std::array<Input, kInputs> mInputs;
    std::atomic<float> mMasterVolume{1.0f};
    std::function<void()> mPostRender;
    std::vector<float> mScratch;
};

} // namespace Quib

#pragma once
// A playback-rate stage between a sound and its mixer input: it pulls its
// input faster or slower than it plays and interpolates linearly between
// neighbouring input frames, which shifts the pitch along with the speed.
// Used only on the render thread (or while no render runs).
#include "framework/sound/MixLoops.h"
#include "framework/sound/MixerInputSource.h"

#include <cstdint>
#include <vector>

namespace Quib {

class Varispeed final : public MixerInputSource {
public:
    // The playback rate's range; rates outside are clamped to it.
    static constexpr float kMinRate = 0.25f;
    static constexpr float kMaxRate = 4.0f;

    // `maxFrames`: the most frames one Render is asked for.
    explicit Varispeed(uint32_t maxFrames);

    // Channel count of input and output (1 or 2).
    void SetFormat(uint32_t channels);
    uint32_t GetChannels() const { return mChannels; }
    // Starts from a clean state: the first output frame is the first input frame.
    void Initialize();
    void Uninitialize() { Initialize(); }
    // The source pulled; null leaves the stage silent.
    void SetInput(MixerInputSource* input) { mInput = input; }
    MixerInputSource* GetInput() const { return mInput; }
    void SetRate(float rate);
    float GetRate() const { return mRate; }

    bool Render(float* out, uint32_t frames) override;
    // Interpolates straight into the mix, in one pass.
    bool MixInto(float* mix, uint32_t frames, uint32_t channels, float left, float right, float* scratch) override;

private:
    static constexpr int kFractionBits = MixLoops::kFractionBits;

    // Pulls the input frames that `frames` output frames move past, behind
    // the two kept frames; false when they and the kept frames are silence.
    bool Pull(uint32_t frames);
    // Moves past the frames of the last Pull, keeping the last two.
    void Advance(uint32_t frames);

    MixerInputSource* mInput = nullptr;
    uint32_t mChannels = 1;
    float mRate = 1.0f;
    uint64_t mStep = uint64_t(1) << kFractionBits; // input frames per output frame, 32.32 fixed point
    // Read position in 32.32 fixed point, counted from the first of the two
    // frames kept at the front of mFrames from the last call.
    uint64_t mPosition = 0;
    std::vector<float> mFrames; // two kept frames, then the frames pulled by this call
};

} // namespace Quib

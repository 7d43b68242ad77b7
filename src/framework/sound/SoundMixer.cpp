/*
 * Renders the mix in blocks of at most kMaxBlockFrames. In each block every connected input adds
 * itself into the interleaved stereo buffer, with left and right gains taken from its volume, its
 * pan and the master volume. The post-render handler runs once, after the whole cycle rather than
 * after each block.
 */
#include "framework/sound/SoundMixer.h"

#include <algorithm>

namespace Quib {

SoundMixer::SoundMixer(std::function<void()> postRender)
    : mPostRender(std::move(postRender))
    , mScratch(size_t(kMaxBlockFrames) * 2)
{
}

void SoundMixer::SetInputFormat(int input, uint32_t channels)
{
    mInputs[input].mChannels = std::clamp<uint32_t>(channels, 1, 2);
}

void SoundMixer::SetInputSource(int input, MixerInputSource* source)
{
    mInputs[input].mSource = source;
}

void SoundMixer::Render(float* mix, uint32_t frames)
{
    for (uint32_t done = 0; done < frames;) {
        // A cycle of 2500 frames renders as blocks of 1024, 1024 and 452.
        const uint32_t block = std::min(frames - done, kMaxBlockFrames);
        // Two floats per frame, because the mix is interleaved stereo.
        RenderBlock(mix + size_t(done) * 2, block);
        done += block;
    }
    if (mPostRender)
        mPostRender();
}

void SoundMixer::RenderBlock(float* mix, uint32_t frames)
{
    const float master = GetMasterVolume();
    float* scratch = mScratch.data();
    for (Input& input : mInputs) {
        if (!input.mSource)
            continue;
        // A balance control: the centre leaves both sides at full gain, and
        // turning towards one side fades the other out.
        const float volume = input.mVolume.load(std::memory_order_relaxed);
        const float gain = (volume > 0.0f ? volume : 0.0f) * master;
        const float rawPan = input.mPan.load(std::memory_order_relaxed);
        const float pan = rawPan > 0.0f ? std::min(rawPan, 1.0f) : 0.0f;
        // Pan 0.5 gives left = right = gain; pan 0.75 gives left = 0.5 × gain and right = gain;
        // pan 1 silences the left side.
        const float left = gain * std::min(1.0f, 2.0f * (1.0f - pan));
        const float right = gain * std::min(1.0f, 2.0f * pan);
        input.mSource->MixInto(mix, frames, input.mChannels, left, right, scratch);
    }
}

} // namespace Quib

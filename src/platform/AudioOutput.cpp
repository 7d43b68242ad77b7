/*
 * Mixes every registered source into one clipped stereo buffer per cycle, and keeps the process's
 * shared output, which is opened lazily on first use and closed on request. A mutex around the
 * source list lets other threads add or remove sources while the render thread plays.
 */
#include "platform/AudioOutput.h"

#include "platform/Environment.h"

#include <algorithm>
#include <cstring>

namespace Platform {

std::unique_ptr<AudioOutput> OpenSdlAudioOutput(int sampleRate, std::string* why);

AudioOutput::AudioOutput(int sampleRate, uint32_t periodFrames)
    : mSampleRate(sampleRate)
    , mPeriodFrames(periodFrames)
{
    // Room for eight sources up front, so the first eight AddSource calls do not reallocate the
    // list while it is locked.
    mSources.reserve(8);
}

void AudioOutput::AddSource(AudioSource* source)
{
    std::lock_guard<std::mutex> lock(mSourcesLock);
    mSources.push_back(source);
}

void AudioOutput::RemoveSource(AudioSource* source)
{
    std::lock_guard<std::mutex> lock(mSourcesLock);
    mSources.erase(std::remove(mSources.begin(), mSources.end(), source), mSources.end());
}

void AudioOutput::Mix(float* out, uint32_t frames)
{
    const size_t samples = size_t(frames) * kChannels;
    // Zeroed first because each source adds into the buffer rather than overwriting it.
    std::memset(out, 0, samples * sizeof(float));
    {
        // RemoveSource waits on this lock, which is why a removed source is not called again once
        // RemoveSource returns.
        std::lock_guard<std::mutex> lock(mSourcesLock);
        for (AudioSource* source : mSources)
            source->Render(out, frames);
    }
    // Clipping is applied once, to the sum: two sources each at 0.7 give 1.4, which is played as
    // 1.0.
    for (size_t i = 0; i < samples; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

HeadlessAudioOutput::HeadlessAudioOutput(int sampleRate, uint32_t periodFrames)
    : AudioOutput(sampleRate, periodFrames)
{
}

std::vector<float> HeadlessAudioOutput::Step(uint32_t frames)
{
    std::vector<float> out(size_t(frames) * kChannels);
    Mix(out.data(), frames);
    return out;
}

std::unique_ptr<AudioOutput> OpenAudioOutput(AudioBackend backend, std::string* why)
{
    if (backend == AudioBackend::Headless)
        return std::make_unique<HeadlessAudioOutput>();
    return OpenSdlAudioOutput(AudioOutput::kDefaultSampleRate, why);
}

namespace {

std::mutex gSharedLock;
std::unique_ptr<AudioOutput> gShared;
bool gSharedTried = false;
std::string gSharedFailure;

} // namespace

AudioOutput* GetAudioOutput()
{
    std::lock_guard<std::mutex> lock(gSharedLock);
    // Only the first call tries to open; a failure is remembered, and later calls return null
    // without retrying until CloseAudioOutput clears the flag.
    if (!gSharedTried) {
        gSharedTried = true;
        gShared = OpenAudioOutput(IsHeadless() ? AudioBackend::Headless : AudioBackend::Sdl, &gSharedFailure);
    }
    return gShared.get();
}

std::string AudioOutputFailure()
{
    std::lock_guard<std::mutex> lock(gSharedLock);
    return gShared ? std::string() : gSharedFailure;
}

void CloseAudioOutput()
{
    std::lock_guard<std::mutex> lock(gSharedLock);
    gShared.reset();
    gSharedTried = false;
    gSharedFailure.clear();
}

} // namespace Platform

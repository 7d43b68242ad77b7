#pragma once
// The sound card as the rest of the program sees it: one stereo output of
// 32-bit float frames at a sample rate fixed when it opens, fed by a list of
// sources (the sound-effect mixer, the music player). Each render cycle the
// output clears a buffer, lets every source add its frames into it, clips
// the sum and plays it.
//
// Back ends: `sdl` renders on SDL's audio thread, the render thread of the
// program; `headless` has no thread and no device, and renders only when
// somebody calls Step, so tests and headless runs decide when time passes.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Platform {

// One producer of sound.
class AudioSource {
public:
    virtual ~AudioSource() = default;
    // Called on the render thread: adds `frames` interleaved stereo frames
    // (left, right) into `mix`, which already holds what other sources
    // added. Must neither block nor allocate, nor add or remove sources.
    virtual void Render(float* mix, uint32_t frames) = 0;
};

class AudioOutput {
public:
    static constexpr int kChannels = 2;
    static constexpr int kDefaultSampleRate = 44100;

    virtual ~AudioOutput() = default;
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Frames per second, fixed for the life of the output.
    int SampleRate() const { return mSampleRate; }
    // Frames in one render cycle of the device (a headless cycle is as long
    // as its Step asks).
    uint32_t PeriodFrames() const { return mPeriodFrames; }
    // True when a thread of its own renders (sdl); false when rendering
    // happens only in Step (headless), so a caller must never wait for a
    // render cycle to come by itself.
    virtual bool HasRenderThread() const = 0;

    // Both are safe while the render thread runs; once RemoveSource returns,
    // the source is not called again. A source is added at most once.
    void AddSource(AudioSource* source);
    void RemoveSource(AudioSource* source);

    // One render cycle: `frames` frames from every source, summed and clipped
    // to -1..1, into `out` (interleaved stereo). The render thread's step.
    void Mix(float* out, uint32_t frames);

protected:
    AudioOutput(int sampleRate, uint32_t periodFrames);

private:
    int mSampleRate;
    uint32_t mPeriodFrames;
    std::mutex mSourcesLock; // held by the render thread while it mixes
    std::vector<AudioSource*> mSources;
};

// The output without a device. Tests and headless runs step it by hand.
class HeadlessAudioOutput final : public AudioOutput {
public:
    explicit HeadlessAudioOutput(int sampleRate = kDefaultSampleRate, uint32_t periodFrames = 512);
    bool HasRenderThread() const override { return false; }
    // Runs one render cycle of `frames` frames on the calling thread and
    // returns what was mixed (2 × frames samples, interleaved).
    std::vector<float> Step(uint32_t frames);
};

enum class AudioBackend { Sdl, Headless };

// Opens a new output on the given back end; null when the device cannot be
// opened (no sound card, no audio driver), and then why, when given.
std::unique_ptr<AudioOutput> OpenAudioOutput(AudioBackend backend, std::string* why = nullptr);

// The process's one shared output, opened on the first call with the back
// end BRAMBLEWICK_PLATFORM picks (headless there, else sdl); null when it
// could not be opened. Every later call returns the same output.
AudioOutput* GetAudioOutput();
// Why the shared output could not be opened; empty while it is open or
// before the first try.
std::string AudioOutputFailure();
// Closes the shared output at shutdown, once every source has been removed.
void CloseAudioOutput();

} // namespace Platform

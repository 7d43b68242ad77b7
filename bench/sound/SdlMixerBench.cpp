// The same mixing in SDL2_mixer: 128 channels of the same tone, each with the
// same volume and pan as our rows (Mix_Volume and Mix_SetPanning, which
// SDL2_mixer applies as a channel effect), into 44.1 kHz float stereo
// (AUDIO_F32SYS, so no format conversion after the mix) in cycles of 512
// frames. SDL2_mixer converts a mono chunk to the output's stereo when it
// loads it, so its mono row mixes stereo data: that is how it plays mono.
//
// Resampled: SDL2_mixer has no pitch control, so a program on it shifts the
// pitch in a channel effect registered ahead of the panning. That effect
// below does the same linear interpolation as our varispeed stage (32.32
// fixed-point position, the same fraction), written the plain way such an
// effect is; the row thus compares the two mixing pipelines around the same
// arithmetic.
//
// How it is driven without a sound card: SDL's "disk" audio driver writing
// to /dev/null with no delay between cycles, so its audio thread runs
// SDL2_mixer's mixing callback back to back. Only the mixing is timed, on
// that thread's CPU clock: SDL2_mixer calls the music hook at the start of
// each mix (right after clearing the buffer) and the post-mix hook at its
// end, so the time between the two is exactly its mixing of the channels.
// The writes to the file and SDL's own loop fall outside it.
#include "MixerCases.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

namespace {

using MixerBench::Case;

int64_t ThreadCpuNanoseconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// One looping voice of the resampling effect.
struct Voice {
    const float* frames = nullptr; // the tone, stereo, with its first frame repeated at the end
    uint64_t end = 0;              // the tone's length in 32.32 fixed point
    uint64_t position = 0;
    uint64_t step = 0;
};

void SDLCALL Resample(int, void* stream, int len, void* udata)
{
    Voice& voice = *static_cast<Voice*>(udata);
    float* out = static_cast<float*>(stream);
    const int frames = len / int(2 * sizeof(float));
    for (int k = 0; k < frames; ++k) {
        const float* a = voice.frames + 2 * (voice.position >> 32);
        const float t = float(int32_t((voice.position >> 8) & 0xFFFFFF)) * (1.0f / float(1 << 24));
        out[2 * k] = a[0] + (a[2] - a[0]) * t;
        out[2 * k + 1] = a[1] + (a[3] - a[1]) * t;
        voice.position += voice.step;
        if (voice.position >= voice.end)
            voice.position -= voice.end;
    }
}

// Totals kept by the audio thread.
struct Clock {
    int64_t started = 0; // audio thread only
    std::atomic<int64_t> cpuNanoseconds{0};
    std::atomic<int64_t> frames{0};
    SDL_sem* cycles = nullptr;
};

void SDLCALL MixStarts(void* udata, Uint8*, int)
{
    static_cast<Clock*>(udata)->started = ThreadCpuNanoseconds();
}

void SDLCALL MixEnds(void* udata, Uint8*, int len)
{
    Clock& clock = *static_cast<Clock*>(udata);
    clock.cpuNanoseconds += ThreadCpuNanoseconds() - clock.started;
    clock.frames += len / int(2 * sizeof(float));
    SDL_SemPost(clock.cycles);
}

// SDL, SDL2_mixer and the playing channels for one row.
class Rig {
public:
    ~Rig()
    {
        if (mOpen) {
            Mix_HaltChannel(-1);
            Mix_FreeChunk(mChunk);
            Mix_CloseAudio();
        }
        if (mClock.cycles)
            SDL_DestroySemaphore(mClock.cycles);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const char* Start(Case c)
    {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
        // The disk driver warns at every open that it is no sound card; the
        // benchmark's context says so once.
        SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, SDL_NUM_LOG_PRIORITIES);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return "SDL's disk audio driver did not start";
        if (Mix_OpenAudioDevice(MixerBench::kRate, AUDIO_F32SYS, 2, int(MixerBench::kPeriodFrames), nullptr, 0) != 0)
            return "SDL2_mixer did not open the output";
        mOpen = true;
        Mix_Pause(-1);
        const std::vector<uint8_t> wav = MixerBench::ToneWav(MixerBench::Channels(c));
        mChunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
        if (!mChunk)
            return "SDL2_mixer did not load the tone";
        Mix_AllocateChannels(MixerBench::kVoices);
        if (MixerBench::Resampled(c))
            PrepareVoices();
        // Our channels' gain: the manager's default volume 0.8 through the
        // cube-root taper.
        const int volume = int(std::lround(std::cbrt(0.8) * MIX_MAX_VOLUME));
        for (int i = 0; i < MixerBench::kVoices; ++i) {
            if (MixerBench::Resampled(c))
                Mix_RegisterEffect(i, Resample, nullptr, &mVoices[size_t(i)]);
            const float pan = float(MixerBench::VoicePan(i) + 10000) / 20000.0f;
            Mix_SetPanning(i, Uint8(std::lround(255.0f * std::min(1.0f, 2.0f * (1.0f - pan)))),
                           Uint8(std::lround(255.0f * std::min(1.0f, 2.0f * pan))));
            Mix_Volume(i, volume);
            Mix_PlayChannel(i, mChunk, -1);
        }
        if (Mix_Playing(-1) != MixerBench::kVoices)
            return "SDL2_mixer does not play every channel";
        mClock.cycles = SDL_CreateSemaphore(0);
        Mix_HookMusic(MixStarts, &mClock);
        Mix_SetPostMix(MixEnds, &mClock);
        Mix_Resume(-1);
        return nullptr;
    }

    void WaitCycle() { SDL_SemWait(mClock.cycles); }
    int64_t CpuNanoseconds() const { return mClock.cpuNanoseconds.load(); }
    int64_t Frames() const { return mClock.frames.load(); }

private:
    void PrepareVoices()
    {
        const size_t samples = mChunk->alen / sizeof(float);
        mTone.assign(reinterpret_cast<const float*>(mChunk->abuf), reinterpret_cast<const float*>(mChunk->abuf) + samples);
        mTone.push_back(mTone[0]);
        mTone.push_back(mTone[1]);
        mVoices.resize(MixerBench::kVoices);
        for (int i = 0; i < MixerBench::kVoices; ++i) {
            Voice& voice = mVoices[size_t(i)];
            voice.frames = mTone.data();
            voice.end = uint64_t(samples / 2) << 32;
            const double rate = std::pow(1.0594630943592953, MixerBench::VoiceSemitones(i));
            voice.step = uint64_t(std::llround(rate * double(uint64_t(1) << 32)));
        }
    }

    bool mOpen = false;
    Mix_Chunk* mChunk = nullptr;
    std::vector<float> mTone;
    std::vector<Voice> mVoices;
    Clock mClock;
};

void BM_SdlMixer(benchmark::State& state, Case c)
{
    Rig rig;
    if (const char* error = rig.Start(c)) {
        state.SkipWithError(error);
        return;
    }
    rig.WaitCycle();
    const int64_t cpuStart = rig.CpuNanoseconds();
    const int64_t framesStart = rig.Frames();
    for (auto _ : state)
        rig.WaitCycle();
    const double msPerSecond = MixerBench::CpuMsPerAudioSecond(double(rig.CpuNanoseconds() - cpuStart) * 1e-9,
                                                               double(rig.Frames() - framesStart));
    state.counters["cpu_ms_per_s"] = msPerSecond;
    state.counters["percent_of_period"] = msPerSecond / 10.0;
    MixerBench::Runs()["SDL2_mixer"][c].push_back({int64_t(state.iterations()), msPerSecond});
}

std::string PeerDescription()
{
    const SDL_version* version = Mix_Linked_Version();
    return "SDL2_mixer " + std::to_string(version->major) + "." + std::to_string(version->minor) + "." +
           std::to_string(version->patch) + " as installed, on SDL's disk driver to /dev/null; its mixing "
           "timed on the audio thread's CPU clock";
}

const bool gDescribed = (benchmark::AddCustomContext("peer", PeerDescription()), true);

} // namespace

BENCHMARK_CAPTURE(BM_SdlMixer, plain_mono, Case::PlainMono)->UseRealTime();
BENCHMARK_CAPTURE(BM_SdlMixer, plain_stereo, Case::PlainStereo)->UseRealTime();
BENCHMARK_CAPTURE(BM_SdlMixer, resampled_stereo, Case::ResampledStereo)->UseRealTime();

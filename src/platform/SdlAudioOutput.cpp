// The sdl back end of the audio output: SDL's audio thread is the render
// thread. The device is opened with exactly our format, so SDL converts
// whatever the hardware wants and the mixer format never changes.
#include "platform/AudioOutput.h"

#include <SDL.h>

#include <string>

namespace Platform {

namespace {

class SdlAudioOutput final : public AudioOutput {
public:
    SdlAudioOutput(int sampleRate, uint32_t periodFrames, SDL_AudioDeviceID device)
        : AudioOutput(sampleRate, periodFrames)
        , mDevice(device)
    {
    }

    ~SdlAudioOutput() override
    {
        if (mDevice != 0)
            SDL_CloseAudioDevice(mDevice);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool HasRenderThread() const override { return true; }

    // Starts the render thread once the object is complete.
    void Start(SDL_AudioDeviceID device)
    {
        mDevice = device;
        SDL_PauseAudioDevice(mDevice, 0);
    }

    static void Callback(void* userData, Uint8* stream, int bytes)
    {
        auto* output = static_cast<SdlAudioOutput*>(userData);
        const int frameBytes = int(sizeof(float)) * kChannels;
        output->Mix(reinterpret_cast<float*>(stream), uint32_t(bytes / frameBytes));
    }

private:
    SDL_AudioDeviceID mDevice;
};

// SDL's text of the last failure, read before anything else can replace it.
void Explain(std::string* why)
{
    if (!why)
        return;
    const char* error = SDL_GetError();
    *why = error && *error ? error : "no reason given";
}

} // namespace

std::unique_ptr<AudioOutput> OpenSdlAudioOutput(int sampleRate, std::string* why)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Explain(why);
        return nullptr;
    }
    constexpr uint32_t kPeriodFrames = 512;
    auto output = std::make_unique<SdlAudioOutput>(sampleRate, kPeriodFrames, 0);
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioOutput::kChannels;
    want.samples = kPeriodFrames;
    want.callback = &SdlAudioOutput::Callback;
    want.userdata = output.get();
    SDL_AudioSpec have{};
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        Explain(why);
        return nullptr; // the destructor quits the subsystem again
    }
    output->Start(device);
    return output;
}

} // namespace Platform

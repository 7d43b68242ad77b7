// The sdl back end of the audio output: SDL's audio thread is the render
// thread. The device is opened with exactly our format, so SDL converts
// whatever the hardware wants and the mixer format never changes.
#include "platform/AudioOutput.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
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

// ALSA prints its own complaints to standard error while a device opens:
// a machine without a sound card gets eight lines of them before the game
// can say in one that it plays without sound. While SDL opens the device
// they are kept instead, and the first, which names the cause ("cannot find
// card '0'"), goes into the reason. Only a library SDL has loaded is
// touched; the game does not load ALSA itself.
class AlsaComplaints {
public:
    AlsaComplaints()
    {
        mLibrary = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
        if (mLibrary)
            mSetHandler = reinterpret_cast<SetHandler>(dlsym(mLibrary, "snd_lib_error_set_handler"));
        if (!mSetHandler)
            return;
        std::lock_guard<std::mutex> lock(sLock);
        sFirst.clear();
        mSetHandler(&Keep);
    }

    ~AlsaComplaints()
    {
        // The library's own printing again, for whatever happens while playing.
        if (mSetHandler)
            mSetHandler(nullptr);
        if (mLibrary)
            dlclose(mLibrary);
    }

    AlsaComplaints(const AlsaComplaints&) = delete;
    AlsaComplaints& operator=(const AlsaComplaints&) = delete;

    static std::string First()
    {
        std::lock_guard<std::mutex> lock(sLock);
        return sFirst;
    }

private:
    using Handler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
    using SetHandler = int (*)(Handler handler);

    static void Keep(const char*, int, const char*, int, const char* format, ...)
    {
        char text[256];
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
        std::lock_guard<std::mutex> lock(sLock);
        if (sFirst.empty())
            sFirst = text;
    }

    void* mLibrary = nullptr;
    SetHandler mSetHandler = nullptr;
    static inline std::mutex sLock;
    static inline std::string sFirst;
};

// SDL's text of the last failure, read before anything else can replace it,
// with the sound library's first complaint when it made one.
void Explain(std::string* why, const std::string& complaint = {})
{
    if (!why)
        return;
    const char* error = SDL_GetError();
    *why = error && *error ? error : "no reason given";
    if (!complaint.empty())
        *why += "; " + complaint;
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
    SDL_AudioDeviceID device = 0;
    std::string complaint;
    {
        AlsaComplaints complaints;
        device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        complaint = complaints.First();
    }
    if (device == 0) {
        Explain(why, complaint);
        return nullptr; // the destructor quits the subsystem again
    }
    output->Start(device);
    return output;
}

} // namespace Platform

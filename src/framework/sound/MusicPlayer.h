#pragma once
// Our music player: file streams (WAV, Ogg Vorbis, MP3) and tracker modules
// on channels named by handles, with volume, pan, playback rate, looping and
// positions, mixed as stereo into the audio output. Calls may come from any
// thread. Mixing decodes as it goes, on the output's thread, under the same
// lock; it never waits long for it, and allocates nothing of its own.
#include "framework/sound/MusicDecoder.h"
#include "platform/AudioOutput.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Quib {

// Names a channel; 0 is never a channel and reports a failed load.
using MusicHandle = uint32_t;

// Channel flags.
constexpr uint32_t kMusicLoop = 0x4;
constexpr uint32_t kMusicRamp = 0x200;          // modules: smooth volume changes
constexpr uint32_t kMusicPositionReset = 0x8000; // modules: silence notes when the position moves

// Channel states.
constexpr int kMusicStopped = 0;
constexpr int kMusicPlaying = 1;
constexpr int kMusicPaused = 3;

// SetAttributes values that leave an attribute as it is.
constexpr int kKeepFrequency = -1;
constexpr int kKeepVolume = -1;
constexpr int kKeepPan = -101;

class MusicPlayer : public Platform::AudioSource {
public:
    MusicPlayer() = default;
    ~MusicPlayer() override;
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // Readies mixing into output (which must outlive the player until Free;
    // null: nothing mixes the player but Render calls). Modules render at rate
    // frames a second unless loaded with their own.
    bool Init(Platform::AudioOutput* output, int rate);
    // Mixing runs between Start and Stop; channels keep their state across them.
    void Start();
    void Stop();
    // Stops and frees every channel, leaves the output and sets the global
    // volumes back to full.
    void Free();

    // Global volumes of every stream and every module, 0..100.
    void SetStreamVolume(int volume);
    void SetModuleVolume(int volume);

    // 0 when the file does not open or is not of a kind the extension names
    // ("wav", "ogg", "mp3", any case).
    MusicHandle CreateFileStream(const std::string& path, uint32_t flags);
    // The data is copied, so the caller may free it afterwards. Frequency 0
    // renders at the player's rate. 0 when the data is not a module.
    MusicHandle LoadModule(const void* data, size_t size, uint32_t flags, int frequency);
    // False for a handle that is not a stream (a module).
    bool FreeStream(MusicHandle handle);
    bool FreeModule(MusicHandle handle);

    // Restart plays from the beginning; otherwise from where the channel stood.
    bool Play(MusicHandle handle, bool restart);
    // The position stays where it stopped.
    bool StopChannel(MusicHandle handle);
    // False unless the channel is playing.
    bool Pause(MusicHandle handle);
    bool Resume(MusicHandle handle) { return Play(handle, false); }
    // kMusicStopped, kMusicPlaying or kMusicPaused; stopped for an unknown handle.
    int GetState(MusicHandle handle) const;

    // Frequency in frames a second (0 the channel's own, else 100..100000),
    // volume 0..100, pan -100 (left) .. 100 (right); the kKeep values keep one.
    bool SetAttributes(MusicHandle handle, int frequency, int volume, int pan);
    bool GetAttributes(MusicHandle handle, int* frequency, int* volume, int* pan) const;
    bool SetFlags(MusicHandle handle, uint32_t flags);

    // Streams: a byte offset into the decoded 16-bit data in the file's channel count.
    bool SetBytePosition(MusicHandle handle, uint64_t bytes);
    // Modules: false, position unchanged, for an order or row the song does not have.
    bool SetOrderPosition(MusicHandle handle, int order, int row);
    // Modules: the order in the low 16 bits and the row in the high 16; -1 otherwise.
    int32_t GetOrderPosition(MusicHandle handle) const;
    // Modules: mixing amplification 0..100, 50 leaving the module as it is.
    bool SetAmplify(MusicHandle handle, int amplify);

    // Adds frames stereo frames of every playing channel at rate into out.
    // When another thread keeps the lock past a few tries, adds nothing.
    void Render(float* out, int frames, int rate);
    // The output's render cycle: Render at the output's rate.
    void Render(float* mix, uint32_t frames) override;

    size_t ChannelCount() const;

private:
    struct Channel;

    MusicHandle Add(std::unique_ptr<Channel> channel);
    bool Release(MusicHandle handle, bool module);
    Channel* Find(MusicHandle handle) const;
    static bool Pull(Channel* channel, int demand, float* frame);
    static void Mix(Channel* channel, float* out, int frames, int rate, float left, float right);

    mutable std::mutex mLock;
    std::map<MusicHandle, std::unique_ptr<Channel>> mChannels;
    MusicHandle mLastHandle = 0;
    int mRate = 44100;
    Platform::AudioOutput* mOutput = nullptr;
    int mOutputRate = 0; // set before the output may call, constant while it does
    bool mStarted = false;
    int mStreamVolume = 100;
    int mModuleVolume = 100;
};

// The process's one music player; null until LoadBassDLL makes it. It is never
// destroyed, so that the output thread can never mix a player that is gone.
extern MusicPlayer* gBass;
void LoadBassDLL();

} // namespace Quib

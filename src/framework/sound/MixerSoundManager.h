#pragma once
// The SoundManager of this platform: up to 256 decoded sounds in memory and
// up to 128 of them playing at once, each on its own input of our mixer,
// which is one source of the audio output. Game code never touches the
// mixer while it runs: it posts requests to the channel instances, and the
// manager applies them on the render thread right after each render cycle.
//
// Between the threads there is only one lock, a try-lock word per channel:
// the render thread holds it while it maintains the channel's instance and
// skips a busy channel for one cycle; the main thread holds it while it
// inspects or deletes the instance. An instance is deleted only under its
// channel's lock and only once RELEASED, so the render thread never calls
// into a deleted instance.
//
// A headless output has no render thread. There the output's Step runs the
// maintenance after its mix as usual, and Release runs the maintenance of
// its own instance at once instead of waiting for a cycle that never comes.
#include "framework/sound/SoundBuffer.h"
#include "framework/sound/SoundManager.h"
#include "framework/sound/SoundMixer.h"
#include "framework/sound/Varispeed.h"

#include <array>
#include <atomic>
#include <memory>

namespace Platform {
class AudioOutput;
}

namespace Quib {

class MixerSoundInstance;

class MixerSoundManager final : public SoundManager {
public:
    static constexpr unsigned int MAX_SOUNDS = 256;
    static constexpr unsigned int MAX_CHANNELS = SoundMixer::kInputs;

    // Mixes into `output`, which must outlive the manager; with a null
    // output the manager is not initialised and plays nothing.
    explicit MixerSoundManager(Platform::AudioOutput* output);
    ~MixerSoundManager() override;
    MixerSoundManager(const MixerSoundManager&) = delete;
    MixerSoundManager& operator=(const MixerSoundManager&) = delete;

    bool Initialized() override;
    bool LoadSound(unsigned int id, const std::string& name) override;
    int LoadSound(const std::string& name) override;
    void ReleaseSound(unsigned int id) override;
    void SetVolume(double volume) override;
    bool SetBaseVolume(unsigned int id, double volume) override;
    bool SetBasePan(unsigned int id, int pan) override;
    SoundInstance* GetSoundInstance(unsigned int id) override;
    void ReleaseSounds() override;
    void ReleaseChannels() override;
    double GetMasterVolume() override;
    void SetMasterVolume(double volume) override;
    void Flush() override {}
    void SetCooperativeWindow(void*, bool) override {}
    void StopAllSounds() override;
    int GetFreeSoundId() override;
    int GetNumSounds() override;

    // One compare-and-swap of the channel's lock word from 0 to 1; never waits.
    bool LockSound(uint32_t channel);
    void UnlockSound(uint32_t channel);
    // The first channel that is empty or whose instance is released (that
    // instance is deleted); channels whose lock is taken are skipped. -1 when none.
    int FindFreeChannel();
    // The post-render pass: each channel's live instance applies its requests.
    void RenderNotification();
    // Runs the pass for one instance on the calling thread when no render
    // thread exists to do it; false when one does.
    bool MaintainInline(MixerSoundInstance* instance);

    // The loaders (file name with extension); on success the slot holds the sound.
    bool LoadWAVSound(unsigned int id, const std::string& fileName);
    bool LoadOGGSound(unsigned int id, const std::string& fileName);
    bool LoadAUSound(unsigned int id, const std::string& fileName);

    const SoundFormat& GetMixerFormat() const { return mMixerFormat; }
    const SoundBuffer& GetSoundBuffer(unsigned int id) const { return mSounds[id]; }
    SoundMixer& GetMixer() { return mMixer; }
    MixerSoundInstance* GetChannel(uint32_t channel) const { return mChannels[channel].load(); }

private:
    template <typename Loader>
    bool LoadInto(unsigned int id, const std::string& fileName, Loader loader);
    void DeleteChannel(uint32_t channel);

    Platform::AudioOutput* mOutput;
    SoundMixer mMixer;
    SoundFormat mMixerFormat;
    std::array<std::atomic<MixerSoundInstance*>, MAX_CHANNELS> mChannels;
    std::array<std::unique_ptr<Varispeed>, MAX_CHANNELS> mVarispeedUnits;
    std::array<SoundBuffer, MAX_SOUNDS> mSounds;
    std::atomic<double> mVolume{0.8};
    std::array<std::atomic<uint32_t>, MAX_CHANNELS> mChannelLocks;
};

} // namespace Quib

#pragma once
// A SoundInstance of the MixerSoundManager. Game code never touches the
// mixer: it stores new values here and posts request bits in one atomic
// word. After each render cycle the manager runs DoPostRenderMaintenance on
// the render thread, which consumes the bits in a fixed order, moves the
// state machine and reconfigures this channel's mixer input. Render copies
// the sound into the mixer. Release is a handshake: the caller waits until
// the render thread has disconnected the instance.
#include "framework/sound/MixerInputSource.h"
#include "framework/sound/SoundInstance.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace Quib {

class MixerSoundManager;
class SoundBuffer;
class SoundMixer;
class Varispeed;

class MixerSoundInstance final : public SoundInstance, public MixerInputSource {
public:
    enum State : int32_t {
        CREATED = 0,  // never played
        PLAYING = 1,
        FINISHED = 2, // a sound that does not loop reached its end
        PLAYED = 3,   // stopped or finished; silent
        RELEASED = 4, // disconnected for good; the channel may be reused
    };
    enum Request : uint32_t {
        kPlay = 0x80,
        kStop = 0x40,
        kRelease = 0x20,
        kPan = 0x10,
        kVolume = 0x08,
        kPitch = 0x04,
    };

    MixerSoundInstance(MixerSoundManager* manager, SoundBuffer* buffer, uint32_t channel, Varispeed* varispeed);
    ~MixerSoundInstance() override;

    void Release() override;
    void AutoRelease() override;
    void SetBaseVolume(double volume) override;
    void SetBasePan(int pan) override;
    void AdjustPitch(double semitones) override;
    void SetVolume(double volume) override;
    void SetPan(int pan) override;
    bool Play(bool looping, bool autoRelease) override;
    void Stop() override;
    bool IsPlaying() override;
    bool IsReleased() override;
    double GetVolume() override;

    // Posts the volume again (the manager's effects volume changed).
    void RehupVolume();
    // Whether the last Play asked for auto-release.
    bool RequestedAutoRelease() const { return mRequestAutoRelease.load(std::memory_order_relaxed); }

    // Render thread: the channel's render callback.
    bool Render(float* out, uint32_t frames) override;
    // Render thread, with the channel lock held, for an instance not yet RELEASED.
    int DoPostRenderMaintenance(SoundMixer& mixer, double managerVolume);

    const SoundBuffer* GetBuffer() const { return mBuffer; }
    State GetState() const { return State(mState.load()); }
    uint32_t GetChannel() const { return mChannel; }
    uint32_t GetFramePos() const { return mFramePos; }
    bool IsUsingVarispeed() const { return mUsingVarispeed; }

private:
    void Post(uint32_t bits) { mRequests.fetch_or(bits); }
    bool TestAndClear(uint32_t bit) { return (mRequests.fetch_and(~bit) & bit) != 0; }
    bool FeedAudioUnit(float* out, uint32_t frames);
    void Disconnect(SoundMixer& mixer);

    MixerSoundManager* mSoundManager;
    SoundBuffer* mBuffer;
    Varispeed* mVarispeedUnit;
    uint32_t mChannel;

    // Render thread only.
    uint32_t mFramePos = 0;
    bool mUsingVarispeed = false;
    bool mLooping = false;
    bool mAutoRelease = false;

    // Written by game code before it posts the matching bit; read by the
    // render thread after consuming it.
    std::atomic<bool> mRequestLooping{false};
    std::atomic<bool> mRequestAutoRelease{false};
    std::atomic<int32_t> mBasePan;
    std::atomic<int32_t> mPan{0};
    std::atomic<double> mBaseVolume;
    std::atomic<double> mVolume{1.0};
    std::atomic<double> mPitchRate{1.0};

    std::atomic<int32_t> mState{CREATED};
    std::mutex mMutex;
    std::condition_variable mCondition;
    std::atomic<uint32_t> mRequests{0};
};

} // namespace Quib

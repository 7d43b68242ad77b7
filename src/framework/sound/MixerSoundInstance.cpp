/*
 * Carries a mixer sound through its states by request bits: each game-thread setter stores its
 * value and then posts a bit, and DoPostRenderMaintenance, run with the channel lock held,
 * consumes play, stop, finish and release before volume, pan and pitch. Render copies raw frames
 * of the shared SoundBuffer. A pitch change puts the channel's Varispeed in front of the mixer
 * input for good, after which play and finish switch the varispeed's input instead. Release blocks
 * until maintenance stores RELEASED.
 */
#include "framework/sound/MixerSoundInstance.h"

#include "core/Debug.h"
#include "framework/sound/MixerSoundManager.h"
#include "framework/sound/SoundBuffer.h"
#include "framework/sound/SoundMixer.h"
#include "framework/sound/Varispeed.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

namespace Quib {

MixerSoundInstance::MixerSoundInstance(MixerSoundManager* manager, SoundBuffer* buffer, uint32_t channel,
                                       Varispeed* varispeed)
    : mSoundManager(manager)
    , mBuffer(buffer)
    , mVarispeedUnit(varispeed)
    , mChannel(channel)
    , mBasePan(buffer ? buffer->mBasePan : 0)
    , mBaseVolume(buffer ? buffer->mBaseVolume : 1.0)
{
    // The first maintenance gives the mixer input this sound's volume and pan.
    Post(kVolume | kPan);
    if (mBuffer)
        mVarispeedUnit->SetFormat(mBuffer->mFormat.mChannelsPerFrame);
    mVarispeedUnit->Initialize();
}

MixerSoundInstance::~MixerSoundInstance()
{
    Release();
}

void MixerSoundInstance::Release()
{
    Stop();
    Post(kRelease);
    // Returns at once if already released, or when the manager, lacking a render thread, has just
    // run maintenance here and consumed kStop and kRelease itself.
    if (IsReleased() || mSoundManager->MaintainInline(this))
        return;
    std::unique_lock<std::mutex> lock(mMutex);
    // Maintenance stores RELEASED under mMutex before notifying, so the state cannot change
    // between this test and the wait; the loop absorbs spurious wakeups.
    while (mState.load() != RELEASED) {
        OutputDebug("%s: Waiting for sound maintenance thread to clean-up. (mState != RELEASED)\n", "Release");
        mCondition.wait(lock);
    }
}

void MixerSoundInstance::AutoRelease()
{
    // Releasing here rather than marking the instance: the stop of a playing
    // sound drops the auto-release mark, which would keep the channel forever.
    Stop();
    Post(kRelease);
}

void MixerSoundInstance::SetBaseVolume(double volume)
{
    mBaseVolume.store(volume, std::memory_order_relaxed);
    Post(kVolume);
}

void MixerSoundInstance::SetBasePan(int pan)
{
    mBasePan.store(pan, std::memory_order_relaxed);
    Post(kPan);
}

void MixerSoundInstance::AdjustPitch(double semitones)
{
    // The rate is 2^(semitones/12): +12 gives 2.0, -12 gives 0.5, 0 gives 1.0.
    mPitchRate.store(std::pow(1.0594630943592953, semitones), std::memory_order_relaxed);
    Post(kPitch);
}

void MixerSoundInstance::SetVolume(double volume)
{
    mVolume.store(volume, std::memory_order_relaxed);
    Post(kVolume);
}

void MixerSoundInstance::SetPan(int pan)
{
    mPan.store(pan, std::memory_order_relaxed);
    Post(kPan);
}

bool MixerSoundInstance::Play(bool looping, bool autoRelease)
{
    if (!mBuffer)
        return false;
    // Stored before kPlay is posted, since maintenance reads them only after clearing that bit.
    mRequestLooping.store(looping, std::memory_order_relaxed);
    mRequestAutoRelease.store(autoRelease, std::memory_order_relaxed);
    Post(kPlay);
    return true;
}

void MixerSoundInstance::Stop()
{
    if (mBuffer)
        Post(kStop);
}

bool MixerSoundInstance::IsPlaying()
{
    if (!mBuffer)
        return false;
    while (!mSoundManager->LockSound(mChannel)) {
        OutputDebug("%s(): mSoundManager unable to LockSound( 0x%08lx )\n", "IsPlaying", (unsigned long)mChannel);
        std::this_thread::yield();
    }
    // Read under the channel lock; a kPlay not yet consumed counts as playing, so this is true
    // right after Play returns.
    const bool playing = mState.load() == PLAYING || (mRequests.load() & kPlay) != 0;
    mSoundManager->UnlockSound(mChannel);
    return playing;
}

bool MixerSoundInstance::IsReleased()
{
    return mState.load() == RELEASED;
}

double MixerSoundInstance::GetVolume()
{
    return mVolume.load(std::memory_order_relaxed);
}

void MixerSoundInstance::RehupVolume()
{
    Post(kVolume);
}

bool MixerSoundInstance::Render(float* out, uint32_t frames)
{
    return FeedAudioUnit(out, frames);
}

bool MixerSoundInstance::FeedAudioUnit(float* out, uint32_t frames)
{
    const uint32_t frameBytes = mBuffer->mFormat.mBytesPerFrame;
    uint32_t written = 0;
    if (mState.load(std::memory_order_relaxed) == PLAYING) {
        const uint32_t total = mBuffer->GetFrameCount();
        const uint8_t* data = mBuffer->mData ? mBuffer->mData->data() : nullptr;
        // An empty sound that does not loop ends at once instead of playing silence for good.
        if (total == 0 && !mLooping)
            mState.store(FINISHED);
        // With 100 frames, position 90 and 32 asked: 10 frames are copied, then a looping sound
        // wraps to 0 and copies 22 more, while a one-shot stops, is marked FINISHED and leaves 22
        // frames to the zero fill below.
        while (mFramePos < total && written < frames) {
            const uint32_t count = std::min(frames - written, total - mFramePos);
            std::memcpy(reinterpret_cast<uint8_t*>(out) + size_t(written) * frameBytes,
                        data + size_t(mFramePos) * frameBytes, size_t(count) * frameBytes);
            written += count;
            mFramePos += count;
            if (mFramePos == total) {
                if (!mLooping) {
                    mState.store(FINISHED);
                    break;
                }
                mFramePos = 0;
            }
        }
    }
    std::memset(reinterpret_cast<uint8_t*>(out) + size_t(written) * frameBytes, 0,
                size_t(frames - written) * frameBytes);
    // False, meaning silence, only when no frame was copied.
    return written > 0;
}

void MixerSoundInstance::Disconnect(SoundMixer& mixer)
{
    mixer.SetInputSource(int(mChannel), nullptr);
    if (mUsingVarispeed)
        mVarispeedUnit->SetInput(nullptr);
}

int MixerSoundInstance::DoPostRenderMaintenance(SoundMixer& mixer, double managerVolume)
{
    const int input = int(mChannel);
    const uint32_t channels = mBuffer ? mBuffer->mFormat.mChannelsPerFrame : 1;
    int32_t s = mState.load();

    // kPlay is cleared even while PLAYING, so a repeated Play neither restarts the sound nor
    // changes its looping.
    if (TestAndClear(kPlay) && (s == CREATED || s == PLAYED)) {
        mFramePos = 0;
        mLooping = mRequestLooping.load(std::memory_order_relaxed);
        mAutoRelease = mRequestAutoRelease.load(std::memory_order_relaxed);
        if (mUsingVarispeed) {
            mVarispeedUnit->SetInput(this);
        } else {
            mixer.SetInputFormat(input, channels);
            mixer.SetInputSource(input, this);
        }
        s = PLAYING;
    }

    // A stopped sound keeps its callback, which now renders silence; a
    // finished one is disconnected.
    if (TestAndClear(kStop) && s == PLAYING) {
        // Play and Stop posted before one pass both take effect: the sound connects, then is
        // stopped at once into PLAYED, its input still rendering silence.
        mFramePos = 0;
        mAutoRelease = false;
        s = PLAYED;
    } else if (s == FINISHED) {
        if (mUsingVarispeed)
            mVarispeedUnit->SetInput(nullptr);
        else
            mixer.SetInputSource(input, nullptr);
        s = PLAYED;
    }

    // Stop clears mAutoRelease, so only a sound that finished on its own is released
    // automatically.
    if (TestAndClear(kRelease) || (mAutoRelease && s == PLAYED)) {
        Disconnect(mixer);
        mUsingVarispeed = false;
        mVarispeedUnit->Uninitialize();
        std::lock_guard<std::mutex> lock(mMutex);
        mState.store(RELEASED);
        mCondition.notify_all();
        // The waiting thread may delete the instance as soon as the mutex is free.
        return 0;
    }

    if (TestAndClear(kVolume)) {
        const double gain = managerVolume * mBaseVolume.load(std::memory_order_relaxed) *
                            mVolume.load(std::memory_order_relaxed);
        // The gain is manager × base × instance volume, sent as its cube root: 0.5 × 1 × 0.25 =
        // 0.125 becomes 0.5.
        mixer.SetInputVolume(input, std::cbrt(float(gain)));
    }
    if (TestAndClear(kPan)) {
        // Summed in 64 bits so the int sum cannot overflow; pan -10000 maps to 0, 0 to 0.5 and
        // 10000 to 1, with nothing clamped outside that range.
        const int64_t pan = int64_t(mBasePan.load(std::memory_order_relaxed)) + mPan.load(std::memory_order_relaxed);
        mixer.SetInputPan(input, (float(pan) + 10000.0f) / 20000.0f);
    }
    if (TestAndClear(kPitch)) {
        // Once in the chain, the varispeed stage stays there until release.
        if (!mUsingVarispeed) {
            mUsingVarispeed = true;
            mixer.SetInputFormat(input, channels);
            mixer.SetInputSource(input, mVarispeedUnit);
            if (s == PLAYING)
                mVarispeedUnit->SetInput(this);
        }
        mVarispeedUnit->SetRate(float(mPitchRate.load(std::memory_order_relaxed)));
    }
    mState.store(s);
    return 0;
}

} // namespace Quib

/*
 * Owns a fixed table of sound buffers and a fixed set of channels, each with its own Varispeed and
 * at most one MixerSoundInstance, all feeding one SoundMixer added to the platform output. Game
 * code gets instances from GetSoundInstance; after each mixer render, RenderNotification runs
 * every live instance's maintenance on the render thread. A per-channel flag taken by
 * compare-and-swap keeps maintenance, channel reuse and deletion from overlapping: the render side
 * skips a busy channel, other callers yield until it is free.
 */
#include "framework/sound/MixerSoundManager.h"

#include "framework/sound/MixerSoundInstance.h"
#include "framework/sound/SoundLoaders.h"
#include "platform/AudioOutput.h"

#include <thread>

namespace Quib {

// Without an output the mixer runs at the default sample rate and is added to nothing, so no
// render thread drives maintenance.
MixerSoundManager::MixerSoundManager(Platform::AudioOutput* output)
    : mOutput(output)
    , mMixer([this] { RenderNotification(); })
    , mMixerFormat(SoundFormat::MixerFormat(
          output ? output->SampleRate() : Platform::AudioOutput::kDefaultSampleRate, Platform::AudioOutput::kChannels))
{
    for (uint32_t channel = 0; channel < MAX_CHANNELS; ++channel) {
        mVarispeedUnits[channel] = std::make_unique<Varispeed>(SoundMixer::kMaxBlockFrames);
        mChannels[channel].store(nullptr);
        mChannelLocks[channel].store(0);
    }
    if (mOutput)
        mOutput->AddSource(&mMixer);
}

MixerSoundManager::~MixerSoundManager()
{
    // The render thread still runs here and confirms each release.
    ReleaseChannels();
    // Channels go first, so every instance is released and deleted before the buffers it reads are
    // cleared.
    ReleaseSounds();
    if (mOutput)
        mOutput->RemoveSource(&mMixer);
}

bool MixerSoundManager::Initialized()
{
    return mOutput != nullptr;
}

bool MixerSoundManager::LoadSound(unsigned int id, const std::string& name)
{
    if (id >= MAX_SOUNDS)
        return false;
    // Any instance of the old sound is released first; without an output the call reports success
    // though the slot holds no data.
    ReleaseSound(id);
    if (!Initialized())
        return true;
    // Tries the name with .wav, then .ogg, then .au, stopping at the first that loads.
    return LoadWAVSound(id, name + ".wav") || LoadOGGSound(id, name + ".ogg") || LoadAUSound(id, name + ".au");
}

int MixerSoundManager::LoadSound(const std::string& name)
{
    for (unsigned int id = 0; id < MAX_SOUNDS; ++id)
        if (mSounds[id].mData && mSounds[id].mName == name)
            return int(id);
    // With no loaded match, the highest free id is taken; a full table or a failed load gives -1.
    for (int id = MAX_SOUNDS - 1; id >= 0; --id)
        if (!mSounds[id].mData)
            return LoadSound(unsigned(id), name) ? id : -1;
    return -1;
}

void MixerSoundManager::ReleaseSound(unsigned int id)
{
    if (id >= MAX_SOUNDS || !mSounds[id].mData)
        return;
    for (uint32_t channel = 0; channel < MAX_CHANNELS; ++channel) {
        MixerSoundInstance* instance = mChannels[channel].load();
        // Only instances of this buffer are released; they stay in their channels until
        // FindFreeChannel or ReleaseChannels deletes them.
        if (instance && instance->GetBuffer() == &mSounds[id])
            instance->Release();
    }
    mSounds[id].Clear();
}

void MixerSoundManager::SetVolume(double volume)
{
    mVolume.store(volume);
    // Live instances only re-post kVolume; the new volume is read at their next maintenance.
    for (uint32_t channel = 0; channel < MAX_CHANNELS; ++channel)
        if (MixerSoundInstance* instance = mChannels[channel].load())
            instance->RehupVolume();
}

bool MixerSoundManager::SetBaseVolume(unsigned int id, double volume)
{
    if (id >= MAX_SOUNDS)
        return false;
    // Only instances created afterwards take the new base; existing ones copied it at
    // construction.
    mSounds[id].mBaseVolume = volume;
    return true;
}

bool MixerSoundManager::SetBasePan(unsigned int id, int pan)
{
    if (id >= MAX_SOUNDS)
        return false;
    mSounds[id].mBasePan = pan;
    return true;
}

SoundInstance* MixerSoundManager::GetSoundInstance(unsigned int id)
{
    if (id >= MAX_SOUNDS)
        return nullptr;
    const int channel = FindFreeChannel();
    if (channel < 0 || !mSounds[id].mData)
        return nullptr;
    auto* instance = new MixerSoundInstance(this, &mSounds[id], uint32_t(channel), mVarispeedUnits[channel].get());
    mChannels[channel].store(instance);
    return instance;
}

void MixerSoundManager::ReleaseSounds()
{
    for (unsigned int id = 0; id < MAX_SOUNDS; ++id)
        ReleaseSound(id);
}

void MixerSoundManager::ReleaseChannels()
{
    for (uint32_t channel = 0; channel < MAX_CHANNELS; ++channel) {
        MixerSoundInstance* instance = mChannels[channel].load();
        if (!instance)
            continue;
        instance->Release();
        // Release has returned, so the instance is RELEASED; taking the lock waits out any
        // maintenance pass still holding the channel before the delete.
        while (!LockSound(channel))
            std::this_thread::yield();
        DeleteChannel(channel);
        UnlockSound(channel);
    }
}

double MixerSoundManager::GetMasterVolume()
{
    return mMixer.GetMasterVolume();
}

void MixerSoundManager::SetMasterVolume(double volume)
{
    mMixer.SetMasterVolume(float(volume));
}

void MixerSoundManager::StopAllSounds()
{
    for (uint32_t channel = 0; channel < MAX_CHANNELS; ++channel) {
        MixerSoundInstance* instance = mChannels[channel].load();
        if (!instance)
            continue;
        // Read before Stop, because Stop clears the auto-release flag and would leave such a sound
        // holding its channel; these are released outright.
        const bool autoRelease = instance->RequestedAutoRelease();
        instance->Stop();
        if (autoRelease)
            instance->Release();
    }
}

int MixerSoundManager::GetFreeSoundId()
{
    for (unsigned int id = 0; id < MAX_SOUNDS; ++id)
        if (!mSounds[id].mData)
            return int(id);
    return -1;
}

int MixerSoundManager::GetNumSounds()
{
    int count = 0;
    for (const SoundBuffer& sound : mSounds)
        count += sound.mData ? 1 : 0;
    return count;
}

bool MixerSoundManager::LockSound(uint32_t channel)
{
    uint32_t expected = 0;
    // 0 means free and 1 taken; only one caller's swap from 0 can succeed.
    return mChannelLocks[channel].compare_exchange_strong(expected, 1);
}

void MixerSoundManager::UnlockSound(uint32_t channel)
{
    mChannelLocks[channel].store(0);
}

void MixerSoundManager::DeleteChannel(uint32_t channel)
{
    MixerSoundInstance* instance = mChannels[channel].exchange(nullptr);
    delete instance;
}

int MixerSoundManager::FindFreeChannel()
{
    for (uint32_t channel = 0; channel < MAX_CHANNELS; ++channel) {
        if (!LockSound(channel))
            continue;
        MixerSoundInstance* instance = mChannels[channel].load();
        // A released instance is deleted with the lock held, so no maintenance pass can be running
        // on it; a busy channel is skipped, not waited for.
        const bool free = !instance || instance->IsReleased();
        if (instance && free)
            DeleteChannel(channel);
        UnlockSound(channel);
        if (free)
            return int(channel);
    }
    return -1;
}

void MixerSoundManager::RenderNotification()
{
    const double volume = mVolume.load();
    for (uint32_t channel = 0; channel < MAX_CHANNELS; ++channel) {
        // A channel held by game code is skipped this cycle; its posted bits stay for the next
        // pass.
        if (!LockSound(channel))
            continue;
        MixerSoundInstance* instance = mChannels[channel].load();
        if (instance && !instance->IsReleased())
            instance->DoPostRenderMaintenance(mMixer, volume);
        UnlockSound(channel);
    }
}

bool MixerSoundManager::MaintainInline(MixerSoundInstance* instance)
{
    // With a render thread, Release waits on it instead; otherwise maintenance runs here on the
    // caller's thread.
    if (mOutput && mOutput->HasRenderThread())
        return false;
    const uint32_t channel = instance->GetChannel();
    while (!LockSound(channel))
        std::this_thread::yield();
    if (!instance->IsReleased())
        instance->DoPostRenderMaintenance(mMixer, mVolume.load());
    UnlockSound(channel);
    return true;
}

template <typename Loader>
bool MixerSoundManager::LoadInto(unsigned int id, const std::string& fileName, Loader loader)
{
    // Loads into a temporary so a failed load leaves the slot as it was; the slot's base volume
    // and pan are kept.
    SoundBuffer loaded;
    if (id >= MAX_SOUNDS || !loader(loaded, fileName, mMixerFormat))
        return false;
    SoundBuffer& slot = mSounds[id];
    slot.mName = std::move(loaded.mName);
    slot.mFormat = loaded.mFormat;
    slot.mData = std::move(loaded.mData);
    return true;
}

bool MixerSoundManager::LoadWAVSound(unsigned int id, const std::string& fileName)
{
    return LoadInto(id, fileName, Quib::LoadWAVSound);
}

bool MixerSoundManager::LoadOGGSound(unsigned int id, const std::string& fileName)
{
    return LoadInto(id, fileName, Quib::LoadOGGSound);
}

bool MixerSoundManager::LoadAUSound(unsigned int id, const std::string& fileName)
{
    return LoadInto(id, fileName, Quib::LoadAUSound);
}

} // namespace Quib

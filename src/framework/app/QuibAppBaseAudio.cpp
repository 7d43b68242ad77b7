// The audio controls: the user's volumes and a counted mute, applied to the
// sound services. Without them (no audio device, or an application that
// makes none) the stored volumes and mute counts are kept all the same, so
// the settings stay right.
#include "framework/app/QuibAppBase.h"
#include "framework/sound/MusicInterface.h"
#include "framework/sound/SoundInstance.h"
#include "framework/sound/SoundManager.h"

namespace Quib {

void QuibAppBase::PlaySample(int soundId)
{
    if (!mSoundManager)
        return;
    if (SoundInstance* instance = mSoundManager->GetSoundInstance(unsigned(soundId)))
        instance->Play(false, true);
}

void QuibAppBase::PlaySample(int soundId, int pan)
{
    if (!mSoundManager)
        return;
    if (SoundInstance* instance = mSoundManager->GetSoundInstance(unsigned(soundId))) {
        instance->SetPan(pan);
        instance->Play(false, true);
    }
}

double QuibAppBase::GetMasterVolume()
{
    return mSoundManager ? mSoundManager->GetMasterVolume() : 0.0;
}

void QuibAppBase::SetMasterVolume(double volume)
{
    mSfxVolume = volume;
    if (mSoundManager)
        mSoundManager->SetMasterVolume(volume);
}

double QuibAppBase::GetMusicVolume()
{
    return mMusicVolume;
}

double QuibAppBase::GetSfxVolume()
{
    return mSfxVolume;
}

bool QuibAppBase::IsMuted()
{
    return mMuteCount > 0;
}

void QuibAppBase::SetMusicVolume(double volume)
{
    mMusicVolume = volume;
    if (mMusicInterface)
        mMusicInterface->SetVolume(IsMuted() ? 0.0 : volume);
}

void QuibAppBase::SetSfxVolume(double volume)
{
    mSfxVolume = volume;
    if (mSoundManager)
        mSoundManager->SetVolume(IsMuted() ? 0.0 : volume);
}

// Muting never touches the stored volumes; re-applying them through the
// virtual setters lets an application's own setters see every change.
void QuibAppBase::Mute(bool autoMute)
{
    ++mMuteCount;
    if (autoMute)
        ++mAutoMuteCount;
    SetMusicVolume(mMusicVolume);
    SetSfxVolume(mSfxVolume);
}

void QuibAppBase::Unmute(bool autoMute)
{
    if (mMuteCount > 0) {
        --mMuteCount;
        if (autoMute)
            --mAutoMuteCount;
    }
    SetMusicVolume(mMusicVolume);
    SetSfxVolume(mSfxVolume);
}

} // namespace Quib

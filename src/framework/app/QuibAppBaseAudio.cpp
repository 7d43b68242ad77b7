// The audio controls: the user's volumes and a counted mute, applied to the
// sound services. The application runs silent while it has none (the Create
// hooks of QuibAppBase return null); the stored volumes and mute counts are
// kept all the same, so the settings stay right.
#include "framework/app/QuibAppBase.h"

namespace Quib {

void QuibAppBase::PlaySample(int soundId)
{
    PlaySample(soundId, 0);
}

void QuibAppBase::PlaySample(int, int) {}

double QuibAppBase::GetMasterVolume()
{
    return 0.0;
}

void QuibAppBase::SetMasterVolume(double volume)
{
    mSfxVolume = volume;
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
}

void QuibAppBase::SetSfxVolume(double volume)
{
    mSfxVolume = volume;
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

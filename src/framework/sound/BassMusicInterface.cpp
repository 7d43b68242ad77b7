/*
 * Plays music through the gBass player: each song id maps to a BassMusicInfo in mSongs holding
 * either a file stream handle or a module handle loaded from memory. Methods that act on one song
 * look it up first and do nothing, or return -1 or false, for an unknown id. Volumes are doubles
 * up to each song's cap, turned into whole percentages for the player. Fades only set a per-song
 * step; Update must be called repeatedly to move the volume, send it, and stop songs that faded
 * out when asked to. The constructor starts the player the other calls use and the destructor
 * stops and frees it.
 */
#include "framework/sound/BassMusicInterface.h"

#include "pak/PakInterface.h"

#include <algorithm>
#include <vector>

namespace Quib {

namespace {

constexpr int kPlayerRate = 44100;

// The player takes whole percentages; volumes are truncated, not rounded.
int Percent(double value)
{
    // The negated test also sends NaN to 0; 0.567 gives 56.
    if (!(value > 0.0))
        return 0;
    if (value >= 1.0)
        return 100;
    return int(value * 100.0);
}

// The whole file through the pack-aware reader; false when it does not open.
bool ReadWholeFile(const std::string& file, std::vector<uint8_t>* data)
{
    PFILE* in = p_fopen(file.c_str(), "rb");
    if (!in)
        return false;
    // The size comes from seeking to the end; a negative ftell gives an empty buffer, and the
    // buffer is cut to what was actually read, so a short read shrinks it.
    p_fseek(in, 0, SEEK_END);
    int size = p_ftell(in);
    p_fseek(in, 0, SEEK_SET);
    data->resize(size_t(std::max(size, 0)));
    data->resize(p_fread(data->data(), 1, data->size(), in));
    p_fclose(in);
    return true;
}

} // namespace

BassMusicInterface::BassMusicInterface(Platform::AudioOutput* output)
{
    LoadBassDLL();
    gBass->Init(output, kPlayerRate);
    gBass->Start();
    // Modules load with volume ramping and looping unless these flags are changed before
    // LoadMusic.
    mModuleLoadFlags = int32_t(kMusicRamp | kMusicLoop);
}

BassMusicInterface::~BassMusicInterface()
{
    gBass->Stop();
    gBass->Free();
}

BassMusicInfo* BassMusicInterface::Find(int id)
{
    auto it = mSongs.find(id);
    return it == mSongs.end() ? nullptr : &it->second;
}

void BassMusicInterface::SendVolume(const BassMusicInfo& info)
{
    gBass->SetAttributes(info.GetHandle(), kKeepFrequency, Percent(info.mVolume), kKeepPan);
}

void BassMusicInterface::Free(const BassMusicInfo& info)
{
    if (info.mStreamHandle != 0)
        gBass->FreeStream(info.mStreamHandle);
    else
        gBass->FreeModule(info.mMusicHandle);
}

bool BassMusicInterface::LoadMusic(int id, const std::string& file)
{
    BassMusicInfo info;
    StreamKind kind;
    // Kinds StreamKindOf knows are streamed from the file; anything else is read whole into memory
    // and loaded as a module.
    if (StreamKindOf(file, &kind)) {
        info.mStreamHandle = gBass->CreateFileStream(file, 0);
    } else {
        std::vector<uint8_t> data;
        if (!ReadWholeFile(file, &data))
            return false;
        info.mMusicHandle = gBass->LoadModule(data.data(), data.size(), uint32_t(mModuleLoadFlags), 0);
    }
    // A handle of 0 means the load failed.
    if (info.GetHandle() == 0)
        return false;
    // An id already in use keeps its first song: the new handles are freed, yet true is returned.
    if (!mSongs.emplace(id, info).second)
        Free(info);
    return true;
}

// Stops, moves to the start of the order and plays from there.
void BassMusicInterface::PlayModuleAt(MusicHandle handle, int order, uint32_t flags)
{
    gBass->StopChannel(handle);
    // Only the low 16 bits of order are used, so -1 becomes 0xFFFF.
    gBass->SetOrderPosition(handle, order & 0xFFFF, 0);
    gBass->SetFlags(handle, flags);
    gBass->Play(handle, false);
}

void BassMusicInterface::PlayStream(MusicHandle handle, int offset, bool noLoop)
{
    gBass->SetFlags(handle, noLoop ? 0 : kMusicLoop);
    // The byte position is set only for a positive offset, and only after Play.
    gBass->Play(handle, offset != -1);
    if (offset > 0)
        gBass->SetBytePosition(handle, uint64_t(offset));
}

void BassMusicInterface::PlayMusic(int id, int offset, bool noLoop)
{
    BassMusicInfo* info = Find(id);
    if (!info)
        return;
    // Cancels any fade and starts at the song's cap, sent before playback begins.
    info->mFadeStep = 0.0;
    info->mVolume = info->mVolumeCap;
    info->mStopWhenSilent = noLoop;
    SendVolume(*info);
    gBass->StopChannel(info->GetHandle());
    if (info->mMusicHandle != 0)
        PlayModuleAt(info->mMusicHandle, offset, kMusicPositionReset | kMusicRamp | (noLoop ? 0 : kMusicLoop));
    else
        PlayStream(info->mStreamHandle, offset, noLoop);
}

void BassMusicInterface::StopMusic(int id)
{
    BassMusicInfo* info = Find(id);
    if (!info)
        return;
    // Volume 0 makes a later FadeIn rise from silence, and a FadeOut on it sets no step.
    info->mVolume = 0.0;
    gBass->StopChannel(info->GetHandle());
}

void BassMusicInterface::PauseMusic(int id)
{
    if (BassMusicInfo* info = Find(id))
        gBass->Pause(info->GetHandle());
}

void BassMusicInterface::ResumeMusic(int id)
{
    if (BassMusicInfo* info = Find(id))
        gBass->Resume(info->GetHandle());
}

void BassMusicInterface::StopAllMusic()
{
    for (auto& [id, info] : mSongs)
        StopMusic(id);
}

void BassMusicInterface::UnloadMusic(int id)
{
    BassMusicInfo* info = Find(id);
    if (!info)
        return;
    // Stop and free use info before erase invalidates it.
    StopMusic(id);
    Free(*info);
    mSongs.erase(id);
}

void BassMusicInterface::UnloadAllMusic()
{
    StopAllMusic();
    for (auto& [id, info] : mSongs)
        Free(info);
    mSongs.clear();
}

void BassMusicInterface::PauseAllMusic()
{
    for (auto& [id, info] : mSongs)
        if (gBass->GetState(info.GetHandle()) == kMusicPlaying)
            gBass->Pause(info.GetHandle());
}

void BassMusicInterface::ResumeAllMusic()
{
    for (auto& [id, info] : mSongs)
        if (gBass->GetState(info.GetHandle()) == kMusicPaused)
            gBass->Resume(info.GetHandle());
}

void BassMusicInterface::FadeIn(int id, int offset, double step, bool noLoop)
{
    BassMusicInfo* info = Find(id);
    if (!info)
        return;
    info->mFadeStep = step;
    info->mStopWhenSilent = noLoop;
    gBass->StopChannel(info->GetHandle());
    SendVolume(*info);
    // A module with offset -1 is played without moving its order position here; otherwise it
    // restarts at that order.
    if (info->mMusicHandle == 0)
        PlayStream(info->mStreamHandle, offset, noLoop);
    else if (offset == -1)
        gBass->Play(info->mMusicHandle, true);
    else
        PlayModuleAt(info->mMusicHandle, offset, kMusicRamp | (noLoop ? 0 : kMusicLoop));
}

void BassMusicInterface::FadeOut(int id, bool stopWhenSilent, double step)
{
    BassMusicInfo* info = Find(id);
    if (!info)
        return;
    // A silent song gets no falling step, so Update will not stop it later; FadeOutAll sets the
    // step on every song regardless.
    if (info->mVolume != 0.0)
        info->mFadeStep = -step;
    info->mStopWhenSilent = stopWhenSilent;
}

void BassMusicInterface::FadeOutAll(bool stopWhenSilent, double step)
{
    for (auto& [id, info] : mSongs) {
        info.mStopWhenSilent = stopWhenSilent;
        info.mFadeStep = -step;
    }
}

void BassMusicInterface::SetSongVolume(int id, double volume)
{
    BassMusicInfo* info = Find(id);
    if (!info)
        return;
    info->mVolume = volume;
    SendVolume(*info);
}

void BassMusicInterface::SetSongMaxVolume(int id, double volume)
{
    BassMusicInfo* info = Find(id);
    if (!info)
        return;
    info->mVolumeCap = volume;
    // The current volume is lowered to a new cap but never raised.
    info->mVolume = std::min(info->mVolume, volume);
    SendVolume(*info);
}

bool BassMusicInterface::IsPlaying(int id)
{
    BassMusicInfo* info = Find(id);
    return info && gBass->GetState(info->GetHandle()) == kMusicPlaying;
}

void BassMusicInterface::SetVolume(double volume)
{
    gBass->SetModuleVolume(Percent(volume));
    gBass->SetStreamVolume(Percent(volume));
}

void BassMusicInterface::SetMusicAmplify(int id, double amplify)
{
    if (BassMusicInfo* info = Find(id))
        gBass->SetAmplify(info->GetHandle(), Percent(amplify));
}

void BassMusicInterface::Update()
{
    // Each call moves the volume by one step, so the call rate sets the fade speed. Cap 1.0,
    // volume 0.9, step 0.25 gives 1.15, clamped to 1.0, and the fade ends. Falling from 0.5 by
    // 0.25 gives 0.25, then exactly 0.0, which is not below 0, so the stop comes one call later at
    // -0.25.
    for (auto& [id, info] : mSongs) {
        if (info.mFadeStep == 0.0)
            continue;
        info.mVolume += info.mFadeStep;
        if (info.mVolume > info.mVolumeCap) {
            info.mVolume = info.mVolumeCap;
            info.mFadeStep = 0.0;
        } else if (info.mVolume < 0.0) {
            info.mVolume = 0.0;
            info.mFadeStep = 0.0;
            if (info.mStopWhenSilent)
                gBass->StopChannel(info.GetHandle());
        }
        SendVolume(info);
    }
}

int BassMusicInterface::GetMusicOrder(int id)
{
    BassMusicInfo* info = Find(id);
    // -1 stands for an unknown id.
    return info ? gBass->GetOrderPosition(info->GetHandle()) : -1;
}

} // namespace Quib

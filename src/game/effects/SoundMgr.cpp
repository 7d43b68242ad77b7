/*
 * Turns sound requests into plays and runs the music duck and fade-outs, one tick per Update.
 * AddSound plays at once through PlaySample or queues the request in mDelayedSounds under the tick
 * it is due. Update advances mUpdateCnt, drains the due requests, then UpdateSounds steps the duck
 * factor and the fading instances. SyncState carries the queue and tick count through a record.
 */
#include "game/effects/SoundMgr.h"

#include <algorithm>
#include <tuple>

#include "core/Saturate.h"
#include "framework/app/QuibAppBase.h"
#include "framework/app/UpdateCounter.h"
#include "framework/sound/MusicInterface.h"
#include "framework/sound/SoundInstance.h"
#include "framework/sound/SoundManager.h"
#include "game/kit/GameMusic.h"
#include "game/playfield/RecordSync.h"
#include "orv/DataSync.h"

namespace Quib {

namespace {

// The duck moves the song between these factors: at -0.03 a tick, 1.0 falls to 0.4 in 20 ticks,
// and at +0.01 it climbs back in 60.
constexpr float kDuckedFactor = 0.4f;
constexpr float kFullFactor = 1.0f;
constexpr float kDuckStep = -0.03f;
constexpr float kRecoverStep = 0.01f;
constexpr double kFadeOutStep = 0.05;
// Records older than these versions carry no tick count or no volume, and reading them leaves that
// value as it was.
constexpr int32_t kUpdateCountVersion = 48;
constexpr int32_t kVolumeVersion = 49;

MusicInterface* AppMusic()
{
    return gQuibAppBase ? gQuibAppBase->mMusicInterface : nullptr;
}

// Requests due at the same tick keep their order, also through a record.
void SyncDelayedSounds(DataSync& sync, std::multimap<int32_t, SoundMgr::SoundDesc>& sounds)
{
    if (!sync.mReader) {
        int32_t count = int32_t(sounds.size());
        sync.SyncLong(count);
        for (auto& [due, desc] : sounds) {
            int32_t dueCount = due;
            sync.SyncLong(dueCount);
            desc.SyncState(sync);
        }
        return;
    }
    sounds.clear();
    int32_t count = 0;
    sync.SyncLong(count);
    if (count < 0 || count > kDataSyncMaxVectorCount)
        throw DataReaderException();
    for (int32_t i = 0; i < count; ++i) {
        int32_t due = 0;
        SoundMgr::SoundDesc desc;
        sync.SyncLong(due);
        desc.SyncState(sync);
        // Hinting at the end puts each request after those already read for the same tick, keeping
        // the written order.
        sounds.emplace_hint(sounds.end(), due, desc);
    }
}

} // namespace

bool SoundMgr::SoundDesc::operator<(const SoundDesc& other) const
{
    return std::tie(mSoundId, mPitch, mPan) < std::tie(other.mSoundId, other.mPitch, other.mPan);
}

void SoundMgr::SoundDesc::SyncState(DataSync& sync)
{
    sync.SyncLong(mMinInterval);
    sync.SyncLong(mSoundId);
    sync.SyncLong(mPan);
    // A NaN pitch would break the order of the repeat timers.
    SyncRecordFloat(sync, mPitch);
    if (sync.mVersion >= kVolumeVersion)
        SyncRecordFloat(sync, mVolume);
}

SoundMgr::SoundMgr(const GameMusic* music) : mMusic(music) {}

SoundMgr::~SoundMgr()
{
    KillAllSounds();
}

void SoundMgr::AddSound(int32_t sound, float pitch, int32_t pan, int32_t delay, int32_t minInterval, float volume)
{
    if (volume == 0)
        return;
    const SoundDesc desc{minInterval, sound, pan, pitch, volume};
    if (delay == 0)
        PlaySample(desc);
    else
        mDelayedSounds.emplace(SaturateToInt32(int64_t(mUpdateCnt) + delay), desc);
}

void SoundMgr::PlaySample(const SoundDesc& desc)
{
    // A new key gets an entry of 0, and 0 counts as never played.
    int32_t& lastPlayed = mLastPlayed[desc];
    const int32_t now = GetUpdateCount();
    // The count may wrap; the difference of the two stays right.
    if (lastPlayed != 0 && int32_t(uint32_t(now) - uint32_t(lastPlayed)) < desc.mMinInterval)
        return;
    // Stamped before the lookup below, so a request that finds no sound instance still blocks
    // repeats for the interval.
    lastPlayed = now;
    SoundManager* sounds = gQuibAppBase ? gQuibAppBase->mSoundManager : nullptr;
    SoundInstance* instance = sounds ? sounds->GetSoundInstance(unsigned(desc.mSoundId)) : nullptr;
    if (!instance)
        return;
    if (desc.mPitch != 0)
        instance->AdjustPitch(desc.mPitch);
    if (desc.mPan != 0)
        instance->SetPan(desc.mPan);
    if (desc.mVolume >= 0)
        instance->SetVolume(desc.mVolume);
    instance->Play(false, true);
}

void SoundMgr::AddFadeSound(SoundInstance* instance)
{
    if (instance)
        mFadingSounds.push_back(instance);
}

void SoundMgr::FadeMusic(int32_t ticks)
{
    if (!gQuibAppBase || gQuibAppBase->GetMusicVolume() <= 0 || gQuibAppBase->GetSfxVolume() <= 0)
        return;
    // The longer hold wins, so a short request cannot cut an ongoing duck.
    mMusicFadeHold = std::max(mMusicFadeHold, ticks);
    mMusicFadeStep = kDuckStep;
}

void SoundMgr::CancelFade()
{
    mMusicFadeHold = 0;
    mMusicFadeStep = 0;
    mMusicFactor = kFullFactor;
}

void SoundMgr::PauseMusic(bool pause)
{
    // Repeated calls with the same state make no pause or resume call; the state is kept even
    // without a music interface.
    if (pause == mMusicPaused)
        return;
    mMusicPaused = pause;
    if (MusicInterface* music = AppMusic()) {
        if (pause)
            music->PauseAllMusic();
        else
            music->ResumeAllMusic();
    }
}

void SoundMgr::Update()
{
    // Stepped through unsigned so the count wraps instead of overflowing.
    mUpdateCnt = int32_t(uint32_t(mUpdateCnt) + 1);
    while (!mDelayedSounds.empty() && mDelayedSounds.begin()->first <= mUpdateCnt) {
        const SoundDesc desc = mDelayedSounds.begin()->second;
        mDelayedSounds.erase(mDelayedSounds.begin());
        PlaySample(desc);
    }
    UpdateSounds();
}

void SoundMgr::UpdateSounds()
{
    // The hold counts down each tick; on reaching zero the duck turns into recovery.
    if (mMusicFadeHold > 0 && --mMusicFadeHold == 0)
        mMusicFadeStep = kRecoverStep;
    // The step stays in force while the factor rests at a bound.
    if (mMusicFadeStep != 0) {
        const float factor = std::clamp(mMusicFactor + mMusicFadeStep, kDuckedFactor, kFullFactor);
        // At a bound the clamp gives the same factor, so the song's volume is only set when it
        // really changes.
        if (factor != mMusicFactor) {
            mMusicFactor = factor;
            MusicInterface* music = AppMusic();
            if (music && mMusic)
                music->SetSongVolume(mMusic->SongPlaying(), double(factor));
        }
    }
    for (auto it = mFadingSounds.begin(); it != mFadingSounds.end();) {
        SoundInstance* instance = *it;
        // From volume 1.0 an instance fades in 20 ticks; a stopped one, or one that would reach 0,
        // is released and dropped.
        const double volume = instance->GetVolume() - kFadeOutStep;
        if (instance->IsPlaying() && volume > 0) {
            instance->SetVolume(volume);
            ++it;
        } else {
            instance->Release();
            it = mFadingSounds.erase(it);
        }
    }
}

void SoundMgr::KillAllSounds()
{
    mDelayedSounds.clear();
    for (SoundInstance* instance : mFadingSounds)
        instance->Release();
    mFadingSounds.clear();
}

void SoundMgr::Clear()
{
    mDelayedSounds.clear();
    mLastPlayed.clear();
    mUpdateCnt = 0;
    KillAllSounds();
}

void SoundMgr::SyncState(DataSync& sync)
{
    SyncDelayedSounds(sync, mDelayedSounds);
    if (sync.mVersion >= kUpdateCountVersion)
        sync.SyncLong(mUpdateCnt);
    if (sync.mReader)
        mLastPlayed.clear();
}

} // namespace Quib

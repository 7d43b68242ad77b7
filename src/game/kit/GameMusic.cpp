/*
 * Drives which song plays by mapping music ids to songs of the host's music interface and of the
 * module player under it. PlayMusic first fades out the fever, opening and ambience tracks. It
 * then starts one of the fixed tracks, or, for a positive id outside that set, makes sure the
 * level song's module is loaded from bytes handed over by the level-music thread and plays it from
 * that id's entry point. Intensity changes take two steps: SetMusicIntensityIncreasePending stores
 * the target in mCurMusic along with the current row, and UpdateMusic switches once the module
 * leaves that 16-row block. mLevelSongs is shared with the loading thread under mLevelSongLock,
 * and mMusicTracks keeps each loaded song's handle and native rate for SetMusicSpeed.
 */
#include "game/kit/GameMusic.h"

#include "core/Debug.h"
#include "framework/sound/BassMusicInterface.h"
#include "framework/sound/MusicPlayer.h"

#include <cmath>

namespace Quib {

namespace {

// Fade speeds are single precision: 0.01 per update is 0.009999999776482582.
constexpr float kFadeStep = 0.01f;
// The progress track fades in ten times slower than the other tracks.
constexpr float kProgressFadeStep = 0.001f;

constexpr int kFeverSong = 0;
constexpr int kOpeningSong = 1;
constexpr int kAmbienceSong = 2;
constexpr int kMenuSong = 3;
constexpr int kProgressSong = 4;
constexpr int kCreditsSong = 5;
constexpr int kFirstLevelSong = 6;
// kEntryPoints ids per level song; kLastIntensity is the highest level
// SetMusicIntensityIncreasePending accepts.
constexpr int kEntryPoints = 6;
constexpr int kLastIntensity = 6;
constexpr int kRowsPerSwitch = 16;

constexpr double kSemitone = 1.0594630943592953;
constexpr double kLowestRate = 100.0;
constexpr double kHighestRate = 100000.0;

// Level song n plays under the ids 6n + 1 .. 6n + 6; division truncates toward zero.
int LevelSongOf(int id)
{
    // Ids 7..12 give 1 and id 14 gives 2; ids 0 down to -5 also give 0, because the division
    // truncates toward zero.
    return (id - 1) / kEntryPoints;
}

} // namespace

BassMusicInterface* GameMusic::Player() const
{
    // Only an interface that casts to BassMusicInterface, with gBass present, counts; anything
    // else yields null and the module-level steps are skipped.
    if (!gBass)
        return nullptr;
    return dynamic_cast<BassMusicInterface*>(mHost->GetMusicInterface());
}

void GameMusic::LoadMusic(int id, const std::string& path)
{
    // Loading from a path goes through the generic interface; loadMusic then records a handle only
    // if the song ended up in the module player.
    if (MusicInterface* music = mHost->GetMusicInterface())
        music->LoadMusic(id, path);
    loadMusic(id);
}

void GameMusic::LoadMusic(int id, const uint8_t* data, size_t size)
{
    LoadMusicData(id, data, size);
    loadMusic(id);
}

bool GameMusic::LoadMusicData(int id, const uint8_t* data, size_t size)
{
    BassMusicInterface* music = Player();
    if (!music)
        return false;
    MusicHandle handle = gBass->LoadModule(data, size, uint32_t(music->mModuleLoadFlags), 0);
    // A handle of 0 means the data did not load as a module.
    if (handle == 0)
        return false;
    BassMusicInfo info;
    info.mMusicHandle = handle;
    // emplace keeps an existing entry for id, so the new handle is freed and the old song stays,
    // yet true is still returned.
    if (!music->mSongs.emplace(id, info).second)
        gBass->FreeModule(handle);
    return true;
}

void GameMusic::loadMusic(int id)
{
    BassMusicInterface* music = Player();
    if (!music)
        return;
    auto song = music->mSongs.find(id);
    if (song == music->mSongs.end())
        return;
    MusicInfo& info = mMusicTracks[id];
    info.mHandle = song->second.GetHandle();
    int frequency = 0;
    // mFrequency keeps its previous value when the attributes cannot be read.
    if (gBass->GetAttributes(info.mHandle, &frequency, nullptr, nullptr))
        info.mFrequency = uint32_t(frequency);
}

void GameMusic::StopMusic(int exceptId)
{
    BassMusicInterface* music = Player();
    if (!music)
        return;
    for (auto& [id, song] : music->mSongs) {
        if (id == exceptId)
            continue;
        song.mVolume = 0.0;
        gBass->StopChannel(song.GetHandle());
    }
}

void GameMusic::UnloadMusicTracks()
{
    StopMusic(-1);
    BassMusicInterface* music = Player();
    if (!music)
        return;
    for (auto song = music->mSongs.begin(); song != music->mSongs.end();) {
        // Songs 0..5 are the fixed tracks and stay loaded; only level songs, numbered from 6, are
        // freed.
        if (song->first <= kCreditsSong) {
            ++song;
            continue;
        }
        // The stream handle is freed when it is set, otherwise the module handle.
        if (song->second.mStreamHandle != 0)
            gBass->FreeStream(song->second.mStreamHandle);
        else if (song->second.mMusicHandle != 0)
            gBass->FreeModule(song->second.mMusicHandle);
        mMusicTracks.erase(song->first);
        // erase returns the next element, so the loop goes on without using an invalidated
        // iterator.
        song = music->mSongs.erase(song);
    }
}

void GameMusic::FadeOutFixedTracks()
{
    MusicInterface* music = mHost->GetMusicInterface();
    if (!music)
        return;
    for (int song : {kFeverSong, kOpeningSong, kAmbienceSong})
        music->FadeOut(song, false, kFadeStep);
}

void GameMusic::PlayMusic(int id, bool loop, int offset)
{
    // Saved before any branch changes mCurMusic; the level-song path and the final volume check
    // compare against it.
    int previous = mCurMusic;
    bool noLoop = !loop;
    FadeOutFixedTracks();
    MusicInterface* music = mHost->GetMusicInterface();
    // With no host interface, every branch calls into this local base object, which plays nothing.
    MusicInterface silent; // the base interface plays nothing
    if (!music)
        music = &silent;
    switch (id) {
    case 1000:
        mCurMusic = id;
        StopMusic(kMenuSong);
        // The menu fades in capped at 0.75; the progress track below sets its cap before fading
        // in.
        music->FadeIn(kMenuSong, offset, kFadeStep, noLoop);
        music->SetSongMaxVolume(kMenuSong, 0.75);
        break;
    case 2000:
        mCurMusic = id;
        StopMusic(kCreditsSong);
        music->PlayMusic(kCreditsSong, offset, noLoop);
        music->SetSongVolume(kCreditsSong, 1.0);
        break;
    case 3000:
        mCurMusic = id;
        StopMusic(kOpeningSong);
        music->PlayMusic(kOpeningSong, offset, noLoop);
        music->SetSongVolume(kOpeningSong, 1.0);
        break;
    case 4000:
        mCurMusic = id;
        StopMusic(kAmbienceSong);
        music->PlayMusic(kAmbienceSong, offset, noLoop);
        music->SetSongVolume(kAmbienceSong, 0.6);
        break;
    case 5000:
        mCurMusic = id;
        StopMusic(kProgressSong);
        music->SetSongMaxVolume(kProgressSong, 0.3);
        music->FadeIn(kProgressSong, offset, kProgressFadeStep, noLoop);
        break;
    default:
        if (id <= 0) {
            // The fever track: id 0 is song 0, any id below it stops all and plays nothing.
            mCurMusic = id;
            music->StopAllMusic();
            music->SetSongVolume(id, 1.0);
            music->PlayMusic(id, 0, noLoop);
            // mCurMusic ends at 0 for every id ≤ 0, which ApplyVolume and SongPlaying read as the
            // fever track.
            mCurMusic = 0;
        } else {
            // A false return skips the volume update, although mCurMusic already holds the new id.
            if (!PlayLevelSong(id, previous))
                return;
        }
        break;
    }
    // Replaying the current id leaves the volume as it is.
    if (id != previous)
        ApplyVolume();
}

// False when the song is not in memory yet.
bool GameMusic::PlayLevelSong(int id, int previous)
{
    int song = LevelSongOf(id);
    // For id 14: song = 13 / 6 = 2 and entry = 13 − 12 = 1, so module song 8 plays from entry
    // point 1.
    int entry = (id - 1) - kEntryPoints * song;
    // Moving to another level song frees the old module first; a change of entry point within the
    // same song keeps it loaded.
    if (LevelSongOf(previous) != song)
        UnloadMusicTracks();
    mCurMusic = id;
    StopMusic(song + kFirstLevelSong);
    BassMusicInterface* music = Player();
    {
        std::lock_guard lock(mLevelSongLock);
        // The level-music thread has not handed this song over yet.
        if (song >= int(mLevelSongs.size()))
            return false;
        // The in-memory copy is loaded only when the module player lacks it. Other level songs are
        // freed first, so at most one stays loaded.
        if (music && music->mSongs.find(song + kFirstLevelSong) == music->mSongs.end()) {
            UnloadMusicTracks();
            OutputDebug("Song: %d\n", id);
            const std::vector<uint8_t>& data = mLevelSongs[size_t(song)];
            LoadMusic(song + kFirstLevelSong, data.data(), data.size());
        }
    }
    if (music)
        music->PlayMusic(song + kFirstLevelSong, entry, false);
    return true;
}

// The fever track plays at its own volume; everything else at the music volume.
void GameMusic::ApplyVolume()
{
    if (mCurMusic != 0) {
        mHost->ApplyMusicVolume();
    } else if (MusicInterface* music = mHost->GetMusicInterface()) {
        music->SetVolume(mHost->IsMusicMuted() ? 0.0 : mHost->GetFeverVolume());
    }
}

int GameMusic::GetMusicOrder(int song)
{
    BassMusicInterface* music = Player();
    if (!music)
        return -1;
    if (song == -1)
        song = LevelSongOf(mCurMusic) + kFirstLevelSong;
    int position = music->GetMusicOrder(song);
    // Keeps the high 16 bits of the player's position; -1 passes through unchanged.
    return position == -1 ? -1 : int(uint32_t(position) >> 16);
}

void GameMusic::SetMusicIntensityIncreasePending(int level)
{
    // Only levels above 6 are refused; lower values are not checked here.
    if (level > kLastIntensity)
        return;
    // Current id 14 (song 2, entry 1) with level 4 gives 14 − 1 + 4 − 2 = 15. UpdateMusic then
    // plays 16, which is entry 3, that is, level − 1.
    int current = mCurMusic;
    // One below the id of entry point level - 1, so that UpdateMusic's + 1 lands on it.
    mCurMusic = current - (current - 1) % kEntryPoints + level - 2;
    // mCurMusic has already moved even when no row can be read; in that case no switch is queued.
    int row = GetMusicOrder(-1);
    if (row != -1) {
        mMusicIntensityPending = true;
        mPendingMusicRow = row;
    }
}

void GameMusic::UpdateMusic()
{
    // Multiples of 1000 are the fixed tracks, and 0 is the fever track; neither has entry points.
    if (!mMusicIntensityPending || mCurMusic % 1000 == 0)
        return;
    // Queued at row 20 (block 1), the switch waits until the row leaves 16..31, for example by
    // reaching 32 or wrapping to 0.
    if (GetMusicOrder(-1) / kRowsPerSwitch == mPendingMusicRow / kRowsPerSwitch)
        return;
    // mCurMusic + 1 is the target id stored earlier. Because it is the same level song, PlayMusic
    // keeps the module loaded.
    PlayMusic(mCurMusic + 1, true, 0);
    mMusicIntensityPending = false;
    mPendingMusicRow = -1;
}

void GameMusic::CheckPlayMusic(bool play)
{
    if (play)
        PlayMusic(1000, true, 0);
    else
        FadeOutFixedTracks();
}

// The song the listener hears under mCurMusic: a fixed track by its song
// number, level song n as song n + 6.
int GameMusic::SongPlaying() const
{
    switch (mCurMusic) {
    case 1000:
        return kMenuSong;
    case 2000:
        return kCreditsSong;
    case 3000:
        return kOpeningSong;
    case 4000:
        return kAmbienceSong;
    case 5000:
        return kProgressSong;
    default:
        return mCurMusic <= 0 ? kFeverSong : LevelSongOf(mCurMusic) + kFirstLevelSong;
    }
}

void GameMusic::SetMusicSpeed(float semitones)
{
    auto track = mMusicTracks.find(SongPlaying());
    if (track == mMusicTracks.end() || !gBass)
        return;
    // With a native rate of 44100, 12 semitones give 88200, while 24 semitones give 176400, which
    // is clamped to 100000.
    double rate = std::pow(kSemitone, double(semitones)) * double(track->second.mFrequency);
    if (rate < kLowestRate)
        rate = kLowestRate;
    if (rate > kHighestRate)
        rate = kHighestRate;
    // Only the rate changes; kKeepVolume and kKeepPan leave the channel's volume and pan as they
    // are.
    gBass->SetAttributes(track->second.mHandle, int(rate), kKeepVolume, kKeepPan);
}

void GameMusic::LoadLevelMusic()
{
    // Sets the expected song count to 10 and clears the pending flag; the songs themselves arrive
    // through AddLevelSong.
    mNumLevelSongs = 10;
    mLevelMusicPending = false;
}

void GameMusic::AddLevelSong(std::vector<uint8_t> song)
{
    std::lock_guard lock(mLevelSongLock);
    mLevelSongs.push_back(std::move(song));
}

size_t GameMusic::LevelSongCount() const
{
    std::lock_guard lock(mLevelSongLock);
    return mLevelSongs.size();
}

std::vector<uint8_t> GameMusic::LevelSong(size_t index) const
{
    std::lock_guard lock(mLevelSongLock);
    // Returns a copy, so the caller holds nothing inside mLevelSongs once the lock is released.
    return index < mLevelSongs.size() ? mLevelSongs[index] : std::vector<uint8_t>();
}

} // namespace Quib

#pragma once
// The game's music on top of the music interface: six fixed tracks (songs
// 0..5) played by the music ids 0 (fever), 1000 (menu), 2000 (credits), 3000
// (opening), 4000 (menu ambience) and 5000 (progress), and the level songs,
// tracker modules held in memory. Level song n plays as song n + 6 under the
// music ids 6n + 1 .. 6n + 6, one for each of its six entry points, calmest
// first; a move to a more intense entry point waits for the module to cross
// into another block of 16 rows, so that it stays in time.
#include "game/kit/GameMusicHost.h"
#include "game/kit/MusicInfo.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Quib {

class BassMusicInterface;

class GameMusic {
public:
    explicit GameMusic(GameMusicHost* host) : mHost(host) {}
    GameMusic(const GameMusic&) = delete;
    GameMusic& operator=(const GameMusic&) = delete;

    void LoadMusic(int id, const std::string& path);
    void LoadMusic(int id, const uint8_t* data, size_t size);
    // Loads a tracker module from memory as song id; false without our music
    // player or when the data is not a module. An id already loaded keeps its song.
    bool LoadMusicData(int id, const uint8_t* data, size_t size);
    // Remembers song id's channel and its own rate, for speed changes.
    void loadMusic(int id);
    // Starts music id; level songs always loop from their entry point and
    // ignore loop and offset. A level song not yet in memory plays nothing.
    void PlayMusic(int id, bool loop, int offset);
    // Stops every song but exceptId; -1 stops all.
    void StopMusic(int exceptId);
    // Stops all songs and frees every level song.
    void UnloadMusicTracks();
    // The row within the current pattern of a module song, -1 for the level
    // song playing; -1 when unknown.
    int GetMusicOrder(int song);
    // Asks for entry point level - 1 (level 2..6) of the level song playing,
    // at its next 16-row boundary.
    void SetMusicIntensityIncreasePending(int level);
    // Once every update.
    void UpdateMusic();
    // True plays the menu music; false fades out the fever, opening and ambience tracks.
    void CheckPlayMusic(bool play);
    // Moves the song playing by semitones from its own rate; 0 restores it.
    void SetMusicSpeed(float semitones);
    // The level-music thread's first act.
    void LoadLevelMusic();
    // The level-music thread hands over each song read, in the order read.
    void AddLevelSong(std::vector<uint8_t> song);
    size_t LevelSongCount() const;
    // A copy of level song index, in the order handed over; empty past the end.
    std::vector<uint8_t> LevelSong(size_t index) const;
    // The song that mCurMusic plays: a fixed track 0..5, or n + 6 for level
    // song n. Volume changes of the song playing go to this song.
    int SongPlaying() const;

    std::map<int, MusicInfo> mMusicTracks;
    std::atomic<bool> mLevelMusicPending{false};
    int32_t mCurMusic = -1;
    std::atomic<int32_t> mNumLevelSongs{0};
    int32_t mPendingMusicRow = -1;
    bool mMusicIntensityPending = false;

private:
    BassMusicInterface* Player() const;
    void FadeOutFixedTracks();
    bool PlayLevelSong(int id, int previous);
    void ApplyVolume();

    GameMusicHost* mHost;
    // Guards mLevelSongs: the level-music thread appends while the main thread plays.
    mutable std::mutex mLevelSongLock;
    std::vector<std::vector<uint8_t>> mLevelSongs;
};

} // namespace Quib

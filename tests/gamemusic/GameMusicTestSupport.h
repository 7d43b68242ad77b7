#pragma once
// A stand-in for the application that owns the game's music, and level songs
// made by the module writer.
#include "framework/sound/BassMusicInterface.h"
#include "game/kit/GameMusicHost.h"

#include <cstdint>
#include <vector>

namespace GameMusicTest {

// Rows of a level-song pattern, and the length of a row at speed 6 and
// tempo 125 in frames at 44100 a second.
constexpr int kSongRows = 64;
constexpr int kRowFrames = 5292;

// A level song of orders orders, each its own pattern of kSongRows rows with
// a note on every row, so every position sounds.
std::vector<uint8_t> LevelSong(int orders);

// Writes down the global volumes the game sets on the interface.
class RecordingMusic : public Quib::BassMusicInterface {
public:
    explicit RecordingMusic(Platform::AudioOutput* output) : BassMusicInterface(output) {}
    void SetVolume(double volume) override
    {
        mVolumes.push_back(volume);
        BassMusicInterface::SetVolume(volume);
    }
    std::vector<double> mVolumes;
};

class Host : public Quib::GameMusicHost {
public:
    explicit Host(Quib::MusicInterface* music) : mMusic(music) {}
    Quib::MusicInterface* GetMusicInterface() override { return mMusic; }
    void ApplyMusicVolume() override { ++mMusicVolumeApplied; }
    bool IsMusicMuted() override { return mMuted; }
    double GetFeverVolume() override { return mFeverVolume; }

    Quib::MusicInterface* mMusic;
    int mMusicVolumeApplied = 0;
    bool mMuted = false;
    double mFeverVolume = 0.85;
};

} // namespace GameMusicTest

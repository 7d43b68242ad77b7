#pragma once
// The game's front end to the application's sound effects and music. Play
// code asks it for a sound with a pitch shift, a pan, a delay in ticks, a
// minimum repeat interval and a volume; it plays due requests, keeps
// repeated sounds from piling up, fades out instances handed over to it,
// pauses the music and ducks the volume of the song playing for a while.
//
// Sounds play through the application's sound manager and the music
// interface; with no application or no such service nothing is heard, and
// the bookkeeping goes on all the same.
#include <cstdint>
#include <list>
#include <map>

namespace Quib {

class DataSync;
class GameMusic;
class SoundInstance;

class SoundMgr {
public:
    struct SoundDesc {
        int32_t mMinInterval = 0; // application updates between two plays
        int32_t mSoundId = 0;
        int32_t mPan = 0;         // 0 leaves the pan as it is
        float mPitch = 0;         // semitones; 0 leaves the pitch as it is
        float mVolume = 0;        // negative keeps the sound's own volume

        void SyncState(DataSync& sync);
        // The key of the repeat timers: sound, then pitch, then pan.
        bool operator<(const SoundDesc& other) const;
    };

    // Ducking sets the volume of the song the music reports playing; without
    // it the music is never ducked.
    explicit SoundMgr(const GameMusic* music = nullptr);
    SoundMgr(const SoundMgr&) = delete;
    SoundMgr& operator=(const SoundMgr&) = delete;
    // Releases the instances still fading.
    virtual ~SoundMgr();

    // A volume of exactly 0 does nothing; -1 keeps the sound's own volume.
    // With delay 0 the sound plays now, else delay ticks later. At most one
    // play per minInterval application updates of the same sound, pitch and pan.
    void AddSound(int32_t sound, float pitch, int32_t pan, int32_t delay, int32_t minInterval, float volume);
    void PlaySample(const SoundDesc& desc);
    // Takes over a playing instance, fades it out and releases it.
    void AddFadeSound(SoundInstance* instance);
    // Ducks the music for at least ticks (only while both the music and the
    // sound-effect volumes are above 0), then lets it recover.
    void FadeMusic(int32_t ticks);
    // Ends a duck at once; the song's volume is left to whoever starts the next.
    void CancelFade();
    void PauseMusic(bool pause);
    // One tick: plays the requests that are due, then UpdateSounds.
    void Update();
    // The music duck and the fade-outs.
    void UpdateSounds();
    // Drops the waiting requests and releases the fading instances.
    void KillAllSounds();
    // Back to the start, between games.
    void Clear();
    // The sound manager's record, nested in the board's record. Repeat
    // timers start afresh after reading.
    void SyncState(DataSync& sync);

    std::multimap<int32_t, SoundDesc> mDelayedSounds; // by the tick count they are due at
    int32_t mUpdateCnt = 0;
    float mMusicFactor = 1.0f;  // 0.4..1.0 on the song's volume
    float mMusicFadeStep = 0;   // per tick: -0.03 ducking, +0.01 recovering
    bool mMusicPaused = false;
    int32_t mMusicFadeHold = 0; // ticks the duck still lasts
    std::map<SoundDesc, int32_t> mLastPlayed; // application update count of the last play
    std::list<SoundInstance*> mFadingSounds;

private:
    const GameMusic* mMusic;
};

} // namespace Quib

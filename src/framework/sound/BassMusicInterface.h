#pragma once
// The music interface on our music player (gBass): file streams for WAV, Ogg
// and MP3 songs, tracker modules read whole into memory for every other file,
// and volume fades that advance once per application update.
#include "framework/sound/MusicInterface.h"
#include "framework/sound/MusicPlayer.h"

#include <cstdint>
#include <map>

namespace Quib {

struct BassMusicInfo {
    uint32_t mMusicHandle = 0;  // a module's channel, 0 for a stream
    uint32_t mStreamHandle = 0; // a stream's channel, 0 for a module
    double mVolume = 0.0;       // 0..1, sent to the player as a truncated percentage
    double mFadeStep = 0.0;     // volume change per Update; 0: no fade
    double mVolumeCap = 1.0;    // PlayMusic starts here and fades in stop here
    bool mStopWhenSilent = false;

    MusicHandle GetHandle() const { return mMusicHandle != 0 ? mMusicHandle : mStreamHandle; }
};

class BassMusicInterface : public MusicInterface {
public:
    // Plays into output, which must outlive the interface; with a null
    // output the songs play only as far as somebody renders the player by hand.
    explicit BassMusicInterface(Platform::AudioOutput* output);
    // Stops the player and frees every channel with it.
    ~BassMusicInterface() override;
    BassMusicInterface(const BassMusicInterface&) = delete;
    BassMusicInterface& operator=(const BassMusicInterface&) = delete;

    // An id already loaded keeps its song, which may be playing; the newly
    // loaded channel is freed again and the result is still true.
    bool LoadMusic(int id, const std::string& file) override;
    void PlayMusic(int id, int offset, bool noLoop) override;
    void StopMusic(int id) override;
    void PauseMusic(int id) override;
    void ResumeMusic(int id) override;
    void StopAllMusic() override;
    void UnloadMusic(int id) override;
    void UnloadAllMusic() override;
    void PauseAllMusic() override;
    void ResumeAllMusic() override;
    // The volume rises from where it is: 0 after StopMusic.
    void FadeIn(int id, int offset, double step, bool noLoop) override;
    // A silent song starts no fade, but takes the stop flag.
    void FadeOut(int id, bool stopWhenSilent, double step) override;
    void FadeOutAll(bool stopWhenSilent, double step) override;
    void SetSongVolume(int id, double volume) override;
    void SetSongMaxVolume(int id, double volume) override;
    bool IsPlaying(int id) override;
    void SetVolume(double volume) override;
    void SetMusicAmplify(int id, double amplify) override;
    void Update() override;

    // A module's position: order in the low 16 bits, row in the high 16; -1
    // for an unknown id or a stream.
    int GetMusicOrder(int id);

    // The game loads level songs from memory into this map and unloads them itself.
    std::map<int32_t, BassMusicInfo> mSongs;
    int32_t mModuleLoadFlags;

private:
    BassMusicInfo* Find(int id);
    static void SendVolume(const BassMusicInfo& info);
    static void Free(const BassMusicInfo& info);
    static void PlayModuleAt(MusicHandle handle, int order, uint32_t flags);
    static void PlayStream(MusicHandle handle, int offset, bool noLoop);
};

} // namespace Quib

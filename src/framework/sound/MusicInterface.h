#pragma once
// The music the application plays, by song ids the game chooses. This base
// plays nothing: it stands in when the application runs without sound.
#include <string>

namespace Quib {

class MusicInterface {
public:
    virtual ~MusicInterface() = default;
    virtual bool LoadMusic(int id, const std::string& file);
    // Offset: for a module the order to start at; for a stream -1 continues,
    // 0 restarts and a positive value restarts at that byte.
    virtual void PlayMusic(int id, int offset, bool noLoop);
    virtual void StopMusic(int id);
    virtual void PauseMusic(int id);
    virtual void ResumeMusic(int id);
    virtual void StopAllMusic();
    virtual void UnloadMusic(int id);
    virtual void UnloadAllMusic();
    virtual void PauseAllMusic();
    virtual void ResumeAllMusic();
    // Step: volume change per Update.
    virtual void FadeIn(int id, int offset, double step, bool noLoop);
    virtual void FadeOut(int id, bool stopWhenSilent, double step);
    virtual void FadeOutAll(bool stopWhenSilent, double step);
    virtual void SetSongVolume(int id, double volume);
    virtual void SetSongMaxVolume(int id, double volume);
    virtual bool IsPlaying(int id);
    virtual void SetVolume(double volume);
    virtual void SetMusicAmplify(int id, double amplify);
    // Advances the fades; once per application update.
    virtual void Update();
};

} // namespace Quib

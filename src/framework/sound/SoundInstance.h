#pragma once
// One sound playing on one mixer channel, handed out by the SoundManager,
// which owns it: callers never delete an instance. They end their use with
// Release, or hand it over with AutoRelease or a Play with auto-release.
//
// Setters, Play and Stop only record a request and return; the audio thread
// applies it within one render cycle, so GetVolume reads back the value set,
// not the one already heard.

namespace Quib {

class SoundInstance {
public:
    virtual ~SoundInstance() = default;
    // Stops the sound and gives the channel back; returns once the audio
    // thread has let go of the instance. Never call it on the audio thread.
    virtual void Release() = 0;
    // Stops the sound and gives the channel back without waiting; the
    // caller must not touch the instance again.
    virtual void AutoRelease() = 0;
    // Multiplied into the volume.
    virtual void SetBaseVolume(double volume) = 0;
    // Added to the pan.
    virtual void SetBasePan(int pan) = 0;
    // Plays at 2^(semitones/12) times the normal rate.
    virtual void AdjustPitch(double semitones) = 0;
    // 0..1.
    virtual void SetVolume(double volume) = 0;
    // -10000 (full left) .. 10000 (full right), 0 centred.
    virtual void SetPan(int pan) = 0;
    // Starts the sound from its beginning unless it is playing; with
    // autoRelease it gives itself back once it has ended. False when the
    // instance has no sound.
    virtual bool Play(bool looping, bool autoRelease) = 0;
    // A later Play starts from the beginning.
    virtual void Stop() = 0;
    // Playing, or a start is pending.
    virtual bool IsPlaying() = 0;
    // Released; the channel may be reused.
    virtual bool IsReleased() = 0;
    // The volume last set (not the base volume).
    virtual double GetVolume() = 0;
};

} // namespace Quib

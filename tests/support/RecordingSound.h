#pragma once
// A sound manager that writes down what is played, for tests that check which
// sounds an action plays: "<id>" for a sound played once with auto-release,
// with "@<pitch>" when its pitch was shifted, " pan=<pan>" when it was panned
// and " vol=<volume>" when its volume was set; "unexpected <id>" otherwise.
#include <memory>
#include <string>
#include <vector>

#include "framework/sound/SoundInstance.h"
#include "framework/sound/SoundManager.h"

namespace TestSupport {

class RecordingSoundManager;

class RecordingInstance : public Quib::SoundInstance {
public:
    RecordingInstance(RecordingSoundManager* owner, int id) : mOwner(owner), mId(id) {}
    void Release() override {}
    void AutoRelease() override {}
    void SetBaseVolume(double) override {}
    void SetBasePan(int) override {}
    void AdjustPitch(double semitones) override { mPitch = semitones; }
    void SetVolume(double volume) override { mVolume = volume; }
    void SetPan(int pan) override { mPan = pan; }
    bool Play(bool looping, bool autoRelease) override;
    void Stop() override {}
    bool IsPlaying() override { return false; }
    bool IsReleased() override { return false; }
    double GetVolume() override { return 0; }

private:
    RecordingSoundManager* mOwner;
    int mId;
    double mPitch = 0;
    double mVolume = -1; // -1: never set
    int mPan = 0;
};

class RecordingSoundManager : public Quib::SoundManager {
public:
    bool Initialized() override { return true; }
    bool LoadSound(unsigned int, const std::string&) override { return false; }
    int LoadSound(const std::string&) override { return -1; }
    void ReleaseSound(unsigned int) override {}
    void SetVolume(double) override {}
    bool SetBaseVolume(unsigned int, double) override { return false; }
    bool SetBasePan(unsigned int, int) override { return false; }
    Quib::SoundInstance* GetSoundInstance(unsigned int id) override;
    void ReleaseSounds() override {}
    void ReleaseChannels() override {}
    double GetMasterVolume() override { return 1; }
    void SetMasterVolume(double) override {}
    void Flush() override {}
    void SetCooperativeWindow(void*, bool) override {}
    void StopAllSounds() override {}
    int GetFreeSoundId() override { return -1; }
    int GetNumSounds() override { return 0; }

    std::vector<std::string> Take();

    std::vector<std::string> mPlayed;

private:
    std::vector<std::unique_ptr<RecordingInstance>> mInstances;
};

} // namespace TestSupport

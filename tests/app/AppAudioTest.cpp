/*
 * Checks how the application drives its sound manager and music interface. AudioApp's factory
 * methods hand it recording implementations, and these append each volume, pan, play, fade and
 * stop call to the app's mLog. Each test then compares the whole call sequence as one string; only
 * sound id 7 has an instance. The last test uses TestApp's own sound manager instead, to show it
 * runs headless.
 */
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "core/Common.h"
#include "framework/sound/BassMusicInterface.h"
#include "framework/sound/MusicInterface.h"
#include "framework/sound/SoundInstance.h"
#include "framework/sound/SoundManager.h"

using AppTest::AppEnvironment;
using AppTest::TestApp;

namespace {

// Sound services that write down what the application asks of them.
class RecordingInstance : public Quib::SoundInstance {
public:
    explicit RecordingInstance(std::string* log) : mLog(log) {}
    void Release() override {}
    void AutoRelease() override {}
    void SetBaseVolume(double) override {}
    void SetBasePan(int) override {}
    void AdjustPitch(double) override {}
    void SetVolume(double) override {}
    // Only pan and play are logged; the instance's other calls do nothing.
    void SetPan(int pan) override { *mLog += Quib::StrFormat("pan %d ", pan); }
    bool Play(bool looping, bool autoRelease) override
    {
        *mLog += Quib::StrFormat("play %d %d ", looping, autoRelease);
        return true;
    }
    void Stop() override {}
    bool IsPlaying() override { return false; }
    bool IsReleased() override { return false; }
    double GetVolume() override { return 0; }

private:
    std::string* mLog;
};

class RecordingSoundManager : public Quib::SoundManager {
public:
    explicit RecordingSoundManager(std::string* log) : mLog(log), mInstance(log) {}
    bool Initialized() override { return true; }
    bool LoadSound(unsigned int, const std::string&) override { return false; }
    int LoadSound(const std::string&) override { return -1; }
    void ReleaseSound(unsigned int) override {}
    void SetVolume(double volume) override { *mLog += Quib::StrFormat("sfx %.2f ", volume); }
    bool SetBaseVolume(unsigned int, double) override { return false; }
    bool SetBasePan(unsigned int, int) override { return false; }
    // Any id but 7 returns null, which the PlaySample test uses for its no-instance case.
    Quib::SoundInstance* GetSoundInstance(unsigned int id) override { return id == 7 ? &mInstance : nullptr; }
    void ReleaseSounds() override {}
    void ReleaseChannels() override {}
    // The master volume is kept here so the app's SetMasterVolume can be read back.
    double GetMasterVolume() override { return mMaster; }
    void SetMasterVolume(double volume) override { mMaster = volume; }
    void Flush() override {}
    void SetCooperativeWindow(void*, bool) override {}
    void StopAllSounds() override {}
    int GetFreeSoundId() override { return -1; }
    int GetNumSounds() override { return 0; }

private:
    std::string* mLog;
    RecordingInstance mInstance;
    double mMaster = 1.0;
};

class RecordingMusic : public Quib::MusicInterface {
public:
    explicit RecordingMusic(std::string* log) : mLog(log) {}
    void SetVolume(double volume) override { *mLog += Quib::StrFormat("music %.2f ", volume); }
    void Update() override { *mLog += "fade "; }
    void StopAllMusic() override { *mLog += "stop "; }

private:
    std::string* mLog;
};

class AudioApp : public TestApp {
public:
    // The base destructor would shut down after the log is gone.
    ~AudioApp() override { Shutdown(); }
    Quib::SoundManager* CreateSoundManager() override { return new RecordingSoundManager(&mLog); }
    Quib::MusicInterface* CreateMusicInterface(void*) override { return new RecordingMusic(&mLog); }
    std::string mLog;
};

} // namespace

TEST(AudioControls, VolumesReachTheSoundManagerAsZeroWhileMuted)
{
    AppEnvironment env;
    AudioApp app;
    app.Init();
    // Init sets sfx, then music, to 0.85.
    EXPECT_EQ(app.mLog, "sfx 0.85 music 0.85 ");
    app.mLog.clear();
    app.Mute(true);
    app.SetSfxVolume(0.5);
    app.SetMusicVolume(0.5);
    app.Unmute(true);
    // Mute sends zero to both. Volumes set while muted reach the services as zero. Unmute then
    // sends the stored 0.5 values, music first.
    EXPECT_EQ(app.mLog, "music 0.00 sfx 0.00 sfx 0.00 music 0.00 music 0.50 sfx 0.50 ");
    EXPECT_DOUBLE_EQ(app.GetMusicVolume(), 0.5);
    EXPECT_DOUBLE_EQ(app.GetSfxVolume(), 0.5);

    app.SetMasterVolume(0.25);
    EXPECT_DOUBLE_EQ(app.GetMasterVolume(), 0.25);
    // After the master is set to 0.25, the sfx volume reads back as 0.25 too.
    EXPECT_DOUBLE_EQ(app.GetSfxVolume(), 0.25);
}

TEST(AudioControls, PlaySampleStartsAnAutoReleasedInstance)
{
    AppEnvironment env;
    AudioApp app;
    app.PlaySample(7); // no sound manager before Init: nothing happens
    app.Init();
    app.mLog.clear();
    app.PlaySample(7);
    app.PlaySample(7, -300);
    app.PlaySample(8, 5); // no instance: nothing happens
    // A plain play is not looping and is auto-released. A pan is set just before its play, and id
    // 8 logs nothing.
    EXPECT_EQ(app.mLog, "play 0 1 pan -300 play 0 1 ");
}

TEST(AudioControls, MusicFadesEveryUpdateAndStopsAtShutdown)
{
    AppEnvironment env;
    AudioApp app;
    app.Init();
    app.mLog.clear();
    app.UpdateFrames();
    app.UpdateFrames();
    // The second Shutdown adds nothing: one fade per UpdateFrames, then a single stop.
    app.Shutdown();
    app.Shutdown();
    EXPECT_EQ(app.mLog, "fade fade stop ");
}

TEST(AudioControls, TheApplicationsOwnSoundManagerRunsHeadless)
{
    AppEnvironment env;
    TestApp app;
    app.Init();
    ASSERT_NE(app.mSoundManager, nullptr);
    EXPECT_EQ(app.GetResourceSounds(), app.mSoundManager);
    EXPECT_NE(dynamic_cast<Quib::BassMusicInterface*>(app.mMusicInterface), nullptr);
    app.PlaySample(3); // an empty slot plays nothing
    // Mute with false still leaves the app muted.
    app.Mute(false);
    EXPECT_TRUE(app.IsMuted());
}

// Channels stepped through the headless output: each Step is one render
// cycle followed by the maintenance pass.
#include "framework/sound/MixerSoundInstance.h"
#include "framework/sound/MixerSoundManager.h"

#include "SoundFixtures.h"
#include "platform/AudioOutput.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Quib::MixerSoundInstance;
using State = MixerSoundInstance::State;

// Both Step and the maintenance pass run only when a test calls Step, so each request's timing is
// exact. Members are built in declaration order, so mOutput exists before mManager takes its
// address.
class SoundChannelTest : public ::testing::Test {
protected:
    // A manager volume of 1 gives a gain of 1 (see the cube-root test), so ramp values are heard
    // unscaled.
    void SetUp() override { mManager.SetVolume(1.0); }

    // A mono sound at the output rate whose frame k is k/128, so that what
    // is heard shows which frames were played.
    void LoadRamp(unsigned int id, int frames)
    {
        std::vector<int16_t> samples;
        // Sample k×256 read as k×256/32768 is k/128; StepLeft multiplies by 128, so frame 3 (768)
        // is heard as 3.
        for (int k = 1; k <= frames; ++k)
            samples.push_back(int16_t(k * 256));
        const std::string base = mDir.File("ramp" + std::to_string(id));
        SoundTest::WriteFile(base + ".wav", SoundTest::Wav16(1, 44100, samples));
        ASSERT_TRUE(mManager.LoadSound(id, base));
    }

    MixerSoundInstance* Instance(unsigned int id)
    {
        // Returns null when no channel is free, as the channel-limit test shows.
        return static_cast<MixerSoundInstance*>(mManager.GetSoundInstance(id));
    }

    // The left channel of one render cycle, in frames of the ramp.
    std::vector<float> StepLeft(uint32_t frames)
    {
        std::vector<float> mixed = mOutput.Step(frames);
        std::vector<float> left;
        for (uint32_t i = 0; i < frames; ++i)
            left.push_back(mixed[2 * i] * 128.0f);
        return left;
    }

    TestSupport::TempDir mDir;
    Platform::HeadlessAudioOutput mOutput{44100};
    Quib::MixerSoundManager mManager{&mOutput};
};

TEST_F(SoundChannelTest, PlayAndStopInOneCycleIsNeverHeard)
{
    LoadRamp(0, 4);
    MixerSoundInstance* sound = Instance(0);
    // Both requests wait for the pass after the next cycle and are handled together, so the cycle
    // is silent and the sound goes straight to PLAYED.
    ASSERT_TRUE(sound->Play(false, false));
    sound->Stop();
    EXPECT_EQ(StepLeft(4), std::vector<float>(4, 0.0f));
    EXPECT_EQ(sound->GetState(), State::PLAYED);
    EXPECT_EQ(StepLeft(4), std::vector<float>(4, 0.0f));
    EXPECT_FALSE(sound->IsPlaying());
}

TEST_F(SoundChannelTest, AOneShotPlaysOnceAndAutoReleaseGivesTheChannelBack)
{
    LoadRamp(0, 3);
    for (bool autoRelease : {false, true}) {
        SCOPED_TRACE(autoRelease);
        MixerSoundInstance* sound = Instance(0);
        ASSERT_NE(sound, nullptr);
        EXPECT_FALSE(sound->IsPlaying());
        sound->Play(false, autoRelease);
        EXPECT_TRUE(sound->IsPlaying()); // only the request is pending yet
        EXPECT_EQ(sound->GetState(), State::CREATED);
        // The first cycle is silent because the Play request is taken up only by the pass after
        // it.
        EXPECT_EQ(StepLeft(2), std::vector<float>(2, 0.0f));
        EXPECT_EQ(sound->GetState(), State::PLAYING);
        // The three-frame one-shot plays 1, 2, 3 and then stops inside the cycle, leaving zeros.
        EXPECT_EQ(StepLeft(5), (std::vector<float>{1, 2, 3, 0, 0}));
        EXPECT_EQ(sound->GetState(), autoRelease ? State::RELEASED : State::PLAYED);
        EXPECT_EQ(sound->IsReleased(), autoRelease);
        if (!autoRelease)
            sound->Release();
        // The next instance reclaims the released channel.
        MixerSoundInstance* next = Instance(0);
        // With or without auto release, a released instance frees channel 0 for the next request.
        EXPECT_EQ(next->GetChannel(), 0u);
        next->Release();
    }
}

TEST_F(SoundChannelTest, ALoopWrapsInsideOneCycle)
{
    LoadRamp(0, 5);
    MixerSoundInstance* sound = Instance(0);
    sound->Play(true, true);
    StepLeft(1);
    // Twelve frames of a five-frame loop wrap twice, and the position ends at 12 mod 5 = 2.
    EXPECT_EQ(StepLeft(12), (std::vector<float>{1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2}));
    EXPECT_EQ(sound->GetState(), State::PLAYING);
    EXPECT_EQ(sound->GetFramePos(), 2u);
    // A Play while playing changes nothing.
    sound->Play(true, true);
    // The playing loop carries on from frame 3 rather than restarting.
    EXPECT_EQ(StepLeft(2), (std::vector<float>{3, 4}));
    sound->Release();
}

TEST_F(SoundChannelTest, APlayArrivingAsTheSoundFinishesIsDropped)
{
    LoadRamp(0, 2);
    MixerSoundInstance* sound = Instance(0);
    sound->Play(false, false);
    StepLeft(1);
    sound->Play(false, false); // consumed by the pass after the cycle that finishes the sound
    EXPECT_EQ(StepLeft(3), (std::vector<float>{1, 2, 0}));
    // The pending Play was dropped, so the sound stays PLAYED and the next cycle is silent.
    EXPECT_EQ(sound->GetState(), State::PLAYED);
    EXPECT_EQ(StepLeft(2), (std::vector<float>{0, 0}));
    sound->Play(false, false);
    StepLeft(1);
    // A Play after the sound has finished starts it again from frame 1, one cycle later.
    EXPECT_EQ(StepLeft(2), (std::vector<float>{1, 2}));
    sound->Release();
}

TEST_F(SoundChannelTest, AutoReleaseOfAPlayingSoundStopsAndReleasesIt)
{
    LoadRamp(0, 4);
    MixerSoundInstance* sound = Instance(0);
    sound->Play(true, false);
    StepLeft(2);
    sound->AutoRelease();
    // The loop keeps sounding through the cycle in which the request waits and is stopped by the
    // pass after it.
    EXPECT_EQ(StepLeft(3), (std::vector<float>{1, 2, 3})); // the request takes one cycle
    EXPECT_TRUE(sound->IsReleased());
    EXPECT_EQ(StepLeft(3), (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(Instance(0)->GetChannel(), 0u); // the channel is free again
}

TEST_F(SoundChannelTest, VolumeIsTheCubeRootOfTheGainProduct)
{
    LoadRamp(0, 64);
    // The gain is the cube root of manager × base × volume: 0.8 gives 0.9283178, 0.5 gives
    // 0.7937005, and 1 × 0.5 × 0.25 = 0.125 gives 0.5.
    const struct {
        double manager, base, volume;
        float gain;
    } cases[] = {
        {0.8, 1.0, 1.0, 0.9283178f}, {0.0, 1.0, 1.0, 0.0f}, {1.0, 0.5, 0.25, 0.5f},
        {0.5, 1.0, 1.0, 0.7937005f}, {1.0, 1.0, 0.0, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.manager);
        mManager.SetVolume(1.0);
        MixerSoundInstance* sound = Instance(0);
        sound->SetBaseVolume(c.base);
        sound->SetVolume(c.volume);
        sound->Play(false, false);
        // The first step starts the sound and the second applies the new manager volume while
        // playing frame 1, so the third step plays frame 2 at the new gain, 2 × gain.
        StepLeft(1);
        mManager.SetVolume(c.manager); // reaches a playing sound within one cycle
        StepLeft(1);
        EXPECT_NEAR(mManager.GetMixer().GetInputVolume(0), c.gain, 1e-6);
        // GetVolume reports the instance's own setting, not the product.
        EXPECT_EQ(sound->GetVolume(), c.volume);
        EXPECT_NEAR(StepLeft(1)[0], 2.0f * c.gain, 1e-5);
        sound->Release();
    }
}

TEST_F(SoundChannelTest, PanMapsToABalance)
{
    LoadRamp(0, 64);
    // The balance is (slot pan + base pan + pan) / 20000 + 0.5, and it is not clamped: -20000
    // gives -0.5. The expected levels fit left = 2(1 − p) and right = 2p, each held between 0 and
    // 1.
    const struct {
        int slotPan, basePan, pan;
        float param, left, right;
    } cases[] = {
        {0, 0, -10000, 0.0f, 1.0f, 0.0f},    {0, 0, 0, 0.5f, 1.0f, 1.0f},
        {0, 0, 10000, 1.0f, 0.0f, 1.0f},     {0, 5000, 5000, 1.0f, 0.0f, 1.0f},
        {0, 0, 5000, 0.75f, 0.5f, 1.0f},     {0, 0, -20000, -0.5f, 1.0f, 0.0f},
        {-5000, 0, 0, 0.25f, 1.0f, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.param);
        mManager.SetBasePan(0, c.slotPan);
        MixerSoundInstance* sound = Instance(0);
        if (c.basePan != 0)
            sound->SetBasePan(c.basePan);
        sound->SetPan(c.pan);
        sound->Play(false, false);
        StepLeft(1);
        EXPECT_FLOAT_EQ(mManager.GetMixer().GetInputPan(0), c.param);
        const std::vector<float> mixed = mOutput.Step(1);
        EXPECT_FLOAT_EQ(mixed[0] * 128.0f, c.left);
        EXPECT_FLOAT_EQ(mixed[1] * 128.0f, c.right);
        sound->Release();
    }
}

TEST_F(SoundChannelTest, PitchResamplesThroughTheVarispeedStage)
{
    LoadRamp(0, 64);
    const struct {
        double semitones;
        float rate;
        std::vector<float> heard;
    } cases[] = {
        {12, 2.0f, {1, 3, 5, 7}},
        {-12, 0.5f, {1, 1.5f, 2, 2.5f}},
        {0, 1.0f, {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.semitones);
        MixerSoundInstance* sound = Instance(0);
        // A new instance has no stage; one is put in front of the channel once a pitch change has
        // been applied.
        EXPECT_FALSE(sound->IsUsingVarispeed());
        sound->AdjustPitch(c.semitones);
        sound->Play(false, false);
        StepLeft(1);
        EXPECT_TRUE(sound->IsUsingVarispeed());
        auto* stage = dynamic_cast<Quib::Varispeed*>(mManager.GetMixer().GetInputSource(0));
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(stage->GetRate(), c.rate);
        EXPECT_EQ(StepLeft(4), c.heard);
        // A later change only sets the rate of the stage in place.
        sound->AdjustPitch(0);
        StepLeft(1);
        // The same stage object stays in place even at rate 1.
        EXPECT_EQ(mManager.GetMixer().GetInputSource(0), stage);
        EXPECT_EQ(stage->GetRate(), 1.0f);
        sound->Release();
    }
}

TEST_F(SoundChannelTest, StopAllSoundsReleasesOnlyTheSoundsHandedOver)
{
    LoadRamp(0, 64);
    MixerSoundInstance* handedOver = Instance(0);
    MixerSoundInstance* kept = Instance(0);
    handedOver->Play(true, true);
    kept->Play(true, false);
    StepLeft(1);
    // Auto-released instances are released at once. The others only stop after the next cycle and
    // stay held by their caller.
    mManager.StopAllSounds();
    EXPECT_TRUE(handedOver->IsReleased());
    StepLeft(1);
    EXPECT_FALSE(kept->IsReleased());
    EXPECT_EQ(kept->GetState(), State::PLAYED);
    kept->Release();
}

TEST_F(SoundChannelTest, TheHundredAndTwentyNinthSoundGetsNoChannel)
{
    LoadRamp(0, 8);
    std::vector<MixerSoundInstance*> sounds;
    // Channels are handed out in index order, from 0 to 127.
    for (int i = 0; i < 128; ++i) {
        sounds.push_back(Instance(0));
        ASSERT_NE(sounds.back(), nullptr);
        EXPECT_EQ(sounds.back()->GetChannel(), uint32_t(i));
        sounds.back()->Play(true, false);
    }
    // All 128 channels are taken, so there is no 129th instance.
    EXPECT_EQ(mManager.GetSoundInstance(0), nullptr);
    StepLeft(4);
    // A released instance keeps its channel until the next search reclaims it.
    sounds[77]->Release();
    // A released instance keeps its channel until a later search reclaims it.
    EXPECT_EQ(mManager.GetChannel(77), sounds[77]);
    MixerSoundInstance* next = Instance(0);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetChannel(), 77u);
    // The search took channel 77, so no free channel is left again.
    EXPECT_EQ(mManager.GetSoundInstance(0), nullptr);
}

} // namespace

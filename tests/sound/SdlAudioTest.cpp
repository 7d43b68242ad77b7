// The sdl back end on SDL's disk driver, which writes the device's raw
// samples (our float stereo format) into a file instead of a sound card, and
// without any device at all.
#include "framework/sound/MixerSoundManager.h"
#include "framework/sound/SoundInstance.h"
#include "platform/AudioOutput.h"
#include "platform/Environment.h"

#include "SoundFixtures.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

class CountingSource : public Platform::AudioSource {
public:
    void Render(float* mix, uint32_t frames) override
    {
        for (uint32_t i = 0; i < 2 * frames; ++i)
            mix[i] += 0.5f;
        mCalls.fetch_add(1);
    }
    std::atomic<int> mCalls{0};
};

std::vector<float> ReadFloats(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    // The device may not have written anything yet: an empty file has no
    // buffer to copy from.
    if (!samples.empty())
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

std::unique_ptr<Platform::AudioOutput> OpenDiskOutput(const std::string& file)
{
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    return Platform::OpenAudioOutput(Platform::AudioBackend::Sdl);
}

size_t CountLoud(const std::vector<float>& samples, float threshold)
{
    size_t loud = 0;
    for (float s : samples)
        loud += std::abs(s) >= threshold;
    return loud;
}

TEST(SdlAudioTest, TheDeviceThreadRendersTheSources)
{
    TestSupport::TempDir dir;
    const std::string file = dir.File("out.raw");
    auto output = OpenDiskOutput(file);
    ASSERT_NE(output, nullptr);
    EXPECT_TRUE(output->HasRenderThread());
    const uint32_t period = output->PeriodFrames();
    CountingSource source;
    output->AddSource(&source);
    for (int i = 0; i < 500 && source.mCalls.load() < 3; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    output->RemoveSource(&source);
    output.reset();

    EXPECT_GE(source.mCalls.load(), 3);
    std::vector<float> samples = ReadFloats(file);
    EXPECT_GE(CountLoud(samples, 0.5f), 2u * period);
}

// A sound played through the manager reaches the device, and a release
// waits for the device thread to confirm it.
TEST(SdlAudioTest, APlayedSoundWritesSamples)
{
    TestSupport::TempDir dir;
    const std::string file = dir.File("out.raw");
    auto output = OpenDiskOutput(file);
    ASSERT_NE(output, nullptr);
    SoundTest::WriteFile(dir.File("tone.wav"), SoundTest::Wav16(1, 22050, std::vector<int16_t>(2205, 16384)));
    {
        Quib::MixerSoundManager manager(output.get());
        ASSERT_TRUE(manager.Initialized());
        ASSERT_TRUE(manager.LoadSound(0, dir.File("tone")));
        Quib::SoundInstance* sound = manager.GetSoundInstance(0);
        ASSERT_NE(sound, nullptr);
        sound->Play(true, false);
        for (int i = 0; i < 500 && sound->IsPlaying() && ReadFloats(file).size() < 44100; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(sound->IsPlaying());
        sound->Release();
        EXPECT_TRUE(sound->IsReleased());
        Quib::SoundInstance* oneShot = manager.GetSoundInstance(0);
        oneShot->Play(false, true);
    }
    output.reset();
    // 0.5 through the manager's default volume of 0.8, whose cube root is the gain.
    EXPECT_GE(CountLoud(ReadFloats(file), 0.45f), 1000u);
}

// Without a device the shared output is missing and says why, so that the
// application can tell the player the game runs silent.
TEST(SdlAudioTest, WithoutADeviceTheSharedOutputSaysWhy)
{
    setenv("BRAMBLEWICK_PLATFORM", "sdl", 1);
    setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
    Platform::CloseAudioOutput();
    EXPECT_EQ(Platform::AudioOutputFailure(), "") << "nothing was tried yet";
    EXPECT_EQ(Platform::GetAudioOutput(), nullptr);
    const std::string why = Platform::AudioOutputFailure();
    EXPECT_NE(why, "");
    EXPECT_NE(why.find("nosuchdriver"), std::string::npos) << why;
    Platform::CloseAudioOutput();
    EXPECT_EQ(Platform::AudioOutputFailure(), "");
}

// ALSA prints its complaints itself while a device fails to open; they stay
// out of the log, and the first of them (naming the cause) is in the reason.
TEST(SdlAudioTest, AlsasComplaintsGoIntoTheReasonNotTheLog)
{
    TestSupport::TempDir dir;
    const std::string config = dir.File("asound.conf");
    std::ofstream(config) << "pcm.!default {\n  type nosuchplugin\n}\n";
    Platform::ScopedEnv driver("SDL_AUDIODRIVER", "alsa");
    Platform::ScopedEnv alsaConfig("ALSA_CONFIG_PATH", config);
    std::string why;
    testing::internal::CaptureStderr();
    auto output = Platform::OpenAudioOutput(Platform::AudioBackend::Sdl, &why);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(output, nullptr);
    EXPECT_EQ(log, "");
    EXPECT_EQ(why.find("ALSA: "), 0u) << why;
    EXPECT_NE(why.find("libasound_module_pcm_nosuchplugin.so"), std::string::npos) << why;
}

} // namespace

// The sdl back end on SDL's disk driver, which writes the device's raw
// samples (our float stereo format) into a file instead of a sound card.
#include "platform/AudioOutput.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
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
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

TEST(SdlAudioTest, TheDeviceThreadRendersTheSources)
{
    TestSupport::TempDir dir;
    const std::string file = dir.File("out.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);

    auto output = Platform::OpenAudioOutput(Platform::AudioBackend::Sdl);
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
    ASSERT_FALSE(samples.empty());
    size_t loud = 0;
    for (float s : samples)
        loud += (s == 0.5f);
    EXPECT_GE(loud, 2u * period);
}

} // namespace

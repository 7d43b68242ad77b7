/*
 * Tests of the headless audio output. Each Step renders every added source once, adding into an
 * interleaved stereo buffer of frames × 2 floats, and returns the sum clipped to the range -1 to
 * 1. ConstantSource counts its Render calls, so a test can see that a removed source is skipped.
 * The last test checks that the shared output keeps its identity across calls and is closed
 * afterwards.
 */
#include "platform/AudioOutput.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Adds a constant to both channels of every frame.
class ConstantSource : public Platform::AudioSource {
public:
    explicit ConstantSource(float left, float right) : mLeft(left), mRight(right) {}
    void Render(float* mix, uint32_t frames) override
    {
        ++mCalls;
        for (uint32_t i = 0; i < frames; ++i) {
            // Even indices hold the left channel and odd indices the right.
            mix[2 * i] += mLeft;
            mix[2 * i + 1] += mRight;
        }
    }
    int mCalls = 0;

private:
    float mLeft;
    float mRight;
};

TEST(AudioOutputTest, SourcesAddUpAndTheSumIsClipped)
{
    struct Case {
        std::vector<std::pair<float, float>> sources;
        float left, right;
    };
    // The last case sums to 1.5 and -1.5, which the output clips to 1 and -1.
    const Case cases[] = {
        {{}, 0.0f, 0.0f},
        {{{0.25f, -0.5f}}, 0.25f, -0.5f},
        {{{0.25f, -0.5f}, {0.5f, 0.25f}}, 0.75f, -0.25f},
        {{{0.75f, -0.75f}, {0.75f, -0.75f}}, 1.0f, -1.0f},
    };
    for (const Case& c : cases) {
        Platform::HeadlessAudioOutput output;
        std::vector<ConstantSource> sources;
        // Reserving keeps emplace_back from reallocating, so the pointers already given to
        // AddSource stay valid.
        sources.reserve(c.sources.size());
        for (auto [l, r] : c.sources) {
            sources.emplace_back(l, r);
            output.AddSource(&sources.back());
        }
        std::vector<float> mixed = output.Step(3);
        ASSERT_EQ(mixed.size(), 6u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(mixed[2 * i], c.left);
            EXPECT_FLOAT_EQ(mixed[2 * i + 1], c.right);
        }
    }
}

TEST(AudioOutputTest, ARemovedSourceIsNotCalledAgain)
{
    Platform::HeadlessAudioOutput output(22050, 256);
    EXPECT_EQ(output.SampleRate(), 22050);
    EXPECT_EQ(output.PeriodFrames(), 256u);
    EXPECT_FALSE(output.HasRenderThread());
    ConstantSource a(0.5f, 0.5f), b(0.25f, 0.25f);
    output.AddSource(&a);
    output.AddSource(&b);
    output.Step(4);
    output.RemoveSource(&a);
    std::vector<float> mixed = output.Step(4);
    // Source a was called only in the first Step; the second mix is b alone, 0.25.
    EXPECT_EQ(a.mCalls, 1);
    EXPECT_EQ(b.mCalls, 2);
    EXPECT_FLOAT_EQ(mixed[0], 0.25f);
}

TEST(AudioOutputTest, TheSharedOutputFollowsThePlatformAndStaysTheSame)
{
    Platform::AudioOutput* output = Platform::GetAudioOutput();
    ASSERT_NE(output, nullptr);
    EXPECT_FALSE(output->HasRenderThread()); // tests run headless
    EXPECT_EQ(Platform::GetAudioOutput(), output);
    EXPECT_EQ(output->SampleRate(), Platform::AudioOutput::kDefaultSampleRate);
    Platform::CloseAudioOutput();
}

} // namespace

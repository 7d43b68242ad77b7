// Music through the sdl back end on SDL's disk driver, which writes the
// device's float stereo samples into a file instead of a sound card.
#include "MusicTestSupport.h"
#include "framework/sound/BassMusicInterface.h"
#include "platform/AudioOutput.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

// Reads the whole file as native floats. The division truncates, so trailing bytes that don't fill
// a whole float are dropped, and an empty or missing file gives an empty vector.
std::vector<float> ReadFloats(const std::string& path)
{
    std::string bytes = TestSupport::ReadFile(path);
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

// Counts individual values, not frames, so left and right each count once.
size_t CountLoud(const std::vector<float>& samples, float threshold)
{
    size_t loud = 0;
    for (float sample : samples)
        loud += std::fabs(sample) >= threshold;
    return loud;
}

} // namespace

TEST(MusicSdl, AnOggStreamAndAModuleReachTheDevice)
{
    TestSupport::TempDir dir;
    TestSupport::WriteFile(dir.File("tone.ogg"), MusicTest::SineOgg(44100, 2, 2.0, 440.0));
    TestSupport::WriteFile(dir.File("song.xm"), MusicTest::TestSongFile(2));
    for (const char* song : {"tone.ogg", "song.xm"}) {
        SCOPED_TRACE(song);
        const std::string file = dir.File(std::string(song) + ".raw");
        // Set before the output is opened, so each song gets the disk driver and its own file.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        std::unique_ptr<Platform::AudioOutput> output = Platform::OpenAudioOutput(Platform::AudioBackend::Sdl);
        ASSERT_NE(output, nullptr);
        {
            Quib::BassMusicInterface music(output.get());
            ASSERT_TRUE(music.LoadMusic(1, dir.File(song)));
            music.PlayMusic(1, 0, false);
            // Half a second of stereo output.
            for (int i = 0; i < 500 && TestSupport::ReadFile(file).size() < 44100 * sizeof(float); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // The poll above gives up after 500 waits of 10 ms, about five seconds, so a stalled
            // device fails here or at the count below rather than hanging.
            EXPECT_TRUE(music.IsPlaying(1));
        }
        // The music object has already gone out of scope, so it never outlives the output it was
        // given, and the file is read only once the device is closed.
        output.reset();
        // 4410 values is a tenth of the 44100 the poll waited for, each of which must reach 0.02.
        EXPECT_GE(CountLoud(ReadFloats(file), 0.02f), 4410u);
    }
}

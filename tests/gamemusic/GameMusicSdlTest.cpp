// A level song through the sdl back end on SDL's disk driver, which writes
// the device's float stereo samples into a file instead of a sound card.
#include "GameMusicTestSupport.h"
#include "game/kit/GameMusic.h"
#include "platform/AudioOutput.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

// Reads the bytes as float samples from the byte offset from, and counts those whose magnitude
// reaches the threshold. A trailing piece shorter than a float is skipped.
size_t CountLoud(const std::string& bytes, size_t from, float threshold)
{
    size_t loud = 0;
    for (size_t at = from; at + sizeof(float) <= bytes.size(); at += sizeof(float)) {
        float sample;
        std::memcpy(&sample, bytes.data() + at, sizeof(float));
        loud += std::fabs(sample) >= threshold;
    }
    return loud;
}

// Waits until the device has written bytes in all, at most five seconds.
void WaitForOutput(const std::string& file, size_t bytes)
{
    // Polls the file size every 10 ms, up to 500 times.
    for (int i = 0; i < 500 && TestSupport::ReadFile(file).size() < bytes; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

} // namespace

TEST(GameMusicSdl, ALevelSongPlaysAndMovesToAMoreIntenseEntryPoint)
{
    TestSupport::TempDir dir;
    const std::string file = dir.File("out.raw");
    // The environment is set before the output is opened so that SDL picks the disk driver and
    // this file.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    std::unique_ptr<Platform::AudioOutput> output = Platform::OpenAudioOutput(Platform::AudioBackend::Sdl);
    ASSERT_NE(output, nullptr);
    // 44100 floats are 22050 stereo frames, half a second at 44100 frames a second.
    constexpr size_t kHalfSecond = 44100 * sizeof(float);
    size_t before = 0;
    {
        GameMusicTest::RecordingMusic music(output.get());
        GameMusicTest::Host host(&music);
        Quib::GameMusic game(&host);
        game.AddLevelSong(GameMusicTest::LevelSong(6));
        game.PlayMusic(1, true, 0);
        WaitForOutput(file, kHalfSecond);
        EXPECT_TRUE(music.IsPlaying(6));

        game.SetMusicIntensityIncreasePending(6);
        ASSERT_TRUE(game.mMusicIntensityPending);
        // Updates the music every 10 ms, for up to ten seconds, until the pending change has been
        // made.
        for (int i = 0; i < 1000 && game.mMusicIntensityPending; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            game.UpdateMusic();
        }
        EXPECT_FALSE(game.mMusicIntensityPending);
        EXPECT_EQ(game.mCurMusic, 6);
        // Request 6 on the first level song lands on its sixth entry point, order 5.
        EXPECT_EQ(music.GetMusicOrder(6) & 0xFFFF, 5);
        before = TestSupport::ReadFile(file).size();
        WaitForOutput(file, before + kHalfSecond);
        EXPECT_TRUE(music.IsPlaying(6));
    }
    // The output is closed before the file is read for the final count.
    output.reset();
    // 4410 loud samples are a tenth of the half second written after the switch.
    EXPECT_GE(CountLoud(TestSupport::ReadFile(file), before, 0.02f), 4410u);
}

// The loading screen's level-music loader: which files of the music folder it
// reads, in which order and whole, how the lights wait for it, and that a
// screen leaving mid-load stops and joins it. A named pipe among the songs
// holds the loader up for as long as a test needs: opening it blocks until
// someone opens its other end, and it cannot be measured, so it is skipped.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "LoadingScreenTestSupport.h"
#include "framework/resources/ResourceManager.h"
#include "pak/PakWriter.h"
#include "support/TestSupport.h"

namespace {

using LoadingTest::World;
using LoadingTest::WorldOptions;
using namespace std::chrono_literals;

// Waits in real time, at most ten seconds; whether it came true.
bool WaitUntil(const std::function<bool()>& done)
{
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// After a delay, opens the writing end of a pipe again and again until it
// goes, which lets a reader waiting to open the pipe go on.
class PipeOpener {
public:
    PipeOpener(const std::string& path, std::chrono::milliseconds delay)
        : mThread([this, path, delay] {
              std::this_thread::sleep_for(delay);
              while (!mStop) {
                  int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK);
                  if (fd >= 0)
                      close(fd);
                  std::this_thread::sleep_for(1ms);
              }
          })
    {
    }
    ~PipeOpener()
    {
        mStop = true;
        mThread.join();
    }
    PipeOpener(const PipeOpener&) = delete;
    PipeOpener& operator=(const PipeOpener&) = delete;

private:
    std::atomic<bool> mStop{false};
    std::thread mThread;
};

// The level songs the loader handed over whose bytes are among the given,
// in their order. Packs stay added for the rest of the process, so songs of
// packs an earlier test added may come between.
std::vector<std::string> Songs(World& world, const std::set<std::string>& ours)
{
    std::vector<std::string> songs;
    for (size_t i = 0; i < world.mApp.mGameMusic.LevelSongCount(); ++i) {
        std::vector<uint8_t> bytes = world.mApp.mGameMusic.LevelSong(i);
        std::string song(bytes.begin(), bytes.end());
        if (ours.count(song))
            songs.push_back(song);
    }
    return songs;
}

const std::set<std::string> kPipeSongs = {"a", "c"};

std::string PipePath(World& world)
{
    return world.mEnv.DataFolder() + "/music/b_pipe.xm";
}

// Loose songs a.xm and c.xm with the pipe b_pipe.xm between them.
WorldOptions WithPipe()
{
    WorldOptions options;
    options.mLevelMusic = true;
    options.mBeforeInit = [](AppTest::AppEnvironment& env) {
        env.WriteDataFile("music/a.xm", "a");
        env.WriteDataFile("music/c.xm", "c");
        EXPECT_EQ(mkfifo((env.DataFolder() + "/music/b_pipe.xm").c_str(), 0600), 0);
    };
    return options;
}

TEST(LevelMusicLoader, ReadsPackedThenLooseSongsInNameOrderWholeAndSkipsTheRest)
{
    WorldOptions options;
    options.mLevelMusic = true;
    options.mBeforeInit = [](AppTest::AppEnvironment& env) {
        std::string error;
        EXPECT_TRUE(WritePakFile(env.DataFolder() + "/main.pak",
                                 {{"music/Zeta.XM", "zzz"},
                                  {"music/alpha.it", "aaaaa"},
                                  {"music/feverfinale.ogg", "fever"},
                                  {"music/both.mo3", "packed"}},
                                 &error))
            << error;
        env.WriteDataFile("music/b.ogg", "bbbbbbb");
        env.WriteDataFile("music/a.mp3", std::string("a\0a", 3));
        env.WriteDataFile("music/Opening.OGG", "opening");
        env.WriteDataFile("music/notes.txt", "notes");
        env.WriteDataFile("music/noextension", "x");
        env.WriteDataFile("music/two.dots.xm", "dots");
        env.WriteDataFile("music/folder.xm/inside.xm", "inside");
        env.WriteDataFile("music/both.mo3", "loose");
        env.WriteDataFile("music/empty.it", "");
    };
    World world(options);
    world.Step();
    EXPECT_TRUE(world.mApp.mGameMusic.mLevelMusicPending) << "the loader starts on the second update";
    world.Step();
    // The loader's first act took the request before the update ended.
    EXPECT_FALSE(world.mApp.mGameMusic.mLevelMusicPending);
    EXPECT_EQ(world.mApp.mGameMusic.mNumLevelSongs.load(), 10);
    ASSERT_TRUE(WaitUntil([&] { return world.Screen().mMusicLoadDone.load(); }));

    const std::vector<std::string> expected = {"aaaaa", "packed", "zzz", std::string("a\0a", 3), "bbbbbbb", ""};
    std::set<std::string> written(expected.begin(), expected.end());
    written.insert({"fever", "opening", "notes", "x", "dots", "inside", "loose"});
    EXPECT_EQ(Songs(world, written), expected);
    world.Step(100);
    EXPECT_EQ(Songs(world, written), expected) << "the loader runs once";
}

TEST(LevelMusicLoader, HoldsTheLightsAt99PercentUntilItIsDone)
{
    World w(WithPipe());
    w.FinishLoading(true);
    w.StepTo(1300);
    EXPECT_FALSE(w.Screen().mMusicLoadDone.load());
    EXPECT_EQ(w.Screen().mProgress, 0.99f);
    EXPECT_EQ(w.Screen().mDoneCount, 0);
    {
        PipeOpener opener(PipePath(w), 0ms);
        EXPECT_TRUE(WaitUntil([&] { return w.Screen().mMusicLoadDone.load(); }));
    }
    // Full in the steps of 0.00126 that the remaining hundredth needs.
    w.Step(7);
    EXPECT_LT(w.Screen().mProgress, 1);
    w.Step();
    EXPECT_EQ(w.Screen().mProgress, 1);
    EXPECT_EQ(Songs(w, kPipeSongs), (std::vector<std::string>{"a", "c"}));
}

TEST(LevelMusicLoader, AScreenThatGoesMidLoadStopsAndJoinsItAndFreesItsPictures)
{
    World world(WithPipe());
    world.Step(2);
    // The loader has read a.xm and waits at the pipe. The test goes on even
    // if not, so that the pipe is opened and the loader can end.
    EXPECT_TRUE(WaitUntil([&] { return !Songs(world, kPipeSongs).empty(); }));
    {
        // Long after the screen has asked the loader to stop.
        PipeOpener opener(PipePath(world), 300ms);
        world.mApp.CleanupScreens(false);
        world.mApp.ProcessSafeDeleteList();
    }
    EXPECT_EQ(world.mApp.mLoadingScreen, nullptr);
    EXPECT_EQ(Songs(world, kPipeSongs), std::vector<std::string>{"a"}) << "c.xm was not read";

    int loadPictures = 0;
    for (const auto& [id, record] : world.mApp.mResourceManager->mImages) {
        if (record->mGroup != "Load")
            continue;
        ++loadPictures;
        EXPECT_FALSE(static_cast<Quib::ResourceManager::ImageRes*>(record.get())->IsLoaded()) << id;
    }
    EXPECT_EQ(loadPictures, 23);
}

} // namespace

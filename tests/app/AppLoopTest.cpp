/*
 * Drives TestApp's main loop on a virtual clock that AppEnvironment advances. The tests read what
 * the loop did from its trace, where each U is an update and each D a draw, and from its counters
 * and present times. The cases cover catching up after a stall, idle presents and clearing the
 * backlog. They also cover yielding while a loading thread runs, the hand-over of loading on the
 * main thread, a whole headless run, quit requests and Start without Init.
 */
#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <thread>

#include "AppTestSupport.h"
#include "core/Win32Emulation.h"
#include "framework/graphics/MemoryImage.h"

using AppTest::AppEnvironment;
using AppTest::TestApp;

namespace {

// Init, then a loading thread with nothing to do, handed over at the next update.
void InitAndFinishLoading(TestApp& app)
{
    app.Init();
    app.StartLoadingThread();
    app.WaitForLoader();
    // The loader has finished, but mLoaded is set by the next update on the main thread.
    app.RunUpdates(1);
    ASSERT_TRUE(app.mLoaded);
    // Runs out the backlog so each test starts from a sleeping loop.
    app.RunUntilSleep();
}

int CountUpdates(const std::string& trace)
{
    return int(std::count(trace.begin(), trace.end(), 'U'));
}

} // namespace

TEST(AppLoop, StallGivesTwoHundredMillisecondsOfBacklogWithADrawAfterEveryNineUpdates)
{
    AppEnvironment env;
    TestApp app;
    InitAndFinishLoading(app);

    app.mTrace.clear();
    env.AdvanceMillis(5000);
    app.RunUntilSleep();
    // Five seconds of stall are cut to 200 ms of backlog. That is twenty updates with a draw after
    // each nine: 9, 9, then the last 2 before the final draw.
    EXPECT_EQ(app.mTrace, "UUUUUUUUUD"
                          "UUUUUUUUUD"
                          "UUD");
}

TEST(AppLoop, PresentsOncePerSecondWhenNothingIsDirty)
{
    AppEnvironment env;
    TestApp app;
    InitAndFinishLoading(app);

    app.mPresentTimes.clear();
    uint32_t end = env.NowMillis() + 5000;
    while (env.NowMillis() < end)
        app.RunUpdates(1);
    ASSERT_GE(app.mPresentTimes.size(), 4u);
    for (size_t i = 1; i < app.mPresentTimes.size(); ++i) {
        uint32_t gap = app.mPresentTimes[i] - app.mPresentTimes[i - 1];
        // With nothing to redraw, a present still comes about once a second, never sooner and at
        // most 10 ms late.
        EXPECT_GE(gap, 1000u);
        EXPECT_LE(gap, 1010u);
    }
}

TEST(AppLoop, ClearUpdateBacklogDropsTheCatchUpAndWithRelaxTheNextSecondsToo)
{
    struct Case {
        bool relax;
        uint32_t runFirst; // milliseconds of ordinary running before the stall
        int updates;       // run by a 140 ms stall after a 10 ms sleep
    };
    // Without relax, the 140 ms stall plus the 10 ms sleep runs 15 updates. With relax, the
    // catch-up is dropped for about the next second, whether the stall comes at once or after 500
    // ms, so one update runs; after 1100 ms the full 15 return.
    const Case cases[] = {
        {false, 0, 15},
        {true, 0, 1},
        {true, 500, 1},
        {true, 1100, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "relax " << c.relax << ", after " << c.runFirst << " ms");
        AppEnvironment env;
        TestApp app;
        InitAndFinishLoading(app);
        // A second of backlog built up before the clear.
        env.AdvanceMillis(1000);
        app.ClearUpdateBacklog(c.relax);
        for (uint32_t end = env.NowMillis() + c.runFirst; env.NowMillis() < end;)
            app.RunUpdates(1);
        app.RunUntilSleep();

        app.mTrace.clear();
        env.AdvanceMillis(140);
        app.RunUntilSleep();
        EXPECT_EQ(CountUpdates(app.mTrace), c.updates);
    }
}

TEST(AppLoop, WhileLoadingTheMainThreadYieldsTwiceItsWorkAndNeverForcesADraw)
{
    struct Case {
        bool loaded;
        uint32_t work;     // milliseconds one update takes
        uint32_t stepTime; // milliseconds the step of that update takes
    };
    // While loading, 5 ms of work makes a 15 ms step, yielding twice the work, and 200 ms of work
    // makes 450 ms. Once loaded, the step is just the work.
    const Case cases[] = {{false, 5, 15}, {false, 200, 450}, {true, 5, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loaded " << c.loaded << ", work " << c.work);
        AppEnvironment env;
        TestApp app;
        std::atomic<bool> release{false};
        // Holds the loader until release is set, which each case does last so the thread can end.
        app.mLoadingProc = [&] {
            while (!release.load())
                usleep(1000);
        };
        app.Init();
        app.StartLoadingThread();
        if (c.loaded) {
            release = true;
            app.WaitForLoader();
            app.RunUpdates(1);
        }
        app.RunUntilSleep();

        app.mOnUpdate = [&] { env.AdvanceMillis(c.work); };
        uint32_t before = env.NowMillis();
        app.RunUpdates(1);
        EXPECT_EQ(env.NowMillis() - before, c.stepTime);

        if (!c.loaded) {
            // Two hundred milliseconds of backlog run as twenty updates in a row.
            app.mOnUpdate = nullptr;
            app.RunUntilSleep();
            app.mTrace.clear();
            env.AdvanceMillis(5000);
            app.RunUntilSleep();
            // Unlike the loaded loop, which draws after every nine updates, the loading loop runs
            // all twenty updates before its first draw.
            EXPECT_EQ(app.mTrace.substr(0, 21), std::string(20, 'U') + "D");
        }
        release = true;
    }
}

TEST(AppLoop, LoadingProgressAndHandOverOnTheMainThread)
{
    AppEnvironment env;
    TestApp app;
    std::atomic<int> gate{0};
    int payload = 0;
    int payloadSeenAtHandOver = 0;
    std::thread::id handOverThread;
    app.mLoadingProc = [&] {
        while (gate.load() < 1)
            usleep(1000);
        app.mNumLoadingThreadTasks = 4;
        app.mCompletedLoadingThreadTasks = 1;
        while (gate.load() < 2)
            usleep(1000);
        app.mCompletedLoadingThreadTasks = 3;
        payload = 42; // published by the completion flag alone
    };
    app.Init();
    EXPECT_EQ(app.GetLoadingThreadProgress(), 0.0);
    app.StartLoadingThread();
    app.RunUpdates(3);
    EXPECT_EQ(app.GetLoadingThreadProgress(), 0.0); // no task count yet

    gate = 1;
    // Waits in real time until the loader has set its counts: 1 of 4 tasks gives 0.25.
    while (app.mCompletedLoadingThreadTasks.load() == 0)
        usleep(1000);
    EXPECT_EQ(app.GetLoadingThreadProgress(), 0.25);

    app.mOnUpdate = [&] {
        if (app.mLoaded && handOverThread == std::thread::id()) {
            handOverThread = std::this_thread::get_id();
            payloadSeenAtHandOver = payload;
        }
    };
    gate = 2;
    app.WaitForLoader();
    // The loader is done, but the hand-over waits for the next update; progress reads 3 of 4.
    EXPECT_FALSE(app.mLoaded);
    EXPECT_EQ(app.GetLoadingThreadProgress(), 0.75);
    app.RunUpdates(1);
    EXPECT_TRUE(app.mLoaded);
    EXPECT_FALSE(app.mYieldMainThread);
    // The hand-over ran once, on this thread, and saw the loader's payload.
    EXPECT_EQ(app.mCompletedCalls, 1);
    EXPECT_EQ(handOverThread, std::this_thread::get_id());
    EXPECT_EQ(payloadSeenAtHandOver, 42);
    EXPECT_EQ(app.GetLoadingThreadProgress(), 1.0); // even with a task left uncounted
    app.RunUpdates(5);
    // Later updates do not run the completion again.
    EXPECT_EQ(app.mCompletedCalls, 1);
}

// The whole life of a headless application: Init, the main loop with a
// loading thread that makes images, a clean shutdown after N updates, and
// the destructor. The sanitizers check that nothing leaks.
TEST(AppLoop, HeadlessApplicationRunsUpdatesWithALoadingThreadAndShutsDownCleanly)
{
    AppEnvironment env;
    {
        TestApp app;
        app.mAutoStartLoadingThread = true;
        app.mLoadingProc = [&] {
            app.mNumLoadingThreadTasks = 8;
            for (int i = 0; i < 8; ++i) {
                auto* image = new Quib::MemoryImage();
                image->Create(16, 16);
                app.SetSharedImage("!loaded" + std::to_string(i), "", image);
                app.mCompletedLoadingThreadTasks++;
            }
        };
        // The loader runs in real time while the virtual clock races ahead,
        // so the run waits for the hand-over as a loading screen would.
        app.mOnUpdate = [&] {
            if (app.mUpdateCount >= 300 && app.mLoaded)
                app.Shutdown();
        };
        app.Init();
        app.Start();
        EXPECT_GE(app.mUpdateCount, 300);
        EXPECT_EQ(app.GetLoadingThreadProgress(), 1.0);
        EXPECT_EQ(app.mCompletedCalls, 1);
        EXPECT_GT(app.mSleepCount, 0);
        EXPECT_FALSE(app.mRunning);
    }
    // The destructor clears the global app pointer, and the settings file records InProgress as 0.
    EXPECT_EQ(Quib::gQuibAppBase, nullptr);
    EXPECT_NE(TestSupport::ReadFile(env.SettingsFile()).find("int InProgress 0\n"), std::string::npos);
}

TEST(AppLoop, QuitRequestsEndTheLoopOnTheMainThread)
{
    enum class Request { Signal, QuitEvent, OtherThread };
    for (Request request : {Request::Signal, Request::QuitEvent, Request::OtherThread}) {
        SCOPED_TRACE(int(request));
        AppEnvironment env;
        TestApp app;
        app.mOnUpdate = [&] {
            if (app.mUpdateCount != 5)
                return;
            if (request == Request::Signal)
                std::raise(SIGTERM);
            else if (request == Request::QuitEvent)
                Platform::GetEventQueue().Push(Platform::Event{Platform::EventType::Quit});
            else
                std::thread([&] { app.Shutdown(); }).join();
            // At the update that makes the request, the app is not yet shut down; the loop ends on
            // the main thread within two more updates.
            EXPECT_FALSE(app.mShutdown);
        };
        app.Init();
        app.Start();
        EXPECT_TRUE(app.mShutdown);
        EXPECT_LE(app.mUpdateCount, 7);
    }
}

TEST(AppLoop, StartRefusesToRunWithoutACompleteInit)
{
    AppEnvironment env;
    TestApp app;
    app.mOnUpdate = [&] { app.Shutdown(); };
    app.Start();
    // Without Init, Start returns at once: no update ran and no shutdown was recorded.
    EXPECT_EQ(app.mUpdateCount, 0);
    EXPECT_FALSE(app.mShutdown);
}

/*
 * Checks the thread priority mapping, the recursive locking of CritSect, and how Thread and
 * CDetachedThread run, wait, restart and stop. The worker procedures receive their state through
 * the void* argument and report back through atomics, or through a flag the test reads after
 * WaitFor.
 */
#include "core/CritSect.h"
#include "core/Thread.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace Quib;

TEST(CSimpleThread, PriorityScale)
{
    CSimpleThread::SetScaleForTest(31, 15, 47);
    // Scale 0 gives the low end 15, 1 gives 31, 2 gives the high end 47, and 0.5 lands halfway at
    // 23; values below 0 or above 2 are clamped.
    const std::pair<float, int> cases[] = {{0, 15}, {0.5f, 23}, {1, 31}, {1.5f, 39}, {2, 47}, {3, 47}, {-1, 15}};
    for (auto [scale, priority] : cases)
        EXPECT_EQ(CSimpleThread::PriorityConvert(scale), priority) << scale;
    CSimpleThread::SetScaleForTest(-1, 0, 0);
}

TEST(CritSect, IsRecursive)
{
    CritSect lock;
    lock.lock();
    lock.lock();
    lock.unlock();
    std::atomic<bool> gotIt{true};
    // The probe must run on another thread, because a recursive lock would let its own owner in
    // again.
    std::thread other([&] { gotIt = lock.try_lock(); });
    other.join();
    EXPECT_FALSE(gotIt); // still held once
    lock.unlock();
    std::thread again([&] {
        gotIt = lock.try_lock();
        if (gotIt)
            lock.unlock();
    });
    again.join();
    EXPECT_TRUE(gotIt);
}

namespace {

std::atomic<int> gCounter{0};

void CountTo100(void* arg)
{
    for (int i = 0; i < 100; ++i) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        ++gCounter;
    }
    *static_cast<bool*>(arg) = true;
}

void RunUntilStopped(void* arg)
{
    auto* loops = static_cast<std::atomic<int>*>(arg);
    // Polls ShouldStop about once a millisecond, which is how Kill and the destructor get this
    // procedure to return.
    while (!Thread::ShouldStop()) {
        ++*loops;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace

TEST(Thread, WaitForReturnsAfterTheProcedure)
{
    Thread never(CountTo100);
    never.WaitFor(); // never run: returns at once

    gCounter = 0;
    bool done = false;
    Thread thread(CountTo100);
    thread.Run(&done);
    EXPECT_TRUE(thread.IsRunning()); // set before the thread starts
    thread.WaitFor();
    EXPECT_TRUE(done);
    EXPECT_EQ(gCounter, 100);
    EXPECT_FALSE(thread.IsRunning());

    done = false;
    thread.Run(&done); // a stopped thread runs again
    thread.WaitFor();
    EXPECT_TRUE(done);
    EXPECT_EQ(gCounter, 200);
}

TEST(Thread, KillStopsAPollingProcedure)
{
    std::atomic<int> loops{0};
    {
        Thread thread(RunUntilStopped);
        thread.Run(&loops);
        // Waits until the procedure has looped a few times, so Kill meets a thread that is really
        // running.
        while (loops < 3)
            std::this_thread::yield();
        thread.Kill();
        EXPECT_FALSE(thread.IsRunning());
        int after = loops;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // The counter stays still after Kill, which shows the procedure has returned, not just
        // been flagged.
        EXPECT_EQ(loops, after);
    }
    // Destroying a running thread stops and joins it.
    std::atomic<int> more{0};
    {
        Thread thread(RunUntilStopped);
        thread.Run(&more);
    }
    // The counter read after the scope must stay still, which shows the destructor has already
    // stopped the procedure.
    int after = more;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(more, after);
}

TEST(CDetachedThread, RunsTheProcedure)
{
    std::atomic<bool> ran{false};
    {
        CDetachedThread thread([](void* arg) { static_cast<std::atomic<bool>*>(arg)->store(true); }, &ran, 1.0f);
    }
    // The thread object is already gone here; the test polls for the flag for up to about 2000 ms.
    for (int i = 0; i < 2000 && !ran; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(ran);
}

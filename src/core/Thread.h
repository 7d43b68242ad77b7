#pragma once
// Threads: priorities on a 0..2 scale around the main thread's priority,
// fire-and-forget threads, and a joinable thread object.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace Quib {

using ThreadProc = void (*)(void*);

class CSimpleThread {
public:
    // 0 = the policy minimum, 1 = the initial (main-thread) priority,
    // 2 = the policy maximum, linear in between and clamped outside.
    static void StaticInit();
    static int PriorityConvert(float priority);
    static void SetPriority(float priority);

    // The anchor of the scale; tests set it to check the conversion.
    static void SetScaleForTest(int initial, int minimum, int maximum);

    static int sInitialPriority;
    static int sMinPriority;
    static int sMaxPriority;
};

// A mutex and condition variable pair with two flags.
class CSignal {
public:
    CSignal(bool first, bool second) : mFirst(first), mSecond(second) {}
    std::mutex mMutex;
    std::condition_variable mCondition;
    bool mFirst;
    bool mSecond;
};

// Starts a detached thread running proc(arg) at the given priority. The object
// may go away as soon as the constructor returns; the thread does not use it.
class CDetachedThread {
public:
    CDetachedThread(ThreadProc proc, void* arg, float priority);

private:
    CSignal mSignal{false, false};
    ThreadProc mProc;
    void* mArg;
};

// A joinable thread. Threads are never cancelled asynchronously: Kill raises a
// stop request that the procedure polls with Thread::ShouldStop(), then joins.
class Thread {
public:
    explicit Thread(ThreadProc proc);
    virtual ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts the procedure on a new thread unless one is running.
    void Run(void* arg);
    // Returns when the procedure has returned (at once when it never ran).
    void WaitFor();
    // Asks the procedure to stop and waits for it.
    void Kill();
    bool IsRunning() const { return mRunning.load(); }

    // True inside a procedure whose Thread was asked to stop.
    static bool ShouldStop();

private:
    static void Entry(Thread* self);

    ThreadProc mProc;
    std::atomic<bool> mRunning{false};
    std::atomic<bool> mStopRequested{false};
    std::thread mThread;
    void* mArg = nullptr;
};

} // namespace Quib

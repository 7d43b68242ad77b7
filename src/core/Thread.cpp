/*
 * Maps a 0..2 priority scale onto the scheduler's range, anchored at the priority of the thread
 * that first reads it, and runs procedures on new threads. A Thread joins its earlier run before
 * starting again. It also marks the running thread in a thread-local, so the static ShouldStop can
 * reach that thread's stop flag.
 */
#include "core/Thread.h"

#include <algorithm>
#include <pthread.h>
#include <sched.h>

namespace Quib {

int CSimpleThread::sInitialPriority = -1;
int CSimpleThread::sMinPriority = 0;
int CSimpleThread::sMaxPriority = 0;

void CSimpleThread::StaticInit()
{
    // -1 means not yet read, and a failed read leaves it so, to be retried on the next call.
    // Values set by SetScaleForTest are kept.
    if (sInitialPriority >= 0)
        return;
    int policy = 0;
    sched_param param{};
    if (pthread_getschedparam(pthread_self(), &policy, &param) != 0)
        return;
    sInitialPriority = param.sched_priority;
    sMinPriority = sched_get_priority_min(policy);
    sMaxPriority = sched_get_priority_max(policy);
}

void CSimpleThread::SetScaleForTest(int initial, int minimum, int maximum)
{
    sInitialPriority = initial;
    sMinPriority = minimum;
    sMaxPriority = maximum;
}

int CSimpleThread::PriorityConvert(float p)
{
    StaticInit();
    // With minimum 1, initial 10 and maximum 99, 0.5 gives int(5.5) = 5 and 1.5 gives int(54.5) =
    // 54.
    if (p < 1)
        return int(float(sMinPriority) + std::max(p, 0.0f) * float(sInitialPriority - sMinPriority));
    return int(float(sInitialPriority) + std::min(p - 1, 1.0f) * float(sMaxPriority - sInitialPriority));
}

void CSimpleThread::SetPriority(float p)
{
    StaticInit();
    int policy = 0;
    sched_param param{};
    if (pthread_getschedparam(pthread_self(), &policy, &param) != 0)
        return;
    param.sched_priority = PriorityConvert(p);
    // Under the normal time-sharing policy every priority is 0; a refused
    // change leaves the priority as it was, which is all callers expect.
    pthread_setschedparam(pthread_self(), policy, &param);
}

CDetachedThread::CDetachedThread(ThreadProc proc, void* arg, float priority) : mProc(proc), mArg(arg)
{
    try {
        std::thread([proc, arg, priority] {
            // Set inside the new thread, since SetPriority acts on the calling thread.
            CSimpleThread::SetPriority(priority);
            proc(arg);
        }).detach();
    } catch (const std::system_error&) {
        // Nothing is reported when a thread cannot be created.
    }
}

namespace {
thread_local Thread* tCurrentThread = nullptr;
}

Thread::Thread(ThreadProc proc) : mProc(proc) {}

Thread::~Thread()
{
    // Joins before the members, the std::thread included, are destroyed.
    Kill();
}

void Thread::Entry(Thread* self)
{
    tCurrentThread = self;
    self->mProc(self->mArg);
    tCurrentThread = nullptr;
    self->mRunning.store(false);
}

void Thread::Run(void* arg)
{
    if (mRunning.load())
        return;
    // Assigning over a joinable std::thread calls std::terminate, so a finished earlier run is
    // joined first.
    if (mThread.joinable())
        mThread.join();
    mArg = arg;
    mStopRequested.store(false);
    // Running before the thread exists, so a WaitFor right after Run waits for it.
    mRunning.store(true);
    try {
        mThread = std::thread(Entry, this);
    } catch (const std::system_error&) {
        mRunning.store(false);
    }
}

void Thread::WaitFor()
{
    // A thread joining itself throws, so a call from inside the procedure returns at once.
    if (mThread.joinable() && mThread.get_id() != std::this_thread::get_id())
        mThread.join();
}

void Thread::Kill()
{
    mStopRequested.store(true);
    WaitFor();
}

bool Thread::ShouldStop()
{
    // False on threads not started by a Thread.
    return tCurrentThread && tCurrentThread->mStopRequested.load();
}

} // namespace Quib

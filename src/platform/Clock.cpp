/*
 * Implements the real clock on the POSIX monotonic clock and decides which clock GetClock returns:
 * an installed override if there is one, otherwise the real or the virtual default.
 */
#include "platform/Clock.h"

#include "platform/Environment.h"

#include <cerrno>
#include <ctime>

namespace Platform {

uint64_t RealClock::NowMicros()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return uint64_t(ts.tv_sec) * 1000000u + uint64_t(ts.tv_nsec) / 1000u;
}

void RealClock::SleepMicros(uint64_t micros)
{
    timespec ts{};
    ts.tv_sec = time_t(micros / 1000000u);
    ts.tv_nsec = long(micros % 1000000u) * 1000;
    // nanosleep writes the time still left back into ts, so a sleep interrupted by a signal
    // resumes for only the remainder.
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

namespace {

Clock& DefaultClock()
{
    static RealClock sReal;
    static VirtualClock sVirtual;
    if (IsHeadless() || WantsVirtualClock())
        return sVirtual;
    return sReal;
}

std::atomic<Clock*> gClock{nullptr};

} // namespace

Clock& GetClock()
{
    Clock* clock = gClock.load();
    return clock ? *clock : DefaultClock();
}

void SetClock(Clock* clock)
{
    gClock.store(clock);
}

} // namespace Platform

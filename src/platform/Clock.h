#pragma once
// Time source of the whole program. The real clock reads the monotonic system
// clock and sleeps for real; the virtual clock lets headless runs and tests
// advance time instantly, so a sleep costs nothing and results repeat.
#include <atomic>
#include <cstdint>

namespace Platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Microseconds since an arbitrary fixed start (system start-up for the real clock).
    virtual uint64_t NowMicros() = 0;
    virtual void SleepMicros(uint64_t micros) = 0;
};

class RealClock final : public Clock {
public:
    uint64_t NowMicros() override;
    void SleepMicros(uint64_t micros) override;
};

// Time moves only when somebody sleeps or calls Advance.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(uint64_t startMicros = 0) : mNow(startMicros) {}
    uint64_t NowMicros() override { return mNow.load(); }
    void SleepMicros(uint64_t micros) override { mNow.fetch_add(micros); }
    void Advance(uint64_t micros) { mNow.fetch_add(micros); }
    void Set(uint64_t micros) { mNow.store(micros); }

private:
    std::atomic<uint64_t> mNow;
};

// The clock in use. Starts as the real clock, or as a virtual clock when the
// headless platform or BRAMBLEWICK_CLOCK=virtual is selected.
Clock& GetClock();
// Replaces the clock in use (null restores the default); the caller keeps ownership.
void SetClock(Clock* clock);

} // namespace Platform

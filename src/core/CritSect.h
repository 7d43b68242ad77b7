#pragma once
// The framework's one lock type: always recursive, so a thread holding it may
// take it again. Use with std::lock_guard / std::unique_lock.
#include <mutex>

namespace Quib {

class CritSect {
public:
    CritSect() = default;
    CritSect(const CritSect&) = delete;
    CritSect& operator=(const CritSect&) = delete;

    void lock() { mMutex.lock(); }
    void unlock() { mMutex.unlock(); }
    bool try_lock() { return mMutex.try_lock(); }

private:
    std::recursive_mutex mMutex;
};

using AutoCrit = std::lock_guard<CritSect>;

} // namespace Quib

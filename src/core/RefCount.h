#pragma once
// Intrusive reference count shared by counting pointers (SmartPtr.h).
//
// Every object also gets a serial number when it is constructed: increasing
// and never reused. Sets and maps of counted objects order by it, so that
// walking them (and drawing random numbers over them) follows creation order
// and does not change from run to run the way heap addresses do.
#include <atomic>
#include <cstdint>

namespace Quib {

class RefCount {
public:
    RefCount();
    // A copy is a new object: it starts unreferenced and gets its own serial.
    RefCount(const RefCount&);
    RefCount& operator=(const RefCount&) { return *this; }
    virtual ~RefCount();

    // Takes one reference; counting pointers call it whenever they take hold.
    void AddRef() const { mCount.fetch_add(1, std::memory_order_relaxed); }
    // Drops one reference; the call that takes the count to 0 or below deletes the object.
    void Release() const;
    // Drops a reference taken only to keep the object alive for a while (for
    // instance while its fields are read), leaving it as unheld as before
    // rather than deleting it.
    void ReleaseKeep() const { mCount.fetch_sub(1, std::memory_order_acq_rel); }

    int32_t GetCount() const { return mCount.load(std::memory_order_relaxed); }
    uint64_t GetSerial() const { return mSerial; }

private:
    mutable std::atomic<int32_t> mCount;
    const uint64_t mSerial;
};

// Creation order of counted objects; null sorts first.
struct RefCountOrder {
    bool operator()(const RefCount* a, const RefCount* b) const
    {
        return (a ? a->GetSerial() : 0) < (b ? b->GetSerial() : 0);
    }
};

} // namespace Quib

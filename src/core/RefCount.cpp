#include "core/RefCount.h"

namespace Quib {

namespace {
// Serial 0 is kept for "no object", so ordering can place null first.
std::atomic<uint64_t> gNextSerial{1};

uint64_t TakeSerial()
{
    return gNextSerial.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

RefCount::RefCount() : mCount(0), mSerial(TakeSerial()) {}

RefCount::RefCount(const RefCount&) : RefCount() {}

RefCount::~RefCount() = default;

void RefCount::Release() const
{
    // acq_rel: the deleting thread must see every write made by the threads
    // that released before it.
    if (mCount.fetch_sub(1, std::memory_order_acq_rel) - 1 <= 0)
        delete this;
}

} // namespace Quib

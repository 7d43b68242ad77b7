#include "core/SmartPtr.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace Quib;

namespace {

// Counts its deletions, so that a test sees an object go exactly once.
struct Counted : RefCount {
    explicit Counted(int* deleted) : mDeleted(deleted) {}
    ~Counted() override { ++*mDeleted; }
    int* mDeleted;
};

} // namespace

TEST(SmartPtr, AMoveHandsTheReferenceOverAndTheObjectGoesOnceWithTheLastHolder)
{
    int deleted = 0;
    {
        SmartPtr<Counted> first(new Counted(&deleted));
        Counted* object = first.Get();
        SmartPtr<Counted> second(std::move(first));
        EXPECT_EQ(first.Get(), nullptr);
        EXPECT_EQ(second.Get(), object);
        EXPECT_EQ(object->GetCount(), 1);

        // Moved onto a holder of the same object: one reference left.
        SmartPtr<Counted> third = second;
        third = std::move(second);
        EXPECT_EQ(second.Get(), nullptr);
        EXPECT_EQ(object->GetCount(), 1);
        // Onto itself: nothing changes.
        SmartPtr<Counted>& self = third;
        third = std::move(self);
        EXPECT_EQ(third.Get(), object);
        EXPECT_EQ(object->GetCount(), 1);

        // Moved onto the last holder of another object: that one goes.
        int otherDeleted = 0;
        SmartPtr<Counted> other(new Counted(&otherDeleted));
        other = std::move(third);
        EXPECT_EQ(otherDeleted, 1);
        EXPECT_EQ(other.Get(), object);
        EXPECT_EQ(deleted, 0);
    }
    EXPECT_EQ(deleted, 1);
}

TEST(SmartPtr, AVectorKeepsItsCountsThroughShiftsAndGrowth)
{
    int deleted = 0;
    std::vector<SmartPtr<Counted>> held;
    for (int i = 0; i < 40; ++i)
        held.emplace_back(new Counted(&deleted));
    held.erase(held.begin() + 3);
    std::erase_if(held, [](const SmartPtr<Counted>& ptr) { return ptr->GetSerial() % 2 == 0; });
    EXPECT_EQ(deleted, 40 - int(held.size()));
    for (const SmartPtr<Counted>& ptr : held)
        EXPECT_EQ(ptr->GetCount(), 1);
    held.clear();
    EXPECT_EQ(deleted, 40);
}

/*
 * Tests for RefCount and SmartPtr. A counted object starts with a count of zero, each SmartPtr
 * that holds it adds one, and it is deleted when its last holder lets go or when Release is called
 * while nothing holds it. Tracked appends its name to a log owned by the test as it is destroyed,
 * so each expectation checks which objects died and in what order. Its mChild field builds chains
 * whose members live only through their parent. Downward's allocator puts later objects at lower
 * addresses, so a set can be shown to follow creation order rather than address order.
 */
#include "core/SmartPtr.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <new>
#include <set>
#include <string>
#include <thread>
#include <vector>

using Quib::RefCount;
using Quib::SmartPtr;

namespace {

// Records the order in which tracked objects are deleted.
struct Tracked : RefCount {
    Tracked(std::string name, std::vector<std::string>* log) : mName(std::move(name)), mLog(log) {}
    // The log is declared before any SmartPtr in each test, so it is destroyed after them and is
    // still there when the last destructor writes to it.
    ~Tracked() override { mLog->push_back(mName); }
    std::string mName;
    std::vector<std::string>* mLog;
    // Destroying a Tracked also destroys this member, which drops the child's count; this is how
    // chains are freed one link after another.
    SmartPtr<Tracked> mChild;
};

} // namespace

TEST(RefCount, PointerHoldsAndFreesItsObject)
{
    std::vector<std::string> log;
    auto* object = new Tracked("a", &log);
    // Only holders count, so a new object starts at zero.
    EXPECT_EQ(object->GetCount(), 0);
    SmartPtr<Tracked> p = object;
    EXPECT_EQ(object->GetCount(), 1);
    {
        SmartPtr<Tracked> copy = p;
        EXPECT_EQ(object->GetCount(), 2);
        copy = p; // same object: no change
        EXPECT_EQ(object->GetCount(), 2);
    }
    EXPECT_EQ(object->GetCount(), 1);
    SmartPtr<Tracked>& same = p;
    // If the old object were released before the new one is held, a count of 1 would reach 0 and
    // the object would be deleted in the middle of the assignment.
    p = same; // assigning itself
    EXPECT_EQ(object->GetCount(), 1);
    EXPECT_TRUE(log.empty());
    // Dropping the only holder deletes the object at once, so "a" is logged before the next line
    // runs.
    p = nullptr;
    EXPECT_EQ(log, std::vector<std::string>{"a"});
}

TEST(RefCount, ReleaseOfUnheldObjectDeletesIt)
{
    std::vector<std::string> log;
    (new Tracked("lonely", &log))->Release();
    EXPECT_EQ(log, std::vector<std::string>{"lonely"});
}

TEST(RefCount, ComparingWithRawPointerLeavesUnheldObjectAlive)
{
    std::vector<std::string> log;
    auto* object = new Tracked("raw", &log);
    SmartPtr<Tracked> other = new Tracked("other", &log);
    // If the raw pointer were wrapped in a temporary holder for the comparison, its count would go
    // 0, 1, 0 and "raw" would be deleted and logged.
    EXPECT_FALSE(other == object);
    EXPECT_TRUE(log.empty());
    object->Release();
}

TEST(RefCount, AssignmentReleasesTheOldObjectAndKeepsItsChild)
{
    std::vector<std::string> log;
    SmartPtr<Tracked> p = new Tracked("parent", &log);
    p->mChild = new Tracked("child", &log);
    // The child lives only through the parent that the assignment lets go.
    p = p->mChild.Get();
    // The child must be held by p before the parent goes. Deleting the parent drops the child's
    // count from 2 to 1, so only the parent is logged and the child ends with p's single hold.
    EXPECT_EQ(log, std::vector<std::string>{"parent"});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->mName, "child");
    EXPECT_EQ(p->GetCount(), 1);
    p = nullptr;
    EXPECT_EQ(log, (std::vector<std::string>{"parent", "child"}));
}

TEST(RefCount, ChainIsReleasedFromTheHead)
{
    std::vector<std::string> log;
    {
        SmartPtr<Tracked> head = new Tracked("1", &log);
        head->mChild = new Tracked("2", &log);
        head->mChild->mChild = new Tracked("3", &log);
        SmartPtr<Tracked> keep = head->mChild->mChild;
        // "1" is deleted and releases "2" (1 to 0), and "2" is deleted. "2" then releases "3", but
        // keep still holds it (2 to 1), so "3" is logged only when keep leaves the scope.
        head = nullptr;
        EXPECT_EQ(log, (std::vector<std::string>{"1", "2"}));
    }
    EXPECT_EQ(log, (std::vector<std::string>{"1", "2", "3"}));
}

TEST(RefCount, CopyIsANewUnheldObject)
{
    std::vector<std::string> log;
    SmartPtr<Tracked> original = new Tracked("a", &log);
    // Copying a counted object gives the copy its own zero count and a later serial; holders of
    // the original are not shared.
    auto* copy = new Tracked(*original);
    EXPECT_EQ(copy->GetCount(), 0);
    EXPECT_GT(copy->GetSerial(), original->GetSerial());
    copy->Release();
    EXPECT_EQ(original->GetCount(), 1);
}

TEST(RefCount, CountsStayExactAcrossThreads)
{
    std::vector<std::string> log;
    SmartPtr<Tracked> shared = new Tracked("shared", &log);
    std::vector<std::thread> threads;
    // Four threads take and drop 20000 holds each. Any lost increment or decrement would leave a
    // count other than 1, or would delete the object and fill the log.
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&shared] {
            for (int i = 0; i < 20000; ++i)
                SmartPtr<Tracked> local = shared;
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(shared->GetCount(), 1);
    EXPECT_TRUE(log.empty());
}

namespace {

// Hands out memory from the top of an arena downwards, so that every object
// lies below the one made before it: address order is the reverse of creation order.
struct Downward : RefCount {
    explicit Downward(int id) : mId(id) {}
    // Sizes are rounded up to a multiple of max_align_t's alignment; with an alignment of 16, a
    // request of 24 takes 32 bytes. The arena only shrinks and throws bad_alloc once it is used
    // up.
    static void* operator new(size_t size)
    {
        alignas(std::max_align_t) static unsigned char arena[64 * 1024];
        static size_t top = sizeof(arena);
        size = (size + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
        if (size > top)
            throw std::bad_alloc();
        top -= size;
        return arena + top;
    }
    // Memory is never given back, so no later object can reuse a higher address.
    static void operator delete(void*) {}
    int mId;
};

} // namespace

TEST(RefCount, SetsOrderByCreationNotAddress)
{
    std::vector<SmartPtr<Downward>> made;
    for (int id = 0; id < 5; ++id)
        made.push_back(new Downward(id));
    ASSERT_LT(made[1].Get(), made[0].Get()) << "the fixture must place later objects lower";

    std::set<SmartPtr<Downward>> set;
    for (int i : {3, 0, 4, 1, 2})
        set.insert(made[i]);
    // A null pointer sorts before every object, which is why -1 comes first.
    set.insert(SmartPtr<Downward>());
    std::vector<int> order;
    for (const auto& p : set)
        order.push_back(p ? p->mId : -1);
    EXPECT_EQ(order, (std::vector<int>{-1, 0, 1, 2, 3, 4}));
}

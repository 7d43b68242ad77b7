// The main of the test programs. CTest runs most programs as a few shards
// (BRAMBLEWICK_TEST_SHARD=INDEX/COUNT); a shard runs whole test suites, since
// a suite's fixture commonly loads the game's content once for all its tests
// and a suite dealt out over every shard would load it in each. The suites go
// biggest first to the shard with the least so far, in the order they were
// registered, so a new test or suite needs no list. A filter given on the
// command line (or a death test's child) runs as asked, unsharded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

namespace {

// A suite's set-up counts as a few tests.
constexpr int kSuiteWeight = 5;

struct Shard {
    int mIndex = 0;
    int mCount = 1;
};

bool ReadShard(Shard* shard)
{
    const char* text = std::getenv("BRAMBLEWICK_TEST_SHARD");
    char end = 0;
    return text && std::sscanf(text, "%d/%d%c", &shard->mIndex, &shard->mCount, &end) == 2 && shard->mCount > 0 &&
           shard->mIndex >= 0 && shard->mIndex < shard->mCount;
}

// The filter of the suites that fall to the shard; "-*" when none does.
std::string ShardFilter(const Shard& shard)
{
    const testing::UnitTest& tests = *testing::UnitTest::GetInstance();
    const int suites = tests.total_test_suite_count();
    std::vector<int> order(static_cast<size_t>(suites));
    std::iota(order.begin(), order.end(), 0);
    auto weight = [&](int suite) { return tests.GetTestSuite(suite)->total_test_count() + kSuiteWeight; };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return weight(a) > weight(b); });
    std::vector<int> load(static_cast<size_t>(shard.mCount), 0);
    std::string filter;
    for (int suite : order) {
        const auto least = std::min_element(load.begin(), load.end());
        *least += weight(suite);
        if (least - load.begin() != shard.mIndex)
            continue;
        filter += (filter.empty() ? "" : ":") + std::string(tests.GetTestSuite(suite)->name()) + ".*";
    }
    return filter.empty() ? "-*" : filter;
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    Shard shard;
    if (ReadShard(&shard) && GTEST_FLAG_GET(filter) == "*")
        GTEST_FLAG_SET(filter, ShardFilter(shard));
    return RUN_ALL_TESTS();
}

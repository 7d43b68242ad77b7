// The load-time table the progress lights follow, and the timer that writes
// such a table from a load when the loading screen asks for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "LoadingScreenTestSupport.h"
#include "game/screens/LoadTimer.h"
#include "support/TestSupport.h"

namespace {

using Quib::GetLoadTime;

// Exact float equality, so each value must equal the table's own float literal. Counts past 455
// and any negative count fall to the default of 1.0.
TEST(LoadTime, KeepsTheMeasuredRowsAndIsOneOutsideTheTable)
{
    const std::pair<int, float> rows[] = {
        {0, 0.0f},     {1, 0.017f},   {2, 0.027f},   {10, 0.090f},  {12, 0.119f},  {13, 0.191f},  {25, 0.218f},
        {50, 0.232f},  {100, 0.266f}, {150, 0.295f}, {200, 0.400f}, {239, 0.505f}, {240, 0.543f}, {250, 0.558f},
        {300, 0.676f}, {350, 0.761f}, {360, 0.767f}, {361, 0.823f}, {400, 0.867f}, {450, 0.996f}, {454, 0.999f},
        {455, 0.999f}, {456, 1.0f},   {1000, 1.0f},  {-1, 1.0f},    {INT_MIN, 1.0f}, {INT_MAX, 1.0f},
    };
    for (const auto& [count, fraction] : rows)
        EXPECT_EQ(GetLoadTime(count), fraction) << "count " << count;
}

// Counts 0 to 455 are walked, checking that each fraction is a whole number of thousandths and
// never falls. The test then finds the three counts with the largest rise.
TEST(LoadTime, RisesInThousandthsWithItsLargestJumpsWhereMeasured)
{
    std::vector<std::pair<int, int>> steps; // (rise in thousandths, count)
    int previous = 0;
    for (int count = 0; count <= 455; ++count) {
        const float thousandths = GetLoadTime(count) * 1000;
        const int rounded = int(std::lround(thousandths));
        EXPECT_NEAR(thousandths, float(rounded), 1e-3) << "count " << count;
        EXPECT_GE(rounded, previous) << "count " << count;
        if (count > 0)
            steps.emplace_back(rounded - previous, count);
        previous = rounded;
    }
    // Pairs are sorted descending by rise, with ties broken toward the larger count. The three
    // largest rises are 72 at count 13 (0.119 to 0.191), 56 at 361 and 38 at 240.
    std::sort(steps.rbegin(), steps.rend());
    std::vector<int> largest = {steps[0].second, steps[1].second, steps[2].second};
    std::sort(largest.begin(), largest.end());
    EXPECT_EQ(largest, (std::vector<int>{13, 240, 361}));
}

struct TimerCase {
    const char* mName;
    // Each gap is advanced on the clock before the matching AddTime.
    std::vector<uint32_t> mGaps; // milliseconds before each stamp
    std::vector<std::string> mFractions;
};

TEST(LoadTimer, WritesTheFractionOfTheLoadAtEveryStampAsCode)
{
    // Gaps 10, 30 and 0 stamp at 10, 40 and 40 ms of a 40 ms load. That gives 10/40 = 0.250, then
    // 1.000 and 1.000.
    const TimerCase cases[] = {
        {"stamps", {10, 30, 0}, {"0.250", "1.000", "1.000"}},
        // Without a measurable time every resource counts as the end.
        {"no time passes", {0, 0}, {"1.000", "1.000"}},
        {"no resource", {}, {}},
    };
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.mName);
        AppTest::AppEnvironment env;
        // The timer writes LoadTime.h relative to the working directory, so the test moves into
        // the data folder, which is where the file is read back.
        ASSERT_EQ(chdir(env.DataFolder().c_str()), 0);
        Quib::LoadTimer timer;
        // Nothing counts, and nothing is written, before Begin.
        timer.AddTime();
        timer.End();
        EXPECT_FALSE(std::filesystem::exists("LoadTime.h"));

        timer.Begin();
        for (uint32_t gap : c.mGaps) {
            env.AdvanceMillis(gap);
            timer.AddTime();
        }
        timer.End();
        std::string expected = "#ifndef __LOADTIME_H__\n#define __LOADTIME_H__\nfloat GetLoadTime(int theNumLoaded)\n"
                               "{\n\tswitch(theNumLoaded)\n\t{\n\tcase 0: return 0.0f;\n";
        // Case 0 is always 0.0f. Each stamp adds case k+1, and the default returns 1.0f.
        for (size_t k = 0; k < c.mFractions.size(); ++k)
            expected += "\tcase " + std::to_string(k + 1) + ": return " + c.mFractions[k] + "f;\n";
        expected += "\tdefault: return 1.0f;\n\t}\n}\n#endif\n";
        EXPECT_EQ(TestSupport::ReadFile(env.DataFolder() + "/LoadTime.h"), expected);
        EXPECT_FALSE(timer.IsActive());
    }
}

TEST(LoadTimer, TimesTheLoadingThreadOnlyWhenTheLoadingScreenAsks)
{
    for (bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "asked" : "not asked");
        LoadingTest::World world;
        // Each pass runs the loading thread once, first with timing off and then with timing on.
        world.Screen().mTimeLoading = asked;
        world.mApp.LoadingThreadProc();
        const std::string path = world.mEnv.DataFolder() + "/LoadTime.h";
        ASSERT_EQ(std::filesystem::exists(path), asked);
        if (!asked)
            continue;
        const std::string text = TestSupport::ReadFile(path);
        size_t cases = 0;
        // Counts the case lines: one per loading task, plus case 0.
        for (size_t at = text.find("\tcase "); at != std::string::npos; at = text.find("\tcase ", at + 1))
            ++cases;
        EXPECT_EQ(cases, size_t(world.mApp.mNumLoadingThreadTasks.load()) + 1);
    }
}

} // namespace

// The real program, started as a child process on the generated content and
// empty user folders, driven through its menus by a script as a newcomer
// would play (act 1). Later acts go on in the home it leaves.
#include <gtest/gtest.h>

#include <filesystem>

#include "EndToEnd.h"
#include "support/TempDir.h"

namespace {

TEST(EndToEnd, AStuckScriptSnapsAndEndsWithStatusTwo)
{
    TestSupport::TempDir folder;
    const E2E::Home home{folder.Path()};
    E2E::ResetHome(home);
    const E2E::ChildRun run = E2E::RunAct(home, "stuck", "wait NoSuchWidget 4\n");
    EXPECT_EQ(run.mStatus, 2) << run.mErr;
    EXPECT_NE(run.mErr.find("script line 1: waited in vain for NoSuchWidget 4"), std::string::npos) << run.mErr;
    EXPECT_TRUE(std::filesystem::exists(E2E::SnapPath("stuck")));
}

TEST(EndToEnd, ANewPlayerPlaysTheFirstLevel)
{
    const E2E::Home home = E2E::SharedHome();
    E2E::ResetHome(home);
    E2E::RunOptions options;
    options.mCloseAfter = "report:";
    const E2E::ChildRun run = E2E::RunAct(home, "act1", E2E::ActScript("act1"), options);
    EXPECT_EQ(run.mStatus, 0) << run.mErr;
    // The adventure's first level, after its first shot.
    EXPECT_NE(run.mOut.find("report: mode 1 level "), std::string::npos) << run.mOut;
    EXPECT_TRUE(std::filesystem::exists(home.AppConfig() + "/settings.txt"));
    for (const char* snap : {"loading", "certificate", "intro", "story", "stage", "fired"})
        EXPECT_TRUE(std::filesystem::exists(E2E::SnapPath(std::string("act1-") + snap))) << snap;
    E2E::CopyHome(home, E2E::HomeAfterAct1());
}

} // namespace

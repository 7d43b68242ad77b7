// The player's later starts of the game, in the home act 1 left (ctest runs
// act 1 first, as the fixture e2e_act1): act 2 returns to the saved game,
// looks at the stats and the trophy room and quits; act 3 opens the saved
// replay from the command line. The two run in this order in one process,
// act 3 in the home act 2 left.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <vector>

#include "EndToEnd.h"
#include "core/Common.h"
#include "game/app/SavedGameHeader.h"
#include "game/screens/ReplayFiles.h"

namespace {

// The snaps of an act in the order of its script's snap steps.
std::vector<std::string> SnapsOf(const std::string& script)
{
    std::vector<std::string> paths;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string verb;
        std::string name;
        if (words >> verb >> name && verb == "snap")
            paths.push_back(E2E::SnapPath(name));
    }
    return paths;
}

std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What every act must show: a clean exit of its own, no sanitizer's report,
// a live snap of every screen on the road and one contact sheet.
void ExpectCleanRun(const std::string& act, const std::string& script, const E2E::ChildRun& run)
{
    std::cout << act << " ran " << run.mSeconds << " s\n";
    EXPECT_EQ(run.mStatus, 0) << run.mErr;
    EXPECT_EQ(run.mErr.find("Sanitizer"), std::string::npos) << run.mErr;
    const std::vector<std::string> snaps = SnapsOf(script);
    E2E::ExpectLiveSnaps(snaps);
    EXPECT_TRUE(E2E::WriteContactSheet(snaps, E2E::SnapPath(act + "-sheet")));
}

std::string SavedGamePath(const E2E::Home& home)
{
    return home.AppData() + "/userdata/stage1.sav";
}

TEST(LaterActs, AReturningPlayerGoesOnWithTheSavedGame)
{
    const E2E::Home home = E2E::SharedHome();
    std::vector<uint8_t> saved = ReadBytes(SavedGamePath(home));
    Quib::SavedGameHeader header;
    ASSERT_TRUE(!saved.empty() && header.Read(saved.data(), saved.size())) << "act 1 left no saved game";

    const std::string script = E2E::ActScript("act2");
    const E2E::ChildRun run = E2E::RunAct(home, "act2", script);
    ExpectCleanRun("act2", script, run);
    // "Continue" puts the board back where act 1 left it.
    const std::string report = "report: mode 1 level " + header.mLevelName + " score " +
                               std::to_string(header.mScore) + " balls " + std::to_string(header.mBallsLeft) + "\n";
    EXPECT_NE(run.mOut.find(report), std::string::npos) << run.mOut;
    // Leaving saved the game again, on the same level.
    saved = ReadBytes(SavedGamePath(home));
    Quib::SavedGameHeader after;
    ASSERT_TRUE(!saved.empty() && after.Read(saved.data(), saved.size()));
    EXPECT_EQ(after.mLevelName, header.mLevelName);
}

TEST(LaterActs, TheGameOpensASavedReplayFromItsCommandLine)
{
    const E2E::Home home = E2E::SharedHome();
    // The replay's score as the game's replay browser reads it.
    Quib::SetAppDataFolder(home.AppData());
    std::vector<Quib::ReplayFiles::FileInfo> replays;
    int32_t highest = 0;
    Quib::ReplayFiles::GetFileInfo(&replays, &highest, false);
    ASSERT_EQ(replays.size(), 1u);
    ASSERT_EQ(replays[0].mFileName, "Replay1");
    const std::vector<uint8_t> savedBefore = ReadBytes(SavedGamePath(home));

    const std::string script = E2E::ActScript("act3");
    E2E::RunOptions options;
    options.mArgs = {Quib::ReplayFiles::GetFolder() + replays[0].mRealName};
    const E2E::ChildRun run = E2E::RunAct(home, "act3", script, options);
    ExpectCleanRun("act3", script, run);
    // The replay viewer (mode 5) has played the shot to the score it was saved with.
    const size_t at = run.mOut.find("report: mode 5 level ");
    ASSERT_NE(at, std::string::npos) << run.mOut;
    const std::string report = run.mOut.substr(at, run.mOut.find('\n', at) - at);
    EXPECT_NE(report.find(" score " + std::to_string(replays[0].mScore) + " "), std::string::npos) << report;
    // Watching a replay never touches the player's saved game.
    EXPECT_EQ(ReadBytes(SavedGamePath(home)), savedBefore);
}

} // namespace

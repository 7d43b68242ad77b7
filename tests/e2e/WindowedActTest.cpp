// Act 1 once more, in a window: the real program on the sdl back end under a
// private Xvfb, on the virtual clock, in a home of its own. A window must play
// the very game the headless run played, so it writes the same replay and
// saved game byte for byte, and shows alike what the headless run snapped.
// It runs with the leak check on, as a player's program ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "EndToEnd.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Where the window's snaps go: their own artefacts folder, beside the
// headless run's.
const std::string kWindowArtefacts = std::string(E2E_ARTEFACTS_DIR) + "/window";

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The player's files that a game writes from its own course alone: replays
// and saved games. (Profiles, statistics and settings hold times.)
std::vector<std::string> GameFiles(const E2E::Home& home)
{
    std::vector<std::string> files;
    const fs::path userdata = fs::path(home.AppData()) / "userdata";
    if (!fs::exists(userdata))
        return files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(userdata)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".wobt" || extension == ".sav"))
            files.push_back(fs::relative(entry.path(), home.AppData()).string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool XvfbMissing()
{
    return std::system("command -v Xvfb >/dev/null 2>&1") != 0;
}

} // namespace

TEST(WindowedAct, ANewPlayerPlaysTheFirstLevelInAWindowAsHeadless)
{
    if (XvfbMissing())
        GTEST_SKIP() << "no Xvfb to open a window on";
    // The headless act 1 (the fixture e2e_act1) left its home and snaps.
    const E2E::Home headless = E2E::HomeAfterAct1();
    ASSERT_TRUE(fs::exists(headless.AppData())) << "act 1 has not run headless";

    TestSupport::TempDir folder;
    const E2E::Home home{folder.Path()};
    E2E::ResetHome(home);
    fs::remove_all(kWindowArtefacts);

    const std::string script = E2E::ActScript("act1");
    E2E::RunOptions options;
    options.mWrapper = {std::string(E2E_SOURCE_DIR) + "/tests/display/with-xvfb.sh"};
    // A window of the game's own size on a larger screen is never scaled, so
    // the script's points are the window's.
    options.mEnv = {
        {"BRAMBLEWICK_PLATFORM", "sdl"},
        {"BRAMBLEWICK_CLOCK", "virtual"},
        {"BRAMBLEWICK_ARTEFACTS", kWindowArtefacts},
        {"ASAN_OPTIONS", "detect_leaks=1:abort_on_error=1"},
        {"LSAN_OPTIONS", std::string("suppressions=") + E2E_SOURCE_DIR + "/tests/display/lsan-gl.supp"},
    };
    // A window draws every frame in full; on a busy machine the act takes
    // several minutes.
    options.mTimeout = std::chrono::seconds(1500);
    const E2E::ChildRun run = E2E::RunAct(home, "act1-window", script, options);
    std::printf("act 1 in a window: %.1f s, snaps in %s/e2e\n", run.mSeconds, kWindowArtefacts.c_str());
    EXPECT_EQ(run.mStatus, 0) << run.mErr;
    EXPECT_EQ(E2E::SanitizerReport(run.mErr), "");

    // The same game: the same replay and saved game, byte for byte, and no
    // other replay or saved game on either side.
    const std::vector<std::string> files = GameFiles(headless);
    EXPECT_EQ(GameFiles(home), files);
    for (const char* expected : {"userdata/replays/Replay1.wobt", "userdata/stage1.sav"})
        EXPECT_NE(std::find(files.begin(), files.end(), expected), files.end()) << expected;
    for (const std::string& file : files) {
        EXPECT_TRUE(ReadBytes(home.AppData() + "/" + file) == ReadBytes(headless.AppData() + "/" + file))
            << file << " differs from the headless run's";
    }

    // The same pictures, within what two ways of drawing may differ by.
    std::vector<std::string> snaps;
    for (const std::string& name : E2E::SnapNames(script)) {
        SCOPED_TRACE(name);
        snaps.push_back(E2E::SnapPath(name, kWindowArtefacts));
        const FrameCompare::Frame window = E2E::ReadSnap(snaps.back());
        const FrameCompare::Frame alone = E2E::ReadSnap(E2E::SnapPath(name));
        if (window.pixels.empty() || alone.pixels.empty())
            ADD_FAILURE() << "a snap is missing: " << snaps.back() << " or " << E2E::SnapPath(name);
        else
            FrameCompare::ExpectAlike(window, alone);
    }
    EXPECT_TRUE(E2E::WriteContactSheet(snaps, E2E::SnapPath("act1-sheet", kWindowArtefacts)));
}

// The real program, started as a child process on the generated content and
// empty user folders, driven through its menus by a script as a newcomer
// would play. The acts share one pair of user folders, as one player's
// successive starts of the game would.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/TempDir.h"
#include "support/TestSupport.h"

namespace {

// The road of act 1 as far as it goes today: the loading screen's Play, the
// certificate, the intro, the story, level 1-1's stage dialog and one shot.
// The board's menu button does not open the in-game menu yet, so the act
// ends as a closed window does, once the report is out.
constexpr const char* kAct1 = R"(# a new player
wait BrambleButton 0
snap act1-loading
click BrambleButton 0
wait 10
snap act1-certificate
type Ann Lee
key Return
wait IntroScreen
updates 30
snap act1-intro
click 400 300
wait BrambleButton 0
click BrambleButton 0
updates 30
wait BrambleButton 0
click BrambleButton 0
wait StoryScreen
seed 3
wait BrambleButton 0
snap act1-story
click BrambleButton 0
wait 39
snap act1-stage
click BrambleButton 1000
fire
snap act1-fired
settle
report
)";

struct ChildRun {
    int mStatus = -1;
    std::string mOut;
    std::string mErr;
};

// One pair of user folders for every act of the run.
class EndToEnd : public testing::Test {
protected:
    static void SetUpTestSuite() { sUser = new TestSupport::TempDir(); }
    static void TearDownTestSuite()
    {
        delete sUser;
        sUser = nullptr;
    }

    // Starts the program on the script and waits for it to end; once its
    // standard output holds closeAfter (when given), the window is closed.
    ChildRun RunAct(const std::string& name, const std::string& script, const std::string& closeAfter = "")
    {
        const std::string scriptPath = sUser->File(name + ".script");
        TestSupport::WriteFile(scriptPath, script);
        const std::string outPath = sUser->File(name + ".out");
        const std::string errPath = sUser->File(name + ".err");
        const pid_t child = fork();
        if (child == 0) {
            setenv("BRAMBLEWICK_PLATFORM", "headless", 1);
            setenv("BRAMBLEWICK_SCRIPT", scriptPath.c_str(), 1);
            setenv("BRAMBLEWICK_DATA", E2E_DATA_DIR, 1);
            setenv("BRAMBLEWICK_ARTEFACTS", E2E_ARTEFACTS_DIR, 1);
            setenv("XDG_DATA_HOME", sUser->File("data").c_str(), 1);
            setenv("XDG_CONFIG_HOME", sUser->File("config").c_str(), 1);
            const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
                _exit(127);
            execl(E2E_GAME_PATH, E2E_GAME_PATH, static_cast<char*>(nullptr));
            _exit(127);
        }
        ChildRun run;
        int status = 0;
        bool closed = closeAfter.empty();
        while (child > 0 && !closed && waitpid(child, &status, WNOHANG) == 0) {
            closed = ReadText(outPath).find(closeAfter) != std::string::npos;
            if (closed)
                kill(child, SIGTERM);
            else
                usleep(100000);
        }
        if (child > 0 && (!closed || waitpid(child, &status, 0) == child))
            run.mStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        run.mOut = ReadText(outPath);
        run.mErr = ReadText(errPath);
        return run;
    }

    static std::string ReadText(const std::string& path)
    {
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static TestSupport::TempDir* sUser;
};

TestSupport::TempDir* EndToEnd::sUser = nullptr;

} // namespace

TEST_F(EndToEnd, AStuckScriptSnapsAndEndsWithStatusTwo)
{
    const ChildRun run = RunAct("stuck", "wait NoSuchWidget 4\n");
    EXPECT_EQ(run.mStatus, 2) << run.mErr;
    EXPECT_NE(run.mErr.find("script line 1: waited in vain for NoSuchWidget 4"), std::string::npos) << run.mErr;
    EXPECT_TRUE(std::filesystem::exists(std::string(E2E_ARTEFACTS_DIR) + "/e2e/stuck.png"));
}

TEST_F(EndToEnd, ANewPlayerPlaysTheFirstLevel)
{
    const ChildRun run = RunAct("act1", kAct1, "report:");
    EXPECT_EQ(run.mStatus, 0) << run.mErr;
    // The adventure's first level, after its first shot.
    EXPECT_NE(run.mOut.find("report: mode 1 level "), std::string::npos) << run.mOut;
    EXPECT_TRUE(std::filesystem::exists(sUser->File("config/bramblewick/settings.txt")));
    for (const char* snap : {"loading", "certificate", "intro", "story", "stage", "fired"})
        EXPECT_TRUE(std::filesystem::exists(std::string(E2E_ARTEFACTS_DIR) + "/e2e/act1-" + snap + ".png")) << snap;
}

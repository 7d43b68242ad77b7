// The runner answers a bad command line, an unknown level and a damaged
// level file with a message and an error code, never a crash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunTestSupport.h"
#include "support/TestSupport.h"

namespace DeterminismTest {
namespace {

struct Case {
    const char* mName;
    std::vector<std::string> mArgs;
    int mExitCode;
    // mMessage is matched as a substring anywhere in the error output, not as the whole text.
    const char* mMessage; // part of what it writes to its error output
};

TEST(RunnerInput, BadInputGetsAMessageAndAnErrorCode)
{
    TestSupport::TempDir folder;
    const std::string damaged = folder.Path() + "/damaged.dat";
    // The length is passed explicitly because the bytes contain zeros, and the char-pointer
    // constructor would stop at the first one.
    TestSupport::WriteFile(damaged, std::string("\x52\x00\x00\x00\x01\xff\xff\xff\x7f garbage", 14));
    // Command-line mistakes end with code 2, while levels that cannot be found, loaded or played
    // in the mode end with code 1. The other cases name the catalogue level "sandcastle", so each
    // holds only the fault it names. 4294967296 is one past the 32-bit unsigned range.
    const Case cases[] = {
        {"no level", {"--mode", "adventure"}, 2, "--level is missing"},
        {"unknown option", {"--level", "sandcastle", "--speed", "2"}, 2, "unknown option --speed"},
        {"option without value", {"--level"}, 2, "--level needs a value"},
        {"unknown mode", {"--level", "sandcastle", "--mode", "challenge"}, 2, "unknown mode challenge"},
        {"demo with a level file", {"--level", damaged, "--mode", "demo"}, 1,
         "the demo game plays levels of the catalogue only"},
        {"unknown computer skill", {"--level", "sandcastle", "--mode", "duel", "--computer", "expert"}, 2,
         "--computer is one of"},
        {"computer outside a duel", {"--level", "sandcastle", "--computer", "hard"}, 2, "it needs --mode duel"},
        {"computer's character without the computer", {"--level", "sandcastle", "--mode", "duel",
         "--computer-character", "4"}, 2, "--computer-character needs --computer"},
        {"computer's character outside the cast", {"--level", "sandcastle", "--mode", "duel", "--computer", "easy",
         "--computer-character", "12"}, 2, "--computer-character is a number"},
        {"unknown script", {"--level", "sandcastle", "--script", "random"}, 2, "unknown script random"},
        {"negative seed", {"--level", "sandcastle", "--seed", "-1"}, 2, "the seed is a number"},
        {"seed too large", {"--level", "sandcastle", "--seed", "4294967296"}, 2, "the seed is a number"},
        {"no updates", {"--level", "sandcastle", "--max-updates", "0"}, 2, "--max-updates"},
        {"character outside the cast", {"--level", "sandcastle", "--character", "12"}, 2, "--character is a number"},
        {"missing level file", {"--level", folder.Path() + "/none.dat"}, 1, "no level file"},
        {"unknown level", {"--level", "no_such_level"}, 1, "no level \"no_such_level\" in the catalogue"},
        {"damaged level file", {"--level", damaged, "--mode", "quickplay"}, 1, "cannot be loaded"},
    };
    for (const Case& c : cases) {
        // Each case starts its own runner process and waits for it to end.
        const RunResult result = RunRunner(c.mArgs);
        EXPECT_EQ(result.mExitCode, c.mExitCode) << c.mName << ": " << result.mErrors;
        EXPECT_NE(result.mErrors.find(c.mMessage), std::string::npos) << c.mName << ": " << result.mErrors;
        // A digest line belongs to a summary, so an empty result shows that the runner gave none.
        EXPECT_EQ(Field(result.mOutput, "digest"), "") << c.mName << ": no summary";
    }
}

TEST(RunnerInput, AnOutOfUpdatesGameStillGivesItsSummary)
{
    // The update cap ends this game: the summary still comes, with exit code 0, the ending
    // out-of-updates and exactly 50 updates.
    const RunResult result = RunRunner({"--level", HARNESS_SMALL_LEVEL, "--mode", "quickplay", "--max-updates", "50"});
    EXPECT_EQ(result.mExitCode, 0) << result.mErrors;
    EXPECT_EQ(Field(result.mOutput, "ending"), "out-of-updates");
    EXPECT_EQ(Field(result.mOutput, "updates"), "50");
}

} // namespace
} // namespace DeterminismTest

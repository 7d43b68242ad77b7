// Games played by the harness runner in separate processes (the runs of
// CMakeLists.txt): one seed gives one game, to its end and to the recorded
// digest; another seed another game; a window, drawn in software, changes
// nothing of the game, and through OpenGL it still plays to the end; and
// every game's shots replay as they were played.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <string>

#include "HarnessReference.h"
#include "RunTestSupport.h"

namespace DeterminismTest {
namespace {

std::string Hex(uint64_t value)
{
    char text[20];
    std::snprintf(text, sizeof(text), "%016" PRIx64, value);
    return text;
}

// A game that reached its end after at least so many shots.
void ExpectPlayedToTheEnd(const std::string& summary, const std::string& run, int shots)
{
    ASSERT_FALSE(summary.empty()) << "the run " << run << " wrote no summary";
    EXPECT_EQ(Field(summary, "ending"), "end-level-dialog") << run;
    EXPECT_GE(std::stoi(Field(summary, "shots")), shots) << run;
}

TEST(ReferenceGame, PlaysAlikeInTwoProcessesToTheRecordedDigest)
{
    const std::string first = ReadRun("reference_first");
    const std::string second = ReadRun("reference_second");
    ExpectPlayedToTheEnd(first, "reference_first", 2);
    EXPECT_EQ(Field(first, "level"), Harness::kReferenceLevel);
    EXPECT_EQ(Field(first, "seed"), std::to_string(Harness::kReferenceSeed));
    EXPECT_EQ(first, second);
    EXPECT_EQ(Field(first, "digest"), Hex(Harness::kReferenceDigest))
        << "the reference game changed; if that was meant, record the new digest";
}

TEST(ReferenceGame, AnotherSeedPlaysAnotherGame)
{
    const std::string reference = ReadRun("reference_first");
    const std::string other = ReadRun("other_seed");
    ExpectPlayedToTheEnd(other, "other_seed", 2);
    EXPECT_NE(Field(other, "state"), Field(reference, "state"));
    EXPECT_NE(Field(other, "digest"), Field(reference, "digest"));
}

// The character of the stage brings the power: chain lightning (Sparrel) and
// the lucky spin (Glint).
TEST(PowerGames, ChainLightningAndTheLuckySpinPlayAlikeInTwoProcesses)
{
    for (const char* power : {"lightning", "lucky_spin"}) {
        SCOPED_TRACE(power);
        const std::string first = ReadRun(std::string(power) + "_first");
        ExpectPlayedToTheEnd(first, std::string(power) + "_first", 1);
        EXPECT_EQ(ReadRun(std::string(power) + "_second"), first);
    }
}

TEST(SmallLevel, PlaysAlikeInAWindowInSoftwareAndToTheEndThroughOpenGl)
{
    const std::string headless = ReadRun("small_headless");
    ExpectPlayedToTheEnd(headless, "small_headless", 1);
    if (!HasXvfb())
        GTEST_SKIP() << "Xvfb is not installed: the windowed runs need it";
    EXPECT_EQ(ReadRun("small_software"), headless);
    const std::string opengl = ReadRun("small_opengl");
    ASSERT_FALSE(opengl.empty());
    EXPECT_EQ(Field(opengl, "ending"), "end-level-dialog");
    for (const char* folder : {"harness-software", "harness-opengl"}) {
        for (const char* picture : {"first-shot.png", "fever.png", "level-end.png"}) {
            const std::string path = std::string(HARNESS_ARTEFACTS_DIR) + "/" + folder + "/" + picture;
            EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
        }
    }
}

// Every shot replayed from its sync point ended as the live shot did, and
// the live game came back: the scripted games, and those whose characters
// fire chain lightning, spin the lucky wheel (on a level of moving pegs),
// multiball, the pyramid, the space blast, the flippers, the spooky ball and
// flower power.
TEST(ReplayCheck, EveryScriptedGamesShotsReplayAsTheyWerePlayed)
{
    for (const char* run : {"reference_first", "other_seed", "duel", "small_headless", "lightning_first",
             "lucky_spin_first", "power1_first", "power2_first", "power3_first", "power4_first", "power5_first",
             "power6_first"}) {
        SCOPED_TRACE(run);
        const std::string summary = ReadRun(run);
        ASSERT_FALSE(summary.empty());
        EXPECT_GT(std::stoi(Field(summary, "syncpoints")), 0);
        EXPECT_EQ(Field(summary, "replayed"), Field(summary, "syncpoints"));
        EXPECT_EQ(Field(summary, "replay-differences"), "0") << summary;
        EXPECT_EQ(Field(summary, "live-game-back"), "1");
    }
    EXPECT_NE(ReadRun("duel").find(" player 1 "), std::string::npos) << "both players shot in the duel";
}

// Every game the runs played kept what a player relies on between two shots
// (Harness::RuleWatch): no peg of an earlier shot left on the field as a
// turn begins, panels that agree with the rules, shots within their
// bounds, replays that end as the shots did.
TEST(RuleWatch, EveryHarnessGameKeepsThePlayersRules)
{
    int watched = 0;
    for (const auto& entry : std::filesystem::directory_iterator(HARNESS_RUNS_DIR)) {
        if (entry.path().extension() != ".txt")
            continue;
        const std::string run = entry.path().stem().string();
        const std::string summary = ReadRun(run);
        if (Field(summary, "script") != "nearest-orange")
            continue;
        SCOPED_TRACE(run);
        ++watched;
        EXPECT_EQ(Field(summary, "rule-breaks"), "0") << summary;
    }
    EXPECT_GE(watched, 20) << "the runs of CMakeLists.txt wrote their summaries";
}

} // namespace
} // namespace DeterminismTest

// Games the computer plays, run by the harness runner in separate processes
// (the runs of CMakeLists.txt): a duel against it at each skill, and the demo
// game, in which it plays alone a level it picked from the seed. Each plays
// to its end alike twice, the demo game to its recorded digest; another seed
// gives another demo game; and the computer's shots, whose clicks and
// flipper presses the rules record like a player's, replay as they were
// played.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "HarnessReference.h"
#include "RunTestSupport.h"

namespace DeterminismTest {
namespace {

constexpr const char* kSkills[] = {"easy", "normal", "hard", "master"};

std::string Hex(uint64_t value)
{
    char text[20];
    std::snprintf(text, sizeof(text), "%016" PRIx64, value);
    return text;
}

struct Shot {
    int mPlayer = 0;
    int mClicks = 0;
};

// The summary's shot lines, in shot order.
std::vector<Shot> Shots(const std::string& summary)
{
    std::istringstream lines(summary);
    std::string line;
    std::vector<Shot> shots;
    while (std::getline(lines, line)) {
        Shot shot;
        if (std::sscanf(line.c_str(), "shot %*d player %d clicks %d", &shot.mPlayer, &shot.mClicks) == 2)
            shots.push_back(shot);
    }
    return shots;
}

// The players of the summary's shots, one digit each, in shot order.
std::string ShotPlayers(const std::string& summary)
{
    std::string players;
    for (const Shot& shot : Shots(summary))
        players += char('0' + shot.mPlayer);
    return players;
}

void ExpectReplayed(const std::string& summary)
{
    EXPECT_GT(std::stoi(Field(summary, "syncpoints")), 0);
    EXPECT_EQ(Field(summary, "replayed"), Field(summary, "syncpoints"));
    EXPECT_EQ(Field(summary, "replay-differences"), "0") << summary;
    EXPECT_EQ(Field(summary, "live-game-back"), "1");
}

TEST(ComputerDuel, EachSkillPlaysAlikeInTwoProcessesAndReplays)
{
    std::set<std::string> digests;
    for (const char* skill : kSkills) {
        SCOPED_TRACE(skill);
        const std::string name = std::string("computer_") + skill;
        const std::string first = ReadRun(name + "_first");
        ASSERT_FALSE(first.empty()) << "the run " << name << "_first wrote no summary";
        EXPECT_EQ(Field(first, "ending"), "end-level-dialog");
        EXPECT_EQ(Field(first, "computer"), skill);
        EXPECT_EQ(ReadRun(name + "_second"), first);
        const std::string players = ShotPlayers(first);
        EXPECT_NE(players.find('0'), std::string::npos) << "the scripted player shot";
        EXPECT_NE(players.find('1'), std::string::npos) << "the computer shot";
        ExpectReplayed(first);
        digests.insert(Field(first, "digest"));
    }
    EXPECT_EQ(digests.size(), std::size(kSkills));
}

TEST(ComputerDuel, TheComputersFlipperPressesAreRecordedAndReplayed)
{
    const std::string master = ReadRun("computer_master_first");
    ASSERT_FALSE(master.empty());
    EXPECT_EQ(Field(master, "characters"), "0 4") << "the computer plays the flippers' character";
    int pressed = 0;
    for (const Shot& shot : Shots(master))
        pressed += shot.mPlayer == 1 && shot.mClicks > 0;
    EXPECT_GT(pressed, 0) << "no shot of the computer's has a flipper press: " << master;
    ExpectReplayed(master);
}

TEST(DemoGame, PlaysOneWholeLevelAlikeInTwoProcessesToTheRecordedDigest)
{
    const std::string first = ReadRun("demo_first");
    ASSERT_FALSE(first.empty()) << "the run demo_first wrote no summary";
    EXPECT_EQ(Field(first, "mode"), "demo");
    EXPECT_EQ(Field(first, "ending"), "demo-restart");
    EXPECT_FALSE(Field(first, "level").empty());
    const std::string players = ShotPlayers(first);
    EXPECT_GE(players.size(), 2u);
    EXPECT_EQ(players.find_first_not_of('0'), std::string::npos) << "the computer plays alone: " << players;
    EXPECT_EQ(ReadRun("demo_second"), first);
    EXPECT_EQ(Field(first, "seed"), std::to_string(Harness::kDemoSeed));
    EXPECT_EQ(Field(first, "digest"), Hex(Harness::kDemoDigest))
        << "the demo game changed; if that was meant, record the new digest";
    ExpectReplayed(first);
}

TEST(DemoGame, AnotherSeedPlaysAnotherGame)
{
    const std::string other = ReadRun("demo_other_seed");
    ASSERT_FALSE(other.empty()) << "the run demo_other_seed wrote no summary";
    EXPECT_EQ(Field(other, "ending"), "demo-restart");
    EXPECT_NE(Field(other, "state"), Field(ReadRun("demo_first"), "state"));
    EXPECT_NE(Field(other, "digest"), Field(ReadRun("demo_first"), "digest"));
    ExpectReplayed(other);
}

} // namespace
} // namespace DeterminismTest

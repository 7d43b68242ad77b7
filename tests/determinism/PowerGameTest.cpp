// Games with the characters whose powers act at once (multiball, the space
// blast, flower power), through the flippers, the pyramid or the spooky
// ball: each plays to its end alike in two processes, and the character
// changes the game.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "RunTestSupport.h"

namespace DeterminismTest {
namespace {

TEST(PowerGames, EachPowersCharacterPlaysAlikeInTwoProcesses)
{
    std::set<std::string> digests;
    for (const int character : {1, 2, 3, 4, 5, 6}) {
        const std::string name = "power" + std::to_string(character);
        const std::string first = ReadRun(name + "_first");
        ASSERT_FALSE(first.empty()) << "the run " << name << "_first wrote no summary";
        EXPECT_EQ(Field(first, "ending"), "end-level-dialog") << name;
        EXPECT_EQ(ReadRun(name + "_second"), first) << name;
        digests.insert(Field(first, "digest"));
    }
    EXPECT_EQ(digests.size(), 6u);
}

} // namespace
} // namespace DeterminismTest

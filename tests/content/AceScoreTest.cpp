// The level table's ace scores are the computer's: one level played again
// from its seeds gives the value the table holds, so a change of rules,
// levels or the computer's play that moves the scores shows here, and the
// median's rounding takes the middle of an even count.
#include "AceScore.h"
#include "LevelTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(AceScore, ProposalIsTheMedianRoundedDownToAThousand)
{
    struct Case {
        std::vector<int32_t> scores;
        int32_t proposal;
    } cases[] = {
        {{}, 0},
        {{999}, 0},
        {{52999, 1000, 90000}, 52000},
        // Even counts take the mean of the middle two, whatever their order.
        {{30000, 10000, 41000, 20000}, 25000},
        {{2147483000, 2147483647}, 2147483000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Harness::ProposeAce(c.scores), c.proposal) << c.scores.size() << " scores";
}

// A level of few shots, so that its ten games take seconds.
constexpr const char* kMeasuredLevel = "first_ripples";

TEST(AceScore, OneLevelMeasuredAgainGivesTheTablesValue)
{
    const LevelTableData::LevelTable table = LevelTableData::ReadLevelTable(CONTENT_LEVEL_TABLE);
    const LevelTableData::LevelRow* level = table.FindLevel(kMeasuredLevel);
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->mAceMeasured);
    const Harness::AceMeasurement measurement = Harness::MeasureAce(level->mFileName, level->mAceSeeds);
    EXPECT_TRUE(measurement.mProblems.empty()) << measurement.mProblems.front();
    EXPECT_EQ(measurement.Proposal(), level->mAceScore);
}

} // namespace

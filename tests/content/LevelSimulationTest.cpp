// Every generated level played in the physics world, one test case per
// stage: balls fired over the whole
// range of the aim each end, and shots aimed at the pegs left clear the
// level. The messages name the level and the angle or the pegs, for the
// level's author.
//
// The rules' stuck-ball rule (forced pops after 1500 ticks) is left out: a
// shot that needs it is a trap the level should not have.
#include "LevelPlay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "game/playfield/PlayfieldStatics.h"

namespace ContentTest {
namespace {

using LevelTableData::LevelRow;

constexpr int kAngles = 20;
constexpr int32_t kShotTicks = 3000;
constexpr int kClearingShots = 150;
constexpr uint32_t kAimSeed = 1;

struct StageKey {
    std::string mSet;
    int32_t mStage;
};

void PrintTo(const StageKey& key, std::ostream* out)
{
    *out << key.mSet << " stage " << key.mStage;
}

// The table's stages in two halves, first or second.
std::vector<StageKey> Stages(bool secondHalf)
{
    const std::vector<LevelTableData::StageRow>& rows = TheLevelTable().mStages;
    const size_t middle = (rows.size() + 1) / 2;
    std::vector<StageKey> stages;
    for (size_t i = secondHalf ? middle : 0; i < (secondHalf ? rows.size() : middle); ++i)
        stages.push_back({rows[i].mSet, rows[i].mStage});
    return stages;
}

std::string StageName(const ::testing::TestParamInfo<StageKey>& info)
{
    return info.param.mSet + "_" + std::to_string(info.param.mStage);
}

std::string Where(float x, float y)
{
    char text[48];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", x, y);
    return text;
}

std::string Angle(float degrees)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f degrees", degrees);
    return text;
}

class LevelSimulationTest : public ::testing::TestWithParam<StageKey> {
protected:
    void TearDown() override { Quib::ResetPlayfieldStatics(); }

    std::vector<LevelRow> Levels() const
    {
        std::vector<LevelRow> levels;
        for (const LevelRow& row : GeneratedLevels())
            if (row.mSet == GetParam().mSet && row.mStage == GetParam().mStage)
                levels.push_back(row);
        return levels;
    }
};

TEST_P(LevelSimulationTest, BallsFiredOverTheAimsRangeEachEnd)
{
    for (const LevelRow& level : Levels()) {
        int32_t ticks = 0;
        for (int i = 0; i < kAngles; ++i) {
            const float degrees = LevelPlay::kAimFromDegrees +
                (LevelPlay::kAimToDegrees - LevelPlay::kAimFromDegrees) * float(i) / float(kAngles - 1);
            LevelPlay play(level.mFileName);
            const LevelPlay::ShotResult shot = play.Fire(degrees * 3.14159265f / 180, kShotTicks);
            ticks += shot.mTicks;
            EXPECT_TRUE(shot.mEnded) << level.mFileName << ": the ball fired at " << Angle(degrees)
                                     << " is still in play after " << kShotTicks << " ticks, at "
                                     << Where(shot.mX, shot.mY);
            EXPECT_FALSE(shot.mRestedBare) << level.mFileName << ": the ball fired at " << Angle(degrees)
                                           << " rests without touching a peg at "
                                           << Where(shot.mX, shot.mY);
        }
        RecordProperty(level.mFileName + "_ticks", ticks);
    }
}

// Aims shot after shot at a peg left until none is; what went wrong, or
// empty when the level was cleared within kClearingShots.
std::string ClearLevel(const std::string& fileName, int& shots)
{
    LevelPlay play(fileName);
    Quib::MTRand rand(kAimSeed);
    for (shots = 0; shots < kClearingShots; ++shots) {
        const std::vector<Quib::PhysObj*> left = play.RemainingPegs();
        if (left.empty())
            return "";
        const float angle = play.AimAt(left[rand.Next() % left.size()], rand);
        const LevelPlay::ShotResult shot = play.Fire(angle, kShotTicks);
        if (!shot.mEnded) {
            return "shot " + std::to_string(shots + 1) + " at " + Angle(Degrees(angle)) + " is still in play after " +
                std::to_string(kShotTicks) + " ticks, at " + Where(shot.mX, shot.mY);
        }
        play.PopTouchedPegs();
    }
    std::string left;
    for (Quib::PhysObj* peg : play.RemainingPegs())
        left += " " + Where(peg->GetCenter().x, peg->GetCenter().y);
    return left.empty() ? "" : "pegs left after " + std::to_string(kClearingShots) + " aimed shots at" + left;
}

TEST_P(LevelSimulationTest, ShotsAimedAtThePegsLeftClearTheLevel)
{
    for (const LevelRow& level : Levels()) {
        int shots = 0;
        EXPECT_EQ(ClearLevel(level.mFileName, shots), "") << level.mFileName;
        RecordProperty(level.mFileName, shots);
    }
}

// Two suites, so that the halves run side by side in separate shards.
INSTANTIATE_TEST_SUITE_P(FirstStages, LevelSimulationTest, ::testing::ValuesIn(Stages(false)), StageName);
INSTANTIATE_TEST_SUITE_P(LastStages, LevelSimulationTest, ::testing::ValuesIn(Stages(true)), StageName);

} // namespace
} // namespace ContentTest

// The original levels as the table lists them: each has its background, and
// each level file written so far keeps the layout rules: enough pegs to turn
// orange, none overlapping, none in the barrel's reach, the bucket's lane or
// the flippers' spaces.
#include "LevelTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "game/board/LevelFile.h"
#include "game/playfield/Ball.h"
#include "game/playfield/PlayfieldStatics.h"

namespace {

namespace fs = std::filesystem;

const fs::path kLevels = fs::path(CONTENT_DATA_DIR) / "levels";

struct PegSpot {
    float x, y, radius;
};

std::vector<PegSpot> PegsOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Quib::PhysObjList objects;
    Quib::LevelFile::Read(bytes.data(), bytes.size(), objects);
    std::vector<PegSpot> pegs;
    for (const Quib::SmartPtr<Quib::PhysObj>& obj : objects) {
        if (auto* ball = dynamic_cast<Quib::Ball*>(obj.Get()))
            pegs.push_back({ball->GetXPos(), ball->GetYPos(), ball->mRadius});
    }
    return pegs;
}

TEST(LevelLayoutTest, EveryLevelHasItsBackgroundAndWrittenLevelsKeepTheLayoutRules)
{
    Quib::ResetPlayfieldStatics();
    const LevelTableData::LevelTable table = LevelTableData::ReadLevelTable(CONTENT_LEVEL_TABLE);
    int written = 0;
    for (const LevelTableData::LevelRow& level : table.mLevels) {
        SCOPED_TRACE(level.mFileName);
        EXPECT_TRUE(fs::is_regular_file(kLevels / (level.mFileName + ".jpg")));
        const fs::path file = kLevels / (level.mFileName + ".dat");
        if (!fs::exists(file))
            continue;
        ++written;
        const std::vector<PegSpot> pegs = PegsOf(file);
        EXPECT_GE(pegs.size(), 25u);
        for (size_t i = 0; i < pegs.size(); ++i) {
            const PegSpot& p = pegs[i];
            EXPECT_GE(std::hypot(p.x - 325, p.y - 30), 90 + 2 * p.radius) << p.x << ", " << p.y;
            EXPECT_LE(p.y + p.radius, 440) << p.x << ", " << p.y;
            for (float pivotX : {14.0f, 636.0f})
                EXPECT_GE(std::hypot(p.x - pivotX, p.y - 478), 80 + p.radius) << p.x << ", " << p.y;
            for (size_t j = i + 1; j < pegs.size(); ++j) {
                EXPECT_GT(std::hypot(p.x - pegs[j].x, p.y - pegs[j].y), p.radius + pegs[j].radius)
                    << p.x << ", " << p.y;
            }
        }
    }
    EXPECT_GE(written, 5);
    Quib::ResetPlayfieldStatics();
}

} // namespace

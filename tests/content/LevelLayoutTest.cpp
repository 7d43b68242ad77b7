// The original levels as the table lists them: each has its background, and
// each level file written so far keeps the layout rules: enough pegs to turn
// orange, none overlapping, none in the barrel's reach, the bucket's lane or
// the flippers' spaces. A peg may stand by a flipper when its flipper flag
// says so: 1 takes it away when the flippers come, 2 keeps it, so it must
// stay clear of the flipper's swing.
#include "LevelTable.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    int32_t flipperFlags;
};

constexpr float kFlipperY = 478;
constexpr float kFlipperPivots[] = {14, 636};

float DistanceToSegment(float x, float y, float ax, float ay, float bx, float by)
{
    const float dx = bx - ax;
    const float dy = by - ay;
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(x - ax - t * dx, y - ay - t * dy);
}

// How near a point comes to a flipper's arm over its swing: the arm reaches
// 79 from the pivot and swings 26 degrees either side of level.
float DistanceToSweep(float x, float y, float pivotX)
{
    const float inward = pivotX < 325 ? 1.0f : -1.0f;
    float nearest = 1e9f;
    for (int deg = -26; deg <= 26; ++deg) {
        const float a = float(deg) * float(M_PI) / 180;
        nearest = std::min(nearest, DistanceToSegment(x, y, pivotX, kFlipperY, pivotX + inward * 79 * std::cos(a),
                                                      kFlipperY - 79 * std::sin(a)));
    }
    return nearest;
}

std::vector<PegSpot> PegsOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Quib::PhysObjList objects;
    Quib::LevelFile::Read(bytes.data(), bytes.size(), objects);
    std::vector<PegSpot> pegs;
    for (const Quib::SmartPtr<Quib::PhysObj>& obj : objects) {
        if (auto* ball = dynamic_cast<Quib::Ball*>(obj.Get()))
            pegs.push_back({ball->GetXPos(), ball->GetYPos(), ball->mRadius, ball->mFlipperFlags});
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
            for (float pivotX : kFlipperPivots) {
                // The arm is 9 thick at its pivot.
                if (p.flipperFlags == 2) {
                    EXPECT_GT(DistanceToSweep(p.x, p.y, pivotX), p.radius + 9) << p.x << ", " << p.y;
                } else if (p.flipperFlags != 1) {
                    EXPECT_GE(std::hypot(p.x - pivotX, p.y - kFlipperY), 80 + p.radius) << p.x << ", " << p.y;
                }
            }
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

// Every generated level's moving pegs followed over their paths, as the
// board moves them: a moving peg keeps the layout rules a still one keeps
// (inside the walls, out of the barrel's reach and the bucket's lane) all
// along its way, and never passes through a peg that stands still.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "LevelPlay.h"
#include "game/playfield/Ball.h"
#include "game/playfield/PlayfieldStatics.h"

namespace {

using ContentTest::LevelPlay;

// Ticks followed (the longest paths take a few seconds a cycle) and the
// step between the looks.
constexpr int32_t kTicks = 3000;
constexpr int32_t kEvery = 2;
// Rounding of the paths' sine tables.
constexpr float kSlack = 0.5f;

struct Spot {
    float x, y;
};

struct Peg {
    Quib::Ball* ball;
    std::vector<Spot> path; // one spot a look
    bool moves = false;
};

// The first fault of a moving peg, or empty.
std::string FaultOf(const Peg& peg, const std::vector<Peg>& still)
{
    const float r = peg.ball->mRadius;
    for (size_t look = 0; look < peg.path.size(); ++look) {
        const Spot& at = peg.path[look];
        std::ostringstream where;
        where << "peg from (" << peg.path[0].x << ", " << peg.path[0].y << ") at tick " << look * kEvery
              << " at (" << at.x << ", " << at.y << ")";
        if (at.x - r < -kSlack || at.x + r > LevelPlay::kPivotX * 2 + kSlack || at.y - r < -kSlack)
            return where.str() + " leaves the field";
        if (at.y + r > 440 + kSlack)
            return where.str() + " enters the bucket's lane";
        if (std::hypot(at.x - LevelPlay::kPivotX, at.y - LevelPlay::kPivotY) < 90 + 2 * r - kSlack)
            return where.str() + " enters the barrel's reach";
        for (const Peg& other : still) {
            const Spot& o = other.path[0];
            if (std::hypot(at.x - o.x, at.y - o.y) < r + other.ball->mRadius - kSlack) {
                std::ostringstream hit;
                hit << where.str() << " passes through the still peg at (" << o.x << ", " << o.y << ")";
                return hit.str();
            }
        }
    }
    return {};
}

TEST(LevelMotionTest, MovingPegsKeepTheLayoutRulesAllAlongTheirPaths)
{
    Quib::ResetPlayfieldStatics();
    int moving = 0;
    for (const LevelTableData::LevelRow& level : ContentTest::GeneratedLevels()) {
        SCOPED_TRACE(level.mFileName);
        LevelPlay play(level.mFileName);
        std::vector<Peg> pegs;
        for (const Quib::SmartPtr<Quib::PhysObj>& obj : play.mWorld.mObjects)
            if (!obj->mBaseObj && obj->mPegInfo && obj->mShape == Quib::SHAPE_CIRCLE)
                pegs.push_back({static_cast<Quib::Ball*>(obj.Get()), {}});
        for (int32_t tick = 0; tick < kTicks; ++tick) {
            if (tick % kEvery == 0) {
                for (Peg& peg : pegs) {
                    peg.path.push_back({peg.ball->GetXPos(), peg.ball->GetYPos()});
                    peg.moves = peg.moves || peg.path.back().x != peg.path[0].x || peg.path.back().y != peg.path[0].y;
                }
            }
            play.mWorld.Step();
        }
        std::vector<Peg> still;
        for (const Peg& peg : pegs)
            if (!peg.moves)
                still.push_back(peg);
        for (const Peg& peg : pegs) {
            if (!peg.moves)
                continue;
            ++moving;
            const std::string fault = FaultOf(peg, still);
            EXPECT_TRUE(fault.empty()) << fault;
        }
    }
    EXPECT_GT(moving, 0);
    Quib::ResetPlayfieldStatics();
}

} // namespace

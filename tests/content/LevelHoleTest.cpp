// The score holes of every generated level, as the board draws them: the
// score is written across the hole in the plain font, so the hole must be
// large enough for its number to sit inside the frame (a digit under the
// frame misreads, a 5 as a 6), no peg, still or on its path, may stand
// on it, and the hole alone is not worth a free ball (or a player could
// drop ball after ball into it and the level would never end).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "ContentTestSupport.h"
#include "LevelPlay.h"
#include "game/playfield/Ball.h"
#include "game/playfield/Hole.h"
#include "game/playfield/PlayfieldStatics.h"
#include "framework/graphics/Font.h"
#include "game/res/Res.h"

namespace {

// The hole's frame, drawn inside its box.
constexpr float kFrame = 3;
// The shot score that earns the first free ball.
constexpr int32_t kFreeBallShotScore = 25000;
// Ticks the pegs are followed along their paths, a look every kLookEvery.
constexpr int32_t kFollowedTicks = 3000;
constexpr int32_t kLookEvery = 2;

// The plain font is a 13-pixel sans face: its digits stand 10 high on the
// baseline.
constexpr float kDigitHeight = 10;

// Whether the number's ink (left, top, right, bottom about the hole's
// centre) lies within the frame.
bool Fits(const Quib::Hole& hole, float left, float top, float right, float bottom)
{
    const float w = float(hole.mWidth) / 2 - kFrame;
    const float h = float(hole.mHeight) / 2 - kFrame;
    if (!hole.mCircular)
        return left >= -w && right <= w && top >= -h && bottom <= h;
    // Every corner inside the ellipse inscribed in the frame.
    for (float x : {left, right})
        for (float y : {top, bottom})
            if ((x / w) * (x / w) + (y / h) * (y / h) > 1)
                return false;
    return true;
}

// How far a point lies from the hole's plate or ring (0 inside).
float DistanceToHole(const Quib::Hole& hole, float x, float y)
{
    if (hole.mCircular)
        return std::max(std::hypot(x - hole.mX, y - hole.mY) - float(std::max(hole.mWidth, hole.mHeight)) / 2, 0.0f);
    const float dx = std::max(std::abs(x - hole.mX) - float(hole.mWidth) / 2, 0.0f);
    const float dy = std::max(std::abs(y - hole.mY) - float(hole.mHeight) / 2, 0.0f);
    return std::hypot(dx, dy);
}

TEST(LevelHoleTest, EveryScoreHoleHoldsItsNumberIsFreeOfPegsAndPaysNoFreeBallAlone)
{
    ContentTest::LoadedContent content(false);
    ASSERT_TRUE(content.ParseManifest());
    ASSERT_EQ(content.LoadAndBind("Init"), "");
    ASSERT_EQ(content.LoadAndBind("LoadingThread"), "");
    Quib::Font* font = Quib::FONT_PLAIN;
    ASSERT_NE(font, nullptr);
    Quib::ResetPlayfieldStatics();
    int scored = 0;
    for (const LevelTableData::LevelRow& level : ContentTest::GeneratedLevels()) {
        SCOPED_TRACE(level.mFileName);
        ContentTest::LevelPlay play(level.mFileName);
        std::vector<const Quib::Hole*> holes;
        std::vector<const Quib::Ball*> pegs;
        for (const Quib::SmartPtr<Quib::PhysObj>& obj : play.mWorld.mObjects) {
            if (obj->mBaseObj)
                continue;
            if (obj->GetClass() == Quib::CLASS_HOLE && static_cast<const Quib::Hole&>(*obj).mScore > 0)
                holes.push_back(static_cast<const Quib::Hole*>(obj.Get()));
            else if (obj->mShape == Quib::SHAPE_CIRCLE && obj->mPegInfo)
                pegs.push_back(static_cast<const Quib::Ball*>(obj.Get()));
        }
        for (const Quib::Hole* hole : holes) {
            ++scored;
            const std::string number = std::to_string(hole->mScore);
            // As the board writes it, centred on the hole (in whole pixels),
            // with a pixel of room each side.
            const float width = float(font->StringWidth(number));
            const float left = float(-(font->StringWidth(number) / 2)) - 1;
            const float baseline = float(-(font->GetHeight() / 2) + font->GetAscent());
            EXPECT_TRUE(Fits(*hole, left, baseline - kDigitHeight, left + width + 2, baseline))
                << number << " on the " << hole->mWidth << " x " << hole->mHeight
                << (hole->mCircular ? " ring" : " plate") << " at (" << hole->mX << ", " << hole->mY
                << "): the number is " << width << " wide, its baseline " << baseline << " below the centre";
            EXPECT_LT(hole->mScore, kFreeBallShotScore)
                << "the hole at (" << hole->mX << ", " << hole->mY << ") pays a free ball for every ball dropped in";
        }
        // Pegs on paths too, all along them.
        std::string fault;
        for (int32_t tick = 0; tick < kFollowedTicks && fault.empty() && !holes.empty(); tick += kLookEvery) {
            for (const Quib::Hole* hole : holes)
                for (const Quib::Ball* peg : pegs)
                    if (fault.empty() && DistanceToHole(*hole, peg->mX, peg->mY) <= peg->mRadius)
                        fault = "peg at (" + std::to_string(peg->mX) + ", " + std::to_string(peg->mY) +
                                ") on the hole at (" + std::to_string(hole->mX) + ", " + std::to_string(hole->mY) +
                                ") at tick " + std::to_string(tick);
            for (int32_t step = 0; step < kLookEvery; ++step)
                play.mWorld.Step();
        }
        EXPECT_TRUE(fault.empty()) << fault;
    }
    EXPECT_GT(scored, 0);
    Quib::ResetPlayfieldStatics();
}

} // namespace

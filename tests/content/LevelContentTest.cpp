// The generated level files: each reads back to the same bytes and names
// only pictures the set holds, each ships its picture for the level screens,
// and the shared base layout works in the physics world: the bucket catches,
// its rim bounces, the fever holes rise into place, the flippers swing, and
// the walls keep balls in the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ContentTestSupport.h"
#include "LevelTable.h"
#include "framework/graphics/ImageLib.h"
#include "game/board/LevelFile.h"
#include "game/board/LevelThumbnail.h"
#include "game/playfield/Hole.h"
#include "game/playfield/PlayfieldStatics.h"
#include "game/playfield/Poly.h"
#include "sim/PhysWorld.h"

namespace {

namespace fs = std::filesystem;

using Quib::PhysObj;
using Quib::PhysWorld;
using Quib::SmartPtr;

std::vector<uint8_t> ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const fs::path kLevels = fs::path(CONTENT_DATA_DIR) / "levels";

TEST(LevelContentTest, EveryLevelFileReadsBackToItsOwnBytesAndNamesPicturesOfTheSet)
{
    Quib::ResetPlayfieldStatics();
    int files = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(kLevels)) {
        // The levels' backgrounds live beside them.
        if (entry.path().extension() != ".dat")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++files;
        const std::vector<uint8_t> bytes = ReadBytes(entry.path());
        Quib::PhysObjList objects;
        ASSERT_NO_THROW(Quib::LevelFile::Read(bytes.data(), bytes.size(), objects));
        std::vector<uint8_t> again;
        ASSERT_TRUE(Quib::LevelFile::Write(objects, again));
        EXPECT_TRUE(again == bytes);
        for (const SmartPtr<PhysObj>& obj : objects) {
            if (!obj->mImageName.empty()) {
                EXPECT_TRUE(fs::is_regular_file(fs::path(CONTENT_DATA_DIR) / "images/levels" /
                                                (obj->mImageName + ".png")))
                    << obj->mImageName;
            }
        }
    }
    EXPECT_TRUE(fs::is_regular_file(kLevels / "_base.dat"));
    EXPECT_GE(files, 1);
    Quib::ResetPlayfieldStatics();
}

// The level screens show every level's picture before it is first played,
// so main.pak holds one for each level of the adventure and of the pack.
TEST(LevelContentTest, EveryLevelShipsItsPictureForTheLevelScreens)
{
    const LevelTableData::LevelTable table = LevelTableData::ReadLevelTable(CONTENT_LEVEL_TABLE);
    ContentTest::LoadedContent content(true);
    int pictures = 0;
    for (const LevelTableData::LevelRow& level : table.mLevels) {
        if (!fs::is_regular_file(kLevels / (level.mFileName + ".dat")))
            continue;
        const bool levelPack = level.mSet != LevelTableData::kAdventure;
        const std::string path = Quib::LevelThumbnail::GetFolder(levelPack) + level.mFileName + ".png";
        SCOPED_TRACE(path);
        const std::unique_ptr<Quib::ImageLib::Image> picture(Quib::ImageLib::GetPNGImage(path));
        ASSERT_NE(picture, nullptr);
        ASSERT_EQ(picture->mWidth, Quib::LevelThumbnail::kWidth);
        ASSERT_EQ(picture->mHeight, Quib::LevelThumbnail::kHeight);
        const uint32_t* bits = picture->GetBits();
        const uint32_t* end = bits + size_t(picture->mWidth) * size_t(picture->mHeight);
        EXPECT_TRUE(std::all_of(bits, end, [](uint32_t pixel) { return pixel >> 24 == 0xFF; }));
        // The level's own scene, not the black of a level without a picture.
        const auto black = std::count_if(bits, end, [](uint32_t pixel) { return (pixel & 0xFFFFFF) == 0; });
        EXPECT_LT(black, (end - bits) / 10);
        ++pictures;
    }
    EXPECT_EQ(pictures, int(table.mLevels.size()));
}

// The base layout alone in a physics world, as the board adds it.
class BaseLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mWorld = std::make_unique<PhysWorld>();
        const std::vector<uint8_t> bytes = ReadBytes(kLevels / "_base.dat");
        Quib::PhysObjList objects;
        Quib::LevelFile::Read(bytes.data(), bytes.size(), objects);
        for (const SmartPtr<PhysObj>& obj : objects)
            mWorld->AddObj(obj.Get());
    }
    void TearDown() override
    {
        mWorld.reset();
        Quib::ResetPlayfieldStatics();
    }

    std::vector<PhysObj*> WithId(const std::string& id) const
    {
        std::vector<PhysObj*> found;
        for (const SmartPtr<PhysObj>& obj : mWorld->mObjects)
            if (obj->mId == id)
                found.push_back(obj.Get());
        return found;
    }

    Quib::Hole* BucketMouth() const
    {
        for (PhysObj* obj : WithId("freeball"))
            if (obj->mShape == Quib::SHAPE_HOLE)
                return static_cast<Quib::Hole*>(obj);
        return nullptr;
    }

    bool Caught(const std::string& holeId) const
    {
        return std::any_of(mWorld->mHoleCatches.begin(), mWorld->mHoleCatches.end(),
                           [&](const PhysWorld::HoleCatch& c) { return c.mHoleId == holeId; });
    }

    std::unique_ptr<PhysWorld> mWorld;
};

// Ticks a ball dropped from rest takes to fall the height: each tick its
// speed grows by the gravity before it moves.
int FallTicks(float height)
{
    float y = 0;
    float vy = 0;
    int ticks = 0;
    for (; y < height; ++ticks) {
        vy += PhysObj::mGravity;
        y += vy;
    }
    return ticks;
}

constexpr float kDropHeight = 120;
// The top of the bucket's rims above the mouth's centre.
constexpr float kRimTop = 20;

// A ball dropped now so that it comes down to the mouth's centre line, less
// above, at dx from where the mouth will be by then.
Quib::Ball* DropOnBucket(PhysWorld& world, Quib::Hole* mouth, float dx, float above = 0)
{
    const int fall = FallTicks(kDropHeight - above);
    return world.AddBall(mouth->GetFutureX(fall) + dx, mouth->GetYPos() - kDropHeight, 0, 0);
}

TEST_F(BaseLayoutTest, TheBucketCatchesBallsDroppedIntoItsMouthAllAlongItsTravel)
{
    Quib::Hole* mouth = BucketMouth();
    ASSERT_NE(mouth, nullptr);
    // The middle going left, the left end, on the way back, the middle going
    // right and the right end: each drop lands there.
    int tick = 0;
    for (int landing : {70, 150, 230, 300, 450}) {
        SCOPED_TRACE(landing);
        const int dropAt = landing - FallTicks(kDropHeight);
        mWorld->Run(dropAt - tick);
        DropOnBucket(*mWorld, mouth, 0);
        mWorld->mHoleCatches.clear();
        for (tick = dropAt; tick < landing + 40 && !mWorld->mBalls.empty(); ++tick)
            mWorld->Step();
        EXPECT_TRUE(mWorld->mBalls.empty());
        EXPECT_TRUE(Caught("freeball"));
    }
}

TEST_F(BaseLayoutTest, ABallLandingOnTheBucketsRimBouncesOff)
{
    Quib::Hole* mouth = BucketMouth();
    ASSERT_NE(mouth, nullptr);
    for (float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(side);
        SmartPtr<Quib::Ball> ball = DropOnBucket(*mWorld, mouth, side * 50.5f, kRimTop + Quib::Ball::mDefRadius);
        bool bounced = false;
        for (int i = 0; i < 200 && !bounced && !mWorld->mBalls.empty(); ++i) {
            mWorld->Step();
            bounced = ball->mVelY < 0;
        }
        EXPECT_TRUE(bounced);
        EXPECT_FALSE(Caught("freeball"));
        mWorld->RemoveObj(ball.Get());
        mWorld->Run(150);
    }
}

TEST_F(BaseLayoutTest, FeverLiftsTheScoreHolesIntoTheFieldSideBySide)
{
    const std::vector<PhysObj*> fever = WithId("fever");
    ASSERT_FALSE(fever.empty());
    for (PhysObj* obj : fever) {
        EXPECT_FALSE(obj->mCollidable || obj->mVisible || obj->mMoving);
        EXPECT_GT(obj->mBoxMinY, PhysWorld::kFieldHeight);
        obj->SetActive(true);
        obj->SetMovingPercent(0.5f, false);
    }
    mWorld->Run(400);

    std::vector<PhysObj*> left = fever;
    std::sort(left.begin(), left.end(), [](PhysObj* a, PhysObj* b) { return a->GetXPos() < b->GetXPos(); });
    std::vector<Quib::Hole*> holes;
    for (PhysObj* obj : left) {
        EXPECT_FALSE(obj->mMoving);
        EXPECT_GE(obj->mBoxMinX, 0);
        EXPECT_LE(obj->mBoxMaxX, PhysWorld::kFieldWidth);
        EXPECT_LE(obj->mBoxMaxY, PhysWorld::kFieldHeight);
        EXPECT_GT(obj->mBoxMinY, PhysWorld::kFieldHeight / 2);
        if (obj->mShape == Quib::SHAPE_HOLE)
            holes.push_back(static_cast<Quib::Hole*>(obj));
    }
    const int32_t scores[] = {10000, 50000, 100000, 50000, 10000};
    ASSERT_EQ(holes.size(), 5u);
    for (size_t i = 0; i < holes.size(); ++i) {
        EXPECT_EQ(holes[i]->mSubId, int32_t(i + 1));
        EXPECT_EQ(holes[i]->mScore, scores[i]);
        EXPECT_EQ(holes[i]->GetYPos(), holes[0]->GetYPos());
        if (i > 0) {
            EXPECT_LT(holes[i - 1]->mBoxMaxX, holes[i]->mBoxMinX);
        }
    }
    // Balls falling all along the bottom, beside the walls and onto the
    // posts' points among them, all end in one of the holes.
    int dropped = 0;
    for (float x = 7; x < PhysWorld::kFieldWidth - 6; x += 13, ++dropped)
        mWorld->AddBall(x, 300, 0, 0);
    mWorld->Run(600);
    EXPECT_TRUE(mWorld->mBalls.empty());
    EXPECT_EQ(mWorld->mHoleCatches.size(), size_t(dropped));
    for (const PhysWorld::HoleCatch& c : mWorld->mHoleCatches)
        EXPECT_EQ(c.mHoleId, "fever");
}

TEST_F(BaseLayoutTest, EachFlipperSwingsUpAndBackToRest)
{
    const std::vector<PhysObj*> flippers = WithId("flipper");
    ASSERT_EQ(flippers.size(), 2u);
    for (PhysObj* flipper : flippers) {
        SCOPED_TRACE(flipper->GetXPos());
        ASSERT_TRUE(flipper->mMover);
        const int32_t period = flipper->mMover->mPeriod;
        EXPECT_FALSE(flipper->mCollidable || flipper->mVisible || flipper->mMoving);
        flipper->SetActive(true);
        const float restTop = flipper->mBoxMinY;
        const float restX = flipper->GetXPos();
        EXPECT_GT(restTop, 430);

        flipper->SetMovingPercent(0.5f, false);
        mWorld->Run(period / 2 + 5);
        EXPECT_FALSE(flipper->mMoving);
        EXPECT_LT(flipper->mBoxMinY, restTop - 20);
        // The arm turns about its pivot: it rises without sliding along.
        EXPECT_NEAR(flipper->GetXPos(), restX, 6);

        flipper->SetMovingPercent(1.0f, false);
        mWorld->Run(period / 2 + 5);
        EXPECT_FALSE(flipper->mMoving);
        EXPECT_NEAR(flipper->mBoxMinY, restTop, 0.01);
    }
    // In the corners: the left one left of the bucket's travel, the right one right of it.
    std::vector<PhysObj*> sorted = flippers;
    std::sort(sorted.begin(), sorted.end(), [](PhysObj* a, PhysObj* b) { return a->GetXPos() < b->GetXPos(); });
    EXPECT_LT(sorted[0]->mBoxMaxX, 100);
    EXPECT_GT(sorted[1]->mBoxMinX, PhysWorld::kFieldWidth - 100);
}

TEST_F(BaseLayoutTest, BallsFiredTowardTheSidesStayBetweenTheWalls)
{
    const float speed = 4;
    for (float degrees : {7.0f, 0.0f, -10.0f, -20.0f, -30.0f, 173.0f, 180.0f, 190.0f, 200.0f, 210.0f}) {
        SCOPED_TRACE(degrees);
        const float a = degrees * float(M_PI) / 180;
        const float vx = speed * std::cos(a);
        SmartPtr<Quib::Ball> ball = mWorld->AddBall(325 + 40 * std::cos(a), 30 - 40 * std::sin(a), vx,
                                                    -speed * std::sin(a));
        bool turned = false;
        for (int i = 0; i < 2000 && mWorld->Contains(ball.Get()); ++i) {
            mWorld->Step();
            ASSERT_GE(ball->mX - ball->mRadius, -0.5f);
            ASSERT_LE(ball->mX + ball->mRadius, PhysWorld::kFieldWidth + 0.5f);
            turned = turned || ball->mVelX * vx < 0;
        }
        EXPECT_FALSE(mWorld->Contains(ball.Get()));
        EXPECT_TRUE(turned);
    }
}

} // namespace

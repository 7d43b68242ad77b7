// Drawing must leave the simulation alone: a world drawn after every tick
// ends in the same state as one never drawn, whatever images the objects
// have. Polygons keep their edges lazily, so a draw that brought them up to
// date would change later contacts in the last bit.
#include "BrickTestSupport.h"
#include "DrawTestSupport.h"

#include "game/playfield/Ball.h"
#include "game/playfield/Poly.h"
#include "sim/PhysWorld.h"
#include "sim/WorldFixtures.h"

namespace PlayfieldTest {
namespace {

class DrawDeterminismTest : public DrawTest {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        Quib::SetBrickTextureSource(&mTextures);
        Bind(Quib::IMAGE_BRICK, SolidImage(16, 128, 8, 0xFFFFFFFF, 0xFFFFFFFF));
        Bind(Quib::IMAGE_BALLPEG, CelImage(22, 22, 1, 8, {0xFF4060A0, 0xFFA06040}));
        Bind(Quib::IMAGE_PEGSHADOW, FlatImage(22, 22, 0xFF000000));
        Bind(Quib::IMAGE_PEGGLOW, FlatImage(48, 48, 0xFFFFFFFF));
        Bind(Quib::IMAGE_BALL, FlatImage(12, 12, 0xFFC0C0C0));
        Bind(Quib::IMAGE_BALLSHADOW, FlatImage(12, 12, 0xFF000000));
        mPolyImage = Keep(FlatImage(40, 20, 0xFF208020));
    }
    void TearDown() override
    {
        Quib::SetBrickTextureSource(nullptr);
        DrawTest::TearDown();
    }

    // Every object's passes, as the board draws them; polygons alternate
    // between an image and their outline.
    void DrawWorld(Quib::PhysWorld& world, bool accelerated)
    {
        mGraphics->mIs3D = accelerated;
        bool withImage = false;
        for (const Quib::SmartPtr<Quib::PhysObj>& obj : world.mObjects) {
            if (obj->GetClass() == Quib::CLASS_POLY) {
                obj->mImage = withImage ? mPolyImage : nullptr;
                withImage = !withImage;
            }
        }
        for (const Quib::SmartPtr<Quib::PhysObj>& obj : world.mObjects)
            obj->DrawShadow(mGraphics.get());
        for (const Quib::SmartPtr<Quib::PhysObj>& obj : world.mObjects)
            if (obj->mVisible)
                obj->Draw(mGraphics.get());
        for (const Quib::SmartPtr<Quib::PhysObj>& obj : world.mObjects)
            obj->DrawLight(mGraphics.get());
    }

    StandInTextures mTextures;
    Quib::MemoryImage* mPolyImage = nullptr;
};

TEST_F(DrawDeterminismTest, ReferenceRunEndsAlikeDrawnOrNot)
{
    Quib::PhysWorld plain;
    Quib::StartReferenceRun(plain);
    plain.Run(Quib::kReferenceTicks);

    Quib::PhysWorld drawn;
    Quib::StartReferenceRun(drawn);
    for (int32_t tick = 0; tick < Quib::kReferenceTicks; ++tick) {
        drawn.Step();
        DrawWorld(drawn, tick % 2 == 1);
    }
    EXPECT_EQ(drawn.StateHash(), plain.StateHash());
    EXPECT_EQ(plain.StateHash(), Quib::kReferenceHash);
}

TEST_F(DrawDeterminismTest, DenseWorldWithBricksAndMovingPolygonsEndsAlike)
{
    Quib::DenseFixtureShape shape;
    shape.mPegs = 120;
    shape.mMovingPolys = 8;
    shape.mBricks = 12;
    auto run = [&](bool draw) {
        Quib::PhysWorld world;
        Quib::PhysObjList fixture = Quib::MakeDenseFixture(shape);
        world.LoadObjects(fixture);
        for (int i = 0; i < 4; ++i)
            world.AddBall(80.0f + 150.0f * float(i), 20, 0.5f, 0);
        std::vector<uint64_t> hashes;
        for (int32_t tick = 1; tick <= 600; ++tick) {
            world.Step();
            if (draw)
                DrawWorld(world, tick % 3 == 0);
            if (tick % 200 == 0)
                hashes.push_back(world.StateHash());
        }
        return hashes;
    };
    EXPECT_EQ(run(true), run(false));
}

} // namespace
} // namespace PlayfieldTest

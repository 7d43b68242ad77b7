// Bricks: the cel of their role and hit, their shadow (only unturned in
// software), and the glow of a lit brick at twice the size.
#include "BrickTestSupport.h"
#include "DrawTestSupport.h"

namespace PlayfieldTest {
namespace {

using Quib::TRect;

class BrickDrawTest : public DrawTest {
protected:
    // Installs the fixture's textures as the brick texture source before any brick is built.
    // TearDown removes them again because mTextures goes away with the fixture.
    void SetUp() override
    {
        DrawTest::SetUp();
        Quib::SetBrickTextureSource(&mTextures);
        Bind(Quib::IMAGE_BRICK, SolidImage(16, 128, 8, 0xFFFFFFFF, 0xFFFFFFFF));
        // A white glow texture takes the glow's colour.
        mTextures.mTextures[Quib::Brick::kGlowVariant] = SolidImage(16, 16, 1, 0xFFFFFFFF, 0xFFFFFFFF);
        Clear(0xFF808080);
    }
    void TearDown() override
    {
        Quib::SetBrickTextureSource(nullptr);
        DrawTest::TearDown();
    }

    // The peg record, its type and its hit state are set before InitFromParams, so the outline and
    // image are built for that role.
    static Quib::SmartPtr<Quib::Brick> MakeBrick(Quib::PegType type, bool hit)
    {
        Quib::SmartPtr<Quib::Brick> brick = new Quib::Brick();
        brick->SetIsPeg(true);
        brick->SetPegType(type);
        brick->mPegInfo->SetHit(hit);
        brick->InitFromParams();
        brick->SetPos(100, 100);
        return brick;
    }

    StandInTextures mTextures;
};

TEST_F(BrickDrawTest, BrickDrawsTheTextureOfItsRoleAndHit)
{
    for (int32_t type = Quib::PEG_NONE; type <= Quib::PEG_POWERUP; ++type) {
        for (bool hit : {false, true}) {
            Clear(0xFF808080);
            auto brick = MakeBrick(Quib::PegType(type), hit);
            brick->Draw(mGraphics.get());
            if (type == Quib::PEG_NONE) {
                EXPECT_EQ(DrawnBounds(), TRect<int>(0, 0, 0, 0));
                continue;
            }
            // An unhit brick uses texture variant type − 1 and a hit brick type + 3; type 1 gives
            // 0 or 4. PEG_NONE draws nothing.
            const int variant = hit ? type + 3 : type - 1;
            EXPECT_NEAR(Red(At(100, 100)), Red(TextureColor(variant, false)), 8) << type << hit;
        }
    }
}

TEST_F(BrickDrawTest, ShadowFollowsTheBrickThreeLeftThreeDown)
{
    auto brick = MakeBrick(Quib::PEG_GOAL, false);
    brick->Draw(mGraphics.get());
    const TRect<int> body = DrawnBounds();
    Clear(0xFF808080);
    brick->DrawShadow(mGraphics.get());
    const TRect<int> shadow = DrawnBounds();
    // The shadow is the body's rectangle moved three left and three down.
    EXPECT_EQ(shadow, TRect<int>(body.mX - 3, body.mY + 3, body.mWidth, body.mHeight));
    EXPECT_LT(Red(At(shadow.mX + shadow.mWidth / 2, shadow.mY + shadow.mHeight / 2)), 0x50) << "black at 144";

    Clear(0xFF808080);
    // With mDrawShadow off, nothing is drawn.
    brick->mDrawShadow = false;
    brick->DrawShadow(mGraphics.get());
    EXPECT_EQ(DrawnBounds(), TRect<int>(0, 0, 0, 0));
}

TEST_F(BrickDrawTest, TurnedBrickCastsNoShadowInSoftwareButStillGlows)
{
    auto brick = MakeBrick(Quib::PEG_GOAL, true);
    // Turned by 0.5 under software graphics, the hit brick's DrawShadow draws no shadow but still
    // draws its glow.
    brick->mRotation = 0.5f;
    brick->mDrawAngle = 0.5f;
    brick->DrawShadow(mGraphics.get());
    // Only the glow, additive: nothing darker than the ground.
    const TRect<int> glow = DrawnBounds();
    EXPECT_GT(glow.mWidth, 0);
    EXPECT_EQ(BoundsWhere([](uint32_t p) { return Red(p) < 0x80; }), TRect<int>(0, 0, 0, 0));

    Clear(0xFF808080);
    // With 3D on and the glow switched off by clearing the hit, dark pixels can come only from the
    // shadow.
    mGraphics->mIs3D = true;
    brick->mPegInfo->SetHit(false);
    brick->DrawShadow(mGraphics.get());
    EXPECT_GT(BoundsWhere([](uint32_t p) { return Red(p) < 0x60; }).mWidth, 0) << "the renderer turns the shadow";
}

TEST_F(BrickDrawTest, GlowOfALitBrickIsTwiceItsSizeAroundIt)
{
    auto brick = MakeBrick(Quib::PEG_POWERUP, true);
    brick->Draw(mGraphics.get());
    const TRect<int> body = DrawnBounds();
    Clear(kGround);
    // Its output is cleared away; only DrawGlow's pixels are measured below.
    brick->DrawShadow(mGraphics.get());
    Clear(kGround);
    // The offsets are read first so the checks below can show that DrawGlow leaves them as they
    // were.
    const float offsetX = brick->mImageDX;
    const float offsetY = brick->mImageDY;
    brick->mPegInfo->DrawGlow(brick.Get(), mGraphics.get());
    const TRect<int> glow = DrawnBounds();
    // The glow is about twice the body's width, within 4 pixels, and shares its centre within 2.
    EXPECT_NEAR(glow.mWidth, 2 * body.mWidth, 4);
    EXPECT_NEAR(glow.mX + glow.mWidth / 2.0, body.mX + body.mWidth / 2.0, 2);
    EXPECT_NEAR(glow.mY + glow.mHeight / 2.0, body.mY + body.mHeight / 2.0, 2);
    EXPECT_EQ(brick->mImageDX, offsetX) << "the offsets are put back";
    EXPECT_EQ(brick->mImageDY, offsetY);
    const uint32_t centre = At(glow.mX + glow.mWidth / 2, glow.mY + glow.mHeight / 2);
    EXPECT_EQ(Red(centre), 0) << "green glow";
    EXPECT_GT(Green(centre), 0);

    Clear(kGround);
    brick->mPegInfo->SetHit(false);
    // An unhit brick has no glow.
    brick->mPegInfo->DrawGlow(brick.Get(), mGraphics.get());
    EXPECT_EQ(DrawnBounds(), TRect<int>(0, 0, 0, 0));
}

} // namespace
} // namespace PlayfieldTest

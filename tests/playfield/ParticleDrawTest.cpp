// Emitter particles: tint from the colour curves, fade in and out, the
// spiral, stretched against transformed drawing, and the emitter's frame
// and counts shown only with an outline colour.
#include "DrawTestSupport.h"

#include <cmath>

#include "game/playfield/Emitter.h"
#include "game/playfield/GameParticle.h"

namespace PlayfieldTest {
namespace {

using Quib::TRect;

// The fixture holds one emitter with a single particle at the emitter's position, drawn alone on a
// cleared surface.
class ParticleDrawTest : public DrawTest {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        // With no outline colour the frame and counts stay hidden until a test sets one.
        mEmitter->mOutlineColor = 0;
        // A software rate of 1 lets the software path draw; the last test sets it to 0 to draw
        // nothing.
        mEmitter->mSoftwareRate = 1;
        mEmitter->mAdditive = false;
        mEmitter->SetPos(100, 100);
        mParticle = mEmitter->mParticles[0];
        // A 10×10 white image centred on (100, 100) covers the square from (95, 95), the bounds
        // the tests expect.
        mParticle->mPartImage = Keep(FlatImage(10, 10, 0xFFFFFFFF));
        mParticle->mPartX = 100;
        mParticle->mPartY = 100;
        mParticle->mLifetime = 100;
        mParticle->mAge = 50;
        mParticle->mFadeOutTick = -1;
        mParticle->mPartScale = 0;
        mEmitter->mLastLive = 0;
    }
    void DrawAlone()
    {
        Clear();
        mEmitter->Draw(mGraphics.get());
    }

    Quib::SmartPtr<Quib::Emitter> mEmitter = new Quib::Emitter();
    Quib::GameParticle* mParticle = nullptr;
};

TEST_F(ParticleDrawTest, ColourCurvesTintAndFadesScaleTheAlpha)
{
    DrawAlone();
    EXPECT_EQ(DrawnBounds(), TRect<int>(95, 95, 10, 10));
    EXPECT_TRUE(NearColor(At(100, 100), 0xFFFFFFFF));

    // The tint the context hands on, and what it draws over black.
    auto tintOf = [&] {
        RecordingCanvas canvas;
        Quib::Graphics g(&canvas);
        mEmitter->Draw(&g);
        DrawAlone();
        return canvas.mCalls.empty() ? std::string() : canvas.mCalls.back();
    };
    EXPECT_EQ(tintOf(), "stretch 95,95 10x10 ffffffff");
    mEmitter->mColorGCurve.SetConstant(0.5);
    mEmitter->mColorBCurve.SetConstant(0);
    // A green curve of 0.5 gives 0x7F and a blue curve of 0 gives 00.
    EXPECT_EQ(tintOf(), "stretch 95,95 10x10 ffff7f00");
    EXPECT_TRUE(NearColor(At(100, 100), 0xFFFF7F00));
    mEmitter->mColorGCurve.SetConstant(2);
    mEmitter->mColorBCurve.SetConstant(-1);
    EXPECT_EQ(tintOf(), "stretch 95,95 10x10 ffffff00") << "channels stop at full and none";
    mEmitter->mColorGCurve.SetConstant(1);
    mEmitter->mColorBCurve.SetConstant(1);

    struct Fade {
        int32_t mAge;
        int32_t mFadeIn;
        int32_t mFadeOut;
        const char* mColor;
    };
    // Age 5 within a 10-tick fade-in gives half alpha, 0x7F, and age 20 is past it; age 75 with a
    // fade-out from tick 50 of a lifetime of 100 is half way out, and age 40 is before it; with
    // fade-out 0, age 5 still reads 0x7F.
    const Fade fades[] = {{5, 10, -1, "7fffffff"}, {20, 10, -1, "ffffffff"}, {75, 0, 50, "7fffffff"},
                          {40, 0, 50, "ffffffff"}, {5, 10, 0, "7fffffff"}};
    for (const Fade& f : fades) {
        mParticle->mAge = f.mAge;
        mParticle->mFadeInTicks = f.mFadeIn;
        mParticle->mFadeOutTick = f.mFadeOut;
        const std::string tint = f.mColor;
        EXPECT_EQ(tintOf(), "stretch 95,95 10x10 " + tint) << f.mAge << " " << f.mFadeIn << " " << f.mFadeOut;
        // Half-alpha white over black reads 0x7F7F7F.
        EXPECT_TRUE(NearColor(At(100, 100), tint == "ffffffff" ? 0xFFFFFFFF : 0xFF7F7F7F)) << "faded over black";
    }
    // Drawing leaves image colourising off on the context.
    EXPECT_FALSE(mGraphics->GetColorizeImages());
}

TEST_F(ParticleDrawTest, SpiralCarriesTheParticleRoundItsPathShrinkingWithAge)
{
    mParticle->mPartSpiral = 1;
    mParticle->mSpiralRadius = 40;
    mParticle->mSpiralPhase = 0.25f;
    mParticle->mAge = 0;
    DrawAlone();
    // A quarter turn in: straight below, nearly the whole radius out.
    TRect<int> drawn = DrawnBounds();
    EXPECT_NEAR(drawn.mX + drawn.mWidth / 2.0, 98, 1.5);
    EXPECT_NEAR(drawn.mY + drawn.mHeight / 2.0, 140, 1.5);
    // Age 50 is half of the 100-tick lifetime.
    mParticle->mAge = 50;
    DrawAlone();
    drawn = DrawnBounds();
    EXPECT_NEAR(drawn.mY + drawn.mHeight / 2.0, 80, 1.5) << "half way: the other side, half as far";
}

TEST_F(ParticleDrawTest, UnturnedParticlesStretchTurnedOnesTransform)
{
    mParticle->mPartImage = Keep(FlatImage(10, 4, 0xFFFFFFFF));
    mEmitter->mScaleCurve.SetConstant(2);
    DrawAlone();
    // Scale 2 on a 10×4 image gives 20×8, stretched around (100, 100) so it starts at (90, 96).
    EXPECT_EQ(DrawnBounds(), TRect<int>(90, 96, 20, 8));

    mEmitter->mScaleCurve.SetConstant(1);
    // A quarter turn swaps the drawn width and height.
    mParticle->mPartRotation = float(M_PI / 2);
    DrawAlone();
    const TRect<int> turned = DrawnBounds();
    EXPECT_NEAR(turned.mWidth, 4, 1);
    EXPECT_NEAR(turned.mHeight, 10, 1);
    // The transformed picture is centred half its size up and left.
    EXPECT_NEAR(turned.mX + turned.mWidth / 2.0, 95, 1.5);
    EXPECT_NEAR(turned.mY + turned.mHeight / 2.0, 98, 1.5);

    mParticle->mPartRotation = 0;
    mParticle->mOrientToVel = true;
    mParticle->mPartVelX = 1;
    mParticle->mPartVelY = 0.0001f;
    DrawAlone();
    EXPECT_NEAR(DrawnBounds().mHeight, 10, 1) << "turned along its motion";
}

TEST_F(ParticleDrawTest, FrameAndCountsOnlyWithAnOutlineColourAndNothingInSoftwareWithoutARate)
{
    DrawAlone();
    // Without an outline colour nothing is written through the font.
    EXPECT_TRUE(mFont.mLog.empty());
    mEmitter->mOutlineColor = 0xFF0000;
    mEmitter->mPeakLive = 4;
    DrawAlone();
    // Two lines of text are written: the live count and the peak.
    ASSERT_EQ(mFont.mLog.size(), 2u);
    EXPECT_EQ(mFont.mLog[0].mText, "1 particles");
    EXPECT_EQ(mFont.mLog[1].mText, "(4 peak)");
    EXPECT_EQ(mFont.mLog[0].mX, 100 + 75 + 15);
    EXPECT_EQ(mFont.mLog[1].mY, 100 + 15);
    // (25, 25) lies on the frame and (24, 24) just outside it.
    EXPECT_EQ(At(25, 25), 0xFFFF0000u) << "the frame round the area";
    EXPECT_EQ(At(24, 24), kGround);

    mFont.mLog.clear();
    mEmitter->mSoftwareRate = 0;
    DrawAlone();
    // With a zero rate the drawn area is empty and no text is written.
    EXPECT_EQ(DrawnBounds(), TRect<int>(0, 0, 0, 0));
    EXPECT_TRUE(mFont.mLog.empty());
}

} // namespace
} // namespace PlayfieldTest

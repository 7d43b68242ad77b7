// The front end's area particle emitter: how many particles it emits, where
// they start, how long they live, when it is spent, and how they are drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "game/effects/AreaParticleEffect.h"
#include "game/res/Res.h"
#include "support/GraphicsPrint.h"
#include "support/ProbeImages.h"

using namespace Quib;

namespace {

// Curves of constant output: out range v..v over the input range 0..end.
constexpr const char* kConstantEmission = "b+1,1,0,1,#";

class EmitterTest : public ::testing::Test {
protected:
    EmitterTest()
    {
        srandom(67);
        mSparkColor = mImages.BindSolid(IMAGE_TROPHY_PARTICLE1, 6, 4);
        mEffect.mImageIds = {IMAGE_TROPHY_PARTICLE1_ID};
        mEffect.mWidth = 100;
        mEffect.mHeight = 100;
        mEffect.mDuration = 200;
        mEffect.mEmitCurve.SetCurve(kConstantEmission);
    }

    // One particle on the next update (one per area), none after it.
    void EmitOne()
    {
        mEffect.mDensity = 1.0 / (double(mEffect.mWidth) * mEffect.mHeight);
        mEffect.Update();
        ASSERT_EQ(mEffect.mParticles.size(), 1u);
        mEffect.mDensity = 0;
    }

    TestSupport::StandInImages mImages;
    uint32_t mSparkColor;
    AreaParticleEffect mEffect;
};

TEST_F(EmitterTest, EmitsWholeParticlesAsTheFractionsAddUp)
{
    // 1.2 particles per update.
    std::vector<size_t> emitted;
    for (int i = 0; i < 5; ++i) {
        const size_t before = mEffect.mParticles.size();
        mEffect.Update();
        emitted.push_back(mEffect.mParticles.size() - before);
    }
    EXPECT_EQ(emitted, (std::vector<size_t>{1, 1, 1, 1, 2}));
}

TEST_F(EmitterTest, ParticleLivesAHundredTimesTheSizeCurvesEnd)
{
    // The ends are kept in single precision: 0.7 lives 70 updates, not 69.
    const struct {
        const char* mSizeCurve;
        int mLife;
    } cases[] = {
        {"b+0,1,0.01,0.4,####    `i###     AM###", 40},
        {"b+0,1,0.01,0.7,####    `i###     AM###", 70},
    };
    for (const auto& c : cases) {
        mEffect.mSizeCurve.SetCurve(c.mSizeCurve);
        mEffect.mParticles.clear();
        EmitOne();
        int lived = 1;
        while (mEffect.mParticles.size() == 1 && lived < 1000) {
            mEffect.Update();
            lived += int(mEffect.mParticles.size());
        }
        EXPECT_EQ(lived, c.mLife) << c.mSizeCurve;
    }
}

TEST_F(EmitterTest, SpentOnlyOnceEmissionIsOverAndTheLastParticleDied)
{
    // The update that first answers false. Emission ends when updates so far
    // / duration reach the emission curve's input end (1); a particle of the
    // default size curve lives 40 updates.
    const struct {
        int mDuration;
        bool mParticle;
        int mSpentAt;
    } cases[] = {{10, false, 11}, {10, true, 41}, {100, true, 101}};
    for (const auto& c : cases) {
        mEffect.Reset();
        mEffect.mImageIds = {IMAGE_TROPHY_PARTICLE1_ID};
        mEffect.mWidth = 100;
        mEffect.mHeight = 100;
        mEffect.mDuration = c.mDuration;
        mEffect.mEmitCurve.SetCurve(kConstantEmission);
        mEffect.mDensity = 0;
        int update = 0;
        if (c.mParticle) {
            EmitOne();
            update = 1;
        }
        while (update < 1000 && mEffect.Update())
            ++update;
        EXPECT_EQ(update + 1, c.mSpentAt) << c.mDuration;
        EXPECT_TRUE(mEffect.mParticles.empty());
        EXPECT_FALSE(mEffect.Update()) << "a spent effect stays spent";
    }
}

// How far a particle is inside the area of the given centre and size: its
// distance to the nearest edge, negative outside.
float Inside(const ParticleData& p, float cx, float cy, int w, int h)
{
    return std::min({p.mX - (cx - w / 2), cx + w / 2 - p.mX, p.mY - (cy - h / 2), cy + h / 2 - p.mY});
}

TEST_F(EmitterTest, EdgeBandsKeepParticlesNearTheEdges)
{
    // The story screen's sparkles along a portrait's frame.
    mEffect.mCenterX = 162;
    mEffect.mCenterY = 212;
    mEffect.mWidth = 182;
    mEffect.mHeight = 182;
    mEffect.mEdgeX = 5;
    mEffect.mEdgeY = 5;
    mEffect.mDensity = 0.002;
    for (int i = 0; i < 10; ++i)
        mEffect.Update();
    ASSERT_GT(mEffect.mParticles.size(), 500u);
    int onEdge[4] = {};
    for (const ParticleData& p : mEffect.mParticles) {
        const float inside = Inside(p, 162, 212, 182, 182);
        EXPECT_GE(inside, 0) << p.mX << ", " << p.mY;
        EXPECT_LT(inside, 5) << p.mX << ", " << p.mY;
        ++onEdge[p.mX < 76 ? 0 : p.mX > 248 ? 1 : p.mY < 126 ? 2 : 3];
    }
    for (int count : onEdge)
        EXPECT_GT(count, 50) << "every edge gets its share";
}

TEST_F(EmitterTest, ParticlesStartInsideTheirArea)
{
    const struct {
        const char* mName;
        std::function<void(AreaParticleEffect&)> mSetUp;
        std::function<bool(const ParticleData&)> mPlaced;
    } cases[] = {
        {"rectangle", [](AreaParticleEffect&) {},
         [](const ParticleData& p) { return Inside(p, 200, 150, 100, 60) >= 0; }},
        // A band of 0 counts as 1: right on the edge.
        {"edge bands of 0",
         [](AreaParticleEffect& e) {
             e.mEdgeX = 0;
             e.mEdgeY = 0;
         },
         [](const ParticleData& p) { return Inside(p, 200, 150, 100, 60) == 0; }},
        {"ring", [](AreaParticleEffect& e) { e.mRing = true; },
         [](const ParticleData& p) {
             return std::hypot((p.mX - 200) / 50, (p.mY - 150) / 30) <= 1.0001;
         }},
    };
    for (const auto& c : cases) {
        mEffect.mParticles.clear();
        mEffect.mRing = false;
        mEffect.mEdgeX = mEffect.mEdgeY = -1;
        mEffect.mCenterX = 200;
        mEffect.mCenterY = 150;
        mEffect.mWidth = 100;
        mEffect.mHeight = 60;
        mEffect.mDensity = 0.002;
        c.mSetUp(mEffect);
        for (int i = 0; i < 5; ++i)
            mEffect.Update();
        ASSERT_GT(mEffect.mParticles.size(), 20u) << c.mName;
        for (const ParticleData& p : mEffect.mParticles)
            ASSERT_TRUE(c.mPlaced(p)) << c.mName << ": " << p.mX << ", " << p.mY;
    }
}

TEST_F(EmitterTest, NothingToEmitFromIsHarmless)
{
    const struct {
        const char* mName;
        std::function<void(AreaParticleEffect&)> mSetUp;
    } cases[] = {
        {"no images", [](AreaParticleEffect& e) { e.mImageIds.clear(); }},
        {"no width", [](AreaParticleEffect& e) { e.mWidth = 0; }},
        {"no height", [](AreaParticleEffect& e) { e.mHeight = 0; }},
        {"no width in a ring",
         [](AreaParticleEffect& e) {
             e.mRing = true;
             e.mWidth = 0;
         }},
        {"no duration", [](AreaParticleEffect& e) { e.mDuration = 0; }},
    };
    for (const auto& c : cases) {
        AreaParticleEffect effect;
        effect.mImageIds = {IMAGE_TROPHY_PARTICLE1_ID};
        effect.mWidth = 100;
        effect.mHeight = 100;
        effect.mDuration = 200;
        effect.mDensity = 0.01;
        effect.mEmitCurve.SetCurve(kConstantEmission);
        c.mSetUp(effect);
        for (int i = 0; i < 50; ++i)
            effect.Update();
        EXPECT_TRUE(effect.mParticles.empty()) << c.mName;
    }
}

TEST_F(EmitterTest, DrawsEachParticleCentredScaledAndFaded)
{
    auto canvas = TestSupport::SolidImage(100, 100, 0xFF000000);
    Graphics g(canvas.get());
    // A 1 x 1 area puts the particle at the centre less half a pixel.
    mEffect.mCenterX = 50.5f;
    mEffect.mCenterY = 40.5f;
    mEffect.mWidth = 1;
    mEffect.mHeight = 1;
    mEffect.mAdditive = true;
    mEffect.mSizeCurve.SetCurve("b+2,2,0.01,0.4,#");
    mEffect.mAlphaCurve.SetCurve("b+1,1,0.01,0.4,#");
    mEffect.mAlpha = 0.5f;
    EmitOne();
    mEffect.DrawOverlay(&g);
    // The 6 x 4 spark twice as large about (50, 40), added at alpha 127.
    EXPECT_EQ(TestSupport::BoundsWhere(*canvas, [](uint32_t p) { return p != 0xFF000000; }),
              TRect<int>(44, 36, 12, 8));
    const uint32_t half = 0xFF000000 | (mSparkColor >> 1 & 0x7F7F7F);
    EXPECT_TRUE(TestSupport::IsNear(TestSupport::PixelAt(*canvas, 50, 40), half))
        << std::hex << TestSupport::PixelAt(*canvas, 50, 40);
    EXPECT_EQ(g.GetDrawMode(), DRAW_NORMAL);
    EXPECT_FALSE(g.GetColorizeImages());

    // A particle whose image id has no image is left out.
    mEffect.mImageIds = {IMAGE_TROPHY_PARTICLE2_ID};
    mEffect.mDensity = 1;
    mEffect.Update();
    ASSERT_EQ(mEffect.mParticles.size(), 2u);
    mEffect.DrawOverlay(&g);
}

} // namespace

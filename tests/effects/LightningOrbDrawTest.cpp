// The lightning orb's drawing: its rod by state, the rings that grow, rise
// and fade, the rod fading out during fever, and its sparks at the rod.
#include "EffectDrawTestSupport.h"
#include "game/effects/LightningOrb.h"

namespace EffectDrawTest {
namespace {

using namespace Quib;
using Blit = RecordingCanvas::Blit;

class OrbDrawTest : public EffectDrawTest {
protected:
    void SetUp() override
    {
        EffectDrawTest::SetUp();
        AddBucket(kMid, 150);
        mOrb.mDrawX = 80;
        mOrb.mX = 80;
        mOrb.mY = 80;
    }

    // Each rod its own colour; no rings, so only the rod shows.
    void BindRods()
    {
        mRodColors[0] = mStandIns.BindSolid(IMAGE_LIGHTNING_ROD_ON, 10, 20);
        mRodColors[1] = mStandIns.BindSolid(IMAGE_LIGHTNING_ROD_ZAP, 10, 20);
        mRodColors[2] = mStandIns.BindSolid(IMAGE_LIGHTNING_ROD, 10, 20);
    }
    std::vector<Blit> BlitsOf(Image* image)
    {
        std::vector<Blit> found;
        for (const Blit& blit : mCanvas.mBlits)
            if (blit.mImage == image)
                found.push_back(blit);
        return found;
    }

    LightningOrb mOrb{nullptr};
    uint32_t mRodColors[3] = {};
};

TEST_F(OrbDrawTest, TheRodShowsTheStateAboveItsBucket)
{
    BindRods();
    // 0 at rest, 1 rising, 2 hovering, 4 zapping, 5 to 9 spent; 3 and
    // numbers no state has show the rod switched on.
    const int rodOfState[] = {0, 1, 1, 0, 1, 2, 2, 2, 2, 2, 0};
    for (uint32_t state = 0; state <= 10; ++state) {
        Clear();
        mOrb.mState = state;
        Graphics& g = Context(false);
        mOrb.Draw(&g);
        const uint32_t color = mRodColors[rodOfState[state]];
        EXPECT_EQ(BoundsOf(color), TRect<int>(75, 70, 10, 20)) << "state " << state;
        EXPECT_EQ(DrawnBounds(), BoundsOf(color)) << "state " << state;
        EXPECT_EQ(g.GetDrawMode(), DRAW_NORMAL);
        EXPECT_FALSE(g.GetColorizeImages());
    }
    // Out of sight below the screen, or without a bucket to stand in.
    for (bool bucket : {true, false}) {
        mOrb.mY = bucket ? 600 : 80;
        mBoard.mBucket = bucket ? mBoard.mBucket : nullptr;
        Clear();
        mOrb.Draw(&Context(false));
        EXPECT_TRUE(NothingDrawn()) << (bucket ? "at 600" : "no bucket");
    }
}

// A ring starts 40 pixels below the rod at 45 % of its picture, grows to
// 85 % while it rises 44 pixels, fades in over the first 40 % of its life
// and out over the last 40 %.
TEST_F(OrbDrawTest, RingsGrowRiseAndFade)
{
    IMAGE_LIGHTNING_ROD_ON = nullptr;
    IMAGE_LIGHTNING_ROD_RING_FRONT = nullptr;
    struct Ring {
        int32_t mTicksLeft;
        TRect<int> mDest;
        int mAlpha;
    };
    const Ring rings[] = {
        {72, {73, 109, 15, 5}, 102},
        {45, {71, 95, 19, 6}, 205},
        {18, {69, 81, 23, 7}, 102},
    };
    for (const Ring& ring : rings) {
        mCanvas.mBlits.clear();
        mOrb.mRings = {ring.mTicksLeft};
        Graphics& g = Context(false);
        mOrb.Draw(&g);
        const std::vector<Blit> blits = BlitsOf(IMAGE_LIGHTNING_ROD_RING_BACK);
        ASSERT_EQ(blits.size(), 1u) << ring.mTicksLeft;
        EXPECT_EQ(blits[0].mCall, RecordingCanvas::STRETCH);
        EXPECT_EQ(TRect<int>(int(blits[0].mX), int(blits[0].mY), ring.mDest.mWidth, ring.mDest.mHeight), ring.mDest)
            << ring.mTicksLeft;
        EXPECT_EQ(blits[0].mColor, Color(255, 255, 255, ring.mAlpha)) << ring.mTicksLeft;
        EXPECT_EQ(blits[0].mDrawMode, DRAW_ADDITIVE);
        EXPECT_EQ(g.GetDrawMode(), DRAW_NORMAL);
        EXPECT_FALSE(g.GetColorizeImages());
    }
    // Behind the rod and in front of it alike.
    IMAGE_LIGHTNING_ROD_RING_FRONT = IMAGE_LIGHTNING_ROD_RING_BACK;
    mCanvas.mBlits.clear();
    mOrb.mRings = {45, 18};
    mOrb.Draw(&Context(false));
    EXPECT_EQ(BlitsOf(IMAGE_LIGHTNING_ROD_RING_BACK).size(), 4u);
}

TEST_F(OrbDrawTest, DuringFeverTheRodFadesOutOver100Ticks)
{
    BindRods();
    struct Fade {
        uint32_t mState;
        int32_t mStateCnt;
        Color mTint;
    };
    const Fade fades[] = {
        {LightningOrb::STATE_FADING, 0, Color::White},
        {LightningOrb::STATE_FADING, 50, Color(255, 255, 255, 128)},
        {LightningOrb::STATE_FADING, 99, Color(255, 255, 255, 3)},
        {LightningOrb::STATE_AFTER_ZAP, 50, Color::White},
    };
    for (const Fade& fade : fades) {
        mCanvas.mBlits.clear();
        mOrb.mState = fade.mState;
        mOrb.mStateCnt = fade.mStateCnt;
        Graphics& g = Context(false);
        mOrb.Draw(&g);
        const std::vector<Blit> rods = BlitsOf(IMAGE_LIGHTNING_ROD);
        ASSERT_EQ(rods.size(), 1u);
        EXPECT_EQ(rods[0].mColor, fade.mTint) << fade.mState << " at " << fade.mStateCnt;
        EXPECT_EQ(rods[0].mDrawMode, DRAW_NORMAL);
        EXPECT_FALSE(g.GetColorizeImages());
        if (fade.mState == LightningOrb::STATE_FADING) {
            EXPECT_EQ(g.GetColor(), Color::White) << "back to white";
        }
    }
}

TEST_F(OrbDrawTest, SparksCrackleAtTheTopOfTheRod)
{
    IMAGE_LIGHTNING_ROD_ON = nullptr;
    Bind(IMAGE_LIGHTNING_BALLSPARK, CelStrip(8, 8, 4, 1, ProbeColors(30, 4)));
    mOrb.mY = 80.9f;
    mOrb.mSparks.mScale = 1;
    mOrb.mSparks.mSparks = {{0.5f, 40}};
    mOrb.Draw(&Context(false));
    // The last cel, at whole pixels round (80, 78).
    EXPECT_EQ(DrawnBounds(), TRect<int>(76, 74, 8, 8));
    const std::vector<Blit> sparks = BlitsOf(IMAGE_LIGHTNING_BALLSPARK);
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_EQ(sparks[0].mSource, TRect<int>(24, 0, 8, 8));
    EXPECT_EQ(sparks[0].mDrawMode, DRAW_ADDITIVE);
}

} // namespace
} // namespace EffectDrawTest

// The story screen's waving image: its strips and where they land.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "framework/app/CurvedVal.h"
#include "framework/graphics/Graphics.h"
#include "framework/raster/SWRaster.h"
#include "game/effects/MiscEffectUtil.h"
#include "support/ProbeImages.h"

using namespace Quib;
using TestSupport::PixelAt;

namespace {

// A canvas that writes down the triangles it is given instead of drawing them.
class TriangleLog : public MemoryImage {
public:
    void BltTrianglesTex(Image*, const TriVertex (*vertices)[3], int numTriangles, const TRect<int>&, const Color&,
                         int, float, float, bool) override
    {
        for (int i = 0; i < numTriangles; ++i)
            mTriangles.push_back({vertices[i][0], vertices[i][1], vertices[i][2]});
    }
    std::vector<std::array<TriVertex, 3>> mTriangles;
};

CurvedVal Constant(const char* curve)
{
    CurvedVal value;
    value.SetCurve(curve);
    return value;
}

class DreamImageTest : public ::testing::Test {
protected:
    void SetUp() override { SWTri_AddAllDrawTriFuncs(); }

    // The image drawn at (30, 20): amplitude 10 times the amplitude curve
    // (1), phase pi times the phase curve (1/2), one wave.
    std::vector<std::array<TriVertex, 3>> Strips(int imageHeight, int stripHeight)
    {
        auto image = TestSupport::SolidImage(40, imageHeight, 0xFF808080);
        TriangleLog log;
        Graphics g(&log);
        CurvedVal amp = Constant("b+1,1,0,1,#");
        CurvedVal phase = Constant("b+0.5,0.5,0,1,#");
        MiscEffectUtil::DrawDreamImage(&g, image.get(), 3.141592653589793, 10, 0.5, 30, 20, amp, phase, stripHeight,
                                       1.0f);
        return log.mTriangles;
    }
};

TEST_F(DreamImageTest, CutsTheImageIntoStripsOfTwoTriangles)
{
    // Whole strips only, at most 1024; a strip height below 1 draws nothing.
    const struct {
        int mImageHeight;
        int mStripHeight;
        size_t mTriangles;
    } cases[] = {{150, 2, 150}, {151, 2, 150}, {3000, 2, 2048}, {1, 2, 0}, {150, 0, 0}, {150, -3, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Strips(c.mImageHeight, c.mStripHeight).size(), c.mTriangles)
            << c.mImageHeight << " / " << c.mStripHeight;
}

TEST_F(DreamImageTest, StripsFollowTheWave)
{
    // 80 strips of 2 rows: strip 0 sits at the wave's crest (sin of pi / 2),
    // strip 20 a quarter wave on at its zero. Each is widened by the
    // amplitude on both sides.
    const auto strips = Strips(160, 2);
    ASSERT_EQ(strips.size(), 160u);
    const struct {
        int mStrip;
        float mLeft;
    } cases[] = {{0, 30}, {20, 20}};
    for (const auto& c : cases) {
        const auto& top = strips[size_t(c.mStrip) * 2];
        const auto& bottom = strips[size_t(c.mStrip) * 2 + 1];
        const float row = float(20 + c.mStrip * 2);
        // (top-left, top-right, bottom-left), (top-right, bottom-right, bottom-left)
        EXPECT_EQ(top[0].x, c.mLeft);
        EXPECT_EQ(top[1].x, c.mLeft + 60);
        EXPECT_EQ(bottom[2].x, c.mLeft);
        EXPECT_EQ(top[0].y, row);
        EXPECT_EQ(bottom[1].y, row + 2);
        EXPECT_FLOAT_EQ(top[0].v, float(c.mStrip * 2) / 160);
        EXPECT_FLOAT_EQ(bottom[1].v, float(c.mStrip * 2 + 2) / 160);
        EXPECT_EQ(top[1].u, 1.0f);
        EXPECT_EQ(bottom[2].u, 0.0f);
        EXPECT_EQ(top[0].color, 0u);
    }
}

TEST_F(DreamImageTest, WithoutAmplitudeTheImageLandsPlainly)
{
    constexpr uint32_t kColor = 0xFF4080C0;
    auto image = TestSupport::SolidImage(40, 30, kColor);
    auto canvas = TestSupport::SolidImage(100, 100, 0xFF000000);
    Graphics g(canvas.get());
    CurvedVal amp = Constant("b+1,1,0,1,#");
    CurvedVal phase = Constant("b+0,1,0,1,#");
    MiscEffectUtil::DrawDreamImage(&g, image.get(), 1, 0, 0.3, 13, 17, amp, phase, 3, 2.0f);

    // Its corners at (13, 17) and (52, 46), and every pixel between them:
    // the strips meet without a gap.
    EXPECT_EQ(TestSupport::BoundsWhere(*canvas, [](uint32_t p) { return p != 0xFF000000; }),
              TRect<int>(13, 17, 40, 30));
    EXPECT_EQ(TestSupport::BoundsOf(*canvas, kColor, 0), TRect<int>(13, 17, 40, 30));
    int drawn = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            drawn += PixelAt(*canvas, x, y) == kColor;
    EXPECT_EQ(drawn, 40 * 30);
}

} // namespace

// Polygons: tiled images, dimming low on the field, the flash, filled
// outlines of many corners, the shadow, and edges read without being
// brought up to date.
#include "DrawTestSupport.h"

#include <cmath>

#include "game/playfield/Poly.h"

namespace PlayfieldTest {
namespace {

using Quib::TRect;

class PolyDrawTest : public DrawTest {};

// Tiles of 40 × 40 start at x 10, 50 and 90. The last tile is cut to 20 columns and every row of
// tiles to 30 rows, so (109, 49) reads source (19, 29).
TEST_F(PolyDrawTest, TiledRectangleCutsTheLastTilesToFit)
{
    Quib::SmartPtr<Quib::Poly> wall = new Quib::Poly();
    wall->InitFromRect(10, 20, 101, 31); // a standard rectangle of 100 x 30
    wall->mImage = Keep(CoordImage(40, 40));
    wall->mImageTile = true;
    wall->Draw(mGraphics.get());
    EXPECT_EQ(DrawnBounds(), TRect<int>(10, 20, 100, 30));
    // Each probe pairs a screen pixel with the image coordinate expected to be drawn there.
    const std::pair<std::pair<int, int>, std::pair<int, int>> probes[] = {
        {{10, 20}, {0, 0}}, {{49, 49}, {39, 29}}, {{50, 20}, {0, 0}}, {{90, 20}, {0, 0}}, {{109, 49}, {19, 29}}};
    for (const auto& [at, source] : probes)
        EXPECT_EQ(CoordOf(At(at.first, at.second)), source) << at.first << "," << at.second;
}

struct DimCase {
    float mBottom;
    const char* mId;
    bool mAllowDim;
    bool mRulesDim;
    bool mDimmed;
};

TEST_F(PolyDrawTest, LowPolygonsDimWhileTheRulesAskExceptFlippers)
{
    UseBoard();
    // A case value of 530 or more dims, and 529 does not. Dimming also needs mAllowDim and the
    // board's mDimming both on, and an id other than "flipper".
    const DimCase cases[] = {
        {529, "", true, true, false},  {530, "", true, true, true},  {560, "", true, true, true},
        {530, "flipper", true, true, false}, {530, "", false, true, false}, {530, "", true, false, false},
    };
    // Shifts the field up 450 pixels, so the probe reads screen row mBottom − 20 − 450.
    mGraphics->Translate(0, -450);
    for (const DimCase& c : cases) {
        Clear();
        Quib::Poly::mAllowDim = c.mAllowDim;
        mBoard.mDimming = c.mRulesDim;
        Quib::SmartPtr<Quib::Poly> poly = new Quib::Poly();
        // The top edge is mBottom − 30, and the 21 × 21 rectangle holds the 20 × 20 white image.
        poly->InitFromRect(90, c.mBottom - 20 - 10, 21, 21);
        poly->mImage = Keep(FlatImage(20, 20, 0xFFFFFFFF));
        poly->mId = c.mId;
        poly->Draw(mGraphics.get());
        const uint32_t p = At(100, int(c.mBottom) - 20 - 450);
        EXPECT_NEAR(Red(p), c.mDimmed ? 240 : 255, 2) << c.mBottom << " " << c.mId;
        // Drawing must leave image colourizing off afterwards, whether or not the polygon dimmed.
        EXPECT_EQ(mGraphics->GetColorizeImages(), false);
    }
}

TEST_F(PolyDrawTest, FlashAddsTheImageAgainForTwentyTicksInEveryForty)
{
    for (int32_t count : {0, 100, 99, 80, 79, 60, 59, 40, 1}) {
        Clear();
        Quib::SmartPtr<Quib::Poly> poly = new Quib::Poly();
        poly->InitFromRect(90, 90, 21, 21);
        poly->mImage = Keep(FlatImage(20, 20, 0xFF404040));
        poly->mFlashCount = count;
        poly->Draw(mGraphics.get());
        // Example: 99 / 20 = 4, which is even, so it flashes; 79 / 20 = 3, which is odd, so it
        // does not. A count of 0 never flashes.
        const bool flash = count > 0 && (count / 20) % 2 == 0;
        // 0x404040 plus itself tinted by 0x808080.
        EXPECT_NEAR(Red(At(100, 100)), flash ? 0x60 : 0x40, 2) << count;
    }
}

// A circle of 120 corners with radius 80 around (100, 100). The hundredth corner lies at 300°, and
// the closing chord back to 0° passes 80 × cos 30° ≈ 69 from the centre. So the point at 330° and
// radius 75 is outside the fill.
TEST_F(PolyDrawTest, OverAHundredCornersFillsTheFirstHundredAndOutlinesAll)
{
    Quib::SmartPtr<Quib::Poly> poly = new Quib::Poly();
    for (int i = 0; i < 120; ++i) {
        const double a = 2 * M_PI * i / 120;
        poly->AddPoint(float(80 * std::cos(a)), float(80 * std::sin(a)));
    }
    poly->Close();
    poly->SetPos(100, 100);
    poly->InitFromPoints();
    poly->mSolidColor = 0x00FF00;
    poly->mOutlineColor = 0xFF0000;
    poly->Draw(mGraphics.get());
    auto at = [&](double degrees, double radius) {
        const double a = degrees * M_PI / 180;
        return At(int(100 + radius * std::cos(a)), int(100 + radius * std::sin(a)));
    };
    EXPECT_TRUE(NearColor(at(90, 70), 0xFF00FF00u));
    EXPECT_EQ(at(330, 75), kGround) << "past the hundredth corner nothing is filled";
    // Counts outline-red pixels in a 7 × 7 window around (169, 60), the circle's edge at 330°.
    int outlineNear330 = 0;
    for (int y = 57; y <= 63; ++y)
        for (int x = 166; x <= 172; ++x)
            outlineNear330 += NearColor(At(x, y), 0xFFFF0000u) ? 1 : 0;
    EXPECT_GE(outlineNear330, 3) << "but the outline goes all round";
}

TEST_F(PolyDrawTest, EdgesAreDrawnWhereTheyWillBeButLeftPending)
{
    Quib::SmartPtr<Quib::Poly> poly = new Quib::Poly();
    poly->InitFromRect(60, 95, 81, 11);
    poly->mOutlineColor = 0xFFFFFF;
    // Asks for a quarter turn but only marks it pending.
    poly->mRotation = float(M_PI / 2);
    poly->DelayedInitRotatedFromPoints(poly->mRotation);
    poly->Draw(mGraphics.get());
    EXPECT_TRUE(poly->mRotationPending) << "drawing did not rebuild the edges";
    const TRect<int> turned = DrawnBounds();

    Clear();
    poly->EnsureLines();
    poly->Draw(mGraphics.get());
    EXPECT_EQ(DrawnBounds(), turned);
    // The 80-unit-long rectangle now stands upright, so its height is about 81.
    EXPECT_NEAR(turned.mHeight, 81, 1);

    Clear();
    // The centre was 100, so this moves the polygon 20 to the right while the move stays pending.
    poly->SetPos(120, 100);
    poly->Draw(mGraphics.get());
    EXPECT_TRUE(poly->mMovePending);
    EXPECT_EQ(DrawnBounds().mX, turned.mX + 20);
}

TEST_F(PolyDrawTest, ShadowOnlyForPegsThroughTheRenderer)
{
    Quib::SmartPtr<Quib::Poly> poly = new Quib::Poly();
    poly->InitFromRect(90, 90, 21, 21);
    poly->mImage = Keep(FlatImage(20, 20, 0xFFFFFFFF));
    Clear(0xFF808080);
    poly->DrawShadow(mGraphics.get());
    poly->SetIsPeg(true);
    poly->DrawShadow(mGraphics.get());
    // Neither a plain polygon nor a peg without 3D draws a shadow.
    EXPECT_EQ(DrawnBounds(), TRect<int>(0, 0, 0, 0));
    mGraphics->mIs3D = true;
    poly->DrawShadow(mGraphics.get());
    // In 3D the shadow falls 3 pixels left and 3 down from the 20 × 20 body at (90, 90).
    EXPECT_TRUE(Inside(DrawnBounds(), TRect<int>(87, 93, 20, 20)));
    EXPECT_TRUE(NearColor(At(95, 105), 0xFF000000));
}

} // namespace
} // namespace PlayfieldTest

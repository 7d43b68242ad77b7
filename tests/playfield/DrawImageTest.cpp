// The object's image drawing: placement with the image offset, mirroring,
// turning about the object, and the reveal modes of grow animations.
#include "DrawTestSupport.h"

#include <cmath>

namespace PlayfieldTest {
namespace {

using Quib::TRect;

class DrawImageTest : public DrawTest {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        mObj->mImage = Keep(CoordImage(kW, kH));
    }

    static constexpr int kW = 8;
    static constexpr int kH = 40;
    Quib::SmartPtr<BoxObj> mObj = new BoxObj();
};

struct PlacementCase {
    float mX;
    float mDX;
    float mDY;
    bool mUseFloat;
    int mLeft; // where the image's corner lands for the object at (mX, 60)
    int mTop;
};

TEST_F(DrawImageTest, WholeImageSitsAtTheOffset)
{
    const PlacementCase cases[] = {
        {50, 0, 0, false, 46, 40},
        {50, 3, -2, false, 49, 38},
        {50.75f, 0, 0, false, 46, 40}, // truncated
        {50, 0.5f, 0, false, 46, 40},
    };
    for (const PlacementCase& c : cases) {
        Clear();
        mObj->mImageDX = c.mDX;
        mObj->mImageDY = c.mDY;
        mObj->DrawImage(mGraphics.get(), c.mX, 60, 0, c.mUseFloat, false);
        EXPECT_EQ(DrawnBounds(), TRect<int>(c.mLeft, c.mTop, kW, kH)) << c.mX << " " << c.mDX << "," << c.mDY;
        EXPECT_EQ(CoordOf(At(c.mLeft, c.mTop)), std::make_pair(0, 0)) << c.mDX << "," << c.mDY;
    }
}

TEST_F(DrawImageTest, MirrorDrawsInPlaceAndIgnoresTheTurn)
{
    mObj->mImageDX = -4;
    mObj->mImageDY = 5;
    mObj->mImageRot = 1;
    // In software the corner is truncated; in 3-D mode the transform's
    // mirror reaches a memory image as the same mirrored blit.
    for (bool threeD : {false, true}) {
        Clear();
        mGraphics->mIs3D = threeD;
        mObj->DrawImage(mGraphics.get(), threeD ? 50 : 50.9f, 60, 2.0f, threeD, true);
        EXPECT_EQ(DrawnBounds(), TRect<int>(42, 45, kW, kH)) << threeD;
        EXPECT_EQ(CoordOf(At(42, 45)), std::make_pair(kW - 1, 0)) << "flipped left to right, not turned";
        EXPECT_EQ(CoordOf(At(42 + kW - 1, 45 + kH - 1)), std::make_pair(0, kH - 1));
    }
}

TEST_F(DrawImageTest, RotationTurnsAboutTheObjectNotTheImage)
{
    // The image hangs 30 to the right of the object; half a turn swings it
    // to the left side, upside down.
    mObj->mImageDX = 30;
    mObj->mImageRot = float(M_PI / 2);
    mObj->DrawImage(mGraphics.get(), 100, 100, float(M_PI / 2), false, false);
    const TRect<int> drawn = DrawnBounds();
    EXPECT_NEAR(drawn.mX + drawn.mWidth / 2.0, 70, 1.0);
    EXPECT_NEAR(drawn.mY + drawn.mHeight / 2.0, 100, 1.0);
    EXPECT_NEAR(drawn.mHeight, kH, 2);
    EXPECT_NEAR(CoordOf(At(70, drawn.mY + 2)).second, kH - 3, 1) << "the bottom rows are on top";
}

struct RevealCase {
    int mMode;
    float mFraction;
    TRect<int> mDrawn; // relative to the whole image's corner
    std::pair<int, int> mFirstPixel;
};

TEST_F(DrawImageTest, RevealModesDrawTheirPartAtTheirPlace)
{
    const RevealCase cases[] = {
        {0x106, 0.25f, {0, 30, kW, 10}, {0, 30}}, // the bottom quarter in place
        {6, 0.25f, {0, 10, kW, 30}, {0, 10}},     // the bottom three quarters
        {7, 0.25f, {0, 10, kW, 30}, {0, 0}},      // the top rows slid down
        {0x101, 0.5f, {0, 0, 4, kH}, {0, 0}},
        {0, 0.5f, {0, 0, 4, kH}, {0, 0}},
        {2, 0.5f, {4, 0, 4, kH}, {4, 0}},
        {3, 0.5f, {0, 0, 4, kH}, {4, 0}},
        {4, 0.5f, {4, 0, 4, kH}, {0, 0}},
        {5, 0.5f, {2, 0, 4, kH}, {2, 0}},
        {8, 0.9f, {0, 0, kW, kH}, {0, 0}},
        {9, 0.5f, {0, 0, 4, kH}, {0, 0}},
        {0x106, 1.5f, {0, 0, kW, kH}, {0, 0}}, // the fraction stops at 1
        {6, 1.0f, {0, 0, 0, 0}, {0, 0}},                 // nothing left to show
    };
    for (const RevealCase& c : cases) {
        Clear();
        mObj->DrawImage(mGraphics.get(), 50, 60, 0, false, c.mMode, c.mFraction);
        const TRect<int> expected = c.mDrawn.mWidth == 0
                                        ? TRect<int>(0, 0, 0, 0)
                                        : TRect<int>(46 + c.mDrawn.mX, 40 + c.mDrawn.mY, c.mDrawn.mWidth,
                                                     c.mDrawn.mHeight);
        EXPECT_EQ(DrawnBounds(), expected) << "mode " << c.mMode << " at " << c.mFraction;
        if (expected.mWidth != 0) {
            EXPECT_EQ(CoordOf(At(expected.mX, expected.mY)), c.mFirstPixel) << "mode " << c.mMode;
        }
    }
}

} // namespace
} // namespace PlayfieldTest

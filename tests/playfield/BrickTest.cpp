/*
 * Tests how a Brick turns its parameters into an outline, corners, a texture strip and images.
 * InitFromParams reads type, subdivisions, radius, thickness and rotation. It fills mPoints as a
 * closed loop ending in a copy of the first point, mCornerIdx with indexes into that loop, and
 * mLines with one line per edge. Unless loading turns it off, it also builds the image for the
 * brick's current variant. CreateImage builds textured, edge-softened variant images from the
 * texture source and IMAGE_BRICK, and pairs each image with a BlendedImage; DeleteImage drops them
 * all. The edit keys set the same parameters within limits and move anchors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "BrickTestSupport.h"
#include "game/playfield/EditVal.h"
#include "game/playfield/Line.h"

namespace PlayfieldTest {
namespace {

using Quib::Brick;
using Quib::EditVal;
using Quib::QuibVector2;
using Quib::SmartPtr;

constexpr double kPi = 3.14159265358979323846;

// Builds a brick of the given type and subdivisions, by default with radius 35 and rotation −90
// (pointing down), and makes the outline at once.
SmartPtr<Brick> Outline(int type, int subdiv, float radius = 35, float rotation = -90)
{
    SmartPtr<Brick> brick = new Brick();
    brick->mBrickType = type;
    brick->mBrickSubdiv = subdiv;
    brick->mBrickRadius = radius;
    brick->mBrickRotation = rotation;
    brick->InitFromParams();
    return brick;
}

// The mean of two outline points, used to find the middle of a side.
QuibVector2 Mid(const std::vector<QuibVector2>& points, int a, int b)
{
    return QuibVector2((points[a].x + points[b].x) / 2, (points[a].y + points[b].y) / 2);
}

// Expected outline for one type and subdivision count. It gives the point count including the
// closing copy, the four corner indexes, and two index pairs for the side middles; the same index
// twice means the middle is itself a point.
struct OutlineCase {
    int type;
    int subdiv;
    size_t points;
    std::array<int32_t, 4> corners;
    int innerMid[2]; // the points whose mean is the middle of each side
    int outerMid[2];
};

TEST_F(BrickTest, OutlinesOfEveryType)
{
    // For type 0, each curved side gets subdivisions + 2 points, so 3 gives points 0–4 and 5–9
    // plus the closing copy, 11 in all. Types 1 and 2 keep the inner side straight (points 0–1),
    // and types 3 and 4 keep the outer side straight. Type 5 has four corners whatever the
    // subdivisions.
    const OutlineCase cases[] = {
        {0, 0, 5, {1, 2, 0, 3}, {1, 0}, {3, 2}}, {0, 3, 11, {4, 5, 0, 9}, {2, 2}, {7, 7}},
        {1, 0, 5, {1, 2, 0, 3}, {0, 1}, {3, 2}}, {1, 3, 8, {1, 2, 0, 6}, {0, 1}, {4, 4}},
        {2, 0, 5, {1, 2, 0, 3}, {0, 1}, {3, 2}}, {2, 3, 8, {1, 2, 0, 6}, {0, 1}, {4, 4}},
        {3, 0, 5, {1, 2, 0, 3}, {1, 0}, {2, 3}}, {3, 3, 8, {4, 5, 0, 6}, {2, 2}, {5, 6}},
        {4, 0, 5, {1, 2, 0, 3}, {1, 0}, {2, 3}}, {4, 3, 8, {4, 5, 0, 6}, {2, 2}, {5, 6}},
        {5, 0, 5, {1, 2, 0, 3}, {0, 1}, {2, 3}}, {5, 3, 5, {1, 2, 0, 3}, {0, 1}, {2, 3}},
    };
    for (const OutlineCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", subdivisions " << c.subdiv);
        SmartPtr<Brick> brick = Outline(c.type, c.subdiv);
        const std::vector<QuibVector2>& p = brick->mPoints;
        ASSERT_EQ(p.size(), c.points);
        EXPECT_EQ(std::to_array(brick->mCornerIdx), c.corners);
        // The last point repeats the first, closing the loop.
        EXPECT_EQ(p.back().x, p.front().x);
        EXPECT_EQ(p.back().y, p.front().y);
        EXPECT_EQ(brick->mLines.size(), c.points - 1);
        // The centre sits midway between the middles of the two sides.
        const QuibVector2 inner = Mid(p, c.innerMid[0], c.innerMid[1]);
        const QuibVector2 outer = Mid(p, c.outerMid[0], c.outerMid[1]);
        // The two side middles sum to zero, so the outline is centred on the brick's origin.
        EXPECT_NEAR(inner.x + outer.x, 0, 1e-4);
        EXPECT_NEAR(inner.y + outer.y, 0, 1e-4);
        // Pointing down (rotation -90), the inner side lies above the outer.
        EXPECT_LT(inner.y, outer.y);
    }
}

TEST_F(BrickTest, DefaultBrickIsAnArcSlab)
{
    SmartPtr<Brick> brick = new Brick();
    brick->InitFromParams();
    const std::vector<QuibVector2>& p = brick->mPoints;
    // The default brick has 9 points, four on each arc plus the closing copy.
    ASSERT_EQ(p.size(), 9u);
    EXPECT_EQ(std::to_array(brick->mCornerIdx), (std::array<int32_t, 4>{3, 4, 0, 7}));
    // The brick's own origin, from the inner start corner.
    const double a1 = (-90 - 15) * kPi / 180;
    const double ox = p[3].x - 35 * std::cos(a1);
    const double oy = p[3].y + 35 * std::sin(a1);
    // Points 0–3 must lie 35 from that origin and points 4–7 at 55, 20 further out.
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(std::hypot(p[i].x - ox, p[i].y - oy), i < 4 ? 35 : 55, 1e-3) << i;
    // Negative subdivisions count as none.
    SmartPtr<Brick> negative = Outline(0, -3);
    SmartPtr<Brick> none = Outline(0, 0);
    ASSERT_EQ(negative->mPoints.size(), none->mPoints.size());
    for (size_t i = 0; i < none->mPoints.size(); ++i)
        EXPECT_EQ(negative->mPoints[i].x, none->mPoints[i].x) << i;
}

TEST_F(BrickTest, StraightBrickIsCutToSixHundred)
{
    // Radius 800 is beyond the limit for a straight brick, and InitFromParams writes 600 back into
    // mBrickRadius itself.
    SmartPtr<Brick> brick = Outline(5, 2, 800);
    EXPECT_EQ(brick->mBrickRadius, 600);
    const std::vector<QuibVector2>& p = brick->mPoints;
    ASSERT_EQ(p.size(), 5u);
    // A 600 x 20 rectangle with exactly horizontal long sides.
    EXPECT_EQ(p[0].y, p[1].y);
    EXPECT_EQ(p[2].y, p[3].y);
    EXPECT_FLOAT_EQ(std::fabs(p[0].x - p[1].x), 600);
    EXPECT_FLOAT_EQ(p[2].y - p[1].y, 20);
    EXPECT_FLOAT_EQ(p[2].x, p[1].x);
    EXPECT_FLOAT_EQ(p[3].x, p[0].x);
}

// Chord ends within 0.01 of each other in x (or else y) are made equal.
TEST_F(BrickTest, ChordsSnapToTheAxes)
{
    // 450 and −90 check that rotations outside 0..360 snap as well. The comparison is exact, so
    // floats that are merely close fail.
    for (float rotation : {0.0f, 90.0f, 180.0f, 270.0f, -90.0f, 450.0f}) {
        for (int type : {1, 3, 5}) {
            SmartPtr<Brick> brick = Outline(type, 2, 35, rotation);
            const std::vector<QuibVector2>& p = brick->mPoints;
            // The chord: points 0-1 for a straight inner side, else the two
            // outer corners.
            const int a = type == 3 ? brick->mCornerIdx[1] : 0;
            const int b = type == 3 ? brick->mCornerIdx[3] : 1;
            EXPECT_TRUE(p[a].x == p[b].x || p[a].y == p[b].y)
                << "type " << type << " rotation " << rotation << ": " << p[a].x - p[b].x << ", "
                << p[a].y - p[b].y;
        }
    }
}

TEST_F(BrickTest, CornersAreEdgeStarts)
{
    SmartPtr<Brick> brick = Outline(0, 2);
    // GetCorners reports each corner as the brick's position plus the outline point its index
    // names.
    brick->SetPos(100, 50);
    QuibVector2 corners[4];
    ASSERT_TRUE(brick->GetCorners(corners));
    for (int i = 0; i < 4; ++i) {
        const QuibVector2& point = brick->mPoints[size_t(brick->mCornerIdx[i])];
        EXPECT_FLOAT_EQ(corners[i].x, 100 + point.x) << i;
        EXPECT_FLOAT_EQ(corners[i].y, 50 + point.y) << i;
    }
    // Two subdivisions give 9 points, so index 8 is the closing copy; it is refused along with −1
    // and 255.
    for (int32_t bad : {8, -1, 255}) {
        brick->mCornerIdx[3] = bad;
        EXPECT_FALSE(brick->GetCorners(corners)) << bad;
    }
}

// Inner points 3, 2, 1, 0 against outer points 4, 4, 5, 5.
TEST_F(BrickTest, StripPairsTheShorterSideInProportion)
{
    SmartPtr<Brick> brick = Outline(3, 2);
    // Type 3 with 2 subdivisions has a curved inner side of four points (3 down to 0) and a
    // straight outer side of two (4, 5). The strip interleaves inner and outer points, two
    // vertices per inner point, eight in all.
    const std::vector<Quib::TriVertex> strip = brick->BuildStrip(0, 1, 0.25f, 0.75f, 1);
    ASSERT_EQ(strip.size(), 8u);
    const int inner[] = {3, 2, 1, 0};
    const int outer[] = {4, 4, 5, 5};
    // Inner u runs over the four points in thirds, and each inner point pairs with the outer end
    // nearest its share. So 0 and 1/3 pair with point 4 (u 0), and 2/3 and 1 with point 5 (u 1). v
    // takes the two values passed in, 0.25 on the inner side and 0.75 on the outer.
    const float innerU[] = {0, 1.0f / 3, 2.0f / 3, 1};
    const float outerU[] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(strip[2 * i].x, brick->mPoints[inner[i]].x) << i;
        EXPECT_EQ(strip[2 * i + 1].x, brick->mPoints[outer[i]].x) << i;
        EXPECT_FLOAT_EQ(strip[2 * i].u, innerU[i]) << i;
        EXPECT_FLOAT_EQ(strip[2 * i + 1].u, outerU[i]) << i;
        EXPECT_EQ(strip[2 * i].v, 0.25f);
        EXPECT_EQ(strip[2 * i + 1].v, 0.75f);
    }
}

uint32_t Pixel(Quib::MemoryImage& image, int x, int y)
{
    return image.GetBits()[y * image.mWidth + x];
}

// Filtered sampling loses up to about 2% of each channel.
bool NearColor(uint32_t a, uint32_t b)
{
    // Each of the four bytes may differ by at most 4.
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > 4)
            return false;
    return true;
}

// Where a point of the outline lies in a variant's image.
void ImageSpot(Brick& brick, const QuibVector2& point, float scale, int& x, int& y)
{
    // The image is laid out from the outline's smallest scaled x and y, one pixel in, so a point
    // at the minimum lands on pixel 1.
    float minX = 1e9f, minY = 1e9f;
    for (const QuibVector2& p : brick.mPoints) {
        minX = std::min(minX, p.x * scale);
        minY = std::min(minY, p.y * scale);
    }
    x = int(point.x * scale - minX + 1);
    y = int(point.y * scale - minY + 1);
}

struct ImageCase {
    int variant;
    bool texFlip;
};

TEST_F(BrickTest, ImagesAreTexturedSoftenedAndCentred)
{
    // Two plain variants, one flipped variant and the glow; scale 2 applies only when the variant
    // is Brick::kGlowVariant.
    const ImageCase cases[] = {{0, false}, {5, false}, {3, true}, {8, false}};
    for (const ImageCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << c.variant << (c.texFlip ? " flipped" : ""));
        SmartPtr<Brick> brick = PegBrick();
        brick->mBrickTexFlip = c.texFlip;
        brick->CreateImage(c.variant);
        ASSERT_TRUE(brick->mImages[c.variant]);
        Quib::MemoryImage& image = *brick->mImages[c.variant];
        EXPECT_EQ(brick->mBlendedImages[c.variant].mSource, &image);

        const float scale = c.variant == Brick::kGlowVariant ? 2.0f : 1.0f;
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const QuibVector2& p : brick->mPoints) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        // The image spans the outline's extent times the scale, plus one, rounded down, plus
        // three. An extent of 20 at scale 1 gives 21 + 3 = 24.
        EXPECT_EQ(image.mWidth, int((maxX - minX) * scale + 1) + 3);
        EXPECT_EQ(image.mHeight, int((maxY - minY) * scale + 1) + 3);
        // The glow leaves the image offset alone.
        EXPECT_FLOAT_EQ(brick->mImageDX, c.variant == 8 ? 0 : (minX + maxX) / 2);
        EXPECT_FLOAT_EQ(brick->mImageDY, c.variant == 8 ? 0 : (minY + maxY) / 2);

        // A third of the way from the inner side's middle to the outer's
        // shows the texture's inner row: its upper half, or lower when flipped.
        const QuibVector2 inner = Mid(brick->mPoints, 1, 2);
        const QuibVector2 outer = Mid(brick->mPoints, 5, 6);
        int x = 0, y = 0;
        ImageSpot(*brick, QuibVector2(inner.x + (outer.x - inner.x) / 3, inner.y + (outer.y - inner.y) / 3), scale,
                  x, y);
        EXPECT_TRUE(NearColor(Pixel(image, x, y), TextureColor(c.variant, c.texFlip)))
            << std::hex << Pixel(image, x, y);

        // At least one pixel with partial alpha shows the edges were softened.
        int soft = 0;
        for (int i = 0; i < image.mWidth * image.mHeight; ++i) {
            const uint32_t alpha = image.GetBits()[i] >> 24;
            soft += alpha > 0 && alpha < 255;
        }
        EXPECT_GT(soft, 0) << "softened edges";
    }
}

TEST_F(BrickTest, ImagesAreBuiltPerVariantWhenNeeded)
{
    // An unhit goal brick built by InitFromParams has an image for variant 1 only.
    SmartPtr<Brick> brick = PegBrick(0, Quib::PEG_GOAL);
    brick->InitFromParams();
    for (int v = 0; v < Brick::kImageCount; ++v)
        EXPECT_EQ(bool(brick->mImages[v]), v == 1) << v;
    Quib::MemoryImage* orange = brick->mImages[1].get();
    brick->mPegInfo->SetHit(true);
    // With the hit set, CreateImage also builds variant 5 and keeps the existing image 1.
    brick->CreateImage();
    EXPECT_EQ(brick->mImages[1].get(), orange) << "built once";
    EXPECT_TRUE(brick->mImages[5]);

    // DeleteImage also clears each blended image's source, so no BlendedImage still points at a
    // dropped picture.
    brick->DeleteImage();
    for (int v = 0; v < Brick::kImageCount; ++v) {
        EXPECT_FALSE(brick->mImages[v]) << v;
        EXPECT_EQ(brick->mBlendedImages[v].mSource, nullptr) << v;
    }

    // Loading a level and snapshots build none.
    Brick::mGenImageOnLoad = false;
    brick->InitFromParams();
    EXPECT_FALSE(brick->mImages[5]);
    // Either flag alone stops building. Both statics are set back to true and false before the
    // test ends.
    Brick::mGenImageOnLoad = true;
    Quib::PhysObj::mFastLoad = true;
    brick->InitFromParams();
    EXPECT_FALSE(brick->mImages[5]);
    Quib::PhysObj::mFastLoad = false;
    brick->InitFromParams();
    EXPECT_TRUE(brick->mImages[5]);
}

TEST_F(BrickTest, NoImageWithoutWhatItNeeds)
{
    struct Case {
        const char* name;
        std::function<void(Brick&)> change;
    };
    // Each case removes one thing CreateImage needs. The lines after CreateImage restore the
    // texture source, IMAGE_BRICK and texture 0, so every case starts from a whole setup.
    const Case cases[] = {
        {"no peg record", [](Brick& b) { b.SetIsPeg(false); }},
        {"no texture source", [](Brick&) { Quib::SetBrickTextureSource(nullptr); }},
        {"no variant texture", [this](Brick&) { mTextures.mTextures[0].reset(); }},
        {"no brick image", [](Brick&) { Quib::IMAGE_BRICK = nullptr; }},
        {"corner past the points", [](Brick& b) { b.mCornerIdx[3] = 9; }},
        {"wider than 4096", [](Brick& b) {
             b.mBrickRadius = 8000;
             b.mBrickThickness = 100;
             // The new radius and thickness take effect only once InitFromParams rebuilds the
             // outline.
             b.InitFromParams();
         }},
    };
    for (const Case& c : cases) {
        SmartPtr<Brick> brick = PegBrick();
        c.change(*brick);
        brick->CreateImage(0);
        EXPECT_FALSE(brick->mImages[0]) << c.name;
        Quib::SetBrickTextureSource(&mTextures);
        Quib::IMAGE_BRICK = mBrickImage.get();
        mTextures.mTextures[0] = SolidImage(16, 16, 1, TextureColor(0, false), TextureColor(0, true));
    }
    // The largest image that is built.
    SmartPtr<Brick> tall = PegBrick(5);
    // A straight brick 4092 thick has height int(4092 + 1) + 3 = 4096, so 4096 itself is still
    // built.
    tall->mBrickThickness = 4092;
    tall->InitFromParams();
    ASSERT_TRUE(tall->mImages[0]);
    EXPECT_EQ(tall->mImages[0]->mHeight, 4096);
}

TEST_F(BrickTest, ColorblindIcons)
{
    struct Case {
        Quib::PegType color;
        bool colorblind;
        bool icon;
    };
    // In colourblind mode, score and powerup bricks carry an icon at the image centre and goal
    // bricks do not; with the mode off, no brick does.
    const Case cases[] = {
        {Quib::PEG_SCORE, true, true},
        {Quib::PEG_POWERUP, true, true},
        {Quib::PEG_GOAL, true, false},
        {Quib::PEG_SCORE, false, false},
    };
    for (const Case& c : cases) {
        Quib::PegInfo::mColorblind = c.colorblind;
        SmartPtr<Brick> brick = PegBrick(5, c.color);
        brick->CreateImage();
        // Unhit bricks use variant colour − 1.
        const int variant = c.color - 1;
        ASSERT_TRUE(brick->mImages[variant]);
        Quib::MemoryImage& image = *brick->mImages[variant];
        EXPECT_EQ(NearColor(Pixel(image, image.mWidth / 2, image.mHeight / 2), kIconColor), c.icon)
            << c.color << " " << c.colorblind;
    }
}

TEST_F(BrickTest, KeysKeepLimitsAndAnchors)
{
    SmartPtr<Brick> brick = PegBrick();
    // Setting through the keys clamps: radius 1 becomes 10 and thickness 1e9 becomes 10000, the
    // same limits reading a record applies.
    ASSERT_TRUE(brick->EditSetVal("brick_radius", EditVal(1.0)));
    EXPECT_EQ(brick->mBrickRadius, 10);
    ASSERT_TRUE(brick->EditSetVal("brick_thickness", EditVal(1e9)));
    EXPECT_EQ(brick->mBrickThickness, 10000);
    // Thickness and radius go back to 20 and 35, so the anchor check works on the default sizes.
    ASSERT_TRUE(brick->EditSetVal("brick_thickness", EditVal(20.0)));
    ASSERT_TRUE(brick->EditSetVal("brick_radius", EditVal(35.0)));

    // Value 1 sets only the start anchor, and it reads back as 1 below.
    ASSERT_TRUE(brick->EditSetVal("brick_anchor", EditVal(1.0)));
    EXPECT_TRUE(brick->mAnchorStart);
    EXPECT_FALSE(brick->mAnchorEnd);
    QuibVector2 before[4];
    ASSERT_TRUE(brick->GetCorners(before));
    // A wider arc anchored at its start keeps the start face where it was.
    ASSERT_TRUE(brick->EditSetVal("brick_angle", EditVal(60.0)));
    QuibVector2 after[4];
    ASSERT_TRUE(brick->GetCorners(after));
    EXPECT_NEAR(after[0].x, before[0].x, 1e-3);
    EXPECT_NEAR(after[0].y, before[0].y, 1e-3);
    EXPECT_NEAR(after[1].x, before[1].x, 1e-3);
    EXPECT_NEAR(after[1].y, before[1].y, 1e-3);
    EXPECT_GT(std::hypot(after[3].x - before[3].x, after[3].y - before[3].y), 5) << "the far end moved";

    EditVal anchors;
    ASSERT_TRUE(brick->EditGetVal("brick_anchor", anchors));
    EXPECT_EQ(anchors.ToNum(), 1);
    // Changing the rotation through its key clears the anchors.
    ASSERT_TRUE(brick->EditSetVal("brick_rotation", EditVal(0.0)));
    EXPECT_FALSE(brick->mAnchorStart) << "a new rotation frees the anchors";
    // A string value through physobj_id sets the brick's mId.
    EXPECT_TRUE(brick->EditSetVal("physobj_id", EditVal(std::string("b1"))));
    EXPECT_EQ(brick->mId, "b1");
}

} // namespace
} // namespace PlayfieldTest

/*
 * Checks the value types under the drawing code: how Color reads a packed integer and packs itself
 * back, how TRect intersects, how QuibVector2 normalizes, and in what order QuibTransform2D and
 * Transform apply their steps. The Transform tests fix which step sequences keep the simple form
 * and which switch to a full matrix, and that both forms place points alike.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/graphics/Color.h"
#include "framework/graphics/QuibMatrix.h"
#include "framework/graphics/QuibVector.h"
#include "framework/graphics/Rect.h"
#include "framework/graphics/Transform.h"

using namespace Quib;

// A top byte of zero reads as opaque, so 0x00FFFFFF is opaque white; any other top byte is the
// alpha, so 0x80FF0000 is red at 128. The two-argument form sets alpha outright and can give zero.
TEST(Color, PackedConstructorTakesATopByteOfZeroAsOpaque) {
    struct Case {
        uint32_t packed;
        Color expected;
    };
    const Case cases[] = {
        {0x00FFFFFF, Color(255, 255, 255, 255)},
        {0x00000000, Color(0, 0, 0, 255)},
        {0x01000000, Color(0, 0, 0, 1)},
        {0x80FF0000, Color(255, 0, 0, 128)},
        {0xFF123456, Color(0x12, 0x34, 0x56, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.packed);
        EXPECT_EQ(Color(int(c.packed)), c.expected);
    }
    EXPECT_EQ(Color(0x123456, 0), Color(0x12, 0x34, 0x56, 0));
    const int rgb[3] = {1, 2, 3};
    EXPECT_EQ(Color(rgb), Color(1, 2, 3, 255));
}

TEST(Color, DefaultIsBlackAndToIntPacksWithoutMasking) {
    EXPECT_EQ(Color(), Color::Black);
    EXPECT_NE(Color(255, 255, 255, 254), Color::White);
    // Alpha goes in the top byte, then red, green and blue.
    EXPECT_EQ(Color(0x12, 0x34, 0x56, 0x78).ToInt(), 0x78123456u);
    // A red of 256 spills into alpha rather than being cut off.
    EXPECT_EQ(Color(256, 0, 0, 0).ToInt(), 0x01000000u);
}

TEST(Rect, IntersectionKeepsTouchingEdgesAndDropsGaps) {
    struct Case {
        TRect<int> a, b, expected;
    };
    // Touching edges give an empty rectangle on the shared edge, 10,0,0,5; a one-pixel gap, or a
    // rectangle wholly above, gives all zeros. The 20-high strip keeps the 7 rows from y 3 to the
    // bottom at 10.
    const Case cases[] = {
        {{0, 0, 10, 10}, {10, 0, 5, 5}, {10, 0, 0, 5}},
        {{0, 0, 10, 10}, {11, 0, 5, 5}, {0, 0, 0, 0}},
        {{0, 0, 10, 10}, {2, 3, 4, 20}, {2, 3, 4, 7}},
        {{5, 5, 10, 10}, {0, 0, 8, 8}, {5, 5, 3, 3}},
        {{0, 0, 10, 10}, {3, -5, 2, 4}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        TRect<int> r = c.a.Intersection(c.b);
        EXPECT_EQ(r, c.expected) << r.mX << "," << r.mY << "," << r.mWidth << "," << r.mHeight;
    }
    // x 0.5..2.5 meets 1..5 and y 0..2 meets 1..5, leaving width 1.5 and height 1.
    TRect<double> d = TRect<double>(0.5, 0, 2, 2).Intersection(TRect<double>(1, 1, 4, 4));
    EXPECT_EQ(d, TRect<double>(1, 1, 1.5, 1));
}

TEST(QuibVector2, NormalizeLeavesTheZeroVectorAlone) {
    // The zero vector has no length to divide by and must come back as zero; (3,4) has length 5.
    QuibVector2 zero = QuibVector2(0, 0).Normalize();
    EXPECT_EQ(zero.x, 0);
    EXPECT_EQ(zero.y, 0);
    QuibVector2 unit = QuibVector2(3, 4).Normalize();
    EXPECT_FLOAT_EQ(unit.x, 0.6f);
    EXPECT_FLOAT_EQ(unit.y, 0.8f);
    QuibVector2 half = QuibVector2(3, 4) / 2;
    EXPECT_EQ(half.x, 1.5f);
}

TEST(QuibTransform2D, LaterOperationsApplyAfterEarlierOnes) {
    QuibTransform2D t;
    // The origin is moved to (5,0) first, and the quarter turn then carries it to (0,-5).
    t.Translate(5, 0);
    t.RotateRad(float(M_PI / 2));
    QuibVector2 p = t * QuibVector2(0, 0);
    EXPECT_NEAR(p.x, 0, 1e-5);
    EXPECT_NEAR(p.y, -5, 1e-5);

    QuibTransform2D s;
    s.Scale(2, 3);
    s.Translate(1, 1);
    // (1,1) scales to (2,3), then translates to (3,4).
    QuibVector2 q = s * QuibVector2(1, 1);
    EXPECT_EQ(q.x, 3);
    EXPECT_EQ(q.y, 4);
    QuibVector3 r = s * QuibVector3(1, 1, 1);
    EXPECT_EQ(r.z, 1);
}

TEST(Transform, StaysSimpleOnlyForTheFormsTheFastPathsDraw) {
    struct Case {
        const char* name;
        void (*build)(Transform&);
        bool matrixMode;
    };
    // A single Scale(-1, 1) stays simple; a second mirror, any other negative factor, a scale
    // after a translation or rotation, or a rotation after a scale switches to matrix mode.
    const Case cases[] = {
        {"mirror", [](Transform& t) { t.Scale(-1, 1); }, false},
        {"mirror twice", [](Transform& t) { t.Scale(-1, 1); t.Scale(-1, 1); }, true},
        {"negative stretch", [](Transform& t) { t.Scale(-2, 1); }, true},
        {"negative y", [](Transform& t) { t.Scale(1, -1); }, true},
        {"translate then scale", [](Transform& t) { t.Translate(1, 0); t.Scale(2, 2); }, true},
        {"scale then translate", [](Transform& t) { t.Scale(2, 2); t.Translate(1, 0); }, false},
        {"translate rotate translate", [](Transform& t) { t.Translate(1, 2); t.RotateRad(1); t.Translate(3, 4); }, false},
        {"scale then rotate", [](Transform& t) { t.Scale(2, 2); t.RotateRad(1); }, true},
        {"rotate then scale", [](Transform& t) { t.RotateRad(1); t.Scale(2, 2); }, true},
    };
    for (const Case& c : cases) {
        Transform t;
        c.build(t);
        EXPECT_EQ(t.mMatrixMode, c.matrixMode) << c.name;
    }

    Transform mirror;
    mirror.Scale(-1, 1);
    EXPECT_EQ(mirror.mScaleX, -1);
    EXPECT_TRUE(mirror.mHasScale);

    Transform moved;
    moved.Translate(1, 2);
    moved.RotateRad(0.5f);
    moved.Translate(3, 4);
    // The translations before and after the rotation are held apart, not summed.
    EXPECT_EQ(moved.mPreTransX, 1);
    EXPECT_EQ(moved.mPreTransY, 2);
    EXPECT_EQ(moved.mPostTransX, 3);
    EXPECT_EQ(moved.mPostTransY, 4);
    EXPECT_EQ(moved.mRotation, 0.5f);
}

TEST(Transform, MatrixOfTheSimpleFormMatchesTheSameStepsOnAMatrix) {
    Transform t;
    t.Translate(2, 3);
    t.RotateRad(0.7f);
    t.Translate(10, 20);
    QuibTransform2D m;
    m.Translate(2, 3);
    m.RotateRad(0.7f);
    m.Translate(10, 20);
    QuibVector2 a = t.GetMatrix() * QuibVector2(4, 5);
    QuibVector2 b = m * QuibVector2(4, 5);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);

    // Switching to matrix mode keeps what was accumulated so far.
    Transform s;
    s.Scale(2, 3);
    s.Translate(1, 0);
    s.RotateRad(float(M_PI));
    // (1,1) scales to (2,3), translates to (3,3), and the half turn takes it to (-3,-3).
    QuibVector2 p = s.GetMatrix() * QuibVector2(1, 1);
    EXPECT_NEAR(p.x, -3, 1e-5);
    EXPECT_NEAR(p.y, -3, 1e-5);
}

// The aiming guides: the dots along the launch parabola (every four ticks
// from tick 6), hidden while the guide grows back, the arrow, both hit
// markers, where the bouncing guide's ribbon starts, its taper and the fade
// of its colour with the zoom.
#include "DrawTestSupport.h"

#include <array>
#include <cmath>
#include <map>

#include "game/playfield/Gun.h"

namespace PlayfieldTest {
namespace {

// Writes down every picture drawn: which, its centre, tint and mode; and
// the triangles of the ribbon.
class GuideCanvas : public Quib::MemoryImage {
public:
    // The overrides below never call the base drawing, so nothing reaches the 200 by 200 surface;
    // each call only becomes a record.
    GuideCanvas() { Create(200, 200); }
    // Records the picture's centre, not its corner: a 3-wide dot blitted at x = 25 gives 26.5,
    // which Record floors to 26.
    void Blt(Quib::Image* image, int x, int y, const Quib::TRect<int>& src, const Quib::Color& color,
             int drawMode) override
    {
        Record(image, float(x) + float(src.mWidth) / 2, float(y) + float(src.mHeight) / 2, color, drawMode);
    }
    void BltF(Quib::Image* image, float x, float y, const Quib::TRect<int>& src, const Quib::TRect<int>&,
              const Quib::Color& color, int drawMode) override
    {
        Record(image, x + float(src.mWidth) / 2, y + float(src.mHeight) / 2, color, drawMode);
    }
    // Recorded at its position plus the rotation centre; the angle is dropped.
    void BltRotated(Quib::Image* image, float x, float y, const Quib::TRect<int>&, const Quib::TRect<int>&,
                    const Quib::Color& color, int drawMode, double, float rotCenterX, float rotCenterY) override
    {
        Record(image, x + rotCenterX, y + rotCenterY, color, drawMode);
    }
    // Recorded at the given x and y with no half size added; the matrix is ignored.
    void BltMatrix(Quib::Image* image, float x, float y, const Quib::QuibMatrix3&, const Quib::TRect<int>&,
                   const Quib::Color& color, int drawMode, const Quib::TRect<int>&, bool) override
    {
        Record(image, x, y, color, drawMode);
    }
    // Ribbon triangles bypass Record, so they never appear in Names(). Only their vertices and the
    // latest call's colour are kept, and Drawn() leaves that colour as it was.
    void BltTrianglesTex(Quib::Image*, const Quib::TriVertex (*vertices)[3], int count, const Quib::TRect<int>&,
                         const Quib::Color& color, int, float, float, bool) override
    {
        for (int i = 0; i < count; ++i)
            mTriangles.push_back({vertices[i][0], vertices[i][1], vertices[i][2]});
        mRibbonColor = color.ToInt();
    }

    struct Draw {
        std::string mWhat;
        int mX;
        int mY;
        uint32_t mColor;
        bool mAdditive;
    };
    // Record uses operator[], so a picture that was never named is recorded with an empty name.
    std::map<Quib::Image*, std::string> mNames;
    std::vector<Draw> mDraws;
    std::vector<std::array<Quib::TriVertex, 3>> mTriangles;
    uint32_t mRibbonColor = 0;

    // Each draw is given as "name x"; y, colour and mode are checked through mDraws instead.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const Draw& d : mDraws)
            names.push_back(d.mWhat + " " + std::to_string(d.mX));
        return names;
    }

private:
    // Uses std::floor rather than a cast, so -0.5 becomes -1, not 0.
    void Record(Quib::Image* image, float cx, float cy, const Quib::Color& color, int drawMode)
    {
        mDraws.push_back({mNames[image], int(std::floor(cx)), int(std::floor(cy)), color.ToInt(),
                          drawMode == Quib::DRAW_ADDITIVE});
    }
};

// Board services for the gun; each answer is a public field that the tests set.
class GuideBoard : public DrawBoard {
public:
    int32_t GetLogicState() override { return mState; }
    int32_t GetShotTickCount() override { return mShotTicks; }
    int32_t GetGuideGrowthCount() override { return mGrowth; }
    bool IsZenBallTurn() override { return mZen; }
    float GetZoomAmount() override { return mZoom; }
    bool IsLightningBallActive() override { return mLightning; }

    int32_t mState = 1;
    int32_t mShotTicks = 0;
    int32_t mGrowth = 0;
    bool mZen = false;
    float mZoom = 0;
    bool mLightning = false;
};

class GuideDrawTest : public DrawTest {
protected:
    // Zero gravity, angle 0 and fire speed 1 give the flat path the tests expect, with the dot for
    // tick t at x = 20 + t, y = 100.
    void SetUp() override
    {
        DrawTest::SetUp();
        Quib::PhysObj::mGravity = 0;
        // The two size-3 pictures stay apart because names are keyed by image pointer, not by size
        // or content.
        Name(Quib::IMAGE_GUIDERECT, "dot", 3);
        Name(Quib::IMAGE_GUIDEARROW, "arrow", 5);
        Name(Quib::IMAGE_GUIDEHIT, "hit", 7);
        Name(Quib::IMAGE_ALPHABALL, "ball", 9);
        Name(Quib::IMAGE_GUIDEPOINT, "point", 3);
        Name(Quib::IMAGE_GUIDERECT2, "ribbon", 8);
        mGun->mBallX = 20;
        mGun->mBallY = 100;
        mGun->mAngle = 0;
        mGun->mFireSpeed = 1;
        mGun->mGuideHitX = 70;
        mGun->mGuideHitY = 90;
        // From here on the gun reads its board answers from mBoard.
        Quib::SetBoardServices(&mBoard);
    }

    void Name(Quib::Image*& global, const std::string& name, int size)
    {
        mCanvas2.mNames[Bind(global, FlatImage(size, size, 0xFFFFFFFF))] = name;
    }
    // Clears the records first so the list covers only this draw.
    std::vector<std::string> Drawn()
    {
        mCanvas2.mDraws.clear();
        mCanvas2.mTriangles.clear();
        Quib::Graphics g(&mCanvas2);
        g.mIs3D = mRenderer;
        mGun->DrawGuide(&g, mDotted);
        return mCanvas2.Names();
    }
    // A straight simulated path to the right, one unit a step, above the dots.
    void StraightPath(int steps)
    {
        // Point i lies at x = 21 + i, y = 50.
        mGun->mGuidePath.clear();
        for (int i = 0; i < steps; ++i)
            mGun->mGuidePath.emplace_back(float(20 + i + 1), 50.0f);
    }

    GuideCanvas mCanvas2;
    GuideBoard mBoard;
    Quib::SmartPtr<Quib::Gun> mGun = new Quib::Gun();
    bool mDotted = true;
    bool mRenderer = false;
};

// Builds the expected dots at x = 20 + tick. When last is given, the final entry takes that name
// but keeps its x, so Dots({6, 10}, "arrow") is {"dot 26", "arrow 30"}.
std::vector<std::string> Dots(std::initializer_list<int> ticks, const char* last = nullptr)
{
    std::vector<std::string> names;
    for (int t : ticks)
        names.push_back("dot " + std::to_string(20 + t));
    if (last)
        names.back() = std::string(last) + " " + names.back().substr(names.back().find(' ') + 1);
    return names;
}

TEST_F(GuideDrawTest, DotsSitEveryFourTicksFromSixAndEndInAnArrow)
{
    // Ten dots at ticks 6 to 42, the last one drawn as the arrow at 62.
    EXPECT_EQ(Drawn(), Dots({6, 10, 14, 18, 22, 26, 30, 34, 38, 42}, "arrow"));
    for (const auto& d : mCanvas2.mDraws) {
        EXPECT_EQ(d.mColor, 0xFF109090u);
        EXPECT_TRUE(d.mAdditive);
        EXPECT_EQ(d.mY, 100);
    }
    mGun->mBouncyGuide = true;
    EXPECT_EQ(Drawn().size(), 20u) << "twice as long with the bouncing guide";
}

TEST_F(GuideDrawTest, GuideIsHiddenWhileItGrowsBackThenGainsADotPerCount)
{
    // The cases fit growth less ten dots once growth passes 10, capped at ten with the arrow. For
    // example, 15 gives 5 dots at ticks 6 to 22, and growth 0 shows them all.
    const std::pair<int32_t, std::vector<std::string>> cases[] = {
        {1, {}},
        {10, {}},
        {11, Dots({6})},
        {15, Dots({6, 10, 14, 18, 22})},
        {20, Dots({6, 10, 14, 18, 22, 26, 30, 34, 38, 42}, "arrow")},
        {0, Dots({6, 10, 14, 18, 22, 26, 30, 34, 38, 42}, "arrow")},
    };
    for (const auto& [growth, dots] : cases) {
        mBoard.mGrowth = growth;
        EXPECT_EQ(Drawn(), dots) << growth;
    }
}

TEST_F(GuideDrawTest, FirstContactEndsTheDotsInAHitMarker)
{
    // Only the dots of ticks below 13 remain, followed by the hit picture twice at x 70, first
    // normally and then additively.
    mGun->mGuideHitStep = 13;
    std::vector<std::string> expected = Dots({6, 10});
    expected.push_back("hit 70");
    expected.push_back("hit 70");
    EXPECT_EQ(Drawn(), expected);
    EXPECT_FALSE(mCanvas2.mDraws[2].mAdditive);
    EXPECT_TRUE(mCanvas2.mDraws[3].mAdditive);

    // With the simulated path shown, the marker is the glowing ball.
    mGun->mBouncyGuide = true;
    StraightPath(5);
    mDotted = true;
    mBoard.mState = 0;
    // The first dot, at 24, is off the flat line's 26; the second, at 30, is tick 10 on that line.
    expected = {"dot 24", "dot 30", "ball 70", "ball 70"};
    const auto drawn = Drawn();
    EXPECT_EQ(drawn, expected) << "dots follow the path where it exists";
    EXPECT_TRUE(mCanvas2.mDraws[2].mAdditive && mCanvas2.mDraws[3].mAdditive);

    // A contact just short of the end turns the arrow into the marker.
    mGun->mBouncyGuide = false;
    mGun->mGuidePath.clear();
    // Step 39 ends in the hit marker; step 40 keeps the arrow at 20 + 42.
    mGun->mGuideHitStep = 39;
    EXPECT_EQ(Drawn().back(), "hit 70");
    mGun->mGuideHitStep = 40;
    EXPECT_EQ(Drawn().back(), "arrow 62");
}

// Board state, shot ticks and hit step go in; the first path index drawn comes out.
struct RibbonCase {
    int32_t mState;
    int32_t mShotTicks;
    int32_t mHitStep;
    int mFirst; // first point drawn, -1 for none
};

TEST_F(GuideDrawTest, RibbonStartsWhereTheDotsStop)
{
    mDotted = false;
    mGun->mBouncyGuide = true;
    mGun->mGuideMissesHole = true;
    mGun->mLastShotSpeed = 1;
    StraightPath(100);
    // Hit steps -1, 100 and 200 all start at 81, and steps 0 and 1 start at point 1. The state 2
    // cases fit the larger of the hit step and shot ticks less 10, so 50 - 10 = 40 beats 30.
    const RibbonCase cases[] = {
        {1, 0, -1, 81}, {1, 0, 0, 1},     {1, 0, 1, 1},    {1, 0, 30, 30}, {1, 0, 200, 81},
        {10, 0, 30, 30}, {2, 50, 30, 40}, {2, 20, 30, 30}, {0, 0, 30, -1}, {1, 0, 100, 81},
    };
    for (const RibbonCase& c : cases) {
        mBoard.mState = c.mState;
        mBoard.mShotTicks = c.mShotTicks;
        mGun->mGuideHitStep = c.mHitStep;
        // In flight the dots of the shot may come first.
        std::vector<std::string> drawn;
        // rfind at position 0 is a prefix test, so it keeps only the ribbon points.
        for (const std::string& name : Drawn())
            if (name.rfind("point", 0) == 0)
                drawn.push_back(name);
        if (c.mFirst < 0) {
            EXPECT_TRUE(drawn.empty()) << c.mState;
            continue;
        }
        ASSERT_FALSE(drawn.empty()) << c.mState << " " << c.mHitStep;
        EXPECT_EQ(drawn.front(), "point " + std::to_string(21 + c.mFirst)) << c.mState << " " << c.mHitStep;
        EXPECT_EQ(drawn.size(), size_t(100 - c.mFirst));
    }
    mGun->mGuideMissesHole = false;
    mBoard.mState = 2;
    Drawn();
    EXPECT_TRUE(mCanvas2.mDraws.empty()) << "a shot into a hole shows no ribbon";
}

TEST_F(GuideDrawTest, RibbonThroughTheRendererTapersOverItsLastPoints)
{
    mDotted = false;
    mRenderer = true;
    mGun->mBouncyGuide = true;
    // The ribbon starts at point 1, which leaves 19 triangle pairs for 20 points.
    mGun->mGuideHitStep = 1;
    StraightPath(20);
    Drawn();
    // Two triangles a point; the second joins the previous end (B) to this
    // one's corners (C, D), so |C - D| is the ribbon's width there.
    ASSERT_EQ(mCanvas2.mTriangles.size(), 2u * 19);
    auto widthAt = [&](size_t point) {
        const auto& t = mCanvas2.mTriangles[2 * point + 1];
        return std::hypot(t[1].x - t[2].x, t[1].y - t[2].y);
    };
    EXPECT_NEAR(widthAt(5), 14, 0.01);
    EXPECT_NEAR(widthAt(13), 14, 0.01) << "six points left";
    // Over the last points the width is 14 times the square root of remaining / 6: with 3 left, 14
    // × √0.5 ≈ 9.90.
    for (int remaining = 5; remaining >= 1; --remaining)
        EXPECT_NEAR(widthAt(size_t(19 - remaining)), 14 * std::sqrt(remaining / 6.0), 0.01) << remaining;
    // mTriangles[2] opens the second pair; its texture coordinates and vertex colour are checked
    // exactly.
    const auto& first = mCanvas2.mTriangles[2];
    EXPECT_EQ(first[0].u, 0.5f);
    EXPECT_EQ(first[0].v, 0.0f);
    EXPECT_EQ(first[1].v, 1.0f);
    EXPECT_EQ(first[0].color, 0u);
}

TEST_F(GuideDrawTest, RibbonColourFadesWithTheZoomAndByKindOfBall)
{
    mDotted = false;
    mRenderer = true;
    mGun->mBouncyGuide = true;
    StraightPath(100);
    // Only the top byte differs between the cases, falling from 0xFF at zoom 0 to 0x00 just past
    // 0.5.
    const std::pair<float, uint32_t> zooms[] = {{0, 0xFF208888}, {0.2f, 0x9B208888}, {0.5f, 0x05208888}, {0.51f, 0x00208888}};
    for (auto [zoom, color] : zooms) {
        mBoard.mZoom = zoom;
        Drawn();
        EXPECT_EQ(mCanvas2.mRibbonColor, color) << zoom;
    }
    mBoard.mZoom = 0.8f;
    mGun->mZenGuide = true;
    Drawn();
    EXPECT_EQ(mCanvas2.mRibbonColor, 0xFFFFFF60u) << "the zen ribbon does not fade";
    mBoard.mState = 2;
    mBoard.mShotTicks = 11;
    mGun->mGuideMissesHole = true;
    mGun->mLastShotSpeed = 1;
    mGun->mGuideHitStep = 30;
    Drawn();
    EXPECT_TRUE(mCanvas2.mTriangles.empty()) << "nor does it stay once the shot is under way";
    mGun->mFireballGuide = true;
    // mRibbonColor still holds the zen colour, so a new value here shows the fireball ribbon was
    // drawn.
    Drawn();
    EXPECT_EQ(mCanvas2.mRibbonColor, 0xFFAA4020u);
}

TEST_F(GuideDrawTest, DotColourByKindOfBall)
{
    const auto colorOfDots = [&] {
        Drawn();
        return mCanvas2.mDraws.front().mColor;
    };
    // Each flag is added on top of the earlier ones, so the cases show lightning winning over zen
    // and the fireball guide over both.
    mBoard.mZen = true;
    EXPECT_EQ(colorOfDots(), 0xFFAAAA60u);
    mBoard.mLightning = true;
    EXPECT_EQ(colorOfDots(), 0xFF8C389Au);
    mGun->mFireballGuide = true;
    EXPECT_EQ(colorOfDots(), 0xFF903010u);
}

} // namespace
} // namespace PlayfieldTest

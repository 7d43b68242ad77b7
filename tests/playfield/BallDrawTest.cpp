// Balls: the small ball with its shadow, super-ball swirls, the hat and its
// tilt, sparks of an electrified ball, the large ball with and without
// fireball, round bodies without a peg record, and peg shadows.
#include "DrawTestSupport.h"

#include "game/playfield/Ball.h"

namespace PlayfieldTest {
namespace {

using Quib::TRect;

// The ground colour; tests compare against it to tell pixels nothing was drawn on.
constexpr uint32_t kGrey = 0xFF808080;
constexpr uint32_t kBallColor = 0xFFC0C0C0;

// Each test starts from a grey canvas with a 12 x 12 ball picture in kBallColor and a white 12 x
// 12 shadow picture, so a tinted shadow shows up as darker grey.
class BallDrawTest : public DrawTest {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        Bind(Quib::IMAGE_BALL, FlatImage(12, 12, kBallColor));
        Bind(Quib::IMAGE_BALLSHADOW, FlatImage(12, 12, 0xFFFFFFFF));
        Clear(kGrey);
    }

    // A ball built with false, placed by absolute position and kept silent; Body below passes true
    // and sets the radius before placing with SetPos.
    static Quib::SmartPtr<Quib::Ball> MovingBall(float x, float y)
    {
        Quib::SmartPtr<Quib::Ball> ball = new Quib::Ball(false);
        ball->mPlaySounds = false;
        ball->SetAbsPos(x, y);
        return ball;
    }
    static Quib::SmartPtr<Quib::Ball> Body(float x, float y, float radius)
    {
        Quib::SmartPtr<Quib::Ball> body = new Quib::Ball(true);
        body->SetRadius(radius);
        body->SetPos(x, y);
        return body;
    }
};

TEST_F(BallDrawTest, SmallBallSitsOnItsShadowAtTheDrawingPosition)
{
    auto ball = MovingBall(100, 100);
    ball->mDrawX = 60;
    ball->mDrawY = 50;
    ball->Draw(mGraphics.get());
    // The 12 x 12 ball is centred on the drawing position, not on the absolute position (100,
    // 100): 60 − 6 = 54 and 50 − 6 = 44.
    EXPECT_EQ(BoundsWhere([](uint32_t p) { return NearColor(p, kBallColor); }), TRect<int>(54, 44, 12, 12));
    // The shadow shows two pixels left of and below the ball, black at 96.
    EXPECT_TRUE(NearColor(At(52, 55), 0xFF505050));
    EXPECT_TRUE(NearColor(At(60, 57), 0xFF505050));
    // The shadow spans columns 52 to 64, so it ends short of column 66 past the ball's right edge,
    // and the ground stays.
    EXPECT_EQ(At(66, 50), kGrey);
    // Ball 54..66 by 44..56 and shadow 52..64 by 46..58 join to 52..66 by 44..58. Grey 128 under
    // black at alpha 96 gives 128 × 159 / 255 ≈ 80, which is 0x50.
    EXPECT_EQ(DrawnBounds(), TRect<int>(52, 44, 14, 14));
}

TEST_F(BallDrawTest, SuperBallSwirlIsAddedInTheStateColour)
{
    Bind(Quib::IMAGE_SUPERSWIRL, FlatImage(28, 30, 0xFFFFFFFF));
    // Each superball state pairs with the colour expected at (88, 100). That point lies inside the
    // 28 x 30 swirl but outside both the ball (94..106) and its shadow.
    const std::pair<int32_t, uint32_t> cases[] = {{1, 0xFFC2FFFF}, {2, 0xFFFFFFC2}};
    for (auto [state, color] : cases) {
        Clear(kGrey);
        auto ball = MovingBall(100, 100);
        ball->SetSuperballState(state);
        ball->Draw(mGraphics.get());
        // The swirl is centred on the ball: 100 − 14 = 86 and 100 − 15 = 85. Its width may lose up
        // to two edge pixels.
        EXPECT_TRUE(Inside(DrawnBounds(), TRect<int>(86, 85, 28, 30))) << state;
        EXPECT_GE(DrawnBounds().mWidth, 26) << state;
        EXPECT_TRUE(NearColor(At(88, 100), color)) << state;
    }
}

TEST_F(BallDrawTest, HatTiltStopsAtAQuarterTurn)
{
    Bind(Quib::IMAGE_HAT, CelImage(20, 10, 1, 1, {0xFF202020}, 0xFFE00000));
    auto drawHat = [&](float velX) {
        Clear(kGrey);
        auto ball = MovingBall(100, 100);
        ball->mHasHat = true;
        ball->mHatX = 100;
        ball->mHatY = 100;
        ball->mVelX = velX;
        ball->DrawHat(mGraphics.get());
        return std::vector<uint32_t>(mCanvas.GetBits(), mCanvas.GetBits() + kSize * kSize);
    };
    // The bounds checks below read the canvas left by this first, untilted draw. Every later
    // drawHat call clears and redraws, so the order of these lines matters.
    const auto still = drawHat(0);
    // Turned pictures lose a little at their edges.
    EXPECT_TRUE(Inside(DrawnBounds(), TRect<int>(90, 75, 20, 10))) << "centred 20 above the ball";
    EXPECT_GE(DrawnBounds().mWidth, 18);
    // Velocities 3 and 30 give the same picture, and so do −3 and −30, while 1.5 differs from 3.
    // So the tilt follows horizontal speed and has reached its limit by a speed of 3 either way.
    const auto limit = drawHat(3);
    EXPECT_EQ(drawHat(30), limit);
    EXPECT_EQ(drawHat(-30), drawHat(-3));
    EXPECT_NE(drawHat(1.5f), limit);
    EXPECT_NE(limit, still);
}

TEST_F(BallDrawTest, SparksOfAnElectrifiedBallNeedABoard)
{
    Bind(Quib::IMAGE_LIGHTNING_SPARK, CelImage(6, 6, 4, 1, {0xFF4040FF}));
    auto ball = MovingBall(100, 100);
    ball->mElectrified = true;
    ball->Draw(mGraphics.get());
    // Without a board, only the ball (94..106) and its shadow appear. The shadow sits two left and
    // two down (92..104 by 96..108), giving 92..106 by 94..108 in all.
    EXPECT_EQ(DrawnBounds(), TRect<int>(92, 94, 14, 14)) << "ball and shadow only";
    // The canvas is not cleared, so the second bounds still hold the first draw; only sparks can
    // reach above row 94.
    UseBoard();
    ball->Draw(mGraphics.get());
    const TRect<int> sparks = DrawnBounds();
    EXPECT_LT(sparks.mY, 94) << "sparks circle the ball";
}

TEST_F(BallDrawTest, LargeBallIsTheFireballOrTheBigBallWithItsShadow)
{
    Bind(Quib::IMAGE_FIREBALL, FlatImage(22, 22, 0xFFFF6000));
    Bind(Quib::IMAGE_HAT, FlatImage(20, 10, 0xFF202020));
    Bind(Quib::IMAGE_BIGBALL, FlatImage(64, 64, kBallColor));
    Bind(Quib::IMAGE_BIGBALLSHADOW, FlatImage(64, 64, 0xFF000000));
    auto ball = MovingBall(100, 100);
    // A radius of 11 makes the large-ball case. The 22 x 22 fireball centred at (100, 100) spans
    // 89..111, and the hat above reaches up to row 75.
    ball->SetRadius(11);
    ball->mHasHat = true;
    ball->mHatX = 100;
    ball->mHatY = 100;

    ball->mFireball = true;
    ball->Draw(mGraphics.get());
    EXPECT_TRUE(Inside(DrawnBounds(), TRect<int>(89, 75, 22, 36)));
    EXPECT_TRUE(NearColor(At(100, 100), 0xFFFF6000));
    EXPECT_TRUE(NearColor(At(100, 80), 0xFF202020)) << "a fireball wears its hat";

    ball->mFireball = false;
    // With the fireball off, the recorded calls show the 64 x 64 big-ball pictures stretched to
    // the 22 x 22 diameter. The shadow, two left and two down at (87, 91), comes before the ball
    // at (89, 89), and the hat is left out.
    RecordingCanvas canvas;
    Quib::Graphics g(&canvas);
    ball->Draw(&g);
    const std::vector<std::string> expected = {"stretch 87,91 22x22 ffffffff", "stretch 89,89 22x22 ffffffff"};
    EXPECT_EQ(canvas.mCalls, expected) << "shadow, ball, and no hat";
}

TEST_F(BallDrawTest, RoundBodyWithoutAPegIsItsImageOrTwoCircles)
{
    Bind(Quib::IMAGE_DEFINNERPEG, FlatImage(64, 64, kBallColor));
    Bind(Quib::IMAGE_DEFOUTERPEG, FlatImage(64, 64, 0xFFFFFFFF));
    auto body = Body(100, 100, 15);
    // The outline colour has no alpha byte, yet the recorded call carries it with full alpha as
    // ff00ff00. It comes after the inner circle in white, and both are stretched to the 30 x 30
    // diameter around (100, 100).
    body->mOutlineColor = 0x00FF00;
    RecordingCanvas canvas;
    Quib::Graphics g(&canvas);
    body->Draw(&g);
    const std::vector<std::string> circles = {"stretch 85,85 30x30 ffffffff", "stretch 85,85 30x30 ff00ff00"};
    EXPECT_EQ(canvas.mCalls, circles);

    auto picture = Keep(FlatImage(10, 10, 0xFF3060A0));
    // Once the body has its own picture, only that picture is drawn, at its natural 10 x 10 size
    // and centred on the position.
    body->mImage = picture;
    body->Draw(mGraphics.get());
    EXPECT_EQ(DrawnBounds(), TRect<int>(95, 95, 10, 10));
}

// One shadow check: whether the peg has a mover, whether the graphics are 3D, the rectangle the
// drawn pixels must stay inside, and the least width allowed, since 3D drawing may lose edge
// pixels.
struct ShadowCase {
    bool mMover;
    bool m3D;
    TRect<int> mArea; // where the shadow may lie
    int mMinWidth;
};

TEST_F(BallDrawTest, PegShadowInsetWhenStillAndWholeAPixelOutWhenMoving)
{
    Bind(Quib::IMAGE_PEGSHADOW, FlatImage(22, 22, 0xFFFFFFFF));
    // A still peg's 22 x 22 shadow is drawn one pixel smaller on each side, at 20 x 20 centred
    // three left and three down at (97, 103). A moving peg's shadow is drawn whole at 22 x 22
    // around the same point.
    const ShadowCase cases[] = {
        {false, false, {87, 93, 20, 20}, 20},
        {false, true, {87, 93, 20, 20}, 18},
        {true, false, {86, 92, 22, 22}, 20},
        {true, true, {86, 92, 22, 22}, 18},
    };
    for (const ShadowCase& c : cases) {
        Clear(kGrey);
        mGraphics->mIs3D = c.m3D;
        auto peg = Body(100, 100, 10);
        if (c.mMover)
            peg->mMover = MakeMover(1, 0, 100, 100, 100);
        peg->DrawShadow(mGraphics.get());
        const TRect<int> drawn = DrawnBounds();
        EXPECT_TRUE(Inside(drawn, c.mArea)) << c.mMover << c.m3D << " " << drawn.mX << "," << drawn.mY;
        EXPECT_GE(drawn.mWidth, c.mMinWidth) << c.mMover << c.m3D;
        // Grey 128 under black at alpha 144 gives 128 × 111 / 255 ≈ 55, which is 0x37.
        EXPECT_TRUE(NearColor(At(97, 103), 0xFF373737)) << "black at 144";
    }
    Clear(kGrey);
    // The loop left 3D on from its last case.
    mGraphics->mIs3D = false;
    auto peg = Body(100, 100, 10);
    peg->mDrawShadow = false;
    peg->DrawShadow(mGraphics.get());
    MovingBall(100, 100)->DrawShadow(mGraphics.get());
    EXPECT_EQ(DrawnBounds(), TRect<int>(0, 0, 0, 0)) << "no shadow asked for, and moving balls have none";

    RecordingCanvas canvas;
    Quib::Graphics g(&canvas);
    Bind(Quib::IMAGE_BIGBALLSHADOW, FlatImage(64, 64, 0xFFFFFFFF));
    // At radius 8, the big-ball shadow is stretched to 16 x 16 at 100 − 8 − 3 = 89 and 100 − 8 + 3
    // = 95. Its colour is black with alpha 0x90, which is 144.
    Body(100, 100, 8)->DrawShadow(&g);
    const std::vector<std::string> circle = {"stretch 89,95 16x16 90000000"};
    EXPECT_EQ(canvas.mCalls, circle) << "other sizes take the round shadow";
    Clear(kGrey);
    Body(100, 100, 8)->DrawShadow(mGraphics.get());
    EXPECT_EQ(DrawnBounds(), TRect<int>(89, 95, 16, 16));
    EXPECT_TRUE(NearColor(At(97, 103), 0xFF373737)) << "black at 144 whatever the picture's colour";
}

} // namespace
} // namespace PlayfieldTest

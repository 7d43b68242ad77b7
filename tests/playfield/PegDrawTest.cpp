// Round pegs: their cel by role and hit, still against moving pegs, the
// blink, the glow under lit pegs, the flower and the pulse ring.
#include "DrawTestSupport.h"

#include "core/OrvCommon.h"
#include "game/playfield/Ball.h"
#include "game/playfield/BlendedImage.h"

namespace PlayfieldTest {
namespace {

using Quib::TRect;

// The colour of the padding round each cel; the still-peg test shows the padding is left out.
constexpr uint32_t kBorder = 0xFFFFFF00;
// Unlit blue, orange, purple, green, then lit.
const std::vector<uint32_t> kCels = {0xFF400000, 0xFF600000, 0xFF800000, 0xFFA00000,
                                     0xFF0000A0, 0xFF0000B0, 0xFF0000C0, 0xFF0000D0};

// The fixture binds the ball-peg image as one column of eight 22×22 cels with a border.
class PegDrawTest : public DrawTest {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        Bind(Quib::IMAGE_BALLPEG, CelImage(22, 22, 1, 8, kCels, kBorder));
    }

    // Builds a peg of radius 10 at (x, y) whose peg info has the given role and hit state;
    // SetIsPeg(true) is called before mPegInfo is used.
    static Quib::SmartPtr<Quib::Ball> Peg(float x, float y, int32_t type, bool hit = false)
    {
        Quib::SmartPtr<Quib::Ball> peg = new Quib::Ball(true);
        peg->SetRadius(10);
        peg->SetPos(x, y);
        peg->SetIsPeg(true);
        peg->mPegInfo->mType = type;
        peg->mPegInfo->SetHit(hit);
        return peg;
    }
};

TEST_F(PegDrawTest, StillPegDrawsItsCelByRoleAndHitWithoutThePadding)
{
    // Unlit roles 1 to 4 use cels 0 to 3 and lit ones cels 4 to 7, so a hit role 2 uses kCels[5].
    for (int32_t type = Quib::PEG_NONE; type <= Quib::PEG_POWERUP; ++type) {
        for (bool hit : {false, true}) {
            Clear();
            Peg(50, 50, type, hit)->Draw(mGraphics.get());
            if (type == Quib::PEG_NONE) {
                EXPECT_EQ(DrawnBounds(), TRect<int>(0, 0, 0, 0)) << "a peg without a role draws nothing";
                continue;
            }
            // A 20×20 square centred on (50, 50): the 22-pixel cel's padding is not drawn.
            EXPECT_EQ(DrawnBounds(), TRect<int>(40, 40, 20, 20)) << type << hit;
            EXPECT_TRUE(NearColor(At(40, 40), kCels[size_t(hit ? type + 3 : type - 1)])) << type << hit;
        }
    }
}

TEST_F(PegDrawTest, MovingPegDrawsTheWholeCelAPixelOutFromItsQuarterPixelCopy)
{
    auto peg = Peg(50, 50, Quib::PEG_GOAL);
    // With a Mover the peg draws at a sub-pixel position instead of taking the still path.
    peg->mMover = MakeMover(1, 0, 100, 50, 50);
    peg->Draw(mGraphics.get());
    // Drawn at the sub-pixel position: the border blends into the ground.
    const TRect<int> drawn = DrawnBounds();
    // The blended border can spread beyond the 20×20 cel, up to the 22×22 box at (39, 39).
    EXPECT_TRUE(Inside(drawn, TRect<int>(39, 39, 22, 22))) << drawn.mX << "," << drawn.mY;
    EXPECT_GE(drawn.mWidth, 20);
    EXPECT_TRUE(NearColor(At(50, 50), kCels[1]));

    // A BlendedImage over cel 1 is installed in gBallPegImage[1], the slot for this unlit goal
    // peg's cel, so that the moving draw uses its prepared copies.
    Quib::BlendedImage blended;
    blended.Create(static_cast<Quib::MemoryImage*>(Quib::IMAGE_BALLPEG), Quib::IMAGE_BALLPEG->GetCelRect(1));
    Quib::gBallPegImage[1] = &blended;
    Clear();
    peg->Draw(mGraphics.get());
    // The whole cel with its padding is drawn a pixel further out, up to 23 wide from (38, 38).
    EXPECT_TRUE(Inside(DrawnBounds(), TRect<int>(38, 38, 23, 23)));
    EXPECT_TRUE(NearColor(At(50, 50), kCels[1], 5));
    EXPECT_TRUE(blended.mImages[0][0]) << "drawn from the copy of the whole-pixel phase";
}

TEST_F(PegDrawTest, BlinkingPegGetsItsLitCelAddedAtThePulse)
{
    auto peg = Peg(50, 50, Quib::PEG_NORMAL);
    bool sawDark = false;
    bool sawBright = false;
    // The counts run down from 149 so that the pulse passes through both dark and bright phases;
    // sawDark and sawBright confirm both were reached.
    for (int32_t count : {149, 140, 130, 120, 110, 100}) {
        Clear();
        peg->mPegInfo->mFlashPeriod = Quib::PegInfo::kBlinkPeriod;
        peg->mPegInfo->mFlashCnt = count;
        peg->Draw(mGraphics.get());
        // The expected alpha, from 0 to 200, of the lit cel added over the unlit one.
        const int alpha = int(Quib::PulseVal(count, 20, 10) * 200);
        sawDark |= alpha == 0;
        sawBright |= alpha > 150;
        const uint32_t p = At(50, 50);
        // Red keeps the unlit blue cel's 0x40, while blue adds the lit cel's 0xA0 scaled by the
        // alpha: alpha 200 gives about 125.
        EXPECT_NEAR(Red(p), 0x40, 2) << count;
        EXPECT_NEAR(Blue(p), 0xA0 * alpha / 255, 3) << count;
        // Blinking never marks the peg as hit.
        EXPECT_FALSE(peg->mPegInfo->mHit);
    }
    EXPECT_TRUE(sawDark && sawBright);
}

struct GlowCase {
    int32_t mType;
    bool mHit;
    uint32_t mCenter; // on black, from a white glow image
};

TEST_F(PegDrawTest, LitPegsOfEveryColourButBlueGlowInTheShadowPass)
{
    Bind(Quib::IMAGE_PEGGLOW, FlatImage(48, 48, 0xFFFFFFFF));
    // The glow image is white, so the centre pixel shows only the tint and its alpha over black.
    // Hit goal, score and powerup pegs glow; a blue peg, an unhit peg and a peg without a role do
    // not.
    const GlowCase cases[] = {
        {Quib::PEG_NORMAL, true, kGround},
        {Quib::PEG_GOAL, false, kGround},
        {Quib::PEG_GOAL, true, 0xFF7F4300},
        {Quib::PEG_SCORE, true, 0xFF9F349F},
        {Quib::PEG_POWERUP, true, 0xFF009F00},
        {Quib::PEG_NONE, true, kGround},
    };
    for (const GlowCase& c : cases) {
        Clear();
        Peg(100, 100, c.mType, c.mHit)->DrawShadow(mGraphics.get());
        const uint32_t p = At(100, 100);
        EXPECT_NEAR(Red(p), Red(c.mCenter), 2) << c.mType << c.mHit;
        EXPECT_NEAR(Green(p), Green(c.mCenter), 2) << c.mType << c.mHit;
        EXPECT_NEAR(Blue(p), Blue(c.mCenter), 2) << c.mType << c.mHit;
        if (c.mCenter != kGround) {
            // When a glow is drawn it keeps its 48-pixel width.
            EXPECT_NEAR(DrawnBounds().mWidth, 48, 1);
        }
    }
}

struct FlowerCase {
    int32_t mHitTicks;
    int mWidth; // 0: no flower
    int mLevel; // grey level at the centre
};

TEST_F(PegDrawTest, FlowerGrowsShrinksAndFadesAfterTheHit)
{
    Bind(Quib::IMAGE_FLOWER, FlatImage(20, 20, 0xFFFFFFFF));
    // The width grows from 13 at tick 1 to 40 at tick 10, then shrinks back (22 at tick 19, 20 at
    // tick 50). The grey level falls from 242 at tick 81 to 127 at tick 90, and at tick 100
    // nothing is drawn.
    const FlowerCase cases[] = {
        {1, 13, 255}, {9, 37, 255}, {10, 40, 255}, {19, 22, 255},
        {50, 20, 255}, {81, 20, 242}, {90, 20, 127}, {100, 0, 0},
    };
    for (const FlowerCase& c : cases) {
        Clear();
        auto peg = Peg(100, 100, Quib::PEG_GOAL, true);
        peg->mPegInfo->mShowFlower = true;
        peg->mPegInfo->mHitTicks = c.mHitTicks;
        peg->DrawLight(mGraphics.get());
        EXPECT_NEAR(DrawnBounds().mWidth, c.mWidth, 1) << c.mHitTicks;
        EXPECT_NEAR(Red(At(100, 100)), c.mLevel, 4) << c.mHitTicks;
    }
}

struct PulseCase {
    int mIndex;
    int mCounter;
    int mPeriod;
    int mImage; // 0..5 from IMAGE_PULSE_NORMAL; -1: nothing drawn
    int mCel;
};

TEST_F(PegDrawTest, PulseRingPicksImageAndCelForwardsOrBackwards)
{
    Quib::Image** pulses[] = {&Quib::IMAGE_PULSE_NORMAL, &Quib::IMAGE_PULSE_GOAL,  &Quib::IMAGE_PULSE_SCORE,
                              &Quib::IMAGE_PULSE_POWERUP, &Quib::IMAGE_PULSE2_SCORE, &Quib::IMAGE_PULSE2_POWERUP};
    // Red encodes the image index and green the cel, so the centre pixel names both: image 2, cel
    // 3 gives red 90, green 70.
    auto colorOf = [](int image, int cel) { return 0xFF000000 | uint32_t(image * 40 + 10) << 16 | uint32_t(cel * 20 + 10) << 8; };
    for (int i = 0; i < 6; ++i) {
        std::vector<uint32_t> cels;
        for (int cel = 0; cel < 8; ++cel)
            cels.push_back(colorOf(i, cel));
        Bind(*pulses[i], CelImage(10, 10, 8, 1, cels));
    }
    // Counter 6 gives cel 3, or cel 4 with period 2; counter 15 gives cel 7 and counter 16
    // nothing. For indexes 2 and 3 a nonzero period selects the second pulse images, 4 and 5,
    // while indexes 0 and 1 keep images 0 and 1.
    const PulseCase cases[] = {
        {0, 6, 0, 0, 3}, {0, 6, 2, 0, 4}, {0, 15, 1, 0, 7}, {0, 16, 0, -1, 0}, {1, 6, 1, 1, 3},
        {2, 6, 0, 2, 3}, {2, 6, 1, 4, 3}, {3, 6, 2, 5, 4},  {3, 0, 0, 3, 0},
    };
    Quib::PegInfo peg;
    for (const PulseCase& c : cases) {
        Clear();
        // A centre of (100.5, 100.5) puts the 10×10 cel at (95, 95).
        peg.DrawBigPulse(mGraphics.get(), c.mIndex, 100.5f, 100.5f, c.mCounter, c.mPeriod);
        if (c.mImage < 0) {
            EXPECT_EQ(DrawnBounds(), TRect<int>(0, 0, 0, 0)) << c.mCounter;
            continue;
        }
        EXPECT_EQ(DrawnBounds(), TRect<int>(95, 95, 10, 10)) << c.mIndex << " " << c.mCounter;
        EXPECT_TRUE(NearColor(At(100, 100), colorOf(c.mImage, c.mCel))) << c.mIndex << " " << c.mCounter << " " << c.mPeriod;
    }
}

TEST_F(PegDrawTest, LightPassDrawsThePulseOnlyForAPulseOfARole)
{
    Bind(Quib::IMAGE_PULSE_GOAL, FlatImage(10, 10, 0xFF808080));
    auto peg = Peg(100, 100, Quib::PEG_GOAL);
    // DoFlash(0) starts a pulse, which the light pass draws as the 10×10 goal pulse image centred
    // on the peg.
    peg->mPegInfo->DoFlash(0);
    peg->DrawLight(mGraphics.get());
    EXPECT_EQ(DrawnBounds(), TRect<int>(95, 95, 10, 10));

    Clear();
    peg->mPegInfo->DoFlashBlink(2);
    peg->DrawLight(mGraphics.get());
    EXPECT_EQ(DrawnBounds(), TRect<int>(0, 0, 0, 0)) << "blinking is not a pulse";

    Clear();
    peg->mPegInfo->DoFlash(0);
    peg->mPegInfo->mType = Quib::PEG_NONE;
    peg->DrawLight(mGraphics.get());
    EXPECT_EQ(DrawnBounds(), TRect<int>(0, 0, 0, 0)) << "no pulse image before the table";
}

} // namespace
} // namespace PlayfieldTest

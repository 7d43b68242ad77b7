// Holes: the plain frame and fill (exchanged while lit), the round form,
// the score text, and the fever buckets by score with their duel row.
#include "DrawTestSupport.h"

#include "game/playfield/Hole.h"

namespace PlayfieldTest {
namespace {

using Quib::TRect;

// Expected colours; MakeHole passes only their low 24 bits, and the plain frame test expects these
// full values back.
constexpr uint32_t kFill = 0xFF203040;
constexpr uint32_t kFrame = 0xFF60A0E0;

class HoleDrawTest : public DrawTest {
protected:
    // A 40 by 20 hole centred at (100, 100). Its frame starts at 100 - 20 = 80 and 100 - 10 = 90,
    // inside a one-pixel edge that starts at (79, 89).
    static Quib::SmartPtr<Quib::Hole> MakeHole(bool circular, int32_t score = 0)
    {
        Quib::SmartPtr<Quib::Hole> hole = new Quib::Hole();
        hole->mCircular = circular;
        hole->SetSize(40, 20);
        hole->SetPos(100, 100);
        hole->mSolidColor = kFill & 0xFFFFFF;
        hole->mOutlineColor = kFrame & 0xFFFFFF;
        hole->mScore = score;
        return hole;
    }
};

TEST_F(HoleDrawTest, PlainHoleHasAThreePixelFrameInABlackEdgeAndSwapsColoursWhileLit)
{
    Clear(0xFF808080);
    auto hole = MakeHole(false);
    // lit comes from IsFlashLit itself, so the test holds whichever of these tick counts turn out
    // to be lit.
    for (int32_t flash : {0, 100, 80, 70}) {
        hole->mFlashTicks = flash;
        const bool lit = hole->IsFlashLit();
        hole->Draw(mGraphics.get());
        EXPECT_EQ(At(79, 89), kGround) << flash;                    // the black edge
        EXPECT_EQ(At(80, 90), lit ? kFill : kFrame) << flash;       // frame
        // The frame is three pixels wide, from 80 to 82; the fill starts at 83.
        EXPECT_EQ(At(82, 92), lit ? kFill : kFrame) << flash;       // its third ring
        EXPECT_EQ(At(83, 93), lit ? kFrame : kFill) << flash;       // fill
        EXPECT_EQ(At(100, 100), lit ? kFrame : kFill) << flash;
        // The edge box covers 79 to 120 and 89 to 110, so this pixel is just outside it.
        EXPECT_EQ(At(121, 111), kGround) << flash;
    }
    EXPECT_TRUE(mFont.mLog.empty()) << "no score, no text";
}

TEST_F(HoleDrawTest, RoundHoleIsThreeTintedEllipsesFromTheCirclePicture)
{
    Bind(Quib::IMAGE_CIRCLE, FlatImage(64, 64, 0xFFFFFFFF));
    RecordingCanvas canvas;
    Quib::Graphics g(&canvas);
    auto hole = MakeHole(true);
    hole->Draw(&g);
    hole->mFlashTicks = 100;
    hole->Draw(&g);
    // Each draw stretches the edge, frame and fill boxes in turn, with the fill inset three pixels
    // on each side (40 - 6 = 34, 20 - 6 = 14); a lit hole swaps the last two tints.
    const std::vector<std::string> expected = {
        "stretch 79,89 42x22 ff000000", "stretch 80,90 40x20 ff60a0e0", "stretch 83,93 34x14 ff203040",
        "stretch 79,89 42x22 ff000000", "stretch 80,90 40x20 ff203040", "stretch 83,93 34x14 ff60a0e0"};
    EXPECT_EQ(canvas.mCalls, expected);

    // Drawn: the flat picture fills each ellipse's box in its tint.
    for (int32_t flash : {0, 100}) {
        Clear(0xFF808080);
        hole->mFlashTicks = flash;
        hole->Draw(mGraphics.get());
        const bool lit = flash != 0;
        EXPECT_EQ(DrawnBounds(), TRect<int>(79, 89, 42, 22)) << flash;
        EXPECT_TRUE(NearColor(At(79, 89), kGround)) << flash;
        EXPECT_TRUE(NearColor(At(80, 90), lit ? kFill : kFrame)) << flash;
        EXPECT_TRUE(NearColor(At(82, 92), lit ? kFill : kFrame)) << flash;
        EXPECT_TRUE(NearColor(At(83, 93), lit ? kFrame : kFill)) << flash;
        // (116, 106) is the fill's last pixel: 83 + 34 - 1 and 93 + 14 - 1.
        EXPECT_TRUE(NearColor(At(116, 106), lit ? kFrame : kFill)) << flash;
    }
}

TEST_F(HoleDrawTest, ScoreIsWrittenCentredInTheFrameColourOnlyAboveZero)
{
    for (int32_t score : {-5, 0, 250}) {
        mFont.mLog.clear();
        MakeHole(false, score)->Draw(mGraphics.get());
        if (score <= 0) {
            EXPECT_TRUE(mFont.mLog.empty()) << score;
            continue;
        }
        ASSERT_EQ(mFont.mLog.size(), 2u) << "shadow and text";
        EXPECT_EQ(mFont.mLog[0].mText, "250");
        // The first call is the shadow, two pixels right of and below the text position checked
        // next.
        EXPECT_EQ(mFont.mLog[0].mX, 100 - 9 + 2);
        EXPECT_EQ(mFont.mLog[0].mY, 100 - 7 + 10 + 2);
        EXPECT_EQ(mFont.mLog[0].mColor, 0xFF000000u);
        EXPECT_EQ(mFont.mLog[1].mX, 100 - 9);
        EXPECT_EQ(mFont.mLog[1].mColor, kFrame);
    }
}

struct BucketCase {
    int32_t mSubId;
    int32_t mScore;
    bool mTwoPlayer;
    int mBucket; // 0 blue, 1 green, 2 red
    int mLabel;  // index into the bonus labels
    int mBucketTop;
    int mLabelTop;
};

TEST_F(HoleDrawTest, FeverBucketsPickBucketAndLabelByScore)
{
    // Each picture has two rows, unlit and lit, in distinct tints, so one sampled pixel tells
    // which picture and which row were drawn.
    std::vector<uint32_t> bucketColors = {0xFF0000A0, 0xFF00A000, 0xFFA00000};
    Quib::Image** buckets[] = {&Quib::IMAGE_BBUCKET, &Quib::IMAGE_GBUCKET, &Quib::IMAGE_RBUCKET};
    Quib::Image** labels[] = {&Quib::IMAGE_BONUS5000, &Quib::IMAGE_BONUS10000, &Quib::IMAGE_BONUS25000,
                              &Quib::IMAGE_BONUS50000, &Quib::IMAGE_BONUS100000};
    // Gives each label and row its own colour: label 2, row 1 is 0xFF000000 | 0x70 << 8 | 0x80 =
    // 0xFF007080.
    auto labelColor = [](int i, int row) { return 0xFF000000 | uint32_t(0x30 + 0x20 * i) << 8 | uint32_t(row * 0x80); };
    for (int i = 0; i < 3; ++i)
        Bind(*buckets[i], CelImage(30, 20, 1, 2, {bucketColors[size_t(i)], bucketColors[size_t(i)] | 0x400000}));
    for (int i = 0; i < 5; ++i)
        Bind(*labels[i], CelImage(20, 6, 1, 2, {labelColor(i, 0), labelColor(i, 1)}));
    UseBoard();
    // Labels 0 to 4 track the scores 5000 to 100000, while the 777 case with sub 6 shows label 1.
    // The two 50000 cases differ only in the two-player flag, which turns green into red and
    // raises the label by two more pixels.
    const BucketCase cases[] = {
        {1, 5000, false, 0, 0, 100 - 20 - 25, 100 - 20 - 35},
        {3, 10000, false, 0, 1, 100 - 25 - 25, 100 - 25 - 35},
        {2, 25000, false, 1, 2, 100 - 20 - 25 - 7, 100 - 20 - 35 - 7 - 5},
        {4, 50000, false, 1, 3, 100 - 20 - 25 - 7, 100 - 20 - 35 - 7 - 5},
        {4, 50000, true, 2, 3, 100 - 20 - 25 - 7, 100 - 20 - 35 - 7 - 7},
        {5, 100000, false, 2, 4, 100 - 20 - 25 - 10, 100 - 20 - 35 - 10 - 5},
        {6, 777, false, 2, 1, 100 - 0 - 25 - 10, 100 - 0 - 35 - 10 - 5},
    };
    Quib::MemoryImage mouth;
    mouth.Create(4, 2);
    for (const BucketCase& c : cases) {
        for (bool lit : {false, true}) {
            Clear();
            mBoard.mTwoPlayer = c.mTwoPlayer;
            auto hole = MakeHole(false, c.mScore);
            hole->mId = "fever";
            hole->mSubId = c.mSubId;
            hole->mImage = &mouth;
            hole->mFlashTicks = lit ? 100 : 0;
            hole->Draw(mGraphics.get());
            const int row = lit ? 1 : 0;
            EXPECT_TRUE(NearColor(At(85, c.mBucketTop), bucketColors[size_t(c.mBucket)] | (lit ? 0x400000 : 0)))
                << c.mScore << " sub " << c.mSubId << (lit ? " lit" : "");
            // The label is drawn whole at its own size, with its left edge at 90, half its width
            // of 20 to the left of 100.
            EXPECT_EQ(BoundsOf(At(90, c.mLabelTop)), TRect<int>(90, c.mLabelTop, 20, 6)) << c.mScore;
            EXPECT_TRUE(NearColor(At(90, c.mLabelTop), labelColor(c.mLabel, row))) << c.mScore << " sub " << c.mSubId;
            EXPECT_TRUE(mFont.mLog.empty()) << "a bucket writes no score";
        }
    }
}

// Clear() runs only before the last draw, because the first draw put nothing on the canvas, so the
// glow's bounds are measured on a blank canvas.
TEST_F(HoleDrawTest, OnlyAFlashingBucketGlows)
{
    Bind(Quib::IMAGE_BONUSGLOW_GREEN, FlatImage(10, 10, 0xFF00FF00));
    Quib::MemoryImage mouth;
    mouth.Create(4, 2);
    auto hole = MakeHole(false, 5000);
    hole->mImage = &mouth;
    hole->mSubId = 2;
    hole->mFlashTicks = 100;
    hole->Draw(mGraphics.get());
    EXPECT_EQ(DrawnBounds(), TRect<int>(0, 0, 0, 0)) << "not a fever hole";
    hole->mId = "fever";
    hole->Draw(mGraphics.get());
    // The 10 by 10 glow is centred at (100, 50), so its corner is at (95, 45).
    EXPECT_EQ(DrawnBounds(), TRect<int>(95, 45, 10, 10));
    EXPECT_TRUE(NearColor(At(100, 50), 0xFF00FF00));
    Clear();
    hole->mFlashTicks = 0;
    hole->Draw(mGraphics.get());
    EXPECT_EQ(DrawnBounds(), TRect<int>(0, 0, 0, 0));
}

} // namespace
} // namespace PlayfieldTest

// The frames cut out of a strip: the eye window, the piece of face around it
// shaped by the mask, and the sockets that bound the pupils.
#include <gtest/gtest.h>

#include "CatalogueTestSupport.h"
#include "framework/graphics/MemoryImage.h"

namespace CatalogueTest {
namespace {

using Quib::CharacterImage;
using Quib::TPoint;
using Quib::TRect;

constexpr uint32_t kSkin = 0xFFAA3322u;

uint32_t PixelOf(Quib::MemoryImage* image, int x, int y)
{
    return image->GetBits()[size_t(y) * size_t(image->mWidth) + size_t(x)];
}

class CharacterCutoutTest : public CatalogueTest {};

TEST_F(CharacterCutoutTest, EachFrameGetsItsWindowAndAPieceShapedByTheMask)
{
    // Frame 0: a hole with a half-transparent pixel beside it; frame 1: a
    // hole in the bottom-left corner, where the window cannot grow.
    Picture strip(30, 80, kSkin);
    strip.At(12, 12) = 0x80AA3322u;
    strip.At(11, 12) = 0x80AA3322u;
    strip.At(4, 9) = 0x00123456u;
    Picture mask(30, 80, kOpaqueWhite);
    mask.Fill(5, 10, 5, 4, kClear);
    mask.At(12, 11) = 0x80FFFFFFu;
    mask.At(12, 12) = 0x80FFFFFFu;
    mask.Fill(0, 76, 4, 4, kClear);
    WritePicture("cutter", strip);
    WritePicture("cuttermask", mask);
    Load("Character Cutter\n{\n    image: cutter, 2\n}\n");
    ASSERT_TRUE(FatalAlerts().empty());
    const std::vector<CharacterImage>& frames = Character(0).mImages;
    ASSERT_EQ(frames.size(), 2u);

    struct Expected {
        TRect<int> mask;
        TRect<int> cut;
        TPoint<int32_t> offset;
    };
    const Expected expected[] = {
        {{5, 10, 8, 4}, {1, 1, 8, 4}, {5, 10}},
        {{0, 76, 4, 4}, {0, 7, 4, 4}, {0, 36}},
    };
    Quib::MemoryImage* cut = frames[0].mCutImage;
    ASSERT_NE(cut, nullptr);
    for (size_t i = 0; i < 2; ++i) {
        const CharacterImage& frame = frames[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(frame.mMaskRect, expected[i].mask);
        EXPECT_EQ(frame.mCutRect, expected[i].cut);
        EXPECT_EQ(frame.mCutOffset.mX, expected[i].offset.mX);
        EXPECT_EQ(frame.mCutOffset.mY, expected[i].offset.mY);
        EXPECT_EQ(frame.mCutImage, cut);
        // Without a second mask the pupils are bound by the cut-out itself.
        EXPECT_EQ(frame.mSocketImage, cut);
        EXPECT_EQ(frame.mSocketRect, frame.mCutRect);
        EXPECT_EQ(frame.mSocketOffset.mX, frame.mCutOffset.mX);
        EXPECT_EQ(frame.mSocketOffset.mY, frame.mCutOffset.mY);
    }
    // Each frame's window grown by a pixel is stacked in cels as large as the largest.
    EXPECT_EQ(cut->mWidth, 10);
    EXPECT_EQ(cut->mHeight, 12);
    EXPECT_EQ(cut->mPath, "prog_char_Cutter");

    struct PixelCase {
        int x, y;
        uint32_t pixel;
    };
    const PixelCase pixels[] = {
        {2, 2, 0},           // an eye hole
        {8, 2, 0x80AA3322u}, // half mask over opaque skin
        {8, 3, 0x40AA3322u}, // half mask over half skin: 128 x 128 / 256
        {7, 3, 0x7FAA3322u}, // opaque mask over half skin: 255 x 128 / 256
        {0, 0, 0},           // a clear strip pixel is left alone
        {9, 5, kSkin},       // the grown border keeps the face
        {4, 6, kSkin},       // frame 1's cel starts at row 6
        {1, 8, 0},           // frame 1's hole
        {0, 11, 0},          // below frame 1's smaller window nothing is copied
    };
    for (const PixelCase& p : pixels)
        EXPECT_EQ(PixelOf(cut, p.x, p.y), p.pixel) << p.x << "," << p.y;
}

TEST_F(CharacterCutoutTest, ASecondMaskGivesEachFrameItsOwnSocket)
{
    Picture mask(30, 80, kOpaqueWhite);
    mask.Fill(5, 10, 10, 6, kClear).Fill(5, 50, 10, 6, kClear);
    Picture sockets(30, 80, kOpaqueWhite);
    sockets.Fill(8, 12, 4, 2, kClear).Fill(9, 53, 2, 3, 0x40FFFFFFu);
    WritePicture("sock", Picture(30, 80, kSkin));
    WritePicture("sockmask", mask);
    WritePicture("sockmask2", sockets);
    Load("Character Socket\n{\n    image: sock, 2\n}\n");
    ASSERT_TRUE(FatalAlerts().empty());
    const std::vector<CharacterImage>& frames = Character(0).mImages;
    ASSERT_EQ(frames.size(), 2u);

    const TRect<int> rects[] = {{0, 0, 4, 2}, {0, 0, 2, 3}};
    const TPoint<int32_t> offsets[] = {{8, 12}, {9, 13}};
    for (size_t i = 0; i < 2; ++i) {
        const CharacterImage& frame = frames[i];
        SCOPED_TRACE(i);
        ASSERT_NE(frame.mSocketImage, nullptr);
        EXPECT_NE(frame.mSocketImage, frame.mCutImage);
        EXPECT_EQ(frame.mSocketImage->mWidth, rects[i].mWidth);
        EXPECT_EQ(frame.mSocketImage->mHeight, rects[i].mHeight);
        EXPECT_EQ(frame.mSocketRect, rects[i]);
        EXPECT_EQ(frame.mSocketOffset.mX, offsets[i].mX);
        EXPECT_EQ(frame.mSocketOffset.mY, offsets[i].mY);
    }
    auto* socket = dynamic_cast<Quib::MemoryImage*>(frames[1].mSocketImage);
    ASSERT_NE(socket, nullptr);
    EXPECT_EQ(PixelOf(socket, 1, 2) >> 24, 0x40u);
}

} // namespace
} // namespace CatalogueTest

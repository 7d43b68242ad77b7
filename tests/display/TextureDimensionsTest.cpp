// How images are cut into texture pieces under the limits of a context.
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/TextureData.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

namespace {

using namespace Quib;

// The limits of a context with power-of-two textures up to 1024, or with
// rectangle textures up to 2048.
class TextureLimits : public ::testing::Test {
protected:
    // The limits are process-wide globals that tests here change, so each test in this fixture
    // starts from the power-of-two context.
    void SetUp() override { UsePowerOfTwo(); }
    // Reset again afterwards so that later tests, including those outside this fixture, never see
    // rectangle limits or a changed aspect ratio left behind.
    void TearDown() override { UsePowerOfTwo(); }

    // Power-of-two context: pieces from 64 to 1024 on a side, a very loose aspect limit, and plain
    // 2D textures.
    static void UsePowerOfTwo() {
        gMinTextureWidth = gMinTextureHeight = 64;
        gMaxTextureWidth = gMaxTextureHeight = 1024;
        gMaxTextureAspectRatio = 65536;
        gRectTexture = false;
        gTextureType = GL_TEXTURE_2D;
    }
    // Changes only the maximum and the texture kind; the minimum of 64 stays, which is why a 10 x
    // 10 image still gets a 64 x 64 piece.
    static void UseRectangles() {
        gMaxTextureWidth = gMaxTextureHeight = 2048;
        gRectTexture = true;
        gTextureType = GL_TEXTURE_RECTANGLE_ARB;
    }
};

// For 800 the expected 256 gives four pieces covering 1024, and for 600 the expected 64 gives ten
// pieces covering 640: the figures the 800 x 600 grid below relies on.
TEST(GoodTextureSize, CutsSidesSoTheLastPieceIsSmallOrAPowerOfTwo) {
    const struct {
        int size;
        int piece;
    } cases[] = {{0, 1}, {1, 1}, {64, 64}, {100, 128}, {129, 128}, {300, 256}, {400, 128},
                 {600, 64}, {640, 512}, {800, 256}, {1000, 1024}, {1023, 1024}};
    for (const auto& c : cases)
        EXPECT_EQ(GoodTextureSize(c.size), c.piece) << c.size;
}

// One expected grid: piece size, columns and rows, then the sizes of the last piece in the top
// row, the first piece in the bottom row and the last piece overall.
struct GridCase {
    int width, height, textureFlags;
    int pieceWidth, pieceHeight, columns, rows;
    int rightWidth, rightHeight, bottomWidth, bottomHeight, cornerWidth, cornerHeight;
};

// Builds the grid for a blank image of the given size and flags, then checks it against the case.
void ExpectGrid(const GridCase& c) {
    MemoryImage image;
    image.Create(c.width, c.height);
    image.mTextureFlags = c.textureFlags;
    TextureData data;
    data.CreateTextureDimensions(&image);
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height << " flags " << c.textureFlags);
    EXPECT_EQ(data.mPieceWidth, c.pieceWidth);
    EXPECT_EQ(data.mPieceHeight, c.pieceHeight);
    // Asserted rather than expected because the lookups below index the pieces by these counts; a
    // failed ASSERT returns from this helper only, and the test goes on to its next case.
    ASSERT_EQ(data.mColumns, c.columns);
    ASSERT_EQ(data.mRows, c.rows);
    ASSERT_EQ(data.mPieces.size(), size_t(c.columns * c.rows));
    // Pieces are stored row by row: the top row's last piece is at columns - 1 and the bottom
    // row's first at (rows - 1) * columns.
    const TextureDataPiece& right = data.mPieces[size_t(c.columns - 1)];
    const TextureDataPiece& bottom = data.mPieces[size_t((c.rows - 1) * c.columns)];
    const TextureDataPiece& corner = data.mPieces.back();
    // With one column the right piece is the first piece of the row, so its size is left to the
    // bottom and corner checks.
    if (c.columns > 1) {
        EXPECT_EQ(right.mWidth, c.rightWidth);
        EXPECT_EQ(right.mHeight, c.rightHeight);
    }
    if (c.rows > 1) {
        EXPECT_EQ(bottom.mWidth, c.bottomWidth);
        EXPECT_EQ(bottom.mHeight, c.bottomHeight);
    }
    EXPECT_EQ(corner.mWidth, c.cornerWidth);
    EXPECT_EQ(corner.mHeight, c.cornerHeight);
    // The coordinates run past 1 across the grid: for 800 x 600 with 256 x 64 pieces, mMaxU is 800
    // / 256 = 3.125 and mMaxV is 600 / 64 = 9.375.
    EXPECT_FLOAT_EQ(data.mMaxU, float(c.width) / float(c.pieceWidth));
    EXPECT_FLOAT_EQ(data.mMaxV, float(c.height) / float(c.pieceHeight));
    // Only the layout is built here: no piece is expected to carry a texture name yet.
    for (const TextureDataPiece& piece : data.mPieces)
        EXPECT_EQ(piece.mTexture, 0u);
}

TEST_F(TextureLimits, PowerOfTwoGrids) {
    // Fields follow GridCase. For 640 x 480 the pieces are 512 on a side: two columns, the right
    // one 640 - 512 = 128 wide, and one row. For 3000 x 10 the side beyond 1024 needs three pieces
    // of 1024.
    const GridCase cases[] = {
        {800, 600, 0, 256, 64, 4, 10, 64, 64, 256, 64, 64, 64},
        {640, 480, 0, 512, 512, 2, 1, 128, 512, 512, 512, 128, 512},
        {100, 50, 0, 128, 64, 1, 1, 128, 64, 128, 64, 128, 64},
        {1024, 768, 0, 1024, 512, 1, 2, 1024, 512, 1024, 256, 1024, 256},
        {64, 64, 0, 64, 64, 1, 1, 64, 64, 64, 64, 64, 64},
        {65, 65, 0, 128, 128, 1, 1, 128, 128, 128, 128, 128, 128},
        // A side beyond the maximum is cut into more pieces.
        {3000, 10, 0, 1024, 64, 3, 1, 1024, 64, 1024, 64, 1024, 64},
        // Few subdivisions: whole powers of two instead of the table.
        {800, 600, TEXTUREFLAG_FEW_SUBDIVISIONS, 1024, 1024, 1, 1, 1024, 1024, 1024, 1024, 1024, 1024},
        // Small pieces whatever the size.
        {800, 600, TEXTUREFLAG_SMALL_PIECES, 64, 64, 13, 10, 64, 64, 64, 64, 64, 64},
    };
    for (const GridCase& c : cases)
        ExpectGrid(c);
}

TEST_F(TextureLimits, RectangleTexturesHoldAnImageInOnePieceOfItsSize) {
    // With rectangle textures the last piece is not rounded up: 3000 wide becomes 2048 plus 3000 -
    // 2048 = 952.
    UseRectangles();
    const GridCase cases[] = {
        {800, 600, 0, 800, 600, 1, 1, 800, 600, 800, 600, 800, 600},
        {10, 10, 0, 64, 64, 1, 1, 64, 64, 64, 64, 64, 64},
        {3000, 100, 0, 2048, 100, 2, 1, 952, 100, 2048, 100, 952, 100},
    };
    for (const GridCase& c : cases)
        ExpectGrid(c);
}

TEST_F(TextureLimits, AspectLimitDoublesTheShorterSide) {
    // With the ratio limited to 2, a piece 1024 wide is expected to be 1024 / 2 = 512 high, far
    // above the 10 rows the image has.
    gMaxTextureAspectRatio = 2;
    int width = 1000, height = 10;
    GetBestTextureDimensions(width, height, true, true, 0);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 512);
}

TEST_F(TextureLimits, WithoutAContextAnImageBecomesOneSquareWhenThatCoversTheGrid) {
    // Maximum 64 and aspect limit 1: a 128 x 128 image is expected to stay one 128 square beyond
    // the maximum, while 100 x 30 is expected to get 64 x 64 pieces.
    gMaxTextureWidth = gMaxTextureHeight = 64;
    gMaxTextureAspectRatio = 1;
    int width = 128, height = 128;
    GetBestTextureDimensions(width, height, false, true, 0);
    EXPECT_EQ(width, 128);
    EXPECT_EQ(height, 128);
    width = 100, height = 30;
    GetBestTextureDimensions(width, height, false, true, 0);
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 64);
}

TEST_F(TextureLimits, GetTextureFindsThePieceAndItsCoordinates) {
    MemoryImage image;
    image.Create(800, 600);
    TextureData data;
    data.CreateTextureDimensions(&image);
    // Each piece gets its index plus one as its texture name, so the returned name tells which
    // piece was chosen.
    for (size_t i = 0; i < data.mPieces.size(); ++i)
        data.mPieces[i].mTexture = uint32_t(i + 1);

    int width = 500, height = 100;
    float left, top, right, bottom;
    // Point 300, 70 falls in column 300 / 256 = 1 and row 70 / 64 = 1, piece 1 * 4 + 1 = 5, named
    // 6; the size is cut at that piece's edges, 512 - 300 = 212 and 128 - 70 = 58, and the offsets
    // 44 and 6 give left and top.
    EXPECT_EQ(data.GetTexture(300, 70, width, height, left, top, right, bottom), 1u + 1 + 4);
    EXPECT_EQ(width, 212);
    EXPECT_EQ(height, 58);
    EXPECT_FLOAT_EQ(left, 44.0f / 256);
    EXPECT_FLOAT_EQ(top, 6.0f / 64);
    EXPECT_FLOAT_EQ(right, 1.0f);
    EXPECT_FLOAT_EQ(bottom, 1.0f);

    // The right column's texture is only 64 wide: coordinates are fractions of it.
    width = 100, height = 10;
    // Column 3 starts at 768 and its texture is 64 wide, so from 770 the width is cut at 768 + 64
    // - 770 = 62, past the image's 800.
    EXPECT_EQ(data.GetTexture(770, 0, width, height, left, top, right, bottom), 4u);
    EXPECT_EQ(width, 62);
    EXPECT_FLOAT_EQ(left, 2.0f / 64);
    EXPECT_FLOAT_EQ(right, 1.0f);
}

} // namespace

// Memory images drawing matrix and triangle blits through the rasteriser.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/SoftwareGraphicsHost.h"
#include "framework/raster/SWRaster.h"

namespace {

using Quib::Color;
using Quib::MemoryImage;
using Quib::QuibMatrix3;
using Quib::TRect;
using Quib::TriVertex;

Quib::SoftwareGraphicsHost& Host()
{
    static Quib::SoftwareGraphicsHost host;
    return host;
}

std::unique_ptr<MemoryImage> Image(int width, int height, const std::vector<uint32_t>& pixels)
{
    auto image = std::make_unique<MemoryImage>(&Host());
    image->SetBits(pixels.data(), width, height);
    return image;
}

std::unique_ptr<MemoryImage> Filled(int width, int height, uint32_t pixel)
{
    return Image(width, height, std::vector<uint32_t>(size_t(width) * size_t(height), pixel));
}

uint32_t At(MemoryImage& image, int x, int y) { return image.GetBits()[size_t(y) * size_t(image.mWidth) + size_t(x)]; }

class Blit : public ::testing::Test {
protected:
    void SetUp() override { Quib::SWTri_AddAllDrawTriFuncs(); }
};

// The identity at (x, y) centres the source rectangle on (x - 0.5, y - 0.5),
// texel for pixel.
TEST_F(Blit, MatrixIdentityPlacesTheSourceRectangle)
{
    std::vector<uint32_t> texels(16);
    for (uint32_t i = 0; i < 16; ++i)
        texels[i] = 0xFF000000u | i * 0x0F0F0F;
    auto source = Image(4, 4, texels);
    auto dest = Filled(8, 8, 0xFF000000u);
    dest->BltMatrix(source.get(), 4, 4, QuibMatrix3(), TRect<int>(0, 0, 8, 8), Color::White, 0,
                    TRect<int>(1, 1, 2, 2), false);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 3 && x <= 4 && y >= 3 && y <= 4;
            const uint32_t expected = inside ? texels[size_t(y - 2) * 4 + size_t(x - 2)] : 0xFF000000u;
            EXPECT_EQ(expected, At(*dest, x, y)) << x << "," << y;
        }
}

TEST_F(Blit, MatrixClipsToTheImageAndSkipsOtherSources)
{
    auto source = Filled(4, 4, 0xFFFFFFFFu);
    auto dest = Filled(6, 6, 0xFF000000u);
    QuibMatrix3 scale;
    scale.m[0][0] = 10;
    scale.m[1][1] = 10;
    // A clip rectangle far larger than the image: the image bounds win.
    dest->BltMatrix(source.get(), 3, 3, scale, TRect<int>(-50, -50, 500, 500), Color::White, 0,
                    TRect<int>(0, 0, 4, 4), true);
    // The 40 x 40 filtered white square covers the image but its last column
    // and row, which a clip rectangle's inclusive bounds leave alone; nothing
    // past the image is touched (the sanitizer build would see it).
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            if (x == 5 || y == 5)
                EXPECT_EQ(0xFF000000u, At(*dest, x, y)) << x << "," << y;
            else
                EXPECT_LE(0xFFF0F0F0u, At(*dest, x, y)) << x << "," << y;
        }
    auto other = Filled(6, 6, 0xFF000000u);
    MemoryImage* none = nullptr;
    other->BltMatrix(none, 3, 3, QuibMatrix3(), TRect<int>(0, 0, 6, 6), Color::White, 0, TRect<int>(0, 0, 4, 4),
                     false);
    for (int i = 0; i < 36; ++i)
        EXPECT_EQ(0xFF000000u, other->GetBits()[i]);
}

// Vertex colours are on for a triangle when any of its corners has a colour.
TEST_F(Blit, TrianglesUseVertexColoursWhenAnyIsSet)
{
    auto dest = Filled(8, 8, 0xFFFFFFFFu);
    TriVertex plain[1][3] = {{{0, 0, 0, 0, 0}, {8, 0, 0, 0, 0}, {0, 8, 0, 0, 0}}};
    dest->BltTrianglesTex(nullptr, plain, 1, TRect<int>(0, 0, 8, 8), Color::White, 0, 0, 0, false);
    EXPECT_EQ(0xFFFFFFFFu, At(*dest, 1, 1)); // no texture, no colour: nothing drawn

    // One coloured corner is enough: opaque blue there.
    auto once = Filled(8, 8, 0xFFFFFFFFu);
    TriVertex one[1][3] = {{{0, 0, 0, 0, 0xFF0000FFu}, {8, 0, 0, 0, 0}, {0, 8, 0, 0, 0}}};
    once->BltTrianglesTex(nullptr, one, 1, TRect<int>(0, 0, 8, 8), Color::White, 0, 0, 0, false);
    EXPECT_EQ(0xFF0000FFu, At(*once, 0, 0));

    TriVertex red[1][3] = {{{0, 0, 0, 0, 0x80FF0000u}, {8, 0, 0, 0, 0}, {0, 8, 0, 0, 0}}};
    red[0][1].color = red[0][0].color;
    red[0][2].color = red[0][0].color;
    dest->BltTrianglesTex(nullptr, red, 1, TRect<int>(0, 0, 8, 8), Color::White, 0, 0, 0, false);
    EXPECT_EQ(0xFFFE7F7Fu, At(*dest, 1, 1)); // red at alpha 128 over opaque white, 8888

    // A destination forced to be opaque takes the 0888 blend.
    auto opaque = Filled(8, 8, 0xFFFFFFFFu);
    opaque->SetImageMode(false, false);
    opaque->BltTrianglesTex(nullptr, red, 1, TRect<int>(0, 0, 8, 8), Color::White, 0, 0, 0, false);
    EXPECT_EQ(0xFFFD7E7Eu, At(*opaque, 1, 1));
}

TEST_F(Blit, TrianglesSampleTheTextureAndMoveByTheOffset)
{
    auto texture = Filled(2, 2, 0xFF204060u);
    auto dest = Filled(8, 8, 0xFF000000u);
    TriVertex tri[1][3] = {{{0, 0, 0, 0, 0}, {4, 0, 1, 0, 0}, {0, 4, 0, 1, 0}}};
    dest->BltTrianglesTex(texture.get(), tri, 1, TRect<int>(0, 0, 8, 8), Color::White, 0, 2, 3, false);
    EXPECT_EQ(0xFF000000u, At(*dest, 0, 0));
    EXPECT_EQ(0xFF204060u, At(*dest, 2, 3));
    EXPECT_EQ(0xFF204060u, At(*dest, 5, 3));
    EXPECT_EQ(0xFF000000u, At(*dest, 6, 3));
    // Modulated by a grey vertex colour: each channel times 128 / 256.
    TriVertex grey[1][3] = {{{0, 0, 0, 0, 0xFF808080u}, {4, 0, 1, 0, 0xFF808080u}, {0, 4, 0, 1, 0xFF808080u}}};
    dest->BltTrianglesTex(texture.get(), grey, 1, TRect<int>(0, 0, 8, 8), Color::White, 0, 0, 0, false);
    EXPECT_EQ(0xFF102030u, At(*dest, 0, 0));
}

} // namespace

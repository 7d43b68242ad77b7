/*
 * Checks two image helpers used by the playfield. BlendedImage keeps a grid of copies of one
 * source rectangle, each shifted by a fraction of a pixel. Draw picks the copy that matches the
 * fractional part of the position, builds only that copy, and draws it at the whole-pixel
 * position. CreateImage builds a chosen copy directly, and a later Create drops every copy.
 * DoBlend and DoBlendV write alpha ramps over a run of pixels in a row or a column. AntialiasImage
 * softens stair-stepped edges with alphas matching such ramps, and it leaves filled shapes and
 * every colour channel unchanged.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/playfield/AntialiasImage.h"
#include "game/playfield/BlendedImage.h"

namespace PlayfieldTest {
namespace {

using Quib::BlendedImage;
using Quib::MemoryImage;

// Every pixel of the test shapes has this colour, opaque or not, so only alpha can change.
constexpr uint32_t kColor = 0x123456;

std::unique_ptr<MemoryImage> MakeImage(int width, int height, const std::vector<uint32_t>& pixels)
{
    auto image = std::make_unique<MemoryImage>();
    image->SetBits(pixels.data(), width, height);
    return image;
}

// Copies all width × height pixels so two canvases can be compared whole.
std::vector<uint32_t> Pixels(MemoryImage& image)
{
    const uint32_t* bits = image.GetBits();
    return std::vector<uint32_t>(bits, bits + size_t(image.mWidth) * size_t(image.mHeight));
}

// '#' opaque, '.' transparent, all in one colour.
std::unique_ptr<MemoryImage> MakeShape(const std::vector<std::string>& rows)
{
    std::vector<uint32_t> pixels;
    for (const std::string& row : rows)
        for (char c : row)
            pixels.push_back(c == '#' ? 0xFF000000 | kColor : kColor);
    // The width comes from the first row alone, so every row must have that length.
    return MakeImage(int(rows[0].size()), int(rows.size()), pixels);
}

// The alpha byte of each pixel, row by row, for comparing against the expected grids.
std::vector<std::vector<int>> Alphas(MemoryImage& image)
{
    std::vector<std::vector<int>> rows(size_t(image.mHeight));
    const uint32_t* bits = image.GetBits();
    for (int y = 0; y < image.mHeight; ++y)
        for (int x = 0; x < image.mWidth; ++x)
            rows[size_t(y)].push_back(int(bits[y * image.mWidth + x] >> 24));
    return rows;
}

// Two 6 x 6 cels side by side; the second holds an opaque 2 x 2 block at
// (2, 2) inside a transparent border.
constexpr int kCel = 6;

std::unique_ptr<MemoryImage> MakeSource()
{
    // The whole 12 x 6 picture is transparent black except the red block at columns 8–9, rows 2–3,
    // which is (2, 2)–(3, 3) within the second cel.
    std::vector<uint32_t> pixels(size_t(2 * kCel * kCel), 0);
    for (int y = 2; y < 4; ++y)
        for (int x = kCel + 2; x < kCel + 4; ++x)
            pixels[size_t(y * 2 * kCel + x)] = 0xFFFF0000;
    return MakeImage(2 * kCel, kCel, pixels);
}

int AlphaAt(MemoryImage& image, int x, int y)
{
    return int(image.GetBits()[y * image.mWidth + x] >> 24);
}

TEST(BlendedImageTest, PhaseOfTheDrawPositionPicksTheCopy)
{
    struct Case {
        float x;
        float y;
        int px;
        int py;
        int drawX;
        int drawY;
    };
    // Each case gives a position, the copy it must pick and the whole-pixel spot. The phase is the
    // fraction left after rounding down, in quarters: y 20.8 gives 20 and 0.8 × 4 = 3.2, so phase
    // 3; x −0.5 gives −1 and phase 2.
    const Case cases[] = {
        {10.1f, 20.8f, 0, 3, 10, 20}, {-0.5f, 0, 2, 0, -1, 0}, {3, 4.25f, 0, 1, 3, 4}, {7.75f, -0.25f, 3, 3, 7, -1},
    };
    auto source = MakeSource();
    for (const Case& c : cases) {
        // A fresh BlendedImage for each case, so the check that exactly one copy exists shows that
        // Draw builds only the copy it needs.
        BlendedImage blended;
        blended.Create(source.get(), Quib::TRect<int>(kCel, 0, kCel, kCel));
        auto drawn = MakeImage(32, 32, std::vector<uint32_t>(32 * 32, 0));
        Quib::Graphics g(drawn.get());
        // The translation brings negative spots such as −1 onto the canvas. The reference draw
        // uses the same translation, so both go through the graphics offset.
        g.Translate(4, 4);
        blended.Draw(&g, c.x, c.y);
        for (int px = 0; px < BlendedImage::kPhases; ++px)
            for (int py = 0; py < BlendedImage::kPhases; ++py)
                EXPECT_EQ(bool(blended.mImages[px][py]), px == c.px && py == c.py) << c.x << "," << c.y;
        MemoryImage* copy = blended.mImages[c.px][c.py].get();
        ASSERT_TRUE(copy);
        auto expected = MakeImage(32, 32, std::vector<uint32_t>(32 * 32, 0));
        Quib::Graphics reference(expected.get());
        reference.Translate(4, 4);
        // Drawing the chosen copy directly at the rounded-down spot must match Draw pixel for
        // pixel. The next check rules out both being empty.
        reference.DrawImage(copy, c.drawX, c.drawY);
        EXPECT_EQ(Pixels(*drawn), Pixels(*expected)) << c.x << "," << c.y;
        EXPECT_NE(Pixels(*drawn), std::vector<uint32_t>(32 * 32, 0)) << c.x << "," << c.y;
    }
}

TEST(BlendedImageTest, CopiesAreShiftedByQuarterPixels)
{
    // Phase p moves the block left (or up) by 3/4, 1/2, 1/4 or 0 of a pixel:
    // the pixel before it and the block's last pixel share the coverage.
    struct Case {
        int phase;
        float coverBefore;
        float coverLast;
    };
    // Covers at phase p are (3 − p)/4 before the block and (p + 1)/4 on its last pixel; phase 1
    // gives 0.5 and 0.5, about 127 of 255.
    const Case cases[] = {{0, 0.75f, 0.25f}, {1, 0.5f, 0.5f}, {2, 0.25f, 0.75f}, {3, 0, 1}};
    auto source = MakeSource();
    BlendedImage blended;
    blended.Create(source.get(), Quib::TRect<int>(kCel, 0, kCel, kCel));
    // Alpha may be off by up to three levels from rounding.
    const int tolerance = 3;
    for (const Case& c : cases) {
        // Phase 3 on the other axis is the unshifted one (nothing before, all of the last pixel).
        // So each copy moves along one axis only, as the zero checks above and beside the block
        // confirm.
        blended.CreateImage(c.phase, 3);
        blended.CreateImage(3, c.phase);
        MemoryImage& acrossX = *blended.mImages[c.phase][3];
        MemoryImage& acrossY = *blended.mImages[3][c.phase];
        ASSERT_EQ(acrossX.mWidth, kCel);
        ASSERT_EQ(acrossX.mHeight, kCel);
        EXPECT_NEAR(AlphaAt(acrossX, 1, 2), c.coverBefore * 255, tolerance) << "phase " << c.phase;
        EXPECT_NEAR(AlphaAt(acrossX, 2, 2), 255, tolerance) << "phase " << c.phase;
        EXPECT_NEAR(AlphaAt(acrossX, 3, 2), c.coverLast * 255, tolerance) << "phase " << c.phase;
        EXPECT_EQ(AlphaAt(acrossX, 2, 1), 0) << "phase " << c.phase;
        EXPECT_NEAR(AlphaAt(acrossY, 2, 1), c.coverBefore * 255, tolerance) << "phase " << c.phase;
        EXPECT_NEAR(AlphaAt(acrossY, 2, 3), c.coverLast * 255, tolerance) << "phase " << c.phase;
        EXPECT_EQ(AlphaAt(acrossY, 1, 2), 0) << "phase " << c.phase;
    }
    // A new source drops the copies of the old one.
    blended.Create(source.get());
    // Without a rectangle, Create takes the whole 12 x 6 source.
    EXPECT_FALSE(blended.mImages[3][3]);
    EXPECT_EQ(blended.mSrcRect, Quib::TRect<int>(0, 0, 2 * kCel, kCel));
}

TEST(AntialiasImageTest, Ramps)
{
    struct Case {
        const char* name;
        int count;
        bool descending;
        bool split;
        int strength;
        std::vector<int> alphas;
    };
    // A three-pixel rising ramp is (i + 1) × 255 / 4 rounded down, giving 63, 127, 191, and a
    // falling ramp is 255 minus those. A split run of five ramps its first two over thirds (85,
    // 170) and its last three the other way. Strength 128 gives 255 − 128 × 3/4 = 159 first,
    // strengths above 255 act as 255, and a single pixel takes 127.
    const Case cases[] = {
        {"Up", 3, false, false, 255, {63, 127, 191}},
        {"Down", 3, true, false, 255, {192, 128, 64}},
        {"SplitUpThenDown", 5, false, true, 255, {85, 170, 192, 128, 64}},
        {"SplitDownThenUp", 5, true, true, 255, {170, 85, 63, 127, 191}},
        {"HalfStrength", 3, false, false, 128, {159, 191, 223}},
        {"StrengthLimited", 3, false, false, 1000, {63, 127, 191}},
        {"SinglePixel", 1, false, false, 255, {127}},
    };
    for (const Case& c : cases) {
        // The run sits between two untouched pixels, in a row and in a column.
        std::vector<uint32_t> row(size_t(c.count) + 2, 0xFF000000 | kColor);
        Quib::DoBlend(&row[1], &row[1] + c.count, c.descending, c.split, c.strength);
        const int stride = 3;
        std::vector<uint32_t> column((size_t(c.count) + 2) * stride, 0xFF000000 | kColor);
        // DoBlendV takes a stride instead of a strength, so the column is checked only in
        // full-strength cases. The run starts one pixel into the second of the three-pixel-wide
        // rows.
        if (c.strength == 255)
            Quib::DoBlendV(&column[stride + 1], &column[stride + 1] + c.count * stride, c.descending, c.split,
                           stride);
        // The untouched pixels on each side show that the ramp writes only inside its run.
        EXPECT_EQ(row.front(), 0xFF000000 | kColor) << c.name;
        EXPECT_EQ(row.back(), 0xFF000000 | kColor) << c.name;
        for (int i = 0; i < c.count; ++i) {
            // Only the alpha byte changes; the colour bits stay kColor.
            const uint32_t want = (uint32_t(c.alphas[size_t(i)]) << 24) | kColor;
            EXPECT_EQ(row[size_t(i) + 1], want) << c.name << " pixel " << i;
            if (c.strength == 255) {
                EXPECT_EQ(column[size_t(i + 1) * stride + 1], want) << c.name << " column pixel " << i;
            }
        }
    }
}

TEST(AntialiasImageTest, FilledRectangleIsLeftAlone)
{
    auto image = MakeShape({
        "......",
        ".####.",
        ".####.",
        ".####.",
        "......",
    });
    // A rectangle with straight sides has no steps to ramp, so the pass changes no pixel.
    const std::vector<uint32_t> before = Pixels(*image);
    Quib::AntialiasImage(image.get());
    EXPECT_EQ(Pixels(*image), before);
}

TEST(AntialiasImageTest, StaircaseSoftenedByEveryPass)
{
    // Shallow steps on top and bottom are ramped along rows (both ways),
    // steep steps on the sides along columns (both ways).
    auto image = MakeShape({
        ".....##.....",
        "....####....",
        "....####....",
        "...######...",
        "...######...",
        "..########..",
        "############",
        "..########..",
        "...######...",
        "...######...",
        "....####....",
    });
    Quib::AntialiasImage(image.get());
    // The two-pixel top row gets 127 and 128, the same as a split ramp of one pixel each way (255
    // / 2, then 255 − 127). Transparent pixels stay 0, and the full middle row stays opaque.
    const std::vector<std::vector<int>> expected = {
        {0, 0, 0, 0, 0, 127, 128, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 85, 255, 255, 85, 0, 0, 0, 0},
        {0, 0, 0, 0, 170, 255, 255, 170, 0, 0, 0, 0},
        {0, 0, 0, 85, 255, 255, 255, 255, 85, 0, 0, 0},
        {0, 0, 0, 170, 255, 255, 255, 255, 170, 0, 0, 0},
        {0, 0, 127, 255, 255, 255, 255, 255, 255, 127, 0, 0},
        {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255},
        {0, 0, 128, 255, 255, 255, 255, 255, 255, 128, 0, 0},
        {0, 0, 0, 170, 255, 255, 255, 255, 170, 0, 0, 0},
        {0, 0, 0, 85, 255, 255, 255, 255, 85, 0, 0, 0},
        {0, 0, 0, 0, 85, 170, 170, 85, 0, 0, 0, 0},
    };
    EXPECT_EQ(Alphas(*image), expected);
    // Every pixel, transparent ones included, keeps kColor in its colour bits.
    for (uint32_t pixel : Pixels(*image))
        EXPECT_EQ(pixel & 0xFFFFFF, kColor);
}

} // namespace
} // namespace PlayfieldTest

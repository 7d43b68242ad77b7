// JPEG reading: colour and grey files, cut-off and damaged files.
#include <gtest/gtest.h>

#include <memory>

#include "ImageFixtures.h"
#include "framework/graphics/ImageLib.h"
#include "support/TestSupport.h"

using namespace ImageTest;
using Quib::ImageLib::GetJPEGImage;
using Quib::ImageLib::Image;

namespace {

// Sixteen keeps every channel of Gradient inside a byte: at (15, 15) red and green are 15 × 12 =
// 180 and blue is 200 − 60 − 60 = 80.
constexpr int kSize = 16;

// Smooth gradients, which survive compression at quality 100 almost unchanged.
std::vector<uint32_t> Gradient() {
    // Row-major words with red from x, green from y and blue falling with both, so each 8×8 block
    // changes only slowly.
    std::vector<uint32_t> pixels;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            pixels.push_back(uint32_t(x * 12) << 16 | uint32_t(y * 12) << 8 | uint32_t(200 - x * 4 - y * 4));
    return pixels;
}

// The bytes go into a fresh temporary folder and are read back by file name; a null result from
// GetJPEGImage becomes an empty pointer, which the tests check with ASSERT_TRUE or EXPECT_FALSE.
std::unique_ptr<Image> ReadBytes(const std::string& bytes) {
    TestSupport::TempDir dir;
    TestSupport::WriteFile(dir.File("photo.jpg"), bytes);
    return std::unique_ptr<Image>(GetJPEGImage(dir.File("photo.jpg")));
}

// Each decoded pixel must be opaque, and each channel must be within 4 of the expected value. With
// grey set, all three channels are compared with the expected word's low byte, so a grey file must
// decode to equal channels near that value.
void ExpectNear(const Image& image, const std::vector<uint32_t>& expected, bool grey) {
    std::vector<uint32_t> pixels = Pixels(image);
    ASSERT_EQ(pixels.size(), expected.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        uint32_t p = pixels[i];
        // The pixel index is streamed so a failure names the pixel.
        ASSERT_EQ(p >> 24, 0xFFu) << i;
        for (int shift : {0, 8, 16}) {
            int want = int((expected[i] >> (grey ? 0 : shift)) & 0xFF);
            ASSERT_NEAR(int((p >> shift) & 0xFF), want, 4) << "pixel " << i << " shift " << shift;
        }
    }
}

// The start-of-frame header's width replaced.
std::string WithWidth(std::string bytes, uint16_t width) {
    // Finds the first baseline start-of-frame marker; after it come a two-byte length, a one-byte
    // precision and a two-byte height, so the big-endian width sits at offsets 7 and 8. Width 16
    // is written as 0x00, 0x10.
    size_t sof = bytes.find("\xFF\xC0");
    bytes[sof + 7] = char(width >> 8);
    bytes[sof + 8] = char(width & 0xFF);
    return bytes;
}

} // namespace

// Both files are encoded from the same gradient: one with three components and one with a single
// component.
TEST(JpegRead, ColourAndGreyFilesAreOpaquePixels) {
    const std::vector<uint32_t> pixels = Gradient();
    auto colour = ReadBytes(EncodeJpeg(kSize, kSize, 3, pixels));
    ASSERT_TRUE(colour);
    EXPECT_EQ(colour->GetWidth(), kSize);
    EXPECT_EQ(colour->GetHeight(), kSize);
    ExpectNear(*colour, pixels, false);

    // A one-component file is compared channel by channel against the gradient's low byte.
    auto grey = ReadBytes(EncodeJpeg(kSize, kSize, 1, pixels));
    ASSERT_TRUE(grey);
    ExpectNear(*grey, pixels, true);
}

TEST(JpegRead, ACutOffFileDecodesAsFarAsItGoes) {
    // Noise, so that the scan data and not the tables fill the file.
    const int width = 32;
    // The 32 × 128 picture is 4096 noise pixels. These compress poorly, so cutting the file to
    // three quarters falls well inside the scan.
    const int height = 128;
    std::vector<uint32_t> pixels;
    // Multiplying by 0x010101 copies the level into red, green and blue.
    for (uint8_t level : NoiseBytes(size_t(width) * height, 7))
        pixels.push_back(level * 0x010101u);
    std::string bytes = EncodeJpeg(width, height, 1, pixels);
    // The header still gives the full size, so width and height must match even though the scan is
    // cut.
    auto image = ReadBytes(bytes.substr(0, bytes.size() * 3 / 4));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetWidth(), width);
    EXPECT_EQ(image->GetHeight(), height);
    std::vector<uint32_t> decoded = Pixels(*image);
    // Only the first eight rows are compared, which is the first row of 8×8 blocks; this part lies
    // in the part of the scan that was kept.
    for (size_t i = 0; i < size_t(width) * 8; ++i)
        ASSERT_NEAR(int(decoded[i] & 0xFF), int(pixels[i] & 0xFF), 4) << i;
}

TEST(JpegRead, DamagedOrUnsupportedFilesGiveNoImage) {
    const std::string good = EncodeJpeg(kSize, kSize, 3, Gradient());
    // Every case is fed through the same read: no bytes, a cut before the frame header, bytes with
    // no JPEG markers, a width one past kMaxImageDimension, a zero width, and a four-component
    // encoding.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"cut in the headers", good.substr(0, 20)},
        {"not a JPEG", std::string(200, '\x42')},
        {"wider than the cap", WithWidth(good, uint16_t(Quib::ImageLib::kMaxImageDimension + 1))},
        {"zero width", WithWidth(good, 0)},
        {"four components", EncodeJpeg(8, 8, 4, std::vector<uint32_t>(64, 0x10203040))},
    };
    for (const auto& [name, bytes] : cases)
        EXPECT_FALSE(ReadBytes(bytes)) << name;
    // A path that does not exist also gives no image.
    EXPECT_FALSE(GetJPEGImage("no/such/photo.jpg"));
}

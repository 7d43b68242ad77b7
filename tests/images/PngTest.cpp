// PNG reading of every colour type, bit depth and interlacing, damaged
// files, and writing with a resolution.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <memory>

#include "ImageFixtures.h"
#include "framework/graphics/ImageLib.h"
#include "support/TestSupport.h"

using namespace ImageTest;
using Quib::ImageLib::GetPNGImage;
using Quib::ImageLib::Image;
using Quib::ImageLib::WritePNGImage;

namespace {

// An 8-bit value that differs between neighbouring pixels and channels.
uint8_t Level(int x, int y, int channel) {
    // The multipliers make neighbours differ. (0,0,0) gives 7, (1,0,0) gives 60, and (0,0,1) gives
    // 38, so a swapped channel or a shifted pixel changes the result.
    return uint8_t((x * 53 + y * 97 + channel * 31 + 7) & 0xFF);
}

// Packs the channels as alpha, red, green, blue from the high byte down, which is the layout
// Pixels returns.
uint32_t Word(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return a << 24 | r << 16 | g << 8 | b;
}

// One reading case: a name for failure messages, the fixture that EncodePng turns into a file, and
// the words the reader must return in row-major order.
struct PngCase {
    std::string mName;
    PngFixture mFixture;
    std::vector<uint32_t> mExpected;
};

// A case whose pixel (x, y) has the samples and the word given by pixel().
PngCase MakeCase(const std::string& name, int colorType, int depth, int width, int height, bool interlaced,
                 const std::function<uint32_t(int, int, std::vector<uint16_t>*)>& pixel) {
    // The callback both appends the pixel's raw samples to the fixture and returns the expected
    // word. This keeps the samples and the expected words in the same row-major order.
    PngCase c;
    c.mName = name;
    c.mFixture.mWidth = width;
    c.mFixture.mHeight = height;
    c.mFixture.mColorType = colorType;
    c.mFixture.mBitDepth = depth;
    c.mFixture.mInterlaced = interlaced;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            c.mExpected.push_back(pixel(x, y, &c.mFixture.mSamples));
    return c;
}

// A 16-bit sample whose high byte is the level; the low byte must be dropped.
uint16_t Sample(uint8_t level, int depth) {
    // At depth 16 the low byte differs from the high byte, so a reader that keeps the wrong byte
    // fails. Level 7 becomes 0x075D.
    return depth == 16 ? uint16_t(level << 8 | (level ^ 0x5A)) : level;
}

PngCase Rgba(const std::string& name, int depth, int width, int height, bool interlaced) {
    // The four samples are red, green, blue and alpha from channels 0 to 3, and channel 3 becomes
    // the high byte of the expected word.
    return MakeCase(name, PNG_COLOR_TYPE_RGB_ALPHA, depth, width, height, interlaced,
                    [depth](int x, int y, std::vector<uint16_t>* s) {
                        for (int ch = 0; ch < 4; ++ch)
                            s->push_back(Sample(Level(x, y, ch), depth));
                        return Word(Level(x, y, 3), Level(x, y, 0), Level(x, y, 1), Level(x, y, 2));
                    });
}

PngCase Rgb(const std::string& name, int depth) {
    // The file has no alpha, so the expected word is always opaque.
    return MakeCase(name, PNG_COLOR_TYPE_RGB, depth, 5, 4, false, [depth](int x, int y, std::vector<uint16_t>* s) {
        for (int ch = 0; ch < 3; ++ch)
            s->push_back(Sample(Level(x, y, ch), depth));
        return Word(255, Level(x, y, 0), Level(x, y, 1), Level(x, y, 2));
    });
}

PngCase Grey() {
    // A single grey sample is expected back as equal red, green and blue with full alpha.
    return MakeCase("grey", PNG_COLOR_TYPE_GRAY, 8, 5, 4, false, [](int x, int y, std::vector<uint16_t>* s) {
        s->push_back(Level(x, y, 0));
        return Word(255, Level(x, y, 0), Level(x, y, 0), Level(x, y, 0));
    });
}

PngCase GreyAlpha(const std::string& name, int depth, bool interlaced) {
    // The first sample is the grey level and the second is alpha, on a 9×9 picture.
    return MakeCase(name, PNG_COLOR_TYPE_GRAY_ALPHA, depth, 9, 9, interlaced,
                    [depth](int x, int y, std::vector<uint16_t>* s) {
                        s->push_back(Sample(Level(x, y, 0), depth));
                        s->push_back(Sample(Level(x, y, 1), depth));
                        return Word(Level(x, y, 1), Level(x, y, 0), Level(x, y, 0), Level(x, y, 0));
                    });
}

// Four-bit grey scaled to eight bits, with the level 5 made transparent by a tRNS chunk.
PngCase LowBitGreyWithTransparency() {
    PngCase c = MakeCase("grey 4-bit with tRNS", PNG_COLOR_TYPE_GRAY, 4, 7, 3, false,
                         [](int x, int y, std::vector<uint16_t>* s) {
                             // Levels run 0 to 15. Multiplying by 17 spreads them onto 0 to 255
                             // (15 × 17 = 255): x = 2, y = 0 gives level 6, which reads back as
                             // 102, and x = 1, y = 2 gives level 5, which reads back as
                             // transparent.
                             uint32_t v = uint32_t(x * 3 + y) % 16;
                             s->push_back(uint16_t(v));
                             return Word(v == 5 ? 0 : 255, v * 17, v * 17, v * 17);
                         });
    c.mFixture.mTransparentGray = 5;
    return c;
}

// Two-bit palette indices; the first two entries are made transparent and
// translucent by a tRNS chunk.
PngCase PaletteWithTransparency() {
    // The palette entries carry no alpha; alpha[] holds what each index is expected to read back
    // as.
    const std::vector<uint32_t> palette = {0x102030, 0xA0B0C0, 0x0D0A0D, 0xFFFFFF};
    const uint8_t alpha[] = {0, 128, 255, 255};
    PngCase c = MakeCase("palette 2-bit with tRNS", PNG_COLOR_TYPE_PALETTE, 2, 7, 3, false,
                         [&](int x, int y, std::vector<uint16_t>* s) {
                             // The index cycles through all four entries: (1, 1) picks index 3.
                             int index = (x + 2 * y) % 4;
                             s->push_back(uint16_t(index));
                             return uint32_t(alpha[index]) << 24 | palette[size_t(index)];
                         });
    c.mFixture.mPalette = palette;
    // The tRNS chunk covers only the first two entries, so entries 2 and 3 must read back as
    // opaque, as alpha[] expects.
    c.mFixture.mPaletteAlpha = {0, 128};
    return c;
}

// Writes the bytes to a temporary file and reads them with GetPNGImage; failure gives an empty
// pointer.
std::unique_ptr<Image> ReadBytes(const std::string& bytes) {
    TestSupport::TempDir dir;
    TestSupport::WriteFile(dir.File("image.png"), bytes);
    return std::unique_ptr<Image>(GetPNGImage(dir.File("image.png")));
}

// IHDR's width and height replaced, with its checksum made right again.
std::string WithSize(std::string bytes, uint32_t width, uint32_t height) {
    // After the 8-byte signature, IHDR's length and type fill bytes 8 to 15. The big-endian width
    // follows at 16 to 19, and the height at 20 to 23.
    for (int i = 0; i < 4; ++i) {
        bytes[size_t(16 + i)] = char(width >> (24 - 8 * i));
        bytes[size_t(20 + i)] = char(height >> (24 - 8 * i));
    }
    // The CRC covers the chunk type and the 13 data bytes, which are 17 bytes from offset 12. It
    // is stored big-endian at bytes 29 to 32, so only the size change remains for the reader to
    // reject.
    uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + 12), 17));
    for (int i = 0; i < 4; ++i)
        bytes[size_t(29 + i)] = char(crc >> (24 - 8 * i));
    return bytes;
}

} // namespace

TEST(PngRead, EveryFormArrivesAsPixelWords) {
    // The 13×11 interlaced case puts pixels in all seven Adam7 passes. The 1×1 interlaced case
    // leaves every pass but the first empty.
    const PngCase cases[] = {
        Rgba("rgba", 8, 5, 4, false),
        Rgb("rgb", 8),
        PaletteWithTransparency(),
        Grey(),
        LowBitGreyWithTransparency(),
        GreyAlpha("grey-alpha", 8, false),
        Rgba("rgba 16-bit", 16, 5, 4, false),
        Rgb("rgb 16-bit", 16),
        Rgba("rgba interlaced", 8, 13, 11, true),
        GreyAlpha("grey-alpha 16-bit interlaced", 16, true),
        Rgba("rgba interlaced, one pixel", 8, 1, 1, true),
    };
    for (const PngCase& c : cases) {
        auto image = ReadBytes(EncodePng(c.mFixture));
        ASSERT_TRUE(image) << c.mName;
        EXPECT_EQ(image->GetWidth(), c.mFixture.mWidth) << c.mName;
        EXPECT_EQ(image->GetHeight(), c.mFixture.mHeight) << c.mName;
        // PNG is lossless, so the words must match exactly, alpha included.
        EXPECT_EQ(Pixels(*image), c.mExpected) << c.mName;
    }
}

TEST(PngRead, DamagedFilesGiveNoImage) {
    const std::string good = EncodePng(Rgba("rgba", 8, 5, 4, false).mFixture);
    // The undamaged file must load, so each failure below comes from its change alone.
    ASSERT_TRUE(ReadBytes(good));

    std::string badCrc = good;
    // Flipping one bit makes the chunk's stored CRC disagree with its contents.
    badCrc[size_t(good.size() / 2)] ^= 0x40; // inside the image data
    // "No end chunk" drops 12 bytes, which is exactly an empty IEND chunk: length, type and CRC of
    // four bytes each.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"signature only", good.substr(0, 8)},
        {"cut in the header", good.substr(0, 20)},
        {"cut in the image data", good.substr(0, good.size() / 2)},
        {"no end chunk", good.substr(0, good.size() - 12)},
        {"damaged image data", badCrc},
        {"not a PNG", "GIF89a and more bytes than a header"},
        {"wider than the cap", WithSize(good, uint32_t(Quib::ImageLib::kMaxImageDimension) + 1, 4)},
        {"taller than the cap", WithSize(good, 5, uint32_t(Quib::ImageLib::kMaxImageDimension) + 1)},
    };
    for (const auto& [name, bytes] : cases)
        EXPECT_FALSE(ReadBytes(bytes)) << name;
    // A missing file also gives no image.
    EXPECT_FALSE(GetPNGImage("no/such/file.png"));
}

TEST(PngWrite, RoundTripKeepsPixelsAndRecordsTheResolution) {
    TestSupport::TempDir dir;
    Image image;
    image.mWidth = 7;
    image.mHeight = 5;
    // 35 words for the 7×5 picture, owned by mBits.
    image.mBits.reset(new uint32_t[35]);
    // Every channel stays inside a byte (i × 7 reaches 238 at most), and alpha varies, so the
    // round trip must keep translucent pixels unchanged.
    for (int i = 0; i < 35; ++i)
        image.mBits[i] = Word(uint32_t(i * 7), uint32_t(i * 3), 0x0D, uint32_t(255 - i));

    std::string path = dir.File("thumbs/level.png");
    ASSERT_TRUE(WritePNGImage(path, &image, 72));
    std::unique_ptr<Image> back(GetPNGImage(path));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetWidth(), 7);
    EXPECT_EQ(back->GetHeight(), 5);
    // The written file must give back exactly the words it was given.
    EXPECT_EQ(Pixels(*back), Pixels(image));

    std::string bytes = TestSupport::ReadFile(path);
    // Bytes 24 and 25 are the IHDR bit depth and colour type: 8 signature bytes, 8 bytes of length
    // and type, then 4 each for width and height.
    EXPECT_EQ(bytes[24], 8); // bit depth
    EXPECT_EQ(bytes[25], 6); // RGB with alpha

    // Dots per metre: single-precision inches per metre, truncated.
    const std::pair<int, uint32_t> resolutions[] = {
        {72, 2834}, {300, 11811}, {1, 39}, {-5, 0}, {INT_MAX, 0x7FFFFFFFu}};
    // 72 / 0.0254 is 2834.6, truncated to 2834. Likewise 1 dpi gives 39. A negative resolution is
    // written as 0, and INT_MAX is held at 0x7FFFFFFF.
    for (const auto& [dpi, dpm] : resolutions) {
        ASSERT_TRUE(WritePNGImage(path, &image, dpi)) << dpi;
        // Starting at 1 means a written 0 is seen as a change.
        uint32_t x = 1, y = 1;
        int unit = 0;
        ASSERT_TRUE(ReadPngResolution(TestSupport::ReadFile(path), &x, &y, &unit)) << dpi;
        EXPECT_EQ(x, dpm) << dpi;
        EXPECT_EQ(y, dpm) << dpi;
        EXPECT_EQ(unit, PNG_RESOLUTION_METER) << dpi;
    }
    // Resolution 0 writes no resolution that ReadPngResolution can find.
    ASSERT_TRUE(WritePNGImage(path, &image, 0));
    uint32_t x = 0, y = 0;
    int unit = 0;
    EXPECT_FALSE(ReadPngResolution(TestSupport::ReadFile(path), &x, &y, &unit));
}

TEST(PngWrite, TheFolderIsUsedWhenGiven) {
    TestSupport::TempDir dir;
    Image image;
    image.mWidth = 1;
    image.mHeight = 1;
    // A single opaque pixel.
    image.mBits.reset(new uint32_t[1]{0xFF204060});
    // The relative name is written under the given folder rather than the working directory.
    ASSERT_TRUE(WritePNGImage("cached/one.png", &image, 0, dir.Path().c_str()));
    std::unique_ptr<Image> back(GetPNGImage(dir.File("cached/one.png")));
    ASSERT_TRUE(back);
    EXPECT_EQ(Pixels(*back), std::vector<uint32_t>{0xFF204060});
}

TEST(PngWrite, AFailedWriteLeavesTheOldFile) {
    TestSupport::TempDir dir;
    std::string path = dir.File("old.png");
    TestSupport::WriteFile(path, "old contents");

    // A default Image and a null image are both refused, and the file already at the path must
    // keep its bytes.
    Image empty;
    EXPECT_FALSE(WritePNGImage(path, &empty, 72));
    EXPECT_FALSE(WritePNGImage(path, nullptr, 72));
    EXPECT_EQ(TestSupport::ReadFile(path), "old contents");

    Image image;
    image.mWidth = 1;
    image.mHeight = 1;
    image.mBits.reset(new uint32_t[1]{0});
    // A regular file where a folder should be.
    EXPECT_FALSE(WritePNGImage(dir.File("old.png/inside.png"), &image, 72));
    EXPECT_EQ(TestSupport::ReadFile(path), "old contents");
}

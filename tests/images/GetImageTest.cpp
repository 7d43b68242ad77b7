// Finding an image file by name: the order of the readers, extensions, the
// two namings of separate alpha images, alpha-only images and pack files.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <thread>
#include <utility>

#include "ImageFixtures.h"
#include "framework/graphics/ImageLib.h"
#include "pak/PakInterface.h"
#include "pak/PakWriter.h"
#include "support/TestSupport.h"

using namespace ImageTest;
using Quib::ImageLib::GetImage;
using Quib::ImageLib::Image;

namespace {

// Both sizes are widened to size_t before they are multiplied.
std::vector<uint32_t> Solid(int width, int height, uint32_t word) {
    return std::vector<uint32_t>(size_t(width) * size_t(height), word);
}

// A TGA with the fixture defaults (type 2, 32 bits, descriptor 0x28), holding the pixels as
// 0xAARRGGBB words.
std::string Tga(int width, int height, const std::vector<uint32_t>& pixels) {
    TgaFixture f;
    f.mWidth = width;
    f.mHeight = height;
    f.mPixels = pixels;
    return EncodeTga(f);
}

// An opaque RGB PNG of the given pixels.
std::string Png(int width, int height, const std::vector<uint32_t>& pixels) {
    PngFixture f;
    f.mWidth = width;
    f.mHeight = height;
    f.mColorType = 2; // RGB
    for (uint32_t p : pixels) {
        // The top byte is dropped, so 0xFF102030 gives the samples 0x10, 0x20 and 0x30.
        f.mSamples.push_back(uint16_t((p >> 16) & 0xFF));
        f.mSamples.push_back(uint16_t((p >> 8) & 0xFF));
        f.mSamples.push_back(uint16_t(p & 0xFF));
    }
    return EncodePng(f);
}

// A GIF whose pixels are grey levels (alpha images are read by their blue byte).
std::string GreyGif(int width, int height, const std::vector<uint8_t>& levels) {
    GifFixture f;
    f.mWidth = width;
    f.mHeight = height;
    // Index i maps to grey i * 0x010101, so 128 becomes 0x808080 and each level reads back as its
    // own blue byte.
    for (uint32_t i = 0; i < 256; ++i)
        f.mGlobalTable.push_back(i * 0x010101u);
    f.mIndices = levels;
    return EncodeGif(f);
}

// Takes ownership of the raw pointer GetImage returns; a null result gives an empty unique_ptr,
// which tests as false.
std::unique_ptr<Image> Load(const std::string& name, bool lookForAlpha = true) {
    return std::unique_ptr<Image>(GetImage(name, lookForAlpha));
}

class GetImageTest : public ::testing::Test {
protected:
    // The images subdirectory must exist before Write puts files into it.
    void SetUp() override { std::filesystem::create_directories(mDir.File("images")); }
    std::string Path(const std::string& name) const { return mDir.File(name); }
    void Write(const std::string& name, const std::string& bytes) const { TestSupport::WriteFile(Path(name), bytes); }

    TestSupport::TempDir mDir;
};

} // namespace

TEST_F(GetImageTest, WithoutAnExtensionTheReadersAreTriedInTheirOrder) {
    // Each format gets its own width so the winner shows.
    Write("images/ball.tga", Tga(1, 1, Solid(1, 1, 0xFF000000)));
    Write("images/ball.jpg", EncodeJpeg(2, 1, 3, Solid(2, 1, 0)));
    Write("images/ball.png", Png(3, 1, Solid(3, 1, 0)));
    Write("images/ball.gif", GreyGif(4, 1, {0, 0, 0, 0}));
    // Each round removes the file that won, so the next reader's file must win, and its width
    // shows which one did.
    const std::pair<const char*, int> winners[] = {
        {"images/ball.tga", 1}, {"images/ball.jpg", 2}, {"images/ball.png", 3}, {"images/ball.gif", 4}};
    for (const auto& [file, width] : winners) {
        auto image = Load(Path("images/ball"), false);
        ASSERT_TRUE(image) << file;
        EXPECT_EQ(image->GetWidth(), width) << file;
        std::filesystem::remove(Path(file));
    }
    // With all four files removed, nothing matches the bare name.
    EXPECT_FALSE(Load(Path("images/ball"), false));
}

TEST_F(GetImageTest, AGivenExtensionChoosesOneReaderIgnoringCase) {
    Write("images/ball.jpg", EncodeJpeg(2, 1, 3, Solid(2, 1, 0)));
    Write("images/ball.png", Png(3, 1, Solid(3, 1, 0)));
    // ball.jpeg exists, yet its case below expects no image, so a .jpeg extension must find no
    // reader.
    Write("images/ball.jpeg", EncodeJpeg(5, 1, 3, Solid(5, 1, 0)));
    struct Case {
        const char* mName;
        int mWidth; // 0: no image
    } cases[] = {
        {"images/ball.JPG", 2}, {"images/ball.Png", 3}, {"images/ball.png", 3}, {"images/ball.gif", 0},
        {"images/ball.jpeg", 0}, {"images/ball.bmp", 0}, {"images/ball.", 0},
    };
    for (const Case& c : cases) {
        auto image = Load(Path(c.mName), false);
        // A null image counts as width 0, so a case with 0 passes only when GetImage returns null.
        EXPECT_EQ(image ? image->GetWidth() : 0, c.mWidth) << c.mName;
    }
}

TEST_F(GetImageTest, ADotBeforeTheLastSeparatorIsNoExtension) {
    // The directory name holds a dot, but c must still be treated as having no extension and be
    // found as c.png.
    std::filesystem::create_directories(Path("a.b"));
    Write("a.b/c.png", Png(3, 1, Solid(3, 1, 0)));
    auto image = Load(Path("a.b/c"), false);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetWidth(), 3);
}

TEST_F(GetImageTest, AlphaImagesAreFoundUnderBothNamings) {
    const std::vector<uint32_t> colour = {0xFF102030, 0x00405060, 0x80708090};
    const std::vector<uint8_t> levels = {0, 128, 255};
    // Each colour keeps its RGB and takes the matching level as alpha: 0x00405060 with 128 gives
    // 0x80405060.
    const std::vector<uint32_t> merged = {0x00102030, 0x80405060, 0xFF708090};
    struct Case {
        const char* mName;
        const char* mAlphaFile;
        bool mFound;
    } cases[] = {
        {"images/ball", "images/_ball.gif", true},
        {"images/ball", "images/ball_.gif", true},
        {"images/ball.tga", "images/_ball.tga", true},
        {"images/ball.tga", "images/ball_.gif", true},
        // With an extension the first naming keeps it: only _ball.tga would do.
        {"images/ball.tga", "images/_ball.gif", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mName) + " with " + c.mAlphaFile);
        Write("images/ball.tga", Tga(3, 1, colour));
        if (std::string(c.mAlphaFile).find(".gif") != std::string::npos) {
            Write(c.mAlphaFile, GreyGif(3, 1, levels));
        } else {
            // A TGA alpha image carries the level in its blue byte under full alpha: 128 becomes
            // 0xFF000080.
            std::vector<uint32_t> alpha;
            for (uint8_t level : levels)
                alpha.push_back(0xFF000000u | level);
            Write(c.mAlphaFile, Tga(3, 1, alpha));
        }
        auto image = Load(Path(c.mName));
        ASSERT_TRUE(image);
        EXPECT_EQ(Pixels(*image), c.mFound ? merged : colour);
        // With the alpha lookup off, the alpha file is ignored.
        EXPECT_EQ(Pixels(*Load(Path(c.mName), false)), colour);
        // Removing the alpha file keeps the next case from finding it.
        std::filesystem::remove(Path(c.mAlphaFile));
    }
}

TEST_F(GetImageTest, TheUnderscorePrefixWinsOverTheSuffix) {
    Write("images/ball.tga", Tga(1, 1, {0xFF112233}));
    Write("images/_ball.gif", GreyGif(1, 1, {64}));
    Write("images/ball_.gif", GreyGif(1, 1, {200}));
    // The result's alpha of 0x40 (level 64, not 200) shows that _ball.gif was used.
    EXPECT_EQ(Pixels(*Load(Path("images/ball"))), std::vector<uint32_t>{0x40112233});
}

TEST_F(GetImageTest, AnAlphaImageOfAnotherSizeIsIgnored) {
    Write("images/ball.tga", Tga(2, 1, {0xFF112233, 0xFF445566}));
    // A 3-by-1 alpha image for a 2-by-1 colour image: the colour pixels, alpha 0xFF included, must
    // come back unchanged.
    Write("images/_ball.gif", GreyGif(3, 1, {0, 0, 0}));
    EXPECT_EQ(Pixels(*Load(Path("images/ball"))), (std::vector<uint32_t>{0xFF112233, 0xFF445566}));
}

TEST_F(GetImageTest, AnAlphaOnlyImageTakesTheComposeColour) {
    Write("images/shadow_.gif", GreyGif(2, 1, {0x80, 0xFF}));
    // With no colour image, RGB comes from gAlphaComposeColor and alpha from the level: 0x80 gives
    // 0x80FFFFFF.
    EXPECT_EQ(Pixels(*Load(Path("images/shadow"))), (std::vector<uint32_t>{0x80FFFFFF, 0xFFFFFFFF}));

    Quib::ImageLib::gAlphaComposeColor = 0x00123456;
    EXPECT_EQ(Pixels(*Load(Path("images/shadow"))), (std::vector<uint32_t>{0x80123456, 0xFF123456}));
    // The setting stays after this test, so it is restored to the white the other tests expect.
    Quib::ImageLib::gAlphaComposeColor = 0x00FFFFFF;

    // The alpha-only image is found only through the alpha lookup.
    EXPECT_FALSE(Load(Path("images/shadow"), false));
}

TEST_F(GetImageTest, EachThreadHasItsOwnComposeColour) {
    Write("images/shadow_.gif", GreyGif(1, 1, {0xFF}));
    Quib::ImageLib::gAlphaComposeColor = 0;
    uint32_t seenByLoader = 0;
    // The lambda captures by reference; join runs before seenByLoader is read.
    std::thread loader([&] { seenByLoader = Pixels(*Load(Path("images/shadow")))[0]; });
    loader.join();
    // The loader thread still sees white, so the 0 set on this thread did not reach it, while this
    // thread gets black.
    EXPECT_EQ(seenByLoader, 0xFFFFFFFFu);
    EXPECT_EQ(Pixels(*Load(Path("images/shadow")))[0], 0xFF000000u);
    Quib::ImageLib::gAlphaComposeColor = 0x00FFFFFF;
}

// Every reader goes through the pack layer, and reads binary data with
// p_fread: the bytes 0x0D and 0x0A, which text reading from a pack would
// drop or treat as line ends, come through.
TEST(ImagePack, EveryFormatIsReadFromAPack) {
    const std::vector<uint32_t> pixels = {0xFF0D0A0D, 0xFF0A0D0A, 0xFF0D0D0D, 0xFF0A0A0A};
    GifFixture gif;
    gif.mWidth = 2;
    gif.mHeight = 2;
    // The table holds the same colours and indices 0 to 3 select them in order, so the GIF decodes
    // to pixels.
    gif.mGlobalTable = {0x0D0A0D, 0x0A0D0A, 0x0D0D0D, 0x0A0A0A};
    gif.mMinimumCodeSize = 2;
    gif.mIndices = {0, 1, 2, 3};

    TestSupport::TempDir dir;
    std::string pack = dir.File("images.pak");
    std::string error;
    ASSERT_TRUE(WritePakFile(pack,
                             {{"packed/tga.tga", Tga(2, 2, pixels)},
                              {"packed/png.png", Png(2, 2, pixels)},
                              {"packed/gif.gif", EncodeGif(gif)},
                              {"packed/jpg.jpg", EncodeJpeg(8, 8, 1, Solid(8, 8, 0x0D0D0D))}},
                             &error))
        << error;
    // After registration, the names loaded below are found through the pack.
    ASSERT_TRUE(gPakInterface->AddPakFile(pack));

    // The JPEG is left out of the exact comparison because its compression is lossy.
    for (const char* name : {"packed/tga", "packed/png", "packed/gif"}) {
        auto image = Load(name, false);
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(Pixels(*image), pixels) << name;
    }
    // The name is in upper case with no extension, so the lookup must ignore case to reach
    // packed/jpg.jpg.
    auto jpeg = Load("PACKED/JPG", false);
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->GetWidth(), 8);
    // Only the blue byte is checked, and it may be within 2 of 0x0D.
    for (uint32_t p : Pixels(*jpeg))
        EXPECT_NEAR(int(p & 0xFF), 0x0D, 2);
}

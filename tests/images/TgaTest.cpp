// TGA reading: the one accepted form, with and without an ID field, and the
// forms and damages that are refused.
#include <gtest/gtest.h>

#include <memory>

#include "ImageFixtures.h"
#include "framework/graphics/ImageLib.h"
#include "support/TestSupport.h"

using namespace ImageTest;
using Quib::ImageLib::GetTGAImage;
using Quib::ImageLib::Image;

namespace {

// A 3×2 sprite whose alpha values include 0, 0x80 and 0xFF; the other fixture fields keep their
// defaults, which form the accepted layout.
TgaFixture Good() {
    TgaFixture f;
    f.mWidth = 3;
    f.mHeight = 2;
    f.mPixels = {0xFF102030, 0x00405060, 0x80708090, 0x0D0A0D0A, 0xFFFFFFFF, 0x01020304};
    return f;
}

// Writes the bytes to a temporary file and reads them with GetTGAImage.
std::unique_ptr<Image> ReadBytes(const std::string& bytes) {
    TestSupport::TempDir dir;
    TestSupport::WriteFile(dir.File("sprite.tga"), bytes);
    return std::unique_ptr<Image>(GetTGAImage(dir.File("sprite.tga")));
}

} // namespace

TEST(TgaRead, TopLeftThirtyTwoBitFilesAreRead) {
    TgaFixture plain = Good();
    TgaFixture withId = Good();
    withId.mId = "an ID field of our own";
    // The same pixels with and without an ID field, so the reader must skip the ID's length before
    // the pixel data.
    for (const TgaFixture& f : {plain, withId}) {
        auto image = ReadBytes(EncodeTga(f));
        // mId doubles as the failure label, and it is empty for the plain file.
        ASSERT_TRUE(image) << f.mId;
        EXPECT_EQ(image->GetWidth(), 3);
        EXPECT_EQ(image->GetHeight(), 2);
        EXPECT_EQ(Pixels(*image), f.mPixels) << f.mId;
    }
}

TEST(TgaRead, OtherFormsAndDamagedFilesAreRefused) {
    // Builds a file from the good fixture with one field changed, so each refused case differs
    // from the accepted form in one way only.
    auto with = [](auto change) {
        TgaFixture f = Good();
        change(f);
        return EncodeTga(f);
    };
    const std::string good = EncodeTga(Good());
    // Descriptor 0x08 keeps eight alpha bits but drops the top-left origin bit, and 0x20 keeps the
    // origin but has no alpha bits, so both bits are required.
    const std::pair<const char*, std::string> cases[] = {
        {"24 bits per pixel", with([](TgaFixture& f) { f.mPixelDepth = 24; })},
        {"bottom-left origin", with([](TgaFixture& f) { f.mDescriptor = 0x08; })},
        {"no alpha bits", with([](TgaFixture& f) { f.mDescriptor = 0x20; })},
        {"colour-mapped", with([](TgaFixture& f) { f.mColorMapType = 1; })},
        {"run-length encoded", with([](TgaFixture& f) { f.mImageType = 10; })},
        {"zero width", with([](TgaFixture& f) { f.mWidth = 0; })},
        {"wider than the cap", with([](TgaFixture& f) { f.mWidth = Quib::ImageLib::kMaxImageDimension + 1; })},
        {"one byte short", good.substr(0, good.size() - 1)},
        {"ID field longer than the file", with([](TgaFixture& f) { f.mId = "x"; }).substr(0, 19)},
        {"cut in the header", good.substr(0, 10)},
        {"empty", ""},
    };
    // Every case must give no image.
    for (const auto& [name, bytes] : cases)
        EXPECT_FALSE(ReadBytes(bytes)) << name;
    // A missing file also gives no image.
    EXPECT_FALSE(GetTGAImage("no/such/sprite.tga"));
}

// GIF reading: both versions, colour tables, transparency, interlacing, the
// LZW code table up to its full size, and damaged files.
#include <gtest/gtest.h>

#include <memory>

#include "ImageFixtures.h"
#include "framework/graphics/ImageLib.h"
#include "support/TestSupport.h"

using namespace ImageTest;
using Quib::ImageLib::GetGIFImage;
using Quib::ImageLib::Image;

namespace {

// Each colour is built from three noise bytes, the first as red; the same seed always gives the
// same table.
std::vector<uint32_t> Colors(int count, uint32_t seed) {
    std::vector<uint32_t> table;
    std::vector<uint8_t> noise = NoiseBytes(size_t(count) * 3, seed);
    for (int i = 0; i < count; ++i)
        table.push_back(uint32_t(noise[size_t(i) * 3]) << 16 | uint32_t(noise[size_t(i) * 3 + 1]) << 8 |
                        noise[size_t(i) * 3 + 2]);
    return table;
}

// Taking each noise byte modulo colors keeps every index inside the table.
std::vector<uint8_t> Indices(size_t count, int colors, uint32_t seed) {
    std::vector<uint8_t> indices = NoiseBytes(count, seed);
    for (uint8_t& i : indices)
        i = uint8_t(i % colors);
    return indices;
}

GifFixture Fixture(int width, int height, int colors, uint32_t seed) {
    GifFixture f;
    f.mWidth = width;
    f.mHeight = height;
    f.mGlobalTable = Colors(colors, seed);
    // Two bits hold the indices of up to four colours; larger tables use a code size of 8.
    f.mMinimumCodeSize = colors <= 4 ? 2 : 8;
    f.mIndices = Indices(size_t(width) * size_t(height), colors, seed + 1);
    return f;
}

// What the file should decode to: the pixels the indices select, transparent
// black for the transparent index and for indices without a colour.
std::vector<uint32_t> Expected(const GifFixture& f) {
    const std::vector<uint32_t>& table = f.mLocalTable.empty() ? f.mGlobalTable : f.mLocalTable;
    std::vector<uint32_t> out;
    for (size_t i = 0; i < size_t(f.mWidth) * size_t(f.mHeight); ++i) {
        // Pixels past the last index get no data and stay 0.
        if (i >= f.mIndices.size()) {
            out.push_back(0);
            continue;
        }
        int index = f.mIndices[i];
        // With transparent index 3, index 3 gives 0, and so does index 4 in a table of four.
        bool colored = index != f.mTransparentIndex && size_t(index) < table.size();
        out.push_back(colored ? 0xFF000000u | table[size_t(index)] : 0);
    }
    return out;
}

std::unique_ptr<Image> ReadBytes(const std::string& bytes) {
    TestSupport::TempDir dir;
    // GetGIFImage takes a path, so the bytes are written to a file in a fresh TempDir first.
    TestSupport::WriteFile(dir.File("anim.gif"), bytes);
    return std::unique_ptr<Image>(GetGIFImage(dir.File("anim.gif")));
}

void ExpectDecodes(const GifFixture& f, const std::string& name) {
    auto image = ReadBytes(EncodeGif(f));
    ASSERT_TRUE(image) << name;
    EXPECT_EQ(image->GetWidth(), f.mWidth) << name;
    EXPECT_EQ(image->GetHeight(), f.mHeight) << name;
    EXPECT_EQ(Pixels(*image), Expected(f)) << name;
}

} // namespace

TEST(GifRead, VersionsTablesTransparencyAndInterlacing) {
    std::vector<std::pair<std::string, GifFixture>> cases;

    GifFixture old = Fixture(6, 4, 4, 1);
    old.mVersion = "87a";
    cases.push_back({"87a, global table", old});

    GifFixture transparent = Fixture(6, 4, 16, 2);
    transparent.mComment = true;
    transparent.mTransparentIndex = 3;
    cases.push_back({"89a, comment and application blocks, transparency", transparent});

    GifFixture local = Fixture(6, 4, 16, 3);
    // A separate seed makes the local colours differ from the global ones, so reading the wrong
    // table would show.
    local.mLocalTable = Colors(16, 33);
    cases.push_back({"local table before the global one", local});

    GifFixture onlyLocal = Fixture(6, 4, 16, 4);
    onlyLocal.mLocalTable = onlyLocal.mGlobalTable;
    onlyLocal.mGlobalTable.clear();
    cases.push_back({"local table only", onlyLocal});

    // Rows 0, 8, 4, 2, 6, 1, 3, 5, 7, 9 in the file.
    for (int height : {10, 1, 2, 3, 5}) {
        // Heights 1, 2, 3 and 5 leave some passes empty; for example, height 5 is stored as rows
        // 0, 4, 2, 1, 3.
        GifFixture interlaced = Fixture(7, height, 256, uint32_t(10 + height));
        interlaced.mInterlaced = true;
        cases.push_back({"interlaced, height " + std::to_string(height), interlaced});
    }

    for (const auto& [name, fixture] : cases)
        ExpectDecodes(fixture, name);
}

TEST(GifRead, TheCodeTableFillsUpToItsFullSize) {
    // Random indices make new strings at almost every code: the table fills
    // several times, through every code width up to 12 bits.
    GifFixture cleared = Fixture(160, 120, 256, 5);
    // 19200 pixels at minimum code size 8, so codes start 9 bits wide.
    ExpectDecodes(cleared, "cleared when full");

    GifFixture deferred = Fixture(160, 120, 256, 6);
    // At 4096 entries the encoder stops adding and keeps sending 12-bit codes without a clear
    // code.
    deferred.mDeferredClear = true;
    ExpectDecodes(deferred, "full table used without clearing");

    // Long runs of few colours grow long strings from 3-bit codes.
    GifFixture runs = Fixture(200, 50, 4, 7);
    for (size_t i = 0; i < runs.mIndices.size(); ++i)
        runs.mIndices[i] = uint8_t(i / 97 % 4);
    ExpectDecodes(runs, "long runs");
}

TEST(GifRead, IndicesWithoutAColourAreTransparentBlack) {
    GifFixture small = Fixture(8, 2, 4, 8);
    // Code size 8 allows indices up to 255 with a table of four; indices 4, 200, 255, 5, 6 and 7
    // are expected as 0.
    small.mMinimumCodeSize = 8;
    small.mIndices = {0, 1, 2, 3, 4, 200, 255, 3, 0, 1, 2, 3, 4, 5, 6, 7};
    ExpectDecodes(small, "table of four");

    GifFixture none = small;
    none.mGlobalTable.clear();
    ExpectDecodes(none, "no table at all");
}

TEST(GifRead, DecodingStopsAtTheLastPixelOrTheEndOfTheData) {
    GifFixture tooMuch = Fixture(5, 3, 16, 9);
    std::vector<uint8_t> extra = Indices(500, 16, 90);
    // 500 indices follow the 15 pixels; Expected uses only the first 15, so decoding must stop
    // there.
    tooMuch.mIndices.insert(tooMuch.mIndices.end(), extra.begin(), extra.end());
    ExpectDecodes(tooMuch, "more data than pixels");

    GifFixture tooLittle = Fixture(5, 3, 16, 10);
    tooLittle.mIndices.resize(7);
    ExpectDecodes(tooLittle, "end code after seven pixels");

    // Data cut off without its terminator or trailer.
    GifFixture big = Fixture(64, 64, 256, 11);
    std::string bytes = EncodeGif(big);
    // Half a file still gives an image: its first pixel is decoded and its last is 0.
    auto cut = ReadBytes(bytes.substr(0, bytes.size() / 2));
    ASSERT_TRUE(cut);
    std::vector<uint32_t> pixels = Pixels(*cut);
    std::vector<uint32_t> expected = Expected(big);
    EXPECT_EQ(pixels.front(), expected.front());
    EXPECT_EQ(pixels.back(), 0u);

    // A code beyond the next free one, and a first code that is no root.
    GifFixture raw = Fixture(4, 1, 4, 12);
    // With code size 2, clear is 4, end is 5 and the first free code is 6, all 3 bits wide.
    raw.mMinimumCodeSize = 2;
    struct Damaged {
        const char* mName;
        std::string mData;
        uint32_t mFirst;
    } damaged[] = {
        {"code past the table", std::string("\x02\xC4\x01\x00", 4), 0xFF000000u | raw.mGlobalTable[0]}, // clear, 0, 7
        {"new code first", std::string("\x01\x34\x00", 3), 0}, // clear, 6 (the next free code)
    };
    for (const Damaged& d : damaged) {
        auto image = ReadBytes(WrapGifData(raw, d.mData));
        ASSERT_TRUE(image) << d.mName;
        EXPECT_EQ(Pixels(*image), (std::vector<uint32_t>{d.mFirst, 0, 0, 0})) << d.mName;
    }
}

TEST(GifRead, RefusedFilesGiveNoImage) {
    const GifFixture good = Fixture(4, 4, 4, 13);
    // The unchanged fixture decodes, so each case below fails through its own change alone.
    ASSERT_TRUE(ReadBytes(EncodeGif(good)));
    std::string valid = EncodeGif(good);

    auto withSize = [&](int width, int height) {
        GifFixture f = good;
        f.mWidth = width;
        f.mHeight = height;
        return EncodeGif(f);
    };
    auto withCodeSize = [&](int size) {
        GifFixture f = good;
        f.mMinimumCodeSize = size;
        // Data encoded at code size 8, behind a header that states a different size.
        return WrapGifData(f, EncodeGifData(good.mIndices, 8, false));
    };
    std::string badSignature = valid;
    // Byte 4 is the second version digit, so the signature becomes GIF88a.
    badSignature[4] = '8';
    // The search starts past the 13 header bytes and the 12 bytes of the four-colour table, so a
    // ',' among the colour bytes is not taken as the image separator.
    size_t separator = valid.find(',', 13 + 12);
    // 15 bytes stop two bytes into the colour table; 0x8000 fits the 16-bit field but is negative
    // when read as a signed 16-bit value.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"signature only", valid.substr(0, 6)},
        {"not GIF87 or GIF89", badSignature},
        {"cut in the colour table", valid.substr(0, 15)},
        {"trailer before the image", valid.substr(0, separator) + ";"},
        {"no image before the end", valid.substr(0, separator)},
        {"cut in the image descriptor", valid.substr(0, separator + 5)},
        {"zero width", withSize(0, 4)},
        {"zero height", withSize(4, 0)},
        {"wider than the cap", withSize(Quib::ImageLib::kMaxImageDimension + 1, 1)},
        {"negative as a signed size", withSize(0x8000, 1)},
        {"minimum code size above 8", withCodeSize(9)},
    };
    for (const auto& [name, bytes] : cases)
        EXPECT_FALSE(ReadBytes(bytes)) << name;
    EXPECT_FALSE(GetGIFImage("no/such/anim.gif"));
}

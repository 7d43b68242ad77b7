/*
 * Exercises MemoryImage's storage forms and the data derived from its pixels: registration with a
 * graphics host, the full-colour buffer with its trailing guard word, the alpha flags set on
 * commit, the run-length alpha and additive tables, palettization through Quantize8Bit, and
 * purging to a native form the picture is rebuilt from. Pixels reads the picture back from
 * whichever form currently holds it, so tests compare logical pixels while fields such as mBits,
 * mColorTable and mNativeData show which form is live. Tests that plant a fake texture pointer
 * clear it again before the image is destroyed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GraphicsTestSupport.h"
#include "framework/graphics/GraphicsHost.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/Quantize.h"
#include "framework/graphics/SoftwareGraphicsHost.h"

using namespace Quib;
using namespace GraphicsTest;

namespace {

// Stands in for a texture the display layer would own; only its address matters.
TextureData* FakeTexture() {
    static int storage;
    return reinterpret_cast<TextureData*>(&storage);
}

// Opaque words whose low byte is 3 * i mod 256, so the first 256 never collide; for i = 256 the
// product 0x01020300 spills into the alpha byte the OR already sets, giving 0xFF020300, still
// unlike i = 0.
std::vector<uint32_t> Distinct(int count) {
    std::vector<uint32_t> pixels;
    for (int i = 0; i < count; ++i)
        pixels.push_back(0xFF000000u | uint32_t(i * 0x010203));
    return pixels;
}

} // namespace

TEST(MemoryImage, RegistersForItsWholeLife) {
    SoftwareGraphicsHost host;
    // Made with new so the count can be read again after delete while the host still lives.
    auto* image = new MemoryImage(&host);
    EXPECT_TRUE(host.IsRegistered(image));
    EXPECT_EQ(host.GetRegisteredCount(), 1u);
    delete image;
    EXPECT_EQ(host.GetRegisteredCount(), 0u);

    // Without an application the software stand-in takes the image.
    MemoryImage standIn;
    EXPECT_EQ(standIn.mApp, GetGraphicsHost());
    EXPECT_FALSE(GetGraphicsHost()->Is3DAccelerated());
}

TEST(MemoryImage, CreateGivesTransparentPixelsAndAGuardWord) {
    MemoryImage image(&Host());
    image.Create(4, 3);
    EXPECT_TRUE(image.mHasTransparency);
    EXPECT_TRUE(image.mHasTranslucency);
    const uint32_t* bits = image.GetBits();
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(bits[i], 0u);
    // Index 12 is one past the 4 * 3 pixels: the buffer holds one extra word set to
    // MEMORYIMAGE_GUARD.
    EXPECT_EQ(bits[12], MEMORYIMAGE_GUARD);

    // A palettized picture does not survive a new size either.
    auto palettized = MakeImage(2, 1, {0xFF102030, 0xFF405060});
    ASSERT_TRUE(palettized->Palletize());
    palettized->Create(4, 4);
    EXPECT_EQ(palettized->mColorTable, nullptr);
    EXPECT_EQ(Pixels(*palettized), std::vector<uint32_t>(16, 0));
}

TEST(MemoryImage, SetBitsCopiesAndCountsChanges) {
    auto image = MakeImage(2, 1, {1, 2});
    int count = image->mBitsChangedCount;
    image->SetBits(image->GetBits(), 2, 1);
    EXPECT_EQ(image->mBitsChangedCount, count);

    const uint32_t bigger[] = {5, 6, 7, 8, 9, 10};
    // A 3 x 2 size needs six words, so the guard moves to index 6.
    image->SetBits(bigger, 3, 2);
    EXPECT_EQ(image->mBitsChangedCount, count + 1);
    EXPECT_EQ(Pixels(*image), std::vector<uint32_t>(bigger, bigger + 6));
    EXPECT_EQ(image->GetBits()[6], MEMORYIMAGE_GUARD);

    image->Clear();
    EXPECT_EQ(Pixels(*image), std::vector<uint32_t>(6, 0));
}

TEST(MemoryImage, CommitFindsTransparencyAndTranslucency) {
    struct Case {
        std::vector<uint32_t> pixels;
        bool transparency, translucency;
    };
    // Alpha 0x00 marks transparency, any alpha from 0x01 to 0xFE marks translucency and 0xFF marks
    // neither; the last case tests both ends of the middle range.
    const Case cases[] = {
        {{0xFF000000, 0xFFFFFFFF, 0xFF123456}, false, false},
        {{0xFF000000, 0x00FFFFFF, 0xFF123456}, true, false},
        {{0xFF000000, 0x80FFFFFF, 0xFF123456}, false, true},
        {{0x01000000, 0x00FFFFFF, 0xFE123456}, true, true},
    };
    for (const Case& c : cases) {
        auto image = MakeImage(3, 1, c.pixels);
        EXPECT_EQ(image->mHasTransparency, c.transparency);
        EXPECT_EQ(image->mHasTranslucency, c.translucency);
    }

    auto forced = MakeImage(1, 1, {0x80FFFFFF});
    // Once both modes are forced off, a later commit of a zero-alpha pixel leaves both flags
    // false.
    forced->SetImageMode(false, false);
    const uint32_t transparent = 0;
    forced->SetBits(&transparent, 1, 1);
    forced->CommitBits();
    EXPECT_FALSE(forced->mHasTransparency);
    EXPECT_FALSE(forced->mHasTranslucency);
}

TEST(MemoryImage, RunLengthAlphaCountsToTheEndOfEachRun) {
    auto image = MakeImage(6, 2, {0x00000000, 0x00FFFFFF, 0xFF000000, 0xFF111111, 0xFFFFFFFF, 0x80000000,
                                  0x80000000, 0x01000000, 0xFE000000, 0x00000000, 0xFF000000, 0xFF000000});
    const uint8_t* runs = image->GetRLAlphaData();
    // Alpha falls into three classes, 0, 255 and anything between, and each byte counts from its
    // pixel to the end of its class run: row 0 gives 2, 1 for two clear pixels and 3, 2, 1 for
    // three opaque ones, and in row 1 the alphas 0x80, 0x01 and 0xFE share one run.
    EXPECT_EQ(std::vector<uint8_t>(runs, runs + 12),
              (std::vector<uint8_t>{2, 1, 3, 2, 1, 1, 3, 2, 1, 1, 2, 1}));

    // Runs never pass 255 and never continue into the next row.
    std::vector<uint32_t> wide(300 * 2, 0xFF000000);
    auto long_ = MakeImage(300, 2, wide);
    const uint8_t* longRuns = long_->GetRLAlphaData();
    // Each byte is min(300 - x, 255): x = 45 leaves 255, x = 46 leaves 254, x = 299 leaves 1, and
    // index 300 starts row 1 at 255 again.
    for (int x = 0; x < 46; ++x)
        ASSERT_EQ(longRuns[x], 255) << x;
    EXPECT_EQ(longRuns[46], 254);
    EXPECT_EQ(longRuns[299], 1);
    EXPECT_EQ(longRuns[300], 255);

    auto narrow = MakeImage(1, 3, {0, 0xFF000000, 0xFF000000});
    const uint8_t* narrowRuns = narrow->GetRLAlphaData();
    EXPECT_EQ(std::vector<uint8_t>(narrowRuns, narrowRuns + 3), (std::vector<uint8_t>{1, 1, 1}));

    // Derived forms go whenever the pixels change.
    image->BitsChanged();
    EXPECT_EQ(image->mRLAlphaData, nullptr);
}

TEST(MemoryImage, RunLengthAdditiveSplitsBlackFromColour) {
    auto image = MakeImage(5, 1, {0xFF000000, 0x00FFFFFF, 0x80FFFFFF, 0xFF000000, 0x00000000});
    // Runs split black from non-black native colour: pixels 0 and 1 are black, pixel 2 is colour,
    // pixels 3 and 4 black, giving 2, 1, 1, 2, 1.
    const uint8_t* runs = image->GetRLAdditiveData(Host().GetNativeDisplay());
    // Native colour is premultiplied, so the transparent white is black there.
    EXPECT_EQ(std::vector<uint8_t>(runs, runs + 5), (std::vector<uint8_t>{2, 1, 1, 2, 1}));
}

TEST(MemoryImage, PalettizesExactlyUpTo256Colours) {
    std::vector<uint32_t> pixels = Distinct(256);
    pixels.push_back(pixels[7]);
    auto image = MakeImage(257, 1, pixels);
    ASSERT_TRUE(image->Palletize());
    EXPECT_TRUE(image->mWantPal);
    EXPECT_EQ(image->mBits, nullptr);
    EXPECT_EQ(image->mColorTable[0], pixels[0]);
    EXPECT_EQ(image->mColorTable[255], pixels[255]);
    // The repeated pixel reuses the index first given to its colour.
    EXPECT_EQ(image->mColorIndices[256], 7);

    auto tooMany = MakeImage(257, 1, Distinct(257));
    // With 257 distinct colours palettizing fails and the full-colour pixels stay as they were.
    EXPECT_FALSE(tooMany->Palletize());
    EXPECT_FALSE(tooMany->mWantPal);
    EXPECT_EQ(tooMany->mColorTable, nullptr);
    EXPECT_EQ(Pixels(*tooMany), Distinct(257));
}

TEST(MemoryImage, TableListsColoursInOrderOfFirstAppearance) {
    const uint32_t pixels[] = {0xFF0000FF, 0x00000000, 0xFF0000FF, 0xFFFFFFFF, 0x00000000};
    uint8_t indices[5];
    uint32_t table[256];
    ASSERT_TRUE(Quantize8Bit(pixels, 5, 1, indices, table));
    // Indices follow first appearance: blue 0, clear 1, white 2.
    EXPECT_EQ(std::vector<uint8_t>(indices, indices + 5), (std::vector<uint8_t>{0, 1, 0, 2, 1}));
    EXPECT_EQ(table[0], 0xFF0000FFu);
    EXPECT_EQ(table[1], 0u);
    EXPECT_EQ(table[2], 0xFFFFFFFFu);
    // Unused entries repeat the first colour, so a scan of the table sees no stray alpha.
    EXPECT_EQ(table[3], 0xFF0000FFu);
    EXPECT_TRUE(Quantize8Bit(pixels, 0, 0, indices, table));
}

TEST(MemoryImage, DrawingIntoAPalettizedImageMakesItFullColourAgain) {
    auto image = MakeImage(2, 2, {0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF});
    ASSERT_TRUE(image->Palletize());
    // Only pixel 0 turns red, and the image drops its table to hold the new colour.
    image->FillRect(TRect<int>(0, 0, 1, 1), Color(0xFF0000), 0);
    EXPECT_EQ(image->mColorTable, nullptr);
    EXPECT_EQ(Pixels(*image), (std::vector<uint32_t>{0xFFFF0000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF}));
}

TEST(MemoryImage, PurgeKeepsTheNativeFormAndRebuildsFromIt) {
    const std::vector<uint32_t> before = {0xFF123456, 0x80FF8040, 0x00FFFFFF, 0xFE010203};
    auto image = MakeImage(4, 1, before);
    image->PurgeBits();
    EXPECT_TRUE(image->mPurgeBits);
    EXPECT_EQ(image->mBits, nullptr);
    // Purging frees the full-colour buffer but keeps mNativeData, which Pixels rebuilds from;
    // 0xFE010203, for example, returns as 0xFE000102, one lower per channel, while the clear white
    // comes back as 0.
    ASSERT_NE(image->mNativeData, nullptr);
    EXPECT_EQ(image->mNativeData[0], 0xFF123456u);
    // Opaque pixels come back exactly, translucent ones rounded down.
    EXPECT_EQ(Pixels(*image), (std::vector<uint32_t>{0xFF123456, 0x80FE7F3F, 0x00000000, 0xFE000102}));
    EXPECT_NE(image->mNativeData, nullptr);
}

TEST(MemoryImage, ReInitReturnsToTheChosenStorage) {
    auto image = MakeImage(2, 1, {0xFF00FF00, 0xFF0000FF});
    ASSERT_TRUE(image->Palletize());
    image->PurgeBits();
    ASSERT_NE(image->mColorTable, nullptr);
    image->GetBits();
    EXPECT_EQ(image->mColorTable, nullptr);
    // ReInit returns to the storage chosen by Palletize and PurgeBits: the palette, no full-colour
    // buffer, and the native form still held.
    image->ReInit();
    EXPECT_NE(image->mColorTable, nullptr);
    EXPECT_EQ(image->mBits, nullptr);
    EXPECT_NE(image->mNativeData, nullptr);
    EXPECT_EQ(Pixels(*image), (std::vector<uint32_t>{0xFF00FF00, 0xFF0000FF}));
}

TEST(MemoryImage, PurgeOfAPalettizedTexturedImageKeepsAWholeNativePicture) {
    // The palette is dropped here, so the native form must hold every pixel,
    // not one word per table entry.
    auto image = MakeImage(20, 20, std::vector<uint32_t>(400, 0xFF336699));
    ASSERT_TRUE(image->Palletize());
    // With a texture set, PurgeBits also drops the palette, as the expectation below checks.
    image->mTextureData = FakeTexture();
    image->PurgeBits();
    EXPECT_EQ(image->mColorTable, nullptr);
    EXPECT_EQ(Pixels(*image), std::vector<uint32_t>(400, 0xFF336699));
    // Cleared before the image is destroyed, since the address belongs to no real texture.
    image->mTextureData = nullptr;
}

TEST(MemoryImage, WithoutAnyFormThePictureIsTransparentBlack) {
    auto image = MakeImage(2, 1, {0xFFFFFFFF, 0xFFFFFFFF});
    image->mTextureData = FakeTexture();
    // With a texture, no purge and the full-colour buffer gone, no form is left to read from.
    image->mBits.reset();
    EXPECT_EQ(Pixels(*image), (std::vector<uint32_t>{0, 0}));
    image->mTextureData = nullptr;

    auto kept = MakeImage(2, 1, {0xFF010101, 0xFF020202});
    kept->DeleteExtraBuffers();
    EXPECT_EQ(Pixels(*kept), (std::vector<uint32_t>{0xFF010101, 0xFF020202}));
}

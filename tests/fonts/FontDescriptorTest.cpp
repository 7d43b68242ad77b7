// Font descriptors: what each command records, the error texts of bad
// descriptors, and the legacy strip-and-widths form.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "FontTestSupport.h"
#include "core/Common.h"
#include "support/TestSupport.h"

namespace {

using namespace FontTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Quib::CharData;
using Quib::Color;
using Quib::FontData;
using Quib::FontLayer;
using Quib::ImageFont;
using Quib::TRect;

// Fixture for descriptor tests. Each test writes a descriptor into the temporary folder through
// FontFixture, loads an ImageFont from it, and then inspects the parsed FontData and the popups
// the host collected.
class FontDescriptorTest : public ::testing::Test, public FontFixture {
protected:
    // Loads "CreateLayer Main;" with the sheet, then the given commands.
    std::unique_ptr<ImageFont> LoadMain(const std::string& commands) {
        // The sheet is registered in the host's shared images under letters.png beside the
        // descriptors before loading, so LayerSetImage finds it. A name registered earlier keeps
        // its first sheet.
        AddSheet("letters.png", LetterSheet());
        return Load("main.txt", "CreateLayer Main;\nLayerSetImage Main 'letters.png';\n" + commands);
    }

    // Uses map::at, so a name with no layer throws std::out_of_range. The tests look layers up by
    // upper-case names, because the assertions below show names stored upper-cased.
    static FontLayer& Layer(ImageFont& font, const std::string& name) {
        return *font.mFontData->mLayerMap.at(name);
    }

    // Every popup starts with this line: the descriptor's full path and then a CR LF pair.
    std::string Header() const { return "Font Descriptor Error in " + mDir.File("main.txt") + "\r\n"; }
};

TEST_F(FontDescriptorTest, TwoLayerDescriptorRecordsEveryCommand) {
    AddSheet("sheets/letters.png", LetterSheet());
    // The layer is named shadow, Shadow and SHADOW in different commands, and every spelling
    // reaches the same layer.
    auto font = Load("two.txt", R"(SetDefaultPointSize 12;
Define Letters ('a' 'b' 'c');
CreateLayer shadow;
LayerSetImage Shadow 'sheets/letters.png';
LayerSetCharOffsets Shadow ('a' 'c') ((0 -1) (2 3));
LayerSetImageMap SHADOW Letters ((0 0 2 4) (2 0 3 4) (5 0 1 4));
LayerSetCharWidths Shadow Letters (3 4 2);
LayerSetKerningPairs Shadow ('ab' 'ab' 'ca') (-2 5 1);
LayerSetCharOrders Shadow ('b') (7);
LayerSetSpacing Shadow 1;
LayerSetAscent Shadow 4;
LayerSetAscentPadding Shadow 1;
LayerSetLineSpacingOffset Shadow 2;
LayerSetColorMult Shadow (0 0 0 0.5);
LayerSetDrawMode Shadow 1;
LayerSetExInfo Shadow ('Key' 'Key') ('first' 'second');
LayerSetAlphaCorrection Shadow 0;
CreateLayerFrom Face Shadow;
LayerSetOffset Face (-1 2);
LayerSetColorAdd Face 0x404040;
LayerRequireTags Face ('bold' 'Big');
LayerExcludeTags Face ('thin');
LayerPointRange Face 10 -1;
LayerSetPointSize Face 12;
LayerSetHeight Face 9;
LayerSetBaseOrder Face -3;
SetCharMap ('A' 'B' 'A') ('a' 'b' 'c');
)");
    // If loading failed, the collected popups are printed so the failing command is visible.
    ASSERT_TRUE(font->mFontData->mLoaded) << testing::PrintToString(TakePopups());
    FontData& data = *font->mFontData;
    EXPECT_EQ(data.mDefaultPointSize, 12);
    EXPECT_EQ(font->GetPointSize(), 12);
    ASSERT_EQ(data.mLayers.size(), 2u);
    // SetCharMap ('A' 'B' 'A') ('a' 'b' 'c') maps 'A' twice. Only the first mapping survives, so
    // the map holds two entries. Its key type is signed char.
    EXPECT_THAT(data.mCharMap, ElementsAre(std::pair<const signed char, signed char>('A', 'a'),
                                           std::pair<const signed char, signed char>('B', 'b')));

    FontLayer& shadow = Layer(*font, "SHADOW");
    EXPECT_EQ(shadow.mName, "SHADOW");
    // The first layer created gets base order 0. FACE only has -3 because LayerSetBaseOrder sets
    // it.
    EXPECT_EQ(shadow.mBaseOrder, 0);
    EXPECT_EQ(shadow.mImageFile, mDir.File("sheets/letters.png"));
    EXPECT_EQ(shadow.mCharData['a'].mImageRect, TRect<int>(0, 0, 2, 4));
    // From LayerSetCharOffsets ('a' 'c') ((0 -1) (2 3)): c's offset is (2, 3).
    EXPECT_EQ(shadow.mCharData['c'].mOffset.mY, 3);
    EXPECT_EQ(shadow.mCharData['b'].mWidth, 4);
    EXPECT_EQ(shadow.mCharData['b'].mOrder, 7);
    // A repeated kerning pair keeps the first value.
    EXPECT_EQ(shadow.mCharData['a'].mKerning.at('b'), -2);
    // The pair 'ca' was given once with value 1, so it is recorded as written.
    EXPECT_EQ(shadow.mCharData['c'].mKerning.at('a'), 1);
    // The default height is the lowest glyph bottom: c's 4 + 3.
    EXPECT_EQ(shadow.mDefaultHeight, 7);
    // A fraction of 0.5 gives 0.5 * 255 = 127.5, stored as 127. The fraction is truncated, not
    // rounded.
    EXPECT_EQ(shadow.mColorMult, Color(0, 0, 0, 127));
    EXPECT_EQ(shadow.mDrawMode, 1);
    // The key Key is given twice, and the first value stays.
    EXPECT_EQ(shadow.mExInfo.at("Key"), "first");
    EXPECT_FALSE(shadow.mAlphaCorrection);

    // CreateLayerFrom Face Shadow copies the shadow's settings into FACE. Later commands then
    // change only FACE.
    FontLayer& face = Layer(*font, "FACE");
    EXPECT_EQ(face.mBaseOrder, -3);
    // The copy shares the shadow's MemoryImage pointer but records no image file name.
    EXPECT_TRUE(face.mImageFile.empty());
    EXPECT_EQ(static_cast<Quib::MemoryImage*>(face.mImage), static_cast<Quib::MemoryImage*>(shadow.mImage));
    EXPECT_EQ(face.mCharData['b'].mWidth, 4);
    EXPECT_EQ(face.mSpacing, 1);
    EXPECT_EQ(face.mOffset.mX, -1);
    EXPECT_EQ(face.mOffset.mY, 2);
    // A packed number with no alpha byte, such as 0x404040, comes out fully opaque.
    EXPECT_EQ(face.mColorAdd, Color(64, 64, 64, 255));
    // Tags are stored upper-cased in the order given.
    EXPECT_THAT(face.mRequiredTags, ElementsAre("BOLD", "BIG"));
    EXPECT_THAT(face.mExcludedTags, ElementsAre("THIN"));
    EXPECT_EQ(face.mMinPointSize, 10);
    // The -1 is kept as given. ImageFontTest shows it leaving the range with no upper bound.
    EXPECT_EQ(face.mMaxPointSize, -1);
    EXPECT_EQ(face.mPointSize, 12);
    EXPECT_EQ(face.mHeight, 9);
    EXPECT_THAT(TakePopups(), IsEmpty());
}

TEST_F(FontDescriptorTest, ColoursFromFractionsAndPackedNumbers) {
    auto font = LoadMain("LayerSetColorMult Main (1 0.5 0 1);\nLayerSetColorAdd Main 0x404040;\n");
    EXPECT_EQ(Layer(*font, "MAIN").mColorMult, Color(255, 127, 0, 255));
    EXPECT_EQ(Layer(*font, "MAIN").mColorAdd, Color(64, 64, 64, 255));
    // A packed colour with a nonzero top byte takes that byte as alpha, so 0x80102030 gives alpha
    // 0x80.
    font = LoadMain("LayerSetColorAdd Main 0x80102030;\n");
    EXPECT_EQ(Layer(*font, "MAIN").mColorAdd, Color(0x10, 0x20, 0x30, 0x80));
}

// A span list runs widths side by side from the rectangle's x and y with its height. From (0 0 100
// 20) and (10 20 30), this gives x 0 width 10, x 10 width 20, and x 30 width 30, all 20 high.
TEST_F(FontDescriptorTest, DefinitionsAndSpanLists) {
    auto font = LoadMain(R"(CreateHorzSpanRectList Row (0 0 100 20) (10 20 30);
Define Size 7;
Define Alias Size;
Define Pair ('x' Size);
)");
    ASSERT_TRUE(font->mFontData->mLoaded) << testing::PrintToString(TakePopups());
    // Names are found whatever their case ("row" finds Row). Alias resolves through Size to 7. The
    // quoted 'x' is printed without quotes. An unknown name gives an empty string.
    EXPECT_EQ(font->GetDefine("row"), "((0, 0, 10, 20), (10, 0, 20, 20), (30, 0, 30, 20))");
    EXPECT_EQ(font->GetDefine("Alias"), "7");
    EXPECT_EQ(font->GetDefine("Pair"), "(x, 7)");
    EXPECT_EQ(font->GetDefine("Missing"), "");
}

// Cells (2 0 0 4) with widths (3 1 2) gives (2,0,3,4), (5,0,1,4) and (6,0,2,4). The third
// rectangle goes to 'd'.
TEST_F(FontDescriptorTest, SpanListsServeAsImageMaps) {
    auto font = LoadMain(R"(CreateHorzSpanRectList Cells (2 0 0 4) (3 1 2);
LayerSetImageMap Main ('b' 'c' 'd') Cells;
)");
    ASSERT_TRUE(font->mFontData->mLoaded) << testing::PrintToString(TakePopups());
    EXPECT_EQ(Layer(*font, "MAIN").mCharData['d'].mImageRect, TRect<int>(6, 0, 2, 4));
}

// The image name is taken relative to the descriptor's own folder, so fonts/desc.txt with 'a.png'
// gives fonts/a.png. The command's lower-case "main" still finds layer Main.
TEST_F(FontDescriptorTest, ImageIsFoundBesideTheDescriptorWhateverTheLayerNameCase) {
    std::filesystem::create_directories(mDir.File("fonts"));
    AddSheet("fonts/a.png", LetterSheet());
    auto font = Load("fonts/desc.txt", "CreateLayer Main;\nLayerSetImage main 'a.png';\n");
    ASSERT_TRUE(font->mFontData->mLoaded) << testing::PrintToString(TakePopups());
    EXPECT_EQ(Layer(*font, "MAIN").mImageFile, mDir.File("fonts/a.png"));
    EXPECT_NE(static_cast<Quib::MemoryImage*>(Layer(*font, "MAIN").mImage), nullptr);
}

// LayerSetAlphaCorrection accepts the defined name A, but LayerSetAscent takes only a literal
// integer. Giving it A makes the whole load fail.
TEST_F(FontDescriptorTest, RawIntegersDoNotLookUpDefinitions) {
    auto font = LoadMain("Define A 10;\nLayerSetAlphaCorrection Main A;\nLayerSetAscent Main 10;\n");
    EXPECT_TRUE(font->mFontData->mLoaded);
    font = LoadMain("Define A 10;\nLayerSetAscent Main A;\n");
    EXPECT_FALSE(font->mFontData->mLoaded);
}

TEST_F(FontDescriptorTest, EveryFailureShowsItsMessageWithTheCommand) {
    auto font = LoadMain("\n# a comment\nLayerSetDrawMode Main\n  2;\n");
    EXPECT_FALSE(font->mFontData->mLoaded);
    EXPECT_THAT(TakePopups(),
                ElementsAre(Header() + "Invalid Paramater Type on Line 5:\r\n\r\nLayerSetDrawMode Main\n2"));
}

TEST_F(FontDescriptorTest, ErrorTextsOfBadDescriptors) {
    struct Case {
        const char* mCommands;
        std::vector<std::string> mErrors;
        bool mLoaded;
    };
    const Case cases[] = {
        {"Bogus 1;", {"Unknown Command"}, false},
        {"CreateLayer;", {"Invalid Number of Parameters"}, false},
        {"LayerSetAscent Main 1 2;", {"Invalid Number of Parameters"}, false},
        {"LayerSetAscent Main x;", {"Invalid Paramater Type"}, false},
        {"LayerSetAscent Main '3';", {"Invalid Paramater Type"}, false},
        {"LayerSetAscent (Main) 3;", {"Invalid Paramater Type"}, false},
        {"LayerSetAscent Mian 3;", {"Undefined Layer", "Invalid Paramater Type"}, false},
        {"LayerSetDrawMode Main 2;", {"Invalid Paramater Type"}, false},
        {"LayerSetDrawMode Main 0; LayerSetDrawMode Main 1;", {}, true},
        {"CreateLayer Main;", {"Layer Already Exists"}, true},
        {"LayerSetImage Main 'missing.png';", {"Failed to Load Image"}, false},
        {"LayerSetImage Main '../letters.png';", {"Failed to Load Image"}, false},
        {"LayerSetImage Main '/etc/letters.png';", {"Failed to Load Image"}, false},
        {"CreateLayer Other; LayerSetImageMap Other ('a') ((0 0 1 1));", {"Layer image not set"}, false},
        {"LayerSetImageMap Main ('a' 'b') ((0 0 1 1) (7 0 2 1));", {"Image rectangle out of bounds"}, false},
        {"LayerSetImageMap Main ('a') ((0 0 -1 1));", {"Image rectangle out of bounds"}, false},
        {"LayerSetImageMap Main ('a') ((0 0 1 1 1));", {"Invalid Paramater Type"}, false},
        {"LayerSetImageMap Main ('a' 'b') ((0 0 1 1));", {"List Size Mismatch"}, false},
        {"LayerSetCharWidths Main ('a' 'b') (5);", {"List Size Mismatch"}, false},
        {"LayerSetCharWidths Main ('a' 'bc') (5 6);", {"Invalid Paramater Type"}, false},
        {"LayerSetCharWidths Main ('a') (x);", {"Unable to Dereference \"x\"", "Invalid Paramater Type"}, false},
        {"LayerSetCharOffsets Main ('a') ((1 2 3));", {"Invalid Paramater Type"}, false},
        {"LayerSetKerningPairs Main ('abc') (1);", {"Invalid Paramater Type"}, false},
        {"SetCharMap ('ab') ('c');", {"Invalid Paramater Type"}, false},
        {"LayerSetOffset Main (1 2 3);", {"Invalid Paramater Type"}, false},
        {"LayerSetColorMult Main (1 1 1);", {"Invalid Paramater Type"}, false},
        {"LayerSetColorMult Main white;", {"Invalid Paramater Type"}, false},
        {"LayerPointRange Main 1 x;", {"Invalid Paramater Type"}, false},
        {"Define 5 1;", {"Invalid Paramater Type"}, false},
        {"Define A (1 Missing);", {"Unable to Dereference \"Missing\""}, false},
        {"CreateHorzSpanRectList Row (0 0 1) (1);", {"Invalid Paramater Type"}, false},
        {"(CreateLayer) X;", {"Missing Command"}, false},
        {"CreateLayer 'unterminated;", {"Unterminated Single Quotes"}, false},
    };
    for (const Case& c : cases) {
        auto font = LoadMain(c.mCommands);
        // TakePopups returns only messages shown since its last call, so each case sees just its
        // own.
        std::vector<std::string> popups = TakePopups();
        ASSERT_EQ(popups.size(), c.mErrors.size()) << c.mCommands << testing::PrintToString(popups);
        for (size_t i = 0; i < popups.size(); ++i)
            EXPECT_EQ(popups[i].rfind(Header() + c.mErrors[i] + " on Line 3:", 0), 0u)
                << c.mCommands << " gave " << popups[i];
        EXPECT_EQ(font->mFontData->mLoaded, c.mLoaded) << c.mCommands;
    }
}

TEST_F(FontDescriptorTest, FailedCommandsKeepWhatTheyDidBefore) {
    // The bad entry 'bc' is skipped, while 'a' and 'd' still get their widths of 5 and 7.
    auto font = LoadMain("LayerSetCharWidths Main ('a' 'bc' 'd') (5 6 7);\n");
    EXPECT_EQ(Layer(*font, "MAIN").mCharData['a'].mWidth, 5);
    EXPECT_EQ(Layer(*font, "MAIN").mCharData['d'].mWidth, 7);

    // With a list size mismatch, no width is set, so 'a' has only its default entry.
    font = LoadMain("LayerSetCharWidths Main ('a' 'b') (5);\n");
    // GetCharData is used because 'a' may have no entry yet. It adds one when missing.
    EXPECT_EQ(Layer(*font, "MAIN").GetCharData('a')->mWidth, 0);

    // The out-of-bounds rectangle leaves 'c' with an empty rectangle, while 'b', set earlier in
    // the same command, keeps (1,0,1,1).
    font = LoadMain("LayerSetImageMap Main ('a' 'b' 'c') ((0 0 1 1) (1 0 1 1) (7 0 2 1));\n");
    EXPECT_EQ(Layer(*font, "MAIN").mCharData['b'].mImageRect, TRect<int>(1, 0, 1, 1));
    EXPECT_EQ(Layer(*font, "MAIN").GetCharData('c')->mImageRect, TRect<int>());

    // The minimum point size is set before the bad maximum fails.
    font = LoadMain("LayerPointRange Main 4 x;\n");
    EXPECT_EQ(Layer(*font, "MAIN").mMinPointSize, 4);
}

TEST_F(FontDescriptorTest, ADuplicateLayerNameLeavesTwoLayersAndTheFirstRegistered) {
    // The second CreateLayer reports "Layer Already Exists" but still adds a layer. Name lookup
    // keeps reaching the first layer, so the later ascent of 5 goes to the front layer.
    auto font = LoadMain("LayerSetAscent Main 3;\nCreateLayer main;\nLayerSetAscent Main 5;\n");
    EXPECT_TRUE(font->mFontData->mLoaded);
    ASSERT_EQ(font->mFontData->mLayers.size(), 2u);
    EXPECT_EQ(font->mFontData->mLayers.front().mAscent, 5);
    EXPECT_EQ(font->mFontData->mLayers.back().mAscent, 0);
    // The extra layer's base order is 1, its position in creation order.
    EXPECT_EQ(font->mFontData->mLayers.back().mBaseOrder, 1);
}

TEST_F(FontDescriptorTest, UndescribedCharactersGetAnEmptyEntryThatStays) {
    auto font = LoadMain("");
    FontLayer& layer = Layer(*font, "MAIN");
    EXPECT_EQ(layer.mCharData.count('q'), 0u);
    // Asking for a character with no entry inserts a zero-width, empty-rectangle entry, so the
    // count goes from 0 to 1.
    const CharData* data = layer.GetCharData('q');
    EXPECT_EQ(data->mWidth, 0);
    EXPECT_EQ(data->mImageRect, TRect<int>());
    EXPECT_EQ(layer.mCharData.count('q'), 1u);
}

TEST_F(FontDescriptorTest, CharactersAreOrderedAsSignedBytes) {
    // Keys are signed char. The byte 0xE9 is negative and sorts before 'Z' (90), which sorts
    // before 'a' (97).
    auto font = LoadMain("LayerSetCharWidths Main ('a' '\xE9' 'Z') (1 2 3);\n");
    std::string order;
    for (const auto& [c, data] : Layer(*font, "MAIN").mCharData)
        order += char(c);
    EXPECT_EQ(order, "\xE9Za");
}

TEST_F(FontDescriptorTest, AMissingDescriptorIsReported) {
    // The descriptor file does not exist. Loading reports the path twice and leaves a font that
    // measures every string as 0.
    ImageFont font(&mHost, mDir.File("none.txt"));
    EXPECT_FALSE(font.mFontData->mLoaded);
    EXPECT_THAT(TakePopups(), ElementsAre("Font Descriptor Error in " + mDir.File("none.txt") +
                                          "\r\nUnable to open file: " + mDir.File("none.txt")));
    EXPECT_EQ(font.StringWidth("abc"), 0);
}

// The legacy form: a strip of glyphs and a widths file.
class LegacyFontTest : public ::testing::Test {
protected:
    // The constructor that takes an image pointer reads the legacy form: a widths file that
    // describes one horizontal strip.
    std::unique_ptr<ImageFont> Load(const std::string& widths) {
        TestSupport::WriteFile(mDir.File("widths.txt"), widths);
        return std::make_unique<ImageFont>(mStrip.get(), mDir.File("widths.txt"));
    }

    TestSupport::TempDir mDir;
    // The strip is an 11 x 9 sheet that is fully opaque.
    std::unique_ptr<Quib::MemoryImage> mStrip = MakeSheet(11, 9, {TRect<int>(0, 0, 11, 9)});
};

TEST_F(LegacyFontTest, StripAndWidths) {
    // The first number is the space width (4) and the second is the ascent (12). Pairs then lay
    // glyphs left to right along the strip: A at x 0, 5 wide; B at x 5, 6 wide. Height 9 is the
    // strip's height.
    auto font = Load("4 12\nA 5 B 6\n");
    ASSERT_TRUE(font->mFontData->mLoaded);
    FontLayer& layer = *font->mFontData->mLayerMap.at("MAIN");
    EXPECT_EQ(layer.mCharData[' '].mWidth, 4);
    EXPECT_EQ(layer.mAscent, 12);
    EXPECT_EQ(layer.mDefaultHeight, 9);
    EXPECT_EQ(layer.mCharData['A'].mImageRect, TRect<int>(0, 0, 5, 9));
    EXPECT_EQ(layer.mCharData['B'].mImageRect, TRect<int>(5, 0, 6, 9));
    // Lower-case letters map to the upper-case glyphs that exist. 'c' has no glyph and stays
    // unmapped.
    EXPECT_EQ(font->GetMappedChar('a'), 'A');
    EXPECT_EQ(font->GetMappedChar('b'), 'B');
    EXPECT_EQ(font->GetMappedChar('c'), 'c');
    // Legacy widths add no spacing: 5 + 6 + 4 + 5 = 20 for "ab a".
    EXPECT_EQ(font->StringWidth("ab a"), 5 + 6 + 4 + 5);
    EXPECT_EQ(font->GetAscent(), 12);
    EXPECT_EQ(font->GetHeight(), 9);
}

TEST_F(LegacyFontTest, LowerCaseOnlyLettersServeUpperCaseToo) {
    // Only lower-case glyphs exist here, so upper-case letters map down to them.
    auto font = Load("3 5 a 2 b 4");
    ASSERT_TRUE(font->mFontData->mLoaded);
    EXPECT_EQ(font->GetMappedChar('A'), 'a');
    EXPECT_EQ(font->CharWidth('B'), 4);
}

TEST_F(LegacyFontTest, DamagedWidthsFiles) {
    struct Case {
        const char* mText;
        bool mLoaded;
        int mLastWidth; // of B
    };
    // An empty file, a missing ascent, a non-number, or an ascent too large to read all fail. A
    // missing width for B, or a negative or very large width for A, leaves B at 0 but keeps the
    // font loaded. In "C x D 2", reading stops at x, so B keeps 6 and D stays 0.
    const Case cases[] = {
        {"", false, 0},
        {"4", false, 0},
        {"4 x", false, 0},
        {"4 99999999999", false, 0},
        {"4 12 A 5 B", true, 0},
        {"4 12 A 5 B 6 C x D 2", true, 6},
        {"4 12 A -5 B 6", true, 0},
        {"4 12 A 2147483647 B 6", true, 0},
    };
    for (const Case& c : cases) {
        auto font = Load(c.mText);
        EXPECT_EQ(font->mFontData->mLoaded, c.mLoaded) << c.mText;
        if (c.mLoaded) {
            EXPECT_EQ(font->mFontData->mLayers.front().GetCharData('B')->mWidth, c.mLastWidth) << c.mText;
            EXPECT_EQ(font->mFontData->mLayers.front().GetCharData('D')->mWidth, 0) << c.mText;
        }
    }
    // A widths file that does not exist fails to load.
    ImageFont missing(mStrip.get(), mDir.File("none.txt"));
    EXPECT_FALSE(missing.mFontData->mLoaded);
}

} // namespace

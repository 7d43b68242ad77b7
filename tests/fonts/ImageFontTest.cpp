// Layered image fonts: which layers take part, how strings measure, and what
// drawing puts where.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FontTestSupport.h"
#include "framework/graphics/Graphics.h"

namespace {

using namespace FontTest;
using ::testing::ElementsAre;
using Quib::Color;
using Quib::Graphics;
using Quib::ImageFont;
using Quib::TRect;

// Two layers over one sheet: a black shadow one pixel down and right, created
// first so it lies under the face, then the face as a copy of it.
const char* kTwoLayers = R"(# letters a b c d, 4 pixels high, sitting on the baseline
SetDefaultPointSize 10;
Define Letters ('a' 'b' 'c' 'd');
CreateLayer Shadow;
LayerSetImage Shadow 'letters.png';
LayerSetImageMap Shadow Letters ((0 0 2 4) (2 0 3 4) (5 0 1 4) (6 0 2 4));
LayerSetCharWidths Shadow Letters (3 4 2 3);
LayerSetAscent Shadow 4;
LayerSetHeight Shadow 6;
LayerSetSpacing Shadow 1;
LayerSetKerningPairs Shadow ('ab' 'ba') (-2 1);
LayerSetOffset Shadow (1 1);
LayerSetColorMult Shadow (0 0 0 1);
CreateLayerFrom Face Shadow;
LayerSetOffset Face (0 0);
LayerSetColorMult Face (1 1 1 1);
SetCharMap ('A' 'B') ('a' 'b');
)";

// Layers that take part by tag and point size; only widths of 'a' differ.
const char* kSelection = R"(SetDefaultPointSize 10;
CreateLayer Plain;
LayerSetCharWidths Plain ('a') (3);
LayerSetAscent Plain 4;
CreateLayer Outline;
LayerExcludeTags Outline ('plain');
LayerSetCharWidths Outline ('a') (4);
CreateLayer Bold;
LayerRequireTags Bold ('bold' 'wide');
LayerSetCharWidths Bold ('a') (6);
LayerSetAscent Bold 7;
CreateLayer Large;
LayerPointRange Large 12 14;
LayerSetCharWidths Large ('a') (8);
CreateLayer Huge;
LayerPointRange Huge 20 -1;
LayerSetCharWidths Huge ('a') (9);
)";

// Fixture for drawing and measuring tests. Fonts are loaded from descriptor text, and pictures are
// read back through Shapes.
class ImageFontTest : public ::testing::Test, public FontFixture {
protected:
    // Extra commands are appended after kTwoLayers, so they override its settings. EXPECT is used
    // rather than ASSERT, so the font is returned even if it failed to load.
    std::unique_ptr<ImageFont> TwoLayers(const std::string& extra = "") {
        AddSheet("letters.png", LetterSheet());
        auto font = Load("two.txt", kTwoLayers + extra);
        EXPECT_TRUE(font->mFontData->mLoaded) << testing::PrintToString(TakePopups());
        return font;
    }

    // Draws in red on a white canvas. The y is the baseline: with ascent 4 and y 5, glyphs fill
    // rows 1 to 4.
    std::vector<std::string> Draw(Quib::Font* font, const std::string& text, int x, int y, int width = 16,
                                  int height = 7) {
        auto canvas = MakeCanvas(width, height);
        Graphics g(canvas.get());
        g.SetFont(font);
        g.SetColor(Color(255, 0, 0));
        g.DrawString(text, x, y);
        return Shapes(*canvas);
    }

    static int DrawnWidth(ImageFont& font, const std::string& text) {
        // A Graphics with no target image is enough to measure: DrawStringEx reports the advance
        // through its last argument. The value -1 shows if it was never written.
        Graphics g;
        int width = -1;
        font.DrawStringEx(&g, 0, 0, text, Color::White, nullptr, nullptr, &width);
        return width;
    }
};

TEST_F(ImageFontTest, MetricsComeFromTheActiveLayers) {
    auto font = TwoLayers();
    EXPECT_EQ(font->GetPointSize(), 10);
    EXPECT_EQ(font->GetDefaultPointSize(), 10);
    EXPECT_EQ(font->GetAscent(), 4);
    EXPECT_EQ(font->GetHeight(), 6);
    // Descent is height minus ascent: 6 - 4 = 2.
    EXPECT_EQ(font->GetDescent(), 2);
    EXPECT_EQ(font->GetLineSpacing(), 6);
    ASSERT_EQ(font->mActiveLayers.size(), 2u);
}

TEST_F(ImageFontTest, WidthsAddSpacingAndKerningOnlyBetweenCharacters) {
    auto font = TwoLayers();
    // Spacing 1 and kerning are added only between two characters. "ab" is 3 + (4 + 1 - 2) = 6.
    // "ba" uses the +1 pair: 4 + (3 + 1 + 1) = 9. A character without a glyph still adds spacing
    // before the next one, so "xa" is 0 + 3 + 1.
    const std::pair<const char*, int> cases[] = {
        {"", 0},
        {"a", 3},
        {"ab", 3 + 4 + 1 - 2},
        {"ba", 4 + 3 + 1 + 1},
        {"abcd", 3 + (4 + 1 - 2) + (2 + 1) + (3 + 1)},
        {"AB", 3 + 4 + 1 - 2}, // drawn with a and b
        {"xa", 0 + 3 + 1},     // x has no glyph and no width
    };
    for (const auto& [text, width] : cases) {
        EXPECT_EQ(font->StringWidth(text), width) << text;
        // At scale 1, the drawn advance matches the measured width in every case.
        EXPECT_EQ(DrawnWidth(*font, text), width) << "drawn advance of " << text;
    }
    EXPECT_EQ(font->CharWidth('b'), 4);
    EXPECT_EQ(font->CharWidthKern('b', 'a'), 4 + 1 - 2);
    // The 'ba' kerning is not applied to 'B', because CharWidthKern takes the characters as given
    // and 'B' is not mapped here.
    EXPECT_EQ(font->CharWidthKern('b', 'B'), 4 + 1);
}

TEST_F(ImageFontTest, ShadowLayerLiesUnderTheFace) {
    auto font = TwoLayers();
    // Drawing "abcd" from x 1: a fills columns 1 and 2, b starts at 1 + 3 + 1 - 2 = 3, c at 8, and
    // d at 11. The black shadow shows one pixel right and below, where the red face does not cover
    // it.
    EXPECT_THAT(Draw(font.get(), "abcd", 1, 5), ElementsAre("................",  //
                                                            ".RRRRR..R..RR...",  //
                                                            ".RRRRRK.RK.RRK..",  //
                                                            ".RRRRRK.RK.RRK..",  //
                                                            ".RRRRRK.RK.RRK..",  //
                                                            "..KKKKK..K..KK..",  //
                                                            "................"));
}

TEST_F(ImageFontTest, GlyphSheetsLoadFromImageFilesOnce) {
    WritePNG(mDir.File("letters.png"), *LetterSheet());
    auto font = Load("two.txt", kTwoLayers);
    ASSERT_TRUE(font->mFontData->mLoaded) << testing::PrintToString(TakePopups());
    Quib::MemoryImage* sheet = font->mFontData->mLayers.front().mImage;
    // A sheet loaded from a file records its path.
    EXPECT_EQ(sheet->mPath, mDir.File("letters.png"));
    EXPECT_TRUE(sheet->mColorTable != nullptr) << "a newly loaded sheet is palettized";
    EXPECT_THAT(Draw(font.get(), "abcd", 1, 5), ElementsAre("................",  //
                                                            ".RRRRR..R..RR...",  //
                                                            ".RRRRRK.RK.RRK..",  //
                                                            ".RRRRRK.RK.RRK..",  //
                                                            ".RRRRRK.RK.RRK..",  //
                                                            "..KKKKK..K..KK..",  //
                                                            "................"));
    auto second = Load("again.txt", kTwoLayers);
    // The second descriptor names the same file, and its layer gets the very same MemoryImage.
    EXPECT_EQ(static_cast<Quib::MemoryImage*>(second->mFontData->mLayers.front().mImage), sheet);
}

TEST_F(ImageFontTest, OrdersMoveGlyphsBetweenBuckets) {
    // The glyph b alone at x 1 has its face in columns 1 to 3 and its shadow in columns 2 to 4. An
    // order that puts the shadow above the face turns the overlap black ('K'). Ordering the
    // shadow's b even lower leaves the normal picture.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        // The shadow on top of the whole string.
        {"LayerSetBaseOrder Shadow 5;", {"......", ".RRR..", ".RKKK.", ".RKKK.", ".RKKK.", "..KKK.", "......"}},
        // An order far above or below the range is clamped to the last or first bucket.
        {"LayerSetBaseOrder Shadow 300;", {"......", ".RRR..", ".RKKK.", ".RKKK.", ".RKKK.", "..KKK.", "......"}},
        {"LayerSetCharOrders Face ('b') (-200);", {"......", ".RRR..", ".RKKK.", ".RKKK.", ".RKKK.", "..KKK.", "......"}},
        {"LayerSetCharOrders Shadow ('b') (-200);", {"......", ".RRR..", ".RRRK.", ".RRRK.", ".RRRK.", "..KKK.", "......"}},
    };
    for (const auto& [extra, picture] : cases) {
        auto font = TwoLayers(extra);
        EXPECT_EQ(Draw(font.get(), "b", 1, 5, 6), picture) << extra;
    }
}

TEST_F(ImageFontTest, LayerColoursTintTheTextColour) {
    struct Case {
        const char* mExtra;
        Color mText;
        Color mGlyph;
    };
    // Mult 0x80 on red 255 gives 128. Adding 0.79 * 255 (about 201) to that is capped at 255. Add
    // (0 0.2 0 0) raises green by 51, from 20 to 71, and leaves alpha at 40.
    const Case cases[] = {
        {"LayerSetColorMult Face 0xFF808080;", Color(255, 0, 0, 255), Color(128, 0, 0, 255)},
        {"LayerSetColorMult Face 0xFF808080; LayerSetColorAdd Face (0.79 0 0 0);", Color(255, 0, 0, 255),
         Color(255, 0, 0, 255)},
        {"LayerSetColorAdd Face (0 0.2 0 0);", Color(10, 20, 30, 40), Color(10, 71, 30, 40)},
    };
    Graphics g;
    for (const Case& c : cases) {
        auto font = TwoLayers(c.mExtra);
        font->DrawStringEx(&g, 0, 0, "a", c.mText, nullptr, nullptr, nullptr);
        // The pool holds the shadow's command first, then the face's.
        EXPECT_EQ(Quib::gRenderCommandPool[1].mColor, c.mGlyph) << c.mExtra;
    }
    // Drawing through the font leaves the Graphics colour and colorize setting unchanged.
    EXPECT_EQ(g.GetColor(), Color::Black);
    EXPECT_FALSE(g.GetColorizeImages());
}

TEST_F(ImageFontTest, DrawnAreasAreTheQueuedGlyphs) {
    auto font = TwoLayers();
    Graphics g;
    std::list<TRect<int>> areas = {TRect<int>(9, 9, 9, 9)};
    font->DrawStringEx(&g, 10, 20, "ax", Color::White, nullptr, &areas, nullptr);
    // The list's old rectangle is gone, and areas arrive shadow first, then face, for each
    // character. At baseline 20 with ascent 4, the face of a sits at (10,16). The glyphless x,
    // whose advance is 3 + 1 from a, gets zero-size areas at x 14 and 15.
    EXPECT_THAT(areas, ElementsAre(TRect<int>(11, 17, 2, 4), TRect<int>(10, 16, 2, 4), TRect<int>(15, 17, 0, 0),
                                   TRect<int>(14, 16, 0, 0)));
}

TEST_F(ImageFontTest, TagsAndPointSizesChooseTheLayers) {
    AddSheet("letters.png", LetterSheet());
    auto font = Load("select.txt", kSelection);
    ASSERT_TRUE(font->mFontData->mLoaded);
    // With no tags, Plain and Outline take part and 'a' measures 4. The tag plain excludes Outline
    // and leaves Plain's 3.
    EXPECT_EQ(font->CharWidth('a'), 4);
    EXPECT_EQ(font->GetAscent(), 4);
    font->AddTag("plain");
    EXPECT_EQ(font->CharWidth('a'), 3);
    font->AddTag("Bold");
    EXPECT_EQ(font->CharWidth('a'), 3) << "Bold needs both of its tags";
    font->AddTag("WIDE");
    EXPECT_EQ(font->CharWidth('a'), 6);
    EXPECT_EQ(font->GetAscent(), 7);
    // RemoveTag finds BOLD from the lower-case "bold", as the next test shows.
    font->RemoveTag("bold");
    font->RemoveTag("plain");
    EXPECT_EQ(font->CharWidth('a'), 4);

    // Large covers sizes 12 to 14 inclusive. Huge starts at 20 and has no upper bound because its
    // maximum is -1. Sizes outside both ranges fall back to Outline's 4.
    const std::pair<int, int> sizes[] = {{11, 4}, {12, 8}, {14, 8}, {15, 4}, {20, 9}, {500, 9}};
    for (const auto& [pointSize, width] : sizes) {
        font->SetPointSize(pointSize);
        EXPECT_EQ(font->CharWidth('a'), width) << pointSize;
    }
}

TEST_F(ImageFontTest, TagsAreStoredUpperCasedAndComparedAsGiven) {
    AddSheet("letters.png", LetterSheet());
    auto font = Load("select.txt", kSelection);
    EXPECT_TRUE(font->AddTag("Bold"));
    EXPECT_THAT(font->mTags, ElementsAre("BOLD"));
    EXPECT_TRUE(font->HasTag("BOLD"));
    // HasTag compares the argument as given, so "Bold" misses the stored "BOLD".
    EXPECT_FALSE(font->HasTag("Bold"));
    EXPECT_FALSE(font->AddTag("BOLD"));
    EXPECT_TRUE(font->AddTag("Bold")) << "a lower-case tag is not found as given, so it is stored again";
    EXPECT_TRUE(font->RemoveTag("bold"));
    // Adding "Bold" twice stored BOLD twice, so two removals succeed and the third finds nothing.
    EXPECT_TRUE(font->RemoveTag("bold"));
    EXPECT_FALSE(font->RemoveTag("bold"));
}

TEST_F(ImageFontTest, UnscaledLayersShareTheirSheets) {
    auto font = TwoLayers();
    for (const Quib::ActiveFontLayer& active : font->mActiveLayers) {
        EXPECT_FALSE(active.mOwnsImage);
        // At scale 1, each active layer draws straight from its base layer's sheet and rectangles
        // and owns no image.
        EXPECT_EQ(active.mScaledImage, static_cast<Quib::Image*>(active.mBaseLayer->mImage));
        EXPECT_EQ(active.mScaledRects.at('b'), TRect<int>(2, 0, 3, 4));
    }
}

TEST_F(ImageFontTest, ScaleRoundsWidthsButDrawingTruncatesThem) {
    auto font = TwoLayers();
    font->SetScale(1.5);
    // a: lroundf(4.5) = 5 measured, int(4.5) = 4 drawn.
    EXPECT_EQ(font->StringWidth("a"), 5);
    // The ascent scales from 4 to 6 and the height from 6 to 9.
    EXPECT_EQ(font->GetAscent(), 6);
    EXPECT_EQ(font->GetHeight(), 9);
    EXPECT_EQ(DrawnWidth(*font, "a"), 4);
    // The kerning of b after a: int(1 - 2 * 1.5) measured, 1 + int(-2 * 1.5) drawn.
    EXPECT_EQ(font->StringWidth("ab"), 5 + 6 - 2);
    EXPECT_EQ(DrawnWidth(*font, "ab"), 4 + 1 - 3 + 6);
}

TEST_F(ImageFontTest, PointSizeScalesLayersMadeForAnotherSize) {
    AddSheet("letters.png", LetterSheet());
    auto font = Load("sized.txt", std::string(kTwoLayers) + "LayerSetPointSize Face 10;\n");
    // The face was made for size 10, which is also the default, so nothing is scaled and no sheet
    // is owned yet.
    EXPECT_EQ(font->CharWidth('a'), 3);
    EXPECT_FALSE(font->mActiveLayers.back().mOwnsImage);
    font->SetPointSize(20);
    // The face doubles; the shadow has no point size and stays.
    EXPECT_EQ(font->CharWidth('a'), 6);
    EXPECT_EQ(font->GetAscent(), 8);
    // b doubles to 8 and the kerning doubles to -4, but spacing stays 1. 'a' measures 6, the
    // face's doubled width, while the shadow keeps 3.
    EXPECT_EQ(font->StringWidth("ab"), 6 + (8 + 1 - 4));
    EXPECT_EQ(DrawnWidth(*font, "ab"), 6 + (8 + 1 - 4));
    EXPECT_TRUE(font->mActiveLayers.back().mOwnsImage);
}

TEST_F(ImageFontTest, ScaledSheetsStretchEachGlyphIntoItsCell) {
    AddSheet("letters.png", LetterSheet());
    auto font = Load("one.txt", R"(CreateLayer Main;
LayerSetImage Main 'letters.png';
LayerSetImageMap Main ('a' 'b') ((0 0 2 4) (2 0 3 4));
LayerSetCharWidths Main ('a' 'b') (3 4);
LayerSetAscent Main 4;
)");
    font->SetScale(2);
    font->Prepare();
    const Quib::ActiveFontLayer& active = font->mActiveLayers.front();
    ASSERT_TRUE(active.mOwnsImage);
    // Cells run from floor(start) to ceil(end), less one pixel: a 2 x 4 glyph takes 3 x 7.
    EXPECT_EQ(active.mScaledRects.at('a'), TRect<int>(0, 0, 3, 7));
    EXPECT_EQ(active.mScaledRects.at('b'), TRect<int>(3, 0, 5, 7));
    // The scaled sheet holds only the two cells, 3 + 5 = 8 pixels wide and 7 high.
    EXPECT_EQ(active.mScaledImage->mWidth, 8);
    EXPECT_EQ(active.mScaledImage->mHeight, 7);
    // At scale 2 the ascent is 8, so with baseline 9 the glyphs fill rows 1 to 7. a covers columns
    // 1 to 3, and b starts at 1 + 6 = 7.
    EXPECT_THAT(Draw(font.get(), "ab", 1, 9, 14, 9), ElementsAre("..............",  //
                                                                ".RRR...RRRRR..",  //
                                                                ".RRR...RRRRR..",  //
                                                                ".RRR...RRRRR..",  //
                                                                ".RRR...RRRRR..",  //
                                                                ".RRR...RRRRR..",  //
                                                                ".RRR...RRRRR..",  //
                                                                ".RRR...RRRRR..",  //
                                                                ".............."));
    EXPECT_EQ(DrawnWidth(*font, "ab"), 6 + 8);
}

// Glyphs whose tops differ are rebuilt into cells of one height before
// scaling; the font data keeps the rebuilt layer.
const char* kUneven = R"(CreateLayer Main;
LayerSetImage Main 'uneven.png';
LayerSetImageMap Main ('a' 'b') ((0 0 2 4) (2 0 3 3));
LayerSetCharOffsets Main ('b') ((0 1));
LayerSetCharWidths Main ('a' 'b') (3 4);
LayerSetAscent Main 4;
)";

TEST_F(ImageFontTest, UnevenLayersAreRebuiltOnceWithAColumnEachSide) {
    AddSheet("uneven.png", MakeSheet(5, 4, {TRect<int>(0, 0, 2, 4), TRect<int>(2, 0, 3, 3)}));
    auto font = Load("uneven.txt", kUneven);
    Quib::FontLayer& layer = font->mFontData->mLayers.front();
    font->SetScale(2);
    font->Prepare();
    // The rebuild gives each glyph one more column on each side and one shared height. a grows
    // from 2 to 4 wide, and b from 3 to 5 starting at x 4.
    EXPECT_EQ(layer.mCharData['a'].mImageRect, TRect<int>(0, 0, 4, 4));
    EXPECT_EQ(layer.mCharData['b'].mImageRect, TRect<int>(4, 0, 5, 4));
    // b's offset becomes -1 in x for the added left column. Its y offset becomes 0 because its top
    // row now lies one row down inside the cell.
    EXPECT_EQ(layer.mCharData['b'].mOffset.mX, -1);
    EXPECT_EQ(layer.mCharData['b'].mOffset.mY, 0);
    Quib::MemoryImage* sheet = layer.mImage;
    // The picture shows b's three rows placed under one empty row, with a blank column on each
    // side of each glyph.
    EXPECT_THAT(Coverage(*sheet), ElementsAre(" ##      ",  //
                                                                       " ##  ### ",  //
                                                                       " ##  ### ",  //
                                                                       " ##  ### "));
    font->SetScale(3);
    font->Prepare();
    EXPECT_EQ(layer.mCharData['b'].mOffset.mX, -1) << "rebuilt only once";
}

TEST_F(ImageFontTest, OtherFontsSharingARebuiltLayerDrawAsBefore) {
    AddSheet("uneven.png", MakeSheet(5, 4, {TRect<int>(0, 0, 2, 4), TRect<int>(2, 0, 3, 3)}));
    auto font = Load("uneven.txt", kUneven);
    std::vector<std::string> before = Draw(font.get(), "ab", 1, 5, 10, 6);
    EXPECT_THAT(before, ElementsAre("..........",  //
                                    ".RR.......",  //
                                    ".RR.RRR...",  //
                                    ".RR.RRR...",  //
                                    ".RR.RRR...",  //
                                    ".........."));
    {
        // The duplicate shares the FontData, so measuring through it at scale 2 rebuilds the layer
        // the first font also uses.
        std::unique_ptr<Quib::Font> scaled(font->Duplicate());
        static_cast<ImageFont*>(scaled.get())->SetScale(2);
        scaled->StringWidth("ab");
    }
    // The sheet the first font drew from is gone once the shared images are cleaned.
    mHost.GetRegistry().CleanSharedImages();
    EXPECT_EQ(Draw(font.get(), "ab", 1, 5, 10, 6), before);
}

TEST_F(ImageFontTest, DuplicatesShareTheFontData) {
    auto font = TwoLayers();
    font->AddTag("x");
    std::unique_ptr<Quib::Font> copy(font->Duplicate());
    // The duplicate shares the same FontData and raises its reference count to 2. Tags are copied
    // into the duplicate.
    EXPECT_EQ(font->mFontData->mRefCount, 2);
    auto* imageCopy = static_cast<ImageFont*>(copy.get());
    EXPECT_EQ(imageCopy->mFontData, font->mFontData);
    EXPECT_THAT(imageCopy->mTags, ElementsAre("X"));
    std::vector<std::string> picture = Draw(font.get(), "abcd", 1, 5);
    font.reset();
    // Destroying the original drops the count to 1, and the copy still draws the same picture.
    EXPECT_EQ(imageCopy->mFontData->mRefCount, 1);
    EXPECT_EQ(Draw(copy.get(), "abcd", 1, 5), picture);
}

TEST_F(ImageFontTest, DuplicatesOfScaledFontsOwnTheirSheets) {
    auto font = TwoLayers();
    font->SetScale(2);
    font->Prepare();
    std::unique_ptr<Quib::Font> copy(font->Duplicate());
    auto* imageCopy = static_cast<ImageFont*>(copy.get());
    ASSERT_EQ(imageCopy->mActiveLayers.size(), 2u);
    EXPECT_TRUE(imageCopy->mActiveLayers.front().mOwnsImage);
    // A scaled duplicate gets its own scaled sheet, so it keeps drawing after the original is
    // destroyed.
    EXPECT_NE(imageCopy->mActiveLayers.front().mScaledImage, font->mActiveLayers.front().mScaledImage);
    std::vector<std::string> picture = Draw(font.get(), "ab", 1, 12, 16, 14);
    font.reset();
    EXPECT_EQ(Draw(copy.get(), "ab", 1, 12, 16, 14), picture);
}

TEST_F(ImageFontTest, ThePoolLimitsAStringTo4096Glyphs) {
    auto font = TwoLayers();
    Graphics g;
    std::list<TRect<int>> areas;
    int width = 0;
    font->DrawStringEx(&g, 0, 0, std::string(3000, 'c'), Color::White, nullptr, &areas, &width);
    // Two layers make two glyphs per character, so 4096 queued glyphs cover 2048 c's. Each c
    // advances its width of 2 plus spacing of 1.
    EXPECT_EQ(areas.size(), 4096u);
    EXPECT_EQ(width, 2048 * 3);
}

TEST_F(ImageFontTest, AFontThatDidNotLoadMeasuresAndDrawsNothing) {
    // Bogus makes the load fail, even though the earlier commands had run.
    auto font = Load("bad.txt", "CreateLayer Main;\nLayerSetAscent Main 4;\nBogus;\n");
    ASSERT_FALSE(font->mFontData->mLoaded);
    EXPECT_EQ(font->GetAscent(), 0);
    EXPECT_EQ(font->StringWidth("abc"), 0);
    EXPECT_EQ(DrawnWidth(*font, "abc"), 0);
    // Nothing is drawn, so the white canvas stays unchanged.
    EXPECT_THAT(Draw(font.get(), "a", 0, 4, 2, 1), ElementsAre(".."));
}

TEST_F(ImageFontTest, GeometryBeyondAnySheetMeasuresButDrawsNothing) {
    const char* cases[] = {
        // Scaled a hundred thousand times.
        "SetDefaultPointSize 100000; LayerSetPointSize Face 1;",
        // Glyph tops two billion pixels apart, then scaled.
        "LayerSetCharOffsets Face ('a' 'b') ((2000000000 2000000000) (-2000000000 -2000000000));",
        "LayerSetCharWidths Face ('a') (2147483647); LayerSetKerningPairs Face ('aa') (2147483647);",
    };
    // Each case only checks that widths stay non-negative and that drawing onto a 4 x 4 canvas
    // returns.
    for (const char* extra : cases) {
        AddSheet("letters.png", LetterSheet());
        auto font = Load("huge.txt", std::string(kTwoLayers) + extra);
        ASSERT_TRUE(font->mFontData->mLoaded) << extra;
        font->SetScale(1.25);
        EXPECT_GE(font->StringWidth("aab"), 0) << extra;
        EXPECT_GE(DrawnWidth(*font, "aab"), 0) << extra;
        auto canvas = MakeCanvas(4, 4);
        Graphics g(canvas.get());
        g.SetFont(font.get());
        g.DrawString("aab", 1, 3);
    }
}

TEST_F(ImageFontTest, TextDrawnWithColourTagsThroughTheFont) {
    AddSheet("letters.png", LetterSheet());
    auto font = Load("face.txt", R"(CreateLayer Face;
LayerSetImage Face 'letters.png';
LayerSetImageMap Face ('a' 'b') ((0 0 2 4) (2 0 3 4));
LayerSetCharWidths Face ('a' 'b') (3 4);
LayerSetAscent Face 4;
)");
    auto canvas = MakeCanvas(12, 5);
    Graphics g(canvas.get());
    g.SetFont(font.get());
    g.SetColor(Color(255, 0, 0));
    // ^000000^ switches to black and ^oldclr^ returns to red. This font has no spacing, so the
    // width is 3 + 4 + 3 = 10, and the glyphs land at columns 0, 3 and 7.
    EXPECT_EQ(g.WriteString("a^000000^b^oldclr^a", 0, 4), 10);
    EXPECT_THAT(Shapes(*canvas),
                ElementsAre("RR.KKK.RR...", "RR.KKK.RR...", "RR.KKK.RR...", "RR.KKK.RR...", "............"));
}

} // namespace

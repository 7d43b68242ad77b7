// Reading the resource manifest: what each entry becomes, and the exact texts
// of the failures, with the line and file they were found at.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ResourceTestSupport.h"
#include "framework/graphics/AnimInfo.h"

namespace {

using namespace ResourceTest;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Quib::ResourceManager;

// Joins gtest's Test with ManifestFixture, so test bodies use mManager, Parse, At and the record
// lookups directly.
class ManifestParseTest : public ::testing::Test, public ManifestFixture {};

struct ErrorCase {
    const char* mName;
    const char* mManifest;
    const char* mText;
    // The line the reader reports; At(mLine) gives the position text added to the message.
    int mLine;
};

TEST_F(ManifestParseTest, FailuresCarryTheirTextLineAndFile) {
    const ErrorCase cases[] = {
        {"first tag", "<!-- x -->\n<Resources id=\"a\"/>\n", "Expecting ResourceManifest tag", 2},
        {"empty file", "", "Expecting ResourceManifest tag", 1},
        {"only comments", "<!-- a -->\n<!-- b -->\n", "Expecting ResourceManifest tag", 3},
        {"group without id", "<ResourceManifest>\n<Resources>\n", "No id specified.", 2},
        {"empty group id", "<ResourceManifest>\n<Resources id=\"\">\n", "No id specified.", 2},
        {"unknown section", "<ResourceManifest>\n\n<Group id=\"a\"/>", "Invalid Section 'Group'", 3},
        {"text in manifest", "<ResourceManifest>\n  stray  words\n<Resources id=\"a\"/>",
         "Element Not Expected 'stray words'", 3},
        {"text in group", "<ResourceManifest><Resources id=\"a\">\nhello<Image path=\"x\"/>",
         "Element Not Expected 'hello'", 2},
        {"unknown entry", "<ResourceManifest><Resources id=\"a\">\n<Music path=\"m\"/>", "Invalid Section 'Music'", 2},
        {"entry with content", "<ResourceManifest><Resources id=\"a\">\n<Image path=\"x\"><Image path=\"y\"/></Image>",
         "Unexpected element found.", 2},
        {"no path", "<ResourceManifest><Resources id=\"a\">\n<Image id=\"A\"/>", "No path specified.", 2},
        {"empty path", "<ResourceManifest><Resources id=\"a\">\n<Sound path=\"\"/>", "No path specified.", 2},
        {"same image twice",
         "<ResourceManifest><Resources id=\"a\">\n<Image id=\"A\" path=\"x\"/>\n<Image id=\"A\" path=\"y\"/>",
         "Resource already defined.", 3},
        {"same id in two groups",
         "<ResourceManifest><Resources id=\"a\"><Font path=\"f/MAIN.txt\"/></Resources>\n"
         "<Resources id=\"b\"><Font id=\"MAIN\" path=\"g\"/>",
         "Resource already defined.", 2},
        {"animation word", "<ResourceManifest><Resources id=\"a\">\n<Image path=\"x\" anim=\"bounce\"/>",
         "Invalid animation type.", 2},
        {"system font without size", "<ResourceManifest><Resources id=\"a\">\n<Font path=\"!sys:Sans\"/>",
         "SysFont needs point size", 2},
        {"system font of size 0", "<ResourceManifest><Resources id=\"a\">\n<Font path=\"!sys:Sans\" size=\"0\"/>",
         "SysFont needs point size", 2},
        // Names stay inside the content folder.
        {"absolute picture", "<ResourceManifest><Resources id=\"a\">\n<Image path=\"/etc/x.png\"/>",
         "Path outside the content folder: /etc/x.png", 2},
        {"climbing picture", "<ResourceManifest><Resources id=\"a\">\n<Image path=\"images/../../x.png\"/>",
         "Path outside the content folder: images/../../x.png", 2},
        {"climbing alpha image", "<ResourceManifest><Resources id=\"a\">\n<Image path=\"x\" alphaimage=\"..\\y\"/>",
         "Path outside the content folder: ..\\y", 2},
        {"absolute alpha grid", "<ResourceManifest><Resources id=\"a\">\n<Image path=\"x\" alphagrid=\"/y\"/>",
         "Path outside the content folder: /y", 2},
        {"climbing sound", "<ResourceManifest><Resources id=\"a\">\n<Sound path=\"..\"/>",
         "Path outside the content folder: ..", 2},
        {"climbing font image", "<ResourceManifest><Resources id=\"a\">\n<Font path=\"f\" image=\"/d/../../z\"/>",
         "Path outside the content folder: /d/../../z", 2},
        {"climbing default", "<ResourceManifest><Resources id=\"a\">\n<SetDefaults path=\"../up\"/>",
         "Path outside the content folder: ../up", 2},
        {"reader error", "<ResourceManifest><Resources id=\"a\">\n\n</Other>",
         "End 'Other' Doesn't Match Start 'Resources'", 3},
    };
    for (const ErrorCase& c : cases) {
        // Each case gets a fresh fixture, because a manager keeps its first failure and would hide
        // later ones.
        ManifestFixture fixture;
        EXPECT_FALSE(fixture.Parse(c.mManifest)) << c.mName;
        EXPECT_TRUE(fixture.mManager->HadError()) << c.mName;
        EXPECT_EQ(fixture.mManager->GetErrorText(), c.mText + fixture.At(c.mLine)) << c.mName;
        // After a failure the manager has released its parser.
        EXPECT_EQ(fixture.mManager->mParser, nullptr) << c.mName;
    }
}

TEST_F(ManifestParseTest, MissingManifestIsToldWithoutPosition) {
    // A manifest that cannot be found has no line to report, so the message carries no At() text.
    EXPECT_FALSE(mManager->ParseResourcesFile("properties/resources.xml"));
    EXPECT_EQ(mManager->GetErrorText(), "Resource file not found: properties/resources.xml");
}

TEST_F(ManifestParseTest, TheFirstFailureIsKeptAndRecordsBeforeItStay) {
    ASSERT_FALSE(Parse("<ResourceManifest><Resources id=\"a\">\n<Image id=\"A\" path=\"x\"/>\n"
                       "<Image id=\"A\" path=\"y\"/>\n<Image path=\"\"/>"));
    EXPECT_EQ(mManager->GetErrorText(), "Resource already defined." + At(3));
    // A later Fail does not replace the message already kept.
    mManager->Fail("later");
    EXPECT_EQ(mManager->GetErrorText(), "Resource already defined." + At(3));
    ASSERT_NE(ImageRecord("A"), nullptr);
    EXPECT_EQ(ImageRecord("A")->mPath, "x");
    EXPECT_EQ(mManager->mGroups["a"].size(), 1u);
}

TEST_F(ManifestParseTest, DefaultsShapePathsAndIdsAcrossGroups) {
    // An image without an id takes its file name without folder or extension, so menu/logo.jpg
    // gives logo. Path and id prefix defaults also apply to explicit ids and alpha paths, and they
    // carry into the next group. "!program" keeps its path and is marked as from the program. A
    // !ref: font path is kept whole, !sys: is stripped, and a font's image path takes no default.
    ASSERT_TRUE(Parse(R"(<?xml version="1.0"?>
<ResourceManifest version="2">
  <Resources id="First">
    <Image path="bare.png"/>
    <SetDefaults path="images\" idprefix="IMAGE_/"/>
    <Image path="menu/logo.jpg" alphaimage="logo_a.png" alphagrid="cel_a.png"/>
    <Image id="NAMED" path="x.png"/>
    <Image path="!program"/>
  </Resources>
  <!-- defaults carry over -->
  <Resources id="Second">
    <Image path="sky.png"/>
    <SetDefaults idprefix="FONT_"/>
    <Font path="!ref:FONT_MAIN" id="COPY"/>
    <Font path="!sys:Deja Vu" id="SYS" size="12" bold="" italic="1"/>
    <Font path="strip.txt" image="img/strip.png" id="STRIP"/>
  </Resources>
</ResourceManifest>)"));
    struct Expected {
        const char* mId;
        const char* mPath;
        const char* mGroup;
        bool mFromProgram;
    };
    const Expected images[] = {
        {"bare", "bare.png", "First", false},
        {"IMAGE_logo", "images/menu/logo.jpg", "First", false},
        {"IMAGE_NAMED", "images/x.png", "First", false},
        {"IMAGE_!program", "!program", "First", true},
        {"IMAGE_sky", "images/sky.png", "Second", false},
    };
    for (const Expected& e : images) {
        ResourceManager::ImageRes* record = ImageRecord(e.mId);
        ASSERT_NE(record, nullptr) << e.mId;
        EXPECT_EQ(record->mPath, e.mPath) << e.mId;
        EXPECT_EQ(record->mGroup, e.mGroup) << e.mId;
        EXPECT_EQ(record->mFromProgram, e.mFromProgram) << e.mId;
        EXPECT_EQ(record->mKind, ResourceManager::RES_IMAGE) << e.mId;
    }
    EXPECT_EQ(ImageRecord("IMAGE_logo")->mAlphaImagePath, "images/logo_a.png");
    EXPECT_EQ(ImageRecord("IMAGE_logo")->mAlphaGridPath, "images/cel_a.png");

    EXPECT_EQ(FontRecord("FONT_COPY")->mPath, "!ref:FONT_MAIN");
    EXPECT_EQ(FontRecord("FONT_SYS")->mPath, "Deja Vu");
    EXPECT_EQ(FontRecord("FONT_STRIP")->mPath, "images/strip.txt");
    EXPECT_EQ(FontRecord("FONT_STRIP")->mImagePath, "img/strip.png");

    // A group's list keeps its entries in manifest order, fonts and images mixed.
    std::vector<std::string> second;
    for (ResourceManager::BaseRes* record : mManager->mGroups["Second"])
        second.push_back(record->mId);
    EXPECT_THAT(second, ElementsAre("IMAGE_sky", "FONT_COPY", "FONT_SYS", "FONT_STRIP"));
}

TEST_F(ManifestParseTest, OneIdMayNameAnImageAndASound) {
    // The duplicate check is per kind, so an image and a sound may share POP.
    ASSERT_TRUE(Parse("<ResourceManifest><Resources id=\"a\"><Image id=\"POP\" path=\"p\"/>"
                      "<Sound id=\"POP\" path=\"p\"/></Resources></ResourceManifest>"));
    EXPECT_NE(ImageRecord("POP"), nullptr);
    EXPECT_NE(SoundRecord("POP"), nullptr);
}

TEST_F(ManifestParseTest, GroupNamesDifferingInCaseShareOneList) {
    // Group keys are lowercased, while each record keeps the group name as written.
    ASSERT_TRUE(Parse("<ResourceManifest><Resources id=\"Menu\"><Image path=\"a\"/></Resources>"
                      "<Resources id=\"MENU\"><Image path=\"b\"/></Resources></ResourceManifest>"));
    ASSERT_EQ(mManager->mGroups.size(), 1u);
    const auto& list = mManager->mGroups["menu"];
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->mGroup, "Menu");
    EXPECT_EQ(list[1]->mGroup, "MENU");
}

TEST_F(ManifestParseTest, AManifestEndingInsideAGroupKeepsItsEntries) {
    // The manifest ends without closing tags, yet the parse succeeds and both entries stay.
    EXPECT_TRUE(Parse("<ResourceManifest>\n<Resources id=\"a\">\n<Image path=\"x\"/>\n<Sound path=\"s\"/>\n"));
    EXPECT_EQ(mManager->mGroups["a"].size(), 2u);
}

TEST_F(ManifestParseTest, ImageOptions) {
    struct Case {
        const char* mAttributes;
        bool m3D;
        bool mPalettize, mA4, mA8, mKeepSurface, mPurge, mFewSubdivisions;
        int mRows, mCols;
        uint32_t mAlphaColor;
        const char* mVariant;
    };
    // Defaults: palettized, 1 row and 1 column, alpha color 0xFFFFFF, no variant. Flags act by
    // presence, so nopal="" and a8r8g8b8="0" still take effect. nobits always purges, nobits3d
    // only on a 3D host, and nobits2d only on a 2D host. alphacolor is hex with or without 0x, and
    // "green" leaves the default. rows and cols take leading digits, or 0 when there are none.
    const Case cases[] = {
        {"", false, true, false, false, false, false, false, 1, 1, 0xFFFFFF, ""},
        {"nopal=\"\" a4r4g4b4 a8r8g8b8=\"0\" minsubdivide ddsurface noalpha", false,
         false, true, true, true, false, true, 1, 1, 0xFFFFFF, ""},
        {"nobits", false, true, false, false, false, true, false, 1, 1, 0xFFFFFF, ""},
        {"nobits3d", true, true, false, false, false, true, false, 1, 1, 0xFFFFFF, ""},
        {"nobits3d", false, true, false, false, false, false, false, 1, 1, 0xFFFFFF, ""},
        {"nobits2d", false, true, false, false, false, true, false, 1, 1, 0xFFFFFF, ""},
        {"nobits2d", true, true, false, false, false, false, false, 1, 1, 0xFFFFFF, ""},
        {"alphacolor=\"0x10ff00\" variant=\"hi\"", false, true, false, false, false, false, false, 1, 1, 0x10FF00, "hi"},
        {"alphacolor=\"ff\"", false, true, false, false, false, false, false, 1, 1, 0xFF, ""},
        {"alphacolor=\"green\"", false, true, false, false, false, false, false, 1, 1, 0xFFFFFF, ""},
        {"rows=\"3\" cols=\"12x\"", false, true, false, false, false, false, false, 3, 12, 0xFFFFFF, ""},
        {"rows=\"\" cols=\"none\"", false, true, false, false, false, false, false, 0, 0, 0xFFFFFF, ""},
    };
    for (const Case& c : cases) {
        ManifestFixture fixture;
        // Set before parsing, since the nobits3d and nobits2d choices depend on it.
        fixture.mHost.m3D = c.m3D;
        ASSERT_TRUE(fixture.Parse(std::string("<ResourceManifest><Resources id=\"a\"><Image id=\"I\" path=\"p\" ") +
                                  c.mAttributes + " />"))
            << c.mAttributes;
        ResourceManager::ImageRes* r = fixture.ImageRecord("I");
        EXPECT_EQ(r->mPalettize, c.mPalettize) << c.mAttributes;
        EXPECT_EQ(r->mUseA4R4G4B4, c.mA4) << c.mAttributes;
        EXPECT_EQ(r->mUseA8R8G8B8, c.mA8) << c.mAttributes;
        EXPECT_EQ(r->mKeepSurface, c.mKeepSurface) << c.mAttributes;
        EXPECT_EQ(r->mPurgeBits, c.mPurge) << c.mAttributes;
        EXPECT_EQ(r->mFewSubdivisions, c.mFewSubdivisions) << c.mAttributes;
        EXPECT_EQ(r->mRows, c.mRows) << c.mAttributes;
        EXPECT_EQ(r->mCols, c.mCols) << c.mAttributes;
        EXPECT_EQ(r->mAlphaColor, c.mAlphaColor) << c.mAttributes;
        EXPECT_EQ(r->mVariant, c.mVariant) << c.mAttributes;
        EXPECT_EQ(r->mAnim.mAnimType, Quib::ANIM_NONE) << c.mAttributes;
    }
}

TEST_F(ManifestParseTest, Animations) {
    struct Case {
        const char* mAttributes;
        int mType;
        int mFrameDelay;
        int mNumCels;
        std::vector<int> mFrameMap;
        std::vector<int> mPerFrameDelay;
    };
    // Animation words ignore case. The frame delay defaults to 1, and the cel count follows cols,
    // not rows × cols. pingpong over 3 columns maps 0,1,2,1, which is 4 cels. anim none drops
    // every other animation attribute. A frame map sets the cel count to its length, and an empty
    // one reads as {0}. begindelay and enddelay replace the first and last per-frame delays
    // (7,2,9), and the empty middle item of "4,,6" comes out as 1.
    const Case cases[] = {
        {"anim=\"LOOP\" cols=\"3\"", Quib::ANIM_LOOP, 1, 3, {}, {}},
        {"anim=\"Once\" rows=\"2\" cols=\"5\" framedelay=\"4\"", Quib::ANIM_ONCE, 4, 5, {}, {}},
        {"anim=\"pingpong\" cols=\"3\"", Quib::ANIM_PINGPONG, 1, 4, {0, 1, 2, 1}, {}},
        {"anim=\"none\" cols=\"3\" framedelay=\"9\" framemap=\"1,2\"", Quib::ANIM_NONE, 1, 1, {}, {}},
        {"anim=\"loop\" cols=\"6\" framemap=\"5,4,3,2\"", Quib::ANIM_LOOP, 1, 4, {5, 4, 3, 2}, {}},
        {"anim=\"loop\" cols=\"6\" framemap=\"\"", Quib::ANIM_LOOP, 1, 1, {0}, {}},
        {"anim=\"loop\" cols=\"3\" framedelay=\"2\" begindelay=\"7\" enddelay=\"9\"", Quib::ANIM_LOOP, 2, 3, {},
         {7, 2, 9}},
        {"anim=\"loop\" cols=\"3\" perframedelay=\"4,,6\"", Quib::ANIM_LOOP, 1, 3, {}, {4, 1, 6}},
    };
    for (const Case& c : cases) {
        ManifestFixture fixture;
        ASSERT_TRUE(fixture.Parse(std::string("<ResourceManifest><Resources id=\"a\"><Image id=\"I\" path=\"p\" ") +
                                  c.mAttributes + " />"))
            << c.mAttributes;
        const Quib::AnimInfo& anim = fixture.ImageRecord("I")->mAnim;
        EXPECT_EQ(anim.mAnimType, c.mType) << c.mAttributes;
        EXPECT_EQ(anim.mFrameDelay, c.mFrameDelay) << c.mAttributes;
        EXPECT_EQ(anim.mNumCels, c.mNumCels) << c.mAttributes;
        EXPECT_EQ(anim.mFrameMap, c.mFrameMap) << c.mAttributes;
        EXPECT_EQ(anim.mPerFrameDelay, c.mPerFrameDelay) << c.mAttributes;
    }
}

TEST_F(ManifestParseTest, SoundVolumeAndPan) {
    ASSERT_TRUE(Parse(R"(<ResourceManifest><Resources id="a">
<Sound id="PLAIN" path="s"/>
<Sound id="QUIET" path="s" volume="0" pan="-300"/>
<Sound id="ODD" path="s" volume="loud" pan="left"/>
<Sound id="HALF" path="s" volume="0.5e0x" pan="12abc"/>
</Resources></ResourceManifest>)"));
    struct Expected {
        const char* mId;
        double mVolume;
        int mPan;
    };
    // Volume is -1 when absent or not a number and otherwise takes the leading number ("0.5e0x"
    // gives 0.5). Pan takes leading digits ("12abc" gives 12, "left" gives 0) and may be negative.
    // Every record's sound id is -1 after parsing.
    for (const Expected& e : {Expected{"PLAIN", -1.0, 0}, Expected{"QUIET", 0.0, -300}, Expected{"ODD", -1.0, 0},
                              Expected{"HALF", 0.5, 12}}) {
        EXPECT_EQ(SoundRecord(e.mId)->mVolume, e.mVolume) << e.mId;
        EXPECT_EQ(SoundRecord(e.mId)->mPan, e.mPan) << e.mId;
        EXPECT_EQ(SoundRecord(e.mId)->mSoundId, -1) << e.mId;
    }
}

TEST(ReadIntVectorTest, ItemsAreLeadingDigits) {
    struct Case {
        const char* mText;
        std::vector<int> mValues;
    };
    // Items split at commas, and each is the integer after any spaces, or 0 when none starts it.
    // Empty text yields one 0, a trailing comma adds a 0, and an overflowing number is clamped to
    // 2147483647.
    const Case cases[] = {
        {"1,2,3", {1, 2, 3}},        {"", {0}},        {"7,", {7, 0}},
        {" 4, x, -2 ,9z", {4, 0, -2, 9}}, {"99999999999", {2147483647}},
    };
    for (const Case& c : cases) {
        // Starting from {42} checks that the result replaces the vector's contents rather than
        // adding to them.
        std::vector<int> out = {42};
        Quib::ReadIntVector(c.mText, out);
        EXPECT_THAT(out, ElementsAreArray(c.mValues)) << c.mText;
    }
}

} // namespace

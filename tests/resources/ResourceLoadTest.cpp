// Loading manifest groups: images with their alpha images and grids, shared
// images, fonts and their copies, sounds, lookups, replacing and freeing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ResourceTestSupport.h"
#include "framework/graphics/ImageFont.h"
#include "framework/graphics/ImageLib.h"
#include "framework/graphics/MemoryImage.h"
#include "support/TestSupport.h"

namespace {

using namespace ResourceTest;
using ::testing::ElementsAre;
using Quib::MemoryImage;
using Quib::ResourceManager;
using Quib::ResourceManagerException;

// Opaque red in the ARGB layout the checks below use, with alpha in the top byte.
constexpr uint32_t kRed = 0xFFFF0000;

// Alpha images are read by their blue byte; the other channels must not count.
uint32_t Level(uint32_t alpha) { return 0xFF000000 | 0x00AB0000 | alpha; }

// Top byte of each pixel in row order, e.g. 0x7FFF0000 gives 0x7F.
std::vector<uint32_t> Alphas(MemoryImage* image) {
    std::vector<uint32_t> alphas;
    const uint32_t* bits = image->GetBits();
    for (int i = 0; i < image->mWidth * image->mHeight; ++i)
        alphas.push_back(bits[i] >> 24);
    return alphas;
}

// An image that tells when it is deleted.
class WatchedImage : public MemoryImage {
public:
    explicit WatchedImage(bool* deleted) : mDeleted(deleted) {}
    // mDeleted must outlive the image, since the destructor writes through it.
    ~WatchedImage() override { *mDeleted = true; }

private:
    bool* mDeleted;
};

// Boot holds seven records; Menu holds three, of which the "!program" one is counted only in the
// total over all groups. IMAGE_MASKED_AGAIN names masked.png with different case and its own alpha
// image.
const char* kFixtureManifest = R"(<ResourceManifest>
<Resources id="Boot">
  <SetDefaults path="$DIR"/>
  <Image id="IMAGE_PLAIN" path="plain.png" nopal />
  <Image id="IMAGE_MASKED" path="masked.png" alphaimage="masked_a.png" nopal />
  <Image id="IMAGE_GRID" path="grid.png" alphagrid="cel_a.png" rows="2" cols="3" nopal />
  <Image id="IMAGE_GLOW" path="glow.png" alphacolor="0x00ff00" nopal />
  <Font id="FONT_MAIN" path="main.txt" tags="outline, big" />
  <Font id="FONT_COPY" path="!ref:FONT_MAIN" tags="small" />
  <Sound id="SOUND_POP" path="pop" volume="0.5" pan="-200" />
</Resources>
<Resources id="Menu">
  <Image id="IMAGE_MASKED_AGAIN" path="MASKED.png" alphaimage="plain_a.png" nopal />
  <Image id="IMAGE_STRIP" path="strip.png" cols="4" anim="loop" framedelay="3" />
  <Image id="IMAGE_GENERATED" path="!program" />
</Resources>
</ResourceManifest>)";

class ResourceLoadTest : public ::testing::Test, public ManifestFixture {
protected:
    void WriteFixtureFiles() {
        WriteSolidPng(File("plain.png"), 2, 2, kRed);
        WriteSolidPng(File("masked.png"), 2, 2, kRed);
        // The four levels become the four alpha bytes of IMAGE_MASKED.
        WritePng(File("masked_a.png"), 2, 2, {Level(0), Level(0x40), Level(0x80), Level(0xFF)});
        // IMAGE_MASKED_AGAIN's alpha image; the checks below show its 0x11 never reaches the
        // shared image.
        WriteSolidPng(File("plain_a.png"), 2, 2, Level(0x11));
        // 7 x 5 in cels of 2 x 2: the last column and row lie outside every cel.
        WriteSolidPng(File("grid.png"), 7, 5, kRed);
        // One cel of alpha, repeated into every whole cel of IMAGE_GRID.
        WritePng(File("cel_a.png"), 2, 2, {Level(1), Level(2), Level(3), Level(4)});
        // With alphacolor, IMAGE_GLOW is built from this underscore-prefixed file alone, since
        // glow.png is never written; Level(0x20) becomes alpha 0x20 over 0x00FF00, giving
        // 0x2000FF00.
        WritePng(File("_glow.png"), 2, 1, {Level(0x20), Level(0xF0)});
        // Cut into four columns this strip gives 2-pixel cels.
        WriteSolidPng(File("strip.png"), 8, 2, kRed);
        WriteFont();
    }

    void ParseFixture() {
        WriteFixtureFiles();
        ASSERT_TRUE(Parse(kFixtureManifest)) << mManager->GetErrorText();
    }

    // Loads the group one record per call; the number of records loaded.
    int LoadOneByOne(const std::string& group) {
        // LoadNextResource returns false both at the end of the group and on the first failure, so
        // the count is the number of records that loaded before the stop.
        mManager->StartLoadResources(group);
        int loaded = 0;
        while (mManager->LoadNextResource())
            ++loaded;
        return loaded;
    }

    bool ParseOne(const std::string& entries) {
        // Wraps the records in a group "G" whose paths resolve to the fixture directory.
        return Parse("<ResourceManifest><Resources id=\"G\"><SetDefaults path=\"$DIR\"/>" + entries +
                     "</Resources></ResourceManifest>");
    }
};

TEST_F(ResourceLoadTest, FixtureLoadsGroupByGroup) {
    ParseFixture();
    // A group count leaves out "!program" records, while the empty name counts every record: Menu
    // gives 2, yet 7 + 3 = 10 over all.
    EXPECT_EQ(mManager->GetNumResources("Boot"), 7);
    EXPECT_EQ(mManager->GetNumResources("Menu"), 2);
    EXPECT_EQ(mManager->GetNumResources(""), 10);

    EXPECT_EQ(LoadOneByOne("Boot"), 7);
    EXPECT_FALSE(mManager->HadError()) << mManager->GetErrorText();
    // The compose colour taken from IMAGE_GLOW's alphacolor does not remain in the library global
    // once the group has loaded.
    EXPECT_EQ(Quib::ImageLib::gAlphaComposeColor, 0xFFFFFFu);

    EXPECT_THAT(Alphas(LoadedImage("IMAGE_MASKED")), ElementsAre(0, 0x40, 0x80, 0xFF));
    // Merging the alpha leaves the colour channels untouched, so the last pixel, alpha 0xFF, is
    // exactly kRed.
    EXPECT_EQ(LoadedImage("IMAGE_MASKED")->GetBits()[3], kRed);
    // Every whole cel takes the grid's alpha; the leftover column and row stay opaque.
    EXPECT_THAT(Alphas(LoadedImage("IMAGE_GRID")),
                ElementsAre(1, 2, 1, 2, 1, 2, 255, //
                            3, 4, 3, 4, 3, 4, 255, //
                            1, 2, 1, 2, 1, 2, 255, //
                            3, 4, 3, 4, 3, 4, 255, //
                            255, 255, 255, 255, 255, 255, 255));
    // rows and cols are stored on the image as its cel grid.
    EXPECT_EQ(LoadedImage("IMAGE_GRID")->mCelColumns, 3);
    EXPECT_EQ(LoadedImage("IMAGE_GRID")->mCelRows, 2);
    // An image that exists only as an alpha image takes the record's colour.
    const uint32_t* glow = LoadedImage("IMAGE_GLOW")->GetBits();
    EXPECT_EQ(glow[0], 0x2000FF00u);
    EXPECT_EQ(glow[1], 0xF000FF00u);

    auto* main = dynamic_cast<Quib::ImageFont*>(mManager->GetFont("FONT_MAIN"));
    auto* copy = dynamic_cast<Quib::ImageFont*>(mManager->GetFont("FONT_COPY"));
    ASSERT_TRUE(main && copy);
    EXPECT_NE(main, copy);
    // The copy is its own font object that shares the original's font data.
    EXPECT_EQ(main->mFontData, copy->mFontData);
    // Tags are split on commas and spaces and upper-cased; a copy starts from the original's tags
    // and appends its own.
    EXPECT_THAT(main->mTags, ElementsAre("OUTLINE", "BIG"));
    EXPECT_THAT(copy->mTags, ElementsAre("OUTLINE", "BIG", "SMALL"));
    EXPECT_EQ(main->StringWidth("ab"), 7);

    EXPECT_EQ(mManager->GetSoundThrow("SOUND_POP"), 0);
    // Volume and pan go to the host after the load, against the slot the load returned.
    EXPECT_THAT(mHost.mSounds.mLog, ElementsAre("load 0 " + File("pop"), "volume 0 0.5", "pan 0 -200"));

    // The second group: an image already shared is neither read nor merged again.
    int reads = mHost.mRegistry.mFileReads;
    EXPECT_EQ(LoadOneByOne("Menu"), 2);
    // Menu costs one read, strip.png: IMAGE_MASKED_AGAIN finds the image already shared under
    // masked.png, and the "!program" record reads nothing.
    EXPECT_EQ(mHost.mRegistry.mFileReads, reads + 1);
    EXPECT_EQ(LoadedImage("IMAGE_MASKED_AGAIN"), LoadedImage("IMAGE_MASKED"));
    // Because the shared image is reused, plain_a.png's alpha is never merged into it.
    EXPECT_THAT(Alphas(LoadedImage("IMAGE_MASKED_AGAIN")), ElementsAre(0, 0x40, 0x80, 0xFF));
    MemoryImage* strip = LoadedImage("IMAGE_STRIP");
    ASSERT_TRUE(strip && strip->mAnimInfo);
    EXPECT_EQ(strip->mAnimInfo->mAnimType, Quib::ANIM_LOOP);
    EXPECT_EQ(strip->mAnimInfo->mFrameDelay, 3);
    EXPECT_EQ(strip->GetCelWidth(), 2);
    // A "!program" record yields no image at load.
    EXPECT_EQ(LoadedImage("IMAGE_GENERATED"), nullptr);
    // After the group is exhausted, further calls keep returning false.
    EXPECT_FALSE(mManager->LoadNextResource());
}

TEST_F(ResourceLoadTest, LoadingWorksThroughTheGroupOnce) {
    ParseFixture();
    // LoadResources finds "Boot" under a lower-case name.
    EXPECT_TRUE(mManager->LoadResources("boot"));
    int reads = mHost.mRegistry.mFileReads;
    // Records already loaded are skipped, so a second pass loads none and reads no file.
    EXPECT_EQ(LoadOneByOne("Boot"), 0);
    EXPECT_EQ(mHost.mRegistry.mFileReads, reads);

    EXPECT_TRUE(mManager->LoadResources("Nothing"));
    // Loading an unknown group succeeds and leaves an empty entry for it in mGroups.
    EXPECT_EQ(mManager->mGroups.count("Nothing"), 1u);
    EXPECT_TRUE(mManager->mGroups["Nothing"].empty());

    ResourceManager fresh(&mHost);
    // A manager on which StartLoadResources was never called has nothing to load.
    EXPECT_FALSE(fresh.LoadNextResource());
}

TEST_F(ResourceLoadTest, AFailedRecordEndsItsGroup) {
    WriteSolidPng(File("a.png"), 1, 1, kRed);
    WriteSolidPng(File("c.png"), 1, 1, kRed);
    ASSERT_TRUE(ParseOne("<Image id=\"A\" path=\"a.png\"/><Image id=\"B\" path=\"b.png\"/>"
                         "<Image id=\"C\" path=\"c.png\"/>"));
    mManager->StartLoadResources("G");
    // A loads, then B's missing file stops the group; C is never tried.
    EXPECT_TRUE(mManager->LoadNextResource());
    EXPECT_FALSE(mManager->LoadNextResource());
    EXPECT_FALSE(mManager->LoadNextResource());
    EXPECT_TRUE(mManager->HadError());
    EXPECT_EQ(mManager->GetErrorText(), "Failed to load image: " + File("b.png"));
    EXPECT_NE(LoadedImage("A"), nullptr);
    EXPECT_EQ(LoadedImage("C"), nullptr);

    // A second full load stops at B again and still leaves C unloaded.
    EXPECT_FALSE(mManager->LoadResources("G"));
    EXPECT_EQ(LoadedImage("C"), nullptr);
    // The shared-image registry is cleared before b.png appears, after which the whole group
    // loads, C included.
    mHost.mRegistry.CleanSharedImages();
    WriteSolidPng(File("b.png"), 1, 1, kRed);
    EXPECT_TRUE(mManager->LoadResources("G"));
    EXPECT_NE(LoadedImage("C"), nullptr);
}

TEST_F(ResourceLoadTest, LoadFailuresCarryTheirTexts) {
    struct Case {
        const char* mName;
        const char* mEntry;
        std::string mText;
    };
    const Case cases[] = {
        {"alpha image missing", "<Image id=\"I\" path=\"img.png\" alphaimage=\"none.png\"/>",
         "Failed to load image: " + File("none.png")},
        {"alpha image size", "<Image id=\"I\" path=\"img.png\" alphaimage=\"small.png\"/>",
         "AlphaImage size mismatch between " + File("img.png") + " and " + File("small.png")},
        {"alpha grid missing", "<Image id=\"I\" path=\"img.png\" alphagrid=\"none.png\" cols=\"2\"/>",
         "Failed to load image: " + File("none.png")},
        {"alpha grid one pixel narrow",
         "<Image id=\"I\" path=\"wide.png\" alphagrid=\"narrow.png\" cols=\"3\" rows=\"2\"/>",
         "GridAlphaImage size mismatch between " + File("wide.png") + " and " + File("narrow.png")},
        {"sound missing", "<Sound id=\"S\" path=\"gone\"/>", "Failed to load sound: " + File("gone")},
        {"font image missing", "<Font id=\"F\" path=\"main.txt\" image=\"$DIR/none.png\"/>",
         "Failed to load image: " + File("none.png")},
        {"font descriptor missing", "<Font id=\"F\" path=\"nofont.txt\"/>",
         "Failed to load font: " + File("nofont.txt")},
        {"copy of a later font", "<Font id=\"F\" path=\"!ref:LATER\"/><Font id=\"LATER\" path=\"main.txt\"/>",
         "Ref font not found: LATER"},
    };
    for (const Case& c : cases) {
        // Each case gets its own fixture, so the directory, manager and host start fresh.
        ManifestFixture f;
        // wide.png and narrow.png set up the grid case: 300 / 3 by 100 / 2 gives 100 x 50 cels,
        // and the 99 x 50 alpha image is one pixel short.
        WriteSolidPng(f.File("img.png"), 4, 4, kRed);
        WriteSolidPng(f.File("small.png"), 4, 3, kRed);
        WriteSolidPng(f.File("wide.png"), 300, 100, kRed);
        WriteSolidPng(f.File("narrow.png"), 99, 50, kRed);
        f.WriteFont();
        // The host refuses to load a sound from this path.
        f.mHost.mSounds.mMissing.insert(f.File("gone"));
        std::string text = c.mText;
        // The expected texts were built with this test's own directory, so they are rewritten to
        // the case fixture's directory.
        for (size_t pos = 0; (pos = text.find(mDir.Path(), pos)) != std::string::npos;)
            text.replace(pos, mDir.Path().size(), f.mDir.Path());
        ASSERT_TRUE(f.mManager->ParseResourcesFile(f.WriteManifest(
            "<ResourceManifest><Resources id=\"G\"><SetDefaults path=\"$DIR\"/>" + std::string(c.mEntry) + "</Resources>")))
            << c.mName;
        EXPECT_FALSE(f.mManager->LoadResources("G")) << c.mName;
        EXPECT_EQ(f.mManager->GetErrorText(), text) << c.mName;
    }
}

TEST_F(ResourceLoadTest, AlphaGridOfExactlyOneCelFits) {
    WriteSolidPng(File("wide.png"), 300, 100, kRed);
    WriteSolidPng(File("cel.png"), 100, 50, Level(0x7F));
    ASSERT_TRUE(ParseOne("<Image id=\"I\" path=\"wide.png\" alphagrid=\"cel.png\" cols=\"3\" rows=\"2\" nopal />"));
    ASSERT_TRUE(mManager->LoadResources("G")) << mManager->GetErrorText();
    // Cels are 300 / 3 by 100 / 2 = 100 x 50, the size of cel.png. The bottom-right pixel, x 299
    // and y 99, takes cel.png's 0x7F over red, giving 0x7FFF0000.
    EXPECT_EQ(LoadedImage("I")->GetBits()[299 + 99 * 300], 0x7FFF0000u);
}

TEST_F(ResourceLoadTest, CelGridsBelowOneAreRefusedAtLoad) {
    struct Case {
        const char* mAttributes;
        const char* mText; // empty: loads
    };
    const Case cases[] = {
        {"rows=\"0\"", "Image needs at least one row and one column (rows 0, cols 1): "},
        {"cols=\"none\"", "Image needs at least one row and one column (rows 1, cols 0): "},
        {"rows=\"-2\" cols=\"3\" alphagrid=\"cel.png\"", "Image needs at least one row and one column (rows -2, cols 3): "},
        {"cols=\"0\" alphagrid=\"cel.png\"", "Image needs at least one row and one column (rows 1, cols 0): "},
        {"rows=\"1\" cols=\"2\" alphagrid=\"cel.png\"", ""},
    };
    for (const Case& c : cases) {
        ManifestFixture f;
        WriteSolidPng(f.File("img.png"), 4, 2, kRed);
        WriteSolidPng(f.File("cel.png"), 2, 2, Level(9));
        ASSERT_TRUE(f.mManager->ParseResourcesFile(f.WriteManifest(
            "<ResourceManifest><Resources id=\"G\"><SetDefaults path=\"$DIR\"/><Image id=\"I\" path=\"img.png\" " +
            std::string(c.mAttributes) + " /></Resources>")));
        // An empty mText means the record must load with no error text.
        std::string expected = *c.mText ? c.mText + f.File("img.png") : "";
        EXPECT_EQ(f.mManager->LoadResources("G"), expected.empty()) << c.mAttributes;
        EXPECT_EQ(f.mManager->GetErrorText(), expected) << c.mAttributes;
        // A refused record is rejected before its image file is read.
        EXPECT_EQ(f.mHost.mRegistry.mFileReads, expected.empty() ? 1 : 0) << c.mAttributes;
        // LoadImage gives a null shared image while the record stays refused.
        EXPECT_EQ(f.mManager->LoadImage("I").mSharedImage == nullptr, !expected.empty()) << c.mAttributes;
    }
}

TEST_F(ResourceLoadTest, LongTagListsAreSplitWhole) {
    WriteFont();
    std::string tags;
    // Commas, tabs, CR LF and spaces all separate tags here.
    for (int i = 0; i < 300; ++i)
        tags += "tag" + std::to_string(i) + (i % 3 == 0 ? ",\t" : i % 3 == 1 ? "\r\n" : " ");
    // The list runs past 1023 characters, so all 300 tags must survive the split.
    ASSERT_GT(tags.size(), 1023u);
    ASSERT_TRUE(ParseOne("<Font id=\"F\" path=\"main.txt\" tags=\"" + tags + "\"/>"));
    ASSERT_TRUE(mManager->LoadResources("G")) << mManager->GetErrorText();
    auto* font = dynamic_cast<Quib::ImageFont*>(mManager->GetFont("F"));
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(font->mTags.size(), 300u);
    EXPECT_EQ(font->mTags.front(), "TAG0");
    EXPECT_EQ(font->mTags.back(), "TAG299");
}

TEST_F(ResourceLoadTest, ImageOptionsReachTheImage) {
    struct Case {
        const char* mAttributes;
        uint32_t mPixel;
        bool m3D;
        int32_t mTextureFlags;
        bool mPurged;
        bool mPalettized;
    };
    const Case cases[] = {
        {"nopal", kRed, false, 0, false, false},
        {"", kRed, false, 0, false, true},
        {"nopal a4r4g4b4 a8r8g8b8 minsubdivide", kRed, false, 13, false, false},
        {"nopal nobits", kRed, false, 0, true, false},
        {"nopal nobits2d", kRed, false, 0, true, false},
        {"nopal nobits3d", kRed, false, 0, false, false},
        {"nopal ddsurface", kRed, false, 0, true, false},
        {"nopal ddsurface", 0x80FF0000, false, 0, false, false},
    };
    for (const Case& c : cases) {
        ManifestFixture f;
        f.mHost.m3D = c.m3D;
        WriteSolidPng(f.File("img.png"), 2, 2, c.mPixel);
        ASSERT_TRUE(f.mManager->ParseResourcesFile(f.WriteManifest(
            "<ResourceManifest><Resources id=\"G\"><SetDefaults path=\"$DIR\"/><Image id=\"I\" path=\"img.png\" " +
            std::string(c.mAttributes) + " /></Resources>")));
        ASSERT_TRUE(f.mManager->LoadResources("G")) << c.mAttributes;
        MemoryImage* image = f.LoadedImage("I");
        EXPECT_EQ(image->mTextureFlags, c.mTextureFlags) << c.mAttributes;
        EXPECT_EQ(image->mPurgeBits, c.mPurged) << c.mAttributes;
        EXPECT_EQ(image->mBits == nullptr, c.mPurged || c.mPalettized) << c.mAttributes;
        EXPECT_EQ(image->mColorTable != nullptr, c.mPalettized) << c.mAttributes;
        EXPECT_FALSE(image->mAnimInfo) << c.mAttributes;
    }
}

TEST_F(ResourceLoadTest, LookupsThrowForWhatIsNotLoaded) {
    ParseFixture();
    // A lookup of a record that was never loaded throws and sets the error text.
    EXPECT_THROW(mManager->GetImageThrow("IMAGE_PLAIN"), ResourceManagerException);
    EXPECT_EQ(mManager->GetErrorText(), "Image resource not found: IMAGE_PLAIN");
    // The first failure stays the text of later throws.
    try {
        mManager->GetFontThrow("FONT_MAIN");
        FAIL() << "no throw";
    } catch (const ResourceManagerException& e) {
        EXPECT_EQ(e.mText, "Image resource not found: IMAGE_PLAIN");
    }
    // GetFont returns null instead of throwing.
    EXPECT_EQ(mManager->GetFont("FONT_MAIN"), nullptr);

    // LoadImage loads a single record on demand, after which the throwing lookup finds the same
    // image.
    Quib::SharedImageRef loaded = mManager->LoadImage("IMAGE_PLAIN");
    EXPECT_NE(static_cast<MemoryImage*>(loaded), nullptr);
    EXPECT_EQ(static_cast<MemoryImage*>(mManager->GetImageThrow("IMAGE_PLAIN")), static_cast<MemoryImage*>(loaded));
    // An unknown name and a "!program" record both give a null shared image.
    EXPECT_EQ(mManager->LoadImage("IMAGE_NONE").mSharedImage, nullptr);
    EXPECT_EQ(mManager->LoadImage("IMAGE_GENERATED").mSharedImage, nullptr);

    ASSERT_TRUE(mManager->LoadResources("Boot"));
    // After the successful group load no error is set, and the next failed lookup sets a fresh
    // text that stays for the throw after it.
    EXPECT_FALSE(mManager->HadError());
    EXPECT_NE(mManager->GetFontThrow("FONT_COPY"), nullptr);
    EXPECT_THROW(mManager->GetSoundThrow("SOUND_NONE"), ResourceManagerException);
    EXPECT_EQ(mManager->GetErrorText(), "Sound resource not found: SOUND_NONE");
    // Asking for an image record as a font throws as well.
    EXPECT_THROW(mManager->GetFontThrow("IMAGE_PLAIN"), ResourceManagerException);
    EXPECT_EQ(mManager->GetErrorText(), "Sound resource not found: SOUND_NONE");
}

TEST_F(ResourceLoadTest, ReplacedImagesAreOwnedUntilTheFileComesBack) {
    ParseFixture();
    bool fileRecordImageDeleted = false;
    bool programImageDeleted = false;
    auto* forFile = new WatchedImage(&fileRecordImageDeleted);
    auto* forProgram = new WatchedImage(&programImageDeleted);
    // Replacing succeeds for both a file record and a "!program" record, and fails for a name with
    // no record.
    EXPECT_TRUE(mManager->ReplaceImage("IMAGE_STRIP", forFile));
    EXPECT_TRUE(mManager->ReplaceImage("IMAGE_GENERATED", forProgram));
    EXPECT_FALSE(mManager->ReplaceImage("IMAGE_NONE", nullptr));
    EXPECT_EQ(static_cast<MemoryImage*>(mManager->GetImageThrow("IMAGE_STRIP")), forFile);
    EXPECT_EQ(static_cast<MemoryImage*>(mManager->GetImageThrow("IMAGE_GENERATED")), forProgram);

    ASSERT_TRUE(mManager->LoadResources("Menu")) << mManager->GetErrorText();
    // Loading the group brings IMAGE_STRIP back from its file and deletes the replacement it held.
    EXPECT_TRUE(fileRecordImageDeleted);
    EXPECT_NE(LoadedImage("IMAGE_STRIP"), nullptr);
    // A "!program" record has no file to reload, so its replacement survives the load and is
    // deleted only when the group is freed.
    EXPECT_FALSE(programImageDeleted);
    EXPECT_EQ(static_cast<MemoryImage*>(mManager->GetImageThrow("IMAGE_GENERATED")), forProgram);

    mManager->DeleteResources("Menu");
    EXPECT_TRUE(programImageDeleted);
}

TEST_F(ResourceLoadTest, FreeingAGroupLetsItLoadAgain) {
    ParseFixture();
    ASSERT_TRUE(mManager->LoadResources("Boot"));
    ASSERT_TRUE(mManager->LoadResources("Menu"));
    mHost.mSounds.mLog.clear();
    mManager->DeleteResources("Boot");
    // Freeing a group releases its sound slot with the host and resets the record's id to -1.
    EXPECT_THAT(mHost.mSounds.mLog, ElementsAre("release 0"));
    EXPECT_EQ(SoundRecord("SOUND_POP")->mSoundId, -1);
    EXPECT_EQ(mManager->GetFont("FONT_MAIN"), nullptr);
    EXPECT_EQ(LoadedImage("IMAGE_PLAIN"), nullptr);
    // The group's images go; another group's hold on a shared one keeps it.
    EXPECT_NE(LoadedImage("IMAGE_MASKED_AGAIN"), nullptr);

    ASSERT_TRUE(mManager->LoadResources("Boot")) << mManager->GetErrorText();
    // The reload takes slot 0 again, the slot released above.
    EXPECT_EQ(mManager->GetSoundThrow("SOUND_POP"), 0);
    EXPECT_NE(mManager->GetFont("FONT_COPY"), nullptr);

    // The empty name frees every group.
    mManager->DeleteResources("");
    for (const char* id : {"IMAGE_PLAIN", "IMAGE_STRIP", "IMAGE_MASKED_AGAIN"})
        EXPECT_EQ(LoadedImage(id), nullptr) << id;
}

TEST_F(ResourceLoadTest, GroupNamesCountAndFreeExactly) {
    WriteSolidPng(File("a.png"), 1, 1, kRed);
    ASSERT_TRUE(Parse("<ResourceManifest><Resources id=\"Menu\"><SetDefaults path=\"$DIR\"/>"
                      "<Image id=\"A\" path=\"a.png\"/></Resources><Resources id=\"MENU\">"
                      "<Image id=\"B\" path=\"a.png\" variant=\"2\"/><Image id=\"P\" path=\"!program\"/>"
                      "</Resources></ResourceManifest>"));
    // Counting is exact on the group name: "Menu" and "MENU" are separate groups and "menu"
    // matches neither.
    EXPECT_EQ(mManager->GetNumResources("Menu"), 1);
    EXPECT_EQ(mManager->GetNumResources("MENU"), 1);
    EXPECT_EQ(mManager->GetNumResources("menu"), 0);
    EXPECT_EQ(mManager->GetNumResources(""), 3);
    // Loading ignores case, so "menu" loads both groups; that is why B is loaded when "Menu" alone
    // is freed below.
    ASSERT_TRUE(mManager->LoadResources("menu"));
    // variant="2" keeps B from sharing A's image although both name a.png.
    EXPECT_NE(LoadedImage("A"), LoadedImage("B"));
    mManager->DeleteResources("Menu");
    EXPECT_EQ(LoadedImage("A"), nullptr);
    EXPECT_NE(LoadedImage("B"), nullptr);
}

TEST_F(ResourceLoadTest, SoundsGetTheirBaseVolumeAndPan) {
    ASSERT_TRUE(ParseOne("<Sound id=\"A\" path=\"a\" volume=\"-0.5\" pan=\"0\"/>"
                         "<Sound id=\"B\" path=\"b\" volume=\"0.0\" pan=\"300\"/>"
                         "<Sound id=\"C\" path=\"c\"/>"));
    ASSERT_TRUE(mManager->LoadResources("G"));
    // Slots are handed out in record order, 0, 1, 2. A's negative volume and zero pan send nothing
    // to the host, B's 0.0 volume and 300 pan are both sent, and C has no settings.
    EXPECT_THAT(mHost.mSounds.mLog, ElementsAre("load 0 " + File("a"), "load 1 " + File("b"), "volume 1 0",
                                                "pan 1 300", "load 2 " + File("c")));
}

TEST_F(ResourceLoadTest, SoundSlotsRunOut) {
    std::string entries;
    for (char name : std::string("ABCDE"))
        entries += std::string("<Sound id=\"") + name + "\" path=\"s\"/>";
    ASSERT_TRUE(ParseOne(entries));
    // The host offers four sound slots here, so the fifth record fails and ends the group.
    EXPECT_EQ(LoadOneByOne("G"), 4);
    EXPECT_EQ(mManager->GetErrorText(), "Out of free sound ids");
    EXPECT_EQ(SoundRecord("E")->mSoundId, -1);
}

TEST_F(ResourceLoadTest, WithoutSoundSlotsSoundsAreOnlyCounted) {
    mHost.mSoundsOn = false;
    WriteSolidPng(File("a.png"), 1, 1, kRed);
    ASSERT_TRUE(ParseOne("<Sound id=\"S\" path=\"s\"/><Image id=\"A\" path=\"a.png\"/>"));
    EXPECT_EQ(mManager->GetNumResources("G"), 2);
    // With sounds off, only one call reports a record loaded, no error is set and the sound keeps
    // id -1.
    EXPECT_EQ(LoadOneByOne("G"), 1);
    EXPECT_FALSE(mManager->HadError());
    EXPECT_EQ(SoundRecord("S")->mSoundId, -1);
}

TEST_F(ResourceLoadTest, StripFontsAndSystemFontsLoadFromFiles) {
    WriteSolidPng(File("strip.png"), 5, 4, 0xFFFFFFFF);
    TestSupport::WriteFile(File("strip.txt"), "2 4\na 2\nb 3\n");
    WriteFont();
    // A strip font takes its image from an explicit path; "!sys:" loads a system font from the
    // named descriptor with the given size.
    ASSERT_TRUE(ParseOne("<Font id=\"STRIP\" path=\"strip.txt\" image=\"" + File("strip.png") + "\"/>"
                         "<Font id=\"SYS\" path=\"!sys:" + File("main.txt") + "\" size=\"9\"/>"));
    ASSERT_TRUE(mManager->LoadResources("G")) << mManager->GetErrorText();
    // 'b' is 3 wide, as strip.txt lists it.
    EXPECT_EQ(mManager->GetFont("STRIP")->CharWidth('b'), 3);
    EXPECT_NE(FontRecord("STRIP")->mImage, nullptr);
    EXPECT_EQ(mManager->GetFont("SYS")->CharWidth('b'), 4);
}

} // namespace

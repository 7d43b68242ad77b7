// The game's generated resource bindings: every name has the id of the table,
// ids and names translate both ways, and a group's binding function fills
// its globals from what the manager has loaded.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>

#include "ResourceIdList.h"
#include "ResourceTestSupport.h"
#include "framework/graphics/MemoryImage.h"
#include "game/res/Res.h"
#include "support/TestSupport.h"

namespace {

using namespace ResourceTest;
using ResGen::ResourceIdEntry;

// Pins three ids of the generated header at compile time, so a regenerated table that moves any of
// them fails the build before any test runs.
static_assert(Quib::FONT_OVERLOAD16OUTLINE_ID == 14);
static_assert(Quib::IMAGE_BALLPEG_ID == 300);
static_assert(Quib::RESOURCE_ID_MAX == 564);

// Reads the id list once into a function-local static shared by every test in this file; the
// reader throws std::runtime_error on a damaged table, so a bad table fails at the first call
// here.
const std::vector<ResourceIdEntry>& Table() {
    static const std::vector<ResourceIdEntry> entries = ResGen::ReadResourceIdList(RESOURCE_ID_TABLE);
    return entries;
}

TEST(ResourceIdTableTest, EveryNameRoundTripsThroughItsId) {
    // The ids are not dense: 564 ids with 542 names leaves 22 unused, namely 233 inside MainMenu
    // (220..245 holds only 25 images) and 528..548 between Adventure and Credits.
    ASSERT_EQ(Table().size(), 542u);
    std::set<int> assigned;
    for (const ResourceIdEntry& entry : Table()) {
        // Each name must map to its id and back, and its id must own a slot in gResources.
        EXPECT_EQ(Quib::GetIdByStringId(entry.mName.c_str()), entry.mId) << entry.mName;
        EXPECT_STREQ(Quib::GetStringIdById(entry.mId), entry.mName.c_str());
        EXPECT_NE(Quib::gResources[entry.mId], nullptr) << entry.mName;
        assigned.insert(entry.mId);
    }
    // Every id that no entry claims must yield an empty name and a null slot.
    for (int id = 0; id < Quib::RESOURCE_ID_MAX; ++id) {
        if (assigned.count(id) == 0) {
            EXPECT_STREQ(Quib::GetStringIdById(id), "") << id;
            EXPECT_EQ(Quib::gResources[id], nullptr) << id;
        }
    }
    // The slot at RESOURCE_ID_MAX itself is read, so gResources reaches one past the last id and
    // keeps that slot null.
    EXPECT_EQ(Quib::gResources[Quib::RESOURCE_ID_MAX], nullptr);
    // gResources holds the addresses of the globals rather than their values, so it sees whatever
    // a later binding stores in them.
    EXPECT_EQ(Quib::gResources[Quib::IMAGE_BALLPEG_ID], &Quib::IMAGE_BALLPEG);
    EXPECT_EQ(Quib::gResources[Quib::SOUND_MOONLIGHT_ID], &Quib::SOUND_MOONLIGHT);
    EXPECT_EQ(Quib::gResources[Quib::FONT_OVERLOAD16OUTLINE_ID], &Quib::FONT_OVERLOAD16OUTLINE);
}

TEST(ResourceIdTableTest, IdsAndGroupsAreTheListedOnes) {
    // Spot checks of ids at group edges and in each kind, independent of the table file.
    const std::map<std::string, int> namedIds = {
        {"IMAGE_SCREENFRAMELEFT", 0},   {"FONT_OVERLOAD16", 13},          {"FONT_OVERLOAD16OUTLINE", 14},
        {"FONT_OVERLOAD16OUTLINE2", 15}, {"FONT_PLAIN", 39},              {"FONT_BONK", 50},
        {"FONT_OVERLOAD10OUTLINE", 58}, {"FONT_PLAINOUTLINE", 63},        {"FONT_PLAIN2BIGOUTLINE", 66},
        {"SOUND_LEVELDONE", 87},        {"SOUND_SCORECOUNTER", 111},      {"SOUND_POWERUP_GUIDE", 130},
        {"SOUND_POWERUP_LIGHTNING", 140}, {"IMAGE_MM_FLAME_01", 226},     {"IMAGE_MM_BICYCLE", 232},
        {"IMAGE_MM_CERTIFICATE", 234},  {"IMAGE_BALLPEG", 300},           {"IMAGE_DLG_INSTRUCTIONS", 412},
        {"IMAGE_TROPHY_PORTRAIT_1", 423}, {"IMAGE_TROPHY_PORTRAIT_HIDDEN_1", 437},
        {"IMAGE_TROPHY_PARTICLE1", 453}, {"IMAGE_CHR_CHARACTER1", 479},   {"IMAGE_CHR_CHARACTER_ADV1", 491},
        {"IMAGE_CHR_CHARACTER_NEW1", 503}, {"IMAGE_ADV_RESTART_COVER", 527}, {"IMAGE_CREDITS_TARVO", 549},
        {"IMAGE_CREDITS_TROPHY_ALLCLEAR", 563},
    };
    for (const auto& [name, id] : namedIds)
        EXPECT_EQ(Quib::GetIdByStringId(name.c_str()), id) << name;

    // First and last id seen for a group, with its record count by kind.
    struct Group {
        int mFirst, mLast, mImages, mSounds, mFonts;
    };
    const std::map<std::string, Group> groups = {
        {"Init", {0, 15, 12, 1, 3}},        {"Load", {16, 38, 23, 0, 0}},      {"LoadingThread", {39, 165, 0, 94, 33}},
        {"Interface", {166, 196, 31, 0, 0}}, {"IP", {197, 219, 23, 0, 0}},     {"MainMenu", {220, 245, 25, 0, 0}},
        {"LevelSelect", {246, 260, 15, 0, 0}}, {"Help", {261, 264, 4, 0, 0}},  {"Game", {265, 371, 107, 0, 0}},
        {"Dialog", {372, 421, 50, 0, 0}},   {"Trophy", {422, 476, 55, 0, 0}},  {"Character", {477, 514, 38, 0, 0}},
        {"LuckySpin", {515, 524, 10, 0, 0}}, {"Story", {525, 525, 1, 0, 0}},   {"Adventure", {526, 527, 2, 0, 0}},
        {"Credits", {549, 563, 15, 0, 0}},
    };
    std::map<std::string, Group> seen;
    for (const ResourceIdEntry& entry : Table()) {
        // The first entry of a group creates its record with that id as both ends; later entries
        // only move mLast.
        auto [it, added] = seen.try_emplace(entry.mGroup, Group{entry.mId, entry.mId, 0, 0, 0});
        Group& g = it->second;
        // The reader already refuses an id that does not exceed the one before it, so within a
        // group the ids rise too; gaps are allowed, as MainMenu shows.
        EXPECT_TRUE(added || g.mLast < entry.mId) << entry.mName;
        g.mLast = entry.mId;
        (entry.mKind == "IMAGE" ? g.mImages : entry.mKind == "SOUND" ? g.mSounds : g.mFonts)++;
    }
    // Equal sizes mean the table has no group outside the expected list; each expected group is
    // then compared field by field.
    ASSERT_EQ(seen.size(), groups.size());
    for (const auto& [name, expected] : groups) {
        const Group& g = seen[name];
        EXPECT_EQ(g.mFirst, expected.mFirst) << name;
        EXPECT_EQ(g.mLast, expected.mLast) << name;
        EXPECT_EQ(g.mImages, expected.mImages) << name;
        EXPECT_EQ(g.mSounds, expected.mSounds) << name;
        EXPECT_EQ(g.mFonts, expected.mFonts) << name;
    }
}

TEST(ResourceIdTableTest, NamesAndIdsOutsideTheTable) {
    // Lookup by name is case-sensitive, and any name not in the table, the empty one included,
    // yields RESOURCE_ID_MAX.
    for (const char* name : {"image_screenframeleft", "IMAGE_NOTHING", ""})
        EXPECT_EQ(Quib::GetIdByStringId(name), Quib::RESOURCE_ID_MAX) << name;
    // The ids cover the end marker, the gap 528..548, the lone gap 233, a negative id and one far
    // past the end.
    for (int id : {564, 530, 233, -1, 100000})
        EXPECT_STREQ(Quib::GetStringIdById(id), "") << id;
    // Typed lookups give null both for an unassigned id and for an id that belongs to another
    // kind, as with a font id asked for as an image.
    EXPECT_EQ(Quib::GetImageById(233), nullptr);
    EXPECT_EQ(Quib::GetImageById(Quib::FONT_PLAIN_ID), nullptr);
    EXPECT_EQ(Quib::GetFontById(-1), nullptr);
    EXPECT_EQ(Quib::GetSoundById(Quib::RESOURCE_ID_MAX), 0);
}

TEST(ResourceIdTableTest, TheReaderRefusesDamagedTables) {
    struct Case {
        const char* mText;
        const char* mError;
    };
    // Each error names the table path, then ":line:", and comment lines count toward the line
    // number, as "# c" shows. A name must carry its kind as prefix and use no '-', ids must be
    // non-negative integers that rise from line to line, and a name may not repeat even under a
    // rising id.
    const Case cases[] = {
        {"IMAGE IMAGE_A 0\n", ":1: expected KIND NAME ID GROUP"},
        {"# c\nIMAGE IMAGE_A 0 G extra\n", ":2: expected KIND NAME ID GROUP"},
        {"MUSIC MUSIC_A 0 G\n", ":1: unknown kind MUSIC"},
        {"SOUND IMAGE_A 0 G\n", ":1: bad name IMAGE_A"},
        {"IMAGE IMAGE_A-B 0 G\n", ":1: bad name IMAGE_A-B"},
        {"IMAGE IMAGE_A x G\n", ":1: bad id x"},
        {"IMAGE IMAGE_A -1 G\n", ":1: bad id -1"},
        {"IMAGE IMAGE_A 3 G\nIMAGE IMAGE_B 3 G\n", ":2: id 3 does not follow 3"},
        {"IMAGE IMAGE_A 3 G\nSOUND SOUND_A 4 G\nIMAGE IMAGE_A 5 G\n", ":3: repeated name IMAGE_A"},
    };
    TestSupport::TempDir dir;
    // Every case rewrites the same file in one temporary directory.
    for (const Case& c : cases) {
        std::string path = dir.File("ids.txt");
        TestSupport::WriteFile(path, c.mText);
        try {
            ResGen::ReadResourceIdList(path);
            // Reaching this line means the reader accepted the damaged text.
            ADD_FAILURE() << c.mText;
        } catch (const std::runtime_error& error) {
            // The expected message is the path passed in, followed by the case's ":line: text"
            // suffix.
            EXPECT_EQ(std::string(error.what()), path + c.mError);
        }
    }
}

class ResBindingsTest : public ::testing::Test, public ManifestFixture {
protected:
    // The globals start and end empty: they would point into a dead manager.
    ResBindingsTest() { Quib::UnbindResources(); }
    ~ResBindingsTest() override { Quib::UnbindResources(); }

    // A manifest declaring the table's groups: images from one file, sounds
    // from one name, the first font of a group from the descriptor and the
    // others as copies of it.
    void ParseGroups(const std::set<std::string>& groups) {
        // Every image record reads this one 2 x 2 file and every font record depends on the
        // descriptor WriteFont leaves in the directory.
        WriteSolidPng(File("img.png"), 2, 2, 0xFF0000FF);
        WriteFont();
        std::string text = "<ResourceManifest>";
        for (const std::string& group : groups) {
            // SetDefaults points relative paths at the fixture directory, which is why the error
            // texts in these tests are built with File().
            text += "<Resources id=\"" + group + "\"><SetDefaults path=\"$DIR\"/>";
            std::string firstFont;
            // The whole table is scanned for each group, so records appear in table order.
            for (const ResourceIdEntry& entry : Table()) {
                if (entry.mGroup != group)
                    continue;
                std::string id = " id=\"" + entry.mName + "\"";
                if (entry.mKind == "IMAGE") {
                    text += "<Image" + id + " path=\"img.png\"/>";
                } else if (entry.mKind == "SOUND") {
                    text += "<Sound" + id + " path=\"snd\"/>";
                } else {
                    // The first font of a group loads main.txt and later ones are "!ref:" copies
                    // of it; a ref must name a font earlier in the group, so the order matters. In
                    // Init, FONT_OVERLOAD16 (13) loads the file and 14 and 15 copy it.
                    text += "<Font" + id + " path=\"" + (firstFont.empty() ? "main.txt" : "!ref:" + firstFont) + "\"/>";
                    if (firstFont.empty())
                        firstFont = entry.mName;
                }
            }
            text += "</Resources>";
        }
        ASSERT_TRUE(Parse(text + "</ResourceManifest>")) << mManager->GetErrorText();
    }
};

TEST_F(ResBindingsTest, AGroupBindsEveryKind) {
    // Init has 12 images, 1 sound and 3 fonts, so one group exercises all three kinds.
    ParseGroups({"Init"});
    ASSERT_TRUE(mManager->LoadResources("Init")) << mManager->GetErrorText();
    EXPECT_TRUE(Quib::ExtractResourcesByName(mManager.get(), "Init"));
    EXPECT_EQ(Quib::FONT_OVERLOAD16, mManager->GetFont("FONT_OVERLOAD16"));
    EXPECT_EQ(Quib::FONT_OVERLOAD16OUTLINE2, mManager->GetFont("FONT_OVERLOAD16OUTLINE2"));
    // A copy font is a distinct object, so only non-null and the id lookup are checked for it.
    EXPECT_NE(Quib::FONT_OVERLOAD16OUTLINE, nullptr);
    EXPECT_EQ(Quib::GetFontById(Quib::FONT_OVERLOAD16OUTLINE_ID), Quib::FONT_OVERLOAD16OUTLINE);
    EXPECT_EQ(Quib::IMAGE_WIN_CLOSE, LoadedImage("IMAGE_WIN_CLOSE"));
    EXPECT_NE(Quib::IMAGE_SCREENFRAMELEFT, nullptr);
    EXPECT_EQ(Quib::GetImageById(Quib::IMAGE_SCREENFRAMELEFT_ID), Quib::IMAGE_SCREENFRAMELEFT);
    // The one sound in Init takes the host's first slot, 0, as the single load line in the log
    // confirms.
    EXPECT_EQ(Quib::SOUND_MOONLIGHT, 0);
    EXPECT_EQ(Quib::GetSoundById(Quib::SOUND_MOONLIGHT_ID), 0);
    EXPECT_THAT(mHost.mSounds.mLog, ::testing::ElementsAre("load 0 " + File("snd")));
}

TEST_F(ResBindingsTest, AGroupNotLoadedBindsUpToItsFirstMissingResource) {
    ParseGroups({"Help", "Init"});
    // Binding by name matches group names exactly, unlike LoadResources, and an unknown or wrongly
    // cased name fails without setting an error.
    EXPECT_FALSE(Quib::ExtractResourcesByName(mManager.get(), "init"));
    EXPECT_FALSE(Quib::ExtractResourcesByName(mManager.get(), "Nothing"));
    EXPECT_FALSE(mManager->HadError());

    // Only two of Help's four images are loaded, one at a time, leaving the group incomplete.
    mManager->LoadImage("IMAGE_HELP_BUTTONOVERLAY");
    mManager->LoadImage("IMAGE_HELP_MODES");
    // Binding stops at the first image that is not loaded. It reaches IMAGE_HELP_ICONS after
    // IMAGE_HELP_BUTTONOVERLAY and before IMAGE_HELP_MODES, so MODES stays null although loaded.
    EXPECT_FALSE(Quib::ExtractHelpResources(mManager.get()));
    EXPECT_EQ(mManager->GetErrorText(), "Image resource not found: IMAGE_HELP_ICONS");
    EXPECT_EQ(Quib::IMAGE_HELP_BUTTONOVERLAY, LoadedImage("IMAGE_HELP_BUTTONOVERLAY"));
    EXPECT_EQ(Quib::IMAGE_HELP_MODES, nullptr);

    // Init is not loaded either, so it fails at once and binds none of its fonts; the error text
    // stays the earlier one.
    EXPECT_FALSE(Quib::ExtractInitResources(mManager.get()));
    EXPECT_EQ(mManager->GetErrorText(), "Image resource not found: IMAGE_HELP_ICONS");
    EXPECT_EQ(Quib::FONT_OVERLOAD16, nullptr);

    // Once all of Help is loaded, binding succeeds and each id's global equals the manager's
    // image.
    ASSERT_TRUE(mManager->LoadResources("Help"));
    EXPECT_TRUE(Quib::ExtractHelpResources(mManager.get()));
    for (int id = Quib::IMAGE_HELP_SCREEN_ID; id <= Quib::IMAGE_HELP_ICONS_ID; ++id)
        EXPECT_EQ(Quib::GetImageById(id), LoadedImage(Quib::GetStringIdById(id))) << id;
}

TEST_F(ResBindingsTest, UnbindingAGroupEmptiesItsGlobalsAlone) {
    ParseGroups({"Help", "Init"});
    for (const char* group : {"Help", "Init"}) {
        ASSERT_TRUE(mManager->LoadResources(group)) << mManager->GetErrorText();
        // Both groups are loaded and bound, so their globals are non-null before the unbinding
        // below.
        ASSERT_TRUE(Quib::ExtractResourcesByName(mManager.get(), group));
    }
    // Unbinding by name is also case-exact: "help" matches nothing and leaves Help's globals in
    // place.
    EXPECT_FALSE(Quib::UnbindResourcesByName("help"));
    EXPECT_NE(Quib::IMAGE_HELP_ICONS, nullptr);

    // Unbinding Help nulls exactly the ids of its range, and Init's font and image bindings stay.
    EXPECT_TRUE(Quib::UnbindResourcesByName("Help"));
    for (int id = Quib::IMAGE_HELP_SCREEN_ID; id <= Quib::IMAGE_HELP_ICONS_ID; ++id)
        EXPECT_EQ(Quib::GetImageById(id), nullptr) << id;
    EXPECT_EQ(Quib::FONT_OVERLOAD16, mManager->GetFont("FONT_OVERLOAD16"));
    EXPECT_EQ(Quib::IMAGE_WIN_CLOSE, LoadedImage("IMAGE_WIN_CLOSE"));

    // The full unbind clears the remaining globals as well.
    Quib::UnbindResources();
    EXPECT_EQ(Quib::FONT_OVERLOAD16, nullptr);
    EXPECT_EQ(Quib::IMAGE_WIN_CLOSE, nullptr);
}

TEST_F(ResBindingsTest, ImagesByIdLoadAndReplace) {
    WriteSolidPng(File("img.png"), 2, 2, 0xFF0000FF);
    ASSERT_TRUE(Parse("<ResourceManifest><Resources id=\"Adventure\"><SetDefaults path=\"$DIR\"/>"
                      "<Image id=\"IMAGE_ADV_ADVENTURE\" path=\"img.png\"/>"
                      "<Image id=\"IMAGE_ADV_RESTART_COVER\" path=\"gone.png\"/></Resources></ResourceManifest>"));
    // Loading by id loads the record through the manager and also stores the result in the
    // matching global.
    Quib::Image* adventure = Quib::LoadImageById(mManager.get(), Quib::IMAGE_ADV_ADVENTURE_ID);
    EXPECT_NE(adventure, nullptr);
    EXPECT_EQ(Quib::IMAGE_ADV_ADVENTURE, adventure);

    // The global is preset so the next line shows that a failed load writes null over it.
    Quib::IMAGE_ADV_RESTART_COVER = adventure;
    EXPECT_EQ(Quib::LoadImageById(mManager.get(), Quib::IMAGE_ADV_RESTART_COVER_ID), nullptr);
    EXPECT_EQ(Quib::IMAGE_ADV_RESTART_COVER, nullptr);
    EXPECT_EQ(mManager->GetErrorText(), "Failed to load image: " + File("gone.png"));

    // Allocated with new because the manager's IMAGE_ADV_RESTART_COVER record takes it over, as
    // the lookup below shows; the peg further down has no record and so stays in a unique_ptr.
    auto* cover = new Quib::MemoryImage();
    Quib::ReplaceImageById(mManager.get(), Quib::IMAGE_ADV_RESTART_COVER_ID, cover);
    EXPECT_EQ(Quib::IMAGE_ADV_RESTART_COVER, cover);
    EXPECT_EQ(LoadedImage("IMAGE_ADV_RESTART_COVER"), cover);

    // Without a record of that name the global still takes the image, which stays ours.
    auto peg = std::make_unique<Quib::MemoryImage>();
    Quib::ReplaceImageById(mManager.get(), Quib::IMAGE_BALLPEG_ID, peg.get());
    EXPECT_EQ(Quib::IMAGE_BALLPEG, peg.get());
}

} // namespace

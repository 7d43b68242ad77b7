// The generated stage, challenge and level-pack files as the catalogues read
// them: twelve stages of five levels named by the level table, story texts
// everywhere, keepsakes whose pictures load and whose curves run, a credits
// script that uses every command, fair challenges whose levels and
// characters exist, and a level pack that loads through the pack layer.
//
// A level the table lists but the content tool did not generate fails the
// tests with its name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "LevelTable.h"
#include "catalogue/StageCatalogueSupport.h"
#include "framework/app/CurvedVal.h"
#include "framework/graphics/ImageLib.h"
#include "game/board/LevelFile.h"
#include "game/playfield/PlayfieldStatics.h"
#include "orv/ConfigParser.h"
#include "pak/PakInterface.h"

namespace {

using CatalogueTest::FakeHost;
using LevelTableData::LevelRow;
using LevelTableData::LevelTable;
using Quib::LevelInfo;
using Quib::StageInfo;

// Keys of a configuration file, lower-cased, in groups and out of them.
std::set<std::string> KeysOf(const std::string& path)
{
    // Only key items are kept, and group starts and ends are passed over, so keys inside and
    // outside groups land in one set. A trailing colon is stripped and the key lower-cased, so
    // "Level:" and "level" count as one key.
    std::set<std::string> keys;
    Quib::ConfigParser parser(true);
    parser.Open(path);
    while (parser.ReadNext()) {
        if (parser.mItemKind != Quib::ConfigParser::ITEM_KEY)
            continue;
        std::string key = parser.GetKey();
        if (!key.empty() && key.back() == ':')
            key.pop_back();
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        keys.insert(key);
    }
    return keys;
}

std::set<std::string> Lower(std::initializer_list<const char*> names)
{
    std::set<std::string> lower;
    // Each name is copied by value into a std::string, so transform can lower-case the copy. The
    // expected sets then compare with KeysOf regardless of case.
    for (std::string name : names) {
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        lower.insert(name);
    }
    return lower;
}

std::vector<uint8_t> ReadThroughPacks(const std::string& path)
{
    std::vector<uint8_t> bytes;
    // Reading goes through the pack layer in 4096-byte chunks until p_fread returns 0. A file that
    // does not open gives an empty vector, which the tests treat as a level not generated yet.
    PFILE* file = p_fopen(path.c_str(), "rb");
    if (!file)
        return bytes;
    uint8_t buffer[4096];
    for (size_t got; (got = p_fread(buffer, 1, sizeof(buffer), file)) > 0;)
        bytes.insert(bytes.end(), buffer, buffer + got);
    p_fclose(file);
    return bytes;
}

bool Loads(const std::string& image)
{
    // The unique_ptr takes ownership of what GetImage returns. An image counts as loaded only if
    // it is non-null and has a positive width and height.
    std::unique_ptr<Quib::ImageLib::Image> loaded(Quib::ImageLib::GetImage(image));
    return loaded && loaded->mWidth > 0 && loaded->mHeight > 0;
}

class StageContentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The working folder is saved so TearDown can restore it. The chdir into the content
        // folder makes relative paths such as levels/... and characters/... resolve.
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
        mOldCwd = cwd;
        ASSERT_EQ(chdir(CONTENT_DATA_DIR), 0);
        mTable = LevelTableData::ReadLevelTable(LEVEL_TABLE_FILE);
        mHost.mFolder = CONTENT_DATA_DIR;
        // The host's cast is replaced with the content's own before the catalogues load, so the
        // host's name lookups answer with the real characters.
        mHost.mCharacters = CastNames();
        // This check uses the plain file system, not the pack layer. mMissing lets each test
        // decide which checks to relax and which names to report.
        for (const LevelRow& row : mTable.mLevels) {
            if (!std::filesystem::is_regular_file("levels/" + row.mFileName + ".dat"))
                mMissing.push_back(row.mFileName);
        }
        // Loading must succeed without a single popup. The assertion streams the first popup so a
        // failure shows its text.
        ASSERT_TRUE(mStages.Load(nullptr));
        mTrophies.Load(nullptr);
        ASSERT_TRUE(mHost.mPopups.empty()) << mHost.mPopups.front();
        // Statics are reset in both SetUp and TearDown, so no test sees playfield statics left by
        // another.
        Quib::ResetPlayfieldStatics();
    }
    void TearDown() override
    {
        Quib::ResetPlayfieldStatics();
        ASSERT_EQ(chdir(mOldCwd.c_str()), 0);
    }

    // The cast in id order, from the character file's groups.
    static std::map<std::string, int32_t, Quib::StringLessNoCase> CastNames()
    {
        // Ids follow the order of the Character groups: names.size() is taken before the insert,
        // so the first group gets 0. A name equal to an earlier one, ignoring case, keeps the
        // earlier id.
        std::map<std::string, int32_t, Quib::StringLessNoCase> names;
        Quib::ConfigParser parser(true);
        parser.Open("characters/characters.cfg");
        while (parser.ReadNext()) {
            if (parser.mItemKind == Quib::ConfigParser::ITEM_GROUP_START && parser.GroupTypeIs("Character"))
                names.emplace(parser.GetGroupName(), int32_t(names.size()));
        }
        return names;
    }
    std::string MissingNote(const std::vector<std::string>& missing) const
    {
        std::string note = "level files not generated yet:";
        for (const std::string& name : missing)
            note += " " + name;
        return note;
    }
    std::vector<LevelInfo*> AllLevels()
    {
        // GetLevelInfo returns null past a stage's last level, which ends the inner loop. Passing
        // false counts pack stages too, so any loaded pack's levels are included.
        std::vector<LevelInfo*> levels;
        for (int s = 0; s < mStages.GetNumStages(false); ++s) {
            for (int l = 0; mStages.GetStageInfo(s)->GetLevelInfo(l); ++l)
                levels.push_back(mStages.GetStageInfo(s)->GetLevelInfo(l));
        }
        return levels;
    }

    std::string mOldCwd;
    LevelTable mTable;
    FakeHost mHost;
    Quib::TrophyMgr mTrophies{&mHost};
    Quib::StageMgr mStages{&mHost, &mTrophies};
    std::vector<std::string> mMissing;
};

TEST_F(StageContentTest, TwelveStagesOfFiveLevelsWhoseFilesAllLoad)
{
    // With true, level-pack stages and levels are left out of the counts, as the pack-file test of
    // the reader shows.
    ASSERT_EQ(mStages.GetNumStages(true), 12);
    ASSERT_EQ(mStages.GetNumLevels(true), 60);
    std::vector<std::string> missing;
    for (int s = 0; s < 12; ++s) {
        StageInfo* stage = mStages.GetStageInfo(s);
        // Stages are numbered from 1 in the table's adventure set, hence s + 1.
        EXPECT_EQ(stage->mName, mTable.FindStage("adventure", s + 1)->mDisplayName);
        EXPECT_FALSE(stage->mDesc.empty());
        ASSERT_EQ(stage->mLevels.size(), 5u) << stage->mName;
        for (int l = 0; l < 5; ++l) {
            LevelInfo* level = stage->GetLevelInfo(l);
            SCOPED_TRACE(level->mFileName);
            const LevelRow* row = mTable.FindLevel(level->mFileName);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->mSet, "adventure");
            EXPECT_EQ(row->mStage, s + 1);
            EXPECT_EQ(row->mSlot, l + 1);
            EXPECT_EQ(level->mDisplayName, row->mDisplayName);
            EXPECT_EQ(level->mAceScore, row->mAceScore);
            // Every level but the first three of stage one hears its master.
            EXPECT_EQ(level->mDialogText.empty(), l != 0 && !(s == 0 && l < 3));
            const std::vector<uint8_t> bytes = ReadThroughPacks("levels/" + level->mFileName + ".dat");
            // A missing file is noted rather than failed at once, so every present file is still
            // parsed. The single FAIL at the end then names all the missing files together.
            if (bytes.empty()) {
                missing.push_back(level->mFileName);
                continue;
            }
            Quib::PhysObjList objects;
            EXPECT_NO_THROW(Quib::LevelFile::Read(bytes.data(), bytes.size(), objects));
            EXPECT_FALSE(objects.empty());
        }
    }
    // One master's advice carries its own title.
    const std::vector<LevelInfo*> all = AllLevels();
    // Exactly one level in the whole catalogue, pack levels included, has a dialog title.
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](LevelInfo* level) { return !level->mDialogTitle.empty(); }), 1);
    if (!missing.empty())
        FAIL() << MissingNote(missing);
}

TEST_F(StageContentTest, EveryStageHasItsStoryTextsAndSpeakers)
{
    for (int s = 0; s < 12; ++s) {
        StageInfo* stage = mStages.GetStageInfo(s);
        SCOPED_TRACE(stage->mName);
        for (int text = 1; text <= 3; ++text) {
            // Story slots 1..3 must exist, and each text must be longer than 20 characters.
            ASSERT_NE(stage->GetStoryData(text), nullptr) << text;
            EXPECT_GT(stage->GetStoryData(text)->mText.size(), 20u) << text;
        }
        // Speakers of the two boxes: the story page limits them to 10, so
        // a real speaker lies in 0..10 (the last stage's host is always
        // shown in the first box).
        for (int text = 1; text <= 2; ++text) {
            const int speaker = stage->GetStoryData(text)->mStage;
            EXPECT_TRUE(speaker >= 0 && speaker <= std::max(10, s)) << text << ": " << speaker;
        }
        // The second box brings in the stage's own master.
        EXPECT_EQ(stage->GetStoryData(2)->mStage, std::min(s, 10));
        // The reader accepts slots 1..5, but this content leaves slots 4 and 5 empty.
        EXPECT_EQ(stage->GetStoryData(4), nullptr);
        EXPECT_EQ(stage->GetStoryData(5), nullptr);
    }
}

TEST_F(StageContentTest, EveryKeepsakeLoadsAndEveryCurveRuns)
{
    int decals = 0;
    for (int s = 0; s < 12; ++s) {
        StageInfo* stage = mStages.GetStageInfo(s);
        EXPECT_GE(stage->mDecals.size(), 1u);
        EXPECT_LE(stage->mDecals.size(), 3u);
        for (const StageInfo::DecalInfo& decal : stage->mDecals) {
            SCOPED_TRACE(decal.mImageName);
            ++decals;
            std::unique_ptr<Quib::ImageLib::Image> image(Quib::ImageLib::GetImage(decal.mImageName));
            ASSERT_TRUE(image);
            EXPECT_GT(decal.mHoverWidth, 0);
            // The hover rectangle must end no further right or down than the placed image's own
            // edges.
            EXPECT_LE(decal.mHoverX + decal.mHoverWidth, decal.mX + image->mWidth);
            EXPECT_LE(decal.mHoverY + decal.mHoverHeight, decal.mY + image->mHeight);
            // The whole image must lie within an 800 by 600 area.
            EXPECT_TRUE(decal.mX >= 0 && decal.mY >= 0 && decal.mX + image->mWidth <= 800 &&
                        decal.mY + image->mHeight <= 600);
            EXPECT_FALSE(decal.mTipText.empty());
            for (const std::string* curve : {&decal.mAlphaCurve, &decal.mXCurve, &decal.mYCurve}) {
                // An empty curve text means the decal has no curve for that value, so nothing is
                // checked.
                if (curve->empty())
                    continue;
                Quib::CurvedVal value;
                value.SetCurve(*curve);
                // A null record means SetCurve did not take the curve text.
                ASSERT_NE(value.mCurveRecord, nullptr) << *curve;
                // The lounge repeats the curves, so each ends where it starts.
                EXPECT_NEAR(value.GetOutVal(0.0), value.GetOutVal(1.0), 1e-3) << *curve;
                // Sampling in steps of 0.05 means accumulated rounding decides whether 1.0 itself
                // is sampled. Each output must stay within the curve's own limits, with a small
                // tolerance.
                for (double in = 0; in <= 1.0; in += 0.05) {
                    const double out = value.GetOutVal(in);
                    EXPECT_TRUE(out >= value.mOutMin - 1e-6 && out <= value.mOutMax + 1e-6) << *curve;
                }
            }
        }
    }
    // With at most three decals per stage, twelve stages must still add up to fifteen or more.
    EXPECT_GE(decals, 15);
}

TEST_F(StageContentTest, FilesUseEveryKeyAndTheCreditsEveryCommand)
{
    // The stage file must use exactly this set of keys, no more and no fewer, compared in lower
    // case.
    EXPECT_EQ(KeysOf("levels/stages.cfg"),
              Lower({"Name", "Desc", "Level", "Dialog", "Decal", "StageDialog", "ExcludeRandStages",
                     "ExcludeRandLevels", "IncludeRandLevels", "Tip", "Credit"}));
    const std::set<std::string> challengeKeys =
        Lower({"Desc", "SmallDesc", "Id", "Levels", "StyleShots", "Powerups", "Characters", "Opponents",
               "OpponentDifficulty", "Balls", "NumOrange", "Lives", "ScoreReset", "ClearLevel", "NoGreens",
               "FreeballCovered", "ScorePenaltyForNoOrange", "ThumbnailOverride", "BackgroundOverride", "ScoreReq",
               "ScoreCeil", "NoFreeballs", "NoForceWin", "NoEndOnWin", "GravityMod", "ProjSpeedMod",
               "StyleScoreReq", "UniqueStyleShotsReq", "InGameDesc"});
    // Challenges on levels not generated yet are left out of the file.
    const std::set<std::string> usedChallengeKeys = KeysOf("levels/trophy.cfg");
    if (mMissing.empty()) {
        EXPECT_EQ(usedChallengeKeys, challengeKeys);
    } else {
        // std::includes needs both ranges sorted, which std::set gives. Every used key must still
        // be a known challenge key.
        EXPECT_TRUE(std::includes(challengeKeys.begin(), challengeKeys.end(), usedChallengeKeys.begin(),
                                  usedChallengeKeys.end()));
    }
    EXPECT_GE(mStages.mTips.size(), 15u);

    const std::set<std::string> commands = {
        "trophyId", "trophyCount", "color", "font", "timeStart", "timeStartKeyframe", "keyframeAdd",
        "timeEnd", "jumpTo", "frameRate", "name", "offsetX", "offsetY", "addOffsetX", "addOffsetY",
        "imageWidth", "imageHeight", "image", "imageOnly", "blank", "centered", "timePause", "transInXMult",
        "transInYMult", "transInX", "transInY", "transInAlpha"};
    const std::set<std::string> fonts = {"mini7", "silk", "arcade", "mini7bold", "mini76", "silkscreen7",
                                         "argontight9"};
    std::set<std::string> used, usedFonts, kinds, counts;
    bool user = false;
    // Each page must start with a "newPage" line.
    ASSERT_FALSE(mStages.mCredits.empty());
    for (const std::vector<std::string>& page : mStages.mCredits) {
        ASSERT_FALSE(page.empty());
        EXPECT_EQ(page.front(), "newPage");
        for (const std::string& line : page) {
            const size_t equals = line.find('=');
            // A line without '=' is plain text. Only the %user% placeholder is looked for in it.
            if (equals == std::string::npos) {
                user = user || line.find("%user%") != std::string::npos;
                continue;
            }
            const std::string key = line.substr(0, equals), value = line.substr(equals + 1);
            used.insert(key);
            if (key == "font")
                usedFonts.insert(value);
            if (key == "trophyId")
                kinds.insert(value);
            if (key == "trophyCount")
                counts.insert(value);
            // Both image commands must name images that load.
            if (key == "image" || key == "imageOnly") {
                EXPECT_TRUE(Loads(value)) << value;
            }
        }
    }
    // A line that starts with '=' yields an empty key, which is not a command.
    used.erase("");
    EXPECT_EQ(used, commands);
    EXPECT_EQ(usedFonts, fonts);
    EXPECT_TRUE(user);
    // Every trophy kind from 0 to 4 must appear, along with at least three different counts.
    for (const char* kind : {"0", "1", "2", "3", "4"})
        EXPECT_TRUE(kinds.count(kind)) << kind;
    EXPECT_GE(counts.size(), 3u);
    // The failure comes after all the other checks, so partial content still reports everything
    // else.
    if (!mMissing.empty())
        FAIL() << "not every challenge key is in use yet; " << MissingNote(mMissing);
}

TEST_F(StageContentTest, EveryChallengeIsPlayableWithThingsThatExist)
{
    // The content tool leaves out challenges on levels not generated yet.
    const bool complete = mMissing.empty();
    if (complete) {
        ASSERT_GE(mTrophies.GetNumTrophies(false), 20);
    }
    std::set<std::string> levelCounts;
    // Pages are walked until GetTrophyPage returns null.
    for (int p = 0; mTrophies.GetTrophyPage(p); ++p) {
        Quib::TrophyPage* page = mTrophies.GetTrophyPage(p);
        // When content is complete, each page holds exactly five challenges. Otherwise any
        // non-empty page is accepted.
        EXPECT_TRUE(page->mTrophies.size() == 5u || (!complete && !page->mTrophies.empty())) << page->mTitle;
        EXPECT_FALSE(page->mDesc.empty());
        for (const auto& trophy : page->mTrophies) {
            SCOPED_TRACE(trophy->mTitle);
            EXPECT_FALSE(trophy->mDesc.empty());
            EXPECT_FALSE(trophy->mSmallDesc.empty());
            ASSERT_FALSE(trophy->mLevels.empty());
            levelCounts.insert(std::to_string(trophy->mLevels.size()));
            for (const std::string& level : trophy->mLevels) {
                // rfind(..., 0) == 0 is a prefix test. Names starting with "rand", or exactly
                // "pick", are not catalogue levels, so they are not looked up.
                const bool drawn = level.rfind("rand", 0) == 0 || level == "pick";
                EXPECT_TRUE(drawn || mStages.GetLevelInfoByName(level)) << level;
            }
            for (int32_t stage : trophy->mCharacters)
                EXPECT_TRUE(stage == -2 || stage == 10 || (stage >= 0 && stage < 12)) << stage;
            for (const Quib::OpponentInfo& opponent : trophy->mOpponents) {
                EXPECT_TRUE(opponent.mCharacterStage >= 0 && opponent.mCharacterStage < 12);
                EXPECT_TRUE(opponent.mDifficulty == -1 || opponent.mDifficulty == 1 || opponent.mDifficulty == 2);
            }
            // Score goals a player can reach: never above the ace of a
            // one-level challenge.
            LevelInfo* only = trophy->mLevels.size() == 1 ? mStages.GetLevelInfoByName(trophy->mLevels[0]) : nullptr;
            // Only a one-level challenge has a single ace score to compare its score goal against.
            if (only && trophy->mScoreReq > 0) {
                EXPECT_LE(trophy->mScoreReq, only->mAceScore);
            }
            if (!trophy->mThumbnailOverride.empty()) {
                // Thumbnail overrides are looked up under levels/cached_thumbnails/, while
                // background overrides are used as written.
                EXPECT_TRUE(Loads("levels/cached_thumbnails/" + trophy->mThumbnailOverride));
            }
            if (!trophy->mBackgroundOverride.empty()) {
                EXPECT_TRUE(Loads(trophy->mBackgroundOverride));
            }
        }
    }
    if (!complete)
        FAIL() << "challenges left out: " << MissingNote(mMissing);
    // Across all challenges, the level counts used must be exactly 1, 3 and 10.
    EXPECT_EQ(levelCounts, (std::set<std::string>{"1", "3", "10"}));
}

TEST_F(StageContentTest, ThePackLoadsWithItsLevelsChallengesAndKeepsake)
{
    const std::vector<std::string> packs = mTable.PackNames();
    ASSERT_EQ(packs.size(), 1u);
    // The pack's stage is appended after the twelve adventure stages, at index 12.
    mStages.LoadLevelPacks(true);
    ASSERT_TRUE(mHost.mPopups.empty()) << mHost.mPopups.front();
    ASSERT_EQ(mStages.mLoadedPacks.size(), 1u);
    EXPECT_TRUE(mStages.mFailedPacks.empty());
    ASSERT_EQ(mStages.GetNumStages(false), 13);
    StageInfo* stage = mStages.GetStageInfo(12);
    EXPECT_TRUE(stage->mIsLevelPack);
    EXPECT_EQ(stage->mName, mTable.FindStage(packs[0], 1)->mDisplayName);
    ASSERT_EQ(stage->mLevels.size(), 5u);
    std::set<int32_t> unlocks;
    std::vector<std::string> missing;
    for (const auto& level : stage->mLevels) {
        SCOPED_TRACE(level->mFileName);
        EXPECT_TRUE(level->mIsLevelPack);
        EXPECT_EQ(mTable.FindLevel(level->mFileName)->mSet, packs[0]);
        // The five levels' unlock stages together must form exactly {-1, 3, 12}.
        unlocks.insert(level->mUnlockStage);
        if (!level->mDialogText.empty()) {
            EXPECT_FALSE(level->mDialogTitle.empty());
            // A pack level with dialog needs a title and a speaker stage from 0 to 11.
            EXPECT_TRUE(level->mDialogStage >= 0 && level->mDialogStage < 12);
        }
        const std::vector<uint8_t> bytes = ReadThroughPacks("levels/" + level->mFileName + ".dat");
        if (bytes.empty()) {
            missing.push_back(level->mFileName);
            continue;
        }
        Quib::PhysObjList objects;
        EXPECT_NO_THROW(Quib::LevelFile::Read(bytes.data(), bytes.size(), objects));
    }
    EXPECT_EQ(unlocks, (std::set<int32_t>{-1, 3, 12}));
    ASSERT_EQ(stage->mDecals.size(), 1u);
    EXPECT_TRUE(Loads(stage->mDecals[0].mImageName));
    if (!missing.empty())
        FAIL() << "the pack's challenges wait for its levels; " << MissingNote(missing);
    // Counting with true leaves out pack challenges, so the pack must add exactly three.
    EXPECT_EQ(mTrophies.GetNumTrophies(true), mTrophies.GetNumTrophies(false) - 3);
    // The pack's challenges are expected on the last page.
    Quib::TrophyPage* page = mTrophies.GetTrophyPage(int(mTrophies.mPages.size()) - 1);
    bool thumbnail = false;
    for (const auto& trophy : page->mTrophies) {
        EXPECT_TRUE(trophy->mIsLevelPack);
        if (!trophy->mThumbnailOverride.empty())
            thumbnail = Loads("levels/cached_thumbnails/" + trophy->mThumbnailOverride);
    }
    EXPECT_TRUE(thumbnail);
}

} // namespace

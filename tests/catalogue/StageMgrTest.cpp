// The stage catalogue's reader: value forms, messages and what an error leaves.
#include <gtest/gtest.h>

#include "StageCatalogueSupport.h"

using namespace Quib;
using CatalogueTest::Catalogues;

namespace {

// The expected popup text follows the "Stage error: " prefix.
struct ErrorCase {
    const char* mText;
    const char* mMessage; // with its location
};

TEST(StageMgr, ErrorsNameMessageFileAndLineAndEmptyTheCatalogue)
{
    // Each message ends with the file name and line. Numbers counted from 1 are reported 0-based
    // in "not found" messages, so stage 3 shows as 2. A decal names the first field it lacks,
    // level names that are empty or contain a slash, a backslash or .. are refused, and unknown
    // keys and groups are named.
    const ErrorCase cases[] = {
        // The file is read over one stage already there.
        {"Stage\n{\nLevel: a\n}\nExcludeRandStages: 1, 3\n", "Stage not found: 2 (stages.cfg:5)"},
        {"Stage\n{\nLevel: a\n}\nExcludeRandLevels: a, b\n", "Level not found: b (stages.cfg:5)"},
        {"Stage\n{\nLevel: a\n}\nIncludeRandLevels: c\n", "Level not found: c (stages.cfg:5)"},
        {"Stage\n{\nLevel: a\nDialog: 0, \"hi\"\n}\n", "Invalid level num. (stages.cfg:4)"},
        {"Stage\n{\nLevel: a\nDialog: 2, \"hi\"\n}\n", "Invalid level num. (stages.cfg:4)"},
        // Numbers counted from 1 are refused before they are made 0-based.
        {"Stage\n{\nLevel: a\n}\nExcludeRandStages: -2147483648\n",
         "Number out of range for ExcludeRandStages: -2147483648 (stages.cfg:5)"},
        {"Stage\n{\nLevel: a\n}\nExcludeRandStages: 0\n", "Number out of range for ExcludeRandStages: 0 (stages.cfg:5)"},
        {"Stage\n{\nLevel: a\nDialog: -2147483648, \"hi\"\n}\n", "Invalid level num. (stages.cfg:4)"},
        {"Stage\n{\nLevel: a\nDialog: 1, \"hi\", T, -2147483648\n}\n",
         "Number out of range for Dialog: -2147483648 (stages.cfg:4)"},
        {"Stage\n{\nDecal: pic, 1, 5.0e40, 5, 6\n}\n", "Number out of range for Decal: inf (stages.cfg:3)"},
        {"Stage\n{\nDecal: pic\n}\n", "No layer specified for decal. (stages.cfg:3)"},
        {"Stage\n{\nDecal: pic, 1\n}\n", "No emit rate mod specified for decal. (stages.cfg:3)"},
        {"Stage\n{\nDecal: pic, 1, 1.0\n}\n", "No x pos specified for decal. (stages.cfg:3)"},
        {"Stage\n{\nDecal: pic, 1, 1.0, 5\n}\n", "No y pos specified for decal. (stages.cfg:3)"},
        {"Stage\n{\nDecal: pic, 1, 1.0, 5, 6, 0\n}\n", "No hover y specified for decal. (stages.cfg:3)"},
        {"Stage\n{\nDecal: pic, 1, 1.0, 5, 6, 0, 0\n}\n", "No hover width specified for decal. (stages.cfg:3)"},
        {"Stage\n{\nDecal: pic, 1, 1.0, 5, 6, 0, 0, 9\n}\n", "No hover height specified for decal. (stages.cfg:3)"},
        {"Stage\n{\nStageDialog: 0, hello\n}\n", "Invalid text num. (stages.cfg:3)"},
        {"Stage\n{\nStageDialog: 6, hello\n}\n", "Invalid text num. (stages.cfg:3)"},
        {"Stage\n{\nLevel: \"\"\n}\n", "Invalid level name:  (stages.cfg:3)"},
        {"Stage\n{\nLevel: sub/a\n}\n", "Invalid level name: sub/a (stages.cfg:3)"},
        {"Stage\n{\nLevel: \"a\\\\b\"\n}\n", "Invalid level name: a\\b (stages.cfg:3)"},
        {"Stage\n{\nLevel: ..\n}\n", "Invalid level name: .. (stages.cfg:3)"},
        {"Stage\n{\nColour: red\n}\n", "Unexpected Key - Colour (stages.cfg:3)"},
        {"Tip: a\nColour: red\n", "Unexpected Key - Colour (stages.cfg:2)"},
        {"Stage\n{\nStage\n{\n}\n}\n", "Unexpected Group - Stage (stages.cfg:4)"},
        {"Level\n{\n}\n", "Unexpected Group - Level (stages.cfg:2)"},
        {"Stage\n{\nLevel: a, A, lots\n}\n", "Expecting Integer (stages.cfg:3)"},
    };
    // Each case gets a fresh catalogue that first holds a tip and a stage. A failed read must
    // leave no stages, no levels and no tips, so an error empties the whole catalogue, not just
    // what the failed file added.
    for (const ErrorCase& c : cases) {
        Catalogues cat;
        ASSERT_TRUE(cat.ReadStages("Tip: kept only without errors\nStage\n{\nLevel: old\n}\n"));
        EXPECT_FALSE(cat.ReadStages(c.mText)) << c.mText;
        EXPECT_EQ(cat.LastPopup(), std::string("Stage error: ") + c.mMessage) << c.mText;
        EXPECT_EQ(cat.mStages.GetNumStages(false), 0) << c.mText;
        EXPECT_EQ(cat.mStages.GetNumLevels(false), 0) << c.mText;
        EXPECT_TRUE(cat.mStages.mTips.empty()) << c.mText;
    }
}

TEST(StageMgr, MissingFilesAreReported)
{
    Catalogues cat;
    EXPECT_FALSE(cat.mStages.ReadConfig(cat.mDir.File("none.cfg"), false));
    // rfind(..., 0) == 0 tests for a prefix, and the path follows it. The challenge reader reports
    // under its own "Trophy error: " prefix.
    EXPECT_EQ(cat.LastPopup().rfind("Stage error: Unable to open file: ", 0), 0u) << cat.LastPopup();
    cat.mTrophies.ReadConfig(cat.mDir.File("none.cfg"));
    EXPECT_EQ(cat.LastPopup().rfind("Trophy error: Unable to open file: ", 0), 0u) << cat.LastPopup();
}

TEST(StageMgr, ValueForms)
{
    Catalogues cat;
    ASSERT_TRUE(cat.ReadStages(R"(
Stage
{
  Name: Misty Marsh
  Desc: "Where the reeds sing"
  Level: plain
  Level: named, "Two Words", 4200
  Level: shared, First
  Dialog: 1, "Aim with the mouse."
  Dialog: 2, aim   and
  Dialog: 2, click
  Dialog: 1, "Say it again", "A Title", 3
  Decal: shell.png, 2, 0.5, 10, 20
  Decal: "big jar", 1, 1.5, 30, 40, 1, 2, 3, 4, "A jar", "0,1", "0,5", "0,6"
  StageDialog: 1, "First part, "
  StageDialog: 1, second part
  StageDialog: 2, "Hello", 4
  StageDialog: 3, "Bye", nobody
}
Stage
{
  Level: shared, Second, 10
}
)"));
    EXPECT_TRUE(cat.mHost.mPopups.empty());
    StageInfo* one = cat.mStages.GetStageInfo(0);
    ASSERT_NE(one, nullptr);
    // An unquoted value keeps only its first word ("Misty Marsh" gives "Misty"), while a quoted
    // one keeps all of it.
    EXPECT_EQ(one->mName, "Misty");
    EXPECT_EQ(one->mDesc, "Where the reeds sing");
    EXPECT_FALSE(one->mIsLevelPack);

    LevelInfo* plain = one->GetLevelInfo(0);
    EXPECT_EQ(plain->mDisplayName, "plain");
    // A level given without a score gets 999999.
    EXPECT_EQ(plain->mAceScore, 999999);
    // Level numbers in Dialog count from 1, so Dialog 1 targets level index 0. Of its two entries
    // only the later text survives. Its speaker 3 becomes 2.
    EXPECT_EQ(plain->mDialogText, "Say it again");
    EXPECT_EQ(plain->mDialogTitle, "A Title");
    EXPECT_EQ(plain->mDialogStage, 2);
    LevelInfo* named = one->GetLevelInfo(1);
    EXPECT_EQ(named->mDisplayName, "Two Words");
    EXPECT_EQ(named->mAceScore, 4200);
    EXPECT_EQ(named->mLevelNum, 1);
    // The two Dialog 2 entries are appended with no separator. The unquoted run of spaces
    // collapses, so "aim   and" plus "click" gives "aim andclick".
    EXPECT_EQ(named->mDialogText, "aim andclick");
    // A dialog without a speaker gets -1, and a level without an unlock stage gets -1.
    EXPECT_EQ(named->mDialogStage, -1);
    EXPECT_EQ(named->mUnlockStage, -1);

    // A name in two stages: each stage keeps its own, the lookup sees the later.
    EXPECT_EQ(one->GetLevelInfo(2)->mDisplayName, "First");
    LevelInfo* shared = cat.mStages.GetLevelInfoByName("SHARED");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->mDisplayName, "Second");
    EXPECT_EQ(shared->mStageNum, 1);
    // Four Level lines give three levels, because the name repeated across stages counts once.
    EXPECT_EQ(cat.mStages.GetNumLevels(false), 3);
    EXPECT_EQ(cat.mStages.GetNumStages(false), 2);

    ASSERT_EQ(one->mDecals.size(), 2u);
    const StageInfo::DecalInfo& small = one->mDecals[0];
    EXPECT_EQ(small.mImageName, "shell.png");
    EXPECT_EQ(small.mLayer, 2);
    EXPECT_FLOAT_EQ(small.mEmitRateMod, 0.5f);
    EXPECT_EQ(small.mX, 10);
    EXPECT_EQ(small.mY, 20);
    // A decal given only five fields gets a hover width of 0 and empty tip and curve texts.
    EXPECT_EQ(small.mHoverWidth, 0);
    EXPECT_TRUE(small.mTipText.empty() && small.mAlphaCurve.empty() && small.mYCurve.empty());
    const StageInfo::DecalInfo& big = one->mDecals[1];
    EXPECT_EQ(big.mImageName, "big jar");
    EXPECT_EQ(big.mHoverX, 1);
    EXPECT_EQ(big.mHoverY, 2);
    EXPECT_EQ(big.mHoverWidth, 3);
    EXPECT_EQ(big.mHoverHeight, 4);
    EXPECT_EQ(big.mTipText, "A jar");
    EXPECT_EQ(big.mAlphaCurve, "0,1");
    EXPECT_EQ(big.mXCurve, "0,5");
    EXPECT_EQ(big.mYCurve, "0,6");

    ASSERT_NE(one->GetStoryData(1), nullptr);
    // Entries for the same story slot are appended. The quotes keep the trailing space of "First
    // part, ".
    EXPECT_EQ(one->GetStoryData(1)->mText, "First part, second part");
    EXPECT_EQ(one->GetStoryData(1)->mStage, -1);
    // Unlike Dialog, the StageDialog speaker is kept as written (4 stays 4). A non-number such as
    // "nobody" gives -1.
    EXPECT_EQ(one->GetStoryData(2)->mStage, 4);
    EXPECT_EQ(one->GetStoryData(3)->mStage, -1);
    EXPECT_EQ(one->GetStoryData(4), nullptr);
    EXPECT_EQ(one->GetStoryData(6), nullptr);
}

TEST(StageMgr, LookupsOutOfRangeGiveNull)
{
    Catalogues cat;
    ASSERT_TRUE(cat.ReadStages("Stage\n{\nLevel: a\n}\n"));
    // Any index outside a stage's or the catalogue's range gives null rather than an error.
    EXPECT_EQ(cat.mStages.GetStageInfo(-1), nullptr);
    EXPECT_EQ(cat.mStages.GetStageInfo(1), nullptr);
    EXPECT_EQ(cat.mStages.GetStageInfo(0)->GetLevelInfo(-1), nullptr);
    EXPECT_EQ(cat.mStages.GetStageInfo(0)->GetLevelInfo(1), nullptr);
    EXPECT_EQ(cat.mStages.GetLevelInfoByName("b"), nullptr);
}

TEST(StageMgr, RandomExclusionsActOnWhatIsReadSoFar)
{
    Catalogues cat;
    ASSERT_TRUE(cat.ReadStages(R"(
Stage
{
  Level: a
  Level: b
}
Stage
{
  Level: c
}
ExcludeRandStages: 1
IncludeRandLevels: b
ExcludeRandLevels: C
)"));
    const char* excluded[] = {"a", "c"};
    for (const char* name : excluded)
        EXPECT_TRUE(cat.mStages.GetLevelInfoByName(name)->mExcludeRandom) << name;
    EXPECT_FALSE(cat.mStages.GetLevelInfoByName("b")->mExcludeRandom);
}

TEST(StageMgr, CreditPagesAndTips)
{
    struct Case {
        const char* mText;
        std::vector<std::vector<std::string>> mPages;
    };
    // Lines before any page marker start a page that gets its own "newPage" line. Only the exact
    // "newPage" is a marker, so "NEWPAGE" stays as text. Quoted text keeps its spaces.
    const Case cases[] = {
        {"Credit: newPage\nCredit: A\nCredit: B\nCredit: newPage\nCredit: C\n",
         {{"newPage", "A", "B"}, {"newPage", "C"}}},
        // A line before any page marker starts the first page.
        {"Credit: A\nCredit: newPage\nCredit: B\n", {{"newPage", "A"}, {"newPage", "B"}}},
        {"Credit: \"  spaced   out \"\nCredit: NEWPAGE\n", {{"newPage", "  spaced   out ", "NEWPAGE"}}},
    };
    for (const Case& c : cases) {
        Catalogues cat;
        ASSERT_TRUE(cat.ReadStages(c.mText));
        EXPECT_EQ(cat.mStages.mCredits, c.mPages) << c.mText;
    }

    Catalogues cat;
    // With no tips the result is empty. With three tips, index 7 picks 7 % 3 = 1, the second tip,
    // cut at its comma because it is unquoted.
    EXPECT_EQ(cat.mStages.GetTip(7), "");
    ASSERT_TRUE(cat.ReadStages("Tip: First tip\nTip: Second, with comma\nTip: Third\n"));
    EXPECT_EQ(cat.mStages.GetTip(7), "Second");
    EXPECT_EQ(cat.mStages.GetTip(2), "Third");
}

TEST(StageMgr, PackFileMarksItsStagesAndLevels)
{
    Catalogues cat;
    // The fourth Level value becomes the unlock stage as written. Counting with true leaves the
    // pack's stage and level out.
    ASSERT_TRUE(cat.ReadPack("Stage\n{\nLevel: packed, Packed, 10, 3\n}\n"));
    LevelInfo* packed = cat.mStages.GetLevelInfoByName("packed");
    ASSERT_NE(packed, nullptr);
    EXPECT_TRUE(packed->mIsLevelPack);
    EXPECT_EQ(packed->mUnlockStage, 3);
    EXPECT_TRUE(cat.mStages.GetStageInfo(0)->mIsLevelPack);
    EXPECT_EQ(cat.mStages.GetNumStages(true), 0);
    EXPECT_EQ(cat.mStages.GetNumLevels(true), 0);
    EXPECT_EQ(cat.mStages.GetNumLevels(false), 1);
}

} // namespace

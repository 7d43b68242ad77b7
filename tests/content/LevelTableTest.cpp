// The level table: the checked-in one holds twelve adventure stages of five
// levels and one pack of five, and the reader refuses what would give the
// catalogue a broken or ambiguous level.
#include "LevelTable.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

namespace {

using namespace LevelTableData;

TEST(LevelTable, HoldsTwelveStagesOfFiveAndOnePack)
{
    // Reads the checked-in table; the reader throws on a missing file or a refused line, which
    // fails this test before any count is checked.
    LevelTable table = ReadLevelTable(CONTENT_LEVEL_TABLE);
    std::map<std::string, int> levelsPerSet;
    std::set<std::string> themes;
    // A theme may belong to one stage only: the set's insert reports false for a theme already
    // seen.
    for (const StageRow& stage : table.mStages)
        EXPECT_TRUE(themes.insert(stage.mTheme).second) << "theme shared: " << stage.mTheme;
    for (const LevelRow& level : table.mLevels)
        ++levelsPerSet[level.mSet];
    // The map's operator[] inserts a zero count for a set it has not seen, so the size check below
    // counts only the adventure set and the one pack.
    EXPECT_EQ(levelsPerSet[kAdventure], 60);
    // Asserted so that PackNames()[0] below never indexes an empty list.
    ASSERT_EQ(table.PackNames().size(), 1u);
    EXPECT_EQ(levelsPerSet[table.PackNames()[0]], 5);
    EXPECT_EQ(levelsPerSet.size(), 2u);

    int adventureStages = 0;
    for (const StageRow& stage : table.mStages)
        adventureStages += stage.mSet == kAdventure;
    EXPECT_EQ(adventureStages, 12);
    // Every stage is full.
    for (const StageRow& stage : table.mStages) {
        // Slots run from 1 to kLevelsPerStage inclusive, the range the reader accepts.
        for (int slot = 1; slot <= kLevelsPerStage; ++slot) {
            const LevelRow* found = nullptr;
            for (const LevelRow& level : table.mLevels) {
                // The scan keeps the last match; a slot taken twice never gets this far, since the
                // reader refuses it.
                if (level.mSet == stage.mSet && level.mStage == stage.mStage && level.mSlot == slot)
                    found = &level;
            }
            EXPECT_NE(found, nullptr) << stage.mSet << " stage " << stage.mStage << " slot " << slot;
        }
    }
}

TEST(LevelTable, DisplayNamesAreDistinctAndShort)
{
    LevelTable table = ReadLevelTable(CONTENT_LEVEL_TABLE);
    std::set<std::string> names;
    for (const LevelRow& level : table.mLevels) {
        // Names are compared as exact strings, and the limit of 22 counts bytes, not drawn width.
        EXPECT_TRUE(names.insert(level.mDisplayName).second) << level.mDisplayName;
        // The level selection screen shows the name under a thumbnail.
        EXPECT_LE(level.mDisplayName.size(), 22u) << level.mDisplayName;
    }
}

TEST(LevelTable, ReaderRefusesBrokenLines)
{
    // The one valid stage line most cases build on, so that the line after it is the only fault in
    // the text.
    const std::string stage = "stage adventure 1 shallows still_pegs Tidepool Shallows\n";
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"unknown kind", stage + "levle adventure 1 1 a 100 arcs A\n"},
        {"missing fields", stage + "level adventure 1 1 a 100\n"},
        {"upper case file", stage + "level adventure 1 1 First 100 arcs A\n"},
        {"file with a dot", stage + "level adventure 1 1 a.dat 100 arcs A\n"},
        {"reserved base name", stage + "level adventure 1 1 _base 100 arcs A\n"},
        {"unknown stage", stage + "level adventure 2 1 a 100 arcs A\n"},
        {"slot 0", stage + "level adventure 1 0 a 100 arcs A\n"},
        {"slot 6", stage + "level adventure 1 6 a 100 arcs A\n"},
        {"slot twice", stage + "level adventure 1 1 a 100 arcs A\nlevel adventure 1 1 b 100 arcs B\n"},
        {"file twice", stage + "level adventure 1 1 a 100 arcs A\nlevel adventure 1 2 a 100 arcs B\n"},
        {"zero ace", stage + "level adventure 1 1 a 0 arcs A\n"},
        {"ace not a number", stage + "level adventure 1 1 a 10k arcs A\n"},
        {"no display name", stage + "level adventure 1 1 a 100 arcs   \n"},
        {"stage skipped", stage + "stage adventure 3 harbour bricks Lantern Harbour\n"},
        {"stage twice", stage + stage},
        {"unnamed stage", "stage adventure 1 shallows still_pegs\n"},
        {"measured with unknown seeds", stage + "level adventure 1 1 a 100@ten arcs A\n"},
        {"measured without seeds", stage + "level adventure 1 1 a 100@ arcs A\n"},
        {"measured zero", "seeds ten 1 2\n" + stage + "level adventure 1 1 a 0@ten arcs A\n"},
        {"seeds named twice", "seeds ten 1 2\nseeds ten 3\n"},
        {"seeds without a seed", "seeds ten\n"},
        {"negative seed", "seeds ten 1 -2\n"},
        {"seed too large", "seeds ten 4294967296\n"},
    };
    TestSupport::TempDir dir;
    for (const Case& c : cases) {
        // Every case writes to the same path; the file stream truncates it, so no case sees the
        // text of the one before.
        std::string path = dir.File("table.txt");
        // The unnamed stream is flushed and closed at the end of this statement, before the reader
        // opens the file.
        std::ofstream(path) << "# a comment\n\n" << c.text;
        try {
            ReadLevelTable(path);
            // Reached only when nothing was thrown; an exception of another type than
            // runtime_error escapes and fails the whole test.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const std::runtime_error& e) {
            // The message points at the line, after the comment and the blank.
            EXPECT_NE(std::string(e.what()).find("table.txt:"), std::string::npos) << c.what;
        }
    }
    // A file that cannot be opened is refused with the same error type as a broken line.
    EXPECT_THROW(ReadLevelTable(dir.File("missing.txt")), std::runtime_error);
}

TEST(LevelTable, ReaderKeepsNamesWithBlanksAndPacksApart)
{
    TestSupport::TempDir dir;
    std::string path = dir.File("table.txt");
    // The seeds include 0 and 4294967295, the ends of the 32-bit range the reader accepts, while
    // -2 and 4294967296 above are refused.
    std::ofstream(path) << "seeds few 4 0 4294967295\n"
                           "stage adventure 1 shallows still_pegs Tidepool Shallows\n"
                           "stage isles 1 isles mixed Driftwood Isles\n"
                           "level adventure 1 1 rock_pools 60000 rings   Rock Pools  \n"
                           "level isles 1 1 rock_pools2 7@few arcs Message in a Bottle\n";
    LevelTable table = ReadLevelTable(path);
    ASSERT_EQ(table.mLevels.size(), 2u);
    // The blanks around the display name are dropped, while blanks inside it are kept.
    EXPECT_EQ(table.mLevels[0].mDisplayName, "Rock Pools");
    EXPECT_EQ(table.mLevels[0].mAceScore, 60000);
    // A plain number is an estimate: not measured and with no seeds.
    EXPECT_FALSE(table.mLevels[0].mAceMeasured);
    EXPECT_TRUE(table.mLevels[0].mAceSeeds.empty());
    EXPECT_EQ(table.mLevels[1].mAceScore, 7);
    // "7@few" names the seeds row, whose seeds come back in the order written.
    EXPECT_TRUE(table.mLevels[1].mAceMeasured);
    EXPECT_EQ(table.mLevels[1].mAceSeedsName, "few");
    EXPECT_EQ(table.mLevels[1].mAceSeeds, (std::vector<uint32_t>{4, 0, 4294967295u}));
    EXPECT_EQ(table.mLevels[1].mDisplayName, "Message in a Bottle");
    // Only the sets other than adventure count as packs here.
    EXPECT_EQ(table.PackNames(), std::vector<std::string>{"isles"});
    ASSERT_NE(table.FindLevel("rock_pools2"), nullptr);
    EXPECT_EQ(table.FindLevel("rock_pools2")->mSet, "isles");
    EXPECT_EQ(table.FindStage("isles", 1)->mTheme, "isles");
    // An unknown file name gives a null pointer rather than an error.
    EXPECT_EQ(table.FindLevel("nothing"), nullptr);
}

// The measuring program writes its proposals into the table's text: only
// the ACE fields of the levels measured change, the columns after them stay
// put, and the seeds they name come before the first level.
TEST(LevelTable, MeasuredScoresReplaceOnlyTheirFields)
{
    const std::string text = "# levels\n"
                             "stage adventure 1 shallows still_pegs Tidepool Shallows\n"
                             "\n"
                             "level adventure 1 1 first_ripples      40000 arcs        First Ripples\n"
                             "level adventure 1 2 shell_spiral       45000 spiral      Shell Spiral\n";
    const SeedsRow seeds{"two", {1, 2}};
    // Only the named level's field changes; the seeds row it refers to goes in before the first
    // level line, followed by a blank line.
    const std::string written = ReplaceAceFields(text, {{"shell_spiral", AceField(123000, "two")}}, seeds);
    EXPECT_EQ(written, "# levels\n"
                       "stage adventure 1 shallows still_pegs Tidepool Shallows\n"
                       "\n"
                       "seeds two 1 2\n"
                       "\n"
                       "level adventure 1 1 first_ripples      40000 arcs        First Ripples\n"
                       "level adventure 1 2 shell_spiral       123000@two spiral      Shell Spiral\n");
    // Written again, the seeds line is not repeated, and a shorter field
    // keeps the layout's column.
    const std::string again = ReplaceAceFields(written, {{"shell_spiral", AceField(9000, "two")}}, seeds);
    // "9000@two" is 8 characters, so 3 spaces pad it to the 11 that "123000@two " took, and
    // "spiral" stays in its column.
    EXPECT_NE(again.find("shell_spiral       9000@two   spiral      Shell"), std::string::npos) << again;
    // Equal first and last positions mean the seeds line occurs once.
    EXPECT_EQ(again.find("seeds two"), again.rfind("seeds two"));

    TestSupport::TempDir dir;
    std::ofstream(dir.File("table.txt")) << again;
    const LevelTable table = ReadLevelTable(dir.File("table.txt"));
    // The rewritten text reads back, and the measured level takes its seeds from the row it names.
    EXPECT_EQ(table.FindLevel("shell_spiral")->mAceScore, 9000);
    EXPECT_EQ(table.FindLevel("shell_spiral")->mAceSeeds, (std::vector<uint32_t>{1, 2}));
    EXPECT_FALSE(table.FindLevel("first_ripples")->mAceMeasured);
    // A level the text does not hold is refused rather than skipped.
    EXPECT_THROW(ReplaceAceFields(text, {{"no_such_level", "1000"}}), std::runtime_error);
}

// Every ace score of the game was measured from the computer's games.
TEST(LevelTable, NoLevelLeftWithAnEstimate)
{
    const LevelTable table = ReadLevelTable(CONTENT_LEVEL_TABLE);
    for (const LevelRow& level : table.mLevels) {
        EXPECT_TRUE(level.mAceMeasured) << level.mFileName;
        // Each measured level's seeds row holds ten seeds.
        EXPECT_EQ(level.mAceSeeds.size(), 10u) << level.mFileName;
    }
}

} // namespace

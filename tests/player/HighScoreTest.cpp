/*
 * Checks the high score manager through its file and its tables. Each test fills mTables directly
 * or through Submit, then compares Save's bytes, Load's result or the tables rendered by Describe
 * against hand-written expectations. A file begins with version 3 and a table count, then each
 * table's name, entry count and name/score pairs, and keys match under any spelling. Old, newer,
 * truncated and missing files are checked for what Load keeps, what is copied to DamagedFileName
 * and whether Save writes over them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PlayerTestSupport.h"
#include "game/player/HighScoreMgr.h"
#include "game/player/UserDataFiles.h"

namespace PlayerTest {
namespace {

using Quib::HighScoreEntry;
using Quib::HighScoreMgr;
using TestSupport::ReadFile;
using TestSupport::WriteFile;

// A null list gives an empty vector, so a missing table shows up as a plain mismatch before the
// null check that follows it.
std::vector<int> Scores(const HighScoreMgr::ScoreList* list)
{
    std::vector<int> scores;
    if (list) {
        for (const HighScoreEntry& entry : *list)
            scores.push_back(entry.mScore);
    }
    return scores;
}

// "name:score", with a star on new entries.
std::string Describe(const HighScoreMgr::ScoreList& list)
{
    std::string text;
    for (const HighScoreEntry& entry : list)
        text += entry.mName + ":" + std::to_string(entry.mScore) + (entry.mNew ? "* " : " ");
    return text;
}

// Entries n1..n10 scoring 1000 down to 100.
HighScoreMgr::ScoreList FullTable()
{
    HighScoreMgr::ScoreList list;
    for (int i = 1; i <= 10; ++i)
        list.push_back(HighScoreEntry{"n" + std::to_string(i), 1100 - 100 * i, false});
    return list;
}

class HighScoreTest : public PlayerFolderTest {
protected:
    std::string FileName() const { return UserFile("highscores.dat"); }
};

TEST_F(HighScoreTest, FileHoldsTablesInNameOrder)
{
    HighScoreMgr scores;
    scores.mTables["Beta"] = {HighScoreEntry{"Ann", 500, true}, HighScoreEntry{"Bo", -4, false}};
    scores.mTables["alpha"] = {HighScoreEntry{"Cy", 7, false}};
    ASSERT_TRUE(scores.Save());

    // alpha comes before Beta although 'B' sorts first by byte, so tables are written in order
    // without regard to case; -4 is stored as its 32-bit pattern, and Ann's new mark is not
    // stored.
    const std::string expected = Bytes()
                                     .U32(3)
                                     .U32(2)
                                     .Str("alpha").U32(1).Str("Cy").U32(7)
                                     .Str("Beta").U32(2).Str("Ann").U32(500).Str("Bo").U32(uint32_t(-4))
                                     .mData;
    EXPECT_EQ(ReadFile(FileName()), expected);

    // The size is checked before the ALPHA and beta lookups, which go through operator[]; those
    // spellings reach the stored tables, and Ann comes back unmarked.
    HighScoreMgr again;
    ASSERT_TRUE(again.Load());
    ASSERT_EQ(again.mTables.size(), 2u);
    EXPECT_EQ(Describe(again.mTables["ALPHA"]), "Cy:7 ");
    EXPECT_EQ(Describe(again.mTables["beta"]), "Ann:500 Bo:-4 ");
}

TEST_F(HighScoreTest, OldNewerAndDamagedFiles)
{
    const std::string table = Bytes().Str("lv").U32(1).Str("Al").U32(90).mData;
    struct Case {
        const char* name;
        std::string bytes;
        bool loaded;
        const char* tables; // keys read
        bool saved;
        bool setAside; // moved to the damaged name
    };
    // TruncatedSecond promises two tables but mx stops at Cy's name, so Load reports failure yet
    // keeps the complete lv table. Missing has no file, so nothing is set aside and Save writes
    // one.
    const Case cases[] = {
        // An old file holds nothing this build reads; it is kept aside all the same.
        {"Version2", Bytes().U32(2).U32(1).Add(table).mData, false, "", true, true},
        // A newer build's file is neither read as ours nor written over.
        {"Version4", Bytes().U32(4).U32(1).Add(table).mData, false, "", false, false},
        {"TruncatedSecond", Bytes().U32(3).U32(2).Add(table).Str("mx").U32(2).Str("Bo").U32(8).Str("Cy").mData, false,
            "lv ", true, true},
        {"Missing", std::string(), false, "", true, false},
    };
    for (const Case& c : cases) {
        // Clearing the damaged copy first keeps each case's set-aside check to its own file.
        std::remove(Quib::DamagedFileName(FileName()).c_str());
        if (c.bytes.empty())
            std::remove(FileName().c_str());
        else
            WriteFile(FileName(), c.bytes);
        HighScoreMgr scores;
        EXPECT_EQ(scores.Load(), c.loaded) << c.name;
        std::string keys;
        for (const auto& [key, list] : scores.mTables)
            keys += key + " ";
        EXPECT_EQ(keys, c.tables) << c.name;

        // 400000 is high enough to place, so Submit succeeds even where nothing loaded; by then
        // any damaged copy must hold the file's bytes unchanged.
        EXPECT_TRUE(scores.Submit("lv", "Me", 400000, true, false, -1)) << c.name;
        EXPECT_EQ(std::filesystem::exists(Quib::DamagedFileName(FileName())), c.setAside) << c.name;
        if (c.setAside) {
            EXPECT_EQ(ReadFile(Quib::DamagedFileName(FileName())), c.bytes) << c.name;
        }
        EXPECT_EQ(scores.Save(), c.saved) << c.name;
        if (!c.saved) {
            EXPECT_EQ(ReadFile(FileName()), c.bytes) << c.name;
        }
    }
}

TEST_F(HighScoreTest, SubmitPlacesAndMarks)
{
    struct Case {
        const char* name;
        int score;
        bool doInsert;
        bool accepted;
        const char* table; // after the call; n3 is marked new before it
    };
    // Zero and negative scores are refused and keep n3's mark; every other submission clears older
    // marks even when refused, as TiesTenth and OnlyTesting show. A tie goes below the equal
    // score, the table stays at ten by dropping its last entry, and doInsert false only answers
    // whether the score would place.
    const Case cases[] = {
        {"Zero", 0, true, false, "n1:1000 n2:900 n3:800* n4:700 n5:600 n6:500 n7:400 n8:300 n9:200 n10:100 "},
        {"Negative", -7, true, false, "n1:1000 n2:900 n3:800* n4:700 n5:600 n6:500 n7:400 n8:300 n9:200 n10:100 "},
        {"TiesTenth", 100, true, false, "n1:1000 n2:900 n3:800 n4:700 n5:600 n6:500 n7:400 n8:300 n9:200 n10:100 "},
        {"BeatsTenth", 101, true, true, "n1:1000 n2:900 n3:800 n4:700 n5:600 n6:500 n7:400 n8:300 n9:200 Me:101* "},
        {"EqualGoesAfter", 500, true, true, "n1:1000 n2:900 n3:800 n4:700 n5:600 n6:500 Me:500* n7:400 n8:300 n9:200 "},
        {"Top", 5000, true, true, "Me:5000* n1:1000 n2:900 n3:800 n4:700 n5:600 n6:500 n7:400 n8:300 n9:200 "},
        {"OnlyTesting", 600, false, true, "n1:1000 n2:900 n3:800 n4:700 n5:600 n6:500 n7:400 n8:300 n9:200 n10:100 "},
    };
    for (const Case& c : cases) {
        HighScoreMgr scores;
        scores.mTables["lv"] = FullTable();
        // The third entry, n3, is marked new before each call.
        std::next(scores.mTables["lv"].begin(), 2)->mNew = true;
        EXPECT_EQ(scores.Submit("LV", "Me", c.score, c.doInsert, false, -1), c.accepted) << c.name;
        EXPECT_EQ(Describe(scores.mTables["lv"]), c.table) << c.name;
    }
}

TEST_F(HighScoreTest, OnlyNewTablesAfterSubmitting)
{
    HighScoreMgr scores;
    scores.mTables["lv"] = FullTable();
    // With true, GetScores answers only for a table holding a new entry, so the refused 50, which
    // clears the mark, hides the table again; an empty key gives no table at all.
    EXPECT_EQ(scores.GetScores("lv", true), nullptr);
    ASSERT_TRUE(scores.Submit("lv", "Me", 450, true, false, -1));
    EXPECT_EQ(scores.GetScores("lv", true), &scores.mTables["lv"]);
    ASSERT_FALSE(scores.Submit("lv", "Me", 50, true, false, -1));
    EXPECT_EQ(scores.GetScores("lv", true), nullptr);
    EXPECT_EQ(scores.GetScores("", false), nullptr);
}

TEST_F(HighScoreTest, SubmitReloadsFirstAndSaves)
{
    // Another running copy saved a table that this one has not seen.
    HighScoreMgr other;
    other.mTables["lv"] = {HighScoreEntry{"Oz", 700, false}};
    ASSERT_TRUE(other.Save());

    HighScoreMgr scores;
    scores.mTables["lv"] = FullTable();
    scores.mTables["gone"] = FullTable();
    // With the fifth argument true, Submit first takes the file's tables in place of these,
    // dropping gone and putting Me above Oz, then saves; the reread Me is unmarked because marks
    // are not stored.
    EXPECT_TRUE(scores.Submit("lv", "Me", 750, true, true, -1));
    EXPECT_EQ(Describe(scores.mTables["lv"]), "Me:750* Oz:700 ");
    EXPECT_EQ(scores.mTables.count("gone"), 0u);

    HighScoreMgr reread;
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(Describe(reread.mTables["lv"]), "Me:750 Oz:700 ");
}

TEST_F(HighScoreTest, DefaultTables)
{
    struct Case {
        const char* name;
        const char* key;
        int ace;      // answer of the current level's ace score; -1 none
        int refScore; // passed to GetScores
        std::vector<int> scores;
    };
    // A missing table is built as ten named, unmarked entries. _adventure is fixed; other keys
    // start from refScore if given, else the ace score, else 300000 falling by 10000. The
    // Given299k and Ace40k rows show no later entry falls below 50000, and from 500000 the next is
    // 400000, then steps of 25000.
    const Case cases[] = {
        {"Adventure", "_adventure", 777777, -1,
            {20000000, 17000000, 15500000, 14000000, 12500000, 11000000, 9500000, 8000000, 6500000, 5000000}},
        {"NoReference", "lv", -1, -1, {300000, 290000, 280000, 270000, 260000, 250000, 240000, 230000, 220000, 210000}},
        // Only the exact spelling is the adventure table.
        {"AdventureOtherCase", "_Adventure", -1, -1,
            {300000, 290000, 280000, 270000, 260000, 250000, 240000, 230000, 220000, 210000}},
        {"Ace500k", "lv", 500000, -1, {500000, 400000, 375000, 350000, 325000, 300000, 275000, 250000, 225000, 200000}},
        {"Ace40k", "lv", 40000, -1, {40000, 50000, 50000, 50000, 50000, 50000, 50000, 50000, 50000, 50000}},
        {"Given350k", "lv", 40000, 350000,
            {350000, 275000, 250000, 225000, 200000, 175000, 150000, 125000, 100000, 75000}},
        {"Given299k", "lv", -1, 299000, {299000, 249000, 224000, 199000, 174000, 149000, 124000, 99000, 74000, 50000}},
    };
    for (const Case& c : cases) {
        const int ace = c.ace;
        HighScoreMgr scores([ace] { return ace; });
        const HighScoreMgr::ScoreList* list = scores.GetScores(c.key, false, c.refScore);
        EXPECT_EQ(Scores(list), c.scores) << c.name;
        ASSERT_NE(list, nullptr) << c.name;
        for (const HighScoreEntry& entry : *list) {
            EXPECT_FALSE(entry.mName.empty()) << c.name;
            EXPECT_FALSE(entry.mNew) << c.name;
        }
    }
}

TEST_F(HighScoreTest, KeysDifferingInCaseShareATable)
{
    HighScoreMgr scores;
    // GetScores creates the default pond table and 295000 places in it; POND and Pond must reach
    // that same table, still stored once under its first spelling.
    HighScoreMgr::ScoreList* lower = scores.GetScores("pond", false);
    ASSERT_TRUE(scores.Submit("POND", "Me", 295000, true, false, -1));
    EXPECT_EQ(scores.GetScores("Pond", true), lower);
    EXPECT_EQ(scores.mTables.size(), 1u);
    EXPECT_EQ(scores.mTables.begin()->first, "pond");
}

TEST_F(HighScoreTest, KilledWriterLeavesOldFile)
{
    HighScoreMgr scores;
    scores.mTables["lv"] = FullTable();
    ASSERT_TRUE(scores.Save());
    const std::string before = ReadFile(FileName());
    for (int i = 0; i < 40; ++i)
        scores.mTables["level" + std::to_string(i)] = FullTable();
    // Forty more tables make this save larger than the first; after KilledWhileSaving the file
    // must still hold the first save's bytes, not a part-written one.
    EXPECT_TRUE(KilledWhileSaving([&] { scores.Save(); }, 1000));
    EXPECT_EQ(ReadFile(FileName()), before);
}

} // namespace
} // namespace PlayerTest

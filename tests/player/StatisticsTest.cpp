/*
 * Checks StatsMgr's statistics file through versions 1 to 3, each adding sections, its per-player
 * file named from the store's name and id, the handling of damaged and newer files, GameStats'
 * shot record read through DataSync, counter bounds and merging, and that a writer killed mid-save
 * leaves the old file. FilledStore and FilledStoreBytes give the same contents as a store and as a
 * given version's bytes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "PlayerTestSupport.h"
#include "game/player/GameStats.h"
#include "game/player/StatsMgr.h"
#include "orv/DataSync.h"

namespace PlayerTest {
namespace {

using Quib::GameStats;
using Quib::LevelStats;
using Quib::StatsMgr;
using TestSupport::ReadFile;
using TestSupport::WriteFile;

// A level record whose counters are 1 to 11 in field order.
LevelStats CountingLevel(uint32_t base)
{
    LevelStats level;
    level.mWins = base + 1;
    level.mLosses = base + 2;
    level.mWinScoreK = base + 3;
    level.mLossScoreK = base + 4;
    for (uint32_t i = 0; i < 4; ++i)
        level.mBallsLeftAt[i] = base + 5 + i;
    level.mOrangeLeft = base + 9;
    level.mBestScore = base + 10;
    level.mBestCharacter = base + 11;
    return level;
}

// The same record in file order.
std::string CountingLevelBytes(uint32_t base)
{
    Bytes bytes;
    // File order puts orange-left, best score and best character before the four balls-left
    // counters: base 20 writes 21, 22, 23, 24, 29, 30, 31, then 25 to 28.
    for (uint32_t n : {1, 2, 3, 4, 9, 10, 11, 5, 6, 7, 8})
        bytes.U32(base + n);
    return bytes.mData;
}

// A store of the given version with every section that version has filled.
StatsMgr FilledStore()
{
    StatsMgr stats;
    stats.mId = 0x5eed;
    stats.mName = "Ann";
    stats.mNumGames = 77;
    for (int i = 0; i < 12; ++i) {
        stats.mCharacterCounts[i] = 100 + i;
        stats.mTrophyCharacterCounts[i] = 300 + i;
    }
    for (int i = 0; i < 16; ++i) {
        stats.mCharacterWins[i] = 200 + i;
        stats.mCharacterLosses[i] = -200 - i;
        stats.mStageCharacterWins[i] = 400 + i;
        stats.mStageCharacterLosses[i] = -400 - i;
    }
    stats.mLevelStats["pond"] = CountingLevel(0);
    stats.mTrophyStats[9] = Quib::TrophyStats{3, -4};
    stats.mStageLevelStats["Marsh"] = CountingLevel(20);
    return stats;
}

std::string FilledStoreBytes(uint32_t version)
{
    Bytes bytes;
    // Every version starts with version, id, name and game count, then twelve character counts and
    // sixteen win and loss pairs, negatives as two's-complement words.
    bytes.U32(version).U32(0x5eed).Str("Ann").U32(77);
    for (int i = 0; i < 12; ++i)
        bytes.U32(100 + i);
    for (int i = 0; i < 16; ++i)
        bytes.U32(200 + i).U32(uint32_t(-200 - i));
    bytes.U32(1).Str("pond").Add(CountingLevelBytes(0));
    // Version 2 adds a trophy map: a count, trophy id 9 and its two values, the second read back
    // as losses.
    if (version > 1)
        bytes.U32(1).U32(9).U32(3).U32(uint32_t(-4));
    // Version 3 adds trophy character counts, stage win and loss pairs and a stage level map.
    if (version > 2) {
        for (int i = 0; i < 12; ++i)
            bytes.U32(300 + i);
        for (int i = 0; i < 16; ++i)
            bytes.U32(400 + i).U32(uint32_t(-400 - i));
        bytes.U32(1).Str("Marsh").Add(CountingLevelBytes(20));
    }
    return bytes.mData;
}

bool SameLevel(const LevelStats& a, const LevelStats& b)
{
    return std::memcmp(&a, &b, sizeof(LevelStats)) == 0;
}

class StatisticsTest : public PlayerFolderTest {
protected:
    // The cheat store's path, passed explicitly; GetCheatFileName is expected to give the same
    // one.
    std::string CheatFile() const { return mDir.File("LevelEditor/stats_cheat.dat"); }
};

TEST_F(StatisticsTest, FileOfEveryVersion)
{
    StatsMgr filled = FilledStore();
    // Saving writes the newest layout, version 3.
    ASSERT_TRUE(filled.Save(CheatFile().c_str()));
    EXPECT_EQ(ReadFile(CheatFile()), FilledStoreBytes(3));

    // Each older version loads, leaving the sections it lacks at zero or empty; level names are
    // looked up regardless of case, pond as POND and Marsh as marsh.
    for (uint32_t version : {3u, 2u, 1u}) {
        WriteFile(CheatFile(), FilledStoreBytes(version));
        StatsMgr stats;
        ASSERT_TRUE(stats.Load(CheatFile().c_str())) << version;
        EXPECT_EQ(stats.mId, 0x5eedu);
        EXPECT_EQ(stats.mName, "Ann");
        EXPECT_EQ(stats.mNumGames, 77u);
        EXPECT_EQ(stats.mCharacterCounts[11], 111);
        EXPECT_EQ(stats.mCharacterWins[15], 215);
        EXPECT_EQ(stats.mCharacterLosses[15], -215);
        ASSERT_EQ(stats.mLevelStats.size(), 1u);
        EXPECT_TRUE(SameLevel(stats.mLevelStats["POND"], CountingLevel(0))) << version;
        EXPECT_EQ(stats.mTrophyStats.size(), version > 1 ? 1u : 0u) << version;
        EXPECT_EQ(stats.GetStatsForTrophy(9)->mLosses, version > 1 ? -4 : 0) << version;
        EXPECT_EQ(stats.mTrophyCharacterCounts[0], version > 2 ? 300 : 0) << version;
        EXPECT_EQ(stats.mStageCharacterWins[15], version > 2 ? 415 : 0) << version;
        EXPECT_EQ(stats.mStageCharacterLosses[0], version > 2 ? -400 : 0) << version;
        EXPECT_EQ(stats.mStageLevelStats.size(), version > 2 ? 1u : 0u) << version;
        if (version > 2) {
            EXPECT_TRUE(SameLevel(stats.mStageLevelStats["marsh"], CountingLevel(20)));
        }
    }
}

// Save without a path names the file from store name and hex id; Load without one finds it, though
// the fresh store knows neither, and takes the same name.
TEST_F(StatisticsTest, PlayerFileIsFoundByItsName)
{
    StatsMgr stats = FilledStore();
    ASSERT_TRUE(stats.Save());
    EXPECT_TRUE(std::filesystem::exists(UserFile("stat_Ann_5eed.dat")));

    StatsMgr again;
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.GetFileName(), stats.GetFileName());
    EXPECT_EQ(again.mNumGames, 77u);
}

// Only ASCII letters and digits of the name are kept, so spaces, punctuation, separators and
// Latin-1 letters drop out and an empty name leaves two underscores; the id is lowercase hex.
TEST_F(StatisticsTest, FileNameKeepsAsciiLettersAndDigits)
{
    struct Case {
        std::string name;
        const char* file;
    };
    const Case cases[] = {
        {"Top Gun 2!", "stat_TopGun2_1f.dat"},
        {"Zo\xEB \xC5sa", "stat_Zosa_1f.dat"}, // Latin-1 letters are dropped
        {"../..\\x/y", "stat_xy_1f.dat"},
        {"", "stat__1f.dat"},
    };
    for (const Case& c : cases) {
        StatsMgr stats;
        stats.mName = c.name;
        stats.mId = 0x1f;
        EXPECT_EQ(stats.GetFileName(), UserFile(c.file)) << c.file;
    }
}

TEST_F(StatisticsTest, DamagedFilesAreSetAside)
{
    // The first 200 bytes of a version-3 file, too short to load.
    const std::string damaged = FilledStoreBytes(3).substr(0, 200);
    const std::string playerFile = UserFile("stat_Ann_5eed.dat");
    WriteFile(playerFile, damaged);
    WriteFile(CheatFile(), damaged);
    // An older copy set aside before is replaced.
    WriteFile(playerFile + ".damaged", "older");

    // The failed load renames the file to .damaged, replacing the older copy, and leaves the store
    // empty.
    StatsMgr player;
    EXPECT_FALSE(player.Load());
    EXPECT_FALSE(std::filesystem::exists(playerFile));
    EXPECT_EQ(ReadFile(playerFile + ".damaged"), damaged);
    EXPECT_TRUE(player.mName.empty());
    EXPECT_EQ(player.mCharacterCounts[0], 0);
    EXPECT_TRUE(player.mLevelStats.empty());

    StatsMgr cheat;
    EXPECT_FALSE(cheat.Load(StatsMgr::GetCheatFileName().c_str()));
    EXPECT_EQ(ReadFile(CheatFile() + ".damaged"), damaged);
    EXPECT_TRUE(cheat.mName.empty());
    // The fresh store takes the file's name again.
    cheat.IncCharacterCount(2);
    EXPECT_TRUE(cheat.Save(CheatFile().c_str()));
    StatsMgr again;
    EXPECT_TRUE(again.Load(CheatFile().c_str()));
    EXPECT_EQ(again.mCharacterCounts[2], 1);
    // The search finds no copy set aside.
    EXPECT_FALSE(StatsMgr().Load());
}

// Version 4 is beyond the reader's 3: loading fails and leaves the store at zero, the later save
// is refused, the file keeps its bytes, and userdata gets no .damaged or other file beside it.
TEST_F(StatisticsTest, NewerFilesAreLeftAlone)
{
    std::string newer = FilledStoreBytes(3);
    // The low byte of the little-endian version word.
    newer[0] = 4;
    const std::string playerFile = UserFile("stat_Ann_5eed.dat");
    for (const std::string& file : {playerFile, CheatFile()}) {
        WriteFile(file, newer);
        const bool isPlayer = file == playerFile;
        StatsMgr stats;
        EXPECT_FALSE(isPlayer ? stats.Load() : stats.Load(file.c_str())) << file;
        EXPECT_EQ(stats.mNumGames, 0u) << file;
        stats.mName = "Ann";
        stats.mId = 0x5eed;
        stats.IncCharacterCount(1);
        EXPECT_FALSE(isPlayer ? stats.Save() : stats.Save(file.c_str())) << file;
        EXPECT_EQ(ReadFile(file), newer) << file;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mDir.File("userdata")),
                  std::filesystem::directory_iterator()),
        1);
}

TEST_F(StatisticsTest, StyleShotCounters)
{
    struct Case {
        int32_t count;
        bool damaged;
    };
    // Up to 24 style counters fit: 24 fills every slot, 23 and 0 clear the slots left unread, as
    // the 99 preset in slot 23 shows, and 25 makes SyncState throw.
    const Case cases[] = {{24, false}, {23, false}, {0, false}, {25, true}};
    for (const Case& c : cases) {
        Bytes bytes;
        // A leading byte, then seven 32-bit counters, the first read as shots and the seventh as
        // the third score-free-balls value, then the style count and its values.
        bytes.U8(1).U32(10).U32(11).U32(12).U32(13).U32(14).U32(15).U32(16).U32(uint32_t(c.count));
        for (int32_t k = 0; k < c.count; ++k)
            bytes.U32(uint32_t(100 + k));
        Quib::DataReader reader;
        reader.OpenMemory(bytes.mData.data(), uint32_t(bytes.mData.size()), false);
        Quib::DataSync sync(reader);
        GameStats stats;
        stats.mStyleShots[23] = 99;
        if (c.damaged) {
            EXPECT_THROW(stats.SyncState(sync), Quib::DataReaderException) << c.count;
            continue;
        }
        stats.SyncState(sync);
        EXPECT_EQ(stats.mShots, 10) << c.count;
        EXPECT_EQ(stats.mScoreFreeBalls[2], 16) << c.count;
        EXPECT_EQ(stats.mStyleShots[0], c.count > 0 ? 100 : 0) << c.count;
        EXPECT_EQ(stats.mStyleShots[23], c.count == 24 ? 123 : 0) << c.count;
    }
}

// Indices just past each end, 12 for the character counts and 16 for the pairs, and negative ones
// change nothing, so the total stays 0; 11 and 15 are the last that count.
TEST_F(StatisticsTest, CountingAndAdding)
{
    StatsMgr stats;
    stats.IncCharacterCount(12);
    stats.IncCharacterWinCount(-1);
    stats.IncStageCharacterLossCount(16);
    stats.IncTrophyCharacterCount(-5);
    const auto counted = [&stats] {
        int total = 0;
        for (int i = 0; i < 12; ++i)
            total += stats.mCharacterCounts[i] + stats.mTrophyCharacterCounts[i];
        for (int i = 0; i < 16; ++i)
            total += stats.mCharacterWins[i] + stats.mCharacterLosses[i] + stats.mStageCharacterWins[i] +
                     stats.mStageCharacterLosses[i];
        return total;
    };
    EXPECT_EQ(counted(), 0);
    stats.IncCharacterCount(11);
    stats.IncStageCharacterLossCount(15);
    EXPECT_EQ(stats.mCharacterCounts[11], 1);
    EXPECT_EQ(stats.mStageCharacterLosses[15], 1);
    EXPECT_EQ(counted(), 2);

    GameStats game;
    game.mStyleShots[Quib::STYLE_LONGSHOT] = 1;
    game.mStyleShots[Quib::STYLE_FREEBALLFRENZY] = 1;
    EXPECT_EQ(game.GetTotalStylePoints(), 125000);
    game.mBestShot = 8000;
    game.mShots = 3;
    GameStats more;
    more.mBestShot = 5000;
    more.mShots = 4;
    more.mStyleShots[Quib::STYLE_LONGSHOT] = 2;
    // Add keeps the larger best shot, 8000 over 5000, and sums shots, 3 + 4 = 7, and style counts.
    game.Add(more);
    EXPECT_EQ(game.mBestShot, 8000);
    EXPECT_EQ(game.mShots, 7);
    EXPECT_EQ(game.mStyleShots[Quib::STYLE_LONGSHOT], 3);

    LevelStats level = CountingLevel(0);
    LevelStats better = CountingLevel(100);
    level.Add(CountingLevel(0));
    EXPECT_EQ(level.mBestScore, 10u);
    EXPECT_EQ(level.mWins, 2u);
    // Adding an equal record doubles wins to 2 but keeps best score 10; the better record's 110
    // brings its best character 111 with it.
    level.Add(better);
    EXPECT_EQ(level.mBestScore, 110u);
    EXPECT_EQ(level.mBestCharacter, 111u);
}

// Forty extra level records of 44 bytes each, with their names, push the file past the 1000-byte
// limit, so the child dies during the write; the file read afterwards still holds the earlier
// save.
TEST_F(StatisticsTest, KilledWriterLeavesOldFile)
{
    StatsMgr stats = FilledStore();
    ASSERT_TRUE(stats.Save());
    const std::string before = ReadFile(stats.GetFileName());
    for (int i = 0; i < 40; ++i)
        stats.mLevelStats["level" + std::to_string(i)] = CountingLevel(i);
    EXPECT_TRUE(KilledWhileSaving([&] { stats.Save(); }, 1000));
    EXPECT_EQ(ReadFile(stats.GetFileName()), before);
}

} // namespace
} // namespace PlayerTest

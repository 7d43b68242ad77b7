// Player files that cannot be read survive start-up and exit: a newer build's
// file stays under its name, a damaged one is set aside, and nothing writes
// over either.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "PlayerTestSupport.h"
#include "game/player/HighScoreMgr.h"
#include "game/player/PlayerInfo.h"
#include "game/player/ProfileMgr.h"
#include "game/player/StatsMgr.h"
#include "game/player/UserDataFiles.h"

namespace PlayerTest {
namespace {

using Quib::HighScoreMgr;
using Quib::PlayerInfo;
using Quib::ProfileMgr;
using Quib::StatsMgr;
using TestSupport::ReadFile;
using TestSupport::WriteFile;

// Every player file the game reads, as the application keeps them.
struct PlayerData {
    HighScoreMgr mScores;
    ProfileMgr mProfiles;
    StatsMgr mStats;
    StatsMgr mCheatStats;
    StandInSession mSession;

    // What the application does with them at start-up.
    void StartUp()
    {
        Quib::RemoveAbandonedPlayerTempFiles();
        mScores.Load();
        mProfiles.Load();
        mStats.Load();
        mCheatStats.Load(StatsMgr::GetCheatFileName().c_str());
        mSession.SelectProfile(mProfiles, [](const std::string&, std::string* value) {
            *value = "Ann";
            return true;
        });
        mSession.NameStatistics(mStats);
        mSession.MergeProfilePosition();
    }
    // And at exit.
    void Exit()
    {
        mSession.SaveProfileSettings([](const std::string&, const std::string&) {});
    }
};

class UnreadFilesTest : public PlayerFolderTest {
protected:
    // A profile "Ann" with file id 1, its details, high scores and both
    // statistics stores.
    void WritePlayerFiles()
    {
        ProfileMgr profiles;
        PlayerInfo* ann = profiles.AddProfile("Ann");
        ann->mMaxStage = 4;
        ann->mLevelsCleared.insert("pond");
        ann->mDuelName2 = "Bo";
        ASSERT_TRUE(ann->SaveDetails());
        ASSERT_TRUE(profiles.Save());
        HighScoreMgr scores;
        ASSERT_TRUE(scores.Submit("pond", "Ann", 400000, true, false, -1));
        StatsMgr stats;
        stats.mName = "Ann";
        stats.mId = 0x5eed;
        stats.IncCharacterCount(3);
        ASSERT_TRUE(stats.Save());
        ASSERT_TRUE(stats.Save(StatsMgr::GetCheatFileName().c_str()));
    }

    // Every file under the application-data folder, by path below it.
    std::set<std::string> Files() const
    {
        std::set<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(mDir.Path())) {
            if (entry.is_regular_file())
                files.insert(std::filesystem::relative(entry.path(), mDir.Path()).string());
        }
        return files;
    }
};

TEST_F(UnreadFilesTest, SurviveStartUpAndExit)
{
    struct File {
        const char* name; // below the application-data folder
        int32_t version;  // the reader's own
        size_t flipAt;    // a byte that makes the reader refuse the file
    };
    const File files[] = {
        {"userdata/users.dat", 2, 4},           // the profile count
        {"userdata/user1.dat", 28, 33},         // the second duel name's length
        {"userdata/highscores.dat", 3, 6},      // the table count
        {"userdata/stat_Ann_5eed.dat", 3, 9},   // the store's name length
        {"LevelEditor/stats_cheat.dat", 3, 9},  // the same
    };
    enum Damage { CutShort, Flipped, Newer, Version0 };
    for (const File& file : files) {
        for (Damage damage : {CutShort, Flipped, Newer, Version0}) {
            SCOPED_TRACE(std::string(file.name) + " " + std::to_string(damage));
            std::filesystem::remove_all(mDir.Path());
            std::filesystem::create_directories(mDir.Path());
            WritePlayerFiles();
            const std::string path = mDir.File(file.name);
            std::string bytes = ReadFile(path);
            ASSERT_GT(bytes.size(), file.flipAt);
            Bytes version;
            switch (damage) {
            case CutShort:
                bytes.resize(bytes.size() / 2);
                break;
            case Flipped:
                bytes[file.flipAt] = char(bytes[file.flipAt] ^ 0xFF);
                break;
            case Newer:
                bytes.replace(0, 4, version.U32(uint32_t(file.version + 1)).mData);
                break;
            case Version0:
                bytes.replace(0, 4, version.U32(0).mData);
                break;
            }
            WriteFile(path, bytes);
            const std::set<std::string> before = Files();

            {
                PlayerData data;
                data.StartUp();
                data.Exit();
            }
            // Another run finds the same, and leaves the same.
            {
                PlayerData data;
                data.StartUp();
                data.Exit();
            }

            std::set<std::string> expected = before;
            if (damage == Newer) {
                EXPECT_EQ(ReadFile(path), bytes);
            } else {
                EXPECT_EQ(ReadFile(Quib::DamagedFileName(path)), bytes);
                expected.insert(std::string(file.name) + ".damaged");
                // Only the profile's details are saved afresh at exit.
                if (path != PlayerInfo::GetUserFileName(1))
                    expected.erase(file.name);
            }
            EXPECT_EQ(Files(), expected);
        }
    }
}

TEST_F(UnreadFilesTest, NothingIsSavedOverANewerFile)
{
    WritePlayerFiles();
    const auto makeNewer = [](const std::string& path) {
        std::string bytes = ReadFile(path);
        bytes[0] = char(bytes[0] + 1);
        WriteFile(path, bytes);
        return bytes;
    };
    // A newer profile list: no profile, and none of its files is taken over.
    const std::string validList = ReadFile(ProfileMgr::GetFileName());
    const std::string newerList = makeNewer(ProfileMgr::GetFileName());
    {
        PlayerData data;
        data.StartUp();
        EXPECT_EQ(data.mSession.mPlayerInfo, nullptr);
        PlayerInfo* added = data.mProfiles.AddProfile("Cy");
        EXPECT_EQ(added->mFileId, 2u);
        EXPECT_FALSE(data.mProfiles.Save());
        data.Exit();
    }
    EXPECT_EQ(ReadFile(ProfileMgr::GetFileName()), newerList);

    // Newer versions of every other file under a list this build reads.
    WriteFile(ProfileMgr::GetFileName(), validList);
    const std::string paths[] = {PlayerInfo::GetUserFileName(1), HighScoreMgr::GetFileName(),
                                 UserFile("stat_Ann_5eed.dat"), StatsMgr::GetCheatFileName()};
    std::map<std::string, std::string> newer;
    for (const std::string& path : paths)
        newer[path] = makeNewer(path);
    PlayerData data;
    data.StartUp();
    ASSERT_NE(data.mSession.mPlayerInfo, nullptr);
    EXPECT_EQ(data.mSession.mPlayerInfo->mMaxStage, 0);
    EXPECT_FALSE(data.mSession.mPlayerInfo->SaveDetails());
    EXPECT_TRUE(data.mScores.Submit("pond", "Cy", 900000, true, false, -1));
    EXPECT_FALSE(data.mScores.Save());
    EXPECT_FALSE(data.mStats.Save());
    EXPECT_FALSE(data.mCheatStats.Save(StatsMgr::GetCheatFileName().c_str()));
    data.Exit();
    for (const std::string& path : paths)
        EXPECT_EQ(ReadFile(path), newer[path]) << path;
}

TEST_F(UnreadFilesTest, AbandonedTemporaryFilesGoAtStartUp)
{
    WritePlayerFiles();
    const std::string gone[] = {UserFile(".users.dat.a1B2c3"), UserFile(".user1.dat.XyZ789"),
                                UserFile("replays/.Replay3.wobt.Qw3rT9"),
                                mDir.File("LevelEditor/.stats_cheat.dat.000000")};
    const std::string kept[] = {UserFile(".users.dat.a1B2c"), UserFile(".users.dat.a1B2c3d"),
                                UserFile("users.dat.a1B2c3"), UserFile("..a1B2c3"), UserFile(".notes.a-b2c3"),
                                UserFile("replays/Replay3.wobt"), UserFile("replays/.Replay3.wobt"),
                                mDir.File(".users.dat.a1B2c3")};
    for (const std::string& path : gone)
        WriteFile(path, "half");
    for (const std::string& path : kept)
        WriteFile(path, "mine");
    std::filesystem::create_directories(UserFile(".folder.abcdef"));

    PlayerData data;
    data.StartUp();
    for (const std::string& path : gone)
        EXPECT_FALSE(std::filesystem::exists(path)) << path;
    for (const std::string& path : kept)
        EXPECT_EQ(ReadFile(path), "mine") << path;
    EXPECT_TRUE(std::filesystem::is_directory(UserFile(".folder.abcdef")));
    ASSERT_NE(data.mSession.mPlayerInfo, nullptr);
    EXPECT_EQ(data.mSession.mPlayerInfo->mMaxStage, 4);
}

} // namespace
} // namespace PlayerTest

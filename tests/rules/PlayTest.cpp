// A whole level played headless with a scripted aim: turns follow one
// another until the rules reach the level's end, and the same seed and
// script give the same game in another process.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ShotEndTestSupport.h"

// Passed to posix_spawn, so the child inherits this process's environment, including the record
// variable.
extern char** environ;

namespace ShotEndTest {

namespace {

// The child run writes its game here and checks nothing.
constexpr const char* kRecordVariable = "BW_PLAY_RECORD";
// Caps the play loop, so a level that never reaches its end stops instead of stepping forever.
constexpr int kMaxUpdates = 60000;
// The play area's corner on the screen.
constexpr int kFieldLeft = 75;
constexpr int kFieldTop = 40;

// What a played level leaves behind.
struct PlayRecord {
    int32_t mScore = 0;
    int32_t mShots = 0;
    int64_t mSamples = 0;
    // Starts at the 64-bit FNV-1a offset basis, and Mix folds each sample into it.
    uint64_t mPathHash = 1469598103934665603ull;
    bool mWon = false;

    // Two records are equal only if all five fields match.
    bool operator==(const PlayRecord& other) const
    {
        return mScore == other.mScore && mShots == other.mShots && mSamples == other.mSamples &&
               mPathHash == other.mPathHash && mWon == other.mWon;
    }
};

// Space-separated text in the same order that operator>> reads back, with mWon written as 0 or 1.
std::ostream& operator<<(std::ostream& out, const PlayRecord& r)
{
    return out << r.mScore << " " << r.mShots << " " << r.mSamples << " " << r.mPathHash << " " << r.mWon;
}

std::istream& operator>>(std::istream& in, PlayRecord& r)
{
    return in >> r.mScore >> r.mShots >> r.mSamples >> r.mPathHash >> r.mWon;
}

// FNV-1a over the bytes of the value.
template <typename T>
void Mix(uint64_t& hash, const T& value)
{
    unsigned char bytes[sizeof(T)];
    // The raw bytes are hashed, so for floats any bit change, however small, changes the hash.
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char byte : bytes) {
        hash ^= byte;
        // Multiplying by the 64-bit FNV prime wraps modulo 2 to the 64, as unsigned arithmetic
        // does.
        hash *= 1099511628211ull;
    }
}

// The shot's aim: points spread over the field in a fixed order.
void AimPoint(int32_t shot, int& x, int& y)
{
    // Example: shot 0 aims at (115, 240), shot 1 at (326, 337), and shot 3 at (178, 531). x stays
    // within 115 to 684 and y within 240 to 539.
    x = kFieldLeft + 40 + (shot * 211) % 570;
    y = kFieldTop + 200 + (shot * 97) % 300;
}

class Play : public ShotEndFixture {
protected:
    PlayRecord PlayFirstLevel()
    {
        PlayRecord record;
        // The app and the board are both switched to quick play before the level is generated.
        mGame.mApp.mGameMode = Quib::GAMEMODE_QUICKPLAY;
        mBoard->mGameMode = Quib::GAMEMODE_QUICKPLAY;
        LoadGeneratedLevel();
        bool inShot = false;
        int32_t aimed = -1;
        for (int update = 0; update < kMaxUpdates && mLogic->mState != Quib::LOGIC_LEVEL_DONE; ++update) {
            const int32_t shots = mLogic->mGameStats[0].mShots;
            // Aims once per shot count, and only in LOGIC_PRE_SHOT with the gun lock at zero.
            // aimed stops a second click while the shot count has not yet advanced.
            if (mLogic->mState == Quib::LOGIC_PRE_SHOT && mLogic->mGunLoadLock == 0 && aimed != shots) {
                int x = 0;
                int y = 0;
                AimPoint(shots, x, y);
                mGame.MoveMouse(x, y);
                mGame.Step();
                mGame.ClickLeft(x, y);
                aimed = shots;
            }
            mGame.Step();
            // inShot marks the steps in LOGIC_SHOT. The first step after a shot hashes that shot's
            // mBallPositions in order and adds their count to mSamples.
            if (mLogic->mState == Quib::LOGIC_SHOT) {
                inShot = true;
            } else if (inShot) {
                inShot = false;
                for (const Quib::LogicMgr::BallPosInfo& sample : mLogic->mBallPositions) {
                    Mix(record.mPathHash, sample.mTick);
                    Mix(record.mPathHash, sample.mBallId);
                    Mix(record.mPathHash, sample.mX);
                    Mix(record.mPathHash, sample.mY);
                    Mix(record.mPathHash, sample.mVX);
                    Mix(record.mPathHash, sample.mVY);
                }
                record.mSamples += int64_t(mLogic->mBallPositions.size());
            }
        }
        record.mScore = mLogic->mScore[0];
        record.mShots = mLogic->mGameStats[0].mShots;
        record.mWon = mLogic->ClearedLevel(false);
        return record;
    }

    // This test's program again, running only this test, with the record
    // written to a file.
    static bool PlayInAnotherProcess(PlayRecord& record)
    {
        // The process id in the name keeps concurrent runs from sharing a file.
        const std::string path =
            (std::filesystem::temp_directory_path() / ("bw_play_" + std::to_string(getpid()) + ".txt")).string();
        // Limits the child to the test now running.
        const std::string filter = std::string("--gtest_filter=") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "." +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Set only around the spawn. The child sees it through environ, and it is removed so later
        // code in this process does not take the child's path.
        setenv(kRecordVariable, path.c_str(), 1);
        // Finds this program through the Linux /proc link.
        std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        char* argv[] = {self.data(), const_cast<char*>(filter.c_str()), nullptr};
        pid_t child = 0;
        const int spawned = posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, environ);
        unsetenv(kRecordVariable);
        int status = 0;
        // Short-circuiting means waitpid runs only if the spawn succeeded. Any spawn or wait
        // error, abnormal end or non-zero exit counts as failure.
        if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return false;
        std::ifstream in(path);
        // The stream turns false if any of the five fields fails to parse.
        const bool read = bool(in >> record);
        std::filesystem::remove(path);
        return read;
    }
};

TEST_F(Play, ALevelPlaysToItsEndAndAgainAlikeInAnotherProcess)
{
    const PlayRecord record = PlayFirstLevel();
    // In the child, the variable is set. It writes its record and returns without checking
    // anything.
    if (const char* path = std::getenv(kRecordVariable)) {
        std::ofstream(path) << record;
        return;
    }
    EXPECT_EQ(mLogic->mState, Quib::LOGIC_LEVEL_DONE);
    EXPECT_GT(record.mShots, 1) << "turns followed one another";
    EXPECT_GT(record.mScore, 0);
    EXPECT_GT(record.mSamples, 100);
    // A level ends either cleared or with player 0 out of balls.
    if (!record.mWon) {
        EXPECT_EQ(mLogic->mBallsLeft[0], 0) << "a level not won ends when the balls run out";
    }

    PlayRecord again;
    ASSERT_TRUE(PlayInAnotherProcess(again));
    // The same seed and script must give the same record in a separate process.
    EXPECT_EQ(again, record);
}

} // namespace

} // namespace ShotEndTest

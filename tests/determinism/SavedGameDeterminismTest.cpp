// A game saved in the middle of a level, loaded in a fresh process with the
// common generator seeded alike, plays on to the same state twice, and plays
// as the game does when it is not saved at all: the record holds everything
// the rest of the game depends on.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "GameDriver.h"
#include "core/Buffer.h"
#include "core/MTRand.h"
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/playfield/PegInfo.h"
#include "orv/DataSync.h"

extern char** environ;

namespace {

using Bytes = std::vector<uint8_t>;

// The child run reads the saved game from the first and writes what it
// played to the second.
constexpr const char* kSavedVariable = "BW_DETERMINISM_SAVED";
constexpr const char* kResultVariable = "BW_DETERMINISM_RESULT";
constexpr uint32_t kPlayOnSeed = 4242;
constexpr int kShotsBefore = 2;
constexpr int kShotsAfter = 3;
constexpr int kMaxUpdates = 6000;
// The launcher's turn and its steady-aim history are not part of the
// record: each shot waits until the launcher has settled on its aim.
constexpr int kAimUpdates = 40;
constexpr int kFieldLeft = 75;
constexpr int kFieldTop = 40;

// FNV-1a over the bytes of the value.
template <typename T>
void Mix(uint64_t& hash, const T& value)
{
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
}

// What playing on gives: the record at the end, and the play itself (every
// recorded ball state of every shot, the scores). New objects are numbered
// for drawing from a counter that the record does not hold, so only the
// play compares with a game that was never saved.
struct Result {
    uint64_t mRecord = 1469598103934665603ull;
    uint64_t mPlay = 1469598103934665603ull;

    bool operator==(const Result& other) const { return mRecord == other.mRecord && mPlay == other.mPlay; }
};

std::ostream& operator<<(std::ostream& out, const Result& r)
{
    return out << r.mRecord << " " << r.mPlay;
}

Bytes WriteRecord(Quib::Board& board)
{
    Quib::DataSync sync;
    Quib::DataWriter* writer = sync.StartWriteMemory(32);
    board.SyncState(sync);
    sync.SyncPointers();
    return Bytes(writer->mData, writer->mData + writer->mDataLen);
}

class SavedGame : public ::testing::Test {
protected:
    SavedGame() : mGame({"Dialog", "Game", "Interface"}) { mGame.AcceptCharacterDialogs(); }

    Quib::LogicMgr& Logic() { return *mGame.GetBoard()->mLogicMgr; }

    // Once the turn lets it, a shot at the next of a fixed spread of points.
    void Fire(int32_t shot)
    {
        ASSERT_TRUE(mGame.StepUntil(
            [this] { return Logic().mState == Quib::LOGIC_PRE_SHOT && Logic().mGunLoadLock == 0; }, kMaxUpdates));
        const int x = kFieldLeft + 40 + (shot * 211) % 570;
        const int y = kFieldTop + 200 + (shot * 97) % 300;
        mGame.MoveMouse(x, y);
        mGame.Step(kAimUpdates);
        mGame.ClickLeft(x, y);
    }

    // That shot, played out.
    void Shoot(int32_t shot, Result& result)
    {
        ASSERT_NO_FATAL_FAILURE(Fire(shot));
        ASSERT_TRUE(mGame.StepUntil([this] { return Logic().mState == Quib::LOGIC_SHOT; }, 100)) << "the shot leaves";
        ASSERT_TRUE(mGame.StepUntil([this] { return Logic().mState != Quib::LOGIC_SHOT; }, kMaxUpdates));
        for (const Quib::LogicMgr::BallPosInfo& sample : Logic().mBallPositions) {
            Mix(result.mPlay, sample.mTick);
            Mix(result.mPlay, sample.mBallId);
            Mix(result.mPlay, sample.mX);
            Mix(result.mPlay, sample.mY);
        }
        ASSERT_TRUE(mGame.StepUntil(
            [this] {
                return Logic().mState == Quib::LOGIC_PRE_SHOT || Logic().mState == Quib::LOGIC_LEVEL_DONE;
            },
            kMaxUpdates));
        Mix(result.mPlay, Logic().mScore[0]);
    }

    // Quick play on the first level, as far as the save.
    void PlayToTheSave()
    {
        mGame.mApp.mGameMode = Quib::GAMEMODE_QUICKPLAY;
        mGame.MakeBoard().Reset(false);
        Result ignored;
        for (int32_t shot = 0; shot < kShotsBefore; ++shot)
            Shoot(shot, ignored);
    }

    // The game on the board played on from a seeded generator.
    Result PlayOn()
    {
        Quib::SRand(kPlayOnSeed);
        Result result;
        for (int32_t shot = kShotsBefore; shot < kShotsBefore + kShotsAfter; ++shot)
            Shoot(shot, result);
        for (uint8_t byte : WriteRecord(*mGame.GetBoard()))
            Mix(result.mRecord, byte);
        return result;
    }

    // The saved game loaded into a fresh board and played on.
    Result LoadAndPlayOn(const Bytes& saved)
    {
        mGame.mApp.mGameMode = Quib::GAMEMODE_QUICKPLAY;
        Quib::Board& board = mGame.MakeBoard();
        Quib::Buffer buffer;
        buffer.SetData(saved.data(), saved.size());
        EXPECT_TRUE(board.LoadGame(buffer));
        return PlayOn();
    }

    // This test's program again, running only this test as the child.
    static bool RunChild(const std::string& savedPath, Result& result)
    {
        const std::string resultPath = savedPath + ".result";
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
        setenv(kSavedVariable, savedPath.c_str(), 1);
        setenv(kResultVariable, resultPath.c_str(), 1);
        std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        char* argv[] = {self.data(), const_cast<char*>(filter.c_str()), nullptr};
        pid_t child = 0;
        const int spawned = posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, environ);
        unsetenv(kSavedVariable);
        unsetenv(kResultVariable);
        int status = 0;
        if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return false;
        std::ifstream in(resultPath);
        const bool read = bool(in >> result.mRecord >> result.mPlay);
        std::filesystem::remove(resultPath);
        return read;
    }

    Driver::GameDriver mGame;
};

TEST_F(SavedGame, LoadedInAFreshProcessPlaysOnAlikeTwice)
{
    if (const char* savedPath = std::getenv(kSavedVariable)) {
        std::ifstream in(savedPath, std::ios::binary);
        const Bytes saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(std::getenv(kResultVariable)) << LoadAndPlayOn(saved);
        return;
    }
    PlayToTheSave();
    ASSERT_EQ(Logic().mState, Quib::LOGIC_PRE_SHOT) << "saved in the middle of the level";
    const Bytes saved = mGame.GetBoard()->GetSavedGame();
    const std::string path =
        (std::filesystem::temp_directory_path() / ("bw_saved_" + std::to_string(getpid()) + ".sav")).string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(saved.data()), long(saved.size()));
    const Result unsaved = PlayOn();

    Result first;
    Result second;
    ASSERT_TRUE(RunChild(path, first));
    ASSERT_TRUE(RunChild(path, second));
    std::filesystem::remove(path);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.mPlay, unsaved.mPlay) << "as if the game had never been saved";
    EXPECT_NE(first.mPlay, Result().mPlay) << "the game went on";
}

// A game saved after a shot, while its pegs still pop, pops the rest once
// loaded before the next turn begins.
TEST_F(SavedGame, SavedWhileTheShotsPegsPopItPopsTheRestBeforeTheNextTurn)
{
    mGame.mApp.mGameMode = Quib::GAMEMODE_QUICKPLAY;
    mGame.MakeBoard().Reset(false);
    bool popping = false;
    for (int32_t shot = 0; shot < kShotsBefore + kShotsAfter && !popping; ++shot) {
        ASSERT_NO_FATAL_FAILURE(Fire(shot));
        ASSERT_TRUE(mGame.StepUntil([this] { return Logic().mState == Quib::LOGIC_POST_POST_SHOT; }, kMaxUpdates));
        popping = Logic().mHitPegs.size() > 1;
    }
    ASSERT_TRUE(popping) << "a shot hit pegs";
    const Bytes saved = mGame.GetBoard()->GetSavedGame();

    mGame.mApp.mGameMode = Quib::GAMEMODE_QUICKPLAY;
    Quib::Board& board = mGame.MakeBoard();
    Quib::Buffer buffer;
    buffer.SetData(saved.data(), saved.size());
    ASSERT_TRUE(board.LoadGame(buffer));
    ASSERT_EQ(Logic().mState, Quib::LOGIC_POST_POST_SHOT);
    ASSERT_FALSE(Logic().mHitPegs.empty());
    ASSERT_TRUE(mGame.StepUntil([this] { return Logic().mState == Quib::LOGIC_PRE_SHOT; }, kMaxUpdates));
    int lingering = 0;
    for (const auto& peg : Logic().mPegs)
        lingering += peg->mPegInfo && peg->mPegInfo->mHit && (peg->mVisible || peg->mCollidable);
    EXPECT_EQ(lingering, 0) << "pegs of the shot before the save stand on the field as the next turn begins";
}

} // namespace

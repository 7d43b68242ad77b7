// Sync points read from a replay file's bytes: the bare sync point of old
// files, files with and without a score, and files cut short.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ReplayTestSupport.h"
#include "core/Buffer.h"
#include "framework/widgets/Dialog.h"
#include "game/playfield/Ball.h"

namespace ReplayTest {

namespace {

// Each test gets a fresh board; Load hands raw file bytes to the board's replay-file reader and
// returns its result, and SyncPoint copies a loaded sync point back out so it can be compared with
// the bytes that went in.
class ReplayFile : public ReplayFixture {
protected:
    ReplayFile() { NewBoard(); }

    bool Load(const Bytes& bytes)
    {
        Quib::Buffer buffer;
        // The buffer is given the vector's pointer and size, so the empty case reaches the reader
        // as a zero-length buffer.
        buffer.SetData(bytes.data(), bytes.size());
        return mBoard->LoadReplayFileFromBuffer(buffer);
    }

    // The files that were read are kept as the fuzz target's seeds when
    // this names a folder.
    static void KeepAsSeed(const std::string& name, const Bytes& bytes)
    {
        // When the variable is unset, getenv gives null and nothing is written, so ordinary runs
        // leave no files behind.
        const char* folder = std::getenv("BW_REPLAY_SEED_DIR");
        if (!folder)
            return;
        // The case name plus ".rpl" names the file, and an existing file of that name is
        // truncated; binary mode keeps every byte as built.
        std::ofstream out(std::filesystem::path(folder) / (name + ".rpl"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    Bytes SyncPoint(size_t index) const
    {
        // at() throws on an index past the loaded list, so asking for a shot that was never read
        // fails the test rather than reading stray memory.
        const Quib::DataWriter& point = *mBoard->mSyncPoints.at(index);
        return Bytes(point.mData, point.mData + point.mDataLen);
    }
};

// Files as built here: a version long, a score long only at version 82 (version 69 has none), a
// short count of shots, then per shot a long length and that many bytes; version 45 is read as one
// bare sync point.
TEST_F(ReplayFile, VersionsReadTheirHeaderAndTheirShots)
{
    const Bytes shotA = {1, 2, 3};
    const Bytes shotB = {4, 5};
    struct Case {
        const char* mName;
        Bytes mFile;
        bool mLoaded;
        int32_t mScore;
        std::vector<Bytes> mShots;
    };
    // The old file is expected back whole as its only sync point, version long included, with a
    // score of 0.
    const Bytes old = ByteBuilder().Long(45).Long(777).Long(1).Get();
    // Failing cases keep what was read before the fault: a second shot claiming 3 bytes with 2
    // present keeps shotA, and a header that ends after the score still sets 9. Version 83 and the
    // two out-of-range scores expect -1, the value set before each load.
    const std::vector<Case> cases = {
        {"one-bare-sync-point", old, true, 0, {old}},
        {"no-score", ByteBuilder().Long(69).Short(2).Long(3).Append(shotA).Long(2).Append(shotB).Get(), true, 0,
         {shotA, shotB}},
        {"with-a-score", ByteBuilder().Long(82).Long(1234).Short(1).Long(2).Append(shotB).Get(), true, 1234, {shotB}},
        {"no-shots", ByteBuilder().Long(82).Long(5).Short(0).Get(), true, 5, {}},
        {"second-shot-cut-short", ByteBuilder().Long(82).Long(9).Short(2).Long(3).Append(shotA).Long(3).Append(shotB).Get(),
         false, 9, {shotA}},
        {"length-past-the-end", ByteBuilder().Long(82).Long(9).Short(1).Long(0xFFFFFFFF).Get(), false, 9, {}},
        {"count-cut-short", ByteBuilder().Long(82).Long(9).Get(), false, 9, {}},
        {"empty", {}, false, 0, {}},
        {"newer-version", ByteBuilder().Long(83).Long(5).Short(0).Get(), false, -1, {}},
        {"score-2^31-1", ByteBuilder().Long(82).Long(0x7FFFFFFF).Short(0).Get(), false, -1, {}},
        {"score-minus-1", ByteBuilder().Long(82).Long(0xFFFFFFFF).Short(0).Get(), false, -1, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mName);
        mBoard->GetReplayPoint();
        // Set before every load so a case that fails before the score field shows -1 instead of
        // the previous case's score.
        mBoard->mReplayScore = -1;
        EXPECT_EQ(Load(test.mFile), test.mLoaded);
        KeepAsSeed(test.mName, test.mFile);
        // The empty file's score is not checked; every other case must match its expected score.
        if (test.mName != std::string("empty")) {
            EXPECT_EQ(mBoard->mReplayScore, test.mScore);
        }
        // ASSERT ends the test on a count mismatch, so the loop below never calls SyncPoint past
        // the loaded list.
        ASSERT_EQ(mBoard->mSyncPoints.size(), test.mShots.size());
        for (size_t i = 0; i < test.mShots.size(); ++i)
            EXPECT_EQ(SyncPoint(i), test.mShots[i]);
    }
}

// A file of a played game's sync points replays its shots.
TEST_F(ReplayFile, AFileOfRecordedShotsReplays)
{
    StartGame(Quib::GAMEMODE_QUICKPLAY);
    PlayShots(2);
    ByteBuilder file;
    // The header uses the current record version and the live game's score for player 0, with a
    // count of 2 shots.
    file.Long(Quib::Board::kRecordVersion).Long(uint32_t(mLogic->mScore[0])).Short(2);
    for (size_t i = 0; i < 2; ++i)
        file.Long(uint32_t(SyncPoint(i).size())).Append(SyncPoint(i));
    ASSERT_TRUE(Load(file.Get()));
    KeepAsSeed("two-played-shots", file.Get());
    ASSERT_EQ(mBoard->mSyncPoints.size(), 2u);

    // Replays the first loaded shot; with no replay-message dialog afterwards, no load error was
    // reported.
    mBoard->ShowReplay(0, false);
    EXPECT_TRUE(mLogic->mReplaying);
    EXPECT_EQ(mGame.GetDialog(Quib::BramblewickApp::DIALOG_REPLAY_MESSAGE), nullptr);
    FinishReplayedShot();
    // The replay ends only once the shot has run out and Done has been pressed on the bar.
    PressDone();
    EXPECT_FALSE(mLogic->mReplaying);
}

// A replayed shot whose record holds a number no game reaches is refused
// as a damaged one is, and the live game goes on.
TEST_F(ReplayFile, AShotHoldingNumbersNoGameReachesIsRefused)
{
    StartGame(Quib::GAMEMODE_QUICKPLAY);
    PlayShots(1);
    // The live game's record, taken before any change; each refused replay must leave the board
    // byte for byte equal to it.
    const Bytes live = WriteRecord(*mBoard);
    using Board = Quib::Board;
    struct Case {
        const char* mName;
        std::function<void(Board&)> mChange;
    };
    const Case cases[] = {
        {"balls-left-2^31-1", [](Board& b) { b.mLogicMgr->mBallsLeft[0] = INT32_MAX; }},
        {"shot-score-2^31-1", [](Board& b) { b.mLogicMgr->mShotScore = INT32_MAX; }},
        {"board-tick-minus-2^31", [](Board& b) { b.mTickCount = INT32_MIN; }},
        {"slow-motion-step-2^31-1", [](Board& b) { b.mSlowMoStep = INT32_MAX; }},
        {"rules-state-77", [](Board& b) { b.mLogicMgr->mState = Quib::LogicState(77); }},
        {"peg-x-3e38",
         [](Board& b) {
             // Changes the first Ball that has peg info and stops, so exactly one peg carries the
             // out-of-range x.
             for (const auto& obj : b.mObjects)
                 if (auto* peg = dynamic_cast<Quib::Ball*>(obj.Get()); peg && peg->mPegInfo) {
                     peg->mX = 3e38f;
                     return;
                 }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // The change is made on the live board only long enough to record it into the shot;
        // reading the live record back restores the board before the file is loaded.
        c.mChange(*mBoard);
        const Bytes shot = WriteRecord(*mBoard);
        SavesTest::ReadRecord(*mBoard, live);
        // A version-82 file with score 0 and this one shot; loading it succeeds, so the refusal
        // must come when the shot is replayed.
        const Bytes file = ByteBuilder().Long(82).Long(0).Short(1).Long(uint32_t(shot.size())).Append(shot).Get();
        KeepAsSeed(c.mName, file);
        ASSERT_TRUE(Load(file));

        mBoard->ShowReplay(0, false);
        auto* error = mGame.GetDialog(Quib::BramblewickApp::DIALOG_REPLAY_MESSAGE);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->mHeader, "Replay Load Error");
        EXPECT_FALSE(mLogic->mReplaying);
        const Bytes after = WriteRecord(*mBoard);
        // FirstDifference names where the two records first part, to show which field the failed
        // replay left behind.
        EXPECT_TRUE(after == live) << "first difference " << SavesTest::FirstDifference(live, after);
        // Dismissing the error before the next case means the dialog checked there belongs to that
        // case's replay.
        mGame.mApp.DialogButtonDepress(Quib::BramblewickApp::DIALOG_REPLAY_MESSAGE, Quib::DIALOG_BUTTON_ACCEPT);
    }
    // After every refusal, the live game can still play a shot.
    PlayShots(1);
}

} // namespace

} // namespace ReplayTest

// Sync points read from a replay file's bytes: the bare sync point of old
// files, files with and without a score, and files cut short.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ReplayTestSupport.h"
#include "core/Buffer.h"

namespace ReplayTest {

namespace {

class ReplayFile : public ReplayFixture {
protected:
    ReplayFile() { NewBoard(); }

    bool Load(const Bytes& bytes)
    {
        Quib::Buffer buffer;
        buffer.SetData(bytes.data(), bytes.size());
        return mBoard->LoadReplayFileFromBuffer(buffer);
    }

    // The files that were read are kept as the fuzz target's seeds when
    // this names a folder.
    static void KeepAsSeed(const std::string& name, const Bytes& bytes)
    {
        const char* folder = std::getenv("BW_REPLAY_SEED_DIR");
        if (!folder)
            return;
        std::ofstream out(std::filesystem::path(folder) / (name + ".rpl"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    Bytes SyncPoint(size_t index) const
    {
        const Quib::DataWriter& point = *mBoard->mSyncPoints.at(index);
        return Bytes(point.mData, point.mData + point.mDataLen);
    }
};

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
    const Bytes old = ByteBuilder().Long(45).Long(777).Long(1).Get();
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
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mName);
        mBoard->GetReplayPoint();
        mBoard->mReplayScore = -1;
        EXPECT_EQ(Load(test.mFile), test.mLoaded);
        KeepAsSeed(test.mName, test.mFile);
        if (test.mName != std::string("empty")) {
            EXPECT_EQ(mBoard->mReplayScore, test.mScore);
        }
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
    file.Long(Quib::Board::kRecordVersion).Long(uint32_t(mLogic->mScore[0])).Short(2);
    for (size_t i = 0; i < 2; ++i)
        file.Long(uint32_t(SyncPoint(i).size())).Append(SyncPoint(i));
    ASSERT_TRUE(Load(file.Get()));
    KeepAsSeed("two-played-shots", file.Get());
    ASSERT_EQ(mBoard->mSyncPoints.size(), 2u);

    mBoard->ShowReplay(0, false);
    EXPECT_TRUE(mLogic->mReplaying);
    EXPECT_EQ(mGame.GetDialog(Quib::BramblewickApp::DIALOG_REPLAY_MESSAGE), nullptr);
    FinishReplayedShot();
    PressDone();
    EXPECT_FALSE(mLogic->mReplaying);
}

} // namespace

} // namespace ReplayTest

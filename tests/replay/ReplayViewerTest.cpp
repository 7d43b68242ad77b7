// A replay file opened as the command line opens it: the replay-viewer
// board plays the shot, and once the scripted run's settle step counts the
// replay as over, the score window shows what the live game showed.
#include <filesystem>
#include <fstream>

#include "ReplayTestSupport.h"
#include "game/effects/FloatingTextMgr.h"
#include "game/effects/InterfaceMgr.h"
#include "game/screens/ReplayFiles.h"

namespace ReplayTest {

namespace {

class ReplayViewer : public ReplayFixture {
protected:
    ~ReplayViewer() override
    {
        mGame.mApp.mLoaded = mWasLoaded;
        mGame.mApp.mReplayFilePath.clear();
        std::filesystem::remove(mPath);
    }

    // A file of the game's first shot, as the replay bar saves it.
    void WriteFirstShot(int32_t score)
    {
        const Quib::DataWriter& point = *mBoard->mSyncPoints.at(0);
        ByteBuilder file;
        file.Long(Quib::ReplayFiles::kVersion).Long(uint32_t(score)).Short(1).Long(point.mDataLen);
        file.Append(Bytes(point.mData, point.mData + point.mDataLen));
        std::filesystem::create_directories(Quib::ReplayFiles::GetFolder());
        mPath = Quib::ReplayFiles::GetFolder() + "Viewer.wobt";
        std::ofstream(mPath, std::ios::binary)
            .write(reinterpret_cast<const char*>(file.Get().data()), std::streamsize(file.Get().size()));
    }

    std::string mPath;
    bool mWasLoaded = mGame.mApp.mLoaded;
};

TEST_F(ReplayViewer, AFileOpenedFromTheCommandLineEndsShowingTheShotsScore)
{
    StartGame(Quib::GAMEMODE_QUICKPLAY);
    PlayShots(1);
    ASSERT_TRUE(mGame.StepUntil([this] { return mBoard->mInterfaceMgr->IsScoreAccurate(); }, kMaxShotUpdates));
    const int32_t score = mLogic->mScore[0];
    ASSERT_GT(score, 0) << "the shot must score to show anything";
    WriteFirstShot(score);

    // No board yet, as at the end of the loading screen.
    mGame.RemoveBoard();
    mGame.mApp.mGameMode = Quib::GAMEMODE_NONE;
    mGame.mApp.mLoaded = true;
    mGame.mApp.OpenDocument(mPath);
    ASSERT_NE(mGame.mApp.mBoard, nullptr);
    mBoard = mGame.mApp.mBoard;
    mLogic = mBoard->mLogicMgr;
    ASSERT_TRUE(mBoard->mReplayViewer);
    EXPECT_EQ(mBoard->mInterfaceMgr->mShownScore[0], 0);

    int32_t updates = 0;
    while (mGame.mApp.RunGameStep("settle", updates) != Quib::ScriptStepState::Done) {
        ASSERT_LT(++updates, 2 * kMaxShotUpdates) << "the replay never settled";
        Step();
    }
    EXPECT_GT(updates, 0) << "the replayed shot was played";
    EXPECT_EQ(mLogic->mState, Quib::LOGIC_LEVEL_DONE);
    EXPECT_EQ(mLogic->mScore[0], score);
    EXPECT_EQ(mBoard->mInterfaceMgr->mShownScore[0], score);
    EXPECT_TRUE(mBoard->mFloatingTextMgr->mTexts.empty()) << "the shot's texts have gone to the score";
}

} // namespace

} // namespace ReplayTest

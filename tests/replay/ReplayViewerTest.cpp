// A replay file opened as the command line opens it: the replay-viewer
// board plays the shot, and once the scripted run's settle step counts the
// replay as over, the score window shows what the live game showed.
#include <filesystem>
#include <fstream>

#include "ReplayTestSupport.h"
#include "framework/widgets/Dialog.h"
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

    // The record of one of the game's shots, the first unless told.
    Bytes FirstShot(size_t shot = 0)
    {
        const Quib::DataWriter& point = *mBoard->mSyncPoints.at(shot);
        return Bytes(point.mData, point.mData + point.mDataLen);
    }

    // A file of one shot's record, as the replay bar saves it.
    void WriteShot(int32_t score, const Bytes& record)
    {
        ByteBuilder file;
        file.Long(Quib::ReplayFiles::kVersion).Long(uint32_t(score)).Short(1).Long(uint32_t(record.size()));
        file.Append(record);
        std::filesystem::create_directories(Quib::ReplayFiles::GetFolder());
        mPath = Quib::ReplayFiles::GetFolder() + "Viewer.wobt";
        std::ofstream(mPath, std::ios::binary)
            .write(reinterpret_cast<const char*>(file.Get().data()), std::streamsize(file.Get().size()));
    }

    // Opens the file with no board, as at the end of the loading screen.
    void OpenWithNoBoard()
    {
        mGame.RemoveBoard();
        mGame.mApp.mGameMode = Quib::GAMEMODE_NONE;
        mGame.mApp.mLoaded = true;
        mGame.mApp.OpenDocument(mPath);
        ASSERT_NE(mGame.mApp.mBoard, nullptr);
        mBoard = mGame.mApp.mBoard;
        mLogic = mBoard->mLogicMgr;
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
    WriteShot(score, FirstShot());

    OpenWithNoBoard();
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

// The viewer's board has no level, so no live game of one to go back to
// when the shot fails to read: what the shot read before it failed (its
// objects, the pegs the rules keep, of which some may be missing) must not
// stay on the board to play on.
TEST_F(ReplayViewer, AShotCutShortLeavesTheViewersBoardEmpty)
{
    StartGame(Quib::GAMEMODE_QUICKPLAY);
    PlayShots(1);
    const Bytes record = FirstShot();
    const size_t length = record.size();
    for (size_t cut : {length / 2, length - 40, length - 1}) {
        SCOPED_TRACE(testing::Message() << "first " << cut << " of " << length << " bytes");
        WriteShot(0, Bytes(record.begin(), record.begin() + long(cut)));
        OpenWithNoBoard();
        Quib::Dialog* error = mGame.GetDialog(Quib::BramblewickApp::DIALOG_REPLAY_MESSAGE);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->mHeader, "Replay Load Error");
        EXPECT_TRUE(mBoard->mObjects.empty());
        EXPECT_TRUE(mLogic->mPegs.empty());
        EXPECT_TRUE(mLogic->mHitPegs.empty());
        mGame.mApp.KillDialog(Quib::BramblewickApp::DIALOG_REPLAY_MESSAGE);
    }
}

// The viewer's board takes the recorded game's mode and score from the
// shot; a game's shot must not be saved as the player's game when the
// viewer is left halfway through it.
TEST_F(ReplayViewer, LeavingTheViewerSavesNoGame)
{
    StartGame(Quib::GAMEMODE_QUICKPLAY);
    PlayShots(2);
    ASSERT_GT(mLogic->mScore[0], 0) << "a game that scored is one to save";
    WriteShot(0, FirstShot(1));
    const std::string saved = mGame.mApp.mPlayerInfo->GetSavedGameName(Quib::GAMEMODE_QUICKPLAY);
    std::filesystem::remove(saved);

    OpenWithNoBoard();
    mGame.Step(20);
    mGame.mApp.RemoveBoard();
    EXPECT_FALSE(std::filesystem::exists(saved));
    mGame.Step();
    mBoard = &mGame.MakeBoard();
    mLogic = mBoard->mLogicMgr;
}

} // namespace

} // namespace ReplayTest

// Ways into a replay from outside the game's screens: a file handed to the
// program (its refusals and the board it plays on), a command-line file
// during loading, a damaged file, the main menu's "Replays" and the
// level-pack browser's board.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "ScreenTestSupport.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/LogicMgr.h"
#include "game/board/ReplayDialog.h"
#include "game/controls/BrambleDialog.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/ProgressScreen.h"
#include "game/screens/ReplayFiles.h"
#include "orv/DataWriter.h"
#include "platform/Events.h"

namespace ScreenTest {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using Quib::BramblewickApp;

// These are dialog ids looked up with GetDialog, plus the most update steps a wait may take.
constexpr int kReplayFileDialog = 28;
constexpr int kTipDialog = 14;
constexpr int kMaxUpdates = 3000;

// Appends the value as four little-endian bytes, matching the replay header's longs.
void PutLong(Bytes& bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(uint8_t(value >> (8 * i)));
}

class ReplayOpening : public ScreenFixture {
protected:
    // The suite gets a fresh GameDriver of its own.
    static void SetUpTestSuite() { sGame = std::make_unique<Driver::GameDriver>(); }

    ReplayOpening()
    {
        // The game starts out counted as fully loaded, so only the cases that clear this flag are
        // blocked by loading.
        mApp.mLoaded = true;
        mApp.mGameMusic.mLevelMusicPending = false;
        fs::remove_all(Folder());
        fs::create_directories(Folder());
    }
    ~ReplayOpening() override
    {
        CleanAll();
        // A refused opening keeps its path in mReplayFilePath. Clearing it stops the path carrying
        // into the next test.
        mApp.mReplayFilePath.clear();
        mApp.mGameMode = Quib::GAMEMODE_NONE;
        fs::remove_all(Folder());
    }

    static std::string Folder() { return Quib::ReplayFiles::GetFolder(); }

    // The loading screen lets its resource group go when it is deleted;
    // CleanAll loads it again for the next one.
    void ShowLoadingScreen()
    {
        mApp.ShowLoadingScreen();
        mLoadingShown = true;
    }
    void CleanAll()
    {
        Clean();
        // The group is reloaded only after a loading screen was shown, since deleting that screen
        // lets the group go.
        if (mLoadingShown)
            mGame.LoadGroups({"Load"});
        mLoadingShown = false;
    }

    // A replay file of one shot: the sync point of a quick-play game at its
    // first turn, made once for the suite.
    const Bytes& ReplayBytes()
    {
        // The function-static file is shared by every test in this process, so the costly game run
        // happens only on the first call.
        static Bytes file;
        if (!file.empty())
            return file;
        mApp.mGameMode = Quib::GAMEMODE_QUICKPLAY;
        Quib::Board& board = mGame.MakeBoard();
        board.Reset(false);
        mGame.AcceptCharacterDialogs();
        // The game is stepped to the start of the first turn, where a sync point can be recorded.
        EXPECT_TRUE(mGame.StepUntil([&] { return board.mLogicMgr->mState == Quib::LOGIC_PRE_SHOT; }, kMaxUpdates));
        // AfterEachUpdate(nullptr) drops whatever per-update action is installed before the point
        // is taken.
        mGame.AfterEachUpdate(nullptr);
        // GetReplayPoint adds the sync point, and WriteClickTimes adds the click times to it
        // before its bytes are copied.
        board.GetReplayPoint();
        board.mLogicMgr->WriteClickTimes();
        const Quib::DataWriter& point = *board.mSyncPoints.back();
        PutLong(file, Quib::ReplayFiles::kVersion);
        PutLong(file, 0);
        // The bytes 1 and 0 are the shot count of one, as a little-endian short.
        file.insert(file.end(), {1, 0});
        PutLong(file, point.mDataLen);
        file.insert(file.end(), point.mData, point.mData + point.mDataLen);
        Clean();
        mApp.mGameMode = Quib::GAMEMODE_NONE;
        return file;
    }

    std::string WriteReplay(const std::string& fileName, const Bytes& bytes)
    {
        const std::string path = Folder() + fileName;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    std::streamsize(bytes.size()));
        return path;
    }

    std::string ValidReplay() { return WriteReplay("Shot.wobt", ReplayBytes()); }

    // A replay opened from outside must leave the board as the only shown screen. It must be
    // visible and replaying, with its replay dialog at shot 0, and show no replay message.
    void ExpectReplayPlaying(Quib::Board* board)
    {
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(mApp.mGameMode, Quib::GAMEMODE_REPLAY);
        EXPECT_TRUE(board->mReplayViewer);
        EXPECT_TRUE(board->mReplayFromFinder);
        EXPECT_TRUE(board->mVisible);
        EXPECT_TRUE(board->mLogicMgr->mReplaying);
        EXPECT_TRUE(mGame.IsInTree(board->mReplayDialog));
        EXPECT_EQ(board->mReplayDialog->mShotIndex, 0);
        EXPECT_EQ(mGame.ShownScreens(), std::set<std::string>{"Board"});
        EXPECT_EQ(mGame.GetDialog(BramblewickApp::DIALOG_REPLAY_MESSAGE), nullptr);
    }

    // From now on the replays tip is answered as soon as it stands still;
    // *lines receives its text.
    void AnswerTheTip(std::string* lines)
    {
        // The action stays installed until AfterEachUpdate(nullptr) is called, so callers clear it
        // once ViewReplays returns.
        mGame.AfterEachUpdate([this, lines] {
            auto* tip = dynamic_cast<Quib::BrambleDialog*>(mGame.GetDialog(kTipDialog));
            if (tip && !tip->IsScrolling()) {
                *lines = tip->mLines;
                tip->ButtonDepress(Quib::DIALOG_BUTTON_ACCEPT);
            }
        });
    }

    void OpenLockedMessage()
    {
        mApp.DoDialog(BramblewickApp::DIALOG_LOCKED, true, "Locked", "Not yet.", "Ok", Quib::BUTTON_MODE_FOOTER);
    }

    // A plain dialog registered under the browser's id, standing in for it.
    void OpenBrowserStandIn()
    {
        mApp.DoDialog(kReplayFileDialog, true, "Show Replay", "", "", Quib::BUTTON_MODE_OK_CANCEL);
    }

    bool mLoadingShown = false;
};

TEST_F(ReplayOpening, AHandedFileIsDroppedWhileTheGameCannotSwitch)
{
    struct Case {
        const char* mName;
        std::function<void()> mSetUp;
    };
    // Each setup leaves the game in a state where opening a handed file must not replace what is
    // shown. Together they cover no profile, help, unfinished loading, the progress portraits, and
    // another dialog above the browser.
    const std::vector<Case> cases = {
        {"no profile", [this] { mApp.mPlayerInfo = nullptr; }},
        {"help shown", [this] { mApp.ShowHelpScreen(false, false); }},
        {"loading below full",
         [this] {
             ShowLoadingScreen();
             mApp.mLoadingScreen->mProgress = 0.99f;
         }},
        {"loading thread not seen to end", [this] { mApp.mLoaded = false; }},
        {"progress spotlight",
         [this] {
             mApp.ShowProgressScreen(0);
             mApp.mProgressScreen->mState = Quib::ProgressScreen::STATE_SPOTLIGHT_PORTRAIT;
         }},
        {"progress photo",
         [this] {
             mApp.ShowProgressScreen(0);
             mApp.mProgressScreen->mState = Quib::ProgressScreen::STATE_PORTRAIT_REVEAL;
         }},
        {"another dialog", [this] { OpenLockedMessage(); }},
        {"the browser and another",
         [this] {
             OpenBrowserStandIn();
             OpenLockedMessage();
         }},
    };
    const std::string path = ValidReplay();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mName);
        test.mSetUp();
        const std::vector<int> dialogs = mGame.OpenDialogIds();
        const std::set<std::string> screens = mGame.ShownScreens();
        // The refused opening must leave the board, dialogs and screens as they were. Only the
        // path is stored.
        mApp.OpenDocument(path);
        EXPECT_EQ(mApp.mBoard, nullptr);
        EXPECT_EQ(mApp.mReplayFilePath, path) << "kept for the loading screen";
        EXPECT_EQ(mGame.OpenDialogIds(), dialogs);
        EXPECT_EQ(mGame.ShownScreens(), screens);
        // The profile and loaded flag are restored and everything is cleaned, so the next case
        // starts from a plain game.
        mApp.mPlayerInfo = &mProfile;
        mApp.mLoaded = true;
        CleanAll();
    }
}

TEST_F(ReplayOpening, WithoutABoardOnlySomeScreensMakeOne)
{
    struct Case {
        const char* mName;
        bool mFromFinder;
        std::function<void(BramblewickApp&)> mShow;
        bool mMade;
    };
    // With no board, a file handed to the program makes one even with no screen shown. Otherwise
    // only the main menu, level selection and challenges screens make one; the adventure overview
    // and no screen do not.
    const std::vector<Case> cases = {
        {"handed over, no screen", true, [](BramblewickApp&) {}, true},
        {"no screen", false, [](BramblewickApp&) {}, false},
        {"main menu", false, [](BramblewickApp& app) { app.ShowMainMenu(); }, true},
        {"level selection", false,
         [](BramblewickApp& app) {
             app.mGameMode = Quib::GAMEMODE_QUICKPLAY;
             app.ShowLevelScreen(true);
         },
         true},
        {"challenges", false, [](BramblewickApp& app) { app.ShowTrophyScreen(); }, true},
        {"adventure overview", false, [](BramblewickApp& app) { app.ShowAdventureScreen(); }, false},
    };
    mApp.mReplayFilePath = ValidReplay();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mName);
        test.mShow(mApp);
        // Slides are finished so the chosen screen is standing still when ShowReplay runs.
        mGame.FinishSlides();
        mApp.ShowReplay(test.mFromFinder, nullptr);
        if (test.mMade) {
            ExpectReplayPlaying(mApp.mBoard);
        } else {
            EXPECT_EQ(mApp.mBoard, nullptr);
        }
        Clean();
    }
}

TEST_F(ReplayOpening, AQuickPlayGameIsSavedAndItsBoardReplaysThenIsReusedAsItIs)
{
    const std::string path = ValidReplay();
    mApp.mGameMode = Quib::GAMEMODE_QUICKPLAY;
    // A quick-play board is open, so opening the file first saves that game once. The replay then
    // plays on the same board.
    SavingBoard& board = MakeSavingBoard();
    board.mLevelPath = "levels/somewhere.dat";
    mApp.OpenDocument(path);
    EXPECT_EQ(mApp.mBoard, &board);
    EXPECT_EQ(board.mSaves, 1);
    ExpectReplayPlaying(&board);

    // Opening the same file a second time reuses the board without saving again or restarting its
    // level.
    const int32_t starts = board.mLevelStarts;
    mApp.OpenDocument(path);
    EXPECT_EQ(mApp.mBoard, &board);
    EXPECT_EQ(board.mSaves, 1);
    EXPECT_EQ(board.mLevelStarts, starts) << "not reset again";
    ExpectReplayPlaying(&board);
}

TEST_F(ReplayOpening, TheBrowserOverTheMainMenuClosesAndTheReplayTakesTheScreen)
{
    const std::string path = ValidReplay();
    mApp.ShowMainMenu();
    mGame.FinishSlides();
    std::string tipLines;
    AnswerTheTip(&tipLines);
    // ViewReplays puts the browser over the menu on a hidden, paused board. The tip is answered as
    // it appears.
    mApp.ViewReplays();
    mGame.AfterEachUpdate(nullptr);
    Quib::Board* board = mApp.mBoard;
    ASSERT_NE(board, nullptr);
    ASSERT_NE(mGame.GetDialog(kReplayFileDialog), nullptr) << "the browser over the menu";
    ASSERT_TRUE(board->IsPaused());

    // Opening a file closes the browser, unpauses the board and slides the screens left. The main
    // menu stays in the tree until its slide ends and one more update has run.
    mApp.OpenDocument(path);
    EXPECT_EQ(mApp.mBoard, board);
    EXPECT_EQ(mGame.GetDialog(kReplayFileDialog), nullptr);
    EXPECT_FALSE(board->IsPaused());
    EXPECT_EQ(mApp.mScrollDir, Quib::SCROLL_LEFT);
    ExpectReplayPlaying(board);
    EXPECT_EQ(mGame.ScreensInTree().count("MainMenu"), 1u) << "sliding away";
    mGame.FinishSlides();
    mGame.Step();
    EXPECT_EQ(mGame.ScreensInTree().count("MainMenu"), 0u);
}

TEST_F(ReplayOpening, ADamagedReplayLeadsToTheMainMenu)
{
    // A three-byte header and an empty file both fall back to the main menu alone, as does a path
    // with no file.
    for (const Bytes& damaged : {Bytes{82, 0, 0}, Bytes{}}) {
        SCOPED_TRACE(damaged.size());
        mApp.OpenDocument(WriteReplay("broken.wobt", damaged));
        mGame.FinishSlides();
        EXPECT_EQ(mGame.ShownScreens(), std::set<std::string>{"MainMenu"});
        Clean();
    }
    mApp.OpenDocument(Folder() + "missing.wobt");
    EXPECT_EQ(mGame.ShownScreens(), std::set<std::string>{"MainMenu"});
}

TEST_F(ReplayOpening, ACommandLineReplayOpensOnceLoadingHasEnded)
{
    ValidReplay();
    ShowLoadingScreen();
    // The arguments are a program name, an option and a relative document path. The working
    // directory is the replay folder only while they are posted, so the path resolves there.
    char program[] = "bramblewick";
    char option[] = "--windowed";
    char relative[] = "./Shot.wobt";
    char* argv[] = {program, option, relative};
    const std::string cwd = fs::current_path().string();
    fs::current_path(Folder());
    Quib::PostCommandLineDocuments(3, argv);
    fs::current_path(cwd);
    Platform::Event event;
    while (Platform::GetEventQueue().Poll(&event))
        mApp.HandlePlatformEvent(event);
    // The path is stored in its resolved form without "./". While the loading screen is shown, no
    // board is made.
    EXPECT_EQ(mApp.mReplayFilePath, Folder() + "Shot.wobt");
    EXPECT_EQ(mApp.mBoard, nullptr) << "not while loading";

    // Marking the loading thread as done lets the loading screen move on and open the stored
    // replay within the step limit.
    mApp.mCompletedLoadingThreadTasks = 100000;
    mApp.mLoadingThreadCompleted = true;
    ASSERT_TRUE(mGame.RunUntil([&] { return mApp.mBoard != nullptr; }, kMaxUpdates, "the replay's board"));
    ExpectReplayPlaying(mApp.mBoard);
}

TEST_F(ReplayOpening, ReplaysWithoutAFileShowsTheTipForAPlayerWithoutReplaysAndNoBoard)
{
    for (bool withFile : {false, true}) {
        SCOPED_TRACE(withFile ? "one file" : "no file");
        // The file has an uppercase extension and still counts as a replay.
        if (withFile)
            WriteReplay("x.WOBT", ReplayBytes());
        EXPECT_EQ(mApp.DoReplaysExist(), withFile);
        mApp.ShowMainMenu();
        mGame.FinishSlides();
        std::string tipLines;
        AnswerTheTip(&tipLines);
        mApp.ViewReplays();
        mGame.AfterEachUpdate(nullptr);
        // The "no saved replays" tip appears only when the folder holds no replay. In that case no
        // board is made; otherwise a hidden replay board sits beside the menu.
        EXPECT_EQ(tipLines.find("You don't have any saved replays") != std::string::npos, !withFile);
        if (!withFile) {
            EXPECT_EQ(mApp.mBoard, nullptr);
        } else {
            ASSERT_NE(mApp.mBoard, nullptr);
            EXPECT_EQ(mApp.mGameMode, Quib::GAMEMODE_REPLAY);
            EXPECT_FALSE(mApp.mBoard->mVisible);
            EXPECT_TRUE(mApp.mBoard->mReplayViewer);
            EXPECT_TRUE(mGame.IsInTree(mApp.mBoard));
            EXPECT_EQ(mGame.ShownScreens(), (std::set<std::string>{"Board", "MainMenu"}));
        }
        Clean();
    }
}

TEST_F(ReplayOpening, TheLevelBrowserGetsAHiddenQuickPlayBoard)
{
    mApp.ShowMainMenu();
    mGame.FinishSlides();
    // The level browser gets a quick-play board, not a replay board. It is in the tree but hidden,
    // with the main menu still shown.
    mApp.ViewLevels();
    ASSERT_NE(mApp.mBoard, nullptr);
    EXPECT_EQ(mApp.mGameMode, Quib::GAMEMODE_QUICKPLAY);
    EXPECT_EQ(mApp.mBoard->mGameMode, Quib::GAMEMODE_QUICKPLAY);
    EXPECT_FALSE(mApp.mBoard->mVisible);
    EXPECT_TRUE(mGame.IsInTree(mApp.mBoard));
    EXPECT_EQ(mGame.ShownScreens(), (std::set<std::string>{"Board", "MainMenu"}));
}

} // namespace

} // namespace ScreenTest

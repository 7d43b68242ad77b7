// The dialog hub: what a button of each dialog means, the confirmation
// dialogs and the one-time tips, answered as the player would, by clicking
// the dialogs' buttons.
#include <filesystem>
#include <fstream>
#include <string>

#include "ScreenTestSupport.h"
#include "core/Common.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/LogicMgr.h"
#include "game/controls/BrambleDialog.h"

namespace ScreenTest {

namespace {

// Ids under which the app registers these dialogs, as the tests look them up with GetDialog;
// kAccept is what DoTipDialog returns once a tip's accept button has been clicked.
constexpr int kLeaveGameDialog = 4;
constexpr int kQuitDialog = 5;
constexpr int kRestartLevelDialog = 6;
constexpr int kDuelRulesDialog = 13;
constexpr int kTipDialog = 14;
constexpr int kReplayMessageDialog = 34;
constexpr int kAccept = Quib::DIALOG_BUTTON_ACCEPT;

class DialogHub : public ScreenFixture {
protected:
    // A game of the mode with a first shot fired.
    SavingBoard& StartGame(Quib::GameMode mode, bool needSave)
    {
        // The mode goes on the app before MakeSavingBoard, so the new board and the later
        // DoConfirm calls that read the app's mode both see it.
        mApp.mGameMode = mode;
        SavingBoard& board = MakeSavingBoard(needSave);
        // One shot in the first stats entry counts as a game begun.
        // LeavingAGameWithNothingToLoseAsksNothing sets it back to 0 to show that an unplayed game
        // is left without a question.
        board.mLogicMgr->mGameStats[0].mShots = 1;
        return board;
    }

    // True only for a BrambleDialog that has started scrolling off and is still in the widget
    // tree, that is, one that was answered but not yet removed; a plain Dialog or a null pointer
    // gives false.
    bool IsSlidingOff(Quib::Dialog* dialog)
    {
        auto* game = dynamic_cast<Quib::BrambleDialog*>(dialog);
        return game && game->mScrollingOff && mGame.IsInTree(dialog);
    }
};

TEST_F(DialogHub, ADialogOfAnIdWithoutAMeaningSlidesOff)
{
    // Neither 42 nor 77 is among the ids above, so answering them only takes the dialog away.
    for (int id : {42, 77}) {
        SCOPED_TRACE(id);
        Quib::Dialog* dialog = mApp.DoDialogScroll(id, true, "Note", "Something happened.", "Ok",
                                                   Quib::BUTTON_MODE_FOOTER);
        Answer(id, true);
        // GetDialog stops finding the dialog as soon as it is answered, even while the widget is
        // still sliding off.
        EXPECT_EQ(mGame.GetDialog(id), nullptr);
        EXPECT_TRUE(IsSlidingOff(dialog));
        ASSERT_TRUE(mGame.FinishSlides());
        // FinishSlides only runs the slide to its end; the widget leaves the tree on the update
        // after that.
        mGame.Step();
        EXPECT_FALSE(mGame.IsInTree(dialog));
    }
}

TEST_F(DialogHub, TheBoardsOwnDialogsAnsweredLetTheGameGoOn)
{
    Quib::Board& board = mGame.MakeBoard();
    // Set by hand as the board would be while the duel rules are up; answering the rules dialog
    // must clear it.
    board.mCharacterDialogUp = true;
    Quib::Dialog* rules = mApp.DoDialogScroll(kDuelRulesDialog, true, "Duel Rules", "Take turns.", "Ok",
                                              Quib::BUTTON_MODE_FOOTER);
    Answer(kDuelRulesDialog, true);
    EXPECT_FALSE(board.mCharacterDialogUp);
    EXPECT_TRUE(IsSlidingOff(rules));

    // Pausing the board and dropping focus lets the test see that answering the replay message
    // both unpauses the board and hands focus back to it.
    board.Pause(true);
    mApp.mWidgetManager->SetFocus(nullptr);
    Quib::Dialog* message = mApp.DoDialogScroll(kReplayMessageDialog, true, "Replay", "It could not be read.", "Ok",
                                                Quib::BUTTON_MODE_FOOTER);
    Answer(kReplayMessageDialog, true);
    // Unlike the other dialogs, this one does not slide off; it is gone straight after the answer.
    EXPECT_FALSE(mGame.IsInTree(message)) << "closed at once";
    EXPECT_FALSE(board.IsPaused());
    EXPECT_TRUE(board.mHasFocus);
}

TEST_F(DialogHub, QuitNoSlidesTheQuestionOff)
{
    mApp.ShowMainMenu();
    mApp.DoConfirmQuitDialog();
    Quib::Dialog* quit = mGame.GetDialog(kQuitDialog);
    ASSERT_NE(quit, nullptr);
    ASSERT_TRUE(mGame.FinishSlides());
    // The position the quit question rests at once it has slid in.
    EXPECT_EQ(quit->mX, 235);
    EXPECT_EQ(quit->mY, 280);
    Answer(kQuitDialog, false);
    EXPECT_TRUE(IsSlidingOff(quit));
    // Declining neither shuts the app down nor leaves the main menu.
    EXPECT_FALSE(mApp.mShutdown.load());
    EXPECT_NE(mApp.mMainMenu, nullptr);
}

TEST_F(DialogHub, TheLeaveGameQuestionIsAskedAtMostThreeTimes)
{
    // A declined question keeps the board and is not counted in mLeaveGameCount.
    StartGame(Quib::GAMEMODE_QUICKPLAY, true);
    mApp.DoConfirmMainMenuDialog();
    Answer(kLeaveGameDialog, false);
    EXPECT_NE(mApp.mBoard, nullptr) << "declined: the game goes on";
    EXPECT_EQ(mProfile.mLeaveGameCount, 0);

    // Rounds 1 to 3 accept and bump the count to 1, 2, 3. In round 4 the count is already 3, so no
    // question comes and the game is left at once. Every round saves the board exactly once and
    // ends on the main menu alone.
    for (int round = 1; round <= 4; ++round) {
        SCOPED_TRACE(round);
        SavingBoard& board = StartGame(Quib::GAMEMODE_QUICKPLAY, true);
        mApp.DoConfirmMainMenuDialog();
        if (round <= 3) {
            ASSERT_NE(mGame.GetDialog(kLeaveGameDialog), nullptr);
            EXPECT_EQ(mGame.GetDialog(kLeaveGameDialog)->mAcceptButton->mLabel, "Leave");
            Answer(kLeaveGameDialog, true);
        } else {
            EXPECT_EQ(mGame.GetDialog(kLeaveGameDialog), nullptr);
        }
        EXPECT_EQ(board.mSaves, 1);
        EXPECT_EQ(mGame.ShownScreens(), std::set<std::string>{"MainMenu"});
        EXPECT_EQ(mProfile.mLeaveGameCount, std::min(round, 3));
        Clean();
    }
}

TEST_F(DialogHub, LeavingAGameWithNothingToLoseAsksNothing)
{
    struct Case {
        bool mNeedSave;
        int mShots;
    };
    // Either the game needs no save, though a shot was fired, or it needs one but no shot was
    // fired; both leave without asking.
    for (const Case& c : {Case{false, 1}, Case{true, 0}}) {
        SavingBoard& board = StartGame(Quib::GAMEMODE_ADVENTURE, c.mNeedSave);
        // Replaces the single shot that StartGame sets.
        board.mLogicMgr->mGameStats[0].mShots = c.mShots;
        mApp.DoConfirmMainMenuDialog();
        EXPECT_EQ(mGame.GetDialog(kLeaveGameDialog), nullptr);
        EXPECT_EQ(mGame.ShownScreens(), std::set<std::string>{"MainMenu"});
        Clean();
    }
}

// mCaption is the accept button's label, and mShownAfter the only screen expected once the restart
// is through.
struct RestartCase {
    Quib::GameMode mMode;
    bool mNeedSave;
    const char* mHeader; // empty: no question
    const char* mCaption;
    const char* mShownAfter;
};

TEST_F(DialogHub, RestartingAsksOnlyWhenSomethingWouldBeLost)
{
    // Quick play and duel go back to the level screen, asking "New Level?" only when there is
    // something to save. Adventure and challenge restart the same board, under a "Restart ..."
    // question.
    const RestartCase cases[] = {
        {Quib::GAMEMODE_QUICKPLAY, false, "", "", "LevelScreen"},
        {Quib::GAMEMODE_QUICKPLAY, true, "New Level?", "New Level", "LevelScreen"},
        {Quib::GAMEMODE_DUEL, true, "New Level?", "New Level", "LevelScreen"},
        {Quib::GAMEMODE_ADVENTURE, false, "Restart Level?", "Restart", "Board"},
        {Quib::GAMEMODE_CHALLENGE, true, "Restart Challenge?", "Restart", "Board"},
    };
    for (const RestartCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mMode << ", needs saving " << c.mNeedSave);
        SavingBoard& board = StartGame(c.mMode, c.mNeedSave);
        // Level 2 lets the test tell a restart of the same level, which keeps 2, from a challenge,
        // which goes back to 0.
        board.mLevelIndex = 2;
        // ARestartDeclinedLeavesTheGameAsItWas passes 300 and finds the dialog resting at y 300;
        // this test passes -1 and checks no position.
        mApp.DoConfirmRestartLevelDialog(-1);
        Quib::Dialog* question = mGame.GetDialog(kRestartLevelDialog);
        // The header's first character is nonzero only when a question is expected.
        if (*c.mHeader) {
            ASSERT_NE(question, nullptr);
            EXPECT_EQ(question->mHeader, c.mHeader);
            EXPECT_EQ(question->mAcceptButton->mLabel, c.mCaption);
            Answer(kRestartLevelDialog, true);
        } else {
            EXPECT_EQ(question, nullptr);
        }
        EXPECT_EQ(mGame.ShownScreens(), std::set<std::string>{c.mShownAfter});
        if (std::string(c.mShownAfter) == "LevelScreen") {
            // Read before the next update deletes the board.
            EXPECT_FALSE(board.mCanSave);
            EXPECT_TRUE(board.mStatsBooked);
            EXPECT_EQ(board.mSaves, 0);
        } else {
            EXPECT_EQ(mApp.mBoard, &board) << "the same board starts again";
            EXPECT_EQ(board.mLevelIndex, c.mMode == Quib::GAMEMODE_CHALLENGE ? 0 : 2);
            // The answered question is still read here: both of its buttons are left disabled
            // after the restart.
            EXPECT_TRUE(question->mAcceptButton->mDisabled);
            EXPECT_TRUE(question->mDeclineButton->mDisabled);
        }
        Clean();
    }
}

TEST_F(DialogHub, ARestartDeclinedLeavesTheGameAsItWas)
{
    SavingBoard& board = StartGame(Quib::GAMEMODE_ADVENTURE, true);
    mApp.DoConfirmRestartLevelDialog(300);
    ASSERT_TRUE(mGame.FinishSlides());
    EXPECT_EQ(mGame.GetDialog(kRestartLevelDialog)->mY, 300);
    Answer(kRestartLevelDialog, false);
    EXPECT_EQ(mGame.GetDialog(kRestartLevelDialog), nullptr);
    EXPECT_EQ(mApp.mBoard, &board);
    // Declining books no stats for the game.
    EXPECT_FALSE(board.mStatsBooked);
}

class Tips : public DialogHub {
protected:
    // Each test removes the replay folder again, so no replays carry over to the next test.
    ~Tips() override { std::filesystem::remove_all(ReplayFolder()); }

    static std::string ReplayFolder() { return Quib::GetAppDataFolder() + "userdata/replays"; }

    void SetReplays(bool any)
    {
        std::filesystem::remove_all(ReplayFolder());
        if (!any)
            return;
        std::filesystem::create_directories(ReplayFolder());
        // A single file in the folder is enough for tip 9 to count replays as present.
        std::ofstream(ReplayFolder() + "/great shot.wobt") << "replay";
    }

    // Shows the tip and clicks its button as soon as it has dropped in; the
    // tip's lines, or nothing when none was shown.
    std::string ShowTip(int tip, int* result)
    {
        std::string lines;
        // Runs after every update while DoTipDialog waits. Once the tip has stopped scrolling in,
        // it copies the tip's lines and clicks accept, which ends the wait. If no tip appears,
        // lines stays empty.
        mGame.AfterEachUpdate([&] {
            auto* dialog = dynamic_cast<Quib::BrambleDialog*>(mGame.GetDialog(kTipDialog));
            if (!dialog || dialog->IsScrolling())
                return;
            lines = dialog->mLines;
            mGame.Click(dialog->mAcceptButton);
        });
        *result = mApp.DoTipDialog(tip);
        // Unhooked so the click does not fire in later updates.
        mGame.AfterEachUpdate(nullptr);
        return lines;
    }
};

TEST_F(Tips, TheReplaysTipComesOnceWhileReplaysExistAndAgainWhileThereAreNone)
{
    const std::string noReplays = "You don't have any saved replays";
    SetReplays(true);
    int result = 0;
    std::string lines = ShowTip(9, &result);
    EXPECT_EQ(result, kAccept);
    EXPECT_NE(lines.find("Instant Replay"), std::string::npos);
    EXPECT_EQ(lines.find(noReplays), std::string::npos);
    // A second showing while replays still exist shows nothing and returns kNoResult.
    EXPECT_EQ(ShowTip(9, &result), "");
    EXPECT_EQ(result, Quib::Dialog::kNoResult);

    SetReplays(false);
    // With no replays, the tip comes every time (here twice in a row), each time with the
    // no-replays line.
    for (int time = 0; time < 2; ++time) {
        lines = ShowTip(9, &result);
        EXPECT_EQ(result, kAccept);
        EXPECT_NE(lines.find(noReplays), std::string::npos);
    }
}

TEST_F(Tips, OtherTipsComeOnceAndOnlyWithAProfile)
{
    int result = 0;
    EXPECT_NE(ShowTip(10, &result).find("Wobbin Master"), std::string::npos);
    // Tip 10 shows its text once; a second request shows nothing.
    EXPECT_EQ(ShowTip(10, &result), "");
    // A tip without words of its own is only marked.
    EXPECT_EQ(ShowTip(3, &result), "");
    // The tip is still recorded as set in the profile.
    EXPECT_TRUE(mProfile.IsTipSet(3));
    mProfile.Reset(false);
    // With the profile reset and no player, even the now-unset tip 10 is not shown.
    mApp.mPlayerInfo = nullptr;
    EXPECT_EQ(ShowTip(10, &result), "");
    EXPECT_EQ(result, Quib::Dialog::kNoResult);
}

// Quitting ends the program, so these tests have a game of their own.
TEST(DialogHubQuit, QuitYesShutsDownCleanly)
{
    // A driver of its own, so the app this test shuts down is not the one the fixture tests share.
    Driver::GameDriver game({"Dialog"});
    game.mApp.ShowMainMenu();
    game.mApp.DoConfirmQuitDialog();
    ASSERT_TRUE(game.FinishSlides());
    game.Click(game.GetDialog(kQuitDialog)->mAcceptButton);
    EXPECT_TRUE(game.mApp.mShutdown.load());
    // The shutdown hook runs exactly once.
    EXPECT_EQ(game.mApp.mShutdownHookCalls, 1);
    EXPECT_EQ(game.GetDialog(kQuitDialog), nullptr);
    EXPECT_TRUE(game.ShownScreens().empty());
    EXPECT_EQ(game.Find<Quib::Dialog>(), nullptr) << "no slide: the question is gone at once";
}

TEST(DialogHubQuit, AQuitRequestEndsTheWaitForATip)
{
    Driver::GameDriver game({"Dialog"});
    game.mApp.ShowMainMenu();
    int updates = 0;
    // Nobody clicks the tip; a quit posted on the fifth update has to end DoTipDialog's wait on
    // its own.
    game.AfterEachUpdate([&] {
        if (++updates == 5)
            game.PostQuit();
    });
    // The wait ends without an answer, and the app is shut down.
    EXPECT_EQ(game.mApp.DoTipDialog(10), Quib::Dialog::kNoResult);
    EXPECT_TRUE(game.mApp.mShutdown.load());
    EXPECT_GE(updates, 5);
    EXPECT_TRUE(game.ShownScreens().empty());
}

} // namespace

} // namespace ScreenTest

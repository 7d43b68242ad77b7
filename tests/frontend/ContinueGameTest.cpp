// The saved-game check when a mode starts and the continue dialog: which
// saved games are offered, what their summary says, the adventure resuming at
// once, the dialog's buttons and what each answer does with the saved game.
// Saved games come from the board's own save or, where only the start
// matters, are written by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "GameDriver.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/catalogue/TrophyInfo.h"
#include "game/catalogue/TrophyMgr.h"
#include "game/controls/BrambleButton.h"
#include "game/effects/InterfaceMgr.h"
#include "game/player/PlayerInfo.h"
#include "game/screens/ContinueDialog.h"
#include "orv/DataWriter.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Quib::ContinueDialog;
using Screens = std::set<std::string>;

// Registered in the trophy map by AddChallenge and erased again by the destructor; ChallengeHeader
// writes it, so a saved challenge resolves only after AddChallenge has run.
constexpr int32_t kChallengeId = 9077;
constexpr const char* kFirstLevel = "first_ripples"; // stage 0, level 0
// Every summary other than the adventure's starts with this exact text. The expected summaries are
// this prefix followed directly by their lines.
constexpr const char* kGameQuestion = "Do you want to ^00FF00^continue^oldclr^ the game in progress or start a "
                                      "^00FF00^new game^oldclr^?\n\n^44DAFB^";
// The adventure asks about the level rather than the game, so its summary starts with this prefix
// instead of kGameQuestion.
constexpr const char* kLevelQuestion = "Do you want to ^00FF00^continue^oldclr^ the level in progress or "
                                       "^00FF00^restart^oldclr^ the level?\n\n^44DAFB^";
// Where the board writes the shots fired, the sign of a level in progress.
constexpr size_t kInProgressOffset = 9;

// The start of a saved game as the board writes it.
struct Header {
    // With 82 the header is accepted, while 83 counts as a newer version. From 52 on, the
    // two-player part is written.
    uint32_t mVersion = 82;
    bool mValid = true;
    int32_t mLevelIndex = 0;
    // Nonzero marks the level as in progress. For an adventure on the level being started, 0 makes
    // it resume without asking.
    int32_t mInProgress = 1;
    int32_t mScore = 12345;
    int32_t mBallsLeft = 7;
    int32_t mChallengeId = 0;
    std::string mLevel = kFirstLevel;
    bool mTwoPlayers = false;
    // Read only for two players, and shown as the second name's points ("6,789" in the duel
    // summary).
    int32_t mSecondScore = 6789;

    // Lays the fields out in the order the board's save puts them. It returns a copy of the
    // writer's buffer cut to mDataLen, so the 64 given to OpenMemory is not the length.
    Bytes Write() const
    {
        Quib::DataWriter writer;
        writer.OpenMemory(64);
        writer.WriteLong(mVersion);
        writer.WriteBool(mValid);
        // Each value is cast to uint32_t so negative numbers keep their bit pattern. For example,
        // -1 is written as 0xFFFFFFFF and INT32_MIN as 0x80000000.
        for (int32_t value : {mLevelIndex, mInProgress, mScore, mBallsLeft, mChallengeId})
            writer.WriteLong(uint32_t(value));
        writer.WriteString(mLevel);
        if (mVersion >= 52) {
            writer.WriteBit(mTwoPlayers);
            writer.EndBit();
            // The score and the two names are written only when the flag is set. Without them a
            // duel is rejected ("a duel without its second player").
            if (mTwoPlayers) {
                writer.WriteLong(uint32_t(mSecondScore));
                // These names are what the duel summary prints before each score.
                writer.WriteString("Ann");
                writer.WriteString("Bob");
            }
        }
        return Bytes(writer.mData, writer.mData + writer.mDataLen);
    }
};

// A default header whose second player is present, so it passes as a duel.
Header DuelHeader()
{
    Header header;
    header.mTwoPlayers = true;
    return header;
}

Header ChallengeHeader()
{
    Header header;
    header.mChallengeId = kChallengeId;
    return header;
}

// All tests share one GameDriver, built once per suite from the listed names. Each test's
// constructor and destructor put the shared app and profile back to a known state.
class ContinueGameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sGame = std::make_unique<Driver::GameDriver>(
            std::initializer_list<const char*>{"Dialog", "Game", "Interface", "MainMenu", "LevelSelect", "Character"});
    }
    static void TearDownTestSuite() { sGame.reset(); }

    // Clean runs first to remove anything the previous test left standing. The adventure position
    // 0/0 makes kFirstLevel the level being started, which the adventure cases depend on.
    ContinueGameTest() : mGame(*sGame), mApp(sGame->mApp), mProfile(*sGame->mProfile)
    {
        Clean();
        mProfile.Reset(false);
        mProfile.mShowStageIntro = false;
        mApp.mPlayerInfo = &mProfile;
        mApp.mAdventureStage = 0;
        mApp.mAdventureLevel = 0;
        mApp.mStageSelectPending = false;
    }
    ~ContinueGameTest() override
    {
        Clean();
        // Removes the challenge added by AddChallenge and every saved game. Otherwise a later test
        // would find them.
        mApp.mTrophyMgr->mTrophyMap.erase(kChallengeId);
        mProfile.DeleteSavedGames();
        mApp.mGameMode = Quib::GAMEMODE_NONE;
    }

    // The update hook is dropped before anything else, so a hook set by a test can no longer run.
    // The final Step lets the removals take effect before the next check.
    void Clean()
    {
        mGame.AfterEachUpdate(nullptr);
        mApp.CleanupScreens(true);
        // The ids are collected first and then killed one by one.
        for (int id : mGame.OpenDialogIds())
            mApp.KillDialog(id);
        mGame.FinishSlides();
        mGame.Step();
    }

    // Uses the profile's own naming, so the files written here are the ones CheckSaveGame reads.
    std::string SavePath(Quib::GameMode mode) { return mProfile.GetSavedGameName(mode); }

    void WriteSave(Quib::GameMode mode, const Bytes& bytes)
    {
        // The save folder may not exist yet on a fresh profile, and writing would fail without it.
        std::filesystem::create_directories(std::filesystem::path(SavePath(mode)).parent_path());
        // trunc replaces the previous case's save entirely. A shorter save therefore never keeps a
        // longer one's tail.
        std::ofstream out(SavePath(mode), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    // The saved game's bytes; empty when there is none.
    Bytes ReadSave(Quib::GameMode mode)
    {
        std::ifstream in(SavePath(mode), std::ios::binary);
        // The extra parentheses make this a variable definition rather than a function
        // declaration. A missing file yields an empty vector.
        return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    bool SaveExists(Quib::GameMode mode) { return std::filesystem::exists(SavePath(mode)); }

    // A game of the mode on the first level, started as the application
    // starts one and saved by the board at its first turn.
    Bytes SaveRealGame(Quib::GameMode mode, int32_t score)
    {
        // The mode is set before ShowBoard, because the board saves under the path of the app's
        // current mode.
        mApp.mGameMode = mode;
        mApp.ShowBoard(false, true, false);
        mGame.AcceptCharacterDialogs();
        Quib::Board* board = mApp.mBoard;
        // Waits up to 3000 for the first turn, reporting "the first turn" if it never comes. The
        // save is only written after this.
        EXPECT_TRUE(mGame.RunUntil([board] { return board->mLogicMgr->mState == Quib::LOGIC_PRE_SHOT; }, 3000,
                                   "the first turn"));
        // Set just before SaveGame, so the saved bytes carry this score. For example, 4321 comes
        // back on the continued board.
        board->mLogicMgr->mScore[0] = score;
        board->SaveGame();
        // Removes the board so that only the file remains when the caller checks or continues it.
        Clean();
        return ReadSave(mode);
    }

    // The main menu, standing, with the mode chosen.
    void ShowMainMenu(Quib::GameMode mode)
    {
        mApp.ShowMainMenu();
        // The menu must stand before the check, since the answers in the dialog lead back to or
        // away from it.
        ASSERT_TRUE(mGame.FinishSlides());
        mApp.mGameMode = mode;
    }

    // Null when no dialog with the id is open or it is not a ContinueDialog.
    ContinueDialog* Offered() { return dynamic_cast<ContinueDialog*>(mGame.GetDialog(ContinueDialog::kDialogId)); }

    // Checks as the main menu does, and waits for the dialog to stand.
    ContinueDialog* Check(Quib::GameMode mode, const Bytes& save)
    {
        mApp.mGameMode = mode;
        WriteSave(mode, save);
        // Returns null both when the check refuses and when no dialog opened. Callers tell these
        // apart with their own asserts.
        if (!mApp.CheckSaveGame(true))
            return nullptr;
        // The dialog's slide must finish before its buttons and text are read.
        EXPECT_TRUE(mGame.FinishSlides());
        return Offered();
    }

    void AddChallenge(const std::string& title, int levels, int32_t balls)
    {
        Quib::SmartPtr<Quib::TrophyInfo> challenge = new Quib::TrophyInfo();
        challenge->mId = kChallengeId;
        challenge->mTitle = title;
        // The number of levels decides the summary. One level shows only the challenge and the
        // score, while three at index 1 show "Level: 2/3" and the balls.
        challenge->mLevels.assign(size_t(levels), kFirstLevel);
        challenge->mBalls = balls;
        // Assigning under the same id replaces an earlier challenge. This lets each summary case
        // register its own.
        mApp.mTrophyMgr->mTrophyMap[kChallengeId] = challenge;
    }

    // Static inline, so the driver outlives every test; the references below are bound to it per
    // test.
    static inline std::unique_ptr<Driver::GameDriver> sGame;
    Driver::GameDriver& mGame;
    GameAppTest::TestGameApp& mApp;
    Quib::PlayerInfo& mProfile;
};

TEST_F(ContinueGameTest, ASavedGameThatCannotBeContinuedIsAbsentAndStaysOnDisk)
{
    AddChallenge("Sunny Start", 1, 10);
    struct Case {
        const char* mWhat;
        Quib::GameMode mMode;
        Bytes mSave;
    };
    // The header is taken by value, so each lambda changes a fresh copy rather than a shared
    // default.
    auto with = [](Header header, auto change) {
        change(header);
        return header.Write();
    };
    Bytes damagedName = Header().Write();
    // kInProgressOffset + 16 skips the in-progress, score, balls and challenge longs, four bytes
    // each. It lands on the first byte of the level name.
    damagedName[kInProgressOffset + 16] = 0xFF; // the level name's length runs past the end
    const Case cases[] = {
        {"a newer version", Quib::GAMEMODE_QUICKPLAY, with(Header(), [](Header& h) { h.mVersion = 83; })},
        {"marked invalid", Quib::GAMEMODE_QUICKPLAY, with(Header(), [](Header& h) { h.mValid = false; })},
        {"a damaged level name", Quib::GAMEMODE_QUICKPLAY, damagedName},
        {"a level no longer there", Quib::GAMEMODE_QUICKPLAY,
         with(Header(), [](Header& h) { h.mLevel = "sunken_reef"; })},
        {"an unknown challenge", Quib::GAMEMODE_CHALLENGE,
         with(ChallengeHeader(), [](Header& h) { h.mChallengeId = 4242; })},
        {"a duel before version 52", Quib::GAMEMODE_DUEL, with(DuelHeader(), [](Header& h) { h.mVersion = 51; })},
        {"a duel without its second player", Quib::GAMEMODE_DUEL, Header().Write()},
        {"an adventure on another level", Quib::GAMEMODE_ADVENTURE,
         with(Header(), [](Header& h) { h.mLevel = "lantern_row"; })},
        // The summary counts the level from 1 and shows balls and scores.
        {"a challenge's level beyond its levels", Quib::GAMEMODE_CHALLENGE,
         with(ChallengeHeader(), [](Header& h) { h.mLevelIndex = 1; })},
        {"a challenge's level 2^31-1", Quib::GAMEMODE_CHALLENGE,
         with(ChallengeHeader(), [](Header& h) { h.mLevelIndex = INT32_MAX; })},
        {"a challenge's level -1", Quib::GAMEMODE_CHALLENGE,
         with(ChallengeHeader(), [](Header& h) { h.mLevelIndex = -1; })},
        {"2^31-1 balls left", Quib::GAMEMODE_CHALLENGE,
         with(ChallengeHeader(), [](Header& h) { h.mBallsLeft = INT32_MAX; })},
        {"a score of -2^31", Quib::GAMEMODE_QUICKPLAY, with(Header(), [](Header& h) { h.mScore = INT32_MIN; })},
        {"a second score of 2^31-1", Quib::GAMEMODE_DUEL,
         with(DuelHeader(), [](Header& h) { h.mSecondScore = INT32_MAX; })},
    };
    // For each case: nothing is offered, no board is shown, and the file stays byte for byte as
    // written.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        mApp.mGameMode = c.mMode;
        WriteSave(c.mMode, c.mSave);
        EXPECT_FALSE(mApp.CheckSaveGame(true));
        EXPECT_EQ(Offered(), nullptr);
        EXPECT_EQ(mApp.mBoard, nullptr);
        EXPECT_EQ(ReadSave(c.mMode), c.mSave);
    }
}

TEST_F(ContinueGameTest, AHeaderCutShortAtAnyLengthIsAbsent)
{
    // The duel header is the longest one Write produces, so its prefixes cover every field,
    // including the two-player part.
    const Bytes whole = DuelHeader().Write();
    // Every length from 0 (an empty file) up to one byte short of the whole is rejected and left
    // untouched.
    for (size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(testing::Message() << length << " of " << whole.size() << " bytes");
        // The cast to std::ptrdiff_t gives the iterator arithmetic a signed offset.
        const Bytes cut(whole.begin(), whole.begin() + std::ptrdiff_t(length));
        mApp.mGameMode = Quib::GAMEMODE_DUEL;
        WriteSave(Quib::GAMEMODE_DUEL, cut);
        EXPECT_FALSE(mApp.CheckSaveGame(true));
        EXPECT_EQ(ReadSave(Quib::GAMEMODE_DUEL), cut);
    }
    // The whole header is offered, so each rejection above came from the cut alone.
    EXPECT_NE(Check(Quib::GAMEMODE_DUEL, whole), nullptr) << "the whole header";
}

TEST_F(ContinueGameTest, TheSummaryTellsWhereTheSavedGameStands)
{
    struct Case {
        const char* mWhat;
        Quib::GameMode mMode;
        Header mHeader;
        int mChallengeLevels;
        int32_t mChallengeBalls;
        std::string mSummary;
    };
    // Level index 1 shows as "Level: 2/3" because the summary counts from 1. With three levels it
    // is in range.
    Header secondOfThree = ChallengeHeader();
    secondOfThree.mLevelIndex = 1;
    secondOfThree.mBallsLeft = 12;
    Header otherLevel;
    otherLevel.mLevel = "lantern_row";
    // Scores are printed with thousands separators, 12345 as "12,345". The adventure shows Score
    // before Balls Left, while the challenge shows balls before score.
    const Case cases[] = {
        {"a challenge of one level and 10 balls", Quib::GAMEMODE_CHALLENGE, ChallengeHeader(), 1, 10,
         std::string(kGameQuestion) + "Challenge: Tide Trial\nScore: 12,345\n"},
        {"a challenge of three levels and 12 balls", Quib::GAMEMODE_CHALLENGE, secondOfThree, 3, 12,
         std::string(kGameQuestion) + "Challenge: Tide Trial\nLevel: 2/3\nBalls Left: 12\nScore: 12,345\n"},
        {"quick play", Quib::GAMEMODE_QUICKPLAY, otherLevel, 0, 0,
         std::string(kGameQuestion) + "Level: Lantern Row\nScore: 12,345\n"},
        {"a duel", Quib::GAMEMODE_DUEL, DuelHeader(), 0, 0,
         std::string(kGameQuestion) + "Ann - 12,345 points\nBob - 6,789 points\n"},
        {"the adventure", Quib::GAMEMODE_ADVENTURE, Header(), 0, 0,
         std::string(kLevelQuestion) + "Score: 12,345\nBalls Left: 7\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        // Registered in every case, even with zero levels, so the map always has exactly the
        // case's challenge under kChallengeId.
        AddChallenge("Tide Trial", c.mChallengeLevels, c.mChallengeBalls);
        // Cleared first, so a kChallengeId found afterwards can only have been set by the check of
        // a challenge save.
        mApp.mTrophyId = 0;
        ContinueDialog* dialog = Check(c.mMode, c.mHeader.Write());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->mHeader, "Continue Game?");
        EXPECT_EQ(dialog->mLines, c.mSummary);
        EXPECT_EQ(mApp.mTrophyId, c.mMode == Quib::GAMEMODE_CHALLENGE ? kChallengeId : 0);
        // The saved level, "lantern_row", is expected to become stage 1, level 1.
        if (c.mMode == Quib::GAMEMODE_QUICKPLAY) {
            // The level of the saved game becomes the one to play.
            EXPECT_EQ(mApp.mAdventureStage, 1);
            EXPECT_EQ(mApp.mAdventureLevel, 1);
        }
        // Closes the dialog, so the next case's Offered finds a newly opened one.
        Clean();
    }
}

TEST_F(ContinueGameTest, AnAdventureOnTheLevelBeingStartedGoesOnAtOnceUnlessAShotWasFired)
{
    // A real save, with score 0, so the board can load it when the check resumes at once.
    const Bytes saved = SaveRealGame(Quib::GAMEMODE_ADVENTURE, 0);
    ASSERT_FALSE(saved.empty());
    struct Case {
        int32_t mInProgress;
        bool mAsk;
        bool mAsked;
    };
    // In progress 0 with asking loads at once, and so does in progress 1 without asking. Only in
    // progress 1 with asking opens the dialog.
    const Case cases[] = {{0, true, false}, {1, false, false}, {1, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "in progress " << c.mInProgress << ", ask " << c.mAsk);
        Bytes save = saved;
        // Only the lowest byte at the offset is replaced. The values used here are 0 and 1.
        save[kInProgressOffset] = uint8_t(c.mInProgress);
        mApp.mGameMode = Quib::GAMEMODE_ADVENTURE;
        WriteSave(Quib::GAMEMODE_ADVENTURE, save);
        // The check reports true in all three cases, whether it asked or loaded at once.
        EXPECT_TRUE(mApp.CheckSaveGame(c.mAsk));
        EXPECT_EQ(Offered() != nullptr, c.mAsked);
        // Loading at once erases the file, while asking keeps it until an answer is given.
        EXPECT_EQ(SaveExists(Quib::GAMEMODE_ADVENTURE), c.mAsked);
        EXPECT_EQ(mApp.mBoard != nullptr, !c.mAsked);
        if (mApp.mBoard) {
            // Loaded: a board shown for a saved game is not started otherwise.
            EXPECT_EQ(mApp.mBoard->GetLevelName(), kFirstLevel);
            EXPECT_EQ(mGame.GetDialog(Quib::BramblewickApp::DIALOG_SAVE_GAME_ERROR), nullptr);
        }
        Clean();
    }
}

TEST_F(ContinueGameTest, TheButtonsOfferContinueAndAFreshStartAndNewGameAfterACompletedAdventure)
{
    struct Case {
        Quib::GameMode mMode;
        int32_t mAdventureWins;
        const char* mSecond;
        bool mNewGame;
    };
    // The fourth button appears only for the adventure once it has been won. Quick play with a win
    // still has three buttons.
    const Case cases[] = {
        {Quib::GAMEMODE_ADVENTURE, 0, "Restart Level", false}, {Quib::GAMEMODE_ADVENTURE, 1, "Restart Level", true},
        {Quib::GAMEMODE_QUICKPLAY, 1, "New Game", false},       {Quib::GAMEMODE_DUEL, 0, "New Game", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mMode << ", adventure wins " << c.mAdventureWins);
        mProfile.mAdventureWins = c.mAdventureWins;
        ContinueDialog* dialog = Check(c.mMode, c.mMode == Quib::GAMEMODE_DUEL ? DuelHeader().Write() : Header().Write());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->mAcceptButton->mLabel, "Cancel");
        EXPECT_EQ(dialog->mContinueButton->mLabel, "Continue");
        EXPECT_EQ(dialog->mRestartButton->mLabel, c.mSecond);
        ASSERT_EQ(dialog->mNewGameButton != nullptr, c.mNewGame);
        if (c.mNewGame) {
            EXPECT_EQ(dialog->mNewGameButton->mLabel, "New Game");
        }
        // Every button within the box, in the tree, and none over another.
        std::vector<Quib::Widget*> buttons = {dialog->mAcceptButton, dialog->mContinueButton, dialog->mRestartButton};
        if (dialog->mNewGameButton)
            buttons.push_back(dialog->mNewGameButton);
        for (size_t i = 0; i < buttons.size(); ++i) {
            SCOPED_TRACE(static_cast<Quib::ButtonWidget*>(buttons[i])->mLabel);
            EXPECT_TRUE(mGame.IsInTree(buttons[i]));
            const Quib::TRect<int> rect = buttons[i]->GetRect();
            // The intersection with the dialog's rect equals the button's rect only when the
            // button lies wholly inside it.
            EXPECT_EQ(dialog->GetRect().Intersection(rect), rect);
            // Each pair is compared once. A zero width or height in the overlap means they at most
            // touch at an edge.
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                const Quib::TRect<int> overlap = rect.Intersection(buttons[j]->GetRect());
                EXPECT_TRUE(overlap.mWidth == 0 || overlap.mHeight == 0);
            }
        }
        Clean();
    }
}

TEST_F(ContinueGameTest, CancelKeepsTheSavedGameAndEveryOtherAnswerErasesIt)
{
    // One win makes the adventure's dialog carry a New Game button for the last case.
    mProfile.mAdventureWins = 1;
    struct Case {
        const char* mWhat;
        Quib::GameMode mMode;
        int32_t mButton;
        bool mErased;
        Screens mScreens;
        int mDialog; // left open by the answer, 0 none
    };
    // Restart erases the save and counts an attempt. Quick play's then goes to the level screen
    // and the adventure's to the board. The adventure's New Game keeps the file and opens the
    // restart-adventure dialog over the main menu.
    const Case cases[] = {
        {"Cancel", Quib::GAMEMODE_QUICKPLAY, Quib::DIALOG_BUTTON_ACCEPT, false, {"MainMenu"}, 0},
        {"quick play's New Game", Quib::GAMEMODE_QUICKPLAY, ContinueDialog::RESTART_BUTTON, true, {"LevelScreen"}, 0},
        {"Restart Level", Quib::GAMEMODE_ADVENTURE, ContinueDialog::RESTART_BUTTON, true, {"Board"}, 0},
        {"the adventure's New Game", Quib::GAMEMODE_ADVENTURE, ContinueDialog::NEW_GAME_BUTTON, false, {"MainMenu"},
         Quib::BramblewickApp::DIALOG_RESTART_ADVENTURE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        ShowMainMenu(c.mMode);
        // Read before the answer, so the comparison below sees only what the click added.
        const int32_t attempts = mProfile.mLevelAttempts;
        ContinueDialog* dialog = Check(c.mMode, Header().Write());
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(mGame.Click<Quib::BrambleButton>(c.mButton));
        EXPECT_EQ(Offered(), nullptr);
        EXPECT_EQ(SaveExists(c.mMode), !c.mErased);
        EXPECT_EQ(mProfile.mLevelAttempts, attempts + (c.mErased ? 1 : 0)) << "a fresh start is an attempt";
        ASSERT_TRUE(mGame.FinishSlides());
        EXPECT_EQ(mGame.ShownScreens(), c.mScreens);
        if (c.mDialog) {
            ASSERT_NE(mGame.GetDialog(c.mDialog), nullptr);
            EXPECT_EQ(mGame.GetDialog(c.mDialog)->mHeader, "Restart Adventure?");
        }
        // Exactly one dialog when the case expects one, otherwise none. Neither the continue
        // dialog nor another is left open.
        EXPECT_EQ(mGame.OpenDialogIds().size(), c.mDialog ? 1u : 0u);
        Clean();
    }
}

TEST_F(ContinueGameTest, ContinueLoadsTheSavedGameOrTellsThatItIsDamaged)
{
    // A real quick play save whose score, 4321, is checked on the continued board.
    const Bytes saved = SaveRealGame(Quib::GAMEMODE_QUICKPLAY, 4321);
    struct Case {
        Quib::GameMode mMode;
        bool mDamaged; // the header alone describes the game, but no game follows it
    };
    // The quick play cases compare a whole save against one that is only a header. The adventure
    // case checks that its damaged header fails the same way.
    const Case cases[] = {
        {Quib::GAMEMODE_QUICKPLAY, false}, {Quib::GAMEMODE_QUICKPLAY, true}, {Quib::GAMEMODE_ADVENTURE, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mMode << (c.mDamaged ? ", damaged" : ", whole"));
        ShowMainMenu(c.mMode);
        // A header alone passes the check, so the dialog opens and only Continue finds the game
        // missing.
        const Bytes file = c.mDamaged ? Header().Write() : saved;
        ASSERT_NE(Check(c.mMode, file), nullptr);
        ASSERT_TRUE(mGame.Click<Quib::BrambleButton>(ContinueDialog::CONTINUE_BUTTON));
        ASSERT_TRUE(mGame.FinishSlides());
        mGame.Step();
        // A game read is erased; a damaged one stays as it was, and the
        // emptied board is not saved over it.
        if (c.mDamaged) {
            EXPECT_EQ(ReadSave(c.mMode), file);
        } else {
            EXPECT_FALSE(SaveExists(c.mMode));
        }
        if (c.mDamaged) {
            // A multiset with one MainMenu shows that no board or other screen was left behind by
            // the failed load.
            EXPECT_EQ(mGame.ScreensInTree(), std::multiset<std::string>{"MainMenu"});
            Quib::Dialog* error = mGame.GetDialog(Quib::BramblewickApp::DIALOG_SAVE_GAME_ERROR);
            ASSERT_NE(error, nullptr);
            EXPECT_EQ(error->mHeader, "Save Game Error");
            EXPECT_EQ(error->mLines, "The save game file was corrupt.");
            EXPECT_EQ(error->mAcceptButton->mLabel, "OK");
        } else {
            EXPECT_EQ(mGame.ShownScreens(), Screens{"Board"});
            EXPECT_EQ(mApp.mBoard->mLogicMgr->mScore[0], 4321);
        }
        Clean();
    }
}

// A game is saved while the score window still counts toward the score (a
// shot's total on its way there); the continued game shows its whole score
// at once rather than the count it was saved with.
TEST_F(ContinueGameTest, AContinuedGameShowsItsScoreFromTheFirstFrame)
{
    // Each mode saves a game whose shown score lags behind its real score, then continues it from
    // the main menu.
    for (Quib::GameMode mode : {Quib::GAMEMODE_ADVENTURE, Quib::GAMEMODE_QUICKPLAY}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        mApp.mGameMode = mode;
        mApp.ShowBoard(false, true, false);
        mGame.AcceptCharacterDialogs();
        Quib::Board* board = mApp.mBoard;
        ASSERT_TRUE(mGame.RunUntil([board] { return board->mLogicMgr->mState == Quib::LOGIC_PRE_SHOT; }, 3000,
                                   "the first turn"));
        board->mLogicMgr->mScore[0] = 630;
        // One shot marks the level as in progress. The adventure therefore asks instead of
        // resuming at once, as the first turn without a shot would.
        board->mLogicMgr->mGameStats[0].mShots = 1;
        // The shown score starts at 0, 630 below the real score. The added delay keeps it counting
        // when SaveGame runs.
        board->mInterfaceMgr->mShownScore[0] = 0;
        board->mInterfaceMgr->AddScoreUpdateDelay(120);
        board->SaveGame();
        Clean();

        ShowMainMenu(mode);
        mApp.mGameMode = mode;
        ASSERT_TRUE(mApp.CheckSaveGame(true));
        ASSERT_TRUE(mGame.FinishSlides());
        ASSERT_NE(Offered(), nullptr);
        ASSERT_TRUE(mGame.Click<Quib::BrambleButton>(ContinueDialog::CONTINUE_BUTTON));
        ASSERT_NE(mApp.mBoard, nullptr);
        // Checked straight after the click, with no slides finished or steps run. The shown score
        // must already equal 630 on the continued board.
        EXPECT_EQ(mApp.mBoard->mLogicMgr->mScore[0], 630);
        EXPECT_EQ(mApp.mBoard->mInterfaceMgr->mShownScore[0], 630);
        EXPECT_TRUE(mApp.mBoard->mInterfaceMgr->IsScoreAccurate());
        Clean();
    }
}

} // namespace

// What the end-of-level dialog shows and offers for each mode and
// situation, the level it names, the count-up of a won adventure level, and
// what its buttons and keys do.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "EndLevelTestSupport.h"
#include "game/app/BramblewickApp.h"
#include "game/effects/InterfaceMgr.h"
#include "game/res/Res.h"

namespace EndLevelTest {

namespace {

using Quib::EndLevelMode;
using Quib::GameMode;

// What a case sets beyond the game mode: the rules, the challenge, the
// application's adventure position, the profile and the dialog.
struct Scene {
    // References to the fixture's objects, through which a case's set-up changes what Init will
    // see.
    Quib::Board& mBoard;
    Quib::LogicMgr& mLogic;
    Quib::TrophyInfo& mTrophy;
    GameAppTest::TestGameApp& mApp;
    Quib::PlayerInfo& mProfile;
    Quib::EndLevelDialog& mDialog;
};

// A null label means that button must be hidden. mPlayLook expects the right button to use the
// play-button image instead of the plain one.
struct InitCase {
    const char* mName;
    GameMode mGame;
    bool mDuel;
    EndLevelMode mMode;
    std::function<void(Scene&)> mSetUp;
    std::string mHeader;
    std::string mBody;
    const char* mLeft; // null: hidden
    const char* mRight;
    const char* mExtra;
    bool mPlayLook;
};

// Set-up for cases that need nothing beyond the game mode.
void Nothing(Scene&) {}

// The application's position is where the adventure stands after the level just won. The dialog
// names the level before it, as the naming test below traces.
void AtPosition(Scene& scene, int stage, int level)
{
    scene.mApp.mAdventureStage = stage;
    scene.mApp.mAdventureLevel = level;
}

// Shared by the retry and failed-challenge bodies built in the table.
const std::string kKeepGoing = "Don't let this level stop you.  You can do it!";
const std::string kRetryQuestion = "Would you like to retry the challenge?";

// Each row gives, in order: the name, game, duel flag, dialog mode, set-up, header, body, left,
// right and extra labels, and play look.
const InitCase kInitCases[] = {
    {"AdventureLevelWonMidStage", Quib::GAMEMODE_ADVENTURE, false, Quib::ENDLEVEL_LEVEL_WON,
     [](Scene& s) { AtPosition(s, 2, 3); }, "Level Complete!", "", nullptr, "Next Level", nullptr, true},
    {"EveryPegCleared", Quib::GAMEMODE_ADVENTURE, false, Quib::ENDLEVEL_LEVEL_WON,
     [](Scene& s) {
         // The same won level, with every peg gone, changes only the header.
         AtPosition(s, 2, 3);
         s.mLogic.mAllPegsCleared = true;
     },
     "Level Cleared!", "", nullptr, "Next Level", nullptr, true},
    {"StageWon", Quib::GAMEMODE_ADVENTURE, false, Quib::ENDLEVEL_LEVEL_WON, [](Scene& s) { AtPosition(s, 3, 0); },
     "Stage Complete!", "", nullptr, "Next Stage", nullptr, true},
    {"AdventureWonAgain", Quib::GAMEMODE_ADVENTURE, false, Quib::ENDLEVEL_LEVEL_WON,
     [](Scene& s) {
         // Adventure wins already recorded, the profile at stage 12 and one adventure trophy won
         // turn the right button into "Continue".
         AtPosition(s, 12, 0);
         s.mProfile.mAdventureWins = 2;
         s.mProfile.mStage = 12;
         s.mProfile.mLevel = 0;
         s.mProfile.mTrophyWins[Quib::TROPHY_ADVENTURE] = 1;
     },
     "Stage Complete!", "", nullptr, "Continue", nullptr, true},
    {"BackAtTheFirstStage", Quib::GAMEMODE_ADVENTURE, false, Quib::ENDLEVEL_LEVEL_WON,
     [](Scene& s) { AtPosition(s, 0, 0); }, "Stage Complete!", "", nullptr, "Continue", nullptr, false},
    {"AdventureTrophyWaiting", Quib::GAMEMODE_ADVENTURE, false, Quib::ENDLEVEL_LEVEL_WON,
     [](Scene& s) {
         // A trophy waiting replaces the right button's label and drops the play look.
         AtPosition(s, 3, 0);
         s.mDialog.mNewTrophy = true;
     },
     "Level Complete!", "", nullptr, "Grab Your New Trophy!", nullptr, false},
    {"QuickPlayBeaten", Quib::GAMEMODE_QUICKPLAY, false, Quib::ENDLEVEL_LEVEL_OVER, Nothing, "Level Complete!", "",
     "Main Menu", "Replay Level", "Play New Level", false},
    {"QuickPlayLost", Quib::GAMEMODE_QUICKPLAY, false, Quib::ENDLEVEL_LEVEL_OVER,
     [](Scene& s) { s.mLogic.mGoalPegs.insert(new Quib::PhysObj()); }, "Try Again!", "", "Main Menu",
     "Replay Level", "Play New Level", false},
    {"QuickPlayTrophyWaiting", Quib::GAMEMODE_QUICKPLAY, false, Quib::ENDLEVEL_LEVEL_OVER,
     [](Scene& s) { s.mDialog.mNewTrophy = true; }, "Level Complete!", "", nullptr, "Grab Your New Trophy!",
     nullptr, false},
    {"Duel", Quib::GAMEMODE_DUEL, true, Quib::ENDLEVEL_LEVEL_OVER, Nothing, "Results", "", "Main Menu", "Replay Level",
     "Play New Level", false},
    {"AdventureLost", Quib::GAMEMODE_ADVENTURE, false, Quib::ENDLEVEL_LOST,
     [](Scene& s) { s.mLogic.mGoalPegs.insert(new Quib::PhysObj()); }, "Try Again!", "", nullptr, "Retry Level",
     nullptr, false},
    {"ChallengeFailed", Quib::GAMEMODE_CHALLENGE, false, Quib::ENDLEVEL_LOST, Nothing, "Try Again!",
     "You didn't clear all of the orange pegs on the level.\n\n" + kRetryQuestion, "Main Menu",
     "Retry Challenge", "New Challenge", false},
    {"ChallengeGoesOnWithLives", Quib::GAMEMODE_CHALLENGE, false, Quib::ENDLEVEL_CHALLENGE_RETRY,
     [](Scene& s) {
         // With a trophy of three lives and two left on the board, the body counts the lives. With
         // one left it says last life. With a one-life trophy it adds no lives sentence at all.
         s.mTrophy.mLives = 3;
         s.mBoard.mLives = 2;
     },
     "Continue Challenge?", kKeepGoing + "\n\nYou have 2 lives left.", "Restart Challenge", "Continue Challenge",
     nullptr, false},
    {"ChallengeOnItsLastLife", Quib::GAMEMODE_CHALLENGE, false, Quib::ENDLEVEL_CHALLENGE_RETRY,
     [](Scene& s) {
         s.mTrophy.mLives = 3;
         s.mBoard.mLives = 1;
     },
     "Continue Challenge?", kKeepGoing + "\n\nThis is your last life.", "Restart Challenge", "Continue Challenge",
     nullptr, false},
    {"ChallengeOfOneLife", Quib::GAMEMODE_CHALLENGE, false, Quib::ENDLEVEL_CHALLENGE_RETRY,
     [](Scene& s) { s.mTrophy.mLives = 1; }, "Continue Challenge?", kKeepGoing, "Restart Challenge",
     "Continue Challenge", nullptr, false},
    {"ChallengeLevelsLeft", Quib::GAMEMODE_CHALLENGE, false, Quib::ENDLEVEL_CHALLENGE_NEXT, Nothing,
     "Level Done", "There are 2 levels left in this challenge.", "Restart Challenge", "Continue Challenge",
     nullptr, false},
    {"ChallengeOneLevelLeft", Quib::GAMEMODE_CHALLENGE, false, Quib::ENDLEVEL_CHALLENGE_NEXT,
     [](Scene& s) { s.mBoard.mLevelIndex = 1; }, "Level Done", "There is 1 level left in this challenge.",
     "Restart Challenge", "Continue Challenge", nullptr, false},
    {"LevelDoneWithoutAChallenge", Quib::GAMEMODE_CHALLENGE, false, Quib::ENDLEVEL_CHALLENGE_NEXT,
     [](Scene& s) { s.mBoard.mTrophy = nullptr; }, "Level Done", "There are 0 levels left in this challenge.",
     "Restart Challenge", "Continue Challenge", nullptr, false},
    {"ChallengeLevelPassed", Quib::GAMEMODE_CHALLENGE, false, Quib::ENDLEVEL_CHALLENGE_PASSED, Nothing,
     "Level Passed!", "You're doing great.  Keep up the excellent work on the next level!", "Continue Challenge",
     nullptr, nullptr, false},
    {"ChallengePassedTrophyWaiting", Quib::GAMEMODE_CHALLENGE, false, Quib::ENDLEVEL_CHALLENGE_PASSED,
     [](Scene& s) { s.mDialog.mNewTrophy = true; }, "Level Passed!",
     "You're doing great.  Keep up the excellent work on the next level!", "Continue Challenge",
     "Grab Your New Trophy!", nullptr, false},
    {"ChallengeBeaten", Quib::GAMEMODE_CHALLENGE, false, Quib::ENDLEVEL_CHALLENGE_BEATEN, Nothing, "Way to Go!",
     "Yay!  You beat the challenge!", "Trophy Menu", nullptr, nullptr, false},
};

} // namespace

// Every case resets the profile, puts the adventure at 0/1, makes a new board and resets the
// trophy to three levels before playing. So each case's Init sees only its own set-up.
TEST_F(EndLevelFixture, EachModeShowsItsHeaderBodyAndButtons)
{
    for (const InitCase& c : kInitCases) {
        SCOPED_TRACE(c.mName);
        mProfile.Reset(false);
        mApp.mAdventureStage = 0;
        mApp.mAdventureLevel = 1;
        mBoard = &mGame.MakeBoard();
        mLogic = mBoard->mLogicMgr;
        mDialog = mBoard->mEndLevelDialog;
        *mTrophy = Quib::TrophyInfo();
        mTrophy->mLevels = {"a", "b", "c"};
        Play(c.mGame, c.mDuel);
        Scene scene{*mBoard, *mLogic, *mTrophy, mApp, mProfile, *mDialog};
        c.mSetUp(scene);
        // The fixture's trophy has three levels and the board starts at index 0, so
        // "ChallengeLevelsLeft" reads 2 levels left. Index 1 reads 1, and no trophy reads 0.
        Quib::EndLevelDialog& dialog = Init(c.mMode);
        EXPECT_EQ(dialog.mHeader, c.mHeader);
        EXPECT_EQ(dialog.mChallengeText, c.mBody);
        const std::pair<Quib::BrambleButton*, const char*> buttons[] = {
            {&Left(), c.mLeft}, {&Right(), c.mRight}, {&Extra(), c.mExtra}};
        for (const auto& [button, label] : buttons) {
            SCOPED_TRACE(button->mId);
            // A hidden button's label is not checked.
            EXPECT_EQ(button->mVisible, label != nullptr);
            if (label) {
                EXPECT_EQ(button->mLabel, label);
            }
        }
        EXPECT_EQ(dialog.mShowExtraButtons, c.mExtra != nullptr);
        EXPECT_EQ(dialog.mRightShown, c.mRight != nullptr);
        EXPECT_EQ(dialog.mLeftShown, c.mLeft != nullptr);
        EXPECT_EQ(dialog.mPlayLook, c.mPlayLook);
        EXPECT_EQ(Right().mComponentImage, c.mPlayLook ? Quib::IMAGE_DLG_PLAYBUTTON1 : Quib::IMAGE_DLG_BUTTON3);
        // A duel dialog is 500 pixels wide, every other kind 440.
        EXPECT_EQ(dialog.mWidth, c.mDuel ? 500 : 440);
        // The trophy is detached from the board before the next case makes its own board.
        mBoard->mTrophy = nullptr;
    }
}

// Init clears what the previous level end set, such as the tip and the play look, but mNewTrophy
// survives a new Play and Init.
TEST_F(EndLevelFixture, TheNextLevelEndStartsAfreshButTheTrophyNewsStays)
{
    Play(Quib::GAMEMODE_QUICKPLAY);
    ASSERT_FALSE(Init(Quib::ENDLEVEL_LEVEL_OVER).mTipText.empty());
    Play(Quib::GAMEMODE_ADVENTURE);
    mApp.mAdventureStage = 2;
    mApp.mAdventureLevel = 3;
    ASSERT_TRUE(Init(Quib::ENDLEVEL_LEVEL_WON).mPlayLook);
    EXPECT_TRUE(mDialog->mTipText.empty()) << "no tip under the stage's progress";
    LoseLevel();
    Quib::EndLevelDialog& dialog = Init(Quib::ENDLEVEL_LOST);
    EXPECT_FALSE(dialog.mPlayLook);
    EXPECT_EQ(Right().mComponentImage, Quib::IMAGE_DLG_BUTTON3);
    EXPECT_EQ(Right().mLabel, "Retry Level");

    dialog.mNewTrophy = true;
    Play(Quib::GAMEMODE_QUICKPLAY);
    Init(Quib::ENDLEVEL_LEVEL_OVER);
    EXPECT_TRUE(dialog.mNewTrophy);
    EXPECT_EQ(Right().mLabel, "Grab Your New Trophy!");
}

// The first case sets every goal but misses only the score, and the score reason wins. The third
// misses the ceiling with lives set, and the ceiling wins. The last two cases show that
// no-force-win or fever leave only the question. Numbers are printed with thousands separators.
TEST_F(EndLevelFixture, AFailedChallengeNamesOnlyTheFirstGoalMissed)
{
    struct Case {
        std::function<void(Quib::TrophyInfo&, Quib::LogicMgr&)> mSetUp;
        std::string mReason;
    };
    const Case cases[] = {
        {[](Quib::TrophyInfo& t, Quib::LogicMgr& l) {
             t.mScoreReq = 100000;
             l.mScore[0] = 99999;
             t.mClearLevel = true;
             t.mLives = 3;
             t.mStyleScoreReq = 5000;
         },
         "You didn't get 100,000 points.\n\n"},
        {[](Quib::TrophyInfo& t, Quib::LogicMgr& l) {
             t.mScoreReq = 100000;
             l.mScore[0] = 100000;
             t.mScoreCeil = 150000;
             t.mClearLevel = true;
         },
         "You didn't clear all of the pegs on the level.\n\n"},
        {[](Quib::TrophyInfo& t, Quib::LogicMgr& l) {
             t.mScoreCeil = 10000;
             l.mScore[0] = 10001;
             t.mLives = 3;
         },
         "You didn't stay under 10,000 points.\n\n"},
        {[](Quib::TrophyInfo& t, Quib::LogicMgr&) { t.mLives = 2; }, "You ran out of lives.\n\n"},
        {[](Quib::TrophyInfo& t, Quib::LogicMgr& l) {
             t.mStyleScoreReq = 5000;
             l.mStyleScoreTotal = 4999;
         },
         "You didn't get 5,000 style points.\n\n"},
        {[](Quib::TrophyInfo& t, Quib::LogicMgr& l) {
             t.mStyleScoreReq = 5000;
             l.mStyleScoreTotal = 5000;
         },
         "You didn't clear all of the orange pegs on the level.\n\n"},
        {[](Quib::TrophyInfo& t, Quib::LogicMgr&) { t.mNoForceWin = true; }, ""},
        {[](Quib::TrophyInfo&, Quib::LogicMgr& l) { l.mFever = true; }, ""},
    };
    Play(Quib::GAMEMODE_CHALLENGE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mReason);
        *mTrophy = Quib::TrophyInfo();
        mTrophy->mLevels = {"a"};
        mLogic->mScore[0] = 0;
        mLogic->mStyleScoreTotal = 0;
        mLogic->mFever = false;
        c.mSetUp(*mTrophy, *mLogic);
        EXPECT_EQ(Init(Quib::ENDLEVEL_LOST).mChallengeText, c.mReason + "Would you like to retry the challenge?");
    }
}

TEST_F(EndLevelFixture, AWonAdventureLevelIsNamedByTheLevelBeforeTheApplicationsPosition)
{
    struct Case {
        GameMode mGame;
        int mAppStage, mAppLevel;
        int mStage, mLevel;
    };
    // App 1/0 names stage 0, level 4, the last level of the stage before. App 0/0 wraps to 11/4.
    // Quick play names the position as it stands.
    const Case cases[] = {
        {Quib::GAMEMODE_ADVENTURE, 1, 0, 0, 4},  {Quib::GAMEMODE_ADVENTURE, 12, 0, 11, 4},
        {Quib::GAMEMODE_ADVENTURE, 0, 0, 11, 4}, {Quib::GAMEMODE_ADVENTURE, 3, 2, 3, 1},
        {Quib::GAMEMODE_QUICKPLAY, 3, 2, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "game " << c.mGame << " at " << c.mAppStage << "/" << c.mAppLevel);
        Play(c.mGame);
        mApp.mAdventureStage = c.mAppStage;
        mApp.mAdventureLevel = c.mAppLevel;
        Init(c.mGame == Quib::GAMEMODE_ADVENTURE ? Quib::ENDLEVEL_LEVEL_WON : Quib::ENDLEVEL_LEVEL_OVER);
        EXPECT_EQ(mDialog->mStage, c.mStage);
        EXPECT_EQ(mDialog->mLevel, c.mLevel);
    }
}

namespace {

// The counted values after each update, from Init on.
struct Counted {
    int mLevelScore, mTotal, mReplayBonus, mEfficiency;
    bool operator==(const Counted&) const = default;
};

// Records the values after each Update, so seen[0] already follows one update.
std::vector<Counted> CountUpdates(Quib::EndLevelDialog& dialog, int updates)
{
    std::vector<Counted> seen;
    for (int i = 0; i < updates; ++i) {
        dialog.Update();
        seen.push_back({dialog.mShownLevelScore, dialog.mShownTotal, dialog.mShownReplayBonus,
                        dialog.mShownEfficiencyBonus});
    }
    return seen;
}

} // namespace

// Attempts of 1 give a replay bonus of 50,000, and the total starts at 1,000,000 − 4000 − 50,000 =
// 946,000. After 50 held updates the level score climbs by 1500 per update, capped at 4000. After
// 50 more held updates the bonus climbs by 1500 per update: 33 steps reach 49,500 at seen[135],
// and seen[136] caps at 50,000.
TEST_F(EndLevelFixture, AWonAdventureLevelCountsItsPointsThenPausesThenCountsTheReplayBonus)
{
    Play(Quib::GAMEMODE_ADVENTURE);
    mProfile.mAdventureWins = 1; // not the first run: no stage panel holds the count back
    mProfile.mAdventureScore = 1'000'000; // this level's points and bonus included
    mLogic->mScore[0] = 4000;
    mLogic->mLevelAttempts = 1;
    Quib::EndLevelDialog& dialog = Init(Quib::ENDLEVEL_LEVEL_WON);
    ASSERT_FALSE(dialog.mShowStageProgress);
    ASSERT_EQ(dialog.mReplayBonus, 50'000);
    const int before = 1'000'000 - 4000 - 50'000;
    EXPECT_EQ(dialog.mShownTotal, before);
    Show();

    const std::vector<Counted> seen = CountUpdates(dialog, 50 + 3 + 50 + 34 + 20);
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(seen[size_t(i)], (Counted{0, before, 0, 0})) << "update " << i;
    EXPECT_EQ(seen[50], (Counted{1500, before + 1500, 0, 0}));
    EXPECT_EQ(seen[51], (Counted{3000, before + 3000, 0, 0}));
    EXPECT_EQ(seen[52], (Counted{4000, before + 4000, 0, 0}));
    for (int i = 53; i < 103; ++i)
        ASSERT_EQ(seen[size_t(i)], seen[52]) << "update " << i;
    EXPECT_EQ(seen[103], (Counted{4000, before + 5500, 1500, 0}));
    EXPECT_EQ(seen[135], (Counted{4000, 1'000'000 - 500, 49'500, 0}));
    EXPECT_EQ(seen[136], (Counted{4000, 1'000'000, 50'000, 0}));
    EXPECT_EQ(seen.back(), seen[136]);
    EXPECT_EQ(mBoard->mInterfaceMgr->mTotalScore, 1'000'000) << "the panel's total follows";
}

TEST_F(EndLevelFixture, TheAdventuresEndChimesThenCountsTheEfficiencyBonusToItsExactValue)
{
    Play(Quib::GAMEMODE_ADVENTURE);
    mApp.mAdventureStage = 12;
    mApp.mAdventureLevel = 0;
    mProfile.mAdventureWins = 2;
    mProfile.mStage = 12;
    mProfile.mLevel = 0;
    mLogic->mScore[0] = 3000;
    mLogic->mLevelAttempts = 2;
    Quib::EndLevelDialog& dialog = Init(Quib::ENDLEVEL_LEVEL_WON);
    ASSERT_TRUE(dialog.mJustBeatAdventure);
    // Set after Init, so the count-up uses this value.
    dialog.mEfficiencyBonus = 250'000; // the profile's are whole hundred thousands
    Show();

    // First runs the replay bonus to its end, with at most 500 updates.
    ASSERT_TRUE(mGame.StepUntil([&] {
        dialog.Update();
        return dialog.mShownReplayBonus == dialog.mReplayBonus;
    }, 500));
    int untilChime = 0;
    // The chime starts the complete timer 49 updates after the replay bonus is fully shown.
    while (dialog.mCompleteTimer == 0 && untilChime < 200) {
        dialog.Update();
        ++untilChime;
    }
    EXPECT_EQ(untilChime, 49);
    const int total = dialog.mShownTotal;
    std::vector<int> efficiency;
    std::vector<int> totals;
    // Records each change of the shown efficiency bonus and how far the total has risen since the
    // chime. Steps of 100,000 end exactly at 250,000.
    for (int i = 0; i < 200; ++i) {
        dialog.Update();
        if (dialog.mShownEfficiencyBonus != (efficiency.empty() ? 0 : efficiency.back())) {
            efficiency.push_back(dialog.mShownEfficiencyBonus);
            totals.push_back(dialog.mShownTotal - total);
        }
    }
    EXPECT_EQ(efficiency, (std::vector<int>{100'000, 200'000, 250'000}));
    EXPECT_EQ(totals, efficiency) << "the total rises with the bonus";
    EXPECT_GT(dialog.mCompleteTimer, 100) << "the adventure's totals stay up";
}

// The loop stops once the replay bonus is fully shown, or after 400 updates. The pitch must rise
// by one on updates whose count is a multiple of ten, from 1 to 17, and then drop to 0.
TEST_F(EndLevelFixture, TheTickRisesEveryTenUpdatesToSeventeenAndFallsWhenTheBonusIsCounted)
{
    Play(Quib::GAMEMODE_ADVENTURE);
    mProfile.mAdventureWins = 1;
    mLogic->mScore[0] = 300'000;
    mLogic->mLevelAttempts = 2;
    Quib::EndLevelDialog& dialog = Init(Quib::ENDLEVEL_LEVEL_WON);
    Show();
    std::vector<float> pitches;
    for (int i = 0; i < 400 && dialog.mShownReplayBonus != dialog.mReplayBonus; ++i) {
        const int countBefore = dialog.mUpdateCount;
        const float pitchBefore = dialog.mCounterPitch;
        dialog.Update();
        if (dialog.mCounterPitch != pitchBefore)
            pitches.push_back(dialog.mCounterPitch);
        if (dialog.mCounterPitch > pitchBefore) {
            EXPECT_EQ(countBefore % 10, 0) << "a rise on update " << countBefore;
        }
    }
    std::vector<float> rising;
    for (int pitch = 1; pitch <= 17; ++pitch)
        rising.push_back(float(pitch));
    rising.push_back(0);
    EXPECT_EQ(pitches, rising);
    EXPECT_EQ(dialog.mShownReplayBonus, dialog.mReplayBonus);
}

// Outside a won adventure level every value is shown at Init. Shot points are 40,000 − 12,000 =
// 28,000, and the total is the profile's 500,000. Player two's 10,000 must not enter.
TEST_F(EndLevelFixture, OtherGamesAndLostLevelsShowEveryValueAtOnce)
{
    struct Case {
        GameMode mGame;
        bool mDuel;
        EndLevelMode mMode;
        bool mLost;
    };
    const Case cases[] = {
        {Quib::GAMEMODE_QUICKPLAY, false, Quib::ENDLEVEL_LEVEL_OVER, false},
        {Quib::GAMEMODE_DUEL, true, Quib::ENDLEVEL_LEVEL_OVER, false},
        {Quib::GAMEMODE_CHALLENGE, false, Quib::ENDLEVEL_CHALLENGE_PASSED, false},
        {Quib::GAMEMODE_ADVENTURE, false, Quib::ENDLEVEL_LOST, true},
    };
    mProfile.mAdventureScore = 500'000;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "game " << c.mGame);
        Play(c.mGame, c.mDuel);
        mLogic->mScore[0] = 40'000;
        mLogic->mScore[1] = 10'000;
        mLogic->mGameStats[0].mBestFever = 12'000;
        if (c.mLost)
            LoseLevel();
        const Quib::EndLevelDialog& dialog = Init(c.mMode);
        EXPECT_EQ(dialog.mShownLevelScore, 40'000);
        EXPECT_EQ(dialog.mShownShotPoints, 28'000);
        EXPECT_EQ(dialog.mShownFeverPoints, 12'000);
        EXPECT_EQ(dialog.mShownTotal, 500'000);
        EXPECT_EQ(dialog.mShownReplayBonus, dialog.mReplayBonus);
    }
}

// The left button here is "Restart Challenge", which only asks for confirmation. The right button
// and Return that follow must do nothing, so the level index stays 0.
TEST_F(EndLevelFixture, OnlyTheFirstButtonPressActs)
{
    Play(Quib::GAMEMODE_CHALLENGE);
    Init(Quib::ENDLEVEL_CHALLENGE_NEXT);
    Show();
    mGame.Click(&Left());
    EXPECT_NE(mGame.GetDialog(Quib::BramblewickApp::DIALOG_RESTART_LEVEL), nullptr) << "asks first";
    mDialog->ButtonDepress(Quib::EndLevelDialog::kRightButtonId);
    mDialog->KeyDown(Quib::KEYCODE_RETURN);
    EXPECT_EQ(mBoard->mLevelIndex, 0) << "the challenge did not go on";
}

// A beaten challenge has no right button, so Return goes unhandled and only the board stays shown.
// In quick play the right button replays, and the level starts once more.
TEST_F(EndLevelFixture, ReturnPressesTheRightButtonOnlyWhenItIsShown)
{
    Play(Quib::GAMEMODE_CHALLENGE);
    Init(Quib::ENDLEVEL_CHALLENGE_BEATEN);
    Show();
    mDialog->KeyDown(Quib::KEYCODE_RETURN);
    EXPECT_FALSE(mDialog->mHandled);
    EXPECT_EQ(mGame.ShownScreens(), (std::set<std::string>{"Board"}));

    Play(Quib::GAMEMODE_QUICKPLAY);
    Init(Quib::ENDLEVEL_LEVEL_OVER);
    const int starts = mBoard->mLevelStarts;
    mDialog->KeyDown(Quib::KEYCODE_RETURN);
    EXPECT_TRUE(mDialog->mHandled);
    EXPECT_EQ(mBoard->mLevelStarts, starts + 1) << "the level starts again";
}

TEST_F(EndLevelFixture, EachButtonLeadsOn)
{
    struct Case {
        const char* mName;
        GameMode mGame;
        EndLevelMode mMode;
        int32_t mButton;
        std::function<void(Scene&)> mSetUp;
        const char* mScreen;
    };
    const Case cases[] = {
        {"another level", Quib::GAMEMODE_QUICKPLAY, Quib::ENDLEVEL_LEVEL_OVER, Quib::EndLevelDialog::kExtraButtonId,
         Nothing, "LevelScreen"},
        {"another challenge", Quib::GAMEMODE_CHALLENGE, Quib::ENDLEVEL_LOST, Quib::EndLevelDialog::kExtraButtonId,
         Nothing, "TrophyScreen"},
        {"the menu", Quib::GAMEMODE_QUICKPLAY, Quib::ENDLEVEL_LEVEL_OVER, Quib::EndLevelDialog::kLeftButtonId, Nothing,
         "MainMenu"},
        {"the challenges", Quib::GAMEMODE_CHALLENGE, Quib::ENDLEVEL_CHALLENGE_BEATEN,
         Quib::EndLevelDialog::kLeftButtonId, Nothing, "TrophyScreen"},
        {"the trophy", Quib::GAMEMODE_CHALLENGE, Quib::ENDLEVEL_CHALLENGE_BEATEN,
         Quib::EndLevelDialog::kRightButtonId, [](Scene& s) { s.mDialog.mNewTrophy = true; }, "ProgressScreen"},
        {"the first stage's trophy", Quib::GAMEMODE_ADVENTURE, Quib::ENDLEVEL_LEVEL_WON,
         Quib::EndLevelDialog::kRightButtonId,
         [](Scene& s) {
             // Position 1/0 with the stage intro on leads to the progress screen. Once the
             // adventure has been won and its trophy is held, it leads to the story instead.
             AtPosition(s, 1, 0);
             s.mProfile.mShowStageIntro = true;
         },
         "ProgressScreen"},
        {"a stage's story, the adventure known", Quib::GAMEMODE_ADVENTURE, Quib::ENDLEVEL_LEVEL_WON,
         Quib::EndLevelDialog::kRightButtonId,
         [](Scene& s) {
             AtPosition(s, 1, 0);
             s.mProfile.mShowStageIntro = true;
             s.mProfile.mAdventureWins = 1;
             s.mProfile.mTrophyWins[Quib::TROPHY_ADVENTURE] = 1;
         },
         "StoryScreen"},
    };
    // Each case gets a fresh profile and board and is cleaned afterwards, so screens shown by one
    // case do not count for the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        mProfile.Reset(false);
        mBoard = &mGame.MakeBoard();
        mLogic = mBoard->mLogicMgr;
        mDialog = mBoard->mEndLevelDialog;
        Play(c.mGame);
        Scene scene{*mBoard, *mLogic, *mTrophy, mApp, mProfile, *mDialog};
        c.mSetUp(scene);
        Init(c.mMode);
        Show();
        mDialog->ButtonDepress(c.mButton);
        EXPECT_TRUE(mGame.ShownScreens().count(c.mScreen));
        mBoard->mTrophy = nullptr;
        Clean();
    }
}

// Position 0/0 names stage 11, the adventure's end. The right button starts the credits without
// setting the level up again. After the slides the dialog has left the widget tree but is still
// the board's dialog.
TEST_F(EndLevelFixture, TheAdventureWonAgainBringsTheCurtainDownAndKeepsTheBoardsDialog)
{
    Play(Quib::GAMEMODE_ADVENTURE);
    mApp.mAdventureStage = 0;
    mApp.mAdventureLevel = 0;
    mProfile.mShowStageIntro = true;
    mProfile.mAdventureWins = 2;
    mProfile.mTrophyWins[Quib::TROPHY_ADVENTURE] = 1;
    Init(Quib::ENDLEVEL_LEVEL_WON);
    ASSERT_EQ(mDialog->mStage, 11);
    Show();
    const int starts = mBoard->mLevelStarts;
    mGame.Click(&Right());
    EXPECT_TRUE(mBoard->mCreditsTransition);
    EXPECT_EQ(mBoard->mLevelStarts, starts) << "the level is not set up again";
    mGame.FinishSlides();
    EXPECT_FALSE(mGame.IsInTree(mDialog));
    EXPECT_EQ(mBoard->mEndLevelDialog, mDialog);
}

// A passed level's only button continues the challenge: the level index moves to 1, the board
// alone is shown and the dialog is gone.
TEST_F(EndLevelFixture, APassedChallengeLevelLeadsToTheNextLevel)
{
    Play(Quib::GAMEMODE_CHALLENGE);
    Init(Quib::ENDLEVEL_CHALLENGE_PASSED);
    Show();
    mGame.Click(&Left());
    EXPECT_EQ(mBoard->mLevelIndex, 1);
    EXPECT_EQ(mGame.ShownScreens(), (std::set<std::string>{"Board"}));
    EXPECT_FALSE(mGame.IsInTree(mDialog));
}

} // namespace EndLevelTest

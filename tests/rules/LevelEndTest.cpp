// The end of a level: the mode of the end-of-level dialog and a challenge's
// lives and result, the high scores and challenge top scores, the profile's
// accomplishments, the duel series, the first-try bonus, the statistics
// store, the rewards and the wait for the player's click, the placement of
// the results, and a generated level played to its results.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "RulesTestSupport.h"
#include "core/Common.h"
#include "game/board/DebugMgr.h"
#include "game/board/EndLevelDialog.h"
#include "game/catalogue/LevelInfo.h"
#include "game/catalogue/StageMgr.h"
#include "game/catalogue/TrophyInfo.h"
#include "game/controls/EditDialog.h"
#include "game/effects/Effect.h"
#include "game/effects/EffectMgr.h"
#include "game/effects/FloatingText.h"
#include "game/effects/FloatingTextMgr.h"
#include "game/effects/InterfaceMgr.h"
#include "game/player/GameStats.h"
#include "game/player/HighScoreEntry.h"
#include "game/player/HighScoreMgr.h"
#include "game/player/PlayerInfo.h"
#include "game/player/StatsMgr.h"
#include "game/screens/CreditsScreen.h"

namespace RulesTest {

namespace {

using Quib::EndLevelMode;

// The fixture owns the trophy through mTrophy, while the board keeps only the raw pointer. The
// destructor clears that pointer and removes the catalogue entries the test added.
class LevelEnd : public RulesFixture {
protected:
    ~LevelEnd() override
    {
        if (Quib::Board* board = mGame.GetBoard())
            board->mTrophy = nullptr;
        for (const std::string& name : mCatalogueLevels)
            mGame.mApp.mStageMgr->mLevelMap.erase(name);
    }

    // The board plays the level of this name, with that many orange pegs
    // not yet hit and player 0's score.
    void Level(const std::string& name, int orangeLeft, int32_t score)
    {
        mBoard->mLevelPath = "levels/" + name + ".dat";
        mLogic->mGoalPegs.clear();
        for (int i = 0; i < orangeLeft; ++i)
            mLogic->mGoalPegs.insert(Quib::SmartPtr<Quib::PhysObj>(new Quib::PhysObj()));
        mLogic->mNumGoalPegs = 25;
        mLogic->mScore[0] = score;
    }

    // The level enters the catalogue with its ace score.
    Quib::LevelInfo& Catalogue(const std::string& name, int32_t aceScore, bool fromPack)
    {
        auto* level = new Quib::LevelInfo();
        level->mFileName = name;
        level->mAceScore = aceScore;
        level->mIsLevelPack = fromPack;
        mGame.mApp.mStageMgr->mLevelMap[name] = level;
        mCatalogueLevels.push_back(name);
        return *level;
    }

    // Challenge gives each trophy a new id, starting at 1001, so wins, losses and top scores from
    // earlier cases stay apart. It sets the board's trophy and the challenge game mode.
    Quib::TrophyInfo& Challenge(int levels)
    {
        mTrophy = new Quib::TrophyInfo();
        mTrophy->mId = ++sTrophyId;
        mTrophy->mLevels.assign(size_t(levels), "level");
        mBoard->mTrophy = mTrophy.Get();
        mBoard->mGameMode = Quib::GAMEMODE_CHALLENGE;
        return *mTrophy;
    }

    Quib::TrophyStats& Results() { return *mGame.mApp.mStatsMgr->GetStatsForTrophy(mTrophy->mId); }

    // Whether the level's table holds a new entry.
    bool HighScoreEntered(const std::string& name)
    {
        return mGame.mApp.mHighScoreMgr->GetScores(name, true, 1000) != nullptr;
    }

    Quib::SmartPtr<Quib::TrophyInfo> mTrophy;
    std::vector<std::string> mCatalogueLevels;
    static inline int32_t sTrophyId = 1000;
};

struct ModeCase {
    const char* what;
    Quib::GameMode gameMode;
    int levels;       // of the challenge; 0: none
    bool scoreReset;
    int levelIndex;
    int lives;
    int32_t scoreReq;
    int32_t scoreCeil;
    bool noForceWin;
    int orangeLeft;
    int32_t score;
    EndLevelMode mode;
    int livesAfter;
    int winsBooked;
    int lossesBooked;
};

// A score requirement must be beaten (100000 loses, 100001 wins), and a ceiling must not be
// reached (49999 wins, 50000 loses). In a run without reset the earlier levels go to NEXT whatever
// the orange count. Losing on the last life books a loss and leaves 0 lives. A spare life gives
// RETRY and costs one.
TEST_F(LevelEnd, ModeFollowsTheGameAndTheChallengeRun)
{
    using namespace Quib;
    const ModeCase cases[] = {
        {"run without reset, first level lost", GAMEMODE_CHALLENGE, 3, false, 0, 1, 0, 0, false, 4, 100, ENDLEVEL_CHALLENGE_NEXT, 1, 0, 0},
        {"run without reset, second level won", GAMEMODE_CHALLENGE, 3, false, 1, 1, 0, 0, false, 0, 100, ENDLEVEL_CHALLENGE_NEXT, 1, 0, 0},
        {"run without reset, third level won", GAMEMODE_CHALLENGE, 3, false, 2, 1, 0, 0, false, 0, 100, ENDLEVEL_CHALLENGE_BEATEN, 1, 1, 0},
        {"run without reset, third level lost", GAMEMODE_CHALLENGE, 3, false, 2, 1, 0, 0, false, 2, 100, ENDLEVEL_LOST, 0, 0, 1},
        {"passed with more to come", GAMEMODE_CHALLENGE, 3, true, 0, 1, 0, 0, false, 0, 100, ENDLEVEL_CHALLENGE_PASSED, 1, 0, 0},
        {"lost on the last life", GAMEMODE_CHALLENGE, 1, true, 0, 1, 0, 0, false, 3, 100, ENDLEVEL_LOST, 0, 0, 1},
        {"lost with a life to spare", GAMEMODE_CHALLENGE, 1, true, 0, 2, 0, 0, false, 3, 100, ENDLEVEL_CHALLENGE_RETRY, 1, 0, 0},
        {"score exactly the requirement", GAMEMODE_CHALLENGE, 1, true, 0, 1, 100000, 0, false, 0, 100000, ENDLEVEL_LOST, 0, 0, 1},
        {"score one above the requirement", GAMEMODE_CHALLENGE, 1, true, 0, 1, 100000, 0, false, 0, 100001, ENDLEVEL_CHALLENGE_BEATEN, 1, 1, 0},
        {"score below the ceiling", GAMEMODE_CHALLENGE, 1, true, 0, 1, 0, 50000, false, 0, 49999, ENDLEVEL_CHALLENGE_BEATEN, 1, 1, 0},
        {"score at the ceiling", GAMEMODE_CHALLENGE, 1, true, 0, 1, 0, 50000, false, 0, 50000, ENDLEVEL_LOST, 0, 0, 1},
        {"no forced win, orange left", GAMEMODE_CHALLENGE, 1, true, 0, 1, 1000, 0, true, 5, 2000, ENDLEVEL_CHALLENGE_BEATEN, 1, 1, 0},
        {"adventure won", GAMEMODE_ADVENTURE, 0, true, 0, 1, 0, 0, false, 0, 100, ENDLEVEL_LEVEL_WON, 1, 0, 0},
        {"adventure lost", GAMEMODE_ADVENTURE, 0, true, 0, 1, 0, 0, false, 1, 100, ENDLEVEL_LOST, 1, 0, 0},
        {"quick play lost", GAMEMODE_QUICKPLAY, 0, true, 0, 1, 0, 0, false, 1, 100, ENDLEVEL_LEVEL_OVER, 1, 0, 0},
        {"challenge mode without a challenge", GAMEMODE_CHALLENGE, 0, true, 0, 1, 0, 0, false, 0, 100, ENDLEVEL_LEVEL_OVER, 1, 0, 0},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one board, so the trophy from the previous row is dropped first.
        mBoard->mTrophy = nullptr;
        mTrophy = nullptr;
        mBoard->mGameMode = c.gameMode;
        if (c.levels > 0) {
            TrophyInfo& trophy = Challenge(c.levels);
            trophy.mScoreReset = c.scoreReset;
            trophy.mScoreReq = c.scoreReq;
            trophy.mScoreCeil = c.scoreCeil;
            trophy.mNoForceWin = c.noForceWin;
        }
        mBoard->mLevelIndex = c.levelIndex;
        mBoard->mLives = c.lives;
        Level("modes", c.orangeLeft, c.score);

        EXPECT_EQ(mBoard->CalcEndLevelDialog(), c.mode);
        EXPECT_EQ(mBoard->mLives, c.livesAfter);
        if (mTrophy) {
            EXPECT_EQ(Results().mWins, c.winsBooked);
            EXPECT_EQ(Results().mLosses, c.lossesBooked);
        }
    }
}

struct HighScoreCase {
    const char* what;
    void (*setUp)(Quib::Board&);
    bool entered;
};

// Only the plain quick-play row and the debug aid that allows scores enter a table. Each other row
// blocks the entry with one setting; the row with 20 pegs changes the 25 that Level sets.
TEST_F(LevelEnd, HighScoresOnlyForPlainGames)
{
    using namespace Quib;
    const HighScoreCase cases[] = {
        {"a plain quick-play level", [](Board&) {}, true},
        {"20 orange pegs", [](Board& b) { b.mLogicMgr->mNumGoalPegs = 20; }, false},
        {"clear mode", [](Board& b) { b.mLogicMgr->mClearMode = true; }, false},
        {"a duel", [](Board& b) { b.mLogicMgr->mDuel = true; }, false},
        {"a lasting power", [](Board& b) { b.mLogicMgr->mPermanentPowerup[0] = POWERUP_GUIDE; }, false},
        {"the demo", [](Board& b) { b.mGameMode = GAMEMODE_DEMO; }, false},
        {"the debug aid", [](Board& b) { b.mDebugMgr->mCheated = true; }, false},
        {"the debug aid allowing scores", [](Board& b) { b.mDebugMgr->mCheated = b.mDebugMgr->mScoresAllowed = true; }, true},
    };
    int n = 0;
    for (const HighScoreCase& c : cases) {
        SCOPED_TRACE(c.what);
        NewBoard();
        // A new level name for each row keeps entries from earlier rows out of the check.
        const std::string name = "scores" + std::to_string(++n);
        Level(name, 0, 50000000);
        c.setUp(*mBoard);
        mBoard->SubmitHighScore();
        EXPECT_EQ(HighScoreEntered(name), c.entered);
    }
}

struct TopScoreCase {
    const char* what;
    void (*goals)(Quib::TrophyInfo&);
    int32_t topScore;
};

// The top score follows the challenge's single kind of goal: the score for no goal or a score
// goal, the style points for a style-score goal, and the count of style kinds for a unique-style
// goal. Two kinds of goal, or a run without reset, record 0.
TEST_F(LevelEnd, ChallengeTopScoreByItsOneKindOfGoal)
{
    using namespace Quib;
    // The level: score 5000, 700 style points, 2 kinds of style shot, 2 of
    // 3 required style shots made.
    const TopScoreCase cases[] = {
        {"no goal", [](TrophyInfo&) {}, 5000},
        {"a score goal", [](TrophyInfo& t) { t.mScoreReq = 1000; }, 5000},
        {"a style-score goal", [](TrophyInfo& t) { t.mStyleScoreReq = 100; }, 700},
        {"a unique-style-shot goal", [](TrophyInfo& t) { t.mUniqueStyleShotsReq = 1; }, 2},
        {"a style-shot list",
            [](TrophyInfo& t) {
                t.mStyleShots[0] = 2;
                t.mStyleShots[1] = 1;
            },
            2},
        {"two kinds",
            [](TrophyInfo& t) {
                t.mScoreReq = 1000;
                t.mStyleScoreReq = 100;
            },
            0},
        {"a run without reset",
            [](TrophyInfo& t) {
                t.mLevels.resize(2);
                t.mScoreReset = false;
            },
            0},
    };
    for (const TopScoreCase& c : cases) {
        SCOPED_TRACE(c.what);
        NewBoard();
        c.goals(Challenge(1));
        Level("challenge", 0, 5000);
        mLogic->mStyleScoreTotal = 700;
        mLogic->mStyleShotCounts[0] = 1;
        mLogic->mStyleShotCounts[3] = 2;
        mLogic->mStyleShotsRequired[0] = 1;
        mBoard->SubmitHighScore();
        EXPECT_EQ(mGame.mProfile->GetTrophyTopScore(mTrophy->mId), c.topScore);
        EXPECT_FALSE(HighScoreEntered("challenge"));
    }
    // With a ceiling the lower score is the better one.
    NewBoard();
    Challenge(1).mScoreCeil = 9000;
    Level("challenge", 0, 5000);
    mBoard->SubmitHighScore();
    mLogic->mScore[0] = 7000;
    mBoard->SubmitHighScore();
    mLogic->mScore[0] = 3000;
    mBoard->SubmitHighScore();
    EXPECT_EQ(mGame.mProfile->GetTrophyTopScore(mTrophy->mId), 3000);
}

struct AccomplishmentCase {
    const char* what;
    bool inCatalogue;
    bool fromPack;
    int32_t score;
    bool challenge;
    bool cleared, mainCleared, aced, mainAced;
};

// With an ace score of 50000, a main catalogue level joins all four sets, while a level-pack level
// joins only the general ones. Below the ace score, or outside the catalogue, only the cleared set
// is joined. A challenge joins none. The profile is dirty only when something was added.
TEST_F(LevelEnd, ClearedAndAcedLevelsJoinTheProfileSets)
{
    const AccomplishmentCase cases[] = {
        {"catalogue level", true, false, 60000, false, true, true, true, true},
        {"level-pack level", true, true, 60000, false, true, false, true, false},
        {"below the ace score", true, false, 40000, false, true, true, false, false},
        {"outside the catalogue", false, false, 60000, false, true, false, false, false},
        {"in a challenge", true, false, 60000, true, false, false, false, false},
    };
    int n = 0;
    for (const AccomplishmentCase& c : cases) {
        SCOPED_TRACE(c.what);
        NewBoard();
        const std::string name = "feat" + std::to_string(++n);
        if (c.inCatalogue)
            Catalogue(name, 50000, c.fromPack);
        if (c.challenge)
            Challenge(1);
        Level(name, 0, c.score);
        mLogic->mAllPegsCleared = true;
        mGame.mProfile->mDirty = false;
        mBoard->CheckClearAccomplishment();
        mBoard->CheckAcedAccomplishment();
        const Quib::PlayerInfo& profile = *mGame.mProfile;
        EXPECT_EQ(profile.mLevelsCleared.count(name), size_t(c.cleared));
        EXPECT_EQ(profile.mMainLevelsCleared.count(name), size_t(c.mainCleared));
        EXPECT_EQ(profile.mLevelsAced.count(name), size_t(c.aced));
        EXPECT_EQ(profile.mMainLevelsAced.count(name), size_t(c.mainAced));
        EXPECT_EQ(profile.mDirty, c.cleared || c.aced);
    }
}

// Both players score 300, so the first two calls are draws. The streak reaches 2, player 1's shots
// add up to 8, and 999999699 + 300 + 300 gives 1000000299. At the third call the sum is over
// 999,999,999, so both sums restart from that level's 300 and 400.
TEST_F(LevelEnd, DuelRecordsNoHighScoreButKeepsTheSeriesTally)
{
    Quib::BramblewickApp& app = mGame.mApp;
    app.mDuelWins[0] = app.mDuelWins[1] = 0;
    app.mDuelLastWinner = -1;
    app.mDuelStreak = 0;
    app.mDuelTotalScore[0] = 999999699;
    app.mDuelTotalScore[1] = 5;
    app.mDuelGameStats[1] = Quib::GameStats();
    mLogic->mDuel = true;
    Level("duel", 0, 300);
    mLogic->mScore[1] = 300;
    mLogic->mGameStats[1].mShots = 4;

    mBoard->DoLevelDone();
    mBoard->DoLevelDone();
    EXPECT_EQ(app.mDuelLastWinner, -1);
    EXPECT_EQ(app.mDuelStreak, 2) << "two draws in a row";
    EXPECT_EQ(app.mDuelWins[0] + app.mDuelWins[1], 0);
    EXPECT_EQ(app.mDuelGameStats[1].mShots, 8);
    EXPECT_EQ(app.mDuelTotalScore[0], 1000000299) << "no reset at the limit itself";

    mLogic->mScore[1] = 400;
    mBoard->DoLevelDone();
    EXPECT_EQ(app.mDuelLastWinner, 1);
    EXPECT_EQ(app.mDuelStreak, 1);
    EXPECT_EQ(app.mDuelWins[1], 1);
    EXPECT_EQ(app.mDuelTotalScore[0], 300) << "both sums start again past 999,999,999";
    EXPECT_EQ(app.mDuelTotalScore[1], 400);
    EXPECT_FALSE(HighScoreEntered("duel"));
    EXPECT_EQ(mBoard->mEndLevelDialog->mMode, Quib::ENDLEVEL_LEVEL_OVER);
}

TEST_F(LevelEnd, FirstTryBonusHalvesWithEachAttempt)
{
    // The bonus starts at 100000 and halves at 1 and 2 attempts; from 3 attempts on it is 0.
    const int32_t bonus[] = {100000, 50000, 25000, 0, 0};
    for (int attempts = 0; attempts < 5; ++attempts) {
        mLogic->mLevelAttempts = attempts;
        EXPECT_EQ(mLogic->GetAdventureLevelReplayBonus(), bonus[attempts]) << attempts << " attempts";
    }
}

TEST_F(LevelEnd, StatisticsBookOnlyPlayedAdventureAndQuickPlayLevels)
{
    Quib::StatsMgr& stats = *mGame.mApp.mStatsMgr;
    const auto levelStats = [&](const std::string& name) { return stats.mLevelStats.count(name) != 0; };

    // A replayed level, a duel and a challenge each call RecordStats, but none of them may add
    // level statistics.
    Level("replayed", 0, 999);
    mLogic->mReplaying = true;
    mLogic->RecordStats();
    mLogic->mReplaying = false;
    mBoard->mGameMode = Quib::GAMEMODE_DUEL;
    Level("duelled", 0, 999);
    mLogic->RecordStats();
    mBoard->mGameMode = Quib::GAMEMODE_CHALLENGE;
    Level("challenged", 0, 999);
    mLogic->RecordStats();
    EXPECT_FALSE(levelStats("replayed") || levelStats("duelled") || levelStats("challenged"));

    mBoard->mGameMode = Quib::GAMEMODE_QUICKPLAY;
    Level("booked", 0, 999);
    mLogic->mLevelStats.mBallsLeftAt[0] = 3;
    mLogic->RecordStats();
    const uint32_t games = stats.mNumGames;
    mLogic->mLevelStats.Clear();
    // The second record is a loss, with 4 orange pegs left and a score of 2500. The scores are
    // kept in whole thousands, so 999 books 0 and 2500 books 2.
    Level("booked", 4, 2500);
    mLogic->RecordStats();
    const Quib::LevelStats& booked = stats.mLevelStats["booked"];
    EXPECT_EQ(booked.mWins, 1u);
    EXPECT_EQ(booked.mWinScoreK, 0u) << "999 is no whole thousand";
    EXPECT_EQ(booked.mBestScore, 999u);
    EXPECT_EQ(booked.mBallsLeftAt[0], 3u);
    EXPECT_EQ(booked.mLosses, 1u);
    EXPECT_EQ(booked.mLossScoreK, 2u);
    EXPECT_EQ(booked.mOrangeLeft, 4u);
    EXPECT_EQ(stats.mNumGames, games + 1);
    EXPECT_TRUE(std::filesystem::exists(stats.GetFileName()));

    // Before the adventure is first beaten its levels keep records of their own.
    mBoard->mGameMode = Quib::GAMEMODE_ADVENTURE;
    // With no adventure wins in the profile, the adventure level goes to mStageLevelStats instead
    // of the level records.
    mGame.mProfile->mAdventureWins = 0;
    mLogic->mLevelStats.Clear();
    Level("staged", 0, 5000);
    mLogic->RecordStats();
    EXPECT_EQ(stats.mStageLevelStats["staged"].mWins, 1u);
    EXPECT_FALSE(levelStats("staged"));

    // A game the debug aid changed goes to a store of its own.
    mBoard->mGameMode = Quib::GAMEMODE_QUICKPLAY;
    // With the cheat flag set, the win goes to the separate cheat store and its own file.
    mBoard->mDebugMgr->mCheated = true;
    Level("aided", 0, 5000);
    mLogic->RecordStats();
    EXPECT_FALSE(levelStats("aided"));
    EXPECT_EQ(mGame.mApp.mCheatStatsMgr->mLevelStats["aided"].mWins, 1u);
    EXPECT_TRUE(std::filesystem::exists(Quib::StatsMgr::GetCheatFileName()));
}

// A cleared level at exactly its ace score shows the aced ribbon (kind 2) and a single "Click to
// Continue" hint, whose tick starts at −300.
TEST_F(LevelEnd, AcedAndClearedRibbonWaitsForTheClickBeforeTheResults)
{
    Quib::LevelInfo* level = mGame.mApp.GetCurLevelInfo();
    ASSERT_NE(level, nullptr);
    Level("ribbon", 0, level->mAceScore);
    mLogic->mAllPegsCleared = true;
    mLogic->DoLevelDone();
    mBoard->mInterfaceMgr->SettleDown();

    Quib::Effect* ribbon = mBoard->mEffectMgr->GetEffectByType(Quib::EFFECT_RIBBON);
    ASSERT_NE(ribbon, nullptr);
    EXPECT_EQ(ribbon->mKind, 2) << "the aced ribbon that brings the blue one";
    Quib::FloatingText* hint = mBoard->mFloatingTextMgr->GetTextById(mLogic->mHintTextId);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->mLines.front(), "Click to Continue");
    EXPECT_EQ(hint->mTick, -300);

    // After 400 steps with no click the results dialog is still closed and the ribbon is still
    // there.
    mGame.Step(400);
    EXPECT_FALSE(mBoard->IsEndLevelDialogShown()) << "the reward waits for the click";
    EXPECT_NE(mBoard->mEffectMgr->GetEffectByType(Quib::EFFECT_RIBBON), nullptr);
    int hints = 0;
    for (const Quib::FloatingText& text : mBoard->mFloatingTextMgr->mTexts)
        hints += !text.mLines.empty() && text.mLines.front() == "Click to Continue";
    EXPECT_EQ(hints, 1) << "the blue ribbon adds no second hint";
    mGame.WriteScreen("level-end-ribbon.png");

    mGame.MoveMouse(400, 300);
    mGame.Step();
    // The click brings up the results and removes the hint.
    mGame.ClickLeft(400, 300);
    EXPECT_TRUE(mGame.RunUntil([&] { return mBoard->IsEndLevelDialogShown(); }, 300, "the results"));
    EXPECT_EQ(mBoard->mEndLevelDialog->mMode, Quib::ENDLEVEL_LEVEL_OVER);
    EXPECT_EQ(mBoard->mFloatingTextMgr->GetTextById(mLogic->mHintTextId), nullptr);
}

TEST_F(LevelEnd, DemoStartsAgainAfterItsLevel)
{
    mGame.mApp.mGameMode = Quib::GAMEMODE_DEMO;
    mBoard->mGameMode = Quib::GAMEMODE_DEMO;
    Level("demo", 0, 100);
    const int levels = mBoard->mLevelsPlayed;
    mLogic->DoLevelDone();
    mBoard->mInterfaceMgr->SettleDown();
    // In the demo, finishing a level raises mLevelsPlayed without showing the end-of-level dialog.
    EXPECT_TRUE(mGame.RunUntil([&] { return mBoard->mLevelsPlayed > levels; }, 600, "the demo's next level"));
    EXPECT_FALSE(mBoard->IsEndLevelDialogShown());
}

// The override lets the test pick the dialog's preferred height freely.
class TallDialog : public Quib::EndLevelDialog {
public:
    using EndLevelDialog::EndLevelDialog;
    int GetPreferredHeight(int) override { return mPreferred; }
    int mPreferred = 0;
};

TEST_F(LevelEnd, ResultsStayBetweenThePanelsAndTheButtons)
{
    auto* dialog = new TallDialog(mBoard);
    delete mBoard->mEndLevelDialog;
    mBoard->mEndLevelDialog = dialog;
    dialog->Resize(0, 0, 500, 100);
    const struct {
        int height;
        int y;
    } cases[] = {{100, 250}, {500, 55}, {535, 55}, {540, 50}, {600, -10}};
    for (const auto& c : cases) {
        dialog->mPreferred = c.height;
        mBoard->ResizeEndLevelDialog();
        EXPECT_EQ(dialog->mY, c.y) << c.height;
        EXPECT_EQ(dialog->mX, 150);
        EXPECT_EQ(dialog->mHeight, c.height);
    }
}

TEST_F(LevelEnd, NewHighScoreOpensItsNameEntry)
{
    Quib::HighScoreEntry entry;
    entry.mName = "Tester";
    mBoard->ChangeHighScore(&entry);
    // The name entry is dialog 16. It starts with the entry's name, is 350 wide and sits at x 225.
    // The test closes it afterwards.
    auto* edit = dynamic_cast<Quib::EditDialog*>(mGame.mApp.GetDialog(16));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetString(), "Tester");
    EXPECT_EQ(edit->mWidth, 350);
    EXPECT_EQ(edit->mX, 225);
    mGame.mApp.KillDialog(16);
}

TEST_F(LevelEnd, CurtainFallsIntoTheCredits)
{
    mGame.LoadGroups({"Credits", "Trophy"});
    // The Credits and Trophy groups are loaded first, and the curtain must hand over to
    // CreditsScreen within 2000 steps.
    mBoard->DoCreditsTransition();
    EXPECT_TRUE(mGame.RunUntil([&] { return mGame.ShownScreens().count("CreditsScreen") == 1; }, 2000,
        "the credits after the curtain"));
    mGame.mApp.CleanupScreen(mGame.mApp.mCreditsScreen);
    mGame.Step();
}

TEST_F(LevelEnd, PlayedLevelEndsInItsResultsWithTheRecordsWritten)
{
    // The level is the first by name in the content folder, leaving out _base, so every run picks
    // the same one.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(CONTENT_DATA_DIR) + "/levels"))
        if (entry.path().extension() == ".dat" && entry.path().stem() != "_base")
            names.push_back(entry.path().stem().string());
    ASSERT_FALSE(names.empty());
    std::sort(names.begin(), names.end());
    ASSERT_TRUE(mBoard->LoadLevel2("levels/" + names.front() + ".dat"));
    mLogic->InitLevel(true, true, false);
    ASSERT_TRUE(StepToAiming());
    // Two shots are enough to reach the end.
    mLogic->mBallsLeft[0] = 2;
    // Files to be written afresh, and a table any score enters.
    const std::string userFile = mGame.mProfile->GetUserFileName();
    const std::string statsFile = mGame.mApp.mStatsMgr->GetFileName();
    // Removing both files means their presence at the end shows they were written during this
    // level.
    std::filesystem::remove(userFile);
    std::filesystem::remove(statsFile);
    Quib::HighScoreMgr& scores = *mGame.mApp.mHighScoreMgr;
    // A full table of score-1 entries lets any positive score enter.
    scores.mTables[names.front()].assign(Quib::HighScoreMgr::kTableSize, Quib::HighScoreEntry{"Low", 1, false});
    ASSERT_TRUE(scores.Save());

    int32_t aimed = -1;
    for (int update = 0; update < 20000 && mLogic->mState != Quib::LOGIC_LEVEL_DONE; ++update) {
        const int32_t shots = mLogic->mGameStats[0].mShots;
        // The check against aimed makes sure each shot is clicked only once, after the gun has
        // loaded in PRE_SHOT.
        if (mLogic->mState == Quib::LOGIC_PRE_SHOT && mLogic->mGunLoadLock == 0 && aimed != shots) {
            // The aim moves 211 further right for each shot, wrapping within 530. Shots 0, 1 and 2
            // land at 60, 271 and 482 from the field's left edge.
            const int x = kFieldLeft + 60 + (shots * 211) % 530;
            const int y = kFieldTop + 300;
            mGame.MoveMouse(x, y);
            mGame.Step();
            mGame.ClickLeft(x, y);
            aimed = shots;
        }
        mGame.Step();
    }
    ASSERT_EQ(mLogic->mState, Quib::LOGIC_LEVEL_DONE);
    ASSERT_GT(mLogic->mScore[0], 0);
    // When an end reward is shown, the results wait for a click.
    if (mLogic->mEndRewardShown) {
        mGame.MoveMouse(400, 300);
        mGame.Step();
        mGame.ClickLeft(400, 300);
    }
    EXPECT_TRUE(mGame.RunUntil([&] { return mBoard->IsEndLevelDialogShown(); }, 3000, "the results"));
    EXPECT_EQ(mBoard->mEndLevelDialog->mMode, Quib::ENDLEVEL_LEVEL_OVER);
    ASSERT_NE(mBoard->mEndLevelDialog->mHighScores, nullptr) << "the table with the new entry";
    bool entered = false;
    // The table must hold an entry that is marked new and carries player 0's score.
    for (const Quib::HighScoreEntry& e : *mBoard->mEndLevelDialog->mHighScores)
        entered |= e.mNew && e.mScore == mLogic->mScore[0];
    EXPECT_TRUE(entered);
    EXPECT_TRUE(std::filesystem::exists(userFile));
    EXPECT_TRUE(std::filesystem::exists(statsFile));
    EXPECT_GT(mGame.mProfile->mTotalStats.mShots, 0);
}

} // namespace

} // namespace RulesTest

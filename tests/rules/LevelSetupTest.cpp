// A level's set-up, its intro in which the pegs appear, and the way into the
// first turn.
#include <iterator>
#include <string>
#include <vector>

#include "RulesTestSupport.h"
#include "framework/widgets/Dialog.h"
#include "game/catalogue/TrophyInfo.h"
#include "game/effects/InterfaceMgr.h"
#include "game/playfield/Ball.h"

namespace RulesTest {

namespace {

using Quib::PhysObj;
using Quib::SmartPtr;

// Fixture with two helpers. One builds a single row of pegs. The other measures when the intro
// first reveals a peg. The tests use the RulesFixture members mGame, mBoard and mLogic.
class LevelSetup : public RulesFixture {
protected:
    // Ten pegs in a row.
    void SetUpRow(bool resetPlayers = true, bool chooseStarter = true)
    {
        Driver::LevelBuilder level;
        level.PegRow(50, 200, 10, 50);
        // Both flags go unchanged to SetUpLevel. Tests that set duel state, a trophy or the
        // current player beforehand pass false for one or both.
        SetUpLevel(level, resetPlayers, chooseStarter);
    }

    // The state tick at which the first peg shows, or -1.
    int FirstRevealTick()
    {
        // Requires at least one peg, since it dereferences the front of mPegs.
        const PhysObj& first = *mLogic->mPegs.front();
        // The game steps until the first peg turns visible, up to 100 steps. If it never shows,
        // the helper returns -1 instead of a tick.
        const bool shown = mGame.StepUntil([&first] { return first.mVisible; }, 100);
        return shown ? mLogic->mStateTick : -1;
    }
};

TEST_F(LevelSetup, TheFirstPegShowsAtTickThirtyOnABackdropElseAtOne)
{
    // Each pass starts from a fresh board, so the backdrop setting of the first pass cannot carry
    // into the second.
    for (bool backdrop : {false, true}) {
        SCOPED_TRACE(backdrop);
        NewBoard();
        mBoard->mHasBackdrop = backdrop;
        Driver::LevelBuilder level;
        level.PegRow(50, 200, 10, 50);
        // Loading and InitLevel are done by hand, not through SetUpLevel. This lets the pegs be
        // inspected before any step has run.
        Driver::LoadLevel(*mBoard, level);
        Quib::LogicMgr& logic = *mBoard->mLogicMgr;
        logic.InitLevel(true, true, false);
        ASSERT_EQ(logic.mState, Quib::LOGIC_LEVEL_INTRO);
        // Straight after InitLevel the rules are in the intro and no peg has been revealed yet.
        for (const SmartPtr<PhysObj>& peg : logic.mPegs)
            EXPECT_FALSE(peg->mVisible);
        const PhysObj& first = *logic.mPegs.front();
        // The check fires on the very step the first peg appears. So the second peg still being
        // hidden shows that the reveal is staggered rather than all at once.
        ASSERT_TRUE(mGame.StepUntil([&first] { return first.mVisible; }, 100));
        EXPECT_EQ(logic.mStateTick, backdrop ? 30 : 1);
        // One peg a tick, in list order.
        EXPECT_FALSE(std::next(logic.mPegs.begin())->Get()->mVisible);
    }
}

TEST_F(LevelSetup, TheIntroLeadsIntoTheFirstTurnWithTheBallsInTheTube)
{
    SetUpRow();
    // By the time stepping reaches aiming, the intro has revealed the whole row.
    ASSERT_TRUE(StepToAiming());
    for (const SmartPtr<PhysObj>& peg : mLogic->mPegs)
        EXPECT_TRUE(peg->mVisible);
    EXPECT_EQ(mLogic->mBallsLeft[0], 10);
    // A non-null mBall on the gun means a ball is already loaded for the first shot.
    EXPECT_TRUE(mBoard->mGun->mBall);
    EXPECT_TRUE(mBoard->mIntroOut);
}

TEST_F(LevelSetup, AClickDuringTheIntroShowsEveryPegAtOnce)
{
    SetUpRow();
    // The mouse is moved and one step taken before the click, the same order PlayFirstLevel uses
    // to aim.
    mGame.MoveMouse(400, 300);
    mGame.Step();
    mGame.ClickLeft(400, 300);
    for (const SmartPtr<PhysObj>& peg : mLogic->mPegs)
        EXPECT_TRUE(peg->mVisible);
    // The click shows every peg, but it does not end the intro by itself. Aiming still follows
    // within 200 steps.
    EXPECT_EQ(mLogic->mState, Quib::LOGIC_LEVEL_INTRO);
    EXPECT_TRUE(StepToAiming(200));
}

TEST_F(LevelSetup, ALevelWithoutPegsLeavesTheRulesIdle)
{
    Driver::LevelBuilder level;
    // Walls only, so mPegs stays empty.
    level.Walls();
    SetUpLevel(level);
    mGame.Step(50);
    EXPECT_EQ(mLogic->mState, Quib::LOGIC_IDLE);
}

TEST_F(LevelSetup, TheDuelStarterAlternatesBetweenLevels)
{
    std::vector<int> starters;
    // Four levels, each on a new board and initialised with a starter chosen. The starter must
    // change every time, so 0,1,0,1 passes and any repeat fails.
    for (int levelIndex = 0; levelIndex < 4; ++levelIndex) {
        NewBoard();
        // Taken after NewBoard, so it refers to the new board's rules.
        Quib::LogicMgr& logic = *mLogic;
        logic.mDuel = true;
        Driver::LevelBuilder level;
        level.PegRow(50, 200, 10, 50);
        Driver::LoadLevel(*mBoard, level);
        logic.InitLevel(true, true, false);
        starters.push_back(logic.mCurPlayer);
    }
    for (size_t i = 1; i < starters.size(); ++i)
        EXPECT_NE(starters[i], starters[i - 1]);

    // Without choosing, the player before goes on.
    NewBoard();
    mLogic->mDuel = true;
    mLogic->mCurPlayer = 1;
    Driver::LevelBuilder level;
    level.PegRow(50, 200, 10, 50);
    Driver::LoadLevel(*mBoard, level);
    // With both flags false, InitLevel leaves the preset player 1 in place.
    mLogic->InitLevel(false, false, false);
    EXPECT_EQ(mLogic->mCurPlayer, 1);
}

TEST_F(LevelSetup, TheDuelRulesShowOnceBeforeTheFirstTurn)
{
    // The profile flag and mDuel are set before SetUpRow so that InitLevel already sees them.
    mGame.mProfile->mShowDuelRules = true;
    mLogic->mDuel = true;
    SetUpRow();
    // Dialog id passed to GetDialog and DialogButtonDepress.
    constexpr int kDuelRules = 13;
    ASSERT_TRUE(mGame.StepUntil([this] { return mGame.mApp.GetDialog(kDuelRules) != nullptr; }, 100));
    // rfind with position 0 only matches at the start, so this checks that the text begins with
    // "Players ".
    EXPECT_EQ(mGame.mApp.GetDialog(kDuelRules)->mLines.rfind("Players ", 0), 0u);
    EXPECT_TRUE(mBoard->mCharacterDialogUp);
    // The rules wait for the answer.
    mGame.Step(200);
    EXPECT_EQ(mLogic->mState, Quib::LOGIC_LEVEL_INTRO);

    // Pressing the dialog button is what lets the intro go on to aiming.
    mGame.mApp.DialogButtonDepress(kDuelRules, 1000);
    ASSERT_TRUE(StepToAiming());
    // Once aiming is reached, the rules are marked as shown and the dialog is gone, so it does not
    // come back.
    EXPECT_TRUE(mLogic->mDuelRulesShown);
    EXPECT_EQ(mGame.mApp.GetDialog(kDuelRules), nullptr);
}

TEST_F(LevelSetup, ADuelTurnPassesOnlyToAPlayerWithBalls)
{
    struct Case {
        int mBalls[2];
        bool mSwitch;
        int mNext;
    };
    // Player 0 has the turn in each case. With {3, 2} and a switch, the turn goes to player 1.
    // With {3, 0} and a switch, it stays with 0 because player 1 has no balls. Without a switch,
    // it stays with 0.
    const Case cases[] = {{{3, 2}, true, 1}, {{3, 0}, true, 0}, {{3, 2}, false, 0}};
    for (const Case& c : cases) {
        // The trace reads, for example, "2 switch", "0 switch" or "2".
        SCOPED_TRACE(std::to_string(c.mBalls[1]) + (c.mSwitch ? " switch" : ""));
        NewBoard();
        mLogic->mDuel = true;
        SetUpRow(false, false);
        // The player and both ball counts are set after set-up, so BeginTurn sees only the case's
        // values.
        mLogic->mCurPlayer = 0;
        mLogic->mBallsLeft[0] = c.mBalls[0];
        mLogic->mBallsLeft[1] = c.mBalls[1];
        mLogic->BeginTurn(c.mSwitch);
        EXPECT_EQ(mLogic->mCurPlayer, c.mNext);
        // Whichever player gets the turn, BeginTurn ends in LOGIC_PRE_SHOT with a ball loaded.
        EXPECT_EQ(mLogic->mState, Quib::LOGIC_PRE_SHOT);
        EXPECT_TRUE(mBoard->mGun->mBall);
    }
}

TEST_F(LevelSetup, AChallengeGrantsPowersToBothAndPrizesToTheStarter)
{
    // The trophy lives on the stack. mBoard->mTrophy points at it until the last line resets it to
    // nullptr, which every path reaches because the test uses only EXPECTs.
    Quib::TrophyInfo trophy;
    trophy.mPowerups[Quib::POWERUP_FIREBALL] = 2;
    trophy.mPowerups[Quib::POWERUP_GUIDE] = 1;
    trophy.mMagicHats = 1;
    trophy.mTripleScores = 3;
    trophy.mNoGreens = true;
    trophy.mGravityMod = 2.0f;
    trophy.mProjSpeedMod = 1.5f;
    mBoard->mTrophy = &trophy;
    mLogic->mDuel = true;
    SetUpRow(false);

    // Read after set-up, because InitLevel is where the starter is chosen.
    const int starter = mLogic->mCurPlayer;
    for (int player = 0; player < 2; ++player) {
        SCOPED_TRACE(player);
        // Power-up charges go to both players, while magic hats and triple scores go only to the
        // starter.
        EXPECT_EQ(mLogic->mPowerupCharges[Quib::POWERUP_FIREBALL][player], 2);
        EXPECT_EQ(mLogic->mPowerupCharges[Quib::POWERUP_GUIDE][player], 1);
        EXPECT_EQ(mLogic->mMagicHatCharges[player], player == starter ? 1 : 0);
        EXPECT_EQ(mLogic->mTripleScoreCharges[player], player == starter ? 3 : 0);
    }
    // mNoGreens means no peg is coloured PEG_POWERUP.
    for (const SmartPtr<PhysObj>& peg : mLogic->mPegs)
        EXPECT_NE(peg->mPegInfo->mType, Quib::PEG_POWERUP);
    // PhysObj::mGravity is static, so the factor 2.0 shows up on the class itself. The factor 1.5
    // scales the gun's speed.
    EXPECT_FLOAT_EQ(PhysObj::mGravity, 2 * PhysObj::mDefaultGravity);
    EXPECT_FLOAT_EQ(mBoard->mGun->mFireSpeed, 1.5f * Quib::Gun::mBaseFireSpeed);
    mBoard->mTrophy = nullptr;
}

TEST_F(LevelSetup, ARestartKeepsTheColoursAndPutsOutTheLights)
{
    Driver::LevelBuilder level;
    // Three rows of ten give 30 pegs.
    level.PegRow(30, 100, 10, 60).PegRow(30, 140, 10, 60).PegRow(30, 180, 10, 60);
    SetUpLevel(level);
    std::vector<int32_t> colours;
    for (const SmartPtr<PhysObj>& peg : mLogic->mPegs) {
        // Each peg's colour is recorded before it is marked hit and set flashing, so ReInitLevel
        // has both to clear.
        colours.push_back(peg->mPegInfo->mType);
        peg->mPegInfo->SetHit(true);
        peg->mPegInfo->DoFlash(2);
    }
    mLogic->ReInitLevel();

    std::vector<int32_t> after;
    for (const SmartPtr<PhysObj>& peg : mLogic->mPegs) {
        after.push_back(peg->mPegInfo->mType);
        EXPECT_FALSE(peg->mPegInfo->mHit);
        EXPECT_EQ(peg->mPegInfo->mFlashCnt, 0);
    }
    // Same types in the same order, so the restart does not redraw the colouring.
    EXPECT_EQ(after, colours);
    // Thirty variable pegs give 25 goal pegs, as in the "thirty variable pegs" colouring case.
    EXPECT_EQ(mLogic->mGoalPegs.size(), 25u);
    EXPECT_EQ(mLogic->mState, Quib::LOGIC_LEVEL_INTRO);
}

TEST_F(LevelSetup, FlippersMoveToTheEndOfTheObjectList)
{
    Driver::LevelBuilder level;
    // It is added before the peg row. Finding it at the back of mObjects therefore means set-up
    // moved it.
    Quib::Ball* flipper = new Quib::Ball(true);
    flipper->mId = "flipper";
    level.Add(flipper).PegRow(50, 200, 3, 50);
    SetUpLevel(level);
    EXPECT_EQ(mBoard->mObjects.back()->mId, "flipper");
    // Three pegs plus the added ball make four objects.
    EXPECT_EQ(mBoard->mObjects.size(), 4u);
}

} // namespace

} // namespace RulesTest

// The computer's turn played through the board: the rules start the search,
// the launcher turns, the shot flies where the search found its best ball.
#include <gtest/gtest.h>

#include <memory>

#include "GameDriver.h"
#include "LevelBuilder.h"
#include "game/board/AIBall.h"
#include "game/board/AIMgr.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/player/PlayerInfo.h"

namespace AITest {

namespace {

class ComputerTurn : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The whole suite shares one driver; each test builds its own board on it.
        sGame = std::make_unique<Driver::GameDriver>(std::initializer_list<const char*>{"Dialog", "Game", "Interface"});
    }
    static void TearDownTestSuite() { sGame.reset(); }

    ComputerTurn() : mGame(*sGame)
    {
        // Tips are reset and the duel-rules screen is turned off, and character dialogs are
        // accepted, so nothing holds up the turn.
        mGame.mProfile->mTipsShown = 0;
        mGame.mProfile->mShowDuelRules = false;
        mGame.mApp.mGameMode = Quib::GAMEMODE_QUICKPLAY;
        mBoard = &mGame.MakeBoard();
        mBoard->mGameMode = Quib::GAMEMODE_QUICKPLAY;
        mLogic = mBoard->mLogicMgr;
        mGame.AcceptCharacterDialogs();
    }
    ~ComputerTurn() override { mGame.RemoveBoard(); }

    static inline std::unique_ptr<Driver::GameDriver> sGame;
    Driver::GameDriver& mGame;
    Quib::Board* mBoard = nullptr;
    Quib::LogicMgr* mLogic = nullptr;
};

TEST_F(ComputerTurn, TheShotHitsTheOrangePegsTheSearchFound)
{
    Driver::LevelBuilder level;
    // The row of eight pegs has the builder's default type; the only orange peg is at (480, 420).
    level.Walls().PegRow(100, 250, 8, 60).Peg(480, 420, Quib::PEG_GOAL).Peg(150, 480);
    Driver::LoadLevel(*mBoard, level);
    // The computer flag and the skill are set after InitLevel and before any step, so the first
    // turn already belongs to the computer.
    mLogic->InitLevel(true, false, false);
    mLogic->mIsComputer[0] = true;
    mLogic->mAISkill[0] = 10;
    // The test waits up to 2000 steps for the rules to reach the aiming state.
    ASSERT_TRUE(mGame.StepUntil([this] { return mLogic->mState == Quib::LOGIC_PRE_SHOT; }, 2000));

    Quib::AIMgr& ai = *mBoard->mAIMgr;
    ASSERT_TRUE(mGame.StepUntil([&ai] { return ai.mThinking; }, 500)) << "the rules start the search";
    ASSERT_TRUE(mGame.StepUntil([this] { return !mBoard->mBalls.empty(); }, 1000)) << "and it fires";
    ASSERT_TRUE(ai.mBestBall);
    // This records how many orange pegs the chosen simulated ball met, so the real shot can be
    // checked against it.
    const int32_t orangeHits = ai.mBestBall->mOrangeHits;
    EXPECT_GE(orangeHits, 1);
    EXPECT_EQ(mBoard->mGun->mAngle, ai.mBestBall->mLaunchAngle) << "skill 10 aims without error";
    // The real ball must meet at least as many orange pegs within 600 steps.
    EXPECT_TRUE(mGame.StepUntil([this, orangeHits] { return mLogic->mGoalPegsHitThisShot >= orangeHits; }, 600))
        << "the real ball meets the orange pegs the simulated one met";
}

} // namespace

} // namespace AITest

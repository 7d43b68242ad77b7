// The peg sets walk in construction order, whatever the heap does; and the
// base level, which every level joins, holds no peg of its own, so pegs are
// made in level-file order.
#include <memory>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "game/board/DebugMgr.h"
#include "game/board/LevelFile.h"
#include "game/playfield/Ball.h"
#include "game/playfield/Line.h"
#include "game/playfield/PlayfieldStatics.h"
#include "support/TestSupport.h"

namespace BoardTest {

namespace {

using Quib::PhysObj;
using Quib::SmartPtr;

// Collects the set's pegs as raw pointers in the set's own walk order, for comparison against an
// expected list.
std::vector<PhysObj*> Walk(const Quib::PegSet& pegs)
{
    std::vector<PhysObj*> order;
    for (const SmartPtr<PhysObj>& peg : pegs)
        order.push_back(peg.Get());
    return order;
}

TEST(PegOrder, SetsWalkInConstructionOrderWhateverTheAddresses)
{
    // Pegs made with unrelated allocations of other sizes between them, some
    // of them freed again, so that addresses come in no particular order.
    std::vector<PhysObj*> made;
    // Byte blocks of 64, 161, 258, 355 and 452 bytes in turn; on iterations 0, 3, 6 and 9 the
    // oldest block is freed, leaving holes that later pegs may fill.
    std::vector<std::unique_ptr<char[]>> clutter;
    std::vector<SmartPtr<PhysObj>> others;
    for (int i = 0; i < 12; ++i) {
        clutter.push_back(std::make_unique<char[]>(size_t(64 + 97 * (i % 5))));
        if (i % 3 == 0)
            clutter.erase(clutter.begin());
        // A line allocated between pegs, and kept alive in others, so consecutive pegs are not
        // neighbours in memory.
        others.push_back(new Quib::Line(0, 0, 1, float(i)));
        Quib::Ball* peg = new Quib::Ball(true);
        peg->SetIsPeg(true);
        made.push_back(peg);
    }
    // Both sets are filled in a shuffled order, the second with the mirrored index 11 - index, yet
    // both must walk in the order the pegs were made.
    Quib::PegSet goal;
    Quib::PegSet other;
    const std::vector<size_t> insertion = {7, 2, 11, 0, 5, 9, 1, 10, 3, 8, 6, 4};
    for (size_t index : insertion) {
        goal.insert(made[index]);
        other.insert(made[insertion.size() - 1 - index]);
    }
    EXPECT_EQ(Walk(goal), made);
    EXPECT_EQ(Walk(other), made);
}

class LevelPegOrder : public BoardFixture {};

TEST_F(LevelPegOrder, ALoadedLevelsPegsWalkInFileOrder)
{
    Driver::LevelBuilder level;
    // Five pegs plus walls; the goal pegs are the first, third and fifth in the file.
    level.Walls()
        .Peg(400, 300, Quib::PEG_GOAL)
        .Peg(100, 100)
        .Peg(50, 200, Quib::PEG_GOAL)
        .Peg(600, 50, Quib::PEG_POWERUP)
        .Peg(300, 500, Quib::PEG_GOAL);
    Driver::LoadLevel(mBoard, level);
    std::vector<PhysObj*> fileOrder;
    // The expected order is mPegs filtered to goal pegs, which the test takes to be file order.
    for (const SmartPtr<PhysObj>& peg : mLogic.mPegs)
        if (peg->mPegInfo->mType == Quib::PEG_GOAL)
            fileOrder.push_back(peg.Get());
    EXPECT_EQ(Walk(mLogic.mGoalPegs), fileOrder);
    // The first remaining goal peg is the first in the file, the one at (400, 300).
    EXPECT_EQ(mLogic.GetRemainingGoalPeg(), fileOrder.front());
}

TEST(BaseLevel, HoldsNoPegs)
{
    // Reads the base level straight from the content directory; both asserts guard against a
    // missing file or one that yields no objects.
    const std::string bytes = TestSupport::ReadFile(std::string(CONTENT_DATA_DIR) + "/levels/_base.dat");
    ASSERT_FALSE(bytes.empty());
    Quib::PhysObjList objects;
    Quib::LevelFile::Read(bytes.data(), bytes.size(), objects);
    ASSERT_FALSE(objects.empty());
    for (const SmartPtr<PhysObj>& obj : objects)
        EXPECT_EQ(obj->mPegInfo, nullptr) << obj->mId;
    // The objects are released before the playfield statics are reset, so later tests start from
    // defaults.
    objects.clear();
    Quib::ResetPlayfieldStatics();
}

// The debug aid thins out a level's pegs only when asked; nothing asks in a game.
class DebugAid : public BoardFixture {};

// With the debug aid never switched on, clicks and a right press near the pegs, followed by 20
// steps, change neither the peg sets nor collidability, create no mouse ball and mark nothing as
// cheated.
TEST_F(DebugAid, OffChangesNothing)
{
    Driver::LevelBuilder level;
    level.Walls().Peg(100, 100, Quib::PEG_GOAL).Peg(200, 200).Peg(300, 300, Quib::PEG_POWERUP);
    Driver::LoadLevel(mBoard, level);
    // A ball at rest above the pegs; its y growing past 50 shows physics ran normally.
    Quib::Ball* ball = Driver::AddBall(mBoard, 325, 50, 0, 0);
    mBoard.mDebugMgr->InitLevel();
    mGame.MoveMouse(330, 95);
    mGame.Step();
    mGame.ClickLeft(330, 95);
    mGame.PressRight(330, 95);
    mGame.ReleaseRight(330, 95);
    mGame.Step(20);
    EXPECT_EQ(mLogic.mGoalPegs.size(), 1u);
    EXPECT_EQ(mLogic.mOtherPegs.size(), 2u);
    for (const SmartPtr<PhysObj>& peg : mLogic.mPegs)
        EXPECT_TRUE(peg->mCollidable);
    EXPECT_EQ(mBoard.mDebugMgr->mMouseBall.Get(), nullptr);
    EXPECT_GT(ball->mY, 50.0f);
    EXPECT_FALSE(mBoard.Cheated());
}

// Five pegs, none of them goal pegs, in the order normal, powerup, normal, powerup, normal; mKeep
// is how many other pegs survive and mEarlierCalls seeds the static count of earlier calls.
TEST_F(DebugAid, ThinningKeepsGreenPegsWhileTheyAreProtected)
{
    struct Case {
        int mKeep;
        int mEarlierCalls;
        std::vector<Quib::PegType> mLeft;
    };
    using Quib::PEG_NORMAL;
    using Quib::PEG_POWERUP;
    // With no earlier calls the powerup pegs are kept first; after one earlier call the single
    // kept peg is a normal one; a keep of 0 leaves none.
    const std::vector<Case> cases = {
        {2, 0, {PEG_POWERUP, PEG_POWERUP}},
        {1, 0, {PEG_POWERUP}},
        {1, 1, {PEG_NORMAL}},
        {0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mKeep) + "/" + std::to_string(c.mEarlierCalls));
        Quib::Board& board = mGame.MakeBoard();
        Driver::LevelBuilder level;
        level.Peg(100, 100).Peg(150, 100, PEG_POWERUP).Peg(200, 100).Peg(250, 100, PEG_POWERUP).Peg(300, 100);
        Driver::LoadLevel(board, level);
        // The count is static and shared by every board, so each case sets it before InitLevel.
        Quib::DebugMgr::mSyncNumDebugPegsCount = c.mEarlierCalls;
        board.mDebugMgr->mKeepOtherPegs = c.mKeep;
        board.mDebugMgr->InitLevel();
        std::vector<Quib::PegType> left;
        for (const SmartPtr<PhysObj>& peg : board.mLogicMgr->mOtherPegs)
            left.push_back(Quib::PegType(peg->mPegInfo->mType));
        EXPECT_EQ(left, c.mLeft);
        // Thinning marks the board as cheated in every case.
        EXPECT_TRUE(board.Cheated());
    }
}

} // namespace

} // namespace BoardTest

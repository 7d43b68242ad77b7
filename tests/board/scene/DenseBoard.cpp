/*
 * Builds a crowded test board and keeps balls falling on it. Build loads a real level, removes the
 * level's own objects while keeping those that come from the base level, and empties the logic's
 * peg lists. It then generates the dense physics fixture, gives its pegs types, radius and draw
 * order before loading them, and marks some loaded pegs as hit or flashing. Finally it skips the
 * level's text animation and start-up count and leaves the computer as player 0, about to shoot.
 * KeepBalls then tops the ball count back up between steps.
 */
#include "DenseBoard.h"

#include <vector>

#include "LevelBuilder.h"
#include "core/MTRand.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/playfield/Ball.h"
#include "sim/WorldFixtures.h"

namespace DenseBoard {

namespace {

// Radius given to the fixture's round static pegs.
constexpr float kPegRadius = 10;
constexpr float kDropY = 20;
// Update count the board is jumped to, past its fade-in.
constexpr int32_t kAfterFadeIn = 1000;

// Every peg gets a colour, some of them a light, by their place in the list.
void ColourPegs(Quib::PhysObjList& objects)
{
    int index = 0;
    for (const Quib::SmartPtr<Quib::PhysObj>& obj : objects) {
        if (!obj->mPegInfo)
            continue;
        if (obj->GetClass() == Quib::CLASS_STATIC_BALL)
            static_cast<Quib::Ball*>(obj.Get())->SetRadius(kPegRadius);
        // Goal every fourth peg; otherwise score when index % 25 is 1, powerup when index % 37 is
        // 2, else normal. Indices 0 to 4 give goal, score, powerup, normal, goal; index 26 gives
        // score.
        obj->SetPegType(index % 4 == 0 ? Quib::PEG_GOAL : index % 25 == 1 ? Quib::PEG_SCORE
                        : index % 37 == 2                  ? Quib::PEG_POWERUP
                                                           : Quib::PEG_NORMAL);
        // Every ninth peg (indices 0, 9, 18, ...) is drawn sorted.
        obj->mDrawSort = index % 9 == 0;
        ++index;
    }
}

void LightPegs(Quib::Board& board)
{
    int index = 0;
    for (const Quib::SmartPtr<Quib::PhysObj>& obj : board.mObjects) {
        // Only the field's own pegs count, so base-level objects do not shift the pattern.
        if (!obj->mPegInfo || obj->mBaseObj)
            continue;
        // Every seventh peg is marked hit and every eleventh flashes; index 0 gets both.
        if (index % 7 == 0)
            obj->mPegInfo->SetHit(true);
        if (index % 11 == 0)
            obj->mPegInfo->DoFlash(1);
        ++index;
    }
}

} // namespace

bool Build(Quib::Board& board)
{
    if (!board.LoadLevel2(kLevelPath))
        return false;
    // Gathered first, so nothing is removed while mObjects is being walked.
    std::vector<Quib::PhysObj*> own;
    for (const Quib::SmartPtr<Quib::PhysObj>& obj : board.mObjects)
        if (!obj->mBaseObj)
            own.push_back(obj.Get());
    for (Quib::PhysObj* obj : own)
        board.RemoveObj(obj);
    Quib::LogicMgr& logic = *board.mLogicMgr;
    // Emptied so that after the load below the peg lists hold only the field's pegs.
    logic.mPegs.clear();
    logic.mGoalPegs.clear();
    logic.mOtherPegs.clear();

    Quib::PhysObjList field = Quib::MakeDenseFixture(Quib::DenseFixtureShape());
    ColourPegs(field);
    Driver::LoadLevel(board, field);
    LightPegs(board);

    board.FinishLevelTextAnim();
    board.mUpdateCnt = kAfterFadeIn;
    logic.SetState(Quib::LOGIC_PRE_SHOT);
    logic.mIsComputer[0] = true;
    logic.mGunLoadLock = 0;
    return true;
}

void KeepBalls(Quib::Board& board, size_t count, Quib::MTRand& random)
{
    // x runs from 40 to 609 (40 plus 0 to 569), drawn from the caller's generator so a fixed seed
    // repeats the same drops.
    while (board.mBalls.size() < count)
        Driver::AddBall(board, 40 + float(random.Next() % 570), kDropY, 0, 0);
}

} // namespace DenseBoard

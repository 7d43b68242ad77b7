/*
 * Chooses where the pointer goes each turn. BeginTurn compares the number of pegs still on the
 * field with the count from the previous turn, and counts the turns in a row that removed none.
 * AimPoint passes that count as the skip to NearestUnhitOrangePeg, which orders the unhit goal
 * pegs by distance from the launcher. AimPoint then turns the chosen play-area point into screen
 * pixels.
 */
#include "game/board/AimRule.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/board/Board.h"
#include "game/playfield/PegInfo.h"
#include "game/playfield/PhysObj.h"

namespace Quib {

namespace {

// Where the pointer goes when no orange peg is left: the bucket's lane.
constexpr float kFallbackX = 325;
constexpr float kFallbackY = 500;

int32_t CountPegsOnField(const PhysObjList& objects)
{
    return int32_t(std::count_if(objects.begin(), objects.end(), [](const SmartPtr<PhysObj>& obj) {
        const PegInfo* peg = obj->mPegInfo.Get();
        // A peg counts while its object is visible or collidable, so the count drops only when a
        // peg is gone from the field entirely.
        return peg && peg->mType != PEG_NONE && (obj->mVisible || obj->mCollidable);
    }));
}

} // namespace

PhysObj* AimRule::NearestUnhitOrangePeg(const PhysObjList& objects, float x, float y, int32_t skip)
{
    struct Candidate {
        PhysObj* mPeg;
        float mDistance;
    };
    std::vector<Candidate> pegs;
    for (const SmartPtr<PhysObj>& obj : objects) {
        const PegInfo* peg = obj->mPegInfo.Get();
        if (!peg || peg->mType != PEG_GOAL || peg->mHit)
            continue;
        const float dx = obj->GetXPos() - x;
        const float dy = obj->GetYPos() - y;
        // Squared distance orders the pegs the same as true distance, so no square root is needed.
        pegs.push_back({obj.Get(), dx * dx + dy * dy});
    }
    if (pegs.empty())
        return nullptr;
    // A stable sort keeps list order among equally near pegs.
    std::stable_sort(pegs.begin(), pegs.end(),
                     [](const Candidate& a, const Candidate& b) { return a.mDistance < b.mDistance; });
    // A negative skip acts as zero, and the modulo wraps the skip round the pegs left: with 3
    // pegs, skip 4 picks index 1.
    return pegs[size_t(std::max(skip, 0)) % pegs.size()].mPeg;
}

void AimRule::BeginTurn(const Board& board)
{
    const int32_t pegs = CountPegsOnField(board.mObjects);
    // The first turn compares against -1, so it never counts as fruitless. Any change in the count
    // resets the run to zero.
    mFruitlessTurns = pegs == mPegsOnField ? mFruitlessTurns + 1 : 0;
    mPegsOnField = pegs;
}

TPoint<int> AimRule::AimPoint(const Board& board) const
{
    float x = kFallbackX;
    float y = kFallbackY;
    if (PhysObj* peg = NearestUnhitOrangePeg(board.mObjects, board.mGun->GetXPos(), board.mGun->GetYPos(),
                                             mFruitlessTurns)) {
        x = peg->GetXPos();
        y = peg->GetYPos();
    }
    // The point is rounded, then offset by the play area's origin: (100.4, 200.6) with origin (75,
    // 40) gives (175, 241).
    return TPoint<int>(board.mPlayRect.mX + int32_t(std::lround(x)), board.mPlayRect.mY + int32_t(std::lround(y)));
}

} // namespace Quib

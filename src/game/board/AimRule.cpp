#include "game/board/AimRule.h"

#include <cmath>

#include "game/board/Board.h"
#include "game/playfield/PegInfo.h"
#include "game/playfield/PhysObj.h"

namespace Quib {

namespace {

// Where the pointer goes when no orange peg is left: the bucket's lane.
constexpr float kFallbackX = 325;
constexpr float kFallbackY = 500;

} // namespace

PhysObj* AimRule::NearestUnhitOrangePeg(const PhysObjList& objects, float x, float y)
{
    PhysObj* nearest = nullptr;
    float nearestDistance = 0;
    for (const SmartPtr<PhysObj>& obj : objects) {
        const PegInfo* peg = obj->mPegInfo.Get();
        if (!peg || peg->mType != PEG_GOAL || peg->mHit)
            continue;
        const float dx = obj->GetXPos() - x;
        const float dy = obj->GetYPos() - y;
        const float distance = dx * dx + dy * dy;
        if (!nearest || distance < nearestDistance) {
            nearest = obj.Get();
            nearestDistance = distance;
        }
    }
    return nearest;
}

TPoint<int> AimRule::AimPoint(const Board& board)
{
    float x = kFallbackX;
    float y = kFallbackY;
    if (PhysObj* peg = NearestUnhitOrangePeg(board.mObjects, board.mGun->GetXPos(), board.mGun->GetYPos())) {
        x = peg->GetXPos();
        y = peg->GetYPos();
    }
    return TPoint<int>(board.mPlayRect.mX + int32_t(std::lround(x)), board.mPlayRect.mY + int32_t(std::lround(y)));
}

} // namespace Quib

#pragma once
// Two objects whose boxes overlap, one of them a moving ball, as the broad
// phase keeps them. The set of pairs is walked ball by ball (in sort-id
// order), and for each ball holes first, then balls, round bodies, lines and
// polygons, each kind in sort-id order.
#include "game/playfield/PhysObj.h"

namespace Quib {

struct CollisionPair {
    PhysObj* mBall; // of two balls, the one with the smaller sort id
    PhysObj* mObj2;
};

struct CollisionPairLess {
    bool operator()(const CollisionPair& a, const CollisionPair& b) const
    {
        if (a.mBall->mSortId != b.mBall->mSortId)
            return a.mBall->mSortId < b.mBall->mSortId;
        if (a.mObj2->mShape != b.mObj2->mShape)
            return a.mObj2->mShape < b.mObj2->mShape;
        if (a.mObj2->mSortId != b.mObj2->mSortId)
            return a.mObj2->mSortId < b.mObj2->mSortId;
        // Sort ids are unique within one world; objects from different
        // worlds still keep apart, in creation order.
        if (a.mBall != b.mBall)
            return a.mBall->GetSerial() < b.mBall->GetSerial();
        return a.mObj2->GetSerial() < b.mObj2->GetSerial();
    }
};

} // namespace Quib

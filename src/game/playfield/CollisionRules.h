#pragma once
// The broad phase's rules for two objects, shared by the parts of the
// collision manager.
#include "game/playfield/Ball.h"
#include "game/playfield/CollisionPair.h"

namespace Quib {

inline bool IsBall(const PhysObj* obj)
{
    return obj->mShape == SHAPE_BALL;
}

// Whether the two may form a pair at all: one is a moving ball, and two
// balls only when both are real balls (the simulations' probe balls play no
// sounds and never meet other balls).
inline bool Pairable(PhysObj* a, PhysObj* b)
{
    if (a == b)
        return false;
    const bool ballA = IsBall(a);
    const bool ballB = IsBall(b);
    if (ballA && ballB)
        return static_cast<Ball*>(a)->mPlaySounds && static_cast<Ball*>(b)->mPlaySounds;
    return ballA || ballB;
}

// Touching edges count as overlap.
inline bool BoxesOverlap(const PhysObj* a, const PhysObj* b)
{
    return b->mBoxMaxX >= a->mBoxMinX && a->mBoxMaxX >= b->mBoxMinX && b->mBoxMaxY >= a->mBoxMinY &&
        a->mBoxMaxY >= b->mBoxMinY;
}

inline bool PairRule(PhysObj* a, PhysObj* b)
{
    return Pairable(a, b) && BoxesOverlap(a, b);
}

inline CollisionPair MakePair(PhysObj* a, PhysObj* b)
{
    if (IsBall(a) && IsBall(b))
        return CollisionPairLess()({a, b}, {b, a}) ? CollisionPair{a, b} : CollisionPair{b, a};
    return IsBall(a) ? CollisionPair{a, b} : CollisionPair{b, a};
}

} // namespace Quib

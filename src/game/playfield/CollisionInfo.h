#pragma once
// One contact of a tick, as the game rules read it after the collision
// update: the moving ball and what it touched. Both are held, so a contact
// stays readable after either object has left the board.
#include "core/SmartPtr.h"
#include "game/playfield/Ball.h"

namespace Quib {

class CollisionInfo {
public:
    CollisionInfo() = default;
    CollisionInfo(Ball* ball, PhysObj* obj2) : mBall(ball), mObj2(obj2) {}

    SmartPtr<Ball> mBall;
    SmartPtr<PhysObj> mObj2;
};

} // namespace Quib

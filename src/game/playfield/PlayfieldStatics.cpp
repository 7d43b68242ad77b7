/*
 * Resets the class-wide statics of PhysObj and other play-field classes to fixed starting values.
 * Gravity takes whatever mDefaultGravity holds at that moment. The collision hook function and its
 * data pointer are cleared together, so no stale data pairs with a new hook.
 */
#include "game/playfield/PlayfieldStatics.h"

#include "game/playfield/Ball.h"
#include "game/playfield/Brick.h"
#include "game/playfield/Line.h"
#include "game/playfield/PegInfo.h"
#include "game/playfield/PhysObj.h"
#include "game/playfield/Poly.h"

namespace Quib {

void ResetPlayfieldStatics()
{
    PhysObj::mGravity = PhysObj::mDefaultGravity;
    PhysObj::mCurSortId = 0;
    PhysObj::mNotifyCollisionFunc = nullptr;
    PhysObj::mNotifyCollisionData = nullptr;
    PhysObj::mSyncType = 0;
    PhysObj::mFastLoad = false;
    PhysObj::mSlowMoPending = false;
    PhysObj::mOutlineMode = 0;
    PhysObj::mLevelEditing = false;
    PhysObj::mEditDragPointMod = 0;
    PegInfo::mColorblind = false;
    Ball::mDefRadius = 6.0f;
    Line::mAllowKissCollision = false;
    Brick::mGenImageOnLoad = true;
    Poly::mAllowDim = false;
}

} // namespace Quib

// The free-ball bucket's objects, found by their ids: the bucket itself
// ("freeball": the catching hole with the parts around it), the pyramid
// bumper that takes its place with the Pyramid power ("bumperhole"), the
// cover of the Fireball power and some challenges ("freeballcover"), and the
// bucket's travel that the powers widen or narrow. During fever the bucket
// is away and stays away.
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/playfield/Mover.h"
#include "game/playfield/Poly.h"

namespace Quib {

namespace {

// Sub-id 1 marks the parts that are seen; the others only collide.
constexpr int32_t kShownPart = 1;
// The pyramid grows in slowly when it comes during a shot.
constexpr int32_t kSlowGrowTicks = 300;

void SetBumperPart(PhysObj& obj, bool inShot)
{
    const bool shown = obj.mSubId == kShownPart;
    if (!shown) {
        obj.mVisible = false;
        return;
    }
    if (obj.mShape == SHAPE_POLY && inShot)
        static_cast<Poly&>(obj).mGrowCount = kSlowGrowTicks;
    obj.mCollidable = false;
}

void SetBucketPart(PhysObj& obj, bool active)
{
    obj.SetActive(active);
    if (obj.mShape == SHAPE_HOLE)
        return;
    if (obj.mForeground)
        obj.mCollidable = false;
    else
        obj.mVisible = false;
}

bool TravelsWithBucket(const PhysObj& obj)
{
    return obj.mId == "freeballcover" || obj.mId == "freeball" || obj.mId == "bumperhole";
}

} // namespace

void LogicMgr::ActivateFreeBall(bool active)
{
    if (mFever && active)
        return;
    const bool pyramid = active && mPowerupCharges[POWERUP_PYRAMID][mCurPlayer] > 0;
    const bool inShot = mState == LOGIC_SHOT;
    for (const SmartPtr<PhysObj>& obj : mBoard->mObjects) {
        if (obj->mId == "bumperhole") {
            obj->SetActiveWithGrowAnim(pyramid);
            SetBumperPart(*obj, inShot);
        } else if (obj->mId == "freeball") {
            SetBucketPart(*obj, active);
        }
    }
}

void LogicMgr::ActivateFreeBallCover(bool covered)
{
    if (mFever && covered)
        return;
    for (const SmartPtr<PhysObj>& obj : mBoard->mObjects)
        if (obj->mId == "freeballcover")
            obj->SetActiveWithGrowAnim(covered);
}

// One unit every second board tick towards the target; done once every
// part has arrived.
void LogicMgr::UpdateFreeBallRadius()
{
    if (mBoard->mTickCount % 2 == 0)
        return;
    bool moved = false;
    for (const SmartPtr<PhysObj>& obj : mBoard->mObjects) {
        Mover* mover = obj->mMover.Get();
        if (!TravelsWithBucket(*obj) || !mover || mover->mPeriod <= 0 || mover->mRadius == mFreeBallRadiusTarget)
            continue;
        mover->mRadius += mover->mRadius < mFreeBallRadiusTarget ? 1 : -1;
        moved = true;
    }
    if (!moved)
        mFreeBallRadiusTarget = 0;
}

} // namespace Quib

// The board's object list and ball list: objects entering and leaving, the
// lookups of the rules and the powers, and the fever check that decides
// whether the next moment of a shot deserves slow motion.
#include <algorithm>
#include <vector>

#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/effects/EffectMgr.h"
#include "game/playfield/Ball.h"
#include "game/playfield/CollisionMgr.h"

namespace Quib {

namespace {

// The slot numbers a moving ball can hold. AddObj gives each new ball the lowest number that no
// ball already in mBalls holds. When both are taken, the ball keeps whatever mBallIndex it already
// had.
constexpr int32_t kBallNumbers[] = {0, 1};
// CheckForFever simulates at most this many update steps of a copy of the shot.
constexpr int32_t kFeverCheckSteps = 4;
// A simulated ball this far below the field has left it.
constexpr float kFeverCheckFloor = 20;
// This and the margin below are passed to every CheckCollision call of the fever simulation.
constexpr float kFeverCheckTimeBound = 1.0f;
constexpr float kFeverCheckMargin = 10.0f;
// Only the first two qualifying green pegs, in mOtherPegs order, are watched during the
// simulation.
constexpr size_t kMaxFeverGreenPegs = 2;
// The space blast clears what lies within this distance of the green peg.
constexpr float kExploderReachSquared = 100 * 100;
constexpr int32_t kHatEffectLayer = 0;

// Balls flagged as hats have the ball shape but are kept out of mBalls and get no slot number.
bool IsMovingBall(const PhysObj* obj)
{
    return obj->mShape == SHAPE_BALL && !static_cast<const Ball*>(obj)->mIsHat;
}

// Objects without mPegInfo never count as pegs here.
bool IsUnhitPeg(const PhysObj* obj)
{
    return obj->mPegInfo && !obj->mPegInfo->mHit;
}

} // namespace

void Board::AddObj(PhysObj* obj)
{
    AddObj(obj, mObjects.end());
}

// The object goes into mObjects at position, then into the collision manager, then into mBalls if
// it is a moving ball. AddedToGame runs last, after every list holds it.
void Board::AddObj(PhysObj* obj, ObjectList::iterator position)
{
    mObjects.insert(position, obj);
    mCollisionMgr->AddObj(obj);
    if (IsMovingBall(obj)) {
        Ball* ball = static_cast<Ball*>(obj);
        for (int32_t number : kBallNumbers) {
            // The static_cast holds because only objects passing IsMovingBall are ever pushed into
            // mBalls.
            const bool taken = std::any_of(mBalls.begin(), mBalls.end(), [number](const SmartPtr<PhysObj>& other) {
                return static_cast<const Ball*>(other.Get())->mBallIndex == number;
            });
            if (!taken) {
                ball->mBallIndex = number;
                break;
            }
        }
        mBalls.push_back(obj);
    }
    obj->AddedToGame();
}

void Board::RemoveObj(PhysObj* obj)
{
    // An object not in mObjects is ignored, so a second removal of the same object returns at
    // once.
    const ObjectList::iterator place = FindObj(obj, false);
    if (place == mObjects.end())
        return;
    // Held until the end: the lists may hold the last reference.
    const SmartPtr<PhysObj> keep = obj;
    if (obj->mShape == SHAPE_BALL) {
        Ball* ball = static_cast<Ball*>(obj);
        const auto inBalls = std::find(mBalls.begin(), mBalls.end(), keep);
        // The falling hat appears only for a ball still in mBalls. It is placed at the drawn
        // position shifted by the centre's offset, moves with the ball's velocity and falls under
        // the shared gravity.
        if (ball->mHasHat && inBalls != mBalls.end()) {
            const QuibVector2 center = ball->GetCenter();
            Effect* hat = mEffectMgr->AddEffect(EFFECT_HAT, ball->mDrawX + center.x - ball->GetXPos(),
                                                ball->mDrawY + center.y - ball->GetYPos(), kHatEffectLayer);
            hat->mVX = ball->mVelX;
            hat->mVY = ball->mVelY;
            hat->mGravity = PhysObj::mGravity;
            hat->mKind = ball->mHat ? 1 : 0;
        }
        if (ball->mHat) {
            // The rider is held by its own pointer and unlinked before the recursive removal, so
            // the nested call cannot reach it again through this ball.
            const SmartPtr<Ball> rider = ball->mHat;
            ball->mHat = nullptr;
            RemoveObj(rider.Get());
        }
        if (inBalls != mBalls.end())
            mBalls.erase(inBalls);
    }
    mCollisionMgr->RemoveObj(obj);
    mObjects.erase(place);
}

Board::ObjectList::iterator Board::FindObj(PhysObj* obj, bool next)
{
    // With next set, the result is the position after obj, ready for inserting behind it. A
    // missing obj gives end() either way.
    auto place = std::find(mObjects.begin(), mObjects.end(), obj);
    if (next && place != mObjects.end())
        ++place;
    return place;
}

void Board::KillAllBalls()
{
    // The balls are gathered first because RemoveObj erases from mBalls. Balls marked static stay
    // on the board.
    std::vector<PhysObj*> doomed;
    for (const SmartPtr<PhysObj>& obj : mBalls)
        if (!static_cast<const Ball*>(obj.Get())->mIsStatic)
            doomed.push_back(obj.Get());
    for (PhysObj* ball : doomed)
        RemoveObj(ball);
}

PhysObj* Board::GetBucket()
{
    // Returns the first base object shaped as a hole with the id "freeball", or null when none
    // exists.
    for (const SmartPtr<PhysObj>& obj : mObjects)
        if (obj->mBaseObj && obj->mShape == SHAPE_HOLE && obj->mId == "freeball")
            return obj.Get();
    return nullptr;
}

bool Board::IsLightningBallActive()
{
    // The ball waiting in the launcher counts as well as those in play.
    if (mGun->mBall && mGun->mBall->mElectrified)
        return true;
    return std::any_of(mBalls.begin(), mBalls.end(), [](const SmartPtr<PhysObj>& obj) {
        return static_cast<const Ball*>(obj.Get())->mElectrified;
    });
}

void Board::Reload()
{
    Ball* ball = new Ball(false);
    // While the magic-hat power is active, every fresh ball gets its hat before it goes into the
    // gun.
    if (mLogicMgr->mMagicHatActive)
        ball->SetHat(true, true);
    mGun->Reload(ball);
}

void Board::RefreshEmitters()
{
    // The list is rebuilt from scratch, keeping mObjects order.
    mEmitters.clear();
    for (const SmartPtr<PhysObj>& obj : mObjects)
        if (obj->mShape == SHAPE_EMITTER)
            mEmitters.push_back(static_cast<Emitter*>(obj.Get()));
}

bool Board::CheckForFever(Ball* ball)
{
    // The goal peg becomes a target only when exactly one is left.
    PhysObj* target = mLogicMgr->GetGoalPegsLeft() == 1 ? mLogicMgr->GetRemainingGoalPeg() : nullptr;
    std::vector<PhysObj*> greenPegs;
    const PowerupType power = mLogicMgr->mPowerup[mLogicMgr->mCurPlayer];
    if (power == POWERUP_SPACEBLAST || power == POWERUP_FLOWERPOWER) {
        for (const SmartPtr<PhysObj>& peg : mLogicMgr->mOtherPegs) {
            if (greenPegs.size() == kMaxFeverGreenPegs)
                break;
            if (!IsUnhitPeg(peg.Get()) || peg->mPegInfo->mType != PEG_POWERUP)
                continue;
            const bool qualifies =
                power == POWERUP_SPACEBLAST ? CheckExploderForFever(peg.Get()) : CheckFeverTronForFever(peg.Get());
            if (qualifies)
                greenPegs.push_back(peg.Get());
        }
    }
    // With nothing to watch, no simulation runs.
    if (!target && greenPegs.empty())
        return false;

    // The copy runs silently. The real ball's fireball and superball state are handed to the
    // collision manager, and the collision callback is cleared before stepping begins.
    const SmartPtr<Ball> copy = new Ball(false);
    copy->SetAbsPos(ball->mX, ball->mY);
    copy->SetRadius(ball->mRadius);
    copy->SetVelocity(ball->mVelX, ball->mVelY);
    copy->mPlaySounds = false;
    mCollisionMgr->mOneBallFireball = ball->mFireball;
    mCollisionMgr->mOneBallSuperball = ball->mSuperballState;
    PhysObj::mNotifyCollisionFunc = nullptr;
    mCollisionMgr->BeginUpdateOneBall(copy.Get());

    bool fever = false;
    for (int32_t step = 0; step < kFeverCheckSteps; ++step) {
        copy->Update();
        mCollisionMgr->UpdateOneBall(copy.Get(), nullptr);
        // A copy more than 20 below the play rect's height has left the field, which ends the
        // check without fever.
        if (copy->mY > float(mPlayRect.mHeight) + kFeverCheckFloor)
            break;
        // Hitting the last goal peg ends the check at once. A green peg hit sets fever but the
        // remaining steps still run.
        if (target && copy->CheckCollision(target, kFeverCheckTimeBound, kFeverCheckMargin)) {
            fever = true;
            break;
        }
        for (PhysObj* green : greenPegs)
            if (copy->CheckCollision(green, kFeverCheckTimeBound, kFeverCheckMargin))
                fever = true;
    }
    mCollisionMgr->mOneBallFireball = false;
    mCollisionMgr->mOneBallSuperball = 0;
    return fever;
}

// True when every unhit, visible peg that counts lies within 100 of the green peg's centre. All
// pegs count in clear mode, otherwise only goal pegs. With no such pegs left, the result is also
// true.
bool Board::CheckExploderForFever(PhysObj* greenPeg)
{
    const QuibVector2 center = greenPeg->GetCenter();
    const auto farAway = [&center](const SmartPtr<PhysObj>& peg) {
        if (!IsUnhitPeg(peg.Get()) || !peg->mVisible)
            return false;
        const QuibVector2 pos = peg->GetCenter();
        const float dx = pos.x - center.x;
        const float dy = pos.y - center.y;
        return dx * dx + dy * dy > kExploderReachSquared;
    };
    if (mLogicMgr->mClearMode)
        return std::none_of(mLogicMgr->mPegs.begin(), mLogicMgr->mPegs.end(), farAway);
    return std::none_of(mLogicMgr->mGoalPegs.begin(), mLogicMgr->mGoalPegs.end(), farAway);
}

// The peg is not used; only the counts decide. Outside clear mode, 2 entries in mGoalPegs give
// true and 3 give false.
bool Board::CheckFeverTronForFever(PhysObj*)
{
    const int32_t goalPegs = int32_t(mLogicMgr->mGoalPegs.size());
    if (mLogicMgr->mClearMode)
        return goalPegs + 1 == mLogicMgr->GetGoalPegsLeft();
    return goalPegs <= 2;
}

} // namespace Quib

/*
 * Simulates test balls on the board's collision manager from the rest point at the launch
 * velocity. UpdateBouncyGuide steps one for up to 200 ticks (300 with the zen guide), keeping the
 * path, the first contact and whether a hole caught it, which the drawing code reads.
 * TryFindCollisionPeg steps one for up to 120 ticks, with a notify hook that stores the first
 * unhit visible peg in a static slot. Both do nothing without a collision manager, and both go
 * through BeginUpdateOneBall before stepping.
 */
#include "game/playfield/Gun.h"

#include <algorithm>
#include <cmath>

#include "game/playfield/BoardServices.h"
#include "game/playfield/CollisionMgr.h"

namespace Quib {

namespace {

constexpr float kHalfPi = 3.1415927f / 2;
constexpr int32_t kDottedGuideLength = 40;
constexpr int32_t kBouncyGuideLength = 80;
constexpr int32_t kGuideSteps = 200;
constexpr int32_t kZenGuideSteps = 300;
// Steps the path runs on after the first contact: past a bounce with the
// bouncing guide, to the contact itself without it, and only a little when
// the contact involved a moving object, whose future the guide cannot know.
constexpr int32_t kStepsAfterBounce = 140;
constexpr int32_t kStepsAfterContact = 1;
constexpr int32_t kStepsAfterMovingContact = 5;
// The path ends when the test ball falls this far below the play area.
constexpr float kBottomMargin = 20;
constexpr int32_t kPegSearchSteps = 120;
constexpr float kNoGuideChange = 1000;
constexpr float kMinGuideChange = 0.0001f;

} // namespace

PhysObj* Gun::mTryFindCollisionPeg = nullptr;

int32_t Gun::GetMaxGuideLength()
{
    return mBouncyGuide ? kBouncyGuideLength : kDottedGuideLength;
}

bool Gun::NeedDrawMouseClick()
{
    // No contact (-1) returns false with the bouncing guide, but true with the dotted one.
    if (mBouncyGuide)
        return mGuideHitStep > kBouncyGuideLength;
    return mGuideHitStep < 0 || mGuideHitStep > kDottedGuideLength;
}

void Gun::SetDoBouncyGuide(bool on)
{
    mBouncyGuide = on;
    // Dropping the path keeps a path from the other guide mode from being drawn.
    mGuidePath.clear();
}

SmartPtr<Ball> Gun::MakeTestBall()
{
    SmartPtr<Ball> ball = new Ball(false);
    ball->SetPos(mBallX, mBallY);
    ball->SetRadius(mBall ? mBall->mRadius : Ball::mDefRadius);
    ball->mPlaySounds = false;
    ball->SetVelocity(mFireSpeed * std::cos(mAngle), -mFireSpeed * std::sin(mAngle));
    return ball;
}

void Gun::UpdateBouncyGuide()
{
    mGuidePath.clear();
    mGuideHitStep = -1;
    mGuideHoleStep = -1;
    BoardServices* board = GetBoardServices();
    CollisionMgr* collisions = board ? board->GetCollisionMgr() : nullptr;
    if (!collisions)
        return;

    SmartPtr<Ball> ball = MakeTestBall();
    const int32_t stepLimit = mZenGuide ? kZenGuideSteps : kGuideSteps;
    // The one-ball flags make the test ball act like the loaded ball (hole, fireball, superball),
    // and they are reset after the loop.
    collisions->mOneBallHoleHit = false;
    collisions->mOneBallFireball = mBall && mBall->mFireball;
    collisions->mOneBallSuperball = mBall ? mBall->mSuperballState : 0;
    if (collisions->mOneBallFireball)
        ball->SetFireballRadius();
    if (collisions->mOneBallSuperball != 0)
        ball->SetSuperballState(collisions->mOneBallSuperball);
    // No hook runs during the guide's steps.
    mNotifyCollisionFunc = nullptr;
    collisions->BeginUpdateOneBall(ball.Get());

    mGuideHitMoving = false;
    int32_t contacts = 0;
    int32_t extra = 0;
    // board is non-null here, because the collision manager came from it.
    const float bottom = board->GetPlayAreaHeight() + kBottomMargin;
    for (int32_t step = 0; step < stepLimit; ++step) {
        ball->Update();
        QuibVector2 contact;
        if (collisions->UpdateOneBall(ball.Get(), &contact)) {
            if (contacts == 0 && RecordFirstContact(step, contact, *ball, *collisions)) {
                mGuideHitMoving = true;
                extra = kStepsAfterMovingContact;
            }
            ++contacts;
            // For example, with the bouncing guide a first contact at step 12 lets the path run to
            // step 151 unless a second contact or the bottom comes first.
            if (contacts == 1 && extra == 0)
                extra = mBouncyGuide ? kStepsAfterBounce : kStepsAfterContact;
        }
        if (mGuideHoleStep == -1 && collisions->mOneBallHoleHit)
            mGuideHoleStep = step;
        // Both ends stop before the point is stored, so the path never holds the point of a second
        // contact or one below the margin.
        if (contacts > 1 || ball->mY > bottom)
            break;
        mGuidePath.emplace_back(ball->mX, ball->mY);
        // With one extra step, the path ends on the contact step's own point.
        if (extra != 0 && --extra == 0)
            break;
    }

    mGuideMissesHole = !collisions->mOneBallHoleHit;
    collisions->mOneBallFireball = false;
    collisions->mOneBallSuperball = 0;
}

bool Gun::RecordFirstContact(int32_t step, const QuibVector2& contact, const Ball& ball,
                             const CollisionMgr& collisions)
{
    mGuideHitStep = step;
    mGuideHitX = contact.x;
    mGuideHitY = contact.y;
    const QuibVector2 velocity(ball.mVelX, ball.mVelY);
    if (mMeasureGuideChange)
        MeasureGuideChange(velocity);
    mGuideHitAngle = std::atan2(velocity.y, velocity.x);
    // The contact counts as moving when any object the manager checked is a mover that is
    // currently moving.
    return std::any_of(collisions.mCheckObjs.begin(), collisions.mCheckObjs.end(),
                       [](const PhysObj* obj) { return obj->mMover && obj->mMoving; });
}

// How far the first bounce turned since the last measure, 0 (same
// direction) to 1 (square to it); the rules' fine aim slows down where a
// small turn of the barrel moves the bounce a lot.
void Gun::MeasureGuideChange(const QuibVector2& velocity)
{
    const QuibVector2 dir = velocity.Normalize();
    if (mGuideChange >= kNoGuideChange) {
        // The first measure after a reset reports the largest change, 1.
        mGuideChange = 1;
    } else {
        // Two rounded unit vectors can give a product a little above 1.
        const float cosine = std::min(1.0f, std::fabs(dir.x * mGuideDir.x + dir.y * mGuideDir.y));
        // For example, a dot product of 0.7071 gives acos = pi/4, so the change is 0.5. The result
        // is never below 0.0001.
        mGuideChange = std::clamp(std::acos(cosine) / kHalfPi, kMinGuideChange, 1.0f);
    }
    mGuideDir = dir;
    // Later contacts are not measured until mMeasureGuideChange is set again.
    mMeasureGuideChange = false;
}

PhysObj* Gun::TryFindCollisionPeg()
{
    mTryFindCollisionPeg = nullptr;
    BoardServices* board = GetBoardServices();
    CollisionMgr* collisions = board ? board->GetCollisionMgr() : nullptr;
    if (!collisions)
        return nullptr;

    SmartPtr<Ball> ball = MakeTestBall();
    mNotifyCollisionFunc = &Gun::NotifyPegSearch;
    collisions->BeginUpdateOneBall(ball.Get());
    // The loop stops once the hook fills the slot, or after 120 steps.
    for (int32_t step = 0; step < kPegSearchSteps && !mTryFindCollisionPeg; ++step) {
        ball->Update();
        collisions->UpdateOneBall(ball.Get(), nullptr);
    }
    mNotifyCollisionFunc = nullptr;

    // The slot is cleared so the static never holds a peg between searches.
    PhysObj* found = mTryFindCollisionPeg;
    mTryFindCollisionPeg = nullptr;
    return found;
}

void Gun::NotifyPegSearch(PhysObj*, PhysObj* other)
{
    if (other->mPegInfo && !other->mPegInfo->mHit && other->mVisible)
        mTryFindCollisionPeg = other;
}

} // namespace Quib

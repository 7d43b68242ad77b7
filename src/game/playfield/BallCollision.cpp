#include "game/playfield/Ball.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "game/playfield/Line.h"
#include "game/playfield/Poly.h"

namespace Quib {

namespace {

constexpr int32_t kMaxPasses = 20;
constexpr float kLineBounce = 0.82f;
constexpr float kLineRollSpeed = 1.4f;
// Against a near-vertical wall the approach counts five times, so a ball
// brushing a wall bounces off it instead of sliding down it.
constexpr float kWallNormalX = 0.99f;
constexpr float kWallFactor = 5.0f;
constexpr float kPegBounce = 0.9f;
constexpr float kPegRollSpeed = 1.0f;
constexpr float kBallBallShare = 0.95f;
constexpr float kSkin = 0.01f;
// The hat ball touches nothing while it glides in.
constexpr int32_t kHatQuietTicks = 10;

float Dot(const QuibVector2& a, const QuibVector2& b)
{
    return a.x * b.x + a.y * b.y;
}

QuibVector2 Scaled(const QuibVector2& v, float s)
{
    return QuibVector2(v.x * s, v.y * s);
}

QuibVector2 Plus(const QuibVector2& a, const QuibVector2& b)
{
    return QuibVector2(a.x + b.x, a.y + b.y);
}

QuibVector2 Minus(const QuibVector2& a, const QuibVector2& b)
{
    return QuibVector2(a.x - b.x, a.y - b.y);
}

// The unit vector from one centre to another and their distance; a zero
// vector for centres that coincide.
QuibVector2 UnitTowards(float fromX, float fromY, float toX, float toY, float& dist)
{
    const float dx = toX - fromX;
    const float dy = toY - fromY;
    dist = std::sqrt(dx * dx + dy * dy);
    if (dist == 0)
        return QuibVector2(0, 0);
    return QuibVector2(dx / dist, dy / dist);
}

// Whether a body outside the peg's reach, moving away from it (b > 0), has
// both roots of its quadratic in the past, so the test below finds no time
// for it: the root of disc is surely below b when disc is this far below
// b * b, and the bounds keep both quotients clear of rounding to zero. Most
// candidates of a ball at rest move away, and this spares them the square
// root and the divisions with the same answer.
bool MovesClearAway(float a, float b, float disc)
{
    constexpr float kLow = 1e-6f;
    constexpr float kHigh = 1e6f;
    constexpr double kBelow = 1.0 - 1.0 / (1 << 20);
    return a >= kLow && a <= kHigh && b >= kLow && double(disc) < double(b) * double(b) * kBelow;
}

// ifTrue when which is set, else ifFalse, to the bit and without a branch.
float Pick(bool which, float ifTrue, float ifFalse)
{
    uint32_t yes;
    uint32_t no;
    std::memcpy(&yes, &ifTrue, sizeof(yes));
    std::memcpy(&no, &ifFalse, sizeof(no));
    const uint32_t mask = 0u - uint32_t(which);
    const uint32_t picked = (yes & mask) | (no & ~mask);
    float result;
    std::memcpy(&result, &picked, sizeof(result));
    return result;
}

// The swept test of a circle against a round static body, inline in the
// contact passes, which run it for every candidate of every pass.
inline bool SweepCircle(const Ball& body, const QuibVector2& pos, const QuibVector2& vel, float radius, float& time,
                        QuibVector2& contact)
{
    const float reach = body.mRadius - kSkin + radius;
    const QuibVector2 d(pos.x - body.mX, pos.y - body.mY);
    const float distSq = Dot(d, d);
    if (reach * reach > distSq) {
        time = 0;
        contact = pos;
        return true;
    }
    const float a = Dot(vel, vel);
    if (a == 0)
        return false;
    const float b = 2 * Dot(d, vel);
    const float disc = b * b - 4 * a * (distSq - reach * reach);
    if (disc < 0 || MovesClearAway(a, b, disc))
        return false;
    const float root = std::sqrt(disc);
    float t = (-b - root) / (2 * a);
    if (t < 0)
        t = (root - b) / (2 * a);
    if (!(t >= 0 && t < time))
        return false;
    time = t;
    contact = QuibVector2(pos.x + t * vel.x, pos.y + t * vel.y);
    return true;
}

} // namespace

void Ball::NotifyContact(PhysObj* other)
{
    if (mNotifyCollisionFunc)
        mNotifyCollisionFunc(this, other);
}

float Ball::AdjustedBounce(float bounce) const
{
    if (mSuperballState == 1)
        return (bounce + 1) * 0.5f;
    if (mSuperballState == 2)
        return (bounce + 3) * 0.25f;
    return bounce;
}

bool Ball::IsCollidableWith(PhysObj* other)
{
    if (mIsHat) {
        if (mMoveUpdateCnt <= kHatQuietTicks)
            return false;
        return other->mPegInfo && !other->mPegInfo->mHit && other->mCollidable;
    }
    if (mIsStatic)
        return other->mShape == SHAPE_BALL;
    return mCollidable && other->mCollidable;
}

bool Ball::SweptTest(PhysObj* obj, const QuibVector2& pos, const QuibVector2& vel, float radius, float& time,
                     Contact& contact)
{
    switch (obj->mShape) {
    case SHAPE_LINE:
        if (!static_cast<Line*>(obj)->CheckCollision(pos, vel, radius, time, contact.mPos, contact.mNormal,
                                                     contact.mObjVel, true))
            return false;
        contact.mSpinVel = QuibVector2(0, 0);
        return true;
    case SHAPE_POLY:
        return static_cast<Poly*>(obj)->CheckCollision(pos, vel, radius, time, contact.mPos, contact.mNormal,
                                                       contact.mObjVel, contact.mSpinVel);
    case SHAPE_CIRCLE:
        return SweepCircle(*static_cast<Ball*>(obj), pos, vel, radius, time, contact.mPos);
    default:
        return false;
    }
}

PhysObj* Ball::FindEarliestContact(const std::vector<PhysObj*>& candidates, float& bound, Contact& contact)
{
    const QuibVector2 pos(mX, mY);
    const QuibVector2 vel(mVelX, mVelY);
    PhysObj* hit = nullptr;
    for (PhysObj* obj : candidates) {
        if (SweptTest(obj, pos, vel, mRadius, bound, contact))
            hit = obj;
    }
    return hit;
}

void Ball::FinishMove()
{
    // A watched box must report its change: the plain way.
    if (mCollisionWatch) {
        if (!mMovedThisTick)
            DoNonCollideUpdate();
        return;
    }
    // The sums Translate makes, kept only for a ball that has not moved.
    const bool move = !mMovedThisTick;
    mX = Pick(move, mX + mVelX, mX);
    mY = Pick(move, mY + mVelY, mY);
    mBoxMinX = Pick(move, mBoxMinX + mVelX, mBoxMinX);
    mBoxMinY = Pick(move, mBoxMinY + mVelY, mBoxMinY);
    mBoxMaxX = Pick(move, mBoxMaxX + mVelX, mBoxMaxX);
    mBoxMaxY = Pick(move, mBoxMaxY + mVelY, mBoxMaxY);
}

inline void Ball::PlaceAt(float x, float y)
{
    mX = x;
    mY = y;
    StoreBox(x - mRadius, y - mRadius, x + mRadius, y + mRadius);
}

inline void Ball::ShiftBy(float dx, float dy)
{
    mX += dx;
    mY += dy;
    StoreBox(mBoxMinX + dx, mBoxMinY + dy, mBoxMaxX + dx, mBoxMaxY + dy);
}

bool Ball::TakesRoundPass(const std::vector<PhysObj*>& candidates) const
{
    // A fireball drops the pegs it passes from the list: the full pass.
    return TakesRoundBodyPass() &&
        std::all_of(candidates.begin(), candidates.end(),
                    [](const PhysObj* obj) { return obj->mShape == SHAPE_CIRCLE; });
}

bool Ball::CollideAmongRoundBodies(const std::vector<PhysObj*>& candidates, RoundContacts& met)
{
    // As DoCollideUpdate begins.
    mMovedThisTick = true;
    Line::mAllowKissCollision = true;
    met.mCount = 0;
    return RoundPasses(candidates, nullptr, &met);
}

bool Ball::RoundPasses(const std::vector<PhysObj*>& candidates, QuibVector2* firstContact, RoundContacts* met)
{
    static_assert(kMaxContactPasses == kMaxPasses);
    PhysObj* const* const first = candidates.data();
    PhysObj* const* const last = first + candidates.size();
    float remaining = 1;
    float bound = 1;
    bool resolved = false;
    PegSpots spots;
    for (int32_t pass = 0; pass < kMaxPasses; ++pass) {
        const QuibVector2 pos(mX, mY);
        const QuibVector2 vel(mVelX, mVelY);
        const float radius = mRadius;
        QuibVector2 at;
        Ball* hit = nullptr;
        for (PhysObj* const* obj = first; obj != last; ++obj) {
            Ball* peg = static_cast<Ball*>(*obj);
            if (SweepCircle(*peg, pos, vel, radius, bound, at))
                hit = peg;
        }
        if (!hit) {
            ShiftBy(remaining * mVelX, remaining * mVelY);
            break;
        }
        mCollidedThisTick = true;
        mHasCollided = true;
        if (firstContact && pass == 0)
            *firstContact = at;
        // A first contact is seldom met again at the same centre, and the
        // world's balls seldom wedge: only the search's later contacts look.
        if (pass == 0 || !met) {
            PlaceAt(at.x, at.y);
            RespondToPeg(hit);
        } else {
            RespondToPegAt(hit, at, spots);
        }
        if (met)
            met->mMet[met->mCount++] = hit;
        else
            NotifyContact(hit);
        mDrawX = mX;
        mDrawY = mY;
        remaining -= bound;
        bound = remaining;
        resolved = true;
    }
    return resolved;
}

bool Ball::DoCollideUpdate(std::vector<PhysObj*>& candidates, QuibVector2* firstContact, bool allRound)
{
    if (mIsStatic || (!mCollidable && !mIsHat))
        return false;
    mMovedThisTick = true;
    Line::mAllowKissCollision = true;
    if (allRound ? TakesRoundBodyPass() : TakesRoundPass(candidates))
        return RoundPasses(candidates, firstContact, nullptr);
    float remaining = 1;
    float bound = 1;
    bool resolved = false;
    for (int32_t pass = 0; pass < kMaxPasses; ++pass) {
        Contact contact;
        PhysObj* hit = FindEarliestContact(candidates, bound, contact);
        if (!hit) {
            ShiftBy(remaining * mVelX, remaining * mVelY);
            break;
        }
        if (mFireball && hit->mPegInfo) {
            // A fireball goes through pegs: each is reported once and the
            // rest of the tick is searched again without it.
            NotifyContact(hit);
            const auto at = std::find(candidates.begin(), candidates.end(), hit);
            if (at != candidates.end())
                candidates.erase(at);
            bound = remaining;
            continue;
        }
        mCollidedThisTick = true;
        mHasCollided = true;
        if (firstContact && pass == 0)
            *firstContact = contact.mPos;
        if (hit->mShape == SHAPE_CIRCLE) {
            PlaceAt(contact.mPos.x, contact.mPos.y);
            RespondToPeg(static_cast<Ball*>(hit));
            NotifyContact(hit);
        } else {
            QuibVector2 vel(mVelX, mVelY);
            DoLineCollision(vel, hit, contact.mNormal, contact.mPos, contact.mObjVel, contact.mSpinVel);
        }
        mDrawX = mX;
        mDrawY = mY;
        remaining -= bound;
        bound = remaining;
        resolved = true;
    }
    return resolved;
}

void Ball::DoLineCollision(QuibVector2& vel, PhysObj* obj, QuibVector2& normal, QuibVector2& contact,
                           QuibVector2& objVel, QuibVector2& spinVel)
{
    mLastNormal = normal;
    if (mFireball && obj->mPegInfo) {
        NotifyContact(obj);
        return;
    }
    PlaceAt(contact.x, contact.y);
    const QuibVector2 relative = Minus(Minus(vel, objVel), spinVel);
    const float approach = -Dot(relative, normal);
    if (approach < 0) {
        mImpactSpeed = 0;
        return;
    }
    mImpactSpeed = approach;
    const float bounce = AdjustedBounce(obj->mBouncy != 0 ? obj->mBouncy : kLineBounce);
    const float rollSpeed = obj->mRolly != 0 ? obj->mRolly : kLineRollSpeed;
    const float tested = std::fabs(normal.x) > kWallNormalX ? approach * kWallFactor : approach;
    mTicksSinceHit = 0;
    QuibVector2 result;
    if (tested > rollSpeed) {
        const float along = Dot(vel, normal);
        if (along < 0)
            vel = Scaled(Minus(vel, Scaled(normal, 2 * along)), bounce);
        const QuibVector2 push = Scaled(Plus(objVel, spinVel), bounce + 1);
        if (Dot(push, normal) > 0)
            ShiftBy(push.x, push.y);
        result = Plus(vel, push);
        const float maxSpeed = obj->mMaxBounceVel;
        if (maxSpeed > 0 && Dot(result, result) > maxSpeed * maxSpeed)
            result = Scaled(result.Normalize(), maxSpeed);
    } else {
        mTicksSinceRoll = 0;
        const QuibVector2 tangent = Minus(vel, Scaled(normal, Dot(vel, normal)));
        const float spinAlong = Dot(spinVel, normal);
        spinVel = spinAlong > 0 ? Scaled(normal, spinAlong) : QuibVector2(0, 0);
        result = Plus(Plus(tangent, objVel), spinVel);
    }
    mVelX = result.x;
    mVelY = result.y;
    if (obj->mBallStopReset)
        mStuckCount = 0;
    NotifyContact(obj);
}

void Ball::DoBallPegCollision(Ball* peg)
{
    RespondToPeg(peg);
    NotifyContact(peg);
}

inline void Ball::RespondToPeg(Ball* peg)
{
    float dist = 0;
    const QuibVector2 n = UnitTowards(mX, mY, peg->mX, peg->mY, dist);
    if (!PushOffPeg(peg, n))
        return;
    const float pen = mRadius + peg->mRadius - dist;
    ShiftBy(-pen * n.x, -pen * n.y);
    if (peg->mBallStopReset)
        mStuckCount = 0;
}

inline bool Ball::PushOffPeg(const Ball* peg, const QuibVector2& n)
{
    mLastNormal = QuibVector2(-n.x, -n.y);
    const float bounce = AdjustedBounce(peg->mBouncy != 0 ? peg->mBouncy : kPegBounce);
    const float rollSpeed = peg->mRolly != 0 ? peg->mRolly : kPegRollSpeed;
    const QuibVector2 relative(mVelX - peg->mVelX, mVelY - peg->mVelY);
    float impulse = Dot(n, relative) * bounce;
    // A fast contact reflects the normal speed, a slow one lets the ball roll round.
    if (std::fabs(impulse) > rollSpeed)
        impulse *= 2;
    else
        mTicksSinceRoll = 0;
    mTicksSinceHit = 0;
    mImpactSpeed = std::fabs(impulse);
    if (mFireball && peg->mPegInfo)
        return false;
    mVelX -= impulse * n.x;
    mVelY -= impulse * n.y;
    return true;
}

void Ball::RespondToPegAt(Ball* peg, const QuibVector2& at, PegSpots& spots)
{
    // A ball wedged between two pegs meets each at the very same centre
    // pass after pass, only its speed changing. Taking the normal and the
    // pushed-out centre from the last such contact spares the square root
    // and divisions that the next pass would wait on: the same sums of the
    // same values, so the same bits. The watched box and the fireball take
    // the plain way.
    if (mCollisionWatch || mFireball) {
        PlaceAt(at.x, at.y);
        RespondToPeg(peg);
        return;
    }
    const uint32_t atX = std::bit_cast<uint32_t>(at.x);
    const uint32_t atY = std::bit_cast<uint32_t>(at.y);
    for (const PegSpot& spot : spots.mSpot) {
        if (spot.mPeg != peg || spot.mAt[0] != atX || spot.mAt[1] != atY)
            continue;
        PushOffPeg(peg, QuibVector2(spot.mNormal[0], spot.mNormal[1]));
        mX = spot.mPos[0];
        mY = spot.mPos[1];
        mBoxMinX = spot.mBox[0];
        mBoxMinY = spot.mBox[1];
        mBoxMaxX = spot.mBox[2];
        mBoxMaxY = spot.mBox[3];
        if (peg->mBallStopReset)
            mStuckCount = 0;
        return;
    }
    PlaceAt(at.x, at.y);
    RespondToPeg(peg);
    PegSpot& spot = spots.mSpot[spots.mNext];
    spots.mNext ^= 1;
    spot.mPeg = peg;
    spot.mAt[0] = atX;
    spot.mAt[1] = atY;
    spot.mNormal[0] = -mLastNormal.x;
    spot.mNormal[1] = -mLastNormal.y;
    spot.mPos[0] = mX;
    spot.mPos[1] = mY;
    spot.mBox[0] = mBoxMinX;
    spot.mBox[1] = mBoxMinY;
    spot.mBox[2] = mBoxMaxX;
    spot.mBox[3] = mBoxMaxY;
}

void Ball::DoBallBallCollision(Ball* other)
{
    float dist = 0;
    const QuibVector2 n = UnitTowards(mX, mY, other->mX, other->mY, dist);
    const QuibVector2 relative(mVelX - other->mVelX, mVelY - other->mVelY);
    const float impulse = Dot(relative, n) * kBallBallShare * 2;
    mImpactSpeed = other->mImpactSpeed = std::fabs(impulse);
    const float half = impulse / 2;
    mVelX -= half * n.x;
    mVelY -= half * n.y;
    other->mVelX += half * n.x;
    other->mVelY += half * n.y;
    const float pen = mRadius + other->mRadius - dist;
    if (pen > 0) {
        other->Translate(pen / 2 * n.x, pen / 2 * n.y);
        Translate(-pen / 2 * n.x, -pen / 2 * n.y);
    }
    NotifyContact(other);
}

void Ball::DoBallCollision(Ball* other)
{
    if (mIsStatic && other->mIsStatic)
        return;
    if (mIsStatic)
        other->DoBallPegCollision(this);
    else if (other->mIsStatic)
        DoBallPegCollision(other);
    else
        DoBallBallCollision(other);
}

bool Ball::CheckBallCollision(Ball* other)
{
    const float reach = mRadius + other->mRadius - kSkin;
    const float dx = other->mX - mX;
    const float dy = other->mY - mY;
    if (reach * reach < dx * dx + dy * dy)
        return false;
    DoBallCollision(other);
    return true;
}

bool Ball::CheckCollision(const QuibVector2& pos, const QuibVector2& vel, float radius, float& time,
                          QuibVector2& contact)
{
    return SweepCircle(*this, pos, vel, radius, time, contact);
}

bool Ball::CheckCollision(PhysObj* obj, float timeBound, float margin)
{
    if (obj->mShape != SHAPE_CIRCLE && obj->mShape != SHAPE_POLY)
        return false;
    Contact contact;
    float time = timeBound;
    return SweptTest(obj, QuibVector2(mX, mY), QuibVector2(mVelX, mVelY), mRadius + margin, time, contact);
}

} // namespace Quib

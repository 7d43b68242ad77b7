/*
 * Models a straight segment that balls collide with, together with its editor picking and drawing.
 * Init derives the delta, box, normal and line constant that every test reads, and SetPos keeps
 * them in step when the segment moves. CheckCollision rejects by box, then checks overlap, then
 * runs swept tests against the edge and the ends, each lowering the time bound. The static
 * mAllowKissCollision flag lets one graze pass and is cleared by it.
 */
#include "game/playfield/Line.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Saturate.h"
#include "framework/graphics/Graphics.h"

namespace Quib {

namespace {

// Reach of the quick box rejection beyond the ball's own extent.
constexpr float kBoxMargin = 20;
// The range of the swept reach: within it a few float steps of rounding
// are thousandths of a unit, far below the spare unit.
constexpr float kReachRange = 1.0e5f;
// Inputs beyond these speeds or times make SweptReach give up and return infinity.
constexpr float kReachSpeed = 1.0e4f;
constexpr float kReachTime = 100;
// The skin kept between a resting ball and what it touches.
constexpr float kSkin = 0.01f;
// Slower separation than this is still tested: a ball rolling on a segment
// must keep finding it.
constexpr float kMaxAwaySpeed = 0.2f;
// Editor pick distances from the segment, strict and loose.
constexpr float kNearTolerance = 5;
constexpr float kLooseTolerance = 20;
constexpr float kOutlineGap = 3;

// Outcode bits of a point against a rectangle.
constexpr int kLeftOf = 1;
constexpr int kAbove = 2;
constexpr int kRightOf = 4;
constexpr int kBelow = 8;

// Example: against the rectangle at (0, 0) of size 10 by 10, the point (-2, 15) gives kLeftOf |
// kBelow = 9. Points on the edges count as inside.
int OutCode(float x, float y, const TRect<int>& rect)
{
    int code = 0;
    if (x < float(rect.mX))
        code |= kLeftOf;
    if (y < float(rect.mY))
        code |= kAbove;
    if (x > float(rect.mX + rect.mWidth))
        code |= kRightOf;
    if (y > float(rect.mY + rect.mHeight))
        code |= kBelow;
    return code;
}

} // namespace

bool Line::mAllowKissCollision = false;

Line::Line()
{
    mShape = SHAPE_LINE;
}

Line::Line(float x1, float y1, float x2, float y2) : Line()
{
    Init(x1, y1, x2, y2);
}

Line::~Line() = default;

int Line::GetClass()
{
    return CLASS_LINE;
}

void Line::Init(float x1, float y1, float x2, float y2)
{
    mX1 = x1;
    mY1 = y1;
    mX2 = x2;
    mY2 = y2;
    // The delta is kept so SetPos can move the segment without changing its length or direction.
    mDX = x2 - x1;
    mDY = y2 - y1;
    CalcBox();
    // Steep segments are range-tested along y, the others along x.
    mSteep = std::fabs(y1 - y2) > std::fabs(x1 - x2);
    // The normal is the direction turned a quarter turn, and n · p + c is then the signed
    // distance. For example, (0, 0) to (10, 0) gives normal (0, 1) and constant 0, so (5, 3) lies
    // 3 in front.
    mNormal = QuibVector2(y1 - y2, x2 - x1).Normalize();
    mLineConst = -(x1 * mNormal.x + y1 * mNormal.y);
}

void Line::CalcBox()
{
    SetBox(std::min(mX1, mX2), std::min(mY1, mY2), std::max(mX1, mX2), std::max(mY1, mY2));
}

void Line::SetPos(float x, float y)
{
    mX1 = x;
    mY1 = y;
    mX2 = x + mDX;
    mY2 = y + mDY;
    // Only the constant changes, because a move keeps the direction and so the normal still holds.
    mLineConst = -(mX1 * mNormal.x + mY1 * mNormal.y);
    CalcBox();
}

void Line::Translate(float dx, float dy)
{
    SetPos(mX1 + dx, mY1 + dy);
}

void Line::SetVelocity(float vx, float vy)
{
    mVelX = vx;
    mVelY = vy;
}

float Line::GetXPos()
{
    return mX1;
}

float Line::GetYPos()
{
    return mY1;
}

bool Line::InRange(float x, float y) const
{
    // Checks only the extent along the dominant axis, not the distance from the line.
    if (mSteep)
        return y >= mBoxMinY && y <= mBoxMaxY;
    return x >= mBoxMinX && x <= mBoxMaxX;
}

bool Line::CheckCollision(const QuibVector2& pos, const QuibVector2& vel, float radius, float& time,
                          QuibVector2& contact, QuibVector2& normal, QuibVector2& hitVel, bool testSecondEnd)
{
    // Coarse reject when the ball's box, widened by the margin, misses the segment's box.
    if (mBoxMinX - kBoxMargin > pos.x + radius || pos.x - radius > mBoxMaxX + kBoxMargin ||
        mBoxMinY - kBoxMargin > pos.y + radius || pos.y - radius > mBoxMaxY + kBoxMargin)
        return false;
    if (CheckPenetration(pos, radius, contact, normal, hitVel)) {
        time = 0;
        return true;
    }
    // Each step lowers the bound for the next, so the earliest contact wins
    // and an equal time keeps the earlier step's answer.
    bool hit = CheckEdgeTimeCollision(pos, vel, radius, contact, normal, hitVel, time);
    hit |= CheckVertexTimeCollision(pos, vel, radius, time, contact, mX1, mY1, normal, hitVel);
    // With testSecondEnd false, the second end point is left out of the swept tests.
    if (testSecondEnd)
        hit |= CheckVertexTimeCollision(pos, vel, radius, time, contact, mX2, mY2, normal, hitVel);
    return hit;
}

float Line::SweptReach(const QuibVector2& pos, const QuibVector2& vel, float radius, float time, float minX,
                       float minY, float maxX, float maxY)
{
    auto inRange = [](float value, float range) { return std::fabs(value) < range; };
    const bool sane = inRange(pos.x, kReachRange) && inRange(pos.y, kReachRange) && inRange(vel.x, kReachSpeed) &&
        inRange(vel.y, kReachSpeed) && radius >= 0 && radius < kReachSpeed && time >= 0 && time <= kReachTime &&
        inRange(minX, kReachRange) && inRange(minY, kReachRange) && inRange(maxX, kReachRange) &&
        inRange(maxY, kReachRange);
    if (!sane)
        return std::numeric_limits<float>::infinity();
    // The sum of absolute speeds bounds the distance moved. Example: radius 5, time 2 and velocity
    // (3, -4) reach 5 + 14 plus the spare.
    return radius + time * (std::fabs(vel.x) + std::fabs(vel.y)) + kReachSpare;
}

bool Line::CheckPenetration(const QuibVector2& pos, float radius, QuibVector2& contact, QuibVector2& normal,
                            QuibVector2& hitVel)
{
    float dist = mNormal.x * pos.x + mNormal.y * pos.y + mLineConst;
    // The ball is too far from the infinite line for any overlap, allowing for the skin.
    if (std::fabs(dist) > radius - kSkin)
        return false;
    if (mSteep ? pos.y + radius < mBoxMinY || pos.y - radius > mBoxMaxY
               : pos.x + radius < mBoxMinX || pos.x - radius > mBoxMaxX)
        return false;
    QuibVector2 crossing;
    // How many points the skin-shrunk circle cuts on the segment tells the two cases apart.
    const int crossings = CircleIntersect(pos.x, pos.y, radius - kSkin, &crossing, nullptr);
    if (crossings == 0)
        return false;

    if (crossings == 2) {
        // The interior passes through the circle: out along the normal.
        QuibVector2 n = mNormal;
        if (!mOneSided && dist < 0) {
            n = QuibVector2(-n.x, -n.y);
            dist = -dist;
        }
        // contact returns the corrected centre. Radius 10 at distance 4 moves it 6 along the
        // normal until it just touches. A one-sided line keeps its normal, so the ball goes to its
        // front.
        const float push = radius - dist;
        contact = QuibVector2(pos.x + push * n.x, pos.y + push * n.y);
        normal = n;
        CalcEdgeHitVelocity(n, hitVel);
        return true;
    }

    // One end point lies inside the circle: out away from it.
    const float d1 = (mX1 - pos.x) * (mX1 - pos.x) + (mY1 - pos.y) * (mY1 - pos.y);
    const float d2 = (mX2 - pos.x) * (mX2 - pos.x) + (mY2 - pos.y) * (mY2 - pos.y);
    // The nearer end is the one inside the circle; equal distances choose the second end.
    const bool firstNearer = d2 > d1;
    const float ex = firstNearer ? mX1 : mX2;
    const float ey = firstNearer ? mY1 : mY2;
    QuibVector2 w(ex - crossing.x, ey - crossing.y);
    // A crossing exactly at the end gives no direction, so the step becomes a skin's length along
    // the segment, away from the other end.
    if (w.x == 0 && w.y == 0) {
        const float ox = firstNearer ? mX2 : mX1;
        const float oy = firstNearer ? mY2 : mY1;
        const QuibVector2 away = QuibVector2(ex - ox, ey - oy).Normalize();
        w = QuibVector2(kSkin * away.x, kSkin * away.y);
    }
    contact = QuibVector2(pos.x + w.x, pos.y + w.y);
    normal = QuibVector2(contact.x - ex, contact.y - ey).Normalize();
    // The extra skin leaves the centre a skin clear of the end.
    contact = QuibVector2(contact.x + kSkin * normal.x, contact.y + kSkin * normal.y);
    CalcVertexHitVelocity(normal, hitVel);
    return true;
}

bool Line::CheckEdgeTimeCollision(const QuibVector2& pos, const QuibVector2& vel, float radius,
                                  QuibVector2& contact, QuibVector2& normal, QuibVector2& hitVel, float& time)
{
    QuibVector2 n = mNormal;
    float lineConst = mLineConst;
    // A two-sided line turns its normal toward the ball's side.
    if (!mOneSided && (pos.x - mX1) * n.x + (pos.y - mY1) * n.y < 0) {
        n = QuibVector2(-n.x, -n.y);
        lineConst = -lineConst;
    }
    const float speed = vel.x * n.x + vel.y * n.y;
    if (speed > kMaxAwaySpeed)
        return false;

    if (speed == 0) {
        // Sliding exactly along the segment: only a graze, and only along
        // a vertical wall, once per tick.
        if (!mAllowKissCollision || n.y != 0)
            return false;
        // The ball's rim point facing the line must fall within the segment's range.
        if (!InRange(pos.x - radius * n.x, pos.y - radius * n.y))
            return false;
        if (std::fabs(n.x * pos.x + n.y * pos.y + lineConst) > radius)
            return false;
        time = 0;
        contact = pos;
        normal = n;
        hitVel = QuibVector2();
        // Cleared so that only one graze passes until the flag is set again.
        mAllowKissCollision = false;
        return true;
    }

    // Solves n · (pos + t · vel) + c = radius - skin. Example: distance 12, radius 5 and speed -2
    // give t = (5 - 0.01 - 12) / -2 = 3.505.
    const float t = (radius - kSkin - lineConst - (n.x * pos.x + n.y * pos.y)) / speed;
    if (!(t >= 0 && t < time))
        return false;
    const float px = pos.x + t * vel.x;
    const float py = pos.y + t * vel.y;
    if (!InRange(px - radius * n.x, py - radius * n.y))
        return false;
    time = t;
    // contact is the centre at impact, nudged a skin outward.
    contact = QuibVector2(px + kSkin * n.x, py + kSkin * n.y);
    normal = n;
    CalcEdgeHitVelocity(n, hitVel);
    return true;
}

bool Line::CheckVertexTimeCollision(const QuibVector2& pos, const QuibVector2& vel, float radius, float& time,
                                    QuibVector2& contact, float vx, float vy, QuibVector2& normal,
                                    QuibVector2& hitVel)
{
    const float r = radius - kSkin;
    const float dx = pos.x - vx;
    const float dy = pos.y - vy;
    const float a = vel.x * vel.x + vel.y * vel.y;
    const float b = 2 * (vel.x * dx + vel.y * dy);
    // A quadratic in t for |pos + t · vel - end| = radius - skin.
    const float disc = b * b - 4 * a * (dx * dx + dy * dy - r * r);
    if (disc < 0)
        return false;
    // Only the entering root; a ball at rest gets no valid time here.
    const float t = (-b - std::sqrt(disc)) / (2 * a);
    if (!(t >= 0 && t < time))
        return false;
    // Backs off by the time it takes to cover one skin at this speed. Example: an end 10 ahead,
    // velocity (-1, 0) and radius 5 give t = 5.01 and backed = 5.0, which leaves the centre at
    // distance 5.
    const float backed = t - kSkin / std::sqrt(a);
    contact = QuibVector2(pos.x + backed * vel.x, pos.y + backed * vel.y);
    // A ball starting within a skin backs off below zero. Its time is held at 0, while contact
    // keeps the backed position.
    time = std::max(backed, 0.0f);
    normal = QuibVector2(contact.x - vx, contact.y - vy).Normalize();
    CalcVertexHitVelocity(normal, hitVel);
    return true;
}

void Line::CalcEdgeHitVelocity(const QuibVector2& n, QuibVector2& out)
{
    // The segment's own velocity projected on the normal; only the part along the normal reaches
    // the ball.
    const float along = n.x * mVelX + n.y * mVelY;
    out = QuibVector2(along * n.x, along * n.y);
}

void Line::CalcVertexHitVelocity(const QuibVector2& n, QuibVector2& out)
{
    // The ends pass on the same normal part of the segment's velocity.
    CalcEdgeHitVelocity(n, out);
}

int Line::CircleIntersect(float cx, float cy, float r, QuibVector2* first, QuibVector2* second)
{
    const float dx = mX2 - mX1;
    const float dy = mY2 - mY1;
    const float fx = mX1 - cx;
    const float fy = mY1 - cy;
    const float a = dx * dx + dy * dy;
    const float b = 2 * (fx * dx + fy * dy);
    // Solves |P1 + t · d - C| = r for t. Roots outside 0 to 1 miss the segment, and first gets the
    // larger root that is in range.
    const float disc = b * b - 4 * a * (fx * fx + fy * fy - r * r);
    if (disc < 0)
        return 0;
    const float root = std::sqrt(disc);
    const float roots[2] = {(root - b) / (2 * a), (-b - root) / (2 * a)};
    int count = 0;
    for (float t : roots) {
        if (!(t >= 0 && t <= 1))
            continue;
        QuibVector2* out = count == 0 ? first : second;
        if (out)
            *out = QuibVector2(mX1 + t * dx, mY1 + t * dy);
        ++count;
    }
    return count;
}

float Line::GetDistanceFromPoint(float x, float y)
{
    // Within range this is the perpendicular distance; beyond it, the distance to the nearer end.
    if (InRange(x, y))
        return std::fabs(mNormal.x * x + mNormal.y * y + mLineConst);
    const float d1 = (x - mX1) * (x - mX1) + (y - mY1) * (y - mY1);
    const float d2 = (x - mX2) * (x - mX2) + (y - mY2) * (y - mY2);
    return std::sqrt(std::min(d1, d2));
}

bool Line::IsPartlyInsideRect(const TRect<int>& rect)
{
    const int code1 = OutCode(mX1, mY1, rect);
    const int code2 = OutCode(mX2, mY2, rect);
    // An end inside the rectangle settles it, and both ends beyond the same side rule it out.
    if (code1 == 0 || code2 == 0)
        return true;
    if ((code1 & code2) != 0)
        return false;
    const float left = float(rect.mX);
    const float top = float(rect.mY);
    const float right = float(rect.mX + rect.mWidth);
    const float bottom = float(rect.mY + rect.mHeight);
    QuibVector2 corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    QuibVector2 ends[2] = {{mX1, mY1}, {mX2, mY2}};
    const QuibVector2 axes[3] = {{1, 0}, {0, 1}, {mY1 - mY2, mX2 - mX1}};
    // Otherwise a separating axis test over x, y and the segment's normal; a gap on any axis means
    // no overlap.
    for (const QuibVector2& axis : axes) {
        float rectMin, rectMax, lineMin, lineMax;
        CalcMinMax(corners, 4, axis, rectMin, rectMax);
        CalcMinMax(ends, 2, axis, lineMin, lineMax);
        if (rectMax < lineMin || lineMax < rectMin)
            return false;
    }
    return true;
}

void CalcMinMax(QuibVector2* points, int count, const QuibVector2& axis, float& min, float& max)
{
    // Starting limits that any projection within ±1e10 replaces.
    min = 1e10f;
    max = -1e10f;
    for (int i = 0; i < count; ++i) {
        const float p = points[i].x * axis.x + points[i].y * axis.y;
        min = std::min(min, p);
        max = std::max(max, p);
    }
}

void Line::EditDrawOutline(Graphics* g)
{
    // Not drawn while mEditDragMode is set.
    if (mEditDragMode != 0)
        return;
    // A rectangle 3 units to either side of the segment along the normal, closed at the ends.
    const float ox = kOutlineGap * mNormal.x;
    const float oy = kOutlineGap * mNormal.y;
    const int ax = int(mX1 + ox), ay = int(mY1 + oy);
    const int bx = int(mX2 + ox), by = int(mY2 + oy);
    const int cx = int(mX2 - ox), cy = int(mY2 - oy);
    const int dx = int(mX1 - ox), dy = int(mY1 - oy);
    g->DrawLine(ax, ay, bx, by);
    g->DrawLine(bx, by, cx, cy);
    g->DrawLine(cx, cy, dx, dy);
    g->DrawLine(dx, dy, ax, ay);
}

void Line::Draw(Graphics* g)
{
    g->SetColor(Color(int(mOutlineColor)));
    // Saturating keeps far-off coordinates within int range instead of converting an out-of-range
    // float.
    g->DrawLine(SaturateToInt32(double(mX1)), SaturateToInt32(double(mY1)), SaturateToInt32(double(mX2)),
                SaturateToInt32(double(mY2)));
}

void Line::EditDrawPoints(Graphics* g)
{
    g->FillRect(int(mX1) - 1, int(mY1) - 1, 3, 3);
    g->FillRect(int(mX2) - 1, int(mY2) - 1, 3, 3);
}

bool Line::EditContains(float x, float y, bool loose)
{
    return GetDistanceFromPoint(x, y) < (loose ? kLooseTolerance : kNearTolerance);
}

bool Line::EditIntersects(const TRect<int>& rect)
{
    return IsPartlyInsideRect(rect);
}

void Line::EditGetDragMode(float x, float y)
{
    const float d1 = (x - mX1) * (x - mX1) + (y - mY1) * (y - mY1);
    const float d2 = (x - mX2) * (x - mX2) + (y - mY2) * (y - mY2);
    // When the distances are equal, the second end is picked.
    mEditDragMode = d1 < d2 ? 1 : 2;
}

void Line::EditDoPointDrag(float x, float y)
{
    // Init rebuilds the normal, box and constant for the moved end.
    if (mEditDragMode == 1)
        Init(x, y, mX2, mY2);
    else if (mEditDragMode == 2)
        Init(mX1, mY1, x, y);
}

void Line::EditReflect(float x, float y, bool horizontal, bool mirrorShape)
{
    PhysObj::EditReflect(x, y, horizontal, mirrorShape);
    // After the base reflection, mirrorShape swaps the two x (or y) coordinates, so the segment's
    // slope flips within its box.
    if (!mirrorShape)
        return;
    if (horizontal)
        Init(mX2, mY1, mX1, mY2);
    else
        Init(mX1, mY2, mX2, mY1);
}

} // namespace Quib

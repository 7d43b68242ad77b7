/*
 * Builds and runs a polygon physics object: an outline of points held relative to a centre, turned
 * into Line edges in world coordinates, one per pair of neighbouring points. Moves and path
 * rotations may update only the bounding box and set mMovePending or mRotationPending. EnsureLines
 * must run before the edges are read; PointInside, GetStandardRectF and CheckCollision call it.
 * CheckCollision joins each edge's swept test with an inside test that pushes a centre already
 * inside out through the nearest edge. Update follows the mover's angle, flips toggle images and
 * counts down the grow and flash animations.
 */
#include "game/playfield/Poly.h"

#include <algorithm>
#include <cmath>

#include "core/MTRand.h"
#include "core/OrvCommon.h"
#include "core/Saturate.h"
#include "game/playfield/BoardServices.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr double kDegreePi = 3.1415927;
// Beyond this many turns an angle change is reduced in one step; within
// it, steps of a whole turn give the same bits as ever.
constexpr float kStepWrapLimit = 4 * kTwoPi;
// Extra room around the bounding box in CheckCollision's quick reject.
constexpr float kBoxMargin = 20;
// A squared distance, so Close treats ends under 10 units apart as one point.
constexpr float kCloseGapSq = 100;
// Start value for the smallest inside depth; it stays there when no edge qualifies.
constexpr float kNoDepth = 1e7f;
// Start of each running min and max; with no edges or points the box comes out inverted.
constexpr float kEmptyBox = 1e12f;
// Length of a grow or shrink animation in ticks.
constexpr int32_t kGrowTicks = 20;
constexpr int32_t kFlashTicks = 100;
// Ticks before the end of a toggle's travel at which its image turns round.
constexpr int32_t kToggleFlipTicks = 40;
// A contact this many ticks or fewer into the path's cycle counts as the
// start of the cycle.
constexpr int32_t kToggleStartTicks = 9;
// Upper bound for an edited rectangle side.
constexpr float kMaxRectSize = 100000;
const char kToggleLogic[] = "movetoggle";

// The crossing rule of the inside test: the edge counts when it spans the
// height y and x lies left of it there.
bool CrossesRightOf(const Line& edge, float x, float y)
{
    const float y1 = edge.mY1;
    const float y2 = edge.mY2;
    // Horizontal edges never count, and the half-open span counts a vertex shared by two edges
    // once.
    if (y1 == y2 || !((y1 <= y && y < y2) || (y2 <= y && y < y1)))
        return false;
    // Example: edge (0,0)-(0,10) and point (-5,5): 5 lies in [0,10) and -5 < 0, so the edge
    // counts.
    return x < edge.mX1 + (y - y1) * (edge.mX2 - edge.mX1) / (y2 - y1);
}

} // namespace

Poly::Poly()
{
    mShape = SHAPE_POLY;
}

Poly::~Poly() = default;

int Poly::GetClass()
{
    return CLASS_POLY;
}

void Poly::AddPoint(float x, float y)
{
    mPoints.emplace_back(x, y);
}

void Poly::Close()
{
    // Needs two points. Ends 10 or more apart get the first point appended; closer ends merge by
    // moving the first point onto the last. Example: ends 12 apart add one point; ends 5 apart
    // keep the count.
    if (mPoints.size() < 2)
        return;
    const QuibVector2 first = mPoints.front();
    const QuibVector2 last = mPoints.back();
    const float gapSq = (last.x - first.x) * (last.x - first.x) + (last.y - first.y) * (last.y - first.y);
    if (gapSq >= kCloseGapSq)
        mPoints.push_back(first);
    else
        mPoints.front() = last;
    InitFromPoints();
}

void Poly::InitFromRect(float x, float y, float w, float h)
{
    // Corners sit at ±(w-1)/2 and ±(h-1)/2 about the centre, with the first repeated to close four
    // edges. Example x=0, w=11: hw=5, centre 5, corners at 0 and 10, an 11-pixel span.
    const float hw = (w - 1) / 2;
    const float hh = (h - 1) / 2;
    mPoints = {{-hw, -hh}, {-hw, hh}, {hw, hh}, {hw, -hh}, {-hw, -hh}};
    mCenterX = x + hw;
    mCenterY = y + hh;
    mIsRect = true;
    InitFromPoints();
}

void Poly::InitFromPoints()
{
    // Edge objects are rebuilt only when the point count no longer matches; otherwise the existing
    // edges are re-initialised in place. n points give n-1 edges, none for fewer than two. New
    // edges are one-sided when a normal direction is set.
    if (mPoints.size() != mLines.size() + 1) {
        const size_t edges = mPoints.size() >= 2 ? mPoints.size() - 1 : 0;
        mLines.clear();
        mLines.reserve(edges);
        for (size_t i = 0; i < edges; ++i) {
            Line* edge = new Line();
            edge->mOneSided = mNormalDir != 0;
            mLines.push_back(edge);
        }
        mLineOffsets.assign(edges, QuibVector2());
    }
    // Unrotated edges sit at centre plus point; their pending flags are cleared since the edges
    // are now current.
    if (mRotation != 0) {
        InitRotatedFromPoints(mRotation);
    } else {
        mRotationPending = false;
        mMovePending = false;
        for (size_t i = 0; i < mLines.size(); ++i) {
            const float x1 = mCenterX + mPoints[i].x;
            const float y1 = mCenterY + mPoints[i].y;
            mLines[i]->Init(x1, y1, mCenterX + mPoints[i + 1].x, mCenterY + mPoints[i + 1].y);
            // Offsets of each edge start from the centre let ActualSetPos move the edges without
            // rebuilding them.
            mLineOffsets[i] = QuibVector2(x1 - mCenterX, y1 - mCenterY);
        }
        CalcBoundingBox();
    }
    CheckConvex();
}

void Poly::InitRotatedFromPoints(float angle)
{
    // Expects mLines to hold one edge fewer than mPoints; with under two points it does nothing
    // and the pending flags stay as they were.
    if (mPoints.size() < 2)
        return;
    mRotationPending = false;
    mMovePending = false;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Example angle π/2: c=0, s=1, so point (1,0) maps to (cx, cy-1).
    auto rotatedX = [&](const QuibVector2& p) { return mCenterX + p.x * c + p.y * s; };
    auto rotatedY = [&](const QuibVector2& p) { return mCenterY + p.y * c - p.x * s; };
    for (size_t i = 0; i < mLines.size(); ++i) {
        const float x1 = rotatedX(mPoints[i]);
        const float y1 = rotatedY(mPoints[i]);
        mLines[i]->Init(x1, y1, rotatedX(mPoints[i + 1]), rotatedY(mPoints[i + 1]));
        mLineOffsets[i] = QuibVector2(x1 - mCenterX, y1 - mCenterY);
    }
    CalcBoundingBox();
}

void Poly::DelayedInitRotatedFromPoints(float angle)
{
    // Only the box is computed, from the turned points; the edges stay at their old angle until
    // EnsureLines rebuilds them.
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    float minX = kEmptyBox, minY = kEmptyBox, maxX = -kEmptyBox, maxY = -kEmptyBox;
    for (const QuibVector2& p : mPoints) {
        const float x = mCenterX + p.x * c + p.y * s;
        const float y = mCenterY + p.y * c - p.x * s;
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    SetBox(minX, minY, maxX, maxY);
    mRotationPending = true;
}

void Poly::EnsureLines()
{
    // A pending rotation wins over a pending move because the rebuild uses the current centre and
    // clears both flags.
    if (mRotationPending)
        InitRotatedFromPoints(mRotation);
    else if (mMovePending)
        ActualSetPos(mCenterX, mCenterY);
}

void Poly::CalcBoundingBox()
{
    float minX = kEmptyBox, minY = kEmptyBox, maxX = -kEmptyBox, maxY = -kEmptyBox;
    for (const SmartPtr<Line>& edge : mLines) {
        minX = std::min(minX, edge->mBoxMinX);
        minY = std::min(minY, edge->mBoxMinY);
        maxX = std::max(maxX, edge->mBoxMaxX);
        maxY = std::max(maxY, edge->mBoxMaxY);
    }
    SetBox(minX, minY, maxX, maxY);
}

void Poly::CheckConvex()
{
    const size_t count = mPoints.size();
    // With two points or fewer, mClosed and mConvex keep their old values. The outline counts as
    // closed only if the first and last points are exactly equal.
    if (count <= 2)
        return;
    const QuibVector2 first = mPoints.front();
    const QuibVector2 last = mPoints.back();
    mClosed = first.x == last.x && first.y == last.y;
    if (!mClosed) {
        mConvex = false;
        return;
    }
    // Starts from the closing edge, from the second-to-last point to the first, so the turn at the
    // first point is checked too.
    QuibVector2 prev(first.x - mPoints[count - 2].x, first.y - mPoints[count - 2].y);
    int turn = 0;
    mConvex = true;
    for (size_t i = 1; i < count; ++i) {
        const QuibVector2 cur(mPoints[i].x - mPoints[i - 1].x, mPoints[i].y - mPoints[i - 1].y);
        const float cross = prev.x * cur.y - prev.y * cur.x;
        // Collinear neighbours (zero cross product) are skipped. Any turn opposite to the first
        // one found makes the outline concave; a square's four turns share one sign.
        if (cross != 0) {
            const int sign = cross > 0 ? 1 : -1;
            if (turn == 0)
                turn = sign;
            else if (sign != turn)
                mConvex = false;
        }
        prev = cur;
    }
}

void Poly::SetNormalDir(int32_t dir)
{
    // Flipping the sign reverses the point order, which flips every edge's direction; setting 0
    // from a nonzero value makes the edges two-sided.
    if (mNormalDir == -dir) {
        ReverseLines();
    } else if (dir == 0) {
        for (SmartPtr<Line>& edge : mLines)
            edge->mOneSided = false;
    }
    mNormalDir = dir;
}

void Poly::ReverseLines()
{
    std::reverse(mPoints.begin(), mPoints.end());
    InitFromPoints();
}

void Poly::SetRotation(float angle)
{
    // Compared before canonical wrapping; the mover's mRotation is then given the same wrapped
    // angle.
    if (angle == mRotation)
        return;
    angle = GetCanonicalAngleRad(angle);
    mRotation = angle;
    mDrawAngle = angle;
    if (mMover)
        mMover->mRotation = angle;
    InitRotatedFromPoints(mRotation);
}

void Poly::SetScale(float scale)
{
    // Rejects zero, negatives and NaN. Scaling is relative to the current scale: going from 2 to 3
    // multiplies every point by 1.5.
    if (!(scale > 0))
        return;
    const float factor = scale / mScale;
    for (QuibVector2& p : mPoints) {
        p.x *= factor;
        p.y *= factor;
    }
    mScale = scale;
    InitFromPoints();
}

void Poly::MoveCenterTo(float x, float y)
{
    // Moves the reference centre without moving the outline: points and image offset shift by the
    // opposite amount. Example: centre (10,10) to (12,10) turns point (0,0) into (-2,0), still at
    // world x 10. The mover is translated by the full delta.
    const float dx = x - mCenterX;
    const float dy = y - mCenterY;
    for (QuibVector2& p : mPoints) {
        p.x -= dx;
        p.y -= dy;
    }
    mImageDX -= dx;
    mImageDY -= dy;
    if (mMover)
        mMover->Translate(dx, dy);
    mCenterX = x;
    mCenterY = y;
    InitFromPoints();
}

void Poly::SetPos(float x, float y)
{
    // The base object moves at once, but the edges only get mMovePending and move later in
    // EnsureLines through ActualSetPos.
    PhysObj::Translate(x - mCenterX, y - mCenterY);
    mCenterX = x;
    mCenterY = y;
    mMovePending = true;
}

void Poly::ActualSetPos(float x, float y)
{
    PhysObj::Translate(x - mCenterX, y - mCenterY);
    mCenterX = x;
    mCenterY = y;
    mMovePending = false;
    // Edges keep their shape and are placed at centre plus their stored offset.
    for (size_t i = 0; i < mLines.size(); ++i)
        mLines[i]->SetPos(mCenterX + mLineOffsets[i].x, mCenterY + mLineOffsets[i].y);
}

void Poly::Translate(float dx, float dy)
{
    // Goes through SetPos, so the edges move lazily here too.
    SetPos(mCenterX + dx, mCenterY + dy);
}

void Poly::SetVelocity(float vx, float vy)
{
    for (SmartPtr<Line>& edge : mLines)
        edge->SetVelocity(vx, vy);
}

QuibVector2 Poly::GetCenter()
{
    return QuibVector2(mCenterX, mCenterY);
}

float Poly::GetXPos()
{
    return mCenterX;
}

float Poly::GetYPos()
{
    return mCenterY;
}

bool Poly::PointInside(float x, float y)
{
    EnsureLines();
    // Even-odd rule: an odd count of edges crossed to the right of the point means inside.
    int crossings = 0;
    for (const SmartPtr<Line>& edge : mLines)
        crossings += CrossesRightOf(*edge, x, y) ? 1 : 0;
    return crossings % 2 == 1;
}

bool Poly::GetStandardRect(TRect<int>& rect)
{
    TRect<double> exact;
    // Relies on InitFromRect's point order: edge 0 starts at the top-left corner and edge 2 at the
    // bottom-right. Width and height are the corner differences, w-1 and h-1, each passed through
    // SaturateToInt32.
    if (!GetStandardRectF(exact))
        return false;
    const Line& topLeft = *mLines[0];
    const Line& bottomRight = *mLines[2];
    rect = TRect<int>(SaturateToInt32(double(topLeft.mX1)), SaturateToInt32(double(topLeft.mY1)),
                      SaturateToInt32(double(bottomRight.mX1 - topLeft.mX1)),
                      SaturateToInt32(double(bottomRight.mY1 - topLeft.mY1)));
    return true;
}

bool Poly::GetStandardRectF(TRect<double>& rect)
{
    // Only an unrotated four-edge outline marked by InitFromRect qualifies.
    if (!mIsRect || mLines.size() != 4 || mRotation != 0)
        return false;
    EnsureLines();
    const Line& topLeft = *mLines[0];
    const Line& bottomRight = *mLines[2];
    rect = TRect<double>(topLeft.mX1, topLeft.mY1, double(bottomRight.mX1) - topLeft.mX1,
                         double(bottomRight.mY1) - topLeft.mY1);
    return true;
}

bool Poly::CheckCollision(const QuibVector2& pos, const QuibVector2& vel, float radius, float& time,
                          QuibVector2& contact, QuibVector2& normal, QuibVector2& hitVel, QuibVector2& spinVel)
{
    // Quick reject: the ball's box, grown by its radius, misses the polygon's box widened by
    // kBoxMargin.
    if (mBoxMinX - kBoxMargin > pos.x + radius || pos.x - radius > mBoxMaxX + kBoxMargin ||
        mBoxMinY - kBoxMargin > pos.y + radius || pos.y - radius > mBoxMaxY + kBoxMargin)
        return false;
    EnsureLines();

    // A brick's far edges need no swept test, and a centre clearly outside
    // the box is not inside the outline.
    const float reach = Line::SweptReach(pos, vel, radius, time, mBoxMinX, mBoxMinY, mBoxMaxX, mBoxMaxY);
    const float spare = Line::kReachSpare;
    // outsideBox holds only when reach is finite and the centre lies more than kReachSpare beyond
    // the box.
    const bool outsideBox = std::isfinite(reach) && (pos.x < mBoxMinX - spare || pos.x > mBoxMaxX + spare ||
                                                     pos.y < mBoxMinY - spare || pos.y > mBoxMaxY + spare);
    // A centre that the polygon's own motion carried inside finds no swept
    // contact; only closed outlines with outward normals have an inside.
    const bool insideTest = mNormalDir == 1 && mClosed && !outsideBox;
    // minDepth and deepest track the edge the centre lies least deep behind, which is the shortest
    // way out.
    float minDepth = kNoDepth;
    Line* deepest = nullptr;
    int crossings = 0;
    bool hit = false;
    for (const SmartPtr<Line>& ptr : mLines) {
        Line* edge = ptr.Get();
        // All edges write into the same time, contact, normal and hitVel outputs.
        if (!edge->IsOutOfReach(pos, reach) && edge->CheckCollision(pos, vel, radius, time, contact, normal, hitVel, false))
            hit = true;
        if (!insideTest)
            continue;
        // Depth is minus the signed distance along the edge normal, so it is positive when the
        // centre is behind the edge.
        const float depth = -((pos.x - edge->mX1) * edge->mNormal.x + (pos.y - edge->mY1) * edge->mNormal.y);
        // For a concave outline, crossing parity decides inside, and only edges the centre lies
        // behind can become the exit edge.
        if (!mConvex) {
            crossings += CrossesRightOf(*edge, pos.x, pos.y) ? 1 : 0;
            if (!(depth > 0))
                continue;
        }
        if (depth < minDepth) {
            minDepth = depth;
            deepest = edge;
        }
    }

    // A convex outline holds the centre when the centre is behind every edge, that is, when the
    // smallest depth is above zero.
    const bool inside = insideTest && (mConvex ? minDepth > 0 : crossings % 2 == 1);
    // A contact already found at time 0 is kept. Otherwise the contact lies radius plus depth
    // along the exit normal from the centre. Example: depth 2, radius 6, normal (0,-1), pos (0,0)
    // gives contact (0,-8).
    if (inside && deepest && time != 0) {
        const QuibVector2 n = deepest->mNormal;
        const float push = radius + minDepth;
        time = 0;
        contact = QuibVector2(pos.x + push * n.x, pos.y + push * n.y);
        deepest->CalcEdgeHitVelocity(n, hitVel);
        normal = n;
    } else if (!hit) {
        return false;
    }

    // Rotation adds the surface speed at the contact to whatever spinVel already holds. Example:
    // mAngularVel 0.1 with the contact 10 below the centre adds 1 to x.
    if (mAngularVel != 0) {
        spinVel.x += mAngularVel * (contact.y - mCenterY);
        spinVel.y -= mAngularVel * (contact.x - mCenterX);
    }
    return true;
}

float Poly::WrapAngleChange(float change)
{
    // An infinite change has no direction to pass on.
    if (!std::isfinite(change))
        return 0;
    // Beyond four turns fmod reduces the change first, then whole turns are stepped off into [-π,
    // π]. Example: 7 becomes about 0.717; 100 becomes 5.752 after fmod, then about -0.531.
    if (std::fabs(change) > kStepWrapLimit)
        change = std::fmod(change, kTwoPi);
    while (change > kPi)
        change -= kTwoPi;
    while (change < -kPi)
        change += kTwoPi;
    return change;
}

void Poly::Update()
{
    PhysObj::Update();

    // After the base update, a changed mover angle becomes mAngularVel, wrapped to at most a half
    // turn. It is applied only to the box; the edges follow in EnsureLines.
    if (mMover) {
        const float angle = mMover->mCurRotation;
        if (angle != mRotation) {
            mAngularVel = WrapAngleChange(angle - mRotation);
            mRotation = angle;
            mDrawAngle = angle;
            DelayedInitRotatedFromPoints(angle);
        } else {
            mAngularVel = 0;
        }
    }

    // Toggle objects flip their image kToggleFlipTicks before the end of their travel. Negating
    // mImageDX mirrors the offset along with the image.
    if (mLogic == kToggleLogic && mPendingMoveTicks == kToggleFlipTicks) {
        mImageMirror = !mImageMirror;
        mImageDX = -mImageDX;
        AddBubbles(SOUND_FLIP);
    }

    // While flashing after a grow, mFlashCount is reset each grow tick, so once growing ends it
    // counts down from kFlashTicks - 1. A shrink hides the object on its last tick.
    if (mGrowCount > 0) {
        --mGrowCount;
        if (mGrowType & GROW_SHRINKING)
            mVisible = mGrowCount != 0;
        else if ((mGrowType & GROW_FLASH_AFTER) && mFlashAfterGrow)
            mFlashCount = kFlashTicks;
    }
    if (mFlashCount > 0)
        --mFlashCount;
}

bool Poly::IsUpdateIdle()
{
    // Not idle while a grow or flash animation runs.
    return PhysObj::IsUpdateIdle() && mGrowCount <= 0 && mFlashCount <= 0;
}

void Poly::UpdateSlowMo(float fraction)
{
    if (!mMover)
        return;
    // The mover's angle is put back after the in-between step so the next full update starts from
    // the same value. Edges are built at the in-between angle, but mRotation is left unchanged.
    const float saved = mMover->mCurRotation;
    PhysObj::UpdateSlowMo(fraction);
    const float angle = mMover->mCurRotation;
    mMover->mCurRotation = saved;
    mDrawAngle = angle;
    if (angle != mRotation)
        InitRotatedFromPoints(angle);
}

void Poly::NotifyCollision(PhysObj*)
{
    // The positive-period check also keeps the modulo below from dividing by zero.
    if (mLogic != kToggleLogic || mMoving || !mMover || mMover->mPeriod <= 0)
        return;
    float target;
    // Example: period 200 with mMoveUpdateCnt 405 gives 5, within kToggleStartTicks, so the toggle
    // heads to 0.5 unmirrored; 420 gives 20, so it heads to 0 mirrored.
    if (mMoveUpdateCnt % mMover->mPeriod > kToggleStartTicks) {
        if (!mImageMirror) {
            mImageMirror = true;
            mImageDX = -mImageDX;
        }
        target = 0;
    } else {
        if (mImageMirror) {
            mImageMirror = false;
            mImageDX = -mImageDX;
        }
        target = 0.5f;
    }
    SetMovingPercent(target, false);
    AddBubbles(SOUND_BUBBLES);
}

void Poly::SetActiveWithGrowAnim(bool active)
{
    // shown treats an object in the middle of shrinking as already hidden. No animation starts
    // when SetActive leaves visibility as shown was.
    const bool shown = mVisible && !(mGrowCount != 0 && (mGrowType & GROW_SHRINKING));
    SetActive(active);
    if (shown == mVisible)
        return;
    if (active) {
        mGrowType &= ~GROW_SHRINKING;
    } else {
        // A shrink keeps the object visible until Update clears mVisible when mGrowCount reaches
        // zero.
        mGrowType |= GROW_SHRINKING;
        mVisible = true;
    }
    mGrowCount = kGrowTicks;
    Wake();
}

void Poly::AddBubbles(int32_t sound)
{
    BoardServices* board = GetBoardServices();
    // Simulation copies and objects without board services make no sound or bubbles and draw no
    // random numbers.
    if (mSimCopy || !board)
        return;
    if (sound >= 0)
        board->AddSound(sound, 0, 0, 0, 30, -1);
    // Positions from a damaged record may lie far outside the int range.
    const int64_t x0 = SaturateToInt32(double(mImageMirror ? mBoxMaxX : mBoxMinX));
    const int64_t y0 = SaturateToInt32(double(mCenterY));
    // Two to four bubbles, each within 10 units of the left box edge (the right when mirrored), at
    // the centre height.
    const int32_t count = int32_t(Rand() % 3) + 2;
    for (int32_t i = 0; i < count; ++i) {
        // One draw after another: the order is part of the game's state.
        const int64_t x = int64_t(Rand() % 21) + x0 - 10;
        const int64_t y = int64_t(Rand() % 21) + y0 - 10;
        int32_t* startCounter = board->AddBubble(float(x), float(y));
        // The start value, 0 down to -19, is drawn even when no counter comes back, so the random
        // sequence stays the same.
        const int32_t start = -int32_t(Rand() % 20);
        if (startCounter)
            *startCounter = start;
    }
}

bool Poly::EditGetSetValHook(const std::string& key, bool set)
{
    // Checked before the base call, which gets the key first; mMover is tested again afterwards.
    const bool moverKey = mMover && EditKeyPrefix(key, "mover_");
    if (PhysObj::EditGetSetValHook(key, set)) {
        // The polygon's rotation stays the angle offset of its path.
        if (moverKey && mMover)
            mMover->mRotation = mRotation;
        return true;
    }
    return EditPolyKey(key, set);
}

bool Poly::EditPolyKey(const std::string& key, bool set)
{
    if (key == "poly_convex")
        return EditValSyncBool(mConvex);
    if (key == "poly_imagetile")
        return EditValSyncBool(mImageTile);
    if (key == "poly_imagemirror")
        return EditValSyncBool(mImageMirror);
    if (key == "poly_growtype")
        return EditValSyncNum(mGrowType);
    if (key == "poly_width" || key == "poly_height")
        return EditSizeKey(key == "poly_width", set);
    // Without an edit value, the three remaining keys report handled but change nothing.
    if (!mEditVal)
        return key == "poly_normaldir" || key == "poly_rotation" || key == "poly_scale";
    if (key == "poly_normaldir") {
        // Clamped to -1, 0 or 1.
        if (set)
            SetNormalDir(std::clamp(GetEditValInt(), -1, 1));
        else
            SetEditValNum(mNormalDir);
        return true;
    }
    if (key == "poly_rotation") {
        // Editor angles are degrees: 90 becomes π/2 radians, which SetRotation then wraps.
        if (set)
            SetRotation(float(GetEditValNum() * kDegreePi / 180));
        else
            SetEditValNum(180 * double(mRotation) / kDegreePi);
        return true;
    }
    if (key == "poly_scale") {
        if (set)
            SetScale(float(GetEditValNum()));
        else
            SetEditValNum(mScale);
        return true;
    }
    return false;
}

bool Poly::EditSizeKey(bool width, bool set)
{
    // Only an unrotated rectangle as InitFromRect builds it has a size.
    if (!mIsRect || mPoints.size() != 5 || mLines.size() != 4 || mRotation != 0)
        return false;
    // The side lengths undo InitFromRect's w-1: corners at -5 and 5 give 11.
    float w = std::fabs(mPoints[2].x - mPoints[0].x) + 1;
    float h = std::fabs(mPoints[2].y - mPoints[0].y) + 1;
    // Syncs only the requested side, bounded 1 to kMaxRectSize; the other side keeps its current
    // value.
    EditValSyncNum(width ? w : h, 1, kMaxRectSize);
    if (set && mEditVal)
        InitFromRect(mCenterX - (w - 1) / 2, mCenterY - (h - 1) / 2, w, h);
    return true;
}

} // namespace Quib

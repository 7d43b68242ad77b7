#pragma once
// A straight segment of the play field: an invisible wall or guide of its
// own, and the edge of every polygon, the launcher and bricks. Its central
// service is the swept test of a moving circle against it: whether and when
// within the rest of the tick the circle first touches the segment's
// interior or an end point, or whether it already overlaps it.
//
// The swept tests run for every candidate in every collision pass of every
// ball, so they allocate nothing and reject by the box first. Times are
// fractions of the rest of the tick; the time passed in is the earliest
// contact found so far, and only a strictly earlier contact (or an overlap)
// replaces it.
#include "framework/graphics/QuibVector.h"
#include "framework/graphics/Rect.h"
#include "game/playfield/PhysObj.h"

namespace Quib {

class Line : public PhysObj {
public:
    // No end points until Init or a record gives them.
    Line();
    Line(float x1, float y1, float x2, float y2);
    ~Line() override;

    // The line record: end points, velocity and sidedness; snapshots of the
    // computer opponent add the derived values.
    void SyncState(DataSync& sync) override;
    // The box, end points and derived values as they stand.
    void SyncShape(DataSync& sync) override;
    int GetClass() override;
    void EditDrawOutline(Graphics* g) override;
    void EditDrawPoints(Graphics* g) override;
    // The segment in the outline colour.
    void Draw(Graphics* g) override;
    bool EditContains(float x, float y, bool loose) override;
    bool EditIntersects(const TRect<int>& rect) override;
    void EditGetDragMode(float x, float y) override;
    void EditDoPointDrag(float x, float y) override;
    void EditReflect(float x, float y, bool horizontal, bool mirrorShape) override;
    // Moves the segment rigidly so that its first end point is (x, y).
    void SetPos(float x, float y) override;
    void Translate(float dx, float dy) override;
    void SetVelocity(float vx, float vy) override;
    // The first end point.
    float GetXPos() override;
    float GetYPos() override;

    // End points, box, range axis, unit normal and line constant.
    void Init(float x1, float y1, float x2, float y2);

    // The full swept test: overlap, interior, first end, and (when asked)
    // second end. Polygon edges leave the second end to the next edge.
    bool CheckCollision(const QuibVector2& pos, const QuibVector2& vel, float radius, float& time,
                        QuibVector2& contact, QuibVector2& normal, QuibVector2& hitVel, bool testSecondEnd);
    // How far from its centre a circle of the radius moving by vel can meet
    // anything within time, with a unit to spare for rounding; infinite,
    // which rejects nothing, unless the centre, the speed, the radius and
    // the box (min x, min y, max x, max y) of what it is tested against lie
    // in a range where rounding stays far below that unit.
    static float SweptReach(const QuibVector2& pos, const QuibVector2& vel, float radius, float time, float minX,
                            float minY, float maxX, float maxY);
    static constexpr float kReachSpare = 1;
    // The segment's box lies beyond the reach of pos: CheckCollision would
    // find nothing.
    bool IsOutOfReach(const QuibVector2& pos, float reach) const
    {
        return mBoxMinX > pos.x + reach || pos.x - reach > mBoxMaxX || mBoxMinY > pos.y + reach ||
            pos.y - reach > mBoxMaxY;
    }
    // An overlap now, with the centre position that frees the circle.
    bool CheckPenetration(const QuibVector2& pos, float radius, QuibVector2& contact, QuibVector2& normal,
                          QuibVector2& hitVel);
    bool CheckEdgeTimeCollision(const QuibVector2& pos, const QuibVector2& vel, float radius, QuibVector2& contact,
                                QuibVector2& normal, QuibVector2& hitVel, float& time);
    bool CheckVertexTimeCollision(const QuibVector2& pos, const QuibVector2& vel, float radius, float& time,
                                  QuibVector2& contact, float vx, float vy, QuibVector2& normal,
                                  QuibVector2& hitVel);
    // The segment's velocity projected on the normal.
    void CalcEdgeHitVelocity(const QuibVector2& n, QuibVector2& out);
    void CalcVertexHitVelocity(const QuibVector2& n, QuibVector2& out);
    // How many times (0, 1, 2) the circle crosses the segment, and where.
    int CircleIntersect(float cx, float cy, float r, QuibVector2* first, QuibVector2* second);
    float GetDistanceFromPoint(float x, float y);
    bool IsPartlyInsideRect(const TRect<int>& rect);

    float mDX = 0; // x2 - x1
    float mDY = 0; // y2 - y1
    float mX1 = 0;
    float mX2 = 0;
    float mY1 = 0;
    float mY2 = 0;
    float mVelX = 0;
    float mVelY = 0;
    QuibVector2 mNormal;    // unit (y1 - y2, x2 - x1)
    float mLineConst = 0;   // n . p + mLineConst is the signed distance of p
    bool mSteep = false;    // range tests along the segment use y, else x
    bool mOneSided = false; // else the normal is turned toward the ball

    // One grazing contact along a vertical wall per ball and tick: the
    // ball's collision update sets it, the first such contact clears it.
    static bool mAllowKissCollision;

private:
    bool InRange(float x, float y) const;
    void CalcBox();
};

// The smallest and largest projection of the points on the axis.
void CalcMinMax(QuibVector2* points, int count, const QuibVector2& axis, float& min, float& max);

} // namespace Quib

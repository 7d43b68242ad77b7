#pragma once
// The solid obstacle of the play field: an outline of straight edges, open
// or closed, convex or not, that balls bounce off; also the base of the
// launcher and of bricks. The outline is kept as points relative to the
// centre, unrotated and already scaled; one Line per edge is built at the
// current position and rotation.
//
// Edges follow moves and turns lazily: SetPos and a Mover's turn only mark
// them, and EnsureLines brings them up to date. The two ways of doing so
// (rebuilding from the points after a turn, adding stored offsets after a
// move) can differ in the last bit, so when a rebuild happens is part of
// the game's results: only the tick's own readers (collision, point tests,
// records, the rules) call EnsureLines, never drawing.
#include <cstdint>
#include <string>
#include <vector>

#include "core/SmartPtr.h"
#include "framework/graphics/QuibVector.h"
#include "framework/graphics/Rect.h"
#include "game/playfield/Line.h"
#include "game/playfield/PhysObj.h"

namespace Quib {

// Bits of Poly::mGrowType beside the animation kind in its low byte.
enum PolyGrowFlag : int32_t {
    GROW_SHRINKING = 0x100,
    GROW_FLASH_AFTER = 0x1000,
};

class Poly : public PhysObj {
public:
    Poly();
    ~Poly() override;

    // The poly_* keys after the base keys.
    bool EditGetSetValHook(const std::string& key, bool set) override;
    // SyncCommon with the outline.
    void SyncState(DataSync& sync) override;
    // The box, centre, edges and their offsets as they stand, the lazily
    // kept edges not brought up to date (reading the polygon again brings
    // them up to date as it would have). The edges must be as many as the
    // object read has; other numbers are damaged data.
    void SyncShape(DataSync& sync) override;
    int GetClass() override;
    // The centre moves at once; the edges when next read.
    void SetPos(float x, float y) override;
    void Translate(float dx, float dy) override;
    // Every edge takes the velocity (the Mover's displacement of the tick).
    void SetVelocity(float vx, float vy) override;
    void Update() override;
    // No path, grow animation or flash running.
    bool IsUpdateIdle() override;
    void UpdateSlowMo(float fraction) override;
    // The "movetoggle" logic: a contact sends the polygon to the other
    // phase of its path.
    void NotifyCollision(PhysObj* ball) override;
    QuibVector2 GetCenter() override;
    float GetXPos() override;
    float GetYPos() override;
    // Appears by growing, disappears by shrinking, over 20 ticks.
    void SetActiveWithGrowAnim(bool active) override;

    // Building the outline.
    void AddPoint(float x, float y);
    // Closes the outline: a gap under 10 units is merged, a wider one gets
    // an edge of its own.
    void Close();
    void InitFromRect(float x, float y, float w, float h);
    void InitFromPoints();
    void InitRotatedFromPoints(float angle);
    // The box now, the edges at the next EnsureLines.
    void DelayedInitRotatedFromPoints(float angle);
    void EnsureLines();
    void CalcBoundingBox();
    void CheckConvex();
    // 1 normals as built, -1 reversed (the point order turns), 0 two-sided.
    void SetNormalDir(int32_t dir);
    void ReverseLines();
    void SetRotation(float angle);
    void SetScale(float scale);
    // Moves the centre and keeps the outline where it is.
    void MoveCenterTo(float x, float y);
    // Places the centre and the edges at once.
    void ActualSetPos(float x, float y);

    bool PointInside(float x, float y);
    // The axis-aligned rectangle of an unrotated InitFromRect outline;
    // false for any other outline.
    bool GetStandardRect(TRect<int>& rect);
    bool GetStandardRectF(TRect<double>& rect);

    // The swept test of a moving circle against every edge, with the
    // push-out of a centre found inside; on success the velocity of the
    // spinning material at the contact is added to spinVel.
    bool CheckCollision(const QuibVector2& pos, const QuibVector2& vel, float radius, float& time,
                        QuibVector2& contact, QuibVector2& normal, QuibVector2& hitVel, QuibVector2& spinVel);

    // The polygon record after the base section, shared with the launcher
    // and bricks, which choose whether the outline is in it. Snapshots of
    // the computer opponent carry the edges as they stand.
    void SyncCommon(DataSync& sync, bool withPoints);

    // A few bubbles at the polygon's side and a sound; nothing for the
    // computer opponent's copies or without a board. A negative sound plays
    // none.
    void AddBubbles(int32_t sound);

    // Drawing (defined apart). The edges are read as EnsureLines would
    // leave them, without bringing them up to date: drawing must not decide
    // when the lazily kept edges are rebuilt.
    void Draw(Graphics* g) override;
    void DrawShadow(Graphics* g) override;
    // Fills the outline in the fill colour and draws its edges in the
    // outline colour; a colour of 0 is skipped.
    void DrawPoly(Graphics* g, int fillColor, int outlineColor);
    // Each edge as EnsureLines would leave it: start and end point.
    struct DrawEdge {
        QuibVector2 mStart;
        QuibVector2 mEnd;
    };
    std::vector<DrawEdge> GetDrawEdges() const;
    // GetStandardRect on the edges of GetDrawEdges.
    bool GetDrawRect(TRect<int>& rect) const;

    std::vector<QuibVector2> mPoints;      // relative to the centre; closed: last = first
    std::vector<QuibVector2> mLineOffsets; // each edge's first end point from the centre, as built
    std::vector<SmartPtr<Line>> mLines;
    float mCenterX = 0;
    float mCenterY = 0;
    float mRotation = 0;   // radians
    float mAngularVel = 0; // the turn of the last tick, within -pi..pi
    float mScale = 1;      // already applied to mPoints
    float mDrawAngle = 0;  // interpolated in slow motion
    bool mIsRect = false;
    bool mConvex = true;
    bool mClosed = true;
    bool mImageTile = false;
    bool mImageMirror = false;
    int32_t mNormalDir = 1;
    int32_t mGrowCount = 0; // ticks left of a grow or shrink
    int32_t mGrowType = 0;  // animation kind with the PolyGrowFlag bits
    int32_t mFlashCount = 0;
    bool mFlashAfterGrow = true;
    bool mRotationPending = false;
    bool mMovePending = false;

    // Polygons may be dimmed; the board turns it off while paused.
    static bool mAllowDim;

private:
    void ResetRecordFields();
    void SyncOutline(DataSync& sync);
    bool EditPolyKey(const std::string& key, bool set);
    bool EditSizeKey(bool width, bool set);
    // The turn of a Mover step, brought into -pi..pi.
    static float WrapAngleChange(float change);
};

} // namespace Quib

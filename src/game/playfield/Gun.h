#pragma once
// The ball launcher at the top of the play field, one per board. Its barrel
// is a polygon of three one-sided edges, so balls bounce off it like off any
// polygon. It turns the barrel toward the angle the rules ask for by a fixed
// step per tick, estimates its own angular velocity from the recent turns,
// remembers the angle at which the aim was last held steady, holds the ball
// to be fired and fires it, and carries the aiming guide: a test ball
// simulated through the level that predicts the first contact and the path.
//
// Angles are radians; the barrel points along (cos a, -sin a), so pi/2 is
// straight up. The launcher's clock, mUpdateCnt, advances once per Update
// and wraps like the 32-bit counter it is.
//
// A ball at the rest point overlaps the tip of the barrel, so the barrel
// stays out of the collision manager that the fired ball and the guide's
// test ball move on: each would meet it on its first tick.
//
// The guide runs in every tick of aiming: each step is one tick of a test
// ball on the board's collision manager, and the steps allocate nothing (the
// path keeps its capacity from call to call).
#include <cstdint>
#include <list>
#include <vector>

#include "core/SmartPtr.h"
#include "framework/graphics/QuibVector.h"
#include "game/playfield/Ball.h"
#include "game/playfield/Poly.h"

namespace Quib {

class CollisionMgr;

class Gun : public Poly {
public:
    static constexpr float mBaseFireSpeed = 4.0f;
    // The barrel turns at most this far per tick.
    static constexpr float kTurnStep = 0.2f;

    Gun();
    ~Gun() override;

    // The polygon's record without its outline, then the launcher's own.
    void SyncState(DataSync& sync) override;
    int GetClass() override;
    void Update() override;
    // The launcher counts its ticks: never idle.
    bool IsUpdateIdle() override;
    void UpdateSlowMo(float fraction) override;

    // Back to a fresh launcher at the base launch speed, nothing loaded.
    void Clear();
    // Loads the ball, which stays out of the board until fired.
    void Reload(Ball* ball);
    bool CanFire();
    void SetFireball(bool on);
    void SetElectrified(bool on);
    // Releases the loaded ball along the barrel (empty when none is
    // loaded). With steady aim, an aim held for 30 ticks and moved at most 9
    // ticks ago counts instead of the moved one: the ball flies along the
    // held angle while the barrel stays where the player put it.
    SmartPtr<Ball> Fire(bool useSteadyAim);
    // Queues a turn toward the angle, or with immediately sets the barrel
    // there at once and drops the steady aim. False only when the angle is
    // the barrel's angle already.
    bool SetAngle(float angle, bool immediately);
    // The barrel triangle, its edges, box and the rest point of the ball.
    void CalcPoints();
    // The average turn per tick over the queued turns of the last 20 ticks.
    float CalcAngularVelocity();

    // Guide steps the dotted guide covers.
    int32_t GetMaxGuideLength();
    // Whether the guide did not show the first contact (the rules keep it
    // with the shot).
    bool NeedDrawMouseClick();
    // The guides (defined apart): the dotted guide of the aim when dotted,
    // growing back after a reload; with the bouncing guide also the dots of
    // the shot just fired and the ribbon along the simulated path.
    void DrawGuide(Graphics* g, bool dotted);
    // One dotted guide: a dot every four ticks of the launch parabola (on the
    // simulated path where there is one) from tick 6, ending in an arrow or
    // in the hit marker once the first contact is passed.
    void DoDrawGuide(Graphics* g, float x, float y, float angle, float speed, int32_t hitStep, int32_t length,
                     int32_t start, bool arrow);
    // The ribbon along the simulated path from where the dotted guide stops.
    void DrawBouncyGuide(Graphics* g);
    void SetDoBouncyGuide(bool on);
    // Simulates a test ball from the rest point: the path, the first contact
    // and whether a hole caught it.
    void UpdateBouncyGuide();
    // The first unhit visible peg a shot would touch within 120 ticks, or null.
    PhysObj* TryFindCollisionPeg();
    // The peg search's contact hook.
    static void NotifyPegSearch(PhysObj* ball, PhysObj* other);

    // The result slot of the peg search.
    static PhysObj* mTryFindCollisionPeg;

    int32_t mUpdateCnt = 0;
    float mAngle = 0;
    float mTargetAngle = 0;
    // Where a loaded ball rests and the guides start.
    float mBallX = 0;
    float mBallY = 0;
    float mFireSpeed = mBaseFireSpeed;
    // Barrel triangle: tip beyond the base line, half width of the base
    // line, distance of the base line from the pivot, and the gap between
    // base line and the loaded ball's edge. Never changed.
    float mTipLen = 30;
    float mHalfWidth = 10;
    float mBaseDist = 60;
    float mBallGap = 26;
    QuibVector2 mGuideDir;       // first-contact direction at the last measure
    float mGuideChange = 1000;   // 1000: not measured yet
    bool mMeasureGuideChange = true;
    float mSteadyCandidate = 0;  // barrel angle at the previous steady-aim check
    float mSteadyAngle = 0;      // recorded while the aim was steady
    int32_t mSteadyTick = 0;     // mUpdateCnt when mSteadyAngle was recorded
    int32_t mSteadyCount = 0;    // checks in a row with the angle unchanged
    bool mBouncyGuide = false;
    bool mGuideMissesHole = false;
    int32_t mGuideHitStep = -1;
    int32_t mGuideHoleStep = -1;
    bool mGuideHitMoving = false;
    bool mFireballGuide = false;
    bool mZenGuide = false;
    float mGuideHitX = 0;
    float mGuideHitY = 0;
    float mGuideHitAngle = 0;
    // The last shot for the guides; a speed of 0 means none.
    float mLastShotAngle = 0;
    float mLastShotX = 0;
    float mLastShotY = 0;
    float mLastShotSpeed = 0;
    SmartPtr<Ball> mBall; // the loaded ball
    std::vector<QuibVector2> mGuidePath; // test-ball centre after each guide step

    struct Turn {
        float mTurn;
        int32_t mTick;
    };
    std::list<Turn> mTurns;

private:
    void DrawHitMarker(Graphics* g, float turn);
    // Textured quads along the path, tapering at its end.
    void DrawRibbon(Graphics* g, int32_t skip);
    // A ball leaving the rest point at the launch velocity, silent.
    SmartPtr<Ball> MakeTestBall();
    // Notes the first contact of the guide; true when it involved a moving object.
    bool RecordFirstContact(int32_t step, const QuibVector2& contact, const Ball& ball,
                            const CollisionMgr& collisions);
    void MeasureGuideChange(const QuibVector2& velocity);
    void SteadyAimCheck();
    void TurnTowardTarget();
    int32_t TicksSince(int32_t tick) const;
    // An angle of more than a few turns brought within one turn, so that
    // stepping by whole turns ends; smaller angles are left as they are.
    static float ReduceLargeAngle(float angle);
};

} // namespace Quib

#pragma once
// A scene of the world's fixtures as the peer engines are given it, in
// their units: metres (10 field units each) and seconds (a tick is 1/100 s).
// Round bodies stay circles, lines and the edges of still polygons become
// segments, and each moving polygon becomes a convex body with its path
// recorded tick by tick, so that a peer can drive it as a kinematic body.
#include <cstddef>
#include <vector>

#include "game/playfield/RecordSync.h"

namespace PeerScene {

constexpr float kUnitsPerMetre = 10;
constexpr float kTickSeconds = 0.01f;
// The world's gravity and ball, in the peers' units.
constexpr float kGravity = 0.05f / kUnitsPerMetre / (kTickSeconds * kTickSeconds);
constexpr float kBallRadius = 6 / kUnitsPerMetre;
// The world's own bounce off round bodies and lines, roughly.
constexpr float kRestitution = 0.8f;
constexpr float kFriction = 0.1f;

struct Point {
    float mX;
    float mY;
};

struct Circle {
    Point mCentre;
    float mRadius;
};

struct Segment {
    Point mA;
    Point mB;
};

// Where a moving body is at one tick; the angle turns the way the peers
// count angles.
struct Pose {
    Point mCentre;
    float mAngle;
};

struct Mover {
    std::vector<Point> mOutline; // about the centre, open
    std::vector<Pose> mPath;     // one pose per tick of the path's period
};

struct Scene {
    std::vector<Circle> mCircles;
    std::vector<Segment> mSegments;
    std::vector<Mover> mMovers;
};

Scene Describe(Quib::PhysObjList objects);

// A value of the field in the peers' units, and back.
inline float Metres(float units)
{
    return units / kUnitsPerMetre;
}
inline float Units(float metres)
{
    return metres * kUnitsPerMetre;
}
// A speed in field units per tick as metres per second.
inline float MetresPerSecond(float unitsPerTick)
{
    return unitsPerTick / kUnitsPerMetre / kTickSeconds;
}

// The velocities that carry a moving body from its pose at the tick to the
// next one within a tick.
struct Drive {
    Point mVel;
    float mAngularVel;
};
Drive DriveAt(const Mover& mover, size_t tick);

// Told once per program: how the peers were built.
void NoteBuild(const char* peer, const char* version, const char* build);

} // namespace PeerScene

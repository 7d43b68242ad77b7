/*
 * Turns the game's physics objects, in game units, into a Scene in metres that both peer engines
 * build from: balls become static circles, lines become segments, fixed polygons their drawn
 * edges, and moving polygons an outline plus one period of poses. DriveAt then turns neighbouring
 * poses into the velocities an engine sets before each step. NoteBuild records each peer's version
 * and build in the benchmark context. Describing a moving polygon calls its Update, so it leaves
 * that polygon advanced by one period.
 */
#include "PeerScene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/playfield/Ball.h"
#include "game/playfield/Line.h"
#include "game/playfield/Poly.h"

namespace PeerScene {

namespace {

constexpr float kPi = 3.14159265f;

Point MetresAt(float x, float y)
{
    return {Metres(x), Metres(y)};
}

// The polygon turns its outline by -mRotation in the peers' sense.
Pose PoseOf(const Quib::Poly& poly)
{
    return {MetresAt(poly.mCenterX, poly.mCenterY), -poly.mRotation};
}

Mover DescribeMover(Quib::Poly& poly)
{
    Mover mover;
    // Every stored point but the last goes into the outline.
    for (size_t i = 0; i + 1 < poly.mPoints.size(); ++i)
        mover.mOutline.push_back(MetresAt(poly.mPoints[i].x, poly.mPoints[i].y));
    // Poses after each update, over one period of the path.
    const int32_t period = std::max(poly.mMover->mPeriod, 1);
    for (int32_t tick = 0; tick < period; ++tick) {
        poly.Update();
        mover.mPath.push_back(PoseOf(poly));
    }
    return mover;
}

void DescribeEdges(Quib::Poly& poly, Scene& scene)
{
    for (const Quib::Poly::DrawEdge& edge : poly.GetDrawEdges())
        scene.mSegments.push_back({MetresAt(edge.mStart.x, edge.mStart.y), MetresAt(edge.mEnd.x, edge.mEnd.y)});
}

float WrapAngle(float angle)
{
    while (angle > kPi)
        angle -= 2 * kPi;
    while (angle < -kPi)
        angle += 2 * kPi;
    return angle;
}

} // namespace

Scene Describe(Quib::PhysObjList objects)
{
    Scene scene;
    for (const Quib::SmartPtr<Quib::PhysObj>& obj : objects) {
        switch (obj->mShape) {
        case Quib::SHAPE_CIRCLE: {
            const auto* body = static_cast<const Quib::Ball*>(obj.Get());
            scene.mCircles.push_back({MetresAt(body->mX, body->mY), Metres(body->mRadius)});
            break;
        }
        case Quib::SHAPE_LINE: {
            const auto* line = static_cast<const Quib::Line*>(obj.Get());
            scene.mSegments.push_back({MetresAt(line->mX1, line->mY1), MetresAt(line->mX2, line->mY2)});
            break;
        }
        case Quib::SHAPE_POLY: {
            auto* poly = static_cast<Quib::Poly*>(obj.Get());
            if (poly->mMover)
                scene.mMovers.push_back(DescribeMover(*poly));
            else
                DescribeEdges(*poly, scene);
            break;
        }
        // Any other shape is left out of the scene.
        default:
            break;
        }
    }
    return scene;
}

Drive DriveAt(const Mover& mover, size_t tick)
{
    // The tick wraps over the path: with four poses, tick 3 drives from pose 3 to pose 0.
    const Pose& from = mover.mPath[tick % mover.mPath.size()];
    const Pose& to = mover.mPath[(tick + 1) % mover.mPath.size()];
    // Distance over one tick, so a step of kTickSeconds lands on the next pose; WrapAngle turns a
    // jump of 6.2 rad into -0.083 rad, the short way round.
    return {{(to.mCentre.mX - from.mCentre.mX) / kTickSeconds, (to.mCentre.mY - from.mCentre.mY) / kTickSeconds},
            WrapAngle(to.mAngle - from.mAngle) / kTickSeconds};
}

void NoteBuild(const char* peer, const char* version, const char* build)
{
    benchmark::AddCustomContext(peer, std::string(version) + ", " + build);
}

} // namespace PeerScene

// The world's scenes in Box2D: round bodies and segments as fixtures of one
// static body, moving polygons as kinematic bodies, balls as dynamic
// circles; stepped as its manual advises (8 velocity and 3 position
// iterations), with its default sleeping and continuous collision.
#include <box2d/box2d.h>

#include "PeerRun.h"

namespace {

using PeerScene::Point;

// Meets the engine contract PeerRun expects; a ball is known by its body pointer alone.
class Box2dEngine {
public:
    using Handle = b2Body*;

    // Gravity acts along y only; every static circle and segment becomes a fixture of one ground
    // body at the origin.
    explicit Box2dEngine(const PeerScene::Scene& scene) : mScene(scene), mWorld(b2Vec2(0, PeerScene::kGravity))
    {
        b2BodyDef groundDef;
        b2Body* ground = mWorld.CreateBody(&groundDef);
        for (const PeerScene::Circle& circle : scene.mCircles) {
            b2CircleShape shape;
            // The ground body sits at the origin, so the fixture's local offset equals the
            // circle's world centre.
            shape.m_p.Set(circle.mCentre.mX, circle.mCentre.mY);
            shape.m_radius = circle.mRadius;
            AddFixture(ground, shape, 0);
        }
        for (const PeerScene::Segment& segment : scene.mSegments) {
            b2EdgeShape shape;
            // Two-sided edges collide from either side, so a segment's point order does not
            // matter.
            shape.SetTwoSided(Vec(segment.mA), Vec(segment.mB));
            AddFixture(ground, shape, 0);
        }
        // Kept in scene order, which Step relies on to pair mMovers[i] with mScene.mMovers[i].
        for (const PeerScene::Mover& mover : scene.mMovers)
            mMovers.push_back(AddMover(mover));
    }

    Handle AddBall(Point pos, Point vel)
    {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = Vec(pos);
        def.linearVelocity = Vec(vel);
        b2Body* ball = mWorld.CreateBody(&def);
        b2CircleShape shape;
        shape.m_radius = PeerScene::kBallRadius;
        // Density 1 lets Box2D derive the ball's mass from its area.
        AddFixture(ball, shape, 1);
        return ball;
    }

    Point Position(Handle ball) const { return {ball->GetPosition().x, ball->GetPosition().y}; }

    void RemoveBall(Handle ball) { mWorld.DestroyBody(ball); }

    // Kinematic bodies ignore forces and contacts, so the velocities set here, from DriveAt, are
    // all that move them along their path.
    void Step(size_t tick)
    {
        for (size_t i = 0; i < mMovers.size(); ++i) {
            const PeerScene::Drive drive = PeerScene::DriveAt(mScene.mMovers[i], tick);
            mMovers[i]->SetLinearVelocity(Vec(drive.mVel));
            mMovers[i]->SetAngularVelocity(drive.mAngularVel);
        }
        // A fixed step of kTickSeconds each call, matching the tick DriveAt divides by.
        mWorld.Step(PeerScene::kTickSeconds, kVelocityIterations, kPositionIterations);
    }

private:
    static constexpr int32 kVelocityIterations = 8;
    static constexpr int32 kPositionIterations = 3;

    static b2Vec2 Vec(Point p) { return b2Vec2(p.mX, p.mY); }

    // Density 0 for the ground and the movers; all fixtures share the scene's restitution and
    // friction.
    static void AddFixture(b2Body* body, const b2Shape& shape, float density)
    {
        b2FixtureDef def;
        def.shape = &shape;
        def.density = density;
        def.restitution = PeerScene::kRestitution;
        def.friction = PeerScene::kFriction;
        body->CreateFixture(&def);
    }

    b2Body* AddMover(const PeerScene::Mover& mover)
    {
        b2BodyDef def;
        def.type = b2_kinematicBody;
        // Starts at the path's first pose; the outline points are taken as body-local coordinates.
        def.position = Vec(mover.mPath.front().mCentre);
        def.angle = mover.mPath.front().mAngle;
        b2Body* body = mWorld.CreateBody(&def);
        std::vector<b2Vec2> points;
        for (const Point& p : mover.mOutline)
            points.push_back(Vec(p));
        b2PolygonShape shape;
        // Box2D's Set takes at most b2_maxPolygonVertices points and builds their convex hull.
        shape.Set(points.data(), int32(points.size()));
        AddFixture(body, shape, 0);
        return body;
    }

    // Held by reference: the scene must outlive the engine, since Step reads its movers every
    // tick.
    const PeerScene::Scene& mScene;
    b2World mWorld;
    std::vector<b2Body*> mMovers;
};

// The comma expression makes NoteBuild run during static initialisation, before any benchmark
// starts.
const bool kNoted = (PeerScene::NoteBuild("box2d", "Box2D 2.4.1", BW_BOX2D_BUILD), true);

void BM_DenseBox2D(benchmark::State& state)
{
    const PeerScene::Scene scene = PeerScene::DenseScene(state.range(0));
    PeerScene::RunPeer<Box2dEngine>(state, scene, false);
}
// state.range(0) is the peg count passed to DenseScene; PeerRun reads the ball count from
// state.range(1).
BENCHMARK(BM_DenseBox2D)->Apply(SceneRules::DenseArgs);

void BM_FlowingBox2D(benchmark::State& state)
{
    const PeerScene::Scene scene = PeerScene::FlowingScene(state.range(0));
    PeerScene::RunPeer<Box2dEngine>(state, scene, true);
}
BENCHMARK(BM_FlowingBox2D)->Apply(SceneRules::FlowingArgs);

} // namespace

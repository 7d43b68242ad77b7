// The world's scenes in Chipmunk: round bodies and segments as shapes of
// the space's static body, moving polygons as kinematic bodies, balls as
// dynamic circles; the space as it comes (10 iterations, its default
// spatial index, no sleeping).
#include <chipmunk/chipmunk.h>

#include "PeerRun.h"

namespace {

using PeerScene::Point;

// Meets the engine contract PeerRun expects, using Chipmunk's C API with explicit frees.
class ChipmunkEngine {
public:
    // A ball needs both pointers, since RemoveBall must take out and free the shape and the body
    // separately.
    struct Ball {
        cpBody* mBody;
        cpShape* mShape;
    };
    using Handle = Ball;

    // The space is created first in the initialiser list, then static circles and zero-radius
    // segments go onto the space's own static body.
    explicit ChipmunkEngine(const PeerScene::Scene& scene) : mScene(scene), mSpace(cpSpaceNew())
    {
        cpSpaceSetGravity(mSpace, cpv(0, PeerScene::kGravity));
        cpBody* ground = cpSpaceGetStaticBody(mSpace);
        for (const PeerScene::Circle& circle : scene.mCircles)
            AddStatic(cpCircleShapeNew(ground, circle.mRadius, Vec(circle.mCentre)));
        for (const PeerScene::Segment& segment : scene.mSegments)
            AddStatic(cpSegmentShapeNew(ground, Vec(segment.mA), Vec(segment.mB), 0));
        for (const PeerScene::Mover& mover : scene.mMovers)
            AddMover(mover);
    }

    // mShapes holds the static shapes and also the movers' polygons, so every shape leaves the
    // space before the mover bodies and then the space itself are freed.
    ~ChipmunkEngine()
    {
        for (cpShape* shape : mShapes) {
            cpSpaceRemoveShape(mSpace, shape);
            cpShapeFree(shape);
        }
        for (cpBody* body : mMovers) {
            cpSpaceRemoveBody(mSpace, body);
            cpBodyFree(body);
        }
        cpSpaceFree(mSpace);
    }

    // The destructor frees raw pointers, so a copy would free them twice.
    ChipmunkEngine(const ChipmunkEngine&) = delete;
    ChipmunkEngine& operator=(const ChipmunkEngine&) = delete;

    Handle AddBall(Point pos, Point vel)
    {
        const cpFloat mass = 1;
        // Mass 1 with the moment of a solid disc (inner radius 0, no offset).
        cpBody* body = cpSpaceAddBody(mSpace, cpBodyNew(mass, cpMomentForCircle(mass, 0, PeerScene::kBallRadius, cpvzero)));
        cpBodySetPosition(body, Vec(pos));
        cpBodySetVelocity(body, Vec(vel));
        cpShape* shape = cpSpaceAddShape(mSpace, cpCircleShapeNew(body, PeerScene::kBallRadius, cpvzero));
        // Contacts multiply the two shapes' values: the static side carries 1.
        cpShapeSetElasticity(shape, PeerScene::kRestitution);
        cpShapeSetFriction(shape, PeerScene::kFriction);
        return {body, shape};
    }

    Point Position(Handle ball) const
    {
        const cpVect at = cpBodyGetPosition(ball.mBody);
        // Chipmunk works in cpFloat; the position narrows to float for the shared Point.
        return {float(at.x), float(at.y)};
    }

    void RemoveBall(Handle ball)
    {
        // Shape and body leave the space before either is freed.
        cpSpaceRemoveShape(mSpace, ball.mShape);
        cpSpaceRemoveBody(mSpace, ball.mBody);
        cpShapeFree(ball.mShape);
        cpBodyFree(ball.mBody);
    }

    // Kinematic bodies follow only the velocities set here from DriveAt, paired by index with the
    // scene's movers.
    void Step(size_t tick)
    {
        for (size_t i = 0; i < mMovers.size(); ++i) {
            const PeerScene::Drive drive = PeerScene::DriveAt(mScene.mMovers[i], tick);
            cpBodySetVelocity(mMovers[i], Vec(drive.mVel));
            cpBodySetAngularVelocity(mMovers[i], drive.mAngularVel);
        }
        cpSpaceStep(mSpace, PeerScene::kTickSeconds);
    }

private:
    static cpVect Vec(Point p) { return cpv(p.mX, p.mY); }

    // Elasticity and friction 1 on the fixed side make the product equal the ball's values, as in
    // Box2D; the shape is kept for the destructor.
    void AddStatic(cpShape* shape)
    {
        cpShapeSetElasticity(shape, 1);
        cpShapeSetFriction(shape, 1);
        mShapes.push_back(cpSpaceAddShape(mSpace, shape));
    }

    void AddMover(const PeerScene::Mover& mover)
    {
        // A kinematic body owned by this engine, freed in the destructor, unlike the space's
        // static body.
        cpBody* body = cpSpaceAddBody(mSpace, cpBodyNewKinematic());
        cpBodySetPosition(body, Vec(mover.mPath.front().mCentre));
        cpBodySetAngle(body, mover.mPath.front().mAngle);
        std::vector<cpVect> points;
        for (const Point& p : mover.mOutline)
            points.push_back(Vec(p));
        // The polygon is built in body-local coordinates with radius 0 and registered through
        // AddStatic for the same contact values.
        AddStatic(cpPolyShapeNew(body, int(points.size()), points.data(), cpTransformIdentity, 0));
        mMovers.push_back(body);
    }

    const PeerScene::Scene& mScene;
    cpSpace* mSpace;
    std::vector<cpShape*> mShapes;
    std::vector<cpBody*> mMovers;
};

// Runs NoteBuild during static initialisation through the comma expression.
const bool kNoted = (PeerScene::NoteBuild("chipmunk", "Chipmunk 7.0.3", BW_CHIPMUNK_BUILD), true);

void BM_DenseChipmunk(benchmark::State& state)
{
    const PeerScene::Scene scene = PeerScene::DenseScene(state.range(0));
    PeerScene::RunPeer<ChipmunkEngine>(state, scene, false);
}
// state.range(0) is the peg count; PeerRun reads the ball count from state.range(1).
BENCHMARK(BM_DenseChipmunk)->Apply(SceneRules::DenseArgs);

void BM_FlowingChipmunk(benchmark::State& state)
{
    const PeerScene::Scene scene = PeerScene::FlowingScene(state.range(0));
    PeerScene::RunPeer<ChipmunkEngine>(state, scene, true);
}
BENCHMARK(BM_FlowingChipmunk)->Apply(SceneRules::FlowingArgs);

} // namespace

// The shared base layout every ordinary level adds to its own objects: the
// side walls, the bucket that returns balls (with the cover and the pyramid
// bumper the powers bring), the fever score holes and the flippers. The
// rules find each part by its id and switch it on and off; here every part
// is stored in the state a level starts from.
#include "LevelBuilder.h"
#include "Levels.h"

#include <iterator>
#include <string>
#include <vector>

namespace Content {

namespace {

// The bucket runs along the bottom, centred at x = 325; the rules ease its
// travel to 130, 200 or 260 with the powers. Tick 0 finds it in the middle.
constexpr Pt kBucket{325, 538};
constexpr int32_t kBucketTravel = 260;
constexpr int32_t kBucketPeriod = 600;
constexpr float kBucketStartPhase = 25;

// Fever holes rise by half their saw-tooth (phase 0.5) from below the field.
constexpr int32_t kFeverRise = 240;
constexpr int32_t kFeverPeriod = 200;
constexpr float kFeverHoleY = 535;
constexpr float kFeverPostY = 522;
constexpr float kFeverSlot = 130;
// Up to the posts and the walls: no ball passes beside a hole.
constexpr int32_t kFeverHoleWidth = 122;

// Flippers swing about their pivots; phase 0.75 is rest, half a period later
// they are up.
constexpr Pt kLeftPivot{14, 478};
constexpr Pt kRightPivot{636, 478};
constexpr float kFlipperSwing = 26;
constexpr int32_t kFlipperPeriod = 20;
constexpr float kFlipperStartPhase = 75;
constexpr float kFlipperLength = 74;
constexpr float kFlipperPivotRadius = 9;
constexpr float kFlipperTipRadius = 5;
constexpr float kFlipperImageOffset = 35;

constexpr float kWallTop = -1000;
constexpr float kWallBottom = 620;
constexpr int32_t kRicochetSound = 4;

Path BucketPath()
{
    return Path::LeftRight(kBucketTravel, kBucketPeriod).Phase(kBucketStartPhase);
}

void Tag(Level& l, Quib::PhysObj* obj, const std::string& id, int32_t subId = 0)
{
    l.Set(obj, "physobj_id", id);
    l.Set(obj, "physobj_subid", subId);
}

void Hide(Level& l, Quib::PhysObj* obj)
{
    l.Set(obj, "physobj_visible", 0);
    l.Set(obj, "physobj_drawshadow", 0);
}

void Deactivate(Level& l, Quib::PhysObj* obj)
{
    l.Set(obj, "physobj_collidable", 0);
    l.Set(obj, "physobj_visible", 0);
}

void Walls(Level& l)
{
    // One-sided, their normals facing the field.
    for (bool right : {false, true}) {
        const float x = right ? Level::kFieldWidth : 0;
        auto* wall = l.Add(right ? new Quib::Line(x, kWallTop, x, kWallBottom)
                                 : new Quib::Line(x, kWallBottom, x, kWallTop));
        wall->mOneSided = true;
        Tag(l, wall, "wall");
        Hide(l, wall);
        l.Set(wall, "physobj_sound", kRicochetSound);
    }
}

// Every part has a path of its own, all alike: each part then gets its own
// displacement as its velocity, so a ball meets every part moving.
void Bucket(Level& l)
{
    // The body: two rims, collidable and invisible; the pictures are the
    // mouth's (the inside) and the front's.
    for (float side : {-1.0f, 1.0f}) {
        std::vector<Pt> rim = {{-56, -16}, {-53, -20}, {-48, -20}, {-45, -16}, {-39, 22}, {-50, 22}};
        for (Pt& p : rim)
            p.x *= side;
        Quib::Poly* body = l.Polygon(kBucket, rim);
        Tag(l, body, "freeball");
        Hide(l, body);
        l.Move(body, BucketPath());
    }
    Quib::Hole* mouth = l.HoleAt(kBucket, 80, 24);
    Tag(l, mouth, "freeball");
    l.Image(mouth, "bucketback", 0, -6);
    l.Move(mouth, BucketPath());

    Quib::Poly* front = l.Polygon(kBucket, {{-56, -20}, {-50, 22}, {50, 22}, {56, -20}});
    Tag(l, front, "freeball");
    l.Set(front, "physobj_collidable", 0);
    l.Set(front, "physobj_foreground", 1);
    l.Image(front, "bucketfront", 0, -4);
    l.Move(front, BucketPath());
}

void Cover(Level& l)
{
    Quib::Poly* cover = l.Polygon(kBucket, {{-58, -27}, {-58, -20}, {58, -20}, {58, -27}});
    Tag(l, cover, "freeballcover");
    l.Image(cover, "bucketcover", 0, -23.5f);
    Deactivate(l, cover);
    l.Move(cover, BucketPath());
}

// The pyramid sits on the bucket: its slopes throw balls back up, and the
// channel down its middle leads into the mouth.
void Pyramid(Level& l)
{
    Quib::Poly* shape = l.Polygon(kBucket, {{-100, -20}, {0, -80}, {100, -20}});
    Tag(l, shape, "bumperhole", 1);
    l.Image(shape, "bumperc", 0, -50);
    Deactivate(l, shape);
    l.Move(shape, BucketPath());
    for (float side : {-1.0f, 1.0f}) {
        Quib::Poly* half = l.Polygon(kBucket, {{-100 * side, -20}, {-14 * side, -71.6f}, {-14 * side, -20}});
        Tag(l, half, "bumperhole", 2);
        Deactivate(l, half);
        l.Set(half, "physobj_drawshadow", 0);
        l.Move(half, BucketPath());
    }
}

// Placed where the rise starts: their final place lies half the rise higher.
// The posts between them come to a point, so no ball comes to rest on one.
void FeverHoles(Level& l)
{
    const float below = kFeverRise / 2.0f;
    static_assert(std::size(kFeverHoleScores) == 5);
    for (int i = 0; i < 5; ++i) {
        Quib::Hole* hole = l.HoleAt({kFeverSlot / 2 + kFeverSlot * float(i), kFeverHoleY + below}, kFeverHoleWidth, 50);
        Tag(l, hole, "fever", i + 1);
        l.Set(hole, "hole_score", kFeverHoleScores[i]);
        l.Image(hole, "feverhole", 0, 14);
        l.Move(hole, Path::Rise(kFeverRise, kFeverPeriod));
        Deactivate(l, hole);
        l.Set(hole, "physobj_moving", 0);
    }
    for (int i = 1; i < 5; ++i) {
        Quib::Poly* post = l.Polygon({kFeverSlot * float(i), kFeverPostY + below},
                                     {{-4, -34}, {0, -40}, {4, -34}, {4, 38}, {-4, 38}});
        Tag(l, post, "fever");
        l.Image(post, "feverpost");
        l.Move(post, Path::Rise(kFeverRise, kFeverPeriod));
        Deactivate(l, post);
        l.Set(post, "physobj_moving", 0);
    }
}

// The arm points along +x from its pivot (the left flipper); side -1
// mirrors it for the right one.
std::vector<Pt> FlipperOutline(float side)
{
    std::vector<Pt> points;
    for (int i = 0; i <= 6; ++i) {
        const Pt d = Direction(-90 + 30.0f * float(i));
        points.push_back({kFlipperLength + kFlipperTipRadius * d.x, kFlipperTipRadius * d.y});
    }
    for (int i = 0; i <= 6; ++i) {
        const Pt d = Direction(90 + 30.0f * float(i));
        points.push_back({kFlipperPivotRadius * d.x, kFlipperPivotRadius * d.y});
    }
    for (Pt& p : points)
        p.x *= side;
    return points;
}

void Flippers(Level& l)
{
    for (float side : {1.0f, -1.0f}) {
        const bool left = side > 0;
        Quib::Poly* flipper = l.Polygon(left ? kLeftPivot : kRightPivot, FlipperOutline(side));
        Tag(l, flipper, "flipper");
        l.Image(flipper, left ? "flipperleft" : "flipperright", side * kFlipperImageOffset, 0);
        Path swing = Path::Swing(kFlipperSwing, kFlipperPeriod).Phase(kFlipperStartPhase);
        l.Move(flipper, left ? swing : swing.Reverse());
        Deactivate(l, flipper);
        l.Set(flipper, "physobj_moving", 0);
    }
}

} // namespace

void DescribeBaseLevel(Level& l)
{
    Walls(l);
    Bucket(l);
    Cover(l);
    Pyramid(l);
    FeverHoles(l);
    Flippers(l);
}

} // namespace Content

/*
 * Builds a brick's outline from its parameters and keeps an anchored end face in place while the
 * editor changes geometry. BuildOutline turns degrees into radians. AddInnerSide then writes the
 * inner side from the far end to the start end, and AddOuterSide continues from the start end to
 * the far end, so the points run once round the outline and are closed by repeating the first. The
 * four corner indices are recorded as the sides are written. The points are then centred on the
 * mean of the two side middles plus the centre offset. Edit keys store a value and call
 * AnchoredInit, which rebuilds through CommonAttach when one end is anchored and shifts the brick
 * so that end's inner corner stays put.
 */
#include "game/playfield/Brick.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/playfield/Line.h"

namespace Quib {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Chord ends closer than this in x (or else in y) are made equal, so
// axis-aligned sides stay exactly axis-aligned.
constexpr float kSnap = 0.01f;
// A face direction this close to a whole degree is taken as that degree.
constexpr double kWholeDegree = 0.01;

double Radians(double degrees)
{
    return degrees * kPi / 180;
}

// The point at distance rho in direction theta (radians, counter-clockwise
// with y down).
QuibVector2 Polar(double rho, double theta)
{
    // Negating y makes positive angles turn counter-clockwise on a y-down screen. For example, rho
    // 10 and theta pi/2 give (0, -10), straight up.
    return QuibVector2(float(rho * std::cos(theta)), float(-rho * std::sin(theta)));
}

// Moves a by length along the unit direction (dx, dy); a negative length moves backwards. Callers
// pass (cos, -sin) so the direction follows the same y-down convention as Polar.
QuibVector2 Plus(const QuibVector2& a, double length, double dx, double dy)
{
    return QuibVector2(float(a.x + length * dx), float(a.y + length * dy));
}

QuibVector2 Mean(const QuibVector2& a, const QuibVector2& b)
{
    return QuibVector2((a.x + b.x) / 2, (a.y + b.y) / 2);
}

// Only one axis is snapped, and x is tested first. For fixed (5, 0) and moved (5.004, 30), x
// becomes 5 and y is left alone.
void Snap(const QuibVector2& fixed, QuibVector2& moved)
{
    if (std::fabs(fixed.x - moved.x) < kSnap)
        moved.x = fixed.x;
    else if (std::fabs(fixed.y - moved.y) < kSnap)
        moved.y = fixed.y;
}

// A type that neither predicate names, 0 or any other value, gets an arc on both sides; 5 is
// straight on both.
bool InnerIsStraight(int32_t type)
{
    return type == 1 || type == 2 || type == 5;
}

bool OuterIsStraight(int32_t type)
{
    return type == 3 || type == 4 || type == 5;
}

// The outline as the parameters give it, before centring.
struct Outline {
    std::vector<QuibVector2> mPoints;
    int32_t mCorners[4] = {0, 0, 0, 0};
    QuibVector2 mInnerMiddle;
    QuibVector2 mOuterMiddle;
};

struct Params {
    int32_t mType;
    double mR;     // inner radius, or length for type 5
    double mT;     // thickness
    int32_t mN;    // subdivisions
    double mRot;   // radians
    double mA1;    // start end
    double mA2;    // far end
    double mLeft;  // radians
    double mRight; // radians
};

// The mean of two points of the side that starts at index first.
QuibVector2 SideMiddle(const Outline& outline, size_t first, int32_t n)
{
    // A side with n subdivisions has n + 2 points, and these two indices pick its middle. With n =
    // 2 they are points 2 and 1, the two middle ones. With n = 1 both are point 1. With n = 0 they
    // are the side's two ends.
    return Mean(outline.mPoints[first + size_t((n + 2) / 2)], outline.mPoints[first + size_t((n + 1) / 2)]);
}

// Written from the far end to the start end.
void AddInnerSide(Outline& outline, const Params& p, QuibVector2& e1, QuibVector2& e2)
{
    // Curved inner side: n + 2 points from angle A2 to A1. The far-end inner corner is index 0 and
    // the start-end one is n + 1. e1 is given the start end and e2 the far end for AddOuterSide.
    if (!InnerIsStraight(p.mType)) {
        const int32_t n = p.mN;
        outline.mPoints.push_back(Polar(p.mR, p.mA2));
        for (int32_t k = 1; k <= n; ++k) {
            // The fraction rises with k, so the angles step from A2 toward A1. With n = 2, A1 =
            // -105° and A2 = -75°, the inner points are at -85° and then -95°.
            const double f = double(k) / (n + 1);
            outline.mPoints.push_back(Polar(p.mR, p.mA1 * f + p.mA2 * (1 - f)));
        }
        outline.mPoints.push_back(Polar(p.mR, p.mA1));
        outline.mCorners[2] = 0;
        outline.mCorners[0] = n + 1;
        outline.mInnerMiddle = SideMiddle(outline, 0, n);
        e1 = outline.mPoints[size_t(n) + 1];
        e2 = outline.mPoints[0];
        return;
    }
    // Type 1 joins the arc ends at the radius. Type 2 starts at the outer arc's ends and steps
    // back by the thickness along the rotation. The else branch is type 5: a chord of length R
    // centred R along the rotation and lying across it.
    const double cr = std::cos(p.mRot);
    const double sr = std::sin(p.mRot);
    if (p.mType == 1) {
        e1 = Polar(p.mR, p.mA1);
        e2 = Polar(p.mR, p.mA2);
    } else if (p.mType == 2) {
        e1 = Plus(Polar(p.mR + p.mT, p.mA1), -p.mT, cr, -sr);
        e2 = Plus(Polar(p.mR + p.mT, p.mA2), -p.mT, cr, -sr);
    } else {
        const QuibVector2 c = Polar(p.mR, p.mRot);
        e1 = Plus(c, p.mR / 2, sr, cr);
        e2 = Plus(c, -p.mR / 2, sr, cr);
    }
    // The far end e2 is the one moved. It is written first so the inner side still runs far to
    // start, with corner 2 at index 0 and corner 0 at index 1.
    Snap(e1, e2);
    outline.mPoints.push_back(e2);
    outline.mPoints.push_back(e1);
    outline.mCorners[2] = 0;
    outline.mCorners[0] = 1;
    outline.mInnerMiddle = Mean(e1, e2);
}

// Written from the start end to the far end.
void AddOuterSide(Outline& outline, const Params& p, const QuibVector2& e1, const QuibVector2& e2)
{
    // m is where the outer side starts: n + 2 after a curved inner side, 2 after a chord.
    const int32_t m = int32_t(outline.mPoints.size());
    const double outer = p.mR + p.mT;
    if (!OuterIsStraight(p.mType)) {
        const int32_t n = p.mN;
        // Here the angles step from A1 to A2, the reverse of the inner side, so the outline keeps
        // going the same way round.
        outline.mPoints.push_back(Polar(outer, p.mA1));
        for (int32_t j = 1; j <= n; ++j) {
            const double f = double(j) / (n + 1);
            outline.mPoints.push_back(Polar(outer, p.mA1 * (1 - f) + p.mA2 * f));
        }
        outline.mPoints.push_back(Polar(outer, p.mA2));
        outline.mCorners[1] = m;
        outline.mCorners[3] = m + n + 1;
        outline.mOuterMiddle = SideMiddle(outline, size_t(m), n);
        return;
    }
    QuibVector2 f1;
    QuibVector2 f2;
    const double cr = std::cos(p.mRot);
    const double sr = std::sin(p.mRot);
    // Type 3 joins the outer arc's ends. Type 4 steps the inner arc's ends out by the thickness
    // along the rotation. The else branch is type 5: the inner chord's ends are moved by the
    // thickness, each along the rotation turned by its own end face's slant.
    if (p.mType == 3) {
        f1 = Polar(outer, p.mA1);
        f2 = Polar(outer, p.mA2);
    } else if (p.mType == 4) {
        f1 = Plus(Polar(p.mR, p.mA1), p.mT, cr, -sr);
        f2 = Plus(Polar(p.mR, p.mA2), p.mT, cr, -sr);
    } else {
        const double left = p.mRot + p.mLeft;
        const double right = p.mRot + p.mRight;
        f1 = Plus(e1, p.mT, std::cos(left), -std::sin(left));
        f2 = Plus(e2, p.mT, std::cos(right), -std::sin(right));
    }
    Snap(f1, f2);
    outline.mPoints.push_back(f1);
    outline.mPoints.push_back(f2);
    outline.mCorners[1] = m;
    outline.mCorners[3] = m + 1;
    outline.mOuterMiddle = Mean(f1, f2);
}

// The direction of a vector in degrees, counter-clockwise with y down.
double DirectionDegrees(float dx, float dy)
{
    // atan2 takes -dy because y points down, giving (-180, 180]. A result within 0.01 of a whole
    // degree is rounded, so 89.996 becomes 90 and a face rebuilt from its corners does not drift.
    const double degrees = std::atan2(-double(dy), double(dx)) * 180 / kPi;
    const double whole = std::round(degrees);
    return std::fabs(degrees - whole) < kWholeDegree ? whole : degrees;
}

} // namespace

// One flag for every brick.
bool Brick::mGenImageOnLoad = true;

Brick::Brick() = default;

Brick::~Brick()
{
    DeleteGeneratedImages();
}

int Brick::GetClass()
{
    return CLASS_BRICK;
}

// The old images are freed first because they were drawn from the old outline. The image is built
// last because CreateImage reads the new points and corner indices.
void Brick::InitFromParams()
{
    DeleteGeneratedImages();
    BuildOutline();
    InitFromPoints();
    if (!mFastLoad && mGenImageOnLoad)
        CreateImage();
}

void Brick::BuildOutline()
{
    // The stored radius itself is lowered, not only the copy used for this build.
    if (mBrickType == 5 && mBrickRadius > kMaxStraightLength)
        mBrickRadius = kMaxStraightLength;
    Params p;
    p.mType = mBrickType;
    p.mR = mBrickRadius;
    p.mT = mBrickThickness;
    // Negative subdivisions count as zero, so a curved side still gets its two end points.
    p.mN = std::max(mBrickSubdiv, 0);
    p.mRot = Radians(mBrickRotation);
    // The arc is centred on the rotation: A1 is the start end and A2 the far end. For rotation -90
    // and angle 30, A1 is -105° and A2 is -75°.
    p.mA1 = Radians(double(mBrickRotation) - double(mBrickAngle) / 2);
    p.mA2 = Radians(double(mBrickRotation) + double(mBrickAngle) / 2);
    p.mLeft = Radians(mBrickLeftAngle);
    p.mRight = Radians(mBrickRightAngle);

    Outline outline;
    QuibVector2 e1;
    QuibVector2 e2;
    AddInnerSide(outline, p, e1, e2);
    AddOuterSide(outline, p, e1, e2);
    // The closing point repeats the first. The corner indices all point at earlier points, never
    // at this duplicate.
    outline.mPoints.push_back(outline.mPoints[0]);

    // The point at the mean of the side middles plus the centre offset becomes the origin of every
    // outline point.
    const QuibVector2 middle = Mean(outline.mInnerMiddle, outline.mOuterMiddle);
    const float cx = middle.x + mCenterOffsetX;
    const float cy = middle.y + mCenterOffsetY;
    for (QuibVector2& point : outline.mPoints)
        point = QuibVector2(point.x - cx, point.y - cy);
    mPoints = std::move(outline.mPoints);
    std::copy(std::begin(outline.mCorners), std::end(outline.mCorners), mCornerIdx);
}

// Corners are read as the start points of the lines at the corner indices, after EnsureLines. Any
// index outside the line list fails the whole call.
bool Brick::GetCorners(QuibVector2 corners[4])
{
    EnsureLines();
    for (int i = 0; i < 4; ++i) {
        const int32_t index = mCornerIdx[i];
        if (index < 0 || size_t(index) >= mLines.size())
            return false;
        corners[i] = QuibVector2(mLines[size_t(index)]->mX1, mLines[size_t(index)]->mY1);
    }
    return true;
}

void Brick::EditReloadImage()
{
    CreateImage();
}

// Builds the variant of the new colour or hit state. Variants already built stay cached.
void Brick::PegChangedHook(bool)
{
    CreateImage();
}

void Brick::DeleteImage()
{
    Poly::DeleteImage();
    DeleteGeneratedImages();
}

// Each blended image drops its copies and its pointer to the source before that source is freed,
// so none is left pointing at freed memory.
void Brick::DeleteGeneratedImages()
{
    for (int i = 0; i < kImageCount; ++i) {
        mBlendedImages[i].DeleteImages();
        mBlendedImages[i].mSource = nullptr;
        mImages[i].reset();
    }
}

// With both ends anchored the outline is not rebuilt; an edited value is only stored.
void Brick::AnchoredInit()
{
    QuibVector2 corners[4];
    if (mAnchorStart && mAnchorEnd)
        return;
    if (!mAnchorStart && !mAnchorEnd) {
        InitFromParams();
        return;
    }
    // The corners are read before rebuilding, so they give where the anchored face is now. If they
    // cannot be read, nothing is rebuilt.
    if (!GetCorners(corners))
        return;
    // The start anchor holds corners 0 and 1; the far-end anchor holds corners 2 and 3.
    if (mAnchorStart)
        CommonAttach(corners, 0, 1, true);
    else
        CommonAttach(corners, 2, 3, false);
}

void Brick::CommonAttach(QuibVector2 corners[4], int innerCorner, int outerCorner, bool startEnd)
{
    // Copied, because the second GetCorners overwrites the array with the rebuilt positions.
    const QuibVector2 inner = corners[innerCorner];
    const QuibVector2 outer = corners[outerCorner];
    const float dx = outer.x - inner.x;
    const float dy = outer.y - inner.y;
    // The face length becomes the thickness. Inner (0, 0) and outer (0, -20) give 20 and a face
    // direction of 90°.
    mBrickThickness = std::sqrt(dx * dx + dy * dy);
    // The face runs along the rotation for types 2 and 4, along its own
    // slant for type 5, and along the arc's end radius otherwise.
    const double face = DirectionDegrees(dx, dy);
    // A start face lies at the rotation minus half the arc, so the rotation is the face plus half
    // the arc. A face of -105° with a 30° arc gives -90°. For type 5 the face is the rotation
    // turned by that end's slant, so the slant is taken off.
    if (mBrickType == 2 || mBrickType == 4)
        mBrickRotation = float(face);
    else if (mBrickType == 5)
        mBrickRotation = float(face - (startEnd ? mBrickLeftAngle : mBrickRightAngle));
    else
        mBrickRotation = float(startEnd ? face + mBrickAngle / 2 : face - mBrickAngle / 2);
    InitFromParams();
    if (!GetCorners(corners))
        return;
    // Shifts the brick by how far the rebuilt inner corner moved, putting the anchored face back
    // where it was.
    ActualSetPos(GetXPos() + inner.x - corners[innerCorner].x, GetYPos() + inner.y - corners[innerCorner].y);
}

bool Brick::EditGetSetValHook(const std::string& key, bool set)
{
    if (EditKeyPrefix(key, "brick_"))
        return EditGeometryKey(key, set);
    return Poly::EditGetSetValHook(key, set);
}

bool Brick::EditGeometryKey(const std::string& key, bool set)
{
    // Every variant is deleted, because CreateImage skips a variant that is already built and
    // would keep the old texture rows.
    if (key == "brick_texflip") {
        EditValSyncBool(mBrickTexFlip);
        if (set) {
            DeleteGeneratedImages();
            CreateImage();
        }
        return true;
    }
    if (key == "brick_anchor") {
        // Bit 0 is the start anchor and bit 1 the far-end anchor: 0 none, 1 start, 2 far end, 3
        // both.
        int32_t anchors = int32_t(mAnchorStart) + 2 * int32_t(mAnchorEnd);
        EditValSyncNum(anchors);
        if (set) {
            mAnchorStart = (anchors & 1) != 0;
            mAnchorEnd = (anchors & 2) != 0;
        }
        return true;
    }
    // Only radius and thickness are given the header's limits; the angles, rotation, subdivisions
    // and type are not bounded here.
    if (key == "brick_radius")
        EditValSyncNum(mBrickRadius, kMinRadius, kMaxRadius);
    else if (key == "brick_angle")
        EditValSyncNum(mBrickAngle);
    else if (key == "brick_leftangle")
        EditValSyncNum(mBrickLeftAngle);
    else if (key == "brick_rightangle")
        EditValSyncNum(mBrickRightAngle);
    else if (key == "brick_thickness")
        EditValSyncNum(mBrickThickness, kMinThickness, kMaxThickness);
    else if (key == "brick_rotation")
        EditValSyncNum(mBrickRotation);
    else if (key == "brick_subdiv")
        EditValSyncNum(mBrickSubdiv);
    else if (key == "brick_type")
        EditValSyncNum(mBrickType);
    else
        return false;
    // Reading a value changes nothing and rebuilds nothing.
    if (!set)
        return true;
    // A changed slant or size frees the anchors that would hold it.
    if (key == "brick_leftangle")
        mAnchorEnd = false;
    else if (key == "brick_rightangle")
        mAnchorStart = false;
    else if (key == "brick_thickness" || key == "brick_rotation")
        mAnchorStart = mAnchorEnd = false;
    // Every stored geometric change rebuilds here, keeping whichever anchor is still set.
    AnchoredInit();
    return true;
}

} // namespace Quib

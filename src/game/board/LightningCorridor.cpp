/*
 * Builds the lightning wedge from a peg and the orb, and searches a peg list for what a discharge
 * strikes. The constructor derives every vector once; InSlab, Measure and IsNear test single
 * points against them. FindChain keeps the candidates inside the slab and near an edge line. It
 * then widens a spread in passes, moving qualifying pegs into the chain until the chain reaches
 * the pass's shrinking limit or the spread passes the margin.
 */
#include "game/board/LightningCorridor.h"

#include <cmath>

#include "game/playfield/Brick.h"
#include "game/playfield/Line.h"
#include "game/playfield/PegInfo.h"
#include "game/playfield/PhysObj.h"

namespace Quib {

namespace {

constexpr float kOrbHalfWidth = 7;
constexpr float kEdgeScale = 10;
constexpr float kFarScale = 10;
constexpr float kBluePegRadius = 10;
constexpr float kOtherPegRadius = 12;
constexpr float kBrickRadiusScale = 0.55f;
constexpr float kBrickRimExtra = 3;
// A brick joins only when one of its edges lies this much beyond the spread.
constexpr float kBrickEdgeSlack = 5;
// The first pass takes every candidate it finds.
constexpr int32_t kFirstPassLimit = 100000;
constexpr double kLimitScale = 15;
constexpr double kLimitFloor = 2;
constexpr double kLimitPower = 2.5;

float Cross(const QuibVector2& a, const QuibVector2& b)
{
    return a.x * b.y - a.y * b.x;
}

float LengthSq(const QuibVector2& v)
{
    return v.x * v.x + v.y * v.y;
}

// The start points of the brick's edges: settled in the tick, else as they
// would stand once settled (drawing must not settle them).
std::vector<QuibVector2> EdgeStarts(Brick& brick, bool inTick)
{
    std::vector<QuibVector2> starts;
    if (inTick) {
        brick.EnsureLines();
        for (const SmartPtr<Line>& line : brick.mLines)
            starts.emplace_back(line->mX1, line->mY1);
        return starts;
    }
    for (const Poly::DrawEdge& edge : brick.GetDrawEdges())
        starts.push_back(edge.mStart);
    return starts;
}

int32_t PassLimit(float spread, float margin)
{
    if (spread == 0)
        return kFirstPassLimit;
    // With margin 50, spread 0.25 gives ceil(15 × 0.995^2.5 + 2) = 17, spread 25 gives 5 and
    // spread 50 gives 2.
    return int32_t(std::ceil(kLimitScale * std::pow(1.0 - double(spread) / double(margin), kLimitPower) + kLimitFloor));
}

float NextSpread(float spread, float margin)
{
    // Finer steps near the peg: with margin 50, steps of 0.25 up to 12.5, of 0.5 up to 25, then of
    // 1.
    if (spread / margin < 0.25f)
        return spread + 0.25f;
    if (spread / margin < 0.5f)
        return spread + 0.5f;
    return spread + 1;
}

} // namespace

// For from (0, 0) and orb (0, 100): mDir (0, 100), mEdge1 (-70, 1000), mEdge2 (70, 1000), mFar (0,
// 1000), mSlope 0.
LightningCorridor::LightningCorridor(const QuibVector2& from, const QuibVector2& orb)
    : mFrom(from), mOrb(orb), mDir(orb.x - from.x, orb.y - from.y), mEdge1(kEdgeScale * (mDir.x - kOrbHalfWidth), kEdgeScale * mDir.y),
      mEdge2(kEdgeScale * (mDir.x + kOrbHalfWidth), kEdgeScale * mDir.y),
      mFar(from.x + kFarScale * mDir.x, from.y + kFarScale * mDir.y), mEdge1LenSq(LengthSq(mEdge1)),
      mSlope(-mDir.x / mDir.y)
{
}

bool LightningCorridor::InSlab(const QuibVector2& point) const
{
    // Both lines cross the axis at right angles, one through mFrom and one through mFar; in the
    // example above they are y = 0 and y = 1000, so the point's y must lie in [0, 1000].
    const float nearLine = mFrom.y + mSlope * (point.x - mFrom.x);
    const float farLine = mFar.y + mSlope * (point.x - mFar.x);
    if (mFrom.y <= mOrb.y)
        return point.y >= nearLine && point.y <= farLine;
    return point.y <= nearLine && point.y >= farLine;
}

PegDistInfo LightningCorridor::Measure(const QuibVector2& point) const
{
    const QuibVector2 v(mFrom.x - point.x, mFrom.y - point.y);
    const float length = std::sqrt(mEdge1LenSq);
    PegDistInfo info;
    // For the point (0, 500) in the example, the crosses are 35000 and -35000 over 1004900, so mT1
    // ≈ 0.035, mT2 ≈ -0.035 and both distances ≈ 34.9: a point on the axis lies between the lines.
    info.mT1 = Cross(mEdge1, v) / mEdge1LenSq;
    info.mT2 = Cross(mEdge2, v) / mEdge1LenSq;
    info.mD1 = std::fabs(info.mT1) * length;
    info.mD2 = std::fabs(info.mT2) * length;
    return info;
}

bool LightningCorridor::IsNear(const QuibVector2& point, float reach) const
{
    const QuibVector2 v(mFrom.x - point.x, mFrom.y - point.y);
    const float cross1 = Cross(mEdge1, v);
    const float cross2 = Cross(mEdge2, v);
    // Positive against the first edge and negative against the second is the IsBetween case.
    if (cross1 > 0 && cross2 < 0)
        return true;
    const float d1 = std::fabs(cross1 / LengthSq(mEdge1)) * std::sqrt(LengthSq(mEdge1));
    const float d2 = std::fabs(cross2 / LengthSq(mEdge2)) * std::sqrt(LengthSq(mEdge2));
    return d1 <= reach || d2 <= reach;
}

std::vector<HitPegInfo> LightningCorridor::FindChain(const std::list<SmartPtr<PhysObj>>& pegs, float margin,
                                                     bool inTick) const
{
    std::vector<PegDistInfo> candidates;
    for (const SmartPtr<PhysObj>& peg : pegs) {
        if (!IsLightningCandidate(peg.Get()))
            continue;
        const QuibVector2 point = GetLightningTestPoint(peg.Get(), inTick);
        if (!InSlab(point))
            continue;
        PegDistInfo info = Measure(point);
        info.mPeg = peg.Get();
        info.mRadius = GetLightningPegRadius(peg.Get(), inTick);
        // Kept only within radius + margin of an edge line: with the rules' 50, a blue peg within
        // 60.
        if (info.mD1 > info.mRadius + margin && info.mD2 > info.mRadius + margin)
            continue;
        candidates.push_back(info);
    }

    std::vector<HitPegInfo> chain;
    float spread = 0;
    int32_t previousLimit = 0;
    for (bool first = true;; first = false) {
        // The check below compares with the previous pass's limit. A pass that leaves the chain
        // exactly at its limit ends the search here; one that leaves it above ends it right after
        // that pass.
        const int32_t limit = PassLimit(spread, margin);
        if (!first && int32_t(chain.size()) >= previousLimit)
            break;
        for (auto it = candidates.begin(); it != candidates.end();) {
            // A peg qualifies inside the wedge, or when the spread plus its radius reaches an edge
            // line; a brick must also have an edge start near.
            const bool qualifies = IsBetween(*it) || spread + it->mRadius >= it->mD1 || spread + it->mRadius >= it->mD2;
            if (!qualifies || !BrickEdgePasses(it->mPeg, spread, inTick)) {
                ++it;
                continue;
            }
            const QuibVector2 centre = it->mPeg->GetCenter();
            const QuibVector2 offset(centre.x - mFrom.x, centre.y - mFrom.y);
            chain.push_back({it->mPeg, LengthSq(offset)});
            // Erased so a peg joins only once; later, wider passes see only the rest.
            it = candidates.erase(it);
        }
        if (int32_t(chain.size()) > limit)
            break;
        spread = NextSpread(spread, margin);
        if (spread > margin)
            break;
        previousLimit = limit;
    }
    return chain;
}

bool LightningCorridor::BrickEdgePasses(PhysObj* peg, float spread, bool inTick) const
{
    Brick* brick = dynamic_cast<Brick*>(peg);
    if (!brick)
        return true;
    // A brick passes when any edge start lies inside the wedge or within spread + 5 of an edge
    // line.
    for (const QuibVector2& start : EdgeStarts(*brick, inTick))
        if (IsNear(start, spread + kBrickEdgeSlack))
            return true;
    return false;
}

bool IsLightningCandidate(PhysObj* peg)
{
    const PegInfo* info = peg ? peg->mPegInfo.Get() : nullptr;
    if (!info || info->mHit || !peg->mVisible)
        return false;
    return info->mType == PEG_NORMAL || info->mType == PEG_GOAL || info->mType == PEG_SCORE ||
        info->mType == PEG_POWERUP;
}

float GetLightningPegRadius(PhysObj* peg, bool inTick)
{
    const bool blue = peg->mPegInfo && peg->mPegInfo->mType == PEG_NORMAL;
    Brick* brick = dynamic_cast<Brick*>(peg);
    if (!brick)
        return blue ? kBluePegRadius : kOtherPegRadius;
    const std::vector<QuibVector2> starts = EdgeStarts(*brick, inTick);
    float reach = 0;
    bool cornersKnown = true;
    // Any corner index outside the edges leaves reach 0, so the brick gets only the extra 3, or
    // nothing if it is blue.
    for (const int32_t index : brick->mCornerIdx)
        cornersKnown = cornersKnown && index >= 0 && size_t(index) < starts.size();
    if (cornersKnown) {
        const QuibVector2& corner = starts[size_t(brick->mCornerIdx[0])];
        const QuibVector2 centre = brick->GetCenter();
        const QuibVector2 offset(corner.x - centre.x, corner.y - centre.y);
        reach = kBrickRadiusScale * std::sqrt(LengthSq(offset));
    }
    if (!blue)
        reach += kBrickRimExtra;
    // Truncated toward zero: a corner 21 from the centre of a non-blue brick gives 11.55 + 3 = 14.
    return std::trunc(reach);
}

QuibVector2 GetLightningTestPoint(PhysObj* peg, bool inTick)
{
    const QuibVector2 centre = peg->GetCenter();
    Brick* brick = dynamic_cast<Brick*>(peg);
    if (!brick)
        return centre;
    const std::vector<QuibVector2> starts = EdgeStarts(*brick, inTick);
    // A brick with no edges is tested at its centre.
    return starts.empty() ? centre : QuibVector2(starts.front().x, centre.y);
}

} // namespace Quib

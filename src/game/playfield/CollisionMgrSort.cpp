// The sort of the end points. The whole list of an axis is the still end
// points (sorted, their values fixed) with the moving ones placed among them
// by their slots. Insertion sort of the whole list moves an end point down
// past every earlier one of greater or equal value; split in two, that is
// the insertion sort of the moving list by itself, each moving end point
// walking its slot past the still end points it crosses, and each run of
// equal still values turning round. A crossing changes a pair only when a
// ball's end point meets another object's end point of the other kind; the
// crossings with still end points are noted and applied in the order the
// whole sort would meet them.
#include <algorithm>
#include <cassert>
#include <cmath>

#include "game/playfield/CollisionMgr.h"
#include "game/playfield/CollisionRules.h"

namespace Quib {

namespace {

bool HasNoValue(float value)
{
    return std::isnan(value);
}

} // namespace

void CollisionMgr::SortEndPoints()
{
    mUnorderedValue = false;
    SortAxis(XAxis());
    SortAxis(YAxis());
    MakeStill();
}

void CollisionMgr::SortAxis(const Axis& axis)
{
    std::vector<EndPoint>& ends = axis.mEnds;
    bool unordered = false;
    for (EndPoint& end : ends) {
        end.mSortValue = *end.mValue;
        unordered = unordered || HasNoValue(end.mSortValue);
    }
    if (unordered) {
        mUnorderedValue = true;
        SortWhole(axis);
        return;
    }
    if (!axis.mStill.empty()) {
        mNewSlots.resize(ends.size());
        mStillCrossings.clear();
        for (size_t j = 0; j < ends.size(); ++j)
            MoveThroughStill(axis, j);
        for (size_t j = 0; j < ends.size(); ++j)
            ends[j].mSlot = mNewSlots[j];
    }
    SortMoving(ends);
    if (!axis.mStill.empty()) {
        ApplyStillCrossings();
        ReverseStillRuns(axis);
    }
}

void CollisionMgr::MoveThroughStill(const Axis& axis, size_t j)
{
    const EndPoint& end = axis.mEnds[j];
    const std::vector<EndPoint>& still = axis.mStill;
    const float value = end.mSortValue;
    const size_t slot = size_t(end.mSlot);
    // Below it: the still end points it passes; above it: those that pass it.
    size_t low = slot;
    while (low > 0 && still[low - 1].mSortValue >= value)
        --low;
    size_t high = slot;
    while (high < still.size() && still[high].mSortValue <= value)
        ++high;
    mNewSlots[j] = int32_t(low + high - slot);
    // Only a ball pairs with a still object.
    if (!IsBall(end.mObj))
        return;
    for (size_t i = slot; i > low; --i)
        NoteStillCrossing(slot + j, end, still[i - 1]);
    for (size_t i = slot; i < high; ++i)
        NoteStillCrossing(WholePosition(axis.mEnds, i), still[i], end);
}

void CollisionMgr::NoteStillCrossing(size_t key, const EndPoint& moving, const EndPoint& passed)
{
    if (moving.mIsMin == passed.mIsMin)
        return;
    const CollisionPair pair = MakePair(moving.mObj, passed.mObj);
    // An insertion without overlap changes nothing, nor does a removal of a
    // pair that is not there and cannot come this tick.
    const bool overlap = BoxesOverlap(moving.mObj, passed.mObj);
    if (moving.mIsMin ? !overlap : !overlap && !mPairs.contains(pair))
        return;
    mStillCrossings.push_back({key, pair, moving.mIsMin});
}

void CollisionMgr::ApplyStillCrossings()
{
    std::stable_sort(mStillCrossings.begin(), mStillCrossings.end(),
        [](const StillCrossing& a, const StillCrossing& b) { return a.mKey < b.mKey; });
    for (const StillCrossing& crossing : mStillCrossings) {
        if (crossing.mInsert)
            InsertPair(crossing.mPair);
        else
            ErasePair(crossing.mPair);
    }
    mStillCrossings.clear();
}

void CollisionMgr::SortWhole(const Axis& axis)
{
    std::vector<EndPoint>& ends = axis.mEnds;
    std::vector<EndPoint>& still = axis.mStill;
    mWhole.clear();
    size_t j = 0;
    for (size_t i = 0; i < still.size(); ++i) {
        for (; j < ends.size() && size_t(ends[j].mSlot) <= i; ++j)
            mWhole.push_back(ends[j]);
        mWhole.push_back(still[i]);
    }
    mWhole.insert(mWhole.end(), ends.begin() + ptrdiff_t(j), ends.end());
    SortMoving(mWhole);
    ends.clear();
    still.clear();
    for (EndPoint& end : mWhole) {
        if (RecordOf(end.mObj)->mStill) {
            still.push_back(end);
        } else {
            end.mSlot = int32_t(still.size());
            ends.push_back(end);
        }
    }
    FindStillRuns(still, axis.mStillRuns);
}

void CollisionMgr::SortMoving(std::vector<EndPoint>& ends)
{
    const size_t count = ends.size();
    size_t i = 1;
    while (i < count) {
        // Most end points stay where they are.
        if (ends[i].mSortValue > ends[i - 1].mSortValue) {
            ++i;
            continue;
        }
        if (ends[i].mSortValue == ends[i - 1].mSortValue && MoveEqualRun(ends, i))
            continue;
        // Equal values move too, so touching boxes cross on every update.
        for (size_t j = i; j > 0 && ends[j].mSortValue <= ends[j - 1].mSortValue; --j) {
            Cross(ends[j], ends[j - 1]);
            std::swap(ends[j], ends[j - 1]);
        }
        ++i;
    }
}

bool CollisionMgr::MoveEqualRun(std::vector<EndPoint>& ends, size_t& i)
{
    // Each end point equal to the one before it moves to the front of the
    // equal values sorted so far, so a run of k equal values turns round on
    // every update, at a cost of k * k / 2 swaps: rows of pegs on one line
    // make long runs. When no crossing in the run can change a pair, the
    // swaps are done at once.
    const float value = ends[i].mSortValue;
    size_t first = i - 1;
    while (first > 0 && ends[first - 1].mSortValue == value)
        --first;
    size_t end = i;
    while (end < ends.size() && ends[end].mSortValue == value)
        ++end;
    bool anyBall = false;
    bool anyMin = false;
    bool anyMax = false;
    for (size_t k = first; k < end; ++k) {
        anyBall = anyBall || IsBall(ends[k].mObj);
        (ends[k].mIsMin ? anyMin : anyMax) = true;
    }
    if (anyBall && anyMin && anyMax)
        return false;
    // The arriving end points each pass all before them: they end reversed,
    // ahead of the run already in place.
    std::reverse(ends.begin() + ptrdiff_t(i), ends.begin() + ptrdiff_t(end));
    std::rotate(ends.begin() + ptrdiff_t(first), ends.begin() + ptrdiff_t(i), ends.begin() + ptrdiff_t(end));
    i = end;
    return true;
}

void CollisionMgr::Cross(const EndPoint& moving, const EndPoint& passed)
{
    if (moving.mIsMin == passed.mIsMin)
        return;
    if (!moving.mIsMin) {
        // A maximum moving below a minimum: the boxes part on this axis.
        if (Pairable(moving.mObj, passed.mObj))
            ErasePair(MakePair(moving.mObj, passed.mObj));
    } else if (PairRule(moving.mObj, passed.mObj)) {
        InsertPair(MakePair(moving.mObj, passed.mObj));
    }
}

size_t CollisionMgr::WholePosition(const std::vector<EndPoint>& ends, size_t i)
{
    // The moving end points whose slot is at most i come before it.
    const auto after = std::partition_point(
        ends.begin(), ends.end(), [i](const EndPoint& end) { return size_t(end.mSlot) <= i; });
    return i + size_t(after - ends.begin());
}

size_t CollisionMgr::MovingBefore(const std::vector<EndPoint>& ends, size_t k)
{
    // A moving end point j stands at mSlot + j, which grows with j.
    size_t low = 0;
    size_t high = ends.size();
    while (low < high) {
        const size_t mid = low + (high - low) / 2;
        if (size_t(ends[mid].mSlot) + mid < k)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

float CollisionMgr::WholeValue(const Axis& axis, size_t k)
{
    const size_t j = MovingBefore(axis.mEnds, k);
    if (j < axis.mEnds.size() && size_t(axis.mEnds[j].mSlot) + j == k)
        return *axis.mEnds[j].mValue;
    return *axis.mStill[k - j].mValue;
}

void CollisionMgr::FindStillRuns(const std::vector<EndPoint>& still, std::vector<size_t>& runs)
{
    runs.clear();
    for (size_t i = 0; i < still.size();) {
        size_t end = i + 1;
        while (end < still.size() && still[end].mSortValue == still[i].mSortValue)
            ++end;
        if (end - i >= 2) {
            runs.push_back(i);
            runs.push_back(end - i);
        }
        i = end;
    }
}

void CollisionMgr::FindStillRunsBoth()
{
    FindStillRuns(mStillXEnds, mStillXRuns);
    FindStillRuns(mStillYEnds, mStillYRuns);
}

void CollisionMgr::ReverseStillRuns(const Axis& axis)
{
    // Equal still values pass each other on every sort.
    for (size_t r = 0; r < axis.mStillRuns.size(); r += 2) {
        const auto first = axis.mStill.begin() + ptrdiff_t(axis.mStillRuns[r]);
        std::reverse(first, first + ptrdiff_t(axis.mStillRuns[r + 1]));
    }
}

void CollisionMgr::InsertEnd(const Axis& axis, PhysObj* obj, float* value, bool isMin)
{
    // A lower bound in the whole list as it stands, probing as
    // std::lower_bound does: boxes may have moved since the last sort.
    const float v = *value;
    size_t first = 0;
    size_t length = axis.mEnds.size() + axis.mStill.size();
    while (length > 0) {
        const size_t half = length >> 1;
        const size_t middle = first + half;
        if (WholeValue(axis, middle) < v) {
            first = middle + 1;
            length = length - half - 1;
        } else {
            length = half;
        }
    }
    const size_t before = MovingBefore(axis.mEnds, first);
    axis.mEnds.insert(axis.mEnds.begin() + ptrdiff_t(before), EndPoint{obj, value, isMin, v, int32_t(first - before)});
}

void CollisionMgr::EraseEnds(const Axis& axis, PhysObj* obj, bool still)
{
    if (!still) {
        std::erase_if(axis.mEnds, [obj](const EndPoint& end) { return end.mObj == obj; });
        return;
    }
    std::vector<int32_t> removed;
    for (size_t i = 0; i < axis.mStill.size(); ++i)
        if (axis.mStill[i].mObj == obj)
            removed.push_back(int32_t(i));
    std::erase_if(axis.mStill, [obj](const EndPoint& end) { return end.mObj == obj; });
    for (EndPoint& end : axis.mEnds)
        end.mSlot -= int32_t(std::lower_bound(removed.begin(), removed.end(), end.mSlot) - removed.begin());
}

void CollisionMgr::MakeStill()
{
    // After a sort that a box without value held up, the lists may be out
    // of order there; the sleepers wait.
    if (mSleepers.empty() || mUnorderedValue)
        return;
    bool any = false;
    for (int32_t index : mSleepers) {
        ObjRecord& record = mRecords[size_t(index)];
        const PhysObj* obj = record.mObj;
        if (!obj || !record.mAsleep || record.mStill || record.mLeaving)
            continue;
        if (HasNoValue(obj->mBoxMinX) || HasNoValue(obj->mBoxMaxX) || HasNoValue(obj->mBoxMinY) ||
            HasNoValue(obj->mBoxMaxY))
            continue;
        record.mLeaving = true;
        any = true;
    }
    if (any) {
        MoveToStill(XAxis());
        MoveToStill(YAxis());
        for (int32_t index : mSleepers) {
            ObjRecord& record = mRecords[size_t(index)];
            if (record.mLeaving) {
                record.mLeaving = false;
                record.mStill = true;
            }
        }
        FindStillRunsBoth();
    }
    mSleepers.clear();
}

void CollisionMgr::MoveToStill(const Axis& axis)
{
    // One pass in list order: a leaving end point goes in after the still
    // ones its slot counts and the leaving ones before it; a staying one
    // counts the leaving ones before it too.
    std::vector<EndPoint>& ends = axis.mEnds;
    std::vector<EndPoint>& still = axis.mStill;
    mWhole.clear();
    mWhole.reserve(still.size() + ends.size());
    size_t left = 0;
    size_t next = 0;
    size_t kept = 0;
    for (size_t j = 0; j < ends.size(); ++j) {
        EndPoint end = ends[j];
        ObjRecord* record = RecordOf(end.mObj);
        if (!record->mLeaving) {
            end.mSlot += int32_t(left);
            ends[kept++] = end;
            continue;
        }
        for (; next < size_t(end.mSlot); ++next)
            mWhole.push_back(still[next]);
        record->mStillBox[axis.mBox + (end.mIsMin ? 0 : 1)] = end.mSortValue;
        mWhole.push_back(end);
        ++left;
    }
    mWhole.insert(mWhole.end(), still.begin() + ptrdiff_t(next), still.end());
    ends.resize(kept);
    still.swap(mWhole);
}

void CollisionMgr::MakeMoving(ObjRecord& record)
{
    MoveToMoving(XAxis(), record);
    MoveToMoving(YAxis(), record);
    record.mStill = false;
    FindStillRunsBoth();
}

void CollisionMgr::MoveToMoving(const Axis& axis, ObjRecord& record)
{
    std::vector<EndPoint>& ends = axis.mEnds;
    std::vector<EndPoint>& still = axis.mStill;
    const PhysObj* obj = record.mObj;
    auto find = [&](bool isMin) {
        const float value = record.mStillBox[axis.mBox + (isMin ? 0 : 1)];
        auto at = std::lower_bound(
            still.begin(), still.end(), value, [](const EndPoint& end, float v) { return end.mSortValue < v; });
        while (at != still.end() && (at->mObj != obj || at->mIsMin != isMin))
            ++at;
        assert(at != still.end());
        return size_t(at - still.begin());
    };
    const size_t a = find(true);
    const size_t b = find(false);
    const size_t low = std::min(a, b);
    const size_t high = std::max(a, b);
    EndPoint first = still[low];
    EndPoint second = still[high];
    // Each goes after the moving end points at or before its place.
    auto after = [&ends](size_t i) {
        return size_t(std::partition_point(ends.begin(), ends.end(),
                          [i](const EndPoint& end) { return size_t(end.mSlot) <= i; }) -
            ends.begin());
    };
    const size_t firstAt = after(low);
    const size_t secondAt = after(high);
    for (EndPoint& end : ends)
        end.mSlot -= int32_t((size_t(end.mSlot) > low ? 1 : 0) + (size_t(end.mSlot) > high ? 1 : 0));
    first.mSlot = int32_t(low);
    second.mSlot = int32_t(high - 1);
    ends.insert(ends.begin() + ptrdiff_t(secondAt), second);
    ends.insert(ends.begin() + ptrdiff_t(firstAt), first);
    still.erase(still.begin() + ptrdiff_t(high));
    still.erase(still.begin() + ptrdiff_t(low));
}

} // namespace Quib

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
#include <cstring>
#include <limits>

#include "game/playfield/CollisionMgr.h"
#include "game/playfield/CollisionRules.h"

namespace Quib {

namespace {

constexpr float kNoArea = 3.0e38f;

// The first of count places where before(i) turns false, before being true
// on a leading run: a binary search whose steps do not branch on the data,
// which a search among sorted end points would mispredict.
template <class Before>
size_t LowerBound(size_t count, Before before)
{
    if (count == 0)
        return 0;
    size_t base = 0;
    while (count > 1) {
        const size_t half = count / 2;
        base += size_t(before(base + half)) * half;
        count -= half;
    }
    return base + size_t(before(base));
}
// Blocks of still end points counted before a search.
constexpr int kScanBlocks = 4;
// Up to this many pair changes of a sort go into the set one by one.
constexpr size_t kFewPairChanges = 4;

// Eight still values compared at once.
using Floats4 = float __attribute__((vector_size(16)));
using Ints4 = int32_t __attribute__((vector_size(16)));

Floats4 Load4(const float* values)
{
    Floats4 loaded;
    std::memcpy(&loaded, values, sizeof(loaded));
    return loaded;
}

// How many of the eight values from values on are at most (below) or at
// least (not below) the value; comparisons give -1 for true.
size_t CountAtMost8(const float* values, float value)
{
    const Floats4 v = {value, value, value, value};
    const Ints4 count = (Load4(values) <= v) + (Load4(values + 4) <= v);
    return size_t(-(count[0] + count[1] + count[2] + count[3]));
}

size_t CountAtLeast8(const float* values, float value)
{
    const Floats4 v = {value, value, value, value};
    const Ints4 count = (Load4(values) >= v) + (Load4(values + 4) >= v);
    return size_t(-(count[0] + count[1] + count[2] + count[3]));
}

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

size_t CollisionMgr::GatherCandidates(int32_t record, const PhysObj* ball, size_t cell)
{
    // The pairs the y axis finds are the ones the x axis left, which are
    // among these or overlap the ball. Each object comes once: a paired
    // one the ball overlaps comes with the grid's.
    const PairRange& range = mPairRanges[size_t(record)];
    // Most balls fly with nothing still near.
    const uint32_t end = (range.mPass == mPairRangePass) & (range.mStill > 0) ? range.mEnd : 0;
    const uint32_t first = std::min(range.mFirst, end);
    // Room for all, written always and counted when kept: no branch on the
    // pairs, which mix kinds at random.
    if (mCandidates.size() < (end - first) + mGrid.ReachRoom())
        mCandidates.resize(2 * ((end - first) + mGrid.ReachRoom()));
    const StillGrid::Entry** out = mCandidates.data();
    size_t count = 0;
    const float minX = ball->mBoxMinX;
    const float maxX = ball->mBoxMaxX;
    const float minY = ball->mBoxMinY;
    const float maxY = ball->mBoxMaxY;
    // A pair with a still object exists here, so the flags do.
    const uint8_t* stillFlags = mStillFlags.data();
    const size_t flags = mStillFlags.size();
    for (uint32_t p = first; p < end; ++p) {
        const PairSet::Entry& pair = mPairs[p];
        const size_t other = size_t(uint32_t(pair.mRecord2));
        const size_t at = other < flags ? other : 0;
        const bool still = (pair.mBall == ball) & (other < flags) & (stillFlags[at] != 0);
        const StillGrid::Entry& entry = mGrid.EntryAt(still ? mEntryOf[at] : 0);
        // The test the grid's query makes: one it overlaps comes with the grid's.
        const float* box = entry.mBox;
        const bool overlap = (box[1] >= minX) & (maxX >= box[0]) & (box[3] >= minY) & (maxY >= box[2]);
        out[count] = &entry;
        count += size_t(still & !overlap);
    }
    if (cell != StillGrid::kNoCell)
        return count + mGrid.QueryCell(cell, minX, maxX, minY, maxY, out + count);
    for (const StillGrid::Entry* entry : mGrid.Query(minX, maxX, minY, maxY)) {
        if (count == mCandidates.size())
            mCandidates.resize(2 * mCandidates.size() + 1);
        mCandidates[count++] = entry;
    }
    return count;
}

void CollisionMgr::FindPairRanges()
{
    // A ball's pairs lie together, under its sort id; balls of equal sort
    // ids from different worlds may mix, and the readers check the ball.
    // Never 0, which a new record has.
    const uint32_t pass = ++mPairRangePass == 0 ? ++mPairRangePass : mPairRangePass;
    // The still flags are a few cache lines where the records are many; a
    // flag left over from an object that has gone only makes the readers
    // look at the record.
    const size_t flags = mStillFlags.size();
    for (uint32_t p = 0; p < uint32_t(mPairs.size()); ++p) {
        const PairSet::Entry& pair = mPairs[p];
        PairRange& range = mPairRanges[size_t(pair.mBallRecord)];
        // A ball's first pair opens its range; balls alternate at random,
        // so without a branch.
        const bool opens = range.mPass != pass;
        const size_t other = size_t(uint32_t(pair.mRecord2));
        const bool still = (other < flags) && mStillFlags[other];
        range.mFirst = opens ? p : range.mFirst;
        range.mStill = (opens ? 0 : range.mStill) + uint32_t(still);
        range.mPass = pass;
        range.mEnd = p + 1;
    }
    mPairRangesStale = false;
}

void CollisionMgr::BuildGrid()
{
    mGridEntries.clear();
    for (size_t index = 0; index < mRecords.size(); ++index) {
        const ObjRecord& record = mRecords[index];
        if (!record.mObj || !record.mStill)
            continue;
        StillGrid::Entry entry{};
        std::copy(std::begin(record.mStillBox), std::end(record.mStillBox), entry.mBox);
        entry.mId = int32_t(index);
        std::copy(std::begin(record.mStillIndex), std::end(record.mStillIndex), entry.mIndex);
        entry.mInRun = record.mInRun;
        entry.mShape = record.mObj->mShape;
        entry.mSortId = record.mObj->mSortId;
        entry.mObj = record.mObj;
        mGridEntries.push_back(entry);
    }
    mGrid.Build(mGridEntries, mEntryOf);
    mGridStale = false;
    ++mGridBuilds;
}

void CollisionMgr::SortAxis(const Axis& axis)
{
    // Never 0, which a new record has.
    mChangePass = ++mChangePass == 0 ? 1 : mChangePass;
    std::vector<EndPoint>& ends = axis.mEnds;
    const int side = axis.mBox / 2;
    const bool readAhead = side == 1 && mYReadAhead;
    mYReadAhead = false;
    if (!(readAhead ? mYValued : FindBallEnds(axis))) {
        mYNoted = false;
        mStillChangesY.clear();
        // The slots are counted from the values of the last sort, which
        // the end points still hold.
        CountLazySlots(axis);
        for (EndPoint& end : ends)
            end.mSortValue = *end.mValue;
        mUnorderedValue = true;
        SortWhole(axis);
        ApplyPairChanges();
        return;
    }
    if (!axis.mStill.empty()) {
        if (side == 0) {
            // The y values are checked before the x axis is sorted (the
            // boxes stand still through the sort), so that each ball's pairs
            // with still objects are looked at on both axes at once.
            mYValued = FindBallEnds(YAxis());
            mYReadAhead = true;
        }
        // From where the balls' end points stood, before the values of
        // this sort move them.
        NoteStillPairs(axis);
    }
    TakeValues(axis);
    SortMoving(ends, true);
    ApplyPairChanges();
    if (!axis.mStill.empty()) {
        // Equal still values pass each other on every sort.
        if (!axis.mRuns.mRuns.empty())
            axis.mRuns.mTurned = !axis.mRuns.mTurned;
    }
}

bool CollisionMgr::FindBallEnds(const Axis& axis)
{
    const std::vector<EndPoint>& ends = axis.mEnds;
    // Both end points of an object stand in the same list, so each ball is
    // named once, by its minimum. Balls come and go at random places in the
    // list: the loop writes alike for every ball's end point and counts what
    // it keeps, with no branch a mixed list would mispredict.
    if (mAxisBalls.size() < ends.size() + 1)
        mAxisBalls.resize(ends.size() + 1);
    int32_t* balls = mAxisBalls.data();
    BallEnds* at = mBallEnds.data();
    const int side = axis.mBox / 2;
    size_t count = 0;
    bool valued = true;
    for (size_t j = 0; j < ends.size(); ++j) {
        const EndPoint& end = ends[j];
        valued &= !HasNoValue(*end.mValue);
        if (!end.mIsBall)
            continue;
        at[end.mRecord].mAt[side][end.mIsMin ? 0 : 1] = uint32_t(j);
        balls[count] = end.mRecord;
        count += size_t(end.mIsMin);
    }
    mAxisBallCount = count;
    return valued;
}

void CollisionMgr::TakeValues(const Axis& axis)
{
    const float* values = axis.mStillValues.data() + kStillPad;
    const bool still = !axis.mStill.empty();
    for (EndPoint& end : axis.mEnds) {
        const float old = end.mSortValue;
        const float value = *end.mValue;
        end.mSortValue = value;
        if (end.mLazy) {
            // Against still end points of its new value: those of another
            // old value keep their order by value and then pass it, so it
            // comes after them when it came from below; those of the same
            // value pass it once more.
            end.mAfter = old == value ? !end.mAfter : old < value;
            continue;
        }
        if (!still)
            continue;
        size_t slot = size_t(end.mSlot);
        // Most end points cross no still one.
        if (!(values[ptrdiff_t(slot) - 1] < value && values[slot] > value)) {
            // Below it: the still end points it passes; above it: those that pass it.
            slot = FirstNotBelow(axis.mStillValues, slot, value) + FirstAbove(axis.mStillValues, slot, value) - slot;
            end.mSlot = int32_t(slot);
        }
        // A ball's end point outside a run of equal still values needs no slot.
        if (end.mIsBall && (values[ptrdiff_t(slot) - 1] < value || values[slot] > value)) {
            end.mLazy = true;
            end.mAfter = !(values[ptrdiff_t(slot) - 1] < value);
        }
    }
}

size_t CollisionMgr::FirstNotBelow(const std::vector<float>& values, size_t slot, float value)
{
    // values[i + kStillPad] is the still end point i. A moving end point
    // passes few still ones in a tick: they are counted eight at a time,
    // without a branch on each; a long way is searched.
    const float* still = values.data() + kStillPad;
    const size_t count = values.size() - 2 * kStillPad;
    if (std::isfinite(value)) {
        size_t i = slot;
        for (int block = 0; block < kScanBlocks; ++block) {
            const size_t passed = CountAtLeast8(still + ptrdiff_t(i) - ptrdiff_t(kStillPad), value);
            i -= passed;
            if (passed < kStillPad)
                return i;
        }
    }
    // A search of the whole list has the same number of steps every time.
    return std::min(slot, LowerBound(count, [still, value](size_t i) { return still[i] < value; }));
}

size_t CollisionMgr::FirstAbove(const std::vector<float>& values, size_t slot, float value)
{
    const float* still = values.data() + kStillPad;
    const size_t count = values.size() - 2 * kStillPad;
    if (std::isfinite(value)) {
        size_t i = slot;
        for (int block = 0; block < kScanBlocks; ++block) {
            const size_t passing = CountAtMost8(still + i, value);
            i += passing;
            if (passing < kStillPad)
                return i;
        }
    }
    return std::max(slot, LowerBound(count, [still, value](size_t i) { return still[i] <= value; }));
}

void CollisionMgr::CountLazySlots(const Axis& axis)
{
    const float* still = axis.mStillValues.data() + kStillPad;
    const size_t count = axis.mStillValues.size() - 2 * kStillPad;
    // The bounds of std::upper_bound (after) and std::lower_bound, for a
    // group of end points at once: the searches share their steps, and a
    // step of each waits on a load of its own, so the loads of a group
    // overlap instead of following one another.
    constexpr size_t kGroup = 8;
    std::vector<EndPoint>& ends = axis.mEnds;
    size_t lazy[kGroup];
    size_t j = 0;
    while (j < ends.size()) {
        size_t found = 0;
        for (; j < ends.size() && found < kGroup; ++j)
            if (ends[j].mLazy)
                lazy[found++] = j;
        if (found == 0)
            break;
        float value[kGroup];
        bool after[kGroup];
        size_t base[kGroup];
        for (size_t k = 0; k < kGroup; ++k) {
            // A group that is not full repeats its first search.
            const EndPoint& end = ends[lazy[k < found ? k : 0]];
            value[k] = end.mSortValue;
            after[k] = end.mAfter;
            base[k] = 0;
        }
        // Before(i): the still end point i comes before the end point, as
        // the two standard searches compare.
        auto before = [still, &value, &after](size_t k, size_t i) {
            return (still[i] < value[k]) | (after[k] & !(value[k] < still[i]));
        };
        if (count > 0) {
            size_t left = count;
            while (left > 1) {
                const size_t half = left / 2;
                for (size_t k = 0; k < kGroup; ++k)
                    base[k] += size_t(before(k, base[k] + half)) * half;
                left -= half;
            }
            for (size_t k = 0; k < kGroup; ++k)
                base[k] += size_t(before(k, base[k]));
        }
        for (size_t k = 0; k < found; ++k) {
            EndPoint& end = ends[lazy[k]];
            end.mSlot = int32_t(base[k]);
            end.mLazy = false;
        }
    }
}

void CollisionMgr::CountLazySlotsBoth()
{
    CountLazySlots(XAxis());
    CountLazySlots(YAxis());
}

void CollisionMgr::NoteStillPairs(const Axis& axis)
{
    // Only a ball pairs with a still object. The y axis changes no pair
    // with a still object that the x axis left, nor the grid: with its
    // values read ahead, both axes are looked at on the first, and the y
    // axis's changes wait for its sort.
    const int side = axis.mBox / 2;
    if (side == 1 && mYNoted) {
        mPairChanges.insert(mPairChanges.end(), mStillChangesY.begin(), mStillChangesY.end());
        mStillChangesY.clear();
        mYNoted = false;
        return;
    }
    std::vector<PairChange>* changes[2] = {nullptr, nullptr};
    changes[side] = &mPairChanges;
    if (side == 0 && mYValued) {
        changes[1] = &mStillChangesY;
        mYNoted = true;
    }
    NoteBallsStillPairs(changes);
}

void CollisionMgr::NoteBallsStillPairs(std::vector<PairChange>* const (&changes)[2])
{
    // Insertion sort of the whole list leaves two end points in the order
    // of their values, and two of equal value in the reverse of their old
    // order: each pair of end points crosses or not by itself. The pair of
    // a ball and a still object changes at the crossings of the ball's
    // minimum with the object's maximum and of the object's minimum with
    // the ball's maximum: a minimum arriving before a maximum joins the two
    // when their boxes overlap, a maximum arriving before a minimum parts
    // them. Of two crossings the later one counts, the one whose second end
    // point stood later in the old list. The axes with a list of changes
    // are looked at, each on its own, over the same candidates: those
    // gathered for the x axis hold every still object whose pair a crossing
    // on the y axis may change, and a parting of a pair the x axis has
    // already parted changes nothing.
    //
    // One pass over the balls: each one's box, look, candidates and tests
    // are read together. A ball without a still pair and with nothing
    // still in the reach of the cell its box starts in has no candidate
    // and only takes its look.
    if (mAxisBallCount == 0)
        return;
    if (mGridStale)
        BuildGrid();
    if (mPairRangesStale)
        FindPairRanges();
    const Axis axes[2] = {XAxis(), YAxis()};
    for (size_t k = 0; k < mAxisBallCount; ++k) {
        const int32_t record = mAxisBalls[k];
        PhysObj* ball = mRecords[size_t(record)].mObj;
        const float ballBox[4] = {ball->mBoxMinX, ball->mBoxMaxX, ball->mBoxMinY, ball->mBoxMaxY};
        StillLook& look = mStillLooks[size_t(record)];
        // Where its end points stood on each axis looked at, as the list
        // holds them until the sort takes in the new values.
        const BallEnds& at = mBallEnds[size_t(record)];
        const EndPoint* points[2][2] = {};
        float old[2][2] = {};
        bool lazy[2] = {false, false};
        bool note[2] = {false, false};
        for (int side = 0; side < 2; ++side) {
            if (!changes[side])
                continue;
            const EndPoint& low = axes[side].mEnds[at.mAt[side][0]];
            const EndPoint& high = axes[side].mEnds[at.mAt[side][1]];
            assert(low.mObj == ball && low.mIsMin && high.mObj == ball && !high.mIsMin);
            points[side][0] = &low;
            points[side][1] = &high;
            old[side][0] = low.mSortValue;
            old[side][1] = high.mSortValue;
            lazy[side] = low.mLazy && high.mLazy;
            // A ball at rest; a flying ball's box differs at once.
            const float* lookBox = look.mBox[side];
            note[side] = !(lookBox[0] == ballBox[0] && lookBox[1] == ballBox[1] && lookBox[2] == ballBox[2] &&
                lookBox[3] == ballBox[3] && look.mApart[side] && lazy[side] && look.mGrid[side] == mGridBuilds);
        }
        if (!note[0] && !note[1])
            continue;
        bool apart[2] = {true, true};
        for (int side = 0; side < 2; ++side) {
            if (!note[side])
                continue;
            std::copy(std::begin(ballBox), std::end(ballBox), look.mBox[side]);
            look.mGrid[side] = mGridBuilds;
        }
        const PairRange& range = mPairRanges[size_t(record)];
        const bool paired = (range.mPass == mPairRangePass) & (range.mStill > 0);
        const size_t cell = mGrid.ReachCell(ballBox[0], ballBox[1], ballBox[2], ballBox[3]);
        if (!paired & mGrid.ReachEmpty(cell)) {
            assert(GatherCandidates(record, ball, cell) == 0);
            for (int side = 0; side < 2; ++side)
                if (note[side])
                    look.mApart[side] = true;
            continue;
        }
        const size_t count = GatherCandidates(record, ball, cell);
        // An end point that stood outside every run of equal still values
        // (mOldLazy) stood by its value alone: where none of the four values
        // of the ball's end points equals the candidate end point it meets,
        // the pair changes exactly when one of those end points moved across
        // the candidate's. Most candidates keep their pair as it was, and this
        // test, done without a branch, leaves them at that.
        bool byValue[2];
        for (int side = 0; side < 2; ++side)
            byValue[side] = note[side] & lazy[side];
        for (size_t c = 0; c < count; ++c) {
            const StillGrid::Entry& other = *mCandidates[c];
            for (int side = 0; side < 2; ++side) {
                if (!note[side])
                    continue;
                const float otherMin = other.mBox[2 * side];
                const float otherMax = other.mBox[2 * side + 1];
                const float oldMin = old[side][0];
                const float oldMax = old[side][1];
                const float newMin = ballBox[2 * side];
                const float newMax = ballBox[2 * side + 1];
                const bool kept = byValue[side] & (oldMin != otherMax) & (newMin != otherMax) & (oldMax != otherMin) &
                    (newMax != otherMin) & ((oldMin < otherMax) == (newMin < otherMax)) &
                    ((oldMax < otherMin) == (newMax < otherMin));
                if (kept)
                    continue;
                BallEnd ends[2];
                for (int k = 0; k < 2; ++k) {
                    const EndPoint& end = *points[side][k];
                    ends[k] = {end.mSortValue, ballBox[2 * side + k], end.mSlot, at.mAt[side][k], end.mLazy, end.mAfter};
                }
                const int result = StillPairChange(axes[side], ends, other, ballBox, apart[side]);
                if (result < 0)
                    continue;
                PairSet::Entry entry;
                entry.mBall = ball;
                entry.mObj2 = other.mObj;
                entry.mKey = PairSet::BallKey(ball->mSortId) | PairSet::Order(other.mShape);
                entry.mKey2 = PairSet::Order(other.mSortId);
                entry.mBallRecord = record;
                entry.mRecord2 = other.mId;
                changes[side]->push_back({entry, 0, result == 1});
            }
        }
        for (int side = 0; side < 2; ++side)
            if (note[side])
                look.mApart[side] = apart[side];
    }
}

int CollisionMgr::StillPairChange(const Axis& axis, const BallEnd (&ends)[2], const StillGrid::Entry& other,
    const float* ballBox, bool& apart)
{
    const int low = axis.mBox;
    const float otherMin = other.mBox[low];
    const float otherMax = other.mBox[low + 1];
    auto stillIndex = [&axis, &other](int point) {
        const size_t i = size_t(other.mIndex[point]);
        return (other.mInRun & (1u << point)) ? TrueStillIndex(axis, i) : i;
    };
    // Whether the ball's end point k stood before the other's end point.
    auto before = [&ends, &stillIndex](int k, float value, int point) {
        const BallEnd& end = ends[k];
        if (end.mOldLazy)
            return end.mOld < value || (end.mOld == value && !end.mOldAfter);
        return size_t(end.mOldSlot) <= stillIndex(point);
    };
    // The ball's minimum before the other's maximum, then and now.
    apart = apart && ends[0].mNew != otherMax && ends[1].mNew != otherMin;
    const bool oldFirst = before(0, otherMax, low + 1);
    const bool newFirst = ends[0].mNew < otherMax || (ends[0].mNew == otherMax && !oldFirst);
    // The other's minimum before the ball's maximum.
    const bool ballMaxBefore = before(1, otherMin, low);
    const bool oldSecond = !ballMaxBefore;
    const bool newSecond = !(ends[1].mNew < otherMin || (ends[1].mNew == otherMin && !ballMaxBefore));
    if (oldFirst == newFirst && oldSecond == newSecond)
        return -1;
    const float* box = other.mBox;
    const bool overlap = box[1] >= ballBox[0] && ballBox[1] >= box[0] && box[3] >= ballBox[2] && ballBox[3] >= box[2];
    // -1: no change, 0: parted, 1: joined.
    auto outcome = [overlap](bool crossed, bool minFirst) { return !crossed ? -1 : !minFirst ? 0 : overlap ? 1 : -1; };
    const int first = outcome(oldFirst != newFirst, newFirst);
    const int second = outcome(oldSecond != newSecond, newSecond);
    if (first < 0 || second < 0 || first == second)
        return first < 0 ? second : second < 0 ? first : second;
    // The later end point of each crossing: the one that moved down.
    bool secondLater;
    if (oldFirst && oldSecond)
        secondLater = !before(1, otherMax, low + 1); // the other's maximum, the ball's maximum
    else if (oldFirst)
        secondLater = stillIndex(low) > stillIndex(low + 1); // the other's maximum and minimum
    else if (oldSecond)
        secondLater = ends[1].mIndex > ends[0].mIndex; // the ball's minimum and maximum
    else
        secondLater = before(0, otherMin, low); // the ball's minimum, the other's minimum
    return secondLater ? second : first;
}

void CollisionMgr::NotePairChange(const CollisionPair& pair, size_t order, bool present)
{
    mPairChanges.push_back({PairSet::MakeEntry(pair), order, present});
    ++mCrossingChanges;
}

void CollisionMgr::ApplyPairChanges()
{
    if (mPairChanges.empty())
        return;
    if (!mWalking && mPairChanges.size() <= kFewPairChanges) {
        // Changes to pairs with still objects alone (none noted at a
        // crossing among moving end points) name each pair once: a ball's
        // candidates are distinct and each ball is looked at once an axis.
        // Outside the walk their order does not matter.
        if (mCrossingChanges == 0) {
            for (const PairChange& change : mPairChanges)
                ApplyStillChange(change.mEntry, change.mPresent);
            mPairChanges.clear();
            return;
        }
    }
    mCrossingChanges = 0;
    // Sorted by pair through small keys; the changes stay where they are.
    mChangeKeys.clear();
    for (uint32_t c = 0; c < uint32_t(mPairChanges.size()); ++c)
        mChangeKeys.push_back({mPairChanges[c].mEntry.mKey, mPairChanges[c].mEntry.mKey2, c});
    auto pairLess = [this](const ChangeKey& a, const ChangeKey& b) {
        if (a.mKey != b.mKey)
            return a.mKey < b.mKey;
        if (a.mKey2 != b.mKey2)
            return a.mKey2 < b.mKey2;
        return PairSet::Less(mPairChanges[a.mIndex].mEntry, mPairChanges[b.mIndex].mEntry);
    };
    std::sort(mChangeKeys.begin(), mChangeKeys.end(), pairLess);
    // The last change of each pair.
    mLastChanges.clear();
    for (size_t c = 0; c < mChangeKeys.size();) {
        size_t end = c + 1;
        while (end < mChangeKeys.size() && !pairLess(mChangeKeys[c], mChangeKeys[end]))
            ++end;
        PairChange* latest = &mPairChanges[mChangeKeys[c].mIndex];
        for (size_t k = c + 1; k < end; ++k) {
            PairChange& change = mPairChanges[mChangeKeys[k].mIndex];
            if (change.mOrder > latest->mOrder)
                latest = &change;
        }
        mLastChanges.push_back(latest);
        c = end;
    }
    if (mWalking || mLastChanges.size() <= kFewPairChanges) {
        // A sort from the contact hook: one by one, the walk following. A
        // few changes are also cheaper one by one than a merge of the set.
        for (const PairChange* change : mLastChanges)
            change->mPresent ? InsertPair(change->mEntry) : ErasePair(change->mEntry);
        mPairChanges.clear();
        return;
    }
    mMergedPairs.clear();
    mMergedPairs.reserve(mPairs.size() + mLastChanges.size());
    size_t p = 0;
    for (const PairChange* last : mLastChanges) {
        const PairChange& change = *last;
        for (; p < mPairs.size() && PairSet::Less(mPairs[p], change.mEntry); ++p)
            mMergedPairs.push_back(mPairs[p]);
        const bool there = p < mPairs.size() && !PairSet::Less(change.mEntry, mPairs[p]);
        if (change.mPresent)
            mMergedPairs.push_back(there ? mPairs[p] : change.mEntry);
        if (there)
            ++p;
    }
    mMergedPairs.insert(mMergedPairs.end(), mPairs.begin() + ptrdiff_t(p), mPairs.end());
    mPairs.Swap(mMergedPairs);
    mPairChanges.clear();
    mPairRangesStale = true;
}

bool CollisionMgr::PairRangesShared()
{
    // Looked at once a pass, when a change needs it: a change kept in the
    // ranges neither makes nor ends a shared range.
    if (mSharedPass != mPairRangePass) {
        mSharedPass = mPairRangePass;
        mPairRangesShared = false;
        for (size_t p = 1; p < mPairs.size(); ++p) {
            const int32_t record = mPairs[p].mBallRecord;
            if (record != mPairs[p - 1].mBallRecord && mPairRanges[size_t(record)].mFirst != p)
                mPairRangesShared = true;
        }
    }
    return mPairRangesShared;
}

void CollisionMgr::ApplyStillChange(const PairSet::Entry& entry, bool present)
{
    if (mPairRangesStale || PairRangesShared()) {
        present ? InsertPair(entry) : ErasePair(entry);
        return;
    }
    PairRange& range = mPairRanges[size_t(entry.mBallRecord)];
    const bool ranged = range.mPass == mPairRangePass;
    // The pair's place is among the ball's own pairs, or where they would
    // begin, as long as its neighbours belong to balls of other sort ids.
    const size_t first = ranged ? range.mFirst : mPairs.Position(entry);
    const size_t end = ranged ? range.mEnd : first;
    const uint64_t sortId = entry.mKey >> 32;
    if ((first > 0 && (mPairs[first - 1].mKey >> 32) == sortId) ||
        (end < mPairs.size() && (mPairs[end].mKey >> 32) == sortId)) {
        present ? InsertPair(entry) : ErasePair(entry);
        return;
    }
    const size_t i = ranged ? mPairs.Position(entry, first, end) : first;
    if (mPairs.At(i, entry) == present)
        return;
    if (present) {
        mPairs.InsertAt(i, entry);
        if (ranged) {
            ++range.mEnd;
            ++range.mStill;
        } else {
            range = {mPairRangePass, uint32_t(i), uint32_t(i + 1), 1};
        }
    } else {
        mPairs.EraseAt(i);
        --range.mEnd;
        --range.mStill;
        if (range.mEnd == range.mFirst)
            range.mPass = 0;
    }
    ShiftRanges(i, entry.mBallRecord, present ? 1 : -1);
    CheckPairRanges();
}

void CollisionMgr::CheckPairRanges()
{
#ifndef NDEBUG
    if (mPairRangesStale)
        return;
    const std::vector<PairRange> kept = mPairRanges;
    const uint32_t pass = mPairRangePass;
    FindPairRanges();
    for (size_t record = 0; record < kept.size(); ++record) {
        const PairRange& found = mPairRanges[record];
        const bool had = kept[record].mPass == pass;
        const bool has = found.mPass == mPairRangePass;
        assert(had == has);
        assert(!has ||
            (kept[record].mFirst == found.mFirst && kept[record].mEnd == found.mEnd &&
                kept[record].mStill == found.mStill));
    }
#endif
}

void CollisionMgr::ShiftRanges(size_t i, int32_t ballRecord, int by)
{
    // Each later ball is met at its first pair; its pairs lie together.
    // Past many pairs (many balls), finding all ranges again once is cheaper.
    constexpr size_t kMostShifted = 32;
    const size_t from = by > 0 ? i + 1 : i;
    if (mPairs.size() - from > kMostShifted) {
        mPairRangesStale = true;
        return;
    }
    int32_t previous = ballRecord;
    for (size_t p = from; p < mPairs.size(); ++p) {
        const int32_t record = mPairs[p].mBallRecord;
        if (record != previous) {
            PairRange& range = mPairRanges[size_t(record)];
            range.mFirst = uint32_t(p);
            range.mEnd = uint32_t(int64_t(range.mEnd) + by);
            previous = record;
        }
    }
}

void CollisionMgr::SortWhole(const Axis& axis)
{
    SettleRuns(axis);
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
    SortMoving(mWhole, false);
    ends.clear();
    still.clear();
    for (EndPoint& end : mWhole) {
        if (RecordOf(end).mStill) {
            still.push_back(end);
        } else {
            end.mSlot = int32_t(still.size());
            ends.push_back(end);
        }
    }
    FindRuns(axis);
}

// Inlined into the sorts: it runs once for each end point out of place.
[[gnu::always_inline]] inline void CollisionMgr::SortOne(std::vector<EndPoint>& ends, size_t& i)
{
    // The end point at i is not above the one before it; i moves past what
    // this step placed.
    if (ends[i].mSortValue == ends[i - 1].mSortValue && MoveEqualRun(ends, i))
        return;
    // Equal values move too, so touching boxes cross on every update. The
    // end points it passes are shifted up and it goes in once, at its place.
    //
    // Of its crossings about half are with end points of its own kind and
    // change nothing, and nearly all others are settled by the records
    // (a parting) or by the boxes (a joining): each crossing is weighed
    // without a branch on its kinds, which come at random, and only one
    // that may change a pair takes Cross. A probe ball's crossings with
    // other balls change no pair: Cross finds that out for the few whose
    // boxes meet.
    EndPoint* const list = ends.data();
    const EndPoint moving = list[i];
    // As numbers, so that the compiler keeps the weighing free of branches.
    const uint32_t movingMin = moving.mIsMin;
    const uint32_t movingBall = moving.mIsBall;
    const size_t a = size_t(moving.mRecord);
    const PhysObj* const movingObj = moving.mObj;
    const float minX = movingObj->mBoxMinX;
    const float maxX = movingObj->mBoxMaxX;
    const float minY = movingObj->mBoxMinY;
    const float maxY = movingObj->mBoxMaxY;
    // A maximum moving below a minimum parts the boxes on this axis:
    // mostly two balls without pairs that did not join in this sort, told
    // by their records. The records change only where Cross is taken.
    if (mPairRangesStale)
        FindPairRanges();
    const uint32_t* joined = mJoinedIn.data();
    const PairRange* ranges = mPairRanges.data();
    const uint32_t changePass = mChangePass;
    const uint32_t rangePass = mPairRangePass;
    const uint32_t movingRanged = ranges[a].mPass == rangePass;
    uint32_t movingJoined = joined[a] == changePass;
    size_t crossings = 0; // not yet added to mCrossings
    size_t j = i;
    for (; j > 0 && list[j - 1].mSortValue >= moving.mSortValue; --j) {
        const EndPoint& passed = list[j - 1];
        const uint32_t opposite = (uint32_t(passed.mIsMin) ^ movingMin) & (movingBall | uint32_t(passed.mIsBall));
        const size_t b = size_t(passed.mRecord);
        const uint32_t unpaired = ((movingJoined & uint32_t(joined[b] == changePass)) ^ 1u) &
            ((movingRanged | uint32_t(ranges[b].mPass == rangePass)) ^ 1u);
        // A minimum moving below a maximum joins them when the boxes meet;
        // other end points' objects are not read.
        const uintptr_t pick = uintptr_t(0) - uintptr_t(opposite & movingMin);
        const PhysObj* other = reinterpret_cast<const PhysObj*>(
            (reinterpret_cast<uintptr_t>(passed.mObj) & pick) | (reinterpret_cast<uintptr_t>(movingObj) & ~pick));
        const uint32_t overlap = uint32_t(other->mBoxMaxX >= minX) & uint32_t(maxX >= other->mBoxMinX) &
            uint32_t(other->mBoxMaxY >= minY) & uint32_t(maxY >= other->mBoxMinY);
        crossings += size_t(opposite & (movingMin ^ 1u) & unpaired);
        // Each part is seldom true, however the compiler splits the test.
        const uint32_t mayJoin = opposite & movingMin & overlap;
        const uint32_t mayPart = opposite & ((movingMin | unpaired) ^ 1u);
        if (mayJoin | mayPart) [[unlikely]] {
            mCrossings += crossings;
            crossings = 0;
            Cross(moving, passed);
            joined = mJoinedIn.data();
            ranges = mPairRanges.data();
            movingJoined = joined[a] == changePass;
        }
#ifndef NDEBUG
        if (!(mayJoin | mayPart))
            CheckSkippedCrossing(moving, passed);
#endif
        list[j] = passed;
    }
    mCrossings += crossings;
    list[j] = moving;
    ++i;
}

void CollisionMgr::SortMoving(std::vector<EndPoint>& ends, bool valued)
{
    const size_t count = ends.size();
    if (count < 2)
        return;
    if (!valued) {
        SortFrom(ends, 1);
        return;
    }
    // With every value set, the end points before i are in order whenever
    // the sort reaches i, the last of them the greatest: i stays where it is
    // exactly when its value is above all those before it. One pass finds
    // the others without a branch on the values, which the end points that
    // stay, nearly all of them, would otherwise mispredict now and then.
    //
    // The greatest value so far is carried four end points at a time: each
    // of the four is compared with it and with the greatest of the others
    // before it in the four, so the chain from one end point to the next
    // is one maximum per four instead of one per end point.
    mOutOfOrder.resize(count);
    uint32_t* out = mOutOfOrder.data();
    const EndPoint* list = ends.data();
    size_t outs = 0;
    float highest = list[0].mSortValue;
    size_t i = 1;
    for (; i + 4 <= count; i += 4) {
        const float v0 = list[i].mSortValue;
        const float v1 = list[i + 1].mSortValue;
        const float v2 = list[i + 2].mSortValue;
        const float v3 = list[i + 3].mSortValue;
        const float up1 = std::max(v0, v1);
        const float up2 = std::max(up1, v2);
        const float up3 = std::max(up2, v3);
        out[outs] = uint32_t(i);
        outs += size_t(v0 <= highest);
        out[outs] = uint32_t(i + 1);
        outs += size_t((v1 <= highest) | (v1 <= v0));
        out[outs] = uint32_t(i + 2);
        outs += size_t((v2 <= highest) | (v2 <= up1));
        out[outs] = uint32_t(i + 3);
        outs += size_t((v3 <= highest) | (v3 <= up2));
        highest = std::max(highest, up3);
    }
    for (; i < count; ++i) {
        const float value = list[i].mSortValue;
        out[outs] = uint32_t(i);
        outs += size_t(!(value > highest));
        highest = value > highest ? value : highest;
    }
    size_t next = 1; // the first end point the sort has not reached
    for (size_t k = 0; k < outs; ++k) {
        size_t i = out[k];
        // Passed already with a run of equal values.
        if (i < next)
            continue;
        SortOne(ends, i);
        next = i;
    }
}

void CollisionMgr::SortFrom(std::vector<EndPoint>& ends, size_t i)
{
    while (i < ends.size()) {
        // Most end points stay where they are.
        if (ends[i].mSortValue > ends[i - 1].mSortValue) {
            ++i;
            continue;
        }
        SortOne(ends, i);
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
    // A crossing matters between a minimum and a maximum of objects that
    // may pair: a ball and another object, or two balls that meet balls
    // (the simulations' probe balls rest in heaps of equal boxes).
    bool ballMin = false;
    bool ballMax = false;
    bool otherMin = false;
    bool otherMax = false;
    bool meetingMin = false;
    bool meetingMax = false;
    for (size_t k = first; k < end; ++k) {
        const EndPoint& point = ends[k];
        if (!point.mIsBall) {
            (point.mIsMin ? otherMin : otherMax) = true;
            continue;
        }
        (point.mIsMin ? ballMin : ballMax) = true;
        if (static_cast<const Ball*>(point.mObj)->mPlaySounds)
            (point.mIsMin ? meetingMin : meetingMax) = true;
    }
    if ((ballMin && otherMax) || (ballMax && otherMin) || (meetingMin && meetingMax))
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
    // A pair needs a ball.
    if (moving.mIsMin == passed.mIsMin || (!moving.mIsBall && !passed.mIsBall))
        return;
    if (!moving.mIsMin) {
        // A maximum moving below a minimum: the boxes part on this axis.
        // Mostly two balls without pairs that did not join in this sort,
        // which NoteParting would leave: told apart by their records alone.
        const size_t a = size_t(moving.mRecord);
        const size_t b = size_t(passed.mRecord);
        if (mJoinedIn[a] != mChangePass || mJoinedIn[b] != mChangePass) {
            if (mPairRangesStale)
                FindPairRanges();
            // Balls with pairs with pegs mostly have none with each other:
            // their few pairs tell, without a visit to the objects.
            if (!RangeHolds(a, moving.mObj, passed.mObj) && !RangeHolds(b, passed.mObj, moving.mObj)) {
                assert(!Pairable(moving.mObj, passed.mObj) || !HasPair(PairSet::MakeEntry(MakePair(moving.mObj, passed.mObj))));
                ++mCrossings;
                return;
            }
        }
        if (Pairable(moving.mObj, passed.mObj))
            NoteParting(MakePair(moving.mObj, passed.mObj));
    } else if (PairRule(moving.mObj, passed.mObj)) {
        // Both objects are marked: a parting of the two later in the sort
        // must then be kept.
        mJoinedIn[size_t(moving.mRecord)] = mChangePass;
        mJoinedIn[size_t(passed.mRecord)] = mChangePass;
        NotePairChange(MakePair(moving.mObj, passed.mObj), ++mCrossings, true);
    }
}

void CollisionMgr::CheckSkippedCrossing(const EndPoint& moving, const EndPoint& passed)
{
#ifndef NDEBUG
    const size_t changes = mPairChanges.size();
    const size_t crossingChanges = mCrossingChanges;
    const size_t crossings = mCrossings;
    const uint32_t joined[2] = {mJoinedIn[size_t(moving.mRecord)], mJoinedIn[size_t(passed.mRecord)]};
    Cross(moving, passed);
    assert(mPairChanges.size() == changes && mCrossingChanges == crossingChanges);
    assert(mJoinedIn[size_t(moving.mRecord)] == joined[0] && mJoinedIn[size_t(passed.mRecord)] == joined[1]);
    mCrossings = crossings;
#else
    (void)moving;
    (void)passed;
#endif
}

void CollisionMgr::NoteParting(const CollisionPair& pair)
{
    // Balls falling past each other part on every pass, mostly without ever
    // having been paired. Parting a pair that is not in the set, with no
    // joining of the two earlier in this sort, leaves the set as it is,
    // whatever comes after it: such a change is not kept.
    const PairSet::Entry entry = PairSet::MakeEntry(pair);
    ++mCrossings;
    if ((mJoinedIn[size_t(entry.mBallRecord)] != mChangePass || mJoinedIn[size_t(entry.mRecord2)] != mChangePass) &&
        !HasPair(entry))
        return;
    mPairChanges.push_back({entry, mCrossings, false});
    ++mCrossingChanges;
}

bool CollisionMgr::RangeHolds(size_t record, const PhysObj* ball, const PhysObj* other) const
{
    const PairRange& range = mPairRanges[record];
    if (range.mPass != mPairRangePass)
        return false;
    bool held = false;
    for (size_t p = range.mFirst; p < range.mEnd; ++p)
        held |= (mPairs[p].mBall == ball) & (mPairs[p].mObj2 == other);
    return held;
}

bool CollisionMgr::HasPair(const PairSet::Entry& entry)
{
    // Searched among the ball's own pairs only; a ball without pairs has
    // no range in the latest pass.
    if (mPairRangesStale)
        FindPairRanges();
    const PairRange& range = mPairRanges[size_t(entry.mBallRecord)];
    if (range.mPass != mPairRangePass)
        return false;
    const size_t at = mPairs.Position(entry, range.mFirst, range.mEnd);
    return at != range.mEnd && !PairSet::Less(entry, mPairs[at]);
}

std::vector<float> CollisionMgr::StillValuesOfNone()
{
    std::vector<float> values(2 * kStillPad, std::numeric_limits<float>::infinity());
    std::fill(values.begin(), values.begin() + kStillPad, -std::numeric_limits<float>::infinity());
    return values;
}

void CollisionMgr::FindRuns(const Axis& axis)
{
    const std::vector<EndPoint>& still = axis.mStill;
    mGridStale = true;
    axis.mStillValues = StillValuesOfNone();
    axis.mStillValues.insert(axis.mStillValues.begin() + kStillPad, still.size(), 0.0f);
    for (size_t i = 0; i < still.size(); ++i)
        axis.mStillValues[i + kStillPad] = still[i].mSortValue;
    axis.mRuns.mRuns.clear();
    axis.mRuns.mTurned = false;
    for (size_t i = 0; i < still.size();) {
        size_t end = i + 1;
        while (end < still.size() && still[end].mSortValue == still[i].mSortValue)
            ++end;
        if (end - i >= 2)
            axis.mRuns.mRuns.push_back({i, end});
        for (size_t k = i; k < end; ++k) {
            ObjRecord* record = &RecordOf(still[k]);
            const int point = axis.mBox + (still[k].mIsMin ? 0 : 1);
            record->mStillIndex[point] = int32_t(k);
            const uint8_t bit = uint8_t(1u << point);
            record->mInRun = uint8_t(end - i >= 2 ? record->mInRun | bit : record->mInRun & ~bit);
        }
        i = end;
    }
}

void CollisionMgr::FindRunsBoth()
{
    FindRuns(XAxis());
    FindRuns(YAxis());
}

void CollisionMgr::SettleRuns(const Axis& axis)
{
    if (!axis.mRuns.mTurned)
        return;
    mGridStale = true;
    for (const StillRun& run : axis.mRuns.mRuns) {
        std::reverse(axis.mStill.begin() + ptrdiff_t(run.mFirst), axis.mStill.begin() + ptrdiff_t(run.mEnd));
        for (size_t i = run.mFirst; i < run.mEnd; ++i) {
            const EndPoint& point = axis.mStill[i];
            RecordOf(point).mStillIndex[axis.mBox + (point.mIsMin ? 0 : 1)] = int32_t(i);
        }
    }
    axis.mRuns.mTurned = false;
}

size_t CollisionMgr::TrueStillIndex(const Axis& axis, size_t i)
{
    if (!axis.mRuns.mTurned)
        return i;
    const std::vector<StillRun>& runs = axis.mRuns.mRuns;
    const auto after =
        std::upper_bound(runs.begin(), runs.end(), i, [](size_t index, const StillRun& run) { return index < run.mFirst; });
    if (after == runs.begin() || i >= (after - 1)->mEnd)
        return i;
    const StillRun& run = *(after - 1);
    return run.mFirst + run.mEnd - 1 - i;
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
        if (!std::isfinite(obj->mBoxMinX) || !std::isfinite(obj->mBoxMaxX) || !std::isfinite(obj->mBoxMinY) ||
            !std::isfinite(obj->mBoxMaxY))
            continue;
        record.mLeaving = true;
        any = true;
    }
    if (any) {
        CountLazySlotsBoth();
        if (mStillXEnds.empty()) {
            // The grid covers the first still objects; later ones beyond
            // them fall in its border cells.
            float area[4] = {kNoArea, -kNoArea, kNoArea, -kNoArea};
            for (int32_t index : mSleepers) {
                const PhysObj* obj = mRecords[size_t(index)].mObj;
                if (!mRecords[size_t(index)].mLeaving)
                    continue;
                area[0] = std::min(area[0], obj->mBoxMinX);
                area[1] = std::max(area[1], obj->mBoxMaxX);
                area[2] = std::min(area[2], obj->mBoxMinY);
                area[3] = std::max(area[3], obj->mBoxMaxY);
            }
            mGrid.Reset(area[0], area[1], area[2], area[3]);
        }
        SettleRuns(XAxis());
        SettleRuns(YAxis());
        MoveToStill(XAxis());
        MoveToStill(YAxis());
        mStillFlags.resize(mRecords.size(), 0);
        for (int32_t index : mSleepers) {
            ObjRecord& record = mRecords[size_t(index)];
            if (record.mLeaving) {
                record.mLeaving = false;
                record.mStill = true;
                mStillFlags[size_t(index)] = 1;
                Watch(record);
            }
        }
        FindRunsBoth();
        // The pair ranges count the pairs with still objects.
        mPairRangesStale = true;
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
        ObjRecord* record = &RecordOf(end);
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
    CountLazySlotsBoth();
    SettleRuns(XAxis());
    SettleRuns(YAxis());
    MoveToMoving(XAxis(), record);
    MoveToMoving(YAxis(), record);
    record.mStill = false;
    const size_t index = size_t(&record - mRecords.data());
    if (index < mStillFlags.size())
        mStillFlags[index] = 0;
    Watch(record);
    FindRunsBoth();
    mPairRangesStale = true;
}

void CollisionMgr::MoveToMoving(const Axis& axis, ObjRecord& record)
{
    std::vector<EndPoint>& ends = axis.mEnds;
    std::vector<EndPoint>& still = axis.mStill;
    const size_t a = size_t(record.mStillIndex[axis.mBox]);
    const size_t b = size_t(record.mStillIndex[axis.mBox + 1]);
    assert(still[a].mObj == record.mObj && still[b].mObj == record.mObj);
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

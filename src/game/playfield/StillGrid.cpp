#include "game/playfield/StillGrid.h"

#include <cassert>
#include <limits>

namespace Quib {

namespace {

// About a peg across: a ball's box touches a few cells.
constexpr float kCellSize = 16;
constexpr int32_t kMaxCells = 256; // along each side
// How far a cell's reach goes beyond it to the right and down: a ball's
// box, some 12 units and its speed across, starts in a cell and ends in its
// reach.
constexpr float kReach = 20;
// A value just inside a cell may be counted in the one before it.
constexpr float kReachSlack = 0.25f;

// The area's extent along one side: 0 for an area turned inside out or
// without value, and one wider than the float range (boxes at its far ends)
// held at the largest float, so that the cells' count stays a number.
float Extent(float min, float max)
{
    const double extent = double(max) - double(min);
    return extent > 0 ? float(std::min(extent, double(std::numeric_limits<float>::max()))) : 0.0f;
}

} // namespace

void StillGrid::Reset(float minX, float maxX, float minY, float maxY)
{
    const float width = Extent(minX, maxX);
    const float height = Extent(minY, maxY);
    const float cell = std::max({kCellSize, width / float(kMaxCells), height / float(kMaxCells)});
    mOriginX = minX;
    mOriginY = minY;
    mInvCell = 1 / cell;
    mColumns = std::clamp(int32_t(width / cell) + 1, 1, kMaxCells);
    mRows = std::clamp(int32_t(height / cell) + 1, 1, kMaxCells);
    mLastColumn = float(mColumns - 1);
    mLastRow = float(mRows - 1);
    mCellStart.assign(size_t(mColumns * mRows) + 1, 0);
    mCellSums.assign(size_t(mColumns + 1) * size_t(mRows + 1), 0);
    auto reaches = [cell](float origin, int32_t count) {
        std::vector<Reach> reach(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i)
            reach[size_t(i)] = {i == 0 ? -kInfinity : origin + cell * float(i) - kReachSlack,
                i == count - 1 ? kInfinity : origin + cell * float(i + 1) + kReach};
        return reach;
    };
    mReachX = reaches(mOriginX, mColumns);
    mReachY = reaches(mOriginY, mRows);
    mReachStart.assign(size_t(mColumns * mRows) + 1, 0);
    mFiled.clear();
    mEntries.clear();
    mBlocks.clear();
    mReachRoom = 0;
}

StillGrid::Range StillGrid::Reaching(const float* box) const
{
    // The reaches grow with the index on both sides: the first and the last
    // that the box overlaps.
    auto first = [](const std::vector<Reach>& reach, float low) {
        return int32_t(std::partition_point(reach.begin(), reach.end(), [low](const Reach& r) { return r.mHigh < low; }) -
            reach.begin());
    };
    auto last = [](const std::vector<Reach>& reach, float high) {
        return int32_t(std::partition_point(reach.begin(), reach.end(), [high](const Reach& r) { return r.mLow <= high; }) -
            reach.begin()) - 1;
    };
    return {first(mReachX, box[0]), last(mReachX, box[1]), first(mReachY, box[2]), last(mReachY, box[3])};
}

void StillGrid::Build(const std::vector<Entry>& entries, std::vector<uint32_t>& entryOfId)
{
    mEntries = entries;
    const size_t cells = size_t(mColumns * mRows);
    mCellStart.assign(cells + 1, 0);
    for (const Entry& entry : mEntries) {
        const Range range = Cells(entry.mBox[0], entry.mBox[1], entry.mBox[2], entry.mBox[3]);
        for (int32_t row = range.mRow0; row <= range.mRow1; ++row)
            for (int32_t column = range.mColumn0; column <= range.mColumn1; ++column)
                ++mCellStart[size_t(row * mColumns + column) + 1];
    }
    const size_t stride = size_t(mColumns) + 1;
    mCellSums.assign(stride * size_t(mRows + 1), 0);
    for (size_t row = 0; row < size_t(mRows); ++row)
        for (size_t column = 0; column < size_t(mColumns); ++column)
            mCellSums[(row + 1) * stride + column + 1] = mCellStart[row * size_t(mColumns) + column + 1] +
                mCellSums[row * stride + column + 1] + mCellSums[(row + 1) * stride + column] -
                mCellSums[row * stride + column];
    for (size_t cell = 0; cell < cells; ++cell)
        mCellStart[cell + 1] += mCellStart[cell];
    mFiled.resize(mCellStart[cells]);
    // The top bits of a filed entry are its flags.
    assert(mEntries.size() <= kEntryMask);
    std::vector<uint32_t> next(mCellStart.begin(), mCellStart.end() - 1);
    for (uint32_t index = 0; index < uint32_t(mEntries.size()); ++index) {
        const Entry& entry = mEntries[index];
        entryOfId[size_t(entry.mId)] = index;
        const Range range = Cells(entry.mBox[0], entry.mBox[1], entry.mBox[2], entry.mBox[3]);
        Filed filed{{entry.mBox[0], entry.mBox[1], entry.mBox[2], entry.mBox[3]}, 0};
        for (int32_t row = range.mRow0; row <= range.mRow1; ++row)
            for (int32_t column = range.mColumn0; column <= range.mColumn1; ++column) {
                filed.mEntry = index | (column == range.mColumn0 ? kFirstColumn : 0) |
                    (row == range.mRow0 ? kFirstRow : 0);
                mFiled[next[size_t(row * mColumns + column)]++] = filed;
            }
    }

    // The reaches, each cell's run of blocks padded with boxes without value.
    std::vector<uint32_t> reachCount(cells, 0);
    for (const Entry& entry : mEntries) {
        const Range range = Reaching(entry.mBox);
        for (int32_t row = range.mRow0; row <= range.mRow1; ++row)
            for (int32_t column = range.mColumn0; column <= range.mColumn1; ++column)
                ++reachCount[size_t(row * mColumns + column)];
    }
    mReachStart.assign(cells + 1, 0);
    uint32_t widest = 0;
    for (size_t cell = 0; cell < cells; ++cell) {
        const uint32_t blocks = (reachCount[cell] + 3) / 4;
        widest = std::max(widest, blocks);
        mReachStart[cell + 1] = mReachStart[cell] + blocks;
    }
    const float none = std::numeric_limits<float>::quiet_NaN();
    Block empty;
    empty.mMinX = empty.mMaxX = empty.mMinY = empty.mMaxY = Floats4{none, none, none, none};
    std::fill(std::begin(empty.mEntry), std::end(empty.mEntry), mEntries.data());
    mBlocks.assign(mReachStart[cells], empty);
    std::fill(reachCount.begin(), reachCount.end(), 0u);
    for (uint32_t index = 0; index < uint32_t(mEntries.size()); ++index) {
        const float* box = mEntries[index].mBox;
        const Range range = Reaching(box);
        for (int32_t row = range.mRow0; row <= range.mRow1; ++row)
            for (int32_t column = range.mColumn0; column <= range.mColumn1; ++column) {
                const size_t cell = size_t(row * mColumns + column);
                const uint32_t at = reachCount[cell]++;
                Block& block = mBlocks[mReachStart[cell] + at / 4];
                const uint32_t lane = at % 4;
                block.mMinX[lane] = box[0];
                block.mMaxX[lane] = box[1];
                block.mMinY[lane] = box[2];
                block.mMaxY[lane] = box[3];
                block.mEntry[lane] = &mEntries[index];
            }
    }
    mReachRoom = size_t(widest) * 4;
    mHits.resize(std::max(mFiled.size(), mReachRoom) + 1);
}

} // namespace Quib

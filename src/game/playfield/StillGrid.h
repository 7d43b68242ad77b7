#pragma once
// The boxes of the collision manager's still objects in a grid of square
// cells, so that the objects near a moving ball are found without looking at
// the others. A box lies in every cell it touches and boxes beyond the
// grid's area fall in its border cells. The cells hold only the boxes, read
// in order by a query; beside them the grid keeps, once per object, what a
// sort reads of it, so a query answers without visiting the object. The
// cells are one array, built anew when the still objects change, which is
// rare next to the queries.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace Quib {

class PhysObj;

class StillGrid {
public:
    struct Entry {
        float mBox[4];     // min x, max x, min y, max y
        int32_t mId;       // the object's record in the collision manager
        int32_t mIndex[4]; // where the box's end points stand in the still lists, as mBox
        uint8_t mInRun;    // bit k: end point k has a still neighbour of equal value
        // What a pair with it is ordered by, read without visiting it.
        int32_t mShape;
        int32_t mSortId;
        PhysObj* mObj;
    };

    // The cells point into the grid's own entries: a grid moves, never copies.
    StillGrid() = default;
    StillGrid(const StillGrid&) = delete;
    StillGrid& operator=(const StillGrid&) = delete;
    StillGrid(StillGrid&&) = default;
    StillGrid& operator=(StillGrid&&) = default;

    // Sets the cells over the area; boxes come with the next Build.
    void Reset(float minX, float maxX, float minY, float maxY);
    // Files every box anew (finite boxes only); each object's entry is
    // found by its id afterwards.
    void Build(const std::vector<Entry>& entries, std::vector<uint32_t>& entryOfId);
    const Entry& EntryAt(uint32_t index) const { return mEntries[index]; }
    // The entries of the boxes the area overlaps (touching edges count),
    // each once, valid until the next query or build; an area without value
    // overlaps none.
    std::span<const Entry* const> Query(float minX, float maxX, float minY, float maxY)
    {
        if (std::isnan(minX) || std::isnan(maxX) || std::isnan(minY) || std::isnan(maxY))
            return {};
        if (const size_t cell = ReachingCell(minX, maxX, minY, maxY); cell != kNoCell)
            return {mHits.data(), QueryReach(cell, minX, maxX, minY, maxY, mHits.data())};
        return QueryCells(minX, maxX, minY, maxY);
    }
    size_t ReachRoom() const { return mReachRoom; }
    static constexpr size_t kNoCell = ~size_t(0);
    // The same in two steps, the usual case for a ball's box: the cell
    // whose reach holds the area (kNoCell for an area beyond that, which
    // Query answers, or without value), then the boxes of its reach the
    // area overlaps, written to out, which has room for ReachRoom() entries.
    size_t ReachCell(float minX, float maxX, float minY, float maxY) const
    {
        return ReachingCell(minX, maxX, minY, maxY);
    }
    size_t QueryCell(size_t cell, float minX, float maxX, float minY, float maxY, const Entry** out) const
    {
        return QueryReach(cell, minX, maxX, minY, maxY, out);
    }
    // True when the cell's reach holds no box, so an area in it overlaps
    // none; false for kNoCell. Without a branch.
    bool ReachEmpty(size_t cell) const
    {
        const size_t at = cell == kNoCell ? 0 : cell;
        return (cell != kNoCell) & (mReachStart[at] == mReachStart[at + 1]);
    }

    // True when the query of the area would look at no box at all: its
    // cells hold none. Four reads, where the query walks its rows.
    bool NothingNear(float minX, float maxX, float minY, float maxY) const
    {
        // Without a branch: balls near and far come mixed.
        const bool missing = std::isnan(minX) | std::isnan(maxX) | std::isnan(minY) | std::isnan(maxY);
        const Range range = Cells(missing ? 0.0f : minX, missing ? 0.0f : maxX, missing ? 0.0f : minY,
            missing ? 0.0f : maxY);
        const size_t stride = size_t(mColumns) + 1;
        const uint32_t* above = mCellSums.data() + size_t(range.mRow0) * stride;
        const uint32_t* below = mCellSums.data() + size_t(range.mRow1 + 1) * stride;
        const size_t left = size_t(range.mColumn0);
        const size_t right = size_t(range.mColumn1) + 1;
        return missing | (below[right] - below[left] - above[right] + above[left] == 0);
    }

private:
    // Every cell the area touches, a box counted in the first cell the two
    // share.
    std::span<const Entry* const> QueryCells(float minX, float maxX, float minY, float maxY)
    {
        const Range range = Cells(minX, maxX, minY, maxY);
        // mHits has room for every filed box.
        const Entry** hits = mHits.data();
        const Entry* entries = mEntries.data();
        size_t count = 0;
        // Written always, counted when it overlaps: no branch on the data.
        // A box the area shares several cells with counts in the first of
        // them only, the cell of the two ranges' first column and row: in
        // the area's first column (row) every box counts, beyond it only a
        // box whose own first column (row) it is.
        auto scan = [&](const Filed* filed, const Filed* end, uint32_t need) {
            for (; filed != end; ++filed) {
                const bool overlap = (filed->mBox[1] >= minX) & (maxX >= filed->mBox[0]) &
                    (filed->mBox[3] >= minY) & (maxY >= filed->mBox[2]);
                const bool once = (filed->mEntry & need) == need;
                hits[count] = &entries[filed->mEntry & kEntryMask];
                count += size_t(overlap & once);
            }
        };
        for (int32_t row = range.mRow0; row <= range.mRow1; ++row) {
            const Filed* filed = mFiled.data();
            const uint32_t* start = mCellStart.data() + size_t(row * mColumns);
            const uint32_t needRow = row == range.mRow0 ? 0 : kFirstRow;
            scan(filed + start[range.mColumn0], filed + start[range.mColumn0 + 1], needRow);
            scan(filed + start[range.mColumn0 + 1], filed + start[range.mColumn1 + 1], needRow | kFirstColumn);
        }
        return {hits, count};
    }

    // The cell whose reach holds the area, or kNoCell; an area without
    // value is in none.
    size_t ReachingCell(float minX, float maxX, float minY, float maxY) const
    {
        // Mostly an area of a ball's size, inside the reach of the cell of
        // its first corner: one list, each box once, four boxes a step.
        if (std::isnan(minX) | std::isnan(minY))
            return kNoCell;
        const int32_t column = Column(minX);
        const int32_t row = Row(minY);
        const Reach& across = mReachX[size_t(column)];
        const Reach& down = mReachY[size_t(row)];
        const bool inside =
            (minX >= across.mLow) & (maxX <= across.mHigh) & (minY >= down.mLow) & (maxY <= down.mHigh);
        return inside ? size_t(row * mColumns + column) : kNoCell;
    }
    // The boxes filed in the reach of the cell, its blocks in turn, into out.
    size_t QueryReach(size_t cell, float minX, float maxX, float minY, float maxY, const Entry** out) const
    {
        const Floats4 lowX = {minX, minX, minX, minX};
        const Floats4 highX = {maxX, maxX, maxX, maxX};
        const Floats4 lowY = {minY, minY, minY, minY};
        const Floats4 highY = {maxY, maxY, maxY, maxY};
        size_t count = 0;
        const Block* block = mBlocks.data() + mReachStart[cell];
        const Block* end = mBlocks.data() + mReachStart[cell + 1];
        for (; block != end; ++block) {
            // -1 where the box overlaps; a padding box has no value and
            // overlaps nothing.
            const Ints4 overlap = (block->mMaxX >= lowX) & (highX >= block->mMinX) & (block->mMaxY >= lowY) &
                (highY >= block->mMinY);
            for (int k = 0; k < 4; ++k) {
                out[count] = block->mEntry[k];
                count += size_t(overlap[k] & 1);
            }
        }
        return count;
    }

    struct Range {
        int32_t mColumn0, mColumn1, mRow0, mRow1;
    };
    // A box as the cells hold it, with its entry and whether the cell is in
    // the box's first column and its first row (the top bits of mEntry).
    struct Filed {
        float mBox[4];
        uint32_t mEntry;
    };
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr uint32_t kFirstColumn = 1u << 31;
    static constexpr uint32_t kFirstRow = 1u << 30;
    static constexpr uint32_t kEntryMask = kFirstRow - 1;
    // The cells whose reach the box overlaps.
    Range Reaching(const float* box) const;
    // A box turned inside out still has its cells.
    Range Cells(float minX, float maxX, float minY, float maxY) const
    {
        const int32_t column0 = Column(minX);
        const int32_t column1 = Column(maxX);
        const int32_t row0 = Row(minY);
        const int32_t row1 = Row(maxY);
        return {std::min(column0, column1), std::max(column0, column1), std::min(row0, row1), std::max(row0, row1)};
    }
    int32_t Column(float x) const { return CellIndex((x - mOriginX) * mInvCell, mLastColumn); }
    int32_t Row(float y) const { return CellIndex((y - mOriginY) * mInvCell, mLastRow); }
    // Held within the cells before the conversion, which an infinite value
    // would overflow; a value without one falls in the first cell.
    static int32_t CellIndex(float at, float last) { return at >= 0 ? int32_t(std::min(at, last)) : 0; }

    float mOriginX = 0;
    float mOriginY = 0;
    float mInvCell = 1;
    int32_t mColumns = 1;
    int32_t mRows = 1;
    float mLastColumn = 0;
    float mLastRow = 0;
    std::vector<uint32_t> mCellStart = std::vector<uint32_t>(2, 0);
    // How many boxes are filed in the cells above and left of each corner
    // of the cells ((rows + 1) by (columns + 1)).
    std::vector<uint32_t> mCellSums = std::vector<uint32_t>(4, 0);
    std::vector<Filed> mFiled;
    std::vector<Entry> mEntries;
    std::vector<const Entry*> mHits = std::vector<const Entry*>(1);

    // Beside the cells, for each cell the boxes within its reach: the cell
    // widened by kReach to the right and down (and without end at the
    // grid's border), so that an area up to kReach across starting in the
    // cell overlaps only boxes filed there. Four boxes to a block, side by
    // side by coordinate, compared at once.
    using Floats4 = float __attribute__((vector_size(16)));
    using Ints4 = int32_t __attribute__((vector_size(16)));
    // The lanes hold their entries' addresses: a query hands those on, and
    // with dense still objects it copies several blocks' worth a ball.
    struct Block {
        Floats4 mMinX, mMaxX, mMinY, mMaxY;
        const Entry* mEntry[4];
    };
    // The reach of a column or a row; an area inside it is answered by the
    // cell's blocks.
    struct Reach {
        float mLow;
        float mHigh;
    };
    std::vector<Reach> mReachX = std::vector<Reach>(1, Reach{-kInfinity, kInfinity});
    std::vector<Reach> mReachY = std::vector<Reach>(1, Reach{-kInfinity, kInfinity});
    std::vector<uint32_t> mReachStart = std::vector<uint32_t>(2, 0); // by cell, in blocks
    std::vector<Block> mBlocks;
    size_t mReachRoom = 0; // the most lanes of a cell's blocks
};

} // namespace Quib

#include "game/playfield/StillGrid.h"

#include <cassert>

namespace Quib {

namespace {

// About a peg across: a ball's box touches a few cells.
constexpr float kCellSize = 16;
constexpr int32_t kMaxCells = 256; // along each side

} // namespace

void StillGrid::Reset(float minX, float maxX, float minY, float maxY)
{
    const float width = std::max(maxX - minX, 0.0f);
    const float height = std::max(maxY - minY, 0.0f);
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
    mFiled.clear();
    mEntries.clear();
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
    mHits.resize(mFiled.size() + 1);
}

} // namespace Quib

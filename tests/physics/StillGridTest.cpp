// The still grid's query answers as a look at every box would: each box
// the area overlaps (touching edges count) once, whatever cells the two
// share, boxes beyond the grid's area included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/MTRand.h"
#include "game/playfield/StillGrid.h"

namespace {

using Quib::StillGrid;

struct Box {
    float mMinX, mMaxX, mMinY, mMaxY;
};

class StillGridTest : public ::testing::Test {
protected:
    // The grid covers 0..200 by 0..120 (cells of 16 units, each reaching
    // 20 units further right and down).
    void Build(const std::vector<Box>& boxes, const Box& area = {0, 200, 0, 120})
    {
        mBoxes = boxes;
        std::vector<StillGrid::Entry> entries;
        for (size_t i = 0; i < boxes.size(); ++i) {
            StillGrid::Entry entry{};
            entry.mBox[0] = boxes[i].mMinX;
            entry.mBox[1] = boxes[i].mMaxX;
            entry.mBox[2] = boxes[i].mMinY;
            entry.mBox[3] = boxes[i].mMaxY;
            entry.mId = int32_t(i);
            entries.push_back(entry);
        }
        mGrid.Reset(area.mMinX, area.mMaxX, area.mMinY, area.mMaxY);
        std::vector<uint32_t> entryOf(boxes.size());
        mGrid.Build(entries, entryOf);
    }

    std::vector<int32_t> Found(const Box& area)
    {
        std::vector<int32_t> ids;
        for (const StillGrid::Entry* entry : mGrid.Query(area.mMinX, area.mMaxX, area.mMinY, area.mMaxY))
            ids.push_back(entry->mId);
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    std::vector<int32_t> Expected(const Box& area) const
    {
        std::vector<int32_t> ids;
        for (size_t i = 0; i < mBoxes.size(); ++i) {
            const Box& box = mBoxes[i];
            if (box.mMaxX >= area.mMinX && area.mMaxX >= box.mMinX && box.mMaxY >= area.mMinY &&
                area.mMaxY >= box.mMinY)
                ids.push_back(int32_t(i));
        }
        return ids;
    }

    StillGrid mGrid;
    std::vector<Box> mBoxes;
};

TEST_F(StillGridTest, QueryFindsEachOverlappingBoxOnce)
{
    // Boxes in one cell, across cell edges, over many cells, on the edges
    // of cells, and beyond the area (which fall in its border cells).
    Build({
        {2, 8, 2, 8},          // inside the first cell
        {10, 40, 10, 20},      // over three columns and two rows
        {16, 32, 16, 32},      // exactly on cell edges
        {-50, 250, 60, 62},    // across the whole width and beyond
        {190, 230, 100, 140},  // beyond the corner
        {-30, -10, -30, -10},  // wholly outside
        {100, 100, 50, 50},    // a point
        {48, 80, 0, 120},      // the whole height
        {36, 40, 2, 6},         // where the first cell's reach ends
    });
    const Box areas[] = {
        {0, 200, 0, 120},       // everything inside
        {-1000, 1000, -1000, 1000},
        {8, 10, 8, 10},         // touches two boxes at a corner and an edge
        {32, 48, 32, 48},       // touches boxes at cell edges only
        {17, 31, 17, 31},       // inside one box that spans four cells
        {100, 100, 50, 50},     // the point itself
        {195, 199, 115, 119},   // the last cell
        {-40, -20, -40, -20},   // beyond the area
        {30, 60, 55, 65},       // crosses rows and columns
        {15.75f, 36, 15.75f, 36}, // from a cell's last bit to the far edge of its reach
        {15.75f, 36.5f, 0, 8},  // just beyond it
        {36, 37, 60, 70},       // a reach's end on a long box
        {-5, 0, 119, 150},      // from beyond the area into it
    };
    for (const Box& area : areas) {
        SCOPED_TRACE(testing::Message() << area.mMinX << " " << area.mMaxX << " " << area.mMinY << " " << area.mMaxY);
        EXPECT_EQ(Found(area), Expected(area));
    }
}

TEST_F(StillGridTest, RandomQueriesMatchALookAtEveryBox)
{
    // Many boxes of many sizes, some on whole cell values, against areas of
    // a ball's size and larger.
    Quib::MTRand random(5);
    auto coordinate = [&random](int32_t low, int32_t high) {
        const float value = float(low + int32_t(random.Next() % uint32_t(high - low)));
        // Every other one on a cell edge.
        return (random.Next() & 1) ? float(int32_t(value) / 16 * 16) : value + 0.25f;
    };
    std::vector<Box> boxes;
    for (int i = 0; i < 300; ++i) {
        const float x = coordinate(-20, 220);
        const float y = coordinate(-20, 140);
        const float size = float(random.Next() % ((i % 10 == 0) ? 120u : 12u));
        boxes.push_back({x, x + size, y, y + size * 0.5f});
    }
    Build(boxes);
    for (int i = 0; i < 400; ++i) {
        const float x = coordinate(-30, 230);
        const float y = coordinate(-30, 150);
        const float size = float(random.Next() % ((i % 8 == 0) ? 80u : 20u));
        const Box area{x, x + size, y, y + size};
        ASSERT_EQ(Found(area), Expected(area)) << "query " << i;
    }
}

// A grid over boxes at the far ends of the float range, or over an area
// without value, still finds what a look at every box finds.
TEST_F(StillGridTest, AnAreaBeyondTheFloatRangeOrWithoutValueStillAnswers)
{
    const float far = 3e38f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Box> boxes = {{-far, -far, 0, 10}, {far, far, 0, 10}, {2, 8, 2, 8}, {-far, far, 50, 60}};
    const Box areas[] = {{-far, far, -far, far}, {nan, nan, 0, 120}, {0, 200, nan, 60}};
    const Box queries[] = {{0, 10, 0, 10}, {-far, -1e38f, 0, 10}, {1e38f, far, 5, 6}, {0, 1, 55, 56}};
    for (const Box& area : areas) {
        SCOPED_TRACE(testing::Message() << area.mMinX << " " << area.mMaxX << " " << area.mMinY << " " << area.mMaxY);
        Build(boxes, area);
        for (const Box& query : queries)
            EXPECT_EQ(Found(query), Expected(query)) << query.mMinX << " " << query.mMinY;
    }
}

} // namespace

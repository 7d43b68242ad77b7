#pragma once
// The level files of the content set. Each level is a function that fills a
// Level (LevelBuilder.h); the level table names its file, and the file name
// its description (LevelDescriptions.h) and its generator's seed.
#include "LevelTable.h"

#include <cstdint>

namespace Content {

// What the base layout's fever holes pay, left to right, once a level is
// beaten; the help's picture of them shows the same values.
inline constexpr int32_t kFeverHoleScores[] = {10000, 50000, 100000, 50000, 10000};

class Level;
class Output;

// levels/_base.dat: the walls, the bucket with its cover and pyramid, the
// fever holes and the flippers that every level adds to its own objects.
void DescribeBaseLevel(Level& level);

// Writes the base layout and every described level of the table under
// levels/, and the pictures they name under images/levels/. Throws for a
// description of a level the table does not list.
void MakeLevels(Output& output, const LevelTableData::LevelTable& table);

} // namespace Content

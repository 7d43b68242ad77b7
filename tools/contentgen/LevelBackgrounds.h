#pragma once
// The backgrounds of the original levels: one 646 x 543 picture per level,
// levels/<file>.jpg, in the look of its stage's theme and varied per level,
// calm in the middle where the pegs are.
#include "LevelTable.h"

namespace Content {

class Output;

inline constexpr int kLevelBackgroundWidth = 646;
inline constexpr int kLevelBackgroundHeight = 543;

// Throws for a theme the painter does not know.
void WriteLevelBackgrounds(Output& output, const LevelTableData::LevelTable& table);

} // namespace Content
